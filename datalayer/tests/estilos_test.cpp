/*
 * Checks the style module: its colours, the switch from one style to another and the shared
 * components it owns. CambiaEstilo applies a style to the module's stlApp and writes the resulting
 * skin, style and variant to the caller's variables; the colour getters and any form styler bound
 * to stlApp then reflect it. Several tests chain style changes, and what one leaves in stlApp
 * shows in the next results. Variables that receive a result are mostly filled with a different
 * value first, so that a match proves they were written.
 */
#include <gtest/gtest.h>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include "QZPruebas.h"
#include "grStyle.h"

namespace {
QString Rgb(const QColor &c) { return c.name(); }
// Puts a tone into one text in the order brush, border, text, so a single comparison covers the
// three colours.
QString Rgb(const TColorTone &t) { return Rgb(t.BrushColor) + ' ' + Rgb(t.BorderColor) + ' ' + Rgb(t.TextColor); }
} // namespace

TEST(grStyle, ColoresAzulPrimero)
{
    // The lowest byte is red and the highest blue: 0xFF9933 has red 33, green 99 and blue FF,
    // hence #3399ff. White and 0x646464 read the same both ways.
    const std::pair<quint32, const char *> casos[] = {
        {0xFF9933, "#3399ff"}, {0xF7E6CD, "#cde6f7"}, {0x996633, "#336699"},
        {0x0000FF, "#ff0000"}, {0xFFFFFF, "#ffffff"}, {0x646464, "#646464"},
    };
    for (const auto &[bgr, rgb] : casos)
        EXPECT_EQ(ColorBGR(bgr).name(), QString::fromLatin1(rgb)) << std::hex << bgr;
}

TEST(Tfrmstyles, ModuloNuevoEnMetroClaro)
{
    Tfrmstyles m;
    EXPECT_TRUE(m.stlApp->Metro());
    EXPECT_EQ(m.stlApp->MetroColor(), QColor(Qt::white));
    EXPECT_EQ(m.GetColorMetroActual(), GetEstiloMetroBlanco());
    EXPECT_EQ(m.GetColorMetroTotAct(), GetColorTotalBlancoMetro());
    EXPECT_EQ(m.GetColorMetroTotAct().Background.TextColor, QColor(Qt::black)) << "title colour of the base dialog";
    const TColorTones t = m.GetColorMetroActual();
    EXPECT_EQ(Rgb(t.Selected), QStringLiteral("#3399ff #ffffff #000000"));
    EXPECT_EQ(Rgb(t.Hover), QStringLiteral("#cde6f7 #c0c0c0 #000000"));
    EXPECT_EQ(Rgb(t.Disabled), QStringLiteral("#808080 #ffffff #c0c0c0"));
    EXPECT_EQ(m.stlApp->Tonos(), GetEstiloMetroBlanco());

    // None of these three start values matches the light Metro style, so GetEstilo must overwrite
    // each of them.
    QString skin = QStringLiteral("x");
    TQZStyle qz = qzsOffice2010Blue;
    TMetroStyle metro = msDark;
    m.GetEstilo(m.stlApp->Estilo(), skin, qz, metro);
    EXPECT_EQ(skin, QStringLiteral("Metropolis"));
    EXPECT_EQ(qz, qzMetroWhite);
    EXPECT_EQ(metro, msLight);
}

TEST(Tfrmstyles, CambiaEstilo)
{
    Tfrmstyles m;
    QWidget forma;
    TQZEstilizadorForma stlFrm(QStringLiteral("stlFrm"), &forma);
    // The form styler is bound to stlApp before any change; nothing else is called on it, so the
    // black window colour further down can only have come through that link.
    stlFrm.AsignaEstiloApp(m.stlApp);

    QString skin;
    TQZStyle qz = qzsOffice2010Blue;
    TMetroStyle metro = msLight;
    m.CambiaEstilo(qzMetroBlack, skin, metro, qz);
    EXPECT_EQ(skin, QStringLiteral("MetropolisDark"));
    EXPECT_EQ(qz, qzMetroBlack);
    EXPECT_EQ(metro, msDark);
    EXPECT_EQ(m.stlApp->Tonos(), GetEstiloMetroNegro());
    EXPECT_EQ(m.stlApp->MetroColor(), QColor(Qt::black));
    EXPECT_EQ(Rgb(m.GetColorMetroTotAct().Background), QStringLiteral("#000000 #000000 #ffffff"));
    EXPECT_EQ(forma.palette().color(QPalette::Window), QColor(Qt::black)) << "the form styler follows";

    m.CambiaEstilo(qzsOffice2010Silver, skin, metro, qz);
    EXPECT_EQ(skin, QStringLiteral("Office2010Silver"));
    EXPECT_EQ(qz, qzsOffice2010Silver);
    EXPECT_EQ(metro, msDark) << "the variant the styler still holds";
    EXPECT_FALSE(m.stlApp->Metro());
    // Office styles bring no tones of their own: Metro() is now false, but the dark tones from
    // qzMetroBlack remain.
    EXPECT_EQ(m.stlApp->Tonos(), GetEstiloMetroNegro());

    m.CambiaEstilo(qzMetroWhite, skin, metro, qz);
    EXPECT_EQ(skin, QStringLiteral("Metropolis"));
    EXPECT_EQ(metro, msLight);

    // A styler style outside the handled ones leaves the caller's values.
    skin = QStringLiteral("propio");
    qz = qzsOffice2010Black;
    // The variant is the exception to the untouched values: it goes in as msDark and comes out as
    // msLight, which is what stlApp holds since qzMetroWhite.
    metro = msDark;
    m.GetEstilo(tsOffice2007Luna, skin, qz, metro);
    EXPECT_EQ(skin, QStringLiteral("propio"));
    EXPECT_EQ(qz, qzsOffice2010Black);
    EXPECT_EQ(metro, msLight);
}

TEST(Tfrmstyles, BotonDeFiltros)
{
    Tfrmstyles m;
    QString skin;
    TQZStyle qz;
    TMetroStyle metro;
    m.CambiaEstilo(qzMetroBlack, skin, metro, qz);
    TQZBotonBrillo b;
    // The button must start transparent, or the check after the call would prove nothing.
    ASSERT_TRUE(b.Transparente());
    m.SetColorBtnFiltros(&b, true);
    EXPECT_FALSE(b.Transparente());
    const TColorTones &t = b.Apariencia();
    // An active filter gives four tones the same grey, so the button looks alike when idle,
    // selected or hovered; Disabled keeps the tone of the dark totals.
    for (const TColorTone *tono : {&t.Background, &t.Foreground, &t.Selected, &t.Hover})
        EXPECT_EQ(Rgb(*tono), QStringLiteral("#333333 #333333 #ffffff"));
    EXPECT_EQ(t.Disabled, GetColorTotalNegroMetro().Disabled);
    // Switching the filter off restores the complete set of totals for the current style.
    m.SetColorBtnFiltros(&b, false);
    EXPECT_EQ(b.Apariencia(), GetColorTotalNegroMetro());
}

TEST(Tfrmstyles, ComponentesPorNombre)
{
    // The module is created as a child of this object and its components are looked up by name
    // from the owner, as findChild also searches nested children.
    QObject duenio;
    auto *m = new Tfrmstyles(&duenio);
    // Set by hand so that the last check can show that deleting the module clears the global
    // pointer.
    frmstyles = m;
    auto *img = duenio.findChild<TListaImagenes *>(QStringLiteral("ImgGral"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->Cantidad(), 258);
    EXPECT_EQ(img->Tamanio(), QSize(32, 32));
    for (int i : {19, 20, 22, 105})
        EXPECT_FALSE(m->GetPicImg(img, i, true).isNull()) << i;
    EXPECT_EQ(m->GetPicImg(img, 20, false).size(), QSize(32, 32));
    // The list has 258 images, so 257 is the last index; one past it gives a null image instead of
    // failing.
    EXPECT_TRUE(m->GetPicImg(img, 258, true).isNull());
    EXPECT_EQ(m->ImgMallaRegistro->Cantidad(), 74);
    EXPECT_EQ(m->ImgMallaRegistro->Tamanio(), QSize(16, 16));
    EXPECT_EQ(m->imgTipoBase->Cantidad(), 9);
    EXPECT_EQ(m->PictureContainer1->Imagen(QStringLiteral("SINIMAGEN200PX")).size(), QSize(200, 200));

    EXPECT_EQ(m->ballNuevo->ustDescripcion, QStringLiteral("Presione Shift+Enter para agregar nuevo"));
    EXPECT_EQ(m->ballCambiaTab->ustDescripcion, QStringLiteral("Presione Ctrl+TAB para cambiar de tabulador"));
    EXPECT_EQ(m->ballNuevo->intOcultarDespues, 5000);

    EXPECT_EQ(m->Estilo(QStringLiteral("StyleGrupos"))->TextColor.name(), QStringLiteral("#336699"));
    EXPECT_EQ(m->Estilo(QStringLiteral("StyleNoLaborable"))->TextColor, QColor(Qt::red));
    const TEstiloGrid *nue = m->Estilo(QStringLiteral("StyleNueReg"));
    EXPECT_EQ(nue->Font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(nue->Font.pixelSize(), 11);
    EXPECT_TRUE(nue->Font.bold());
    // Both sides are pointers, so the sheet must hold the very same style object and not a copy
    // with equal values.
    EXPECT_EQ(m->HojaEstilos(QStringLiteral("cssMallaComunGral"))->Estilos.value(QStringLiteral("Group")),
              m->Estilo(QStringLiteral("StyleGrupos")));
    EXPECT_EQ(m->Editor(QStringLiteral("edtMoneda"))->ustFormato, QStringLiteral("$,0.00;-$,0.00"));
    EXPECT_EQ(FormatoMoneda(1234.5), QStringLiteral("$1,234.50"));
    EXPECT_EQ(FormatoMoneda(-0.25), QStringLiteral("-$0.25"));
    // The sign is decided after rounding: -0.001 becomes 0.00 and loses its minus, while -0.25
    // keeps it in front of the currency symbol.
    EXPECT_EQ(FormatoMoneda(-0.001), QStringLiteral("$0.00"));

    QString tabla = QStringLiteral("equipo");
    // The name is changed in place to upper case; sender and table are passed as null and are not
    // needed for it.
    m->PrvOnGetTableName(nullptr, nullptr, tabla);
    EXPECT_EQ(tabla, QStringLiteral("EQUIPO"));
    // Deleting a child by hand also removes it from its parent, so the owner does not delete it
    // again at the end of the test.
    delete m;
    EXPECT_EQ(frmstyles, nullptr);
}

TEST(Tfrmstyles, PestaniasYListas)
{
    Tfrmstyles m;
    QTabWidget pager;
    auto *pagina = new QWidget;
    pager.addTab(pagina, QStringLiteral("Uno"));
    // Only the page is passed; the tab widget that holds it has to be found from there, which is
    // why the page is added first.
    m.ChangeTabAppearance(pagina);
    EXPECT_TRUE(pager.tabBar()->font().bold());
    EXPECT_EQ(pager.tabBar()->font().pointSize(), 10);
    EXPECT_TRUE(pager.styleSheet().contains(QStringLiteral("#cde6f7"))) << "hover brush of the light totals";

    // Shows how the tones map to a tab: Hover gives the hot colour, and the 0xC0C0C0 grey serves
    // both the selected border and the disabled text.
    const TAparienciaPestania a = AparienciaPestania(GetColorTotalBlancoMetro());
    EXPECT_EQ(a.Color, QColor(Qt::white));
    EXPECT_EQ(a.ColorCaliente.name(), QStringLiteral("#cde6f7"));
    EXPECT_EQ(a.ColorBordeSeleccionado, ColorBGR(0xC0C0C0));
    EXPECT_EQ(a.ColorTextoDeshabilitado, ColorBGR(0xC0C0C0));

    QListWidget lista;
    m.PoneTransparenteImgListUnica(&lista, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(lista.palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
    // The selection colour equals the background, so a selected row does not stand out from the
    // others.
    EXPECT_EQ(lista.palette().color(QPalette::Highlight), QColor(0x12, 0x34, 0x56));
}
