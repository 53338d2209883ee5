#pragma once
#include <QVariant>
#include "QZImagen.h"

// The format of a buffer by its first bytes; false (class cgNinguna) when none
// matches, always for fewer than 16 bytes.
bool DetectaClaseGrafico(const char *pBuffer, qint64 pintTamanio, TClaseGrafico &pClase);

// Loads a blob field's value into the picture; an empty or NULL blob clears it.
// Throws EQZError for bytes that hold no known picture, for metafiles (which
// cannot be shown here) and for damaged pictures; the picture is unchanged then.
void CargaImagenDeCampo(const QVariant &pCampo, TQZImagen &pImagen);

// The picture in the format it was loaded in, as a byte array; Null without a picture.
void ImagenABlob(const TQZImagen &pImagen, QVariant &pResultado);
// The icon in the icon file format, as a byte array; Null without an icon.
void IconoABlob(const TQZImagen &pIcono, QVariant &pResultado);
