#include "modSvrMtto.h"
#include <QCoreApplication>
#include <cmath>
#include "QZDataSet.h"
#include "QZError.h"
#include "grFuncSQL.h"
#include "modCargaCds.h"
#include "modDialectoSQL.h"
#include "modNombresQZ.h"

namespace {

using C = TCamposQZ;
using T = TTablasQZ;

QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdmSvrMtto", pszTexto); }

QString N(qint64 pintValor) { return QString::number(pintValor); }

TArrDefTabs Descripcion(TTablasQZ pTabla)
{
    TDefTab def;
    DefTablaQZ(pTabla, def);
    return {def};
}

} // namespace

TdmSvrMtto::TdmSvrMtto(QObject *pOwner) : QObject(pOwner) {}

TdmSvrMtto::~TdmSvrMtto() = default;

TfrmModDatos &TdmSvrMtto::GetfrmDatosActivo() const
{
    TfrmModDatos *m = FfrmDatos ? FfrmDatos : frmModDatos;
    if (!m)
        throw EQZError(Tr("No hay una conexión abierta con la base de datos."));
    return *m;
}

bool TdmSvrMtto::CargaReaderEnCds(TDBXReader *pReader, TQZDataSet *&pcds, const QString &pustError)
{
    return ::CargaReaderEnCds(pReader, pcds, pustError, FDataSets);
}

void TdmSvrMtto::LimpiaCds(TQZDataSet *pcds)
{
    if (pcds)
        pcds->AsignaCampos({});
}

TDBXReaderPtr TdmSvrMtto::SelEquFueraServicio(qint64 pintIdEquipoLoc, TDateTime pdtRangoIni, TDateTime pdtRangoFin,
                                              const QString &pustOrder, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        QString where = FormatoSQL(QStringLiteral(" WHERE %s = %d "), {CampoQZ(C::ID_EQUIPO), N(pintIdEquipoLoc)});
        if (pdtRangoIni > 0 && pdtRangoFin > 0) {
            const QString desde = CampoQZ(C::FC_DESDE), hasta = CampoQZ(C::FC_HASTA);
            const QString ini = m.SQLFecha(pdtRangoIni), fin = m.SQLFecha(pdtRangoFin);
            where += FormatoSQL(QStringLiteral(" AND (%s <= %s OR %s <= %s )  AND (%s >= %s OR %s >= %s) "),
                                {desde, ini, desde, fin, hasta, ini, hasta, fin});
        }
        const QString sql = SQLSelect(TablaQZ(T::EQU_FUERA_SERV), where, {}, pustOrder);
        return m.SelecSQL(sql, pustError);
    });
}

TDBXReaderPtr TdmSvrMtto::SelFueraServ(qint64 pintIdEquipo, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString where = pintIdEquipo == -1
                                  ? QString()
                                  : FormatoSQL(QStringLiteral(" Where %s = %d "), {CampoQZ(C::ID_EQUIPO), N(pintIdEquipo)});
        return m.SelecSQL(SQLSelect(TablaQZ(T::EQU_FUERA_SERV), where, {}), pustError);
    });
}

TDBXReaderPtr TdmSvrMtto::SelCatFestivo(int pintIdFestivo, QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const QString where =
            pintIdFestivo == -1
                ? QString()
                : FormatoSQL(QStringLiteral(" Where %s = %d "), {CampoQZ(C::ID_CAT_FESTIVO), N(pintIdFestivo)});
        const QString orden = QStringLiteral(" ORDER BY ") + CampoQZ(C::FC_FESTIVO);
        return m.SelecSQL(SQLSelect(TablaQZ(T::CAT_FESTIVO), where, {}, orden), pustError);
    });
}

TDBXReaderPtr TdmSvrMtto::SelHistorialLecturas(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, int pintEsLectReal,
                                               bool pbLectFueraServ, bool pbBuscaSiguiente, int pintTopN,
                                               TDateTime pdtFechaBusqueda, const QString &pustOrder,
                                               QString &pustError)
{
    return QZCapturaLectura(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const TArrDefTabs def = Descripcion(T::LECTURA);
        QString where;
        auto agrega = [&](const QString &pustPrimera, const QString &pustOtra, const QStringList &pArgs) {
            where += FormatoSQL(where.isEmpty() ? pustPrimera : pustOtra, pArgs);
        };
        if (pintID_EQUIPO != -1)
            agrega(QStringLiteral(" Where (%s = %d) "), {}, {TablaCampoQZ(T::LECTURA, C::ID_EQUIPO), N(pintID_EQUIPO)});
        if (pintID_CAT_PLAN_UNI != -1)
            agrega(QStringLiteral(" Where (%s = %d) "), QStringLiteral(" AND (%s = %d) "),
                   {TablaCampoQZ(T::LECTURA, C::ID_CAT_PLAN_UNI), N(pintID_CAT_PLAN_UNI)});
        if (!EsFechaVacia(pdtFechaBusqueda)) {
            const QString op = pbBuscaSiguiente ? QStringLiteral(" >= ") : QStringLiteral(" <= ");
            agrega(QStringLiteral(" WHERE (%s %s %s) "), QStringLiteral(" AND (%s %s %s) "),
                   {TablaCampoQZ(T::LECTURA, C::FC_LECT), op, m.SQLFecha(DiaTDateTime(pdtFechaBusqueda))});
        } else {
            const QString real = pintEsLectReal == -1
                                     ? QString()
                                     : FormatoSQL(QStringLiteral("(%s = %d) OR "),
                                                  {TablaCampoQZ(T::LECTURA, C::ES_LECT_REAL), N(pintEsLectReal)});
            const QString fs = TablaCampoQZ(T::LECTURA, C::ES_LECT_FUERA_SERV);
            const QString fuera = pbLectFueraServ ? fs + QStringLiteral(" > 0 ")
                                                  : QStringLiteral("((") + fs + QStringLiteral(" = 0) OR") + QStringLiteral("(")
                                                        + fs + QStringLiteral(" IS NULL)) ");
            agrega(QStringLiteral(" WHERE (%s (%s)) "), QStringLiteral(" AND (%s (%s)) "), {real, fuera});
        }
        QString sql = SQLSelect(def.first().FNombreTabla, where, def, pustOrder);
        // The engine of the module's own connection: the configuration record holds none.
        if (pintTopN != -1)
            sql = m.TopSelect(pintTopN, m.intCveProveedor, sql);
        return m.SelecSQL(sql, pustError);
    });
}

bool TdmSvrMtto::FechaEnFueraServicio(qint64 pintIdEquLoc, TDateTime pdtFechaDesde, QString &pustError)
{
    bool res = false;
    QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        TArrDefTabs def = Descripcion(T::EQU_FUERA_SERV);
        def[0].CambiarDatosCampo(def[0].GetIndiceCampo(CampoQZ(C::ID_EQU_FUERA_SERV)), false, TOperGrupo::Nin, false);
        QString where;
        if (pintIdEquLoc != -1) {
            const QString fecha = m.SQLFecha(pdtFechaDesde);
            where = FormatoSQL(QStringLiteral(" WHERE (%s = %d) AND (%s <= %s) AND (%s >= %s) "),
                               {TablaCampoQZ(T::EQU_FUERA_SERV, C::ID_EQUIPO), N(pintIdEquLoc),
                                TablaCampoQZ(T::EQU_FUERA_SERV, C::FC_DESDE), fecha,
                                TablaCampoQZ(T::EQU_FUERA_SERV, C::FC_HASTA), fecha});
        }
        QString error;
        TDBXReaderPtr r = m.SelecSQL(SQLSelect(def.first().FNombreTabla, where, def), error);
        if (!error.isEmpty())
            throw EQZError(error);
        res = r && r->Next();
    });
    return res;
}

void TdmSvrMtto::getLecturaActual(qint64 pintID_EQUIPO, qint64 pintID_CAT_PLAN_UNI, TDateTime &pdtFechaLect,
                                  qint64 &pintLect, QString &pustError)
{
    pdtFechaLect = FECHA_VACIA;
    pintLect = -1;
    const bool bien = QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const TArrDefTabs def = Descripcion(T::EQU_LECT);
        const QString where = FormatoSQL(QStringLiteral(" WHERE (%s = %d) AND (%s = %d) "),
                                         {TablaCampoQZ(T::EQU_LECT, C::ID_EQUIPO), N(pintID_EQUIPO),
                                          TablaCampoQZ(T::EQU_LECT, C::ID_CAT_PLAN_UNI), N(pintID_CAT_PLAN_UNI)});
        QString error;
        TDBXReaderPtr r = m.SelecSQL(SQLSelect(def.first().FNombreTabla, where, def), error);
        TQZDataSet datos;
        TQZDataSet *cds = &datos;
        if (!CargaReaderEnCds(r.get(), cds, error))
            throw EQZError(error);
        if (cds->IsEmpty())
            return;
        const QVariant lect = cds->Valor(CampoQZ(C::LECT_ACTUAL));
        if (lect.isNull())
            return;
        pdtFechaLect = FechaDeCampo(cds->Valor(CampoQZ(C::FC_LECT)));
        pintLect = static_cast<qint64>(std::trunc(lect.toDouble()));
    });
    if (!bien) {
        pdtFechaLect = FECHA_VACIA;
        pintLect = -1;
    }
}

QVariant TdmSvrMtto::GetFechaDeXLectura(int Id_Equipment, int pintID_CAT_PLAN_UNI, int pLectura, int Average,
                                        QString &pustError)
{
    QVariant res;
    QZCapturaError(pustError, [&] {
        TfrmModDatos &m = GetfrmDatosActivo();
        const TArrDefTabs def = Descripcion(T::LECTURA);
        const QString lect = TablaCampoQZ(T::LECTURA, C::LECT);
        const QString orden = QStringLiteral(" ORDER BY ") + lect;
        const QString equipo = TablaCampoQZ(T::LECTURA, C::ID_EQUIPO);
        const QString unidad = FormatoSQL(QStringLiteral(" AND (%s.%s = %d)"),
                                          {TablaQZ(T::LECTURA), CampoQZ(C::ID_CAT_PLAN_UNI), N(pintID_CAT_PLAN_UNI)});
        auto equipoYUnidad = [&](const QString &pustEnlace) {
            return FormatoSQL(QStringLiteral(" %s (") + equipo + QStringLiteral(" = %d) "),
                              {pustEnlace, N(Id_Equipment)})
                   + unidad;
        };
        auto lee = [&](const QString &pustSQL, TQZDataSet &pcds) {
            QString error;
            TDBXReaderPtr r = m.SelecSQL(pustSQL, error);
            TQZDataSet *cds = &pcds;
            LimpiaCds(cds);
            if (!CargaReaderEnCds(r.get(), cds, error))
                throw EQZError(error);
        };
        auto promedio = [&](double pdblLecturas) {
            if (Average == 0)
                throw EQZError(Tr("No se puede proyectar la fecha de la lectura con un promedio de 0."));
            return pdblLecturas * 30.4375 / Average;
        };
        const QString sql = SQLSelect(def.first().FNombreTabla,
                                      FormatoSQL(QStringLiteral(" WHERE ") + lect + QStringLiteral(" <= %d "),
                                                 {N(pLectura)})
                                          + equipoYUnidad(QStringLiteral("AND")),
                                      def, orden);
        TQZDataSet hasta;
        lee(sql, hasta);
        if (hasta.IsEmpty()) {
            TQZDataSet primera;
            lee(m.TopSelect(1, m.intCveProveedor,
                            SQLSelect(def.first().FNombreTabla, equipoYUnidad(QStringLiteral("WHERE")), def, orden)),
                primera);
            if (primera.IsEmpty()) {
                res = static_cast<int>(FECHA_VACIA);
                return;
            }
            const double a = primera.Valor(CampoQZ(C::LECT)).toDouble();
            res = FechaDeCampo(primera.Valor(CampoQZ(C::FC_LECT))) - promedio(a - pLectura);
            return;
        }
        for (hasta.First(); !hasta.Eof(); hasta.Next())
            if (hasta.Valor(CampoQZ(C::LECT)).toDouble() == pLectura) {
                res = FechaDeCampo(hasta.Valor(CampoQZ(C::FC_LECT)));
                return;
            }
        hasta.Last();
        const TDateTime d1 = FechaDeCampo(hasta.Valor(CampoQZ(C::FC_LECT)));
        const double l1 = hasta.Valor(CampoQZ(C::LECT)).toDouble();
        TQZDataSet encima;
        lee(SQLSelect(def.first().FNombreTabla,
                      FormatoSQL(QStringLiteral(" WHERE ") + lect + QStringLiteral(" > %d "), {N(pLectura)})
                          + equipoYUnidad(QStringLiteral("AND")),
                      def, orden),
            encima);
        // No reading above the value: projected forward from the highest one at the average.
        if (encima.IsEmpty()) {
            res = d1 + promedio(pLectura - l1);
            return;
        }
        const TDateTime d2 = FechaDeCampo(encima.Valor(CampoQZ(C::FC_LECT)));
        const double l2 = encima.Valor(CampoQZ(C::LECT)).toDouble();
        // Both readings on one date: the value was reached that day.
        if (d1 == d2) {
            res = d1;
            return;
        }
        const double tasa = std::fabs(l1 - l2) / std::fabs(d1 - d2);
        res = d1 + std::trunc((pLectura - l1) / tasa);
    });
    return res;
}
