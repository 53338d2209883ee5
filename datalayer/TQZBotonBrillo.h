#pragma once
#include <QColor>
#include <QToolButton>

// One tone of a look: fill, border and text.
struct TColorTone
{
    QColor BrushColor;
    QColor BorderColor;
    QColor TextColor;

    bool operator==(const TColorTone &) const = default;
};

// The five tones of a look, in the order background, foreground, selected, hover, disabled.
struct TColorTones
{
    TColorTone Background;
    TColorTone Foreground;
    TColorTone Selected;
    TColorTone Hover;
    TColorTone Disabled;

    bool operator==(const TColorTones &) const = default;
};

// A button with its picture above the caption, painted in the tones it is given;
// transparent until it is made opaque.
class TQZBotonBrillo : public QToolButton
{
    Q_OBJECT
public:
    explicit TQZBotonBrillo(QWidget *pPadre = nullptr);

    const TColorTones &Apariencia() const { return FApariencia; }
    void AsignaApariencia(const TColorTones &pTonos);
    bool Transparente() const { return FbolTransparente; }
    void AsignaTransparente(bool pbolTransparente);

private:
    void Pinta();
    TColorTones FApariencia;
    bool FbolTransparente = true;
};
