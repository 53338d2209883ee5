#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "QZDataSet.h"
#include "QZError.h"
#include "QZPruebasRecordsetADO.h"
#include "QZRecordsetADO.h"

namespace {

// Every type the access and configuration files use, with a NULL in each column of row 2.
void LlenaMuestra(TQZDataSet &d)
{
    d.AgregaCampo(QStringLiteral("Descripción"), TQZTipoCampo::WideString, 600);
    d.AgregaCampo(QStringLiteral("ProveedorID"), TQZTipoCampo::Smallint);
    d.AgregaCampo(QStringLiteral("Cuenta"), TQZTipoCampo::Integer);
    d.AgregaCampo(QStringLiteral("Grande"), TQZTipoCampo::Largeint);
    d.AgregaCampo(QStringLiteral("Activo"), TQZTipoCampo::Boolean);
    d.AgregaCampo(QStringLiteral("Costo"), TQZTipoCampo::Float);
    d.AgregaCampo(QStringLiteral("Moneda"), TQZTipoCampo::Currency);
    d.AgregaCampo(QStringLiteral("FechaReg"), TQZTipoCampo::DateTime);
    d.AgregaCampo(QStringLiteral("Dia"), TQZTipoCampo::Date);
    d.AgregaCampo(QStringLiteral("Modelo"), TQZTipoCampo::String, 20);
    d.AgregaCampo(QStringLiteral("Foto"), TQZTipoCampo::VarBytes, 50);
    d.Append();
    const QVariantList v{QStringLiteral("Planta Querétaro \"A\" <1> & 'b'"), 3, -70000, Q_INT64_C(9000000000), true, 2.5,
                         12.3456, QDateTime(QDate(2009, 3, 5), QTime(12, 0)), QDate(2010, 1, 31),
                         QStringLiteral("Año"), QByteArray("\x00\x01\xFFz", 4)};
    for (int i = 0; i < v.size(); ++i)
        d.AsignaValor(i, v[i]);
    d.Append();
}

class Formas : public ::testing::TestWithParam<TFormaRecordset> {};

TEST_P(Formas, ReadsWhatTheGeneratorWrote)
{
    TQZDataSet origen;
    LlenaMuestra(origen);
    TQZDataSet leido;
    QZLeeRecordsetADO(RecordsetADO(origen, GetParam()), leido);
    ASSERT_EQ(leido.Campos().size(), origen.Campos().size());
    ASSERT_EQ(leido.RecordCount(), 2);
    EXPECT_EQ(leido.RecNo(), 1);
    origen.First();
    for (int i = 0; i < origen.Campos().size(); ++i) {
        SCOPED_TRACE(origen.Campos()[i].ustNombre.toStdString());
        EXPECT_EQ(leido.Campos()[i].ustNombre, origen.Campos()[i].ustNombre);
        EXPECT_EQ(leido.Valor(i), origen.Valor(i)) << leido.Valor(i).toString().toStdString();
    }
    EXPECT_EQ(leido.Valor(1).typeId(), QMetaType::LongLong);
    EXPECT_EQ(leido.Valor(4).typeId(), QMetaType::Bool);
    leido.Next();
    for (int i = 0; i < origen.Campos().size(); ++i)
        EXPECT_TRUE(leido.Valor(i).isNull()) << i;
}

TEST_P(Formas, AValuePastItsDeclaredWidthIsRefusedNamingFileColumnAndRow)
{
    QTemporaryDir dir;
    const QString largo(10 * 1024 * 1024, QLatin1Char('x'));
    for (const bool ancho : {true, false}) {
        SCOPED_TRACE(ancho);
        TQZDataSet origen;
        origen.AgregaCampo(QStringLiteral("Descripcion"), TQZTipoCampo::WideString, 200);
        // A long column (a memo) declares no width.
        origen.AgregaCampo(QStringLiteral("Notas"), TQZTipoCampo::WideString, 0);
        origen.Append();
        origen.AsignaValor(0, QString(200, QLatin1Char('a')));
        origen.Append();
        origen.AsignaValor(ancho ? 0 : 1, largo);
        const QString ruta = dir.filePath(QStringLiteral("acceso.yq9"));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(RecordsetADO(origen, GetParam()));
        f.close();
        TQZDataSet d;
        if (!ancho) {
            QZCargaRecordsetADO(ruta, d);
            d.Last();
            EXPECT_EQ(d.Valor(1).toString().size(), largo.size());
            continue;
        }
        try {
            QZCargaRecordsetADO(ruta, d);
            ADD_FAILURE() << "read";
        } catch (const EQZError &e) {
            for (const QString &parte : {ruta, QStringLiteral("Descripcion"), QStringLiteral("fila 2")})
                EXPECT_TRUE(e.Mensaje().contains(parte)) << e.Mensaje().left(300).toStdString();
            EXPECT_LT(e.Mensaje().size(), 1000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Recordset, Formas, ::testing::Values(TFormaRecordset::Binaria, TFormaRecordset::XML));

TEST(Recordset, RejectsWhatIsNotARecordsetNamingTheFile)
{
    QTemporaryDir dir;
    TQZDataSet origen;
    LlenaMuestra(origen);
    const QByteArray bueno = RecordsetADO(origen, TFormaRecordset::Binaria);
    struct Caso { const char *nombre; QByteArray datos; };
    const Caso casos[] = {{"texto.yq9", "Descripcion=Planta"},
                          {"vacio.yq9", {}},
                          {"cortado.yq9", bueno.left(bueno.size() - 9)},
                          {"xmlmalo.yq9", "<xml><s:Schema"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString ruta = dir.filePath(QString::fromLatin1(c.nombre));
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.datos);
        f.close();
        TQZDataSet d;
        try {
            QZCargaRecordsetADO(ruta, d);
            ADD_FAILURE() << "read";
        } catch (const EQZError &e) {
            EXPECT_TRUE(e.Mensaje().contains(ruta)) << e.Mensaje().toStdString();
        }
    }
    TQZDataSet d;
    EXPECT_THROW(QZCargaRecordsetADO(dir.filePath(QStringLiteral("no.yq9")), d), EQZError);
}

TEST(Recordset, XmlRowsetOfAdoWithPendingChanges)
{
    // As ADO writes it: plain attribute names, values as text, deleted rows apart.
    const QByteArray xml = R"(<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'
  xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>
<s:Schema id='RowsetSchema'><s:ElementType name='row' content='eltOnly' rs:updatable='true'>
 <s:AttributeType name='TypeAplInstalled' rs:number='1' rs:write='true'>
  <s:datatype dt:type='string' rs:dbtype='str' dt:maxLength='50' rs:precision='0'/></s:AttributeType>
 <s:AttributeType name='DateInstalled' rs:number='2' rs:write='true'>
  <s:datatype dt:type='string' dt:maxLength='8'/></s:AttributeType>
 <s:extends type='rs:rowbase'/></s:ElementType></s:Schema>
<rs:data><z:row TypeAplInstalled='Servidor' DateInstalled='20090305'/>
<rs:insert><z:row TypeAplInstalled='Nueva'/></rs:insert>
<rs:delete><z:row TypeAplInstalled='Borrada'/></rs:delete></rs:data></xml>)";
    TQZDataSet d;
    QZLeeRecordsetADO(xml, d);
    ASSERT_EQ(d.RecordCount(), 2);
    EXPECT_EQ(d.Valor(QStringLiteral("TypeAplInstalled")).toString(), QStringLiteral("Servidor"));
    EXPECT_EQ(d.Valor(QStringLiteral("DateInstalled")).toString(), QStringLiteral("20090305"));
    d.Next();
    EXPECT_EQ(d.Valor(QStringLiteral("TypeAplInstalled")).toString(), QStringLiteral("Nueva"));
    EXPECT_TRUE(d.Valor(QStringLiteral("DateInstalled")).isNull());
}

} // namespace
