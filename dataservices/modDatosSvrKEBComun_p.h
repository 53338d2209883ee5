#pragma once
// Shared by the files of TdtmModDatosSvrKEBComun.
#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include "modDatosTipos.h"
#include "modNombresKeb.h"

namespace KebComun {

using C = TCamposKeb;
using T = TTablasKeb;

inline QString Tr(const char *pszTexto) { return QCoreApplication::translate("TdtmModDatosSvrKEBComun", pszTexto); }

inline QString N(qint64 pintValor) { return QString::number(pintValor); }

inline QString TC(T pTabla, C pCampo) { return TablaCampoKeb(pTabla, pCampo); }

// "A = B"
inline QString Igual(const QString &pustA, const QString &pustB) { return pustA + QStringLiteral(" = ") + pustB; }

// A whole number of a NUMERIC column (which may come back as text or a double); null is 0.
qint64 Entero(const QVariant &pValor);
double Real(const QVariant &pValor);

// A typed value through CargaValor (-1 ids and the empty date become null).
TValoresTiposDatos Valor(TFieldType pTipo, const QVariant &pValor);
// A typed value written as it stands.
TValoresTiposDatos ValorTal(TFieldType pTipo, const QVariant &pValor);

// The active language of the inventory configuration as a literal of the option
// rows' ID_SIS_IDIOMAS.
QString LiteralIdiomaKeb3();

} // namespace KebComun
