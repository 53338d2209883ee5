#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZSettings.h"
#include "keb_pruebas.h"
#include "modScriptsKEB.h"

namespace {

int Cuenta(const QStringList &pstl, const QString &pustPrefijo)
{
    int n = 0;
    for (const QString &s : pstl)
        n += s.startsWith(pustPrefijo) ? 1 : 0;
    return n;
}

// Line rules every row script keeps: no leading blank, ";" only as a line of
// its own, a "--" comment only on the last line of its statement.
void RevisaLineas(const TListaScript &pstl)
{
    for (int i = 0; i < pstl.size(); ++i) {
        const QString &l = pstl[i];
        SCOPED_TRACE(l.toStdString());
        EXPECT_FALSE(l.startsWith(QLatin1Char(' ')));
        if (l.contains(QLatin1Char(';'))) {
            EXPECT_EQ(l, QStringLiteral(";"));
        }
        if (l.contains(QLatin1String("--"))) {
            ASSERT_LT(i + 1, pstl.size());
            EXPECT_TRUE(pstl[i + 1] == QLatin1String("GO") || pstl[i + 1] == QLatin1String(";"));
        }
    }
    ASSERT_FALSE(pstl.isEmpty());
    EXPECT_TRUE(pstl.last() == QLatin1String("GO"));
}

// The column part of every insert spans one to three lines.
void RevisaInserts(const TListaScript &pstl)
{
    for (int i = 0; i < pstl.size(); ++i) {
        if (!pstl[i].startsWith(QLatin1String("INSERT INTO ")) || pstl[i].contains(QLatin1String(" VALUES(")))
            continue;
        int j = i;
        while (j < pstl.size() && !pstl[j].startsWith(QLatin1String("VALUES(")))
            ++j;
        ASSERT_LT(j, pstl.size());
        EXPECT_LE(j - i, 3) << pstl[i].toStdString();
        EXPECT_TRUE(pstl[j - 1].endsWith(QLatin1Char(')')));
    }
}

class FilasKEB : public ::testing::Test
{
protected:
    TInstalacionPrueba FInstalacion{QStringLiteral("clave'de\\prueba")};
};

} // namespace

TEST_F(FilasKEB, ComunesEnDosMitades)
{
    const TListaScript uno = ScriptDatosComunesKEB1();
    const TListaScript dos = ScriptDatosComunesKEB2();
    RevisaLineas(uno);
    RevisaLineas(dos);
    RevisaInserts(uno);
    RevisaInserts(dos);
    const QStringList s1 = SentenciasScript(uno), s2 = SentenciasScript(dos);
    EXPECT_EQ(s1.size(), 521);
    EXPECT_EQ(s2.size(), 341);
    EXPECT_EQ(Cuenta(s1, QStringLiteral("UPDATE ")), 7);
    EXPECT_EQ(Cuenta(s2, QStringLiteral("UPDATE ")), 5);
    EXPECT_EQ(Cuenta(s1, QStringLiteral("INSERT INTO SIS_PAISES ")), 435);
    EXPECT_EQ(Cuenta(s2, QStringLiteral("INSERT INTO SIS_PAISES ")), 276);
    EXPECT_EQ(uno.count(QStringLiteral(";")), 57);
    EXPECT_EQ(dos.count(QStringLiteral(";")), 0);
    // The border falls inside the countries; their counter comes after the last one.
    EXPECT_TRUE(s1.last().contains(QStringLiteral("VALUES(145, 3, ")));
    EXPECT_TRUE(s2[0].contains(QStringLiteral("VALUES(146, 1, ")));
    EXPECT_EQ(s2[276].simplified(),
              QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 237 WHERE ID_SIS_TABLA_FOLIOS = 41"));
    EXPECT_EQ(uno, ScriptDatosComunesKEB1());
    EXPECT_EQ(dos, ScriptDatosComunesKEB2());
}

TEST_F(FilasKEB, FilasDeFolios)
{
    const QStringList s = SentenciasScript(ScriptDatosComunesKEB1());
    const QRegularExpression re(QStringLiteral(
        R"(^INSERT INTO SIS_TABLA_FOLIOS \(ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, MINIMO_TABLA_FOLIOS, )"
        R"(MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, )"
        R"(CAMPO_DESC_SIS_TABLA_FOLIOS\) VALUES\((\d+), 1, 1, (9999|999999999|999999999999999999), 0, '(\w+)', '(\w+)', ('DESC_\w+'|NULL)\) $)"));
    QStringList tablas;
    for (int i = 0; i < 57; ++i) {
        const QRegularExpressionMatch m = re.match(s[i]);
        ASSERT_TRUE(m.hasMatch()) << s[i].toStdString();
        EXPECT_EQ(m.captured(1).toInt(), i + 1);
        const QString tabla = m.captured(3);
        EXPECT_EQ(m.captured(4), i == 56 ? QStringLiteral("ID_CIERRE") : QStringLiteral("ID_") + tabla);
        if (m.captured(5) != QLatin1String("NULL")) {
            EXPECT_EQ(m.captured(5), QStringLiteral("'DESC_%1'").arg(tabla));
        }
        tablas << tabla;
    }
    EXPECT_EQ(tablas[56], QStringLiteral("CIERRES"));
    // Rows 1 to 56 in alphabetical order, an underscore below any letter or digit.
    QStringList orden = tablas.mid(0, 56);
    std::sort(orden.begin(), orden.end(), [](const QString &a, const QString &b) {
        return QString(a).replace(QLatin1Char('_'), QLatin1Char(' ')) < QString(b).replace(QLatin1Char('_'), QLatin1Char(' '));
    });
    EXPECT_EQ(orden, tablas.mid(0, 56));
    EXPECT_LT(tablas.indexOf(QStringLiteral("LNG_ESPECIFIC_REPUESTOS")), tablas.indexOf(QStringLiteral("LNG_ESPECIFICACIONES_DWOR")));
    EXPECT_LT(tablas.indexOf(QStringLiteral("USUARIO_PERMISOS")), tablas.indexOf(QStringLiteral("USUARIOS")));
    EXPECT_EQ(s[57].simplified(),
              QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 57 WHERE ID_SIS_TABLA_FOLIOS = 45"));
}

TEST_F(FilasKEB, FilasQueDicenMucho)
{
    const QStringList s = SentenciasScript(ScriptDatosComunesKEB1() + ScriptDatosComunesKEB2());
    const QSet<QString> set(s.begin(), s.end());
    const auto pais = [](int id, int idioma, const char *nombre, const char *codigo) {
        return QStringLiteral("INSERT INTO SIS_PAISES (ID_SIS_PAISES, ID_SIS_IDIOMAS, DESC_SIS_PAISES, CODIGO_SIS_PAISES) "
                              "VALUES(%1, %2, '%3', '%4')")
            .arg(id).arg(idioma).arg(QString::fromUtf8(nombre), QString::fromLatin1(codigo));
    };
    for (const QString &esperada :
         {pais(1, 1, "AFGHANISTAN", "AF"), pais(1, 2, "AFGHANISTAN", "AF"), pais(1, 3, "AFEGANISTÃO", "AF"),
          pais(9, 1, "NETHERLANDS ANTILLES", "AN"), pais(9, 3, "ANTILHAS", "AN"), pais(50, 1, "SOUTH KOREA", "KR"),
          pais(50, 2, "COREA DEL SUR", "KR"), pais(51, 1, "NORTH KOREA", "KP"), pais(51, 3, "COREIA DO NORTE", "KP"),
          pais(66, 2, "ESTADOS UNIDOS", "US"), pais(151, 2, "MÉXICO", "MX"), pais(151, 3, "MÉXICO", "MX"),
          pais(235, 3, "JUGOSLÁVIA", "YU"), pais(237, 2, "ZIMBABUE", "ZW"), pais(237, 3, "ZIMBABWE", "ZW"),
          QStringLiteral("INSERT INTO CAT_DIVISAS (ID_CAT_DIVISAS, DESC_CAT_DIVISAS, ABREVIATURA_CAT_DIVISAS, "
                         "ES_PREDETERMINA, SIMBOLO_CAT_DIVISAS, TIPO_CAMBIO_CAT_DIVISAS, FECHA_ULT_ACTUALIZA, "
                         "FUENTE_ULT_ACTUALIZA) VALUES(1, '(local)', ' ', 1, NULL, 1, NULL, NULL)"),
          QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, CVE_CAT_ALMACENES, DESC_CAT_ALMACENES, "
                         "ENCARGADO_ALMACEN, DIRECCION_ALMACEN, ALMACEN_ACTIVO, ES_MTRO_CAT_ALMACENES) "
                         "VALUES(1, 'ALMACÉN', 'Almacén general', NULL, NULL, 1, 1)"),
          QStringLiteral("INSERT INTO SIS_TIPOS_MOVIMIENTO (ID_SIS_TIPOS_MOVIMIENTO, ID_SIS_IDIOMAS, "
                         "DESC_SIS_TIPOS_MOVIMIENTO, INCREMENTA_INVENTARIO, DECREMENTA_INVENTARIO, OPERA_ROTACION, "
                         "AJUSTABLE, POSICION) VALUES(8, 3, 'Retornando de uma outra loja', 1, 0, 0, 2, -7)"),
          QStringLiteral("INSERT INTO SIS_TIPOS_COSTO (ID_SIS_TIPOS_COSTO, ID_SIS_IDIOMAS, CVE_SIS_TIPOS_COSTO, "
                         "DESC_SIS_TIPOS_COSTO) VALUES(1, 3, 'MÉDIA', 'Método de cálculo do custo médio')"),
          QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, ID_SIS_TIPOS_USUARIO, "
                         "NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, "
                         "ES_USUARIO_ADMIN, SESION_ACTIVA, NOM_EQUIPO_USUARIOS, GUARDAR_CONF, VER_ESTILOS) "
                         "VALUES(1, 1, 1, 'AdminQZ', 'clave''de\\prueba', NULL, NULL, 1, 0, NULL, 1, 1)"),
          QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, ID_SIS_TIPOS_USUARIO, "
                         "NOMBRE_USUARIOS, CONTRASENIA_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, "
                         "ES_USUARIO_ADMIN, SESION_ACTIVA, NOM_EQUIPO_USUARIOS, GUARDAR_CONF, VER_ESTILOS) "
                         "VALUES(2, 1, 1, 'No Registrado', NULL, NULL, NULL, 1, 0, NULL, 1, 1)")})
        EXPECT_TRUE(set.contains(esperada)) << esperada.toStdString();
}

TEST(ContraseniaAdminKEB, SoloLasQueCabenEnElScript)
{
    struct TCaso
    {
        QString ustContrasenia;
        bool bolConClave;
        bool bolValida;
    };
    const TCaso casos[] = {
        {QString(64, QLatin1Char('x')), true, true},
        {QString(63, QLatin1Char('x')) + QStringLiteral("ñ"), true, true},
        {QString(65, QLatin1Char('x')), true, false},
        {QStringLiteral("a;b"), true, false},
        {QStringLiteral("a--b"), true, false},
        {QStringLiteral("a\nb"), true, false},
        {QString(), false, false},
    };
    for (const TCaso &c : casos) {
        SCOPED_TRACE(c.ustContrasenia.toStdString());
        TInstalacionPrueba instalacion(c.ustContrasenia, c.bolConClave);
        QString error;
        EXPECT_EQ(ValidaContraseniaAdminKEB(error), c.bolValida);
        EXPECT_EQ(error.isEmpty(), c.bolValida);
        // The error never repeats the password.
        if (!c.ustContrasenia.isEmpty()) {
            EXPECT_FALSE(error.contains(c.ustContrasenia));
        }
        if (c.bolValida)
            EXPECT_NO_THROW(ScriptDatosComunesKEB1());
        else
            EXPECT_THROW(ScriptDatosComunesKEB1(), EQZError);
    }
}

TEST_F(FilasKEB, FamiliasDifierenEnSusFilas)
{
    const TListaScript keb = ScriptDatosKEB(2), dwo = ScriptDatosDWO(2);
    RevisaLineas(keb);
    RevisaLineas(dwo);
    RevisaInserts(keb);
    RevisaInserts(dwo);
    const QStringList sk = SentenciasScript(keb), sd = SentenciasScript(dwo);
    EXPECT_EQ(Cuenta(sk, QStringLiteral("INSERT INTO SIS_VALE_STAT ")), 21);
    EXPECT_EQ(Cuenta(sd, QStringLiteral("INSERT INTO SIS_VALE_STAT ")), 0);
    EXPECT_EQ(Cuenta(sk, QStringLiteral("INSERT INTO SIS_ESTADOS_DEV_HERR ")), 0);
    EXPECT_EQ(Cuenta(sd, QStringLiteral("INSERT INTO SIS_ESTADOS_DEV_HERR ")), 15);
    EXPECT_EQ(Cuenta(sd, QStringLiteral("INSERT INTO SIS_ESTADOS_RESGUARDOS ")), 12);
    EXPECT_EQ(Cuenta(sk, QStringLiteral("INSERT INTO IMAGENES ")), 3);
    EXPECT_EQ(Cuenta(sd, QStringLiteral("INSERT INTO IMAGENES ")), 2);
    EXPECT_EQ(Cuenta(sk, QStringLiteral("INSERT INTO SIS_ARBOL_CAT_AUXILIARES ")), 27);
    EXPECT_EQ(Cuenta(sd, QStringLiteral("INSERT INTO SIS_ARBOL_CAT_AUXILIARES ")), 30);
    for (const QStringList *s : {&sk, &sd}) {
        EXPECT_EQ(Cuenta(*s, QStringLiteral("INSERT INTO SP_KEB ")), 14);
        EXPECT_EQ(Cuenta(*s, QStringLiteral("INSERT INTO FOLIOS_DOCTO_ALMACEN ")), 4);
        EXPECT_EQ(Cuenta(*s, QStringLiteral("CREATE INDEX ")), 7);
        EXPECT_TRUE(s->last().startsWith(QStringLiteral("CREATE INDEX IX_NIV_RPTO ")));
        EXPECT_EQ(s->filter(QStringLiteral("SIS_ARBOL_CAT_AUXILIARES (")).filter(QStringLiteral("VALUES(8, ")).size(), 0);
        EXPECT_TRUE(s->contains(QStringLiteral(
            "INSERT INTO ARCHIVOS_ADJUNTOS (ID_ARCHIVOS_ADJUNTOS, IDPD_ARCHIVOS_ADJUNTOS, ARCHIVO_ADJUNTO, "
            "ICO_ARCHIVOS_ADJUNTOS, DESC_ARCHIVOS_ADJUNTOS, NOMBRE_ARCHIVOS_ADJUNTOS, FECHA_ARCHIVOS_ADJUNTOS, "
            "DESCTAM_ARCHIVOS_ADJUNTOS, TAMANIO_ARCHIVOS_ADJUNTOS, ARCHIVO_ORIGEN_ADJUNTOS, ES_CARPETA) "
            "VALUES(1, -1, NULL, NULL, NULL, '\\', NULL, NULL, 0, NULL, 1)")));
    }
    EXPECT_EQ(sk.filter(QStringLiteral("SIS_ARBOL_CAT_AUXILIARES (")).filter(QStringLiteral("VALUES(10, ")).size(), 0);
    EXPECT_EQ(sd.filter(QStringLiteral("VALUES(10, 2, 0, 10, -1, 'Paquete de herramientas', 'CAT_PAQ_HERRAMIENTAS', 4)")).size(), 1);
    EXPECT_TRUE(sk.filter(QStringLiteral("INSERT INTO IMAGENES ")).last().contains(QStringLiteral("VALUES(3, 1, NULL, NULL, NULL, 'Marcas',")));
    const QStringList folios = sk.filter(QStringLiteral("INSERT INTO FOLIOS_DOCTO_ALMACEN "));
    EXPECT_TRUE(folios[0].endsWith(QStringLiteral("VALUES(1, 1, 0, 0, 99999, NULL, NULL) ")));
    EXPECT_TRUE(keb.contains(QStringLiteral("VALUES(4, 1, 0, 0, 99999, NULL, NULL) -- Vales")));
    const QString fecha = SQLFechaScript(2);
    EXPECT_TRUE(keb.contains(QStringLiteral("VALUES('PACK_0001', %1, 'Actualización del manejo de la divisa local')").arg(fecha)));
    EXPECT_TRUE(keb.contains(QStringLiteral("VALUES('PACK_0014', %1, 'Optimización del proceso de abastecimiento')").arg(fecha)));
}

TEST_F(FilasKEB, ElMotorSoloCambiaLaFechaDeLosPaquetes)
{
    const TListaScript base = ScriptDatosKEB(2);
    for (int motor : {0, 1, 6}) {
        SCOPED_TRACE(motor);
        const TListaScript otra = ScriptDatosKEB(motor);
        ASSERT_EQ(otra.size(), base.size());
        int distintas = 0;
        for (int i = 0; i < base.size(); ++i)
            if (otra[i] != base[i]) {
                ++distintas;
                EXPECT_TRUE(otra[i].startsWith(QStringLiteral("VALUES('PACK_00")));
                EXPECT_TRUE(otra[i].contains(SQLFechaScript(motor)));
            }
        EXPECT_EQ(distintas, 14);
    }
    EXPECT_EQ(ScriptDatosKEB(5), ScriptDatosKEB(6));
    EXPECT_EQ(ScriptDatosKEB(8), ScriptDatosKEB(6));
    EXPECT_EQ(ScriptDatosDWO(5), ScriptDatosDWO(8));
}

namespace {
// Returns "Repuesto's" for the folder text, to see quotes doubled.
class TTraductorComilla : public QTranslator
{
public:
    QString translate(const char *pchrContexto, const char *pchrTexto, const char *, int) const override
    {
        if (QByteArray(pchrContexto) == "modScriptsKEB" && QByteArray(pchrTexto) == "Repuestos")
            return QStringLiteral("Repuesto's");
        return {};
    }
    bool isEmpty() const override { return false; }
};
} // namespace

TEST_F(FilasKEB, CarpetasEnElIdiomaDeLaInterfaz)
{
    TTraductorComilla traductor;
    QCoreApplication::installTranslator(&traductor);
    const QStringList s = SentenciasScript(ScriptDatosKEB(5));
    QCoreApplication::removeTranslator(&traductor);
    EXPECT_EQ(s.filter(QStringLiteral("'Repuesto''s'")).size(), 2);
    EXPECT_EQ(s.filter(QStringLiteral("'Repuestos', NULL, NULL, 0")).size(), 0);
    EXPECT_EQ(SentenciasScript(ScriptDatosKEB(5)).filter(QStringLiteral("'Repuestos', NULL, NULL, 0")).size(), 2);
}

TEST(PermisosKEB, ModulosYPermisosPorFamilia)
{
    for (const bool inventario : {true, false}) {
        SCOPED_TRACE(inventario);
        TListaScript lista{QStringLiteral("previa"), QStringLiteral("GO")};
        EXPECT_TRUE(ScriptPermisosKEB(lista, inventario));
        EXPECT_EQ(lista.mid(0, 2), (QStringList{QStringLiteral("previa"), QStringLiteral("GO")}));
        RevisaLineas(lista);
        const QStringList s = SentenciasSinBlanco(lista.mid(2));
        const int modulos = inventario ? 18 : 14;
        EXPECT_EQ(Cuenta(s, QStringLiteral("INSERT INTO USUARIO_GRUPOS_PERMISO ")), 9);
        EXPECT_EQ(Cuenta(s, QStringLiteral("INSERT INTO SIS_PROGRAMA_MODULOS ")), modulos * 3);
        EXPECT_EQ(Cuenta(s, QStringLiteral("INSERT INTO USUARIO_PERMISOS ")), modulos * 3);
        EXPECT_EQ(s.size(), 9 + 2 * modulos * 3 + 3);
        EXPECT_TRUE(s.contains(QStringLiteral(
            "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 21 WHERE ID_SIS_TABLA_FOLIOS = 44 -- SIS_PROGRAMA_MODULOS")));
        EXPECT_TRUE(s.contains(QStringLiteral(
            "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 63 WHERE ID_SIS_TABLA_FOLIOS = 55 -- USUARIO_PERMISOS")));
        EXPECT_TRUE(s.contains(QStringLiteral(
            "UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 3 WHERE ID_SIS_TABLA_FOLIOS = 54 -- USUARIO_GRUPOS_PERMISO")));
        // Ids: 20 * (group - 1) + module, 60 + group for module 21.
        const QRegularExpression re(QStringLiteral(R"(VALUES\((\d+), NULL, (\d), (\d+), ([0-2]), ([0-2]), ([0-2]), ([0-2])\)$)"));
        QList<int> ids;
        for (const QString &p : s.filter(QStringLiteral("INSERT INTO USUARIO_PERMISOS "))) {
            const QRegularExpressionMatch m = re.match(p);
            ASSERT_TRUE(m.hasMatch()) << p.toStdString();
            const int g = m.captured(2).toInt(), mod = m.captured(3).toInt();
            EXPECT_EQ(m.captured(1).toInt(), mod == 21 ? 60 + g : 20 * (g - 1) + mod);
            ids << m.captured(1).toInt();
        }
        if (inventario) {
            EXPECT_EQ(ids.mid(0, 7), (QList<int>{1, 5, 7, 11, 18, 19, 20}));
            EXPECT_TRUE(s.contains(QStringLiteral(
                "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
                "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
                "VALUES(63, NULL, 3, 21, 2, 1, 0, 0)")));
        } else {
            EXPECT_EQ(ids.mid(0, 9), (QList<int>{2, 6, 13, 22, 26, 33, 42, 46, 53}));
            EXPECT_TRUE(s.contains(QStringLiteral(
                "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
                "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
                "VALUES(46, NULL, 3, 6, 1, 1, 1, 0)")));
        }
        EXPECT_TRUE(s.contains(QStringLiteral(
            "INSERT INTO USUARIO_GRUPOS_PERMISO (ID_USUARIO_GRUPOS_PERMISO, ID_SIS_IDIOMAS, CVE_USUARIO_GRUPOS_PERMISO, "
            "DESC_USUARIO_GRUPOS_PERMISO, ES_SISTEMA)VALUES(1, 3, 'Acesso total', 'rupo com permissões para operação completa.', 1)")));
    }
}

TEST(PermisosKEB, GruposDelProgramaIgualesParaAmbas)
{
    TListaScript a, b{QStringLiteral("x"), QStringLiteral("GO")};
    EXPECT_TRUE(ScriptGruposProgramaKEB(a, true));
    EXPECT_TRUE(ScriptGruposProgramaKEB(b, false));
    EXPECT_EQ(b.mid(2), a);
    RevisaLineas(a);
    const QStringList s = SentenciasSinBlanco(a);
    EXPECT_EQ(Cuenta(s, QStringLiteral("INSERT INTO SIS_TIPOS_PROCESO_BTRANS ")), 9);
    EXPECT_EQ(Cuenta(s, QStringLiteral("INSERT INTO SIS_PROGRAMA_GRUPOS ")), 87);
    for (int ausente : {11, 12, 13, 25, 29, 32})
        EXPECT_EQ(s.filter(QStringLiteral("SIS_PROGRAMA_GRUPOS)VALUES(%1, ").arg(ausente)).size(), 0);
    EXPECT_TRUE(s.contains(QStringLiteral(
        "INSERT INTO SIS_PROGRAMA_GRUPOS (ID_SIS_PROGRAMA_GRUPOS, ID_SIS_IDIOMAS, DESC_SIS_PROGRAMA_GRUPOS)"
        "VALUES(27, 3, 'Destinies')")));
    EXPECT_EQ(s.last(), QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = 35 WHERE ID_SIS_TABLA_FOLIOS = 43 -- SIS_PROGRAMA_GRUPOS"));
}

TEST(PermisosKEB, CadaSentenciaDeDosLineasSeUneSinBlanco)
{
    for (const bool inventario : {true, false}) {
        TListaScript lista;
        ScriptPermisosKEB(lista, inventario);
        ScriptGruposProgramaKEB(lista, inventario);
        for (int i = 0; i < lista.size(); ++i) {
            const QString &l = lista[i];
            if (l.startsWith(QLatin1String("INSERT INTO ")) && !l.contains(QLatin1String(" VALUES("))) {
                // Column list on one line, its ")" right before the values keyword.
                EXPECT_TRUE(l.endsWith(QLatin1Char(')'))) << l.toStdString();
                ASSERT_LT(i + 2, lista.size());
                EXPECT_TRUE(lista[i + 1].startsWith(QLatin1String("VALUES(")));
                EXPECT_EQ(lista[i + 2], QStringLiteral("GO"));
            }
        }
    }
}

TEST(SQLFechaScriptKEB, FormaPorMotor)
{
    const QDate dia(2021, 7, 5);
    const struct
    {
        int intMotor;
        const char *chrEsperado;
    } casos[] = {
        {0, "CONVERT(DATETIME,'2021-07-05',102)"},
        {1, "TO_DATE('2021-07-05', 'yyyy-mm-dd')"},
        {2, "CAST('2021-07-05' AS TIMESTAMP)"},
        {3, "DATE()"},
        {4, "''"},
        {5, "STR_TO_DATE('2021-07-05', '%Y-%m-%d')"},
        {6, "STR_TO_DATE('2021-07-05', '%Y-%m-%d')"},
        {7, "''"},
        {8, "STR_TO_DATE('2021-07-05', '%Y-%m-%d')"},
        {9, "''"},
        {-1, "''"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SQLFechaScriptDia(c.intMotor, dia), QString::fromLatin1(c.chrEsperado)) << c.intMotor;
    EXPECT_EQ(SQLFechaScript(3), QStringLiteral("DATE()"));
    EXPECT_EQ(SQLFechaScript(2), SQLFechaScriptDia(2, QDate::currentDate()));
}

TEST(ContraseniaAdminKEB, LaInstalacionPorDefectoTraeUnaValida)
{
    TQZInstalacion::AsignaRutaArchivo(RutaFuentes() + QStringLiteral("/config/QZInstalacion.ini"));
    QString error;
    EXPECT_TRUE(ValidaContraseniaAdminKEB(error)) << error.toStdString();
    EXPECT_FALSE(ContraseniaAdminInicialKEB().isEmpty());
    TQZInstalacion::AsignaRutaArchivo({});
}
