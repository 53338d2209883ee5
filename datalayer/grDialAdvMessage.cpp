#include "grDialAdvMessage.h"
#include "TDialogoTarea.h"
#include <QApplication>
#include <QMutex>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <cstdio>

bool TaskDialog_Checked = false;

namespace {
QMutex gMutex;
TPresentadorMensajes gPresentador;
TPresentadorMensajes gSink;
bool gbolDialogoReal = false;
quint8 FBtn_ContadorInicial = 0;

QString Tr(const char *pTexto) { return QCoreApplication::translate("grDialAdvMessage", pTexto); }

constexpr TMsgBtn kOrden[] = {btYes, btNo, btOK, btCancel, btRetry, btClose};

bool FueraDelHiloPrincipal()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

void Aviso(const QString &pustTexto) { std::fprintf(stderr, "%s\n", pustTexto.toLocal8Bit().constData()); }

QString TextoPlano(const TAdvMensaje &m)
{
    QString texto = m.ustTitulo;
    for (const QString &s : {m.ustInstruccion, m.ustContenido, m.ustTextoExpandido})
        if (!s.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral(": ")) + s;
    return texto;
}

// The window that owns a dialog: the owner's own window, or the active one.
QWidget *VentanaPropietaria(QObject *pPropietario)
{
    for (QObject *o = pPropietario; o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    return QApplication::activeWindow();
}

bool HayWidgets() { return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr; }

// Builds the task dialog of a message, as the algorithm of the unit sets it up.
void PreparaDialogo(TDialogoTarea &d, const TAdvMensaje &m)
{
    Asigna_Titulo(d, m.ustTitulo);
    d.AsignaInstruccion(m.ustInstruccion);
    d.AsignaContenido(m.ustContenido);
    if (m.bolEsProgreso) {
        d.MuestraProgreso(m.intMaximo);
        Asigna_CommonButtons(d, {btCancel});
        if (!m.ustIcono.isEmpty()) {
            const QPixmap p(QStringLiteral(":/qz/iconos/%1.png").arg(m.ustIcono));
            if (!p.isNull())
                d.AsignaIconoPropio(p);
        }
        return;
    }
    Asigna_Icono(d, m.Tipo);
    if (!m.BotonesPers.isEmpty())
        Asigna_CustomButtons(d, m.BotonesPers);
    else
        Asigna_CommonButtons(d, m.Botones);
    d.AsignaBotonDefecto(m.intBotonDefecto + m.intContadorInicial);
    if (!m.ustTextoExpandido.isEmpty())
        d.AsignaTextoExpandido(m.ustTextoExpandido, QCoreApplication::translate("grDialAdvMessage", "Ocultar"),
                               QCoreApplication::translate("grDialAdvMessage", "Ver más..."));
    if (!m.ustTextoVerificacion.isEmpty())
        d.AsignaTextoVerificacion(m.ustTextoVerificacion);
}

int PresentaDialogoReal(const TAdvMensaje &m)
{
    if (!HayWidgets()) {
        Aviso(TextoPlano(m));
        return IdBotonEnfocado(m);
    }
    QPointer<TDialogoTarea> d = new TDialogoTarea(VentanaPropietaria(m.Propietario));
    PreparaDialogo(*d, m);
    int r = 0;
    try {
        r = d->Ejecuta();
    } catch (...) {
        delete d;
        throw;
    }
    if (d)
        m.bolVerificado = d->Marcado();
    delete d;
    return r;
}

// Answers a message: the button id, as the dialog numbers it.
int Presenta(const TAdvMensaje &m)
{
    TPresentadorMensajes f;
    {
        QMutexLocker lock(&gMutex);
        f = gSink ? gSink : gPresentador;
    }
    if (f)
        return f(m);
    Aviso(TextoPlano(m));
    return IdBotonEnfocado(m);
}
} // namespace

int ResultadoBoton(TMsgBtn pBoton)
{
    switch (pBoton) {
    case btYes: return 6;
    case btNo: return 7;
    case btOK: return 1;
    case btCancel: return 2;
    case btRetry: return 4;
    case btClose: return 8;
    }
    return 0;
}

int IdBotonEnfocado(const TAdvMensaje &m)
{
    if (m.bolEsProgreso)
        return 0;
    if (!m.BotonesPers.isEmpty()) {
        const int i = (m.intBotonDefecto >= 0 && m.intBotonDefecto < m.BotonesPers.size()) ? m.intBotonDefecto : 0;
        return ID_PRIMER_BOTON_PERS + i;
    }
    const int defecto = m.intBotonDefecto + m.intContadorInicial;
    for (TMsgBtn b : kOrden)
        if (m.Botones.Contiene(b) && ResultadoBoton(b) == defecto)
            return defecto;
    for (TMsgBtn b : {btNo, btCancel})
        if (m.Botones.Contiene(b))
            return ResultadoBoton(b);
    for (TMsgBtn b : {btOK, btYes, btRetry, btClose})
        if (m.Botones.Contiene(b))
            return ResultadoBoton(b);
    return ResultadoBoton(btOK);
}

void AsignaPresentadorMensajes(TPresentadorMensajes pPresentador)
{
    QMutexLocker lock(&gMutex);
    gPresentador = std::move(pPresentador);
    gbolDialogoReal = false;
}

void InstalaDialogoMensajes()
{
    QMutexLocker lock(&gMutex);
    gPresentador = PresentaDialogoReal;
    gbolDialogoReal = true;
}

void AsignaSinkMensajes(TPresentadorMensajes pSink)
{
    QMutexLocker lock(&gMutex);
    gSink = std::move(pSink);
}

QString TituloPorDefecto(TIconType pTipo)
{
    switch (pTipo) {
    case itWarning: return Tr("Advertencia");
    case itError: return Tr("Error");
    case itInformation: return Tr("Información");
    case itConfirmation: return Tr("Confirmar");
    default: return {};
    }
}

void AdvMessage(QObject *pPropietario, const QString &pustTexto, TIconType pTipo)
{
    if (FueraDelHiloPrincipal()) {
        Aviso(Tr("Mensaje fuera del hilo principal, no se muestra: %1").arg(pustTexto));
        return;
    }
    TaskDialog_Checked = false;
    TAdvMensaje m;
    m.Propietario = pPropietario;
    m.ustContenido = pustTexto;
    m.Tipo = pTipo;
    m.ustTitulo = TituloPorDefecto(pTipo);
    m.Botones = {btOK};
    m.intBotonDefecto = ResultadoBoton(btOK);
    Presenta(m);
}

int AdvMessageDlg(QObject *pPropietario, const QString &pustTitulo, const QString &pustInstruccion,
                  const QString &pustContenido, TIconType pTipo, TMsgBtns pBotones, const QStringList &pBotonesPers,
                  quint8 pBotonDefecto, const QString &pustTextoExpandido, const QString &pustTextoVerificacion)
{
    if (FueraDelHiloPrincipal()) {
        Aviso(Tr("Pregunta fuera del hilo principal, no se muestra: %1").arg(pustInstruccion + QLatin1Char(' ') + pustContenido));
        return ResultadoBoton(btCancel);
    }
    TaskDialog_Checked = false;
    TAdvMensaje m;
    m.bolEsDialogo = true;
    m.Propietario = pPropietario;
    m.ustTitulo = pustTitulo.isEmpty() ? TituloPorDefecto(pTipo) : pustTitulo;
    m.ustInstruccion = pustInstruccion;
    m.ustContenido = pustContenido;
    m.Tipo = pTipo;
    if (pBotonesPers.isEmpty()) {
        FBtn_ContadorInicial = 0;
        m.Botones = pBotones;
    } else {
        FBtn_ContadorInicial = ID_PRIMER_BOTON_PERS;
        m.BotonesPers = pBotonesPers;
    }
    m.intContadorInicial = FBtn_ContadorInicial;
    m.intBotonDefecto = pBotonDefecto;
    m.ustTextoExpandido = pustTextoExpandido;
    m.ustTextoVerificacion = pustTextoVerificacion;
    const int r = Presenta(m) - FBtn_ContadorInicial;
    TaskDialog_Checked = m.bolVerificado;
    return r;
}

int AdvProgressDlg(QObject *pPropietario, const QString &pustTitulo, const QString &pustInstruccion,
                   const QString &pustContenido, TIconType, TOnDialogProgress pOnProgreso,
                   TOnDialogButtonClick pOnClick, int pintMaximo, const QString &pustIcono)
{
    const int cancelar = ResultadoBoton(btCancel);
    if (FueraDelHiloPrincipal()) {
        Aviso(Tr("Progreso fuera del hilo principal, no se muestra: %1").arg(pustInstruccion));
        return cancelar;
    }
    if (!HayWidgets()) {
        Aviso(Tr("Sin interfaz gráfica para el progreso: %1").arg(pustInstruccion));
        return cancelar;
    }
    TAdvMensaje m;
    m.bolEsProgreso = true;
    m.Propietario = pPropietario;
    m.ustTitulo = pustTitulo;
    m.ustInstruccion = pustInstruccion;
    m.ustContenido = pustContenido;
    m.Tipo = itBlank;
    m.Botones = {btCancel};
    m.intBotonDefecto = cancelar;
    m.intMaximo = pintMaximo;
    m.ustIcono = pustIcono;

    TPresentadorMensajes f;
    bool real;
    {
        QMutexLocker lock(&gMutex);
        f = gSink ? gSink : gPresentador;
        real = !gSink && gbolDialogoReal;
    }
    TDialogoTarea d(VentanaPropietaria(pPropietario));
    PreparaDialogo(d, m);
    d.AsignaOnProgreso(std::move(pOnProgreso));
    if (pOnClick)
        d.AsignaOnClick(std::move(pOnClick));
    if (real)
        return d.Ejecuta();
    // Without the dialog on screen the work still runs: the events are called until a
    // button ends it, unless the answer presses one at once.
    const int pulsado = f ? f(m) : 0;
    if (!f)
        Aviso(TextoPlano(m));
    if (pulsado != 0)
        d.PulsaBoton(pulsado);
    return d.EjecutaSinMostrar();
}

void Asigna_Titulo(TDialogoTarea &pDialogo, const QString &pustTitulo)
{
    if (!pustTitulo.isEmpty())
        pDialogo.AsignaTitulo(pustTitulo);
}

void Asigna_Icono(TDialogoTarea &pDialogo, TIconType pTipo)
{
    pDialogo.AsignaIcono(pTipo);
    const QString titulo = TituloPorDefecto(pTipo);
    if (!titulo.isEmpty() && pDialogo.Titulo().isEmpty())
        pDialogo.AsignaTitulo(titulo);
}

void Asigna_CommonButtons(TDialogoTarea &pDialogo, TMsgBtns pBotones) { pDialogo.AsignaBotonesComunes(pBotones); }

void Asigna_CustomButtons(TDialogoTarea &pDialogo, const QStringList &pBotones)
{
    pDialogo.AsignaBotonesPersonalizados(pBotones);
}
