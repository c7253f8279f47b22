// The weighing screen's two record dialogs driven through their real widgets on both engines:
// the dead-animal counts (the checks before saving, in their order, and a save that writes the
// two counts and nothing else) and the carcass detail (species check, descriptions, the
// provisional class of the half B weight, lookups).

#include "db/query.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "modal.h"
#include "operator_answers.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem_detalhe.h"
#include "weighing/lote_abate_mortos.h"
#include "weighing/record_fields.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;
using karvo::test::pick;

namespace {

// Common ground for both dialogs' tests: a seeded database, a scripted operator and the messages
// the dialogs produced. A question is answered No, so Escape on a changed row drops the changes
// and lets the modal end. The tests read the collected messages through warnings(), records and
// messages, and TearDown looks at errors.
class WeighingDialogFixture : public EngineTest, protected test::OperatorAnswers {
protected:
    WeighingDialogFixture() : OperatorAnswers(ui::Answer::No, true) {}
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check
        // seed() would go on to run against a database that failed to open.
        if (HasFatalFailure())
            return;
        seed();
    }
    void TearDown() override
    {
        // The list also holds hidden top-level widgets, so visibility is what counts: a dialog
        // still showing here was never closed by its test and would disturb the next one.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
        EngineTest::TearDown();
    }

    // Company 2 sends dead-in-transit animals to destination 4 and sequestered ones to 5, and
    // would discount 10 % of the weight when classifying a posted row. Lot 10 has 40 heads plus
    // 2 found dead on its schedule, and 2 weighings to 4, 1 to 5 and 3 others; lot 11 of the same
    // order has weighings to 4 and 5 that lot 10's counts must not see.
    void seed()
    {
        // Parents come before the rows that refer to them, so the inserts also hold where foreign
        // keys are enforced. Lot 10 received 30 + 10 heads + 2 dead = 42, with the NULL dead count
        // of its second pen counting as 0. The classes of species 1 run 0 to 250, 250.01 to 400
        // (company 9) and 400.01 to 500 (inactive), with nothing above; species 2 has one class
        // from 0 to 1000.
        const char* rows[] = {
            "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES (1, 'Boi', 1)",
            "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES (2, 'Vaca', 1)",
            "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES (3, 'Touro Velho', 0)",
            "INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES (4, 'Bubalino', NULL)",
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (1, 'Normal')",
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (4, 'Morto Viagem')",
            "INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO) VALUES (5, 'Sequestro')",
            "INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'Comum')",
            "INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (2, 'Primeira')",
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
            "PESO_INICIAL, PESO_FINAL, ATIVO, CODIGO_EMPRESA) VALUES (7, 'Leve', 1, 0, 250, 1, 2)",
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
            "PESO_INICIAL, PESO_FINAL, ATIVO, CODIGO_EMPRESA) VALUES (8, 'Pesado', 1, 250.01, 400, 1, 9)",
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
            "PESO_INICIAL, PESO_FINAL, ATIVO, CODIGO_EMPRESA) VALUES (9, 'Inativa', 1, 400.01, 500, 0, 2)",
            "INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
            "PESO_INICIAL, PESO_FINAL, ATIVO, CODIGO_EMPRESA) VALUES (10, 'Vaca Única', 2, 0, 1000, 1, 2)",
            "INSERT INTO KARVO_PEC.PARAMETROS (CODIGO_EMPRESA, UTILIZA_DESCONTO_DEFAULT_PRECO, "
            "PERC_DESCONTO_ACERTO_PRECO, INFORMAR_ANIMAIS_MORTOS, TIPIFICACAO_MORTOS, TIPIFICACAO_SEQUESTRO) "
            "VALUES (2, 1, 10, 1, 4, 5)",
            "INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (1, 2)",
            "INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (1, 1)",
            "INSERT INTO KARVO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) "
            "VALUES (1, 1, 50)",
            "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, "
            "QTDE_MORTOS_VIAGEM, QTDE_MORTOS_SEQUESTRO) VALUES (10, 1, 1, 7, NULL, 3)",
            "INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, "
            "QTDE_MORTOS_VIAGEM, QTDE_MORTOS_SEQUESTRO) VALUES (11, 1, 2, 8, 6, 6)",
            "INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, ID_CURRAL, QUANTIDADE, "
            "QUANTIDADE_MORTO) VALUES (10, 1, 1, 30, 2)",
            "INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, ID_CURRAL, QUANTIDADE, "
            "QUANTIDADE_MORTO) VALUES (10, 1, 2, 10, NULL)",
            "INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, ID_CURRAL, QUANTIDADE, "
            "QUANTIDADE_MORTO) VALUES (11, 1, 3, 10, 5)",
        };
        // The statements are UTF-8 because of the accented class description, so they are
        // converted explicitly.
        for (const char* r : rows)
            tdb().exec(QString::fromUtf8(r));
        // Lot 10: 2 dead in transit, 1 in sequestration, 3 normal; lot 11: one of each kind.
        const int weighings[][3] = {{100, 10, 1}, {101, 10, 4}, {102, 10, 4}, {103, 10, 5},
                                    {104, 10, 1}, {105, 10, 1}, {110, 11, 4}, {111, 11, 5}};
        // Half numbers run on through both lots: weighing 100 has halves 1 and 2, weighing 101 has
        // 3 and 4, and weighing 111 ends with 15 and 16.
        int half = 1;
        for (const auto& w : weighings) {
            // All weighings start alike, with two halves of 100, species 1, class 7 and quality 1.
            // The total of 200 lies inside class 7, and just the lot and the destination differ.
            tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, "
                                      "CARCACA1, PESO1, CARCACA2, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, "
                                      "ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ORIGEM) "
                                      "VALUES (%1, %2, %3, 100, %4, 100, 1, 7, 1, %5, 'M')")
                           .arg(w[0])
                           .arg(w[1])
                           .arg(half)
                           .arg(half + 1)
                           .arg(w[2]));
            half += 2;
        }
    }

    // Every row of a table as text, to see that nothing but the expected cells changed.
    QStringList snapshot(const QString& table, const QString& key)
    {
        Query q(db());
        // Selecting all columns lets a comparison catch a change in a column no test names.
        // Ordering by the key makes positions stable, so that index 0 of the lots is lot 10.
        q.add(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ") + key);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            // The name is put in upper case so that the labels don't depend on how an engine
            // reports them; the save test replaces cells by these names. It also relies on the
            // semicolon as cell separator, so a value must not contain one.
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.field(i).name.toUpper() + QChar(u'=') + q.value(i).toText();
            out << cells.join(QChar(u';'));
        }
        return out;
    }

    // Texts of the warnings shown since the last forget(), in order. Messages of other kinds are
    // left out, so the species test, which expects an Information message, looks at records
    // directly.
    QStringList warnings() const
    {
        QStringList out;
        for (const ui::MessageRecord& m : records)
            if (m.kind == ui::MessageKind::Warning) {
                EXPECT_EQ(m.buttons, ui::Buttons::Ok);
                out << m.text;
            }
        return out;
    }

    // Replaces the whole content the way an operator would, by selecting all and typing over it.
    // The field keeps the focus: the checks on leaving it run once the caller sends Return or
    // clicks save.
    static void retype(QWidget* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Typing an empty string sends no key at all and would leave the selected old text in
        // place, hence the Backspace.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
};

// --- Dead animals per lot -----------------------------------------------------------------------

class LoteAbateQuantidadeMortosTest : public WeighingDialogFixture {};

// The figures the dialog checks before saving. empresa picks the parameter row, and pesadas is
// compared with the 42 heads received for lot 10.
struct Counts {
    double viagem, sequestro, empresa, pesadas;
};

// What the closing step puts into the row before it shows the dialog.
void fill(TF_LoteAbateQuantidadeMortos& d, const Counts& c, double pesoViagem = 0, double pesoSequestro = 0)
{
    Query& t = *d.MainTable;
    // The row is put in edit before any value is set and stays so when the dialog opens on it.
    // Nothing reaches the database here. Both totals are derived so that the row agrees with
    // itself: counts 2 and 1 give 3, weights 1234.5 and 487 give 1721.5.
    t.edit();
    t.forceValue(QStringLiteral("QTDE_MORTOS_VIAGEM"), c.viagem);
    t.forceValue(QStringLiteral("QTDE_MORTOS_SEQUESTRO"), c.sequestro);
    t.forceValue(QStringLiteral("TOTAL_MORTOS"), c.viagem + c.sequestro);
    t.forceValue(QStringLiteral("PESO_MORTOS_VIAGEM"), pesoViagem);
    t.forceValue(QStringLiteral("PESO_MORTOS_SEQUESTRO"), pesoSequestro);
    t.forceValue(QStringLiteral("PESO_TOTAL_MORTOS"), pesoViagem + pesoSequestro);
    t.forceValue(QStringLiteral("CODIGO_EMPRESA"), c.empresa);
    t.forceValue(QStringLiteral("QTDE_PESADAS"), c.pesadas);
}

// Pins the order of the five checks: transit destination, sequestration destination, sequestration
// count, transit count, then weighed against received. Any refusal must leave the dialog open, the
// row in edit, the counts as they were and the table untouched.
TEST_P(LoteAbateQuantidadeMortosTest, ChecksRefuseInTheirOrderAndKeepTheEdit)
{
    const QString semViagem
        = QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos "
                         "Parametros de Compra Gado! Verifique!");
    // Against lot 10's weighings the right counts are 2 in transit and 1 in sequestration. With 3
    // and 2 both are wrong and sequestration speaks first; with 3 and 1 just transit is wrong;
    // with 2 and 1 both pass and 43 weighed exceeds 42. Company 7 has no parameter row, which
    // reads like a missing transit destination. A destination of 0 counts as missing too, even
    // when nobody died.
    const struct Case {
        const char* what;
        const char* parametros; // the company's parameter row for this case
        Counts counts;
        QString message;
    } cases[] = {
        // Every later check would refuse as well: the first one speaks.
        {"no transit destination", "TIPIFICACAO_MORTOS = NULL, TIPIFICACAO_SEQUESTRO = 5", {3, 0, 2, 43}, semViagem},
        {"company without parameters", "TIPIFICACAO_MORTOS = 4, TIPIFICACAO_SEQUESTRO = 5", {2, 1, 7, 42}, semViagem},
        {"no sequestration destination, nobody dead",
         "TIPIFICACAO_MORTOS = 4, TIPIFICACAO_SEQUESTRO = 0",
         {0, 0, 2, 43},
         QStringLiteral("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de "
                        "Compra Gado! Verifique!")},
        {"sequestration count",
         "TIPIFICACAO_MORTOS = 4, TIPIFICACAO_SEQUESTRO = 5",
         {3, 2, 2, 43},
         QStringLiteral("Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens cadastradas "
                        "para este Lote! Verifique!")},
        {"transit count",
         "TIPIFICACAO_MORTOS = 4, TIPIFICACAO_SEQUESTRO = 5",
         {3, 1, 2, 43},
         QStringLiteral("Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas "
                        "para este Lote! Verifique!")},
        {"more weighed than received",
         "TIPIFICACAO_MORTOS = 4, TIPIFICACAO_SEQUESTRO = 5",
         {2, 1, 2, 43},
         QStringLiteral("Operação não permitida! Quantidade de animais Pesadas(43) ultrapassou a quantidade "
                        "Recebida(42)!")},
    };
    // Taken once for all cases: the loop changes the parameters, never the lots, so the same
    // picture must hold after each refusal.
    const QStringList lotes = snapshot(QStringLiteral("KARVO_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parameters are changed before the dialog is built, and just for company 2, so the
        // case with company 7 still finds none.
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.PARAMETROS SET %1 WHERE CODIGO_EMPRESA = 2")
                       .arg(QLatin1String(c.parametros)));
        // Drops the messages of the previous case; otherwise the comparison with a single expected
        // warning would fail from the second case on.
        forget();
        TF_LoteAbateQuantidadeMortos d(db());
        d.abrirLote(10);
        fill(d, c.counts);
        d.vConfirmado = true; // whatever it held, showing starts it false
        bool shown = false;
        // The watcher must exist before AlteraRegistro, which does not return until the dialog
        // closes; the callback works on the open dialog in the meantime.
        ModalWatcher w([&](QWidget* modal) {
            EXPECT_FALSE(d.vConfirmado);
            d.B_Grava->click();
            EXPECT_EQ(warnings(), QStringList{c.message});
            EXPECT_TRUE(modal->isVisible());
            EXPECT_TRUE(d.MainTable->isEditing());
            EXPECT_EQ(d.MainTable->value(QStringLiteral("QTDE_MORTOS_VIAGEM")).toNumberOr(0), c.counts.viagem);
            EXPECT_FALSE(d.vConfirmado);
            // A refusal by these checks must not leave a transaction open behind a dialog that is
            // still waiting for the operator.
            EXPECT_FALSE(db().inTransaction());
            shown = true;
            QTest::keyClick(modal, Qt::Key_Escape); // the changes question, answered No
        });
        d.AlteraRegistro(d.MainTable);
        EXPECT_FALSE(w.timedOut());
        // Without this flag a callback that never ran would let the case pass with none of its
        // expectations tried.
        EXPECT_TRUE(shown);
        EXPECT_FALSE(d.vConfirmado);
        EXPECT_EQ(snapshot(QStringLiteral("KARVO_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE")), lotes);
    }
}

// Counts changed at another workstation since the dialog read them are not written over: the
// save is refused, nothing is written and the closing does not go on.
TEST_P(LoteAbateQuantidadeMortosTest, CountsChangedAtAnotherWorkstationAreNotWrittenOver)
{
    // The order is the point of this test: the dialog reads the lot with 3 in sequestration, the
    // other connection then stores 7, and the save comes last.
    TF_LoteAbateQuantidadeMortos d(db());
    d.abrirLote(10);
    // These counts pass all the checks before saving: 2 and 1 match the weighings and 42 weighed
    // equals 42 received. The refusal can therefore come just from the comparison with the stored
    // counts.
    fill(d, {2, 1, 2, 42}, 1234.5, 487);
    // A second connection to the same database plays the other workstation. Its objects live in
    // the inner block, so they are gone before the dialog is shown.
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    {
        Database b(outra);
        b.adoptHandle(outra);
        Query q(b);
        q.setSql(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET QTDE_MORTOS_SEQUESTRO = 7 WHERE ID_LOTE_ABATE = 10"));
        q.execSql();
        b.releaseHandle();
    }
    ModalWatcher w([&](QWidget* modal) {
        d.B_Grava->click();
        EXPECT_EQ(warnings(),
                  QStringList{QStringLiteral("As quantidades de animais mortos deste lote foram alteradas em outra "
                                             "estação; feche esta janela e encerre o lote de novo.")});
        EXPECT_FALSE(d.vConfirmado);
        // The conflict comes up during the save itself, so this also shows that the refused save
        // has ended its transaction.
        EXPECT_FALSE(db().inTransaction());
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    d.AlteraRegistro(d.MainTable);
    EXPECT_FALSE(w.timedOut());
    EXPECT_FALSE(d.vConfirmado);
    // The 7 of the other workstation survives, neither overwritten with the dialog's 1 nor put
    // back to the 3 it had read.
    EXPECT_EQ(tdb()
                  .scalar(QStringLiteral("SELECT QTDE_MORTOS_SEQUESTRO FROM KARVO_PEC.LOTE_ABATE WHERE "
                                         "ID_LOTE_ABATE = 10"))
                  .toNumber(),
              7);
}

// Follows one operator through a wrong count, its refusal and the correction, then compares whole
// tables to show that the weights and totals in the dialog's row are not written anywhere.
TEST_P(LoteAbateQuantidadeMortosTest, CountsAreCheckedAsTypedAndOnlyTheTwoCountsAreSaved)
{
    const QStringList pesagens
        = snapshot(QStringLiteral("KARVO_PEC.CARCACA_PESAGEM"), QStringLiteral("ID_CARCACA_PESAGEM"));
    QStringList lotes = snapshot(QStringLiteral("KARVO_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE"));

    TF_LoteAbateQuantidadeMortos d(db());
    d.abrirLote(10);
    EXPECT_EQ(d.MainTable->value(QStringLiteral("QTDE_MORTOS_VIAGEM")).toNumber(), 0); // null reads as 0
    // The total is worked out on reading: a null transit count taken as 0, plus 3 in
    // sequestration.
    EXPECT_EQ(d.MainTable->value(QStringLiteral("TOTAL_MORTOS")).toNumber(), 3);
    // The sequestration count starts at 3 where the weighings say 1, so both the typed 0 and the
    // corrected 1 are real changes.
    fill(d, {2, 3, 2, 42}, 1234.5, 487);
    ModalWatcher w([&](QWidget* modal) {
        // The transit count is read-only, so the focus starts on the count the operator can
        // change.
        EXPECT_EQ(QApplication::focusWidget(), d.ed_QtdeMortosSequestro);
        EXPECT_EQ(d.tx_PesoMortosViagem->text(), QStringLiteral("1.234,50"));
        EXPECT_EQ(d.tx_PesoMortosSequestro->text(), QStringLiteral("487,00"));
        EXPECT_EQ(d.tx_PesoTotalMortos->text(), QStringLiteral("1.721,50"));
        EXPECT_EQ(d.ed_QtdeMortosViagem->text(), QStringLiteral("2"));
        EXPECT_TRUE(d.ed_QtdeMortosViagem->isReadOnly());

        // Leaving the count recomputes the total.
        retype(d.ed_QtdeMortosSequestro, QStringLiteral("0"));
        // Return leaves the field, which stores the 0 and refreshes the total: 2 + 0 = 2.
        QTest::keyClick(d.ed_QtdeMortosSequestro, Qt::Key_Return);
        EXPECT_EQ(d.tx_TotalMortos->text(), QStringLiteral("2"));

        // One weighing went to sequestration: 0 is refused, the dialog stays in edit.
        d.B_Grava->click();
        EXPECT_EQ(warnings().size(), 1);
        EXPECT_TRUE(modal->isVisible());
        EXPECT_TRUE(d.MainTable->isEditing());
        EXPECT_FALSE(d.vConfirmado);

        retype(d.ed_QtdeMortosSequestro, QStringLiteral("1"));
        d.B_Grava->click(); // the typed count counts without leaving the field first
        // The total follows the typed 1 during the save: 2 + 1 = 3. The counts now match weighings
        // 101 and 102 in transit and 103 in sequestration, and 42 weighed against 42 received is
        // still allowed.
        EXPECT_EQ(d.tx_TotalMortos->text(), QStringLiteral("3"));
        EXPECT_FALSE(modal->isVisible());
    });
    d.AlteraRegistro(d.MainTable);
    EXPECT_FALSE(w.timedOut());
    EXPECT_TRUE(d.vConfirmado);
    // Still the one warning from the refused 0: the accepted save said nothing.
    EXPECT_EQ(warnings().size(), 1);

    // Lot 10 gets its two counts; no other cell of any lot or weighing changes.
    lotes[0].replace(QRegularExpression(QStringLiteral("QTDE_MORTOS_VIAGEM=[^;]*")),
                     QStringLiteral("QTDE_MORTOS_VIAGEM=2"));
    // Changing the earlier picture by hand, transit from null to 2 and sequestration from 3 to 1,
    // gives the exact expected table. A change in any other cell, or in lot 11, would break the
    // comparison.
    lotes[0].replace(QRegularExpression(QStringLiteral("QTDE_MORTOS_SEQUESTRO=[^;]*")),
                     QStringLiteral("QTDE_MORTOS_SEQUESTRO=1"));
    EXPECT_EQ(snapshot(QStringLiteral("KARVO_PEC.LOTE_ABATE"), QStringLiteral("ID_LOTE_ABATE")), lotes);
    EXPECT_EQ(snapshot(QStringLiteral("KARVO_PEC.CARCACA_PESAGEM"), QStringLiteral("ID_CARCACA_PESAGEM")), pesagens);
    // The save has to finish with the row's pending update too, or a later one could send the same
    // counts again.
    EXPECT_FALSE(d.MainTable->updatesPending());
}

// --- Carcass detail ------------------------------------------------------------------------------

class CarcacaPesagemDetalheTest : public WeighingDialogFixture {};

// The weighing screen's list, as far as the detail dialog sees it: its descriptions and half
// numbers are read-only to the operator.
std::unique_ptr<Query> openList(Database& db)
{
    // The caller owns the list while the dialog works through a plain pointer to it, so the tests
    // declare the list first and it outlives the dialog.
    auto q = std::make_unique<Query>(db);
    q->setSql(QStringList{
        QStringLiteral(
            "SELECT C.ID_CARCACA_PESAGEM, E.DESCRICAO AS DESCRICAO_ESPECIE, C.CARCACA1, C.PESO1, C.CARCACA2,"),
        QStringLiteral("       C.PESO2, C.PESO1 + C.PESO2 AS TOTAL, T.DESCRICAO AS DESCRICAO_TIPIFICACAO,"),
        QStringLiteral("       Q.DESCRICAO AS DESCRICAO_QUALIDADE, CL.DESCRICAO AS DESCRICAO_CLASSIFICACAO,"),
        QStringLiteral(
            "       C.ID_CLASSIFICACAO_PESAGEM, C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO, C.ID_LOTE_ABATE,"),
        QStringLiteral("       C.ID_ESPECIE_GADO"),
        QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral("  JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA"),
        QStringLiteral(
            "  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral(" WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral(" ORDER BY C.ID_CARCACA_PESAGEM"),
    });
    // Lot 10 has weighings 100 to 105; with the ordering by key the list opens on weighing 100,
    // whose species, weights and codes the tests take as the starting values.
    q->bindNumber(QStringLiteral("ID_LOTE_ABATE"), 10);
    // Edits stay in the list's cache until they are applied through the update statement below.
    // That statement writes codes and weights, not the joined descriptions, and finds its row by
    // the key as it was read.
    q->setCachedUpdates(true);
    auto upd = std::make_shared<UpdateSql>();
    upd->modifySql
        = {QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ESPECIE_GADO = :ID_ESPECIE_GADO, "
                          "PESO1 = :PESO1, PESO2 = :PESO2, ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM, "
                          "ID_QUALIDADE_CARCACA = :ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO "
                          "WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM")};
    q->setUpdateSql(upd);
    q->open();
    // Marked after opening, when the fields are there. The dialog must still be able to fill these
    // descriptions itself when a code changes, which the tests below check.
    for (const char* f : {"DESCRICAO_ESPECIE", "CARCACA1", "CARCACA2", "TOTAL", "DESCRICAO_TIPIFICACAO",
                          "DESCRICAO_QUALIDADE", "DESCRICAO_CLASSIFICACAO"})
        q->field(QLatin1String(f)).readOnly = true;
    return q;
}

// Shows the dialog on the list's first row; `script` drives it and leaves the row in edit or not.
void showDetail(TF_CarcacaPesagemDetalhe& d, Query* lista, const std::function<void(QWidget*)>& script)
{
    // Set after the script, so it shows that the script was run and came back.
    bool ran = false;
    ModalWatcher w([&](QWidget* modal) {
        script(modal);
        ran = true;
        // Cancelling before closing leaves no changes to ask about. It also puts weighing 100 back
        // to its stored values, so one list and one dialog can serve all cases of a test.
        lista->cancel(); // nothing here is meant to be saved
        modal->close();
    });
    d.AlteraRegistro(lista);
    EXPECT_FALSE(w.timedOut());
    EXPECT_TRUE(ran);
}

// Leaving the species code looks it up. A refused code shows an Information message, empties the
// description and brings the focus back, whether the field was left by Return or the check was set
// off by saving.
TEST_P(CarcacaPesagemDetalheTest, SpeciesThatIsInactiveOrUnknownIsRefusedWithTheFocusBack)
{
    // A null ATIVO counts as inactive. An unknown code such as 99 gets the same message with an
    // empty name, hence the two spaces in its text. Code 0 is accepted as no species: no message,
    // an empty description, and the focus moves on.
    const struct {
        const char* code;
        bool save; // leave the field by saving instead of by Enter
        QString message; // empty: accepted
        QString description;
    } cases[] = {
        {"3", false, QStringLiteral("Atenção! Esta espécie Touro Velho está inativado no sistema!"), QString()},
        {"4", false, QStringLiteral("Atenção! Esta espécie Bubalino está inativado no sistema!"),
         QString()}, // ATIVO null
        {"99", false, QStringLiteral("Atenção! Esta espécie  está inativado no sistema!"), QString()},
        {"3", true, QStringLiteral("Atenção! Esta espécie Touro Velho está inativado no sistema!"), QString()},
        {"2", false, QString(), QStringLiteral("Vaca")},
        {"0", false, QString(), QString()},
    };
    auto lista = openList(db());
    TF_CarcacaPesagemDetalhe d(db(), lista.get(), 2);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes Carcaça Pesagem"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.save ? " saving" : ""));
        forget();
        showDetail(d, lista.get(), [&](QWidget* modal) {
            EXPECT_EQ(QApplication::focusWidget(), d.ed_Especie);
            // The stored species is back at the start of each case, so the description checked at
            // the end comes from this case's code.
            EXPECT_EQ(d.tx_DescricaoEspecie->text(), QStringLiteral("Boi"));
            retype(d.ed_Especie, QLatin1String(c.code));
            if (c.save) {
                d.B_Grava->click(); // the refusal stops the save: nothing written, the dialog stays
                EXPECT_TRUE(modal->isVisible());
                EXPECT_TRUE(lista->isEditing());
                // Read from the database and not from the list, because the list holds the typed
                // code in its cache and could not show whether anything was written.
                EXPECT_EQ(tdb()
                              .scalar(QStringLiteral("SELECT ID_ESPECIE_GADO FROM KARVO_PEC.CARCACA_PESAGEM "
                                                     "WHERE ID_CARCACA_PESAGEM = 100"))
                              .toNumber(),
                          1);
            } else {
                QTest::keyClick(d.ed_Especie, Qt::Key_Return);
            }
            // The row and the label are checked separately: a label that merely looked right would
            // not prove that the field behind it changed.
            EXPECT_EQ(lista->value(QStringLiteral("DESCRICAO_ESPECIE")).toText(), c.description);
            EXPECT_EQ(d.tx_DescricaoEspecie->text(), c.description);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(messages.isEmpty());
                EXPECT_EQ(QApplication::focusWidget(), d.ed_Tipificacao);
            } else {
                // Fatal, because records[0] below needs an element. It leaves just this script, so
                // showDetail still cancels the edit and closes the dialog.
                ASSERT_EQ(records.size(), 1);
                EXPECT_EQ(records[0].kind, ui::MessageKind::Information);
                EXPECT_EQ(records[0].buttons, ui::Buttons::Ok);
                EXPECT_EQ(records[0].text, c.message);
                EXPECT_EQ(QApplication::focusWidget(), d.ed_Especie);
            }
        });
    }
}

// Destination, quality and class share one rule: a known code fills in its description, while an
// unknown or empty one clears it without a message or a refusal.
TEST_P(CarcacaPesagemDetalheTest, LeavingACodeFillsItsDescription)
{
    auto lista = openList(db());
    TF_CarcacaPesagemDetalhe d(db(), lista.get(), 2);
    // The table points to widgets of the dialog, so it comes after it. Class 10 belongs to species
    // 2 while the row has species 1, so a typed class code is not limited to the row's species as
    // the lookup is.
    const struct {
        ui::TDBEdit* edit;
        const char* code;
        TDBText* label;
        QString description;
    } cases[] = {
        {d.ed_Tipificacao, "4", d.tx_DescricaoTipificacao, QStringLiteral("Morto Viagem")},
        {d.ed_Tipificacao, "77", d.tx_DescricaoTipificacao, QString()},
        {d.ed_Tipificacao, "", d.tx_DescricaoTipificacao, QString()},
        {d.ed_Qualidade, "2", d.tx_DescricaoQualidade, QStringLiteral("Primeira")},
        {d.ed_Qualidade, "77", d.tx_DescricaoQualidade, QString()},
        {d.ed_Classificacao, "10", d.tx_DescricaoClassificacao, QStringLiteral("Vaca Única")},
        {d.ed_Classificacao, "", d.tx_DescricaoClassificacao, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString() + " " + c.code);
        showDetail(d, lista.get(), [&](QWidget*) {
            EXPECT_FALSE(c.label->text().isEmpty()); // the row's own description first
            retype(c.edit, QLatin1String(c.code));
            QTest::keyClick(c.edit, Qt::Key_Return);
            EXPECT_EQ(c.label->text(), c.description);
            const Value v = lista->value(c.label->fieldName());
            // A cleared description must be null in the row, not an empty text, which the
            // comparison of texts alone could not tell apart.
            EXPECT_EQ(v.isNull(), c.description.isEmpty());
            EXPECT_EQ(v.toText(), c.description);
        });
    }
    // No case calls forget(), so this one check covers them all.
    EXPECT_TRUE(messages.isEmpty());
}

// Leaving the second weight looks for an active class of the row's species whose range holds the
// sum of both halves. Finding none is no error: the class becomes 0 and its description null.
TEST_P(CarcacaPesagemDetalheTest, LeavingTheHalfBWeightLooksUpAProvisionalClass)
{
    // 130 + 130 = 260 falls in class 8; less 10 % it would be 234 and fall in class 7. 225.3 +
    // 225.2 = 450.5 lies in the inactive range of 400.01 to 500. 600 fits no class of species 1,
    // and the class up to 1000 is not taken because it belongs to species 2.
    const struct {
        const char *peso1, *peso2;
        double classe;
        QString description;
    } cases[] = {
        {"120", "130", 7, QStringLiteral("Leve")}, // 250: the end of the range belongs to it
        {"130", "130", 8, QStringLiteral("Pesado")}, // another company's class, and no 10 % discount
        {"225,3", "225,2", 0, QString()}, // only an inactive class fits
        {"300", "300", 0, QString()}, // no class at all
    };
    auto lista = openList(db());
    TF_CarcacaPesagemDetalhe d(db(), lista.get(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.peso1) + " + " + c.peso2);
        showDetail(d, lista.get(), [&](QWidget*) {
            retype(d.ed_Peso1, QLatin1String(c.peso1));
            QTest::keyClick(d.ed_Peso1, Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), d.ed_Peso2); // the half B number is passed over
            retype(d.ed_Peso2, QLatin1String(c.peso2));
            QTest::keyClick(d.ed_Peso2, Qt::Key_Return);
            // With no match the row must hold 0 and not the 7 it started with, so an old class
            // cannot stay beside new weights.
            EXPECT_EQ(lista->value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")).toNumber(), c.classe);
            EXPECT_EQ(d.ed_Classificacao->text(), QString::number(c.classe));
            EXPECT_EQ(d.tx_DescricaoClassificacao->text(), c.description);
            EXPECT_EQ(lista->value(QStringLiteral("DESCRICAO_CLASSIFICACAO")).isNull(), c.description.isEmpty());
        });
    }
    EXPECT_TRUE(messages.isEmpty());
}

// Both halves are checked on leaving the field: a negative weight gives a warning naming its half
// and keeps the focus, while an accepted one is rounded before it is stored and shown.
TEST_P(CarcacaPesagemDetalheTest, HalfWeightsAreRefusedBelowZeroAndKeptWithTwoDecimals)
{
    // Weights are typed with a decimal comma. 150.005 goes up to 150.01 and 120.444 down to
    // 120.44. For the refused cases kept and shown are not compared.
    const struct {
        const char* half;
        const char* typed;
        QString message; // empty: accepted
        double kept;
        const char* shown;
    } cases[] = {
        {"PESO1", "-5", QStringLiteral("Operação não permitida! O peso da banda A não pode ser negativo."), 0, ""},
        {"PESO2", "-0,5", QStringLiteral("Operação não permitida! O peso da banda B não pode ser negativo."), 0, ""},
        {"PESO1", "150,005", QString(), 150.01, "150,01"},
        {"PESO2", "120,444", QString(), 120.44, "120,44"},
    };
    auto lista = openList(db());
    TF_CarcacaPesagemDetalhe d(db(), lista.get(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.half) + " " + c.typed);
        forget();
        ui::TDBEdit* edit = QLatin1String(c.half) == QLatin1String("PESO1") ? d.ed_Peso1 : d.ed_Peso2;
        showDetail(d, lista.get(), [&](QWidget*) {
            retype(edit, QString::fromUtf8(c.typed));
            QTest::keyClick(edit, Qt::Key_Return);
            if (c.message.isEmpty()) {
                EXPECT_TRUE(messages.isEmpty());
                // The value in the row is checked as well as the text, since formatting alone
                // could show two decimals over an unrounded weight.
                EXPECT_EQ(lista->value(QLatin1String(c.half)).toNumber(), c.kept);
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
            } else {
                ASSERT_EQ(records.size(), 1);
                EXPECT_EQ(records[0].kind, ui::MessageKind::Warning);
                EXPECT_EQ(records[0].text, c.message);
                EXPECT_EQ(QApplication::focusWidget(), edit); // back for correction
            }
        });
    }
}

// The two lookups are tried in this order on purpose: the species picked in the first decides
// which classes the second may offer.
TEST_P(CarcacaPesagemDetalheTest, LookupsOfferActiveSpeciesAndTheClassesOfTheRowsSpecies)
{
    auto lista = openList(db());
    TF_CarcacaPesagemDetalhe d(db(), lista.get(), 2);
    showDetail(d, lista.get(), [&](QWidget* detail) {
        QStringList listed;
        // Presses a lookup button, picks the given code in the window it opens and keeps the codes
        // that window listed. The click returns once the lookup has closed, so listed is filled by
        // then.
        const auto lookup = [&](ui::TSpeedButton* button, const QString& code) {
            ModalWatcher inner([&](QWidget* w) {
                // The detail dialog is itself an open modal and may be handed to this inner
                // watcher; picking in it would be wrong, so it is passed over.
                if (w != detail)
                    listed = pick(w, code);
            });
            button->click();
            EXPECT_FALSE(inner.timedOut());
        };
        lookup(d.bPesquisaEspecie, QStringLiteral("2"));
        // The order in which the lookup lists species is not under test. Species 3 is inactive and
        // species 4 has a null ATIVO, so neither is offered.
        listed.sort();
        EXPECT_EQ(listed, QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(d.ed_Especie->text(), QStringLiteral("2"));
        EXPECT_EQ(d.tx_DescricaoEspecie->text(), QStringLiteral("Vaca"));

        lookup(d.bPesquisaClassificacao, QStringLiteral("10"));
        // The row now has species 2, whose one class is 10. Classes 7, 8 and 9 belong to species
        // 1, the stored one, and would be listed if the lookup ignored the unsaved change.
        EXPECT_EQ(listed, QStringList{QStringLiteral("10")});
        EXPECT_EQ(lista->value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")).toNumber(), 10);
        EXPECT_EQ(d.tx_DescricaoClassificacao->text(), QStringLiteral("Vaca Única"));
        EXPECT_EQ(d.focusWidget(), d.ed_Classificacao); // the window's focus, whenever it is active again
    });
    EXPECT_TRUE(messages.isEmpty());
}

// A TEST_P body runs just for the parameters its suite is instantiated with, so both suites need
// their own line here to run on the engines.
KARVO_INSTANTIATE_ENGINES(LoteAbateQuantidadeMortosTest);
KARVO_INSTANTIATE_ENGINES(CarcacaPesagemDetalheTest);

} // namespace
