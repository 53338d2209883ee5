// Each engine that the tests use takes UTF-8 text, a date-time, a NULL and a blob
// through bound parameters and gives them back equal.
#include <gtest/gtest.h>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "QZError.h"
#include "QZPruebas.h"

namespace {
struct TMotor
{
    // These type names go straight into the CREATE TABLE text, so each must be valid SQL for the
    // engine under test.
    const char *nombre;
    const char *tipoTexto;
    const char *tipoFecha;
    const char *tipoBlob;
};

// Needs an open database without a PRUEBA table. It returns void because a failed ASSERT_ leaves
// the function with a plain return.
void Redondea(QSqlDatabase &db, const TMotor &m)
{
    QSqlQuery q(db);
    // %1 occurs twice, so TEXTO and NULO get the same type.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE PRUEBA (ID INTEGER NOT NULL PRIMARY KEY, TEXTO %1, FECHA %2, "
                                      "NULO %1, DATOS %3)")
                           .arg(QLatin1String(m.tipoTexto), QLatin1String(m.tipoFecha), QLatin1String(m.tipoBlob))))
        << q.lastError().text().toStdString();
    const QString texto = QStringLiteral("Año ñ");
    // Whole seconds only, so a column type that keeps no fractions still compares equal.
    const QDateTime fecha(QDate(2009, 3, 5), QTime(13, 45, 10));
    QByteArray blob;
    // 70000 bytes run through all 256 byte values, zero included, and pass the 65,535 byte mark.
    for (int i = 0; i < 70000; ++i)
        blob.append(static_cast<char>(i % 256));

    ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO PRUEBA (ID, TEXTO, FECHA, NULO, DATOS) VALUES (?, ?, ?, ?, ?)")));
    q.addBindValue(1);
    q.addBindValue(texto);
    q.addBindValue(fecha);
    // A null QVariant that still carries the string type, so the bound NULL is typed.
    q.addBindValue(QVariant(QMetaType(QMetaType::QString)));
    q.addBindValue(blob);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

    QSqlQuery s(db);
    ASSERT_TRUE(s.exec(QStringLiteral("SELECT TEXTO, FECHA, NULO, DATOS FROM PRUEBA WHERE ID = 1")))
        << s.lastError().text().toStdString();
    ASSERT_TRUE(s.next());
    EXPECT_EQ(s.value(0).toString(), texto);
    EXPECT_EQ(s.value(1).toDateTime(), fecha);
    EXPECT_TRUE(s.value(2).isNull());
    EXPECT_EQ(s.value(3).toByteArray(), blob);
}
} // namespace

TEST(Motores, FirebirdEmbebido)
{
    TFbTemporal fb;
    // Declared after fb, so this handle is destroyed before the temporary database.
    QSqlDatabase db = fb.Db();
    Redondea(db, {"fb", "VARCHAR(50)", "TIMESTAMP", "BLOB SUB_TYPE 0"});
}

TEST(Motores, FirebirdServidor)
{
    TFbServidorTemporal fb(QStringLiteral("humo.fdb"));
    QSqlDatabase db = fb.Db();
    Redondea(db, {"fbsrv", "VARCHAR(50)", "TIMESTAMP", "BLOB SUB_TYPE 0"});
}

TEST(Motores, FirebirdServidorRechazaContraseniaErronea)
{
    TFbServidorTemporal fb(QStringLiteral("clave.fdb"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), NombreConexionUnico(QStringLiteral("mal")));
    // Database and user are the real ones; the password is what differs, so a refused open points
    // to it.
    db.setDatabaseName(fb.Nombre());
    db.setUserName(fb.Servidor().user);
    db.setPassword(QStringLiteral("no-es-la-clave"));
    EXPECT_FALSE(db.open());
}

TEST(Motores, MariaDB)
{
    TMariaTemporal maria(QStringLiteral("humo"));
    QSqlDatabase db = maria.Db();
    // LONGBLOB because a plain BLOB column ends at 65,535 bytes, less than the test data.
    Redondea(db, {"maria", "VARCHAR(50)", "DATETIME", "LONGBLOB"});
}
