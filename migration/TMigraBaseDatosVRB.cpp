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

} // namespace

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
        return m.MigraOpciones(MAPEO_OPCIONES_VRB.Tabla, MAPEO_OPCIONES_VRB.Campos, OPCIONES_VRB);
    });
    return p;
}
