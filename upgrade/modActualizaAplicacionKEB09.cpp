#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modScriptsKEB.h"
#include "modTextosMotor.h"

// Inventory and tools packs 9 to 11, and the probes they share with the later packs.

QStringList TdmModActualizaAplicacion::SentenciasGuion(const QStringList &pLineas)
{
    QStringList sentencias;
    QString texto;
    for (const QString &linea : pLineas) {
        if (linea.toUpper() == QLatin1String("GO")) {
            // Two "GO" lines in a row run nothing.
            if (!texto.isEmpty())
                sentencias << texto;
            texto.clear();
        } else {
            texto += linea;
        }
    }
    return sentencias;
}

void TdmModActualizaAplicacion::CorreGuionPaquete(const QStringList &pLineas)
{
    // A row already there fails unseen; the others still run.
    for (const QString &s : SentenciasGuion(pLineas)) {
        QString ignorado;
        frmModDatosTemp->EjecutaSQL(s, ignorado);
    }
}

bool TdmModActualizaAplicacion::ExisteCampoGuardia(const QString &pustTabla, const QString &pustCampo)
{
    try {
        return frmModDatosTemp->ExisteCampo(pustTabla, pustCampo);
    } catch (...) {
        return false;
    }
}

bool TdmModActualizaAplicacion::ExisteRegistroGuardia(const QString &pustTabla, const QString &pustCampo,
                                                      const QVariant &pvarValor)
{
    try {
        return frmModDatosTemp->ExisteRegistro(pustTabla, pustCampo, pvarValor);
    } catch (...) {
        return false;
    }
}

qint64 TdmModActualizaAplicacion::MaximoColumna(const QString &pustTabla, const QString &pustColumna)
{
    TFilasBD r;
    r.Carga(*frmModDatosTemp, FormatoSQL(QStringLiteral("SELECT MAX(%s) AS MAXIMO FROM %s"), {pustColumna, pustTabla}));
    return r.RecordCount() == 0 ? 0 : r.Valor(0, QStringLiteral("MAXIMO")).toLongLong();
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB9(bool pbolInventario)
{
    return PaqueteKEB(9, [&] {
        TListaScript permisos;
        ScriptPermisosKEB(permisos, pbolInventario);
        CorreGuionPaquete(permisos);
        TListaScript grupos;
        ScriptGruposProgramaKEB(grupos, pbolInventario);
        CorreGuionPaquete(grupos);
        const QString usuarios = TabKeb.GetNombreTablas(TTablasKeb::USUARIOS);
        if (!ExisteColumna(usuarios, CamposKeb.GetNombreCampos(TCamposKeb::EST_LOG_ACT)))
            EjecutaPaso(TextoMotor(intCveProveedor(),
                                   QStringLiteral("ALTER TABLE USUARIOS Add EST_LOG_ACT NUMERIC(1) null"),
                                   QStringLiteral("ALTER TABLE USUARIOS Add EST_LOG_ACT NUMBER(1)"),
                                   QStringLiteral("ALTER TABLE USUARIOS Add EST_LOG_ACT NUMERIC(1)"),
                                   QStringLiteral("ALTER TABLE USUARIOS Add EST_LOG_ACT NUMERIC(1,0)")));
        EjecutaPaso(FormatoSQL(
            QStringLiteral("UPDATE %s SET %s = %d"),
            {usuarios, CamposKeb.GetNombreCampos(TCamposKeb::ID_USUARIO_GRUPOS_PERMISO), QStringLiteral("1")}));
    });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB10()
{
    const QString ligas = TabKeb.GetNombreTablas(TTablasKeb::LIGAS_EXTERNAS);
    const QString almacen = CamposKeb.GetNombreCampos(TCamposKeb::ID_CAT_ALMACENES);
    const QString ligaUno = FormatoSQL(QStringLiteral("UPDATE %s SET %s = 1 WHERE %s = 1"),
                                       {ligas, almacen, CamposKeb.GetNombreCampos(TCamposKeb::ID_LIGAS_EXTERNAS)});
    // Firebird does not see a column added in the open transaction: link 1 waits for the commit.
    const bool firebird = intCveProveedor() == INT_PRV_BD_FIREBI;
    return PaqueteKEB(
        10,
        [&] {
            if (!ExisteCampoGuardia(ligas, almacen)) {
                EjecutaPaso(
                    FormatoSQL(TextoMotor(intCveProveedor(), QStringLiteral("ALTER TABLE %s Add %s NUMERIC(9) NULL"),
                                          QStringLiteral("ALTER TABLE %s Add %s NUMBER(9)"),
                                          QStringLiteral("ALTER TABLE %s Add %s NUMERIC(9)"),
                                          QStringLiteral("ALTER TABLE %s Add %s NUMERIC(9)")),
                               {ligas, almacen}));
                if (!firebird)
                    EjecutaPaso(ligaUno);
            }
            const QString consulta = CamposKeb.GetNombreCampos(TCamposKeb::SQL_LIGAS_EXTERNAS);
            if (!ExisteCampoGuardia(ligas, consulta))
                EjecutaPaso(FormatoSQL(TextoMotor(intCveProveedor(),
                                                  QStringLiteral("ALTER TABLE %s Add %s NVARCHAR(2000) NULL"),
                                                  QStringLiteral("ALTER TABLE %s Add %s NVARCHAR2(2000)"),
                                                  QStringLiteral("ALTER TABLE %s Add %s VARCHAR(2000)"),
                                                  QStringLiteral("ALTER TABLE %s Add %s varchar(2000)")),
                                       {ligas, consulta}));
        },
        [&] {
            if (firebird)
                EjecutaPaso(ligaUno);
        });
}

bool TdmModActualizaAplicacion::AplicaPaqueteKEB11()
{
    return PaqueteKEB(11, [this] {
        const QString modulos = TabKeb.GetNombreTablas(TTablasKeb::SIS_PROGRAMA_MODULOS);
        const QString permisos = TabKeb.GetNombreTablas(TTablasKeb::USUARIO_PERMISOS);
        const QString idModulo = CamposKeb.GetNombreCampos(TCamposKeb::ID_SIS_PROGRAMA_MODULOS);
        const QString grupo = CamposKeb.GetNombreCampos(TCamposKeb::ID_USUARIO_GRUPOS_PERMISO);
        const QString usuario = CamposKeb.GetNombreCampos(TCamposKeb::ID_USUARIOS);
        auto contador = [this] {
            return frmModDatosTemp
                ->GetValor(TabKeb.GetNombreTablas(TTablasKeb::SIS_TABLA_FOLIOS),
                           CamposKeb.GetNombreCampos(TCamposKeb::ACTUAL_TABLA_FOLIOS),
                           FormatoSQL(QStringLiteral("WHERE %s = 55"),
                                      {CamposKeb.GetNombreCampos(TCamposKeb::ID_SIS_TABLA_FOLIOS)}))
                .toLongLong();
        };
        auto asignaContador = [this](qint64 pintValor) {
            EjecutaPaso(QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = %1 WHERE "
                                       "ID_SIS_TABLA_FOLIOS = 55")
                            .arg(pintValor));
        };
        const QString inserta = QStringLiteral(
            "INSERT INTO USUARIO_PERMISOS (ID_USUARIO_PERMISOS, ID_USUARIOS, ID_USUARIO_GRUPOS_PERMISO, "
            "ID_SIS_PROGRAMA_MODULOS, PERMITE_EDITAR, PERMITE_CONSULTAR, PERMITE_IMPRIMIR, PERMITE_EXP_IMP) ");

        if (!ExisteRegistroGuardia(modulos, idModulo, 21)) {
            const QString modulo = QStringLiteral(
                "INSERT INTO SIS_PROGRAMA_MODULOS (ID_SIS_PROGRAMA_MODULOS, ID_SIS_IDIOMAS, DESC_SIS_PROGRAMA_MODULOS, "
                "ORDEN_SIS_PROGRAMA_MODULOS, COMENT_SIS_PROGRA_MODULOS) VALUES (21, %1, '%2', 21, null)");
            EjecutaPaso(modulo.arg(1).arg(QStringLiteral("Record")));
            EjecutaPaso(modulo.arg(2).arg(QStringLiteral("Historiales")));
            EjecutaPaso(modulo.arg(3).arg(QStringLiteral("Histórias")));
            EjecutaPaso(
                QStringLiteral("Update SIS_TABLA_FOLIOS Set ACTUAL_TABLA_FOLIOS = 21 WHERE ID_SIS_TABLA_FOLIOS = 44"));
        }

        if (!ExisteRegistroGuardia(permisos, idModulo, 21)) {
            // Past both the counter and the highest id in use, so that no new id collides.
            qint64 f =
                qMax<qint64>(qMax<qint64>(contador(), 60),
                             MaximoColumna(permisos, CamposKeb.GetNombreCampos(TCamposKeb::ID_USUARIO_PERMISOS)));
            for (const char *valores : {"VALUES(%1, null, 1, 21, 2, 1, 1, 1)", "VALUES(%1, null, 2, 21, 2, 1, 0, 0)",
                                        "VALUES(%1, null, 3, 21, 2, 1, 0, 0)"})
                EjecutaPaso(inserta + QString::fromLatin1(valores).arg(++f));
            asignaContador(f);
        }

        bool hayDeUsuario = false;
        {
            QString ignorado;
            QZCapturaError(ignorado, [&] {
                hayDeUsuario =
                    frmModDatosTemp
                        ->GetValorFunSQL(permisos, QStringLiteral("Count(*)"),
                                         FormatoSQL(QStringLiteral("WHERE %s = 21 AND %s is null"), {idModulo, grupo}))
                        .toLongLong()
                    > 0;
            });
        }
        if (!hayDeUsuario) {
            qint64 f = contador();
            TFilasBD usuarios;
            // A row that names neither a user nor a group gives no one the module.
            usuarios.Carga(*frmModDatosTemp,
                           FormatoSQL(QStringLiteral("SELECT DISTINCT %s FROM %s WHERE %s is null AND %s is not null"),
                                      {usuario, permisos, grupo, usuario}));
            // A failing insert fails the pack: no user is left without the permission.
            for (int i = 0; i < usuarios.RecordCount(); ++i)
                EjecutaPaso(inserta
                            + QStringLiteral("VALUES(%1, %2, null, 21, 2, 1, 1, 1)")
                                  .arg(++f)
                                  .arg(usuarios.Valor(i, usuario).toLongLong()));
            asignaContador(f);
        }
    });
}
