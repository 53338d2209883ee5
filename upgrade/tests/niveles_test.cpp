// Databases of every family at every pack level, on the engine of the build target: each
// level builds, the step from level k - 1 to k is exactly pack k's changes (schema and the
// rows of the tables packs fill), level 0 holds none of them and the top level is the new
// database.
#include <gtest/gtest.h>
#include <QSet>
#include <QSqlQuery>
#include <map>
#include <vector>
#include "CreaBaseNivel.h"
#include "QZEsquemaPrueba.h"
#include "QZError.h"
#include "modConstLogin.h"
#include "modDatosTipos.h"

namespace {

#ifdef QZ_NIVELES_MOTOR_maria
constexpr int MOTOR = INT_PRV_BD_MARIA;
#else
constexpr int MOTOR = INT_PRV_BD_FIREBI;
#endif

struct TNivelLeido
{
    std::unique_ptr<TBaseNivel> base;
    TEsquemaBD esquema;
};

// Every level of a family, built once for the whole run.
std::map<int, std::vector<TNivelLeido>> gNiveles;

// The main family's language-dependent rows (the recommended charts among them) in Spanish.
class TIdiomaEspanol : public ::testing::Environment
{
public:
    void SetUp() override { gDatConfLogIn.ustIdiomaActivo = QStringLiteral("2"); }
    // The databases go while the application and the drivers are still there.
    void TearDown() override { gNiveles.clear(); }
};
const auto *const gEntorno = ::testing::AddGlobalTestEnvironment(new TIdiomaEspanol);

std::vector<TNivelLeido> &Niveles(TTipoPadre pFamilia)
{
    auto &v = gNiveles[pFamilia];
    if (v.empty())
        for (int k = 0; k <= NivelMaximo(pFamilia); ++k) {
            // A level that fails to build or to be read leaves no part list behind.
            TNivelLeido n;
            QString error;
            try {
                n.base = CreaBaseNivel(pFamilia, MOTOR, k);
                n.esquema = LeeEsquema(n.base->Db(), MOTOR);
            } catch (const EQZError &e) {
                error = e.Mensaje();
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            } catch (...) {
                error = QStringLiteral("excepción desconocida");
            }
            if (!error.isEmpty()) {
                ADD_FAILURE() << "nivel " << k << ": " << error.toStdString();
                v.clear();
                return v;
            }
            v.push_back(std::move(n));
        }
    return v;
}

QString Objeto(const TCambioPaquete &c)
{
    if (c.clase == QLatin1String("column") || c.clase == QLatin1String("type"))
        return c.tabla + QLatin1Char('.') + c.columna;
    if (c.clase == QLatin1String("index"))
        return c.tabla + QLatin1Char('#') + c.columna;
    return c.tabla;
}

// The schema differences pack p must make, as "object kind".
QSet<QString> EsperadasEsquema(TTipoPadre pFamilia, int p)
{
    static const QMap<QString, QString> clases = {{QStringLiteral("table"), QStringLiteral("tabla")},
                                                  {QStringLiteral("droppedtable"), QStringLiteral("tabla")},
                                                  {QStringLiteral("column"), QStringLiteral("columna")},
                                                  {QStringLiteral("type"), QStringLiteral("tipo")},
                                                  {QStringLiteral("key"), QStringLiteral("llave")},
                                                  {QStringLiteral("index"), QStringLiteral("indice")}};
    QSet<QString> r;
    for (const TCambioPaquete &c : CambiosPaquetes(pFamilia))
        if (c.paquete == p && clases.contains(c.clase))
            r.insert(Objeto(c) + QLatin1Char(' ') + clases[c.clase]);
    return r;
}

QString TablaPaquetes(TTipoPadre pFamilia)
{
    return pFamilia == fQZ ? QStringLiteral("SP_QZ")
                           : pFamilia == fVrbQZ ? QStringLiteral("SP_SOLICITUDES") : QStringLiteral("SP_KEB");
}

// The tables whose rows pack p changes: those of its row changes, the pack table and, for
// the families with a pack counter, the folio table.
QSet<QString> EsperadasFilas(TTipoPadre pFamilia, int p)
{
    QSet<QString> r{TablaPaquetes(pFamilia)};
    if (pFamilia == fQZ || pFamilia == fVrbQZ)
        r.insert(QStringLiteral("SIS_TABLA_FOLIOS"));
    for (const TCambioPaquete &c : CambiosPaquetes(pFamilia))
        if (c.paquete == p && c.clase == QLatin1String("rows"))
            r.insert(c.tabla);
    return r;
}

QString Texto(const QSet<QString> &s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l.join(QStringLiteral("\n"));
}

// Differences of the rows of the tables packs fill between two built databases, by table.
QMap<QString, QStringList> DiferenciasFilas(TTipoPadre pFamilia, TNivelLeido &a, TNivelLeido &b)
{
    QMap<QString, QStringList> r;
    for (const QString &t : TablasConFilasDePaquetes(pFamilia)) {
        if (!a.esquema.contains(t) || !b.esquema.contains(t))
            continue;
        const QStringList l = ComparaFilas(a.base->Db(), b.base->Db(), t, b.esquema[t].llave);
        if (!l.isEmpty())
            r.insert(t, l);
    }
    return r;
}

QVariant Valor(QSqlDatabase db, const QString &pustSQL)
{
    QSqlQuery q(db);
    if (!q.exec(pustSQL) || !q.next())
        return {};
    return q.value(0);
}

struct TFamiliaCaso
{
    const char *nombre;
    TTipoPadre familia;
};

void PrintTo(const TFamiliaCaso &c, std::ostream *os) { *os << c.nombre; }

class NivelesFamilia : public ::testing::TestWithParam<TFamiliaCaso>
{
};

TEST_P(NivelesFamilia, CadaNivelEsElAnteriorMasSuPaquete)
{
    const TTipoPadre f = GetParam().familia;
    auto &v = Niveles(f);
    ASSERT_EQ(int(v.size()), NivelMaximo(f) + 1);
    for (int k = 1; k < int(v.size()); ++k) {
        SCOPED_TRACE("paquete " + std::to_string(k));
        QSet<QString> esquema;
        QStringList lineas;
        for (const TDiferencia &d : ComparaEsquemas(v[k - 1].esquema, v[k].esquema)) {
            esquema.insert(d.objeto + QLatin1Char(' ') + d.clase);
            lineas.append(d.texto);
        }
        EXPECT_EQ(Texto(esquema), Texto(EsperadasEsquema(f, k))) << lineas.join(QLatin1Char('\n')).toStdString();
        const QMap<QString, QStringList> filas = DiferenciasFilas(f, v[k - 1], v[k]);
        QSet<QString> esperadas;
        for (const QString &t : EsperadasFilas(f, k))
            if (v[k - 1].esquema.contains(t))
                esperadas.insert(t);
        const QStringList claves = filas.keys();
        EXPECT_EQ(Texto(QSet<QString>(claves.begin(), claves.end())), Texto(esperadas));
        // Each row change of the pack picks rows of level k; the rows it seeds are not in k - 1.
        for (const TCambioPaquete &c : CambiosPaquetes(f)) {
            if (c.paquete != k || c.clase != QLatin1String("rows") || !v[k - 1].esquema.contains(c.tabla))
                continue;
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + c.tabla
                                + (c.condicion == QLatin1String("-") ? QString() : QStringLiteral(" WHERE ") + c.condicion);
            EXPECT_GT(Valor(v[k].base->Db(), sql).toInt(), 0) << sql.toStdString();
            if (c.anterior == QLatin1String("-")) {
                EXPECT_EQ(Valor(v[k - 1].base->Db(), sql).toInt(), 0) << sql.toStdString();
            }
        }
    }
}

TEST_P(NivelesFamilia, ElNivelMasAltoEsLaBaseNueva)
{
    const TTipoPadre f = GetParam().familia;
    auto &v = Niveles(f);
    ASSERT_FALSE(v.empty());
    TNivelLeido nueva{CreaBaseNueva(f, MOTOR), {}};
    nueva.esquema = LeeEsquema(nueva.base->Db(), MOTOR);
    // A database of an older build at the top pack level lacks only the indexes of our own that this
    // build's new databases get; the upgrade adds them after the packs.
    QList<TDiferenciaPermitida> propios;
    for (const TDiferencia &d : ComparaEsquemas(v.back().esquema, nueva.esquema))
        if (d.clase == QLatin1String("indice") && d.objeto.section(u'#', 1).startsWith(QLatin1String("QZR_")))
            propios.append({d.objeto, d.clase, QStringLiteral("índice propio de las bases nuevas")});
    EXPECT_EQ(DiferenciasNoPermitidas(ComparaEsquemas(v.back().esquema, nueva.esquema), propios), QStringList());
    for (auto it = nueva.esquema.cbegin(); it != nueva.esquema.cend(); ++it)
        EXPECT_EQ(ComparaFilas(v.back().base->Db(), nueva.base->Db(), it.key(), it->llave), QStringList());
}

TEST_P(NivelesFamilia, CadaNivelRegistraSusPaquetes)
{
    const TTipoPadre f = GetParam().familia;
    auto &v = Niveles(f);
    const QString tabla = TablaPaquetes(f);
    const QString clave = f == fQZ ? QStringLiteral("CLAVE_SP_QZ")
                                   : f == fVrbQZ ? QStringLiteral("CVE_SP_SOLICITUDES") : QStringLiteral("CVE_SP_KEB");
    for (int k = 0; k < int(v.size()); ++k) {
        SCOPED_TRACE("nivel " + std::to_string(k));
        QSqlDatabase db = v[k].base->Db();
        if (f != fVrbQZ || k > 0) {
            EXPECT_EQ(Valor(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).toInt(), k);
            EXPECT_EQ(Valor(db, QStringLiteral("SELECT MAX(%1) FROM %2").arg(clave, tabla)).toString(),
                      k ? QStringLiteral("PACK_%1").arg(k, 4, 10, QLatin1Char('0')) : QString());
        }
        if (f == fQZ || f == fVrbQZ) {
            const QVariant contador =
                Valor(db, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = %1")
                              .arg(f == fQZ ? 90 : 16));
            if (k == 0)
                EXPECT_TRUE(contador.isNull());
            else
                EXPECT_EQ(contador.toInt(), f == fQZ && k <= 3 ? k : k + 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Familias, NivelesFamilia,
                         ::testing::Values(TFamiliaCaso{"principal", fQZ}, TFamiliaCaso{"solicitudes", fVrbQZ},
                                           TFamiliaCaso{"inventarios", fKEB}, TFamiliaCaso{"herramientas", fDWO}),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(NivelCero, NoTieneNingunObjetoDeLosPaquetes)
{
    TNivelLeido &qz = Niveles(fQZ).at(0);
    EXPECT_FALSE(qz.esquema.contains(QStringLiteral("FLUJO_RECURSOS")));
    EXPECT_EQ(qz.esquema[QStringLiteral("SP_QZ")].llave, QStringList{QStringLiteral("CLAVE_SP_QZ")});
    EXPECT_FALSE(qz.esquema[QStringLiteral("SP_QZ")].columnas.contains(QStringLiteral("ID_SP_QZ")));
    EXPECT_EQ(Valor(qz.base->Db(), QStringLiteral("SELECT COUNT(*) FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 90"))
                  .toInt(),
              0);
    // Objects no pack makes stay as the new database has them.
    EXPECT_TRUE(qz.esquema[QStringLiteral("EQUIPO")].columnas.contains(QStringLiteral("ID_EQU_FUERA_SERV")));
    EXPECT_TRUE(qz.esquema.contains(QStringLiteral("ADJUNTOS_ANT_DESP")));
    for (TTipoPadre f : {fKEB, fDWO}) {
        TNivelLeido &keb = Niveles(f).at(0);
        EXPECT_TRUE(keb.esquema.contains(QStringLiteral("SP_KEB")));
        EXPECT_EQ(Valor(keb.base->Db(), QStringLiteral("SELECT COUNT(*) FROM SP_KEB")).toInt(), 0);
        EXPECT_TRUE(keb.esquema.contains(QStringLiteral("USUARIO_PERMISOS")));
        EXPECT_EQ(Valor(keb.base->Db(), QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")).toInt(), 0);
        EXPECT_FALSE(keb.esquema.contains(QStringLiteral("CIERRES")));
    }
    EXPECT_FALSE(Niveles(fVrbQZ).at(0).esquema.contains(QStringLiteral("SP_SOLICITUDES")));
}

// The older permission layout of the main family: groups 1 and 2 below pack 8, group 3 at
// 71 to 105 from pack 8 on, modules 1 to 35 until pack 14.
TEST(NivelesPrincipal, PermisosEnLaFormaAnterior)
{
    auto &v = Niveles(fQZ);
    ASSERT_EQ(v.size(), 17u);
    struct TCaso
    {
        int nivel, permisos, maximo, modulos, grupos;
    };
    for (const TCaso &c : {TCaso{7, 70, 70, 35, 2}, TCaso{8, 105, 105, 35, 3}, TCaso{13, 105, 105, 35, 3},
                           TCaso{14, 117, 117, 39, 3}}) {
        SCOPED_TRACE("nivel " + std::to_string(c.nivel));
        QSqlDatabase db = v[c.nivel].base->Db();
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS")).toInt(), c.permisos);
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT MAX(ID_USUARIO_PERMISOS) FROM USUARIO_PERMISOS")).toInt(), c.maximo);
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT COUNT(DISTINCT ID_SIS_PROGRAMA_MODULOS) FROM SIS_PROGRAMA_MODULOS"))
                      .toInt(),
                  c.modulos);
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT COUNT(DISTINCT ID_USUARIO_GRUPOS_PERMISO) FROM USUARIO_GRUPOS_PERMISO"))
                      .toInt(),
                  c.grupos);
        EXPECT_EQ(Valor(db, QStringLiteral("SELECT ACTUAL_TABLA_FOLIOS FROM SIS_TABLA_FOLIOS WHERE ID_SIS_TABLA_FOLIOS = 87"))
                      .toInt(),
                  c.maximo);
        if (c.nivel < 14) {
            EXPECT_EQ(Valor(db, QStringLiteral("SELECT COUNT(*) FROM USUARIO_PERMISOS WHERE ID_USUARIO_PERMISOS <> "
                                               "(ID_USUARIO_GRUPOS_PERMISO - 1) * 35 + ID_SIS_PROGRAMA_MODULOS"))
                          .toInt(),
                      0);
        }
    }
}

} // namespace
