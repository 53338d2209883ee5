// The requests family's driver, its option rows and request states.
#include <QCoreApplication>
#include "MapeosMigracion.h"
#include "QZError.h"
#include "TMigraFamilias.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosSvrAsistente.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("TMigraBaseDatos", pTexto); }

// The source row whose three key columns are these values, exactly.
int BuscaOpcion(const TQZDataSet &pDatos, const int (&pCols)[3], const TOpcConfig &pOpcion)
{
    const QString llave[3] = {QString(pOpcion.GrupoOrig), QString(pOpcion.LlaveOrig), QString(pOpcion.LengOrig)};
    for (int f = 1; f <= pDatos.RecordCount(); ++f) {
        bool igual = true;
        for (int k = 0; k < 3 && igual; ++k) {
            const QVariant v = pDatos.ValorEn(f, pCols[k]);
            igual = !v.isNull() && v.toString() == llave[k];
        }
        if (igual)
            return f;
    }
    return 0;
}

} // namespace

int ConvierteDiaSemana(int pintDia)
{
    static const int dias[] = {5, 6, 0, 1, 2, 3, 4};
    // A value outside the week is kept as it is.
    return pintDia >= 1 && pintDia <= 7 ? dias[pintDia - 1] : pintDia;
}

bool MigraOpciones(TMigraBaseDatos &m, const TMigraTablas &pTabla, std::span<const TMigraCampos> pCampos,
                   std::span<const TOpcConfig> pOpciones)
{
    m.SetUltimoError({});
    m.MuestraProgresoGeneral(1);
    QString error;
    if (pCampos.size() < 4 || !m.DataADO()->ObtieneDatosADO(QString(pTabla.TablaOrigen), error, {})) {
        m.SetUltimoError(error);
        return false;
    }
    try {
        const TQZDataSet *datos = m.DataADO()->CargaTablaADO.Datos();
        if (!datos)
            throw EQZError(Tr("No se pudo leer la tabla %1.").arg(QString(pTabla.TablaOrigen)));
        int cols[3];
        for (int k = 0; k < 3; ++k)
            cols[k] = datos->IndiceCampoExiste(QString(pCampos[k].CampoOrigen));
        const int colValor = datos->IndiceCampoExiste(QString(pCampos[3].CampoOrigen));
        for (const TOpcConfig &o : pOpciones) {
            const int fila = BuscaOpcion(*datos, cols, o);
            if (fila == 0)
                continue;
            const QString sql = QStringLiteral("UPDATE %1 SET %2 = :VALOR WHERE %3 = %4 AND %5 = %6 AND %7 = %8")
                                    .arg(QString(pTabla.TablaDestino), QString(pCampos[3].CampoDestino),
                                         QString(pCampos[0].CampoDestino), QuotedStr(QString(o.GrupoDest)),
                                         QString(pCampos[1].CampoDestino), QuotedStr(QString(o.LlaveDest)),
                                         QString(pCampos[2].CampoDestino), QString::number(o.LengDest));
            QVariant valor = datos->ValorEn(fila, colValor);
            if (o.LlaveOrig == QLatin1String("PrimerDiaSemanaInd"))
                valor = QString::number(ConvierteDiaSemana(valor.toInt()));
            else if (!valor.isNull())
                valor = valor.toString();
            m.DatosSvrAsistente()->frmModDatos->EjecutaSQL(sql, error, TArrValoresTiposDatos{{valor, ftString}});
            if (!error.isEmpty())
                throw EQZError(error);
        }
        m.MarcaAlgoQueDeshacer();
        return true;
    } catch (const EQZError &e) {
        m.SetUltimoError(e.Mensaje());
        return false;
    }
}

bool ActualizaEstadoSolicitudes(TMigraBaseDatos &m)
{
    static const QString tabla = QStringLiteral("SOLICITUDES");
    static const QString estado = QStringLiteral("ID_ESTADOS_SOLICITUD_ACTUAL");
    static const QString id = QStringLiteral("ID_SOLICITUDES");
    QString error;
    try {
        m.EscribeLog(Tr("Actualizando estado actual de las solicitudes"));
        TfrmModDatos &mod = *m.DatosSvrAsistente()->frmModDatos;
        TFilasLector filas;
        {
            TDBXReaderPtr r =
                mod.SelecSQL(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL").arg(id, estado, tabla), error);
            if (!error.isEmpty() || !r)
                throw EQZError(error);
            filas = LeeFilasLector(*r);
        }
        m.MuestraProgresoGeneral(1);
        const int total = int(filas.Filas.size());
        m.MuestraProgresoCiclo(-1, total);
        int n = 0;
        for (const QVariantList &f : filas.Filas) {
            m.MuestraProgresoCiclo(++n, total);
            const int r = m.Relaciones().BuscaPorOrigen(QStringLiteral("Id_Req_Status"), f.at(1).toLongLong());
            const qint64 nuevo = r >= 0 ? m.Relaciones().Fila(r).ValorDestino : -1;
            mod.EjecutaSQL(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = %5")
                               .arg(tabla, estado, QString::number(nuevo), id, QString::number(f.at(0).toLongLong())),
                           error);
            if (!error.isEmpty())
                throw EQZError(error);
        }
        m.EscribeLog(Tr("          Se actualizaron correctamente %1 registros.").arg(total));
        return true;
    } catch (const EQZError &e) {
        m.EscribeLog(Tr("Error: %1...").arg(e.Mensaje()));
        throw EQZError(error.isEmpty() ? e.Mensaje() : error);
    }
}

QList<TPasoMigracion> PasosMigraVRB9()
{
    QList<TPasoMigracion> p{PasoMapeo(soVRB9, 1),
                            [](TMigraBaseDatos &m) {
                                if (!PasoMapeo(soVRB9, 2)(m))
                                    return false;
                                m.AgregaRelacion(QStringLiteral("Id_User"), 1, QStringLiteral("ID_USUARIOS"), 1);
                                return true;
                            }};
    for (int i = 3; i <= 7; ++i)
        p.append(PasoMapeo(soVRB9, i));
    p.append(&ActualizaEstadoSolicitudes);
    p.append([](TMigraBaseDatos &m) {
        return MigraOpciones(m, MAPEO_OPCIONES_VRB.Tabla, MAPEO_OPCIONES_VRB.Campos, OPCIONES_VRB);
    });
    return p;
}
