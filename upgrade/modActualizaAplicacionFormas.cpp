#include "modActualizaAplicacion.h"
#include "modDialectoSQL.h"
#include "modTextosMotor.h"

// Statement forms that packs of several families share.

void TdmModActualizaAplicacion::EnsanchaColumna(const QString &pustTabla, const QString &pustColumna, int pintAncho)
{
    // Firebird refuses to narrow and MariaDB would cut: a column as wide stays.
    const TColumnaBD col = DefColumna(pustTabla, pustColumna);
    if (col.bolExiste && col.intLongitud >= pintAncho)
        return;
    const QString formato =
        TextoMotor(intCveProveedor(), QStringLiteral("ALTER TABLE %s ALTER COLUMN %s NVARCHAR(%1) NULL"),
                   QStringLiteral("ALTER TABLE %s MODIFY %s NVARCHAR2(%1)"),
                   QStringLiteral("ALTER TABLE %s ALTER COLUMN %s TYPE VARCHAR(%1)"),
                   QStringLiteral("ALTER TABLE %s MODIFY %s VARCHAR(%1) NULL"));
    EjecutaPaso(FormatoSQL(formato.arg(pintAncho), {pustTabla, pustColumna}));
}

void TdmModActualizaAplicacion::CreaIndiceSiFalta(const QString &pustTabla, const QString &pustIndice,
                                                  const QString &pustSQL)
{
    if (!ExisteIndice(pustTabla, pustIndice))
        EjecutaPaso(pustSQL);
}
