// Draws the pictures of the login wizard's engine and family choices into the folder given
// (login/imagenes/). Engines as the access lists mark them: their colour and letters on a
// database drum; families as a tool of the trade. Run by hand when a picture changes:
//
//   QT_QPA_PLATFORM=offscreen GeneraImagenesAsistente login/imagenes
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>

namespace {
constexpr int LADO = 48;

bool Guarda(const QString &pustCarpeta, const char *pNombre, const std::function<void(QPainter &)> &pDibuja)
{
    QImage img(LADO, LADO, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter g(&img);
        g.setRenderHint(QPainter::Antialiasing);
        pDibuja(g);
    }
    const QString ruta = QDir(pustCarpeta).filePath(QString::fromLatin1(pNombre) + QStringLiteral(".png"));
    if (img.save(ruta, "PNG"))
        return true;
    std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(ruta));
    return false;
}

// A database drum in the engine's colour with its letters.
void Motor(QPainter &g, const QColor &pColor, const QString &pustLetras)
{
    const QColor borde = pColor.darker(150);
    const QRectF cuerpo(6, 9, 36, 32);
    g.setPen(QPen(borde, 1.5));
    g.setBrush(pColor);
    QPainterPath tambor;
    tambor.moveTo(cuerpo.left(), cuerpo.top());
    tambor.lineTo(cuerpo.left(), cuerpo.bottom());
    tambor.arcTo(QRectF(cuerpo.left(), cuerpo.bottom() - 6, cuerpo.width(), 12), 180, 180);
    tambor.lineTo(cuerpo.right(), cuerpo.top());
    tambor.closeSubpath();
    g.drawPath(tambor);
    g.setBrush(pColor.lighter(135));
    g.drawEllipse(QRectF(cuerpo.left(), cuerpo.top() - 6, cuerpo.width(), 12));
    QFont f(QStringLiteral("Sans Serif"));
    f.setBold(true);
    f.setPixelSize(pustLetras.size() > 2 ? 12 : 15);
    g.setFont(f);
    g.setPen(pColor.lightness() > 150 ? Qt::black : Qt::white);
    g.drawText(QRectF(cuerpo.left(), cuerpo.top() + 6, cuerpo.width(), cuerpo.height() - 4), Qt::AlignCenter,
               pustLetras);
}

// Maintenance: a gear with a wrench across it.
void Mantenimiento(QPainter &g)
{
    const QColor acero(0x45, 0x5A, 0x64);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x2E, 0x7D, 0x32));
    g.translate(24, 24);
    for (int i = 0; i < 8; ++i) {
        g.drawRect(QRectF(-4, -21, 8, 9));
        g.rotate(45);
    }
    g.drawEllipse(QPointF(0, 0), 15, 15);
    g.setBrush(Qt::white);
    g.drawEllipse(QPointF(0, 0), 6, 6);
    g.rotate(45);
    g.setBrush(acero);
    g.drawRoundedRect(QRectF(-3.5, -4, 7, 26), 2, 2);
    QPainterPath cabeza;
    cabeza.addEllipse(QPointF(0, -10), 8, 8);
    QPainterPath boca;
    boca.addRect(QRectF(-3, -20, 6, 9));
    g.drawPath(cabeza.subtracted(boca));
    g.resetTransform();
}

// Inventory: three stacked boxes.
void Inventario(QPainter &g)
{
    const QColor carton(0xC8, 0x8A, 0x3D);
    g.setPen(QPen(carton.darker(160), 1.5));
    for (const QRectF &r : {QRectF(5, 25, 18, 17), QRectF(25, 25, 18, 17), QRectF(15, 7, 18, 17)}) {
        g.setBrush(carton);
        g.drawRect(r);
        g.setBrush(carton.lighter(130));
        g.drawRect(QRectF(r.center().x() - 3, r.top(), 6, 6));
    }
}

// Tools: a hammer over a screwdriver.
void Herramientas(QPainter &g)
{
    g.setPen(Qt::NoPen);
    g.translate(24, 24);
    g.rotate(-40);
    g.setBrush(QColor(0x1565C0));
    g.drawRoundedRect(QRectF(-3, -4, 6, 24), 2, 2);
    g.setBrush(QColor(0x90, 0xA4, 0xAE));
    g.drawRect(QRectF(-1.5, -22, 3, 19));
    g.rotate(80);
    g.setBrush(QColor(0x8D, 0x5B, 0x34));
    g.drawRoundedRect(QRectF(-3, -6, 6, 28), 2, 2);
    g.setBrush(QColor(0x37, 0x47, 0x4F));
    g.drawRoundedRect(QRectF(-12, -16, 24, 10), 2, 2);
    g.resetTransform();
}

// Requests: a clipboard with lines and a tick.
void Solicitudes(QPainter &g)
{
    g.setPen(QPen(QColor(0x6A, 0x1B, 0x9A), 1.5));
    g.setBrush(Qt::white);
    g.drawRoundedRect(QRectF(9, 7, 30, 37), 3, 3);
    g.setBrush(QColor(0x6A, 0x1B, 0x9A));
    g.drawRoundedRect(QRectF(17, 4, 14, 7), 2, 2);
    g.setPen(QPen(QColor(0x9E, 0x9E, 0x9E), 2));
    for (int y : {18, 25, 32})
        g.drawLine(QPointF(21, y), QPointF(34, y));
    g.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(12, 25), QPointF(15, 28), QPointF(19, 21)}));
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    const QString carpeta = QString::fromLocal8Bit(argv[1]);
    // The colours and letters of the access lists' engine marks.
    const struct
    {
        const char *nombre;
        QColor color;
        const char *letras;
    } motores[] = {{"motor_firebird", QColor(0xE8, 0x6A, 0x1B), "FB"}, {"motor_oracle", QColor(0xF8, 0x00, 0x00), "ORA"},
                   {"motor_sqlserver", QColor(0xA9, 0x1D, 0x22), "SQL"}, {"motor_mariadb", QColor(0x00, 0x3B, 0x57), "MDB"},
                   {"motor_mysql", QColor(0x00, 0x75, 0x8F), "MY"},      {"motor_qzcloud", QColor(0x1E, 0x88, 0xE5), "QZ"}};
    bool bien = true;
    for (const auto &m : motores)
        bien &= Guarda(carpeta, m.nombre, [&m](QPainter &g) { Motor(g, m.color, QString::fromLatin1(m.letras)); });
    bien &= Guarda(carpeta, "familia_mantenimiento", Mantenimiento);
    bien &= Guarda(carpeta, "familia_inventario", Inventario);
    bien &= Guarda(carpeta, "familia_herramientas", Herramientas);
    bien &= Guarda(carpeta, "familia_solicitudes", Solicitudes);
    return bien ? 0 : 1;
}
