// A closing and a reopening cut short by a crash: a real process closes (or reopens) the lot on the
// weighing screen and is killed in the middle of the quartering pass; the screen shown on the lot
// afterwards warns and, when the operator agrees, finishes the pass for the carcasses left out.

#include "db/query.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "server/demo.h"
#include "screen_session.h"
#include "rules/lote_abate.h"
#include "server/routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

using namespace karvo;

namespace {

class CutShortTest : public test::ScreenSessionTest {
protected:
    CutShortTest() : ScreenSessionTest(ui::Answer::No) {}

    // Closes or reopens the lot in another process, killed after `calls` quartering calls.
    void runKilledAfter(int calls)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KARVO_CUT_SHORT_PATH),
                {isPg() ? tdb().spec().pgConninfo : tdb().spec().sqliteFolder, QStringLiteral("1002"),
                 QString::number(calls)});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << output.toStdString();
        EXPECT_EQ(output.count(QStringLiteral("quarteio ")), calls) << output.toStdString();
    }

    // Shows the lot on a fresh screen, as the operator does when coming back after the crash.
    void showLot()
    {
        if (!screen) {
            screen = std::make_unique<TF_CarcacaPesagem>(db());
            screen->show();
            QApplication::setActiveWindow(screen.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        }
        screen->NumEdit1->setFocus();
        screen->NumEdit1->setValue(1002);
        screen->DBGrid1->setFocus();
        QApplication::processEvents();
    }

    bool closed()
    {
        return !tdb()
                    .scalar(
                        QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                    .isNull();
    }

    // Piece ids per weighing of lot 1002 (the demo's closed lot has pieces of its own).
    QMap<double, QStringList> pieces()
    {
        Query q(db());
        q.setSql(QStringLiteral("SELECT ID_CARCACA_PESAGEM, ID_QUARTEIO_CARCACA FROM KARVO_PCP.QUARTEIO_CARCACA "
                                "WHERE ID_CARCACA_PESAGEM IN (SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM "
                                "WHERE ID_LOTE_ABATE = 1002) ORDER BY ID_QUARTEIO_CARCACA"));
        q.open();
        QMap<double, QStringList> r;
        for (q.first(); !q.eof(); q.next())
            r[q.value(0).toNumber()] << q.value(1).toText();
        return r;
    }
};

TEST_P(CutShortTest, AClosingAndAReopeningKilledMidPassAreFinishedFromTheScreen)
{
    // The lot's four weighings are quartered with configuration "P"; each gives four pieces.
    const struct {
        const char* step;
        int calls;
        bool closedAfter;
        QList<double> quarteredAfterKill;
        QString warning;
        QList<double> quarteredAtTheEnd;
    } steps[] = {
        {"closing",
         2,
         true,
         {1, 2},
         QStringLiteral("Atenção! Este Lote está encerrado, mas o quarteio de 2 carcaça(s) não foi gerado: o "
                        "encerramento foi interrompido antes de terminar.\rDeseja gerar agora o quarteio que falta?"),
         {1, 2, 3, 4}},
        {"reopening",
         1,
         false,
         {2, 3, 4},
         QStringLiteral("Atenção! Este Lote está aberto, mas 3 carcaça(s) ainda têm quarteio gerado: a liberação "
                        "foi interrompida antes de terminar.\rDeseja estornar agora esse quarteio?"),
         {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        screen.reset();
        runKilledAfter(s.calls);
        EXPECT_EQ(closed(), s.closedAfter);
        const QMap<double, QStringList> left = pieces();
        EXPECT_EQ(left.keys(), s.quarteredAfterKill);

        // Answering No changes nothing; the question comes again the next time the lot is shown.
        messages.clear();
        answers = {ui::Answer::No};
        showLot();
        EXPECT_EQ(messages, QStringList{s.warning});
        EXPECT_EQ(pieces(), left);

        messages.clear();
        answers = {ui::Answer::Yes};
        showLot();
        EXPECT_EQ(messages, QStringList{s.warning});
        const QMap<double, QStringList> done = pieces();
        EXPECT_EQ(done.keys(), s.quarteredAtTheEnd);
        for (double id : done.keys()) {
            EXPECT_EQ(done[id].size(), 4) << id; // no second set of pieces
            if (left.contains(id))
                EXPECT_EQ(done[id], left[id]) << id; // those already quartered are left alone
        }
        EXPECT_EQ(closed(), s.closedAfter);

        // Whole again: shown once more, the lot raises no question.
        messages.clear();
        showLot();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
    }
}

// Another workstation's closing still in its quartering pass is not a closing cut short: the
// screen that shows the lot meanwhile says nothing; a closing that stopped part-way (its pass not
// running anywhere) is still offered.
std::function<void()> g_aoQuartear;
void aoQuartear(double)
{
    if (g_aoQuartear)
        std::exchange(g_aoQuartear, {})(); // once, at the first carcass quartered
}

TEST_P(CutShortTest, AClosingStillRunningElsewhereIsNotTakenForOneCutShort)
{
    tdb().exec(QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET GERAR_ESTOQUE_ABATE = 'P'"));
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    Database b(outra);
    b.adoptHandle(outra);
    showScreen();
    QStringList vistas;
    g_aoQuartear = [&] {
        // Between two carcasses of the other workstation's pass: closed, one carcass quartered.
        ASSERT_TRUE(closed());
        showLot();
        vistas = messages;
    };
    server::setQuarteioHook(aoQuartear);
    rules::encerrarLote(b, 1002, 1);
    server::setQuarteioHook(nullptr);
    EXPECT_TRUE(vistas.isEmpty()) << qPrintable(vistas.join(QChar(u'|')));
    EXPECT_EQ(pieces().size(), 4);

    // Reopened, then closed by the server alone: no pass ran, none is running.
    rules::liberarLote(b, 1002, 1);
    server::encerrarPesagem(b, 1002, 1);
    b.releaseHandle();
    messages.clear();
    showLot();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("Atenção! Este Lote está encerrado, mas o quarteio de 4 "
                                                           "carcaça(s) não foi gerado")))
        << qPrintable(messages.first());
}

KARVO_INSTANTIATE_ENGINES(CutShortTest);

} // namespace
