#include "ScriptPrueba.h"
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include "QZError.h"
#include "QZPruebas.h"
#include "QZTablaPrueba.h"
#include "QZSettings.h"
#include "modFiltrosSP3.h"
#include "modScriptsQZ.h"

QStringList SentenciasScript(const QStringList &plstLineas)
{
    QStringList lstSentencias;
    QString ustSentencia;
    bool bolAbierta = false;
    auto cierra = [&]() {
        QString ustTexto = ustSentencia;
        const int intComentario = ustTexto.indexOf(QLatin1String("--"));
        if (intComentario >= 0)
            ustTexto.truncate(intComentario);
        if (ustTexto.contains(QLatin1String("SIS_RUT_STAT")))
            ustTexto = ustTexto.trimmed();
        if (!ustTexto.trimmed().isEmpty())
            lstSentencias << ustTexto;
        ustSentencia.clear();
        bolAbierta = false;
    };
    for (const QString &ustLinea : plstLineas) {
        const QString ustRecortada = ustLinea.trimmed();
        const int intPuntoComa = ustLinea.indexOf(QLatin1Char(';'));
        if (!bolAbierta) {
            if (intPuntoComa >= 0 && intPuntoComa == ustLinea.size() - 1) {
                ustSentencia = ustLinea.left(intPuntoComa);
                cierra();
                continue;
            }
            if (ustRecortada.isEmpty() || ustLinea.contains(QLatin1String("commit"))
                || ustRecortada.startsWith(QLatin1String("/*")) || ustRecortada.startsWith(QLatin1String("--")))
                continue;
            ustSentencia = ustLinea;
            bolAbierta = true;
            continue;
        }
        if (ustRecortada.compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0) {
            cierra();
        } else if (intPuntoComa >= 0) {
            ustSentencia += ustLinea.left(intPuntoComa);
            cierra();
        } else if (!ustRecortada.isEmpty() && !ustRecortada.startsWith(QLatin1String("/*"))) {
            ustSentencia += QLatin1Char(' ') + ustLinea;
        }
    }
    return lstSentencias;
}

namespace {

QString TipoMotor(const QString &pustTipo, bool pbolMariaDB)
{
    const QString ustArgs = pustTipo.section(QLatin1Char('('), 1).chopped(1);
    if (pustTipo.startsWith(QLatin1String("numeric")))
        return pbolMariaDB ? QStringLiteral("numeric(%1)").arg(ustArgs.contains(QLatin1Char(',')) ? ustArgs : ustArgs + QStringLiteral(",0"))
                           : QStringLiteral("NUMERIC(%1)").arg(ustArgs);
    if (pustTipo.startsWith(QLatin1String("text")))
        return (pbolMariaDB ? QStringLiteral("varchar(%1)") : QStringLiteral("VARCHAR(%1)")).arg(ustArgs);
    if (pustTipo == QLatin1String("datetime"))
        return pbolMariaDB ? QStringLiteral("datetime") : QStringLiteral("TIMESTAMP");
    if (pustTipo == QLatin1String("blob"))
        return pbolMariaDB ? QStringLiteral("longblob") : QStringLiteral("BLOB");
    throw EQZError(QStringLiteral("Tipo desconocido: ") + pustTipo);
}

} // namespace

void CreaTablasFilasQZ(QSqlDatabase &pdb, bool pbolMariaDB)
{
    for (const QStringList &f : LeeTablaPrueba(QStringLiteral("dbcreate/tests/data/tablas_filas_qz.tsv"))) {
        const QStringList lstLlave = f[1].split(QLatin1Char(','), Qt::SkipEmptyParts);
        QStringList lstColumnas;
        for (const QString &ustColumna : f[2].split(QLatin1Char(';'))) {
            const QStringList c = ustColumna.split(QLatin1Char(' '));
            const bool bolNoNulo = c.size() > 2 || lstLlave.contains(c[0]);
            lstColumnas << c[0] + QLatin1Char(' ') + TipoMotor(c[1], pbolMariaDB)
                               + (bolNoNulo ? QStringLiteral(" not null") : QString());
        }
        if (!lstLlave.isEmpty())
            lstColumnas << QStringLiteral("primary key (%1)").arg(lstLlave.join(QStringLiteral(", ")));
        QSqlQuery q(pdb);
        if (!q.exec(QStringLiteral("create table %1 (%2)").arg(f[0], lstColumnas.join(QStringLiteral(", ")))))
            throw EQZError(f[0] + QStringLiteral(": ") + q.lastError().text());
    }
}

bool EjecutaSentencias(QSqlDatabase &pdb, const QStringList &plstSentencias, bool pbolMariaDB, QString &pustError)
{
    pustError.clear();
    if (!pdb.transaction()) {
        pustError = pdb.lastError().text();
        return false;
    }
    int intFiltros = 0;
    for (QString ustSentencia : plstSentencias) {
        if (pbolMariaDB)
            ustSentencia.replace(QLatin1String("\\"), QLatin1String("\\\\"));
        QSqlQuery q(pdb);
        bool bolBien;
        if (ustSentencia.contains(QLatin1String(":filtro"))) {
            bolBien = q.prepare(ustSentencia);
            if (bolBien) {
                q.bindValue(QStringLiteral(":filtro"), FiltroSP3ParaSentencia(intFiltros++));
                bolBien = q.exec();
            }
        } else {
            bolBien = q.exec(ustSentencia);
        }
        if (!bolBien) {
            pustError = ustSentencia + QStringLiteral("\n") + q.lastError().text();
            pdb.rollback();
            return false;
        }
    }
    if (!pdb.commit()) {
        pustError = pdb.lastError().text();
        return false;
    }
    return true;
}

TAjustesPrueba::TAjustesPrueba(const QString &pustContrasenia, bool pbolConClave)
    : FustRuta(QDir::temp().filePath(QStringLiteral("qz_ajustes_%1.ini").arg(QUuid::createUuid().toString(QUuid::Id128)))),
      FustAnterior(TQZInstalacion::RutaArchivo())
{
    {
        QSettings s(FustRuta, QSettings::IniFormat);
        if (pbolConClave)
            s.setValue(QString::fromLatin1(CLAVE_CONTRASENIA_ADMIN_QZ), pustContrasenia);
        else
            s.setValue(QStringLiteral("Otra/Clave"), 1);
    }
    TQZInstalacion::AsignaRutaArchivo(FustRuta);
}

TAjustesPrueba::~TAjustesPrueba()
{
    TQZInstalacion::AsignaRutaArchivo(FustAnterior);
    QFile::remove(FustRuta);
}
