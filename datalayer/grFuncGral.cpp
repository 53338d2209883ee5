#include "grFuncGral.h"
#include "FBCliente.h"
#include "QZSettings.h"
#include "QZWindows1252.h"
#include "QZImagen.h"
#include "grDialAdvMessage.h"
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTextDocument>
#include <cmath>

#ifndef QZ_VERSION
#define QZ_VERSION "0.0.0.0"
#endif

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("grFuncGral", pTexto); }

QLocale LocaleNumeros()
{
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc;
}
} // namespace

void AsignaRutasConf(const QString &pustArchivoPrograma, TDatConf &pDatConf)
{
    const int pos = std::max(pustArchivoPrograma.lastIndexOf(QLatin1Char('/')),
                             pustArchivoPrograma.lastIndexOf(QLatin1Char('\\')));
    const QChar sep = pos >= 0 ? pustArchivoPrograma.at(pos) : QChar(QLatin1Char('/'));
    pDatConf.ustRutaExe = pos >= 0 ? pustArchivoPrograma.left(pos + 1) : QString();
    pDatConf.ustRutaServidor = pDatConf.ustRutaExe;
    pDatConf.ustRutaLog = pDatConf.ustRutaExe;
    pDatConf.ustRutaPDF = pDatConf.ustRutaExe + QStringLiteral("PDFs") + sep;
    pDatConf.ustRutaBases = pDatConf.ustRutaServidor + QStringLiteral("Bases") + sep;
    // The embedded engine's locks go to a folder of the user's own, before any database opens.
    TFBClienteBD::PreparaCarpetaBloqueos();
    // The installation may keep the embedded Firebird files elsewhere.
    const QString carpetaDatos = TQZInstalacion::Texto(QStringLiteral("Firebird/CarpetaDatos")).trimmed();
    if (!carpetaDatos.isEmpty())
        pDatConf.ustRutaBases = QDir::cleanPath(carpetaDatos) + QLatin1Char('/');
    QString ayuda = TQZInstalacion::Texto(QStringLiteral("Ayuda/UrlBase"));
    ayuda.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    pDatConf.ustRutaAyuda = ayuda;
    pDatConf.ustArchBusquedaXML = ayuda + QStringLiteral("QZ\\busqueda.xml");
    pDatConf.stlActualEstilo = qzsOffice2010Blue;
    pDatConf.ustActEstilo = NombreSkin(qzsOffice2010Blue);
}

QVariant IIf(bool pbolCondicion, const QVariant &pVerdadero, const QVariant &pFalso)
{
    return pbolCondicion ? pVerdadero : pFalso;
}

QString VersionExe()
{
    const QStringList partes = QStringLiteral(QZ_VERSION).split(QLatin1Char('.'));
    int n[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < partes.size(); ++i)
        n[i] = partes.at(i).toInt();
    return QString::asprintf("%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
}

void RellenaCadena(const QString &pustTexto, const QString &pustRelleno, int pintLongitud, quint8 pLado,
                   QString &pustResultado)
{
    pustResultado = pustTexto;
    for (int i = 0; i < pintLongitud; ++i) {
        if (pustResultado.size() >= pintLongitud)
            break;
        if (pLado == lrIzquierda)
            pustResultado.prepend(pustRelleno);
        else if (pLado == lrDerecha)
            pustResultado.append(pustRelleno);
    }
}

QString TamanioTexto(qint64 pintBytes)
{
    const double mb = static_cast<double>(pintBytes) / 1024.0 / 1024.0;
    const QLocale loc = LocaleNumeros();
    if (mb < 1.0)
        return loc.toString(static_cast<qint64>(std::llround(static_cast<double>(pintBytes) / 1024.0))) + Tr(" KB");
    return loc.toString(mb, 'f', 2) + Tr(" MB");
}

void LeeRegistroCadena(const QString &pustLlave, const QString &pustValor, bool pbolSoloUsuario,
                       QString &pustResultado)
{
    pustResultado.clear();
    QString llave = pustLlave;
    llave.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (llave.startsWith(QLatin1Char('/')))
        llave.remove(0, 1);
    while (llave.endsWith(QLatin1Char('/')))
        llave.chop(1);
    const QString clave = llave.isEmpty() ? pustValor : llave + QLatin1Char('/') + pustValor;
    if (!pbolSoloUsuario)
        pustResultado = TQZInstalacion::Texto(clave);
    if (pbolSoloUsuario || pustResultado.isEmpty())
        pustResultado = TQZUsuario::Texto(clave);
}

QByteArray TextoAWindows1252(const QString &pustTexto) { return AWindows1252(pustTexto); }

void TextoABlob(const QString &pustTexto, const QTextDocument *pEditor, QVariant &pResultado)
{
    QByteArray flujo;
    if (pEditor) {
        if (!pEditor->isEmpty())
            flujo = pEditor->toHtml().toUtf8();
    } else {
        QStringList lineas = pustTexto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (!lineas.isEmpty() && lineas.last().isEmpty())
            lineas.removeLast();
        for (const QString &l : lineas)
            flujo += TextoAWindows1252(l) + "\r\n";
    }
    pResultado = flujo.isEmpty() ? QVariant() : QVariant(flujo);
}

bool ExisteQZ9(const QString &pustCarpeta)
{
    return QFileInfo(QDir(pustCarpeta.trimmed()).filePath(QStringLiteral("QZ9.exe"))).isFile();
}

bool ExisteRequestsMdb(const QString &pustCarpeta)
{
    return QFileInfo(QDir(pustCarpeta.trimmed()).filePath(QStringLiteral("Requests.mdb"))).isFile();
}

bool RutaQZSoft(QString &pustCarpeta)
{
    QString carpeta = TQZInstalacion::Texto(QStringLiteral("QZSoft/Carpeta")).trimmed();
    if (carpeta.isEmpty() || !ExisteQZ9(carpeta))
        return false;
    while (carpeta.endsWith(QLatin1Char('/')) || carpeta.endsWith(QLatin1Char('\\')))
        carpeta.chop(1);
    pustCarpeta = carpeta + QLatin1Char('/');
    return true;
}

void NombreEquipoPC(QString &pustNombre)
{
    pustNombre = QSysInfo::machineHostName().left(255).trimmed();
}

int ResolucionCercana(int pintAncho)
{
    static const int kAnchos[] = {1920, 1680, 1600, 1366, 1280, 1024};
    constexpr int n = sizeof(kAnchos) / sizeof(kAnchos[0]);
    for (int i = 0; i < n; ++i) {
        if (pintAncho == kAnchos[i])
            return kAnchos[i];
        if (kAnchos[i] < pintAncho) {
            if (i == 0)
                return kAnchos[0];
            const int inferior = kAnchos[i];
            const int superior = kAnchos[i - 1];
            const int medio = inferior + (superior - inferior) / 2;
            return pintAncho <= medio ? inferior : superior;
        }
    }
    return pintAncho;
}

TFormatoFechaLocal TFormatoFechaLocal::DelSistema()
{
    const QLocale loc;
    TFormatoFechaLocal f;
    f.ustFechaCorta = loc.dateFormat(QLocale::ShortFormat);
    f.ustHoraCorta = loc.timeFormat(QLocale::ShortFormat);
    f.ustSeparadorFecha = QStringLiteral("/");
    for (const QChar c : f.ustFechaCorta)
        if (!c.isLetter() && c != QLatin1Char('\'')) {
            f.ustSeparadorFecha = c;
            break;
        }
    return f;
}

QString PatronFechaNormal(const TFormatoFechaLocal &pFormato)
{
    const QString &patron = pFormato.ustFechaCorta;
    QString sep = pFormato.ustSeparadorFecha;
    if (sep.isEmpty() || !patron.contains(sep)) {
        for (const QChar c : patron) {
            if (!QStringLiteral("dmyaDMYA").contains(c)) {
                sep = c;
                break;
            }
        }
        if (sep.isEmpty() || !patron.contains(sep))
            sep = pFormato.ustSeparadorFecha;
    }
    QStringList partes = sep.isEmpty() ? QStringList{patron} : patron.split(sep);
    for (QString &p : partes) {
        if (p.contains(QLatin1Char('d'), Qt::CaseInsensitive) && p.size() > 2)
            p = QStringLiteral("dd");
        else if (p.contains(QLatin1Char('m'), Qt::CaseInsensitive) && p.size() > 2)
            p = QStringLiteral("MM");
        else if (p.contains(QLatin1Char('y'), Qt::CaseInsensitive) && p.size() > 4)
            p = QStringLiteral("yyyy");
        else if (p.contains(QLatin1Char('a'), Qt::CaseInsensitive) && p.size() > 4)
            p = QStringLiteral("aaaa");
    }
    return partes.join(sep) + Tr(" ") + pFormato.ustHoraCorta;
}

void FechaTextoNormal(QString &pustResultado, TDateTime pdtValor, const TFormatoFechaLocal &pFormato)
{
    pustResultado = QLocale().toString(TDateTimeAQDateTime(pdtValor), PatronFechaNormal(pFormato));
}

void FechaTextoNormal(QString &pustResultado, TDateTime pdtValor)
{
    FechaTextoNormal(pustResultado, pdtValor, TFormatoFechaLocal::DelSistema());
}

namespace {
QMutex gMutexSustituta;
QImage gImagenSustituta;

// Neighbour index, held inside the picture for one-pixel-wide or -high sources.
int Vecino(int pintIndice, int pintTamanio) { return pintIndice + 1 < pintTamanio ? pintIndice + 1 : pintTamanio - 1; }
} // namespace

void AsignaImagenSustituta(const QImage &pImagen)
{
    QMutexLocker lock(&gMutexSustituta);
    gImagenSustituta = pImagen;
}

QImage ImagenSustituta()
{
    QMutexLocker lock(&gMutexSustituta);
    if (gImagenSustituta.isNull()) {
        QImage img(ANCHO_MINIATURA, ANCHO_MINIATURA, QImage::Format_RGB888);
        img.fill(QColor(0xF0, 0xF0, 0xF0));
        QPainter p(&img);
        p.setPen(QColor(0xA0, 0xA0, 0xA0));
        p.drawRect(0, 0, img.width() - 1, img.height() - 1);
        p.drawLine(0, 0, img.width() - 1, img.height() - 1);
        p.drawLine(0, img.height() - 1, img.width() - 1, 0);
        p.end();
        gImagenSustituta = img;
    }
    return gImagenSustituta;
}

void RedimensionaBitmap(const QImage &pOrigen, QImage &pDestino)
{
    const QImage org = pOrigen.convertToFormat(QImage::Format_RGB888);
    if (pDestino.format() != QImage::Format_RGB888)
        pDestino = pDestino.isNull() ? QImage(pDestino.size(), QImage::Format_RGB888)
                                     : pDestino.convertToFormat(QImage::Format_RGB888);
    if (org.isNull() || pDestino.isNull())
        return;
    if (org.size() == pDestino.size()) {
        pDestino = org.copy();
        return;
    }
    // 16.16 fixed point.
    const int sw = org.width(), sh = org.height(), tw = pDestino.width(), th = pDestino.height();
    const qint64 pasoX = qint64(std::nearbyint(double(sw - 1) * 65536.0 / tw));
    const qint64 pasoY = qint64(std::nearbyint(double(sh - 1) * 65536.0 / th));
    qint64 s = 0;
    for (int y = 0; y < th; ++y, s += pasoY) {
        const int r0 = int(s >> 16);
        const int r1 = Vecino(r0, sh);
        const qint64 f = s & 0xFFFF;
        const qint64 wl = f + 1, wu = 65536 - f;
        const uchar *f0 = org.constScanLine(r0);
        const uchar *f1 = org.constScanLine(r1);
        uchar *dst = pDestino.scanLine(y);
        qint64 t = 0;
        for (int x = 0; x < tw; ++x, t += pasoX) {
            const int c = int(t >> 16);
            const int c1 = Vecino(c, sw);
            const qint64 g = t & 0xFFFF;
            const qint64 ur = qint64(std::nearbyint(double(g * wu) / 65536.0)), ul = wu - ur;
            const qint64 lr = qint64(std::nearbyint(double(g * wl) / 65536.0)), ll = wl - lr;
            for (int k = 0; k < 3; ++k) {
                const quint64 v = quint64(ul * f0[3 * c + k] + ur * f0[3 * c1 + k] + ll * f1[3 * c + k]
                                          + lr * f1[3 * c1 + k]);
                dst[3 * x + k] = uchar(v >> 16);
            }
        }
    }
}

void RedimensionaPng(TQZImagen &pPng, int pintAncho, int pintAlto)
{
    const int tipo = pPng.TipoColorPng();
    if (tipo != 2 && tipo != 6) {
        pPng.Asigna(ImagenSustituta(), cgPng);
        AdvMessage(nullptr,
                   Tr("No fue posible crear una miniatura para una visualización más rápida, sin embargo la "
                      "imagen original estará disponible para su consulta."),
                   itInformation);
        return;
    }
    const QImage::Format formato = tipo == 6 ? QImage::Format_RGBA8888 : QImage::Format_RGB888;
    const int canales = tipo == 6 ? 4 : 3;
    const QImage org = pPng.Imagen().convertToFormat(formato);
    QImage nueva(pintAncho, pintAlto, formato);
    const int sw = org.width(), sh = org.height();
    const float razonX = float(pintAncho) / float(sw - 1);
    const float razonY = float(pintAlto) / float(sh - 1);
    for (int y = 0; y < pintAlto; ++y) {
        const float fy = float(y) / razonY;
        const int iy = std::min(int(fy), sh - 1);
        const float dy = fy - float(iy);
        const uchar *f0 = org.constScanLine(iy);
        const uchar *f1 = org.constScanLine(Vecino(iy, sh));
        uchar *dst = nueva.scanLine(y);
        for (int x = 0; x < pintAncho; ++x) {
            const float fx = float(x) / razonX;
            const int ix = std::min(int(fx), sw - 1);
            const float dx = fx - float(ix);
            const int ix1 = Vecino(ix, sw);
            for (int k = 0; k < canales; ++k) {
                const double v = double(1 - dx) * (1 - dy) * f0[canales * ix + k]
                                 + double(dx) * (1 - dy) * f0[canales * ix1 + k]
                                 + double(1 - dx) * dy * f1[canales * ix + k] + double(dx) * dy * f1[canales * ix1 + k];
                dst[canales * x + k] = uchar(std::clamp(std::nearbyint(v), 0.0, 255.0));
            }
        }
    }
    pPng.Asigna(nueva, cgPng);
}

void AjustaMiniatura(TQZImagen &pImagen)
{
    if (pImagen.Vacia() || pImagen.Imagen().width() <= 0)
        return;
    const QImage &img = pImagen.Imagen();
    const int alto = int(std::nearbyint(double(ANCHO_MINIATURA) * img.height() / img.width()));
    if (pImagen.Clase() == cgPng) {
        TQZImagen copia = pImagen;
        RedimensionaPng(copia, ANCHO_MINIATURA, std::max(alto, 1));
        pImagen = copia;
        return;
    }
    QImage destino(ANCHO_MINIATURA, std::max(alto, 1), QImage::Format_RGB888);
    RedimensionaBitmap(img, destino);
    pImagen.Asigna(destino, pImagen.Clase());
}
