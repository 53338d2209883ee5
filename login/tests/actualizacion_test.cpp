// The suite's update check at the login window's start, against a local update server
// with signed test files: hosted installations, no or the same version, the question,
// the probe of the running programs, the wizard's verified update and its refusals,
// the language's description file, the proxy of ConfigProxy.ini and TLS.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QSettings>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <unistd.h>
#include "AccesosPrueba.h"
#include "Garvinol.h"
#include "QZCandado.h"
#include "QZActualizacionPrueba.h"
#include "QZPruebas.h"
#include "QZServidorHttpFalso.h"
#include "QZSettings.h"
#include "TQZBotonBrillo.h"
#include "TWebUpdateWizard.h"
#include "TfrmModErrorActualizacion.h"
#include "TfrmModLogInMetro.h"
#include "grFuncGral.h"
#include "modActualizacionSuite.h"
#include "modImplementaGarvinol.h"

namespace {
using TArchivos = QList<std::pair<QString, QByteArray>>;

using TLlaves = TLlavesPrueba;
QByteArray Zip(const TArchivos &pArchivos) { return ZipPrueba(pArchivos); }

// Stands in for the desktop's browser.
class TAbridor : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> abiertas;
public slots:
    void Abre(const QUrl &u) { abiertas << u; }
};

// What the dialogs of the update showed; answers them as a person would.
struct TContestador
{
    QStringList lstVistos;
    QString ustAsistente;
    QStringList lstErrorTextos;
    QElapsedTimer tmError;
    QTimer tm;
    TContestador()
    {
        QObject::connect(&tm, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *a = qobject_cast<TWebUpdateWizard *>(w)) {
                for (QPushButton *b : {a->btnReiniciar, a->btnSalir})
                    if (b->isVisible()) {
                        lstVistos << a->objectName();
                        ustAsistente = a->windowTitle() + u'|' + a->lblMensaje->text() + u'|' + b->text();
                        b->click();
                    }
            } else if (auto *v = qobject_cast<TfrmModLogInMetro *>(w)) {
                // A login window that went on after the wizard: the test's caller would wait forever.
                if (lstVistos.contains(QStringLiteral("WebUpdateWizard1"))
                    && !lstVistos.contains(QStringLiteral("frmModErrorActualizacion")) && !v->timerSalir->isActive()) {
                    lstVistos << QStringLiteral("ventana siguió");
                    v->act_Cancelar->trigger();
                }
            } else if (auto *e = qobject_cast<TfrmModErrorActualizacion *>(w)) {
                lstVistos << e->objectName();
                lstErrorTextos = {e->Titulo(), e->Label1->text(), e->Label2->text(), e->lbTit_Web->text(),
                                  e->btnCerrar->isVisible() && !e->btnAceptar->isVisible() ? QStringLiteral("cerrar") : QStringLiteral("otros")};
                tmError.start();
                e->act_Cerrar->trigger();
            }
        });
        tm.start(20);
    }
};

class Actualizacion : public ::testing::Test
{
protected:
    TAccesosPrueba FAccesos;
    TSinkMensajes FSink;
    QTemporaryDir FRuntime;
    TLlaves FLlaves, FOtras;
    TArchivosHttp FArchivos;
    TServidorHttpFalso::TManejador FManejador = FArchivos.Manejador();
    TServidorHttpFalso FServidor{FManejador};
    const QString FustNueva = QStringLiteral("10.9.0.0");

    void SetUp() override
    {
        qputenv("XDG_RUNTIME_DIR", FRuntime.path().toUtf8());
        Ajusta(QStringLiteral("Actualizacion/Servidor"), FServidor.UrlBase());
        Ajusta(QStringLiteral("Actualizacion/ClavePublica"), QString::fromLatin1(FLlaves.Publica().toBase64()));
        Ajusta(QStringLiteral("Actualizacion/PaginaDescargaManual"), QStringLiteral("https://descargas.example/qz10"));
        Escribe(QStringLiteral("Programa.txt"), "viejo");
    }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    void Ajusta(const QString &pustClave, const QString &pustValor)
    {
        QSettings(TQZInstalacion::RutaArchivo(), QSettings::IniFormat).setValue(pustClave, pustValor);
    }
    QString Ruta(const QString &pustArchivo) const { return QDir(FAccesos.Carpeta()).filePath(pustArchivo); }
    void Escribe(const QString &pustArchivo, const QByteArray &pbytDatos)
    {
        QFile f(Ruta(pustArchivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pbytDatos);
    }
    QByteArray Lee(const QString &pustArchivo) const
    {
        QFile f(Ruta(pustArchivo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The folder's files but the test's own settings and store.
    QStringList ArchivosHost() const
    {
        QStringList r = QDir(FAccesos.Carpeta()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const char *p : {"QZInstalacion.ini", "usuario.ini", "equipo.key", "QZ10C.cds"})
            r.removeAll(QString::fromLatin1(p));
        return r;
    }
    // Publishes a version with one package under pustCarpeta; pFirma signs it (nullptr: none).
    void Publica(const QString &pustVersion, const QByteArray &pbytZip, const TLlaves *pFirma = nullptr,
                 const QByteArray &pbytServido = {}, const QByteArray &pbytInf = "/Update10/KEB_ver10_ES.INF")
    {
        const QByteArray inf = "[Actualizacion]\nVersion=" + pustVersion.toUtf8() + "\nArchivo=KEB.zip "
                               + QCryptographicHash::hash(pbytZip, QCryptographicHash::Sha256).toHex() + "\n";
        FArchivos.Limpia();
        FArchivos.Pon(pbytInf, inf);
        if (pFirma)
            FArchivos.Pon(pbytInf + ".sig", pFirma->Firma(inf));
        const QByteArray carpeta = pbytInf.left(pbytInf.lastIndexOf('/') + 1);
        FArchivos.Pon(carpeta + "KEB.zip", pbytServido.isNull() ? pbytZip : pbytServido);
    }
    void PublicaBuena(const QByteArray &pbytInf = "/Update10/KEB_ver10_ES.INF")
    {
        Publica(FustNueva, Zip({{QStringLiteral("Programa.txt"), "nuevo"}, {QStringLiteral("lib/dato.txt"), "dato"}}),
                &FLlaves, {}, pbytInf);
    }
    QStringList Rutas() const
    {
        QStringList r;
        for (const TPeticionHttp &p : FServidor.Peticiones())
            r << QString::fromLatin1(p.bytRuta);
        return r;
    }
    // The window as a login export shows it, past its start.
    std::unique_ptr<TfrmModLogInMetro> Abre(TTipoPadre pFamilia)
    {
        auto w = std::make_unique<TfrmModLogInMetro>(nullptr, pFamilia, nullptr, false);
        w->FPaginaInicial = w->pagInicio;
        w->show();
        Espera(60);
        return w;
    }
    const QString FustPregunta = QStringLiteral("¿Desea actualizar ahora?");
};

// Finishes (or cancels) the login window once it shows, after pRevisa.
void AlMostrarse(bool pbolFinaliza, std::function<void(TfrmModLogInMetro &)> pRevisa = {})
{
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, pbolFinaliza, pRevisa] {
        if (auto *w = qobject_cast<TfrmModLogInMetro *>(QApplication::activeModalWidget())) {
            t->stop();
            QTimer::singleShot(50, w, [w, pbolFinaliza, pRevisa] {
                if (pRevisa)
                    pRevisa(*w);
                if (pbolFinaliza)
                    w->TfrmModDialAsistente::act_FinalizarExecute();
                else
                    w->act_Cancelar->trigger();
            });
            t->deleteLater();
        }
    });
    t->start(10);
}

bool LogIn(TTipoPadre pFamilia, bool *pbEsHosting)
{
    TDatConxBD datos;
    QString usuario, r[6];
    qint32 id = 0;
    TDateTime fecha = 0;
    auto llamada = pFamilia == fKEB ? &LogInKEB : &LogInQZ;
    return llamada(&datos, &usuario, &id, &fecha, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], pbEsHosting, QString(),
                   false, 0, 0, 0, 0, 0, false, nullptr);
}
} // namespace

TEST_F(Actualizacion, OnlyAnExactOkMarksAHostedInstallation)
{
    AsignaRutaAnfitrionPrueba(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("Aplicacion")));
    Publica(FustNueva, Zip({{QStringLiteral("Programa.txt"), "nuevo"}}), &FLlaves, {}, "/Update10/QZ_ver10_ES.INF");
    for (const char *valor : {"Ok", "ok"}) {
        SCOPED_TRACE(valor);
        FServidor.LimpiaPeticiones();
        FSink.Limpia();
        QSettings(Ruta(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("ActAutQZ/EsHosting"), QString::fromLatin1(valor));
        const bool alojada = QByteArray(valor) == "Ok";
        if (!alojada)
            FSink.Pulsa(btNo);
        bool hosting = !alojada;
        AlMostrarse(true);
        EXPECT_TRUE(LogIn(fQZ, &hosting));
        EXPECT_EQ(hosting, alojada);
        if (alojada) {
            EXPECT_TRUE(FServidor.Peticiones().isEmpty());
            EXPECT_TRUE(FSink.Mensajes().isEmpty());
        } else {
            EXPECT_EQ(Rutas().value(0), QStringLiteral("/Update10/QZ_ver10_ES.INF"));
            ASSERT_EQ(FSink.Mensajes().size(), 1);
            EXPECT_EQ(FSink.Mensajes()[0].ustInstruccion, FustPregunta);
        }
    }
    AsignaRutaAnfitrionPrueba(QString());
}

TEST_F(Actualizacion, NoServerOrTheSameVersionGoesOnToTheStartPage)
{
    quint16 puertoCerrado = 0;
    {
        TServidorHttpFalso cerrado(FManejador);
        puertoCerrado = cerrado.Puerto();
    }
    Publica(VersionExe(), Zip({{QStringLiteral("Programa.txt"), "nuevo"}}), &FLlaves);
    struct Caso { const char *nombre; QString servidor; int peticiones; };
    const Caso casos[] = {
        {"server down", QStringLiteral("http://127.0.0.1:%1").arg(puertoCerrado), 0},
        {"same version", FServidor.UrlBase(), 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        FServidor.LimpiaPeticiones();
        Ajusta(QStringLiteral("Actualizacion/Servidor"), c.servidor);
        QElapsedTimer reloj;
        reloj.start();
        auto w = Abre(fKEB);
        EXPECT_LT(reloj.elapsed(), 15000);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
        EXPECT_TRUE(FSink.Mensajes().isEmpty());
        EXPECT_EQ(FServidor.Peticiones().size(), c.peticiones) << Rutas().join(u' ').toStdString();
    }
}

TEST_F(Actualizacion, ANewerVersionAnsweredNoDownloadsNothing)
{
    PublicaBuena();
    FSink.Pulsa(btNo);
    auto w = Abre(fKEB);
    ASSERT_EQ(FSink.Mensajes().size(), 1);
    const TAdvMensaje &m = FSink.Mensajes()[0];
    EXPECT_EQ(m.ustTitulo, QStringLiteral("Nueva versión disponible"));
    EXPECT_EQ(m.ustInstruccion, FustPregunta);
    EXPECT_EQ(m.ustContenido, QStringLiteral("Para asegurar el correcto funcionamiento de su suite de programas de QZ "
                                             "debe tener la última versión disponible del sistema."));
    EXPECT_EQ(m.Tipo, itConfirmation);
    EXPECT_EQ(m.intBotonDefecto, 2);
    EXPECT_EQ(Rutas(), (QStringList{"/Update10/KEB_ver10_ES.INF", "/Update10/KEB_ver10_ES.INF.sig"}));
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "viejo");
}

TEST_F(Actualizacion, ARunningProgramOfTheSuiteStopsTheUpdateUntilRetryIsRefused)
{
    PublicaBuena();
    const QString candado = TQZCandado::Ruta(QStringLiteral("UM_RESTORE_APP_QZ"));
    ASSERT_TRUE(candado.startsWith(FRuntime.path())) << candado.toStdString();
    QProcess programa;
    programa.start(QStringLiteral("flock"), {QStringLiteral("-n"), candado, QStringLiteral("sleep"), QStringLiteral("60")});
    ASSERT_TRUE(programa.waitForStarted());
    QElapsedTimer reloj;
    reloj.start();
    while (!TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_QZ")) && reloj.elapsed() < 5000)
        Espera(20);
    ASSERT_TRUE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_QZ")));
    // The inventory program's own lock is not probed.
    TQZCandado propio;
    ASSERT_TRUE(propio.Toma(CandadoFamilia(fKEB)));

    FSink.Pulsa(btYes);
    FSink.Pulsa(btOK);
    FSink.Pulsa(btYes);
    FSink.Pulsa(btOK);
    FSink.Pulsa(btNo);
    TContestador contestador;
    auto w = Abre(fKEB);
    const QString aviso = QStringLiteral("Para poder actualizar los programas de la suite de mantenimiento QZ ningún "
                                         "programa debe estar en ejecución.\r\nActualmente tiene abierto el programa "
                                         "\"QZ ver. 10 (Gestión de mantenimiento)\"");
    ASSERT_EQ(FSink.Mensajes().size(), 5) << FSink.Contenidos().join(u'\n').toStdString();
    for (int i : {1, 3}) {
        EXPECT_EQ(FSink.Mensajes()[i].ustContenido, aviso);
        EXPECT_EQ(FSink.Mensajes()[i].Tipo, itInformation);
    }
    for (int i : {2, 4}) {
        EXPECT_EQ(FSink.Mensajes()[i].ustTitulo, QStringLiteral("Nueva versión disponible"));
        EXPECT_EQ(FSink.Mensajes()[i].ustInstruccion, QStringLiteral("¿Desea volver a intentar?"));
        EXPECT_EQ(FSink.Mensajes()[i].ustContenido, QStringLiteral("No es posible continuar con la actualización"));
    }
    EXPECT_TRUE(contestador.lstVistos.isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "viejo");
    programa.kill();
    programa.waitForFinished();
}

TEST_F(Actualizacion, AVerifiedUpdateReplacesTheHostFilesAndTheStartPageFollows)
{
    PublicaBuena();
    TQZCandado propio;
    ASSERT_TRUE(propio.Toma(CandadoFamilia(fKEB)));
    FSink.Pulsa(btYes);
    TContestador contestador;
    auto w = Abre(fKEB);
    EXPECT_EQ(FSink.Mensajes().size(), 1) << FSink.Contenidos().join(u'\n').toStdString();
    EXPECT_EQ(contestador.lstVistos, QStringList{QStringLiteral("WebUpdateWizard1")});
    EXPECT_EQ(contestador.ustAsistente, QStringLiteral("Actualizando los programas de la suite de mantenimiento QZ|"
                                                       "Actualización completada ...\nPresione reiniciar para ejecutar "
                                                       "la aplicación actualizada.|Reiniciar"));
    EXPECT_TRUE(w->bActualizado);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "nuevo");
    EXPECT_EQ(Lee(QStringLiteral("lib/dato.txt")), "dato");
    EXPECT_EQ(Rutas().last(), QStringLiteral("/Update10/KEB.zip"));
    EXPECT_FALSE(ArchivosHost().join(u' ').contains(QStringLiteral("ActualizacionPendiente")));
    const QString log = QString::fromUtf8(Lee(TWebUpdateWizard::ARCHIVO_LOG));
    const QStringList lineas = log.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lineas.size(), 3) << log.toStdString();
    for (const QString &l : lineas)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d \\S")).match(l).hasMatch())
            << l.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Nueva versión encontrada: ") + FustNueva));
    EXPECT_TRUE(lineas.last().endsWith(QStringLiteral("Actualización completada ...")));
    EXPECT_FALSE(log.contains(QStringLiteral("127.0.0.1")));
}

TEST_F(Actualizacion, AnUpdateThatDoesNotVerifyClosesTheWindowCancelledAndChangesNothing)
{
    AsignaRutaAnfitrionPrueba(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("Aplicacion")));
    const QByteArray bueno = Zip({{QStringLiteral("Programa.txt"), "nuevo"}});
    // A well-formed zip of other files: only its SHA-256 tells it apart.
    const QByteArray alterado = Zip({{QStringLiteral("Programa.txt"), "malo"}});
    struct Caso { const char *nombre; const TLlaves *firma; QByteArray servido; };
    const Caso casos[] = {
        {"tampered package", &FLlaves, alterado},
        {"package missing (404)", &FLlaves, QByteArray("")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        FSink.Limpia();
        Publica(FustNueva, bueno, c.firma, c.servido);
        if (c.servido.isEmpty() && !c.servido.isNull())
            FArchivos.Quita("/Update10/KEB.zip");
        QStringList antes = ArchivosHost();
        antes.removeAll(TWebUpdateWizard::ARCHIVO_LOG);
        FSink.Pulsa(btYes);
        TContestador contestador;
        bool hosting = true;
        EXPECT_FALSE(LogIn(fKEB, &hosting));
        EXPECT_TRUE(hosting) << "left as it was";
        EXPECT_GE(contestador.tmError.elapsed(), 450);
        EXPECT_EQ(contestador.lstVistos,
                  (QStringList{QStringLiteral("WebUpdateWizard1"), QStringLiteral("frmModErrorActualizacion")}));
        EXPECT_TRUE(contestador.ustAsistente.endsWith(QStringLiteral("|Error al descargar la actualización|Salir")))
            << contestador.ustAsistente.toStdString();
        EXPECT_EQ(contestador.lstErrorTextos,
                  (QStringList{QStringLiteral("Actualizaciones automáticas"),
                               QStringLiteral("La actualización no se completó correctamente. Por favor vuelva a "
                                              "intentar."),
                               QStringLiteral("Si el problema persiste, puede realizar la descarga manual desde el "
                                              "siguiente enlace en el cual encontrará las instrucciones para realizar "
                                              "este procedimiento:"),
                               QStringLiteral("https://descargas.example/qz10"), QStringLiteral("cerrar")}));
        EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "viejo");
        QStringList despues = ArchivosHost();
        despues.removeAll(TWebUpdateWizard::ARCHIVO_LOG);
        EXPECT_EQ(despues, antes);
    }
    AsignaRutaAnfitrionPrueba(QString());
}

TEST_F(Actualizacion, ANewerVersionThatDoesNotVerifyIsNotOfferedAndIsLogged)
{
    const QByteArray bueno = Zip({{QStringLiteral("Programa.txt"), "nuevo"}});
    struct Caso { const char *nombre; const TLlaves *firma; };
    for (const Caso &c : {Caso{"signed by another key", &FOtras}, Caso{"no signature", nullptr}}) {
        SCOPED_TRACE(c.nombre);
        FSink.Limpia();
        QFile::remove(Ruta(TWebUpdateWizard::ARCHIVO_LOG));
        Publica(FustNueva, bueno, c.firma);
        auto w = Abre(fKEB);
        EXPECT_TRUE(FSink.Mensajes().isEmpty()) << FSink.Contenidos().join(u'\n').toStdString();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
        EXPECT_FALSE(Rutas().contains(QStringLiteral("/Update10/KEB.zip")));
        EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "viejo");
        const QString log = QString::fromUtf8(Lee(TWebUpdateWizard::ARCHIVO_LOG));
        EXPECT_TRUE(log.trimmed().endsWith(QStringLiteral(" La versión %1 publicada no se pudo verificar: no se ofreció.")
                                               .arg(FustNueva)))
            << log.toStdString();
        EXPECT_EQ(log.count(u'\n'), 1);
        w.reset();
    }
}

TEST_F(Actualizacion, TheLanguageChoosesTheDescriptionFileAndTheDownloadFolder)
{
    {
        Escribe(QStringLiteral("DllsLN10.dat"), "EN");
        PublicaBuena("/Update10/EN/KEB_ver10_EN.INF");
        FSink.Pulsa(btYes);
        TContestador contestador;
        auto w = Abre(fKEB);
        EXPECT_EQ(Rutas(), (QStringList{"/Update10/EN/KEB_ver10_EN.INF", "/Update10/EN/KEB_ver10_EN.INF.sig",
                                        "/Update10/EN/KEB_ver10_EN.INF", "/Update10/EN/KEB_ver10_EN.INF.sig",
                                        "/Update10/EN/KEB.zip"}));
        EXPECT_TRUE(contestador.ustAsistente.endsWith(
            QStringLiteral("|Update completed ...\nPress restart to start the updated application.|Restart")))
            << contestador.ustAsistente.toStdString();
        EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "nuevo");
    }
    EXPECT_EQ(ArchivoDescripcionSuite(fAdmin, QStringLiteral("2")), QStringLiteral("Update10/ADM_ver10_ES.INF"));
    EXPECT_EQ(ArchivoDescripcionSuite(fKlumar, QStringLiteral("1")), QStringLiteral("Update10/EN/KRQ_ver10_EN.INF"));
    EXPECT_TRUE(ArchivoDescripcionSuite(fQZ, QStringLiteral("3")).isEmpty());
}

TEST_F(Actualizacion, PortugueseMakesNoRequest)
{
    Escribe(QStringLiteral("DllsLN10.dat"), "PT");
    PublicaBuena();
    auto w = Abre(fKEB);
    EXPECT_TRUE(FServidor.Peticiones().isEmpty());
    EXPECT_TRUE(FSink.Mensajes().isEmpty());
    EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
}

TEST_F(Actualizacion, TheProxyOfConfigProxyIsUsedOnlyWithItsAccount)
{
    PublicaBuena();
    TServidorHttpFalso proxy([this](const TPeticionHttp &p) {
        TRespuestaHttp r;
        if (!p.mapEncabezados.contains("proxy-authorization")) {
            r.intEstado = 407;
            r.lstEncabezados = {"Proxy-Authenticate: Basic realm=\"qz\""};
            return r;
        }
        // Forwards to the update server's files.
        TPeticionHttp directa = p;
        directa.bytRuta = QUrl(QString::fromLatin1(p.bytRuta)).path().toLatin1();
        return FManejador(directa);
    });
    const QString config = Ruta(QStringLiteral("ConfigProxy.ini"));
    {
        QSettings s(config, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proxy/Proxy"), QStringLiteral("127.0.0.1:%1").arg(proxy.Puerto()));
    }
    EXPECT_EQ(LeeConfigProxy(FAccesos.Carpeta()).type(), QNetworkProxy::DefaultProxy);
    FSink.Pulsa(btNo);
    Abre(fKEB);
    EXPECT_EQ(FServidor.Peticiones().size(), 2);
    EXPECT_TRUE(proxy.Peticiones().isEmpty());

    {
        QSettings s(config, QSettings::IniFormat);
        s.setValue(QStringLiteral("Proxy/ProxyUserId"), QStringLiteral("usuario"));
        s.setValue(QStringLiteral("Proxy/ProxyPassword"), QStringLiteral("secreta"));
    }
    FServidor.LimpiaPeticiones();
    FSink.Limpia();
    FSink.Pulsa(btNo);
    Abre(fKEB);
    EXPECT_TRUE(FServidor.Peticiones().isEmpty());
    ASSERT_EQ(FSink.Mensajes().size(), 1) << "the description came through the proxy";
    bool autorizada = false;
    for (const TPeticionHttp &p : proxy.Peticiones())
        autorizada = autorizada
                     || p.mapEncabezados.value("proxy-authorization") == "Basic " + QByteArray("usuario:secreta").toBase64();
    EXPECT_TRUE(autorizada);
}

TEST_F(Actualizacion, OverHttpsTheCertificateIsVerifiedAndTheAccountSent)
{
    const QString datos = RutaFuentes() + QStringLiteral("/service/tests/data/");
    TServidorHttpFalso seguro(FManejador, datos + QStringLiteral("plataforma_prueba.crt"),
                              datos + QStringLiteral("plataforma_prueba.key"));
    Ajusta(QStringLiteral("Actualizacion/Servidor"), seguro.UrlBase());
    Ajusta(QStringLiteral("Actualizacion/Usuario"), QStringLiteral("qz"));
    Ajusta(QStringLiteral("Actualizacion/Contrasenia"), QStringLiteral("secreta8"));
    PublicaBuena();
    {
        auto w = Abre(fKEB);
        EXPECT_TRUE(seguro.Peticiones().isEmpty()) << "an unknown certificate is refused";
        EXPECT_TRUE(FSink.Mensajes().isEmpty());
        EXPECT_EQ(w->PaginaActiva(), w->pagInicio);
    }
    struct TRestaura
    {
        QSslConfiguration previa = QSslConfiguration::defaultConfiguration();
        ~TRestaura() { QSslConfiguration::setDefaultConfiguration(previa); }
    } restaura;
    QSslConfiguration confiable = restaura.previa;
    confiable.addCaCertificates(QSslCertificate::fromPath(datos + QStringLiteral("plataforma_prueba.crt")));
    QSslConfiguration::setDefaultConfiguration(confiable);
    FSink.Pulsa(btYes);
    TContestador contestador;
    auto w = Abre(fKEB);
    EXPECT_EQ(Lee(QStringLiteral("Programa.txt")), "nuevo");
    ASSERT_FALSE(seguro.Peticiones().isEmpty());
    for (const TPeticionHttp &p : seguro.Peticiones())
        EXPECT_EQ(p.mapEncabezados.value("authorization"), "Basic " + QByteArray("qz:secreta8").toBase64());
    EXPECT_FALSE(Lee(TWebUpdateWizard::ARCHIVO_LOG).contains("secreta8"));
}

TEST_F(Actualizacion, TheStandInHostHoldsItsFamilysLockWhileItRuns)
{
    ASSERT_TRUE(CopiaGarvinol(QStringLiteral(QZ_GARVINOL), Ruta(QString())));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QZ_ANFITRION), Ruta(QStringLiteral("AnfitrionGarvinol"))));
    QSettings(Ruta(QStringLiteral("QZActAut.ini")), QSettings::IniFormat)
        .setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
    QProcess anfitrion;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QZ_USER_SETTINGS"), Ruta(QStringLiteral("usuario.ini")));
    anfitrion.setProcessEnvironment(env);
    EXPECT_FALSE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_KEB")));
    anfitrion.start(Ruta(QStringLiteral("AnfitrionGarvinol")), {QStringLiteral("login"), QStringLiteral("1")});
    ASSERT_TRUE(anfitrion.waitForStarted());
    QElapsedTimer reloj;
    reloj.start();
    while (!TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_KEB")) && reloj.elapsed() < 20000)
        Espera(50);
    EXPECT_TRUE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_KEB")));
    EXPECT_FALSE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_QZ")));
    anfitrion.kill();
    anfitrion.waitForFinished();
    EXPECT_FALSE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_KEB"))) << "released with the process";
}

TEST(Candado, ANameIsAPerUserLockFile)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    EXPECT_EQ(TQZCandado::Ruta(QStringLiteral("UM_RESTORE_APP_QZ")), runtime.filePath(QStringLiteral("UM_RESTORE_APP_QZ.lock")));
    for (const char *malo : {"", "../x", "a/b", "a b"})
        EXPECT_TRUE(TQZCandado::Ruta(QString::fromLatin1(malo)).isEmpty()) << malo;
    {
        TQZCandado uno, otro;
        EXPECT_TRUE(uno.Toma(QStringLiteral("UM_RESTORE_APP_DWO")));
        EXPECT_FALSE(otro.Toma(QStringLiteral("UM_RESTORE_APP_DWO")));
        EXPECT_TRUE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_DWO")));
    }
    EXPECT_FALSE(TQZCandado::EnUso(QStringLiteral("UM_RESTORE_APP_DWO")));
    // Without a runtime folder: a folder of the user's own in the temporary directory.
    qunsetenv("XDG_RUNTIME_DIR");
    const QFileInfo carpeta(QFileInfo(TQZCandado::Ruta(QStringLiteral("UM_RESTORE_APP_QZ"))).absolutePath());
    EXPECT_EQ(carpeta.fileName(), QStringLiteral("qz-candados-%1").arg(getuid()));
    EXPECT_EQ(carpeta.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}

TEST(ErrorActualizacion, TheLinkOpensOnlyWebAddresses)
{
    TAccesosPrueba accesos;
    struct TManejadores
    {
        TAbridor abridor;
        TManejadores()
        {
            for (const char *e : {"http", "https", "file", "javascript"})
                QDesktopServices::setUrlHandler(QString::fromLatin1(e), &abridor, "Abre");
        }
        ~TManejadores()
        {
            for (const char *e : {"http", "https", "file", "javascript"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(e));
        }
    } m;
    for (const char *direccion : {"https://descargas.example/qz10", "file:///etc/passwd", "javascript:alert(1)", ""}) {
        QSettings(TQZInstalacion::RutaArchivo(), QSettings::IniFormat)
            .setValue(QStringLiteral("Actualizacion/PaginaDescargaManual"), QString::fromLatin1(direccion));
        TfrmModErrorActualizacion e;
        EXPECT_EQ(e.lbTit_Web->text(), QString::fromLatin1(direccion));
        EXPECT_EQ(e.lbTit_WebClick(), QByteArray(direccion).startsWith("https")) << direccion;
    }
    EXPECT_EQ(m.abridor.abiertas, QList<QUrl>{QUrl(QStringLiteral("https://descargas.example/qz10"))});
}

#include "actualizacion_test.moc"
