#include "datModDataQZ10C.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QLockFile>
#include <QStringDecoder>
#include "QZArchivoSeguro.h"
#include "QZError.h"
#include "QZProteccion.h"
#include "QZWindows1252.h"
#include "modConstLogin.h"
#include "modQZ10CPublico.h"

std::function<bool()> TdatModDataQZ10C::FallaEscritura;

namespace {
QString Tr(const char *pTexto) { return QCoreApplication::translate("TdatModDataQZ10C", pTexto); }

// Texts of existing installations' files are in Windows-1252.
const QByteArray CODIGO = QByteArrayLiteral("CP1252");
const QString ARCHIVO = QStringLiteral("QZ10C.cds");
const char *const LISTAS[4] = {"ConexionesQZ", "ConexionesKEB", "ConexionesDWO", "ConexionesVrb"};
constexpr int ESPERA_CANDADO_MS = 10000;
// A change holds the lock for milliseconds; a lock this old was left by a killed process.
constexpr int CANDADO_VIEJO_MS = 3000;
constexpr int MAX_CONTRASENIA = 64;
// The protected form of the longest password: its UTF-8 bytes (3 per UTF-16 unit at
// most) with nonce and tag, in base64, after the prefix.
constexpr int ANCHO_CONTRASENIA = 8 + 4 * ((12 + 3 * MAX_CONTRASENIA + 16 + 2) / 3);

// Protected passwords are UTF-8; protected values written before were Windows-1252.
QString ClaveDeBytes(const QByteArray &pDatos)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(pDatos);
    return utf8.hasError() ? DeWindows1252(pDatos) : s;
}

enum : int { cID = 0, cACCESO, cDESC, cPROVEEDOR, cSERVIDOR, cNOMBRE_BD, cUSUARIO, cCONTRASENIA };
constexpr int ACTIVA = 27, ES_EJEMPLOS = 28, NOMOSTRARINI = 29;

TQZDefCampos CamposLista(int pintGrupo, int pintFecha)
{
    TQZDataSet d;
    const auto &n = ARR_CAMPOS_QZ10C;
    d.AgregaCampo(n[size_t(pintGrupo + cID)], TQZTipoCampo::Integer);
    d.AgregaCampo(n[size_t(pintGrupo + cDESC)], TQZTipoCampo::String, 120);
    d.AgregaCampo(n[size_t(pintGrupo + cACCESO)], TQZTipoCampo::String, 120);
    d.AgregaCampo(n[size_t(pintGrupo + cPROVEEDOR)], TQZTipoCampo::Integer);
    d.AgregaCampo(n[size_t(pintGrupo + cSERVIDOR)], TQZTipoCampo::String, 255);
    d.AgregaCampo(n[size_t(pintGrupo + cNOMBRE_BD)], TQZTipoCampo::String, 255);
    d.AgregaCampo(n[size_t(pintGrupo + cUSUARIO)], TQZTipoCampo::String, 64);
    d.AgregaCampo(n[size_t(pintGrupo + cCONTRASENIA)], TQZTipoCampo::String, ANCHO_CONTRASENIA);
    d.AgregaCampo(n[size_t(pintFecha)], TQZTipoCampo::DateTime);
    d.AgregaCampo(QStringLiteral("ACTIVA"), TQZTipoCampo::Integer);
    d.AgregaCampo(QStringLiteral("ES_EJEMPLOS"), TQZTipoCampo::Smallint);
    return d.Campos();
}
} // namespace

struct TdatModDataQZ10C::TFamilia
{
    int intLista;
    int intGrupo; // first of its eight names in ARR_CAMPOS_QZ10C
    int intFecha;

    const QString &Campo(int pintCual) const { return ARR_CAMPOS_QZ10C[size_t(intGrupo + pintCual)]; }
    const QString &Fecha() const { return ARR_CAMPOS_QZ10C[size_t(intFecha)]; }
};

const TdatModDataQZ10C::TFamilia *TdatModDataQZ10C::Familia(TTipoPadre pSistPadre)
{
    static const TFamilia familias[4] = {{0, 0, 24}, {1, 8, 25}, {2, 16, 26}, {3, 30, 38}};
    switch (pSistPadre) {
    case fQZ: return &familias[0];
    case fKEB: return &familias[1];
    case fDWO: return &familias[2];
    case fVrbQZ:
    case fKlumar: return &familias[3];
    default: return nullptr;
    }
}

// As Familia, leaving the reason in FustUltimoError where there is none.
const TdatModDataQZ10C::TFamilia *TdatModDataQZ10C::FamiliaConError(TTipoPadre pSistPadre)
{
    const TFamilia *f = Familia(pSistPadre);
    if (!f)
        FustUltimoError = Tr("La aplicación no tiene lista de accesos.");
    return f;
}

TdatModDataQZ10C::TdatModDataQZ10C() { FbolPermiteAccesar = AbreConx(); }

TdatModDataQZ10C::~TdatModDataQZ10C() = default;

QString TdatModDataQZ10C::RutaArchivo() { return gDatConfLogIn.ustRutaExe + ARCHIVO; }

TQZDataSet *TdatModDataQZ10C::Lista(TTipoPadre pSistPadre)
{
    const TFamilia *f = Familia(pSistPadre);
    return f ? &FListas[f->intLista] : nullptr;
}

bool TdatModDataQZ10C::AbreConx()
{
    FbolAbierto = false;
    FQZ10C = TQZDataSet();
    try {
        Carga();
    } catch (const EQZError &e) {
        FustUltimoError = e.Mensaje();
        for (TQZDataSet &l : FListas)
            l = TQZDataSet();
    }
    return FbolAbierto;
}

// Reads the file into memory; throws and leaves the store closed on any error.
void TdatModDataQZ10C::Carga()
{
    FbolAbierto = false;
    TQZDataSet maestro;
    QString error;
    if (!maestro.CargaDeArchivo(RutaArchivo(), CODIGO, error))
        throw EQZError(error);
    auto falta = [](const QString &pustQue) {
        return EQZError(Tr("El archivo de accesos no tiene la estructura esperada (%1).").arg(pustQue));
    };
    for (const QString &c : {QStringLiteral("id"), QStringLiteral("NoMostrarIni")})
        if (maestro.IndiceCampo(c) < 0)
            throw falta(c);
    if (maestro.RecordCount() < 1)
        throw falta(QStringLiteral("QZ10C"));
    maestro.First();
    TQZDataSet listas[4];
    QHash<int, QString> ilegibles[4];
    for (int l = 0; l < 4; ++l) {
        const QString nombre = QString::fromLatin1(LISTAS[l]);
        const int i = maestro.IndiceCampo(nombre);
        if (i < 0 || maestro.Campos()[i].tipo != TQZTipoCampo::DataSet)
            throw falta(nombre);
        listas[l] = *maestro.Anidado(i);
        const TFamilia &f = *Familia(l == 0 ? fQZ : l == 1 ? fKEB : l == 2 ? fDWO : fVrbQZ);
        for (int c = cID; c <= cCONTRASENIA; ++c)
            if (listas[l].IndiceCampo(f.Campo(c)) < 0)
                throw falta(f.Campo(c));
        for (const QString &c : {f.Fecha(), ARR_CAMPOS_QZ10C[ACTIVA], ARR_CAMPOS_QZ10C[ES_EJEMPLOS]})
            if (listas[l].IndiceCampo(c) < 0)
                throw falta(c);
        const int pw = listas[l].IndiceCampo(f.Campo(cCONTRASENIA));
        const int id = listas[l].IndiceCampo(f.Campo(cID));
        for (listas[l].First(); !listas[l].Eof(); listas[l].Next()) {
            const QString guardado = listas[l].Valor(pw).toString();
            if (!TQZProteccion::EsProtegido(guardado))
                continue; // a clear password of an older file
            try {
                listas[l].AsignaValor(pw, ClaveDeBytes(TQZProteccion::Desprotege(guardado)));
            } catch (const EQZError &) {
                // Another computer's value: no password here, and the file keeps it.
                listas[l].AsignaValor(pw, QString());
                ilegibles[l].insert(listas[l].Valor(id).toInt(), guardado);
            }
        }
        listas[l].First();
    }
    FQZ10C = maestro;
    for (int l = 0; l < 4; ++l) {
        FListas[l] = listas[l];
        FIlegibles[l] = ilegibles[l];
    }
    SincronizaMaestro();
    FbolAbierto = true;
}

// The master's nested lists hold what the lists hold (clear passwords).
void TdatModDataQZ10C::SincronizaMaestro()
{
    FQZ10C.First();
    for (int l = 0; l < 4; ++l) {
        TQZDataSet *anidado = FQZ10C.Anidado(QString::fromLatin1(LISTAS[l]));
        *anidado = FListas[l];
        anidado->AsignaFiltro({});
        anidado->AsignaIndexFieldNames(QString());
    }
}

void TdatModDataQZ10C::Guarda()
{
    TQZDataSet salida = FQZ10C;
    salida.First();
    for (int l = 0; l < 4; ++l) {
        const TFamilia &f = *Familia(l == 0 ? fQZ : l == 1 ? fKEB : l == 2 ? fDWO : fVrbQZ);
        TQZDataSet lista = FListas[l];
        lista.AsignaFiltro({});
        lista.AsignaIndexFieldNames(QString());
        const int pw = lista.IndiceCampoExiste(f.Campo(cCONTRASENIA));
        const int id = lista.IndiceCampoExiste(f.Campo(cID));
        lista.CamposEditables()[pw].intTamanio = ANCHO_CONTRASENIA;
        for (lista.First(); !lista.Eof(); lista.Next()) {
            const QString claro = lista.Valor(pw).toString();
            const auto ilegible = FIlegibles[l].constFind(lista.Valor(id).toInt());
            if (claro.isEmpty() && ilegible != FIlegibles[l].constEnd())
                lista.AsignaValor(pw, *ilegible);
            else
                lista.AsignaValor(pw, TQZProteccion::Protege(claro.toUtf8()));
        }
        const int campo = salida.IndiceCampoExiste(QString::fromLatin1(LISTAS[l]));
        TQZDefCampo &def = salida.CamposEditables()[campo];
        def.anidados = std::make_shared<TQZDefCampos>(lista.Campos());
        *salida.Anidado(campo) = lista;
    }
    const QByteArray datos = salida.Paquete(CODIGO);
    QString error;
    if (!QZArchivoSeguro::Guarda(RutaArchivo(), datos, QZArchivoSeguro::TPermisos::Privados, error, FallaEscritura))
        throw EQZError(error);
}

// After a failed change the lists are the file's content again.
void TdatModDataQZ10C::Recupera()
{
    try {
        Carga();
    } catch (const EQZError &) {
        FQZ10C = TQZDataSet();
        for (TQZDataSet &l : FListas)
            l = TQZDataSet();
    }
}

bool TdatModDataQZ10C::Cambia(const std::function<void()> &pCambio)
{
    FustUltimoError.clear();
    if (!FbolAbierto && !AbreConx())
        return false;
    QLockFile candado(RutaArchivo() + QStringLiteral(".lock"));
    candado.setStaleLockTime(CANDADO_VIEJO_MS);
    if (!candado.tryLock(ESPERA_CANDADO_MS)) {
        switch (candado.error()) {
        case QLockFile::LockFailedError:
            FustUltimoError = Tr("El archivo de accesos %1 está en uso; intente de nuevo.").arg(RutaArchivo());
            break;
        case QLockFile::PermissionError:
            FustUltimoError = Tr("No hay permiso para escribir en la carpeta del archivo de accesos %1.").arg(RutaArchivo());
            break;
        default:
            FustUltimoError = Tr("No se pudo crear el archivo de bloqueo del archivo de accesos %1; revise el espacio libre del disco.")
                                  .arg(RutaArchivo());
        }
        return false;
    }
    try {
        Carga();
        pCambio();
        Guarda();
        SincronizaMaestro();
        return true;
    } catch (const EQZError &e) {
        FustUltimoError = e.Mensaje();
    } catch (const std::exception &e) {
        FustUltimoError = QString::fromUtf8(e.what());
    }
    Recupera();
    return false;
}

void TdatModDataQZ10C::LocalizaId(TQZDataSet *pLista, const TFamilia &f, int pIntIDAcceso)
{
    if (!pLista->Locate(f.Campo(cID), {pIntIDAcceso}))
        throw EQZError(Tr("No existe el acceso %1.").arg(pIntIDAcceso));
}

namespace {
void ValidaLongitud(const QString &pustTexto, int pintMax, const QString &pustCampo)
{
    if (pustTexto.size() > pintMax)
        throw EQZError(QCoreApplication::translate("TdatModDataQZ10C", "El valor de %1 excede %2 caracteres.").arg(pustCampo).arg(pintMax));
}
} // namespace

int TdatModDataQZ10C::AgregaDatosAccesoCDS(TTipoPadre pSistPadre, int pINTProveedor, const QString &pUstDescAcceso,
                                           const QString &pUstNombreAcceso, const QString &pUstNombreServidor,
                                           const QString &pUstNombreBD, const QString &pUstUsuario,
                                           const QString &pUstContrasenia, bool pbolEsEjemplo)
{
    const TFamilia *f = FamiliaConError(pSistPadre);
    if (!f)
        return -1;
    int nuevo = -1;
    const bool ok = Cambia([&] {
        ValidaLongitud(pUstContrasenia, MAX_CONTRASENIA, f->Campo(cCONTRASENIA));
        TQZDataSet *l = &FListas[f->intLista];
        l->AsignaIndexFieldNames(f->Campo(cID));
        l->Last();
        const int id = l->IsEmpty() ? 1 : l->Valor(f->Campo(cID)).toInt() + 1;
        l->Append();
        l->AsignaValor(f->Campo(cID), id);
        l->AsignaValor(f->Campo(cPROVEEDOR), pINTProveedor);
        l->AsignaValor(f->Campo(cDESC), pUstDescAcceso);
        l->AsignaValor(f->Campo(cACCESO), pUstNombreAcceso);
        l->AsignaValor(f->Campo(cSERVIDOR), pUstNombreServidor);
        l->AsignaValor(f->Campo(cNOMBRE_BD), pUstNombreBD);
        l->AsignaValor(f->Campo(cUSUARIO), pUstUsuario);
        l->AsignaValor(f->Campo(cCONTRASENIA), pUstContrasenia);
        l->AsignaValor(f->Fecha(), QDateTime::currentDateTime());
        l->AsignaValor(ARR_CAMPOS_QZ10C[ES_EJEMPLOS], pbolEsEjemplo ? 1 : 0);
        nuevo = id;
    });
    return ok ? nuevo : -1;
}

bool TdatModDataQZ10C::ActualizaDatosAccesoCDS(TTipoPadre pSistPadre, int pIntIDAcceso, const QString &pUstDescAcceso,
                                               const QString &pUstNombreServidor, const QString &pUstNombreBD,
                                               const QString &pUstUsuario, const QString &pUstContrasenia,
                                               const QString &pustNomAcceso)
{
    const TFamilia *f = FamiliaConError(pSistPadre);
    if (!f)
        return false;
    return Cambia([&] {
        ValidaLongitud(pUstContrasenia, MAX_CONTRASENIA, f->Campo(cCONTRASENIA));
        TQZDataSet *l = &FListas[f->intLista];
        LocalizaId(l, *f, pIntIDAcceso);
        l->AsignaValor(f->Campo(cDESC), pUstDescAcceso);
        l->AsignaValor(f->Campo(cSERVIDOR), pUstNombreServidor);
        l->AsignaValor(f->Campo(cNOMBRE_BD), pUstNombreBD);
        l->AsignaValor(f->Campo(cUSUARIO), pUstUsuario);
        l->AsignaValor(f->Campo(cCONTRASENIA), pUstContrasenia);
        l->AsignaValor(f->Campo(cACCESO), pustNomAcceso);
        FIlegibles[f->intLista].remove(pIntIDAcceso);
    });
}

bool TdatModDataQZ10C::EliminaAccesoCDS(TTipoPadre pSistPadre, const QString &pustIDAcceso)
{
    const TFamilia *f = FamiliaConError(pSistPadre);
    if (!f)
        return false;
    bool esNumero = false;
    const int id = pustIDAcceso.trimmed().toInt(&esNumero);
    if (!esNumero) {
        FustUltimoError = Tr("No existe el acceso %1.").arg(pustIDAcceso);
        return false;
    }
    return Cambia([&] {
        TQZDataSet *l = &FListas[f->intLista];
        LocalizaId(l, *f, id);
        l->Delete();
        FIlegibles[f->intLista].remove(id);
    });
}

bool TdatModDataQZ10C::ActualizaIniciaProd(bool pbIniciaProd)
{
    return Cambia([&] {
        FQZ10C.First();
        FQZ10C.AsignaValor(QStringLiteral("NoMostrarIni"), pbIniciaProd ? 1 : 0);
    });
}

bool TdatModDataQZ10C::ActualizaProcesaAuto(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    if (pSistPadre != fQZ) {
        FustUltimoError = Tr("Solo los accesos de QZ se procesan automáticamente.");
        return false;
    }
    const TFamilia *f = Familia(pSistPadre);
    return Cambia([&] {
        TQZDataSet *l = &FListas[f->intLista];
        l->AsignaIndexFieldNames(f->Campo(cID));
        LocalizaId(l, *f, pIntIDAcceso);
        const QVariant activa = l->Valor(ARR_CAMPOS_QZ10C[ACTIVA]);
        l->AsignaValor(ARR_CAMPOS_QZ10C[ACTIVA], !activa.isNull() && activa.toInt() == 1 ? 0 : 1);
    });
}

bool TdatModDataQZ10C::ActualizaUltimoActivo(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    const TFamilia *f = FamiliaConError(pSistPadre);
    if (!f)
        return false;
    return Cambia([&] {
        TQZDataSet *l = &FListas[f->intLista];
        l->AsignaIndexFieldNames(f->Campo(cID));
        LocalizaId(l, *f, pIntIDAcceso);
        for (l->First(); !l->Eof(); l->Next())
            l->AsignaValor(ARR_CAMPOS_QZ10C[ACTIVA], 0);
        LocalizaId(l, *f, pIntIDAcceso);
        l->AsignaValor(ARR_CAMPOS_QZ10C[ACTIVA], 1);
    });
}

bool TdatModDataQZ10C::ActualizaUltimoIngreso(TTipoPadre pSistPadre, int pIntIDAcceso)
{
    const TFamilia *f = FamiliaConError(pSistPadre);
    if (!f)
        return false;
    return Cambia([&] {
        TQZDataSet *l = &FListas[f->intLista];
        LocalizaId(l, *f, pIntIDAcceso);
        l->AsignaValor(f->Fecha(), QDateTime::currentDateTime());
    });
}

bool TdatModDataQZ10C::CreaArchivoVacio(const QString &pustRuta, QString &pustError)
{
    return QZCapturaError(pustError, [&] {
        TQZDataSet m;
        m.AgregaCampo(QStringLiteral("id"), TQZTipoCampo::Integer);
        m.AgregaAnidado(QStringLiteral("ConexionesQZ"), CamposLista(0, 24));
        m.AgregaAnidado(QStringLiteral("ConexionesKEB"), CamposLista(8, 25));
        m.AgregaAnidado(QStringLiteral("ConexionesDWO"), CamposLista(16, 26));
        m.AgregaCampo(QStringLiteral("NoMostrarIni"), TQZTipoCampo::Smallint);
        m.AgregaAnidado(QStringLiteral("ConexionesVrb"), CamposLista(30, 38));
        m.Append();
        m.AsignaValor(QStringLiteral("id"), 1);
        QString error;
        bool existia = false;
        if (!QZArchivoSeguro::CreaNuevo(pustRuta, m.Paquete(CODIGO), QZArchivoSeguro::TPermisos::Privados, existia, error))
            throw EQZError(error);
    });
}
