#pragma once
#include <QString>

// Language of the user interface, per program file: the program's value in the
// user's settings (group "Locales", the file name as key), else the language file
// DllsLN10.dat beside the program, else Spanish. Codes are "ES", "EN", "PT".

// Settles the program's language (writing it when the program had none, and then
// switching to it; a library file ".so" always switches), and returns the
// installation's code and the active language id ("1" EN, "3" PT, "2" otherwise).
// A settings error raises EQZError after both outputs are set.
void SeleccionaIdioma(const QString &pustArchivo, bool pbolArchivoPrimero, QString &pustIdiomaInstalador,
                      QString &pustIdiomaActivo);
// The program's value; empty when there is none. A settings error raises EQZError.
QString LeeIdiomaRegistro(const QString &pustArchivo);
// The code in the folder's DllsLN10.dat (trimmed, upper case); empty without the file.
QString LeeIdiomaArchivo(const QString &pustCarpeta);
// Raises EQZError when the value cannot be written.
void GuardaIdiomaRegistro(const QString &pustArchivo, const QString &pustCodigo);
// Installs the translations of the code and sets its locale (dates, numbers,
// reading direction); open windows are translated again.
void CambiaIdiomaInterfaz(const QString &pustCodigo);
// Removes the translations CambiaIdiomaInterfaz installed (the end of a library call).
void QuitaIdiomaInterfaz();
// Switches to the language of an active language id ("1" EN, "3" PT, otherwise ES).
void AplicaIdiomaActivo(const QString &pustIdiomaActivo);

#include <QList>
#include <QPointer>

// Texts of a window's widgets that follow the interface language: each one is set in
// the active language at once and again by Retraduce, which the window's
// changeEvent(QEvent::LanguageChange) calls. The sources are marked with QT_TR_NOOP
// in the window's own functions, so that the context is the window's class.
class TTextosTraducibles
{
public:
    explicit TTextosTraducibles(const char *pContexto) : FContexto(pContexto) {}
    // pPropiedad: a text property of the object ("text", "toolTip", "windowTitle", "title",
    // "placeholderText"). Returns the object.
    template <class T> T *Fija(T *pObjeto, const char *pPropiedad, const char *pTexto)
    {
        FijaObjeto(pObjeto, pPropiedad, pTexto);
        return pObjeto;
    }
    void Retraduce() const;

private:
    struct TTexto
    {
        QPointer<QObject> Objeto;
        const char *Propiedad;
        const char *Texto;
    };
    void FijaObjeto(QObject *pObjeto, const char *pPropiedad, const char *pTexto);
    void Aplica(const TTexto &pTexto) const;

    const char *FContexto;
    QList<TTexto> FTextos;
};
