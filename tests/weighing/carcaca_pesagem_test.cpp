// The weighing screen on the demo data, driven through its real widgets: the lot checks, the
// list and totals, classification of typed weights, deletion, closing and reopening, undo import.

#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"
#include "framework/dataset_model.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "framework/widgets.h"
#include "modal.h"
#include "screen_session.h"
#include "server/demo.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;

namespace {

// Opens the weighing screen on the demo data, works its widgets as an operator would and checks
// messages, captions and database rows. Most tests use lot 1002, which has four weighings. Changes
// made by plain SQL or on a second connection play the part of another workstation; the screen
// learns of them when B_Localiza reads the list again or when an action checks the lot itself.
// Weights set in the grid stay in the dataset until the cursor leaves the row, which posts them.
// Answers to questions come from `answers` and the texts shown collect in `messages`, so tests
// that raise several clear it in between.
class WeighingScreenTest : public test::ScreenSessionTest {
protected:
    WeighingScreenTest() : ScreenSessionTest(ui::Answer::Yes) {}
    void TearDown() override
    {
        // The screen is destroyed while the base fixture still holds the connection it works on.
        // The audit flag is not part of the screen, so it is switched off separately for the next
        // test.
        screen.reset();
        session::AuditoriaAtiva = false;
        ScreenSessionTest::TearDown();
    }
    TF_CarcacaPesagem& open() { return showScreen(); }
    // Types a lot number and leaves the field, as the operator does.
    void pickLot(double lote)
    {
        screen->NumEdit1->setFocus();
        screen->NumEdit1->setValue(lote);
        // Moving the focus to the grid is what sets off the lot check and the reading of the list;
        // setting the value alone does not count as leaving the field.
        screen->DBGrid1->setFocus();
        QApplication::processEvents();
    }
    Value scalar(const QString& sql) { return tdb().scalar(sql); }
    QString classOf(double id)
    {
        return scalar(
                   QStringLiteral(
                       "SELECT CL.DESCRICAO FROM KARVO_PEC.CARCACA_PESAGEM C JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL "
                       "ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM WHERE C.ID_CARCACA_PESAGEM = %1")
                       .arg(id))
            .toText();
    }
};

// Looks at the screen before a lot is chosen. Lot number 0 stands for no lot, and the closing
// button stays disabled in that state.
TEST_P(WeighingScreenTest, OpensOnTheCurrentCompanyAndTheServerDate)
{
    TF_CarcacaPesagem& s = open();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Carcaça Pesagem"));
    EXPECT_EQ(s.empresaSelecionada(), 1);
    EXPECT_TRUE(s.DBLookupComboBox1->currentText().startsWith(QStringLiteral("01 - ")));
    EXPECT_EQ(s.dataAbate(), QDate::currentDate());
    EXPECT_EQ(s.lote(), 0);
    EXPECT_FALSE(s.SpeedButton3->isEnabled());
    EXPECT_TRUE(s.DBGrid1->isColumnHidden(7)); // company 1 does not classify the halves apart
    EXPECT_FALSE(s.B_Novo->isVisible());
    EXPECT_EQ(s.B_Exclui->text(), QStringLiteral("E&xclui"));
}

TEST_P(WeighingScreenTest, LotChecksOnLeavingTheField)
{
    TF_CarcacaPesagem& s = open();
    // `kept` is the lot number left after the check: a refused number is dropped to 0. The
    // accepted lot comes last, because the checks after the loop look at its list.
    const struct {
        double lote;
        QString message;
        double kept;
    } cases[] = {
        {9999, QStringLiteral("Operação não permitida!\r\nÉ necessário fazer a escala de abate antes da pesagem."), 0},
        {1004, QStringLiteral("Lote não encontrado, para a data de abate informada!"), 0},
        {1002, QString(), 1002},
    };
    for (const auto& c : cases) {
        messages.clear();
        pickLot(c.lote);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.lote;
        EXPECT_EQ(s.lote(), c.kept);
    }
    ASSERT_EQ(s.MainTable->recordCount(), 4);
    EXPECT_EQ(s.lblTotalCabecas->text(), QStringLiteral("4"));
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("&Encerrar"));
    EXPECT_TRUE(s.SpeedButton3->isEnabled());
    // Column 1 shows the sequence padded to three digits, so the first carcass reads 001.
    EXPECT_EQ(s.DS_MainTable->data(s.DS_MainTable->index(0, 1)).toString(), QStringLiteral("001"));

    // A lot scheduled for the day at a time other than midnight is accepted.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA = DATA WHERE ID_LOTE_ABATE = 1003"));
    Query q(db());
    q.add(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA = :D WHERE ID_LOTE_ABATE = 1003"));
    // The lot's date now carries 14:30. A check that compared it with the bare date, which means
    // midnight, would refuse a lot scheduled for today.
    q.bindDateTime(QStringLiteral("D"), QDateTime(QDate::currentDate(), QTime(14, 30)));
    q.execSql();
    messages.clear();
    pickLot(1003);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(s.lote(), 1003);
}

TEST_P(WeighingScreenTest, OnlyThisModulesWeighingsAreListedButTotalsCountAll)
{
    // Gives the lot's four weighings a foreign origin. The list then comes out empty while the
    // head count still shows 4, and the closing button is disabled although the lot has weighings.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ORIGEM = 'X' WHERE ID_LOTE_ABATE = 1002"));
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    EXPECT_TRUE(s.MainTable->isEmpty());
    EXPECT_FALSE(s.SpeedButton3->isEnabled());
    EXPECT_EQ(s.lblTotalCabecas->text(), QStringLiteral("4"));
    tdb().exec(QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET VERSAO_CONTROLE_ESTOQUE = 1"));
    // The configuration was changed behind the open screen. Reading the list again is enough to
    // apply it, and the four foreign weighings appear without reopening the window.
    s.B_Localiza->runHandler();
    EXPECT_EQ(s.MainTable->recordCount(), 4);
}

// Posts the same two halves with the discount switched on and then off. The stored weights and the
// stored percentage are alike in both runs; what differs is the class that is chosen.
TEST_P(WeighingScreenTest, PostedWeightsAreClassifiedLessTheDiscountAndWrittenAtOnce)
{
    // 153 + 153 = 306: less 2 % it is 299.88 (class up to 300), without the discount above 300.
    for (int flag : {1, 0}) {
        // The flag is set before the screen opens, and the screen is dropped at the end of each
        // run, so each run starts with its own setting.
        tdb().exec(QStringLiteral(
                       "UPDATE KARVO_PEC.PARAMETROS SET UTILIZA_DESCONTO_DEFAULT_PRECO = %1 WHERE CODIGO_EMPRESA = 1")
                       .arg(flag));
        TF_CarcacaPesagem& s = open();
        pickLot(1002);
        ASSERT_GE(s.MainTable->recordCount(), 2);
        const double id
            = s.MainTable->valueAt(0, s.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
        // The weights are entered as text through the model, as the cell editor would do. At this
        // point they are in the dataset and not yet in the table.
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("153")));
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 4), QStringLiteral("153")));
        // Selecting another row posts row 0, which classifies it and writes it. Without this step
        // the queries below would find the old weights.
        s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT PESO1 + PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                       .arg(id))
                .toNumber(),
            306);
        // The 2 % is recorded on the weighing even with the flag off, when it plays no part in the
        // classification.
        EXPECT_EQ(
            scalar(QStringLiteral(
                       "SELECT PERCENTUAL_DESCONTO_PESO FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                       .arg(id))
                .toNumber(),
            2);
        const double fim
            = scalar(
                  QStringLiteral(
                      "SELECT CL.PESO_FINAL FROM KARVO_PEC.CARCACA_PESAGEM C JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL "
                      "ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
                      "WHERE C.ID_CARCACA_PESAGEM = %1")
                      .arg(id))
                  .toNumber();
        // PESO_FINAL is the upper end of the chosen class. With the flag, 306 less 2 % is 299.88
        // and falls in the class ending at 300; without it, 306 falls in the one ending at 450.
        EXPECT_EQ(fim, flag ? 300 : 450) << "discount flag " << flag;
        EXPECT_EQ(s.lblPesoTotal->text().isEmpty(), false);
        screen.reset();
    }
}

// A refusal at posting must lose neither side: the table keeps the old weight and the screen keeps
// the typed one, in edit state, with the cursor brought back to the row.
TEST_P(WeighingScreenTest, AWeightWithoutClassIsRefusedAndKeptForCorrection)
{
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    const double id = s.MainTable->valueAt(0, s.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
    const double before
        = scalar(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id))
              .toNumber();
    // The halves add up to 800, for which the company has no class. The cells accept the numbers;
    // the refusal comes when the row is posted.
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("400")));
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 4), QStringLiteral("400")));
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
    QApplication::processEvents();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Classificação Pesagem não cadastrada para a empresa selecionada.")});
    EXPECT_EQ(s.MainTable->state(), Query::State::Edit);
    EXPECT_EQ(s.MainTable->recNo(), 0);
    // The move to row 1 was asked for, but the failed post has to bring the grid back to row 0.
    // Otherwise grid and dataset would stand on different rows.
    EXPECT_EQ(s.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), 400);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id))
            .toNumber(),
        before);
    // Letters in a weight cell are refused with a message and change nothing.
    messages.clear();
    // The middle character is the letter O. The text is refused on entry into the cell, one step
    // earlier than a weight without a class.
    EXPECT_FALSE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("1O0")));
    EXPECT_EQ(messages.size(), 1);
}

// Each case types two halves, leaves the row and looks at the table. For the third one, 150,005
// becomes 150,01 and 150,004 becomes 150,00, which add up to 300,01 and reach the class ending at
// 450. The unrounded sum, 300,009, would fall between the two classes.
TEST_P(WeighingScreenTest, HalfWeightsAreKeptWithTwoDecimalsAndNeverNegative)
{
    // Company 1's classes end at 300 and start again at 300,01; its discount is 2 %.
    const struct {
        const char* name;
        int desconto;
        const char *peso1, *peso2;
        QString message;
        double stored1, stored2, classEnd; // stored1 < 0: nothing is written
    } cases[] = {
        {"negative half A", 0, "-5", "100",
         QStringLiteral("Operação não permitida! O peso da banda A não pode ser negativo."), -1, -1, 0},
        {"negative half B", 0, "100", "-0,5",
         QStringLiteral("Operação não permitida! O peso da banda B não pode ser negativo."), -1, -1, 0},
        {"three decimals are rounded as typed", 0, "150,005", "150,004", QString(), 150.01, 150, 450},
        // 306,13 less 2 % is 300,0074: classified by the weight rounded like the halves, not in the gap.
        {"discounted weight between two classes", 1, "153,07", "153,06", QString(), 153.07, 153.06, 450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tdb().exec(QStringLiteral(
                       "UPDATE KARVO_PEC.PARAMETROS SET UTILIZA_DESCONTO_DEFAULT_PRECO = %1 WHERE CODIGO_EMPRESA = 1")
                       .arg(c.desconto));
        TF_CarcacaPesagem& s = open();
        pickLot(1002);
        const double id
            = s.MainTable->valueAt(0, s.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
        // The shared tail of the queries on this weighing; each check puts its own SELECT in front
        // and may add a condition behind.
        const QString where = QStringLiteral(" FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id);
        // The old weight is read before typing, because a refused row is expected to leave exactly
        // this value in the table.
        const double before1 = scalar(QStringLiteral("SELECT PESO1") + where).toNumber();
        messages.clear();
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QString::fromUtf8(c.peso1)));
        ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 4), QString::fromUtf8(c.peso2)));
        s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
        QApplication::processEvents();
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // A negative stored1 marks the refused cases. There the row stays in edit state and the
        // table keeps its former weights.
        if (c.stored1 < 0) {
            EXPECT_EQ(s.MainTable->state(), Query::State::Edit); // kept for correction
            EXPECT_EQ(scalar(QStringLiteral("SELECT PESO1") + where).toNumber(), before1);
            EXPECT_GE(scalar(QStringLiteral("SELECT PESO2") + where).toNumber(), 0);
        } else {
            EXPECT_EQ(scalar(QStringLiteral("SELECT PESO1") + where).toNumber(), c.stored1);
            EXPECT_EQ(scalar(QStringLiteral("SELECT PESO2") + where).toNumber(), c.stored2);
            // Stored as the two-decimal number itself, on both engines.
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*)") + where
                             + QStringLiteral(" AND PESO1 = ROUND(PESO1, 2) AND PESO2 = ROUND(PESO2, 2)"))
                          .toNumber(),
                      1);
            EXPECT_EQ(
                scalar(
                    QStringLiteral(
                        "SELECT CL.PESO_FINAL FROM KARVO_PEC.CARCACA_PESAGEM C JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL "
                        "ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM WHERE C.ID_CARCACA_PESAGEM = %1")
                        .arg(id))
                    .toNumber(),
                c.classEnd);
        }
        // Closing the screen also drops the row that a refused case left in edit state, so the
        // next case begins with a newly read list.
        screen.reset();
    }
}

// Types eight weights for four rows with Enter after each. Enter has to step from Peso1 to Peso2
// and then to the next row's Peso1, or the later weights would land in the wrong cells.
TEST_P(WeighingScreenTest, TypingWeightsWithTheKeyboard)
{
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    s.DBGrid1->setFocus();
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(0, 2));
    // Pairs of Peso1 and Peso2, row by row: 241,5, 221, 201 and 259, together 922,50.
    const char* pesos[] = {"120", "121,5", "110", "111", "100", "101", "130", "129"};
    // Each key goes to whatever has the focus then, as the keyboard does: the grid's editor opens
    // on the first digit.
    for (const char* p : pesos) {
        for (const char* c = p; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // An empty list also shows that no row was refused on the way.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QChar(u'|')).toStdString();
    // The sum takes in the fourth row, so the last Enter has to post it although no row follows.
    // Otherwise the table would still hold that row's former weights.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT SUM(PESO1 + PESO2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002"))
            .toNumber(),
        120 + 121.5 + 110 + 111 + 100 + 101 + 130 + 129);
    EXPECT_EQ(s.lblPesoTotal->text(), QStringLiteral("922,50"));
}

TEST_P(WeighingScreenTest, APostedRowReadsTheTotalsOnceAndAMoveStillReadsThem)
{
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    int leituras = 0;
    // Counting starts after the lot is picked, so the readings made on opening the screen and
    // choosing the lot are left out.
    QObject::connect(s.Q_Total, &Query::opened, [&] { ++leituras; });
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("140")));
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 4), QStringLiteral("141")));
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2)); // leaving the row posts it
    QApplication::processEvents();
    // Leaving a changed row both posts it and moves the cursor. Either could refresh the totals,
    // but together they may cost one reading. The events are handled first so that a delayed
    // second reading would be counted too.
    EXPECT_EQ(leituras, 1);
    const double total
        = scalar(QStringLiteral("SELECT SUM(PESO1 + PESO2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002"))
              .toNumber();
    EXPECT_EQ(s.lblPesoTotal->text(), regional::formatWeight(total));
    // A move that posts nothing reads them, so another workstation's weights show up.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = PESO1 + 10 WHERE ID_LOTE_ABATE = 1002"));
    // Row 1 was not changed, so this move posts nothing and the reading can come from the move
    // alone.
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(2, 2));
    QApplication::processEvents();
    EXPECT_EQ(leituras, 2);
    // Ten more on Peso1 of each of the four weighings makes 40, a change that was not made on this
    // screen.
    EXPECT_EQ(s.lblPesoTotal->text(), regional::formatWeight(total + 40));
}

TEST_P(WeighingScreenTest, TheTotalsCountEveryHeadAndWeighOnlyTheWeighedOnes)
{
    // Weights written by another workstation, then a move in the list, which reads the totals.
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    // The average is taken over the carcasses with both halves and rounded to a whole number: 802
    // / 4 = 200.5 gives 201, and 801 / 4 = 200.25 gives 200. With one half missing, that carcass's
    // other 100 is left out too: 602 / 3 gives 201, while the head count stays at 4. With no
    // complete carcass, weight and average are blank instead of zero.
    const struct {
        const char* caso;
        const char* pesos; // PESO1/PESO2 of the lot's weighings in id order; N is no weight
        const char* cabecas;
        const char* peso;
        const char* media;
    } casos[] = {
        {"average half up", "100/102 100/100 100/100 100/100", "4", "802,00", "201,00"},
        {"average down", "100/101 100/100 100/100 100/100", "4", "801,00", "200,00"},
        {"a half not weighed", "100/100 100/N 101/101 100/100", "4", "602,00", "201,00"},
        {"nothing weighed: heads, no weight", "N/N N/N N/100 N/N", "4", "", ""},
    };
    int linha = 0;
    for (const auto& c : casos) {
        const QStringList pesos = QString::fromLatin1(c.pesos).split(QChar(u' '));
        Query ids(db());
        ids.setSql(QStringLiteral(
            "SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002 ORDER BY 1"));
        ids.open();
        // The weights are handed out by position, so there must be as many pairs as weighings; a
        // shorter list would be read past its end.
        ASSERT_EQ(ids.recordCount(), pesos.size());
        int i = 0;
        for (ids.first(); !ids.eof(); ids.next(), ++i) {
            const QStringList p = pesos.at(i).split(QChar(u'/'));
            // N becomes the SQL word NULL, because a weight of zero would not be the same as no
            // weight.
            const auto valor = [](const QString& v) { return v == QLatin1String("N") ? QStringLiteral("NULL") : v; };
            tdb().exec(QStringLiteral(
                           "UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = %1, PESO2 = %2 WHERE ID_CARCACA_PESAGEM = %3")
                           .arg(valor(p.at(0)), valor(p.at(1)), ids.value(0).toText()));
        }
        // Alternates between rows 1 and 0, so each case makes a real move. Selecting the row that
        // is already current would not make the screen read the totals.
        linha = 1 - linha;
        s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(linha, 2));
        QApplication::processEvents();
        EXPECT_EQ(s.lblTotalCabecas->text(), QLatin1String(c.cabecas)) << c.caso;
        EXPECT_EQ(s.lblPesoTotal->text(), QLatin1String(c.peso)) << c.caso;
        EXPECT_EQ(s.lblMediaPeso->text(), QLatin1String(c.media)) << c.caso;
    }
}

// Opens the search window from the button, notes the lots it lists and picks one of them with the
// keyboard. The lot has to come back into the screen's field.
TEST_P(WeighingScreenTest, TheLotSearchListsTheDaysLotsOnTheScreensConnection)
{
    // The screen's connection is the test's own, not the module's: the search must run on it.
    TF_CarcacaPesagem& s = open();
    QStringList lotes;
    // The watcher must exist before the click, since the click does not return until the search
    // window has closed. The function given to it runs while that window is open.
    karvo::test::ModalWatcher w([&](QWidget* modal) {
        auto* d = qobject_cast<ui::LookupDialog*>(modal);
        ASSERT_NE(d, nullptr);
        QAbstractItemModel* m = d->grid()->model();
        int escolhida = -1;
        for (int r = 0; r < m->rowCount(); ++r) {
            lotes << m->index(r, 0).data().toString();
            if (lotes.last() == QStringLiteral("1003"))
                escolhida = r;
        }
        // Sorting makes the comparison independent of the order in which the window lists the
        // lots.
        lotes.sort();
        d->grid()->setCurrentIndex(m->index(escolhida, 0));
        QTest::keyClick(d->grid(), Qt::Key_Return); // Enter in the list is OK
    });
    s.SpeedButton1->click();
    EXPECT_FALSE(w.timedOut());
    // Lot 1004 is missing from the list, in line with the lot field, which refuses it for the
    // day's date.
    EXPECT_EQ(lotes, QStringList({QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1003")}));
    EXPECT_EQ(s.lote(), 1003);
}

// Runs the cases on one open screen. Each begins by setting the lot open and not imported; the
// change for the case is then made in the database, and `screenKnows` decides whether the screen
// reads it before the deletion.
TEST_P(WeighingScreenTest, DeletingInOpenClosedAndImportedLots)
{
    const QString pergunta = QStringLiteral("Deseja excluir registro?");
    const QString fechado = QStringLiteral("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                                           "Para alterá-lo, clique no botão \"Liberar\".");
    const QString importado
        = QStringLiteral("Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas ");
    const QString fecha
        = QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002");
    const struct {
        const char* why;
        QString change; // made in the database before the deletion
        bool screenKnows; // the list was read again after the change
        ui::Answer answer;
        QStringList messages;
        bool deleted;
        QString button; // the closing button's caption afterwards
    } cases[] = {
        {"the operator answers no", {}, true, ui::Answer::No, {pergunta}, false, QStringLiteral("&Encerrar")},
        {"the operator answers yes", {}, true, ui::Answer::Yes, {pergunta}, true, QStringLiteral("&Encerrar")},
        {"an imported lot",
         QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002"),
         true,
         ui::Answer::Yes,
         {importado},
         false,
         QStringLiteral("&Encerrar")},
        {"a closed lot", fecha, true, ui::Answer::Yes, {fechado}, false, QStringLiteral("Li&berar")},
        // The list still shows the lot open: the box comes, and the screen shows the lot as it is.
        {"a lot closed at another workstation since the list was read",
         fecha,
         false,
         ui::Answer::Yes,
         {fechado},
         false,
         QStringLiteral("Li&berar")},
    };
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    const QString contagem = QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.%1 WHERE ID_CARCACA_PESAGEM = %2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 0, DATA_ENCERRAMENTO = NULL "
                                  "WHERE ID_LOTE_ABATE = 1002"));
        s.B_Localiza->runHandler();
        if (!c.change.isEmpty())
            tdb().exec(c.change);
        // When this reading is skipped, the screen still believes the lot is open, and the
        // deletion itself has to find out that it is closed.
        if (c.screenKnows)
            s.B_Localiza->runHandler();
        s.MainTable->moveTo(1); // not the last row
        // The id is taken before the deletion, because afterwards the dataset stands on another
        // row.
        const double id = s.MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
        // The count is taken anew in each case, since the case answered with Yes leaves one row
        // fewer for those after it.
        const int linhas = s.MainTable->recordCount();
        messages.clear();
        answers = {c.answer};
        s.B_Exclui->runHandler();
        QApplication::processEvents();
        // In a closed or imported lot the refusal is the single message: the operator is not asked
        // to confirm a deletion that cannot happen.
        EXPECT_EQ(messages, c.messages);
        // The slaughter record shares the weighing's id and must go, or stay, together with it.
        for (const char* tabela : {"CARCACA_PESAGEM", "REGISTRO_ABATE"})
            EXPECT_EQ(scalar(contagem.arg(QLatin1String(tabela)).arg(id)).toNumber(), c.deleted ? 0 : 1) << tabela;
        EXPECT_EQ(s.MainTable->recordCount(), c.deleted ? linhas - 1 : linhas);
        // In the case the screen did not know about, the caption has to change as well, so a
        // refused deletion also refreshes the lot's state.
        EXPECT_EQ(s.SpeedButton3->text(), c.button);
    }
}

// A screen whose list was read before another workstation closed the lot removes nothing when it
// undoes the lot's import: the lot is checked again under its lock.
TEST_P(WeighingScreenTest, UndoImportOnAScreenOutOfDateRemovesNothingFromALotClosedElsewhere)
{
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002"));
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    ASSERT_EQ(s.bImportarCarcaca->text(), QStringLiteral("&Desfazer Importação"));
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    {
        Database b(outra);
        b.adoptHandle(outra);
        // The lot is closed by the server routine on a second connection. The screen gets no
        // notice of it and keeps offering the undo.
        server::encerrarPesagem(b, 1002, 1);
        b.releaseHandle();
    }
    answers = {ui::Answer::Yes};
    s.bImportarCarcaca->runHandler();
    QApplication::processEvents();
    // The question still comes, because the screen believes the lot is open. The refusal follows
    // the Yes, once the lot is looked at again; a screen that knew of the closing would refuse
    // without asking.
    EXPECT_EQ(messages,
              QStringList({QStringLiteral("Confirma a exclusão das Carcaças Importadas? "),
                           QStringLiteral("Atenção! Lote Encerrado, não é possível desfazer a importação do "
                                          "arquivo")}));
    // The four weighings are still there, so the refusal came before anything was removed.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002")).toNumber(),
        4);
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("Li&berar")); // the screen shows the lot as it is now
}

TEST_P(WeighingScreenTest, DeleteReversesTheQuarteringAndStillDeletesTheSelectedRow)
{
    // Quarters weighings 1 to 4, which are those of lot 1002, so that there are pieces to reverse.
    for (int id = 1; id <= 4; ++id)
        server::geraQuarteioPesagemCarcaca(db(), id, 0);
    tdb().exec(
        QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET LIBERADO_ENTRADA = 1 WHERE ID_CARCACA_PESAGEM = 2"));
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    s.MainTable->moveTo(1); // weighing 2, not the last row
    answers = {ui::Answer::Yes};
    s.B_Exclui->runHandler();
    // Reversing the quartering must not shift the selection: weighing 2 has to be the one that
    // goes. The count after it shows that no other was taken along.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = 2"))
                  .toNumber(),
              0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002")).toNumber(),
        3);
    // Weighing 2 is already gone, so this looks at the three that remain. Their pieces have been
    // removed too: the reversal covers the lot and not just the deleted carcass.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA WHERE ID_CARCACA_PESAGEM IN "
                              "(SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002)"))
            .toNumber(),
        0);
}

// Closes and reopens the same lot under three settings. With P the closing makes 16 pieces, four
// for each of the four weighings; with E or X it makes none. Reopening has to leave no pieces in
// any of the three.
TEST_P(WeighingScreenTest, ClosingAndReopeningWithQuarteringSelectedByConfiguration)
{
    const struct {
        const char* config;
        double pieces;
    } cases[] = {{"P", 16}, {"E", 0}, {"X", 0}};
    for (const auto& c : cases) {
        tdb().exec(
            QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET GERAR_ESTOQUE_ABATE = '%1'").arg(QLatin1String(c.config)));
        TF_CarcacaPesagem& s = open();
        pickLot(1002);
        messages.clear();
        answers = {ui::Answer::Yes};
        // The button closes an open lot and reopens a closed one. The same call is made twice in
        // this loop and the lot's state decides what it does.
        s.SpeedButton3->runHandler();
        EXPECT_EQ(messages, QStringList{QStringLiteral("Deseja Encerrar o Lote?")});
        EXPECT_FALSE(
            scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                .isNull());
        // The closing also records who did it, taken from the session's user.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT USUARIO_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                .toText(),
            QStringLiteral("OPERADOR"));
        EXPECT_EQ(scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA WHERE ID_CARCACA_PESAGEM IN "
                             "(SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002)"))
                      .toNumber(),
                  c.pieces)
            << c.config;
        EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("Li&berar"));
        // A closed lot makes the whole grid read-only, so the refusals on posting are left for
        // screens that have not yet noticed the closing.
        EXPECT_TRUE(s.DBGrid1->isReadOnlyGrid());

        messages.clear();
        answers = {ui::Answer::Yes};
        s.SpeedButton3->runHandler();
        // Reopening asks a different question from closing, as it also drops the lot's prices.
        EXPECT_EQ(messages,
                  QStringList{QStringLiteral("Este processo irá remover os Preços do Lote! Deseja continuar?")});
        EXPECT_TRUE(
            scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                .isNull());
        EXPECT_EQ(scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA WHERE ID_CARCACA_PESAGEM IN "
                             "(SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002)"))
                      .toNumber(),
                  0);
        EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("&Encerrar"));
        screen.reset();
    }
    // Two audit entries per run (close and reopen), user OPERADOR.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO.LOG_KARVO WHERE FORM = 'F_CarcacaPesagem'")).toNumber(),
              6);
}

TEST_P(WeighingScreenTest, ClosingAndReopeningInEveryLanguage)
{
    // The button's caption changes with the language; what it does follows the lot's state.
    struct Idioma {
        // The destructor puts the language back even when an ASSERT leaves the test early.
        ~Idioma() { ui::LanguageDispatcher::instance().setActiveLanguage(1); }
    } idioma;
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        TF_CarcacaPesagem& s = open();
        pickLot(1002);
        ASSERT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Aberto) << language;
        // The caption is remembered instead of being written out, so the test needs no translated
        // text. It has to differ after closing and return after reopening.
        const QString fechar = s.SpeedButton3->text();
        answers = {ui::Answer::Yes};
        s.SpeedButton3->runHandler();
        EXPECT_FALSE(
            scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                .isNull())
            << language;
        // The state is checked apart from the caption: a button that decided by its Portuguese
        // text would fail in languages 2 and 3.
        EXPECT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Encerrado) << language;
        EXPECT_NE(s.SpeedButton3->text(), fechar) << language;
        answers = {ui::Answer::Yes};
        s.SpeedButton3->runHandler();
        EXPECT_TRUE(
            scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                .isNull())
            << language;
        EXPECT_EQ(s.SpeedButton3->text(), fechar) << language;
        screen.reset();
    }
}

// Two races with another workstation on one screen. In the first the lot is closed before a typed
// weight is posted, in the second while the delete question is on view.
TEST_P(WeighingScreenTest, AScreenOutOfDateNeverWritesIntoALotClosedAtAnotherWorkstation)
{
    const QString fechado = QStringLiteral("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                                           "Para alterá-lo, clique no botão \"Liberar\".");
    // The other workstation, on a connection of its own.
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    // Closes the lot under another user on the second connection. The wrapper lives for the length
    // of the call and gives the handle back at the end, so the lambda can be run again.
    const auto encerraNaOutra = [&] {
        Database b(outra);
        b.adoptHandle(outra);
        server::setUser(b, QStringLiteral("OUTRO"));
        server::encerrarPesagem(b, 1002, 1);
        b.releaseHandle();
    };
    const auto reabreNaOutra = [&] {
        Database b(outra);
        b.adoptHandle(outra);
        server::setUser(b, QStringLiteral("OUTRO"));
        server::liberarPesagem(b, 1002, 1);
        b.releaseHandle();
    };
    // Reads the table directly, since the screen's own dataset may hold a typed weight that was
    // not written.
    const auto peso1 = [&](double id) {
        return scalar(
                   QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id))
            .toNumber();
    };

    // A weight typed on the stale screen is refused and the screen shows the closed lot.
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    ASSERT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Aberto);
    const double id = s.MainTable->valueAt(0, s.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
    const double antes = peso1(id);
    encerraNaOutra();
    // The cell still accepts the weight, because the screen last saw the lot open. The refusal
    // comes at the next step, when leaving the row tries to post it.
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("153")));
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
    QApplication::processEvents();
    EXPECT_EQ(messages, QStringList{fechado});
    EXPECT_EQ(peso1(id), antes);
    EXPECT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Encerrado);
    // The typed 153 is given up and the stored weight shown again. This differs from a weight
    // without a class, which is kept for correction: in a closed lot there is nothing to correct.
    EXPECT_EQ(s.MainTable->value(QStringLiteral("PESO1")).toNumber(), antes);

    // A deletion confirmed while the other workstation closes the lot deletes nothing.
    reabreNaOutra();
    // The screen has to read the reopened lot, or the second half would start from the closed
    // state and be refused before the question.
    s.B_Localiza->runHandler();
    ASSERT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Aberto);
    messages.clear();
    ui::setResponder([&](const ui::MessageRecord& m) {
        messages << m.text;
        // The lot is closed while the question is being answered, after the screen's first check
        // and before the deletion. A second check after the Yes is what stops it.
        if (m.text == QStringLiteral("Deseja excluir registro?"))
            encerraNaOutra();
        return ui::Answer::Yes;
    });
    s.MainTable->moveTo(1);
    s.B_Exclui->runHandler();
    QApplication::processEvents();
    // The order matters: the question first, which shows that the early check passed, and then the
    // refusal.
    EXPECT_EQ(messages, QStringList({QStringLiteral("Deseja excluir registro?"), fechado}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002")).toNumber(),
        4);
    EXPECT_EQ(s.MainTable->recordCount(), 4);
    EXPECT_EQ(s.estadoLote(), TF_CarcacaPesagem::EstadoLote::Encerrado);
}

// Closing a lot of a company that asks for dead-animal counts opens a window for them, and the
// closing goes through once they are saved. The first attempt leaves that window and the second
// saves it.
TEST_P(WeighingScreenTest, ClosingWaitsForTheDeadAnimalCountsWhenTheCompanyAsks)
{
    // Company 2 asks for the counts; lot 1007 had 2 animals found dead in transit, and both
    // have their weighing with the dead-in-transit destination.
    server::setEmpresa(db(), 2);
    const double destinoMortos
        = scalar(QStringLiteral("SELECT TIPIFICACAO_MORTOS FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = 2"))
              .toNumber();
    // Takes the lowest active class of company 2 for species 1, so the inserted rows point to a
    // class that exists.
    const double classe
        = scalar(QStringLiteral("SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
                                "WHERE CODIGO_EMPRESA = 2 AND ID_ESPECIE_GADO = 1 AND ATIVO = 1"))
              .toNumber();
    ASSERT_EQ(scalar(QStringLiteral(
                         "SELECT SUM(QUANTIDADE_MORTO) FROM KARVO_PEC.LOTE_ABATE_CURRAL WHERE ID_LOTE_ABATE = 1007"))
                  .toNumber(),
              2);
    // Writes weighings 9001 and 9002 with the carcass numbers 1 and 2, then 3 and 4. They have the
    // dead-animal destination, so their number agrees with the two deaths recorded for the lot.
    // Origin M is what lets this screen list them.
    for (int i = 1; i <= 2; ++i) {
        Query q(db());
        q.add(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, "
                             "CARCACA2, PESO1, PESO2,"));
        q.add(QStringLiteral(" ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                             "ORIGEM, MODIFICADO)"));
        q.add(QStringLiteral(" VALUES (:ID, 1007, :C1, :C2, 50, 50, 1, :CL, 1, :T, 'M', 0)"));
        q.bindNumber(QStringLiteral("ID"), 9000 + i);
        q.bindNumber(QStringLiteral("C1"), 2 * i - 1);
        q.bindNumber(QStringLiteral("C2"), 2 * i);
        q.bindNumber(QStringLiteral("CL"), classe);
        q.bindNumber(QStringLiteral("T"), destinoMortos);
        q.execSql();
    }
    TF_CarcacaPesagem& s = open();
    ASSERT_EQ(s.empresaSelecionada(), 2);
    pickLot(1007);
    ASSERT_EQ(s.MainTable->recordCount(), 2);

    // Leaving the counts without saving (No to the close-time question): the lot stays open.
    answers = {ui::Answer::Yes, ui::Answer::No};
    {
        // The watcher closes the counts window without saving. It must be in place before the
        // handler runs, as the handler does not return while the window is open.
        karvo::test::ModalWatcher w([](QWidget* modal) { modal->close(); });
        s.SpeedButton3->runHandler();
        EXPECT_EQ(w.seen(), 1);
    }
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1007"))
                    .isNull());

    // Saving counts that pass the checks closes it, with the counts written to the lot.
    answers = {ui::Answer::Yes};
    QString title;
    {
        karvo::test::ModalWatcher w([&](QWidget* modal) {
            // The title is copied while the window exists and compared after the handler has
            // returned.
            title = modal->windowTitle();
            auto* grava = modal->findChild<ui::TSpeedButton*>(QStringLiteral("B_Grava"));
            ASSERT_NE(grava, nullptr);
            grava->runHandler();
        });
        s.SpeedButton3->runHandler();
    }
    EXPECT_EQ(title, QStringLiteral("Quantidade Animais Mortos Lote"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1007"))
                     .isNull());
    // The saved count equals the two deaths on record and the two weighings with that destination.
    EXPECT_EQ(scalar(QStringLiteral("SELECT QTDE_MORTOS_VIAGEM FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1007"))
                  .toNumber(),
              2);
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("Li&berar"));
}

// The audit entry records that the button was used, not that the lot was closed, so it is written
// for a No as well.
TEST_P(WeighingScreenTest, AnsweringNoStillWritesTheAuditEntry)
{
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    answers = {ui::Answer::No};
    s.SpeedButton3->runHandler();
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                    .isNull());
    // The entry quotes the caption with its mnemonic sign and ends in a date, so just the fixed
    // beginning is compared.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT OBSERVACAO FROM KARVO.LOG_KARVO"))
                    .toText()
                    .startsWith(QStringLiteral("(&Encerrar) - Lote: 1002 - Usuário: OPERADOR - Data: ")));
}

TEST_P(WeighingScreenTest, LockedAndInvoicedLotsCannotBeReopened)
{
    TF_CarcacaPesagem& s = open();
    // Lot 1005 belongs to two days ago. The date has to be set before the lot is picked, or the
    // lot would be refused as not found for the date.
    s.edtDataAbate->setDate(QDate::currentDate().addDays(-2));
    pickLot(1005);
    EXPECT_EQ(s.SpeedButton3->text(), QStringLiteral("Li&berar"));
    EXPECT_FALSE(s.SpeedButton3->isEnabled()); // in a closed settlement
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.ACERTO SET CANCELADO = 1"));
    // Cancelling the settlements lifts the lock, but the button shows it after the lot has been
    // read again.
    s.B_Localiza->runHandler();
    EXPECT_TRUE(s.SpeedButton3->isEnabled());
    // This change is not read by the screen, so the button stays enabled and the handler has to
    // find the release for itself. It refuses before asking anything.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = DATA WHERE ID_LOTE_ABATE = 1005"));
    messages.clear();
    s.SpeedButton3->runHandler();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral(
                  "Atenção!\rEste Lote já foi liberado para o Faturamento, portanto não pode ser alterado.\r"
                  "Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.")});
    EXPECT_FALSE(scalar(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1005"))
                     .isNull());
}

// Undoes the import of an open lot and then tries the same on a closed one. Success clears
// weighings, slaughter records and the import flag together, and the button goes back to offering
// an import.
TEST_P(WeighingScreenTest, UndoImportRemovesTheLotsWeighingsInOneGo)
{
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 1 WHERE ID_LOTE_ABATE = 1002"));
    TF_CarcacaPesagem& s = open();
    pickLot(1002);
    ASSERT_EQ(s.bImportarCarcaca->text(), QStringLiteral("&Desfazer Importação"));
    // Imported weights cannot be edited in the grid, even while the lot is open.
    EXPECT_FALSE(s.DS_MainTable->flags(s.DS_MainTable->index(0, 2)) & Qt::ItemIsEditable);
    answers = {ui::Answer::Yes};
    s.bImportarCarcaca->runHandler();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Confirma a exclusão das Carcaças Importadas? ")});
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1002")).toNumber(),
        0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1002")).toNumber(),
        0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PESAGENS_IMPORTADAS FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1002"))
                  .toNumber(),
              0);
    EXPECT_EQ(s.bImportarCarcaca->text(), QStringLiteral("&Importar Carcaças"));

    // A closed lot refuses the undo with an error.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 2, DATA_ENCERRAMENTO = DATA WHERE "
                              "ID_LOTE_ABATE = 1002"));
    // The screen reads the closing before the button is used, so the refusal comes at once and no
    // confirmation is asked.
    s.B_Localiza->runHandler();
    ASSERT_EQ(s.bImportarCarcaca->text(), QStringLiteral("&Desfazer Importação")); // a flag other than 0 and 1
    messages.clear();
    s.bImportarCarcaca->runHandler();
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo")});
}

// The method returns true, with a message, when more heads are asked for than the lot has left.
// Asking for exactly the remainder is allowed: with 20 received and none weighed, 20 passes and 21
// is refused.
TEST_P(WeighingScreenTest, ExhaustedLotCheck)
{
    TF_CarcacaPesagem& s = open();
    // Lot 1001: 20 heads scheduled, none weighed.
    EXPECT_FALSE(s.VerificarLoteEsgotado(1001, 20));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(s.VerificarLoteEsgotado(1001, 21));
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Operação não permitida! Quantidade de animais informada(21) ultrapassou a "
                                         "quantidade restante do Lote (20), (Recebidas = 20) - (Pesadas = 0)!")});
    // With the dead-animal counts the check does not apply.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.PARAMETROS SET INFORMAR_ANIMAIS_MORTOS = 1 WHERE CODIGO_EMPRESA = 1"));
    // The screen is closed and opened again so that it works with the changed company setting.
    screen.reset();
    TF_CarcacaPesagem& s2 = open();
    // 500 is far above the 20 heads of the lot, so a false result can come from the setting alone.
    EXPECT_FALSE(s2.VerificarLoteEsgotado(1001, 500));
}

KARVO_INSTANTIATE_ENGINES(WeighingScreenTest);

} // namespace
