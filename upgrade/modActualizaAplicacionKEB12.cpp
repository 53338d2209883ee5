/*
 * Gives the inventory history tables an ID_CIERRE column, makes it part of their primary keys, and
 * fills it from one closing period per warehouse worked out from the history's own dates.
 * AplicaPaqueteKEB12 runs five lambdas in a fixed order through paso, and the first failure stops
 * the chain. They share the list cierres, which step B fills and steps C and E read. The steps
 * test what the database already has, so a run that stopped midway can be started again. CIERRES
 * gets its rows only in step E, because an empty CIERRES is what tells step B to compute the
 * periods.
 */
#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "grDialAdvMessage.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modPaquetesKEB.h"
#include "modTextosMotor.h"

// Inventory and tools pack 12: warehouse closing periods, in five transactions.

namespace {

// One closing of one warehouse, built in step B, stamped on the history rows in step C and stored
// in CIERRES in step E. A date left at 0 means that neither the kardex nor the movements gave one.
struct recCierre
{
    qint32 IdCierre = 0;
    qint32 IdAlmacen = 0;
    TDateTime FechaIni = 0;
    TDateTime FechaFin = 0;
};

// A history table and the column list of its new key. The list goes as it stands between the
// parentheses of ADD PRIMARY KEY, so it must hold real column names separated by commas.
struct THistorial
{
    const char *chrTabla;
    const char *chrLlave; // the new primary key
};

// In the order every step walks them.
constexpr THistorial HISTORIALES[] = {
    {"HIST_DETALLE_MOVTOS_INVENT", "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE"},
    {"HIST_KARDEX_RPTOS_DWOR", "ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, ID_CIERRE"},
    {"HIST_MOVIMIENTOS_INVENTARIO", "ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, ID_CIERRE"},
    {"H_DETALLE_MOVTOS_ENTRADA", "ID_DETALLE_MOVTOS_ENTRADA, ID_CIERRE"},
    {"H_DETALLE_MOVTOS_SAL_PEPS", "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                  "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE"},
    {"H_DETALLE_MOVTOS_SAL_PROM", "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                  "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE"},
    {"H_DETALLE_MOVTOS_SAL_UEPS", "ID_DETALLE_MOVTOS_INVENT, ID_MOVIMIENTOS_INVENTARIO, ID_CAT_ALMACENES, "
                                  "ID_DETALLE_MOVTOS_ENTRADA, ID_DETALLE_MOVTOS_ENTCORR, ID_CIERRE"},
};

// A date of the query; a null one has no part in the period.
bool Fecha(const QVariant &pValor, TDateTime &pdtFecha)
{
    // On a null or invalid value the function returns false and leaves pdtFecha as it was, so the
    // caller must set it to 0 beforehand.
    if (pValor.isNull())
        return false;
    const QDateTime f = pValor.toDateTime();
    if (!f.isValid())
        return false;
    pdtFecha = QDateTimeATDateTime(f);
    return true;
}

} // namespace

// Returns true when the pack was already applied or when the five steps succeed, and false once a
// step has failed and its error has been shown.
bool TdmModActualizaAplicacion::AplicaPaqueteKEB12()
{
    QList<recCierre> cierres;
    // The array counts from zero, so index 11 is the entry of pack 12.
    if (PaqueteAplicadoKEB(QString::fromUtf8(ARR_PAQUETES_KEB[11])))
        return true;
    const QString tabCierres = TabKeb.GetNombreTablas(TTablasKeb::CIERRES);
    const QString idCierre = CamposKeb.GetNombreCampos(TCamposKeb::ID_CIERRE);
    const int motor = intCveProveedor();
    const bool firebird = motor == INT_PRV_BD_FIREBI;

    // Runs one step as a unit of its own. An error is shown here and becomes false, which stops
    // the && chain at the end of the method, so later steps never work on a half-finished one.
    auto paso = [this](const std::function<void()> &pTrabajo) {
        QString error;
        if (UnidadPaquete(error, pTrabajo))
            return true;
        AdvMessage(this, error, itError);
        return false;
    };

    bool existeCierres = false;
    auto pasoA = [&] {
        // TextoMotor picks one of four texts, given in the same engine order throughout: SQL
        // Server, Oracle, Firebird and MySQL. A text put in the wrong place would reach an engine
        // that cannot parse it.
        if (!existeCierres)
            EjecutaPaso(TextoMotor(
                motor,
                QStringLiteral("CREATE TABLE CIERRES (ID_CIERRE NUMERIC(9) NOT NULL, ID_CAT_ALMACENES NUMERIC(9) NOT "
                               "NULL, FEINI_CIERRE DATETIME NULL, FEFIN_CIERRE DATETIME NULL, CONSTRAINT PK_CIERRES "
                               "PRIMARY KEY NONCLUSTERED (ID_CIERRE))"),
                QStringLiteral("CREATE TABLE CIERRES (ID_CIERRE NUMBER(9) NOT NULL, ID_CAT_ALMACENES NUMBER(9) NOT "
                               "NULL, FEINI_CIERRE DATE, FEFIN_CIERRE DATE, CONSTRAINT PK_CIERRES PRIMARY KEY "
                               "(ID_CIERRE))"),
                QStringLiteral("CREATE TABLE CIERRES (ID_CIERRE NUMERIC(9) NOT NULL, ID_CAT_ALMACENES NUMERIC(9) NOT "
                               "NULL, FEINI_CIERRE TIMESTAMP, FEFIN_CIERRE TIMESTAMP, CONSTRAINT PK_CIERRES PRIMARY "
                               "KEY (ID_CIERRE))"),
                QStringLiteral("create table CIERRES (ID_CIERRE numeric(9,0) not null, ID_CAT_ALMACENES numeric(9,0) "
                               "not null, FEINI_CIERRE datetime, FEFIN_CIERRE datetime, primary key (ID_CIERRE))")));
        for (const THistorial &h : HISTORIALES) {
            const QString tabla = QString::fromLatin1(h.chrTabla);
            // The column marks the table as done for this step, so it must be added after the old
            // key is dropped. The other way round, a run cut between the two would skip the table
            // next time, and step D, finding a primary key, would keep the old one without
            // ID_CIERRE.
            if (ExisteColumna(tabla, idCierre))
                continue;
            // Where each statement commits by itself a cut run may have dropped the key already.
            if (ExisteLlavePrimaria(tabla))
                EjecutaPaso(TextoMotor(motor, QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PK_%1"),
                                       QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PK_%1"),
                                       QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT PK_%1"),
                                       QStringLiteral("ALTER TABLE %1 DROP primary key"))
                                .arg(tabla));
            // Firebird gets the column not null at once, with -1 for the rows already there. The
            // other engines get it nullable, and step D closes it after step C has filled what it
            // can.
            EjecutaPaso(TextoMotor(motor, QStringLiteral("ALTER TABLE %1 Add ID_CIERRE NUMERIC(9)"),
                                   QStringLiteral("ALTER TABLE %1 Add ID_CIERRE NUMBER(9)"),
                                   QStringLiteral("ALTER TABLE %1 Add ID_CIERRE NUMERIC(9) DEFAULT -1 NOT NULL"),
                                   QStringLiteral("ALTER TABLE %1 Add ID_CIERRE NUMERIC(9,0)"))
                            .arg(tabla));
        }
    };

    auto pasoB = [&] {
        // Closings already stored are not computed again. The list then stays empty, so step C
        // updates nothing and step E inserts no closing, while step D still finishes the columns
        // and keys.
        if (frmModDatosTemp->GetValorFunSQL(tabCierres, QStringLiteral("Count(*)"), QString()).toLongLong() != 0)
            return;
        const QString histMov = TabKeb.GetNombreTablas(TTablasKeb::HIST_MOVIMIENTOS_INVENTARIO);
        const QString histKdx = TabKeb.GetNombreTablas(TTablasKeb::HIST_KARDEX_RPTOS_DWOR);
        const QString almacen = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_ALMACENES);
        const QString fechaMov = CamposKeb.GetNombreCampos(TCamposKeb::FECHA_MOVIMIENTOS_INVENTARIO);
        const QString inicial = CamposKeb.GetNombreCampos(TCamposKeb::FECHA_INICIAL);
        const QString final_ = CamposKeb.GetNombreCampos(TCamposKeb::FECHA_FINAL);
        // The subquery is tied to the outer kardex row by warehouse: the bare column belongs to
        // the movements table, the one qualified with histKdx to the outer query.
        const QString minimo =
            FormatoSQL(QStringLiteral("(SELECT Min(%s) FROM %s WHERE %s = %s.%s) As %s"),
                       {fechaMov, histMov, almacen, histKdx, almacen, QStringLiteral("FechaMovto_Min")});
        const QString ambos =
            FormatoSQL(QStringLiteral("%s, (SELECT Max(%s) FROM %s WHERE %s = %s.%s) As %s"),
                       {minimo, fechaMov, histMov, almacen, histKdx, almacen, QStringLiteral("FechaMovto_Max")});
        TFilasBD filas;
        // Grouping the kardex history by warehouse yields one row, and so one closing, for each
        // warehouse in it. A warehouse found only in the movements gets no closing, and its rows
        // end at -1.
        filas.Carga(*frmModDatosTemp,
                    FormatoSQL(QStringLiteral("SELECT %s, Min(%s) As %s, Max(%s) As %s, %s FROM %s GROUP BY %s"),
                               {almacen, inicial, inicial, final_, final_, ambos, histKdx, almacen}));
        for (int i = 0; i < filas.RecordCount(); ++i) {
            recCierre c;
            // Numbering from 1 cannot clash, as this point is reached only with CIERRES empty.
            // Three warehouses give closings 1, 2 and 3 in the order the query returns them.
            c.IdCierre = qint32(i + 1);
            c.IdAlmacen = filas.Valor(i, almacen).toInt();
            TDateTime kardex = 0, movto = 0;
            const bool hayKardex = Fecha(filas.Valor(i, inicial), kardex);
            const bool hayMovto = Fecha(filas.Valor(i, QStringLiteral("FechaMovto_Min")), movto);
            // The flags keep a missing date out of the minimum, where its 0 would win. With kardex
            // 45000 and movement 44990 the period starts at 44990; with no movement date it starts
            // at 45000.
            c.FechaIni = hayKardex && hayMovto ? qMin(kardex, movto) : hayKardex ? kardex : hayMovto ? movto : 0;
            // Both are cleared because Fecha leaves its target alone on a null, and a start date
            // from above would otherwise pass for an end date.
            kardex = movto = 0;
            Fecha(filas.Valor(i, final_), kardex);
            Fecha(filas.Valor(i, QStringLiteral("FechaMovto_Max")), movto);
            // No flags are needed for the maximum: a missing date counts as 0 and loses to a real
            // one, so 45010 against 0 gives 45010.
            c.FechaFin = qMax(kardex, movto);
            cierres.append(c);
        }
    };

    auto pasoC = [&] {
        for (const THistorial &h : HISTORIALES) {
            const QString tabla = QString::fromLatin1(h.chrTabla);
            if (!ExisteColumna(tabla, idCierre))
                continue;
            // A kardex row must have both its dates inside the period, a movement its single date.
            // The other tables are matched through their movement's number.
            QString formato;
            if (tabla == QLatin1String("HIST_KARDEX_RPTOS_DWOR"))
                formato = QStringLiteral("UPDATE %1 SET ID_CIERRE = %2 WHERE ID_CAT_ALMACENES = %3 AND FECHA_INICIAL "
                                         ">= %4 AND FECHA_FINAL <= %5");
            else if (tabla == QLatin1String("HIST_MOVIMIENTOS_INVENTARIO"))
                formato = QStringLiteral("UPDATE %1 SET ID_CIERRE = %2 WHERE ID_CAT_ALMACENES = %3 AND "
                                         "FECHA_MOVIMIENTOS_INVENTARIO >= %4 AND FECHA_MOVIMIENTOS_INVENTARIO <= %5");
            else
                // The movement of the same warehouse: movement numbers repeat across warehouses.
                formato = QStringLiteral("UPDATE %1 SET ID_CIERRE = %2 WHERE ID_CAT_ALMACENES = %3 AND "
                                         "ID_MOVIMIENTOS_INVENTARIO IN (SELECT ID_MOVIMIENTOS_INVENTARIO FROM "
                                         "HIST_MOVIMIENTOS_INVENTARIO WHERE ID_CAT_ALMACENES = %3 AND "
                                         "FECHA_MOVIMIENTOS_INVENTARIO >= %4 AND FECHA_MOVIMIENTOS_INVENTARIO <= %5)");
            // One update per closing and table, so three warehouses over the seven tables make 21.
            // A single arg call replaces its marker wherever it occurs, which fills %3 in both the
            // outer and the inner WHERE.
            for (const recCierre &c : cierres)
                EjecutaPaso(formato.arg(tabla)
                                .arg(c.IdCierre)
                                .arg(c.IdAlmacen)
                                .arg(frmModDatosTemp->SQLFechaHrMinSS(c.FechaIni),
                                     frmModDatosTemp->SQLFechaHrMinSS(c.FechaFin)));
        }
    };

    auto pasoD = [&] {
        for (const THistorial &h : HISTORIALES) {
            const QString tabla = QString::fromLatin1(h.chrTabla);
            if (!ExisteColumna(tabla, idCierre))
                continue;
            // Asking whether nulls are still accepted lets a repeated run pass by; Oracle, for
            // one, refuses to make a column not null twice.
            if (!firebird && ColumnaAceptaNulos(tabla, idCierre)) {
                // Rows no closing covers take Firebird's default; the engine refuses not null over them.
                EjecutaPaso(QStringLiteral("UPDATE %1 SET ID_CIERRE = -1 WHERE ID_CIERRE IS NULL").arg(tabla));
                EjecutaPaso(TextoMotor(motor,
                                       QStringLiteral("ALTER TABLE %1 ALTER COLUMN ID_CIERRE NUMERIC(9) NOT NULL"),
                                       QStringLiteral("ALTER TABLE %1 MODIFY ID_CIERRE NOT NULL"), QString(),
                                       QStringLiteral("ALTER TABLE %1 MODIFY ID_CIERRE NUMERIC(9,0) NOT NULL"))
                                .arg(tabla));
            }
            // Comes after the not null change because a primary key cannot take a nullable column.
            // A key found here is taken as the new one, which holds because step A dropped the old
            // key before adding the column.
            if (!ExisteLlavePrimaria(tabla))
                EjecutaPaso(
                    TextoMotor(motor,
                               QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY NONCLUSTERED (%2)"),
                               QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (%2)"),
                               QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT PK_%1 PRIMARY KEY (%2)"),
                               QStringLiteral("ALTER TABLE %1 ADD primary key (%2)"))
                        .arg(tabla, QString::fromLatin1(h.chrLlave)));
            // The default only served the rows of step A: later rows name their closing, as in
            // a new database; rows already at -1 keep it.
            if (firebird && TieneDefectoFirebird(tabla, idCierre))
                EjecutaPaso(QStringLiteral("ALTER TABLE %1 ALTER ID_CIERRE DROP DEFAULT").arg(tabla));
        }
    };

    // Storing the closings before the history rows carry their numbers would make a restarted run
    // skip step B and leave those rows unstamped.
    auto pasoE = [&] {
        for (const recCierre &c : cierres)
            EjecutaPaso(
                QStringLiteral("INSERT INTO CIERRES (ID_CIERRE, ID_CAT_ALMACENES, FEINI_CIERRE, FEFIN_CIERRE) "
                               "VALUES(%1, %2, %3, %4)")
                    .arg(c.IdCierre)
                    .arg(c.IdAlmacen)
                    .arg(frmModDatosTemp->SQLFechaHrMinSS(c.FechaIni), frmModDatosTemp->SQLFechaHrMinSS(c.FechaFin)));
        // Tested after the inserts above so that a new counter starts from them: with closings 1
        // to 3 just stored, its current value is 3.
        if (!frmModDatosTemp->ExisteRegistro(TabKeb.GetNombreTablas(TTablasKeb::SIS_TABLA_FOLIOS),
                                             CamposKeb.GetNombreCampos(TCamposKeb::ID_SIS_TABLA_FOLIOS), 57)) {
            // The counter covers the closings already stored too.
            EjecutaPaso(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                       "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                       "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                       "CAMPO_DESC_SIS_TABLA_FOLIOS) VALUES (57, 1, 1, 999999999, %1, 'CIERRES', "
                                       "'ID_CIERRE', NULL)")
                            .arg(MaximoColumna(tabCierres, idCierre)));
            EjecutaPaso(
                QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 57 WHERE ID_SIS_TABLA_FOLIOS = 45"));
        }
        // Recorded last, in the same unit as the closings, so a failure in an earlier step leaves
        // the pack pending.
        InsertaFilaPaqueteKEB(12);
    };

    existeCierres = ExisteTablaGuardia(tabCierres);
    return paso(pasoA) && paso(pasoB) && paso(pasoC) && paso(pasoD) && paso(pasoE);
}
