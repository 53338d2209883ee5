/*
 * Checks the path an image takes from database field bytes to a picture and back, using small
 * pictures whose results can be worked out by hand. Helpers paint a picture and encode it in
 * memory; CargaImagenDeCampo identifies and decodes the bytes into a TQZImagen, the thumbnail or
 * resize routines may change it, and ImagenABlob writes it out again. DetectaClaseGrafico then
 * tells from the leading bytes which format came out. An untouched picture is expected to return
 * its original bytes, while a resized or directly assigned one is encoded afresh.
 */
#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include "QZError.h"
#include "QZImagen.h"
#include "QZPruebas.h"
#include "grFuncGral.h"
#include "modImagenPublico.h"

namespace {
QImage Degradado(int pintAncho, int pintAlto, QImage::Format pFormato = QImage::Format_RGB888)
{
    // Painted with alpha running from 255 down to 56, so a target format with an alpha channel has
    // something to keep; the default RGB888 drops it on conversion.
    QImage img(pintAncho, pintAlto, QImage::Format_ARGB32);
    for (int y = 0; y < pintAlto; ++y)
        for (int x = 0; x < pintAncho; ++x)
            img.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, (x + y) % 256, 255 - (x % 200)));
    return img.convertToFormat(pFormato);
}

QByteArray Archivo(const QImage &pImagen, const char *pFormato)
{
    QByteArray datos;
    QBuffer buf(&datos);
    buf.open(QIODevice::WriteOnly);
    // A failed save is reported but the bytes are still returned, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(pImagen.save(&buf, pFormato)) << pFormato;
    return datos;
}

QByteArray Bytes(std::initializer_list<int> pInicio, int pintTamanio)
{
    // The bytes after pInicio stay zero. pintTamanio must be at least the length of the list,
    // since the loop writes one byte per value from the start.
    QByteArray b(pintTamanio, '\0');
    int i = 0;
    for (int v : pInicio)
        b[i++] = char(v);
    return b;
}

// One grey level per pixel, the same in every channel.
QImage Gris(const std::vector<std::vector<int>> &pFilas, QImage::Format pFormato)
{
    QImage img(int(pFilas[0].size()), int(pFilas.size()), QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int v = pFilas[y][x];
            img.setPixel(x, y, qRgba(v, v, v, 255));
        }
    return img.convertToFormat(pFormato);
}

std::vector<std::vector<int>> Rojos(const QImage &pImagen)
{
    // Reads just the red channel, which is enough for the grey pictures of Gris, and returns rows
    // in the same nested form that Gris takes.
    std::vector<std::vector<int>> filas(pImagen.height());
    for (int y = 0; y < pImagen.height(); ++y)
        for (int x = 0; x < pImagen.width(); ++x)
            filas[y].push_back(qRed(pImagen.pixel(x, y)));
    return filas;
}
} // namespace

TEST(DetectaClaseGrafico, FirmasEnSuOrden)
{
    // The signature sits at offsets 40 to 43, so 44 bytes is the shortest length that holds it;
    // the row with left(43) loses its last letter and is not recognised.
    QByteArray emf = Bytes({1, 0, 0, 0}, 44);
    emf.replace(40, 4, " EMF");
    struct Caso { const char *nombre; QByteArray datos; TClaseGrafico clase; };
    // The near misses fix the limits: one wrong byte at the end of the PNG signature, BM with 10
    // bytes and GIF with 15 give cgNinguna. The icon row has 1, 0 as its second pair of bytes, but
    // the same pair after II or MM must count neither as an icon nor as a TIFF.
    const Caso casos[] = {
        {"tiff II", Bytes({'I', 'I', 0x2A, 0}, 16), cgTiff},
        {"tiff MM", Bytes({'M', 'M', 0, 0x2A}, 16), cgTiff},
        {"bitmap", Bytes({'B', 'M'}, 16), cgBitmap},
        {"jpeg", Bytes({0xFF, 0xD8, 0xFF, 0xE0}, 16), cgJpeg},
        {"png", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, 16), cgPng},
        {"png sin su cola", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0B}, 16), cgNinguna},
        {"wmf", Bytes({0xD7, 0xCD, 0xC6, 0x9A}, 16), cgMetafile},
        {"emf", emf, cgEnhMetafile},
        {"emf corto", emf.left(43), cgNinguna},
        {"gif", Bytes({'G', 'I', 'F', '8', '9', 'a'}, 16), cgGif},
        {"icono", Bytes({0, 0, 1, 0}, 16), cgIcono},
        {"II con segunda palabra de icono", Bytes({'I', 'I', 1, 0}, 16), cgNinguna},
        {"MM con segunda palabra de icono", Bytes({'M', 'M', 1, 0}, 16), cgNinguna},
        {"BM de 10 bytes", Bytes({'B', 'M'}, 10), cgNinguna},
        {"gif de 15 bytes", Bytes({'G', 'I', 'F'}, 15), cgNinguna},
        {"texto", QByteArray("no es una imagen, solo texto"), cgNinguna},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Starts at a real class, so an unrecognised input has to overwrite it with cgNinguna to
        // pass.
        TClaseGrafico clase = cgBitmap;
        EXPECT_EQ(DetectaClaseGrafico(c.datos.constData(), c.datos.size(), clase), c.clase != cgNinguna);
        EXPECT_EQ(clase, c.clase);
    }
}

TEST(CargaImagenDeCampo, CadaFormatoConSuClase)
{
    const QImage img = Degradado(20, 10, QImage::Format_RGB32);
    const std::pair<const char *, TClaseGrafico> formatos[] = {
        {"BMP", cgBitmap}, {"JPEG", cgJpeg}, {"PNG", cgPng}, {"TIFF", cgTiff}, {"ICO", cgIcono}};
    for (const auto &[formato, clase] : formatos) {
        SCOPED_TRACE(formato);
        const QByteArray datos = Archivo(img, formato);
        TQZImagen imagen;
        CargaImagenDeCampo(datos, imagen);
        EXPECT_EQ(imagen.Clase(), clase);
        EXPECT_EQ(imagen.Imagen().size(), QSize(20, 10));
        QVariant blob;
        ImagenABlob(imagen, blob);
        // The bytes must match exactly, JPEG included, where decoding and encoding again would be
        // lossy.
        EXPECT_EQ(blob.toByteArray(), datos);
    }
    // GIF: Qt reads it but cannot write it. A GIF file of one white pixel.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000"
                                               "010001000002024401003b");
    TQZImagen imagen;
    CargaImagenDeCampo(gif, imagen);
    EXPECT_EQ(imagen.Clase(), cgGif);
    EXPECT_EQ(qGray(imagen.Imagen().pixel(0, 0)), 255);
}

TEST(CargaImagenDeCampo, VacioLimpiaYErroresNoTocanLaImagen)
{
    TQZImagen imagen;
    const QByteArray png = Archivo(Degradado(4, 4), "PNG");
    CargaImagenDeCampo(png, imagen);
    CargaImagenDeCampo(QByteArray(), imagen);
    EXPECT_TRUE(imagen.Vacia());
    // Loaded again so that the picture is not already empty when the null field is tried.
    CargaImagenDeCampo(png, imagen);
    CargaImagenDeCampo(QVariant(QMetaType(QMetaType::QByteArray)), imagen);
    EXPECT_TRUE(imagen.Vacia());

    CargaImagenDeCampo(png, imagen);
    QByteArray emf = Bytes({1, 0, 0, 0}, 60);
    emf.replace(40, 4, " EMF");
    // Forty bytes keep the PNG signature, so the format is recognised and the error comes from
    // reading the picture.
    QByteArray danado = png.left(40);
    struct Caso { const char *nombre; QByteArray datos; QString mensaje; };
    const Caso casos[] = {
        {"10 bytes BM", Bytes({'B', 'M'}, 10), QStringLiteral("El formato del campo no es del tipo imagen.")},
        {"texto", QByteArray(32, 'x'), QStringLiteral("El formato del campo no es del tipo imagen.")},
        {"wmf", Bytes({0xD7, 0xCD, 0xC6, 0x9A}, 60), QStringLiteral("WMF")},
        {"emf", emf, QStringLiteral("EMF")},
        {"png dañado", danado, QStringLiteral("No fue posible leer la imagen")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            CargaImagenDeCampo(c.datos, imagen);
            ADD_FAILURE() << "sin error";
        } catch (const EQZError &e) {
            EXPECT_TRUE(e.Mensaje().contains(c.mensaje)) << e.Mensaje().toStdString();
        }
        // The picture loaded before the loop must survive each rejected load, so a load may
        // replace it only once decoding has succeeded.
        EXPECT_EQ(imagen.Clase(), cgPng);
        EXPECT_EQ(imagen.Original(), png);
    }
}

TEST(ImagenABlob, SinImagenNuloYReCodificadaEnSuFormato)
{
    // Filled beforehand so that a null result proves ImagenABlob wrote to it.
    QVariant blob = QStringLiteral("previo");
    ImagenABlob(TQZImagen(), blob);
    EXPECT_TRUE(blob.isNull());
    IconoABlob(TQZImagen(), blob);
    EXPECT_TRUE(blob.isNull());

    struct Caso { TClaseGrafico clase; TClaseGrafico escrita; };
    // GIF goes out as PNG because Qt has no GIF writer; the other classes keep their format.
    for (const Caso &c : {Caso{cgJpeg, cgJpeg}, Caso{cgBitmap, cgBitmap}, Caso{cgTiff, cgTiff},
                          Caso{cgGif, cgPng}, Caso{cgPng, cgPng}}) {
        SCOPED_TRACE(int(c.clase));
        TQZImagen imagen;
        imagen.Asigna(Degradado(30, 20), c.clase);
        ImagenABlob(imagen, blob);
        const QByteArray datos = blob.toByteArray();
        TClaseGrafico clase;
        ASSERT_TRUE(DetectaClaseGrafico(datos.constData(), datos.size(), clase));
        EXPECT_EQ(clase, c.escrita);
    }

    TQZImagen jpeg;
    jpeg.Asigna(Degradado(16, 16), cgJpeg);
    IconoABlob(jpeg, blob);
    const QByteArray ico = blob.toByteArray();
    ASSERT_GE(ico.size(), 16);
    EXPECT_EQ(ico.left(4), QByteArray::fromHex("00000100"));
    TQZImagen icono;
    CargaImagenDeCampo(ico, icono);
    EXPECT_EQ(icono.Clase(), cgIcono);
    IconoABlob(icono, blob);
    EXPECT_EQ(blob.toByteArray(), ico);
}

TEST(AjustaMiniatura, TamaniosEnProporcion)
{
    struct Caso { int ancho, alto, altoMiniatura; const char *formato; TClaseGrafico clase; };
    // The width becomes 200 and the height follows in proportion, rounded: 300x100 gives
    // 100*200/300 = 66.67, so 67. Narrow pictures are enlarged and the height is not held to 150,
    // as 100x400 becomes 200x800.
    const Caso casos[] = {
        {400, 300, 150, "JPEG", cgJpeg}, {300, 100, 67, "JPEG", cgJpeg}, {400, 300, 150, "PNG", cgPng},
        {300, 100, 67, "PNG", cgPng},    {300, 100, 67, "BMP", cgBitmap}, {100, 400, 800, "PNG", cgPng},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.formato) + " " + std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        TQZImagen imagen;
        CargaImagenDeCampo(Archivo(Degradado(c.ancho, c.alto), c.formato), imagen);
        AjustaMiniatura(imagen);
        EXPECT_EQ(imagen.Imagen().size(), QSize(200, c.altoMiniatura));
        EXPECT_EQ(imagen.Clase(), c.clase);
        QVariant blob;
        ImagenABlob(imagen, blob);
        TClaseGrafico clase;
        const QByteArray datos = blob.toByteArray();
        ASSERT_TRUE(DetectaClaseGrafico(datos.constData(), datos.size(), clase));
        EXPECT_EQ(clase, c.clase);
    }
}

TEST(AjustaMiniatura, BitmapYaDe200x150SeCopiaSinCambios)
{
    const QImage img = Degradado(200, 150);
    TQZImagen imagen;
    CargaImagenDeCampo(Archivo(img, "BMP"), imagen);
    AjustaMiniatura(imagen);
    // Converted first because QImage equality also looks at the format, and the decoder may choose
    // one other than RGB888.
    EXPECT_EQ(imagen.Imagen().convertToFormat(QImage::Format_RGB888), img);
}

TEST(AjustaMiniatura, PngConPaletaDaLaSustitutaYUnMensaje)
{
    TSinkMensajes sink;
    // Indexed8 makes Qt write a PNG with a palette. The assertion on colour type 3 confirms that
    // before the thumbnail is tried, since the substitute picture is expected for that type.
    QImage paleta = Degradado(40, 30).convertToFormat(QImage::Format_Indexed8);
    const QByteArray png = Archivo(paleta, "PNG");
    ASSERT_EQ(TQZImagen::TipoColorDeCabecera(png), 3);
    TQZImagen imagen;
    CargaImagenDeCampo(png, imagen);
    AjustaMiniatura(imagen);
    EXPECT_EQ(imagen.Imagen(), ImagenSustituta());
    ASSERT_EQ(sink.Mensajes().size(), 1);
    EXPECT_EQ(sink.Mensajes().at(0).Tipo, itInformation);
    EXPECT_EQ(sink.Mensajes().at(0).Propietario, nullptr);
    EXPECT_EQ(sink.Mensajes().at(0).ustContenido,
              QStringLiteral("No fue posible crear una miniatura para una visualización más rápida, sin embargo "
                             "la imagen original estará disponible para su consulta."));
}

TEST(RedimensionaBitmap, PuntoFijoDeUnaImagenConocida)
{
    const QImage origen = Gris({{0, 100, 200}, {40, 140, 240}}, QImage::Format_RGB32);
    QImage destino(4, 2, QImage::Format_RGB32);
    // The expected values follow a step of (source size - 1) / target size. Across it is (3-1)/4 =
    // 0.5, so column 3 reads position 1.5, halfway between 100 and 200, giving 150. Down it is
    // (2-1)/2 = 0.5, so row 1 starts at 20, halfway between 0 and 40. The last source column and
    // row are blended in but not reached.
    RedimensionaBitmap(origen, destino);
    EXPECT_EQ(destino.format(), QImage::Format_RGB888);
    EXPECT_EQ(Rojos(destino), (std::vector<std::vector<int>>{{0, 50, 100, 150}, {20, 70, 120, 170}}));

    // The lower weight is one more than the fraction: a white picture stays white.
    QImage blanco(5, 5, QImage::Format_RGB888);
    blanco.fill(Qt::white);
    QImage chico(3, 2, QImage::Format_RGB888);
    RedimensionaBitmap(blanco, chico);
    EXPECT_EQ(Rojos(chico), (std::vector<std::vector<int>>{{255, 255, 255}, {255, 255, 255}}));

    // One pixel wide or high: the edge pixel repeats.
    QImage linea(4, 3, QImage::Format_RGB888);
    // The step across is (2-1)/4 = 0.25, so the levels rise by 80*0.25 = 20, from 10 to 70.
    RedimensionaBitmap(Gris({{10, 90}}, QImage::Format_RGB888), linea);
    EXPECT_EQ(Rojos(linea), (std::vector<std::vector<int>>{{10, 30, 50, 70}, {10, 30, 50, 70}, {10, 30, 50, 70}}));
}

TEST(RedimensionaPng, BilinealConMitadesAlPar)
{
    TQZImagen png;
    CargaImagenDeCampo(Archivo(Gris({{0, 5}, {0, 5}}, QImage::Format_RGB888), "PNG"), png);
    ASSERT_EQ(png.TipoColorPng(), 2);
    RedimensionaPng(png, 2, 2);
    // Column 1 lies half-way: 2.5 rounds to 2.
    EXPECT_EQ(Rojos(png.Imagen()), (std::vector<std::vector<int>>{{0, 2}, {0, 2}}));

    CargaImagenDeCampo(Archivo(Gris({{0, 255}, {0, 255}}, QImage::Format_RGB888), "PNG"), png);
    // The step across is (2-1)/3, so columns 1 and 2 take 255/3 = 85 and 170.
    RedimensionaPng(png, 3, 2);
    EXPECT_EQ(Rojos(png.Imagen()), (std::vector<std::vector<int>>{{0, 85, 170}, {0, 85, 170}}));
    EXPECT_EQ(png.TipoColorPng(), 2);
    QVariant blob;
    ImagenABlob(png, blob);
    // Read from the newly encoded bytes, so it shows that resizing did not add an alpha channel to
    // the stored file.
    EXPECT_EQ(TQZImagen::TipoColorDeCabecera(blob.toByteArray()), 2);
}

TEST(RedimensionaPng, ConAlfaEscalaElCanalAlfa)
{
    // Black everywhere, with the left column transparent and the right one opaque, so alpha is the
    // one channel that varies. At width 3 the step is 1/3, which gives alpha 0, 85 and 170.
    QImage img(2, 2, QImage::Format_RGBA8888);
    img.setPixelColor(0, 0, QColor(0, 0, 0, 0));
    img.setPixelColor(1, 0, QColor(0, 0, 0, 255));
    img.setPixelColor(0, 1, QColor(0, 0, 0, 0));
    img.setPixelColor(1, 1, QColor(0, 0, 0, 255));
    TQZImagen png;
    CargaImagenDeCampo(Archivo(img, "PNG"), png);
    ASSERT_EQ(png.TipoColorPng(), 6);
    RedimensionaPng(png, 3, 2);
    EXPECT_EQ(png.TipoColorPng(), 6);
    const QImage r = png.Imagen().convertToFormat(QImage::Format_RGBA8888);
    EXPECT_EQ(qAlpha(r.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(r.pixel(1, 0)), 85);
    EXPECT_EQ(qAlpha(r.pixel(2, 1)), 170);
}
