#pragma once
#include <QByteArray>
#include <QImage>

// The formats a picture blob can hold, by their first bytes.
enum TClaseGrafico : quint8 {
    cgNinguna = 0,
    cgTiff,
    cgBitmap,
    cgJpeg,
    cgPng,
    cgMetafile,     // placeable Windows metafile
    cgEnhMetafile,
    cgGif,
    cgIcono
};

// A picture that keeps what QImage forgets: the format it was loaded in, its
// original bytes and, for PNG, the colour type of its header. An unchanged
// picture saves back its original bytes; a changed one is encoded in its own
// format, or as PNG where Qt has no writer for it (GIF).
class TQZImagen
{
public:
    bool Vacia() const { return FImagen.isNull(); }
    void Limpia();

    TClaseGrafico Clase() const { return FClase; }
    const QImage &Imagen() const { return FImagen; }
    const QByteArray &Original() const { return FbytOriginal; }
    // PNG colour type (0, 2, 3, 4, 6); -1 for other formats.
    int TipoColorPng() const { return FintTipoColor; }

    // Throws EQZError when the bytes cannot be decoded; the picture is unchanged then.
    void Carga(const QByteArray &pbytDatos, TClaseGrafico pClase);
    // A new picture in the given format; the PNG colour type follows the image's pixel format.
    void Asigna(const QImage &pImagen, TClaseGrafico pClase);

    // The picture as a file of its format; empty for an empty picture. Throws
    // EQZError when it cannot be encoded.
    QByteArray Guarda() const;
    QByteArray GuardaComo(TClaseGrafico pClase) const;

    static int TipoColorDeCabecera(const QByteArray &pbytPng);
    static int TipoColorDeImagen(const QImage &pImagen);

private:
    QImage FImagen;
    QByteArray FbytOriginal;
    TClaseGrafico FClase = cgNinguna;
    int FintTipoColor = -1;
};
