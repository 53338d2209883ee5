/*
 * Holds the work of two upgrade packs as lambdas that PaqueteKEB receives with the pack number.
 * The first changes columns in two tables and then settles which currency is the default one; the
 * second creates indexes for the kardex and level tables. Schema changes are preceded by a look at
 * what exists, or go through CreaIndiceSiFalta, and the currency updates leave settled data as it
 * is, so the work can be repeated.
 */
#include "modActualizaAplicacion.h"
#include "modDatos.h"
#include "modDialectoSQL.h"
#include "modTextosMotor.h"

// Inventory and tools packs 13 and 14.

bool TdmModActualizaAplicacion::AplicaPaqueteKEB13()
{
    return PaqueteKEB(13, [this] {
        const QString ligas = TabKeb.GetNombreTablas(TTablasKeb::LIGAS_EXTERNAS);
        // Each column is tested by itself, so a table that has just one of them gets the other.
        // Both accept nulls, which lets existing rows stay as they are.
        for (TCamposKeb campo : {TCamposKeb::NOMBRE_CAMPO_CLASIF1, TCamposKeb::NOMBRE_CAMPO_CLASIF2}) {
            const QString columna = CamposKeb.GetNombreCampos(campo);
            if (!ExisteCampoGuardia(ligas, columna))
                EjecutaPaso(
                    FormatoSQL(TextoMotor(intCveProveedor(), QStringLiteral("ALTER TABLE %s Add %s NVARCHAR(40) NULL"),
                                          QStringLiteral("ALTER TABLE %s Add %s NVARCHAR2(40)"),
                                          QStringLiteral("ALTER TABLE %s Add %s VARCHAR(40)"),
                                          QStringLiteral("ALTER TABLE %s Add %s varchar(40)")),
                               {ligas, columna}));
        }
        const QString vale = TabKeb.GetNombreTablas(TTablasKeb::VALE_DET);
        const QString actividad = CamposKeb.GetNombreCampos(TCamposKeb::DESC_EQU_ACT);
        // A wider column stays as it is: the widening would cut it.
        const TColumnaBD col = DefColumna(vale, actividad);
        // The change is skipped only for a column found with room for 255 or more: a length of 40
        // is widened, while 255 and 400 are left alone.
        if (!col.bolExiste || col.intLongitud < 255)
            EjecutaPaso(
                FormatoSQL(TextoMotor(intCveProveedor(), QStringLiteral("ALTER TABLE %s ALTER COLUMN %s NVARCHAR(255)"),
                                      QStringLiteral("ALTER TABLE %s MODIFY %s NVARCHAR2(255)"),
                                      QStringLiteral("ALTER TABLE %s ALTER COLUMN %s TYPE VARCHAR(255)"),
                                      QStringLiteral("ALTER TABLE %s MODIFY %s varchar(255)")),
                           {vale, actividad}));
        const QString divisas = TabKeb.GetNombreTablas(TTablasKeb::CAT_DIVISAS);
        const QString predetermina = CamposKeb.GetNombreCampos(TCamposKeb::ES_PREDETERMINA);
        // Nulls become 0 first, so that from here on a currency is either marked or plainly not.
        EjecutaPaso(
            FormatoSQL(QStringLiteral("UPDATE %s SET %s = 0 WHERE %s is null"), {divisas, predetermina, predetermina}));
        const qint64 n = frmModDatosTemp
                             ->GetValorFunSQL(divisas, QStringLiteral("Count(*)"),
                                              FormatoSQL(QStringLiteral("WHERE %s = 1"), {predetermina}))
                             .toLongLong();
        // A default already chosen is respected. With flags null, 0 and 0, the update above leaves
        // three zeros, the count is 0 and the currency with id 1 is marked; if there is no such
        // row, none is.
        if (n == 0)
            EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = 1 WHERE %s = 1"),
                                   {divisas, predetermina, CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_DIVISAS)}));
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB14()
{
    return PaqueteKEB(14, [this] {
        const QString kardex = TabKeb.GetNombreTablas(TTablasKeb::KARDEX_RPTOS_DWOR);
        const QString niveles = TabKeb.GetNombreTablas(TTablasKeb::NIVELES_KEB_RPTOS_DWOR);
        const QString almacen = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_ALMACENES);
        const QString refaccion = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_RPTOS_DWOR);
        // The index name is written twice, as an argument and inside the statement, and both must
        // agree. Column order matters too: the index serves searches by warehouse, or by warehouse
        // and ID_CAT_RPTOS_DWOR, but hardly one by a later column alone.
        CreaIndiceSiFalta(kardex, QStringLiteral("IX_KDX_NIV"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_KDX_NIV ON %s (%s, %s, %s, %s, %s)"),
                                     {kardex, almacen, refaccion, CamposKeb.GetNombreCampos(TCamposKeb::TIPO_CATALOGO),
                                      CamposKeb.GetNombreCampos(TCamposKeb::ID_KARDEX_RPTOS_DWOR),
                                      CamposKeb.GetNombreCampos(TCamposKeb::EXISTENCIA_ACTUAL)}));
        // Two single-column indexes, here and below, because a combined one would help only
        // searches on its leading column.
        CreaIndiceSiFalta(niveles, QStringLiteral("IX_NIV_ALM"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_NIV_ALM ON %s (%s)"), {niveles, almacen}));
        CreaIndiceSiFalta(niveles, QStringLiteral("IX_NIV_RPTO"),
                          FormatoSQL(QStringLiteral("CREATE INDEX IX_NIV_RPTO ON %s (%s)"), {niveles, refaccion}));
    });
}
