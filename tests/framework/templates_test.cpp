// The screen templates driven through their real widgets: buttons and menu items by rights and
// rows, sorting by a title click, Enter as Tab, and the record dialog's modes, questions and
// transactions.

#include "db/errors.h"
#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/detail_grid5.h"
#include "framework/entry_grid5.h"
#include "framework/language.h"
#include "framework/silang.h"
#include "framework/messages.h"
#include "modal.h"
#include "server/routines.h"
#include "operator_answers.h"
#include "testdb.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::ui;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;

namespace {

// Runs its tests against a database engine with a small table of two rows. The tests fill answers
// with the replies to the questions to come, taken in order, and read the texts shown to the
// operator from messages.
class TemplateTest : public EngineTest, protected test::OperatorAnswers {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the statements below would run on a database that was not set up.
        if (HasFatalFailure())
            return;
        // NOT NULL on NOME is what RefusedSaveRollsBackAndKeepsTheRecordInEdit relies on to make
        // the database refuse a save. The two names sort opposite to their IDs, so ordering by
        // name visibly changes the first row.
        tdb().exec(QStringLiteral("CREATE TABLE KARVO.T_ITEM (ID NUMERIC PRIMARY KEY, NOME VARCHAR(20) NOT NULL)"));
        tdb().exec(QStringLiteral("INSERT INTO KARVO.T_ITEM (ID, NOME) VALUES (1, 'um')"));
        tdb().exec(QStringLiteral("INSERT INTO KARVO.T_ITEM (ID, NOME) VALUES (2, 'dois')"));
    }
    // The flags are negative: 1 takes a right away and 0 grants it, so rights(0, 1, 0) forbids
    // updating alone.
    void rights(int noInsert, int noUpdate, int noDelete)
    {
        server::setScreenRights(db(), Value(double(noInsert)), Value(double(noUpdate)), Value(double(noDelete)));
    }
    // Reads the table with a query of its own, so a change still held in the cached updates of
    // another dataset does not show here.
    QStringList names()
    {
        Query q(db());
        q.add(QStringLiteral("SELECT NOME FROM KARVO.T_ITEM ORDER BY ID"));
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toText();
        return out;
    }
};

// A small list over T_ITEM. The filter passed in decides whether it has rows, and novo counts how
// often the New handler ran.
struct ListScreen : TF_EntryGrid5 {
    ListScreen(Database& db, const QString& where) : TF_EntryGrid5(db)
    {
        // The filter goes inside the inner SELECT. The statement starts as one line, and a sort
        // appends its ORDER BY after the closing X, where it applies to the outer SELECT.
        MainTable->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT ID, NOME FROM KARVO.T_ITEM ") + where
                                      + QStringLiteral(") X")});
        grid = new TDBGrid(ClientArea);
        grid->setObjectName(QStringLiteral("DBGrid1"));
        model = new DatasetModel(MainTable, grid);
        grid->setModel(model);
        ClientLayout->addWidget(grid);
        ligarOrdenacao(grid);
        // The counter replaces the normal action, so a test can see that the handler ran without a
        // record dialog opening.
        B_Novo->handler = [this] { ++novo; };
        keyPreview->enabled = true;
    }
    TDBGrid* grid;
    DatasetModel* model;
    int novo = 0;
};

TEST_P(TemplateTest, ButtonsFollowRightsAndRows)
{
    // New follows the insert right alone. Edit, Delete and Print also need a row, and Delete its
    // own right. With full rights and no rows, the third case, New is therefore the one button
    // left enabled.
    const struct {
        int noInsert, noDelete;
        bool rows;
        bool novo, altera, exclui, print;
    } cases[] = {
        {0, 1, true, true, true, false, true},
        {0, 0, true, true, true, true, true},
        {0, 0, false, true, false, false, false},
        {1, 0, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        rights(c.noInsert, 0, c.noDelete);
        // A condition that is false for each row gives an open dataset with no records, so
        // emptiness is tested apart from a dataset that is not open.
        ListScreen s(db(), c.rows ? QString() : QStringLiteral("WHERE 1 = 0"));
        s.show();
        // The test does not open MainTable itself: showing the screen does, and the button states
        // are read after that.
        ASSERT_TRUE(s.MainTable->isActive());
        EXPECT_EQ(s.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(s.B_Altera->isEnabled(), c.altera);
        EXPECT_EQ(s.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(s.B_Print->isEnabled(), c.print);
        // The menu items are separate objects from the buttons, so their states are checked
        // against the same expectations.
        EXPECT_EQ(s.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(s.Altera1->isEnabled(), c.altera);
        EXPECT_EQ(s.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(s.Imprime1->isEnabled(), c.print);
        s.close();
    }
}

TEST_P(TemplateTest, HiddenButtonKeepsItsStateAndItsShortcut)
{
    rights(0, 0, 0);
    ListScreen s(db(), QStringLiteral("WHERE 1 = 0"));
    s.B_Novo->hide();
    // Forced on before the screen is shown. With an empty list a visible Edit button would end up
    // disabled, so finding it enabled later proves that hidden buttons are passed over.
    s.B_Altera->setEnabled(true);
    s.B_Altera->hide();
    s.show();
    // Keyboard shortcuts are delivered in the active window, so the key press below has to wait
    // for the activation.
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    EXPECT_TRUE(s.B_Novo->isEnabled());
    EXPECT_TRUE(s.B_Altera->isEnabled()); // hidden: not touched although the list is empty
    // Insert reaches the New handler although its button is hidden, which the counter shows.
    QTest::keyClick(&s, Qt::Key_Insert);
    EXPECT_EQ(s.novo, 1);
    s.close();
}

// Needs no database: ordenarPor edits the statement's lines in place. The first call turns one
// line into four, and the next one finds the markers and keeps the size at four.
TEST(SortStatement, FirstClickAddsThreeLinesLaterClicksReplaceTheLastTwo)
{
    QStringList sql{QStringLiteral("SELECT * FROM (SELECT 1 A) X")};
    TF_EntryGrid5::ordenarPor(sql, QStringLiteral("NOME"));
    EXPECT_EQ(sql,
              QStringList({QStringLiteral("SELECT * FROM (SELECT 1 A) X"), QStringLiteral("/* Clausula WHERE */"),
                           QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY \"NOME\"")}));
    // A quote inside a column name is doubled within the quoted identifier, so A"B is written as
    // "A""B" and cannot end the name early.
    TF_EntryGrid5::ordenarPor(sql, QStringLiteral("A\"B"));
    EXPECT_EQ(sql.size(), 4);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"A\"\"B\""));
    // A filter placed after the WHERE marker stays.
    sql.insert(2, QStringLiteral("WHERE \"A\" = 1"));
    // The lines are now SELECT, WHERE marker, filter, ORDER marker, ORDER BY. Replacing the last
    // two touches indexes 3 and 4, so the filter at index 2 survives and the size stays five.
    TF_EntryGrid5::ordenarPor(sql, QStringLiteral("ID"));
    EXPECT_EQ(sql.at(2), QStringLiteral("WHERE \"A\" = 1"));
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"ID\""));
    EXPECT_EQ(sql.size(), 5);
}

TEST_P(TemplateTest, TitleClickSortsTheListAndEnterWrapsTheColumns)
{
    rights(0, 0, 0);
    ListScreen s(db(), QString());
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    // Emits the header's signal directly, which needs no mouse position. Section 1 is the second
    // column of the SELECT.
    s.grid->horizontalHeader()->sectionClicked(1); // NOME: "dois" before "um"
    ASSERT_TRUE(s.MainTable->isActive());
    // Goes to the first row explicitly, so the check does not depend on where sorting left the
    // cursor.
    s.MainTable->first();
    EXPECT_EQ(s.MainTable->value(QStringLiteral("NOME")).toText(), QStringLiteral("dois"));

    s.grid->setFocus();
    // From the last column Enter wraps to column 0 of the same row, and the next Enter moves on to
    // column 1.
    s.grid->setCurrentIndex(s.model->index(0, 1)); // last column
    QTest::keyClick(s.grid, Qt::Key_Return);
    EXPECT_EQ(s.grid->currentIndex().column(), 0);
    EXPECT_EQ(s.grid->currentIndex().row(), 0);
    QTest::keyClick(s.grid, Qt::Key_Return);
    EXPECT_EQ(s.grid->currentIndex().column(), 1);
    s.close();
}

TEST_P(TemplateTest, FilterAndPrintAreHandedOverFromTheToolbarAndTheirShortcuts)
{
    rights(0, 0, 0);
    ListScreen s(db(), QString());
    s.B_Filtro->hide(); // hidden, as the weighing screen has it: the shortcut still works
    s.show();
    QApplication::setActiveWindow(&s);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    QStringList seen;
    {
        // The watcher has to exist before the key press: the filter dialog runs its own event
        // loop, so keyClick does not return until the callback has closed it.
        ModalWatcher w([&](QWidget* modal) {
            seen << modal->objectName();
            modal->close();
        });
        QTest::keyClick(&s, Qt::Key_F, Qt::ControlModifier);
        EXPECT_FALSE(w.timedOut());
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("F_FiltroGlobal2")});
    EXPECT_EQ(s.F_FiltroGlobal2, nullptr); // released after use
    EXPECT_EQ(s.MainTable->recordCount(), 2); // cancelled: the list is as it was

    // Without a grid named for printing nothing happens; with one, the preview opens.
    seen.clear();
    s.B_Print->runHandler();
    EXPECT_TRUE(seen.isEmpty());
    // The print handler looks at Grid. While it was unset the handler returned without a preview,
    // and setting it is the one change between the two runs.
    s.Grid = s.grid;
    {
        ModalWatcher w([&](QWidget* modal) {
            seen << modal->windowTitle();
            modal->close();
        });
        s.B_Print->runHandler();
    }
    EXPECT_EQ(seen, QStringList{QStringLiteral("Visualização")});
    s.close();
}

TEST_P(TemplateTest, CaptionsFollowTheLanguage)
{
    rights(0, 0, 0);
    ListScreen s(db(), QString());
    // Changed after the screen was built, so the captions have to follow on a live screen. The
    // message button captions outside it follow too.
    ui::LanguageDispatcher::instance().setActiveLanguage(2);
    EXPECT_EQ(s.B_Novo->text(), QStringLiteral("&Nuevo"));
    EXPECT_EQ(s.B_Sair->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(s.siLang_F_EntryGrid5->text(QStringLiteral("IDS_0")), QStringLiteral("Listado"));
    EXPECT_EQ(ui::buttonCaption(ui::Answer::Yes), QStringLiteral("&Sí"));
    ui::LanguageDispatcher::instance().setActiveLanguage(3);
    EXPECT_EQ(s.B_Exclui->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(s.B_Sair->text(), QStringLiteral("E&xit"));
    // The dispatcher is shared by the whole process, and other tests compare Portuguese texts, so
    // language 1 has to be active again at the end.
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
    EXPECT_EQ(s.B_Localiza->text(), QStringLiteral("&Localiza"));
    EXPECT_EQ(ui::kindCaption(ui::MessageKind::Confirmation), QStringLiteral("Confirmação"));
}

// A record dialog with one field to bind, a free memo and a grid whose read-only state can be
// observed.
struct RecordDialog : TF_DetailGrid5 {
    explicit RecordDialog(Database& db) : TF_DetailGrid5(db)
    {
        // The widgets are created in the order Enter should visit them, since Qt's default tab
        // order follows creation.
        nome = new TDBEdit(QStringLiteral("edNome"), ClientArea);
        memo = new QPlainTextEdit(ClientArea);
        memo->setObjectName(QStringLiteral("Memo"));
        grid = new TDBGrid(ClientArea);
        ClientLayout->addWidget(nome);
        ClientLayout->addWidget(memo);
        ClientLayout->addWidget(grid);
        FirstTabField = nome;
    }
    TDBEdit* nome;
    QPlainTextEdit* memo;
    TDBGrid* grid;
};

// Opens the items as an editable dataset and gives it to the caller. The tests declare it before
// the dialog bound to it, so it is destroyed after that dialog.
std::unique_ptr<Query> openItems(Database& db)
{
    auto q = std::make_unique<Query>(db);
    q->setSql(QStringLiteral("SELECT ID, NOME FROM KARVO.T_ITEM ORDER BY ID"));
    // Posted changes wait in memory until they are applied, which lets the dialog discard them or
    // write them in a transaction.
    q->setCachedUpdates(true);
    auto upd = std::make_shared<UpdateSql>();
    // OLD_ID is the key as it was read, so the row is still found if ID itself was edited.
    upd->modifySql = {QStringLiteral("UPDATE KARVO.T_ITEM SET NOME = :NOME WHERE ID = :OLD_ID")};
    upd->insertSql = {QStringLiteral("INSERT INTO KARVO.T_ITEM (ID, NOME) VALUES (:ID, :NOME)")};
    upd->deleteSql = {QStringLiteral("DELETE FROM KARVO.T_ITEM WHERE ID = :OLD_ID")};
    q->setUpdateSql(upd);
    q->open();
    return q;
}

TEST_P(TemplateTest, ReadOnlyRecordDialogWithoutUpdateRight)
{
    rights(0, 1, 0);
    auto items = openItems(db());
    RecordDialog d(db());
    d.nome->bind(items.get(), QStringLiteral("NOME"));
    // Set inside the callback, so the test fails if the dialog did not open and the checks there
    // were skipped.
    bool checked = false;
    ModalWatcher w([&](QWidget* modal) {
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.Novo1->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        EXPECT_TRUE(d.B_Sair->isEnabled());
        EXPECT_TRUE(d.Sair1->isEnabled());
        EXPECT_TRUE(d.grid->isReadOnlyGrid());
        d.nome->setFocus();
        d.nome->selectAll();
        // Typing must have no effect here. If the text got in, Escape would ask about saving and
        // messages would not be empty.
        QTest::keyClicks(d.nome, QStringLiteral("mudou"));
        checked = true;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    d.AlteraRegistro(items.get());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(messages.isEmpty()); // closing asks nothing
    EXPECT_EQ(names(), QStringList({QStringLiteral("um"), QStringLiteral("dois")}));
    EXPECT_FALSE(items->isEditing());

    // The next new record restores the buttons.
    rights(0, 0, 0);
    // The same dialog object is opened again, which shows that the rights are read at each opening
    // and that the read-only state is undone.
    ModalWatcher w2([&](QWidget* modal) {
        EXPECT_TRUE(d.B_Grava->isEnabled());
        EXPECT_TRUE(d.Grava1->isEnabled());
        EXPECT_FALSE(d.grid->isReadOnlyGrid());
        modal->close();
    });
    d.NovoRegistro(items.get());
}

TEST_P(TemplateTest, CloseQuestionCancelNoAndYes)
{
    rights(0, 0, 0);
    auto items = openItems(db());
    RecordDialog d(db());
    d.nome->bind(items.get(), QStringLiteral("NOME"));
    int stage = 0;
    // Two Escapes use up two answers. Cancel keeps the dialog and the typed text, then No closes
    // it with the table unchanged.
    answers = {Answer::Cancel, Answer::No};
    ModalWatcher w([&](QWidget* modal) {
        d.nome->setFocus();
        d.nome->selectAll();
        QTest::keyClicks(d.nome, QStringLiteral("novo nome"));
        QTest::keyClick(modal, Qt::Key_Escape); // Cancel: stays open with the change
        EXPECT_TRUE(modal->isVisible());
        EXPECT_EQ(d.nome->text(), QStringLiteral("novo nome"));
        stage = 1;
        QTest::keyClick(modal, Qt::Key_Escape); // No: discarded
    });
    d.AlteraRegistro(items.get());
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.first(), QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    EXPECT_EQ(names().first(), QStringLiteral("um"));

    messages.clear();
    // The same dialog and dataset are used again after the discarded edit. Yes has to save before
    // closing, as the table read afterwards shows.
    answers = {Answer::Yes};
    ModalWatcher w2([&](QWidget* modal) {
        d.nome->setFocus();
        d.nome->selectAll();
        QTest::keyClicks(d.nome, QStringLiteral("gravado"));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    d.AlteraRegistro(items.get());
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(names().first(), QStringLiteral("gravado"));

    messages.clear();
    ModalWatcher w3([&](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    d.AlteraRegistro(items.get());
    EXPECT_TRUE(messages.isEmpty()); // nothing changed: no question
}

TEST_P(TemplateTest, RefusedSaveRollsBackAndKeepsTheRecordInEdit)
{
    rights(0, 0, 0);
    auto items = openItems(db());
    RecordDialog d(db());
    d.nome->bind(items.get(), QStringLiteral("NOME"));
    bool refused = false;
    ModalWatcher w([&](QWidget* modal) {
        // Puts the null straight into the dataset, so the refusal comes from the table's
        // constraint when the save runs.
        items->forceValue(QStringLiteral("NOME"), Value::null()); // NOT NULL on the table
        // Caught within the callback because Qt does not support exceptions passing through its
        // event loop, which is what called it.
        try {
            d.Grava();
        } catch (const DbError&) {
            refused = true;
        }
        // The transaction is gone but the record is still being edited, so the value can be
        // corrected and saved again without reopening the dialog.
        EXPECT_TRUE(items->isEditing());
        EXPECT_FALSE(db().inTransaction());
        items->forceValue(QStringLiteral("NOME"), Value(QStringLiteral("corrigido")));
        d.B_Grava->runHandler();
        EXPECT_FALSE(modal->isVisible());
    });
    d.AlteraRegistro(items.get());
    EXPECT_TRUE(refused);
    EXPECT_EQ(names().first(), QStringLiteral("corrigido"));
}

TEST_P(TemplateTest, DeleteAsksUnlessToldTheAnswer)
{
    rights(0, 0, 0);
    auto items = openItems(db());
    RecordDialog d(db());
    answers = {Answer::No};
    // The operator is asked, and the No counts although 6 is passed as well, so both rows stay.
    d.ExcluiRegistro(items.get(), true, 6);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(names().size(), 2);
    // With false no question is asked and the 6 serves as the answer. The current row, ID 1, is
    // deleted and the change applied, so nothing stays pending.
    d.ExcluiRegistro(items.get(), false, 6);
    EXPECT_EQ(names(), QStringList{QStringLiteral("dois")});
    EXPECT_FALSE(items->updatesPending());
}

TEST_P(TemplateTest, EnterMovesOnButMakesANewLineInAMemo)
{
    rights(0, 0, 0);
    auto items = openItems(db());
    RecordDialog d(db());
    d.nome->bind(items.get(), QStringLiteral("NOME"));
    ModalWatcher w([&](QWidget* modal) {
        d.nome->setFocus();
        // In a line edit Enter acts as Tab and lands in the memo. In the memo the same key has to
        // reach the text, giving "a", a line break and "b".
        QTest::keyClick(d.nome, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.memo);
        QTest::keyClicks(d.memo, QStringLiteral("a"));
        QTest::keyClick(d.memo, Qt::Key_Return);
        QTest::keyClicks(d.memo, QStringLiteral("b"));
        EXPECT_EQ(d.memo->toPlainText(), QStringLiteral("a\nb"));
        // Ends the edit before closing, so the test does not depend on the close question, for
        // which it has no answer ready.
        items->cancel();
        modal->close();
    });
    d.AlteraRegistro(items.get());
}

// Tests written with TEST_P do not run without an instantiation. This one supplies the engines for
// the fixture.
KARVO_INSTANTIATE_ENGINES(TemplateTest);

} // namespace
