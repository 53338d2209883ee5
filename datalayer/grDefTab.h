#pragma once
#include <QList>
#include <QString>

// Group operator of a column in a select list.
enum class TOperGrupo { Nin = 0, Min = 1, Max = 2, Sum = 3, Count = 4 };

// SQL word of each operator, indexed by TOperGrupo.
extern const QString ARR_OPERADOR_SEL[5];

// Join kinds of SQLJoin.
enum class TTipoJoin { opInner = 0, opLeft = 1, opRight = 2 };

struct TDefCampo
{
    bool FSelec = false;
    QString FCampo;
    TOperGrupo FOperadorGpo = TOperGrupo::Nin;
    bool FUsaGrupo = false;
};

using TarrDefCampos = QList<TDefCampo>;

struct TDefTab
{
    QString FNombreTabla;
    TarrDefCampos FCampos;
    int FNoCampos = 0;

    // Index of the first column named exactly so (case counts); -1 when none.
    int GetIndiceCampo(const QString &pustNombreCampo) const;
    // pintIndCampo must be a valid index (from GetIndiceCampo of a known column).
    void CambiarDatosCampo(int pintIndCampo, bool pbolSelec, TOperGrupo pOperadorGpo, bool pbolUsaGrupo);
    void AsignaCampos(const TarrDefCampos &pCampos);
};

using TArrDefTabs = QList<TDefTab>;
