#pragma once
#include <QList>
#include <QString>

// Group operator of a column in a SELECT built from table definitions.
enum class TOperGrupo : quint8 { Nin = 0, Min = 1, Max = 2, Sum = 3, Count = 4 };

// SQL word of each operator, indexed by TOperGrupo.
extern const QString ARR_OPERADOR_SEL[5];

// Join kinds of SQLJoin.
enum class TTipoJoin { opInner = 0, opLeft = 1, opRight = 2 };

struct TDefCampo
{
    bool FSelec = false;                        // part of the select list
    QString FCampo;                             // column name
    TOperGrupo FOperadorGpo = TOperGrupo::Nin;  // aggregate in the select list
    bool FUsaGrupo = false;                     // part of the grouping clause
};

using TarrDefCampos = QList<TDefCampo>;

struct TDefTab
{
    QString FNombreTabla;
    TarrDefCampos FCampos;
    int FNoCampos = 0;  // columns taken from FCampos; normally its length

    // Index of the first column named exactly pustNombreCampo, or -1.
    int GetIndiceCampo(const QString &pustNombreCampo) const;
    // Raises "Argument out of range" for an index outside FCampos.
    void CambiarDatosCampo(int pintIndCampo, bool pbolSelec, TOperGrupo pOperadorGpo, bool pbolUsaGrupo);
    void AsignaCampos(const TarrDefCampos &parrCampos);
};

using TArrDefTabs = QList<TDefTab>;
