#pragma once
#include <QString>
#include <QVariant>
#include <QDateTime>

class QSqlField;

// Record seals of column FD: selected values of a row as text, each followed by
// SEPARADOR_FIRMA, encrypted under the installation's pass phrase as base64.
inline constexpr char16_t SEPARADOR_FIRMA[] = u"(/-)*+";

// Encrypts (pbolCifra) or decrypts a text; an empty pass phrase means the
// installation's one ("Firmas/FraseClave"). True when the result is not empty.
// Throws EQZError when the installation has no pass phrase or the cipher fails.
bool CifraTexto(const QString &pustTexto, const QString &pustFraseClave, bool pbolCifra, QString &pustResultado);

// The text of one value for a seal; false (and empty text) for a value that is
// skipped: NULL, unsigned 64-bit, byte arrays and any other kind.
bool ValorTextoFirma(const QVariant &pValor, QString &pustTexto);
void AgregaValorFirma(QString &pustTextoFirma, const QString &pustValor, bool pbolAgregaSeparador);
bool FechaTextoFirma(QString &pustTexto, const QDateTime &pdtValor);
bool BoolTextoFirma(bool pbolValor, QString &pustTexto);

// A field's value in the kind of its declared column type, whatever type the
// driver hands back (decimals come as text or as double), so that a row gives
// the same seal on every engine. Text columns stay text even when they hold
// digits. Read with QSql::HighPrecision, decimals keep every digit; as double,
// those past 2^53 are already rounded by the driver.
QVariant ValorFirmaDeCampo(const QSqlField &pCampo);

// The seal text before encryption (the values in the order of the table's seal).
QString TextoFirma(const QVariantList &pValores);

// True with the seal in pustFirma; false when the encryption gave nothing (the
// seal keeps its previous content) or on an error (pustError says why).
bool FirmaEquipo(const QVariant &ID_EQU_PADRE, const QVariant &ID_EQU_LOC, const QVariant &ID_CAT_EQU_TIPOEQU,
                 const QVariant &ID_PROVED, const QVariant &ID_CAT_CC, const QVariant &ID_EQU_PLAN,
                 const QVariant &ID_CAT_EQU_CLASIF1, const QVariant &ID_CAT_EQU_CLASIF2,
                 const QVariant &ID_SIS_PRIORIDAD, const QVariant &ID_SIS_EQU_TIPO, const QVariant &CONCATENA,
                 const QVariant &FECHA_CREACION, const QVariant &FC_ARRANQUE, QString &pustFirma,
                 QString &pustError);

bool FirmaEquLect(const QVariant &ID_CAT_PLAN_UNI, const QVariant &PROMEDIO, const QVariant &LECT_ACTUAL,
                  const QVariant &LECT_BASE, const QVariant &FC_LECT_BASE, const QVariant &LECT_CONTADOR,
                  const QVariant &FC_LECT, QString &pustFirma, QString &pustError);

bool FirmaLectura(const QVariant &ID_EQUIPO, const QVariant &ID_CAT_PLAN_UNI, const QVariant &FC_LECT,
                  const QVariant &LECT_BASE, const QVariant &LECT, const QVariant &ES_INI_MES,
                  const QVariant &ES_LECT_REAL, const QVariant &ES_LECT_1, const QVariant &ES_LECT_FUERA_SERV,
                  const QVariant &LECT_FIN_MES, QString &pustFirma, QString &pustError);

bool FirmaPreventivo(const QVariant &ID_EQUIPO, const QVariant &ID_EQU_PLAN_ACT, const QVariant &ID_OT_MASTER,
                     const QVariant &ID_SIS_STAT_RUT, const QVariant &ES_ACTIVO, const QVariant &LECT_PRIM_MANTO,
                     const QVariant &FC_PRIM_MANTO, const QVariant &LECT_ULT_MANTO, const QVariant &FC_ULT_MANTO,
                     const QVariant &LECT_SIG_MANTO, const QVariant &FC_SIG_MANTO_ORIG,
                     const QVariant &FC_SIG_MANTO, const QVariant &FC_SIG_MANTO_FIN,
                     const QVariant &LECT_SIG_MANTO_FIN, const QVariant &STAT_AJUSTE_AUTOMATICO,
                     const QVariant &AJUSTE_DIA_SEMANA, const QVariant &AJUSTE_DIA_MES,
                     const QVariant &AJUSTE_ORDINAL, const QVariant &AJUSTE_MES, const QVariant &ES_MANTO_INICIAL,
                     QString &pustFirma, QString &pustError);

bool FirmaPreventivoTemp(const QVariant &ID_EQUIPO, const QVariant &ID_EQU_PLAN_ACT, const QVariant &ID_OT_MASTER,
                         const QVariant &ID_SIS_STAT_RUT, const QVariant &ES_ACTIVO,
                         const QVariant &LECT_PRIM_MANTO, const QVariant &FC_PRIM_MANTO,
                         const QVariant &LECT_ULT_MANTO, const QVariant &FC_ULT_MANTO,
                         const QVariant &LECT_SIG_MANTO, const QVariant &FC_SIG_MANTO_ORIG,
                         const QVariant &FC_SIG_MANTO, const QVariant &FC_SIG_MANTO_FIN,
                         const QVariant &LECT_SIG_MANTO_FIN, const QVariant &STAT_AJUSTE_AUTOMATICO,
                         const QVariant &AJUSTE_DIA_SEMANA, const QVariant &AJUSTE_DIA_MES,
                         const QVariant &AJUSTE_ORDINAL, const QVariant &AJUSTE_MES,
                         const QVariant &ES_MANTO_INICIAL, QString &pustFirma, QString &pustError);

bool FirmaConsumo(const QVariant &ID_OT_MASTER, const QVariant &ID_EQUIPO_H, const QVariant &ID_SIS_RECU_TIPO,
                  const QVariant &ID_CLAVE_RECU, const QVariant &CONSUMO_CANT, const QVariant &COSTO,
                  const QVariant &ID_SIS_TIPO_OT, const QVariant &ES_CATALOG, const QVariant &ID_VALE_DET,
                  const QVariant &ES_AUTO, const QVariant &ID_VALE, const QVariant &ID_CONEXIONES_EXTERNAS,
                  const QVariant &ID_EQU_ACTIV_H, const QVariant &ES_PREVENTIVO, const QVariant &ID_CAT_ALMACENES,
                  const QVariant &ID_PROVED, QString &pustFirma, QString &pustError);

bool FirmaConsumoMO(const QVariant &ID_OT_MASTER, const QVariant &ID_EQUIPO_H, const QVariant &ID_EQU_ACTIV_H,
                    const QVariant &ID_CAT_MO, const QVariant &CVE_CAT_MO, const QVariant &DT_TM_CONSUMIDO,
                    const QVariant &ID_SIS_TIPO_OT, const QVariant &ES_AUTO, const QVariant &ID_CAT_MO_TIPOHR,
                    QString &pustFirma, QString &pustError);
