// The cold-weighing window end to end, offscreen, with the scale simulator on a loopback port as
// the indicator: a scanned label found and weighed by the settled reading, a swinging half waited
// for and refused, a second cold weighing asked about, a misread asked about, a scan that replaces
// the half still waiting, the scale gone in the middle, and the weight typed without a scale.

#include "db/query.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "modal.h"
#include "operator_answers.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "scale/captura_peso.h"
#include "scale/peso_balanca.h"
#include "screen_session.h"
#include "server/demo.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"
#include "weighing/pesagem_fria.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using Cor = scale::TPesoBalanca::Cor;

namespace {

// Demo lot 1005 of company 1, closed two days ago: lot 1 of its day, halves 1 to 12.
QString rotulo(double numero, double peso)
{
    // The date is counted back from today because the demo lot's own day moves with the calendar.
    // The weight passed in has to be the half's stored hot weight: 139.80 for half 4 goes through,
    // while 140.25 for half 3, whose hot weight is 140.20, is answered with a request to reprint
    // the label.
    rules::EtiquetaMeiaCarcaca e;
    e.codigoEmpresa = 1;
    e.dataAbate = QDate::currentDate().addDays(-2);
    e.lote = 1;
    e.numero = numero;
    e.peso = peso;
    return rules::elementoGs1(e);
}

// Drives the window from both ends: a simulator process plays the indicator, and synthetic key
// events play the scanner and the keyboard. A test that needs the scale calls startSimulator()
// before open(), so that the database already names the port when the window is built; without
// that call the window shows "sem balança".
class PesagemFriaWindowTest : public test::DemoSessionTest, protected test::OperatorAnswers {
protected:
    PesagemFriaWindowTest() : OperatorAnswers(ui::Answer::Ok) {}
    void TearDown() override
    {
        // The window works on db(), so it goes before the base class tears the session down. The
        // simulator is stopped in between, and waited for, so that no process outlives its test.
        window.reset();
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(5000);
        }
        DemoSessionTest::TearDown();
    }
    // The indicator: settles at `weight` after `swing` seconds.
    void startSimulator(const char* weight, const char* swing)
    {
        // Port 0 leaves the choice of a free port to the system, so tests running side by side do
        // not collide. The number is known only from the simulator's first line of output.
        sim.start(QStringLiteral(KARVO_BALANCA_SIM_PATH),
                  {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--format"), QStringLiteral("ascii"),
                   QStringLiteral("--weight"), QLatin1String(weight), QStringLiteral("--swing"), QLatin1String(swing),
                   QStringLiteral("--interval"), QStringLiteral("50")});
        ASSERT_TRUE(sim.waitForStarted(10000));
        // Up to 100 waits of 100 ms, about ten seconds. canReadLine() is the condition because the
        // first bytes to arrive may be only part of the line.
        for (int i = 0; i < 100 && !sim.canReadLine(); ++i)
            sim.waitForReadyRead(100);
        const QString port = QString::fromLatin1(sim.readLine()).trimmed();
        ASSERT_TRUE(port.startsWith(QLatin1String("tcp:"))) << port.toStdString();
        server::pointDemoScaleAt(db(), QString(), port, QStringLiteral("ascii"));
    }
    // Hangs the next half on the simulated scale.
    void pendurar(const char* weight)
    {
        // One line on the simulator's standard input replaces the weight. The reading swings again
        // before it settles, so a caller waits for Ambar before it scans the next half.
        sim.write(QByteArray(weight) + '\n');
        sim.waitForBytesWritten(2000);
    }
    // The reference stays valid until TearDown() or another open(). The check inside is an EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value.
    TF_PesagemFria& open()
    {
        window = std::make_unique<TF_PesagemFria>(db());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    void scan(const QString& texto)
    {
        window->edLeitura->setFocus();
        // A keyboard-wedge scanner: every character a key, the group separator included.
        for (const QChar c : texto) {
            // The character travels as the event's text under Key_unknown, so ASCII 29, which has
            // no key of its own, arrives like the digits. sendEvent() delivers it before
            // returning, which keeps the characters in order and all of them ahead of the Return.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(window->edLeitura, &press);
        }
        QTest::keyClick(window->edLeitura, Qt::Key_Return);
    }
    void typeWeight(const char* text)
    {
        window->edPesoFrio->setFocus();
        window->edPesoFrio->clear();
        QTest::keyClicks(window->edPesoFrio, QLatin1String(text));
        QTest::keyClick(window->edPesoFrio, Qt::Key_Return);
    }
    bool settles(Cor cor)
    {
        // Runs the event loop while waiting, so readings keep coming in. In these tests Verde is a
        // settled weight, Ambar one still swinging, and Cinza a scale that is gone.
        return QTest::qWaitFor([&] { return window->lblPesoBalanca->cor() == cor; }, 15000);
    }
    // Each cold reading: half, weight, origin, current; oldest first.
    QStringList leituras()
    {
        // A reading taken from the scale gives "4B 137.10 B atual quadro", a typed one "4B 137.10
        // D atual". The text of QUADRO is reduced to whether there is any, since its content is
        // not what these tests compare.
        Query q(db());
        q.add(QStringLiteral("SELECT CARCACA, LADO, PESO, ORIGEM, ATUAL, QUADRO FROM KARVO_PEC.PESAGEM_FRIA"));
        q.add(QStringLiteral(" ORDER BY ID_PESAGEM_FRIA"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1%2 %3 %4%5%6")
                       .arg(q.value(0).toNumber())
                       .arg(q.value(1).toText())
                       .arg(q.value(2).toNumber(), 0, 'f', 2)
                       .arg(q.value(3).toText())
                       .arg(q.value(4).toNumber() == 1 ? QStringLiteral(" atual") : QString())
                       .arg(q.value(5).toText().isEmpty() ? QString() : QStringLiteral(" quadro"));
        return out;
    }
    QStringList linha(int row)
    {
        // Reads the cells as displayed, so weights here have a decimal comma (137,10), where
        // leituras() writes the stored number with a point (137.10).
        QStringList out;
        for (int c = 0; c < TF_PesagemFria::NumColunas; ++c)
            out << window->DBGridFria->model()->index(row, c).data().toString();
        return out;
    }

    QProcess sim;
    std::unique_ptr<TF_PesagemFria> window;
};

TEST_P(PesagemFriaWindowTest, AScannedHalfIsWeighedByTheSettledReadingAndListedWithItsShrink)
{
    startSimulator("137.10", "1");
    TF_PesagemFria& w = open();
    EXPECT_EQ(QApplication::focusWidget(), w.edLeitura);
    ASSERT_TRUE(settles(Cor::Verde)) << w.lblPesoBalanca->text().toStdString();

    // Half 4 (B of the second animal, 139,80 kg hot) as a scanner sends it: the symbology prefix,
    // the fields in another order, FNC1 as ASCII 29 after the serial.
    const QString dia = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyMMdd"));
    // The serial is the last 13 characters of the bracketed label, so it is taken from there
    // instead of being written out again.
    const QString serial = rotulo(4, 139.80).right(13);
    // In GS1, 3102 announces a weight in kilograms with two decimals over six digits, so 139,80
    // becomes 013980. That field has a fixed length and needs no separator; the serial has not,
    // and without the separator the date would be read as part of it.
    scan(QStringLiteral("]C13102013980") + QStringLiteral("21") + serial + QChar(u'\x1d') + QStringLiteral("11") + dia);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !leituras().isEmpty(); }, 10000)) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(leituras(), QStringList{QStringLiteral("4B 137.10 B atual quadro")});
    // The shrink is taken on the hot weight: 139,80 - 137,10 = 2,70, and 2,70 / 139,80 = 1,93 %.
    EXPECT_EQ(linha(0),
              (QStringList{QStringLiteral("4B"), QStringLiteral("1005"), QStringLiteral("139,80"),
                           QStringLiteral("137,10"), QStringLiteral("1,93 %")}));
    EXPECT_FALSE(w.pendente().has_value());
    EXPECT_EQ(QApplication::focusWidget(), w.edLeitura);
    EXPECT_TRUE(w.edLeitura->text().isEmpty());

    // The next half hangs: the bracketed form, weighed once it settles.
    pendurar("125.80");
    // Without this wait the scan could still meet the settled 137.10 of the previous half and
    // write it for half 1.
    ASSERT_TRUE(settles(Cor::Ambar));
    scan(rotulo(1, 128.40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return leituras().size() == 2; }, 15000)) << messages.join(u'|').toStdString();
    EXPECT_EQ(leituras().last(), QStringLiteral("1A 125.80 B atual quadro"));
    EXPECT_EQ(linha(0).first(), QStringLiteral("1A"));
    EXPECT_EQ(w.DBGridFria->model()->rowCount(), 2);
    // 268,20 hot, 262,90 cold.
    EXPECT_TRUE(w.lblQuebra->text().contains(QStringLiteral("5,30 kg"))) << w.lblQuebra->text().toStdString();
}

TEST_P(PesagemFriaWindowTest, ASwingingHalfIsRefusedAfterTheWaitAndAScanReplacesTheHalfWaiting)
{
    // A swing of 30 seconds outlasts the 200 ms wait set below, so the refusal does not depend on
    // the machine's speed.
    startSimulator("137.10", "30");
    TF_PesagemFria& w = open();
    ASSERT_TRUE(settles(Cor::Ambar));
    w.captura()->esperaMs = 200;
    scan(rotulo(4, 139.80));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("O peso não estabilizou")))
        << messages.first().toStdString();
    EXPECT_TRUE(leituras().isEmpty());
    ASSERT_TRUE(w.pendente().has_value()) << "the half still waits: weighed again (F5) or typed";
    EXPECT_EQ(w.pendente()->numero, 4);

    // Another label while half 4 waits for the scale: half 4 is dropped, nothing of it written.
    forget();
    // Long enough that the wait cannot run out during the rest of the test; the only things that
    // end it are the scan and the typed weight.
    w.captura()->esperaMs = 60000;
    scan(rotulo(3, 140.20));
    ASSERT_TRUE(w.pendente().has_value());
    EXPECT_EQ(w.pendente()->numero, 3);
    EXPECT_TRUE(w.captura()->aguardando());
    // Typed over the swinging scale: the operator's weight is written for half 3 only.
    typeWeight("137,5");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // Origin D and no frame, although a scale is connected: the typed weight was used, not the
    // swinging reading.
    EXPECT_EQ(leituras(), QStringList{QStringLiteral("3A 137.50 D atual")});
    EXPECT_FALSE(w.captura()->aguardando());
    EXPECT_FALSE(w.pendente().has_value());
}

TEST_P(PesagemFriaWindowTest, ASecondWeighingAndAMisreadAreWrittenOnlyWhenConfirmed)
{
    TF_PesagemFria& w = open(); // no scale at this workstation
    EXPECT_EQ(w.lblPesoBalanca->text(), QStringLiteral("sem balança"));
    scan(rotulo(4, 139.80));
    EXPECT_EQ(QApplication::focusWidget(), w.edPesoFrio);
    typeWeight("137,1");
    ASSERT_EQ(leituras(), QStringList{QStringLiteral("4B 137.10 D atual")});

    // The cases build on each other and their order matters. The first two must leave 137.10 as
    // the current reading, because every case expects the question to quote 137,10 kg. With no
    // weight given, the refusal at the scan ends the case. 13,71 is questioned as far too low, 140
    // as above the 139,80 hot.
    const struct {
        const char* why;
        QList<ui::Answer> answers;
        const char* weight;
        QStringList written;
    } cases[] = {
        {"weighed again, not confirmed", {ui::Answer::No}, nullptr, {QStringLiteral("4B 137.10 D atual")}},
        {"weighed again, a misread not confirmed",
         {ui::Answer::Yes, ui::Answer::No},
         "13,71",
         {QStringLiteral("4B 137.10 D atual")}},
        {"weighed again, above the hot weight, confirmed",
         {ui::Answer::Yes, ui::Answer::Yes},
         "140",
         {QStringLiteral("4B 137.10 D"), QStringLiteral("4B 140.00 D atual")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        forget();
        answers = c.answers;
        scan(rotulo(4, 139.80));
        if (c.weight)
            typeWeight(c.weight);
        // One box for each answer prepared, so a question too many fails as well as one missing.
        EXPECT_EQ(messages.size(), c.answers.size()) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.first().contains(QStringLiteral("já foi pesada a frio (137,10 kg)")))
            << messages.first().toStdString();
        EXPECT_EQ(leituras(), c.written);
    }
    // The replaced reading stays in the table without its "atual" mark, but the list shows just
    // the current one.
    EXPECT_EQ(w.DBGridFria->model()->rowCount(), 1) << "one row per half";
    EXPECT_EQ(linha(0)[TF_PesagemFria::ColPesoFrio], QStringLiteral("140,00"));

    // A weight of 0 and a refused label: a message, nothing written.
    forget();
    scan(rotulo(3, 140.20));
    typeWeight("0");
    // Written out by hand because rotulo() builds its labels through the rules, and this one needs
    // a check digit that does not match.
    scan(QStringLiteral("(11)261201(3102)014020(21)0010001000037"));
    scan(rotulo(3, 140.25));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Peso frio zerado"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Dígito verificador errado"))) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].contains(QStringLiteral("reimprima a etiqueta"))) << messages[2].toStdString();
    EXPECT_EQ(leituras().size(), 2);
    EXPECT_FALSE(w.pendente().has_value());
}

TEST_P(PesagemFriaWindowTest, AScaleThatDisconnectsWhileAHalfWaitsWritesNothing)
{
    startSimulator("137.10", "30");
    TF_PesagemFria& w = open();
    ASSERT_TRUE(settles(Cor::Ambar));
    // Leaves room for the kill to fall inside the wait, and is still well under the ten seconds
    // allowed for the message.
    w.captura()->esperaMs = 3000;
    scan(rotulo(4, 139.80));
    ASSERT_TRUE(w.captura()->aguardando());
    sim.kill();
    sim.waitForFinished(5000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_TRUE(messages.first().contains(QStringLiteral("nada foi gravado"))) << messages.first().toStdString();
    EXPECT_TRUE(leituras().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.lblPesoBalanca->cor() == Cor::Cinza; }, 10000));
}

KARVO_INSTANTIATE_ENGINES(PesagemFriaWindowTest);

// From the weighing screen: the toolbar button opens the window, and the lot's totals show its
// shrink once a half of it was weighed cold.
class PesagemFriaScreenTest : public test::ScreenSessionTest {
protected:
    PesagemFriaScreenTest() : ScreenSessionTest(ui::Answer::Ok) {}
};

TEST_P(PesagemFriaScreenTest, TheWeighingScreenOpensTheWindowAndShowsTheLotsShrink)
{
    TF_CarcacaPesagem& s = showScreen();
    s.edtDataAbate->setDate(QDate::currentDate().addDays(-2));
    pickLot(1005);
    EXPECT_FALSE(s.lblQuebraFria->isVisible());
    ASSERT_TRUE(s.bPesagemFria->isVisible());
    EXPECT_EQ(s.bPesagemFria->text(), QStringLiteral("Pesagem &Fria"));

    bool aberta = false;
    // Set up before the click, because the click returns only once the modal window has closed.
    // Everything done in that window therefore happens in this callback, and close() at its end
    // lets the test go on.
    test::ModalWatcher watcher([&](QWidget* w) {
        auto* fria = qobject_cast<TF_PesagemFria*>(w);
        if (!fria)
            return;
        aberta = true;
        fria->edLeitura->setText(rotulo(1, 128.40));
        QTest::keyClick(fria->edLeitura, Qt::Key_Return);
        fria->edPesoFrio->setText(QStringLiteral("125,2"));
        fria->edPesoFrioReturn();
        fria->close();
    });
    s.bPesagemFria->click();
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(watcher.timedOut());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_TRUE(s.lblQuebraFria->isVisible());
    // Only the half weighed cold counts, not the lot's twelve: 128,40 - 125,20 = 3,20, and 3,20 /
    // 128,40 = 2,49 %.
    EXPECT_EQ(s.lblQuebraFria->text(), QStringLiteral("3,20 kg (2,49 %)"));
    EXPECT_TRUE(s.lblQuebraFria->toolTip().startsWith(QStringLiteral("1 de 12 meias")))
        << s.lblQuebraFria->toolTip().toStdString();

    // Another lot without cold weights shows none.
    s.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    s.edtDataAbate->setDate(QDate::currentDate());
    pickLot(1002);
    // Makes sure that the other lot really was loaded; an empty screen would hide the shrink too.
    ASSERT_EQ(s.MainTable->recordCount(), 4) << messages.join(u'|').toStdString();
    EXPECT_FALSE(s.lblQuebraFria->isVisible());
}

KARVO_INSTANTIATE_ENGINES(PesagemFriaScreenTest);

} // namespace
