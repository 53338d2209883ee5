/*
 * Applies packs 11 to 13, choosing the SQL text by engine wherever a schema statement is written
 * out. Pack 11 first links each equipment to its latest out-of-service record, then adds a date
 * column to two tables and creates the resource flow table. Pack 12 is a single update of the link
 * rows that have no source. Pack 13 adds two columns and brings a fixed list of reading columns to
 * a common numeric type. Pack 12 depends on pack 10, which adds the user column it fills.
 */
#include "modActualizaAplicacion.h"
#include <QMap>
#include "QZError.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include "modPaquetesQZ.h"
#include "modTextosMotor.h"

// Main packs 11 to 13: out-of-service links and the service resource flow, links without
// a source, QR codes and readings of numeric(18,2).

namespace {

// A numeric column that already holds every value of numeric(18,2) and more.
bool MasAnchoQue18_2(const TColumnaBD &pColumna)
{
    // Type names are compared exactly and in lower case. Any other type gives false, and so does a
    // column that does not exist.
    const bool numerico = pColumna.ustTipo == QLatin1String("numeric") || pColumna.ustTipo == QLatin1String("decimal")
                          || pColumna.ustTipo == QLatin1String("number");
    // numeric(18,2) has 16 digits before the point, hence the 16 and the scale of at least 2. So
    // (20,4) is wider, with 16 and 4; (18,4) is not, having only 14 before the point; and (18,2)
    // itself is excluded.
    return pColumna.bolExiste && numerico && pColumna.intEscala >= 2
           && pColumna.intPrecision - pColumna.intEscala >= 16
           && !(pColumna.intPrecision == 18 && pColumna.intEscala == 2);
}

} // namespace

void TdmModActualizaAplicacion::AplicaPaqueteQZ11(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(11))
        return;
    const QString ustFuera = TabQZ.GetNombreTablas(TTablasQZ::EQU_FUERA_SERV);
    const QString ustEquipo = TabQZ.GetNombreTablas(TTablasQZ::EQUIPO);
    const QString ustIdFuera = CamposQZ.GetNombreCampos(TCamposQZ::ID_EQU_FUERA_SERV);
    const QString ustIdEquipo = CamposQZ.GetNombreCampos(TCamposQZ::ID_EQUIPO);
    // Before the unit and outside the pack's capture: each update stays. The join returns
    // every out-of-service record; each equipment takes its newest one, once.
    {
        TFilasBD fuera;
        // The null test stands in the ON clause of a LEFT JOIN, so it affects which equipment row
        // is matched and does not remove out-of-service rows. Equipment that already has a link is
        // therefore read and updated as well.
        fuera.Carga(*frmModDatosTemp,
                    FormatoSQL(QStringLiteral("SELECT %s.%s, %s.%s FROM %s LEFT JOIN %s ON (%s.%s = %s.%s) AND (%s.%s IS NULL)"),
                               {ustFuera, ustIdFuera, ustFuera, ustIdEquipo, ustFuera, ustEquipo, ustFuera, ustIdEquipo,
                                ustEquipo, ustIdEquipo, ustEquipo, ustIdFuera}));
        // Maps each equipment to its highest out-of-service id, which is what counts as newest
        // here; no date is compared.
        QMap<qint64, qint64> ultimo;
        for (int i = 0; i < fuera.RecordCount(); ++i) {
            const QVariant equipo = fuera.Valor(i, ustIdEquipo);
            const QVariant id = fuera.Valor(i, ustIdFuera);
            if (equipo.isNull() || id.isNull())
                continue;
            const qint64 e = EnteroBD(equipo);
            // The default passed to value() is the current id, so the first record of an equipment
            // stands by itself. Records 12, 30 and 18 leave 12, then 30, then 30.
            ultimo[e] = qMax(ultimo.value(e, EnteroBD(id)), EnteroBD(id));
        }
        // The result set is closed before the updates, which write to a table that its query
        // joined.
        fuera.Cierra();
        for (auto it = ultimo.cbegin(); it != ultimo.cend(); ++it)
            EjecutaPaso(QStringLiteral("UPDATE EQUIPO SET ID_EQU_FUERA_SERV = ") + QString::number(it.value())
                        + QStringLiteral(" WHERE ID_EQUIPO = ") + QString::number(it.key()));
    }
    const QString ustFlujo = TabQZ.GetNombreTablas(TTablasQZ::FLUJO_RECURSOS_SERV);
    const bool bolFlujo = ExisteTablaGuardia(ustFlujo);
    const QString ustFecha = CamposQZ.GetNombreCampos(TCamposQZ::FC_MEDICION_PROG);
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // Both tables get the column under the same name, each after its own probe, so one
            // that already has it does not stop the other. The %1 is filled after the engine's
            // text has been chosen.
            for (const QString &ustTabla : {TabQZ.GetNombreTablas(TTablasQZ::PREVENTIVO),
                                            TabQZ.GetNombreTablas(TTablasQZ::PREVENTIVO_TEMP)})
                if (!ExisteColumna(ustTabla, ustFecha))
                    EjecutaPaso(TextoMotor(FintCveProveedor, QStringLiteral("alter table %1 add FC_MEDICION_PROG datetime;"),
                                           QStringLiteral("alter table %1 add FC_MEDICION_PROG DATE"),
                                           QStringLiteral("alter table %1 add FC_MEDICION_PROG TIMESTAMP;"),
                                           QStringLiteral("alter table %1 add FC_MEDICION_PROG datetime;"))
                                    .arg(ustTabla));
            // The four columns flagged true are the ones that form the key. FC_CONSUMO is part of
            // it, so the same three ids can appear again with another date.
            if (!bolFlujo) {
                const QString sql = CreaTablaDialecto(
                    FintCveProveedor, ustFlujo,
                    ColumnasPaquete({{"ID_PROVED_SERV_EXT", "numeric(9)", true},
                                     {"ID_EQUIPO_H", "numeric(18)", true},
                                     {"ID_EQU_ACTIV_H", "numeric(18)", true},
                                     {"FC_CONSUMO", "datetime", true},
                                     {"SERV_EXT_CANT", "numeric(18,2)", false},
                                     {"COSTO", "numeric(18,4)", false}}),
                    {QStringLiteral("ID_PROVED_SERV_EXT"), QStringLiteral("ID_EQUIPO_H"), QStringLiteral("ID_EQU_ACTIV_H"),
                     QStringLiteral("FC_CONSUMO")});
                // Oracle does not accept a closing semicolon in a single statement sent by a
                // program, so it is added for the other engines only. The Oracle text for the date
                // column above has none either.
                EjecutaPaso(FintCveProveedor == INT_PRV_BD_ORACLE ? sql : sql + QLatin1Char(';'));
            }
        },
        [&] { RegistraPaqueteQZ(11); });
}

// Sets user 1 on the links whose source is null. Links with a source keep their user, and a second
// run would write the same value again.
void TdmModActualizaAplicacion::AplicaPaqueteQZ12(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(12))
        return;
    UnidadPaquete(pustError, [&] {
        EjecutaPaso(QStringLiteral("UPDATE LIGA_FUENTE_EXT SET ID_USUARIOS = ") + QString::number(1)
                    + QStringLiteral(" WHERE ID_FUENTES_EXTERNAS IS NULL"));
        RegistraPaqueteQZ(12);
    });
}

void TdmModActualizaAplicacion::AplicaPaqueteQZ13(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoQZ(13))
        return;
    // Pairs of table and column whose names go into the SQL exactly as written here. PREVENTIVO
    // and PREVENTIVO_TEMP list the same six columns, so a change to one group belongs in the
    // other.
    static const char *const lecturas[][2] = {
        {"OT_NORUT", "LEC_REALIZADA"},          {"OT_RUT", "LEC_PROGRAMADA"},
        {"OT_RUT", "LEC_REALIZADA"},            {"OT_RUT_HISORIA", "LECT_SIG_USUARIO"},
        {"OT_RUT_HISORIA", "LECT_SIG_MANTO"},   {"PREVENTIVO", "LECT_PRIM_MANTO"},
        {"PREVENTIVO", "LECT_ULT_MANTO"},       {"PREVENTIVO", "LECT_SIG_MANTO"},
        {"PREVENTIVO", "LECT_SIG_MANTO_FIN"},   {"PREVENTIVO", "LECT_SIG_NO_DESFASAR"},
        {"PREVENTIVO", "LECT_SIG_USUARIO"},     {"PREVENTIVO_TEMP", "LECT_PRIM_MANTO"},
        {"PREVENTIVO_TEMP", "LECT_ULT_MANTO"},  {"PREVENTIVO_TEMP", "LECT_SIG_MANTO"},
        {"PREVENTIVO_TEMP", "LECT_SIG_MANTO_FIN"}, {"PREVENTIVO_TEMP", "LECT_SIG_NO_DESFASAR"},
        {"PREVENTIVO_TEMP", "LECT_SIG_USUARIO"}};
    UnidadEsquemaYFilas(
        pustError,
        [&] {
            // Each new column is probed on its own, so a run that stopped between the two adds
            // just the one still lacking.
            if (!ExisteColumna(TabQZ.GetNombreTablas(TTablasQZ::EQUIPO), CamposQZ.GetNombreCampos(TCamposQZ::QRCODE)))
                EjecutaPaso(TextoMotor(FintCveProveedor, QStringLiteral("alter table EQUIPO add QRCODE nvarchar(200)        null;"),
                                       QStringLiteral("alter table EQUIPO add QRCODE NVARCHAR2(200)"),
                                       QStringLiteral("alter table EQUIPO add QRCODE VARCHAR(200);"),
                                       QStringLiteral("alter table EQUIPO add QRCODE varchar(200);")));
            if (!ExisteColumna(TabQZ.GetNombreTablas(TTablasQZ::USUARIOS),
                               CamposQZ.GetNombreCampos(TCamposQZ::EST_LOG_ACT)))
                EjecutaPaso(TextoMotor(FintCveProveedor,
                                       QStringLiteral("alter table USUARIOS add EST_LOG_ACT numeric(1)           null;"),
                                       QStringLiteral("alter table USUARIOS add EST_LOG_ACT NUMBER(1)"),
                                       QStringLiteral("alter table USUARIOS add EST_LOG_ACT NUMERIC(1);"),
                                       QStringLiteral("alter table USUARIOS add EST_LOG_ACT numeric(1,0);")));
            // A template whose two %s are filled with the table and then the column. Every
            // engine's variant has to keep that order, because FormatoSQL receives the same list
            // for all of them.
            const QString formato = TextoMotor(FintCveProveedor,
                                               QStringLiteral("ALTER TABLE %s ALTER COLUMN %s numeric(18,2)        null"),
                                               QStringLiteral("ALTER TABLE %s MODIFY %s NUMBER(18,2)"),
                                               QStringLiteral("ALTER TABLE %s ALTER COLUMN %s TYPE NUMERIC(18,2)"),
                                               QStringLiteral("ALTER TABLE %s MODIFY %s numeric(18,2)"));
            // A wider column stays; one already numeric(18,2) runs again.
            for (const auto &l : lecturas) {
                const QString ustTabla = QString::fromLatin1(l[0]);
                const QString ustColumna = QString::fromLatin1(l[1]);
                // A reading column of numeric(20,4) is left alone, while numeric(9,0) is changed
                // to numeric(18,2).
                if (!MasAnchoQue18_2(DefColumna(ustTabla, ustColumna)))
                    EjecutaPaso(FormatoSQL(formato, {ustTabla, ustColumna}));
            }
        },
        [&] { RegistraPaqueteQZ(13); });
}
