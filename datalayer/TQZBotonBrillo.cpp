#include "TQZBotonBrillo.h"

namespace {
QString Css(const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("transparent"); }
} // namespace

TQZBotonBrillo::TQZBotonBrillo(QWidget *pPadre) : QToolButton(pPadre)
{
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setFocusPolicy(Qt::StrongFocus);
    Pinta();
}

void TQZBotonBrillo::AsignaApariencia(const TColorTones &pTonos)
{
    FApariencia = pTonos;
    Pinta();
}

void TQZBotonBrillo::AsignaTransparente(bool pbolTransparente)
{
    FbolTransparente = pbolTransparente;
    Pinta();
}

void TQZBotonBrillo::Pinta()
{
    const TColorTones &t = FApariencia;
    const QString fondo = FbolTransparente ? QStringLiteral("transparent") : Css(t.Background.BrushColor);
    setStyleSheet(QStringLiteral("TQZBotonBrillo { background: %1; border: 1px solid %2; color: %3; }"
                                 "TQZBotonBrillo:hover { background: %4; border-color: %5; color: %6; }"
                                 "TQZBotonBrillo:pressed, TQZBotonBrillo:checked { background: %7; border-color: %8; color: %9; }"
                                 "TQZBotonBrillo:disabled { background: %10; border-color: %11; color: %12; }")
                      .arg(fondo, FbolTransparente ? QStringLiteral("transparent") : Css(t.Background.BorderColor),
                           t.Background.TextColor.isValid() ? t.Background.TextColor.name() : QStringLiteral("palette(button-text)"),
                           Css(t.Hover.BrushColor), Css(t.Hover.BorderColor),
                           t.Hover.TextColor.isValid() ? t.Hover.TextColor.name() : QStringLiteral("palette(button-text)"),
                           Css(t.Selected.BrushColor), Css(t.Selected.BorderColor),
                           t.Selected.TextColor.isValid() ? t.Selected.TextColor.name() : QStringLiteral("palette(button-text)"))
                      .arg(FbolTransparente ? QStringLiteral("transparent") : Css(t.Disabled.BrushColor),
                           Css(t.Disabled.BorderColor),
                           t.Disabled.TextColor.isValid() ? t.Disabled.TextColor.name() : QStringLiteral("palette(mid)")));
    update();
}
