#pragma once
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include "TfrmModDialAsistente.h"
#include "datModDatosLogIn.h"
#include "modDatosAsistenteCrearBD.h"
#include "grConst.h"

class QAction;
class QCheckBox;
class QMenu;
class QDateEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TQZDataSet;
class TfrmModDatos;
class TfrmModLogInUsuarios;

// One list of accesses: an item per access with its engine's picture, name,
// description, a button that enters it and the working date (hidden until used).
class TListaAccesos : public QWidget
{
    Q_OBJECT
public:
    explicit TListaAccesos(const QString &pustNombre, QWidget *pPadre);
    void Limpia();
    QWidget *Agrega(int pintMotor, int pintId, const QString &pustNombre, const QString &pustDescripcion);
    int Cuenta() const { return FElementos.size(); }
    QWidget *Elemento(int i) const { return FElementos.at(i); }
    // The item whose button carries the access id, scrolled into view.
    void MuestraId(int pintId);
    // The button of the item of that access; nullptr when the list has none.
    QToolButton *BotonDeId(int pintId) const;
    QWidget *Actual() const { return FActual; }

signals:
    void BotonPulsado(QToolButton *pBoton, bool pbolDerecho);

private:
    QScrollArea *FArea;
    QVBoxLayout *FLayout;
    QList<QWidget *> FElementos;
    QWidget *FActual = nullptr;
};

// The login and access wizard of one application family.
class TfrmModLogInMetro : public TfrmModDialAsistente
{
    Q_OBJECT
public:
    // pbCreaBD: create-only mode (a new database or access, no login).
    TfrmModLogInMetro(QObject *AOwner, TTipoPadre pTpSisPadre, QWidget *pHandle, bool pbCreaBD);
    ~TfrmModLogInMetro() override;

    bool PuedeAccesar() const;
    void RecargaAccesos();
    bool LlenaListaAccesos(TListaAccesos *pLista);
    void ConfiguraRuta(int pintRuta);
    QString NombreAccesoUnico(const QString &pustNombre);

    // The update check of the suite at the window's start; empty: none. It may end the window.
    static std::function<void(TfrmModLogInMetro &)> OnRevisaActualizacion;
    // How the user dialog is shown (default: modally).
    static std::function<void(TfrmModLogInUsuarios &)> OnMuestraLogInUsuarios;

    // The whole entry of an access: upgrade, structure, users, connection, store marks.
    bool IngresaAcceso(int pintIdAcceso, int pintProveedor, const QString &pustAcceso, const QString &pustServidor,
                       const QString &pustBaseDatos, const QString &pustUsuario, const QString &pustContrasenia,
                       TDateTime pdtFechaTrabajo);
    bool ValidaUsuariosAcceso(int pintProveedor, const QString &pustServidor, const QString &pustBaseDatos,
                              const QString &pustUsuario, const QString &pustContrasenia, const QString &pustAcceso,
                              TDateTime pdtFechaTrabajo);
    // Raises EQZError when the connection cannot be opened.
    void AbreAccesoElegido(int pintIdAcceso, int pintProveedor, const QString &pustAcceso,
                           const QString &pustServidor, const QString &pustBaseDatos, const QString &pustUsuario,
                           const QString &pustContrasenia);

    TTipoPadre FSistPadre = fAdmin;
    TTipoCreaConvierte FTipoCreaConv = fConvierte;
    QString strCampoId, strCampoProveedor, strCampoAcceso, strCampoDescAcceso, strCampoServidor, strCampoNombreBD,
        strCampoUsuario, strCampoContra;
    QWidget *frmHdlMDI = nullptr;
    std::unique_ptr<TdatModDatosLogIn> datModDatosLogIn;
    TQZDataSet *cdsLogIn = nullptr;
    TDatConxBD DatCnxBd;
    QString ustUsuario;
    int intIDUsuario = 0;
    QDate dateFechaTrabajo;
    TDateTime FdtFechaTrabajoFin = 0;
    bool bMuestraInicio = true;
    bool bIniciarEnProduccion = false;
    bool bSoloCrear = false;
    bool bEsActAut = false;
    bool bAgregaDeProd = false;
    bool bolCreandoBdEjemplo = false;
    bool bDerecho = false;
    int intIdBotonDerecho = 0;
    int intIDAccesoNvo = -1;
    qint16 intTipoBdCreada = -1;
    bool bEsHosting = false;
    bool bActualizado = false;
    // Inventory families: the database's costing option (GENERAL/TIPO_COSTEO).
    qint32 intTipoCosteo = 0;
    QStringList stlUsuarios, stlIds, stlContrasenias, stlEsAdmin, stlPreguntas, stlRespuestas, stlUsrAsigAlmBaja;
    QString ustUsuADMINQZ, ustPassADMINQZ;
    TTipoDatosAsistente DatosAsistente;
    QString ustUsuarioVrb, ustPassworVrb, ustPreguntaVrb, ustRespuestaVrb;

    QWidget *pagInicio, *pagBdEjemplos, *pagBdProduccion, *pagSelecPrograma, *pagCrearBase, *pagTipoBase,
        *pagDescargaDBEjemplo, *pagDatosConexion, *pagUsuSolicitudes, *pagDatosAcceso, *pagMigrarPre, *pagNoQZ9,
        *pagAbrirVarbo, *pagMigrar, *pagMigrar2;
    QLabel *lblTituloInicial;
    QRadioButton *rdBtnBDEjemplos, *rdBtnBDPropias, *rdBtnBdNueva, *rdBtnBDMigrar;
    QCheckBox *chkSiempreBDPropias;
    QRadioButton *rdBtnManto, *rdBtnKeb, *rdBtnDwor, *rdBtnVrb;
    QRadioButton *rdBtnBasePred, *rdBtnBasePers, *rdBtnBaseExist;
    QLabel *lblNotaFirebird;
    TListaAccesos *lstBdEjemplos, *lstBdProduccion;
    QToolButton *btnAgregaBD;
    QTimer *timerEvitaError, *timerSalir;

    void act_AnteriorExecute() override;
    void act_SiguienteExecute() override;
    void act_FinalizarExecute() override;
    void act_AyudaExecute() override;

    // Access menu of the lists and the Add button
    QMenu *popOpciones = nullptr;
    QAction *act_Eliminar, *act_ModificarDatos, *act_ConsultarInfo, *act_Probar, *act_AgregarBD;
    void act_EliminarExecute();
    void act_ModificarDatosExecute();
    void act_ConsultarInfoExecute();
    void act_ProbarExecute();
    void act_AgregarBDExecute();

protected:
    void showEvent(QShowEvent *pEvento) override;

private:
    void FormCreate();
    void FormShow();
    void CreaPaginaInicio();
    void CreaPaginasCreacion();
    void FiltraEjemplos(bool pbolEjemplos);
    void timerEvitaErrorTimer();
    void GralItemButtonClick(QToolButton *pBoton, bool pbolDerecho);
    void ActualizaChkSiempre();
    void LiberaSesion();
    bool FbolMostrado = false;
    // Main family: a connection opened before the user dialog, so that a session
    // taken there can still be ended when the connection proof fails.
    std::unique_ptr<TfrmModDatos> FModuloSesion;

    // Access menu
    void CreaMenuAccesos();
    void MuestraMenuAccesos(QToolButton *pBoton);
    void MuestraInfoAcceso(bool pbolSoloMuestra);
};
