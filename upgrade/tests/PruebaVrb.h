#pragma once
// Runs of the requests family's upgrade on level databases, for the requests packs' tests.
#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include "CreaBaseNivel.h"
#include "QZError.h"
#include "QZPruebas.h"
#include "QZPruebasAcceso.h"
#include "grDialAdvMessage.h"
#include "modActualizaAplicacion.h"
#include "modDatos.h"

inline const QDate FECHA_RELOJ_VRB(2026, 3, 4);

// The engine with the fixed clock.
class TModVrb : public TdmModActualizaAplicacion
{
public:
    explicit TModVrb(const TAccesoPrueba &a)
    {
        AsignaNombreServidor(a.servidor);
        AsignaNombreBD(a.base);
        AsignaUsuario(a.usuario);
        AsignaContrasenia(a.clave);
        AsignaCveProveedor(qint16(a.motor));
        frmModDatosTemp->AsignaReloj([] { return QDateTime(FECHA_RELOJ_VRB, QTime(10, 30)); });
    }
};

struct TCorridaVrb
{
    bool bolDetiene = false;
    QStringList Traza;
    QList<TAdvMensaje> Mensajes;
};

// The entry once on the requests family with the trace on; pAntes prepares the module.
inline TCorridaVrb CorreVrb(const TAccesoPrueba &a, const std::function<void(TModVrb &)> &pAntes = {})
{
    TSinkMensajes sink;
    TCorridaVrb c;
    TModVrb m(a);
    m.frmModDatosTemp->ActivaTraza();
    if (pAntes)
        pAntes(m);
    c.bolDetiene = m.ActualizacionObligatoria(fVrbQZ);
    c.Traza = m.frmModDatosTemp->TextosGrabados();
    c.Mensajes = sink.Mensajes();
    return c;
}

// The same on a level database; the test's own connection is closed first so that each
// side sees what the other committed.
inline TCorridaVrb CorreVrb(TBaseNivel &b, const std::function<void(TModVrb &)> &pAntes = {})
{
    QSqlDatabase::database(b.Db().connectionName(), false).close();
    TCorridaVrb c = CorreVrb(b.acceso, pAntes);
    return c;
}

// Statements of a trace that change something (the opening and session settings aside).
inline QStringList EscriturasVrb(const QStringList &pTraza)
{
    QStringList r;
    for (const QString &s : pTraza) {
        const QString t = s.trimmed().toUpper();
        if (!t.startsWith(QLatin1String("SELECT")) && !t.startsWith(QLatin1String("(SELECT"))
            && !t.startsWith(QLatin1String("SET ")) && !t.startsWith(QLatin1String("CONNECT "))
            && !t.startsWith(QLatin1String("ALTER SESSION ")))
            r << s;
    }
    return r;
}

inline QVariant ValorVrb(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}

inline void EjecutaVrb(TBaseNivel &b, const QString &pustSQL)
{
    QSqlQuery q(b.Db());
    if (!q.exec(pustSQL))
        throw EQZError(pustSQL + QStringLiteral(": ") + q.lastError().text());
}
