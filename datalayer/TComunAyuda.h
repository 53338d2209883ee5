#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include "grConst.h"

class QUrl;
class QWidget;

using TOnAsignaFormularioEvent = std::function<void(int pintFormulario)>;

// The online help of a form: looks its page up in the help database and opens it in the
// default browser.
class TComunAyuda : public QObject
{
    Q_OBJECT
public:
    explicit TComunAyuda(QObject *pPropietario = nullptr);

    QString ArchivoBusqXML() const { return FArchBusqXML; }
    // The empty index while IdFormulario is -1.
    TIndiceAyuda IndiceAyuda() const;
    void AsignaIndiceAyuda(const TIndiceAyuda &pIndice);
    int IdFormulario() const { return FIdFormulario; }
    void AsignaIdFormulario(int pintIdFormulario);
    TOnAsignaFormularioEvent OnAsignaFormulario;

    // Opens the help page of the form; the arguments are not used. False when no page
    // could be opened. In "SysQZ" mode an unregistered form throws EQZError.
    bool AbreAyuda(const QString &pustRuta = {}, const QString &pustArchBusquedaXML = {});

    static QString SQLAyudaForma(const TIndiceAyuda &pIndice, const QString &pustUrlBase);
    static QString SQLAyudaGeneral(const QString &pustUrlBase);
    static QString TextoNoAsignada(const QString &pustForma);
    static QString TextoNoDadoDeAlta(const QString &pustForma);

    // Seams: how an address is opened (QDesktopServices::openUrl) and whether the host
    // program runs in "SysQZ" mode (its first argument). Empty restores the default.
    static void AsignaAbreUrl(std::function<bool(const QUrl &)> pAbre);
    static void AsignaModoSysQZ(std::function<bool()> pModo);

private:
    QString URLAyuda();

    int FIdFormulario = -1;
    TIndiceAyuda FIndiceAyuda;
    QString FArchBusqXML;
};

// Index of a form: the program index and the form's object name; the empty index
// without a form.
void AsignaIndiceAyuda(const QObject *pForma, int pintIndicePrograma, TIndiceAyuda &pIndice);
