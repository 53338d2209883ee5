// Main packs 14 to 16 on level-13 databases of the level builder (embedded Firebird or the
// private MariaDB server, by the build target), and their statement texts for the engines
// that only run as recordings.
#include <gtest/gtest.h>
#include <QSqlQuery>
#include <QSqlRecord>
#include "PruebaPaquetes.h"
#include "QZEsquemaPrueba.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"
#include "modPaquetesQZ.h"
#include "modScriptsQZ.h"

namespace {

#ifdef QZ_QZ14A16_MOTOR_maria
constexpr int MOTOR = INT_PRV_BD_MARIA;
#else
constexpr int MOTOR = INT_PRV_BD_FIREBI;
#endif

// The module catalogue and the default matrix of pack 14: description, order and the four
// rights of groups 1, 2 and 3.
struct TModuloPack14
{
    const char *desc;
    int orden;
    const char *derechos; // "EEEE CCCC IIII" per group
};
const TModuloPack14 MODULOS[39] = {
    {"EQUIPOS", 1, "1111 0100 0100"},
    {"LOCALIZACIONES", 2, "1111 0100 0100"},
    {"PLANES DE MANTENIMIENTO", 3, "1111 0100 0100"},
    {"MANTENIMIENTOS RUTINARIOS PROXIMOS", 4, "2111 2100 2100"},
    {"TRABAJOS NO RUTINARIOS", 5, "1111 0100 0100"},
    {"ACTIVIDADES PENDIENTES POR GENERARLES OT", 6, "2111 2100 2100"},
    {"ORDENES DE TRABAJO", 7, "1111 0100 1100"},
    {"REPUESTOS", 12, "2111 2100 2100"},
    {"PROVEEDORES Y SERVICIOS", 13, "1111 0100 0100"},
    {"MANO DE OBRA", 14, "1111 0100 0100"},
    {"HERRAMIENTAS", 15, "2111 2100 2100"},
    {"VALES DE ALMACEN", 16, "1111 0100 1100"},
    {"CONSUMOS", 17, "1111 0100 1100"},
    {"BITACORA DE MANO DE OBRA", 18, "1111 0100 1100"},
    {"GARANTIAS", 19, "1111 0100 0100"},
    {"AUXILIARES", 20, "1111 0100 0100"},
    {"ALERTAS", 21, "2122 2122 2122"},
    {"LIGAR/DESLIGAR PLAN", 22, "1222 0222 0222"},
    {"MANTENIMIENTOS RUTINARIOS INICIALES", 23, "1122 0122 0122"},
    {"LECTURAS", 24, "1122 0122 1122"},
    {"MEDICIONES", 25, "1122 0122 1122"},
    {"EQUIPOS/LOCALIZACIONES FUERA DE SERVICIO", 26, "1122 0122 1122"},
    {"ARBOL DE LOCALIZACIONES Y EQUIPOS", 27, "1112 0102 0102"},
    {"PLANIFICADOR", 28, "1122 0122 0122"},
    {"CALENDARIOS", 29, "2112 2102 2102"},
    {"HISTORIALES", 30, "2111 2100 2100"},
    {"ADELANTAR/POSONER ACTIVIDADES", 31, "1222 0222 0222"},
    {"ESTABLECER FECHAS FIJAS", 32, "1222 0222 0222"},
    {"GENERAR OT DE ACTIVIDADES QUE SE DESEAN REALIZAR HOY", 33, "1222 0222 0222"},
    {"REGISTRAR ACTIVIDADES REALIZADAS SIN OT", 34, "1222 0222 0222"},
    {"ADELANTAR/POSONER TRABAJO NO RUTINARIO", 35, "1222 0222 0222"},
    {"GENERAR OT", 36, "1222 0222 0222"},
    {"POSPONER AL SIGUIENTE PERIODO", 37, "1222 0222 0222"},
    {"ASIGNAR RESPONSABLE A LA OT", 38, "1222 0222 0222"},
    {"IGNORAR ERROR AL TRABAJAR CON SOLICITUDES", 39, "1222 0222 0222"},
    {"MARCAR OT LISTA PARA CERRAR", 9, "1222 0222 0222"},
    {"DESMARCAR OT LISTA PARA CERRAR", 10, "1222 0222 0222"},
    {"CERRAR ORDENES DE TRABAJO", 10, "1222 0222 0222"},
    {"CANCELAR/REABRIR ORDENES DE TRABAJO", 11, "1222 0222 0222"},
};

// The default row id of group g (1 to 3) and module m, and its rights as "a, b, c, d".
int IdDefecto(int g, int m) { return (g - 1) * 39 + m; }
QString DerechosDefecto(int g, int m)
{
    const QString d = QString::fromLatin1(MODULOS[m - 1].derechos).split(QLatin1Char(' ')).at(g - 1);
    return QStringList{d.mid(0, 1), d.mid(1, 1), d.mid(2, 1), d.mid(3, 1)}.join(QStringLiteral(", "));
}

class TEntorno : public ::testing::Environment
{
public:
    void TearDown() override;
};
[[maybe_unused]] const auto *gEntorno = ::testing::AddGlobalTestEnvironment(new TEntorno);

// Level 13 is built once: a file copy on Firebird, a database of its own on MariaDB.
std::unique_ptr<TBaseNivel> gPlantilla13;
std::unique_ptr<TBaseNivel> gNueva;

void TEntorno::TearDown()
{
    gPlantilla13.reset();
    gNueva.reset();
}

std::unique_ptr<TBaseNivel> Nivel13()
{
    if (MOTOR != INT_PRV_BD_FIREBI)
        return CreaBaseNivel(fQZ, MOTOR, 13);
    if (!gPlantilla13)
        gPlantilla13 = CreaBaseNivel(fQZ, MOTOR, 13);
    return CopiaBaseFb(*gPlantilla13);
}

TBaseNivel &Nueva()
{
    if (!gNueva)
        gNueva = CreaBaseNueva(fQZ, MOTOR);
    return *gNueva;
}

qint64 Numero(TBaseNivel &b, const QString &pustSQL) { return ValorBD(b, pustSQL).toString().toLongLong(); }

qint64 Folio(TBaseNivel &b, int pintFila)
{
    return Numero(b, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                         .arg(pintFila));
}

// Each row of the query as its values joined by ", " (NULL for a null).
QStringList Filas(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL);
    QStringList r;
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << (q.value(i).isNull() ? QStringLiteral("NULL") : QString::number(q.value(i).toString().toDouble()));
        r << v.join(QStringLiteral(", "));
    }
    return r;
}

// The differences of the folio rows but the permission counter's.
QStringList SinFila87(QStringList pDiferencias)
{
    pDiferencias.removeIf([](const QString &d) { return d.startsWith(QLatin1String("SIS_TABLA_FOLIOS [87].")); });
    return pDiferencias;
}

QString Mensajes(const TCorridaPaquetes &c)
{
    QStringList r;
    for (const TAdvMensaje &m : c.Mensajes)
        r << m.ustContenido;
    return Unidos(r);
}

} // namespace

// ---- The module catalogue and default matrix come from the new database's rows ----

TEST(Datos, ModulosYMatrizComoLaTabla)
{
    const TFilasDatosQZ modulos = FilasDatosQZ3(QStringLiteral("SIS_PROGRAMA_MODULOS"));
    QStringList espanol;
    for (const QStringList &f : modulos.lstFilas)
        if (f.value(2) != QLatin1String("1"))
            espanol << f.mid(1).join(QLatin1Char('|'));
    QStringList esperado;
    for (int m = 1; m <= 39; ++m)
        for (int idioma : {2, 3})
            esperado << QStringLiteral("%1|%2|%3|%4|").arg(m).arg(idioma).arg(QString::fromUtf8(MODULOS[m - 1].desc)).arg(MODULOS[m - 1].orden);
    EXPECT_EQ(espanol, esperado);

    const TFilasDatosQZ matriz = FilasDatosQZ3(QStringLiteral("USUARIO_PERMISOS"));
    QStringList filas, esperadas;
    for (const QStringList &f : matriz.lstFilas)
        filas << f.mid(1).join(QStringLiteral(", "));
    for (int g = 1; g <= 3; ++g)
        for (int m = 1; m <= 39; ++m)
            esperadas << QStringLiteral("%1, \\N, %2, %3, %4").arg(IdDefecto(g, m)).arg(g).arg(m).arg(DerechosDefecto(g, m));
    EXPECT_EQ(filas, esperadas);
}

// ---- From level 13 to the top ----

TEST(Subida, Nivel13AlUltimo)
{
    auto b = Nivel13();
    TBaseNivel &nueva = Nueva();
    const TCorridaPaquetes c = CorrePaquetes(*b, fQZ);
    ASSERT_FALSE(c.bolDetiene) << Mensajes(c).toStdString();
    EXPECT_TRUE(c.Mensajes.isEmpty()) << Mensajes(c).toStdString();
    // No statement of the packs ends in ";".
    for (const QString &s : Escrituras(c.Traza))
        EXPECT_FALSE(s.trimmed().endsWith(QLatin1Char(';'))) << s.toStdString();

    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(LeeEsquema(b->Db(), MOTOR), LeeEsquema(nueva.Db(), MOTOR))),
              QStringList());
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT CLAVE_SP_QZ FROM SP_QZ ORDER BY ID_SP_QZ")), ClavesHasta(16));
    EXPECT_EQ(ValorBD(*b, QStringLiteral("SELECT FC_SP_QZ FROM SP_QZ WHERE ID_SP_QZ = 16")).toDate(), FECHA_RELOJ);
    EXPECT_EQ(Folio(*b, 90), 17);
    EXPECT_EQ(Folio(*b, 76), 39);
    // Pack 14 leaves the next free id, the resync never lowers it.
    EXPECT_EQ(Folio(*b, 87), 118);
    EXPECT_EQ(Folio(nueva, 87), 117);
    EXPECT_EQ(SinFila87(ComparaFilas(b->Db(), nueva.Db(), QStringLiteral("SIS_TABLA_FOLIOS"),
                                     {QStringLiteral("ID_SIS_TABLA_FOLIOS")})),
              QStringList());
    EXPECT_EQ(ComparaFilas(b->Db(), nueva.Db(), QStringLiteral("USUARIO_PERMISOS"), {QStringLiteral("ID_USUARIO_PERMISOS")}),
              QStringList());
    // Language 1 holds the Spanish description after the pack, the English one in a new database.
    for (int idioma : {2, 3})
        EXPECT_EQ(Filas(*b, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS FROM "
                                           "SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = %1 ORDER BY 1")
                                .arg(idioma)),
                  Filas(nueva, QStringLiteral("SELECT ID_SIS_PROGRAMA_MODULOS, ORDEN_SIS_PROGRAMA_MODULOS FROM "
                                              "SIS_PROGRAMA_MODULOS WHERE ID_SIS_IDIOMA = %1 ORDER BY 1")
                                   .arg(idioma)));
    EXPECT_EQ(ColumnaBD(*b, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                           "ID_SIS_IDIOMA = 1 ORDER BY ID_SIS_PROGRAMA_MODULOS")),
              ColumnaBD(nueva, QStringLiteral("SELECT DESC_SIS_PROGRAMA_MODULOS FROM SIS_PROGRAMA_MODULOS WHERE "
                                              "ID_SIS_IDIOMA = 2 ORDER BY ID_SIS_PROGRAMA_MODULOS")));

    // The engine's check takes the database as at the level of the build.
    const TCorridaPaquetes otra = CorrePaquetes(*b, fQZ);
    EXPECT_FALSE(otra.bolDetiene);
    EXPECT_TRUE(otra.Mensajes.isEmpty()) << Mensajes(otra).toStdString();
    EXPECT_EQ(Escrituras(otra.Traza), QStringList());
}
