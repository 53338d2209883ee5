/*
 * Checks what the message functions ask for and what they answer, without showing a dialog. While
 * a TSinkMensajes exists it records each message and hands out the answers queued with Responde,
 * in order; with none queued, the default button is the answer. One test creates no sink, to check
 * the answer given when nobody can reply.
 */
#include <gtest/gtest.h>
#include "QZPruebas.h"
#include "grDialAdvMessage.h"

TEST(AdvMessage, TituloPorTipo)
{
    TSinkMensajes sink;
    const std::pair<TIconType, QString> casos[] = {
        {itWarning, QStringLiteral("Advertencia")}, {itError, QStringLiteral("Error")},
        {itInformation, QStringLiteral("Información")}, {itConfirmation, QStringLiteral("Confirmar")},
        {itShield, QString()}, {itBlank, QString()}, {itNoIcon, QString()},
    };
    for (const auto &[tipo, titulo] : casos)
        AdvMessage(nullptr, QStringLiteral("texto"), tipo);
    // One message for each entry of casos, in the same order, so the index below pairs them; a new
    // entry changes both sevens.
    ASSERT_EQ(sink.Mensajes().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const TAdvMensaje &m = sink.Mensajes().at(i);
        EXPECT_EQ(m.ustTitulo, casos[i].second);
        EXPECT_EQ(m.ustContenido, QStringLiteral("texto"));
        EXPECT_FALSE(m.bolEsDialogo);
        EXPECT_TRUE(m.Botones.Contiene(btOK));
        EXPECT_FALSE(m.Botones.Contiene(btCancel));
    }
}

TEST(AdvMessageDlg, TituloDadoGanaAlDelTipo)
{
    TSinkMensajes sink;
    // The empty title takes the one of the icon type, while the next call's own title wins over
    // "Error".
    AdvMessageDlg(nullptr, {}, QStringLiteral("¿Seguro?"), {}, itConfirmation, {btYes, btNo}, {}, 6);
    AdvMessageDlg(nullptr, QStringLiteral("Mío"), {}, {}, itError, {btOK});
    EXPECT_EQ(sink.Mensajes().at(0).ustTitulo, QStringLiteral("Confirmar"));
    EXPECT_EQ(sink.Mensajes().at(0).ustInstruccion, QStringLiteral("¿Seguro?"));
    EXPECT_EQ(sink.Mensajes().at(1).ustTitulo, QStringLiteral("Mío"));
}

TEST(AdvMessageDlg, RespuestasComunesYPersonalizadas)
{
    TSinkMensajes sink;
    sink.Responde(6);
    sink.Responde(7);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}), 6);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes, btNo}), 7);

    const QStringList tres{QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres")};
    // Both queued answers are spent by now, so the default, 1, is returned.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {btYes}, tres, 1), 1) << "default answers";
    const TAdvMensaje &m = sink.Mensajes().last();
    EXPECT_EQ(m.BotonesPers, tres);
    EXPECT_TRUE(m.Botones.Vacio()) << "the set is ignored with custom captions";
    EXPECT_EQ(m.intBotonDefecto, 1);

    // The next call is not shifted by the custom buttons before it.
    sink.Responde(2);
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itWarning, {btOK, btCancel}), 2);
}

TEST(AdvMessageDlg, SinPresentadorRespondeElBotonPorDefecto)
{
    // Outside tests and without a dialog: the default button, else No (or Cancel).
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, QStringLiteral("pregunta"), itConfirmation, {btYes, btNo}, {}, 6), 6);
    // Button 2 is not in the set, so the answer falls to No, 7.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, QStringLiteral("pregunta"), itConfirmation, {btYes, btNo}, {}, 2), 7);
    // Here the default 7 is not offered and there is no No either, which leaves Cancel, 2.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itWarning, {btOK, btCancel, btRetry}, {}, 7), 2);
    // Two captions and a default of 5, which matches neither: the answer is 0.
    EXPECT_EQ(AdvMessageDlg(nullptr, {}, {}, {}, itConfirmation, {}, {QStringLiteral("a"), QStringLiteral("b")}, 5), 0);
}

TEST(AdvMessageDlg, TextosExpandidoYVerificacion)
{
    TSinkMensajes sink;
    // Starts as true so that the check below can only pass if the call itself clears it.
    TaskDialog_Checked = true;
    AdvMessageDlg(nullptr, {}, {}, {}, itInformation, {btOK}, {}, 1, QStringLiteral("detalle"), QStringLiteral("no más"));
    EXPECT_FALSE(TaskDialog_Checked);
    EXPECT_EQ(sink.Mensajes().at(0).ustTextoExpandido, QStringLiteral("detalle"));
    EXPECT_EQ(sink.Mensajes().at(0).ustTextoVerificacion, QStringLiteral("no más"));
}
