// The weighing screen reading the workstation's scale: the simulator on a loopback port stands in
// for the indicator; F5 in Peso1/Peso2 takes the settled weight and steps on as Enter does, a
// swinging carcass is waited for and then refused, and each written half weight records whether it
// came from the scale or from the keyboard.

#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "scale/captura_peso.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "screen_session.h"
#include "server/demo.h"
#include "session/core/karvo_routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using Cor = scale::TPesoBalanca::Cor;

namespace {

// Runs the scale simulator as a child process and lets the weighing screen read it over TCP. A
// test starts the simulator, stores its port as the workstation's scale and then opens the screen
// on lot 1002, in that order, so the screen finds the setting when it opens. Keys go to the widget
// that has the focus, and results are read from the grid, from the database and from the capture
// records. Grid column 2 is Peso1 and column 4 is Peso2 throughout.
class ScaleCaptureTest : public test::ScreenSessionTest {
protected:
    ScaleCaptureTest() : ScreenSessionTest(ui::Answer::Ok) {}
    void TearDown() override
    {
        ScreenSessionTest::TearDown();
        if (sim.state() != QProcess::NotRunning) {
            // kill() returns at once; the wait lets the process really end before its QProcess
            // member is destroyed. A test that started no simulator skips both.
            sim.kill();
            sim.waitForFinished(5000);
        }
    }
    // The indicator: settles at `weight` after `swing` seconds; returns its port.
    QString startSimulator(const char* format, const char* weight, const char* swing)
    {
        sim.start(QStringLiteral(KARVO_BALANCA_SIM_PATH),
                  {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--format"), QLatin1String(format),
                   QStringLiteral("--weight"), QLatin1String(weight), QStringLiteral("--swing"), QLatin1String(swing),
                   QStringLiteral("--interval"), QStringLiteral("50")});
        EXPECT_TRUE(sim.waitForStarted(10000));
        // Waits up to 100 times 100 ms, ten seconds in all, for a complete line. Reading sooner
        // could return half of the port text.
        for (int i = 0; i < 100 && !sim.canReadLine(); ++i)
            sim.waitForReadyRead(100);
        // The simulator's first line is its address, starting with "tcp:". It is trimmed of the
        // line end because it goes into the scale setting as it is.
        return QString::fromLatin1(sim.readLine()).trimmed();
    }
    TF_CarcacaPesagem& open()
    {
        showScreen();
        screen->NumEdit1->setFocus();
        screen->NumEdit1->setValue(1002);
        screen->DBGrid1->setFocus();
        QApplication::processEvents();
        screen->DBGrid1->setFocus(); // leaving the lot field reads the list again
        return *screen;
    }
    // The focus is looked up for each key, since a key can move it, for instance from the grid to
    // the cell editor it opens.
    void key(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        key(Qt::Key_Return);
    }
    // Polls the label's colour for up to 15 seconds while events are handled. The tests take Verde
    // as settled and Ambar as swinging.
    bool settles(Cor cor)
    {
        return QTest::qWaitFor([&] { return screen->lblPesoBalanca->cor() == cor; }, 15000);
    }
    // Gives one text per capture record of a weighing, oldest first, such as "PESO1 B 245.50
    // quadro": field, origin (B from the scale, D typed), weight, and whether a frame was kept.
    // The frame's bytes are left out of the comparison. The number has a point, whatever the
    // regional format of the screen.
    QStringList records(double id)
    {
        Query q(db());
        q.add(QStringLiteral(
            "SELECT CAMPO, ORIGEM, PESO, QUADRO FROM KARVO_PEC.CAPTURA_PESO WHERE ID_CARCACA_PESAGEM = :ID"));
        q.add(QStringLiteral(" ORDER BY ID_CAPTURA_PESO"));
        q.bindNumber(QStringLiteral("ID"), id);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(QStringLiteral("CAMPO")).toText(), q.value(QStringLiteral("ORIGEM")).toText())
                       .arg(q.value(QStringLiteral("PESO")).toNumber(), 0, 'f', 2)
                       .arg(q.value(QStringLiteral("QUADRO")).toText().isEmpty() ? QStringLiteral("-")
                                                                                 : QStringLiteral("quadro"));
        return out;
    }
    double idAt(int row)
    {
        return screen->MainTable->valueAt(row, screen->MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM")))
            .toNumber();
    }
    // Reads the table through the test's own access, so it shows what was written and not what the
    // screen's dataset holds. `campo` goes into the SQL as text and must be a column name.
    Value stored(double id, const char* campo)
    {
        return tdb().scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %2")
                                .arg(QLatin1String(campo))
                                .arg(id));
    }

    QProcess sim;
};

TEST_P(ScaleCaptureTest, F5TakesTheSettledWeightAndStepsOnAsEnterDoes)
{
    const QString port = startSimulator("stx", "245.50", "1");
    ASSERT_TRUE(port.startsWith(QLatin1String("tcp:"))) << port.toStdString();
    server::pointDemoScaleAt(db(), QString(), port, QStringLiteral("stx"));
    TF_CarcacaPesagem& s = open();
    ASSERT_TRUE(s.bCapturarPeso->isVisible());
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(0, 2));
    // Both ids are taken now because the captures move the current row.
    const double first = idAt(0);
    const double second = idAt(1);
    ASSERT_TRUE(settles(Cor::Verde)) << s.lblPesoBalanca->text().toStdString();
    EXPECT_EQ(s.lblPesoBalanca->text(), QStringLiteral("245,50 kg"));

    key(Qt::Key_F5);
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), 245.5);
    EXPECT_EQ(s.DBGrid1->currentIndex(), s.DS_MainTable->index(0, 4)) << "Peso1 steps on to Peso2";
    // The button is the second way to the same capture. The cursor stands in Peso2 after the F5,
    // so this click fills the other half.
    s.bCapturarPeso->click();
    EXPECT_EQ(s.DBGrid1->currentIndex(), s.DS_MainTable->index(1, 2)) << "Peso2 steps on to the next row";
    QApplication::processEvents();
    // Stepping to row 1 left row 0 and so posted it; before that the weights existed in the
    // dataset alone.
    EXPECT_EQ(stored(first, "PESO1").toNumber(), 245.5);
    EXPECT_EQ(stored(first, "PESO2").toNumber(), 245.5);
    EXPECT_EQ(records(first),
              (QStringList{QStringLiteral("PESO1 B 245.50 quadro"), QStringLiteral("PESO2 B 245.50 quadro")}));

    // Captured, then typed over: the keyboard's weight is what is written and recorded.
    key(Qt::Key_F5);
    // The capture stepped on to Peso2, so the cursor goes back to Peso1 to type over the 245,50.
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
    type("200");
    type("201,5");
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
    EXPECT_EQ(stored(second, "PESO1").toNumber(), 200);
    // There is one record per half: the captured weight was replaced before the row was posted and
    // leaves no B record behind.
    EXPECT_EQ(records(second), (QStringList{QStringLiteral("PESO1 D 200.00 -"), QStringLiteral("PESO2 D 201.50 -")}));
}

TEST_P(ScaleCaptureTest, ASwingingCarcassIsWaitedForThenRefusedWithNothingWritten)
{
    const QString port = startSimulator("ascii", "245.50", "2");
    server::pointDemoScaleAt(db(), QString(), port, QStringLiteral("ascii"));
    TF_CarcacaPesagem& s = open();
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(0, 2));
    const double first = idAt(0);
    const Value before = stored(first, "PESO1");
    ASSERT_TRUE(settles(Cor::Ambar)) << s.lblPesoBalanca->text().toStdString();

    s.captura()->esperaMs = 100; // the carcass swings for two seconds: this wait runs out first
    key(Qt::Key_F5);
    // The key press returns before the capture has run out of time, so the refusal is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.isEmpty(); }, 10000));
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("O peso não estabilizou")))
        << messages.first().toStdString();
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), before.toNumber());
    // The cursor has not moved on, so the same cell can be captured again below.
    EXPECT_EQ(s.DBGrid1->currentIndex(), s.DS_MainTable->index(0, 2));

    // Pressed again with the normal wait, the capture takes the weight once it settles.
    messages.clear();
    s.captura()->esperaMs = 30000;
    key(Qt::Key_F5);
    // Reaching column 4 is the sign that the capture ended well, since a refused one leaves the
    // cursor in column 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.DBGrid1->currentIndex().column() == 4; }, 15000));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), 245.5);
}

TEST_P(ScaleCaptureTest, AWorkstationWithoutAScaleSeesTheScreenAsBefore)
{
    TF_CarcacaPesagem& s = open();
    EXPECT_FALSE(s.bCapturarPeso->isVisible());
    EXPECT_EQ(s.lblPesoBalanca->text(), QStringLiteral("sem balança"));
    EXPECT_EQ(s.lblPesoBalanca->cor(), Cor::Cinza);
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(0, 2));
    const Value before = s.MainTable->value(QStringLiteral("PESO1"));
    key(Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), before.toNumber());
    // F5 without a scale must not even put the row into edit state, or leaving it would post a row
    // nobody changed.
    EXPECT_FALSE(s.MainTable->isEditing());
}

KARVO_INSTANTIATE_ENGINES(ScaleCaptureTest);

} // namespace
