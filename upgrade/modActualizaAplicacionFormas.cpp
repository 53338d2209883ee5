#include "modActualizaAplicacion.h"
#include "modActualizaAplicacionTipos.h"
#include "modDatos.h"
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

void TdmModActualizaAplicacion::AmpliaTexto(const QString &pustTabla, const QString &pustColumna, int pintAncho,
                                            int pintAnchoOracle)
{
    const int ancho = FintCveProveedor == INT_PRV_BD_ORACLE ? pintAnchoOracle : pintAncho;
    // A wider column stays (Firebird refuses to narrow, MariaDB would cut); one as wide runs again.
    const TColumnaBD col = DefColumna(pustTabla, pustColumna);
    if (col.bolExiste && col.intLongitud > ancho)
        return;
    EjecutaPaso(AmpliaTextoDialecto(FintCveProveedor, pustTabla, pustColumna, ancho));
}

qint64 TdmModActualizaAplicacion::UltimoId(const QString &pustTabla, const QString &pustCampo)
{
    // As text: a driver may give a decimal as a double.
    TFilasBD r;
    r.Carga(*frmModDatosTemp, FormatoSQL(QStringLiteral("SELECT %s AS ULTIMO FROM %s"),
                                         {frmModDatosTemp->ToCharSQLCampo(QStringLiteral("Max(%1)").arg(pustCampo), 20),
                                          pustTabla}));
    return r.RecordCount() > 0 ? EnteroBD(r.Valor(0, QStringLiteral("ULTIMO"))) : 0;
}

bool TdmModActualizaAplicacion::LeeContador(int pintFila, qint64 &pintValor)
{
    TFilasBD r;
    r.Carga(*frmModDatosTemp,
            FormatoSQL(QStringLiteral("SELECT %s AS ACTUAL FROM %s WHERE %s = %s"),
                       {frmModDatosTemp->ToCharSQLCampo(CamposQZ.GetNombreCampos(TCamposQZ::ACTUAL_TABLA_FOLIOS), 20),
                        TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS),
                        CamposQZ.GetNombreCampos(TCamposQZ::ID_SIS_TABLA_FOLIOS), QString::number(pintFila)}));
    pintValor = r.RecordCount() > 0 ? EnteroBD(r.Valor(0, QStringLiteral("ACTUAL"))) : 0;
    return r.RecordCount() > 0;
}

void TdmModActualizaAplicacion::SubeContadores(const QString &pustCondicion, qint64 pintMinimo)
{
    const QString actual = CamposQZ.GetNombreCampos(TCamposQZ::ACTUAL_TABLA_FOLIOS);
    const QString minimo = QString::number(pintMinimo);
    EjecutaPaso(FormatoSQL(QStringLiteral("UPDATE %s SET %s = %s WHERE %s AND (%s IS NULL OR %s < %s)"),
                           {TabQZ.GetNombreTablas(TTablasQZ::SIS_TABLA_FOLIOS), actual, minimo, pustCondicion, actual,
                            actual, minimo}));
}

void TdmModActualizaAplicacion::SubeContadoresUsuarios()
{
    // Never down: ids of deleted rows stay in histories and links.
    const QString ustNombreTab = CamposQZ.GetNombreCampos(TCamposQZ::NOMBRE_TAB_SIS_TABLA_FOLIOS);
    const std::pair<TTablasQZ, TCamposQZ> contadores[] = {
        {TTablasQZ::USUARIOS, TCamposQZ::ID_USUARIOS},
        {TTablasQZ::USUARIO_GRUPOS_PERMISO, TCamposQZ::ID_USUARIO_GRUPOS_PERMISO},
        {TTablasQZ::USUARIO_PERMISOS, TCamposQZ::ID_USUARIO_PERMISOS}};
    for (const auto &[tabla, columna] : contadores) {
        const QString ustTabla = TabQZ.GetNombreTablas(tabla);
        SubeContadores(ustNombreTab + QStringLiteral(" = ") + QuotedStr(ustTabla),
                       UltimoId(ustTabla, CamposQZ.GetNombreCampos(columna)));
    }
}
