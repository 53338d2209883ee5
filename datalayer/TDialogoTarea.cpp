#include "TDialogoTarea.h"
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A hidden, wrapped label whose text can be selected.
QLabel *EtiquetaTexto(QWidget *pPadre, const QString &pustNombre)
{
    auto *l = new QLabel(pPadre);
    l->setObjectName(pustNombre);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->hide();
    return l;
}

// Order of the common buttons on the dialog, left to right.
constexpr TMsgBtn kOrdenComunes[] = {btOK, btYes, btNo, btRetry, btCancel, btClose};

const char *NombreBoton(TMsgBtn b)
{
    switch (b) {
    case btYes: return "btYes";
    case btNo: return "btNo";
    case btOK: return "btOK";
    case btCancel: return "btCancel";
    case btRetry: return "btRetry";
    case btClose: return "btClose";
    }
    return "";
}

QString TextoBoton(TMsgBtn b)
{
    switch (b) {
    case btYes: return QCoreApplication::translate("grDialAdvMessage", "&Sí");
    case btNo: return QCoreApplication::translate("grDialAdvMessage", "&No");
    case btOK: return QCoreApplication::translate("grDialAdvMessage", "&Aceptar");
    case btCancel: return QCoreApplication::translate("grDialAdvMessage", "&Cancelar");
    case btRetry: return QCoreApplication::translate("grDialAdvMessage", "&Reintentar");
    case btClose: return QCoreApplication::translate("grDialAdvMessage", "C&errar");
    }
    return {};
}

constexpr int kTamIcono = 32;
} // namespace

TDialogoTarea::TDialogoTarea(QWidget *pPadre) : QDialog(pPadre)
{
    setObjectName(QStringLiteral("TaskDialog"));
    setModal(true);
    auto *principal = new QVBoxLayout(this);
    auto *cuerpo = new QHBoxLayout;
    FlblIcono = new QLabel(this);
    FlblIcono->setObjectName(QStringLiteral("lblIcono"));
    FlblIcono->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    FlblIcono->hide();
    cuerpo->addWidget(FlblIcono, 0, Qt::AlignTop);
    auto *textos = new QVBoxLayout;
    FlblInstruccion = new QLabel(this);
    FlblInstruccion->setObjectName(QStringLiteral("lblInstruccion"));
    FlblInstruccion->setWordWrap(true);
    QFont f = FlblInstruccion->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    FlblInstruccion->setFont(f);
    FlblInstruccion->hide();
    FlblContenido = EtiquetaTexto(this, QStringLiteral("lblContenido"));
    FpbProgreso = new QProgressBar(this);
    FpbProgreso->setObjectName(QStringLiteral("pbProgreso"));
    FpbProgreso->setTextVisible(false);
    FpbProgreso->hide();
    textos->addWidget(FlblInstruccion);
    textos->addWidget(FlblContenido);
    textos->addWidget(FpbProgreso);
    textos->addStretch();
    cuerpo->addLayout(textos, 1);
    principal->addLayout(cuerpo);

    FbtnExpandir = new QToolButton(this);
    FbtnExpandir->setObjectName(QStringLiteral("btnExpandir"));
    FbtnExpandir->setCheckable(true);
    FbtnExpandir->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FbtnExpandir->setArrowType(Qt::DownArrow);
    FbtnExpandir->setAutoRaise(true);
    FbtnExpandir->hide();
    FlblExpandido = EtiquetaTexto(this, QStringLiteral("lblTextoExpandido"));
    connect(FbtnExpandir, &QToolButton::toggled, this, [this](bool abierto) {
        FlblExpandido->setVisible(abierto);
        FbtnExpandir->setText(abierto ? FustOcultar : FustVerMas);
        FbtnExpandir->setArrowType(abierto ? Qt::UpArrow : Qt::DownArrow);
        adjustSize();
    });

    FchkVerificacion = new QCheckBox(this);
    FchkVerificacion->setObjectName(QStringLiteral("chkVerificacion"));
    FchkVerificacion->hide();

    auto *pie = new QHBoxLayout;
    pie->addWidget(FbtnExpandir);
    pie->addWidget(FchkVerificacion);
    pie->addStretch();
    FlyBotones = new QHBoxLayout;
    pie->addLayout(FlyBotones);
    principal->addWidget(FlblExpandido);
    principal->addLayout(pie);

    FtmProgreso = new QTimer(this);
    FtmProgreso->setObjectName(QStringLiteral("tmProgreso"));
    FtmProgreso->setInterval(10);
    connect(FtmProgreso, &QTimer::timeout, this, [this] {
        try {
            PasoProgreso();
        } catch (...) {
            // Leaves through Ejecuta, after the event loop.
            FError = std::current_exception();
            Termina(ResultadoBoton(btCancel));
        }
    });
    setMinimumWidth(360);
}

TDialogoTarea::~TDialogoTarea() = default;

QString TDialogoTarea::Instruccion() const { return FlblInstruccion->text(); }

void TDialogoTarea::AsignaInstruccion(const QString &pustTexto)
{
    FlblInstruccion->setText(pustTexto);
    FlblInstruccion->setVisible(!pustTexto.isEmpty());
}

QString TDialogoTarea::Contenido() const { return FlblContenido->text(); }

void TDialogoTarea::AsignaContenido(const QString &pustTexto)
{
    FlblContenido->setText(pustTexto);
    FlblContenido->setVisible(!pustTexto.isEmpty());
}

void TDialogoTarea::AsignaIcono(TIconType pTipo)
{
    FIcono = pTipo;
    QStyle::StandardPixmap sp;
    switch (pTipo) {
    case itWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case itError: sp = QStyle::SP_MessageBoxCritical; break;
    case itInformation: sp = QStyle::SP_MessageBoxInformation; break;
    case itConfirmation: sp = QStyle::SP_MessageBoxQuestion; break;
    case itShield: sp = QStyle::SP_VistaShield; break;
    default:
        FlblIcono->clear();
        FlblIcono->hide();
        return;
    }
    const QIcon icono = style()->standardIcon(sp, nullptr, this);
    FlblIcono->setPixmap(icono.pixmap(kTamIcono, kTamIcono));
    FlblIcono->setVisible(!icono.isNull());
}

void TDialogoTarea::AsignaIconoPropio(const QPixmap &pImagen)
{
    FlblIcono->setPixmap(pImagen.scaled(kTamIcono, kTamIcono, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    FlblIcono->setVisible(!pImagen.isNull());
}

void TDialogoTarea::AsignaBotonesComunes(TMsgBtns pBotones)
{
    FComunes = pBotones;
    ReconstruyeBotones();
}

void TDialogoTarea::AsignaBotonesPersonalizados(const QStringList &pCaptions)
{
    FPersonalizados = pCaptions;
    ReconstruyeBotones();
}

void TDialogoTarea::AsignaBotonDefecto(int pintId)
{
    FintDefecto = pintId;
    ReconstruyeBotones();
}

int TDialogoTarea::IdBotonEnfocado() const
{
    if (FBotones.isEmpty())
        return 0;
    for (const auto &[id, b] : FBotones)
        if (id == FintDefecto)
            return id;
    for (TMsgBtn preferido : {btNo, btCancel})
        for (const auto &[id, b] : FBotones)
            if (id == ResultadoBoton(preferido))
                return id;
    return FBotones.first().first;
}

QPushButton *TDialogoTarea::Boton(int pintId) const
{
    for (const auto &[id, b] : FBotones)
        if (id == pintId)
            return b;
    return nullptr;
}

QList<int> TDialogoTarea::IdsBotones() const
{
    QList<int> r;
    for (const auto &par : FBotones)
        r << par.first;
    return r;
}

void TDialogoTarea::ReconstruyeBotones()
{
    for (const auto &par : FBotones)
        delete par.second;
    FBotones.clear();
    auto agrega = [this](int id, const QString &texto, const QString &nombre) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, id] {
            try {
                PulsaBoton(id);
            } catch (...) {
                // The click event failed: leaves through Ejecuta.
                FError = std::current_exception();
                Termina(id);
            }
        });
        FlyBotones->addWidget(b);
        FBotones.append({id, b});
    };
    for (int i = 0; i < FPersonalizados.size(); ++i)
        agrega(ID_PRIMER_BOTON_PERS + i, FPersonalizados.at(i), QStringLiteral("btnPersonalizado%1").arg(i));
    for (TMsgBtn b : kOrdenComunes)
        if (FComunes.Contiene(b))
            agrega(ResultadoBoton(b), TextoBoton(b), QString::fromLatin1(NombreBoton(b)));
    if (QPushButton *b = Boton(IdBotonEnfocado())) {
        b->setDefault(true);
        b->setFocus();
    }
}

void TDialogoTarea::AsignaTextoExpandido(const QString &pustTexto, const QString &pustOcultar,
                                         const QString &pustVerMas)
{
    FustExpandido = pustTexto;
    FustOcultar = pustOcultar;
    FustVerMas = pustVerMas;
    FlblExpandido->setText(pustTexto);
    FbtnExpandir->setChecked(false);
    FbtnExpandir->setText(pustVerMas);
    FbtnExpandir->setVisible(!pustTexto.isEmpty());
    FlblExpandido->hide();
}

bool TDialogoTarea::Expandido() const { return FbtnExpandir->isChecked(); }

void TDialogoTarea::AsignaTextoVerificacion(const QString &pustTexto)
{
    FchkVerificacion->setText(pustTexto);
    FchkVerificacion->setVisible(!pustTexto.isEmpty());
}

bool TDialogoTarea::Marcado() const { return FchkVerificacion->isChecked(); }

void TDialogoTarea::MuestraProgreso(int pintMaximo)
{
    FpbProgreso->setRange(0, std::max(0, pintMaximo));
    FpbProgreso->setValue(0);
    FpbProgreso->show();
}

int TDialogoTarea::PosicionProgreso() const { return FpbProgreso->value(); }

void TDialogoTarea::AsignaProgreso(int pintPosicion, TTaskDialogProgressState pEstado)
{
    FpbProgreso->setValue(std::clamp(pintPosicion, FpbProgreso->minimum(), FpbProgreso->maximum()));
    if (pEstado != FEstado) {
        FEstado = pEstado;
        FpbProgreso->setStyleSheet(pEstado == psError    ? QStringLiteral("QProgressBar::chunk { background: #c42b1c; }")
                                   : pEstado == psPaused ? QStringLiteral("QProgressBar::chunk { background: #c9a400; }")
                                                         : QString());
    }
}

void TDialogoTarea::PulsaBoton(int pintId)
{
    if (FbolTerminado)
        return;
    if (FOnClick)
        FOnClick(this, pintId);
    Termina(pintId);
}

void TDialogoTarea::HabilitaBoton(int pintId, bool pbolHabilitado)
{
    if (QPushButton *b = Boton(pintId))
        b->setEnabled(pbolHabilitado);
}

void TDialogoTarea::Termina(int pintId)
{
    if (FbolTerminado)
        return;
    FbolTerminado = true;
    FintResultado = pintId;
    FtmProgreso->stop();
    if (isVisible())
        done(pintId);
}

void TDialogoTarea::reject()
{
    // Escape and the caption's close button: Cancel or Close when shown, the one button
    // of a message; a question without them waits for an answer.
    for (TMsgBtn b : {btCancel, btClose})
        if (FComunes.Contiene(b)) {
            PulsaBoton(ResultadoBoton(b));
            return;
        }
    if (FPersonalizados.isEmpty() && FBotones.size() == 1)
        PulsaBoton(FBotones.first().first);
}

void TDialogoTarea::PasoProgreso()
{
    if (FbolTerminado || !FOnProgreso)
        return;
    int pos = PosicionProgreso();
    TTaskDialogProgressState estado = FEstado;
    FOnProgreso(this, pos, estado);
    if (!FbolTerminado)
        AsignaProgreso(pos, estado);
}

int TDialogoTarea::Ejecuta()
{
    FbolTerminado = false;
    FError = nullptr;
    if (FOnProgreso)
        FtmProgreso->start();
    const int r = exec();
    FtmProgreso->stop();
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    if (!FbolTerminado) {
        FbolTerminado = true;
        FintResultado = r;
    }
    return FintResultado;
}

int TDialogoTarea::EjecutaSinMostrar()
{
    while (!FbolTerminado) {
        if (!FOnProgreso) {
            Termina(ResultadoBoton(btCancel));
            break;
        }
        PasoProgreso();
        QCoreApplication::processEvents();
    }
    return FintResultado;
}
