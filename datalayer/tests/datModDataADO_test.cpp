#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "QZError.h"
#include "QZOrigenPrueba.h"
#include "QZPruebas.h"
#include "QZPruebasRecordsetADO.h"
#include "QZSettings.h"
#include "datModDataADO.h"
#include "datModDatosLogIn.h"

namespace {

const QByteArray FOTO("\x89PNG\r\n\x1a\n\x00\x01\x02\xFF", 12);

const QList<TColumnaJet> COLS_TIPO{{QStringLiteral("Id_EquipmentType"), TTipoJet::Entero},
                                   {QStringLiteral("Id_Language"), TTipoJet::Texto, 2},
                                   {QStringLiteral("Description"), TTipoJet::Texto, 50},
                                   {QStringLiteral("Active"), TTipoJet::SiNo},
                                   {QStringLiteral("CreatedDate"), TTipoJet::FechaHora},
                                   {QStringLiteral("Picture"), TTipoJet::Binario},
                                   {QStringLiteral("Notes"), TTipoJet::Memo},
                                   {QStringLiteral("Cost"), TTipoJet::Doble}};

const QDateTime FECHA(QDate(2009, 3, 5), QTime(12, 0));

QList<QVariantList> FilasTipo()
{
    return {{1, QStringLiteral("ES"), QStringLiteral("Bomba"), true, 39877.5, FOTO, QStringLiteral("007"), 2.5},
            {2, QStringLiteral("es"), QStringLiteral("Motor"), false, FECHA.addDays(1), QVariant(), QVariant(), 0.0},
            {3, QStringLiteral("EN"), QStringLiteral("Pump"), true, FECHA, QVariant(), QStringLiteral("x"), 1.0},
            {0, QStringLiteral("ES"), QStringLiteral("Ninguno"), false, QVariant(), QVariant(), QVariant(), QVariant()},
            {4, QStringLiteral("PT"), QStringLiteral("Bomba PT"), true, FECHA, QVariant(), QVariant(), 3.0}};
}

// History rows and their extra rows, as the non-routine migration joins them.
const QList<TColumnaJet> COLS_HIST{{QStringLiteral("Id_History_OtherTask"), TTipoJet::Entero},
                                   {QStringLiteral("Id_OtherTaskToDo"), TTipoJet::Entero}};
const QList<TColumnaJet> COLS_EXTRA{{QStringLiteral("Id_History_OtherTask"), TTipoJet::Entero},
                                    {QStringLiteral("Id_OtherTaskToDo"), TTipoJet::Entero},
                                    {QStringLiteral("StatusTask"), TTipoJet::Entero}};

// A small old database in the staged form, or in a server's form (ISO date texts, bits 1/0).
QString CreaOrigen(const QString &pustRuta, bool pbolFormaServidor)
{
    const QString cn = NombreConexionUnico(QStringLiteral("origen"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cn);
        db.setDatabaseName(pustRuta);
        EXPECT_TRUE(db.open());
        if (pbolFormaServidor) {
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Cat_EquipmentType (Id_EquipmentType INTEGER, Id_Language "
                                              "NVARCHAR(2) COLLATE NOCASE, Description NVARCHAR(50), Active BIT, "
                                              "CreatedDate DATETIME, Picture VARBINARY, Notes NTEXT, Cost FLOAT)")));
            for (const QVariantList &f : FilasTipo()) {
                EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO Cat_EquipmentType VALUES (?,?,?,?,?,?,?,?)")));
                for (int i = 0; i < f.size(); ++i) {
                    QVariant v = f[i];
                    if (i == 3)
                        v = v.toBool() ? 1 : 0;
                    else if (i == 4 && !v.isNull())
                        v = (v.typeId() == QMetaType::Double ? TDateTimeAQDateTime(v.toDouble()) : v.toDateTime())
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                    q.addBindValue(v);
                }
                EXPECT_TRUE(q.exec());
            }
        } else {
            TFormaPreparadaJet::CreaTabla(db, QStringLiteral("Cat_EquipmentType"), COLS_TIPO);
            for (const QVariantList &f : FilasTipo())
                TFormaPreparadaJet::InsertaFila(db, QStringLiteral("Cat_EquipmentType"), COLS_TIPO, f);
        }
        TFormaPreparadaJet::CreaTabla(db, QStringLiteral("History_OtherTask"), COLS_HIST);
        TFormaPreparadaJet::CreaTabla(db, QStringLiteral("History_OtherTask_Extra"), COLS_EXTRA);
        for (const QVariantList &f : QList<QVariantList>{{10, 100}, {11, 100}, {12, 200}})
            TFormaPreparadaJet::InsertaFila(db, QStringLiteral("History_OtherTask"), COLS_HIST, f);
        // 50: the task's extra row without history id; 51: the extra row of history 11.
        for (const QVariantList &f : QList<QVariantList>{{QVariant(), 100, 50}, {11, 100, 51}, {99, 300, 52}})
            TFormaPreparadaJet::InsertaFila(db, QStringLiteral("History_OtherTask_Extra"), COLS_EXTRA, f);
        db.close();
    }
    QSqlDatabase::removeDatabase(cn);
    return pustRuta;
}


TConnectionParams ParamsServidor(int pintProveedor)
{
    TConnectionParams p;
    p.Proveedor = pintProveedor;
    p.Provider = RegresaOLEProvider(pintProveedor);
    p.Data_Source = QStringLiteral("srv\\QZ");
    p.Ini_Catalog = QStringLiteral("QZ9");
    p.User_ID = QStringLiteral("sa");
    p.Password = QStringLiteral("s3cr;et}");
    return p;
}

// Installation settings of the test's own, for the ODBC driver names.
class TInstalacionPrueba
{
public:
    TInstalacionPrueba(const QByteArray &pSQLServer, const QByteArray &pOracle)
    {
        QFile f(FDir.filePath(QStringLiteral("QZInstalacion.ini")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[ODBC]\nControladorSQLServer=" + pSQLServer + "\nControladorOracle=" + pOracle + "\n");
        f.close();
        TQZInstalacion::AsignaRutaArchivo(f.fileName());
    }
    ~TInstalacionPrueba() { TQZInstalacion::AsignaRutaArchivo({}); }

private:
    QTemporaryDir FDir;
};

QList<qint64> Ids(TQZDataSet *d, const QString &pustCampo)
{
    QList<qint64> r;
    for (d->First(); !d->Eof(); d->Next())
        r << d->Valor(pustCampo).toLongLong();
    return r;
}

TEST(DataADOTexto, ConnectionStringsAndDateLiterals)
{
    QTemporaryDir dir;
    const QString mdb = dir.filePath(QStringLiteral("PLANTA.Q91"));
    QFile(mdb).open(QIODevice::WriteOnly);
    TConnectionParams jet = ParamsAccessPrueba(mdb);
    jet.Password = QStringLiteral("pw");
    EXPECT_EQ(Crea_ConnectionString(jet),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=%1;Jet OLEDB:Database Password=pw;").arg(mdb));
    EXPECT_EQ(Crea_ConnectionString(ParamsServidor(0)),
              QStringLiteral("Provider=SQLOLEDB.1;Password=s3cr;et};Persist Security Info=True;User ID=sa;Initial Catalog=QZ9;Data Source=srv\\QZ;"));
    EXPECT_EQ(Crea_ConnectionString(ParamsServidor(5)),
              QStringLiteral("Provider=OraOLEDB.Oracle.1;Password=s3cr;et};Persist Security Info=True;User ID=sa;"
                             "Extended Properties=\"plsqlrset=1\";Data Source=srv\\QZ;OPTION=35;SPPrmsLOB=True;FetchSize=40;"));
    EXPECT_TRUE(Crea_ConnectionString(ParamsServidor(2)).isEmpty());
    EXPECT_TRUE(Crea_ConnectionString(ParamsAccessPrueba(dir.filePath(QStringLiteral("falta.Q91")))).isEmpty());
    EXPECT_EQ(RegresaOLEProvider(1), QString());

    const TDateTime d = QDateTimeATDateTime(FECHA);
    EXPECT_EQ(TdatModDataADO::SQLFecha(d, 0), QStringLiteral("CONVERT(DATETIME,'2009-03-05',102)"));
    EXPECT_EQ(TdatModDataADO::SQLFecha(d, 5), QStringLiteral("TO_Date('2009-03-05', 'yyyy-mm-dd')"));
    EXPECT_EQ(TdatModDataADO::SQLFecha(d, 3), QStringLiteral("39877"));
    EXPECT_EQ(TdatModDataADO::SQLFecha(d, 2), QString());
}

TEST(DataADOTexto, MissingAccessFileOpensNothing)
{
    QTemporaryDir dir;
    TdatModDataADO ado;
    QString error;
    EXPECT_FALSE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(dir.filePath(QStringLiteral("falta.Q91"))), error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(ado.AdoCn.Connected());
    EXPECT_TRUE(ado.SentenciasGrabadas().isEmpty());
    // Not connected: false or Null, the text left alone.
    error = QStringLiteral("previo");
    EXPECT_FALSE(ado.ObtieneDatosADO(QStringLiteral("T"), error, {}));
    EXPECT_FALSE(ado.EjecutaSQL(QStringLiteral("DELETE FROM T"), error));
    EXPECT_TRUE(ado.ConsultaDatoADO(QStringLiteral("SELECT 1"), error).isNull());
    EXPECT_EQ(error, QStringLiteral("previo"));
}

TEST(DataADOTexto, ServersAreRecordedAsOdbcTextWithThePasswordMasked)
{
    struct Caso { int proveedor; const char *cadena; };
    const Caso casos[] = {
        {0, "DRIVER={FreeTDS};SERVER={srv\\QZ};DATABASE={QZ9};UID={sa};PWD={****};TDS_Version=7.4;ClientCharset=UTF-8"},
        {5, "DRIVER={Oracle ODBC};DBQ={srv\\QZ};UID={sa};PWD={****}"}};
    TInstalacionPrueba instalacion("FreeTDS", "Oracle ODBC");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.proveedor);
        TdatModDataADO ado;
        ado.ActivaGrabacion();
        ado.GuionFilas(QStringLiteral("FROM ConexionesExternas"), {QStringLiteral("Id"), QStringLiteral("Activo")},
                       {{7, true}});
        ado.GuionError(QStringLiteral("^DELETE"), QStringLiteral("permiso denegado"));
        QString error;
        ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsServidor(c.proveedor), error)) << error.toStdString();
        EXPECT_EQ(ado.CadenaODBC(), QString::fromLatin1(c.cadena));
        EXPECT_FALSE(ado.SentenciasGrabadas().join(u'\n').contains(QStringLiteral("s3cr")));
        ASSERT_TRUE(ado.ObtieneDatosADO(QStringLiteral("ConexionesExternas"), error, QStringLiteral(" (Aplicacion = 2)")));
        EXPECT_EQ(ado.SentenciasGrabadas().last(), QStringLiteral("SELECT * FROM ConexionesExternas WHERE  (Aplicacion = 2)"));
        EXPECT_EQ(ado.CargaTablaADO.Datos()->Valor(QStringLiteral("Id")), QVariant(qint64(7)));
        EXPECT_TRUE(ado.EjecutaSQL(QStringLiteral("UPDATE OPCION SET VALOR = 1"), error));
        EXPECT_FALSE(ado.EjecutaSQL(QStringLiteral("DELETE FROM OPCION"), error));
        EXPECT_EQ(error, QStringLiteral("permiso denegado"));
        EXPECT_TRUE(ado.ConsultaDatoADO(QStringLiteral("SELECT X FROM Y"), error).isNull());
    }
}

class DataADO : public ::testing::Test
{
protected:
    QTemporaryDir FDir;
    TdatModDataADO ado;
    QString error;

    void AbreAccess(const QString &pustDataSource)
    {
        ASSERT_TRUE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(pustDataSource), error)) << error.toStdString();
        ASSERT_EQ(ado.AdoCn.Proveedor(), INT_PRV_ADO_ACCESS);
    }
    // The reads every back end must answer alike.
    void CompruebaLecturas()
    {
        ASSERT_TRUE(ado.ObtieneDatosADO(QStringLiteral("Cat_EquipmentType"), error,
                                        QStringLiteral("(Id_EquipmentType > 0) AND (Id_Language IN ('ES', 'PT'))")))
            << error.toStdString();
        TQZDataSet *d = ado.CargaTablaADO.Datos();
        EXPECT_EQ(Ids(d, QStringLiteral("Id_EquipmentType")), (QList<qint64>{1, 2, 4}));
        d->First();
        EXPECT_EQ(d->Valor(QStringLiteral("Id_EquipmentType")), QVariant(qint64(1)));
        EXPECT_EQ(d->Valor(QStringLiteral("Active")), QVariant(true));
        EXPECT_EQ(d->Valor(QStringLiteral("CreatedDate")), QVariant(FECHA));
        EXPECT_EQ(d->Valor(QStringLiteral("Picture")), QVariant(FOTO));
        EXPECT_EQ(d->Valor(QStringLiteral("Notes")), QVariant(QStringLiteral("007")));
        EXPECT_EQ(d->Valor(QStringLiteral("Cost")), QVariant(2.5));
        d->Next();
        EXPECT_EQ(d->Valor(QStringLiteral("Id_Language")), QVariant(QStringLiteral("es")));
        EXPECT_EQ(d->Valor(QStringLiteral("Active")), QVariant(false));
        EXPECT_TRUE(d->Valor(QStringLiteral("Picture")).isNull());
        EXPECT_TRUE(d->Valor(QStringLiteral("Notes")).isNull());

        // The migration's history join: a LEFT JOIN with OR in its ON.
        ASSERT_TRUE(ado.ConsultaDatosADO(
            QStringLiteral("SELECT History_OtherTask.Id_History_OtherTask, History_OtherTask_Extra.StatusTask FROM "
                           "(History_OtherTask LEFT JOIN History_OtherTask_Extra ON ((History_OtherTask_Extra.Id_OtherTaskToDo "
                           "= History_OtherTask.Id_OtherTaskToDo) AND (History_OtherTask_Extra.Id_History_OtherTask IS NULL)) "
                           "OR (History_OtherTask_Extra.Id_History_OtherTask = History_OtherTask.Id_History_OtherTask)) "
                           "ORDER BY History_OtherTask.Id_History_OtherTask, History_OtherTask_Extra.StatusTask"),
            error))
            << error.toStdString();
        QList<QPair<qint64, QVariant>> filas;
        TQZDataSet *c = ado.ConsultaADO.Datos();
        for (c->First(); !c->Eof(); c->Next())
            filas.append({c->Valor(0).toLongLong(), c->Valor(1)});
        const QList<QPair<qint64, QVariant>> esperadas{{10, qint64(50)}, {11, qint64(50)}, {11, qint64(51)}, {12, QVariant()}};
        EXPECT_EQ(filas, esperadas);
        ASSERT_TRUE(ado.ConsultaDatosADO(QStringLiteral("SELECT Id_History_OtherTask FROM History_OtherTask WHERE "
                                                        "Id_History_OtherTask NOT IN (SELECT Id_History_OtherTask FROM "
                                                        "History_OtherTask_Extra WHERE Id_History_OtherTask IS NOT NULL) "
                                                        "ORDER BY Id_History_OtherTask DESC"),
                                         error));
        EXPECT_EQ(Ids(ado.ConsultaADO.Datos(), QStringLiteral("Id_History_OtherTask")), (QList<qint64>{12, 10}));
    }
};

TEST_F(DataADO, StagedAccessFileAnswersTheMigrationsReads)
{
    const QString archivo = CreaOrigen(FDir.filePath(QStringLiteral("PLANTA.Q91")), false);
    // A Windows path, another case.
    AbreAccess(QDir::toNativeSeparators(FDir.path()) + QStringLiteral("\\planta.q91"));
    CompruebaLecturas();

    // The pictures live in the file whose name ends in 2; the migration switches back and forth.
    QString imagenes = FDir.filePath(QStringLiteral("PLANTA.Q92"));
    {
        const QString cn = NombreConexionUnico(QStringLiteral("imagenes"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), cn);
            db.setDatabaseName(imagenes);
            ASSERT_TRUE(db.open());
            const QList<TColumnaJet> cols{{QStringLiteral("Id_Picture"), TTipoJet::Entero},
                                          {QStringLiteral("Picture"), TTipoJet::Binario}};
            TFormaPreparadaJet::CreaTabla(db, QStringLiteral("Pictures"), cols);
            TFormaPreparadaJet::InsertaFila(db, QStringLiteral("Pictures"), cols, {1, FOTO});
        }
        QSqlDatabase::removeDatabase(cn);
    }
    for (const QString &a : {imagenes, archivo, imagenes}) {
        AbreAccess(a);
        const bool esImagenes = a == imagenes;
        EXPECT_EQ(ado.ConsultaDatoADO(esImagenes ? QStringLiteral("SELECT Picture FROM Pictures")
                                                 : QStringLiteral("SELECT COUNT(*) FROM Cat_EquipmentType"),
                                      error),
                  esImagenes ? QVariant(FOTO) : QVariant(qint64(5)));
    }
    // Libmdb cannot write the old file: statements are refused, not half done.
    EXPECT_FALSE(ado.EjecutaSQL(QStringLiteral("UPDATE OPCION SET VALOR = '20090305'"), error));
    EXPECT_EQ(error, QStringLiteral("No es posible modificar una base de datos de Access desde este sistema."));
}

TEST_F(DataADO, ServerFormThroughOdbcGivesTheSameValues)
{
    // SQLite's ODBC driver takes no braced values: the text is given as it wants it.
    ado.AsignaCadenaODBC(QStringLiteral("DRIVER={SQLite3};DATABASE=")
                         + CreaOrigen(FDir.filePath(QStringLiteral("servidor.db")), true));
    const bool abierta = ado.Abre_BaseDatos(ado.AdoCn, ParamsServidor(INT_PRV_ADO_SQLSRV), error);
    ASSERT_TRUE(abierta) << error.toStdString();
    ASSERT_EQ(ado.AdoCn.Proveedor(), INT_PRV_ADO_SQLSRV);
    CompruebaLecturas();
}

TEST_F(DataADO, SingleValuesAndClones)
{
    AbreAccess(CreaOrigen(FDir.filePath(QStringLiteral("PLANTA.Q91")), false));
    EXPECT_TRUE(ado.GetValor(QStringLiteral("Cat_EquipmentType"), QStringLiteral("Description"),
                             QStringLiteral("Id_EquipmentType = 77"))
                    .isNull());
    EXPECT_EQ(ado.GetValor(QStringLiteral("Cat_EquipmentType"), QStringLiteral("Description"),
                           QStringLiteral("Id_EquipmentType = 3")),
              QVariant(QStringLiteral("Pump")));
    EXPECT_TRUE(ado.ConsultaDatoADO(QStringLiteral("SELECT Description FROM Cat_EquipmentType WHERE Id_EquipmentType = 77"), error).isNull());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(ado.ConsultaDatoADO(QStringLiteral("SELECT COUNT(*) FROM Cat_EquipmentType"), error), QVariant(qint64(5)));
    try {
        ado.GetValor(QStringLiteral("NoExiste"), QStringLiteral("X"), {});
        ADD_FAILURE() << "no error";
    } catch (const EQZError &e) {
        EXPECT_TRUE(e.Mensaje().contains(QStringLiteral("NoExiste"))) << e.Mensaje().toStdString();
    }
    EXPECT_TRUE(ado.ExiteRegistro(QStringLiteral("Cat_EquipmentType"), QStringLiteral("Description"),
                                  QStringLiteral("Id_Language = 'pt'")));
    EXPECT_FALSE(ado.ExiteRegistro(QStringLiteral("Cat_EquipmentType"), QStringLiteral("Description"),
                                   QStringLiteral("Id_Language = 'FR'")));
    EXPECT_FALSE(ado.ExiteRegistro(QStringLiteral("NoExiste"), QStringLiteral("X"), {}));

    // ADO's Clone and Filter: the reader keeps its cursor while the query is filtered.
    ASSERT_TRUE(ado.ConsultaDatosADO(QStringLiteral("SELECT * FROM Cat_EquipmentType ORDER BY Id_EquipmentType"), error));
    ado.CargaTablaADO.Clone(ado.ConsultaADO);
    TQZDataSet *lector = ado.CargaTablaADO.Datos();
    lector->Last();
    ado.ConsultaADO.AsignaFilter([](const TQZDataSet &d) { return d.Valor(QStringLiteral("Active")).toBool(); });
    ado.ConsultaADO.AsignaFiltered(true);
    EXPECT_EQ(Ids(ado.ConsultaADO.Datos(), QStringLiteral("Id_EquipmentType")), (QList<qint64>{1, 3, 4}));
    EXPECT_EQ(lector->Valor(QStringLiteral("Id_EquipmentType")), QVariant(qint64(4)));
    EXPECT_EQ(lector->RecordCount(), 5);
    auto cursor = ado.CargaTablaADO.CreaClon();
    cursor->AsignaFiltro([](const TQZDataSet &d) { return d.Valor(QStringLiteral("Id_EquipmentType")).toInt() == 2; });
    ASSERT_EQ(cursor->RecordCount(), 1);
    EXPECT_EQ(lector->Valor(QStringLiteral("Id_EquipmentType")), QVariant(qint64(4)));
    ado.ConsultaADO.AsignaFiltered(false);
    EXPECT_EQ(ado.ConsultaADO.Datos()->RecordCount(), 5);
}

TEST_F(DataADO, AFileThatIsNotAnAccessDatabaseIsNamed)
{
    const QString archivo = FDir.filePath(QStringLiteral("NOTAS.Q91"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(ado.Abre_BaseDatos(ado.AdoCn, ParamsAccessPrueba(archivo), error));
    EXPECT_EQ(error, QStringLiteral("El archivo %1 no es una base de datos de Access.").arg(archivo));
    EXPECT_FALSE(ado.AdoCn.Connected());
}

class AccesosViejos : public ::testing::Test
{
protected:
    QTemporaryDir FDir;
    QString Conexion()
    {
        QDir(FDir.path()).mkpath(QStringLiteral("conexion"));
        return FDir.filePath(QStringLiteral("conexion"));
    }
};

TEST_F(AccesosViejos, NoConexionFolderGivesNone)
{
    TdatModDataADO ado;
    EXPECT_EQ(ado.CargaAccesosAdo(fQZ, FDir.path(), fMigraQZ), nullptr);
    Conexion();
    EXPECT_EQ(ado.CargaAccesosAdo(fQZ, FDir.path(), fMigraQZ), nullptr);
    EscribeArchivoAccesoADO(Conexion() + QStringLiteral("/a.yq9"), TFormaRecordset::Binaria, QStringLiteral("A"), 3,
                            QStringLiteral("x.Q91"), {}, {}, {}, {});
    EXPECT_EQ(ado.CargaAccesosAdo(fVrbQZ, FDir.path(), fMigraQZ), nullptr);
    EXPECT_EQ(ado.CargaAccesosAdo(fKEB, FDir.path(), fMigraKEB), nullptr);
}

TEST_F(AccesosViejos, FilesOfBothFormsInNameOrder)
{
    const QString c = Conexion();
    EscribeArchivoAccesoADO(c + QStringLiteral("/b_sql.YQ9"), TFormaRecordset::XML, QStringLiteral("Servidor"), 0,
                            QStringLiteral("srv01"), QStringLiteral("QZPLANTA"), QStringLiteral("sa"), QStringLiteral("pw"),
                            QStringLiteral("{C1}"));
    EscribeArchivoAccesoADO(c + QStringLiteral("/a_planta.yq9"), TFormaRecordset::Binaria, QStringLiteral("Planta"), 3,
                            QStringLiteral("C:\\QZ9\\Datos\\PLANTA.Q91"), {}, QStringLiteral("Admin"), {}, {});
    EscribeArchivoAccesoADO(c + QStringLiteral("/c_ora.yq9"), TFormaRecordset::Binaria, QStringLiteral("Oracle"), 5,
                            QStringLiteral("ORCL"), QStringLiteral("QZ"), QStringLiteral("qz"), {}, {});
    EscribeArchivoAccesoADO(c + QStringLiteral("/d_mdb.yq9"), TFormaRecordset::XML, QStringLiteral("Mdb"), 3,
                            QStringLiteral("D:\\Viejo\\datos.mdb"), {}, {}, {}, {});
    EscribeArchivoAccesoADO(c + QStringLiteral("/e_otro.ykb"), TFormaRecordset::XML, QStringLiteral("Inventario"), 3,
                            QStringLiteral("INV.K01"), {}, {}, {}, {});

    TdatModDatosLogIn login;
    bool muestra = false;
    QString error;
    TQZDataSet *l = login.CargaAccesos(fQZ, FDir.path(), muestra, error, fMigraQZ);
    ASSERT_NE(l, nullptr) << error.toStdString();
    ASSERT_EQ(l->Campos().size(), 13);
    ASSERT_EQ(l->RecordCount(), 4);
    EXPECT_EQ(l->RecNo(), 1);
    struct Fila { const char *desc; qint64 prov; const char *bd; const char *ole; const char *archivo; };
    const Fila esperadas[] = {{"Planta", 3, "PLANTA", "Microsoft.Jet.OLEDB.4.0", "a_planta.yq9"},
                              {"Servidor", 0, "QZPLANTA", "SQLOLEDB.1", "b_sql.YQ9"},
                              {"Oracle", 5, "QZ", "OraOLEDB.Oracle.1", "c_ora.yq9"},
                              {"Mdb", 3, "datos.mdb", "Microsoft.Jet.OLEDB.4.0", "d_mdb.yq9"}};
    for (const Fila &e : esperadas) {
        SCOPED_TRACE(e.desc);
        EXPECT_EQ(l->Valor(QStringLiteral("Descripcion")).toString(), QString::fromUtf8(e.desc));
        EXPECT_EQ(l->Valor(QStringLiteral("ProveedorID")), QVariant(e.prov));
        EXPECT_EQ(l->Valor(QStringLiteral("BaseDeDatos")).toString(), QString::fromUtf8(e.bd));
        EXPECT_EQ(l->Valor(QStringLiteral("OLEDBProveedor")).toString(), QString::fromUtf8(e.ole));
        EXPECT_EQ(l->Valor(QStringLiteral("FullFileConexion")).toString(), c + u'/' + QString::fromUtf8(e.archivo));
        EXPECT_EQ(l->Valor(QStringLiteral("FullFileNameDB")), l->Valor(QStringLiteral("ArchivoDB")));
        EXPECT_EQ(l->Valor(QStringLiteral("FechaReg")), QVariant(FECHA));
        EXPECT_EQ(l->Valor(QStringLiteral("TipoBD")), QVariant(qint64(2)));
        l->Next();
    }
    l->First();
    l->Next();
    EXPECT_EQ(l->Valor(QStringLiteral("UsuarioID")).toString(), QStringLiteral("sa"));
    EXPECT_EQ(l->Valor(QStringLiteral("ClaveUnicaDB")).toString(), QStringLiteral("{C1}"));

    TdatModDataADO ado;
    TQZDataSet *keb = ado.CargaAccesosAdo(fKEB, FDir.path(), fMigraKEB);
    ASSERT_NE(keb, nullptr);
    EXPECT_EQ(keb->Valor(QStringLiteral("BaseDeDatos")).toString(), QStringLiteral("INV"));
    EXPECT_EQ(keb->Valor(QStringLiteral("TipoBD")), QVariant(qint64(3)));
}

TEST_F(AccesosViejos, AnUnreadableFileIsTheFacadesError)
{
    QFile f(Conexion() + QStringLiteral("/roto.yq9"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un recordset");
    f.close();
    TdatModDatosLogIn login;
    bool muestra = false;
    QString error;
    EXPECT_EQ(login.CargaAccesos(fQZ, FDir.path(), muestra, error, fMigraQZ), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("roto.yq9"))) << error.toStdString();
}

TEST(ConfigVieja, ReadsTheInstallationDate)
{
    QTemporaryDir dir;
    TQZDataSet d;
    for (const char *c : {"TypeAplInstalled", "PathServer", "PathAplication", "DateInstalled"})
        d.AgregaCampo(QString::fromLatin1(c), TQZTipoCampo::WideString, 100);
    d.Append();
    d.AsignaValor(0, QStringLiteral("Servidor"));
    d.AsignaValor(1, QStringLiteral("\\\\srv\\QZ9"));
    d.AsignaValor(2, QStringLiteral("C:\\QZ9"));
    d.AsignaValor(3, QStringLiteral("20090305"));
    EscribeRecordsetADO(dir.filePath(QStringLiteral("qzmant9.DAT")), d, TFormaRecordset::Binaria);
    TdatModDataADO ado;
    TAppConfigReg reg;
    ASSERT_TRUE(ado.MuestraRegistroConfig(dir.path(), soQZ9, reg));
    EXPECT_EQ(reg.TypeAplInstalled, QStringLiteral("Servidor"));
    EXPECT_EQ(reg.PathServer, QStringLiteral("\\\\srv\\QZ9"));
    EXPECT_EQ(TDateTimeAQDate(reg.DateInstalled), QDate(2009, 3, 5));
    EXPECT_FALSE(ado.MuestraRegistroConfig(dir.path(), soKEB2, reg));
    EXPECT_TRUE(reg.TypeAplInstalled.isEmpty());
    EXPECT_FALSE(ado.MuestraRegistroConfig(dir.path(), soVRB9, reg));
}

} // namespace
