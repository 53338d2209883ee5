#include "modActualizaAplicacion.h"
#include "QZError.h"
#include "modDatos.h"
#include "modDatosTipos.h"
#include "modDialectoSQL.h"
#include "modEncuestaVrb.h"
#include "modPaquetesVrb.h"
#include "modTextosMotor.h"

// Requests packs 1 to 4.

void TdmModActualizaAplicacion::AplicaPaqueteVrb1(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoVrb(1))
        return;
    const QString tabla = TabVrb.GetNombreTablas(TTablasVrb::SP_SOLICITUDES);
    const bool bolExisteTabla = ExisteTablaGuardia(tabla);
    try {
        if (ExisteFolioTabla(tabla))
            return;
    } catch (const EQZError &e) {
        pustError = e.Mensaje();
        return;
    }
    // Without the counter row a pack table is what a cut run of this pack left.
    if (bolExisteTabla)
        EjecutaPaso(FormatoSQL(QStringLiteral("DROP TABLE %s"), {tabla}));
    EjecutaPaso(TextoMotor(
        intCveProveedor(),
        QStringLiteral("CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES numeric(9) not null, CVE_SP_SOLICITUDES "
                       "NVARCHAR(15) NOT NULL, FECHA_SP_SOLICITUDES DATETIME NULL, VINC_SP_SOLICITUDES NVARCHAR(255) "
                       "NULL, CONSTRAINT PK_SP_SOLICITUDES PRIMARY KEY NONCLUSTERED (ID_SP_SOLICITUDES, "
                       "CVE_SP_SOLICITUDES));"),
        QStringLiteral("CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES NUMBER(9) not null, CVE_SP_SOLICITUDES "
                       "NVARCHAR2(15) NOT NULL, FECHA_SP_SOLICITUDES DATE, VINC_SP_SOLICITUDES NVARCHAR2(255), "
                       "CONSTRAINT PK_SP_SOLICITUDES PRIMARY KEY (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES))"),
        QStringLiteral("CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES NUMERIC(9) not null, CVE_SP_SOLICITUDES "
                       "VARCHAR(15) NOT NULL, FECHA_SP_SOLICITUDES TIMESTAMP, VINC_SP_SOLICITUDES VARCHAR(255), "
                       "CONSTRAINT PK_SP_SOLICITUDES PRIMARY KEY (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES));"),
        QStringLiteral("CREATE TABLE SP_SOLICITUDES (ID_SP_SOLICITUDES NUMERIC(9) NOT NULL, CVE_SP_SOLICITUDES "
                       "VARCHAR(15) NOT NULL, FECHA_SP_SOLICITUDES DATETIME, VINC_SP_SOLICITUDES VARCHAR(255), "
                       "CONSTRAINT PK_SP_SOLICITUDES PRIMARY KEY (ID_SP_SOLICITUDES, CVE_SP_SOLICITUDES));")));
    UnidadPaquete(pustError, [&] {
        EnsanchaColumna(TabVrb.GetNombreTablas(TTablasVrb::CONEXIONES_EXTERNAS),
                        CamposVrb.GetNombreCampos(TCamposVrb::CONTRASENIA_CONEXIONES), 60);
        EjecutaPaso(QStringLiteral("INSERT INTO SIS_TABLA_FOLIOS (ID_SIS_TABLA_FOLIOS, INICIAL_TABLA_FOLIOS, "
                                   "MINIMO_TABLA_FOLIOS, MAXIMO_TABLA_FOLIOS, ACTUAL_TABLA_FOLIOS, "
                                   "NOMBRE_TAB_SIS_TABLA_FOLIOS, CAMPO_ID_SIS_TABLA_FOLIOS, "
                                   "CAMPO_DESC_SIS_TABLA_FOLIOS)VALUES (16, 1, 1, 999999999, 0, 'SP_SOLICITUDES', "
                                   "'ID_SP_SOLICITUDES', NULL)"));
        RegistraPaqueteVrb(1);
    });
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb2(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoVrb(2))
        return;
    UnidadPaquete(pustError, [&] {
        const QString usuarios = TabVrb.GetNombreTablas(TTablasVrb::USUARIOS);
        const QString columna = CamposVrb.GetNombreCampos(TCamposVrb::EST_LOG_ACT);
        if (!ExisteColumna(usuarios, columna))
            EjecutaPaso(FormatoSQL(TextoMotor(intCveProveedor(),
                                              QStringLiteral("alter table %s add %s numeric(1)           null;"),
                                              QStringLiteral("alter table %s add %s NUMBER(1)"),
                                              QStringLiteral("alter table %s add %s NUMERIC(1);"),
                                              QStringLiteral("alter table %s add %s numeric(1,0);")),
                                   {usuarios, columna}));
        RegistraPaqueteVrb(2);
    });
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb3(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoVrb(3))
        return;
    // The option rows go first: deleting and writing them again is safe to repeat.
    UnidadPaquete(pustError, [&] {
        const QString opciones = TabVrb.GetNombreTablas(TTablasVrb::OPCIONES_CONF);
        const QString grupo = CamposVrb.GetNombreCampos(TCamposVrb::GRUPO_OPCIONES_CONF);
        const QString clave = CamposVrb.GetNombreCampos(TCamposVrb::CVE_OPCIONES_CONF);
        const QString ustGrupo = QString::fromLatin1(GRUPO_ENCUESTA_VRB);
        for (const TOpcionEncuestaVrb &o : ARR_OPCIONES_ENCUESTA_VRB)
            EjecutaPaso(
                FormatoSQL(QStringLiteral("DELETE FROM %s WHERE (%s = %s) and (%s = %s)"),
                           {opciones, grupo, QuotedStr(ustGrupo), clave, QuotedStr(QString::fromLatin1(o.llave))}));
        const QString insercion =
            FormatoSQL(QStringLiteral("INSERT INTO %s (%s, %s, %s, %s, %s)"),
                       {opciones, grupo, clave, CamposVrb.GetNombreCampos(TCamposVrb::ID_SIS_IDIOMAS),
                        CamposVrb.GetNombreCampos(TCamposVrb::VALOR_OPCIONES_CONF),
                        CamposVrb.GetNombreCampos(TCamposVrb::TIPO_VALOR_OPCIONES_CONF)});
        for (const TOpcionEncuestaVrb &o : ARR_OPCIONES_ENCUESTA_VRB)
            for (int idioma = 1; idioma <= 3; ++idioma) {
                const QString formato = o.bolTexto ? QStringLiteral("VALUES ('%s', '%s', %1, %s, 'C')")
                                                   : QStringLiteral("VALUES ('%s', '%s', %1, 0, 'C')");
                QStringList valores = {ustGrupo, QString::fromLatin1(o.llave)};
                if (o.bolTexto)
                    valores.append(QuotedStr(QString::fromUtf8(o.valor[idioma - 1])));
                EjecutaPaso(insercion + FormatoSQL(formato.arg(idioma), valores));
            }

        const QString solicitudes = TabVrb.GetNombreTablas(TTablasVrb::SOLICITUDES);
        const QString confirma = CamposVrb.GetNombreCampos(TCamposVrb::CONFIRMA_REALIZADO);
        if (!ExisteColumna(solicitudes, confirma))
            EjecutaPaso(
                FormatoSQL(TextoMotor(intCveProveedor(), QStringLiteral("alter table %s add %s numeric(1) null"),
                                      QStringLiteral("alter table %s add %s NUMBER(1)"),
                                      QStringLiteral("alter table %s add %s NUMERIC(1)"),
                                      QStringLiteral("alter table %s add %s numeric(1,0)")),
                           {solicitudes, confirma}));

        if (!ExisteTablaGuardia(TabVrb.GetNombreTablas(TTablasVrb::HIST_ENCUESTA)))
            EjecutaPaso(TextoMotor(
                intCveProveedor(),
                QStringLiteral("create table HIST_ENCUESTA (ID_SOLICITUDES NUMERIC(18) not null, PREGUNTA_1 "
                               "NVARCHAR(255) null, RESPUESTA_1 NUMERIC(1) null, PREGUNTA_2 NVARCHAR(255) null, "
                               "RESPUESTA_2 NUMERIC(1) null, PREGUNTA_3 NVARCHAR(255) null, RESPUESTA_3 NUMERIC(1) "
                               "null, COMENTARIO VARBINARY(MAX) null, constraint PK_HIST_ENCUESTA primary key "
                               "nonclustered (ID_SOLICITUDES))"),
                QStringLiteral("create table HIST_ENCUESTA (ID_SOLICITUDES NUMBER(18) not null, PREGUNTA_1 "
                               "NVARCHAR2(255), RESPUESTA_1 NUMBER(1), PREGUNTA_2 NVARCHAR2(255), RESPUESTA_2 "
                               "NUMBER(1), PREGUNTA_3 NVARCHAR2(255), RESPUESTA_3 NUMBER(1), COMENTARIO BLOB, "
                               "constraint PK_HIST_ENCUESTA primary key (ID_SOLICITUDES))"),
                QStringLiteral("create table HIST_ENCUESTA (ID_SOLICITUDES NUMERIC(18) not null, PREGUNTA_1 "
                               "VARCHAR(255), RESPUESTA_1 NUMERIC(1), PREGUNTA_2 VARCHAR(255), RESPUESTA_2 "
                               "NUMERIC(1), PREGUNTA_3 VARCHAR(255), RESPUESTA_3 NUMERIC(1), COMENTARIO BLOB, "
                               "constraint PK_HIST_ENCUESTA primary key (ID_SOLICITUDES))"),
                QStringLiteral("create table HIST_ENCUESTA (ID_SOLICITUDES NUMERIC(18) not null, PREGUNTA_1 "
                               "VARCHAR(255) null, RESPUESTA_1 NUMERIC(1) null, PREGUNTA_2 VARCHAR(255) null, "
                               "RESPUESTA_2 NUMERIC(1) null, PREGUNTA_3 VARCHAR(255) null, RESPUESTA_3 NUMERIC(1) "
                               "null, COMENTARIO LONGBLOB null, constraint PK_HIST_ENCUESTA primary key "
                               "(ID_SOLICITUDES))")));
        RegistraPaqueteVrb(3);
    });
}

void TdmModActualizaAplicacion::AplicaPaqueteVrb4(QString &pustError)
{
    pustError.clear();
    if (PaqueteAplicadoVrb(4))
        return;
    struct TColumnaNueva
    {
        TCamposVrb campo;
        int intLongitud;
    };
    static constexpr TColumnaNueva columnas[] = {{TCamposVrb::QRCODE, 200},
                                                 {TCamposVrb::NOMBRE_BD_CONEXIONES, 255},
                                                 {TCamposVrb::CONCATENA, 300},
                                                 {TCamposVrb::LOCALIZACION, 500},
                                                 {TCamposVrb::CAMPO8, 60}};
    UnidadPaquete(pustError, [&] {
        const QString solicitudes = TabVrb.GetNombreTablas(TTablasVrb::SOLICITUDES);
        for (const TColumnaNueva &c : columnas) {
            const QString columna = CamposVrb.GetNombreCampos(c.campo);
            if (ExisteColumna(solicitudes, columna))
                continue;
            const QString formato =
                TextoMotor(intCveProveedor(), QStringLiteral("alter table %s add %s nvarchar(%1)        null"),
                           QStringLiteral("alter table %s add %s NVARCHAR2(%1)"),
                           QStringLiteral("alter table %s add %s VARCHAR(%1)"),
                           QStringLiteral("alter table %s add %s VARCHAR(%1)"));
            EjecutaPaso(FormatoSQL(formato.arg(c.intLongitud), {solicitudes, columna}));
        }
        RegistraPaqueteVrb(4);
    });
}
