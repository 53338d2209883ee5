#include "modScriptsKEB.h"
#include <QCoreApplication>
#include <QFile>
#include "QZError.h"
#include "QZSettings.h"
#include "modDatosTipos.h"
#include "modRelojScripts.h"
#include "modPaises.h"
#include "modPaquetesKEB.h"

namespace {

// Folder names of the file and picture stores, in the user-interface language.
[[maybe_unused]] const char *const TEXTOS_CARPETAS[] = {
    QT_TRANSLATE_NOOP("modScriptsKEB", "Repuestos"),
    QT_TRANSLATE_NOOP("modScriptsKEB", "Marcas"),
    QT_TRANSLATE_NOOP("modScriptsKEB", "Herramientas"),
};

QString Tr(const char *pchrTexto) { return QCoreApplication::translate("modScriptsKEB", pchrTexto); }

constexpr int INT_ANCHO_COLUMNAS = 100;
constexpr int INT_MAX_CONTRASENIA = 64;
const QString USTR_NULL = QStringLiteral("NULL");

QStringList LeeDatos(const QString &pustArchivo)
{
    QFile f(QStringLiteral(":/keb/") + pustArchivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EQZError(QStringLiteral("No se encontraron los datos del script %1.").arg(pustArchivo));
    QStringList r;
    for (QString linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (linea.endsWith(QLatin1Char('\r')))
            linea.chop(1);
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#')))
            r << linea;
    }
    return r;
}

// A text value of a script line: quotes doubled; nothing that the runner would
// take for the end of a statement or a comment.
QString Texto(const QString &pustValor)
{
    if (pustValor.contains(QLatin1Char(';')) || pustValor.contains(QLatin1String("--")) ||
        pustValor.contains(QLatin1Char('\n')) || pustValor.contains(QLatin1Char('\r')))
        throw EQZError(QStringLiteral("El texto \"%1\" no puede ir en un script de base de datos.").arg(pustValor));
    return QLatin1Char('\'') + QString(pustValor).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

struct TFolio
{
    int intFila = 0;
    QString ustTabla, ustCampoId, ustMaximo, ustCampoDesc;
};

const QList<TFolio> &Folios()
{
    static const QList<TFolio> folios = [] {
        QList<TFolio> r;
        for (const QString &linea : LeeDatos(QStringLiteral("keb_folios.tsv"))) {
            const QStringList c = linea.split(QLatin1Char('\t'));
            if (c.size() != 5)
                throw EQZError(QStringLiteral("Fila de folios inválida: %1").arg(linea));
            r.append({c[0].toInt(), c[1], c[2], c[3], c[4]});
        }
        return r;
    }();
    return folios;
}

int FilaFolio(const QString &pustTabla)
{
    for (const TFolio &f : Folios())
        if (f.ustTabla == pustTabla)
            return f.intFila;
    throw EQZError(QStringLiteral("La tabla %1 no tiene fila de folios.").arg(pustTabla));
}

// Line forms: "partida" (row scripts: the column part broken after a comma,
// counter updates on two lines) and "linea" (permission scripts: the column
// part on one line, counter updates on one line).
enum class TForma { Partida, Linea };

void AgregaInsert(TListaScript &pstl, TForma pForma, const QString &pustTabla, const QStringList &pstlColumnas,
                  const QStringList &pstlValores, const QString &pustComentario = {},
                  const QString &pustFin = QStringLiteral("GO"))
{
    const QString inicio = QStringLiteral("INSERT INTO %1 (").arg(pustTabla);
    if (pForma == TForma::Linea) {
        pstl << inicio + pstlColumnas.join(QLatin1String(", ")) + QLatin1Char(')');
    } else {
        QString linea = inicio;
        for (int i = 0; i < pstlColumnas.size(); ++i) {
            const QString pieza = pstlColumnas[i] + (i + 1 < pstlColumnas.size() ? QStringLiteral(",") : QStringLiteral(")"));
            if (linea == inicio)
                linea += pieza;
            else if (linea.size() + 1 + pieza.size() > INT_ANCHO_COLUMNAS) {
                pstl << linea;
                linea = pieza;
            } else
                linea += QLatin1Char(' ') + pieza;
        }
        pstl << linea;
    }
    QString valores = QStringLiteral("VALUES(") + pstlValores.join(QLatin1String(", ")) + QLatin1Char(')');
    if (!pustComentario.isEmpty())
        valores += QStringLiteral(" -- ") + pustComentario;
    pstl << valores << pustFin;
}

void AgregaContador(TListaScript &pstl, TForma pForma, const QString &pustTabla, qint64 pintValor)
{
    const QString set = QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1").arg(pintValor);
    const QString where = QStringLiteral("WHERE ID_SIS_TABLA_FOLIOS = %1 -- %2").arg(FilaFolio(pustTabla)).arg(pustTabla);
    if (pForma == TForma::Linea)
        pstl << set + QLatin1Char(' ') + where;
    else
        pstl << set << where;
    pstl << QStringLiteral("GO");
}

void AgregaPaises(TListaScript &pstl, int pintDesde, int pintHasta)
{
    const QStringList columnas = {QStringLiteral("ID_SIS_PAISES"), QStringLiteral("ID_SIS_IDIOMAS"),
                                  QStringLiteral("DESC_SIS_PAISES"), QStringLiteral("CODIGO_SIS_PAISES")};
    // The inventory rows follow the requests family's copy of the list.
    for (const TFilaPais &p : ListaPaises(true))
        if (p.intId >= pintDesde && p.intId <= pintHasta)
            AgregaInsert(pstl, TForma::Partida, QStringLiteral("SIS_PAISES"), columnas,
                         {QString::number(p.intId), QString::number(p.intIdioma), Texto(p.ustNombre),
                          Texto(p.ustCodigo)});
}

// Renders a data file of catalogue rows (see keb_comunes1.tsv for its form).
class TGuion
{
public:
    explicit TGuion(int pintProveedor) : FintProveedor(pintProveedor) {}

    void Agrega(TListaScript &pstl, const QString &pustArchivo)
    {
        TForma forma = TForma::Partida;
        for (const QString &linea : LeeDatos(pustArchivo)) {
            const QStringList c = linea.split(QLatin1Char('\t'));
            const QString &orden = c[0];
            if (orden == QLatin1String("@forma")) {
                forma = c.value(1) == QLatin1String("linea") ? TForma::Linea : TForma::Partida;
            } else if (orden == QLatin1String("@tabla")) {
                FustTabla = c.value(1);
                FColumnas.clear();
                FintMaxId = 0;
            } else if (orden == QLatin1String("@columnas")) {
                FColumnas = c.mid(1);
            } else if (orden == QLatin1String("@contador")) {
                AgregaContador(pstl, forma, FustTabla, FintMaxId);
            } else if (orden == QLatin1String("@paises")) {
                FustTabla = QStringLiteral("SIS_PAISES");
                FintMaxId = c.value(2).toInt();
                AgregaPaises(pstl, c.value(1).toInt(), FintMaxId);
            } else {
                AgregaFila(pstl, forma, c, linea);
            }
        }
    }

private:
    QString Valor(const QString &pustCampo, bool pbolTexto) const
    {
        if (pustCampo == QLatin1String("\\N"))
            return USTR_NULL;
        if (pustCampo == QLatin1String("$FECHA"))
            return SQLFechaScript(FintProveedor);
        if (pustCampo == QLatin1String("$CONTRASENIA"))
            return Texto(ContraseniaAdminInicialKEB());
        if (pustCampo.startsWith(QLatin1String("$TR(")) && pustCampo.endsWith(QLatin1Char(')')))
            return Texto(Tr(pustCampo.mid(4, pustCampo.size() - 5).toUtf8().constData()));
        return pbolTexto ? Texto(pustCampo) : pustCampo;
    }

    void AgregaFila(TListaScript &pstl, TForma pForma, const QStringList &pstlCampos, const QString &pustLinea)
    {
        bool porIdioma = false;
        int esperados = 0;
        for (const QString &col : FColumnas) {
            const QString tipo = col.section(QLatin1Char(':'), 1);
            porIdioma = porIdioma || tipo == QLatin1String("idioma");
            esperados += tipo == QLatin1String("t3") ? 3 : tipo == QLatin1String("idioma") ? 0 : 1;
        }
        if (FustTabla.isEmpty() || pstlCampos.size() != esperados)
            throw EQZError(QStringLiteral("Fila inválida en los datos del script: %1").arg(pustLinea));
        FintMaxId = qMax(FintMaxId, pstlCampos[0].toLongLong());
        for (int idioma = 1; idioma <= (porIdioma ? 3 : 1); ++idioma) {
            QStringList columnas, valores;
            QString comentario;
            int campo = 0;
            for (const QString &col : FColumnas) {
                const QString nombre = col.section(QLatin1Char(':'), 0, 0);
                const QString tipo = col.section(QLatin1Char(':'), 1);
                if (tipo == QLatin1String("c")) {
                    comentario = pstlCampos[campo++];
                    continue;
                }
                columnas << nombre;
                if (tipo == QLatin1String("idioma"))
                    valores << QString::number(idioma);
                else if (tipo == QLatin1String("t3")) {
                    valores << Valor(pstlCampos[campo + idioma - 1], true);
                    campo += 3;
                } else
                    valores << Valor(pstlCampos[campo++], tipo == QLatin1String("t"));
            }
            AgregaInsert(pstl, pForma, FustTabla, columnas, valores, comentario);
        }
    }

    int FintProveedor;
    QString FustTabla;
    QStringList FColumnas;
    qint64 FintMaxId = 0;
};

void AgregaIndices(TListaScript &pstl)
{
    for (const QString &linea : LeeDatos(QStringLiteral("keb_indices.tsv")))
        pstl << linea << QStringLiteral("GO");
}

// The pack rows: every known pack, applied today.
void AgregaPaquetes(TListaScript &pstl, int pintProveedor)
{
    const QStringList columnas = {QStringLiteral("CVE_SP_KEB"), QStringLiteral("FECHA_SP_KEB"),
                                  QStringLiteral("VINC_SP_KEB")};
    for (int n = 0; n < PAQUETES_KEB; ++n)
        AgregaInsert(pstl, TForma::Partida, QStringLiteral("SP_KEB"), columnas,
                     {Texto(QString::fromUtf8(ARR_PAQUETES_KEB[n])), SQLFechaScript(pintProveedor),
                      Texto(QString::fromUtf8(ARR_DESC_PAQUETES_KEB[n]))});
}

TListaScript DatosFamilia(int pintProveedor, const QString &pustArchivo, bool pbolInventario)
{
    TListaScript r;
    TGuion guion(pintProveedor);
    guion.Agrega(r, pustArchivo);
    AgregaPaquetes(r, pintProveedor);
    ScriptPermisosKEB(r, pbolInventario);
    ScriptGruposProgramaKEB(r, pbolInventario);
    AgregaIndices(r);
    return r;
}

} // namespace

QString ContraseniaAdminInicialKEB()
{
    const QString clave = QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_KEB);
    if (!TQZInstalacion::Existe(clave))
        throw EQZError(Tr("La configuración de la instalación no tiene la contraseña inicial del administrador."));
    const QString contrasenia = TQZInstalacion::Texto(clave);
    if (contrasenia.toUcs4().size() > INT_MAX_CONTRASENIA)
        throw EQZError(Tr("La contraseña inicial del administrador tiene más de 64 caracteres."));
    if (contrasenia.contains(QLatin1Char(';')) || contrasenia.contains(QLatin1String("--")) ||
        contrasenia.contains(QLatin1Char('\n')) || contrasenia.contains(QLatin1Char('\r')))
        throw EQZError(Tr("La contraseña inicial del administrador no puede contener \";\", \"--\" ni saltos de línea."));
    return contrasenia;
}

bool ValidaContraseniaAdminKEB(QString &pustError)
{
    return QZCapturaError(pustError, [] { ContraseniaAdminInicialKEB(); });
}

TListaScript ScriptDatosComunesKEB1()
{
    TListaScript r;
    const QStringList columnas = {QStringLiteral("ID_SIS_TABLA_FOLIOS"), QStringLiteral("INICIAL_TABLA_FOLIOS"),
                                  QStringLiteral("MINIMO_TABLA_FOLIOS"), QStringLiteral("MAXIMO_TABLA_FOLIOS"),
                                  QStringLiteral("ACTUAL_TABLA_FOLIOS"), QStringLiteral("NOMBRE_TAB_SIS_TABLA_FOLIOS"),
                                  QStringLiteral("CAMPO_ID_SIS_TABLA_FOLIOS"), QStringLiteral("CAMPO_DESC_SIS_TABLA_FOLIOS")};
    for (const TFolio &f : Folios())
        AgregaInsert(r, TForma::Partida, QStringLiteral("SIS_TABLA_FOLIOS"), columnas,
                     {QString::number(f.intFila), QStringLiteral("1"), QStringLiteral("1"), f.ustMaximo,
                      QStringLiteral("0"), Texto(f.ustTabla), Texto(f.ustCampoId),
                      f.ustCampoDesc.isEmpty() ? USTR_NULL : Texto(f.ustCampoDesc)},
                     f.ustTabla + QLatin1Char('.') + f.ustCampoId, QStringLiteral(";"));
    AgregaContador(r, TForma::Partida, QStringLiteral("SIS_TABLA_FOLIOS"), Folios().size());
    TGuion(-1).Agrega(r, QStringLiteral("keb_comunes1.tsv"));
    return r;
}

TListaScript ScriptDatosComunesKEB2()
{
    TListaScript r;
    TGuion(-1).Agrega(r, QStringLiteral("keb_comunes2.tsv"));
    return r;
}

TListaScript ScriptDatosKEB(int pintProveedor)
{
    return DatosFamilia(pintProveedor, QStringLiteral("keb_datos_keb.tsv"), true);
}

TListaScript ScriptDatosDWO(int pintProveedor)
{
    return DatosFamilia(pintProveedor, QStringLiteral("keb_datos_dwo.tsv"), false);
}

bool ScriptPermisosKEB(TListaScript &pstlLista, bool pbolInventario)
{
    TGuion(-1).Agrega(pstlLista, QStringLiteral("keb_permisos.tsv"));
    struct TModulo
    {
        int intId;
        QString ustNombres[3];
        QString ustPermisos[3];
    };
    QList<TModulo> propios, comunes;
    const QString familia = pbolInventario ? QStringLiteral("inventario") : QStringLiteral("herramientas");
    for (const QString &linea : LeeDatos(QStringLiteral("keb_modulos.tsv"))) {
        const QStringList c = linea.split(QLatin1Char('\t'));
        if (c.size() != 8)
            throw EQZError(QStringLiteral("Fila de módulos inválida: %1").arg(linea));
        const TModulo m{c[0].toInt(), {c[2], c[3], c[4]}, {c[5], c[6], c[7]}};
        if (c[1] == familia)
            propios << m;
        else if (c[1] == QLatin1String("ambos"))
            comunes << m;
    }
    const QList<TModulo> modulos = propios + comunes;
    int maxModulo = 0;
    for (const TModulo &m : modulos) {
        for (int idioma = 1; idioma <= 3; ++idioma)
            AgregaInsert(pstlLista, TForma::Linea, QStringLiteral("SIS_PROGRAMA_MODULOS"),
                         {QStringLiteral("ID_SIS_PROGRAMA_MODULOS"), QStringLiteral("ID_SIS_IDIOMAS"),
                          QStringLiteral("DESC_SIS_PROGRAMA_MODULOS"), QStringLiteral("ORDEN_SIS_PROGRAMA_MODULOS"),
                          QStringLiteral("COMENT_SIS_PROGRA_MODULOS")},
                         {QString::number(m.intId), QString::number(idioma), Texto(m.ustNombres[idioma - 1]),
                          QString::number(m.intId), USTR_NULL});
        maxModulo = qMax(maxModulo, m.intId);
    }
    AgregaContador(pstlLista, TForma::Linea, QStringLiteral("SIS_PROGRAMA_MODULOS"), maxModulo);
    // Group permissions stand on one line each; their ids follow from group and module.
    int maxPermiso = 0;
    for (const QList<TModulo> *bloque : {&propios, &comunes})
        for (int grupo = 1; grupo <= 3; ++grupo)
            for (const TModulo &m : *bloque) {
                const int id = m.intId <= 20 ? 20 * (grupo - 1) + m.intId : 60 + grupo;
                const QString &p = m.ustPermisos[grupo - 1];
                if (p.size() != 4)
                    throw EQZError(QStringLiteral("Permisos inválidos del módulo %1.").arg(m.intId));
                pstlLista << QStringLiteral("INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, "
                                            "ID_USUARIO_GRUPOS_PERMISO, ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, "
                                            "PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) "
                                            "VALUES(%1, NULL, %2, %3, %4, %5, %6, %7)")
                                 .arg(id)
                                 .arg(grupo)
                                 .arg(m.intId)
                                 .arg(p[0])
                                 .arg(p[1])
                                 .arg(p[2])
                                 .arg(p[3])
                          << QStringLiteral("GO");
                maxPermiso = qMax(maxPermiso, id);
            }
    AgregaContador(pstlLista, TForma::Linea, QStringLiteral("USUARIO_PERMISOS"), maxPermiso);
    return true;
}

bool ScriptGruposProgramaKEB(TListaScript &pstlLista, bool pbolInventario)
{
    Q_UNUSED(pbolInventario)
    TGuion(-1).Agrega(pstlLista, QStringLiteral("keb_grupos_programa.tsv"));
    return true;
}

QString SQLFechaScriptDia(int pintProveedor, const QDate &pFecha)
{
    const auto d = [&] { return QStringLiteral("'%1'").arg(pFecha.toString(QStringLiteral("yyyy-MM-dd"))); };
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
        return QStringLiteral("CONVERT(DATETIME,%1,102)").arg(d());
    case INT_PRV_BD_ORACLE:
        return QStringLiteral("TO_DATE(%1, 'yyyy-mm-dd')").arg(d());
    case INT_PRV_BD_FIREBI:
        return QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(d());
    case INT_PRV_BD_ACCESS:
        return QStringLiteral("DATE()");
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return QStringLiteral("STR_TO_DATE(%1, '%Y-%m-%d')").arg(d());
    default:
        return QStringLiteral("''");
    }
}

QString SQLFechaScript(int pintProveedor)
{
    switch (pintProveedor) {
    case INT_PRV_BD_SQLSRV:
    case INT_PRV_BD_ORACLE:
    case INT_PRV_BD_FIREBI:
    case INT_PRV_BD_MARIA:
    case INT_PRV_BD_MYSQL:
    case INT_PRV_QZ_CLOUD:
        return SQLFechaScriptDia(pintProveedor, AhoraScripts().date());
    default:
        // No clock for the engines without a date text.
        return SQLFechaScriptDia(pintProveedor, {});
    }
}
