#pragma once
#include <QDateTime>
#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>
#include "TfrmModDialAsistente.h"
#include "datModDataADO.h"
#include "datModDatosLogIn.h"
#include "datModDataADO.h"
#include "modDatosAsistenteCrearBD.h"
#include "grConst.h"

class QAbstractTableModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTableView;
class QMenu;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TQZDataSet;
class TfrmModInformeErrores;
class TfrmModLicenciaV2;
class TfrmModMsgMigraRec;
class TdatModDatosAsistenteCrearBD;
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

protected:
    void changeEvent(QEvent *pEvento) override;

private:
    // The caption and the date format of an item in the active language.
    static void AsignaTextosElemento(QWidget *pElemento);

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
    // The same among the accesses of that family.
    QString NombreAccesoUnico(const QString &pustNombre, TTipoPadre pSistPadre);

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
    // The family's part of the access store's column names ("CONEXIONES_QZ"); empty for another family.
    static QString SufijoAccesos(TTipoPadre pSistPadre);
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
    // Asks, then deletes the access from the store; false (after its message) when it was not deleted.
    static bool EliminaAccesoConfirmado(QObject *pPropietario, TdatModDatosLogIn &pDatos, TTipoPadre pSistPadre,
                                        const QString &pustIdAcceso, const QString &pustNombreAcceso);
    void act_ModificarDatosExecute();
    void act_ConsultarInfoExecute();
    void act_ProbarExecute();
    void act_AgregarBDExecute();
    // Creating a database or connecting one: the engine, connection, first-user and
    // access pages, and the local Firebird server of the simplified route.
    QLabel *Label5, *Label6, *Label7, *imgMotor, *lblInicioSesion;
    QRadioButton *rdBtnFirebird, *rdBtnOracle, *rdBtnSQL, *rdBtnMaria, *rdBtnMySQL, *rdBtnQZCloud;
    QCheckBox *chkWebHosting;
    QLabel *lblServidor, *lblUsuario, *lblContrasenia, *lblNombreBD, *lblReqServidor, *lblReqUsuario,
        *lblReqContrasenia, *lblReqNombreBD, *lblContraseniaEsquema, *lblContraseniaEsquema2;
    QLineEdit *editServidor, *editUsuario, *editContrasenia, *editNombreBD, *editContraseniaEsquema,
        *editContraseniaEsquema2;
    QLineEdit *txtUsuarioVrb, *txtPasswordVrb, *txtPasswordVrb1;
    QAction *act_RecContrasenia;
    QLineEdit *editNombreAcceso, *editDescAcceso;
    QProgressBar *pgbUnMom;
    bool bLog = false;
    int inIdAcceso = -1;
    // Schema password of a new Oracle database (its user is named like the database).
    QString ustContraseniaEsquema;
    // Longest database name the creation pages take (sample names are cut to it).
    static constexpr int LONG_NOMBRE_BD = 26;
    // The state of a system service: 1 not installed, 2 unknown, 3 stopped, 4 running.
    int EstadoServicio(const QString &pustEquipo, const QString &pustServicio);
    // The state that `systemctl show -p LoadState -p ActiveState` printed.
    static int EstadoDeSystemctl(const QByteArray &pSalida);
    static std::function<int(const QString &pustEquipo, const QString &pustServicio)> OnEstadoServicio;
    // Each setup module the window creates, before it is used.
    static std::function<void(TdatModDatosAsistenteCrearBD &)> OnCreaModuloAsistente;
    bool VerificaFirebirdLocal();
    bool CreaOConectaBD(bool pbDesdeMigrar, bool pbBDYaExiste);
    bool AgregaAccesoCreado(int &pintId);
    bool IngresaAccesoNuevo();

    // Sample databases: the package page, its two sources, the extra name fields and the restore.
    QRadioButton *rbgDescargaBD, *rbgUsaBDLoc;
    QListWidget *lstDescargaBD, *lstUsaBDLoc;
    QMenu *popEjemplosLocales;
    QAction *_opcElimna;
    QLabel *lblNombreBD1, *lblNombreBD2, *lblReqNombreBD1, *lblReqNombreBD2, *lblNombreAcceso, *lblDescAcceso,
        *lblNombreAcceso1, *lblNombreAcceso2, *lblDescAcceso1, *lblDescAcceso2;
    QLineEdit *editNombreBD1, *editNombreBD2, *editNombreAcceso1, *editNombreAcceso2, *editDescAcceso1,
        *editDescAcceso2;
    QString strRutaBDEjemplo, ustNomArchBDEje;
    qint32 intTyDBSam = -1;
    QList<TDatConxBD> arrDatCnxSam;
    std::unique_ptr<TQZDataSet> cdsDatSam;
    void CreaCarpeta(const QString &pustCarpeta);
    void CargaEjemplosLocales();
    void CargaEjemplosServidor();
    bool DescargaBDEjemplo();
    void AbreArchivoEjemplo(const QString &pustArchivo);
    void ValidaTipoEjemplo();
    void PreparaNombresEjemplo(int pintTipo);
    void LeeContenidoEjemplo(const QString &pustArchivo, int pintTipo);
    bool CreaBasesEjemplo(bool pbBDYaExiste);
    bool CreaBDEjemplo(TTipoPadre pSistPadre, TDatConxBD &pBase, bool pbBDYaExiste);
    bool AgregaAccesoEjemplo(TTipoPadre pSistPadre, const TDatConxBD &pBase);
    static QString NombreFamilia(TTipoPadre pSistPadre);
    // The families of a package's name fields, in the order the window shows them.
    static QList<TTipoPadre> FamiliasEjemplo(int pintTipo, TTipoPadre pSistPadre);

    // Migration of previous-generation databases: the old installation or requests folder,
    // the simplified or advanced choice, the list of old databases and their targets.
    QLineEdit *editBtnRutaQZ9, *editBtnRutaVrb;
    QToolButton *btnRutaQZ9, *btnRutaVrb;
    QLabel *lblUbicarQZ9;
    QRadioButton *rdBtnMigraSimpl, *rdBtnMigraAvanz;
    QTableView *grdMigrar;
    // The one-record view of the filtered list and its items.
    QWidget *grdMigrar2DBLayoutView1;
    QLabel *lblRegistroMigra;
    QToolButton *btnRegistroAnterior, *btnRegistroSiguiente;
    QLineEdit *colBaseQZ10, *colDescQZ10, *colNomServidor, *colNomBD, *colUsuarioBD, *colPwdBD, *colPwdEsquema,
        *colNomBD1;
    QComboBox *colMotorQZ10;
    QProgressBar *colProgreso, *colProgreso1;
    // The red bar of a row whose Progreso is negative ("Error", or "Base de QZ9 sin garantia" at -120).
    QProgressBar *progBarError;
    // Both bars from the current row of the list.
    void PintaProgreso();
    QGroupBox *grdMigrar2DBLayoutView1Group1;
    QCheckBox *colChkBDExistente;
    // One row per old database; PwdEsquema (after the 18 fields) is an Oracle target's schema password.
    std::unique_ptr<TQZDataSet> cdsAccesosQZ9;
    QList<TDatConxBD> arrDatConxBDQZ10;
    QList<TConnectionParams> ParametrosADO;
    bool bolInterumpeFaltaInfo = false;
    int intCicloExtMigra = 0;
    QStringList lstArchivosLog;
    // False when the list could not be loaded (the reason shown).
    bool CargaBasesQZ9(const QString &pustCarpeta);
    void CargaBaseVrb(const QString &pustCarpeta);
    void AsignaFechaUltMigra(const TConnectionParams &pParams);
    // True, with the error text, when the value is empty.
    static bool ValidaNoNulo(const QVariant &pValor, QString &pustError);
    void BuscaArchivo(const QString &pustInicio, const QString &pustNombre, QStringList &pLista, int pintAtributos);
    void lblUbicarQZ9Click();
    // The list's filter as text ("Campo = n" terms joined by AND) and whether it applies.
    void FiltraAccesosQZ9(const QString &pustFiltro, bool pbolFiltrado);
    const QString &FiltroAccesosQZ9() const { return FustFiltroQZ9; }
    bool FiltradoAccesosQZ9() const { return FbolFiltradoQZ9; }
    // Shows the current row of the list in the record view; moves to that row first (1-based).
    void MuestraRegistroMigra(int pintRecNo = 0);
    // The default user of an engine on the creation and migration pages; empty for another code.
    static QString UsuarioMotor(int pintMotor);
    // The target engines offered, in order.
    static const QList<int> &MotoresDestinoMigra();
    // The folder dialogs: (owner, title, start folder) -> the folder chosen, empty when cancelled.
    static std::function<QString(QWidget *, const QString &, const QString &)> OnEligeCarpeta;
    // The local Firebird administrator's password (installation setting).
    static QString ContraseniaSYSDBA();

    // The migration run (Finish on the last migration page).
    // The verifier's entry, and a replacement for tests (used in place of the library's).
    using TVerif_Integral = quint8 (*)(qint32, const quint8 *, const quint8 *, const quint8 *, const quint8 *,
                                       const quint8 *, char *, qint32);
    static inline TVerif_Integral OnVerif_Integral = nullptr;
    // The log of a family's row started at pInicio, in gDatConfLogIn.ustRutaLog; empty for another family.
    static QString NombreArchivoLog(TTipoPadre pFamilia, const QDateTime &pInicio);
    void ArmaEncabezadoMigracion(const QString &pustIniCatalog, const QString &pustDataSource,
                                 QString &pustEncabezado, int pintMotorDestino, int pintProveedorOrigen,
                                 const QString &pustBDDestino, const QDateTime &pInicio) const;
    QString ArmaPieMigracion(const QDateTime &pInicio, const QDateTime &pFin) const;
    // Today as the source's last migration.
    void GuardaFechaUltMigra(const TConnectionParams &pParams);
    // The verdict of libQZVerif.so beside the program, loaded for this check only. A library
    // that is missing or lacks the entry refuses; pustMotivo then says why.
    bool VerificaIntegridad(const TConnectionParams &pParams, QString &pustMotivo);
    // The menu entry of the resource-reassignment tool, written only when missing.
    void CreaAccesoDirectoReasignar();
    // The pages' simplified choice: the connection group of the target grid is hidden.
    bool bolMigraSimplificada = false;
    // Run state.
    int intCuentaErroresMigra = 0;
    int intcuentaOkMigra = 0;
    double dblMaxProgBar = 120;
    bool bolLigadaKebMigra = false;
    // The target item the run put into editing ("colNomServidor", "colNomBD", "colUsuarioBD",
    // "colPwdBD", "colBaseQZ10", "colMotorQZ10"); the pages' grid follows it.
    QString ustItemMigraEnEdicion;
    std::function<void(const QString &pustItem)> OnEditaItemMigra;
    // Shows the current row in the record view with that item focused for editing.
    void EditaItemMigra(const QString &pustItem);
    int intMaxProgresoGeneral = 120;
    bool bolProgreso1Visible = false;
    int intMaxProgreso1 = 100;
    bool EjecutaMigracion();
    void MarcaEstatusFila();
    bool ValidaDatosDestino();
    void EditaDatoFaltante();
    void CopiaDatosDestino();
    void MuestraProgresoGeneral(TMigraBaseDatos *Sender, int pintEstado);
    void MuestraProgresoPorCiclo(TMigraBaseDatos *Sender, int pintEstado, int pinMax);
    void SetMaxProgresoGeneral(TMigraBaseDatos *Sender, int pinMax);
    // The window side of Finish on the last migration page: true when the window finished.
    bool FinalizaMigracion();
    // How the run's dialogs are shown (default: modally). The warning's answer: true to migrate
    // the catalogues only.
    static inline std::function<bool(TfrmModLicenciaV2 &)> OnMuestraLicenciaV2;
    static inline std::function<void(TfrmModInformeErrores &)> OnMuestraInformeErrores;
    static inline std::function<void(TfrmModMsgMigraRec &)> OnMuestraMsgMigraRec;

protected:
    void showEvent(QShowEvent *pEvento) override;
    void changeEvent(QEvent *pEvento) override;

private:
    void FormCreate();
    void FormShow();
    void CreaPaginaInicio();
    void CreaPaginasCreacion();
    // A choice with its picture (a resource of the wizard) on its left; the picture is drawn at show.
    // pTexto: marked with QT_TR_NOOP (it follows the interface language).
    QRadioButton *AgregaOpcionConImagen(QWidget *pPagina, QVBoxLayout *pLayout, const char *pNombre,
                                        const char *pTexto, const char *pImagen);
    QList<std::pair<QLabel *, QString>> FImagenesOpciones;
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
    // Creating a database or connecting one.
    void CreaPaginasNuevaBD();
    // Next on a creation page; false keeps the page.
    bool SiguienteNuevaBD();
    void FinalizaNuevaBD();
    void RegresaAInicio();
    void PreparaDatosConexion(int pintMotor, bool pbSimplificado);
    void MuestraImagenMotor(int pintMotor);
    bool ValidaDatosConexion();
    bool LanzaInstaladorFirebird();
    void act_RecContraseniaExecute();
    // Oracle: the schema user is named like the database.
    QString UsuarioAcceso() const;
    QString ContraseniaAcceso() const;

    // Sample databases.
    void CreaPaginaEjemplos();
    void PreparaRutaEjemplos();
    bool SiguienteEjemplos();
    void FinalizaEjemplos();
    void LimpiaNombresEjemplo();
    // False (with its message) when the new database's name is taken or the server cannot say.
    bool BaseNuevaLibre(TdatModDatosAsistenteCrearBD &pAsistente, int pintMotor, const QString &pustServidor,
                        const QString &pustBase, const QString &pustUsuario, const QString &pustContrasenia);
    // What this run created, undone when a later database of the package fails.
    QList<std::pair<TTipoPadre, TDatConxBD>> FBasesCreadas;
    QList<std::pair<TTipoPadre, int>> FAccesosCreados;

    // Migration pages.
    void CreaPaginasMigracion();
    // Next on a migration page; false keeps the page.
    bool SiguienteMigracion();
    // Previous from pagMigrar2.
    void RestauraFiltroMigrar();
    void EligeRutaQZ9();
    void EligeRutaVrb();
    // A folder from the dialog, accepted when pExiste finds the old files in it.
    void EligeCarpetaMigra(QLineEdit *pCampo, const QString &pustTitulo, bool (*pExiste)(const QString &),
                           const QString &pustError);
    void ValidaItemMigra(QLineEdit *pItem);
    void CambiaMotorMigra(int pintMotor);
    void GuardaCampoMigra(const QString &pustCampo, const QVariant &pValor);
    void RefrescaMigracion();
    // The simplified route's single database-name item, with its caption.
    void MuestraNomBD1(bool pbolVisible);
    QWidget *FlblNomBD1 = nullptr;
    QString FustFiltroQZ9;
    bool FbolFiltradoQZ9 = false;
    QString FustFiltroPrevioMigrar;
    bool FbolFiltradoPrevioMigrar = false;
    bool FbolCargandoRegistro = false;
    QAbstractTableModel *FModeloMigrar = nullptr;
    TTextosTraducibles FTextos{"TfrmModLogInMetro"};
};
