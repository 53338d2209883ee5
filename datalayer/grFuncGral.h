#pragma once
#include <QString>
#include <QVariant>
#include "QZDateTime.h"
#include "grConst.h"

class QTextDocument;

void AsignaRutasConf(const QString &pustArchivoPrograma, TDatConf &pDatConf);
QVariant IIf(bool pbolCondicion, const QVariant &pVerdadero, const QVariant &pFalso);
QString VersionExe();

enum TLadoRelleno : quint8 { lrIzquierda = 0, lrDerecha = 1 };
void RellenaCadena(const QString &pustTexto, const QString &pustRelleno, int pintLongitud, quint8 pLado,
                   QString &pustResultado);

QString TamanioTexto(qint64 pintBytes);

// Local-machine root: the installation settings; current-user root: the user settings.
void LeeRegistroCadena(const QString &pustLlave, const QString &pustValor, bool pbolSoloUsuario,
                       QString &pustResultado);

// A text as bytes (Windows-1252, one CRLF after each line); Null when empty.
void TextoABlob(const QString &pustTexto, const QTextDocument *pEditor, QVariant &pResultado);
QByteArray TextoAWindows1252(const QString &pustTexto);

bool ExisteQZ9(const QString &pustCarpeta);
bool ExisteRequestsMdb(const QString &pustCarpeta);
bool RutaQZSoft(QString &pustCarpeta);
void NombreEquipoPC(QString &pustNombre);
int ResolucionCercana(int pintAncho);

// The user's locale settings that FechaTextoNormal reads (Qt pattern notation).
struct TFormatoFechaLocal
{
    QString ustFechaCorta;
    QString ustHoraCorta;
    QString ustSeparadorFecha;
    static TFormatoFechaLocal DelSistema();
};
QString PatronFechaNormal(const TFormatoFechaLocal &pFormato);
void FechaTextoNormal(QString &pustResultado, TDateTime pdtValor);
void FechaTextoNormal(QString &pustResultado, TDateTime pdtValor, const TFormatoFechaLocal &pFormato);

// Thumbnails. Width of every thumbnail.
inline constexpr int ANCHO_MINIATURA = 200;
class TQZImagen;
class QImage;
// Replaces the picture by a thumbnail 200 pixels wide (height in proportion).
void AjustaMiniatura(TQZImagen &pImagen);
// Scales the source into the target's size (both become 24-bit RGB).
void RedimensionaBitmap(const QImage &pOrigen, QImage &pDestino);
// Scales a PNG of colour type 2 or 6 in place; any other PNG becomes the
// placeholder picture, with an information message.
void RedimensionaPng(TQZImagen &pPng, int pintAncho, int pintAlto);
// The placeholder shown where no thumbnail can be made (the style module sets its own).
void AsignaImagenSustituta(const QImage &pImagen);
QImage ImagenSustituta();
