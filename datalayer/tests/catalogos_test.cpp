#include "catalogos_fixture.h"
#include <QRegularExpression>
#include <QSet>

namespace {

class Catalogos : public CatalogosGlobales {};

QStringList Nombres(const char *pszNombres)
{
    return QString::fromLatin1(pszNombres).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The name order of the lists: by character code, "_" below every digit and
// letter, a name before every longer name it begins.
bool Precede(const QString &a, const QString &b)
{
    auto Rango = [](QChar c) { return c == QLatin1Char('_') ? -1 : int(c.unicode()); };
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return Rango(a[i]) < Rango(b[i]);
    return a.size() < b.size();
}

TEST_F(Catalogos, SizesAndNoNameTwice)
{
    const QList<QPair<QStringList, int>> casos = {
        {*gTablasQZ, 118}, {*gCamposQZ, 611}, {*gTablasKeb, 93},
        {*gCamposKeb, 421}, {*gTablasVrb, 19}, {*gCamposVrb, 122},
    };
    for (const auto &[lista, tamano] : casos) {
        SCOPED_TRACE(lista.first().toStdString());
        EXPECT_EQ(lista.size(), tamano);
        EXPECT_EQ(QSet<QString>(lista.begin(), lista.end()).size(), tamano);
        for (const QString &ustNombre : lista) {
            EXPECT_LE(ustNombre.size(), 30);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z0-9_]+$")).match(ustNombre).hasMatch()) << ustNombre.toStdString();
        }
    }
    for (const QStringList *lista : {static_cast<const QStringList *>(gTablasQZ), static_cast<const QStringList *>(gTablasKeb),
                                     static_cast<const QStringList *>(gTablasVrb)})
        for (const QString &ustNombre : *lista)
            EXPECT_LE(ustNombre.size(), 27) << ustNombre.toStdString();
    EXPECT_EQ(sizeof(TTablasQZ), 1u);
    EXPECT_EQ(sizeof(TCamposQZ), 2u);
    EXPECT_EQ(sizeof(TTablasKeb), 1u);
    EXPECT_EQ(sizeof(TCamposKeb), 2u);
    EXPECT_EQ(sizeof(TTablasVrb), 1u);
    EXPECT_EQ(sizeof(TCamposVrb), 1u);
}

// The identifier of a value is its name, at the position the lists give.
#define CASO_TABLA(cat, E, N, V)                                                   \
    EXPECT_EQ(static_cast<int>(E::N), V) << #N;                                    \
    EXPECT_EQ(cat->GetNombreTablas(E::N), QStringLiteral(#N));                     \
    EXPECT_EQ(cat->EnIndice(QStringLiteral(#N)), V)
#define CASO_CAMPO(cat, E, N, V)                                                   \
    EXPECT_EQ(static_cast<int>(E::N), V) << #N;                                    \
    EXPECT_EQ(cat->GetNombreCampos(E::N), QStringLiteral(#N));                     \
    EXPECT_EQ(cat->EnIndice(QStringLiteral(#N)), V)

TEST_F(Catalogos, NamesAtTheirValues)
{
    CASO_TABLA(gTablasQZ, TTablasQZ, ADJUNTO_LIST, 0);
    CASO_TABLA(gTablasQZ, TTablasQZ, ADJUNTOS, 1);
    CASO_TABLA(gTablasQZ, TTablasQZ, QZ_ISO, 58);
    CASO_TABLA(gTablasQZ, TTablasQZ, QZ_OPCION, 59);
    CASO_TABLA(gTablasQZ, TTablasQZ, NORUT, 60);
    CASO_TABLA(gTablasQZ, TTablasQZ, USUARIOS, 115);
    CASO_TABLA(gTablasQZ, TTablasQZ, USUARIOS_PREFILTROS, 117);
    CASO_TABLA(gTablasKeb, TTablasKeb, ARCHIVOS_ADJUNTOS, 0);
    CASO_TABLA(gTablasKeb, TTablasKeb, DET_SERIES_CTRL_HERR, 21);
    CASO_TABLA(gTablasKeb, TTablasKeb, DETALLE_CONTROL_HERR, 22);
    CASO_TABLA(gTablasKeb, TTablasKeb, QZ_OPCION, 59);
    CASO_TABLA(gTablasKeb, TTablasKeb, OPCIONES_CONF, 61);
    CASO_TABLA(gTablasKeb, TTablasKeb, USUARIOS, 90);
    CASO_TABLA(gTablasKeb, TTablasKeb, VALE_DET, 92);
    CASO_TABLA(gTablasVrb, TTablasVrb, CAT_DEPTOS, 0);
    CASO_TABLA(gTablasVrb, TTablasVrb, OPCIONES_CONF, 10);
    CASO_TABLA(gTablasVrb, TTablasVrb, USUARIOS, 18);

    CASO_CAMPO(gCamposQZ, TCamposQZ, ACTIVIDADES_EN_OT, 0);
    CASO_CAMPO(gCamposQZ, TCamposQZ, ES_QZ_MOBILE, 199);
    CASO_CAMPO(gCamposQZ, TCamposQZ, ID_QZ_OPCION, 349);
    CASO_CAMPO(gCamposQZ, TCamposQZ, ID_NORUT, 350);
    CASO_CAMPO(gCamposQZ, TCamposQZ, WEB_PROVED, 610);
    CASO_CAMPO(gCamposKeb, TCamposKeb, ABREVIATURA_CAT_DIVISAS, 0);
    CASO_CAMPO(gCamposKeb, TCamposKeb, ID_QZ_OPCION, 257);
    CASO_CAMPO(gCamposKeb, TCamposKeb, VINC_SP_KEB, 420);
    CASO_CAMPO(gCamposVrb, TCamposVrb, ACTUAL_TABLA_FOLIOS, 0);
    CASO_CAMPO(gCamposVrb, TCamposVrb, VINC_SP_SOLICITUDES, 121);
}

// Ascending by the rule, except six names whose place the lists fix.
TEST_F(Catalogos, OrderHasOnlyTheSixExceptions)
{
    const QList<QPair<QStringList, QStringList>> casos = {
        {*gTablasQZ, {"QZ_ISO", "QZ_OPCION"}},
        {*gTablasKeb, {"QZ_OPCION"}},
        {*gCamposQZ, {"ES_QZ_MOBILE", "ID_QZ_OPCION"}},
        {*gCamposKeb, {"ID_QZ_OPCION"}},
        {*gTablasVrb, {}},
        {*gCamposVrb, {}},
    };
    for (auto [lista, excepciones] : casos) {
        SCOPED_TRACE(lista.first().toStdString());
        for (const QString &ustNombre : excepciones)
            EXPECT_TRUE(lista.removeOne(ustNombre));
        for (int i = 1; i < lista.size(); ++i)
            EXPECT_TRUE(Precede(lista[i - 1], lista[i])) << lista[i - 1].toStdString() << " / " << lista[i].toStdString();
    }
    EXPECT_TRUE(Precede(QStringLiteral("ADJUNTO_LIST"), QStringLiteral("ADJUNTOS")));
    EXPECT_TRUE(Precede(QStringLiteral("USUARIO_PERMISOS"), QStringLiteral("USUARIOS")));
}

TEST_F(Catalogos, EnIndiceIsExactAndCaseSensitive)
{
    EXPECT_EQ(gTablasQZ->EnIndice(QStringLiteral("USUARIOS")), 115);
    for (const char *pszNombre : {"usuarios", "Usuarios", " USUARIOS", "USUARIOS ", "USUARIO", "", "USUARIOS_"})
        EXPECT_EQ(gTablasQZ->EnIndice(QString::fromLatin1(pszNombre)), -1) << pszNombre;
    EXPECT_EQ(gTablasQZ->EnIndice(QStringLiteral("OPCIONES_CONF")), -1);
    EXPECT_EQ(gTablasKeb->EnIndice(QStringLiteral("OPCIONES_CONF")), 61);
    EXPECT_EQ(gTablasVrb->EnIndice(QStringLiteral("OPCIONES_CONF")), 10);
    EXPECT_EQ(gCamposQZ->EnIndice(QStringLiteral("cc")), -1);
    EXPECT_EQ(gCamposVrb->EnIndice(QStringLiteral("WEB_PROVED")), -1);
}

TEST_F(Catalogos, ValueBeyondTheListRaises)
{
    auto Texto = [](auto f) {
        try {
            f();
        } catch (const EQZError &e) {
            return e.Mensaje();
        }
        return QString();
    };
    const QString ustRango = QStringLiteral("Argument out of range");
    EXPECT_EQ(Texto([] { gTablasQZ->GetNombreTablas(static_cast<TTablasQZ>(118)); }), ustRango);
    EXPECT_EQ(Texto([] { gCamposQZ->GetNombreCampos(static_cast<TCamposQZ>(611)); }), ustRango);
    EXPECT_EQ(Texto([] { gTablasKeb->GetNombreTablas(static_cast<TTablasKeb>(93)); }), ustRango);
    EXPECT_EQ(Texto([] { gCamposKeb->GetNombreCampos(static_cast<TCamposKeb>(421)); }), ustRango);
    EXPECT_EQ(Texto([] { gTablasVrb->GetNombreTablas(static_cast<TTablasVrb>(255)); }), ustRango);
    EXPECT_EQ(Texto([] { gCamposVrb->GetNombreCampos(static_cast<TCamposVrb>(122)); }), ustRango);
}

TEST_F(Catalogos, NamesSharedBetweenSchemas)
{
    auto Conjunto = [](const QStringList &l) { return QSet<QString>(l.begin(), l.end()); };
    const QSet<QString> tq = Conjunto(*gTablasQZ), tk = Conjunto(*gTablasKeb), tv = Conjunto(*gTablasVrb);
    const QSet<QString> tablas = (QSet(tq) & tk) | (QSet(tq) & tv) | (QSet(tk) & tv);
    EXPECT_EQ(tablas, Conjunto(Nombres("CONEXIONES_EXTERNAS SIS_TABLA_FOLIOS USUARIOS USUARIO_CONF_FORMULARIO IMAGENES "
                                       "QZ_OPCION SIS_ARBOL_CAT_AUXILIARES SIS_PROGRAMA_GRUPOS SIS_PROGRAMA_MODULOS "
                                       "SIS_TIPOS_USUARIO USUARIO_GRUPOS_PERMISO USUARIO_PERMISOS LOGO_COMPANIA "
                                       "OPCIONES_CONF SIS_IDIOMAS SIS_PAISES")));
    EXPECT_EQ(gTablasKeb->EnIndice(QStringLiteral("USUARIOS")), 90);

    const QSet<QString> cq = Conjunto(*gCamposQZ), ck = Conjunto(*gCamposKeb), cv = Conjunto(*gCamposVrb);
    EXPECT_EQ(((QSet(cq) & ck) | (QSet(cq) & cv) | (QSet(ck) & cv)).size(), 109);
    EXPECT_EQ((QSet(cq) & ck & cv).size(), 35);
}

int Longitud(const QString &ustFamilia, const char *pszCampo)
{
    const QString ustCampo = QString::fromLatin1(pszCampo);
    int intIndice = -1;
    if (ustFamilia == QLatin1String("QZ") && (intIndice = gCamposQZ->EnIndice(ustCampo)) >= 0)
        return ARR_LONG_CAMPOS_QZ[intIndice];
    if (ustFamilia == QLatin1String("Keb") && (intIndice = gCamposKeb->EnIndice(ustCampo)) >= 0)
        return ARR_LONG_CAMPOS_KEB[intIndice];
    if (ustFamilia == QLatin1String("Vrb") && (intIndice = gCamposVrb->EnIndice(ustCampo)) >= 0)
        return ARR_LONG_CAMPOS_VRB[intIndice];
    return -1;
}

TEST_F(Catalogos, LengthTablesMatchTheirCatalogues)
{
    EXPECT_EQ(ARR_LONG_CAMPOS_QZ.size(), gCamposQZ->size());
    EXPECT_EQ(ARR_LONG_CAMPOS_KEB.size(), gCamposKeb->size());
    EXPECT_EQ(ARR_LONG_CAMPOS_VRB.size(), gCamposVrb->size());
    EXPECT_EQ(ARR_LONG_CAMPOS_QZ[TCamposQZ::NOMBRE_USUARIOS], 400);
    EXPECT_EQ(ARR_LONG_CAMPOS_KEB[TCamposKeb::DESC_EQU_ACT], 100);
}

struct CasoLongitud
{
    const char *pszFamilia;
    const char *pszCampo;
    int intLongitud;
};

TEST_F(Catalogos, TellingLengths)
{
    const CasoLongitud casos[] = {
        // text(50) twice and text(30) in EQUIPO_H; numeric(18) ten times and numeric(9) once
        {"QZ", "CC", 30}, {"QZ", "ID_EQUIPO_H", 9}, {"QZ", "CONCATENA", 300}, {"QZ", "ID_CAT_MO_TIPOHR", 1},
        {"QZ", "ORDEN", 4}, {"QZ", "NOMBRE_USUARIOS", 400}, {"QZ", "CONTRASENA_USUARIOS", 10},
        {"QZ", "PREGUNTA_USUARIOS", 50}, {"QZ", "RESPUESTA_USUARIOS", 50}, {"QZ", "ACTUAL_TABLA_FOLIOS", 18},
        {"QZ", "FC_LECT", 19}, {"QZ", "LECT", 13}, {"QZ", "COSTO", 11}, {"QZ", "DESC_EQU_ACT", 60},
        {"QZ", "DESCL", 3000}, {"QZ", "ADJUNTO", 19}, {"QZ", "ID_CAT_PLAN_UNI", 8}, {"QZ", "ID_NORUT", 9},
        {"QZ", "ID_CONEXIONES_EXTERNAS", 4},
        // the two entries that do not follow the rule
        {"Keb", "DESC_EQU_ACT", 100}, {"Keb", "DESC_SIS_TIPOS_MOVIMIENTO", 40},
        {"Keb", "CONCATENA", 300}, {"Keb", "ID_CONEXIONES_EXTERNAS", 4}, {"Keb", "TIPO_CAMBIO_CAT_DIVISAS", 11},
        {"Keb", "ARCHIVO_ADJUNTO", 19}, {"Keb", "FECHA_INICIAL", 19}, {"Keb", "TIPO_CONTROL_HERRAMIENTAS", 1},
        {"Keb", "MODO_CAT_AUXILIARES", 2}, {"Keb", "ACTUAL_TABLA_FOLIOS", 18},
    };
    for (const CasoLongitud &c : casos)
        EXPECT_EQ(Longitud(QString::fromLatin1(c.pszFamilia), c.pszCampo), c.intLongitud) << c.pszFamilia << " " << c.pszCampo;
}

// The requests lengths as the catalogue Part lists them, grouped by length.
TEST_F(Catalogos, RequestsLengthsWhole)
{
    const QList<QPair<int, const char *>> grupos = {
        {1, "CALC_ABASTECIMIENTO_KEB CONFIRMA_REALIZADO CONSUME_KEB CORREO_AUTOMATICO CORREOENV_USUARIOS ES_ADMINISTRADOR "
            "ES_URGENTE EST_LOG_ACT MOSTRAR_PREFILTROS NOTIFICAR_REPARACION RESPUESTA_1 RESPUESTA_2 RESPUESTA_3 "
            "SSL_CONF_SMTP SSL_VERMODE1 SSL_VERMODE2 SSL_VERMODE3 TIPO_ESTADOS_SOLICITUD TIPO_VALOR_OPCIONES_CONF "
            "TLS_CONF_SMTP"},
        {2, "CODIGO_SIS_PAISES"},
        {4, "AUTTYPE CVE_SIS_IDIOMAS DIAS_SOLICITUD_USUARIOS ID_CAT_DEPTOS ID_CAT_EMPRESAS ID_CONEXIONES_EXTERNAS "
            "ID_CONF_SMTP ID_CVEISO_REPORTEQZ ID_LOGO_COMPANIA ID_SIS_ESTADOS_SOLICITUD ID_SIS_IDIOMAS ID_SIS_PAISES "
            "ID_SIS_TABLA_FOLIOS PROGRAMA_CONECTADO_KEB PROVEEDOR_BD_CONEXIONES SSL_METHOD SSL_VERDEPHT TLS_TYPE"},
        {5, "TELCOD_SIS_PAISES"},
        {9, "ID_ALMACEN_FAV ID_FORMULARIO_PROGRAMA ID_SP_SOLICITUDES ID_USUARIO ID_USUARIO_CONF_FORMULARIO ID_USUARIOS "
            "PUERTO_CONF_SMTP RESOLUCION_ANC_PROGRAMA RESULUCION_ALT_PROGRAMA"},
        {15, "CVE_SP_SOLICITUDES"},
        {18, "ACTUAL_TABLA_FOLIOS ID_ESTADOS_SOLICITUD ID_ESTADOS_SOLICITUD_ACTUAL ID_HIST_CORREO ID_SOLICITUDES "
             "INICIAL_TABLA_FOLIOS MAXIMO_TABLA_FOLIOS MINIMO_TABLA_FOLIOS"},
        {19, "COMENTARIO COMENTARIO_ESTADOS_SOLICITUD DT_TM_INICIO DT_TM_TERMINO FECHA_ESTADOS_SOLICITUD FECHA_INICIAL "
             "FECHA_SP_SOLICITUDES FILTRO_CONF_FORMULARIO FOTO_USUARIOS IMAGEN_ANTES_VRB IMAGEN_LOGO_COMPANIA "
             "MALLA_CONF_FORMULARIO VENTANAS_CONF_FORMULARIO"},
        {20, "USUARIO_CONEXIONES"},
        {30, "CVE_OPCIONES_CONF GRUPO_OPCIONES_CONF"},
        {50, "CAMPO_DESC_SIS_TABLA_FOLIOS CAMPO_ID_SIS_TABLA_FOLIOS DEPARTAMENTO_USUARIOS DESC_USUARIO_CONF_FORMULARIO "
             "GRUPO2_USUARIOS ISO_9000 NOMBRE_TAB_SIS_TABLA_FOLIOS REVISION_ISO TELEFONO_USUARIOS"},
        {60, "CAMPO8 CONTRASENIA_CONEXIONES CORREO DESC_SIS_IDIOMAS DESC_SIS_PAISES NOMBRE_USUARIO_QZ NOMBRE_USUARIOS"},
        {64, "CONTRASENIA_CONF_SMTP CONTRASENIA_USUARIOS"},
        {90, "DESC_SIS_ESTADOS_SOLICITUD"},
        {100, "CORREO_USUARIOS DESC_LOGO_COMPANIA PREGUNTA_USUARIOS RESPUESTA_USUARIOS SERVIDOR_CONF_SMTP USUARIO_CONF_SMTP"},
        {200, "QRCODE SSL_CERTFILE SSL_KEYFILE SSL_ROOTFILE"},
        {250, "DESC_CAT_DEPTOS DESC_CAT_EMPRESAS"},
        {255, "CLAVE_UNICA_BD CLAVE_UNICA_BD_QZ CLAVE_UNICA_BD_VRB DESC_CONEXIONES_EXTERNAS DESC_SOLICITUDES LST_ALMACENES "
              "NOMBRE_BD_CONEXIONES PREGUNTA_1 PREGUNTA_2 PREGUNTA_3 SERVIDOR_BD_CONEXIONES VALOR_OPCIONES_CONF "
              "VINC_SP_SOLICITUDES"},
        {300, "CONCATENA"},
        {500, "LOCALIZACION"},
        {530, "LLAVE_SOLICITUD"},
        {600, "DESTINATARIOS"},
    };
    QSet<QString> vistos;
    for (const auto &[intLongitud, pszNombres] : grupos)
        for (const QString &ustCampo : Nombres(pszNombres)) {
            vistos.insert(ustCampo);
            EXPECT_EQ(Longitud(QStringLiteral("Vrb"), ustCampo.toLatin1().constData()), intLongitud) << ustCampo.toStdString();
        }
    EXPECT_EQ(vistos.size(), 122);
}

} // namespace
