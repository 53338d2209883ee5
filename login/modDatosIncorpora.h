#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>
#include "Garvinol.h"
#include "QZDataSet.h"
#include "grConst.h"
#include "grDefTab.h"
#include "grDialAdvMessage.h"
#include "modValorColumna.h"

class TDialogoTarea;
class TdatmodDatosSrvIncorpora;
class TdtmModDatosSvrPublico;
class TdtmModDatosSvrQZComun;
class TfrmModDatos;

enum TPasosExporta : quint8 {
    ptPaso0Inicia,
    ptPaso1Conecta,
    ptPaso2ValidaTablas,
    ptPaso3Estructura,
    ptPaso4CreaContenedor,
    ptPaso5LlenaContenedor,
    ptPaso6Completado
};

enum TPasosImporta : quint8 {
    piPaso1ValidaArchivo,
    piPaso2Conecta,
    piPaso3ValidaBaseDeDatos,
    piPaso4AnalizaContenido,
    piPaso5LlenaTablas,
    piPaso6Completado
};

// The role of one column of a table while it is imported.
struct TRegCampos
{
    QString NombreCampo;
    bool GeneraID = false;
    bool EsRelacionado = false;
    QString CampoRelacionado;
};
using TarrRegCampos = QList<TRegCampos>;

// Export of an object's rows into a container of one row with one nested field per
// table, and their import into another database with new keys.
class TdatmodDataIncorpora : public QObject
{
    Q_OBJECT
public:
    explicit TdatmodDataIncorpora(QObject *pOwner = nullptr);
    ~TdatmodDataIncorpora() override;

    TTipoPadre TipoPadre = fQZ;
    TTablasIncorporar TablasIncorporar;
    TTipoIncorporar TipoIncorpora = tiImportar;
    TDatConxBD DatConxBD;
    QString RutaLog;
    QString ListaRegistros;
    QString IconoProceso;

    TQZDataSet *DataSetIncorpora() { return &cdsTablas; }
    void AsignaDataSetIncorpora(const TQZDataSet &pDatos) { cdsTablas = pDatos; }

    // True only when the progress dialog ended with OK.
    bool Ejecutar();
    const QString &Error() const { return FustError; }
    // What a successful import left out, one text per table.
    const QStringList &Avisos() const { return FAvisos; }
    // Only the main, inventory and tools families have catalogues here; false with the reason.
    static bool FamiliaAdmitida(TTipoPadre pTipoPadre, QString &pustError);
    int MaxProgreso() const { return FintMaxProgreso; }
    TPasosExporta PasoExportar() const { return FPasoTransportar; }
    TPasosImporta PasoImportar() const { return FPasoIncorporar; }
    int Indice() const { return FintIndice; }
    TdatmodDatosSrvIncorpora *DatosSrv() const { return datmodDatosSrvIncorpora; }

    // The container: one row, one nested field per table.
    TQZDataSet cdsTablas;
    TQZDataSet cdsConversion;

    void AgregaConversion(const QString &pustCampo, qint64 pintValorImportar, qint64 pintNuevoValor);
    // -1 when there is none.
    qint64 BuscaConversion(const QString &pustCampo, qint64 pintValorImportar) const;
    qint64 NuevoFolio(int pintIdFolio);

    bool ValidaTablas();
    // Every column of the container is a plain name and a column of its target table.
    bool ValidaColumnas();
    bool ValidaArchivo();
    // Empty when Campos is none (every column); raises EQZError for a table outside the catalogue.
    TArrDefTabs ArmaDefTabla(const TInfoTablasRelacionadas &pTabla) const;
    void AnalizaContenido() {}
    bool TieneCampoBlob(const TQZDataSet &pDatos) const;

    TarrRegCampos ArmaRegCampos(const TQZDataSet &pDatos, const TInfoTablasRelacionadas &pTabla) const;
    // Key values in import order; a tree without a root gives none (pbolSinRaiz), and
    // pintFueraDeRaiz counts the rows of a tree that are not under its root.
    QVariantList OrdenaLlaves(TQZDataSet &pDatos, const TInfoTablasRelacionadas &pTabla, bool &pbolSinRaiz,
                              int *pintFueraDeRaiz = nullptr) const;
    bool ImportaTablaConLlave(const TInfoTablasRelacionadas &pTabla, QString &pustError);
    bool ImportaTablaSinLlave(const TInfoTablasRelacionadas &pTabla, QString &pustError);
    // Raises EQZError when the option cannot be read.
    QString ArmaNombreMO(const QString &pustClave, const QString &pustNombres, const QString &pustApellidos);
    // The display name under the option value pintOrden.
    static QString NombreMO(int pintOrden, const QString &pustClave, const QString &pustNombres,
                            const QString &pustApellidos);
    // The value with the import suffix, cut with "..." to fit pintLongitud.
    static QString AgregaSufijo(const QString &pustValor, const QString &pustSufijo, int pintLongitud);
    QString SufijoImportado() const;

    // Test seams: a factor for the pauses, and a call at the end of every step.
    static void AsignaEscalaPausas(double pdblEscala);
    std::function<void(TDialogoTarea *, TdatmodDataIncorpora &)> GanchoPaso;
    // Called after each row of a keyed table is handled: its place and the rows in order.
    std::function<void(const QString &pustTabla, int pintFila, int pintFilas)> GanchoFila;

private:
    void PasoExporta(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado);
    void PasoImporta(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado);
    void FinPaso(TDialogoTarea *pDialogo, int &pintPosicion, TTaskDialogProgressState &pEstado, bool pbolImporta);
    QString TextoPaso(const char *pTexto) const;
    void Completa(TDialogoTarea *pDialogo, const QString &pustTexto);
    bool EstructuraContenedor();
    bool LlenaTabla(int pintIndice);
    void Importa(const TInfoTablasRelacionadas &pTabla, bool pbolConLlave);
    TfrmModDatos &ConexionConcatena();
    bool EsMaestraLoc(const TInfoTablasRelacionadas &pTabla) const;
    int LongitudCampo(const QString &pustCampo) const;
    int OrdenNombreMO();

    TdatmodDatosSrvIncorpora *datmodDatosSrvIncorpora;
    TdtmModDatosSvrPublico *dtmDatosSvrPublico;
    TdtmModDatosSvrQZComun *dtmDatosSvrQZComun;
    std::unique_ptr<TfrmModDatos> FfrmConcatena;
    QHash<QPair<QString, qint64>, qint64> FConversiones;

    TPasosExporta FPasoTransportar = ptPaso0Inicia;
    TPasosImporta FPasoIncorporar = piPaso1ValidaArchivo;
    int FintIndice = 0;
    int FintPosProgreso = 0;
    int FintMaxProgreso = 0;
    bool FbContinua = false;
    QString FustError;
    QStringList FAvisos;
    QHash<QString, QList<TColumnaDestino>> FColumnasDestino;
    std::vector<std::unique_ptr<TQZDataSet>> arrDataSets;
    QList<TArrDefTabs> FDefTablas;
    TQZDefCampos FDefContenedor;
};
