// The main family's row scripts as text: counts, order and telling rows.
#include <gtest/gtest.h>
#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include "QZError.h"
#include "QZPruebas.h"
#include "ScriptPrueba.h"
#include "modConstLogin.h"
#include "modFiltrosSP3.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

namespace {

// Sets the global active language for the life of the object and puts the earlier one back on
// leaving the scope, even when an ASSERT returns early or a call throws. Objects may be nested:
// each keeps the value it found, and C++ destroys them in reverse order, so the outermost one
// restores the first value.
class TIdioma
{
public:
    // The old language is copied in the initializer list, which runs before the body overwrites
    // the global.
    explicit TIdioma(const char *pchrIdioma) : FustAnterior(gDatConfLogIn.ustIdiomaActivo)
    {
        gDatConfLogIn.ustIdiomaActivo = QString::fromLatin1(pchrIdioma);
    }
    ~TIdioma() { gDatConfLogIn.ustIdiomaActivo = FustAnterior; }

private:
    QString FustAnterior;
};

// Counts the items that hold the text somewhere inside them, with case respected; an item that
// holds it twice still counts once. The contains call on a whole list, used beside it in these
// tests, is stricter: it needs an item equal to the full text, down to trailing blanks.
int Cuenta(const QStringList &plst, const QString &pustParte)
{
    int n = 0;
    for (const QString &s : plst)
        n += s.contains(pustParte) ? 1 : 0;
    return n;
}

// Builds the SQL expression for today's date that the package rows are expected to hold.
// PaquetesConClavesYFechas passes only engines 2 and 5; the date forms of engines 0 and 1 are
// checked there as plain text.
QString Hoy(int pintMotor)
{
    const QString f = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A percent sign followed by a letter is no place marker for arg, so only %1 is filled and the
    // %Y-%m-%d pattern reaches the expected text unchanged.
    return pintMotor == 2 ? QStringLiteral("CAST('%1' AS TIMESTAMP)").arg(f)
                          : QStringLiteral("STR_TO_DATE('%1', '%Y-%m-%d')").arg(f);
}

} // namespace

// The indexes used here rest on three fixed sections: 94 folio rows of three lines each fill 0 to
// 281, 328 one-line catalogue statements fill 282 to 609, and 63 countries in three languages fill
// 610 to 798. That gives 282 + 328 + 189 = 799, so a row added to one section shifts every index
// after it.
TEST(FilasQZ1, LineasFoliosYCatalogos)
{
    const TListaScript lst = ScriptDatosQZ1();
    // ASSERT and not EXPECT, because the fixed indexes below would run past the end of a shorter
    // list.
    ASSERT_EQ(lst.size(), 799);
    EXPECT_EQ(lst[1], QStringLiteral("VALUES (1, 1, 1, 999999999999999999, 0, 'ADJUNTOS', 'ID_ADJUNTOS', NULL) --Tabla: ADJUNTOS  Columna: ID_ADJUNTOS"));
    EXPECT_EQ(lst[2], QStringLiteral(";"));
    // rows 89 to 91 end with a blank and a GO line, row 92 names another table in its comment
    EXPECT_EQ(lst[88 * 3 + 1], QStringLiteral("VALUES (89, 1, 1, 999999999, 0, 'LOCALIZA', 'ID_LOCALIZA', NULL) "));
    // Folio row n starts at (n - 1) * 3, with its VALUES line at + 1 and its terminator at + 2.
    // The terminator of row 91 is therefore at 90 * 3 + 2 = 272.
    EXPECT_EQ(lst[90 * 3 + 2], QStringLiteral("GO"));
    EXPECT_EQ(lst[91 * 3 + 1], QStringLiteral("VALUES (92, 1, 1, 999999999, 0, 'FUENTES_EXTERNAS', 'ID_FUENTES_EXTERNAS', "
                                              "'DESC_CONEXIONES_EXTERNAS') --Tabla: PROVED  Columna: ID_PROVED"));
    EXPECT_EQ(lst[91 * 3 + 2], QStringLiteral(";"));

    QMap<QString, int> mapMaximos;
    // The groups are row number, upper limit, table, id column without its ID_ prefix, and
    // description column or NULL. The pattern is anchored only at the start, so the trailing
    // comment is not compared; this is what lets row 92 pass although its comment names PROVED.
    const QRegularExpression re(QStringLiteral("^VALUES \\((\\d+), 1, 1, (\\d+), 0, '(\\w+)', 'ID_(\\w+)', (NULL|'DESC_\\w+')\\)"));
    for (int i = 0; i < 94; ++i) {
        const QRegularExpressionMatch m = re.match(lst[i * 3 + 1]);
        ASSERT_TRUE(m.hasMatch()) << lst[i * 3 + 1].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), i + 1);
        EXPECT_EQ(m.captured(3), m.captured(4)) << "id column is ID_ + table";
        ++mapMaximos[m.captured(2)];
    }
    // The three limits share out all the rows, 15 + 28 + 51 = 94, so a row with some other limit
    // would leave one of these counts short.
    EXPECT_EQ(mapMaximos.value(QStringLiteral("999999999999999999")), 15);
    EXPECT_EQ(mapMaximos.value(QStringLiteral("9999")), 28);
    EXPECT_EQ(mapMaximos.value(QStringLiteral("999999999")), 51);

    const QStringList lstCatalogos = lst.mid(282, 328);
    EXPECT_EQ(lstCatalogos.first(), QStringLiteral("INSERT INTO SIS_ACC_HABIL VALUES(1, 1, 'move to the following business day');"));
    EXPECT_EQ(Cuenta(lstCatalogos, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = ")), 20);
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("INSERT INTO SIS_PRIORIDAD VALUES(1, 1, 'High');")));
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 21 WHERE ID_SIS_TABLA_FOLIOS = 64;")));
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("INSERT INTO SIS_SIMBOLO VALUES(1, ' ', ' ');")));
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("INSERT INTO SIS_EQU_CONCAT VALUES(8, 2, 'Código', 8, 1, 0, 1, 6, 'Código', 8, 1, 0, 1, 6);")));
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("INSERT INTO SIS_EQU_CONCAT VALUES(7, 3, 'Outro 2', 7, 0, 0, 0, NULL, 'Outro 2', 7, 0, 0, 0, NULL);")));
    EXPECT_TRUE(lstCatalogos.contains(QStringLiteral("INSERT INTO SIS_IDIOMA VALUES(3, 'PT', 'PORTUGUÊS');")));
    EXPECT_EQ(lstCatalogos.last(), QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 8 WHERE ID_SIS_TABLA_FOLIOS = 80;"));
    // Each catalogue statement keeps to one line and has a single semicolon, at its end.
    // chopped(1) removes that last character before the search, so only an earlier semicolon makes
    // the check fail.
    for (const QString &s : lstCatalogos)
        EXPECT_FALSE(s.chopped(1).contains(QLatin1Char(';')) || s.contains(QLatin1String("--"))) << s.toStdString();

    EXPECT_EQ(lst[610], QStringLiteral("INSERT INTO SIS_PAIS VALUES(1, 1, 'AFGHANISTAN', 'AF');"));
    EXPECT_EQ(lst.last(), QStringLiteral("INSERT INTO SIS_PAIS VALUES(63, 3, 'ERITRÉIA', 'ER');"));
    // The 799 lines form 611 statements: each of the 94 folio rows joins three lines into one
    // statement, while the 308 catalogue inserts, 20 counter updates and 189 country rows take one
    // line each.
    EXPECT_EQ(SentenciasScript(lst).size(), 94 + 308 + 20 + 189);
}

TEST(FilasQZ1, IgualParaTodoIdiomaYCadaLlamada)
{
    // The lists are declared outside the blocks so that they outlive each language switch. The
    // third call below runs under the language that was active before the test, and also shows
    // that repeated calls add or change nothing.
    TListaScript lstEs, lstPt;
    {
        TIdioma idioma("2");
        lstEs = ScriptDatosQZ1();
    }
    {
        TIdioma idioma("3");
        lstPt = ScriptDatosQZ1();
    }
    EXPECT_EQ(lstEs, lstPt);
    EXPECT_EQ(ScriptDatosQZ1(), lstEs);
}

TEST(FilasQZ2, PaisesDel64Al234)
{
    const TListaScript lst = ScriptDatosQZ2();
    // Countries 64 to 234 are 171, each in three languages: 171 * 3 = 513.
    ASSERT_EQ(lst.size(), 513);
    EXPECT_EQ(lst.first(), QStringLiteral("INSERT INTO SIS_PAIS VALUES(64, 1, 'SLOVENIA', 'SI');"));
    EXPECT_EQ(lst.last(), QStringLiteral("INSERT INTO SIS_PAIS VALUES(234, 3, 'IÉMEN', 'YE');"));
    // The blank before the closing quote belongs to the stored name; a script that trimmed its
    // texts would fail here.
    EXPECT_TRUE(lst.contains(QStringLiteral("INSERT INTO SIS_PAIS VALUES(173, 3, 'PAQUISTÃO ', 'PK');")));
}

TEST(FilasPaises, UnaSolaCorridaDe711Filas)
{
    // ScriptDatosQZ3 throws EQZError when the initial administrator password is not acceptable, so
    // tests that call it first put a short valid one in place. The object has to exist before the
    // call and stay alive during it.
    TAjustesPrueba ajustes(QStringLiteral("x"));
    const TListaScript lst1 = ScriptDatosQZ1(), lst3 = ScriptDatosQZ3(2);
    // The countries run across three scripts: 63 from the first, 171 from the second and the last
    // 3 from the nine opening lines of the third, which makes 237 * 3 = 711 rows.
    const QStringList lstPaises = lst1.mid(610) + ScriptDatosQZ2() + lst3.mid(0, 9);
    ASSERT_EQ(lstPaises.size(), 711);
    // The index alone fixes the expected country and language: i = 708 gives 708 / 3 + 1 = 237 and
    // 708 % 3 + 1 = 1. A gap, a duplicate or two swapped languages shows up at the row where it
    // happens.
    for (int i = 0; i < 711; ++i)
        EXPECT_TRUE(lstPaises[i].startsWith(QStringLiteral("INSERT INTO SIS_PAIS VALUES(%1, %2, '").arg(i / 3 + 1).arg(i % 3 + 1)))
            << lstPaises[i].toStdString();
    EXPECT_EQ(lst3[8], QStringLiteral("INSERT INTO SIS_PAIS VALUES(237, 3, 'ZIMBABWE', 'ZW');"));
    EXPECT_EQ(lst3[9], QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 237 WHERE ID_SIS_TABLA_FOLIOS = 72;"));
}

TEST(FilasQZ3, SentenciasPorIdioma)
{
    TAjustesPrueba ajustes(QStringLiteral("x"));
    // The row groups explain the whole difference between the totals. Languages 2 and 1 add 12
    // charts, 10 hour types and 16 - 2 = 14 folder rows, and 12 + 10 + 14 = 36 = 586 - 550. The
    // filtro count is not added again, because those three statements are among the chart inserts.
    struct Caso { const char *idioma; int sentencias; int filtros; int graficas; int horas; int carpetas; };
    const Caso casos[] = {{"2", 586, 3, 12, 10, 16}, {"1", 586, 3, 12, 10, 16}, {"3", 550, 0, 0, 0, 2}, {"", 550, 0, 0, 0, 2}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        TIdioma idioma(c.idioma);
        const QStringList lstSent = SentenciasScript(ScriptDatosQZ3(5));
        EXPECT_EQ(lstSent.size(), c.sentencias);
        EXPECT_EQ(Cuenta(lstSent, QStringLiteral(":filtro")), c.filtros);
        EXPECT_EQ(Cuenta(lstSent, QStringLiteral("INSERT INTO GRAFICAS_PERS")), c.graficas);
        EXPECT_EQ(Cuenta(lstSent, QStringLiteral("INSERT INTO CAT_MO_TIPOHR")), c.horas);
        EXPECT_EQ(Cuenta(lstSent, QStringLiteral("INSERT INTO IMAGENES")) + Cuenta(lstSent, QStringLiteral("INSERT INTO ADJUNTOS")),
                  c.carpetas);
        // every counter is set whatever the language
        EXPECT_TRUE(lstSent.contains(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 12 WHERE ID_SIS_TABLA_FOLIOS = 91")));
        // The mixed case and the closing blank are part of the comparison, since the list is
        // searched for an equal item. The semicolon is absent because these are split statements,
        // not script lines.
        EXPECT_TRUE(lstSent.contains(QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 10 WHERE ID_SIS_TABLA_FOLIOS = 16 ")));
        EXPECT_TRUE(lstSent.contains(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 17 WHERE ID_SIS_TABLA_FOLIOS = 90")));
        EXPECT_TRUE(lstSent.contains(QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 117 WHERE ID_SIS_TABLA_FOLIOS = 87 ")));
        EXPECT_TRUE(lstSent.contains(QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 1000001 WHERE ID_SIS_TABLA_FOLIOS = 89 ")));
    }
}

TEST(FilasQZ3, FilasReveladoras)
{
    TAjustesPrueba ajustes(QStringLiteral("x"));
    TIdioma idioma("2");
    const TListaScript lst = ScriptDatosQZ3(2);
    // Both forms are needed: lst for checks on a single script line, lstSent for rows whose column
    // list and values must be seen joined.
    const QStringList lstSent = SentenciasScript(lst);
    EXPECT_TRUE(lstSent.contains(QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
                                                "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
                                                "VALUES (1, null, 1, 1, 1, 1, 1, 1)")));
    // This row pairs group 3 with module 39, and 3 * 39 = 117 is also the value that counter 87 is
    // expected to reach in SentenciasPorIdioma.
    EXPECT_TRUE(lstSent.contains(QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
                                                "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
                                                "VALUES (117, null, 3, 39, 0, 2, 2, 2)")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (32, 1, 'GENERATE WO  ', 36, '')")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (1,1,1,1,0,'EQUIPMENT',NULL,0)")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (24,3,0,NULL,4,'Classificações - de horas laborables-','CAT_MO_TIPOHR',1)")));
    // The doubled backslash is C++ notation; the script line itself holds a single one. Doubling
    // it for an engine that needs it is not the script's work.
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (1, -1, NULL, NULL, NULL, '\\', NULL, NULL, 0, NULL, 1)")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (30, 3, 'Otro 20', 0, 0)")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (0, 2, 'Inmuebles')")));
    EXPECT_TRUE(lst.contains(QStringLiteral("CONCATENA, FC_ARRANQUE, ID_EQU_FUERA_SERV, LOCALIZACION, RUTA_IDS_LOCALIZACION)")));
    EXPECT_TRUE(lst.contains(QStringLiteral("'\\', NULL, NULL, '\\', ',1000001 ,')")));
    EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (4, NULL, NULL)")));
    // quotes of the chart captions are doubled; Spanish captions in both languages
    EXPECT_EQ(Cuenta(lst, QStringLiteral("'Filtro: (Prioridad del equipo = ''Alta'')'")), 1);
    EXPECT_EQ(Cuenta(lst, QStringLiteral("'Cantidad de actividades realizadas por tipo de actividad'")), 1);
    {
        // The switch lasts for this block only; lst and lstSent were built before it and stay
        // Spanish.
        TIdioma ingles("1");
        const TListaScript lstEn = ScriptDatosQZ3(2);
        EXPECT_EQ(Cuenta(lstEn, QStringLiteral("'Number of activities performed by type of activity'")), 1);
        EXPECT_EQ(Cuenta(lstEn, QStringLiteral("'Filtro: (Tipo de consumo = ''Servicios externos'')'")), 1);
        EXPECT_EQ(Cuenta(lstEn, QStringLiteral("'Regular time'")), 1);
    }
    // the three filter statements are charts 3, 5 and 6, in that order
    QList<int> lstIds;
    // The id is cut out of the statement text: first all that follows "VALUES (", then the part
    // before the first comma. A statement with "VALUES (3, ..." gives 3. The order is compared
    // too, because the filters are handed out by position in FiltroSP3ParaSentencia.
    for (const QString &s : lstSent)
        if (s.contains(QLatin1String(":filtro")))
            lstIds << s.section(QStringLiteral("VALUES ("), 1).section(QLatin1Char(','), 0, 0).toInt();
    EXPECT_EQ(lstIds, (QList<int>{3, 5, 6}));
    for (const QString &s : lst)
        EXPECT_FALSE(s.contains(QLatin1String("--")) || s.contains(QLatin1String("commit"))) << s.toStdString();
}

TEST(FilasQZ3, PaquetesConClavesYFechas)
{
    TAjustesPrueba ajustes(QStringLiteral("x"));
    for (const int intMotor : {2, 5}) {
        SCOPED_TRACE(intMotor);
        const QStringList lstSent = SentenciasScript(ScriptDatosQZ3(intMotor));
        QStringList lstPaquetes;
        for (const QString &s : lstSent)
            if (s.startsWith(QLatin1String("INSERT INTO SP_QZ")))
                lstPaquetes << s;
        // The loop and the indexes below reach element 15, so a different count ends the test
        // here.
        ASSERT_EQ(lstPaquetes.size(), 16);
        const QString ustFecha1 = intMotor == 2 ? QStringLiteral("CAST('2018-11-30' AS TIMESTAMP)")
                                                : QStringLiteral("STR_TO_DATE('2018-11-30', '%Y-%m-%d')");
        EXPECT_EQ(lstPaquetes[0], QStringLiteral("INSERT INTO SP_QZ(ID_SP_QZ, CLAVE_SP_QZ, FC_SP_QZ, LINK_SP_QZ) VALUES (1, 'PACK_0001', ")
                                      + ustFecha1
                                      + QStringLiteral(", 'QZ preparado para el flujo de recursos y el control de actualizaciones obligatorias')"));
        EXPECT_TRUE(lstPaquetes[4].contains(QLatin1String("2019-09-20")));
        // Package n sits at index n - 1. The eleven packages from 6 to 16 are expected to carry
        // the current date, unlike the fixed dates checked for packages 1 and 5.
        for (int n = 6; n <= 16; ++n) {
            // The number is filled in first; the two-argument arg then replaces %2 and %3 in a
            // single pass, so the percent signs in the MySQL-style date pattern are not scanned as
            // markers.
            EXPECT_TRUE(lstPaquetes[n - 1].contains(QStringLiteral("VALUES (%1, '%2', %3, ").arg(n).arg(QString::fromLatin1(ARR_PAQUETES_QZ[n - 1]), Hoy(intMotor))))
                << lstPaquetes[n - 1].toStdString();
        }
    }
    // SQL Server and Oracle only as text
    const QString ustPrimero0 = SentenciasScript(ScriptDatosQZ3(0)).filter(QStringLiteral("'PACK_0001'")).value(0);
    EXPECT_TRUE(ustPrimero0.contains(QLatin1String("'PACK_0001', CONVERT(DATETIME,'2018-11-30',102), 'QZ preparado"))) << ustPrimero0.toStdString();
    // value(0) yields an empty string when the filter finds nothing, so a missing package fails
    // the next check with a message instead of reading outside the list.
    const QString ustPrimero1 = SentenciasScript(ScriptDatosQZ3(1)).filter(QStringLiteral("'PACK_0002'")).value(0);
    EXPECT_TRUE(ustPrimero1.contains(QLatin1String("'PACK_0002', TO_Date('2019-07-01', 'yyyy-mm-dd'), 'QZ puede"))) << ustPrimero1.toStdString();
    QSet<QString> setClaves;
    for (int n = 1; n <= PAQUETES_QZ; ++n) {
        // The number is padded with zeros to four digits, so 7 gives PACK_0007.
        EXPECT_EQ(QString::fromLatin1(ARR_PAQUETES_QZ[n - 1]), QStringLiteral("PACK_%1").arg(n, 4, 10, QLatin1Char('0')));
        // The limit of 250 is applied to the decoded text, where an accented letter such as "ó"
        // counts as one although it takes two bytes in UTF-8.
        EXPECT_LE(QString::fromUtf8(ARR_DESC_PAQUETES_QZ[n - 1]).size(), 250);
        setClaves.insert(QString::fromLatin1(ARR_PAQUETES_QZ[n - 1]));
    }
    // Since the keys follow their number, they are distinct; 16 entries in the set therefore also
    // mean that PAQUETES_QZ is 16, equal to the count of statements found above.
    EXPECT_EQ(setClaves.size(), 16);
}

TEST(FilasQZ3, ContraseniaDelAdministrador)
{
    {
        // The two characters are treated differently in the row: the single quote is doubled for
        // SQL, while the backslash goes in as it stands.
        TAjustesPrueba ajustes(QStringLiteral("O'Neil\\10"));
        const TListaScript lst = ScriptDatosQZ3(2);
        EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (1, 1, 1, 'AdminQZ', 'O''Neil\\10', NULL, NULL, 1, 0, NULL, 1, 1)")));
        EXPECT_TRUE(lst.contains(QStringLiteral("VALUES (2, 1, 1, 'No Registrado', NULL, NULL, NULL, 1, 0, NULL, 1, 1)")));
    }
    struct Caso { const char *valor; bool conClave; };
    // One case for each refusal: eleven characters, no password set, and texts holding a
    // semicolon, a double dash or a line break, which have a meaning of their own in a script.
    // Eleven is the nearest length over the limit; the ten characters tried at the end are
    // accepted.
    const Caso malos[] = {{"12345678901", true}, {"", false}, {"ab;cd", true}, {"ab--cd", true}, {"ab\ncd", true}};
    for (const Caso &c : malos) {
        SCOPED_TRACE(c.valor);
        TAjustesPrueba ajustes(QString::fromLatin1(c.valor), c.conClave);
        QString ustContrasenia, ustError;
        EXPECT_FALSE(ContraseniaInicialAdminQZ(ustContrasenia, ustError));
        EXPECT_FALSE(ustError.isEmpty());
        // The empty value is let through first, because every string contains the empty string and
        // the search would report a leak.
        EXPECT_TRUE(c.valor[0] == '\0' || !ustError.contains(QString::fromLatin1(c.valor))) << "the error never shows the password";
        // The same refusal must stop the whole script: the caller gets an exception, not a list
        // with a missing or altered password row.
        EXPECT_THROW(ScriptDatosQZ3(2), EQZError);
    }
    TAjustesPrueba diez(QStringLiteral("1234567890"));
    QString ustContrasenia, ustError;
    EXPECT_TRUE(ContraseniaInicialAdminQZ(ustContrasenia, ustError)) << ustError.toStdString();
    EXPECT_EQ(ustContrasenia, QStringLiteral("1234567890"));
}

TEST(FilasQZ4, CatalogosDeTiposPorIdioma)
{
    struct Caso { const char *idioma; int lineas; const char *contadorEqu; const char *contadorFalla; };
    const Caso casos[] = {{"2", 1460, "103", "177"}, {"1", 653, "26", "139"}, {"3", 0, nullptr, nullptr}, {"", 0, nullptr, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.idioma);
        TIdioma idioma(c.idioma);
        const TListaScript lst = ScriptDatosQZ4();
        ASSERT_EQ(lst.size(), c.lineas);
        // With no expected counter the list is empty, so reading its first or last line below
        // would be out of range.
        if (!c.contadorEqu)
            continue;
        EXPECT_TRUE(lst.contains(QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 9;").arg(QLatin1String(c.contadorEqu))));
        EXPECT_EQ(lst.last(), QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 11;").arg(QLatin1String(c.contadorFalla)));
        EXPECT_EQ(lst[0], QStringLiteral("INSERT INTO CAT_EQU_TIPOEQU(ID_CAT_EQU_TIPOEQU, ID_SIS_IDIOMA, DESC_CAT_EQU_TIPOEQU)"));
    }
    // Both language objects live to the end of the test. They go in reverse order: the English one
    // puts back "2", then this one puts back the language from before the test.
    TIdioma espanol("2");
    const TListaScript lstEs = ScriptDatosQZ4();
    EXPECT_EQ(lstEs[1], QStringLiteral("VALUES (1, 1, '(GENERICO)')"));
    EXPECT_EQ(lstEs[4], QStringLiteral("VALUES (1, 2, '(GENERICO)')"));
    EXPECT_TRUE(lstEs.contains(QStringLiteral("VALUES (4, 1, 'ALIMENTACION ELECTRICA')")));
    EXPECT_TRUE(lstEs.contains(QStringLiteral("VALUES (163, 27, 'ARRANCADOR')")));
    TIdioma ingles("1");
    const TListaScript lstEn = ScriptDatosQZ4();
    for (const char *txt : {"VALUES (10, 2, 'Slow speed ')", "VALUES (107, 20, 'Feed ')", "VALUES (129, 24, 'Chipping ')"})
        EXPECT_TRUE(lstEn.contains(QString::fromLatin1(txt))) << txt;
    // Only the counter updates may hold a semicolon. One inside a description would end its
    // statement early when the script is split.
    for (const QString &s : lstEs + lstEn)
        EXPECT_FALSE(s.contains(QLatin1String("--")) || (s.contains(QLatin1Char(';')) && !s.startsWith(QLatin1String("UPDATE "))))
            << s.toStdString();
}

TEST(FiltrosSP3, TresFlujosConSuLongitud)
{
    const QList<QByteArray> lstFiltros = FiltrosSP3();
    ASSERT_EQ(lstFiltros.size(), 3);
    // total is the stored size in bytes and flujo the length of the stream inside it; what lies
    // beyond flujo is padding.
    struct Caso { int total; int flujo; const char *columna; const char *valor; };
    const Caso casos[] = {{31765, 234, "colPrioridadEquNoR", "Alta"}, {31717, 282, "colTipoConsumo", "Servicios externos"},
                          {31751, 248, "colTipoHora", "Hora normal"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QByteArray &f = lstFiltros[i];
        EXPECT_EQ(f.size(), casos[i].total);
        EXPECT_TRUE(f.startsWith("TPF0"));
        // The class name is stored as a length byte and its letters: 0x0e is 14, and with the 14
        // letters of TFilterWrapper that makes the 15 bytes compared.
        EXPECT_TRUE(f.mid(4, 15) == QByteArray("\x0eTFilterWrapper"));
        const QString ustValor = QString::fromLatin1(casos[i].valor);
        // The stream holds this text as UTF-16, two bytes per character. The size is passed
        // explicitly because plain Latin letters have a zero byte each, at which a C string would
        // end.
        const QByteArray bytValor(reinterpret_cast<const char *>(ustValor.utf16()), ustValor.size() * 2);
        // the display text, four end markers, then zeros up to the stored length
        EXPECT_EQ(f.mid(casos[i].flujo - 4 - bytValor.size(), bytValor.size()), bytValor);
        // The last four bytes of the stream are zero and run into the padding, so both are
        // compared as one block. In the first case that is 31765 - 234 + 4 = 31535 zeros from
        // offset 230, and the eight bytes of "Alta" sit just before, at 222.
        EXPECT_EQ(f.mid(casos[i].flujo - 4), QByteArray(casos[i].total - casos[i].flujo + 4, '\0'));
        EXPECT_EQ(f.count(bytValor), 2) << "value and display text";
        const QString ustColumna = QString::fromLatin1(casos[i].columna);
        EXPECT_TRUE(f.contains(QByteArray(reinterpret_cast<const char *>(ustColumna.utf16()), ustColumna.size() * 2)));
    }
    EXPECT_EQ(FiltroSP3ParaSentencia(0), lstFiltros[0]);
    EXPECT_EQ(FiltroSP3ParaSentencia(2), lstFiltros[2]);
    EXPECT_EQ(FiltroSP3ParaSentencia(7), lstFiltros[2]) << "stays on the last row";
}

TEST(FiltrosSP3, ConjuntoEnMemoriaDeUnaColumnaBlob)
{
    TQZDataSet cds = cdsFiltrosSP3();
    ASSERT_EQ(cds.Campos().size(), 1);
    EXPECT_EQ(cds.Campos().at(0).ustNombre, QStringLiteral("FILTRO"));
    EXPECT_EQ(cds.Campos().at(0).tipo, TQZTipoCampo::Blob);
    EXPECT_EQ(cds.RecordCount(), 3);
    // Record numbers start at 1: the new set is handed over standing on its first row, not after
    // the last one added.
    EXPECT_EQ(cds.RecNo(), 1);
    // Its rows survive the dataset's own packet form unchanged.
    TQZDataSet copia;
    // The same code page is given for writing and reading. The blob bytes must not be converted by
    // it, which the comparison with FiltrosSP3 shows.
    copia.CargaDePaquete(cds.Paquete("CP1252"), "CP1252");
    const QList<QByteArray> lstFiltros = FiltrosSP3();
    ASSERT_EQ(copia.RecordCount(), 3);
    int i = 0;
    for (copia.First(); !copia.Eof(); copia.Next())
        EXPECT_EQ(copia.Valor(QStringLiteral("FILTRO")).toByteArray(), lstFiltros.at(i++));
}
