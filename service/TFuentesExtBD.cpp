/*
 * Reads measurements from external databases and from a staging table in the service's own
 * database, and hands a link's newest reading on for registration. preparaConexExt opens one
 * connection module per source and keeps it in FarrConExtBD; a source must pass through that step
 * before its links can be read. A reader selects in ascending date order, takes the last row,
 * converts date and value strictly and passes them to Registra. Conversion errors travel as
 * exceptions up to the two procesa methods, which log them.
 */
#include "TFuentesExtBD.h"
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include "IHiloMediciones.h"
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modPublicTab.h"
#include "modServicioComun.h"

namespace {
const QString LINEA_LOG = QStringLiteral("*    ");

// QSqlRecord::value gives an invalid variant for a column the record lacks, so a missing column
// counts as null.
bool EsNulo(const QVariant &pValor) { return !pValor.isValid() || pValor.isNull(); }

qint64 Entero(const QSqlRecord &pRegistro, const QString &pustCampo)
{
    const QVariant v = pRegistro.value(pustCampo);
    if (EsNulo(v))
        return 0;
    bool ok = false;
    // Text with decimals fails as an integer and goes through double: "12.7" is cut to 12. Text
    // that is no number ends as 0.
    const qint64 n = v.toLongLong(&ok);
    return ok ? n : qint64(v.toDouble());
}

double Doble(const QSqlRecord &pRegistro, const QString &pustCampo)
{
    const QVariant v = pRegistro.value(pustCampo);
    return EsNulo(v) ? 0.0 : v.toDouble();
}

QString Texto(const QVariant &pValor)
{
    if (EsNulo(pValor))
        return {};
    if (pValor.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(pValor.toByteArray());
    return pValor.toString();
}

// The reading's date as the engine gives it; a text must be an ISO date and time.
TDateTime FechaLectura(const QVariant &pValor)
{
    if (EsNulo(pValor))
        throw EQZError(QCoreApplication::translate("TFuentesExtBD", "La lectura no tiene fecha."));
    if (pValor.typeId() == QMetaType::QDateTime && pValor.toDateTime().isValid())
        return QDateTimeATDateTime(pValor.toDateTime());
    if (pValor.typeId() == QMetaType::QDate && pValor.toDate().isValid())
        return QDateATDateTime(pValor.toDate());
    const QString texto = Texto(pValor).trimmed();
    // fromString must match the whole text: "2024-03-05 14:30" fails the three formats with
    // seconds and is read by the fourth. A date alone counts as midnight.
    for (const QString &formato : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                   QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                   QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime f = QDateTime::fromString(texto, formato);
        if (f.isValid())
            return QDateTimeATDateTime(f);
    }
    throw EQZError(QCoreApplication::translate("TFuentesExtBD", "El valor \"%1\" no es una fecha válida.").arg(texto));
}

double ValorLectura(const QVariant &pValor)
{
    if (EsNulo(pValor))
        throw EQZError(QCoreApplication::translate("TFuentesExtBD", "La lectura no tiene valor."));
    bool ok = false;
    // Text is read with a decimal point whatever the regional settings: " 12.5 " gives 12.5, while
    // "12,5" fails and raises.
    const double d = pValor.typeId() == QMetaType::QByteArray || pValor.typeId() == QMetaType::QString
                         ? Texto(pValor).trimmed().toDouble(&ok)
                         : pValor.toDouble(&ok);
    // "inf" and "nan" of a text column are no readings either.
    if (!ok || !std::isfinite(d))
        throw EQZError(QCoreApplication::translate("TFuentesExtBD", "El valor \"%1\" de la lectura no es numérico.")
                           .arg(Texto(pValor)));
    return d;
}

// Runs a query with bound values on the module's open connection and hands each row
// to pFila. Statements without values run without prepare. Raises EQZError.
void Consulta(TfrmModDatos &pModulo, const QString &pustSQL, const QVariantList &pValores,
              const std::function<void(const QSqlRecord &)> &pFila)
{
    const TFilasLector datos = pModulo.LeeFilas(pustSQL, pValores);
    // This one record is refilled for every row, so a pFila that keeps a row must copy it, as both
    // callers here do.
    QSqlRecord r;
    for (const QString &c : datos.Columnas)
        r.append(QSqlField(c));
    for (const QVariantList &fila : datos.Filas) {
        for (int i = 0; i < fila.size(); ++i)
            r.setValue(i, fila.at(i));
        pFila(r);
    }
}
} // namespace

TFuentesExtBD::TFuentesExtBD(IHiloMediciones &pHilo, TfrmModDatos &pConexHilo, const TTab_QZ &pTablas,
                             const TCampos_QZ &pCampos)
    : FHilo(pHilo), FConexHilo(pConexHilo), FTablas(pTablas), FCampos(pCampos)
{
}

// Defined here because the header only forward declares TfrmModDatos, and the unique_ptr needs the
// complete type to delete it.
TFuentesExtBD::~TFuentesExtBD() = default;

QString TFuentesExtBD::Campo(TCamposQZ pCampo) const { return FCampos.GetNombreCampos(pCampo); }

QString TFuentesExtBD::Tabla(TTablasQZ pTabla) const { return FTablas.GetNombreTablas(pTabla); }

// TPasadaHilo::ProcesaLiga sends the same five engines to procesaFuenteExtBD by a switch of its
// own; an engine added in only one of the two would be read without a connection or connected for
// nothing.
bool TFuentesExtBD::EsMotorBD(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
    case INT_PRV_BD_ORACLE:
    case INT_PRV_BD_FIREBI:
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
        return true;
    default:
        return false;
    }
}

void TFuentesExtBD::LogError(const QString &pustMensaje)
{
    FHilo.AgregaLog(LINEA_LOG + FHilo.EstampaTiempo());
    FHilo.AgregaLog(LINEA_LOG + tr("Error: %1").arg(Servicio::TextoLog(pustMensaje)));
}

bool TFuentesExtBD::existeEnArreglo(qint64 pintIdFuente, qint16 &pintIndice) const
{
    for (size_t i = 0; i < FarrConExtBD.size(); ++i) {
        if (FarrConExtBD[i].intIdFuenteExt == pintIdFuente) {
            pintIndice = qint16(i);
            return true;
        }
    }
    // preparaConexExt takes this -1 as the sign that the source needs a new entry.
    pintIndice = -1;
    return false;
}

// Adds an entry not yet connected. It does not look for duplicates, so callers search first:
// existeEnArreglo stops at the first match and would never find a second entry. Entries are only
// appended, so a returned index stays valid.
qint16 TFuentesExtBD::agregaArreglo(qint64 pintIdFuente)
{
    TConexionBD entrada;
    entrada.intIdFuenteExt = pintIdFuente;
    entrada.conexionExt = std::make_unique<TfrmModDatos>(nullptr, TModoTransaccion::mtServicio);
    FarrConExtBD.push_back(std::move(entrada));
    return qint16(FarrConExtBD.size() - 1);
}

// An index out of range, an EQZError from the module and an error text left by AbreConx all end as
// false with the reason in pustError. Exceptions of other types pass through.
bool TFuentesExtBD::conectaFuenteExtBD(qint16 pintIndice, const QSqlRecord &pFuente, QString &pustError)
{
    pustError.clear();
    try {
        if (pintIndice < 0 || size_t(pintIndice) >= FarrConExtBD.size())
            throw EQZError(tr("No existe la conexión externa %1.").arg(pintIndice));
        TfrmModDatos &modulo = *FarrConExtBD[size_t(pintIndice)].conexionExt;
        QString error;
        modulo.AbreConx(Texto(pFuente.value(Campo(TCamposQZ::SERVIDOR_BD_CONEXIONES))),
                        Texto(pFuente.value(Campo(TCamposQZ::NOMBRE_BD_CONEXIONES))),
                        Texto(pFuente.value(Campo(TCamposQZ::USUARIO_CONEXIONES))),
                        Texto(pFuente.value(Campo(TCamposQZ::CONTRASENIA_CONEXIONES))),
                        int(Entero(pFuente, Campo(TCamposQZ::PROVEEDOR_BD_CONEXIONES))), error);
        if (!error.isEmpty())
            throw EQZError(error);
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
        return false;
    }
    return true;
}

// Never adds an entry: a source that preparaConexExt has not met gives -1. An entry found closed,
// for instance after a failed query of an earlier link in this pass, is reopened with pFuente. The
// reason of a failure is not passed on, so the caller logs a general message.
qint16 TFuentesExtBD::getIdArrConExtBD(const QSqlRecord &pFuente, qint64 pintIdFuente)
{
    qint16 indice = -1;
    if (!existeEnArreglo(pintIdFuente, indice))
        return -1;
    if (FarrConExtBD[size_t(indice)].conexionExt->Conectado())
        return indice;
    QString error;
    conectaFuenteExtBD(indice, pFuente, error);
    return FarrConExtBD[size_t(indice)].conexionExt->Conectado() ? indice : qint16(-1);
}

void TFuentesExtBD::preparaConexExt(const std::set<qint64> &pIdsFuente)
{
    FHilo.AgregaLog(QString(66, QLatin1Char('*')));
    FHilo.AgregaLog(tr("* Conectando con fuentes externas. (%1)").arg(FHilo.EstampaTiempo()));

    const QString campoFuente = Campo(TCamposQZ::ID_FUENTES_EXTERNAS);
    const std::set<qint64> &ids = pIdsFuente;
    if (ids.empty())
        return;
    QStringList lista;
    for (qint64 id : ids)
        lista.append(QString::number(id));

    QList<QSqlRecord> fuentes;
    Consulta(FConexHilo,
             QStringLiteral("SELECT * FROM ") + Tabla(TTablasQZ::FUENTES_EXTERNAS) + QStringLiteral(" WHERE ")
                 + Servicio::SQLCadenaIN(campoFuente, Servicio::ListaSeparadaPorComas(lista)),
             {}, [&](const QSqlRecord &r) { fuentes.append(r); });

    int conectadas = 0;
    for (const QSqlRecord &fuente : fuentes) {
        if (!EsMotorBD(int(Entero(fuente, Campo(TCamposQZ::PROVEEDOR_BD_CONEXIONES)))))
            continue;
        const qint64 id = Entero(fuente, campoFuente);
        qint16 indice = -1;
        // A source still open from an earlier pass is counted and left alone. With one source open
        // already, one opening now and one failing, the final line reports 2.
        if (existeEnArreglo(id, indice) && FarrConExtBD[size_t(indice)].conexionExt->Conectado()) {
            ++conectadas;
            continue;
        }
        // Only a source without an entry still has -1; one that exists but is closed is reopened
        // in its own place.
        if (indice < 0)
            indice = agregaArreglo(id);
        QString error;
        if (conectaFuenteExtBD(indice, fuente, error))
            ++conectadas;
        else
            FHilo.AgregaLog(LINEA_LOG + tr("Error: %1").arg(Servicio::TextoLog(error)));
    }
    FHilo.AgregaLog(LINEA_LOG + FHilo.EstampaTiempo());
    FHilo.AgregaLog(LINEA_LOG + tr("Conectado con %1 fuentes externas.").arg(conectadas));
}

// The last step of both readers. A value that the type check refuses must not reach
// registraMedicion. procesaFuenteExtEnQZ deletes staged rows only on true, so every refusal has to
// return false.
bool TFuentesExtBD::Registra(const QSqlRecord &pLiga, const QSqlRecord &pMedicion, TDateTime pdtFecha,
                             double pdblValor, qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo)
{
    const qint16 tipo = qint16(Entero(pMedicion, Campo(TCamposQZ::MED_TIPO)));
    if (!FHilo.validaTipoMed(tipo, pdblValor))
        return false;
    if (!FHilo.registraMedicion(Entero(pLiga, Campo(TCamposQZ::ID_EQUIPO)),
                                Entero(pLiga, Campo(TCamposQZ::ID_EQU_PLAN_ACT)), pdtFecha, pdblValor, tipo,
                                pintPorcentaje, 1, pintAlerta, Doble(pMedicion, Campo(TCamposQZ::VALOR_MIN)),
                                Doble(pMedicion, Campo(TCamposQZ::VALOR_MAX)), pdtPeriodo, QString()))
        return false;
    FHilo.AgregaLog(LINEA_LOG + FHilo.EstampaTiempo());
    FHilo.AgregaLog(LINEA_LOG + tr("OK"));
    return true;
}

void TFuentesExtBD::procesaFuenteExtBD(const QSqlRecord &pLiga, const QSqlRecord &pFuente,
                                       const QSqlRecord &pMedicion, qint16 pintPorcentaje, qint16 pintAlerta,
                                       TDateTime pdtPeriodo)
{
    // One bad link must not end the pass for the links after it.
    try {
        LeeFuenteExtBD(pLiga, pFuente, pMedicion, pintPorcentaje, pintAlerta, pdtPeriodo);
    } catch (const EQZError &e) {
        LogError(e.Mensaje());
    } catch (const std::exception &e) {
        LogError(QString::fromLocal8Bit(e.what()));
    }
}

void TFuentesExtBD::LeeFuenteExtBD(const QSqlRecord &pLiga, const QSqlRecord &pFuente, const QSqlRecord &pMedicion,
                                   qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo)
{
    // Names cannot be bound as parameters and go into the SQL text as they are, so each must pass
    // EsIdentificadorSQL first; one that fails raises before any query is sent.
    auto nombre = [&](TCamposQZ pCampo) {
        const QString columna = Campo(pCampo);
        const QString valor = Texto(pLiga.value(columna)).trimmed();
        if (!EsIdentificadorSQL(valor, true))
            throw EQZError(tr("El campo %1 de la liga no es un nombre de tabla o columna válido.").arg(columna));
        return valor;
    };
    const QString tabla = nombre(TCamposQZ::TABLA_PAGINA);
    const QString campoLect = nombre(TCamposQZ::CAMPO_LECT_MED);
    const QString campoFecha = nombre(TCamposQZ::CAMPO_DT_LECT_MED);
    // A row without date or value is no reading; left in, it would sort last on Oracle
    // and stand for the newest one.
    QString sql = QStringLiteral("SELECT ") + campoLect + QStringLiteral(", ") + campoFecha + QStringLiteral(" FROM ")
                  + tabla + QStringLiteral(" WHERE (") + campoFecha + QStringLiteral(" IS NOT NULL) AND (") + campoLect
                  + QStringLiteral(" IS NOT NULL)");
    QVariantList valores;
    const QString idExterno = Texto(pLiga.value(Campo(TCamposQZ::VALOR_ID_EXTERNO)));
    // Trimming serves the blank test and the numbers; a text id is bound with its spaces. The id
    // column's name is demanded only when there is an id.
    if (!idExterno.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (") + nombre(TCamposQZ::CAMPO_ID_EXTERNO) + QStringLiteral(" = ?)");
        // Type 2 binds a number: "42" goes as an integer, "42.5" as a double, and "A42" raises.
        // The integer is tried first because a double cannot hold every id above 2^53 exactly.
        if (Entero(pLiga, Campo(TCamposQZ::TIPO_ID_EXTERNO)) == 2) {
            bool ok = false;
            const qint64 entero = idExterno.trimmed().toLongLong(&ok);
            if (ok) {
                valores.append(entero);
            } else {
                const double d = idExterno.trimmed().toDouble(&ok);
                if (!ok)
                    throw EQZError(tr("El valor %1 del campo %2 de la liga no es numérico.")
                                       .arg(idExterno, Campo(TCamposQZ::VALOR_ID_EXTERNO)));
                valores.append(d);
            }
        } else {
            valores.append(idExterno);
        }
    }
    // Ascending order makes the last row the newest, and the value settles equal dates. With 9 at
    // 09:00, 7 at 10:00 and 5 at 10:00 the rows come as 9, 5, 7, and 7 is the reading used.
    sql += QStringLiteral(" ORDER BY ") + campoFecha + QStringLiteral(", ") + campoLect;

    const qint16 indice = getIdArrConExtBD(pFuente, Entero(pLiga, Campo(TCamposQZ::ID_FUENTES_EXTERNAS)));
    if (indice < 0) {
        LogError(tr("conexión externa no disponible"));
        return;
    }
    TfrmModDatos &modulo = *FarrConExtBD[size_t(indice)].conexionExt;
    QSqlRecord ultima;
    int filas = 0;
    try {
        Consulta(modulo, sql, valores, [&](const QSqlRecord &r) {
            ultima = r;
            ++filas;
        });
    } catch (const EQZError &e) {
        // The driver's text says what is wrong with the link (the values are bound, not in it).
        LogError(e.Mensaje());
        // Closed so that the next connection step opens it anew.
        modulo.CierraConexiones();
        FHilo.AgregaLog(LINEA_LOG + tr("Error: %1").arg(tr("conexión externa no disponible")));
        return;
    }
    if (filas == 0) {
        FHilo.AgregaLog(LINEA_LOG + FHilo.EstampaTiempo());
        FHilo.AgregaLog(LINEA_LOG + tr("No se encontraron nuevas mediciones"));
        return;
    }
    // By position: a qualified column comes back under its bare name.
    const TDateTime fecha = FechaLectura(ultima.value(1));
    // Position 0 is the value and 1 the date, as in the select. Both convert before Registra runs,
    // so a bad one raises and nothing is recorded.
    const double valor = ValorLectura(ultima.value(0));
    Registra(pLiga, pMedicion, fecha, valor, pintPorcentaje, pintAlerta, pdtPeriodo);
}

// Works on the thread's own connection, without FarrConExtBD. The order must stay read, register,
// delete: staged rows go only after their newest reading has been recorded.
void TFuentesExtBD::procesaFuenteExtEnQZ(const QSqlRecord &pLiga, const QSqlRecord &pMedicion,
                                         qint16 pintPorcentaje, qint16 pintAlerta, TDateTime pdtPeriodo)
{
    try {
        const QString tabla = Tabla(TTablasQZ::MEDICIONES_EXTERNAS);
        const QString campoId = Campo(TCamposQZ::ID_EXTERNO);
        const QString campoFecha = Campo(TCamposQZ::FC_MEDI);
        const QString campoValor = Campo(TCamposQZ::MEDI);
        const QString idExterno = Texto(pLiga.value(Campo(TCamposQZ::VALOR_ID_EXTERNO)));
        // Rows without date or value are left out: Oracle sorts a null date last.
        QString error;
        // Bound where the engine takes values: one text for every link.
        const bool enlaza = FConexHilo.ValoresEnlazados();
        // The multi-argument arg fills all markers in one pass, so a percent sign in the quoted id
        // is not taken for one. The value list must match the choice of "?" or quoted text.
        const TFilasLector datos = FConexHilo.LeeFilas(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE (%4 = %5) AND (%1 IS NOT NULL) AND (%2 IS NOT NULL) ORDER BY %1")
                .arg(campoFecha, campoValor, tabla, campoId, enlaza ? QStringLiteral("?") : QuotedStr(idExterno)),
            enlaza ? QVariantList{idExterno} : QVariantList());
        const qsizetype filas = datos.Filas.size();
        // Here the date is column 0 and the value column 1, the reverse of LeeFuenteExtBD. The
        // date is kept as the engine gave it, because the delete binds that value, not the
        // converted one.
        const QVariant fechaLeida = filas ? datos.Filas.last().value(0) : QVariant();
        const QVariant valorLeido = filas ? datos.Filas.last().value(1) : QVariant();
        if (filas == 0) {
            FHilo.AgregaLog(LINEA_LOG + FHilo.EstampaTiempo());
            FHilo.AgregaLog(LINEA_LOG + tr("No se encontraron nuevas mediciones"));
            return;
        }
        const TDateTime fecha = FechaLectura(fechaLeida);
        const double valor = ValorLectura(valorLeido);
        if (!Registra(pLiga, pMedicion, fecha, valor, pintPorcentaje, pintAlerta, pdtPeriodo))
            return;
        // Only what the registered reading stood for goes: a row staged meanwhile with a
        // later date waits for the next pass.
        if (!FConexHilo.EjecutaSQL(QStringLiteral("DELETE FROM %1 WHERE (%2 = :%2) AND (%3 <= :%3)")
                                       .arg(tabla, campoId, campoFecha),
                                   error, QVariantList{idExterno, fechaLeida}))
            FHilo.AgregaLog(LINEA_LOG + tr("Error: %1").arg(Servicio::TextoLog(error)));
    } catch (const EQZError &e) {
        LogError(e.Mensaje());
    } catch (const std::exception &e) {
        LogError(QString::fromLocal8Bit(e.what()));
    }
}
