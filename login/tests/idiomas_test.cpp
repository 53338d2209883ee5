// The login's windows and messages in the language of the suite's main program:
// English, Portuguese and Spanish, and a switch while the wizard is open.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolButton>
#include <map>
#include "AccesosPrueba.h"
#include "QZPruebas.h"
#include "TDialogoTarea.h"
#include "TQZBotonBrillo.h"
#include "TfrmModLogInMetro.h"
#include "TfrmModLogInUsuarios.h"
#include "grIdioma.h"
#include "modConstLogin.h"
#include "modMsgActObligatoria.h"

namespace {

// What a person reads in each widget of a case.
using TTextos = std::map<QString, QString>;

// Each helper reads one window into a map from widget name to visible text. The tests compare
// those maps with CASOS, so the keys have to be spelled as in that table.
class Idiomas : public ::testing::Test
{
protected:
    // The settings are written to disk when actAut is destroyed at the end of this method, before
    // the test body opens a window. The slash in the key makes ActAutQZ the section and EsHosting
    // the entry.
    void SetUp() override
    {
        QSettings actAut(QDir(FAccesos.Carpeta()).filePath(QStringLiteral("QZActAut.ini")), QSettings::IniFormat);
        actAut.setValue(QStringLiteral("ActAutQZ/EsHosting"), QStringLiteral("Ok"));
    }
    void TearDown() override
    {
        // The interface language and the default locale belong to the whole process; without this,
        // later tests would run in the last language used here.
        CambiaIdiomaInterfaz(QStringLiteral("ES"));
        QLocale::setDefault(QLocale::c());
    }
    // The language the suite's main program runs in, as the login window reads it.
    void IdiomaPrograma(const QString &pustCodigo)
    {
        // The path and QZ10 are joined with nothing between them, so the key depends on how
        // ustRutaExe ends. It has to match the key the login window reads.
        GuardaIdiomaRegistro(gDatConfLogIn.ustRutaExe + QStringLiteral("QZ10"), pustCodigo);
    }

    // Reads the texts as they are at that moment, so the same function serves for a window just
    // opened and for one translated while open.
    static TTextos Asistente(TfrmModLogInMetro &w)
    {
        return {{"titulo", w.windowTitle()},
                {"lblTituloInicial", w.lblTituloInicial->text()},
                {"rdBtnBDEjemplos", w.rdBtnBDEjemplos->text()},
                {"rdBtnBDPropias", w.rdBtnBDPropias->text()},
                {"rdBtnBdNueva", w.rdBtnBdNueva->text()},
                {"btnSiguiente", w.btnSiguiente->text()},
                {"btnCancelar", w.btnCancelar->text()}};
    }
    // The own list with the caption and date of its first item and the access menu.
    static TTextos ListaPropia(TfrmModLogInMetro &w)
    {
        // Needs a list with at least one item; the test asserts that before calling.
        QWidget *e = w.lstBdProduccion->Elemento(0);
        // Each item is a widget with its own children, found by object name. The date is compared
        // by its display format, M/d/yy in English and dd/MM/yyyy in Portuguese, so the result
        // does not depend on the date shown.
        TTextos t = {{"lblFechaTrabajo", e->findChild<QLabel *>(QStringLiteral("lblFechaTrabajo"))->text()},
                     {"dtFechaTrabajo", e->findChild<QDateEdit *>(QStringLiteral("dtFechaTrabajo"))->displayFormat()},
                     {"btnAnterior", w.btnAnterior->text()}};
        // Actions are keyed by object name, such as act_Eliminar. One without a row in CASOS is
        // collected but not compared, so a new menu entry needs its rows added there.
        for (QAction *a : w.popOpciones->actions())
            t[a->objectName()] = a->text();
        return t;
    }
    static TTextos Usuarios(TfrmModLogInUsuarios &d)
    {
        TTextos t;
        // Labels are looked up by object name and used without a check, so a label renamed in the
        // dialog has to be renamed here and in CASOS.
        for (const char *n : {"lblTitBase", "lblTitFecha", "lblUsuario", "lblContrasenia", "lblRecordarContrasenia"})
            t[QString::fromLatin1(n)] = d.findChild<QLabel *>(QString::fromLatin1(n))->text();
        // The keys name the buttons but the texts come from their actions. They include the
        // ampersand that marks the shortcut letter, as in &OK, which is why CASOS has it too.
        t["btnAceptar"] = d.act_Aceptar->text();
        t["btnCancelar"] = d.act_Cancelar->text();
        return t;
    }
    // The dialog a message would show: its title, text and button.
    static TTextos Dialogo(const TAdvMensaje &m)
    {
        // Rebuilds the dialog from the recorded message without showing it, so nothing blocks the
        // test. The title, text and buttons go in before they are read back.
        TDialogoTarea d;
        Asigna_Titulo(d, m.ustTitulo);
        d.AsignaContenido(m.ustContenido);
        Asigna_CommonButtons(d, m.Botones);
        // Boton looks a button up by its result code, hence the conversion from btOK. The message
        // has to include the OK button, because the result is used directly.
        return {{"titulo", d.Titulo()}, {"contenido", d.Contenido()}, {"btnOK", d.Boton(ResultadoBoton(btOK))->text()}};
    }
    static TTextos ActObligatoria(TfrmModMsgActObligatoria &f)
    {
        // section(..., 0, 0) keeps what comes before the first line break, so just the first line
        // of the label is compared with CASOS. A label without a break is taken whole.
        return {{"titulo", f.lblTitulo->text()},
                {"Label1", f.Label1->text().section(QStringLiteral("\r\n"), 0, 0)},
                {"lblLiga", f.lblLiga->text()},
                {"btnCerrar", f.act_Cerrar->text()}};
    }

    TAccesosPrueba FAccesos;
    // Records the messages instead of letting them wait for a person, so triggering OK without a
    // user returns at once.
    TSinkMensajes FSink;
};

// One expected text: the window, the widget's key, the language and what has to be read there. The
// first three are plain ASCII names; the text is UTF-8 because of its accents.
struct TCaso
{
    const char *ventana, *widget, *idioma, *texto;
};

// Dates in the short format of each language's locale.
const TCaso CASOS[] = {
    {"asistente", "titulo", "EN", "Database access."},
    {"asistente", "lblTituloInicial", "EN", "QZ ver. 10 (Maintenance management)"},
    {"asistente", "rdBtnBDEjemplos", "EN", "Start with a sample database"},
    {"asistente", "rdBtnBDPropias", "EN", "Start with my databases"},
    {"asistente", "rdBtnBdNueva", "EN", "Create a new database or connection"},
    {"asistente", "btnSiguiente", "EN", "Next"},
    {"asistente", "btnCancelar", "EN", "Cancel"},
    {"asistente", "titulo", "PT", "Acesso a bancos de dados."},
    {"asistente", "lblTituloInicial", "PT", "QZ ver. 10 (Gestão de manutenção)"},
    {"asistente", "rdBtnBDEjemplos", "PT", "Iniciar usando um banco de dados de exemplo"},
    {"asistente", "rdBtnBDPropias", "PT", "Iniciar usando meus bancos de dados"},
    {"asistente", "rdBtnBdNueva", "PT", "Criar um banco de dados ou conexão nova"},
    {"asistente", "btnSiguiente", "PT", "Próximo"},
    {"asistente", "btnCancelar", "PT", "Cancelar"},
    {"asistente", "titulo", "ES", "Acceso a bases de datos."},
    {"asistente", "lblTituloInicial", "ES", "QZ ver. 10 (Gestión de mantenimiento)"},
    {"asistente", "rdBtnBDEjemplos", "ES", "Iniciar utilizando una base de datos de ejemplos"},
    {"asistente", "rdBtnBDPropias", "ES", "Iniciar utilizando mis bases de datos"},
    {"asistente", "rdBtnBdNueva", "ES", "Crear una base de datos o conexión nueva"},
    {"asistente", "btnSiguiente", "ES", "Siguiente"},
    {"asistente", "btnCancelar", "ES", "Cancelar"},

    {"lista", "lblFechaTrabajo", "EN", "Work date:"},
    {"lista", "dtFechaTrabajo", "EN", "M/d/yy"},
    {"lista", "btnAnterior", "EN", "Back"},
    {"lista", "act_Eliminar", "EN", "&Delete"},
    {"lista", "act_ModificarDatos", "EN", "&Modify"},
    {"lista", "act_ConsultarInfo", "EN", "&View"},
    {"lista", "act_Probar", "EN", "Test connection"},
    {"lista", "lblFechaTrabajo", "PT", "Data de trabalho:"},
    {"lista", "dtFechaTrabajo", "PT", "dd/MM/yyyy"},
    {"lista", "btnAnterior", "PT", "Anterior"},
    {"lista", "act_Eliminar", "PT", "&Excluir"},
    {"lista", "act_ModificarDatos", "PT", "&Modificar"},
    {"lista", "act_ConsultarInfo", "PT", "&Consultar"},
    {"lista", "act_Probar", "PT", "Testar conexão"},
    {"lista", "lblFechaTrabajo", "ES", "Fecha de trabajo:"},
    {"lista", "dtFechaTrabajo", "ES", "d/M/yy"},
    {"lista", "btnAnterior", "ES", "Anterior"},
    {"lista", "act_Eliminar", "ES", "&Eliminar"},
    {"lista", "act_ModificarDatos", "ES", "&Modificar"},
    {"lista", "act_ConsultarInfo", "ES", "Co&nsultar"},
    {"lista", "act_Probar", "ES", "Probar conexión"},

    {"usuarios", "lblTitBase", "EN", "Selected database: "},
    {"usuarios", "lblTitFecha", "EN", "Work date:"},
    {"usuarios", "lblUsuario", "EN", "User:"},
    {"usuarios", "lblContrasenia", "EN", "Password:"},
    {"usuarios", "lblRecordarContrasenia", "EN", "I forgot my password."},
    {"usuarios", "btnAceptar", "EN", "&OK"},
    {"usuarios", "btnCancelar", "EN", "&Cancel"},
    {"usuarios", "lblTitBase", "PT", "Banco selecionado: "},
    {"usuarios", "lblTitFecha", "PT", "Data de trabalho:"},
    {"usuarios", "lblUsuario", "PT", "Usuário:"},
    {"usuarios", "lblContrasenia", "PT", "Senha:"},
    {"usuarios", "lblRecordarContrasenia", "PT", "Esqueci minha senha."},
    {"usuarios", "btnAceptar", "PT", "&OK"},
    {"usuarios", "btnCancelar", "PT", "&Cancelar"},
    {"usuarios", "lblTitBase", "ES", "Base seleccionada: "},
    {"usuarios", "lblTitFecha", "ES", "Fecha de trabajo:"},
    {"usuarios", "lblUsuario", "ES", "Usuario:"},
    {"usuarios", "lblContrasenia", "ES", "Contraseña:"},
    {"usuarios", "lblRecordarContrasenia", "ES", "Olvidé mi contraseña."},
    {"usuarios", "btnAceptar", "ES", "&Aceptar"},
    {"usuarios", "btnCancelar", "ES", "&Cancelar"},

    {"rechazo", "titulo", "EN", "Information"},
    {"rechazo", "contenido", "EN", "You must enter a user and password to continue."},
    {"rechazo", "btnOK", "EN", "&OK"},
    {"rechazo", "titulo", "PT", "Informação"},
    {"rechazo", "contenido", "PT", "Você deve digitar um usuário e uma senha para continuar."},
    {"rechazo", "btnOK", "PT", "&OK"},
    {"rechazo", "titulo", "ES", "Información"},
    {"rechazo", "contenido", "ES", "Debe introducir un usuario y contraseña para continuar."},
    {"rechazo", "btnOK", "ES", "&Aceptar"},

    {"obligatoria", "titulo", "EN", "Information..."},
    {"obligatoria", "Label1", "EN",
     "The database you selected was already opened from another workstation with a newer version."},
    {"obligatoria", "lblLiga", "EN", "To download the latest version go to the following link: "},
    {"obligatoria", "btnCerrar", "EN", "&Close"},
    {"obligatoria", "titulo", "PT", "Informações..."},
    {"obligatoria", "Label1", "PT",
     "O banco de dados que você selecionou já foi aberto de outra estação de trabalho com uma versão mais recente."},
    {"obligatoria", "lblLiga", "PT", "Para baixar a versão mais recente acesse o seguinte link: "},
    {"obligatoria", "btnCerrar", "PT", "&Fechar"},
    {"obligatoria", "titulo", "ES", "Información..."},
    {"obligatoria", "Label1", "ES",
     "La base de datos que seleccionó ha sido abierta previamente desde otra estación de trabajo con una versión "
     "más reciente."},
    {"obligatoria", "lblLiga", "ES", "Para descargar la versión más reciente entre a la siguiente liga: "},
    {"obligatoria", "btnCerrar", "ES", "&Cerrar"},
};

// For each language, every window is opened anew and read into vistos, and then the rows of that
// language are compared together. Windows live in their own blocks, so one is destroyed before the
// next is built and none carries over to the next language.
TEST_F(Idiomas, EachWindowShowsTheTextsOfTheMainProgramsLanguage)
{
    for (const char *idioma : {"EN", "PT", "ES"}) {
        SCOPED_TRACE(idioma);
        // Has to come before the windows are built, as they take their texts from the language
        // stored here.
        IdiomaPrograma(QString::fromLatin1(idioma));
        // Keyed first by window and then by widget, like the first two columns of CASOS.
        std::map<QString, TTextos> vistos;
        {
            // The window follows the main program's language when it is shown.
            auto w = AbreAsistente(fQZ);
            // Read before moving on, while the wizard is still on its first page.
            vistos["asistente"] = Asistente(*w);
            // Choosing the own databases and going on leads to the page with the list, where the
            // items and the Back button are read.
            w->rdBtnBDPropias->setChecked(true);
            w->act_Siguiente->trigger();
            // Stops the test on an empty list, since ListaPropia reads item 0.
            ASSERT_GT(w->lstBdProduccion->Cuenta(), 0);
            vistos["lista"] = ListaPropia(*w);
        }
        {
            // This dialog is built but not shown, so its texts have to be in the right language
            // from construction.
            TfrmModLogInUsuarios d;
            vistos["usuarios"] = Usuarios(d);
            // OK without a user refuses the login with a message.
            FSink.Limpia();
            d.act_Aceptar->trigger();
            // The message of the previous language was cleared just before, so each pass finds its
            // own refusal at index 0.
            ASSERT_EQ(FSink.Mensajes().size(), 1);
            vistos["rechazo"] = Dialogo(FSink.Mensajes()[0]);
        }
        {
            TfrmModMsgActObligatoria f;
            // Shown before it is read, unlike the user dialog above; show does not wait for the
            // form to be closed.
            f.show();
            vistos["obligatoria"] = ActObligatoria(f);
        }
        // Each language has 28 rows: seven each for the wizard, the list and the user dialog,
        // three for the refusal and four for the mandatory update. A key that no helper filled
        // gives an empty string, so a misspelled row fails instead of being skipped.
        for (const TCaso &c : CASOS)
            if (QLatin1String(c.idioma) == QLatin1String(idioma))
                EXPECT_EQ(vistos[QString::fromLatin1(c.ventana)][QString::fromLatin1(c.widget)], QString::fromUtf8(c.texto))
                    << c.ventana << "/" << c.widget;
    }
}

// Unlike the test above, the same two windows stay alive through the three languages, so their
// texts have to be replaced in place.
TEST_F(Idiomas, ASwitchWhileTheWizardIsOpenTranslatesItAgain)
{
    // Starting in Spanish makes the first step, to English, a real change, and the last step
    // returns to the starting language.
    IdiomaPrograma(QStringLiteral("ES"));
    auto w = AbreAsistente(fQZ);
    // Not shown at any point here, yet it has to follow each switch as the visible wizard does.
    TfrmModMsgActObligatoria f;
    for (const char *idioma : {"EN", "PT", "ES"}) {
        SCOPED_TRACE(idioma);
        CambiaIdiomaInterfaz(QString::fromLatin1(idioma));
        // Qt posts the language change to the windows as an event, so texts read right after the
        // switch could still be the old ones. The pause leaves time for it to be handled.
        Espera(30);
        // Both windows are read once per language, after the pause, and the loop below works on
        // these copies.
        const TTextos asistente = Asistente(*w);
        const TTextos forma = ActObligatoria(f);
        for (const TCaso &c : CASOS) {
            // The table mixes the three languages, so the rows of the other two are passed over
            // here.
            if (QLatin1String(c.idioma) != QLatin1String(idioma))
                continue;
            // Eleven rows per language apply: seven of the wizard's first page and four of the
            // update form. Rows for the list, the users and the refusal match neither test, since
            // those texts are not collected here.
            if (QLatin1String(c.ventana) == QLatin1String("asistente"))
                EXPECT_EQ(asistente.at(QString::fromLatin1(c.widget)), QString::fromUtf8(c.texto)) << c.widget;
            // at() is used because the maps are const. A key missing from the helper throws and
            // fails the test, where operator[] in the test above would give an empty string.
            if (QLatin1String(c.ventana) == QLatin1String("obligatoria"))
                EXPECT_EQ(forma.at(QString::fromLatin1(c.widget)), QString::fromUtf8(c.texto)) << c.widget;
        }
    }
}

} // namespace
