#pragma once
#include <QStringList>
#include "QZPruebasAcceso.h"
#include "modActualizaAplicacion.h"

// The engine on the test database.
inline void AsignaAccesoPrueba(TdmModActualizaAplicacion &pModulo, const TAccesoPrueba &a)
{
    pModulo.AsignaNombreServidor(a.servidor);
    pModulo.AsignaNombreBD(a.base);
    pModulo.AsignaUsuario(a.usuario);
    pModulo.AsignaContrasenia(a.clave);
    pModulo.AsignaCveProveedor(qint16(a.motor));
}

// Statements of a trace that change something (the opening of a recording and session
// settings aside).
inline QStringList Escrituras(const QStringList &pTraza)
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

inline QString Unidos(const QStringList &pTextos) { return pTextos.join(QStringLiteral("\n")); }
