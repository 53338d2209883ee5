#include "modActualizaAplicacion.h"
#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include "QZError.h"
#include "grFuncSQL.h"
#include "modDatos.h"
#include "modDatosCliQZComun.h"
#include "modDialectoSQL.h"

namespace {

using T = TTablasQZ;
using C = TCamposQZ;

// First equipment id whose seal is not ours to renew.
constexpr qint64 ID_EQUIPO_SIN_FIRMA = 1000001;

struct TFechasTabla
{
    T Tabla;
    QList<C> Campos;
};

// The shifted date columns, in statement order (the payroll step runs after
// CONSUMO_MO, the start-of-month readings after LECTURA).
const QList<TFechasTabla> &FechasDesplazadas()
{
    static const QList<C> preventivo = {C::FC_PRIM_MANTO,      C::FC_ULT_MANTO,        C::FC_SIG_MANTO_ORIG,
                                        C::FC_SIG_MANTO,       C::FC_SIG_MANTO_AJUSTE, C::FC_SIG_MANTO_USUARIO,
                                        C::FC_SIG_MANTO_FIN,   C::FC_SIG_MANTO_MAX,    C::FC_HR_SIG_MANTO_FIN,
                                        C::FC_SIG_NO_DESFASAR, C::FC_SIG_FUERA_SERV,   C::FC_MEDICION_PROG};
    static const QList<TFechasTabla> lista = {
        {T::CONEXIONES_EXTERNAS, {C::FECHA_INICIAL}},
        {T::CONSUMO, {C::FC_CREADA}},
        {T::CONSUMO_MO, {C::FC_CREADA}},
        // payroll months
        {T::EQUIPO, {C::FC_ARRANQUE, C::FECHA_CREACION, C::FC_COMPRA}},
        {T::EQUIPO_H, {C::FC_CREADA}},
        {T::EQU_ACTIV_H, {C::FC_CREADA}},
        {T::EQU_FUERA_SERV, {C::FC_DESDE, C::FC_HASTA}},
        {T::EQU_LECT, {C::FC_LECT_BASE, C::FC_LECT}},
        {T::EQU_LOC_H, {C::FC_CREADA}},
        {T::FLUJO_RECURSOS, {C::FC_CONSUMO}},
        {T::FLUJO_RECURSOS_SERV, {C::FC_CONSUMO}},
        {T::GARANTIA, {C::FC_GARANTIA, C::FC_EXPIRA}},
        {T::GARANTIA_H, {C::FC_GARANTIA, C::FC_EXPIRA}},
        {T::GRAFICAS_PERS, {C::DT_INICIA, C::DT_TERMINA}},
        {T::IMAGENES, {C::FC_IMAGEN}},
        {T::IMAGENES_ANT_DESP, {C::FC_IMAGEN}},
        {T::LECTURA, {C::FC_LECT}},
        // start-of-month readings
        {T::LECTURAS_EXTERNAS, {C::FC_LECT}},
        {T::LIGA_FUENTE_EXT, {C::PROXIMA_ACT_FC, C::FC_LIGA, C::ULTIMA_ACT_FC}},
        {T::MEDICIONES_EXTERNAS, {C::FC_MEDI}},
        {T::MEDICION_EQU, {C::FC_MEDI}},
        {T::MEDICION_EQU_ALERT, {C::FC_ACTUALIZA}},
        {T::NORUT, {C::FC_NORUT, C::FC_CREADA}},
        {T::NORUT_EXTRA,
         {C::FC_HR_TERM, C::FC_HR_INICIO, C::FC_NORUT_ELIM, C::FC_HR_INICIA_PARO, C::FC_HR_TERMINA_PARO}},
        {T::OT_MASTER, {C::FC_CREADA, C::FC_PERIODO_INI, C::FC_PERIODO_FIN, C::FC_CIERRE}},
        {T::OT_NORUT, {C::NUM_FC_PROGRAMADA, C::FC_PROGRAMADA, C::FC_REALIZADA}},
        {T::OT_RUT, {C::NUM_FC_PROGRAMADA, C::FC_PROGRAMADA, C::FC_REALIZADA}},
        {T::OT_RUT_HISORIA, {C::FC_SIG_MANTO_USUARIO, C::FC_SIG_MANTO}},
        {T::PREVENTIVO, preventivo},
        {T::PREVENTIVO_TEMP, preventivo},
        {T::RECURSO, {C::FC_CREADA}},
        {T::TRN_LOG, {C::FC_TRN}},
    };
    return lista;
}

using TValores = std::function<QVariant(C)>;
using TConstructorFirma = bool (*)(const TValores &, QString &, QString &);

struct TTablaFirmada
{
    T Tabla;
    QList<C> Llave;
    TConstructorFirma Firma;
};

bool FirmaFilaEquipo(const TValores &v, QString &f, QString &e)
{
    return FirmaEquipo(v(C::ID_EQU_PADRE), v(C::ID_EQU_LOC), v(C::ID_CAT_EQU_TIPOEQU), v(C::ID_PROVED), v(C::ID_CAT_CC),
                       v(C::ID_EQU_PLAN), v(C::ID_CAT_EQU_CLASIF1), v(C::ID_CAT_EQU_CLASIF2), v(C::ID_SIS_PRIORIDAD),
                       v(C::ID_SIS_EQU_TIPO), v(C::CONCATENA), v(C::FECHA_CREACION), v(C::FC_ARRANQUE), f, e);
}

bool FirmaFilaEquLect(const TValores &v, QString &f, QString &e)
{
    return FirmaEquLect(v(C::ID_CAT_PLAN_UNI), v(C::PROMEDIO), v(C::LECT_ACTUAL), v(C::LECT_BASE), v(C::FC_LECT_BASE),
                        v(C::LECT_CONTADOR), v(C::FC_LECT), f, e);
}

bool FirmaFilaLectura(const TValores &v, QString &f, QString &e)
{
    return FirmaLectura(v(C::ID_EQUIPO), v(C::ID_CAT_PLAN_UNI), v(C::FC_LECT), v(C::LECT_BASE), v(C::LECT),
                        v(C::ES_INI_MES), v(C::ES_LECT_REAL), v(C::ES_LECT_1), v(C::ES_LECT_FUERA_SERV),
                        v(C::LECT_FIN_MES), f, e);
}

// Both preventive tables: their seal columns are the same.
bool FirmaFilaPreventivo(const TValores &v, QString &f, QString &e)
{
    return FirmaPreventivo(v(C::ID_EQUIPO), v(C::ID_EQU_PLAN_ACT), v(C::ID_OT_MASTER), v(C::ID_SIS_STAT_RUT),
                           v(C::ES_ACTIVO), v(C::LECT_PRIM_MANTO), v(C::FC_PRIM_MANTO), v(C::LECT_ULT_MANTO),
                           v(C::FC_ULT_MANTO), v(C::LECT_SIG_MANTO), v(C::FC_SIG_MANTO_ORIG), v(C::FC_SIG_MANTO),
                           v(C::FC_SIG_MANTO_FIN), v(C::LECT_SIG_MANTO_FIN), v(C::STAT_AJUSTE_AUTOMATICO),
                           v(C::AJUSTE_DIA_SEMANA), v(C::AJUSTE_DIA_MES), v(C::AJUSTE_ORDINAL), v(C::AJUSTE_MES),
                           v(C::ES_MANTO_INICIAL), f, e);
}

bool FirmaFilaConsumo(const TValores &v, QString &f, QString &e)
{
    return FirmaConsumo(v(C::ID_OT_MASTER), v(C::ID_EQUIPO_H), v(C::ID_SIS_RECU_TIPO), v(C::ID_CLAVE_RECU),
                        v(C::CONSUMO_CANT), v(C::COSTO), v(C::ID_SIS_TIPO_OT), v(C::ES_CATALOG), v(C::ID_VALE_DET),
                        v(C::ES_AUTO), v(C::ID_VALE), v(C::ID_CONEXIONES_EXTERNAS), v(C::ID_EQU_ACTIV_H),
                        v(C::ES_PREVENTIVO), v(C::ID_CAT_ALMACENES), v(C::ID_PROVED), f, e);
}

bool FirmaFilaConsumoMO(const TValores &v, QString &f, QString &e)
{
    return FirmaConsumoMO(v(C::ID_OT_MASTER), v(C::ID_EQUIPO_H), v(C::ID_EQU_ACTIV_H), v(C::ID_CAT_MO),
                          v(C::CVE_CAT_MO), v(C::DT_TM_CONSUMIDO), v(C::ID_SIS_TIPO_OT), v(C::ES_AUTO),
                          v(C::ID_CAT_MO_TIPOHR), f, e);
}

const QList<TTablaFirmada> &TablasFirmadas()
{
    static const QList<TTablaFirmada> lista = {
        {T::EQUIPO, {C::ID_EQUIPO}, &FirmaFilaEquipo},
        {T::EQU_LECT, {C::ID_EQUIPO, C::ID_CAT_PLAN_UNI}, &FirmaFilaEquLect},
        {T::LECTURA, {C::ID_LECTURA}, &FirmaFilaLectura},
        {T::PREVENTIVO, {C::ID_PREVENTIVO}, &FirmaFilaPreventivo},
        {T::PREVENTIVO_TEMP, {C::ID_PREVENTIVO}, &FirmaFilaPreventivo},
        {T::CONSUMO, {C::ID_CONSUMO}, &FirmaFilaConsumo},
        {T::CONSUMO_MO, {C::ID_CONSUMO_MO}, &FirmaFilaConsumoMO},
    };
    return lista;
}

QString Entero(const QVariant &pValor) { return QString::number(pValor.toLongLong()); }

// A numeric column's value as a literal of every engine (decimal point, no exponent).
QString LiteralNumerico(const QVariant &pValor)
{
    if (pValor.isNull())
        return QStringLiteral("NULL");
    if (pValor.typeId() == QMetaType::QString) {
        static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9]+([.,][0-9]*)?$"));
        QString t = pValor.toString().trimmed();
        if (numero.match(t).hasMatch())
            return t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return QString::number(pValor.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// One refresh on the engine's connection, inside the caller's transaction.
class TRefrescoFechas
{
public:
    TRefrescoFechas(TfrmModDatos &pModDatos, const TTab_QZ &pTab, const TCampos_QZ &pCampos, int pintMotor)
        : FModDatos(pModDatos), FTab(pTab), FCampos(pCampos), FintMotor(pintMotor)
    {
    }

    void Desplaza(qint64 pintDias, T pDesde, T pHasta);
    void MesesNomina(qint64 pintDias);
    void LecturasInicioMes();
    void Firmas();

private:
    QString Tab(T pTabla) const { return FTab.GetNombreTablas(pTabla); }
    QString Cmp(C pCampo) const { return FCampos.GetNombreCampos(pCampo); }
    // Oracle statements never end with ";".
    QString Fin() const { return FintMotor == INT_PRV_BD_ORACLE ? QString() : QStringLiteral(";"); }
    bool EsMySQL() const
    {
        return FintMotor == INT_PRV_BD_MARIA || FintMotor == INT_PRV_BD_MYSQL || FintMotor == INT_PRV_QZ_CLOUD;
    }
    void Ejecuta(const QString &pustSQL, const TArrValoresTiposDatos &pValores = arrNullValTipoDatos);
    QString Relectura(const TTablaFirmada &pTabla, const QVariantList &pLlave) const;
    QString CondicionUpdate(const TTablaFirmada &pTabla, const QVariantList &pLlave) const;

    TfrmModDatos &FModDatos;
    const TTab_QZ &FTab;
    const TCampos_QZ &FCampos;
    int FintMotor;
};

void TRefrescoFechas::Ejecuta(const QString &pustSQL, const TArrValoresTiposDatos &pValores)
{
    QString error;
    FModDatos.EjecutaSQL(pustSQL, error, pValores);
    if (!error.isEmpty())
        throw EQZError(error);
}

// The statements of the tables from pDesde through pHasta.
void TRefrescoFechas::Desplaza(qint64 pintDias, T pDesde, T pHasta)
{
    const QString d = QString::number(pintDias);
    bool dentro = false;
    for (const TFechasTabla &t : FechasDesplazadas()) {
        dentro = dentro || t.Tabla == pDesde;
        if (!dentro)
            continue;
        for (C campo : t.Campos) {
            const QString c = Cmp(campo);
            QString expresion;
            if (campo == C::NUM_FC_PROGRAMADA || !EsMySQL())
                expresion = c + QStringLiteral(" + ") + d;
            else
                expresion =
                    QStringLiteral("DATE_ADD(") + c + QStringLiteral(", INTERVAL ") + d + QStringLiteral(" DAY)");
            Ejecuta(QStringLiteral("UPDATE ") + Tab(t.Tabla) + QStringLiteral(" SET ") + c + QStringLiteral(" = ")
                    + expresion + QStringLiteral(" WHERE ") + c + QStringLiteral(" IS NOT NULL "));
        }
        if (t.Tabla == pHasta)
            return;
    }
}

void TRefrescoFechas::MesesNomina(qint64 pintDias)
{
    const QString tabla = Tab(T::COSTOS_NOMINA);
    const QString anio = Cmp(C::ANIO_NOMINA), mes = Cmp(C::MES_NOMINA), costo = Cmp(C::COSTO_NOMINA);
    TFilasBD filas;
    filas.Carga(FModDatos, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY ") + anio
                               + QStringLiteral(", ") + mes);
    const int meses = int(pintDias / 31);
    if (meses == 0 || filas.RecordCount() == 0)
        return;
    struct TNomina
    {
        int intAnio, intMes;
        QString ustCosto;
    };
    QList<TNomina> copia;
    for (int i = 0; i < filas.RecordCount(); ++i) {
        const int a = filas.Valor(i, anio).toInt(), m = filas.Valor(i, mes).toInt();
        const QDate fecha = QDate(a, m - 11, 1).addMonths(meses);
        if (!fecha.isValid())
            throw EQZError(
                QCoreApplication::translate("TdmModActualizaAplicacion", "El mes %1 del año %2 de %3 no es válido.")
                    .arg(m)
                    .arg(a)
                    .arg(tabla));
        copia.append({fecha.year(), fecha.month() + 11, LiteralNumerico(filas.Valor(i, costo))});
    }
    Ejecuta(QStringLiteral("DELETE FROM ") + tabla + Fin());
    auto inserta = [&](int pintAnio, int pintMes, const QString &pustCosto) {
        Ejecuta(QStringLiteral("INSERT INTO ") + tabla + QLatin1Char('(') + anio + QStringLiteral(", ") + mes
                + QStringLiteral(", ") + costo + QStringLiteral(") VALUES(") + QString::number(pintAnio)
                + QStringLiteral(", ") + QString::number(pintMes) + QStringLiteral(", ") + pustCosto + QLatin1Char(')')
                + Fin());
    };
    for (int m = copia.first().intMes - 1; m >= 12; --m)
        inserta(copia.first().intAnio, m, QStringLiteral("0"));
    for (const TNomina &n : copia)
        inserta(n.intAnio, n.intMes, n.ustCosto);
    for (int m = copia.last().intMes + 1; m <= 23; ++m)
        inserta(copia.last().intAnio, m, QStringLiteral("0"));
}

void TRefrescoFechas::LecturasInicioMes()
{
    const QString tabla = Tab(T::LECTURA);
    const QString id = Cmp(C::ID_LECTURA), fcLect = Cmp(C::FC_LECT), lect = Cmp(C::LECT);
    TFilasBD filas;
    filas.Carga(FModDatos, QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY ") + fcLect);
    struct TLectura
    {
        qint64 intId;
        TDateTime dtFecha;
        QVariant varValor;
    };
    // The real readings of each equipment and unit, in date order.
    QHash<QPair<qint64, qint64>, QList<TLectura>> reales;
    QList<QPair<QPair<qint64, qint64>, TLectura>> iniciosMes;
    for (int i = 0; i < filas.RecordCount(); ++i) {
        if (filas.Valor(i, fcLect).isNull())
            continue;
        const QPair<qint64, qint64> clave(filas.Valor(i, Cmp(C::ID_EQUIPO)).toLongLong(),
                                          filas.Valor(i, Cmp(C::ID_CAT_PLAN_UNI)).toLongLong());
        const TLectura l{filas.Valor(i, id).toLongLong(), QDateTimeATDateTime(filas.Valor(i, fcLect).toDateTime()),
                         filas.Valor(i, lect)};
        if (filas.Valor(i, Cmp(C::ES_LECT_REAL)).toInt() == 1)
            reales[clave].append(l);
        if (filas.Valor(i, Cmp(C::ES_INI_MES)).toInt() == 1)
            iniciosMes.append({clave, l});
    }
    for (const auto &[clave, r] : iniciosMes) {
        const int diaC = DiaTDateTime(r.dtFecha);
        const QList<TLectura> lista = reales.value(clave);
        const TLectura *previa = nullptr, *siguiente = nullptr;
        for (const TLectura &l : lista) {
            const int dia = DiaTDateTime(l.dtFecha);
            if (dia < diaC) {
                previa = &l;
            } else if (dia > diaC) {
                siguiente = &l;
                break;
            }
        }
        // Without both neighbours, or their values, there is nothing to interpolate.
        if (!previa || !siguiente || previa->varValor.isNull() || siguiente->varValor.isNull())
            continue;
        const TDateTime p = previa->dtFecha, n = siguiente->dtFecha;
        const qint64 dias = qint64(std::trunc(std::fabs(n - p)));
        if (dias == 0)
            continue;
        const QDate dc = TDateTimeAQDate(r.dtFecha);
        const TDateTime m = QDateATDateTime(QDate(dc.year(), dc.month(), 1));
        const double vp = previa->varValor.toDouble(), vn = siguiente->varValor.toDouble();
        // Halves go to the even neighbour (the default rounding mode).
        const double valor = std::nearbyint(vp + (vn - vp) / double(dias) * (m - p));
        const QString condicion = QStringLiteral(" WHERE ") + id + QStringLiteral(" = ") + QString::number(r.intId);
        if (p <= m && m <= n)
            Ejecuta(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + fcLect + QStringLiteral(" = ")
                    + FModDatos.SQLFecha(m) + QStringLiteral(", ") + lect + QStringLiteral(" = ")
                    + QString::number(qint64(valor)) + condicion + Fin());
        else
            Ejecuta(QStringLiteral("DELETE FROM ") + tabla + condicion + Fin());
    }
}

QString TRefrescoFechas::Relectura(const TTablaFirmada &pTabla, const QVariantList &pLlave) const
{
    const QString tabla = Tab(pTabla.Tabla);
    if (pTabla.Tabla == T::EQUIPO)
        return FormatoSQL(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" WHERE %s = %d"),
                          {Cmp(C::ID_EQUIPO), Entero(pLlave.at(0))});
    if (pTabla.Tabla == T::EQU_LECT)
        return SQLSelect(
            tabla,
            FormatoSQL(QStringLiteral(" Where %s = %d AND %s = %d "),
                       {Cmp(C::ID_EQUIPO), Entero(pLlave.at(0)), Cmp(C::ID_CAT_PLAN_UNI), Entero(pLlave.at(1))}),
            {});
    return SQLSelect(
        tabla,
        FormatoSQL(QStringLiteral(" WHERE (%s.%s = %d)"), {tabla, Cmp(pTabla.Llave.at(0)), Entero(pLlave.at(0))}), {});
}

QString TRefrescoFechas::CondicionUpdate(const TTablaFirmada &pTabla, const QVariantList &pLlave) const
{
    if (pTabla.Llave.size() == 2)
        return FormatoSQL(
            QStringLiteral(" WHERE (%s = %d) AND (%s = %d)"),
            {Cmp(pTabla.Llave.at(0)), Entero(pLlave.at(0)), Cmp(pTabla.Llave.at(1)), Entero(pLlave.at(1))});
    return FormatoSQL(QStringLiteral(" WHERE %s = %d"), {Cmp(pTabla.Llave.at(0)), Entero(pLlave.at(0))});
}

void TRefrescoFechas::Firmas()
{
    const QString fd = Cmp(C::FD);
    for (const TTablaFirmada &t : TablasFirmadas()) {
        const QString tabla = Tab(t.Tabla);
        TFilasBD filas;
        filas.Carga(FModDatos, QStringLiteral("SELECT * FROM ") + tabla);
        for (int i = 0; i < filas.RecordCount(); ++i) {
            QVariantList llave;
            for (C c : t.Llave)
                llave.append(filas.Valor(i, Cmp(c)));
            if (t.Tabla == T::EQUIPO && llave.at(0).toLongLong() >= ID_EQUIPO_SIN_FIRMA)
                continue;
            TFilasBD fila;
            fila.Carga(FModDatos, Relectura(t, llave));
            QStringList ids;
            for (const QVariant &v : llave)
                ids.append(Entero(v));
            const QString textoId = ids.join(QStringLiteral(", "));
            if (fila.RecordCount() == 0)
                throw EQZError(QCoreApplication::translate("TdmModActualizaAplicacion",
                                                           "No se encontró el registro %1 de la tabla %2.")
                                   .arg(textoId, tabla));
            QString firma, error;
            if (!t.Firma([&](C pCampo) { return fila.Valor(0, Cmp(pCampo)); }, firma, error))
                throw EQZError(!error.isEmpty() ? error
                                                : QCoreApplication::translate(
                                                      "TdmModActualizaAplicacion",
                                                      "No se pudo calcular la firma del registro %1 de la tabla %2.")
                                                      .arg(textoId, tabla));
            Ejecuta(SQLUpdate(tabla, CondicionUpdate(t, llave), {SQLSetUpdate(fd)}),
                    {{CargaValor(ftWideString, firma), ftWideString}});
        }
    }
}

} // namespace

void TdmModActualizaAplicacion::ActualizaFechasEjemplo(TDateTime pdtAhora, QString &pustError)
{
    const QString marca = QStringLiteral("OPCION WHERE (OPC_GRUPO = ") + QuotedStr(QStringLiteral("CONF_FECHAS"))
                          + QStringLiteral(") AND (OPC_LLAVE = ") + QuotedStr(QStringLiteral("FECHA"))
                          + QStringLiteral(") AND (ID_SIS_IDIOMA = 1)") + QStringLiteral(" AND (OPC_VALOR = '1')");
    TFilasBD filas;
    filas.Carga(*frmModDatosTemp, QStringLiteral("SELECT * FROM ") + marca);
    if (filas.RecordCount() == 0)
        return;

    // The newest activity; an empty table gives no date.
    TDateTime reciente = 0;
    for (const char *consulta :
         {" SELECT MAX(FC_LECT) FROM LECTURA ", " SELECT MAX(FC_ULT_MANTO) FROM PREVENTIVO ",
          " SELECT MAX(FC_REALIZADA) FROM OT_NORUT ", " SELECT MAX(FC_CREADA) FROM OT_MASTER "}) {
        filas.Carga(*frmModDatosTemp, QString::fromLatin1(consulta));
        const QVariant v =
            filas.RecordCount() > 0 && !filas.Campos().isEmpty() ? filas.Valor(0, filas.Campos().first()) : QVariant();
        if (v.isNull() || !v.toDateTime().isValid())
            continue;
        reciente = qMax(reciente, QDateTimeATDateTime(v.toDateTime()));
    }

    UnidadPaquete(pustError, [&] {
        // Dates only move forward, to a newest activity that lies before now.
        const qint64 dias = reciente > 0 && reciente < pdtAhora ? qint64(std::trunc(pdtAhora - reciente)) : 0;
        const bool desplaza = dias > 0;
        TRefrescoFechas r(*frmModDatosTemp, TabQZ, CamposQZ, intCveProveedor());
        if (desplaza)
            r.Desplaza(dias, T::CONEXIONES_EXTERNAS, T::CONSUMO_MO);
        r.MesesNomina(dias);
        if (desplaza)
            r.Desplaza(dias, T::EQUIPO, T::LECTURA);
        r.LecturasInicioMes();
        if (desplaza) {
            r.Desplaza(dias, T::LECTURAS_EXTERNAS, T::TRN_LOG);
            r.Firmas();
            EjecutaPaso(QStringLiteral("DELETE FROM ") + marca);
        }
    });
}
