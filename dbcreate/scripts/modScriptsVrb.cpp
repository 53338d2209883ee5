#include "modScriptsVrb.h"
#include <QCoreApplication>
#include "EstructuraNuevaBD.h"
#include "QZError.h"
#include "QZSettings.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modEncuestaVrb.h"
#include "modFilasDatos.h"
#include "modPaises.h"
#include "modPaquetesVrb.h"
#include "modRelojScripts.h"
#include "modScriptsNuevaBD.h"

namespace {

QString Tr(const char *pchrTexto) { return QCoreApplication::translate("modScriptsVrb", pchrTexto); }

const QString FIN = QStringLiteral(";");

// Counter of a folio row on two lines (SET, WHERE with an optional comment) and ";".
void AgregaContador(TListaScript &pstl, qint64 pintValor, int pintFolio, const QString &pustComentario = {})
{
    pstl << QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1").arg(pintValor)
         << QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = %1").arg(pintFolio)
                + (pustComentario.isEmpty() ? QString() : QStringLiteral(" -- ") + pustComentario)
         << FIN;
}

void AgregaFolios(TListaScript &pstl)
{
    const QList<QStringList> filas = LeeFilasDatos(QStringLiteral("vrb_folios.tsv"), 5);
    for (qsizetype i = 0; i < filas.size(); ++i) {
        const QStringList &f = filas.at(i);
        const bool bolUltima = i + 1 == filas.size();
        pstl << QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                               "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                               "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, CAMPO_DESC_SIS_TABLA_FOLIOS)")
             << QStringLiteral("VALUES (%1, 1, 1, %2, 0, %3, %4, %5)")
                        .arg(f[0], f[4], SQLTexto(f[1]), SQLTexto(f[2]), SQLTexto(f[3]))
                    + (bolUltima ? QString() : QStringLiteral(" -- ") + f[1])
             << (bolUltima ? QStringLiteral("GO") : FIN);
    }
    AgregaContador(pstl, 13, 12, QStringLiteral("SIS_TABLA_FOLIOS"));
}

void AgregaPaquetes(TListaScript &pstl, int pintProveedor)
{
    for (int n = 1; n <= PAQUETES_VRB; ++n)
        pstl << QStringLiteral("INSERT INTO SP_SOLICITUDES (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES, "
                               "FECHA_SP_SOLICITUDES, VINC_SP_SOLICITUDES)")
             << QStringLiteral("VALUES (%1, %2, %3, %4)")
                    .arg(QString::number(n), SQLTexto(QString::fromUtf8(ARR_PAQUETES_VRB[n - 1])),
                         SQLFechaScript(pintProveedor, AhoraScripts()),
                         SQLTexto(QString::fromUtf8(ARR_DESC_PAQUETES_VRB[n - 1])))
             << FIN;
    // The pack table's counter holds the number of the next pack.
    pstl << QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 WHERE ID_SIS_TABLA_FOLIOS = 16;")
                .arg(PAQUETES_VRB + 1);
}

void AgregaIdiomas(TListaScript &pstl)
{
    for (const QStringList &f : LeeFilasDatos(QStringLiteral("vrb_idiomas.tsv"), 3))
        pstl << QStringLiteral("INSERT INTO SIS_IDIOMAS (ID_SIS_IDIOMAS, CVE_SIS_IDIOMAS, DESC_SIS_IDIOMAS)")
             << QStringLiteral("VALUES (%1, %2, %3)").arg(f[0], SQLTexto(f[1]), SQLTexto(f[2])) << FIN;
    AgregaContador(pstl, 3, 10, QStringLiteral("SIS_IDIOMAS"));
}

void AgregaUsuarios(TListaScript &pstl)
{
    TDatosAdminVrb datos;
    QString ustError;
    if (!DatosAdminVrb(datos, ustError))
        throw EQZError(ustError);
    for (int intIdioma = 1; intIdioma <= 3; ++intIdioma)
        pstl << QStringLiteral("INSERT INTO USUARIOS (ID_USUARIOS, ID_SIS_IDIOMAS, NOMBRE_USUARIOS, "
                               "CONTRASENIA_USUARIOS, ES_ADMINISTRADOR,")
             << QStringLiteral("CORREO_USUARIOS, TELEFONO_USUARIOS, DEPARTAMENTO_USUARIOS, FOTO_USUARIOS, "
                               "DIAS_SOLICITUD_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS, "
                               "GRUPO2_USUARIOS, CORREOENV_USUARIOS)")
             << QStringLiteral("VALUES (1, %1, 'Administrador', %2, 1, %3, '', '', NULL, 20, %4, %5, '', 0)")
                    .arg(QString::number(intIdioma), SQLTexto(datos.ustContrasenia), SQLTexto(datos.ustCorreo),
                         SQLTexto(datos.ustPregunta), SQLTexto(datos.ustRespuesta))
             << FIN;
    AgregaContador(pstl, 1, 15, QStringLiteral("USUARIOS"));
}

void AgregaPaises(TListaScript &pstl, int pintDesde, int pintHasta)
{
    for (const TFilaPais &p : ListaPaises(true))
        if (p.intId >= pintDesde && p.intId <= pintHasta)
            pstl << QStringLiteral("INSERT INTO SIS_PAISES (ID_SIS_PAISES, ID_SIS_IDIOMAS, DESC_SIS_PAISES, "
                                   "CODIGO_SIS_PAISES)")
                 << QStringLiteral("VALUES (%1, %2, %3, %4)")
                        .arg(QString::number(p.intId), QString::number(p.intIdioma), SQLTexto(p.ustNombre),
                             SQLTexto(p.ustCodigo))
                 << FIN;
}

void AgregaEstados(TListaScript &pstl)
{
    const QList<QStringList> filas = LeeFilasDatos(QStringLiteral("vrb_estados.tsv"), 4);
    for (int intIdioma = 1; intIdioma <= 3; ++intIdioma)
        for (const QStringList &f : filas)
            pstl << QStringLiteral("INSERT INTO SIS_ESTADOS_SOLICITUD (ID_SIS_ESTADOS_SOLICITUD, ID_SIS_IDIOMAS, "
                                   "DESC_SIS_ESTADOS_SOLICITUD)")
                 << QStringLiteral("VALUES (%1, %2, %3)").arg(f[0], QString::number(intIdioma), SQLTexto(f[intIdioma]))
                 << FIN;
    AgregaContador(pstl, 14, 9);
}

// One administrator setting: present, at most pintAncho characters, fit for a script line.
bool LeeAjusteAdmin(const char *pchrClave, int pintAncho, QString &pustValor, QString &pustError)
{
    const QString ustClave = QString::fromLatin1(pchrClave);
    if (!TQZInstalacion::Existe(ustClave)) {
        pustError = Tr("No se encontró el ajuste %1 de la instalación (administrador de solicitudes).").arg(ustClave);
        return false;
    }
    const QString ustValor = TQZInstalacion::Texto(ustClave);
    if (ustValor.size() > pintAncho) {
        pustError = Tr("El ajuste %1 de la instalación tiene más de %2 caracteres.").arg(ustClave).arg(pintAncho);
        return false;
    }
    if (!AjusteValidoEnScript(ustValor)) {
        pustError = Tr("El ajuste %1 de la instalación contiene caracteres no permitidos (\";\", \"--\" o de "
                       "control).")
                        .arg(ustClave);
        return false;
    }
    pustValor = ustValor;
    return true;
}

struct TOpcionVrb
{
    const char *grupo;
    const char *llave;
    const char *valor[3]; // languages 1, 2, 3; nullptr: NULL
    bool bolTexto;        // quoted
};

} // namespace

TListaScript ScriptTablasVrbSQLServer() { return LineasEstructuraVrb(TDialectoEstructura::deSQLServer, 0); }
TListaScript ScriptTablasVrbOracle() { return LineasEstructuraVrb(TDialectoEstructura::deOracle, 0); }
TListaScript ScriptTablasVrbFirebird() { return LineasEstructuraVrb(TDialectoEstructura::deFirebird, 0); }
TListaScript ScriptTablasVrbMariaDB() { return ScriptTablasVrbMySQL(); }
TListaScript ScriptTablasVrbMySQL() { return LineasEstructuraVrb(TDialectoEstructura::deMySQL, 0); }

bool ScriptTablasVrb(int pintProveedor, TListaScript &pLista)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        pLista = ScriptTablasVrbSQLServer();
        return true;
    case INT_PRV_BD_ORACLE:
        pLista = ScriptTablasVrbOracle();
        return true;
    case INT_PRV_BD_FIREBI:
        pLista = ScriptTablasVrbFirebird();
        return true;
    case INT_PRV_BD_MARIA:
        pLista = ScriptTablasVrbMariaDB();
        return true;
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        pLista = ScriptTablasVrbMySQL();
        return true;
    default:
        return false;
    }
}

TListaScript ScriptDatosVrb1(int pintProveedor)
{
    TListaScript lstScript;
    AgregaFolios(lstScript);
    AgregaPaquetes(lstScript, pintProveedor);
    AgregaIdiomas(lstScript);
    AgregaUsuarios(lstScript);
    AgregaPaises(lstScript, 1, 55);
    return lstScript;
}

TListaScript ScriptDatosVrb2()
{
    TListaScript lstScript;
    AgregaPaises(lstScript, 56, 237);
    AgregaContador(lstScript, 237, 11, QStringLiteral("SIS_PAISES"));
    AgregaEstados(lstScript);
    return lstScript;
}

TListaScript ScriptOpcionesVrb(int pintProveedor, const QString &pustNombreBD, QString &pustError)
{
    Q_UNUSED(pintProveedor);
    Q_UNUSED(pustNombreBD);
    pustError.clear();
    QList<TOpcionVrb> opciones = {
        {"EMPRESA", "NOMBRE_EMPRESA", {nullptr, nullptr, nullptr}, false},
        {"EMPRESA", "DEPARTAMENTO", {nullptr, nullptr, nullptr}, false},
        {"GENERAL", "MOST_BD_NVA", {"1", "1", "1"}, false},
    };
    for (const TOpcionEncuestaVrb &e : ARR_OPCIONES_ENCUESTA_VRB)
        opciones.append({GRUPO_ENCUESTA_VRB, e.llave, {e.valor[0], e.valor[1], e.valor[2]}, e.bolTexto});
    TListaScript lista;
    for (const TOpcionVrb &o : opciones) {
        for (int idioma = 1; idioma <= 3; ++idioma) {
            const char *valor = o.valor[idioma - 1];
            const QString ustValor = !valor     ? QStringLiteral("NULL")
                                     : o.bolTexto ? QuotedStr(QString::fromUtf8(valor))
                                                  : QString::fromLatin1(valor);
            lista << QStringLiteral("INSERT INTO OPCIONES_CONF (GRUPO_OPCIONES_CONF, CVE_OPCIONES_CONF, "
                                    "ID_SIS_IDIOMAS, VALOR_OPCIONES_CONF, TIPO_VALOR_OPCIONES_CONF)")
                  << QStringLiteral("VALUES ('%1', '%2', %3, %4, 'C')")
                         .arg(QLatin1String(o.grupo), QLatin1String(o.llave), QString::number(idioma), ustValor)
                  << QStringLiteral("GO");
        }
    }
    return lista;
}

bool DatosAdminVrb(TDatosAdminVrb &pDatos, QString &pustError)
{
    pustError.clear();
    TDatosAdminVrb datos;
    // Widths of CONTRASENIA_USUARIOS, PREGUNTA_USUARIOS, RESPUESTA_USUARIOS and CORREO_USUARIOS.
    if (!LeeAjusteAdmin(CLAVE_CONTRASENIA_ADMIN_VRB, 64, datos.ustContrasenia, pustError)
        || !LeeAjusteAdmin(CLAVE_PREGUNTA_ADMIN_VRB, 100, datos.ustPregunta, pustError)
        || !LeeAjusteAdmin(CLAVE_RESPUESTA_ADMIN_VRB, 100, datos.ustRespuesta, pustError)
        || !LeeAjusteAdmin(CLAVE_CORREO_ADMIN_VRB, 100, datos.ustCorreo, pustError))
        return false;
    pDatos = datos;
    return true;
}
