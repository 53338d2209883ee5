#include "modActualizaAplicacion.h"
#include <memory>
#include "QZError.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modPaquetesKEB.h"
#include "modTextosMotor.h"

// Inventory and tools packs 1 to 4, and the record-selection table.

namespace {

TdmModActualizaAplicacion::TPreparaConexion gPreparaConexionAparte;

} // namespace

void TdmModActualizaAplicacion::AsignaPreparaConexionAparte(TPreparaConexion pPrepara)
{
    gPreparaConexionAparte = std::move(pPrepara);
}

void TdmModActualizaAplicacion::CreaTablaSeleccion()
{
    const QString tabla = TabKeb.GetNombreTablas(TTablasKeb::LST_SELEC);
    const QString id = CamposKeb.GetNombreCampos(TCamposKeb::ID_LST_SELEC);
    const QString itm = CamposKeb.GetNombreCampos(TCamposKeb::ITM_LST_SELEC);
    EjecutaPaso(FormatoSQL(
        TextoMotor(intCveProveedor(),
                   QStringLiteral("CREATE TABLE %s (%s NUMERIC(9) NOT NULL, %s NUMERIC(18) NOT NULL, CONSTRAINT "
                                  "PK_LST_SELEC PRIMARY KEY NONCLUSTERED (%s, %s))"),
                   QStringLiteral("CREATE TABLE %s (%s NUMBER(9) NOT NULL, %s NUMBER(18) NOT NULL, CONSTRAINT "
                                  "PK_LST_SELEC PRIMARY KEY (%s, %s))"),
                   QStringLiteral("CREATE TABLE %s (%s NUMERIC(9) NOT NULL, %s NUMERIC(18) NOT NULL, CONSTRAINT "
                                  "PK_LST_SELEC PRIMARY KEY (%s, %s))"),
                   QStringLiteral("CREATE TABLE %s (%s NUMERIC(9) NOT NULL, %s NUMERIC(18) NOT NULL, PRIMARY KEY "
                                  "(%s, %s))")),
        {tabla, id, itm, id, itm}));
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB1()
{
    return PaqueteKEB(1, [this] {
        const QString folios = TabKeb.GetNombreTablas(TTablasKeb::SIS_TABLA_FOLIOS);
        const QString actual = CamposKeb.GetNombreCampos(TCamposKeb::ACTUAL_TABLA_FOLIOS);
        const QString idFolio = CamposKeb.GetNombreCampos(TCamposKeb::ID_SIS_TABLA_FOLIOS);
        const QString divisas = TabKeb.GetNombreTablas(TTablasKeb::CAT_DIVISAS);
        const QString predetermina = CamposKeb.GetNombreCampos(TCamposKeb::ES_PREDETERMINA);
        const QString idDivisa = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_DIVISAS);
        // Every row of the table, every language counted.
        const qint64 modulos = frmModDatosTemp
                                   ->GetValorFunSQL(TabKeb.GetNombreTablas(TTablasKeb::SIS_PROGRAMA_MODULOS),
                                                    QStringLiteral("Count(*)"), QString())
                                   .toLongLong();
        const QString contador = QStringLiteral("UPDATE %s SET %s = %d WHERE %s = %d");
        EjecutaPaso(FormatoSQL(contador, {folios, actual, QString::number(modulos), idFolio, QStringLiteral("44")}));
        EjecutaPaso(FormatoSQL(contador, {folios, actual, QStringLiteral("56"), idFolio, QStringLiteral("12")}));
        EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %d WHERE %s > %d"),
                               {divisas, predetermina, QStringLiteral("0"), idDivisa, QStringLiteral("1")}));
        EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %d, %s = %s WHERE %s = %d"),
                               {divisas, predetermina, QStringLiteral("1"),
                                CamposKeb.GetNombreCampos(TCamposKeb::DESC_CAT_DIVISAS),
                                QuotedStr(QStringLiteral("(local)")), idDivisa, QStringLiteral("1")}));
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB2()
{
    return PaqueteKEB(2, [this] {
        const QString clave = CamposKeb.GetNombreCampos(TCamposKeb::CVE_CAT_ALMACENES);
        EnsanchaColumna(TabKeb.GetNombreTablas(TTablasKeb::CAT_ALMACENES), clave, 25);
        EnsanchaColumna(TabKeb.GetNombreTablas(TTablasKeb::VALE), clave, 25);
        // A table already there is kept: its create would fail at every login.
        if (!ExisteTablaGuardia(TabKeb.GetNombreTablas(TTablasKeb::LST_SELEC)))
            CreaTablaSeleccion();
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB3()
{
    const QString tabla = TabKeb.GetNombreTablas(TTablasKeb::LST_SELEC);
    // The probe runs on a connection of its own, outside the pack's transaction; any
    // failure of it counts as the table being absent.
    auto existeAparte = [&] {
        bool existe = false;
        QString error;
        QZCapturaError(error, [&] {
            auto aparte = std::make_unique<TfrmModDatos>(this);
            if (gPreparaConexionAparte)
                gPreparaConexionAparte(*aparte);
            QString ustError;
            if (aparte->AbreConx(ustNombreServidor(), ustNombreBD(), ustUsuario(), ustContrasenia(), intCveProveedor(),
                                 ustError))
                QZCapturaError(ustError, [&] { existe = aparte->ExisteTabla(tabla); });
            aparte->CierraConexiones();
        });
        return existe;
    };
    return PaqueteKEB(3, [&] {
        if (existeAparte()) {
            QString error;
            QZCapturaError(error, [&] { EjecutaPaso(FormatoSQL(QStringLiteral("DROP TABLE %s"), {tabla})); });
        }
        CreaTablaSeleccion();
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB4()
{
    return PaqueteKEB(4, [this] {
        const QString empleados = TabKeb.GetNombreTablas(TTablasKeb::CAT_EMPLEADOS);
        EnsanchaColumna(empleados, CamposKeb.GetNombreCampos(TCamposKeb::PUESTO_CAT_EMPLEADOS), 60);
        EnsanchaColumna(empleados, CamposKeb.GetNombreCampos(TCamposKeb::DEPARTAMENTO_CAT_EMPLEADOS), 60);
        EnsanchaColumna(empleados, CamposKeb.GetNombreCampos(TCamposKeb::CORREOE_CAT_EMPLEADOS), 120);
        EnsanchaColumna(TabKeb.GetNombreTablas(TTablasKeb::CONEXIONES_EXTERNAS),
                        CamposKeb.GetNombreCampos(TCamposKeb::CONTRASENIA_CONEXIONES), 60);
    });
}
