// The weighing screen in Spanish and English: its captions, hints and column titles with a lot
// shown and with a settled reading on the scale, the messages it raises, the scale's states, and
// the captions that follow the lot's state when the language changes with the screen open.

#include "texts_fixture.h"

#include "db/regional.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "rules/scale_frames.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "server/demo.h"
#include "session/core/karvo_routines.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace karvo;
using ::testing::IsEmpty;

namespace {

// Drives the weighing screen under languages 1, 2 and 3 and compares what it shows and says. The
// Portuguese texts are checked word for word; a translation is mainly asked to differ from them.
// The tests change lot 1002 and the scale setting in the database and then have the open screen
// read them again, so a screen must be open before pointScaleAt or showSettledReading is called.
// The active language and the audit flag outlive a screen, and TearDown puts both back for the
// next test.
class WeighingScreenTexts : public test::TextsTest {
protected:
    void TearDown() override
    {
        // The screen goes first, so the language change below has no open window to retranslate
        // and the base fixture takes down nothing the screen still works on.
        screen.reset();
        session::AuditoriaAtiva = false;
        ui::LanguageDispatcher::instance().setActiveLanguage(1);
        TextsTest::TearDown();
    }
    // The workstation's scale on `port` read with `format` (an empty format: no scale).
    void pointScaleAt(const QString& port, const QString& format)
    {
        server::pointDemoScaleAt(db(), QString(), port, format);
        screen->Verifica_Parametros();
    }
    // An indicator on a loopback port that keeps sending a settled 245,50 kg until the screen shows it.
    bool showSettledReading(QTcpServer& indicator)
    {
        // Port 0 lets the system pick a free port. The number exists once listening has begun, so
        // this has to come before serverPort() is read for the setting.
        indicator.listen(QHostAddress::LocalHost, 0);
        pointScaleAt(QStringLiteral("tcp:127.0.0.1:%1").arg(indicator.serverPort()), QStringLiteral("ascii"));
        rules::ScaleReading r;
        r.weight = 245.5;
        r.stable = true;
        const QByteArray frame = rules::AsciiFrameParser().encode(r);
        QTcpSocket* line = nullptr;
        // The wait keeps the event loop running between polls. The indicator and the screen live
        // in the same thread, so without it neither the connection nor the frames would get
        // through. The result is false when ten seconds pass without a settled reading.
        return QTest::qWaitFor(
            [&] {
                // The connection is taken once and reused by the later polls. The socket belongs
                // to the server object and is deleted with it.
                if (!line && indicator.hasPendingConnections())
                    line = indicator.nextPendingConnection();
                if (line)
                    line->write(frame);
                return screen->lblPesoBalanca->cor() == scale::TPesoBalanca::Cor::Verde;
            },
            10000);
    }
    Value scalar(const QString& sql) { return tdb().scalar(sql); }
};

// languageFaults supplies `look`, which is called once for each state of the screen and gathers
// the faults. The steps leave the lot open, the scale unset and the screen closed, so another run
// of them starts from the same point.
TEST_P(WeighingScreenTexts, ScreenWithALotAndWithAScaleReading)
{
    const QStringList faults = test::languageFaults([&](const test::Look& look) {
        TF_CarcacaPesagem& s = showScreen();
        pickLot(1002);
        look(QStringLiteral("lote"), &s);
        // Closed, with imported weighings: the closing and import buttons show their other captions.
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA, PESAGENS_IMPORTADAS = 1 "
                                  "WHERE ID_LOTE_ABATE = 1002"));
        // The update went past the screen, which still shows the lot as it was; running the search
        // handler makes it read the lot again.
        s.B_Localiza->runHandler();
        EXPECT_NE(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Aberto);
        look(QStringLiteral("encerrado"), &s);
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL, PESAGENS_IMPORTADAS = 0 "
                                  "WHERE ID_LOTE_ABATE = 1002"));
        s.B_Localiza->runHandler();
        {
            QTcpServer indicator;
            EXPECT_TRUE(showSettledReading(indicator));
            EXPECT_TRUE(s.bCapturarPeso->isVisible());
            look(QStringLiteral("balanca"), &s);
            // The screen is pointed away from the indicator while the server still exists, so the
            // server's end at the closing brace does not reach it as a lost connection.
            pointScaleAt(QStringLiteral("COM1"), QString());
        }
        screen.reset();
    });
    EXPECT_THAT(faults, IsEmpty());
}

// Each case runs on a newly opened screen in each language and must raise exactly one message.
// Cases that touch lot 1002 put it back, because the same lot serves the cases and languages that
// follow.
TEST_P(WeighingScreenTexts, MessagesOfTheScreen)
{
    const double demanded = 9999;
    // The balance is read from the database, so the figures in the expected sentence follow the
    // demo data: remaining is heads received less heads weighed.
    const rules::LoteAbate saldo = rules::lerLote(db(), 1002);
    using regional::formatNumber;
    const struct Case {
        const char* name;
        std::function<void(TF_CarcacaPesagem&)> trigger;
        QString portuguese;
        QString title; // the box's own caption, when it has one
    } cases[] = {
        {"generation without a lot", [](TF_CarcacaPesagem& s) { s.bGerarCarcacasClick(); },
         QStringLiteral("Atenção! Lote não selecionado!"), QString()},
        {"deletion without a lot", [](TF_CarcacaPesagem& s) { s.B_Exclui->runHandler(); },
         QStringLiteral("É necessário informar o lote!"), QString()},
        {"lot not scheduled", [this](TF_CarcacaPesagem&) { pickLot(9999); },
         QStringLiteral("Operação não permitida!\r\nÉ necessário fazer a escala de abate antes da pesagem."),
         QString()},
        {"closing question",
         [this](TF_CarcacaPesagem& s) {
             pickLot(1002);
             // The responder answers No, so the question appears but the lot stays open for the
             // next case.
             s.SpeedButton3->runHandler();
         },
         QStringLiteral("Deseja Encerrar o Lote?"), QString()},
        {"capture outside the weights",
         [this](TF_CarcacaPesagem& s) {
             pickLot(1002);
             // Column 0 is neither Peso1 (column 2) nor Peso2 (column 4), which is what makes the
             // capture refuse.
             s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(0, 0));
             s.bCapturarPesoClick();
         },
         QStringLiteral("Posicione o cursor em Peso1 ou Peso2 para capturar o peso."), QString()},
        {"exhausted lot", [demanded](TF_CarcacaPesagem& s) { s.VerificarLoteEsgotado(1002, demanded); },
         QStringLiteral("Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade "
                        "restante do Lote (%2), (Recebidas = %3) - (Pesadas = %4)!")
             .arg(formatNumber(demanded), formatNumber(saldo.cabecas - saldo.pesadas), formatNumber(saldo.cabecas),
                  formatNumber(saldo.pesadas)),
         QString()},
        {"deleting in a closed lot",
         [this](TF_CarcacaPesagem& s) {
             pickLot(1002);
             // The lot is closed after the screen has read it, so the refusal has to come from a
             // check made at deletion time and not from what the screen remembers.
             tdb().exec(
                 QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002"));
             s.B_Exclui->runHandler();
             tdb().exec(
                 QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 1002"));
         },
         QStringLiteral("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\rPara alterá-lo, "
                        "clique no botão \"Liberar\"."),
         QStringLiteral("Atenção")},
    };
    QStringList titles;
    // This responder records the box titles as well as the texts. The one it replaces is kept in
    // `answering` and put back after the loops.
    const ui::Responder answering = ui::setResponder([&](const ui::MessageRecord& m) {
        messages << m.text;
        titles << m.title;
        return ui::Answer::No;
    });
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        for (const Case& c : cases) {
            const std::string where = std::string(c.name) + " [" + std::to_string(language) + "]";
            TF_CarcacaPesagem& s = showScreen();
            messages.clear();
            titles.clear();
            ui::runGuarded([&] { c.trigger(s); });
            screen.reset();
            ASSERT_EQ(messages.size(), 1) << where << ": " << messages.join(QStringLiteral(" | ")).toStdString();
            if (language == 1) {
                EXPECT_EQ(messages[0], c.portuguese) << where;
                if (!c.title.isEmpty()) {
                    EXPECT_EQ(titles[0], c.title) << where;
                }
                continue;
            }
            EXPECT_NE(messages[0], c.portuguese) << where;
            // A leftover such as %1 in the translated sentence would mean that an argument found
            // no place in it.
            EXPECT_FALSE(messages[0].contains(QRegularExpression(QStringLiteral("%\\d")))) << where;
            if (!c.title.isEmpty()) {
                EXPECT_NE(titles[0], c.title) << where;
            }
        }
    }
    ui::setResponder(answering);
    // The figures reach the translated sentence too.
    ui::LanguageDispatcher::instance().setActiveLanguage(2);
    messages.clear();
    showScreen().VerificarLoteEsgotado(1002, demanded);
    ASSERT_EQ(messages.size(), 1);
    // The sentence must hold 9999 and the lot's head count as formatNumber writes them, which a
    // translation with a lost placeholder would fail.
    EXPECT_TRUE(messages[0].contains(formatNumber(demanded)) && messages[0].contains(formatNumber(saldo.cabecas)))
        << messages[0].toStdString();
}

// The scale is set up under Portuguese and the language is then switched with the screen open and
// nothing read again, so the label and the buttons have to rebuild their own texts.
TEST_P(WeighingScreenTexts, ScaleStatesAndLotCaptionsFollowALanguageSwitch)
{
    auto& dispatcher = ui::LanguageDispatcher::instance();
    TF_CarcacaPesagem& s = showScreen();
    pickLot(1002);
    const struct {
        const char* port;
        const char* format;
        QString portuguese;
        QString value; // a value the text carries in every language
    } states[] = {
        {"COM1", "", QStringLiteral("sem balança"), QString()},
        {"tcp:127.0.0.1:1", "ascii", QStringLiteral("balança desconectada"), QString()},
        {"COM1", "xyz", QStringLiteral("formato de balança desconhecido: xyz"), QStringLiteral("xyz")},
        {"", "ascii", QStringLiteral("porta da balança não informada"), QString()},
    };
    for (const auto& st : states) {
        dispatcher.setActiveLanguage(1);
        pointScaleAt(QLatin1String(st.port), QLatin1String(st.format));
        EXPECT_EQ(s.lblPesoBalanca->text(), st.portuguese);
        dispatcher.setActiveLanguage(2);
        const QString spanish = s.lblPesoBalanca->text();
        EXPECT_NE(spanish, st.portuguese);
        // The unknown format name must survive translation: "xyz" is data and not part of the
        // sentence. States that carry no value pass here without a real check.
        EXPECT_TRUE(spanish.contains(st.value)) << spanish.toStdString();
        dispatcher.setActiveLanguage(3);
        EXPECT_NE(s.lblPesoBalanca->text(), st.portuguese);
        EXPECT_NE(s.lblPesoBalanca->text(), spanish);
    }
    pointScaleAt(QStringLiteral("COM1"), QString());

    // The closing button's caption keeps following the lot's state after a switch; the audit
    // entry names the operation as the button read it.
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("&Encerrar"));
    EXPECT_EQ(s.bImportarCarcaca->text(), QStringLiteral("&Importar Carcaças"));
    dispatcher.setActiveLanguage(2);
    EXPECT_NE(s.SpeedButton3->text(), QStringLiteral("&Encerrar"));
    EXPECT_NE(s.bImportarCarcaca->text(), QStringLiteral("&Importar Carcaças"));
    // tr() answers in the language active now, so this is the Spanish reopening caption. Equality
    // would mean the switch had given the button the caption of a closed lot.
    EXPECT_NE(s.SpeedButton3->text(), TF_CarcacaPesagem::tr("Li&berar"));
    // No leaves the lot open, yet the audit entry is still written, with the Spanish caption and
    // its mnemonic sign.
    answers = {ui::Answer::No};
    s.SpeedButton3->runHandler();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT OBSERVACAO FROM KARVO.LOG_KARVO"))
                    .toText()
                    .startsWith(QStringLiteral("(Ce&rrar) - Lote: 1002 - ")));
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("&Encerrar"));
}

KARVO_INSTANTIATE_ENGINES(WeighingScreenTexts);

} // namespace
