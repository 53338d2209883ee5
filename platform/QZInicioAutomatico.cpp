#include "QZInicioAutomatico.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include "QZArchivoSeguro.h"

namespace QZInicioAutomatico {
namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("QZInicioAutomatico", pTexto); }

QString Archivo(const QString &pustCarpeta, const QString &pustNombre)
{
    return QDir(pustCarpeta).filePath(pustNombre + QStringLiteral(".desktop"));
}

// Escapes of a desktop-entry string value.
QString DesEscapa(const QString &s)
{
    QString r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            r += s[i];
            continue;
        }
        const QChar c = s[++i];
        switch (c.unicode()) {
        case 's': r += u' '; break;
        case 'n': r += u'\n'; break;
        case 't': r += u'\t'; break;
        case 'r': r += u'\r'; break;
        default: r += c;
        }
    }
    return r;
}

// The program of an entry file; empty when the entry is missing, hidden or has no Exec.
QString LeeArchivo(const QString &pustRuta)
{
    QFile f(pustRuta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool enEntrada = false;
    QString exec;
    while (!f.atEnd()) {
        const QString linea = QString::fromUtf8(f.readLine()).trimmed();
        if (linea.startsWith(u'[')) {
            enEntrada = linea == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!enEntrada)
            continue;
        const qsizetype igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString clave = linea.left(igual).trimmed();
        const QString valor = linea.mid(igual + 1).trimmed();
        if (clave == QStringLiteral("Hidden") && valor == QStringLiteral("true"))
            return {};
        if (clave == QStringLiteral("Exec"))
            exec = DesEscapa(valor);
    }
    return ProgramaDeExec(exec);
}
} // namespace

QString CarpetaUsuario()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(QStringLiteral("autostart"));
}

QStringList CarpetasSistema()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList r;
    for (const QString &d : dirs.split(u':', Qt::SkipEmptyParts))
        r << QDir(d).filePath(QStringLiteral("autostart"));
    return r;
}

QString ValorExec(const QString &pustPrograma)
{
    // Quoted argument of the Exec key, then the string escapes of the file.
    QString q = QStringLiteral("\"");
    for (const QChar c : pustPrograma) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            q += u'\\';
        q += c;
    }
    q += u'"';
    q.replace(u'%', QStringLiteral("%%"));
    return q.replace(u'\\', QStringLiteral("\\\\"));
}

QString ProgramaDeExec(const QString &pustValor)
{
    const QString v = pustValor.trimmed();
    QString r;
    if (!v.startsWith(u'"')) {
        r = v.section(u' ', 0, 0);
    } else {
        for (qsizetype i = 1; i < v.size() && v[i] != u'"'; ++i) {
            if (v[i] == u'\\' && i + 1 < v.size())
                ++i;
            r += v[i];
        }
    }
    return r.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

QString Lee(const QString &pustNombre, bool pbolSoloUsuario)
{
    QString r;
    if (!pbolSoloUsuario)
        for (const QString &d : CarpetasSistema())
            if (r.isEmpty())
                r = LeeArchivo(Archivo(d, pustNombre));
    if (pbolSoloUsuario || r.isEmpty())
        r = LeeArchivo(Archivo(CarpetaUsuario(), pustNombre));
    return r;
}

bool Escribe(const QString &pustNombre, const QString &pustPrograma, QString &pustError)
{
    pustError.clear();
    const QString carpeta = CarpetaUsuario();
    if (!QDir().mkpath(carpeta)) {
        pustError = Tr("No se pudo crear la carpeta %1.").arg(carpeta);
        return false;
    }
    const QString texto = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\nTerminal=false\n")
                              .arg(pustNombre, ValorExec(pustPrograma));
    return QZArchivoSeguro::Guarda(Archivo(carpeta, pustNombre), texto.toUtf8(), QZArchivoSeguro::TPermisos::Comunes,
                                   pustError);
}

bool Borra(const QString &pustNombre)
{
    const QString ruta = Archivo(CarpetaUsuario(), pustNombre);
    return !QFile::exists(ruta) || QFile::remove(ruta);
}

} // namespace QZInicioAutomatico
