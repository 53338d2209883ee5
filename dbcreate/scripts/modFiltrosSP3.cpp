#include "modFiltrosSP3.h"
#include <QtEndian>
#include <QString>

namespace {

// Value kinds of the component stream format.
enum : char { vaList = 1, vaString = 6, vaIdent = 7, vaTrue = 9, vaSet = 11, vaCollection = 14, vaWString = 18 };

class TEscritorComponente
{
public:
    QByteArray &Datos() { return FbytDatos; }

    void Corto(const QByteArray &pbytTexto)
    {
        FbytDatos.append(char(pbytTexto.size()));
        FbytDatos.append(pbytTexto);
    }
    void Propiedad(const char *pchrNombre) { Corto(pchrNombre); }
    void Identificador(const char *pchrValor)
    {
        FbytDatos.append(vaIdent);
        Corto(pchrValor);
    }
    void Cadena(const char *pchrValor)
    {
        FbytDatos.append(vaString);
        Corto(pchrValor);
    }
    void CadenaAncha(const QString &pustValor)
    {
        FbytDatos.append(vaWString);
        char chrLongitud[4];
        qToLittleEndian<qint32>(qint32(pustValor.size()), chrLongitud);
        FbytDatos.append(chrLongitud, 4);
        for (const QChar c : pustValor) {
            char chrCar[2];
            qToLittleEndian<quint16>(c.unicode(), chrCar);
            FbytDatos.append(chrCar, 2);
        }
    }
    void Fin() { FbytDatos.append('\0'); }

private:
    QByteArray FbytDatos;
};

// One saved filter: case-insensitive, wildcards "*" and "?", active, one
// criterion "column = value" with its display text.
QByteArray Filtro(const char *pchrColumna, const QString &pustValor, int pintLongitud)
{
    TEscritorComponente esc;
    esc.Datos().append("TPF0");
    esc.Corto("TFilterWrapper");
    esc.Corto("");
    esc.Propiedad("Options");
    esc.Datos().append(vaSet);
    esc.Corto("fcoCaseInsensitive");
    esc.Fin();
    esc.Propiedad("PercentWildcard");
    esc.Cadena("*");
    esc.Propiedad("UnderscoreWildcard");
    esc.Cadena("?");
    esc.Propiedad("Active");
    esc.Datos().append(vaTrue);
    esc.Propiedad("Criteria.Items");
    esc.Datos().append(vaCollection);
    esc.Datos().append(vaList);
    esc.Propiedad("ColumnName");
    esc.CadenaAncha(QString::fromLatin1(pchrColumna));
    esc.Propiedad("Operator");
    esc.Identificador("foEqual");
    esc.Propiedad("Value");
    esc.CadenaAncha(pustValor);
    esc.Propiedad("DisplayValue");
    esc.CadenaAncha(pustValor);
    esc.Fin(); // item
    esc.Fin(); // collection
    esc.Fin(); // properties
    esc.Fin(); // children
    QByteArray bytFiltro = esc.Datos();
    bytFiltro.append(QByteArray(pintLongitud - bytFiltro.size(), '\0'));
    return bytFiltro;
}

} // namespace

TQZDataSet cdsFiltrosSP3()
{
    TQZDataSet cds;
    cds.AgregaCampo(QStringLiteral("FILTRO"), TQZTipoCampo::Blob);
    // Stored lengths of the three values, zero tail included.
    for (const QByteArray &bytFiltro : {Filtro("colPrioridadEquNoR", QStringLiteral("Alta"), 31765),
                                        Filtro("colTipoConsumo", QStringLiteral("Servicios externos"), 31717),
                                        Filtro("colTipoHora", QStringLiteral("Hora normal"), 31751)}) {
        cds.Append();
        cds.AsignaValor(0, bytFiltro);
    }
    cds.First();
    return cds;
}

QList<QByteArray> FiltrosSP3()
{
    TQZDataSet cds = cdsFiltrosSP3();
    QList<QByteArray> lstFiltros;
    for (cds.First(); !cds.Eof(); cds.Next())
        lstFiltros << cds.Valor(0).toByteArray();
    return lstFiltros;
}

QByteArray FiltroSP3ParaSentencia(int pintIndice)
{
    const QList<QByteArray> lstFiltros = FiltrosSP3();
    return lstFiltros.at(qBound(0, pintIndice, int(lstFiltros.size()) - 1));
}
