#include "QZImagen.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include "QZError.h"

namespace {
const char *FormatoQt(TClaseGrafico pClase)
{
    switch (pClase) {
    case cgTiff: return "TIFF";
    case cgBitmap: return "BMP";
    case cgJpeg: return "JPEG";
    case cgPng: return "PNG";
    case cgGif: return "GIF";
    case cgIcono: return "ICO";
    default: return nullptr;
    }
}

QString Tr(const char *pTexto) { return QCoreApplication::translate("TQZImagen", pTexto); }
} // namespace

void TQZImagen::Limpia()
{
    FImagen = QImage();
    FbytOriginal.clear();
    FClase = cgNinguna;
    FintTipoColor = -1;
}

int TQZImagen::TipoColorDeCabecera(const QByteArray &pbytPng)
{
    // Signature (8), chunk length (4), "IHDR", width, height, bit depth, colour type.
    if (pbytPng.size() < 26 || pbytPng.mid(12, 4) != "IHDR")
        return -1;
    return static_cast<unsigned char>(pbytPng.at(25));
}

int TQZImagen::TipoColorDeImagen(const QImage &pImagen)
{
    if (pImagen.format() == QImage::Format_Indexed8 || pImagen.format() == QImage::Format_Mono
        || pImagen.format() == QImage::Format_MonoLSB)
        return 3;
    if (pImagen.format() == QImage::Format_Grayscale8 || pImagen.format() == QImage::Format_Grayscale16)
        return 0;
    return pImagen.hasAlphaChannel() ? 6 : 2;
}

void TQZImagen::Carga(const QByteArray &pbytDatos, TClaseGrafico pClase)
{
    const char *formato = FormatoQt(pClase);
    if (!formato)
        throw EQZError(Tr("No es posible mostrar imágenes de metarchivo de Windows (WMF o EMF)."));
    QBuffer buf;
    buf.setData(pbytDatos);
    buf.open(QIODevice::ReadOnly);
    QImageReader lector(&buf, formato);
    // Icons may hold several sizes; the reader's first is the one shown.
    QImage imagen = lector.read();
    if (imagen.isNull())
        throw EQZError(Tr("No fue posible leer la imagen: %1.").arg(lector.errorString()));
    FImagen = std::move(imagen);
    FbytOriginal = pbytDatos;
    FClase = pClase;
    FintTipoColor = pClase == cgPng ? TipoColorDeCabecera(pbytDatos) : -1;
}

void TQZImagen::Asigna(const QImage &pImagen, TClaseGrafico pClase)
{
    FImagen = pImagen;
    FbytOriginal.clear();
    FClase = pImagen.isNull() ? cgNinguna : pClase;
    FintTipoColor = FClase == cgPng ? TipoColorDeImagen(pImagen) : -1;
}

QByteArray TQZImagen::Guarda() const
{
    if (!FbytOriginal.isEmpty())
        return FbytOriginal;
    return GuardaComo(FClase == cgGif ? cgPng : FClase);
}

QByteArray TQZImagen::GuardaComo(TClaseGrafico pClase) const
{
    if (Vacia())
        return {};
    if (pClase == FClase && !FbytOriginal.isEmpty())
        return FbytOriginal;
    const char *formato = FormatoQt(pClase);
    if (!formato || !QImageWriter::supportedImageFormats().contains(QByteArray(formato).toLower()))
        formato = "PNG";
    QByteArray datos;
    QBuffer buf(&datos);
    buf.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buf, formato);
    if (!escritor.write(FImagen))
        throw EQZError(Tr("No fue posible guardar la imagen: %1.").arg(escritor.errorString()));
    return datos;
}
