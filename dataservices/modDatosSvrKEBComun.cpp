#include "modDatosSvrKEBComun.h"
#include <cmath>
#include "QZError.h"
#include "grFuncSQL.h"
#include "modConfServicios.h"
#include "modConstKEB.h"
#include "modDialectoSQL.h"
#include "modDatos.h"
#include "modDatosSvrKEBComun_p.h"
#include "modDatosSvrPublico.h"

using namespace KebComun;

qint64 KebComun::Entero(const QVariant &pValor)
{
    if (!pValor.isValid() || pValor.isNull())
        return 0;
    bool ok = false;
    const QString texto = pValor.toString().trimmed();
    const qint64 n = texto.toLongLong(&ok);
    if (ok)
        return n;
    const double d = texto.toDouble(&ok);
    if (!ok || d != std::floor(d))
        throw EQZError(Tr("'%1' no es un valor entero válido.").arg(texto));
    return qint64(d);
}

double KebComun::Real(const QVariant &pValor)
{
    if (!pValor.isValid() || pValor.isNull())
        return 0;
    bool ok = false;
    const double d = pValor.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw EQZError(Tr("'%1' no es un valor numérico válido.").arg(pValor.toString()));
    return d;
}

TValoresTiposDatos KebComun::Valor(TFieldType pTipo, const QVariant &pValor)
{
    return {CargaValor(pTipo, pValor), pTipo};
}

QString KebComun::LiteralIdiomaKeb3()
{
    const QString idioma = IdiomaActivoKeb3();
    bool ok = false;
    const int id = idioma.toInt(&ok);
    return ok ? N(id) : QuotedStr(idioma);
}

TValoresTiposDatos KebComun::ValorTal(TFieldType pTipo, const QVariant &pValor) { return {pValor, pTipo}; }

TdtmModDatosSvrKEBComun::TdtmModDatosSvrKEBComun(QObject *pOwner)
    : QObject(pOwner), FsvrDataPublico(new TdtmModDatosSvrPublico(this))
{
}

TdtmModDatosSvrKEBComun::~TdtmModDatosSvrKEBComun() = default;

TfrmModDatos *TdtmModDatosSvrKEBComun::frmDatos() const { return FfrmDatos ? FfrmDatos : frmModDatos; }

TfrmModDatos &TdtmModDatosSvrKEBComun::Modulo() const
{
    TfrmModDatos *m = frmDatos();
    if (!m)
        throw EQZError(Tr("No hay una conexión abierta con la base de datos."));
    return *m;
}

void TdtmModDatosSvrKEBComun::IniciaTransaccion() { FsvrDataPublico->IniciaTransaccion(&Modulo()); }

void TdtmModDatosSvrKEBComun::TerminaTransaccion(bool pbolCommit)
{
    FsvrDataPublico->TerminaTransaccion(pbolCommit, &Modulo());
}

qint64 TdtmModDatosSvrKEBComun::GetIdFolio(int pintIdSisTabla)
{
    return FsvrDataPublico->GetIdFolio(TablaKeb(T::SIS_TABLA_FOLIOS), CampoKeb(C::ID_SIS_TABLA_FOLIOS),
                                       CampoKeb(C::ACTUAL_TABLA_FOLIOS), CampoKeb(C::MINIMO_TABLA_FOLIOS),
                                       CampoKeb(C::MAXIMO_TABLA_FOLIOS), CampoKeb(C::INICIAL_TABLA_FOLIOS),
                                       pintIdSisTabla, &Modulo());
}

int TdtmModDatosSvrKEBComun::GetIdDivisaPred(QString &pustSimbolo)
{
    TfrmModDatos &m = Modulo();
    const QString sql =
        FormatoSQL(QStringLiteral("SELECT %s, %s FROM %s WHERE %s=1"),
                   {CampoKeb(C::ID_CAT_DIVISAS), CampoKeb(C::SIMBOLO_CAT_DIVISAS), TablaKeb(T::CAT_DIVISAS),
                    CampoKeb(C::ES_PREDETERMINA)});
    QString error;
    TDBXReaderPtr r = m.SelecSQL(sql, error);
    if (!error.isEmpty())
        throw EQZError(error);
    if (!r || !r->Next())
        throw EQZError(Tr("No fue posible obtener la divisa predeterminada."));
    pustSimbolo = r->Valor(1).toString();
    return int(Entero(r->Valor(0)));
}
