#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include "TQZBotonBrillo.h"
#include "grConst.h"

class QAbstractItemView;
class QWidget;

// A colour integer of the Windows platform: blue in the high byte, red in the low byte.
QColor ColorBGR(quint32 pintColor);

// The tone sets of the metro look.
TColorTones GetEstiloMetroBlanco();
TColorTones GetEstiloMetroNegro();
TColorTones GetColorTotalBlancoMetro();
TColorTones GetColorTotalNegroMetro();

// Pictures of one size, taken by number.
class TListaImagenes : public QObject
{
    Q_OBJECT
public:
    TListaImagenes(const QString &pustNombre, QSize pTamanio, QObject *pPadre);
    QSize Tamanio() const { return FTamanio; }
    int Cantidad() const { return FImagenes.size(); }
    QPixmap Imagen(int pintIndice) const;
    QIcon Icono(int pintIndice) const;
    void Agrega(const QPixmap &pImagen);
    void Reemplaza(int pintIndice, const QPixmap &pImagen);

private:
    QSize FTamanio;
    QList<QPixmap> FImagenes;
};

// One style of the grid style repository; an invalid colour or an empty font family
// means the grid's own.
class TEstiloGrid : public QObject
{
    Q_OBJECT
public:
    TEstiloGrid(const QString &pustNombre, QObject *pPadre) : QObject(pPadre) { setObjectName(pustNombre); }
    QColor Color;
    QColor TextColor;
    QFont Font;
    bool bolTieneFuente = false;
};

// A set of styles by the part of a grid they dress ("ContentEven", "Header", ...).
class THojaEstilos : public QObject
{
    Q_OBJECT
public:
    THojaEstilos(const QString &pustNombre, QObject *pPadre) : QObject(pPadre) { setObjectName(pustNombre); }
    QMap<QString, TEstiloGrid *> Estilos;
};

// Editor settings shared by grids.
class TEditorRepositorio : public QObject
{
    Q_OBJECT
public:
    TEditorRepositorio(const QString &pustNombre, QObject *pPadre) : QObject(pPadre) { setObjectName(pustNombre); }
    Qt::Alignment Alineacion = Qt::AlignLeft | Qt::AlignVCenter;
    QString ustFormato;
    bool bolSeparadorMiles = false;
};

// A currency value as "$,0.00;-$,0.00" shows it, with the separators of the locale.
QString FormatoMoneda(double pdblValor);

// A hint in a balloon with a description, hidden after a while.
class TGlobo : public QObject
{
    Q_OBJECT
public:
    TGlobo(const QString &pustNombre, QObject *pPadre) : QObject(pPadre) { setObjectName(pustNombre); }
    QString ustDescripcion;
    int intOcultarDespues = 0; // ms; 0: the platform's default
    void Muestra(QWidget *pControl) const;
};

// Named pictures (the placeholder of thumbnails).
class TContenedorImagenes : public QObject
{
    Q_OBJECT
public:
    TContenedorImagenes(const QString &pustNombre, QObject *pPadre) : QObject(pPadre) { setObjectName(pustNombre); }
    QMap<QString, QPixmap> Imagenes;
    QPixmap Imagen(const QString &pustNombre) const { return Imagenes.value(pustNombre); }
};

// Looks of the application styler.
enum TEstiloStyler : quint8 {
    tsOffice2010Blue = 0,
    tsOffice2010Silver = 1,
    tsOffice2010Black = 2,
    tsCustom = 3,
    tsOffice2007Luna = 4,
    tsWindows7 = 5
};

// The application styler: the look every form styler follows.
class TQZEstilizadorApp : public QObject
{
    Q_OBJECT
public:
    TQZEstilizadorApp(const QString &pustNombre, QObject *pPadre);

    TEstiloStyler Estilo() const { return FEstilo; }
    bool Metro() const { return FbolMetro; }
    QColor MetroColor() const { return FMetroColor; }
    TMetroStyle MetroStyle() const { return FMetroStyle; }
    const TColorTones &Tonos() const { return FTonos; }
    void Asigna(TEstiloStyler pEstilo, bool pbolMetro, const QColor &pMetroColor, TMetroStyle pMetroStyle);
    void AsignaTonos(const TColorTones &pTonos);
    // The palette of the current look.
    QPalette Paleta() const;

signals:
    void Cambiado();

private:
    TEstiloStyler FEstilo = tsCustom;
    bool FbolMetro = true;
    QColor FMetroColor{Qt::white};
    TMetroStyle FMetroStyle = msLight;
    TColorTones FTonos;
};

// The styler of one form: dresses it in the application styler's look.
class TQZEstilizadorForma : public QObject
{
    Q_OBJECT
public:
    TQZEstilizadorForma(const QString &pustNombre, QWidget *pForma);
    void AsignaEstiloApp(TQZEstilizadorApp *pEstiloApp);
    TQZEstilizadorApp *EstiloApp() const { return FEstiloApp; }
    QColor MetroColor{Qt::white};

private:
    void Aplica();
    QWidget *FForma;
    TQZEstilizadorApp *FEstiloApp = nullptr;
    QMetaObject::Connection FConexion;
};

// Colours of a pager's tab in each of its states.
struct TAparienciaPestania
{
    QFont Fuente;
    QColor Color, ColorBorde, ColorTexto;               // normal tab
    QColor ColorBordePresionado, ColorSombra, ColorResalte;
    QColor ColorSeleccionado, ColorTextoSeleccionado, ColorBordeSeleccionado;
    QColor ColorCaliente, ColorTextoCaliente, ColorBordeCaliente;
    QColor ColorDeshabilitado, ColorBordeDeshabilitado, ColorTextoDeshabilitado;
};
TAparienciaPestania AparienciaPestania(const TColorTones &pTonos);

// The shared look of every window: image lists, grid styles, the application styler,
// hints, editors and pictures. Forms refer to its parts by name.
class Tfrmstyles : public QObject
{
    Q_OBJECT
public:
    explicit Tfrmstyles(QObject *pPropietario = nullptr);
    ~Tfrmstyles() override;

    TListaImagenes *ImgGral;
    QObject *stlGrdGral;
    TQZEstilizadorApp *stlApp;
    TListaImagenes *ImgStsBar;
    TListaImagenes *ImgMallaRegistro;
    TGlobo *ballNuevo;
    TGlobo *ballCambiaTab;
    TGlobo *ballGeneral;
    QObject *gralEdtRepositorio;
    TListaImagenes *imgTipoBase;
    TListaImagenes *ImgAyudaAcciones;
    TContenedorImagenes *PictureContainer1;

    TEstiloGrid *Estilo(const QString &pustNombre) const;
    THojaEstilos *HojaEstilos(const QString &pustNombre) const;
    TEditorRepositorio *Editor(const QString &pustNombre) const;

    void CambiaEstilo(TQZStyle pstlEstiloActual, QString &pustEstilo, TMetroStyle &pstlEstiloMetro,
                      TQZStyle &pstlEstiloQZ);
    void GetEstilo(TEstiloStyler pstlActual, QString &pustEstilo, TQZStyle &pstlEstiloQZ,
                   TMetroStyle &pstlEstiloMetro) const;
    TColorTones GetColorMetroActual() const;
    TColorTones GetColorMetroTotAct() const;
    void SetColorBtnFiltros(TQZBotonBrillo *pbtnPreFiltros, bool pbolHayFiltros) const;
    // Dresses the tab of a page of a tab widget in the totals tones.
    void ChangeTabAppearance(QWidget *ppagActual) const;
    QPixmap GetPicImg(const TListaImagenes *pImgLista, int pintIdImagen, bool pbolEsIco) const;
    void PoneTransparenteImgListUnica(QAbstractItemView *pImgACambiar, const QColor &pTColorTrans) const;
    void PrvOnGetTableName(QObject *Sender, QObject *DataSet, QString &TableName) const;

private:
    TColorTones GetColorDesMarcado() const;
    TColorTones GetColorMarcado() const;
    void DataModuleCreate();
    void CreaEstilos();
    void CreaImagenes();
};

// The style module of the deliverable; its creator sets and frees it.
extern Tfrmstyles *frmstyles;
