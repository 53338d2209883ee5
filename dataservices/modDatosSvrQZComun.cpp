/*
 * Composes and runs the SQL for equipment, activities, work-order lines, resources and options on
 * the active TfrmModDatos connection. Table and column names come from the T and C enums; readers
 * mark the wanted columns in TDefTab definitions and join them, while writers hand a
 * column-to-value hash to Inserta, which puts it in the table's column order. The helpers report
 * trouble by throwing EQZError, and the methods that take pustError mostly run inside
 * QZCapturaLectura or QZCapturaError, which turn it into that text. An id of -1 generally means
 * "not given". The methods here do not open a transaction themselves, so a caller that needs
 * several writes to stand together must put them between IniciaTransaccion and TerminaTransaccion.
 */
#include "modDatosSvrQZComun.h"
#include <QCoreApplication>
#include <QHash>
#include <QSqlField>
#include <cmath>
#include "QZDataSet.h"
#include "QZError.h"
#include "grFuncSQL.h"
#include "modCargaCds.h"
#include "modDatosCliQZComun.h"
#include "modDatosSvrPublico.h"
#include "modDialectoSQL.h"
#include "modNombresQZ.h"

namespace {

using C = TCamposQZ;
using T = TTablasQZ;

// Equipment and locations share the table EQUIPO and are told apart by id alone: 1000000 is still
// equipment, 1000001 is already a location. SelCatEquLocJoinAux builds its comparisons on this
// border.
constexpr qint64 ID_PRIMERA_LOCALIZACION = 1000001;
// Keys of the counter rows in SIS_TABLA_FOLIOS, passed to Folio. They must agree with the rows
// stored in the database; a changed number would draw ids from another counter.
constexpr int FOLIO_EQU_ACTIV_H = 27, FOLIO_EQUIPO_H = 33, FOLIO_QZ_OPCION = 44, FOLIO_OT_EQU = 47, FOLIO_OT_RUT = 50,
              FOLIO_RECURSO = 55;

// The context is written out because this is a free function. It must stay equal to the one in the
// QT_TRANSLATE_NOOP entries of BaseQZValida, or their translations are not found.
QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdtmModDatosSvrQZComun", pszTexto); }

// Ids go into the SQL text as plain decimal digits, without group separators, so FormatoSQL
// receives texts even where the format says %d.
QString N(qint64 pintValor) { return QString::number(pintValor); }

// The texts GetValor of the connection module raises, as it translates them.
QString TextoNulo() { return QCoreApplication::translate("TfrmModDatos", "El valor encontrado es nulo."); }
// SetQZOpcion and ArmarConcatena compare the message of a caught exception with these texts to
// recognise a missing row. Text and context must therefore match what GetValor raises; otherwise
// "no row" would be passed on as a real error.
QString TextoNoEncontrado()
{
    return QCoreApplication::translate("TfrmModDatos", "No se encontró el registro solicitado en la base de datos.");
}

// Returns a fresh definition per call, so Omite and Solo can change the column marks of one query
// without touching another.
TDefTab Def(T pTabla)
{
    TDefTab def;
    DefTablaQZ(pTabla, def);
    return def;
}

// Throws when the table has no such column, so that a negative index never reaches
// CambiarDatosCampo.
int Indice(const TDefTab &pDef, C pCampo)
{
    const int i = pDef.GetIndiceCampo(CampoQZ(pCampo));
    if (i < 0)
        throw EQZError(QStringLiteral("Argument out of range"));
    return i;
}

// Takes columns out of the select list and leaves the rest as defined. It serves joins, where the
// key of a joined table would otherwise come back a second time under the same name.
void Omite(TDefTab &pDef, std::initializer_list<C> pCampos)
{
    for (C c : pCampos)
        pDef.CambiarDatosCampo(Indice(pDef, c), false, TOperGrupo::Nin, false);
}

// Only these columns, each selected and grouped when pbolAgrupa.
TDefTab Solo(T pTabla, std::initializer_list<C> pCampos, bool pbolAgrupa = false)
{
    TDefTab def = Def(pTabla);
    // Everything is switched off first and the wanted columns are switched on afterwards; in the
    // reverse order the loop would wipe out the selection.
    for (int i = 0; i < def.FCampos.size(); ++i)
        def.CambiarDatosCampo(i, false, TOperGrupo::Nin, false);
    for (C c : pCampos)
        def.CambiarDatosCampo(Indice(def, c), true, TOperGrupo::Nin, pbolAgrupa);
    return def;
}

// For a table that is needed in a join but gives no column to the result.
TDefTab SinCampos(T pTabla) { return Solo(pTabla, {}); }

// "T1.C1 = T2.C2"
QString Igual(T pTabla1, C pCampo1, T pTabla2, C pCampo2)
{
    // Both sides carry their table name, because a join usually compares two columns of the same
    // name.
    return TablaCampoQZ(pTabla1, pCampo1) + QStringLiteral(" = ") + TablaCampoQZ(pTabla2, pCampo2);
}
QString Igual(T pTabla1, T pTabla2, C pCampo) { return Igual(pTabla1, pCampo, pTabla2, pCampo); }

QStringList Columnas(T pTabla)
{
    QStringList *lista = nullptr;
    // CamposTablaQZ hands back a list through the pointer, and this function has to delete it;
    // hence the copy before the delete.
    CamposTablaQZ(pTabla, lista);
    QStringList res = *lista;
    delete lista;
    return res;
}

// One value per column of the table in its order; a column without a value is a fault of the code.
TArrValoresTiposDatos ValoresFila(T pTabla, const QHash<C, TValoresTiposDatos> &pValores)
{
    // A QHash has no fixed order, so the values are looked up by column name and appended in the
    // order of Columnas. A missing value throws before any SQL is run; a key that is not a column
    // of the table is simply not used.
    QHash<QString, TValoresTiposDatos> porNombre;
    for (auto it = pValores.cbegin(); it != pValores.cend(); ++it)
        porNombre.insert(CampoQZ(it.key()), it.value());
    TArrValoresTiposDatos res;
    for (const QString &c : Columnas(pTabla)) {
        const auto it = porNombre.constFind(c);
        if (it == porNombre.cend())
            throw EQZError(Tr("Falta el valor de la columna %1 de la tabla %2.").arg(c, TablaQZ(pTabla)));
        res.append(*it);
    }
    return res;
}

// The same field type steers the conversion in CargaValor and travels with the value, so the two
// cannot disagree. The short helpers below only fix that type.
TValoresTiposDatos V(TFieldType pTipo, const QVariant &pValor) { return {CargaValor(pTipo, pValor), pTipo}; }
TValoresTiposDatos Num(qint64 pintValor) { return V(ftFMTBcd, pintValor); }
TValoresTiposDatos Real(double pdblValor) { return V(ftFMTBcd, pdblValor); }
TValoresTiposDatos Fecha(TDateTime pdtValor) { return V(ftDateTime, pdtValor); }
TValoresTiposDatos Texto(const QString &pustValor) { return V(ftString, pustValor); }
TValoresTiposDatos TextoAncho(const QString &pustValor) { return V(ftWideString, pustValor); }
// A number bound as a text: -1 is stored as the number -1.
TValoresTiposDatos NumComoTexto(qint64 pintValor, TFieldType pTipo) { return V(pTipo, N(pintValor)); }

// Turns the false result of EjecutaSQL into an exception, so a failed statement ends the
// surrounding lambda at once and later steps do not run.
void Ejecuta(TfrmModDatos &pModulo, const QString &pustSQL, const TArrValoresTiposDatos &pValores)
{
    QString error;
    if (!pModulo.EjecutaSQL(pustSQL, error, pValores))
        throw EQZError(error);
}

// The column list of the INSERT and the values both follow Columnas(pTabla), which is what keeps
// value number n on column number n.
void Inserta(TfrmModDatos &pModulo, T pTabla, const QHash<C, TValoresTiposDatos> &pValores)
{
    Ejecuta(pModulo, SQLInsert(TablaQZ(pTabla), Columnas(pTabla)), ValoresFila(pTabla, pValores));
}

// Maps the program number to the value kept in ID_SIS_RECU_TIPO: 1 stays 1, 2 becomes 4 and any
// other number becomes 0. Insert, delete and existence check of resources share this mapping, so a
// change here would stop them finding rows already stored.
int TipoRecurso(int pintProgramaOpera)
{
    switch (pintProgramaOpera) {
    case 1:
        return 1;
    case 2:
        return 4;
    default:
        return 0;
    }
}

// Starts with AND, so it may only be appended to a text that already has its Where. Program 2
// gives a comparison with 4; a number other than 1 or 2 gives an empty text, which leaves the
// resource type unrestricted.
QString FiltroProgramaOpera(int pintProgramaOpera)
{
    if (pintProgramaOpera != 1 && pintProgramaOpera != 2)
        return {};
    return FormatoSQL(QStringLiteral(" AND (%s = %d) "),
                      {CampoQZ(C::ID_SIS_RECU_TIPO), N(TipoRecurso(pintProgramaOpera))});
}

QString TextoDe(const QVariant &pValor) { return TextoCampoQZ(pValor); }
qint64 EnteroDe(const QVariant &pValor) { return EnteroCampoQZ(pValor); }

// Blanks at either end do not count, so "AB  " from a padded column equals "AB". Upper and lower
// case do count.
bool TextoCoincide(const QVariant &pValor, const QString &pustParametro)
{
    return TextoDe(pValor).trimmed() == pustParametro.trimmed();
}

} // namespace

QString TextoCampoQZ(const QVariant &pValor) { return TfrmModDatos::EncuentraValReader(pValor).toString(); }

qint64 EnteroCampoQZ(const QVariant &pValor)
{
    // Integer variants are read directly and keep full precision. Other types go through text and
    // double: "12.0" gives 12, "2.5" rounds away from zero to 3, and a text that is not a number
    // gives 0. Beyond 2^53 the double no longer holds every whole number.
    switch (pValor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        return pValor.toLongLong();
    default:
        return qint64(std::llround(TextoCampoQZ(pValor).trimmed().toDouble()));
    }
}

// The caller's text is parsed and the number is printed again, so what enters the SQL is the
// number and not the text: " 03 " becomes "3", while "3a" throws.
QString IdiomaEnteroQZ(const QString &pustIdioma)
{
    bool ok = false;
    const qint64 id = pustIdioma.trimmed().toLongLong(&ok);
    if (!ok)
        throw EQZError(Tr("El identificador de idioma \"%1\" no es un número entero.").arg(pustIdioma));
    return N(id);
}

// The helper module is created with this object as its owner; it does the transactions and the
// numbering for this class.
TdtmModDatosSvrQZComun::TdtmModDatosSvrQZComun(QObject *pOwner)
    : QObject(pOwner), FsvrDataPublico(new TdtmModDatosSvrPublico(this))
{
}

TdtmModDatosSvrQZComun::~TdtmModDatosSvrQZComun() = default;

// A connection set on this object takes precedence over the global frmModDatos. The result can be
// null; code that is about to use it goes through GetfrmDatosActivo.
TfrmModDatos *TdtmModDatosSvrQZComun::frmDatos() const { return FfrmDatos ? FfrmDatos : frmModDatos; }

// Resolves the connection anew at each call and throws if there is none. Methods without an error
// parameter let that exception through to their caller.
TfrmModDatos &TdtmModDatosSvrQZComun::GetfrmDatosActivo() const
{
    TfrmModDatos *m = frmDatos();
    if (!m)
        throw EQZError(QCoreApplication::translate("TfrmModDatos", "No hay una conexión abierta con la base de datos."));
    return *m;
}

// Begin and end each look up the active connection for themselves, so FfrmDatos must not be
// changed between the two calls; the end would then go to a different connection.
void TdtmModDatosSvrQZComun::IniciaTransaccion() { FsvrDataPublico->IniciaTransaccion(&GetfrmDatosActivo()); }

void TdtmModDatosSvrQZComun::TerminaTransaccion(bool pbolCommit)
{
    FsvrDataPublico->TerminaTransaccion(pbolCommit, &GetfrmDatosActivo());
}

// Passes on the names of the counter table and of its current, minimum, maximum and initial
// columns; pintIdSisTabla picks the row. There is no pustError, so a failure arrives as an
// exception, which Insert_Recurso catches by calling it inside its own capture.
qint64 TdtmModDatosSvrQZComun::Folio(int pintIdSisTabla)
{
    return FsvrDataPublico->GetIdFolio(TablaQZ(T::SIS_TABLA_FOLIOS), CampoQZ(C::ID_SIS_TABLA_FOLIOS),
                                       CampoQZ(C::ACTUAL_TABLA_FOLIOS), CampoQZ(C::MINIMO_TABLA_FOLIOS),
                                       CampoQZ(C::MAXIMO_TABLA_FOLIOS), CampoQZ(C::INICIAL_TABLA_FOLIOS),
                                       pintIdSisTabla, &GetfrmDatosActivo());
}

qint64 TdtmModDatosSvrQZComun::GetFolioEquActivH() { return Folio(FOLIO_EQU_ACTIV_H); }
qint64 TdtmModDatosSvrQZComun::GetFolioEquLocH() { return Folio(FOLIO_EQUIPO_H); }
qint64 TdtmModDatosSvrQZComun::GetFolioQZOpc() { return Folio(FOLIO_QZ_OPCION); }
qint64 TdtmModDatosSvrQZComun::GetFolioOTEqu() { return Folio(FOLIO_OT_EQU); }
qint64 TdtmModDatosSvrQZComun::GetFolioOTRut() { return Folio(FOLIO_OT_RUT); }
qint64 TdtmModDatosSvrQZComun::GetFolioRecurso() { return Folio(FOLIO_RECURSO); }

// ---- Readers ----

TDBXReaderPtr TdtmModDatosSvrQZComun::SelCatActividadesJoinAux(qint64 pintIdActividad, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        TDefTab uni = Def(T::CAT_PLAN_UNI), c1 = Def(T::CAT_ACT_CLASIF1), c2 = Def(T::CAT_ACT_CLASIF2),
                com = Def(T::COMENTARIO);
        // These keys are the join columns, and the catalogues would repeat them beside the values
        // of EQU_ACTIV.
        Omite(uni, {C::ID_CAT_PLAN_UNI});
        Omite(c1, {C::ID_CAT_ACT_CLASIF1});
        Omite(c2, {C::ID_CAT_ACT_CLASIF2});
        Omite(com, {C::ID_COMENTARIO});
        QString tabla = TablaQZ(T::EQU_ACTIV);
        // Left joins keep an activity in the result when it has no unit, classification or
        // comment; those columns are then null.
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_PLAN_UNI),
                        {Igual(T::EQU_ACTIV, T::CAT_PLAN_UNI, C::ID_CAT_PLAN_UNI)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_ACT_CLASIF1),
                        {Igual(T::EQU_ACTIV, T::CAT_ACT_CLASIF1, C::ID_CAT_ACT_CLASIF1)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_ACT_CLASIF2),
                        {Igual(T::EQU_ACTIV, T::CAT_ACT_CLASIF2, C::ID_CAT_ACT_CLASIF2)});
        // The two sides have different names here: the comment joined is the one whose id stands
        // in the activity's ID_PROCED.
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::COMENTARIO),
                        {Igual(T::EQU_ACTIV, C::ID_PROCED, T::COMENTARIO, C::ID_COMENTARIO)});
        // With -1 there is no condition and the whole list of activities is returned.
        const QString where =
            pintIdActividad == -1
                ? QString()
                : FormatoSQL(QStringLiteral(" Where (%s = %d) "), {CampoQZ(C::ID_EQU_ACTIV), N(pintIdActividad)});
        return m.SelecSQL(SQLSelect(tabla, where, {Def(T::EQU_ACTIV), uni, c1, c2, com}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelCatEquipLocQZAsocCantidad(qint64 pintIdRecu, QString &pustError,
                                                                   int pintProgramaOpera)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // Both columns are selected and grouped, so the sum below is per equipment and resource:
        // two rows of 2 and 3 units for the same pair come back as one row with UNIDADES_ASIG 5.
        const TDefTab rec = Solo(T::RECURSO, {C::ID_EQUIPO, C::ID_CLAVE_RECU}, true);
        const QString clave = CampoQZ(C::ID_CLAVE_RECU);
        // Even for "all resources" a condition is written, because the program filter that follows
        // begins with AND. The comparison with -1 also drops rows whose ID_CLAVE_RECU is null,
        // since in SQL a comparison with null is not true.
        QString where = pintIdRecu == -1 ? FormatoSQL(QStringLiteral(" Where (%s <> %d) "), {clave, N(-1)})
                                         : FormatoSQL(QStringLiteral(" Where (%s = %d) "), {clave, N(pintIdRecu)});
        where += FiltroProgramaOpera(pintProgramaOpera);
        const QString suma =
            FormatoSQL(QStringLiteral("SUM(%s) AS %s"), {CampoQZ(C::RECU_CANT), QStringLiteral("UNIDADES_ASIG")});
        return m.SelecSQL(SQLSelect(TablaQZ(T::RECURSO), where, {rec}, {}, {}, suma), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelCatEquLocJoinAux(qint64 pintIdEquLoc, int pintIdTipoEqu, QString &pustError,
                                                          bool pbEsEquipo, bool pbEsLocalizacion, bool pbSoloSinPlan,
                                                          const QString &pustIdIdioma)
{
    return QZCapturaLectura(pustError, [&] {
        // The language is checked before the connection is asked for, so a bad language text is
        // reported even when no connection is open.
        const QString idioma = IdiomaEnteroQZ(pustIdIdioma);
        TfrmModDatos &m = GetfrmDatosActivo();
        TDefTab equ = Def(T::EQUIPO), plan = Def(T::EQU_PLAN), prio = Def(T::SIS_PRIORIDAD), cc = Def(T::CAT_CC);
        // These ids are taken from the joined tables instead of from EQUIPO. As the joins are left
        // joins, such an id is null in the result when the joined row is missing, for instance
        // when a priority has no row in the requested language.
        Omite(equ, {C::ID_CAT_EQU_TIPOEQU, C::ID_CAT_EQU_CLASIF1, C::ID_CAT_EQU_CLASIF2, C::ID_EQU_PLAN,
                    C::ID_SIS_PRIORIDAD});
        Omite(plan, {C::ID_COMENTARIO});
        Omite(prio, {C::ID_SIS_IDIOMA});
        Omite(cc, {C::ID_CAT_CC});
        const TArrDefTabs defs{equ, Def(T::CAT_EQU_TIPOEQU), Def(T::CAT_EQU_CLASIF1), Def(T::CAT_EQU_CLASIF2),
                               plan, prio, cc};

        QString tabla = TablaQZ(T::EQUIPO);
        // The language test belongs in the join condition. In the WHERE it would be false for
        // equipment without a matching catalogue row and would remove that equipment from the
        // list.
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_EQU_TIPOEQU),
                        {Igual(T::EQUIPO, T::CAT_EQU_TIPOEQU, C::ID_CAT_EQU_TIPOEQU),
                         TablaCampoQZ(T::CAT_EQU_TIPOEQU, C::ID_SIS_IDIOMA) + QStringLiteral(" = ") + idioma});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_EQU_CLASIF1),
                        {Igual(T::EQUIPO, T::CAT_EQU_CLASIF1, C::ID_CAT_EQU_CLASIF1)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_EQU_CLASIF2),
                        {Igual(T::EQUIPO, T::CAT_EQU_CLASIF2, C::ID_CAT_EQU_CLASIF2)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::EQU_PLAN), {Igual(T::EQUIPO, T::EQU_PLAN, C::ID_EQU_PLAN)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::SIS_PRIORIDAD),
                        {Igual(T::EQUIPO, T::SIS_PRIORIDAD, C::ID_SIS_PRIORIDAD),
                         TablaCampoQZ(T::SIS_PRIORIDAD, C::ID_SIS_IDIOMA) + QStringLiteral(" = ") + idioma});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::CAT_CC), {Igual(T::EQUIPO, T::CAT_CC, C::ID_CAT_CC)});

        // Chooses the side of the id border: below it for equipment, from it upwards for
        // locations, and no comparison when neither flag is set. If both flags are set, pbEsEquipo
        // wins.
        const QString comparacion =
            pbEsEquipo ? QStringLiteral("<") : (pbEsLocalizacion ? QStringLiteral(">=") : QString());
        const QString id = CampoQZ(C::ID_EQUIPO), primera = N(ID_PRIMERA_LOCALIZACION);
        QString where;
        // Four cases result from "one id or all" and "one kind or both". Asking for all equipment
        // gives ID_EQUIPO < 1000001; asking for id 7 as a location gives ID_EQUIPO = 7 AND
        // ID_EQUIPO >= 1000001, which matches no row. The operator is joined into the format
        // itself and only names and numbers are arguments. Each branch opens a Where, on which the
        // filters below depend.
        if (pintIdEquLoc == -1)
            where = comparacion.isEmpty()
                        ? FormatoSQL(QStringLiteral(" Where (%s <> %d) "), {id, N(-1)})
                        : FormatoSQL(QStringLiteral(" Where (%s ") + comparacion + QStringLiteral(" %d) "), {id, primera});
        else
            where = comparacion.isEmpty()
                        ? FormatoSQL(QStringLiteral(" Where (%s = %d)"), {id, N(pintIdEquLoc)})
                        : FormatoSQL(QStringLiteral(" Where (%s = %d AND %s ") + comparacion + QStringLiteral(" %d)"),
                                     {id, N(pintIdEquLoc), id, primera});
        // The catalogues joined here have these columns too: the equipment's are meant.
        if (pintIdTipoEqu != -1)
            where += FormatoSQL(QStringLiteral(" AND (%s = %d) "),
                                {TablaCampoQZ(T::EQUIPO, C::ID_CAT_EQU_TIPOEQU), N(pintIdTipoEqu)});
        // Keeps only equipment that has no plan assigned. The table name is needed because
        // EQU_PLAN is joined and has the same column.
        if (pbSoloSinPlan)
            where += FormatoSQL(QStringLiteral(" AND (%s IS NULL) "), {TablaCampoQZ(T::EQUIPO, C::ID_EQU_PLAN)});
        return m.SelecSQL(SQLSelect(tabla, where, defs), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelCatEquLocJoinAuxAsocUnidades(qint64 pintIdRecu, int pintIdTipoEqu,
                                                                      QString &pustError, bool pbSoloSinPlan,
                                                                      int pintProgramaOpera)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // The grouped columns of both tables define one result row per equipment and resource. A
        // column added here also takes part in the grouping and can split the sums.
        const TArrDefTabs defs{
            Solo(T::EQUIPO, {C::ID_EQUIPO, C::CONCATENA, C::LOCALIZACION, C::ID_SIS_EQU_TIPO}, true),
            Solo(T::RECURSO, {C::ID_CLAVE_RECU}, true)};
        // The inner join leaves out equipment that has no resource, unlike the left joins of
        // SelCatEquLocJoinAux.
        const QString tabla = SQLJoin(TablaQZ(T::EQUIPO), TTipoJoin::opInner, TablaQZ(T::RECURSO),
                                      {Igual(T::EQUIPO, T::RECURSO, C::ID_EQUIPO)});
        const QString clave = CampoQZ(C::ID_CLAVE_RECU);
        QString where = pintIdRecu == -1 ? FormatoSQL(QStringLiteral(" Where (%s <> %d) "), {clave, N(-1)})
                                         : FormatoSQL(QStringLiteral(" Where (%s = %d)"), {clave, N(pintIdRecu)});
        // The filter columns carry no table name here. Joining a further table that also has one
        // of them would make the condition ambiguous.
        if (pintIdTipoEqu != -1)
            where += FormatoSQL(QStringLiteral(" AND (%s = %d) "), {CampoQZ(C::ID_CAT_EQU_TIPOEQU), N(pintIdTipoEqu)});
        if (pbSoloSinPlan)
            where += FormatoSQL(QStringLiteral(" AND (%s IS NULL) "), {CampoQZ(C::ID_EQU_PLAN)});
        where += FiltroProgramaOpera(pintProgramaOpera);
        // ID_EQU_PLAN_ACT is not grouped, so it has to be aggregated. Rows with 2 units and no
        // activity and 3 units for activity 15 give UNIDADES_ASIG 5 and ID_ACTPLAN 15; ID_ACTPLAN
        // is null only when none of the rows has an activity.
        const QString extras = FormatoSQL(QStringLiteral("SUM(%s) AS %s, Max(%s) As %s "),
                                          {CampoQZ(C::RECU_CANT), QStringLiteral("UNIDADES_ASIG"),
                                           CampoQZ(C::ID_EQU_PLAN_ACT), QStringLiteral("ID_ACTPLAN")});
        return m.SelecSQL(SQLSelect(tabla, where, defs, {}, {}, extras), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelEquLect(qint64 pintIdEquipo, qint64 pintIdUnidadPLan, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString equipo = CampoQZ(C::ID_EQUIPO);
        // The unit narrows the search only together with an equipment. With pintIdEquipo -1 the
        // condition stays empty and the whole table is read, whatever unit is given.
        QString where;
        if (pintIdEquipo != -1)
            where = pintIdUnidadPLan == -1
                        ? FormatoSQL(QStringLiteral(" Where %s = %d "), {equipo, N(pintIdEquipo)})
                        : FormatoSQL(QStringLiteral(" Where %s = %d AND %s = %d "),
                                     {equipo, N(pintIdEquipo), CampoQZ(C::ID_CAT_PLAN_UNI), N(pintIdUnidadPLan)});
        return m.SelecSQL(SQLSelect(TablaQZ(T::EQU_LECT), where, {}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelOTRut(qint64 pintIdOtMaster, qint64 pintID_EQUIPO_H,
                                               qint64 pintID_EQU_ACTIV_H, QString &pustError)
{
    // Returns only lines marked ES_EXTRA = 1 for this order, equipment snapshot and activity
    // snapshot. Here -1 has no special meaning and is compared like any other id.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString where = QStringLiteral(" WHERE (") + TablaCampoQZ(T::OT_RUT, C::ID_OT_MASTER)
                              + QStringLiteral(" = ") + N(pintIdOtMaster) + QStringLiteral(") AND (")
                              + TablaCampoQZ(T::OT_RUT, C::ID_EQUIPO_H) + QStringLiteral(" = ") + N(pintID_EQUIPO_H)
                              + QStringLiteral(") AND (") + TablaCampoQZ(T::OT_RUT, C::ID_EQU_ACTIV_H)
                              + QStringLiteral(" = ") + N(pintID_EQU_ACTIV_H) + QStringLiteral(") AND (")
                              + TablaCampoQZ(T::OT_RUT, C::ES_EXTRA) + QStringLiteral(" = 1)");
        return m.SelecSQL(SQLSelect(TablaQZ(T::OT_RUT), where, {Def(T::OT_RUT)}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelPreventivo(qint64 pintIdEquPlanAct, qint64 pintIdPreventivo,
                                                    QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString tabla = TablaQZ(T::PREVENTIVO);
        // Two ways to search: the activity is used unless it is -1, and then the preventive id
        // counts. If both are given the activity wins, and it can bring several rows.
        const QString where =
            pintIdEquPlanAct == -1
                ? FormatoSQL(QStringLiteral(" WHERE %s.%s = %d"),
                             {tabla, CampoQZ(C::ID_PREVENTIVO), N(pintIdPreventivo)})
                : FormatoSQL(QStringLiteral(" WHERE %s.%s = %d"),
                             {tabla, CampoQZ(C::ID_EQU_PLAN_ACT), N(pintIdEquPlanAct)});
        return m.SelecSQL(SQLSelect(tabla, where, {Def(T::PREVENTIVO)}), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelFlujo(int pintTipoRecurso, QString &pustError)
{
    // pintTipoRecurso is compared with ID_SIS_RECU_TIPO as it stands. It does not pass through
    // TipoRecurso, so program numbers must not be given here.
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        TDefTab act = Def(T::EQU_ACTIV);
        // The activity id is already in the result as ID_EQU_PLAN_ACT of RECURSO, the column it is
        // joined on.
        Omite(act, {C::ID_EQU_ACTIV});
        const TArrDefTabs defs{
            Def(T::RECURSO), act, Solo(T::EQUIPO, {C::CONCATENA}),
            Solo(T::PREVENTIVO,
                 {C::FC_SIG_MANTO_FIN, C::STAT_AJUSTE_AUTOMATICO, C::AJUSTE_DIA_SEMANA, C::AJUSTE_DIA_MES,
                  C::AJUSTE_ORDINAL, C::AJUSTE_MES, C::FC_SIG_MANTO_USUARIO, C::FC_SIG_MANTO_ORIG,
                  C::LECT_SIG_MANTO_FIN, C::ID_OT_MASTER, C::ID_PREVENTIVO, C::ID_SIS_STAT_RUT}),
            Solo(T::EQU_PLAN, {C::RUTA})};
        QString tabla = TablaQZ(T::RECURSO);
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::EQU_ACTIV),
                        {Igual(T::RECURSO, C::ID_EQU_PLAN_ACT, T::EQU_ACTIV, C::ID_EQU_ACTIV)});
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::EQUIPO), {Igual(T::RECURSO, T::EQUIPO, C::ID_EQUIPO)});
        // Activity and equipment must both match. Joining on the activity alone would pair a
        // resource with the preventives of other equipment that has the same activity, and repeat
        // its row for each of them.
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::PREVENTIVO),
                        {QStringLiteral("(") + Igual(T::RECURSO, T::PREVENTIVO, C::ID_EQU_PLAN_ACT)
                         + QStringLiteral(") AND (") + Igual(T::RECURSO, T::PREVENTIVO, C::ID_EQUIPO)
                         + QStringLiteral(")")});
        // The plan is reached through the activity, so this join has to come after the one that
        // brings in EQU_ACTIV.
        tabla = SQLJoin(tabla, TTipoJoin::opLeft, TablaQZ(T::EQU_PLAN), {Igual(T::EQU_ACTIV, T::EQU_PLAN, C::ID_EQU_PLAN)});
        // Resources assigned straight to equipment, without an activity, are left out.
        const QString where = QStringLiteral(" WHERE (") + TablaCampoQZ(T::RECURSO, C::ID_SIS_RECU_TIPO)
                              + QStringLiteral(" = ") + N(pintTipoRecurso) + QStringLiteral(") AND (")
                              + TablaCampoQZ(T::RECURSO, C::ID_EQU_PLAN_ACT) + QStringLiteral(" IS NOT NULL) ");
        return m.SelecSQL(SQLSelect(tabla, where, defs), pustError);
    });
}

// The first parameter is unnamed because it has no effect on the query; the same holds for
// SelServExtFlujo.
TDBXReaderPtr TdtmModDatosSvrQZComun::SelRecursosFlujo(const QString &, QString &pustError)
{
    return SelFlujo(1, pustError);
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelServExtFlujo(const QString &, QString &pustError)
{
    return SelFlujo(2, pustError);
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelSisConcatenaEqu(QString &pustError, const QString &pustIdiomaActivo)
{
    return QZCapturaLectura(pustError, [&] {
        const QString idioma = IdiomaEnteroQZ(pustIdiomaActivo);
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString where = FormatoSQL(QStringLiteral(" Where %s = %s "), {CampoQZ(C::ID_SIS_IDIOMA), idioma});
        // The order is part of the contract: ArmarConcatena takes the first row as the settings of
        // field 1, the second as those of field 2, and so on.
        const QString orden = FormatoSQL(QStringLiteral(" ORDER BY %s"), {CampoQZ(C::ID_SIS_EQU_CONCAT)});
        return m.SelecSQL(SQLSelect(TablaQZ(T::SIS_EQU_CONCAT), where, {}, orden), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelSisSimbolo(QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString s1 = TablaCampoQZ(T::SIS_SIMBOLO, C::SIMBOLO1), s2 = TablaCampoQZ(T::SIS_SIMBOLO, C::SIMBOLO2);
        // The two computed columns show a pair of symbols alone and around a sample word: "(" and
        // ")" give "()" and, untranslated, "(CÓDIGO)". The connection module writes the
        // concatenation, since its syntax differs between database engines.
        const QString lista =
            QStringList{TablaCampoQZ(T::SIS_SIMBOLO, C::ID_SIS_SIMBOLO), s1, s2,
                        m.ConcatenaSQLStr({s1, s2}) + QStringLiteral(" AS ") + QStringLiteral("SIMBOLOS"),
                        m.ConcatenaSQLStr({s1, QuotedStr(Tr("CÓDIGO")), s2}) + QStringLiteral(" AS ")
                            + QStringLiteral("SIMBCODIGOSIMB")}
                .join(QStringLiteral(", "));
        // With no column definitions the select list is a single asterisk, and the first asterisk
        // in the text is exchanged for the list above. This depends on no other asterisk coming
        // before it.
        QString sql = SQLSelect(TablaQZ(T::SIS_SIMBOLO), {}, {});
        sql.replace(sql.indexOf(QLatin1Char('*')), 1, lista);
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelTipoOTNoRut(qint64 pintIdOtMaster, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // OT_NORUT only links the order to its jobs and gives no column. Grouping by the type
        // returns each type of the order once, however many jobs share it.
        const TArrDefTabs defs{SinCampos(T::OT_NORUT), Solo(T::NORUT, {C::ID_SIS_TIPO_OT}, true)};
        const QString tabla = SQLJoin(TablaQZ(T::OT_NORUT), TTipoJoin::opInner, TablaQZ(T::NORUT),
                                      {Igual(T::OT_NORUT, C::ID_NORUT_H, T::NORUT, C::ID_NORUT)});
        const QString where = FormatoSQL(QStringLiteral(" Where (%s = %d)"),
                                         {TablaCampoQZ(T::OT_NORUT, C::ID_OT_MASTER), N(pintIdOtMaster)});
        return m.SelecSQL(SQLSelect(tabla, where, defs), pustError);
    });
}

TDBXReaderPtr TdtmModDatosSvrQZComun::SelTipoOTRut(qint64 pintIdOtMaster, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // The route counterpart of SelTipoOTNoRut. The type is read from the activity snapshot
        // EQU_ACTIV_H, not from the current activity.
        const TArrDefTabs defs{SinCampos(T::OT_RUT), Solo(T::EQU_ACTIV_H, {C::ID_SIS_OT_TIPO}, true)};
        const QString tabla = SQLJoin(TablaQZ(T::OT_RUT), TTipoJoin::opInner, TablaQZ(T::EQU_ACTIV_H),
                                      {Igual(T::OT_RUT, T::EQU_ACTIV_H, C::ID_EQU_ACTIV_H)});
        const QString where = FormatoSQL(QStringLiteral(" Where (%s = %d)"),
                                         {TablaCampoQZ(T::OT_RUT, C::ID_OT_MASTER), N(pintIdOtMaster)});
        return m.SelecSQL(SQLSelect(tabla, where, defs), pustError);
    });
}

// ---- Snapshots ----

bool TdtmModDatosSvrQZComun::IdCoincide(const QVariant &pValor, qint64 pintId)
{
    // A null column stands for "no id" and matches -1 only; it does not match 0. A column that
    // really holds -1 also matches -1 through the comparison below, so both ways of storing "none"
    // are accepted.
    if (!pValor.isValid() || pValor.isNull())
        return pintId == -1;
    return EnteroDe(pValor) == pintId;
}

qint64 TdtmModDatosSvrQZComun::BuscaInstantanea(TTablasQZ pTabla, TCamposQZ pCampoBusqueda, qint64 pintValor,
                                                TCamposQZ pCampoId, const QList<QPair<TCamposQZ, qint64>> &pIds,
                                                const QList<QPair<TCamposQZ, QString>> &pTextos, QString &pustError)
{
    // The result -1 means that no row matched or that the search failed; only pustError tells the
    // two apart.
    qint64 res = -1;
    QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // The database narrows the rows to one equipment or activity, and the comparison is done
        // here in code, where null counts as -1 and outer blanks are ignored.
        const QString where = FormatoSQL(QStringLiteral(" WHERE (%s = %d) "), {CampoQZ(pCampoBusqueda), N(pintValor)});
        QString error;
        TQZDataSet cds;
        CopiaReaderEnCds(m.SelecSQL(SQLSelect(TablaQZ(pTabla), where, {Def(pTabla)}), error), error, cds);
        for (cds.First(); !cds.Eof(); cds.Next()) {
            // A row counts only if all ids and all texts agree. The first such row ends the
            // search; no order is requested, so among identical snapshots it is not fixed which
            // one is returned.
            bool igual = true;
            for (const auto &[c, v] : pIds)
                igual = igual && IdCoincide(cds.Valor(CampoQZ(c)), v);
            for (const auto &[c, v] : pTextos)
                igual = igual && TextoCoincide(cds.Valor(CampoQZ(c)), v);
            if (igual) {
                res = EnteroDe(cds.Valor(CampoQZ(pCampoId)));
                return;
            }
        }
    });
    return res;
}

qint64 TdtmModDatosSvrQZComun::ExisteEQUIPO_H(
    qint64 pintID_EQUIPO, qint64 pintID_EQU_PADRE, qint64 pintID_EQU_LOC, qint64 pintID_EQU_PLAN,
    qint16 pintID_SIS_PRIORIDAD, qint16 pintID_SIS_EQU_TIPO, const QString &pustCONCATENA,
    const QString &pustLOCALIZACION, const QString &pustTIPO_EQU, const QString &pustCLASIF1,
    const QString &pustCLASIF2, const QString &pustCC, const QString &pustCAMPO1, const QString &pustCAMPO2,
    const QString &pustCAMPO3, const QString &pustCAMPO4, const QString &pustCAMPO5, const QString &pustCAMPO6,
    const QString &pustCAMPO7, const QString &pustCAMPO8, QString &pustError)
{
    // FC_CREADA is not compared, so a snapshot with the same content is found again whatever its
    // date. The rest of the columns written by InsertEQUIPO_H are; a new column there must be
    // added here too, or a change in it would go unnoticed.
    return BuscaInstantanea(T::EQUIPO_H, C::ID_EQUIPO, pintID_EQUIPO, C::ID_EQUIPO_H,
                            {{C::ID_EQU_PADRE, pintID_EQU_PADRE},
                             {C::ID_EQU_LOC, pintID_EQU_LOC},
                             {C::ID_EQU_PLAN, pintID_EQU_PLAN},
                             {C::ID_SIS_PRIORIDAD, pintID_SIS_PRIORIDAD},
                             {C::ID_SIS_EQU_TIPO, pintID_SIS_EQU_TIPO}},
                            {{C::CONCATENA, pustCONCATENA}, {C::LOCALIZACION, pustLOCALIZACION},
                             {C::TIPO_EQU, pustTIPO_EQU},   {C::CLASIF1, pustCLASIF1},
                             {C::CLASIF2, pustCLASIF2},     {C::CC, pustCC},
                             {C::CAMPO1, pustCAMPO1},       {C::CAMPO2, pustCAMPO2},
                             {C::CAMPO3, pustCAMPO3},       {C::CAMPO4, pustCAMPO4},
                             {C::CAMPO5, pustCAMPO5},       {C::CAMPO6, pustCAMPO6},
                             {C::CAMPO7, pustCAMPO7},       {C::CAMPO8, pustCAMPO8}},
                            pustError);
}

qint64 TdtmModDatosSvrQZComun::ExisteEQU_ACTIV_H(
    qint64 pintID_EQU_PLAN_ACT, qint64 pintID_CAT_PROCED, int pintFRECUENCIA, qint16 pintID_SIS_REGIMEN,
    qint16 pintID_SIS_ACT_PERIODO, qint16 pintID_SIS_PRIORIDAD, int pintID_PROCED, qint16 pintID_SIS_OT_TIPO,
    qint16 pintID_SIS_RUT_STAT, qint16 pintHR_DURAC, qint16 pintMN_DURAC, qint16 pintES_PARO, qint16 pintDIAS_PARO,
    qint16 pintFREC_LECT, qint16 pintES_FREC_LECT, qint16 pintES_MULTIPLOS, qint64 pintID_COMENTARIO,
    const QString &pustRUTA, const QString &pustDESC_PLAN_UNI, const QString &pustCODIGO_BARRAS,
    const QString &pustDESC_EQU_ACT, const QString &pustDESC_ACT_CLASIF1, const QString &pustDESC_ACT_CLASIF2,
    const QString &pustPROCED, QString &pustError)
{
    // Works like ExisteEQUIPO_H for activities: the columns of Insert_EQU_ACTIV_H are compared
    // except the snapshot's own id and FC_CREADA. Both lists have to be extended together.
    return BuscaInstantanea(
        T::EQU_ACTIV_H, C::ID_EQU_PLAN_ACT, pintID_EQU_PLAN_ACT, C::ID_EQU_ACTIV_H,
        {{C::ID_CAT_PROCED, pintID_CAT_PROCED},       {C::FRECUENCIA, pintFRECUENCIA},
         {C::ID_SIS_REGIMEN, pintID_SIS_REGIMEN},     {C::ID_SIS_ACT_PERIODO, pintID_SIS_ACT_PERIODO},
         {C::ID_SIS_PRIORIDAD, pintID_SIS_PRIORIDAD}, {C::ID_PROCED, pintID_PROCED},
         {C::ID_SIS_OT_TIPO, pintID_SIS_OT_TIPO},     {C::ID_SIS_RUT_STAT, pintID_SIS_RUT_STAT},
         {C::HR_DURAC, pintHR_DURAC},                 {C::MN_DURAC, pintMN_DURAC},
         {C::ES_PARO, pintES_PARO},                   {C::DIAS_PARO, pintDIAS_PARO},
         {C::FREC_LECT, pintFREC_LECT},               {C::ES_FREC_LECT, pintES_FREC_LECT},
         {C::ES_MULTIPLOS, pintES_MULTIPLOS},         {C::ID_COMENTARIO, pintID_COMENTARIO}},
        {{C::RUTA, pustRUTA},
         {C::DESC_PLAN_UNI, pustDESC_PLAN_UNI},
         {C::CODIGO_BARRAS, pustCODIGO_BARRAS},
         {C::DESC_EQU_ACT, pustDESC_EQU_ACT},
         {C::DESC_ACT_CLASIF1, pustDESC_ACT_CLASIF1},
         {C::DESC_ACT_CLASIF2, pustDESC_ACT_CLASIF2},
         {C::PROCED, pustPROCED}},
        pustError);
}

bool TdtmModDatosSvrQZComun::InsertEQUIPO_H(
    qint64 pintID_EQUIPO_H, qint64 pintID_EQUIPO, qint64 pintID_EQU_PADRE, qint64 pintID_EQU_LOC,
    qint64 pintID_EQU_PLAN, qint16 pintID_SIS_PRIORIDAD, qint16 pintID_SIS_EQU_TIPO, const QString &pustCONCATENA,
    const QString &pustLOCALIZACION, const QString &pustTIPO_EQU, const QString &pustCLASIF1,
    const QString &pustCLASIF2, const QString &pustCC, const QString &pustCAMPO1, const QString &pustCAMPO2,
    const QString &pustCAMPO3, const QString &pustCAMPO4, const QString &pustCAMPO5, const QString &pustCAMPO6,
    const QString &pustCAMPO7, const QString &pustCAMPO8, TDateTime pdtFC_CREADA, QString &pustError)
{
    // The snapshot id is supplied by the caller and not drawn here. ID_EQU_PADRE is bound as text
    // so that a missing parent is stored as -1, whereas the other ids go through Num; IdCoincide
    // recognises either form later.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::EQUIPO_H,
                {{C::ID_EQUIPO_H, Num(pintID_EQUIPO_H)},
                 {C::ID_EQUIPO, Num(pintID_EQUIPO)},
                 {C::ID_EQU_PADRE, NumComoTexto(pintID_EQU_PADRE, ftString)},
                 {C::ID_EQU_LOC, Num(pintID_EQU_LOC)},
                 {C::ID_EQU_PLAN, Num(pintID_EQU_PLAN)},
                 {C::ID_SIS_PRIORIDAD, Num(pintID_SIS_PRIORIDAD)},
                 {C::ID_SIS_EQU_TIPO, Num(pintID_SIS_EQU_TIPO)},
                 {C::CONCATENA, Texto(pustCONCATENA)},
                 {C::LOCALIZACION, Texto(pustLOCALIZACION)},
                 {C::TIPO_EQU, Texto(pustTIPO_EQU)},
                 {C::CLASIF1, Texto(pustCLASIF1)},
                 {C::CLASIF2, Texto(pustCLASIF2)},
                 {C::CC, Texto(pustCC)},
                 {C::FC_CREADA, Fecha(pdtFC_CREADA)},
                 {C::CAMPO1, TextoAncho(pustCAMPO1)},
                 {C::CAMPO2, TextoAncho(pustCAMPO2)},
                 {C::CAMPO3, TextoAncho(pustCAMPO3)},
                 {C::CAMPO4, TextoAncho(pustCAMPO4)},
                 {C::CAMPO5, TextoAncho(pustCAMPO5)},
                 {C::CAMPO6, TextoAncho(pustCAMPO6)},
                 {C::CAMPO7, TextoAncho(pustCAMPO7)},
                 {C::CAMPO8, TextoAncho(pustCAMPO8)}});
    });
}

bool TdtmModDatosSvrQZComun::Insert_EQU_ACTIV_H(
    qint64 pintID_EQU_ACTIV_H, qint64 pintID_EQU_PLAN_ACT, qint64 pintID_CAT_PROCED, int pintFRECUENCIA,
    qint16 pintID_SIS_REGIMEN, qint16 pintID_SIS_ACT_PERIODO, qint16 pintID_SIS_PRIORIDAD, qint64 pintID_PROCED,
    qint16 pintID_SIS_OT_TIPO, qint16 pintID_SIS_RUT_STAT, qint16 pintHR_DURAC, qint16 pintMN_DURAC,
    qint16 pintES_PARO, qint16 pintDIAS_PARO, int pintFREC_LECT, qint16 pintES_FREC_LECT, qint16 pintES_MULTIPLOS,
    qint64 pintID_COMENTARIO, const QString &pustRUTA, const QString &pustDESC_PLAN_UNI,
    const QString &pustCODIGO_BARRAS, const QString &pustDESC_EQU_ACT, const QString &pustDESC_ACT_CLASIF1,
    const QString &pustDESC_ACT_CLASIF2, const QString &pustPROCED, TDateTime pdteFC_CREADA, QString &pustError)
{
    // The hash may list the columns in any order, but it needs one entry for every column of
    // EQU_ACTIV_H, otherwise ValoresFila throws and nothing is inserted.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::EQU_ACTIV_H,
                {{C::ID_EQU_ACTIV_H, Num(pintID_EQU_ACTIV_H)},
                 {C::ID_EQU_PLAN_ACT, Num(pintID_EQU_PLAN_ACT)},
                 {C::ID_SIS_ACT_PERIODO, Num(pintID_SIS_ACT_PERIODO)},
                 {C::ID_COMENTARIO, Num(pintID_COMENTARIO)},
                 {C::DESC_ACT_CLASIF1, TextoAncho(pustDESC_ACT_CLASIF1)},
                 {C::DESC_ACT_CLASIF2, TextoAncho(pustDESC_ACT_CLASIF2)},
                 {C::ID_CAT_PROCED, Num(pintID_CAT_PROCED)},
                 {C::ID_SIS_PRIORIDAD, Num(pintID_SIS_PRIORIDAD)},
                 {C::ID_PROCED, Num(pintID_PROCED)},
                 {C::ID_SIS_OT_TIPO, Num(pintID_SIS_OT_TIPO)},
                 {C::CODIGO_BARRAS, TextoAncho(pustCODIGO_BARRAS)},
                 {C::DESC_EQU_ACT, TextoAncho(pustDESC_EQU_ACT)},
                 {C::FRECUENCIA, Num(pintFRECUENCIA)},
                 {C::HR_DURAC, Num(pintHR_DURAC)},
                 {C::MN_DURAC, Num(pintMN_DURAC)},
                 {C::ES_PARO, Num(pintES_PARO)},
                 {C::DIAS_PARO, Num(pintDIAS_PARO)},
                 {C::FREC_LECT, Num(pintFREC_LECT)},
                 {C::ES_FREC_LECT, Num(pintES_FREC_LECT)},
                 {C::PROCED, TextoAncho(pustPROCED)},
                 {C::ES_MULTIPLOS, Num(pintES_MULTIPLOS)},
                 {C::ID_SIS_REGIMEN, Num(pintID_SIS_REGIMEN)},
                 {C::DESC_PLAN_UNI, TextoAncho(pustDESC_PLAN_UNI)},
                 {C::RUTA, TextoAncho(pustRUTA)},
                 {C::FC_CREADA, Fecha(pdteFC_CREADA)},
                 {C::ID_SIS_RUT_STAT, Num(pintID_SIS_RUT_STAT)}});
    });
}

bool TdtmModDatosSvrQZComun::Insert_EQU_LOC_H(qint64 pintID_EQU_LOC_H, qint64 pintID_EQUIPO, qint64 pintID_EQU_LOC,
                                              qint64 pintID_EQU_PADRE, const QString &pustLOCALIZACION,
                                              const QString &pustCONCATENA, TDateTime pdteFC_CREADA,
                                              QString &pustError)
{
    // Here ID_EQU_PADRE goes in as a number, unlike in InsertEQUIPO_H, so a parent of -1 gets the
    // treatment of an ordinary numeric id.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::EQU_LOC_H,
                {{C::ID_EQU_LOC_H, Num(pintID_EQU_LOC_H)},
                 {C::ID_EQUIPO, Num(pintID_EQUIPO)},
                 {C::ID_EQU_LOC, Num(pintID_EQU_LOC)},
                 {C::ID_EQU_PADRE, Num(pintID_EQU_PADRE)},
                 {C::LOCALIZACION, TextoAncho(pustLOCALIZACION)},
                 {C::CONCATENA, TextoAncho(pustCONCATENA)},
                 {C::FC_CREADA, Fecha(pdteFC_CREADA)}});
    });
}

bool TdtmModDatosSvrQZComun::InsertOT_EQU(qint64 pintID_OT_EQU, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H,
                                          QString &pustError)
{
    // Both references are bound as text, which keeps a -1 as the value -1. ExisteOT_EQU also
    // passes them as text.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::OT_EQU,
                {{C::ID_OT_EQU, Num(pintID_OT_EQU)},
                 {C::ID_OT_MASTER, NumComoTexto(pintID_OT_MASTER, ftWideString)},
                 {C::ID_EQUIPO_H, NumComoTexto(pintID_EQUIPO_H, ftWideString)}});
    });
}

bool TdtmModDatosSvrQZComun::ExisteOT_EQU(qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H)
{
    // There is no error parameter, so false means either that the pair does not exist or that an
    // EQZError kept it from being checked. The values match the comma-separated columns by
    // position.
    try {
        return GetfrmDatosActivo().ExisteRegistro(
            TablaQZ(T::OT_EQU), CampoQZ(C::ID_OT_MASTER) + QLatin1Char(',') + CampoQZ(C::ID_EQUIPO_H),
            QVariantList{N(pintID_OT_MASTER), N(pintID_EQUIPO_H)});
    } catch (const EQZError &) {
        return false;
    }
}

// ---- Route lines ----

bool TdtmModDatosSvrQZComun::InsertOT_RUT(qint64 pintID_OT_RUT, qint64 pintID_OT_MASTER, qint64 pintID_EQUIPO_H,
                                          qint64 pintID_EQU_ACTIV_H, int pintNUM_FC_PROGRAMADA,
                                          TDateTime dtFC_PROGRAMADA, qint64 pintLEC_PROGRAMADA,
                                          TDateTime pdtFC_REALIZADA, qint64 pintLEC_REALIZADA, int pintDIAS_ATRASO,
                                          int pintES_EXTRA, int pintSTATUS, QString &pustError)
{
    // No user is known at this point, yet ID_USUARIOS_H must have an entry, because ValoresFila
    // demands a value for every column; -1 fills that place.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::OT_RUT,
                {{C::ID_OT_RUT, Num(pintID_OT_RUT)},
                 {C::ID_OT_MASTER, Num(pintID_OT_MASTER)},
                 {C::ID_EQUIPO_H, Num(pintID_EQUIPO_H)},
                 {C::ID_EQU_ACTIV_H, Num(pintID_EQU_ACTIV_H)},
                 {C::NUM_FC_PROGRAMADA, Num(pintNUM_FC_PROGRAMADA)},
                 {C::FC_PROGRAMADA, Fecha(dtFC_PROGRAMADA)},
                 {C::LEC_PROGRAMADA, Num(pintLEC_PROGRAMADA)},
                 {C::FC_REALIZADA, Fecha(pdtFC_REALIZADA)},
                 {C::LEC_REALIZADA, Num(pintLEC_REALIZADA)},
                 {C::DIAS_ATRASO, Num(pintDIAS_ATRASO)},
                 {C::ES_EXTRA, Num(pintES_EXTRA)},
                 {C::STATUS, Num(pintSTATUS)},
                 {C::ID_USUARIOS_H, Num(-1)}});
    });
}

bool TdtmModDatosSvrQZComun::ActualizaOT_RUT(qint64 pintID_OT_RUT, TDateTime pdtFC_REALIZADA,
                                             qint64 pintLEC_REALIZADA, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const QString where = FormatoSQL(QStringLiteral(" WHERE %s = %d "), {CampoQZ(C::ID_OT_RUT), N(pintID_OT_RUT)});
        const QString sql = SQLUpdate(TablaQZ(T::OT_RUT), where,
                                      {SQLSetUpdate(CampoQZ(C::FC_REALIZADA)), SQLSetUpdate(CampoQZ(C::LEC_REALIZADA))});
        // The values are bound in the order of the two SET entries above, date first and reading
        // second. The id is already in the WHERE text and takes no place in this list.
        Ejecuta(GetfrmDatosActivo(), sql, {Fecha(pdtFC_REALIZADA), Num(pintLEC_REALIZADA)});
    });
}

bool TdtmModDatosSvrQZComun::EliminaOT_RUT(qint64 pintID_OT_RUT, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        const QString where = FormatoSQL(QStringLiteral("WHERE (%s = %d) "), {CampoQZ(C::ID_OT_RUT), N(pintID_OT_RUT)});
        // The condition carries its id as a literal, so there is nothing to bind and the empty
        // value list is passed.
        Ejecuta(GetfrmDatosActivo(), SQLDelete(TablaQZ(T::OT_RUT), where), arrNullValTipoDatos);
    });
}

bool TdtmModDatosSvrQZComun::insert_OT_RUT_HISORIA(qint64 pintID_OT_RUT, TDateTime pdtFechaCalcSist,
                                                   TDateTime pdtFechaModUsuario, qint64 pintLectCalcSist,
                                                   qint64 pintLectModUsuario, const QString &pustDESCL,
                                                   QString &pustError)
{
    // The _USUARIO columns take what the user chose and the plain ones what the system calculated.
    // The parameters alternate between the two kinds, system first, so calls are easy to get
    // crossed.
    return QZCapturaError(pustError, [&] {
        Inserta(GetfrmDatosActivo(), T::OT_RUT_HISORIA,
                {{C::ID_OT_RUT, Num(pintID_OT_RUT)},
                 {C::FC_SIG_MANTO_USUARIO, Fecha(pdtFechaModUsuario)},
                 {C::LECT_SIG_USUARIO, Num(pintLectModUsuario)},
                 {C::MOTIVO_ADELANTO_ATRASO, TextoAncho(pustDESCL)},
                 {C::FC_SIG_MANTO, Fecha(pdtFechaCalcSist)},
                 {C::LECT_SIG_MANTO, Num(pintLectCalcSist)}});
    });
}

// ---- Resources ----

bool TdtmModDatosSvrQZComun::Insert_Recurso(qint64 pintID_EQUIPO, qint64 pintID_EQU_PLAN_ACT,
                                            qint64 pintID_CLAVE_RECU, double pintRECU_CANT, int pintProgramaOpera,
                                            TDateTime pdtFC_CREADA, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        // The id is drawn inside the capture and before the insert: if the numbering fails, the
        // error reaches pustError and no row is written.
        const qint64 id = GetFolioRecurso();
        Inserta(GetfrmDatosActivo(), T::RECURSO,
                {{C::ID_RECURSO, Num(id)},
                 {C::ID_EQUIPO, Num(pintID_EQUIPO)},
                 {C::ID_EQU_PLAN_ACT, Num(pintID_EQU_PLAN_ACT)},
                 {C::ID_SIS_RECU_TIPO, Num(TipoRecurso(pintProgramaOpera))},
                 {C::ID_CLAVE_RECU, Num(pintID_CLAVE_RECU)},
                 {C::RECU_CANT, Real(pintRECU_CANT)},
                 {C::FC_CREADA, Fecha(pdtFC_CREADA)}});
    });
}

bool TdtmModDatosSvrQZComun::Elimina_Recurso(qint64 pintID_EQUIPO, int pintProgramaOpera, qint64 pintCveIdRecurso,
                                             QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        // Deletes only assignments made straight to the equipment. A row for the same resource
        // that belongs to a plan activity has ID_EQU_PLAN_ACT filled and stays.
        const QString where = FormatoSQL(QStringLiteral("WHERE (%s = %d AND %s = %d AND %s = %d AND %s is null)"),
                                         {CampoQZ(C::ID_EQUIPO), N(pintID_EQUIPO), CampoQZ(C::ID_SIS_RECU_TIPO),
                                          N(TipoRecurso(pintProgramaOpera)), CampoQZ(C::ID_CLAVE_RECU),
                                          N(pintCveIdRecurso), CampoQZ(C::ID_EQU_PLAN_ACT)});
        Ejecuta(GetfrmDatosActivo(), SQLDelete(TablaQZ(T::RECURSO), where), arrNullValTipoDatos);
    });
}

bool TdtmModDatosSvrQZComun::Existe_Recurso(qint64 pintIdEqu, int pintProgramaOpera, qint64 pintCveIdRecurso)
{
    // ID_EQU_PLAN_ACT is not part of the key, so a resource that comes from a plan also counts as
    // existing, although Elimina_Recurso would leave it alone. As in ExisteOT_EQU, an EQZError
    // gives false.
    try {
        const QString llave = FormatoSQL(QStringLiteral("%s,%s,%s"), {CampoQZ(C::ID_EQUIPO), CampoQZ(C::ID_SIS_RECU_TIPO),
                                                                     CampoQZ(C::ID_CLAVE_RECU)});
        return GetfrmDatosActivo().ExisteRegistro(
            TablaQZ(T::RECURSO), llave,
            QVariantList{N(pintIdEqu), N(TipoRecurso(pintProgramaOpera)), N(pintCveIdRecurso)});
    } catch (const EQZError &) {
        return false;
    }
}

// ---- Preventives ----

bool TdtmModDatosSvrQZComun::Actualiza_PREV_EsMantoInicial_Loc(qint64 pintID_PREVENTIVO, qint64 pintID_EQU_PLAN_ACT,
                                                              bool, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        // The key used decides the flag as well: with an activity, its preventives get
        // ES_MANTO_INICIAL 1; with a single preventive it becomes 0. The unnamed bool parameter
        // has no influence.
        const bool porActividad = pintID_EQU_PLAN_ACT != -1;
        const QString where =
            porActividad
                ? FormatoSQL(QStringLiteral(" WHERE %s = %d "), {CampoQZ(C::ID_EQU_PLAN_ACT), N(pintID_EQU_PLAN_ACT)})
                : FormatoSQL(QStringLiteral(" WHERE %s = %d "), {CampoQZ(C::ID_PREVENTIVO), N(pintID_PREVENTIVO)});
        Ejecuta(m, SQLUpdate(TablaQZ(T::PREVENTIVO), where, {SQLSetUpdate(CampoQZ(C::ES_MANTO_INICIAL))}),
                {Num(porActividad ? 1 : 0)});
        QString error;
        // ES_MANTO_INICIAL is one of the values the seal is calculated from, so the seal must be
        // renewed after the update and not before it.
        if (!porActividad) {
            if (!ActualizaFirmaPreventivo(pintID_PREVENTIVO, error))
                throw EQZError(error);
            return;
        }
        // The update above may have touched several preventives, so their rows are loaded and
        // sealed one by one. The first failure throws and ends the loop; the rows done by then
        // stay changed unless the caller rolls back its transaction.
        TQZDataSet cds;
        CopiaReaderEnCds(SelPreventivo(pintID_EQU_PLAN_ACT, -1, error), error, cds);
        for (cds.First(); !cds.Eof(); cds.Next())
            if (!ActualizaFirmaPreventivo(EnteroDe(cds.Valor(CampoQZ(C::ID_PREVENTIVO))), error))
                throw EQZError(error);
    });
}

bool TdtmModDatosSvrQZComun::ActualizaFirmaPreventivo(qint64 pintIdPreventivo, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        QString error;
        // The row is read back from the database, so the seal covers what is really stored there
        // and not what a caller meant to store.
        TDBXReaderPtr r = SelPreventivo(-1, pintIdPreventivo, error);
        if (!error.isEmpty())
            throw EQZError(error);
        // A preventive that does not exist is an error here, not an empty result.
        if (!r || !r->Next())
            throw EQZError(Tr("No se encontró el mantenimiento %1.").arg(pintIdPreventivo));
        // Each value in the kind of its declared column, so that every engine gives one seal.
        auto v = [&](C pCampo) {
            // Builds a field of the column's declared type around the value before converting it.
            // A column absent from the result throws instead of entering the seal as an empty
            // value.
            const QString nombre = CampoQZ(pCampo);
            const int i = r->IndiceColumna(nombre);
            if (i < 0)
                throw EQZError(QCoreApplication::translate("TfrmModDatos", "No existe la columna %1.").arg(nombre));
            QSqlField campo(nombre, r->ColumnType(i));
            campo.setValue(r->Valor(i));
            return ValorFirmaDeCampo(campo);
        };
        // The order of these values follows the parameters of FirmaPreventivo. FD, where the seal
        // is stored, is not among them, so writing it does not change its own input.
        QString firma;
        const bool hay = FirmaPreventivo(
            v(C::ID_EQUIPO), v(C::ID_EQU_PLAN_ACT), v(C::ID_OT_MASTER), v(C::ID_SIS_STAT_RUT), v(C::ES_ACTIVO),
            v(C::LECT_PRIM_MANTO), v(C::FC_PRIM_MANTO), v(C::LECT_ULT_MANTO), v(C::FC_ULT_MANTO), v(C::LECT_SIG_MANTO),
            v(C::FC_SIG_MANTO_ORIG), v(C::FC_SIG_MANTO), v(C::FC_SIG_MANTO_FIN), v(C::LECT_SIG_MANTO_FIN),
            v(C::STAT_AJUSTE_AUTOMATICO), v(C::AJUSTE_DIA_SEMANA), v(C::AJUSTE_DIA_MES), v(C::AJUSTE_ORDINAL),
            v(C::AJUSTE_MES), v(C::ES_MANTO_INICIAL), firma, error);
        // The reader is released before the UPDATE runs on the same connection and the same row.
        // The lambda v reads through it, so it must not be called after this point.
        r.reset();
        if (!error.isEmpty())
            throw EQZError(error);
        // Without an error but also without a seal, the row keeps the FD it had.
        if (!hay)
            return;
        const QString where =
            FormatoSQL(QStringLiteral(" WHERE %s = %d"), {CampoQZ(C::ID_PREVENTIVO), N(pintIdPreventivo)});
        Ejecuta(GetfrmDatosActivo(), SQLUpdate(TablaQZ(T::PREVENTIVO), where, {SQLSetUpdate(CampoQZ(C::FD))}),
                {TextoAncho(firma)});
    });
}

// ---- Options ----

QString TdtmModDatosSvrQZComun::GetQZOpcion(qint64 intIdQZOpcion, QString &pustError)
{
    // On failure the result is empty and pustError says why. An empty text without an error is a
    // stored empty value, so callers who need the difference must look at pustError.
    QString res;
    if (!QZCapturaError(pustError, [&] {
            const QString where =
                FormatoSQL(QStringLiteral(" WHERE %s = %d"), {CampoQZ(C::ID_QZ_OPCION), N(intIdQZOpcion)});
            res = TextoDe(GetfrmDatosActivo().GetValor(TablaQZ(T::QZ_OPCION), CampoQZ(C::VALORTEXTO), where));
        }))
        res.clear();
    return res;
}

bool TdtmModDatosSvrQZComun::SetQZOpcion(qint64 intIdQZOpcion, const QString &pustValor, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString tabla = TablaQZ(T::QZ_OPCION), id = CampoQZ(C::ID_QZ_OPCION);
        // GetValor throws when it finds nothing, so existence is tested by asking for the id
        // itself. Asking for VALORTEXTO would mistake an option with a null text for a missing one
        // and lead to a second insert.
        bool existe = true;
        try {
            m.GetValor(tabla, id, FormatoSQL(QStringLiteral(" WHERE %s = %d"), {id, N(intIdQZOpcion)}));
        } catch (const EQZError &e) {
            // Only the two "nothing found" messages mean that the option is new. Another error,
            // such as a failed query, is thrown again, so that it does not end in an insert.
            if (e.Mensaje() != TextoNulo() && e.Mensaje() != TextoNoEncontrado())
                throw;
            existe = false;
        }
        if (!existe) {
            Inserta(m, T::QZ_OPCION, {{C::ID_QZ_OPCION, Num(intIdQZOpcion)}, {C::VALORTEXTO, TextoAncho(pustValor)}});
            return;
        }
        const QString where = FormatoSQL(QStringLiteral(" WHERE %s = %d "), {id, N(intIdQZOpcion)});
        Ejecuta(m, SQLUpdate(tabla, where, {SQLSetUpdate(CampoQZ(C::VALORTEXTO))}), {TextoAncho(pustValor)});
    });
}

// ---- Equipment text ----

QString TdtmModDatosSvrQZComun::ArmarConcatena(QStringList &arrUstCampos, const QString &ustIdEquipo,
                                               const QString &pustIdioma, bool bEsEdicion, QString &pustError,
                                               bool pbIncorporaDatos)
{
    // Number of configurable text fields. The list is filled up to this length so that the
    // indexing below stays in range; the list is the caller's own and keeps the changes made here.
    constexpr int NUM_CAMPOS = 8;
    while (arrUstCampos.size() < NUM_CAMPOS)
        arrUstCampos.append(QString());
    TQZDataSet config, simbolos;
    pustError.clear();
    // Only failures while loading the two configuration sets return an empty text with pustError.
    // The checks further down throw EQZError to the caller instead, so a caller has to handle both
    // ways.
    try {
        CopiaReaderEnCds(SelSisConcatenaEqu(pustError, pustIdioma), pustError, config);
        CopiaReaderEnCds(SelSisSimbolo(pustError), pustError, simbolos);
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
        return {};
    }
    TfrmModDatos &m = GetfrmDatosActivo();
    // Counted from 1, so that ORDEN serves directly as the index; place 0 stays unused.
    QString partes[NUM_CAMPOS + 1];
    config.First();
    // Row i of the configuration describes field i. If there are fewer than eight rows, the
    // remaining fields are neither checked nor added to the text.
    for (int i = 1; i <= NUM_CAMPOS && !config.Eof(); ++i, config.Next()) {
        QString &valor = arrUstCampos[i - 1];
        // A field that is not in use is emptied in the caller's list too, so an old value is not
        // carried along.
        if (EnteroDe(config.Valor(CampoQZ(C::ES_REQUERIDO))) == 0)
            valor.clear();
        // This comes after the clearing above, so a field just emptied counts as missing. A value
        // of blanks only counts as missing as well.
        if (EnteroDe(config.Valor(CampoQZ(C::ES_OBLIGATORIO))) == 1 && valor.trimmed().isEmpty())
            throw EQZError(Tr("Falta algún dato requerido. Verifique los campos marcados con el signo *."));
        // Only the last field, the equipment code, must be unique. The test is skipped when the
        // code is empty or when pbIncorporaDatos is set.
        if (i == NUM_CAMPOS && !valor.isEmpty() && !pbIncorporaDatos) {
            const QString duplicado =
                Tr("El código del equipo \"%1\" ya existe. Por favor, ingrese un valor distinto a los ya registrados.")
                    .arg(valor);
            const QString tabla = TablaQZ(T::EQUIPO), codigo = CampoQZ(C::CAMPO8);
            // When editing, the equipment's own row already has this code and has to be left out
            // of the search; for a new equipment any row with the code is a duplicate.
            if (bEsEdicion) {
                bool ok = false;
                const qint64 idEquipo = ustIdEquipo.trimmed().toLongLong(&ok);
                if (!ok)
                    throw EQZError(Tr("El identificador del equipo \"%1\" no es un número entero.").arg(ustIdEquipo));
                const QString where = QStringLiteral(" WHERE ") + codigo + QStringLiteral(" = ") + QuotedStr(valor)
                                      + QStringLiteral(" AND ") + CampoQZ(C::ID_EQUIPO) + QStringLiteral(" <> ")
                                      + N(idEquipo);
                // A value returned by GetValor means that another equipment has the code. Only the
                // "not found" message proves the code free; a different error is thrown again and
                // not taken for a yes or a no.
                bool otro = true;
                try {
                    m.GetValor(tabla, CampoQZ(C::ID_EQUIPO), where);
                } catch (const EQZError &e) {
                    if (e.Mensaje() != TextoNoEncontrado())
                        throw;
                    otro = false;
                }
                if (otro)
                    throw EQZError(duplicado);
            } else if (m.ExisteRegistro(tabla, codigo, QuotedStr(valor))) {
                throw EQZError(duplicado);
            }
        }
        // The field has passed its checks but does not appear in the text. The check stands after
        // them on purpose of order: a mandatory or duplicate field is still reported when it is
        // not shown.
        if (EnteroDe(config.Valor(CampoQZ(C::ES_CONCATENA))) != 1)
            continue;
        // Values outside 1 to 8 would index beyond partes, so such a field is left out. If two
        // fields have the same ORDEN, the later one replaces the earlier.
        const qint64 orden = EnteroDe(config.Valor(CampoQZ(C::ORDEN)));
        if (orden < 1 || orden > NUM_CAMPOS)
            continue;
        if (i != NUM_CAMPOS) {
            partes[orden] = valor;
        } else if (valor.trimmed().isEmpty()) {
            partes[orden].clear();
        } else {
            // The code is put between the two symbols chosen in its configuration: "P-10" with "("
            // and ")" becomes "(P-10)". With a null symbol id, or one that is not in the list,
            // nothing is written to this place.
            const QVariant simbolo = config.Valor(CampoQZ(C::ID_SIS_SIMBOLO));
            for (simbolos.First(); !simbolo.isNull() && !simbolos.Eof(); simbolos.Next())
                if (EnteroDe(simbolos.Valor(CampoQZ(C::ID_SIS_SIMBOLO))) == EnteroDe(simbolo)) {
                    partes[orden] = TextoDe(simbolos.Valor(CampoQZ(C::SIMBOLO1))) + valor
                                    + TextoDe(simbolos.Valor(CampoQZ(C::SIMBOLO2)));
                    break;
                }
        }
    }
    // Empty parts are skipped so that they leave no double blanks: "Bomba", "" and "(P-10)" give
    // "Bomba (P-10)". The last trim removes the blank added after the final part.
    QString res;
    for (int i = 1; i <= NUM_CAMPOS; ++i) {
        const QString parte = partes[i].trimmed();
        if (!parte.isEmpty())
            res += parte + QLatin1Char(' ');
    }
    return res.trimmed();
}

// ---- Validity ----

bool TdtmModDatosSvrQZComun::TablaSinIdsInvalidos(const QString &pustTabla, const QString &pustWhere, TQZDataSet &pcds)
{
    // The data set is shared between calls, so its columns are cleared first; the FD column of the
    // previous table could otherwise satisfy the test below.
    pcds.AsignaCampos({});
    QString error;
    CopiaReaderEnCds(GetfrmDatosActivo().SelecSQL(SQLSelect(pustTabla, pustWhere, {}), error), error, pcds);
    // Two conditions must hold: no row has an invalid id, and the table has the column FD. An
    // empty result alone is therefore not enough.
    return pcds.IsEmpty() && pcds.IndiceCampo(CampoQZ(C::FD)) >= 0;
}

bool TdtmModDatosSvrQZComun::BaseQZValida(QString &pustTablaErr)
{
    pustTablaErr.clear();
    // Ids start at 1, so zero and negative ids are treated as invalid.
    const QString unaCondicion = QStringLiteral(" WHERE %s <= 0");
    // One entry per table to test: its name, the condition that finds bad rows and the place named
    // to the user. QT_TRANSLATE_NOOP only marks the text for translation; Tr translates it when it
    // is reported. Some tables share a place, so the message does not always identify the table.
    const struct
    {
        T tabla;
        QString where;
        const char *lugar;
    } tablas[] = {
        {T::EQUIPO, FormatoSQL(unaCondicion, {CampoQZ(C::ID_EQUIPO)}), QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en los EQUIPOS")},
        {T::EQU_LECT,
         FormatoSQL(QStringLiteral(" WHERE (%s <= 0) or (%s <= 0)"), {CampoQZ(C::ID_EQUIPO), CampoQZ(C::ID_CAT_PLAN_UNI)}),
         QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en las LECTURAS")},
        {T::LECTURA, FormatoSQL(unaCondicion, {CampoQZ(C::ID_LECTURA)}), QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en las LECTURAS")},
        {T::PREVENTIVO, FormatoSQL(unaCondicion, {CampoQZ(C::ID_PREVENTIVO)}),
         QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en los MANTENIMIENTOS")},
        {T::PREVENTIVO_TEMP, FormatoSQL(unaCondicion, {CampoQZ(C::ID_PREVENTIVO)}),
         QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en los MANTENIMIENTOS")},
        {T::CONSUMO, FormatoSQL(unaCondicion, {CampoQZ(C::ID_CONSUMO)}), QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en los CONSUMOS")},
        {T::CONSUMO_MO, FormatoSQL(unaCondicion, {CampoQZ(C::ID_CONSUMO_MO)}),
         QT_TRANSLATE_NOOP("TdtmModDatosSvrQZComun", "en la BITÁCORA DE MANO DE OBRA")},
    };
    TQZDataSet cds;
    // Stops at the first table that fails, so pustTablaErr names one place even if several are
    // affected. There is no capture here: an exception from a query goes to the caller and is not
    // turned into false.
    for (const auto &t : tablas)
        if (!TablaSinIdsInvalidos(TablaQZ(t.tabla), t.where, cds)) {
            pustTablaErr = Tr(t.lugar);
            return false;
        }
    return true;
}
