/*
 * Builds and serves the shared look of the program: picture lists, grid styles, editors and hints
 * owned by one Tfrmstyles, with the colour tables as plain functions. Style changes go through
 * CambiaEstilo, which updates the application styler; its signal makes the form stylers attached
 * to it fetch the new palette. Buttons, tabs and pictures are coloured when a method is called for
 * them and do not follow a later change by themselves. Pixmaps and the widget style are used from
 * the constructor on, so the application object must exist before a Tfrmstyles is created.
 */
#include "grStyle.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <cmath>

Tfrmstyles *frmstyles = nullptr;

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("grStyle", pTexto); }

// Takes brush, border and text colour in that order, with red in the low byte as ColorBGR reads
// them.
TColorTone Tono(quint32 pBrocha, quint32 pBorde, quint32 pTexto)
{
    return {ColorBGR(pBrocha), ColorBGR(pBorde), ColorBGR(pTexto)};
}

TColorTones Tonos(TColorTone a, TColorTone b, TColorTone c, TColorTone d, TColorTone e) { return {a, b, c, d, e}; }

QString Css(const QColor &c) { return c.name(); }

// A small badge with a short text, for the pictures we draw ourselves.
QPixmap Insignia(QSize pTam, const QColor &pFondo, const QString &pustTexto)
{
    QPixmap p(pTam);
    // A new pixmap has undefined content; without this the corners outside the rounded rectangle
    // would show it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(pFondo.darker(140));
    g.setBrush(pFondo);
    // The half pixel puts the one-pixel outline on whole pixels: at 16 by 16 it runs from 0.5 to
    // 15.5.
    g.drawRoundedRect(QRectF(0.5, 0.5, pTam.width() - 1, pTam.height() - 1), 3, 3);
    if (!pustTexto.isEmpty()) {
        QFont f(QStringLiteral("Sans Serif"));
        // In whole numbers, a height of 16 gives 10 pixels for one or two letters and 6 for three,
        // which is also the lower limit.
        f.setPixelSize(std::max(6, pTam.height() * 2 / (pustTexto.size() > 2 ? 5 : 3)));
        f.setBold(true);
        g.setFont(f);
        g.setPen(pFondo.lightness() > 150 ? Qt::black : Qt::white);
        g.drawText(p.rect(), Qt::AlignCenter, pustTexto);
    }
    return p;
}

QPixmap Circulo(QSize pTam, const QColor &pColor, bool pbolRelleno)
{
    QPixmap p(pTam);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(pColor.darker(130), 1.5));
    g.setBrush(pbolRelleno ? QBrush(pColor) : Qt::NoBrush);
    g.drawEllipse(QRectF(2.5, 2.5, pTam.width() - 5, pTam.height() - 5));
    return p;
}

// The picture comes from the active widget style and may be smaller than asked for; the lists
// scale what does not fit their size.
QPixmap Estandar(QStyle::StandardPixmap pImagen, QSize pTam)
{
    return QApplication::style()->standardIcon(pImagen).pixmap(pTam);
}

// The placeholder of a thumbnail that cannot be made.
QPixmap SinImagen()
{
    QPixmap p(200, 200);
    p.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0xB4, 0xB4, 0xB4), 2));
    g.drawRect(QRectF(1, 1, 198, 198));
    g.drawLine(40, 60, 160, 140);
    g.drawLine(160, 60, 40, 140);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(18);
    g.setFont(f);
    g.setPen(QColor(0x80, 0x80, 0x80));
    g.drawText(QRect(0, 150, 200, 40), Qt::AlignCenter, Tr("Sin imagen"));
    return p;
}
} // namespace

QColor ColorBGR(quint32 pintColor)
{
    // The low byte is red: 0xFF9933 becomes red 0x33, green 0x99 and blue 0xFF, a light blue. A
    // fourth byte is ignored.
    return QColor(pintColor & 0xFF, (pintColor >> 8) & 0xFF, (pintColor >> 16) & 0xFF);
}

TColorTones GetEstiloMetroBlanco()
{
    return Tonos(Tono(0xFFFFFF, 0xFFFFFF, 0x000000), Tono(0xC0C0C0, 0xFFFFFF, 0x000000),
                 Tono(0xFF9933, 0xFFFFFF, 0x000000), Tono(0xF7E6CD, 0xC0C0C0, 0x000000),
                 Tono(0x808080, 0xFFFFFF, 0xC0C0C0));
}

TColorTones GetEstiloMetroNegro()
{
    return Tonos(Tono(0x000000, 0x646464, 0xFFFFFF), Tono(0x8C8C8C, 0x8C8C8C, 0xFFFFFF),
                 Tono(0x646464, 0x646464, 0xE3E3E3), Tono(0x333333, 0x333333, 0xFFFFFF),
                 Tono(0x000000, 0x8C8C8C, 0x8C8C8C));
}

// Same as GetEstiloMetroBlanco except that the second and third tones, grey and blue there, are
// white too. Tabs and filter buttons use it through GetColorMetroTotAct.
TColorTones GetColorTotalBlancoMetro()
{
    return Tonos(Tono(0xFFFFFF, 0xFFFFFF, 0x000000), Tono(0xFFFFFF, 0xFFFFFF, 0x000000),
                 Tono(0xFFFFFF, 0xFFFFFF, 0x000000), Tono(0xF7E6CD, 0xC0C0C0, 0x000000),
                 Tono(0x808080, 0xFFFFFF, 0xC0C0C0));
}

// Differs from GetEstiloMetroNegro in the first tone, whose border is black here, and in the
// third, which is black with white text.
TColorTones GetColorTotalNegroMetro()
{
    return Tonos(Tono(0x000000, 0x000000, 0xFFFFFF), Tono(0x8C8C8C, 0x8C8C8C, 0xFFFFFF),
                 Tono(0x000000, 0x000000, 0xFFFFFF), Tono(0x333333, 0x333333, 0xFFFFFF),
                 Tono(0x000000, 0x8C8C8C, 0x8C8C8C));
}

// --- TListaImagenes

TListaImagenes::TListaImagenes(const QString &pustNombre, QSize pTamanio, QObject *pPadre)
    : QObject(pPadre), FTamanio(pTamanio)
{
    setObjectName(pustNombre);
}

// An index outside the list gives a null pixmap rather than an error; Icono and GetPicImg test for
// it.
QPixmap TListaImagenes::Imagen(int pintIndice) const
{
    return pintIndice >= 0 && pintIndice < FImagenes.size() ? FImagenes.at(pintIndice) : QPixmap();
}

QIcon TListaImagenes::Icono(int pintIndice) const
{
    const QPixmap p = Imagen(pintIndice);
    return p.isNull() ? QIcon() : QIcon(p);
}

void TListaImagenes::Agrega(const QPixmap &pImagen)
{
    // Scaling keeps the proportions and adds no padding, so a 64 by 32 picture in a 32 by 32 list
    // is stored as 32 by 16.
    FImagenes.append(pImagen.size() == FTamanio ? pImagen
                                                 : pImagen.scaled(FTamanio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Changes existing positions and ignores others; it does not extend the list, so the slots must
// have been added before.
void TListaImagenes::Reemplaza(int pintIndice, const QPixmap &pImagen)
{
    if (pintIndice >= 0 && pintIndice < FImagenes.size())
        FImagenes[pintIndice] = pImagen.size() == FTamanio
                                    ? pImagen
                                    : pImagen.scaled(FTamanio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Formats the absolute value so that the minus can stand before the $: -1234.5 gives -$1,234.50 in
// a US English locale. Group separators are switched on even if the default locale omits them.
QString FormatoMoneda(double pdblValor)
{
    QLocale loc;
    loc.setNumberOptions(loc.numberOptions() & ~QLocale::OmitGroupSeparator);
    const QString cifra = loc.toString(std::abs(pdblValor), 'f', 2);
    // The comparison with the text of zero catches small negatives: -0.004 rounds to 0.00 and is
    // shown without a minus.
    return (pdblValor < 0 && cifra != loc.toString(0.0, 'f', 2) ? QStringLiteral("-$") : QStringLiteral("$")) + cifra;
}

void TGlobo::Muestra(QWidget *pControl) const
{
    // Shows the hint under the lower left corner of the control. A time of zero or less passes -1,
    // which lets Qt choose the duration from the length of the text.
    if (pControl)
        QToolTip::showText(pControl->mapToGlobal(QPoint(0, pControl->height())), ustDescripcion, pControl, {},
                           intOcultarDespues > 0 ? intOcultarDespues : -1);
}

// --- TQZEstilizadorApp

TQZEstilizadorApp::TQZEstilizadorApp(const QString &pustNombre, QObject *pPadre) : QObject(pPadre)
{
    setObjectName(pustNombre);
    FTonos = GetEstiloMetroBlanco();
}

// Sets the four values before the one signal, so listeners do not see a half-changed style. The
// tones are not touched; AsignaTonos brings them and signals again.
void TQZEstilizadorApp::Asigna(TEstiloStyler pEstilo, bool pbolMetro, const QColor &pMetroColor,
                               TMetroStyle pMetroStyle)
{
    FEstilo = pEstilo;
    FbolMetro = pbolMetro;
    FMetroColor = pMetroColor;
    FMetroStyle = pMetroStyle;
    emit Cambiado();
}

void TQZEstilizadorApp::AsignaTonos(const TColorTones &pTonos)
{
    FTonos = pTonos;
    emit Cambiado();
}

QPalette TQZEstilizadorApp::Paleta() const
{
    // Starts from the widget style's own palette, so roles not set below keep its colours.
    QPalette p = QApplication::style()->standardPalette();
    auto pinta = [&p](const QColor &ventana, const QColor &texto, const QColor &boton, const QColor &textoBoton,
                      const QColor &resalte, const QColor &textoResalte) {
        p.setColor(QPalette::Window, ventana);
        p.setColor(QPalette::WindowText, texto);
        // Input areas are white on light windows and a lighter shade of the window on dark ones;
        // pure black stays black, as lighter multiplies the brightness.
        p.setColor(QPalette::Base, ventana.lightness() > 128 ? QColor(Qt::white) : ventana.lighter(130));
        p.setColor(QPalette::Text, texto);
        p.setColor(QPalette::Button, boton);
        p.setColor(QPalette::ButtonText, textoBoton);
        p.setColor(QPalette::Highlight, resalte);
        p.setColor(QPalette::HighlightedText, textoResalte);
    };
    if (FbolMetro) {
        const TColorTones &t = FTonos;
        pinta(t.Background.BrushColor, t.Background.TextColor, t.Foreground.BrushColor, t.Foreground.TextColor,
              t.Selected.BrushColor, t.Selected.TextColor);
        // Must follow pinta, which sets its roles for every colour group and would overwrite the
        // disabled colours.
        p.setColor(QPalette::Disabled, QPalette::WindowText, t.Disabled.TextColor);
        p.setColor(QPalette::Disabled, QPalette::Text, t.Disabled.TextColor);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, t.Disabled.TextColor);
        return p;
    }
    // Without the metro flag the tones are not used: the colours are fixed by style, and a style
    // not listed keeps the standard palette.
    switch (FEstilo) {
    case tsOffice2010Blue:
        pinta(QColor(0xCF, 0xDD, 0xEE), Qt::black, QColor(0xE3, 0xEB, 0xF5), Qt::black, QColor(0xFF, 0xD5, 0x5A), Qt::black);
        break;
    case tsOffice2010Silver:
        pinta(QColor(0xE9, 0xED, 0xF1), Qt::black, QColor(0xF4, 0xF6, 0xF8), Qt::black, QColor(0xFF, 0xD5, 0x5A), Qt::black);
        break;
    case tsOffice2010Black:
        pinta(QColor(0x5C, 0x5C, 0x5C), Qt::white, QColor(0x83, 0x83, 0x83), Qt::white, QColor(0xFF, 0xD5, 0x5A), Qt::black);
        break;
    default:
        break;
    }
    return p;
}

// --- TQZEstilizadorForma

TQZEstilizadorForma::TQZEstilizadorForma(const QString &pustNombre, QWidget *pForma)
    : QObject(pForma), FForma(pForma)
{
    setObjectName(pustNombre);
}

void TQZEstilizadorForma::AsignaEstiloApp(TQZEstilizadorApp *pEstiloApp)
{
    // Drops the link to the former styler, so a form answers to one at a time. Passing null
    // detaches the form and leaves its palette as it is.
    disconnect(FConexion);
    FEstiloApp = pEstiloApp;
    if (FEstiloApp) {
        FConexion = connect(FEstiloApp, &TQZEstilizadorApp::Cambiado, this, &TQZEstilizadorForma::Aplica);
        Aplica();
    }
}

void TQZEstilizadorForma::Aplica()
{
    if (FForma && FEstiloApp)
        FForma->setPalette(FEstiloApp->Paleta());
}

TAparienciaPestania AparienciaPestania(const TColorTones &t)
{
    TAparienciaPestania a;
    a.Fuente = QApplication::font();
    a.Fuente.setPointSize(10);
    a.Fuente.setBold(true);
    a.Color = t.Background.BrushColor;
    a.ColorBorde = t.Background.BorderColor;
    a.ColorTexto = t.Background.TextColor;
    a.ColorBordePresionado = t.Foreground.BorderColor;
    a.ColorSombra = t.Foreground.BrushColor;
    a.ColorResalte = t.Foreground.BrushColor;
    a.ColorSeleccionado = t.Selected.BrushColor;
    a.ColorTextoSeleccionado = t.Selected.TextColor;
    // The selected tab borrows the hover border. In GetColorTotalBlancoMetro the selected border
    // is white on white and would not show, while the hover one is grey.
    a.ColorBordeSeleccionado = t.Hover.BorderColor;
    a.ColorCaliente = t.Hover.BrushColor;
    a.ColorTextoCaliente = t.Hover.TextColor;
    a.ColorBordeCaliente = t.Hover.BorderColor;
    a.ColorDeshabilitado = t.Disabled.BrushColor;
    a.ColorBordeDeshabilitado = t.Disabled.BorderColor;
    a.ColorTextoDeshabilitado = t.Disabled.TextColor;
    return a;
}

// --- Tfrmstyles

Tfrmstyles::Tfrmstyles(QObject *pPropietario) : QObject(pPropietario)
{
    setObjectName(QStringLiteral("frmstyles"));
    ImgGral = new TListaImagenes(QStringLiteral("ImgGral"), QSize(32, 32), this);
    stlGrdGral = new QObject(this);
    stlGrdGral->setObjectName(QStringLiteral("stlGrdGral"));
    stlApp = new TQZEstilizadorApp(QStringLiteral("stlApp"), this);
    ImgStsBar = new TListaImagenes(QStringLiteral("ImgStsBar"), QSize(16, 16), this);
    ImgMallaRegistro = new TListaImagenes(QStringLiteral("ImgMallaRegistro"), QSize(16, 16), this);
    ballNuevo = new TGlobo(QStringLiteral("ballNuevo"), this);
    ballNuevo->intOcultarDespues = 5000;
    ballCambiaTab = new TGlobo(QStringLiteral("ballCambiaTab"), this);
    ballCambiaTab->intOcultarDespues = 5000;
    ballGeneral = new TGlobo(QStringLiteral("ballGeneral"), this);
    gralEdtRepositorio = new QObject(this);
    gralEdtRepositorio->setObjectName(QStringLiteral("gralEdtRepositorio"));
    // The parent owns the editor, and Editor finds it there by name, as the lines below do for the
    // others.
    auto *moneda = new TEditorRepositorio(QStringLiteral("edtMoneda"), gralEdtRepositorio);
    moneda->ustFormato = QStringLiteral("$,0.00;-$,0.00");
    moneda->bolSeparadorMiles = true;
    moneda->Alineacion = Qt::AlignRight | Qt::AlignVCenter;
    new TEditorRepositorio(QStringLiteral("edtAlineaTextoDerecha"), gralEdtRepositorio);
    Editor(QStringLiteral("edtAlineaTextoDerecha"))->Alineacion = Qt::AlignRight | Qt::AlignVCenter;
    new TEditorRepositorio(QStringLiteral("edtAlineaTextoCentro"), gralEdtRepositorio);
    Editor(QStringLiteral("edtAlineaTextoCentro"))->Alineacion = Qt::AlignCenter;
    imgTipoBase = new TListaImagenes(QStringLiteral("imgTipoBase"), QSize(16, 16), this);
    ImgAyudaAcciones = new TListaImagenes(QStringLiteral("ImgAyudaAcciones"), QSize(32, 32), this);
    PictureContainer1 = new TContenedorImagenes(QStringLiteral("PictureContainer1"), this);
    stlApp->Asigna(tsCustom, true, Qt::white, msLight);
    stlApp->AsignaTonos(GetEstiloMetroBlanco());
    // These need the containers made above: CreaEstilos adds to stlGrdGral and CreaImagenes fills
    // the picture lists.
    CreaEstilos();
    CreaImagenes();
    DataModuleCreate();
}

Tfrmstyles::~Tfrmstyles()
{
    // Cleared so that users of the global pointer can test it; another instance held there is left
    // alone.
    if (frmstyles == this)
        frmstyles = nullptr;
}

// Makes the single styles first and then the sheets, since a sheet takes its parts from Estilo by
// name and a style not yet made would go in as null.
void Tfrmstyles::CreaEstilos()
{
    auto estilo = [this](const char *nombre) { return new TEstiloGrid(QString::fromLatin1(nombre), stlGrdGral); };
    auto fuente = [](const QString &familia, int pixeles, bool negrita) {
        QFont f(familia);
        f.setPixelSize(pixeles);
        f.setBold(negrita);
        return f;
    };
    TEstiloGrid *nueReg = estilo("StyleNueReg");
    nueReg->Color = QColor(0xD7, 0xE4, 0xF2); // inactive caption gradient
    nueReg->Font = fuente(QStringLiteral("Tahoma"), 11, true);
    nueReg->bolTieneFuente = true;
    nueReg->TextColor = QColor(Qt::black); // window text
    TEstiloGrid *head = estilo("StyleComunGralHead");
    head->Font = fuente(QStringLiteral("Microsoft Sans Serif"), 11, false);
    head->bolTieneFuente = true;
    estilo("cxStyle1")->Color = QColor(Qt::white);
    estilo("cxStyle2")->Color = QColor(Qt::white);
    TEstiloGrid *preview = estilo("StylePreview");
    preview->Color = QColor(Qt::white);
    preview->Font = fuente(QStringLiteral("Tahoma"), 9, false);
    preview->bolTieneFuente = true;
    preview->TextColor = ColorBGR(0x808080);
    TEstiloGrid *sel = estilo("StyleSelectNotFocus");
    sel->Color = QColor(Qt::white);
    sel->TextColor = QColor(Qt::black);
    // In BGR order this is red, and the value on the next line, 0x996633, is the blue #336699.
    estilo("StyleNoLaborable")->TextColor = ColorBGR(0x0000FF);
    estilo("StyleGrupos")->TextColor = ColorBGR(0x996633);

    auto hoja = [this](const char *nombre, std::initializer_list<std::pair<const char *, const char *>> partes) {
        auto *h = new THojaEstilos(QString::fromLatin1(nombre), stlGrdGral);
        for (const auto &[parte, est] : partes)
            h->Estilos.insert(QString::fromLatin1(parte), Estilo(QString::fromLatin1(est)));
    };
    hoja("cssMallaComunGral", {{"ContentEven", "cxStyle1"}, {"ContentOdd", "cxStyle2"}, {"Group", "StyleGrupos"},
                               {"Header", "StyleComunGralHead"}, {"NewItemRowInfoText", "StyleNueReg"}});
    hoja("cssTreeListComun", {{"ColumnHeader", "StyleComunGralHead"}, {"ContentEven", "cxStyle1"},
                              {"ContentOdd", "cxStyle2"}});
    hoja("cssBandaTabComun", {{"ContentEven", "cxStyle1"}, {"ContentOdd", "cxStyle2"}, {"Group", "StyleGrupos"},
                              {"Header", "StyleComunGralHead"}});
    hoja("cssCardViewComun", {{"ContentEven", "cxStyle1"}, {"ContentOdd", "cxStyle2"}});
}

void Tfrmstyles::CreaImagenes()
{
    // General action pictures: the ones other windows name get standard pictures.
    const QSize g(32, 32);
    // Positions are the picture numbers, so the list is filled with 258 blank ones, 0 to 257, and
    // the few that have a picture are replaced afterwards.
    for (int i = 0; i < 258; ++i) {
        QPixmap vacio(g);
        vacio.fill(Qt::transparent);
        ImgGral->Agrega(vacio);
    }
    ImgGral->Reemplaza(19, Estandar(QStyle::SP_DialogCloseButton, g));
    ImgGral->Reemplaza(20, Estandar(QStyle::SP_DialogOkButton, g));
    ImgGral->Reemplaza(22, Estandar(QStyle::SP_DialogCancelButton, g));
    ImgGral->Reemplaza(105, Estandar(QStyle::SP_DialogHelpButton, g));

    const QSize c(16, 16);
    for (int i = 0; i < 74; ++i) {
        QPixmap vacio(c);
        vacio.fill(Qt::transparent);
        ImgMallaRegistro->Agrega(vacio);
    }
    ImgMallaRegistro->Reemplaza(6, Circulo(c, QColor(0x2E, 0xA0, 0x43), true));
    ImgMallaRegistro->Reemplaza(19, Circulo(c, QColor(0x9A, 0x9A, 0x9A), false));

    // Engines by picture number.
    const std::pair<QColor, const char *> motores[] = {
        {QColor(0xA9, 0x1D, 0x22), "SQL"}, {QColor(0xF8, 0x00, 0x00), "ORA"}, {QColor(0xE8, 0x6A, 0x1B), "FB"},
        {QColor(0xA4, 0x37, 0x3A), "A"},   {QColor(0x70, 0x70, 0x70), "BD"},  {QColor(0x70, 0x70, 0x70), "BD"},
        {QColor(0x1E, 0x88, 0xE5), "QZ"},  {QColor(0x00, 0x3B, 0x57), "MDB"}, {QColor(0x00, 0x75, 0x8F), "MY"},
    };
    // Order gives the number, SQL being 0 and MY 8, so an entry put in the middle would shift
    // those after it.
    for (const auto &[color, texto] : motores)
        imgTipoBase->Agrega(Insignia(c, color, QString::fromLatin1(texto)));

    ImgStsBar->Agrega(Estandar(QStyle::SP_ComputerIcon, c));
    ImgStsBar->Agrega(Estandar(QStyle::SP_DriveNetIcon, c));
    ImgStsBar->Agrega(Estandar(QStyle::SP_FileDialogDetailedView, c));
    ImgAyudaAcciones->Agrega(Estandar(QStyle::SP_DialogHelpButton, g));
    ImgAyudaAcciones->Agrega(Estandar(QStyle::SP_MessageBoxQuestion, g));

    PictureContainer1->Imagenes.insert(QStringLiteral("SINIMAGEN200PX"), SinImagen());
}

void Tfrmstyles::DataModuleCreate()
{
    // Both texts are stored in the language active at this call; a later language change does not
    // reach them by itself.
    ballNuevo->ustDescripcion = Tr("Presione Shift+Enter para agregar nuevo");
    ballCambiaTab->ustDescripcion = Tr("Presione Ctrl+TAB para cambiar de tabulador");
}

TEstiloGrid *Tfrmstyles::Estilo(const QString &pustNombre) const
{
    // Styles and sheets share this parent, so the type in the search separates them. An unknown
    // name gives null.
    return stlGrdGral->findChild<TEstiloGrid *>(pustNombre, Qt::FindDirectChildrenOnly);
}

THojaEstilos *Tfrmstyles::HojaEstilos(const QString &pustNombre) const
{
    return stlGrdGral->findChild<THojaEstilos *>(pustNombre, Qt::FindDirectChildrenOnly);
}

TEditorRepositorio *Tfrmstyles::Editor(const QString &pustNombre) const
{
    return gralEdtRepositorio->findChild<TEditorRepositorio *>(pustNombre, Qt::FindDirectChildrenOnly);
}

void Tfrmstyles::CambiaEstilo(TQZStyle pstlEstiloActual, QString &pustEstilo, TMetroStyle &pstlEstiloMetro,
                              TQZStyle &pstlEstiloQZ)
{
    // Read before the change: the styles that are not metro hand the present variant and colour
    // back unchanged, so these survive until a metro style is chosen again.
    const TMetroStyle variante = stlApp->MetroStyle();
    switch (pstlEstiloActual) {
    case qzsOffice2010Blue: stlApp->Asigna(tsOffice2010Blue, false, stlApp->MetroColor(), variante); break;
    case qzsOffice2010Silver: stlApp->Asigna(tsOffice2010Silver, false, stlApp->MetroColor(), variante); break;
    case qzsOffice2010Black: stlApp->Asigna(tsOffice2010Black, false, stlApp->MetroColor(), variante); break;
    case qzMetroWhite: stlApp->Asigna(tsCustom, true, ColorBGR(0xFFFFFF), msLight); break;
    case qzMetroBlack: stlApp->Asigna(tsCustom, true, ColorBGR(0x000000), msDark); break;
    }
    // After Asigna, because GetColorMetroActual picks the table by the metro variant just stored.
    stlApp->AsignaTonos(GetColorMetroActual());
    Estilo(QStringLiteral("StyleSelectNotFocus"))->TextColor =
        QApplication::style()->standardPalette().color(QPalette::Active, QPalette::Text);
    // Reads the result back from the styler, so the outputs tell what is in force even for a value
    // the switch does not know.
    GetEstilo(stlApp->Estilo(), pustEstilo, pstlEstiloQZ, pstlEstiloMetro);
}

void Tfrmstyles::GetEstilo(TEstiloStyler pstlActual, QString &pustEstilo, TQZStyle &pstlEstiloQZ,
                           TMetroStyle &pstlEstiloMetro) const
{
    auto pon = [&](TQZStyle s) {
        pstlEstiloQZ = s;
        pustEstilo = NombreSkin(s);
    };
    // A custom styler is taken as the metro look, and its variant tells black from white. A styler
    // outside this list leaves pustEstilo and pstlEstiloQZ as they came, while the variant is
    // still returned.
    switch (pstlActual) {
    case tsOffice2010Blue: pon(qzsOffice2010Blue); break;
    case tsOffice2010Silver: pon(qzsOffice2010Silver); break;
    case tsOffice2010Black: pon(qzsOffice2010Black); break;
    case tsCustom: pon(stlApp->MetroStyle() == msDark ? qzMetroBlack : qzMetroWhite); break;
    default: break;
    }
    pstlEstiloMetro = stlApp->MetroStyle();
}

TColorTones Tfrmstyles::GetColorMetroActual() const
{
    return stlApp->MetroStyle() == msDark ? GetEstiloMetroNegro() : GetEstiloMetroBlanco();
}

TColorTones Tfrmstyles::GetColorMetroTotAct() const
{
    return stlApp->MetroStyle() == msDark ? GetColorTotalNegroMetro() : GetColorTotalBlancoMetro();
}

TColorTones Tfrmstyles::GetColorDesMarcado() const { return GetColorMetroTotAct(); }

TColorTones Tfrmstyles::GetColorMarcado() const
{
    TColorTones t = GetColorMetroTotAct();
    // A marked button looks as if the mouse were on it in its other states too, except the
    // disabled one, which keeps its tone.
    t.Background = t.Foreground = t.Selected = t.Hover;
    return t;
}

void Tfrmstyles::SetColorBtnFiltros(TQZBotonBrillo *pbtnPreFiltros, bool pbolHayFiltros) const
{
    if (!pbtnPreFiltros)
        return;
    pbtnPreFiltros->AsignaApariencia(pbolHayFiltros ? GetColorMarcado() : GetColorDesMarcado());
    pbtnPreFiltros->AsignaTransparente(false);
}

void Tfrmstyles::ChangeTabAppearance(QWidget *ppagActual) const
{
    if (!ppagActual)
        return;
    QTabWidget *pager = nullptr;
    // The page sits in a stack inside the tab widget, so the direct parent is not enough and the
    // search climbs until a tab widget appears; with nested ones the nearest is styled.
    for (QObject *o = ppagActual->parent(); o && !pager; o = o->parent())
        pager = qobject_cast<QTabWidget *>(o);
    if (!pager)
        return;
    const TAparienciaPestania a = AparienciaPestania(GetColorMetroTotAct());
    pager->tabBar()->setFont(a.Fuente);
    // Replaces the former style sheet of the tab widget. Rules of equal weight are settled by
    // order, so the hover colours win over the selected ones and the disabled rules, coming last,
    // over both.
    pager->setStyleSheet(
        QStringLiteral("QTabBar::tab { background: %1; border: 1px solid %2; color: %3; }"
                       "QTabBar::tab:pressed { border-color: %4; }"
                       "QTabBar::tab:selected { background: %5; color: %6; border-color: %7; }"
                       "QTabBar::tab:hover { background: %8; color: %9; }")
            .arg(Css(a.Color), Css(a.ColorBorde), Css(a.ColorTexto), Css(a.ColorBordePresionado),
                 Css(a.ColorSeleccionado), Css(a.ColorTextoSeleccionado), Css(a.ColorBordeSeleccionado),
                 Css(a.ColorCaliente), Css(a.ColorTextoCaliente)) +
        QStringLiteral("QTabBar::tab:hover { border-color: %1; }"
                       "QTabBar::tab:disabled { background: %2; border-color: %3; color: %4; }")
            .arg(Css(a.ColorBordeCaliente), Css(a.ColorDeshabilitado), Css(a.ColorBordeDeshabilitado),
                 Css(a.ColorTextoDeshabilitado)));
}

QPixmap Tfrmstyles::GetPicImg(const TListaImagenes *pImgLista, int pintIdImagen, bool pbolEsIco) const
{
    if (!pImgLista)
        return {};
    const QPixmap p = pImgLista->Imagen(pintIdImagen);
    if (pbolEsIco || p.isNull())
        return p;
    // As a bitmap: the picture on the window colour.
    QPixmap b(p.size());
    // Takes the application's window colour of this moment, so the filled parts do not change with
    // a later style.
    b.fill(QApplication::palette().color(QPalette::Window));
    // The painter is a temporary and ends with the statement, so drawing is finished before the
    // pixmap is returned.
    QPainter(&b).drawPixmap(0, 0, p);
    return b;
}

void Tfrmstyles::PoneTransparenteImgListUnica(QAbstractItemView *pImgACambiar, const QColor &pTColorTrans) const
{
    if (!pImgACambiar)
        return;
    QPalette p = pImgACambiar->palette();
    // Highlight is included so that a selected item does not stand out; the style sheet below
    // repeats the colour for the selected and hover states.
    for (QPalette::ColorRole r : {QPalette::Base, QPalette::AlternateBase, QPalette::Window, QPalette::Highlight})
        p.setColor(r, pTColorTrans);
    pImgACambiar->setPalette(p);
    pImgACambiar->setStyleSheet(
        QStringLiteral("QAbstractItemView, QAbstractItemView::item, QAbstractItemView::item:selected,"
                       " QAbstractItemView::item:hover { background: %1; }")
            .arg(pTColorTrans.name()));
}

// Changes the name in place; the two objects are not used.
void Tfrmstyles::PrvOnGetTableName(QObject *, QObject *, QString &TableName) const { TableName = TableName.toUpper(); }
