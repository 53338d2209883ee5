#include "Rombat.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QStringList>
#include <memory>
#include <zip.h>
#include "PaqueteEjemplo.h"
#include "QZDataSet.h"
#include "QZError.h"
#include "QZSettings.h"
#include "TDBXClientDataSetReader.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modValorColumna.h"

namespace {

QString Tr(const char *pTexto) { return QCoreApplication::translate("Rombat", pTexto); }

const QByteArray CODIGO = QByteArrayLiteral("UTF-8");
const QString INDICE = QStringLiteral("paquete.ini");
const QStringList FAMILIAS = {QStringLiteral("fQZ"), QStringLiteral("fKEB"), QStringLiteral("fDWO")};

QString gustCarpeta;

qint64 TamanioMaximo() { return TQZInstalacion::Limite(QStringLiteral("Ejemplos/TamanioMaximoTablaMB"), 256) * 1024 * 1024; }

// The sections of an INI text: section -> key -> value (keys as written).
using TIni = QMap<QString, QMap<QString, QString>>;

TIni LeeIni(const QByteArray &pTexto)
{
    TIni ini;
    QString seccion;
    for (QString linea : QString::fromUtf8(pTexto).split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.startsWith(u';'))
            continue;
        if (linea.startsWith(u'[') && linea.endsWith(u']')) {
            seccion = linea.mid(1, linea.size() - 2).trimmed();
            ini[seccion];
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        if (igual > 0)
            ini[seccion][linea.left(igual).trimmed()] = linea.mid(igual + 1).trimmed();
    }
    return ini;
}

QByteArray EscribeIni(const TIni &pIni, const QStringList &pOrden)
{
    QByteArray texto;
    for (const QString &s : pOrden) {
        texto += '[' + s.toUtf8() + "]\r\n";
        const QMap<QString, QString> &claves = pIni[s];
        for (auto it = claves.cbegin(); it != claves.cend(); ++it)
            texto += it.key().toUtf8() + '=' + it.value().toUtf8() + "\r\n";
    }
    return texto;
}

// A package opened for reading.
class TPaqueteLectura
{
public:
    explicit TPaqueteLectura(const QString &pustRuta)
    {
        int error = 0;
        FZip = zip_open(QFile::encodeName(pustRuta).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!FZip)
            throw EQZError(Tr("El archivo %1 no es un paquete de bases de datos de ejemplo.").arg(pustRuta));
        FIni = LeeIni(Lee(INDICE));
    }
    ~TPaqueteLectura()
    {
        if (FZip)
            zip_discard(FZip);
    }
    TPaqueteLectura(const TPaqueteLectura &) = delete;
    TPaqueteLectura &operator=(const TPaqueteLectura &) = delete;

    // An entry read whole, never past the installation's cap, whatever size it declares.
    QByteArray Lee(const QString &pustNombre) const
    {
        const QByteArray nombre = pustNombre.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(FZip, nombre.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw EQZError(Tr("Al paquete le falta %1.").arg(pustNombre));
        const qint64 tope = TamanioMaximo();
        const auto grande = [&] {
            return EQZError(Tr("%1 del paquete pasa de %2 MB ([Ejemplos] TamanioMaximoTablaMB).")
                                .arg(pustNombre)
                                .arg(tope / (1024 * 1024)));
        };
        if (st.size > zip_uint64_t(tope))
            throw grande();
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> f(zip_fopen(FZip, nombre.constData(), 0), &zip_fclose);
        if (!f)
            throw EQZError(Tr("No se pudo leer %1 del paquete.").arg(pustNombre));
        QByteArray datos;
        datos.reserve(qsizetype(st.size));
        char bloque[65536];
        zip_int64_t n = 0;
        while ((n = zip_fread(f.get(), bloque, sizeof bloque)) > 0) {
            if (datos.size() + n > tope)
                throw grande();
            datos.append(bloque, qsizetype(n));
        }
        if (n < 0 || zip_uint64_t(datos.size()) != st.size)
            throw EQZError(Tr("No se pudo leer %1 del paquete.").arg(pustNombre));
        return datos;
    }
    const TIni &Ini() const { return FIni; }
    int Tipo() const
    {
        bool ok = false;
        const int t = FIni.value(QStringLiteral("Paquete")).value(QStringLiteral("Tipo")).toInt(&ok);
        return ok && t >= 0 && t <= 5 ? t : -1;
    }
    QStringList Bases() const
    {
        return FIni.value(QStringLiteral("Paquete")).value(QStringLiteral("Bases")).split(u',', Qt::SkipEmptyParts);
    }

private:
    zip_t *FZip = nullptr;
    TIni FIni;
};

QStringList Tablas(const TIni &pIni, const QString &pustBase)
{
    QStringList t = pIni.value(pustBase).value(QStringLiteral("Tablas")).split(u',', Qt::SkipEmptyParts);
    for (QString &n : t)
        n = n.trimmed();
    return t;
}

// Table names come from the package: only plain identifiers reach the statements.
void ValidaNombreTabla(const QString &pustTabla)
{
    if (!EsIdentificadorSQL(pustTabla))
        throw EQZError(Tr("El paquete nombra una tabla no válida: %1.").arg(pustTabla));
}

void Conecta(TfrmModDatos &pDatos, const TDatConxBD &pBase)
{
    QString error;
    if (!pDatos.AbreConx(pBase.ustNombreServidor, pBase.ustNombreBaseDatos, pBase.ustUsuarioBD,
                         pBase.ustContraseniaBD, pBase.intProveBaseDatos, error))
        throw EQZError(error);
}

// Text fields of a copied reader have no width: the widest value's (UTF-16 bytes) is theirs.
void AnchoTextos(TQZDataSet &pFilas)
{
    TQZDefCampos &campos = pFilas.CamposEditables();
    for (int c = 0; c < campos.size(); ++c) {
        if (campos[c].tipo != TQZTipoCampo::WideString || campos[c].intTamanio > 0)
            continue;
        qsizetype ancho = 1;
        for (pFilas.First(); !pFilas.Eof(); pFilas.Next())
            ancho = qMax(ancho, pFilas.Valor(c).toString().size());
        campos[c].intTamanio = int(2 * ancho);
    }
}

void RestauraBase(const TPaqueteLectura &pPaquete, const QString &pustBase, const TDatConxBD &pDestino)
{
    const QStringList tablas = Tablas(pPaquete.Ini(), pustBase);
    for (const QString &t : tablas)
        ValidaNombreTabla(t);
    TfrmModDatos datos;
    Conecta(datos, pDestino);
    TDBXTransaction *tr = datos.IniciaTransaccion();
    QString tabla;
    try {
        QString error;
        for (qsizetype i = tablas.size() - 1; i >= 0; --i) {
            tabla = tablas[i];
            if (!datos.EjecutaSQL(QStringLiteral("DELETE FROM %1").arg(tabla), error))
                throw EQZError(error);
        }
        for (const QString &t : tablas) {
            tabla = t;
            TQZDataSet filas;
            filas.CargaDePaquete(pPaquete.Lee(pustBase + u'/' + t + QStringLiteral(".cds")), CODIGO);
            const QList<TColumnaDestino> destino = LeeColumnasDestino(datos, t);
            QStringList columnas, marcas;
            QList<const TColumnaDestino *> tipos;
            for (const TQZDefCampo &c : filas.Campos()) {
                ValidaNombreTabla(c.ustNombre);
                const TColumnaDestino *col = BuscaColumnaDestino(destino, c.ustNombre);
                if (!col)
                    throw EQZError(Tr("la tabla de destino no tiene la columna %1.").arg(c.ustNombre));
                tipos << col;
                columnas << c.ustNombre;
                marcas << QStringLiteral("?");
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(t, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
            int fila = 0;
            for (filas.First(); !filas.Eof(); filas.Next()) {
                ++fila;
                QVariantList valores;
                for (int c = 0; c < columnas.size(); ++c) {
                    QVariant v;
                    const QString e = ConvierteValorColumna(*tipos[c], filas.Valor(c), v);
                    if (!e.isEmpty())
                        throw EQZError(Tr("fila %1: %2").arg(fila).arg(e));
                    valores << v;
                }
                if (!datos.EjecutaSQL(sql, error, valores))
                    throw EQZError(error);
            }
        }
        datos.TerminaTransaccion(tr, true);
    } catch (const std::exception &e) {
        if (tr)
            datos.TerminaTransaccion(tr, false);
        throw EQZError(Tr("No se pudo cargar la tabla %1 en la base de datos %2: %3")
                           .arg(tabla, pDestino.ustNombreBaseDatos, QString::fromUtf8(e.what())));
    }
}

} // namespace

void AsignaCarpetaEjemplos(const QString &pustCarpeta) { gustCarpeta = pustCarpeta; }

QString CarpetaEjemplos()
{
    return gustCarpeta.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("BDejemplos"))
                                 : gustCarpeta;
}

qint32 TypeBDSam(const QString &pustArchivo)
{
    try {
        return TPaqueteLectura(pustArchivo).Tipo();
    } catch (const std::exception &) {
        return -1;
    }
}

void GetDatSam(const QString &pustArchivo, TQZDataSet *pDatos)
{
    const TPaqueteLectura paquete(pustArchivo);
    TQZDataSet lista;
    lista.AgregaCampo(QStringLiteral("Seleccionado"), TQZTipoCampo::Boolean);
    lista.AgregaCampo(QStringLiteral("TipoBkp"), TQZTipoCampo::WideString, 20);
    lista.AgregaCampo(QStringLiteral("FileNameSam"), TQZTipoCampo::WideString, 200);
    lista.AgregaCampo(QStringLiteral("DescSam"), TQZTipoCampo::WideString, 240);
    for (const QString &b : paquete.Bases()) {
        const QMap<QString, QString> s = paquete.Ini().value(b);
        lista.Append();
        lista.AsignaValor(0, s.value(QStringLiteral("Seleccionado")) == QLatin1String("1"));
        lista.AsignaValor(1, s.value(QStringLiteral("TipoBkp"), b));
        lista.AsignaValor(2, s.value(QStringLiteral("FileNameSam")));
        lista.AsignaValor(3, s.value(QStringLiteral("DescSam")));
    }
    // Filled by the caller's own code (its dataset may outlive this library).
    if (pDatos)
        pDatos->CargaDePaquete(lista.Paquete(CODIGO), CODIGO);
}

void RestoreDBSam(const TDatConxBD *pBases, qint32 pintCuenta, QWidget *, const QString &pustArchivo, qint32)
{
    const TPaqueteLectura paquete(QDir(CarpetaEjemplos()).filePath(QFileInfo(pustArchivo).fileName()));
    const QStringList bases = paquete.Bases();
    for (qint32 i = 0; i < pintCuenta; ++i) {
        const TDatConxBD &destino = pBases[i];
        if (!bases.contains(destino.ustDescripcion))
            throw EQZError(Tr("El paquete no tiene la base de datos %1.").arg(destino.ustDescripcion));
        RestauraBase(paquete, destino.ustDescripcion, destino);
    }
}

void CreaPaqueteEjemplo(const QString &pustRuta, int pintTipo, const QList<TBasePaquete> &pBases)
{
    TIni ini;
    QStringList orden = {QStringLiteral("Paquete")};
    QStringList nombres;
    QList<std::pair<QString, QByteArray>> archivos;
    for (const TBasePaquete &b : pBases) {
        if (!FAMILIAS.contains(b.ustTipoBkp))
            throw EQZError(Tr("Familia desconocida: %1.").arg(b.ustTipoBkp));
        nombres << b.ustTipoBkp;
        orden << b.ustTipoBkp;
        QMap<QString, QString> &s = ini[b.ustTipoBkp];
        s[QStringLiteral("Seleccionado")] = b.bolSeleccionado ? QStringLiteral("1") : QStringLiteral("0");
        s[QStringLiteral("TipoBkp")] = b.ustTipoBkp;
        s[QStringLiteral("FileNameSam")] = b.ustFileNameSam;
        s[QStringLiteral("DescSam")] = b.ustDescSam;
        s[QStringLiteral("Tablas")] = b.Tablas.join(u',');
        TfrmModDatos datos;
        Conecta(datos, b.Conexion);
        for (const QString &t : b.Tablas) {
            ValidaNombreTabla(t);
            QString error;
            TDBXReaderPtr lector = datos.SelecSQL(QStringLiteral("SELECT * FROM %1").arg(t), error);
            if (!lector)
                throw EQZError(error);
            TQZDataSet filas;
            TDBXClientDataSetReader::CopyReaderToClientDataSet(*lector, filas);
            AnchoTextos(filas);
            archivos.append({b.ustTipoBkp + u'/' + t + QStringLiteral(".cds"), filas.Paquete(CODIGO)});
        }
    }
    ini[QStringLiteral("Paquete")][QStringLiteral("Tipo")] = QString::number(pintTipo);
    ini[QStringLiteral("Paquete")][QStringLiteral("Bases")] = nombres.join(u',');
    archivos.prepend({INDICE, EscribeIni(ini, orden)});

    const QString temporal = pustRuta + QStringLiteral(".tmp");
    QFile::remove(temporal);
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(temporal).constData(), ZIP_CREATE | ZIP_EXCL, &error);
    if (!z)
        throw EQZError(Tr("No se pudo crear el paquete %1.").arg(pustRuta));
    for (const auto &[nombre, datos] : archivos) {
        zip_source_t *s = zip_source_buffer(z, datos.constData(), zip_uint64_t(datos.size()), 0);
        if (!s || zip_file_add(z, nombre.toUtf8().constData(), s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(s);
            zip_discard(z);
            throw EQZError(Tr("No se pudo crear el paquete %1.").arg(pustRuta));
        }
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        QFile::remove(temporal);
        throw EQZError(Tr("No se pudo crear el paquete %1.").arg(pustRuta));
    }
    QFile::remove(pustRuta);
    if (!QFile::rename(temporal, pustRuta))
        throw EQZError(Tr("No se pudo crear el paquete %1.").arg(pustRuta));
}
