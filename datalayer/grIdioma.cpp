/*
 * Chooses the interface language of a program and switches the running application to it.
 * SeleccionaIdioma settles the code from the user's settings, the language file or the Spanish
 * default, and turns it into the id its callers use. CambiaIdiomaInterfaz does the switch: it
 * replaces the two translators held in the global pointers and sets the default locale that a
 * plain QLocale() reads. TTextosTraducibles keeps the source texts of widgets so that they can be
 * set again after a switch.
 */
#include "grIdioma.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>
#include <QUrl>
#include "QZError.h"
#include "QZSettings.h"

namespace {

// The application owns the translators and deletes them when it ends; these pointers then become
// null, so QuitaTraductor cannot delete one twice.
QPointer<QTranslator> gTraductorQZ;
QPointer<QTranslator> gTraductorQt;

// One key per program; "/" would open a settings group, so the name is escaped.
QString ClaveIdioma(const QString &pustArchivo)
{
    return QStringLiteral("Locales/") + QString::fromLatin1(QUrl::toPercentEncoding(pustArchivo));
}

void RevisaAjustes(const QSettings &pAjustes)
{
    if (pAjustes.status() != QSettings::NoError)
        throw EQZError(QCoreApplication::translate("grIdioma", "No se pudo leer o escribir el idioma en %1.")
                           .arg(pAjustes.fileName()));
}

QLocale LocaleDeCodigo(const QString &pustCodigo) { return QLocale(pustCodigo.trimmed().toLower()); }

// QLocale answers an unknown code with the C locale instead of failing, so that result means the
// code does not exist.
bool ExisteLocale(const QString &pustCodigo)
{
    const QLocale::Language idioma = LocaleDeCodigo(pustCodigo).language();
    return idioma != QLocale::C && idioma != QLocale::AnyLanguage;
}

void QuitaTraductor(QPointer<QTranslator> &pTraductor)
{
    if (pTraductor) {
        QCoreApplication::removeTranslator(pTraductor);
        delete pTraductor;
    }
}

// The translator, installed, or none when the code has no translation.
QTranslator *InstalaTraductor(const QString &pustArchivo)
{
    auto traductor = new QTranslator(QCoreApplication::instance());
    if (traductor->load(pustArchivo) && QCoreApplication::installTranslator(traductor))
        return traductor;
    delete traductor;
    return nullptr;
}

} // namespace

QString LeeIdiomaRegistro(const QString &pustArchivo)
{
    QSettings ajustes(TQZUsuario::RutaArchivo(), QSettings::IniFormat);
    const QString ustValor = ajustes.value(ClaveIdioma(pustArchivo)).toString();
    RevisaAjustes(ajustes);
    return ustValor;
}

void GuardaIdiomaRegistro(const QString &pustArchivo, const QString &pustCodigo)
{
    QSettings ajustes(TQZUsuario::RutaArchivo(), QSettings::IniFormat);
    ajustes.setValue(ClaveIdioma(pustArchivo), pustCodigo);
    // Writes now, so that a failure shows in the status read on the next line; otherwise it would
    // surface after the check.
    ajustes.sync();
    RevisaAjustes(ajustes);
}

QString LeeIdiomaArchivo(const QString &pustCarpeta)
{
    QFile archivo(QDir(pustCarpeta).filePath(QStringLiteral("DllsLN10.dat")));
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll()).trimmed().toUpper();
}

void CambiaIdiomaInterfaz(const QString &pustCodigo)
{
    const QString ustCodigo = pustCodigo.trimmed().toLower();
    const QLocale locale = LocaleDeCodigo(ustCodigo);
    if (QCoreApplication::instance()) {
        // The old pair goes first: a translator still installed would go on answering for texts
        // the new one lacks.
        QuitaTraductor(gTraductorQZ);
        QuitaTraductor(gTraductorQt);
        // The texts of the code are the Spanish ones: Spanish needs no file of ours.
        gTraductorQZ = InstalaTraductor(QStringLiteral(":/qz/idiomas/qz_") + ustCodigo + QStringLiteral(".qm"));
        gTraductorQt = InstalaTraductor(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_")
                                        + ustCodigo + QStringLiteral(".qm"));
    }
    QLocale::setDefault(locale);
    // A program without a graphical interface has no layout direction, and the cast gives null
    // there.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale.textDirection());
}

void AplicaIdiomaActivo(const QString &pustIdiomaActivo)
{
    CambiaIdiomaInterfaz(pustIdiomaActivo == QLatin1String("1")   ? QStringLiteral("EN")
                         : pustIdiomaActivo == QLatin1String("3") ? QStringLiteral("PT")
                                                                    : QStringLiteral("ES"));
}

void QuitaIdiomaInterfaz()
{
    QuitaTraductor(gTraductorQZ);
    QuitaTraductor(gTraductorQt);
}

void SeleccionaIdioma(const QString &pustArchivo, bool pbolArchivoPrimero, QString &pustIdiomaInstalador,
                      QString &pustIdiomaActivo)
{
    const QString ustArchivo = LeeIdiomaArchivo(QFileInfo(pustArchivo).absolutePath());
    QString ustCodigo;
    // Runs on both ways out, so the outputs are set before an exception leaves. An unrecognised
    // code gives id 2.
    auto devuelve = [&] {
        pustIdiomaInstalador = ustArchivo.trimmed();
        if (ustCodigo == QLatin1String("PT"))
            pustIdiomaActivo = QStringLiteral("3");
        else if (ustCodigo == QLatin1String("EN"))
            pustIdiomaActivo = QStringLiteral("1");
        else
            pustIdiomaActivo = QStringLiteral("2");
    };
    try {
        ustCodigo = LeeIdiomaRegistro(pustArchivo);
        if (ustCodigo.isEmpty()) {
            if (pbolArchivoPrimero)
                ustCodigo = ustArchivo;
            if (ustCodigo.isEmpty())
                ustCodigo = QStringLiteral("ES");
            // A known code in the file wins whatever pbolArchivoPrimero says. The flag matters for
            // an unknown one: XX in the file is stored as XX with it and as ES without it.
            if (!ustArchivo.isEmpty() && ExisteLocale(ustArchivo))
                ustCodigo = ustArchivo;
            GuardaIdiomaRegistro(pustArchivo, ustCodigo);
            CambiaIdiomaInterfaz(ustCodigo);
        }
        if (pustArchivo.toLower().endsWith(QLatin1String(".so")))
            CambiaIdiomaInterfaz(ustCodigo);
    } catch (...) {
        devuelve();
        throw;
    }
    devuelve();
}

void TTextosTraducibles::FijaObjeto(QObject *pObjeto, const char *pPropiedad, const char *pTexto)
{
    // Property names are compared by content, since equal literals may have different addresses.
    // Setting the same property again replaces its text instead of adding an entry; pointers are
    // kept, so the texts must outlive this object.
    for (TTexto &t : FTextos)
        if (t.Objeto == pObjeto && qstrcmp(t.Propiedad, pPropiedad) == 0) {
            t.Texto = pTexto;
            Aplica(t);
            return;
        }
    FTextos.append({pObjeto, pPropiedad, pTexto});
    Aplica(FTextos.last());
}

void TTextosTraducibles::Aplica(const TTexto &pTexto) const
{
    // A widget deleted meanwhile leaves a null pointer and is skipped.
    if (pTexto.Objeto)
        pTexto.Objeto->setProperty(pTexto.Propiedad, QCoreApplication::translate(FContexto, pTexto.Texto));
}

void TTextosTraducibles::Retraduce() const
{
    for (const TTexto &t : FTextos)
        Aplica(t);
}
