#include "modDatosAsistenteCrearBD.h"
#include <QCoreApplication>
#include "QZDataSet.h"
#include "grDialAdvMessage.h"
#include "modDatos.h"
#include "modScriptsNuevaBD.h"

namespace {
// A line that is a whole statement by itself: its first ";" is its last character.
bool TerminaSola(const QString &pustLinea)
{
    const qsizetype i = pustLinea.indexOf(QLatin1Char(';'));
    return i >= 0 && i == pustLinea.size() - 1;
}

bool SeOmiteAlInicio(const QString &pustLinea)
{
    const QString t = pustLinea.trimmed();
    return t.isEmpty() || t.contains(QLatin1String("commit")) || t.startsWith(QLatin1String("/*"))
           || t.startsWith(QLatin1String("--"));
}

// The blob bound to the n-th (from 0) filter statement; a null value when there is none.
using TFiltroSentencia = std::function<QVariant(int)>;

bool EjecutaScript(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                   const TFiltroSentencia &pFiltro, QObject *pPropietario,
                   const std::function<void(const QString &)> &pLog)
{
    bool bolOk = true;
    int intFiltros = 0;
    TFormaSentenciasScript forma;
    for (const QString &ustLinea : pScript) {
        QString ustSQL;
        if (bolOk && forma.Agrega(ustLinea, ustSQL)) {
            if (ustSQL.contains(QLatin1String("SIS_RUT_STAT")))
                ustSQL = ustSQL.trimmed();
            if (!ustSQL.trimmed().isEmpty()) {
                QString ustError;
                if (pSistPadre == fQZ && ustSQL.contains(QLatin1String(":filtro"))) {
                    TValoresTiposDatos v;
                    v.Tipo = ftBlob;
                    v.Valor = pFiltro(intFiltros);
                    ++intFiltros;
                    pModDatos.EjecutaSQL(ustSQL, ustError, TArrValoresTiposDatos{v});
                } else {
                    pModDatos.EjecutaSQL(ustSQL, ustError);
                }
                if (!ustError.isEmpty()) {
                    bolOk = false;
                    AdvMessage(pPropietario, ustError, itError);
                    if (pLog)
                        pLog(ustError);
                }
            }
        }
        QCoreApplication::processEvents();
    }
    return bolOk;
}
} // namespace

bool TFormaSentenciasScript::Agrega(const QString &pustLinea, QString &pustSQL)
{
    const qsizetype pc = pustLinea.indexOf(QLatin1Char(';'));
    if (FustBuffer.isEmpty() && !TerminaSola(pustLinea)) {
        if (!SeOmiteAlInicio(pustLinea))
            FustBuffer = pustLinea;
        return false;
    }
    if (pustLinea.toUpper() == QLatin1String("GO") || pc >= 0) {
        if (pc >= 0)
            FustBuffer += pustLinea.left(pc);
        pustSQL = QuitaComentarioSQL(FustBuffer);
        FustBuffer.clear();
        return true;
    }
    const QString t = pustLinea.trimmed();
    if (!t.isEmpty() && !t.startsWith(QLatin1String("/*")))
        FustBuffer += QLatin1Char(' ') + pustLinea;
    return false;
}

bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          const QList<QByteArray> &pFiltros, QObject *pPropietario,
                          const std::function<void(const QString &)> &pLog)
{
    return EjecutaScript(
        pModDatos, pScript, pSistPadre,
        [&](int n) { return pFiltros.isEmpty() ? QVariant() : QVariant(pFiltros.at(qMin(n, int(pFiltros.size()) - 1))); },
        pPropietario, pLog);
}

bool EjecutaScriptNuevaBD(TfrmModDatos &pModDatos, const TListaScript &pScript, TTipoPadre pSistPadre,
                          TQZDataSet &pFiltros, QObject *pPropietario,
                          const std::function<void(const QString &)> &pLog)
{
    return EjecutaScript(
        pModDatos, pScript, pSistPadre,
        [&](int n) {
            pFiltros.First();
            for (int i = 0; i < n && pFiltros.RecNo() < pFiltros.RecordCount(); ++i)
                pFiltros.Next();
            return pFiltros.IsEmpty() ? QVariant() : pFiltros.Valor(0);
        },
        pPropietario, pLog);
}
