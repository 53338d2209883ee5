#include "grFuncLogin.h"
#include <QApplication>
#include <QCoreApplication>
#include <QLibrary>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include "Garvinol.h"
#include "QZError.h"
#include "modConstLogin.h"

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("grFuncLogin", pTexto); }

// What existed before the call, to free what the library left behind: its code goes
// away with the unload.
class TRestos
{
public:
    explicit TRestos(QWidget *pPadre) : FPadre(pPadre)
    {
        if (FPadre)
            for (QObject *o : FPadre->findChildren<QObject *>())
                FAntes.insert(o);
        for (QWidget *w : QApplication::topLevelWidgets())
            FAntes.insert(w);
    }
    void Libera()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QObject>> nuevos;
        if (FPadre)
            for (QObject *o : FPadre->findChildren<QObject *>(Qt::FindDirectChildrenOnly))
                if (!FAntes.contains(o))
                    nuevos << o;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!FAntes.contains(w) && w != FPadre)
                nuevos << w;
        for (const QPointer<QObject> &o : nuevos)
            delete o.data();
        // Children added to objects that were there before.
        if (FPadre)
            for (QObject *o : FPadre->findChildren<QObject *>())
                if (!FAntes.contains(o))
                    nuevos << o;
        for (const QPointer<QObject> &o : nuevos)
            delete o.data();
    }

private:
    QPointer<QWidget> FPadre;
    QSet<QObject *> FAntes;
};
} // namespace

QString RutaGarvinol()
{
    return gDatConfLogIn.ustRutaExe + QStringLiteral("libGarvinol.so");
}

bool AgregaBD(TTipoPadre pSistPadre, TQZStyle pEstilo, QWidget *pPadre, qint32 &pintIdNuevo, qint16 &pintTipoBD,
              QString *pustFalta)
{
    pintIdNuevo = -1;
    if (pustFalta)
        pustFalta->clear();
    QLibrary lib(RutaGarvinol());
    if (!lib.load()) {
        if (pustFalta)
            *pustFalta = lib.errorString();
        return false;
    }
    auto f = reinterpret_cast<TAgregarAcceso>(lib.resolve("AgregarAcceso"));
    if (!f) {
        if (pustFalta)
            *pustFalta = Tr("%1 no tiene la función AgregarAcceso.").arg(RutaGarvinol());
        lib.unload();
        return false;
    }
    bool resultado = false;
    bool falla = false;
    QString mensaje;
    TRestos restos(pPadre);
    try {
        resultado = f(pSistPadre, quint8(pEstilo), pPadre, &pintIdNuevo, &pintTipoBD);
    } catch (const std::exception &e) {
        // The exception's type may live in the library: only its text leaves this block.
        mensaje = QString::fromUtf8(e.what());
        falla = true;
    } catch (...) {
        mensaje = Tr("Error desconocido al agregar el acceso.");
        falla = true;
    }
    restos.Libera();
    lib.unload();
    if (falla)
        throw EQZError(mensaje.isEmpty() ? Tr("Error desconocido al agregar el acceso.") : mensaje);
    return resultado;
}
