#include "CreaBaseNivel.h"
#include <QLatin1Char>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include "NivelesGenerado.h"
#include "QZError.h"
#include "modDatos.h"
#include "modDatosAsistenteCrearBD.h"
#include "modDatosTipos.h"
#include "modFiltrosSP3.h"
#include "modScriptsNuevaBD.h"

namespace {

const char *NombreFamilia(TTipoPadre pFamilia)
{
    switch (pFamilia) {
    case fQZ:
        return "QZ";
    case fVrbQZ:
        return "VRB";
    case fKEB:
    case fDWO:
        return "KEB";
    default:
        throw EQZError(QStringLiteral("Familia sin niveles: %1").arg(int(pFamilia)));
    }
}

const TFamiliaNivel &Familia(TTipoPadre pFamilia) { return *FamiliaNivel(NombreFamilia(pFamilia)); }

// The statements of a script as the runner forms them.
QStringList Sentencias(const TListaScript &pScript)
{
    QStringList r;
    TFormaSentenciasScript forma;
    for (const QString &ustLinea : pScript) {
        QString ustSQL;
        if (forma.Agrega(ustLinea, ustSQL) && !ustSQL.trimmed().isEmpty())
            r.append(ustSQL.trimmed());
    }
    return r;
}

// The items of a list between parentheses starting at pintDesde ("(" there), split at the
// commas outside quotes and inner parentheses; pintFin receives the position after ")".
QStringList Elementos(const QString &s, qsizetype pintDesde, qsizetype &pintFin)
{
    QStringList r;
    int intNivel = 0;
    bool bolComilla = false;
    QString ustActual;
    for (qsizetype i = pintDesde; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (bolComilla) {
            ustActual += c;
            if (c == QLatin1Char('\''))
                bolComilla = false;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            bolComilla = true;
        } else if (c == QLatin1Char('(')) {
            if (++intNivel == 1)
                continue;
        } else if (c == QLatin1Char(')')) {
            if (--intNivel == 0) {
                r.append(ustActual.trimmed());
                pintFin = i + 1;
                return r;
            }
        } else if (c == QLatin1Char(',') && intNivel == 1) {
            r.append(ustActual.trimmed());
            ustActual.clear();
            continue;
        }
        ustActual += c;
    }
    throw EQZError(QStringLiteral("Lista sin cerrar: %1").arg(s.left(200)));
}

struct TNivel
{
    const TFamiliaNivel &familia;
    int k;

    const TTablaNivel *Tabla(const QString &pustNombre) const
    {
        for (int i = 0; i < familia.ntablas; ++i)
            if (pustNombre.compare(QLatin1String(familia.tablas[i].nombre), Qt::CaseInsensitive) == 0)
                return &familia.tablas[i];
        return nullptr;
    }
    // Tables the delta table does not know are there at every level.
    bool HayTabla(const QString &pustNombre) const
    {
        const TTablaNivel *t = Tabla(pustNombre);
        return !t || (t->crea <= k && k < t->quita);
    }
    bool HayColumna(const QString &pustTabla, const QString &pustColumna) const
    {
        const TTablaNivel *t = Tabla(pustTabla);
        if (!t)
            return true;
        for (int i = 0; i < t->cuenta; ++i)
            if (pustColumna.compare(QLatin1String(t->columnas[i].nombre), Qt::CaseInsensitive) == 0)
                return t->columnas[i].paquete <= k;
        return true;
    }
    bool HayIndice(const QString &pustIndice) const
    {
        for (int i = 0; i < familia.ndeltas; ++i) {
            const TDeltaNivel &d = familia.deltas[i];
            if (qstrcmp(d.clase, "index") == 0 && pustIndice.compare(QLatin1String(d.columna), Qt::CaseInsensitive) == 0)
                return d.paquete <= k;
        }
        return true;
    }
};

// The INSERT without the values of absent columns; empty when the table is absent.
QString FiltraInsert(const TNivel &n, const QString &pustSQL, const QString &pustTabla, qsizetype pintTrasTabla)
{
    if (!n.HayTabla(pustTabla))
        return {};
    const TTablaNivel *t = n.Tabla(pustTabla);
    qsizetype i = pintTrasTabla;
    while (i < pustSQL.size() && pustSQL.at(i).isSpace())
        ++i;
    QStringList lstColumnas;
    if (i < pustSQL.size() && pustSQL.at(i) == QLatin1Char('(')) {
        lstColumnas = Elementos(pustSQL, i, i);
    } else if (t) {
        for (int j = 0; j < t->cuenta; ++j)
            lstColumnas.append(QLatin1String(t->columnas[j].nombre));
    }
    bool bolFalta = false;
    for (const QString &c : lstColumnas)
        bolFalta = bolFalta || !n.HayColumna(pustTabla, c);
    if (!bolFalta)
        return pustSQL;
    const qsizetype v = pustSQL.indexOf(QLatin1String("VALUES"), i, Qt::CaseInsensitive);
    const qsizetype a = v < 0 ? -1 : pustSQL.indexOf(QLatin1Char('('), v);
    if (a < 0)
        throw EQZError(QStringLiteral("INSERT sin VALUES: %1").arg(pustSQL.left(200)));
    qsizetype fin = 0;
    const QStringList lstValores = Elementos(pustSQL, a, fin);
    if (lstValores.size() != lstColumnas.size())
        throw EQZError(QStringLiteral("INSERT con %1 columnas y %2 valores: %3")
                           .arg(lstColumnas.size())
                           .arg(lstValores.size())
                           .arg(pustSQL.left(200)));
    QStringList c2, v2;
    for (int j = 0; j < lstColumnas.size(); ++j)
        if (n.HayColumna(pustTabla, lstColumnas[j])) {
            c2.append(lstColumnas[j]);
            v2.append(lstValores[j]);
        }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
        .arg(pustTabla, c2.join(QStringLiteral(", ")), v2.join(QStringLiteral(", ")), pustSQL.mid(fin));
}

QString FiltraSentencia(const TNivel &n, const QString &pustSQL)
{
    static const QRegularExpression reInsert(QStringLiteral("^INSERT\\s+INTO\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reUpdate(QStringLiteral("^UPDATE\\s+(\\w+)\\s+SET\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reDelete(QStringLiteral("^DELETE\\s+FROM\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reIndice(QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(\\w+)\\s+ON\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch m = reInsert.match(pustSQL);
    if (m.hasMatch())
        return FiltraInsert(n, pustSQL, m.captured(1), m.capturedEnd(1));
    m = reUpdate.match(pustSQL);
    if (m.hasMatch())
        return n.HayTabla(m.captured(1)) && n.HayColumna(m.captured(1), m.captured(2)) ? pustSQL : QString();
    m = reDelete.match(pustSQL);
    if (m.hasMatch())
        return n.HayTabla(m.captured(1)) ? pustSQL : QString();
    m = reIndice.match(pustSQL);
    if (m.hasMatch())
        return n.HayTabla(m.captured(2)) && n.HayIndice(m.captured(1)) ? pustSQL : QString();
    return pustSQL;
}

void Ejecuta(TfrmModDatos &pModDatos, const QString &pustSQL)
{
    QString ustError;
    if (!pModDatos.EjecutaSQL(pustSQL, ustError) || !ustError.isEmpty())
        throw EQZError(QStringLiteral("%1: %2").arg(pustSQL, ustError));
}

// The row changes of the packs above the level, from the highest pack down, and the
// pack rows and counter of the level.
void DeshaceFilas(TfrmModDatos &pModDatos, TTipoPadre pFamilia, int pintNivel)
{
    const TNivel n{Familia(pFamilia), pintNivel};
    for (int p = n.familia.maximo; p > pintNivel; --p)
        for (int i = 0; i < n.familia.ndeltas; ++i) {
            const TDeltaNivel &d = n.familia.deltas[i];
            if (d.paquete != p || qstrcmp(d.clase, "rows") != 0 || !n.HayTabla(QLatin1String(d.tabla)))
                continue;
            const QString ustDonde = qstrcmp(d.condicion, "-") == 0
                                         ? QString()
                                         : QStringLiteral(" WHERE ") + QString::fromLatin1(d.condicion);
            if (qstrcmp(d.anterior, "-") == 0)
                Ejecuta(pModDatos, QStringLiteral("DELETE FROM %1%2").arg(QLatin1String(d.tabla), ustDonde));
            else
                Ejecuta(pModDatos, QStringLiteral("UPDATE %1 SET %2%3")
                                       .arg(QLatin1String(d.tabla), QString::fromLatin1(d.anterior), ustDonde));
        }
    const QString ustClave = QStringLiteral("'PACK_%1'").arg(pintNivel, 4, 10, QLatin1Char('0'));
    switch (pFamilia) {
    case fQZ:
        Ejecuta(pModDatos, QStringLiteral("DELETE FROM SP_QZ WHERE CLAVE_SP_QZ > ") + ustClave);
        if (pintNivel > 0)
            Ejecuta(pModDatos, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 "
                                              "WHERE ID_SIS_TABLA_FOLIOS = 90")
                                   .arg(pintNivel <= 3 ? pintNivel : pintNivel + 1));
        break;
    case fVrbQZ:
        if (pintNivel > 0) {
            Ejecuta(pModDatos, QStringLiteral("DELETE FROM SP_SOLICITUDES WHERE CVE_SP_SOLICITUDES > ") + ustClave);
            Ejecuta(pModDatos, QStringLiteral("UPDATE SIS_TABLA_FOLIOS SET ACTUAL_TABLA_FOLIOS = %1 "
                                              "WHERE ID_SIS_TABLA_FOLIOS = 16")
                                   .arg(pintNivel + 1));
        }
        break;
    default:
        Ejecuta(pModDatos, QStringLiteral("DELETE FROM SP_KEB WHERE CVE_SP_KEB > ") + ustClave);
        break;
    }
}

std::unique_ptr<TBaseNivel> BaseVacia(int pintMotor)
{
    auto b = std::make_unique<TBaseNivel>();
    if (pintMotor == INT_PRV_BD_FIREBI) {
        b->fb = std::make_unique<TFbTemporal>(QStringLiteral("nivel.fdb"));
        b->acceso.AsignaDe(*b->fb);
    } else if (pintMotor == INT_PRV_BD_MARIA) {
        b->maria = std::make_unique<TMariaTemporal>(QStringLiteral("nivel"));
        b->acceso.AsignaDe(*b->maria);
    } else {
        throw EQZError(QStringLiteral("Motor sin bases de nivel: %1").arg(pintMotor));
    }
    return b;
}

// The new-database script of the family: the structure and then the rows and options.
void ScriptNuevo(TTipoPadre pFamilia, int pintMotor, TListaScript &pEstructura, TListaScript &pFilas)
{
    QString ustError;
    TListaScript todo;
    if (!ObtieneScriptNuevaBD(pFamilia, pintMotor, QStringLiteral("nivel"), false, pEstructura, false, ustError)
        || !ObtieneScriptNuevaBD(pFamilia, pintMotor, QStringLiteral("nivel"), true, todo, false, ustError))
        throw EQZError(ustError);
    if (todo.mid(0, pEstructura.size()) != pEstructura)
        throw EQZError(QStringLiteral("El script nuevo no empieza con su estructura."));
    pFilas = todo.mid(pEstructura.size());
}

// The structure through the runner in one transaction, then the rows through the runner and
// pDespues in another (a commit per statement makes a Firebird database slow to fill).
void CorreScript(TBaseNivel &pBase, TTipoPadre pFamilia, const TListaScript &pEstructura, const TListaScript &pFilas,
                 const std::function<void(TfrmModDatos &)> &pDespues = {})
{
    TfrmModDatos m;
    pBase.Abre(m);
    TSinkMensajes sink;
    TDBXTransaction *te = m.IniciaTransaccion();
    const bool bolEstructura = EjecutaScriptNuevaBD(m, pEstructura, pFamilia);
    m.TerminaTransaccion(te, bolEstructura);
    if (!bolEstructura)
        throw EQZError(sink.Contenidos().join(QLatin1Char('\n')));
    TDBXTransaction *t = m.IniciaTransaccion();
    QString ustError;
    bool bien = EjecutaScriptNuevaBD(m, pFilas, pFamilia, FiltrosSP3());
    if (!bien)
        ustError = sink.Contenidos().join(QLatin1Char('\n'));
    else if (pDespues)
        bien = QZCapturaError(ustError, [&] { pDespues(m); });
    m.TerminaTransaccion(t, bien);
    m.CierraConexiones();
    if (!bien)
        throw EQZError(ustError);
}

} // namespace

void TBaseNivel::Abre(TfrmModDatos &pModDatos) const
{
    QString ustError;
    if (!pModDatos.AbreConx(acceso.servidor, acceso.base, acceso.usuario, acceso.clave, acceso.motor, ustError))
        throw EQZError(ustError);
}

int NivelMaximo(TTipoPadre pFamilia) { return Familia(pFamilia).maximo; }

TListaScript FiltraFilasNivel(TTipoPadre pFamilia, const TListaScript &pFilas, int pintNivel)
{
    const TNivel n{Familia(pFamilia), pintNivel};
    TListaScript r;
    for (const QString &s : Sentencias(pFilas)) {
        const QString f = FiltraSentencia(n, s);
        if (!f.isEmpty())
            r << f << QStringLiteral("GO");
    }
    return r;
}

std::unique_ptr<TBaseNivel> CreaBaseNivel(TTipoPadre pFamilia, int pintMotor, int pintNivel)
{
    const TFamiliaNivel &f = Familia(pFamilia);
    if (pintNivel < 0 || pintNivel > f.maximo)
        throw EQZError(QStringLiteral("Nivel %1 fuera de 0 a %2").arg(pintNivel).arg(f.maximo));
    TListaScript estructura, filas;
    ScriptNuevo(pFamilia, pintMotor, estructura, filas);
    auto b = BaseVacia(pintMotor);
    CorreScript(*b, pFamilia, LineasEstructuraNivel(f.nombre, pintNivel, pintMotor != INT_PRV_BD_FIREBI),
                FiltraFilasNivel(pFamilia, filas, pintNivel),
                [&](TfrmModDatos &m) { DeshaceFilas(m, pFamilia, pintNivel); });
    return b;
}

std::unique_ptr<TBaseNivel> CreaBaseNueva(TTipoPadre pFamilia, int pintMotor)
{
    TListaScript estructura, filas;
    ScriptNuevo(pFamilia, pintMotor, estructura, filas);
    auto b = BaseVacia(pintMotor);
    CorreScript(*b, pFamilia, estructura, filas);
    return b;
}

QList<TCambioPaquete> CambiosPaquetes(TTipoPadre pFamilia)
{
    const TFamiliaNivel &f = Familia(pFamilia);
    QList<TCambioPaquete> r;
    for (int i = 0; i < f.ndeltas; ++i) {
        const TDeltaNivel &d = f.deltas[i];
        r.append({d.paquete, QLatin1String(d.clase), QLatin1String(d.tabla), QLatin1String(d.columna),
                  QString::fromLatin1(d.anterior), QString::fromLatin1(d.condicion)});
    }
    return r;
}

QStringList TablasConFilasDePaquetes(TTipoPadre pFamilia)
{
    QSet<QString> s;
    switch (pFamilia) {
    case fQZ:
        s << QStringLiteral("SP_QZ") << QStringLiteral("SIS_TABLA_FOLIOS");
        break;
    case fVrbQZ:
        s << QStringLiteral("SP_SOLICITUDES") << QStringLiteral("SIS_TABLA_FOLIOS");
        break;
    default:
        s << QStringLiteral("SP_KEB");
        break;
    }
    for (const TCambioPaquete &c : CambiosPaquetes(pFamilia))
        if (c.clase == QLatin1String("rows"))
            s << c.tabla;
    QStringList r(s.begin(), s.end());
    r.sort();
    return r;
}
