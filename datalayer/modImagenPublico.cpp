#include "modImagenPublico.h"
#include <QCoreApplication>
#include <cstring>
#include "QZError.h"

namespace {
quint16 Palabra(const unsigned char *p) { return quint16(p[0] | (p[1] << 8)); }
quint32 DoblePalabra(const unsigned char *p) { return quint32(Palabra(p)) | (quint32(Palabra(p + 2)) << 16); }
} // namespace

bool DetectaClaseGrafico(const char *pBuffer, qint64 pintTamanio, TClaseGrafico &pClase)
{
    pClase = cgNinguna;
    if (!pBuffer || pintTamanio < 16)
        return false;
    const auto *b = reinterpret_cast<const unsigned char *>(pBuffer);
    const quint16 w0 = Palabra(b), w1 = Palabra(b + 2);
    const quint32 d0 = DoblePalabra(b), d1 = DoblePalabra(b + 4);
    if (w0 == 0x4949) {
        if (w1 == 0x002A)
            pClase = cgTiff;
    } else if (w0 == 0x4D42)
        pClase = cgBitmap;
    else if (w0 == 0x4D4D) {
        if (w1 == 0x2A00)
            pClase = cgTiff;
    } else if (w0 == 0xD8FF)
        pClase = cgJpeg;
    else if (d0 == 0x474E5089 && d1 == 0x0A1A0A0D)
        pClase = cgPng;
    else if (d0 == 0x9AC6CDD7)
        pClase = cgMetafile;
    else if (d0 == 1 && pintTamanio >= 44 && DoblePalabra(b + 40) == 0x464D4520)
        pClase = cgEnhMetafile;
    else if (std::memcmp(b, "GIF", 3) == 0)
        pClase = cgGif;
    else if (w1 == 1)
        pClase = cgIcono;
    return pClase != cgNinguna;
}

void CargaImagenDeCampo(const QVariant &pCampo, TQZImagen &pImagen)
{
    const QByteArray datos = pCampo.isNull() ? QByteArray() : pCampo.toByteArray();
    if (datos.isEmpty()) {
        pImagen.Limpia();
        return;
    }
    TClaseGrafico clase;
    if (!DetectaClaseGrafico(datos.constData(), datos.size(), clase))
        throw EQZError(QCoreApplication::translate("modImagenPublico", "El formato del campo no es del tipo imagen."));
    pImagen.Carga(datos, clase);
}

void ImagenABlob(const TQZImagen &pImagen, QVariant &pResultado)
{
    pResultado = QVariant();
    if (pImagen.Vacia())
        return;
    pResultado = QVariant(pImagen.Guarda());
}

void IconoABlob(const TQZImagen &pIcono, QVariant &pResultado)
{
    pResultado = QVariant();
    if (pIcono.Vacia())
        return;
    pResultado = QVariant(pIcono.GuardaComo(cgIcono));
}
