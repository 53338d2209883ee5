#include <QLocale>
#include <QVariantMap>
#include <clocale>
#include <set>
#include <gtest/gtest.h>
#include "BaseServiciosPrueba.h"
#include "modConstKEB.h"
#include "modDatosSvrKEBComun.h"

namespace {

using TFila = QVariantMap;

const QDateTime ustFecha(QDate(2024, 3, 1), QTime(0, 0));

// Every case reads one set of rows, written once per engine:
// warehouses 1, 2 active, 3 inactive; units 1 "Pza", 2 "Caja", 3 "Pza'";
// parts 1 (consumable, all side rows), 2 inactive, 3 deleted, 4 without unit row,
// 5 without side rows, 6 not initialised in warehouse 1; tools 1 and 5 (ids of
// parts) in warehouse 1's kardex, 2 in none, 3 deleted.
class KebConsultas : public ServiciosBD
{
protected:
    KebConsultas() : ServiciosBD(fKEB) {}
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ServiciosBD::SetUp());
        static std::set<int> cargadas;
        if (!cargadas.count(GetParam())) {
            ASSERT_NO_FATAL_FAILURE(Carga());
            cargadas.insert(GetParam());
        }
        svr.AsignafrmDatos(&frmDatos);
    }

    void Carga()
    {
        Vacia({QStringLiteral("CAT_ALMACENES"), QStringLiteral("CAT_UNIDADES_RPTOS_DWOR"),
               QStringLiteral("CAT_REPUESTOS"), QStringLiteral("CAT_HERRAMIENTAS"), QStringLiteral("KARDEX_RPTOS_DWOR"),
               QStringLiteral("HIST_KARDEX_RPTOS_DWOR"), QStringLiteral("NIVELES_KEB_RPTOS_DWOR"),
               QStringLiteral("CAT_CLASIF1_REPUESTOS"), QStringLiteral("CAT_CLASIF2_REPUESTOS"),
               QStringLiteral("CAT_CLASIF1_HERRAMIENTAS"), QStringLiteral("CAT_CLASIF2_HERRAMIENTAS"),
               QStringLiteral("LNG_ESPECIFIC_REPUESTOS"), QStringLiteral("LNG_ESPECIFICACIONES_DWOR"),
               QStringLiteral("MARCAS_EQUIV_REPUESTO"), QStringLiteral("IMAGENES")});
        for (const auto &[id, activo] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 0}})
            Ejecuta(QStringLiteral("INSERT INTO CAT_ALMACENES (ID_CAT_ALMACENES, CVE_CAT_ALMACENES, DESC_CAT_ALMACENES, "
                                   "ALMACEN_ACTIVO) VALUES (:i, :c, :d, :a)"),
                    {id, QStringLiteral("A%1").arg(id), QStringLiteral("Almacen %1").arg(id), activo});
        for (const auto &[id, desc] : {std::pair{1, "Pza"}, std::pair{2, "Caja"}, std::pair{3, "Pza'"}})
            Ejecuta(QStringLiteral("INSERT INTO CAT_UNIDADES_RPTOS_DWOR VALUES (:i, :d)"), {id, QString::fromUtf8(desc)});
        for (const char *t : {"CAT_CLASIF1_REPUESTOS", "CAT_CLASIF2_REPUESTOS", "LNG_ESPECIFIC_REPUESTOS",
                              "CAT_CLASIF1_HERRAMIENTAS", "CAT_CLASIF2_HERRAMIENTAS", "LNG_ESPECIFICACIONES_DWOR"})
            Ejecuta(QStringLiteral("INSERT INTO %1 VALUES (1, :d)").arg(QLatin1String(t)),
                    {QStringLiteral("%1 uno").arg(QLatin1String(t))});

        const QVariant nulo;
        // id, unit, side rows, state, kind
        struct Articulo
        {
            int id, unidad;
            bool lados;
            int estado;
            QVariant tipo;
        };
        for (const Articulo &a : {Articulo{1, 1, true, 1, QStringLiteral("C")}, Articulo{2, 1, true, 2, QStringLiteral("R")},
                                  Articulo{3, 1, true, 3, QStringLiteral("R")}, Articulo{4, 9, true, 1, QStringLiteral("R")},
                                  Articulo{5, 1, false, 1, nulo}, Articulo{6, 1, true, 1, QStringLiteral("R")}}) {
            const QVariant lado = a.lados ? QVariant(1) : nulo;
            Ejecuta(QStringLiteral("INSERT INTO CAT_REPUESTOS VALUES (:i, :c, :d, :l, 1, :u, :c1, :c2, :e, :s, :f, 0, 0, "
                                   ":t)"),
                    {a.id, QStringLiteral("R%1").arg(a.id), QStringLiteral("Repuesto %1").arg(a.id), lado, a.unidad, lado,
                     lado, QStringLiteral("X%1").arg(a.id), a.estado, ustFecha, a.tipo});
        }
        for (const auto &[id, estado] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 3}, std::pair{5, 1}})
            Ejecuta(QStringLiteral("INSERT INTO CAT_HERRAMIENTAS VALUES (:i, :c, :d, 1, 1, 1, 1, 1, :e, :s, :f, 1)"),
                    {id, QStringLiteral("H%1").arg(id), QStringLiteral("Herramienta %1").arg(id),
                     QStringLiteral("Y%1").arg(id), estado, ustFecha});

        // The valuation fixture is part 1 in warehouse 1.
        Kardex(1, 1, 1, {10, 5, 170, 8, 90.6667, 80, 100, 7}, 1, "R");
        Kardex(2, 1, 2, {0, 0, 50, 2, 20, 25, 30, -2}, 1, "R");
        Kardex(3, 1, 3, {1, 1, 1, 1, 1, 1, 1, 1}, 1, "R");
        Kardex(4, 2, 1, {0, 1, 1, 0, 0, 0, 0, 0.25}, 1, "R");
        Kardex(5, 2, 2, {0, 1234.25, 1, 0, 0, 0, 0, 1234.25}, 1, "R");
        Kardex(6, 3, 1, {1, 1, 1, 1, 1, 1, 1, 1}, 1, "R");
        Kardex(7, 4, 1, {1, 1, 1, 1, 1, 1, 1, 1}, 1, "R");
        Kardex(8, 6, 1, {1, 1, 1, 1, 1, 1, 1, 1}, 0, "R");
        Kardex(9, 1, 1, {0, 3, 30, 0, 0, 0, 0, 3}, 1, "H");
        Kardex(10, 5, 1, {0, 4, 40, 0, 0, 0, 0, 4}, 1, "H");
        for (int cierre : {1, 2})
            Kardex(1, 1, 1, {1, 1, 10, 0, 0, 0, 0, double(cierre + 3)}, 1, "R", cierre);
        for (const char *niveles : {"'R', 1, 2, 3, 5", "'H', 10, 20, 30, 50"})
            Ejecuta(QStringLiteral("INSERT INTO NIVELES_KEB_RPTOS_DWOR (ID_CAT_ALMACENES, ID_CAT_RPTOS_DWOR, TIPO_CATALOGO, "
                                   "MIN_NIVELES_KEB_RPTOS_DWOR, OPT_NIVELES_KEB_RPTOS_DWOR, MAX_NIVELES_KEB_RPTOS_DWOR, "
                                   "DIAS_PROCURAMIENTO_RPTOS) VALUES (1, 1, %1)")
                        .arg(QLatin1String(niveles)));

        Ejecuta(QStringLiteral("INSERT INTO IMAGENES (ID_IMAGENES, ICO_IMAGEN) VALUES (1, :b)"), {QByteArray("ico")});
        // id, part, presentation unit, quantity, picture
        for (const QVariantList &m : {QVariantList{1, 1, 1, 1, 1}, QVariantList{2, 1, 2, 12000, nulo},
                                      QVariantList{3, 5, nulo, nulo, nulo}, QVariantList{4, 6, 3, 2, nulo}})
            Ejecuta(QStringLiteral("INSERT INTO MARCAS_EQUIV_REPUESTO (ID_MARCAS_EQUIV_REPUESTO, ID_CAT_REPUESTOS, "
                                   "DESC_MARCAS_EQUIV_REPUESTO, FECHA_INICIAL_MARCA, ID_CAT_UNIDADES_RPTOS_DWOR_PST, "
                                   "CANT_PST_MARCA_EQUIV_REPUESTO, ID_IMAGENES) VALUES (:i, :r, 'Marca', :f, :u, :c, :m)"),
                    {m[0], m[1], ustFecha, m[2], m[3], m[4]});
    }

    // Initial stock, entries, entry cost, issues, issue costs (average, FIFO, LIFO), stock.
    void Kardex(int pintId, int pintArticulo, int pintAlmacen, const QList<double> &pCifras, int pintInicializado,
                const char *pchrTipo, int pintCierre = 0)
    {
        QVariantList v{pintId, pintArticulo, pintAlmacen};
        for (double c : pCifras)
            v << c;
        v << pintInicializado << QString::fromLatin1(pchrTipo) << ustFecha;
        QString sql = QStringLiteral(
            "INSERT INTO %1 (ID_KARDEX_RPTOS_DWOR, ID_CAT_RPTOS_DWOR, ID_CAT_ALMACENES, EXISTENCIA_INICIAL, "
            "CANTIDAD_ENTRADA, COSTOT_ENTRADA, CANTIDAD_SALIDA, COSTOT_SAL_PROM, COSTOT_SAL_PEPS, COSTOT_SAL_UEPS, "
            "EXISTENCIA_ACTUAL, REPUESTO_INICIALIZADO, TIPO_CATALOGO, FECHA_INICIAL%2) VALUES (:a, :b, :c, :d, :e, :f, "
            ":g, :h, :i, :j, :k, :l, :m, :n%3)");
        if (pintCierre) {
            v << pintCierre;
            sql = sql.arg(QStringLiteral("HIST_KARDEX_RPTOS_DWOR"), QStringLiteral(", ID_CIERRE"), QStringLiteral(", :o"));
        } else {
            sql = sql.arg(QStringLiteral("KARDEX_RPTOS_DWOR"), QString(), QString());
        }
        Ejecuta(sql, v);
    }

    // The reader read whole: its columns (upper case) and its rows by column.
    struct TResultado
    {
        QStringList columnas;
        QList<TFila> filas;
    };
    TResultado Lee(TDBXReaderPtr pReader, const QString &pustError)
    {
        TResultado res;
        EXPECT_TRUE(pustError.isEmpty()) << pustError.toStdString();
        EXPECT_TRUE(pReader);
        if (!pReader)
            return res;
        const TFilasLector datos = LeeFilasLector(*pReader);
        for (const QString &c : datos.Columnas)
            res.columnas << c.toUpper();
        for (const QVariantList &f : datos.Filas) {
            TFila fila;
            for (int i = 0; i < res.columnas.size(); ++i)
                fila.insert(res.columnas.at(i), f.value(i));
            res.filas << fila;
        }
        return res;
    }
    // The rows whose columns have those values (compared as text).
    static QList<TFila> Donde(const QList<TFila> &pFilas, const TFila &pValores)
    {
        QList<TFila> res;
        for (const TFila &f : pFilas) {
            bool igual = true;
            for (auto it = pValores.cbegin(); it != pValores.cend(); ++it)
                igual = igual && f.value(it.key()).toString() == it.value().toString();
            if (igual)
                res << f;
        }
        return res;
    }
    TResultado Valuacion(bool pbCompletos, bool pbHistoricos, int pintCierre, int pintAlmacen)
    {
        QString error;
        TDBXReaderPtr r = svr.SelKardexExistValuacion(error, pbCompletos, pbHistoricos, 0, 0, pintCierre, pintAlmacen);
        return Lee(std::move(r), error);
    }

    TdtmModDatosSvrKEBComun svr;
};

QStringList Nombres(const char *pchrLista) { return QString::fromLatin1(pchrLista).toUpper().split(QLatin1Char(' ')); }

const QStringList ustColumnasKardex = Nombres(
    "ID_KARDEX_RPTOS_DWOR ID_CAT_RPTOS_DWOR ID_CAT_ALMACENES EXISTENCIA_INICIAL FECHA_INICIAL CANTIDAD_ENTRADA "
    "COSTOT_ENTRADA CANTIDAD_SALIDA COSTOT_SAL_PROM COSTOT_SAL_PEPS COSTOT_SAL_UEPS STR_COSTO_QZ EXISTENCIA_ACTUAL "
    "ValProm ValPEPS ValUEPS RPTODWO_ASOCIADO RPTODWO_CONSUMIDO CANTIDAD_INVENTARIOS_FISICO FECHA_FINAL "
    "REPUESTO_INICIALIZADO DESC_LOCALIZACION TIPO_CATALOGO");

TEST_P(KebConsultas, ValuacionDeLaExistencia)
{
    const TResultado v = Valuacion(true, false, 0, 0);
    const QList<TFila> fila = Donde(v.filas, {{"TIPO_CATALOGO", "R"}, {"ID_CAT_RPTOS_DWOR", 1}, {"ID_CAT_ALMACENES", 1}});
    ASSERT_EQ(fila.size(), 1);
    const TFila &f = fila.first();
    EXPECT_NEAR(f["STR_COSTO_QZ"].toDouble(), 11.3333, 1e-4);
    EXPECT_NEAR(f["EXISTENCIA_ACTUAL"].toDouble(), 7, 1e-9);
    EXPECT_NEAR(f["VALPROM"].toDouble(), 79.3333, 1e-4);
    EXPECT_NEAR(f["VALPEPS"].toDouble(), 90, 1e-4);
    EXPECT_NEAR(f["VALUEPS"].toDouble(), 70, 1e-4);
    for (const char *c : {"RPTODWO_ASOCIADO", "RPTODWO_CONSUMIDO", "CANTIDAD_INVENTARIOS_FISICO"}) {
        EXPECT_FALSE(f[c].isNull()) << c;
        EXPECT_EQ(f[c].toDouble(), 0) << c;
    }
    EXPECT_EQ(f["MIN_NIVELES_KEB_RPTOS_DWOR"].toDouble(), 1);
    EXPECT_EQ(f["DESC_CAT_CLASIF1_REPUESTOS"].toString(), QStringLiteral("CAT_CLASIF1_REPUESTOS uno"));

    // No initial stock nor entries: no division; no stock: null, the values stay.
    const TFila g = Donde(v.filas, {{"TIPO_CATALOGO", "R"}, {"ID_CAT_RPTOS_DWOR", 1}, {"ID_CAT_ALMACENES", 2}}).value(0);
    ASSERT_FALSE(g.isEmpty());
    EXPECT_FALSE(g["STR_COSTO_QZ"].isNull());
    EXPECT_EQ(g["STR_COSTO_QZ"].toDouble(), 0);
    EXPECT_TRUE(g["EXISTENCIA_ACTUAL"].isNull());
    EXPECT_NEAR(g["VALPROM"].toDouble(), 30, 1e-4);
    EXPECT_NEAR(g["VALPEPS"].toDouble(), 25, 1e-4);
    EXPECT_NEAR(g["VALUEPS"].toDouble(), 20, 1e-4);
}

TEST_P(KebConsultas, FilasDeLaValuacion)
{
    // Deleted, not initialised, inactive warehouse and no unit row stay out; the
    // inactive part and the tools are in, the tools under the part's names.
    const TResultado v = Valuacion(false, false, 0, 0);
    QStringList claves;
    for (const TFila &f : v.filas)
        claves << QStringLiteral("%1%2/%3").arg(f["TIPO_CATALOGO"].toString(), f["ID_CAT_RPTOS_DWOR"].toString(),
                                                f["ID_CAT_ALMACENES"].toString());
    claves.sort();
    EXPECT_EQ(claves, QStringList({"H1/1", "H5/1", "R1/1", "R1/2", "R2/1", "R2/2"}));
    const TFila h = Donde(v.filas, {{"TIPO_CATALOGO", "H"}, {"ID_CAT_RPTOS_DWOR", 1}}).value(0);
    EXPECT_EQ(h["CVE_CAT_REPUESTOS"].toString(), QStringLiteral("H1"));
    EXPECT_EQ(h["MIN_NIVELES_KEB_RPTOS_DWOR"].toDouble(), 10);

    // A closing is ignored for the current period; warehouse 0 is every warehouse.
    EXPECT_EQ(Valuacion(false, false, 2, 0).filas.size(), 6);
    const TResultado uno = Valuacion(false, false, 0, 1);
    EXPECT_EQ(uno.filas.size(), 4);
    EXPECT_EQ(Donde(uno.filas, {{"ID_CAT_ALMACENES", 1}}).size(), 4);

    // The closed periods: all of them, or the one asked for.
    const TResultado hist = Valuacion(false, true, 0, 0);
    EXPECT_EQ(hist.columnas.mid(0, 24), ustColumnasKardex + QStringList{QStringLiteral("ID_CIERRE")});
    QStringList cierres;
    for (const TFila &f : hist.filas)
        cierres << f["ID_CIERRE"].toString() + QLatin1Char(':') + QString::number(f["EXISTENCIA_ACTUAL"].toDouble());
    cierres.sort();
    EXPECT_EQ(cierres, QStringList({"1:4", "2:5"}));
    const TResultado dos = Valuacion(false, true, 2, 1);
    ASSERT_EQ(dos.filas.size(), 1);
    EXPECT_EQ(dos.filas[0]["ID_CIERRE"].toInt(), 2);
}

TEST_P(KebConsultas, ColumnasDeLaValuacionYFechas)
{
    const QStringList completas = ustColumnasKardex + Nombres(
        "ID_CAT_REPUESTOS CVE_CAT_REPUESTOS DESC_CAT_REPUESTOS ID_LNG_ESPECIFIC_REPUESTOS ID_SIS_TIPOS_COSTO "
        "ID_CAT_UNIDADES_RPTOS_DWOR ID_CAT_CLASIF1_REPUESTOS ID_CAT_CLASIF2_REPUESTOS CVE_EXT_CAT_REPUESTOS "
        "ID_SIS_ESTADOS_REPTO_DWOR FECHA_INICIO USA_SERIE_CAT_REPUESTOS CVE_CAT_ALMACENES DESC_CAT_ALMACENES "
        "MIN_NIVELES_KEB_RPTOS_DWOR OPT_NIVELES_KEB_RPTOS_DWOR MAX_NIVELES_KEB_RPTOS_DWOR DESC_CAT_UNIDADES_RPTOS_DWOR "
        "DESC_LNG_ESPECIFIC_REPUESTOS DESC_CAT_CLASIF1_REPUESTOS DESC_CAT_CLASIF2_REPUESTOS");
    const QStringList breves = ustColumnasKardex + Nombres(
        "CVE_CAT_REPUESTOS DESC_CAT_REPUESTOS ID_CAT_UNIDADES_RPTOS_DWOR USA_SERIE_CAT_REPUESTOS CVE_CAT_ALMACENES "
        "DESC_CAT_ALMACENES MIN_NIVELES_KEB_RPTOS_DWOR OPT_NIVELES_KEB_RPTOS_DWOR MAX_NIVELES_KEB_RPTOS_DWOR "
        "DESC_CAT_UNIDADES_RPTOS_DWOR");
    EXPECT_EQ(Valuacion(true, false, 0, 0).columnas, completas);
    EXPECT_EQ(Valuacion(false, false, 0, 0).columnas, breves);

    // The dates do not enter the statement.
    frmDatos.ActivaTraza();
    QString error;
    for (TDateTime desde : {0.0, 45000.0}) {
        TDBXReaderPtr r = svr.SelKardexExistValuacion(error, true, false, desde, desde + 30, 0, 0);
        EXPECT_TRUE(r && error.isEmpty()) << error.toStdString();
    }
    const QStringList textos = frmDatos.TextosGrabados();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], textos[1]);
}

TEST_P(KebConsultas, KardexDeUnRepuesto)
{
    QString error;
    TResultado r = Lee(svr.SelKardexExistValRptoQZ(1, error, false), error);
    QStringList filas;
    for (const TFila &f : r.filas)
        filas << f["ID_CAT_ALMACENES"].toString() + QLatin1Char(':')
                     + (f["DIAS_PROCURAMIENTO_RPTOS"].isNull() ? QStringLiteral("-")
                                                               : f["DIAS_PROCURAMIENTO_RPTOS"].toString());
    filas.sort();
    // The tool with the same id and levels adds nothing.
    EXPECT_EQ(filas, QStringList({"1:5", "2:-"}));
    EXPECT_EQ(r.columnas.mid(16), Nombres("CVE_CAT_REPUESTOS DESC_CAT_REPUESTOS ID_CAT_UNIDADES_RPTOS_DWOR "
                                          "USA_SERIE_CAT_REPUESTOS CVE_CAT_ALMACENES DESC_CAT_ALMACENES "
                                          "DESC_CAT_UNIDADES_RPTOS_DWOR DIAS_PROCURAMIENTO_RPTOS"));
    EXPECT_EQ(Lee(svr.SelKardexExistValRptoQZ(1, error, true), error).filas.size(), 2);
    EXPECT_EQ(Lee(svr.SelKardexExistValRptoQZ(3, error, false), error).filas.size(), 0);
}

TEST_P(KebConsultas, Catalogos)
{
    QString error;
    const TResultado rep = Lee(svr.SelCatRepuestosJoinAux(-1, error), error);
    EXPECT_EQ(rep.columnas,
              Nombres("ID_CAT_REPUESTOS CVE_CAT_REPUESTOS DESC_CAT_REPUESTOS ID_SIS_TIPOS_COSTO CVE_EXT_CAT_REPUESTOS "
                      "ID_SIS_ESTADOS_REPTO_DWOR FECHA_INICIO USA_SERIE_CAT_REPUESTOS USA_FECHA_CAD_REPUESTO "
                      "TIPO_CAT_REPUESTOS ID_CAT_CLASIF1_REPUESTOS DESC_CAT_CLASIF1_REPUESTOS ID_CAT_CLASIF2_REPUESTOS "
                      "DESC_CAT_CLASIF2_REPUESTOS ID_LNG_ESPECIFIC_REPUESTOS DESC_LNG_ESPECIFIC_REPUESTOS "
                      "ID_CAT_UNIDADES_RPTOS_DWOR DESC_CAT_UNIDADES_RPTOS_DWOR TIPO_REPUESTO"));
    QStringList tipos;
    for (const TFila &f : rep.filas)
        tipos << f["ID_CAT_REPUESTOS"].toString() + QLatin1Char(':') + f["TIPO_REPUESTO"].toString().trimmed();
    tipos.sort();
    EXPECT_EQ(tipos, QStringList({"1:Consumible", "2:Repuesto", "4:Repuesto", "5:Repuesto", "6:Repuesto"}));
    const TFila sinLados = Donde(rep.filas, {{"ID_CAT_REPUESTOS", 5}}).value(0);
    for (const char *c : {"ID_CAT_CLASIF1_REPUESTOS", "DESC_CAT_CLASIF1_REPUESTOS", "DESC_CAT_CLASIF2_REPUESTOS",
                          "DESC_LNG_ESPECIFIC_REPUESTOS"})
        EXPECT_TRUE(sinLados[c].isNull()) << c;
    EXPECT_TRUE(Donde(rep.filas, {{"ID_CAT_REPUESTOS", 4}}).value(0)["DESC_CAT_UNIDADES_RPTOS_DWOR"].isNull());
    EXPECT_EQ(Lee(svr.SelCatRepuestosJoinAux(3, error), error).filas.size(), 0);
    const TResultado uno = Lee(svr.SelCatRepuestosJoinAux(1, error), error);
    ASSERT_EQ(uno.filas.size(), 1);
    EXPECT_EQ(uno.filas[0]["DESC_CAT_UNIDADES_RPTOS_DWOR"].toString(), QStringLiteral("Pza"));

    const TResultado her = Lee(svr.SelCatHerramientasJoinAux(-1, error), error);
    EXPECT_EQ(her.columnas.size(), 16);
    EXPECT_EQ(her.columnas.last(), QStringLiteral("DESC_CAT_UNIDADES_RPTOS_DWOR"));
    EXPECT_EQ(her.filas.size(), 3);
    EXPECT_EQ(Lee(svr.SelCatHerramientasJoinAux(2, error), error).filas.size(), 1);

    QStringList almacenes;
    for (const TFila &f : Lee(svr.SelCatAlmacenesQZ(error), error).filas)
        almacenes << f["ID_CAT_ALMACENES"].toString();
    almacenes.sort();
    EXPECT_EQ(almacenes, QStringList({"1", "2"}));
}

TEST_P(KebConsultas, MarcasEquivalentes)
{
    QString error;
    TResultado r = Lee(svr.SelMarcasEqv(1, QStringLiteral("Pza"), error), error);
    ASSERT_EQ(r.filas.size(), 2);
    EXPECT_EQ(r.columnas.mid(10), QStringList({"VALOR", "IMAGEN"}));
    const TFila igual = Donde(r.filas, {{"ID_MARCAS_EQUIV_REPUESTO", 1}}).value(0);
    EXPECT_EQ(igual["VALOR"].toString(), QStringLiteral("Pza"));
    EXPECT_EQ(igual["IMAGEN"].toByteArray(), QByteArray("ico"));
    // 12,000 base units per box.
    const TFila caja = Donde(r.filas, {{"ID_MARCAS_EQUIV_REPUESTO", 2}}).value(0);
    const QString valor = caja["VALOR"].toString();
    EXPECT_TRUE(valor.startsWith(QStringLiteral("Caja(contenido: 12000")) && valor.endsWith(QStringLiteral(" Pza)")))
        << valor.toStdString();
    EXPECT_TRUE(caja["IMAGEN"].isNull());

    // A base unit with a quote.
    const TResultado comilla = Lee(svr.SelMarcasEqv(-1, QStringLiteral("Pza'"), error), error);
    ASSERT_EQ(comilla.filas.size(), 4);
    EXPECT_EQ(Donde(comilla.filas, {{"ID_MARCAS_EQUIV_REPUESTO", 4}}).value(0)["VALOR"].toString(), QStringLiteral("Pza'"));
    EXPECT_TRUE(Donde(comilla.filas, {{"ID_MARCAS_EQUIV_REPUESTO", 1}})
                    .value(0)["VALOR"]
                    .toString()
                    .endsWith(QStringLiteral(" Pza')")));
    EXPECT_TRUE(Donde(comilla.filas, {{"ID_MARCAS_EQUIV_REPUESTO", 3}}).value(0)["VALOR"].isNull());
}

TEST_P(KebConsultas, Paneles)
{
    // The decimal comma of the process's locale never reaches the text.
    const QLocale anterior;
    const std::string cAnterior = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    QString error;
    TResultado r = Lee(svr.SelInfoRepuesto(2, 1, error), error);
    QLocale::setDefault(anterior);
    std::setlocale(LC_NUMERIC, cAnterior.c_str());
    EXPECT_EQ(r.columnas, QStringList({"MARCASEQU", "EXISTENCIA", "EXISTENCIAT"}));
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0]["EXISTENCIA"].toDouble(), 0.25);
    EXPECT_EQ(r.filas[0]["EXISTENCIAT"].toDouble(), 1234.5);
    EXPECT_EQ(r.filas[0]["MARCASEQU"].toLongLong(), 0);

    struct Caso
    {
        qint64 id, almacen;
        double fav, todas;
        qint64 marcas;
    };
    for (const Caso &k : {Caso{1, 1, 7, 6, 2}, Caso{1, -1, 0, 6, 2}, Caso{5, 1, 0, 0, 1}}) {
        const TFila f = Lee(svr.SelInfoRepuesto(k.id, k.almacen, error), error).filas.value(0);
        EXPECT_EQ(f["EXISTENCIA"].toDouble(), k.fav) << k.id << "/" << k.almacen;
        EXPECT_EQ(f["EXISTENCIAT"].toDouble(), k.todas) << k.id << "/" << k.almacen;
        EXPECT_EQ(f["MARCASEQU"].toLongLong(), k.marcas) << k.id << "/" << k.almacen;
    }

    // The tool with a part's id: only its own rows.
    const TResultado h = Lee(svr.SelInfoHerramienta(1, 1, error), error);
    EXPECT_EQ(h.columnas, QStringList({"EXISTENCIA", "EXISTENCIAT", "DISPONIBLES"}));
    ASSERT_EQ(h.filas.size(), 1);
    EXPECT_EQ(h.filas[0]["EXISTENCIA"].toDouble(), 3);
    EXPECT_EQ(h.filas[0]["EXISTENCIAT"].toDouble(), 3);
    EXPECT_EQ(h.filas[0]["DISPONIBLES"].toLongLong(), -1);
    EXPECT_EQ(Lee(svr.SelInfoHerramienta(2, -1, error), error).filas.value(0)["DISPONIBLES"].toLongLong(), -1);
}

TEST_P(KebConsultas, ListasParaGenerarVales)
{
    QString error;
    const TResultado rep = Lee(svr.SelGenerarValeQZ(1, error), error);
    EXPECT_EQ(rep.columnas,
              Nombres("ID_CAT_ALMACENES EXISTENCIA_ACTUAL CVE_CAT_ALMACENES DESC_CAT_ALMACENES ID_CAT_REPUESTOS "
                      "CVE_CAT_REPUESTOS DESC_CAT_REPUESTOS ID_SIS_ESTADOS_REPTO_DWOR DESC_CAT_UNIDADES_RPTOS_DWOR "
                      "ID_CAT_CLASIF1_REPUESTOS DESC_CAT_CLASIF1_REPUESTOS ID_CAT_CLASIF2_REPUESTOS "
                      "DESC_CAT_CLASIF2_REPUESTOS CAMPO_ICO_TIPO_RECURSO CAMPO_ICO_CONSUMIDO CAMPO_ICO_ASOCIADO_A "
                      "SELECCIONADO"));
    // Tools 1 and 5 share ids with parts: they neither add a part's row nor hide one.
    QStringList filas;
    for (const TFila &f : rep.filas)
        filas << QStringLiteral("%1:%2:%3").arg(f["ID_CAT_REPUESTOS"].toString(), f["SELECCIONADO"].toString(),
                                                f["EXISTENCIA_ACTUAL"].isNull()
                                                    ? QStringLiteral("-")
                                                    : QString::number(f["EXISTENCIA_ACTUAL"].toDouble()));
    filas.sort();
    EXPECT_EQ(filas, QStringList({"1:1:7", "2:1:0.25", "5:0:-", "6:1:1"}));
    const TFila sinLados = Donde(rep.filas, {{"ID_CAT_REPUESTOS", 5}}).value(0);
    EXPECT_TRUE(sinLados["ID_CAT_CLASIF1_REPUESTOS"].isNull());
    EXPECT_TRUE(sinLados["DESC_CAT_CLASIF2_REPUESTOS"].isNull());
    EXPECT_EQ(sinLados["ID_CAT_ALMACENES"].toInt(), 1);
    EXPECT_EQ(sinLados["CAMPO_ICO_TIPO_RECURSO"].toInt(), 1);

    EXPECT_EQ(Lee(svr.SelGenerarValeQZ(99, error), error).filas.size(), 0);

    const TResultado her = Lee(svr.SelGenerarValeQZDwo(1, error), error);
    EXPECT_EQ(her.columnas.size(), 13);
    EXPECT_EQ(her.columnas.mid(0, 4), Nombres("ID_CAT_ALMACENES EXISTENCIA_ACTUAL DESC_CAT_ALMACENES ID_CAT_HERRAMIENTAS"));
    filas.clear();
    for (const TFila &f : her.filas)
        filas << f["ID_CAT_HERRAMIENTAS"].toString() + QLatin1Char(':') + f["SELECCIONADO"].toString();
    filas.sort();
    EXPECT_EQ(filas, QStringList({"1:1", "2:0", "5:1"}));
}

INSTANTIATE_TEST_SUITE_P(Motores, KebConsultas, ::testing::Values(INT_PRV_BD_FIREBI, INT_PRV_BD_MARIA), NombreMotor);

// The statements of the dialects without a server here, as text.
TEST(KebConsultasGrabadas, SQLServerYOracle)
{
    struct Caso
    {
        int motor;
        QString concatena, tipo;
    };
    const QString m = QStringLiteral("MARCAS_EQUIV_REPUESTO."), u = QStringLiteral("CAT_UNIDADES_RPTOS_DWOR.");
    const QString desc = u + QStringLiteral("DESC_CAT_UNIDADES_RPTOS_DWOR");
    const QList<Caso> casos{
        {INT_PRV_BD_SQLSRV,
         desc + QStringLiteral("+'(contenido: '+CAST(") + m
             + QStringLiteral("CANT_PST_MARCA_EQUIV_REPUESTO AS nvarchar(20))+' Pza''s)'"),
         QStringLiteral(" CASE TIPO_CAT_REPUESTOS WHEN Cast('C' as nvarchar(1)) THEN Cast('Consumible' as nvarchar(20)) "
                        "ELSE Cast('Repuesto' as nvarchar(20)) END AS TIPO_REPUESTO")},
        {INT_PRV_BD_ORACLE,
         desc + QStringLiteral("||'(contenido: '||TO_CHAR(") + m + QStringLiteral("CANT_PST_MARCA_EQUIV_REPUESTO)||' Pza''s)'"),
         QStringLiteral(" CASE TIPO_CAT_REPUESTOS WHEN Cast('C' as nvarchar2(1)) THEN Cast('Consumible' as nvarchar2(20)) "
                        "ELSE Cast('Repuesto' as nvarchar2(20)) END AS TIPO_REPUESTO")},
    };
    for (const Caso &c : casos) {
        TfrmModDatos datos;
        datos.ActivaGrabacion();
        QString error;
        ASSERT_TRUE(datos.AbreConx(QStringLiteral("srv"), QStringLiteral("inv"), QStringLiteral("u"),
                                   QStringLiteral("c"), c.motor, error))
            << error.toStdString();
        TdtmModDatosSvrKEBComun svr;
        svr.AsignafrmDatos(&datos);
        EXPECT_TRUE(svr.SelMarcasEqv(7, QStringLiteral("Pza's"), error)) << error.toStdString();
        const QString marcas = datos.TextosGrabados().last();
        const QString esperado =
            QStringLiteral("(SELECT CASE    WHEN ") + desc + QStringLiteral(" = 'Pza''s'   THEN ") + desc
            + QStringLiteral("   ELSE ") + c.concatena + QStringLiteral(" END FROM CAT_UNIDADES_RPTOS_DWOR WHERE ") + u
            + QStringLiteral("ID_CAT_UNIDADES_RPTOS_DWOR=") + m
            + QStringLiteral("ID_CAT_UNIDADES_RPTOS_DWOR_PST) AS VALOR, (SELECT IMAGENES.ICO_IMAGEN FROM IMAGENES WHERE "
                             "IMAGENES.ID_IMAGENES=")
            + m + QStringLiteral("ID_IMAGENES) AS IMAGEN FROM MARCAS_EQUIV_REPUESTO WHERE ID_CAT_REPUESTOS = 7");
        EXPECT_TRUE(marcas.startsWith(QStringLiteral("SELECT ") + m + QStringLiteral("ID_MARCAS_EQUIV_REPUESTO, ")))
            << marcas.toStdString();
        EXPECT_TRUE(marcas.trimmed().endsWith(m + QStringLiteral("ID_IMAGENES,") + esperado)) << marcas.toStdString();

        EXPECT_TRUE(svr.SelCatRepuestosJoinAux(-1, error)) << error.toStdString();
        const QString cat = datos.TextosGrabados().last();
        EXPECT_TRUE(cat.contains(QStringLiteral(",") + c.tipo + QStringLiteral(" FROM (((CAT_REPUESTOS LEFT JOIN"))) << cat.toStdString();
        EXPECT_TRUE(cat.trimmed().endsWith(QStringLiteral("WHERE ID_SIS_ESTADOS_REPTO_DWOR <> 3"))) << cat.toStdString();
    }
}

TEST(KebConsultasSinConexion, ErrorClaro)
{
    TdtmModDatosSvrKEBComun svr;
    QString error;
    ASSERT_EQ(frmModDatos, nullptr);
    EXPECT_FALSE(svr.SelKardexExistValuacion(error, true, false, 0, 0, 0, 0));
    EXPECT_EQ(error, QStringLiteral("No hay una conexión abierta con la base de datos."));
    // The panel's figures become zeros.
    const TDBXReaderPtr r = svr.SelInfoRepuesto(1, 1, error);
    ASSERT_TRUE(r) << error.toStdString();
    ASSERT_TRUE(r->Next());
    EXPECT_EQ(r->Valor(2).toDouble(), 0);
}

} // namespace
