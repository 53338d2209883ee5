#include "grDialAdvMessage.h"
#include <QCoreApplication>
#include <QMutex>
#include <cstdio>

bool TaskDialog_Checked = false;

namespace {
QMutex gMutex;
TPresentadorMensajes gPresentador;
TPresentadorMensajes gSink;

QString Tr(const char *pTexto) { return QCoreApplication::translate("grDialAdvMessage", pTexto); }

constexpr TMsgBtn kOrden[] = {btYes, btNo, btOK, btCancel, btRetry, btClose};

int RespuestaPorDefecto(const TAdvMensaje &m)
{
    if (!m.BotonesPers.isEmpty())
        return (m.intBotonDefecto >= 0 && m.intBotonDefecto < m.BotonesPers.size()) ? m.intBotonDefecto : 0;
    int primero = ResultadoBoton(btOK);
    bool hayPrimero = false;
    for (TMsgBtn b : kOrden) {
        if (!m.Botones.Contiene(b))
            continue;
        if (ResultadoBoton(b) == m.intBotonDefecto)
            return m.intBotonDefecto;
        if (!hayPrimero) {
            primero = ResultadoBoton(b);
            hayPrimero = true;
        }
    }
    return primero;
}

int Presenta(const TAdvMensaje &m)
{
    TPresentadorMensajes f;
    {
        QMutexLocker lock(&gMutex);
        f = gSink ? gSink : gPresentador;
    }
    if (f)
        return f(m);
    QString texto = m.ustTitulo;
    for (const QString &s : {m.ustInstruccion, m.ustContenido, m.ustTextoExpandido})
        if (!s.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral(": ")) + s;
    std::fprintf(stderr, "%s\n", texto.toLocal8Bit().constData());
    return RespuestaPorDefecto(m);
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

void AsignaPresentadorMensajes(TPresentadorMensajes pPresentador)
{
    QMutexLocker lock(&gMutex);
    gPresentador = std::move(pPresentador);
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
    TaskDialog_Checked = false;
    TAdvMensaje m;
    m.bolEsDialogo = true;
    m.Propietario = pPropietario;
    m.ustTitulo = pustTitulo.isEmpty() ? TituloPorDefecto(pTipo) : pustTitulo;
    m.ustInstruccion = pustInstruccion;
    m.ustContenido = pustContenido;
    m.Tipo = pTipo;
    if (pBotonesPers.isEmpty())
        m.Botones = pBotones;
    else
        m.BotonesPers = pBotonesPers;
    m.intBotonDefecto = pBotonDefecto;
    m.ustTextoExpandido = pustTextoExpandido;
    m.ustTextoVerificacion = pustTextoVerificacion;
    return Presenta(m);
}
