// The lookup dialogs driven through their real widgets: search by column, comparison and case
// mode with the text always bound, the single-match shortcut, title sorting on top of a filter,
// state kept from one opening to the next, errors from the database, and the variants' own rules.

#include "db/query.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/pesquisa_global.h"
#include "modal.h"
#include "operator_answers.h"
#include "testdb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using namespace karvo;
using karvo::test::ModalWatcher;
using karvo::test::OperatorAnswers;
using karvo::test::TableTest;

namespace {

// Without an ORDER BY the rows come back as stored, so an order seen in the grid comes from the
// dialog. The aliases become the column titles, and the tests pass "Código" to Open as the column
// to order by. Open counts columns from 1: codigo is 1, descricao is 2.
const QString kLookup = QStringLiteral(R"(SELECT codigo AS "Código", descricao AS "Descrição" FROM t_item)");

// Searches the whole widget tree below the dialog by object name and type. The result is null when
// either does not match, so renaming a widget in a dialog means changing the string here as well.
template <typename W>
W* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<W*>(QLatin1String(name));
}

// Display texts of one grid column, top to bottom.
QStringList columnTexts(QTableView* grid, int column = 0)
{
    QStringList out;
    QAbstractItemModel* m = grid->model();
    // A grid with no model gives an empty list, the same as a model with no rows.
    for (int r = 0; m && r < m->rowCount(); ++r)
        out << m->data(m->index(r, column)).toString();
    return out;
}

// Clears first because a reused dialog keeps the text of its last search. The text goes in as real
// key events, and the Enter may already close the dialog on a single match, so callers look at
// isVisible() before touching the grid.
void typeAndEnter(QWidget* dialog, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, "Word_Search");
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Aims at the middle of the title, away from the edges where a drag resizes the column. The event
// goes to the header's viewport, which is the widget that receives the mouse. The column is the
// model's number, so hidden columns count.
void clickTitle(QTableView* grid, int column)
{
    QHeaderView* h = grid->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Press and release first: a view takes a double-click only on the row it saw pressed.
void doubleClickCell(QTableView* grid, int row, int column)
{
    // visualRect answers in viewport coordinates, hence the events below are sent to the viewport
    // and not to the grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Fixture shared by the tests of all four dialogs. OperatorAnswers is a base class so that the
// test bodies can read errors and messages directly; a test that provokes an error has to clear
// the list before it checks for silence.
class PesquisaTest : public TableTest, protected OperatorAnswers {
protected:
    PesquisaTest() : OperatorAnswers(ui::Answer::Ok, true) {}
    // The CREATE must come before the inserts. Of the seven rows, code 6 has a null description
    // and drops out of text searches on that column, so 7 rows means an unfiltered list and 6 a
    // search with empty text. Codes 3 and 5 are inactive.
    QStringList tables() const override
    {
        QStringList sql{QStringLiteral("CREATE TABLE t_item (codigo NUMERIC, descricao VARCHAR(60), ativo NUMERIC)")};
        // Stored out of code and name order, so that an ordering shows.
        const char* rows[] = {"5, 'boi manso', 0", "12, 'Garrote', 1",         "1, 'Vaca', 1",     "3, 'Boi Gordo', 0",
                              "6, NULL, 1",        "4, 'Novilha d''Oeste', 1", "2, 'Boi Magro', 1"};
        for (const char* r : rows)
            sql << QStringLiteral("INSERT INTO t_item VALUES (%1)").arg(QLatin1String(r));
        return sql;
    }
    void SetUp() override { TableTest::SetUp(); }
    void TearDown() override
    {
        // Dialogs local to the test body are already destroyed when this runs, so a window still
        // visible here was left open by something else and could disturb the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
        TableTest::TearDown();
    }

    // Runs an opening of a dialog while `script` drives it (the script must close it).
    template <typename OpenFn>
    auto drive(OpenFn open, const std::function<void(QWidget*)>& script)
    {
        // The watcher has to exist before open() is called, because a modal opening does not
        // return until the script has closed the dialog. The result is copied out so that the
        // timeout can be checked first.
        ModalWatcher watcher([&](QWidget* w) { script(w); });
        auto result = open();
        EXPECT_FALSE(watcher.timedOut());
        return result;
    }

    // Counts in the table itself, past the dialog, to show that a search changed nothing.
    double rowsInTable() { return tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM t_item")).toNumber(); }
};

// --- TF_PesquisaGlobal5 -----------------------------------------------------------------------

TEST_P(PesquisaTest, SingleMatchClosesAtOnceOtherwiseTheDialogStaysOnTheFirstRow)
{
    struct Case {
        const char* text;
        bool closes;
        QStringList list; // what stays on screen
        double code; // returned: by the shortcut, or by Enter on the row left current
    };
    // Begins-with search on the description. "vaca" has one match. "boi" matches codes 5, 3 and 2
    // as stored, shown as 2, 3, 5 because the list is ordered by Código, so Enter on the first row
    // returns 2. "zebra" matches nothing and -1 stands for a Null result.
    const Case cases[] = {
        {"vaca", true, {}, 1},
        {"boi", false, {"2", "3", "5"}, 2},
        {"zebra", false, {}, -1},
    };
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // After the statement come the column to return, the column to search, the number of the
        // comparison, the kind of dialog and the title to order by.
        const Value v = drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch, QStringLiteral("Código")); },
                              [&](QWidget* d) {
                                  typeAndEnter(d, QString::fromUtf8(c.text));
                                  EXPECT_EQ(d->isVisible(), !c.closes);
                                  if (c.closes)
                                      return;
                                  EXPECT_EQ(columnTexts(dlg.grid()), c.list);
                                  EXPECT_EQ(d->focusWidget(), dlg.grid());
                                  // An empty list has no current row to check, though the focus
                                  // still moves to the grid.
                                  if (!c.list.isEmpty()) {
                                      EXPECT_EQ(dlg.grid()->currentIndex().row(), 0);
                                  }
                                  // Closes the dialog in both remaining cases: with rows it
                                  // accepts the current one, and on an empty list it gives Null.
                                  QTest::keyClick(dlg.grid(), Qt::Key_Return);
                              });
        if (c.code < 0)
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_EQ(v.toNumber(), c.code);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

TEST_P(PesquisaTest, SearchTextIsBoundSoQuotesAndSqlAreFoundLiterally)
{
    struct Case {
        const char* text;
        double code; // -1: nothing found
    };
    // Comparison 3 is "contains". Row 4 holds a real quote, and the search ignores case, so
    // "d'oeste" finds it. Were the other texts spliced into the statement, "x' OR '1'='1" would
    // bring rows back instead of an empty list.
    const Case cases[] = {
        {"d'oeste", 4},
        {"x' OR '1'='1", -1},
        {"'; DELETE FROM t_item; --", -1},
        {"\") OR 1=1 --", -1},
    };
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = drive([&] { return dlg.Open(kLookup, 1, 2, 3, pgWordSearch); },
                              [&](QWidget* d) {
                                  typeAndEnter(d, QString::fromUtf8(c.text));
                                  // A single match has closed the dialog by now, so the grid is
                                  // checked only when it is still open.
                                  if (d->isVisible()) {
                                      EXPECT_EQ(dlg.grid()->model()->rowCount(), 0);
                                      QTest::keyClick(d, Qt::Key_Escape);
                                  }
                              });
        if (c.code < 0)
            EXPECT_TRUE(v.isNull());
        else
            EXPECT_EQ(v.toNumber(), c.code);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
    // Seven includes the row with the null description; a DELETE that ran would show here.
    EXPECT_EQ(rowsInTable(), 7);
}

TEST_P(PesquisaTest, EachComparisonAndCaseMode)
{
    // The values index the radio array in the script below, so both must keep the same order. Mai
    // and Min ignore case whichever way the text was typed; Ide compares it exactly as typed.
    enum Mode { Mai, Min, Ide };
    struct Case {
        int field; // 1 Código, 2 Descrição
        int op; // position in the list of TF_PesquisaGlobal5
        Mode mode;
        const char* text;
        QStringList codes; // a single code is what the shortcut returns
    };
    // As the rows show, 1 is begins with, 2 ends with, 3 contains, 4 equal, 5 less, 6 less or
    // equal, 7 greater, 8 greater or equal and 9 different. For example, "Boi M" under 5 gives
    // only Boi Gordo, while "Boi Magro" under 6 includes itself. The null description fails each
    // of them, 9 included, so code 6 is in no expected list.
    const Case cases[] = {
        {2, 1, Mai, "boi", {"2", "3", "5"}},
        {2, 1, Min, "BOI", {"2", "3", "5"}},
        {2, 1, Mai, "", {"1", "2", "3", "4", "5", "12"}}, // a null description never matches LIKE
        {2, 2, Mai, "gro", {"2"}},
        {2, 2, Min, "E", {"4", "12"}},
        {2, 3, Mai, "  o  ", {"2", "3", "4", "5", "12"}}, // blanks around the text are dropped
        {2, 3, Ide, "oi", {"2", "3", "5"}},
        {2, 4, Ide, "Vaca", {"1"}},
        {2, 4, Ide, "vaca", {}},
        {2, 4, Mai, "vaca", {"1"}},
        {2, 5, Ide, "Boi M", {"3"}},
        {2, 6, Ide, "Boi Magro", {"2", "3"}},
        {2, 7, Min, "boi magro", {"1", "4", "5", "12"}},
        {2, 8, Mai, "VACA", {"1"}},
        {2, 9, Ide, "Vaca", {"2", "3", "4", "5", "12"}},
        {1, 1, Mai, "1", {"1", "12"}}, // a numeric code column searched as text
        {1, 3, Ide, "2", {"2", "12"}},
        {1, 4, Ide, "12", {"12"}},
    };
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << c.op << " " << c.mode << " '" << c.text << "'");
        QStringList found;
        const Value v
            = drive([&] { return dlg.Open(kLookup, 1, c.field, c.op, pgWordSearch, QStringLiteral("Código")); },
                    [&](QWidget* d) {
                        const char* radio[] = {"RadioMaiuscula", "RadioMinuscula", "RadioIdentico"};
                        // Clicked for each case because the dialog is reused and keeps the case
                        // mode of the opening before.
                        child<QRadioButton>(d, radio[c.mode])->click();
                        typeAndEnter(d, QString::fromUtf8(c.text));
                        if (d->isVisible()) {
                            found = columnTexts(dlg.grid());
                            QTest::keyClick(d, Qt::Key_Escape);
                        }
                    });
        // Joins the two outcomes into one list. Escape returns Null and leaves the codes read from
        // the grid; a dialog closed by the shortcut left found empty, and its returned code takes
        // that place.
        if (!v.isNull())
            found = QStringList{v.toText()};
        EXPECT_EQ(found, c.codes);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

TEST_P(PesquisaTest, ABackslashInTheSearchTextIsAnOrdinaryCharacter)
{
    // The doubled backslash is C++ escaping; the stored text is Boi followed by one backslash.
    tdb().exec(QStringLiteral("INSERT INTO t_item VALUES (7, 'Boi\\', 1)"));
    // A decoy for engines where a backslash escapes the next character in LIKE, as in PostgreSQL.
    // Unescaped, the begins-with pattern would be Boi\% there, which matches the literal text
    // "Boi%": row 8 would be found and row 7 missed.
    tdb().exec(QStringLiteral("INSERT INTO t_item VALUES (8, 'Boi%', 1)"));
    struct Case {
        int op; // 1 Iniciado, 2 Finalizado, 3 Contendo
        const char* text;
    };
    // With "ends with" the backslash is the last character of the pattern, where an escape
    // character has nothing to act on. With "contains" it stands just before the closing wildcard.
    const Case cases[] = {{1, "Boi\\"}, {2, "\\"}, {2, "i\\"}, {3, "\\"}};
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " '" << c.text << "'");
        QStringList found;
        auto open = [&] { return dlg.Open(kLookup, 1, 2, c.op, pgWordSearch, QStringLiteral("Código")); };
        const Value v = drive(open, [&](QWidget* d) {
            child<QRadioButton>(d, "RadioIdentico")->click();
            typeAndEnter(d, QString::fromUtf8(c.text));
            if (d->isVisible()) {
                found = columnTexts(dlg.grid());
                QTest::keyClick(d, Qt::Key_Escape);
            }
        });
        if (!v.isNull())
            found = QStringList{v.toText()};
        EXPECT_EQ(found, QStringList{QStringLiteral("7")});
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

TEST_P(PesquisaTest, TitleSortKeepsTheFilterAndANewSearchKeepsTheOrder)
{
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    // No title to order by is passed, so the first result comes in stored order.
    drive([&] { return dlg.Open(kLookup, 1, 2, 3, pgWordSearch); },
          [&](QWidget* d) {
              QTableView* grid = dlg.grid();
              typeAndEnter(d, QStringLiteral("o"));
              ASSERT_EQ(columnTexts(grid), (QStringList{"5", "12", "3", "4", "2"})); // as stored
              clickTitle(grid, 1);
              // Boi Gordo, Boi Magro, Garrote, Novilha, and then boi manso, because lower case
              // sorts after the capitals here.
              EXPECT_EQ(columnTexts(grid), (QStringList{"3", "2", "12", "4", "5"}));
              clickTitle(grid, 1); // a second click does not reverse
              EXPECT_EQ(columnTexts(grid), (QStringList{"3", "2", "12", "4", "5"}));
              // The combo counts from 0 and Open from 1, so index 0 is comparison 1.
              child<QComboBox>(d, "ComboBox2")->setCurrentIndex(0); // Iniciado
              typeAndEnter(d, QStringLiteral("boi"));
              // Still by description: the order chosen with the title is applied to the new
              // result, which would otherwise come as 5, 3, 2.
              EXPECT_EQ(columnTexts(grid), (QStringList{"3", "2", "5"}));
              clickTitle(grid, 0);
              EXPECT_EQ(columnTexts(grid), (QStringList{"2", "3", "5"}));
              QTest::keyClick(d, Qt::Key_Escape);
          });
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

TEST_P(PesquisaTest, RowIdColumnIsNeitherShownNorOffered)
{
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    const QString sql = QStringLiteral(
        R"(SELECT codigo AS "ROWID", codigo AS "Código", descricao AS "Descrição" FROM t_item WHERE codigo = 4 OR codigo = 2)");
    // The hidden column counts in Open's numbers: 1 returns ROWID and 3 searches Descrição,
    // although the chooser lists Descrição second.
    const Value v = drive([&] { return dlg.Open(sql, 1, 3, 1, pgWordSearch, QStringLiteral("Código")); },
                          [&](QWidget* d) {
                              auto* chooser = child<QComboBox>(d, "ComboBox1");
                              QStringList offered;
                              for (int i = 0; i < chooser->count(); ++i)
                                  offered << chooser->itemText(i);
                              EXPECT_EQ(offered, (QStringList{QStringLiteral("Código"), QStringLiteral("Descrição")}));
                              EXPECT_EQ(chooser->currentText(), QStringLiteral("Descrição"));
                              EXPECT_TRUE(dlg.grid()->isColumnHidden(0));
                              EXPECT_FALSE(dlg.grid()->isColumnHidden(1));
                              typeAndEnter(d, QStringLiteral("x")); // empty list: the column stays hidden
                              // Column 1 is the first visible title. Neither a new search nor a
                              // new order may bring the hidden column back.
                              clickTitle(dlg.grid(), 1);
                              EXPECT_TRUE(dlg.grid()->isColumnHidden(0));
                              // One match, so the shortcut closes the dialog and no further key is
                              // needed.
                              typeAndEnter(d, QStringLiteral("nov"));
                          });
    EXPECT_EQ(v.toNumber(), 4); // the hidden column can still be the result
}

TEST_P(PesquisaTest, SearchStateSurvivesReopeningButTheListStartsWhole)
{
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    // Found before the first Open, so the widgets exist from construction on. The button follows
    // the text: disabled while it is empty.
    auto* localiza = child<QPushButton>(&dlg, "B_Localiza");
    ASSERT_NE(localiza, nullptr);
    EXPECT_FALSE(localiza->isEnabled());
    drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch); },
          [&](QWidget* d) {
              EXPECT_EQ(d->windowTitle(), QStringLiteral("Pesquisa "));
              auto* edit = child<QLineEdit>(d, "Word_Search");
              QTest::keyClicks(edit, QStringLiteral("bo"));
              EXPECT_TRUE(localiza->isEnabled());
              QTest::keyClick(edit, Qt::Key_Backspace);
              QTest::keyClick(edit, Qt::Key_Backspace);
              EXPECT_FALSE(localiza->isEnabled());
              child<QRadioButton>(d, "RadioMinuscula")->click();
              // "=" with "boi" matches no whole description, so the dialog stays open with an
              // empty list and leaves a text, a case mode and a comparison behind for the next
              // opening.
              child<QComboBox>(d, "ComboBox2")->setCurrentIndex(3); // "="
              typeAndEnter(d, QStringLiteral("boi"));
              EXPECT_EQ(dlg.grid()->model()->rowCount(), 0);
              QTest::keyClick(d, Qt::Key_Escape);
          });
    drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch); },
          [&](QWidget* d) {
              auto* edit = child<QLineEdit>(d, "Word_Search");
              EXPECT_EQ(edit->text(), QStringLiteral("boi"));
              // The kept text is selected whole, so typing replaces it.
              EXPECT_EQ(edit->selectedText(), QStringLiteral("boi"));
              EXPECT_EQ(d->focusWidget(), edit);
              EXPECT_TRUE(child<QRadioButton>(d, "RadioMinuscula")->isChecked());
              EXPECT_TRUE(localiza->isEnabled());
              EXPECT_EQ(child<QComboBox>(d, "ComboBox2")->currentIndex(), 0); // Open sets it again
              // The kept text is shown but not applied: "begins with boi" would have left 3 rows
              // instead of 7.
              EXPECT_EQ(dlg.grid()->model()->rowCount(), 7);
              // Set to a value that Open's comparison argument would not give, so that the next
              // opening shows whether it was left alone.
              child<QComboBox>(d, "ComboBox2")->setCurrentIndex(2);
              QTest::keyClick(d, Qt::Key_Escape);
          });
    // A plain list: no search panel, F3 does nothing, and the choices are left as they were.
    drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgSingle); },
          [&](QWidget* d) {
              EXPECT_FALSE(child<QWidget>(d, "PanelPesquisa")->isVisible());
              EXPECT_FALSE(dlg.searchCommandEnabled());
              EXPECT_EQ(d->focusWidget(), dlg.grid());
              // The text "boi" and "contains" are still set, so a search that ran would cut the
              // list to 3 rows.
              QTest::keyClick(dlg.grid(), Qt::Key_F3);
              EXPECT_EQ(dlg.grid()->model()->rowCount(), 7);
              EXPECT_EQ(child<QComboBox>(d, "ComboBox2")->currentIndex(), 2);
              QTest::keyClick(dlg.grid(), Qt::Key_Escape);
          });
}

TEST_P(PesquisaTest, KeysSearchAcceptAndCancel)
{
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    // F3 searches from anywhere (the button being disabled does not matter); Enter in a chooser
    // accepts the current row.
    Value v = drive([&] { return dlg.Open(kLookup, 2, 2, 1, pgWordSearch, QStringLiteral("Código")); },
                    [&](QWidget* d) {
                        child<QLineEdit>(d, "Word_Search")->clear();
                        QTest::keyClick(child<QComboBox>(d, "ComboBox1"), Qt::Key_F3);
                        // An empty text still searches: it matches each description except the
                        // null one, so the 7 rows shown at opening become 6.
                        EXPECT_EQ(dlg.grid()->model()->rowCount(), 6);
                        // In code order 1, 2, 3, 4, 5, 12, row 2 is code 3. The column to return
                        // is 2, hence the description and not the code.
                        dlg.grid()->setCurrentIndex(dlg.grid()->model()->index(2, 0));
                        QTest::keyClick(child<QComboBox>(d, "ComboBox2"), Qt::Key_Return);
                    });
    EXPECT_EQ(v.toText(), QStringLiteral("Boi Gordo"));
    // A double-click on a row accepts it.
    v = drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch, QStringLiteral("Código")); },
              [&](QWidget*) { doubleClickCell(dlg.grid(), 3, 1); });
    EXPECT_EQ(v.toNumber(), 4);
    // Cancel gives Null even with a row current.
    v = drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch); },
              [&](QWidget* d) { QTest::mouseClick(child<QPushButton>(d, "B_Cancela"), Qt::LeftButton); });
    EXPECT_TRUE(v.isNull());
}

TEST_P(PesquisaTest, StatementTheDatabaseRejectsIsReportedAndTheDialogStaysUsable)
{
    TF_PesquisaGlobal5 dlg;
    dlg.setDatabase(&db());
    Value v = drive([&] { return dlg.Open(QStringLiteral("SELECT nada FROM t_sem_tabela"), 1, 2, 1, pgWordSearch); },
                    [&](QWidget* d) {
                        // The statement is run before the dialog shows, so its error is already
                        // there when the script starts.
                        EXPECT_EQ(errors.size(), 1);
                        EXPECT_EQ(dlg.grid()->model()->rowCount(), 0);
                        typeAndEnter(d, QStringLiteral("boi")); // still refused, still reported
                        EXPECT_TRUE(d->isVisible());
                        QTest::keyClick(dlg.grid(), Qt::Key_Return); // accepting an empty list
                    });
    EXPECT_TRUE(v.isNull());
    // One error for the opening and at least one for the search; the exact number is not fixed.
    EXPECT_GE(errors.size(), 2);
    errors.clear();

    // Limited to PostgreSQL, which refuses to compare a numeric column with text that is no
    // number. The search for "4" that follows shows that the refusal does not block later
    // statements.
    if (isPg()) {
        // A comparison the column type refuses: "abc" is no number.
        v = drive([&] { return dlg.Open(kLookup, 1, 1, 4, pgWordSearch, QStringLiteral("Código")); },
                  [&](QWidget* d) {
                      child<QRadioButton>(d, "RadioIdentico")->click();
                      typeAndEnter(d, QStringLiteral("abc"));
                      EXPECT_EQ(errors.size(), 1) << qPrintable(errors.join(u'\n'));
                      EXPECT_TRUE(d->isVisible());
                      EXPECT_EQ(dlg.grid()->model()->rowCount(), 0);
                      typeAndEnter(d, QStringLiteral("4"));
                  });
        EXPECT_EQ(v.toNumber(), 4);
        errors.clear();
    }
    v = drive([&] { return dlg.Open(kLookup, 1, 2, 1, pgWordSearch); },
              [&](QWidget* d) {
                  // After the PostgreSQL block the exact mode would still be set, and "garr" would
                  // not find "Garrote".
                  child<QRadioButton>(d, "RadioMaiuscula")->click(); // the case mode was kept
                  typeAndEnter(d, QStringLiteral("garr"));
              });
    EXPECT_EQ(v.toNumber(), 12);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

// --- TF_PesquisaGlobal2 -----------------------------------------------------------------------

TEST_P(PesquisaTest, PesquisaGlobal2HasItsOwnComparisonOrderAndNoShortcut)
{
    TF_PesquisaGlobal5 dlg5;
    dlg5.setDatabase(&db());
    TF_PesquisaGlobal2 dlg2;
    dlg2.setDatabase(&db());
    drive([&] { return dlg5.Open(kLookup, 1, 2, 1, pgWordSearch); },
          [&](QWidget* d) {
              EXPECT_EQ(child<QComboBox>(d, "ComboBox2")->currentText(), QStringLiteral("Iniciado"));
              QTest::keyClick(d, Qt::Key_Escape);
          });
    const Value v = drive([&] { return dlg2.Open(kLookup, 1, 2, 1, pgWordSearch); },
                          [&](QWidget* d) {
                              auto* ops = child<QComboBox>(d, "ComboBox2");
                              EXPECT_EQ(ops->currentText(), QStringLiteral("Contendo"));
                              child<QLineEdit>(d, "Word_Search")->setText(QStringLiteral("vac"));
                              // Enter in a chooser searches here; one match does not close.
                              QTest::keyClick(ops, Qt::Key_Return);
                              EXPECT_TRUE(d->isVisible());
                              EXPECT_EQ(columnTexts(dlg2.grid()), QStringList{"1"});
                              EXPECT_EQ(d->focusWidget(), dlg2.grid());
                              // The first Enter searched and moved the focus to the list; this
                              // second one accepts the row.
                              QTest::keyClick(dlg2.grid(), Qt::Key_Return);
                          });
    EXPECT_EQ(v.toNumber(), 1);
}

// --- TF_PesquisaGlobal ------------------------------------------------------------------------

TEST_P(PesquisaTest, PesquisaGlobalFillsItsParameterAndAlternatesTheTitleOrder)
{
    TF_PesquisaGlobal dlg;
    dlg.setDatabase(&db());
    // This dialog runs the caller's own statement and fills :WordSearch in it. The column is
    // compared in capitals, so the dialog has to supply the text in capitals too: "boi " typed
    // below finds Boi Gordo.
    dlg.Query1().setSql(QStringLiteral("SELECT codigo AS \"Código\", descricao AS \"Descrição\" FROM t_item\n"
                                       "WHERE Upper(descricao) LIKE :WordSearch"));
    dlg.WordSearch = true;
    dlg.ResultField = 2;
    const Value v
        = drive([&] { return dlg.Open(); },
                [&](QWidget* d) {
                    QTableView* grid = dlg.grid();
                    // At opening the parameter already matches any text, so just the null
                    // description is missing.
                    EXPECT_EQ(grid->model()->rowCount(), 6);
                    child<QRadioButton>(d, "RadioIniciado")->click();
                    typeAndEnter(d, QStringLiteral("boi "));
                    clickTitle(grid, 1);
                    EXPECT_EQ(columnTexts(grid), (QStringList{"3", "2", "5"}));
                    clickTitle(grid, 1);
                    // The second click on the same title reverses the order, unlike in
                    // TF_PesquisaGlobal5. The first row is current afterwards, so the Enter below
                    // accepts code 5.
                    EXPECT_EQ(columnTexts(grid), (QStringList{"5", "2", "3"}));
                    QTest::keyClick(child<QLineEdit>(d, "Word_Search"), Qt::Key_Escape); // only the list cancels
                    EXPECT_TRUE(d->isVisible());
                    QTest::keyClick(grid, Qt::Key_Return);
                });
    EXPECT_EQ(v.toText(), QStringLiteral("boi manso"));
    // Results holds the accepted row, one value for each of its two columns. GetResults counts
    // from 1, and a number past the end gives Null.
    ASSERT_EQ(dlg.Results.size(), 2);
    EXPECT_EQ(dlg.GetResults(1).toNumber(), 5);
    EXPECT_TRUE(dlg.GetResults(3).isNull());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

// --- TF_PesquisaGlobal5Report -----------------------------------------------------------------

TEST_P(PesquisaTest, ReportFiltersByTheActiveFlagAndColoursInactiveRows)
{
    TF_PesquisaGlobal5Report dlg;
    dlg.setDatabase(&db());
    // The ATIVO alias is not quoted, so PostgreSQL returns it in lower case; the dialog has to
    // find the column without regard to case.
    dlg.parametrosPesquisa.Sql = QStringLiteral(
        R"(SELECT codigo AS "Código", descricao AS "Descrição", ativo AS ATIVO FROM t_item ORDER BY codigo)");
    const auto list = drive(
        [&] { return dlg.Open(); },
        [&](QWidget* d) {
            auto* ativos = child<QCheckBox>(d, "chkAtivos");
            auto* inativos = child<QCheckBox>(d, "chkInativos");
            ASSERT_TRUE(ativos->isVisible());
            EXPECT_TRUE(ativos->isChecked());
            EXPECT_FALSE(inativos->isChecked());
            QTableView* grid = dlg.grid();
            // Code 6 is active too, but this dialog applies its search at opening, and even an
            // empty text drops the null description.
            EXPECT_EQ(columnTexts(grid), (QStringList{"1", "2", "4", "12"}));
            EXPECT_TRUE(grid->isColumnHidden(dlg.grdAtivo()));

            QTest::mouseClick(ativos, Qt::LeftButton); // neither box checked
            EXPECT_EQ(messages, QStringList{QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !")});
            // Unchecking the last box brings the message and leaves the old list in place.
            EXPECT_EQ(columnTexts(grid), (QStringList{"1", "2", "4", "12"}));

            QTest::mouseClick(inativos, Qt::LeftButton);
            // Only inactive rows appear, so chkAtivos stayed unchecked after the message.
            EXPECT_EQ(columnTexts(grid), (QStringList{"3", "5"}));
            QTest::mouseClick(ativos, Qt::LeftButton);
            EXPECT_EQ(columnTexts(grid), (QStringList{"1", "2", "3", "4", "5", "12"}));
            QAbstractItemModel* m = grid->model();
            // Row 2 is code 3, which is inactive; row 1 is code 2, which is active.
            EXPECT_EQ(m->data(m->index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
            EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
            grid->setCurrentIndex(m->index(4, 0));
            QTest::keyClick(grid, Qt::Key_Return);
        });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, QStringList{"5"});
    // Parameters are reset after every opening.
    EXPECT_TRUE(dlg.parametrosPesquisa.Sql.isEmpty());
    EXPECT_TRUE(dlg.parametrosPesquisa.nomeCampoAtivo.isEmpty());
    EXPECT_EQ(dlg.parametrosPesquisa.DefaultOperator, 3);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
}

TEST_P(PesquisaTest, ReportMultipleSelectionReturnsTheMarkedRowsOrTheOnlyRow)
{
    TF_PesquisaGlobal5Report dlg;
    dlg.setDatabase(&db());
    const QString sql = QStringLiteral(
        R"(SELECT 0 AS SEL, codigo AS "Código", descricao AS "Descrição" FROM t_item ORDER BY codigo)");
    // Called before each opening, because Open resets the parameters when it ends. A ResultField
    // of 1 yields codigo although SEL stands before it in the statement.
    auto prepare = [&](const QString& statement) {
        dlg.parametrosPesquisa.Sql = statement;
        dlg.parametrosPesquisa.utilizaMultiplasSelecao = true;
        dlg.parametrosPesquisa.ResultField = 1;
    };

    // Marks by Space, select all / none / invert, and a double-click that marks and accepts.
    prepare(sql);
    auto list = drive(
        [&] { return dlg.Open(); },
        [&](QWidget* d) {
            QTableView* grid = dlg.grid();
            QAbstractItemModel* m = grid->model();
            ASSERT_EQ(m->rowCount(), 6);
            EXPECT_EQ(dlg.grdColunSelecionado(), 0);
            // Compared without regard to case, since the unquoted alias may come back in lower
            // case.
            EXPECT_FALSE(child<QComboBox>(d, "ComboBox1")->findText(QStringLiteral("SEL"), Qt::MatchFixedString) >= 0);
            grid->setCurrentIndex(m->index(1, 1));
            QTest::keyClick(grid, Qt::Key_Space);
            EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
            // Row 1 was the only one marked, so inverting clears it and marks the other five. The
            // current row must not move.
            QTest::mouseClick(child<QToolButton>(d, "b_InverterSelecao"), Qt::LeftButton);
            EXPECT_EQ(m->data(m->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
            EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
            EXPECT_EQ(grid->currentIndex().row(), 1);
            QTest::mouseClick(child<QToolButton>(d, "b_DesmarcarTodos"), Qt::LeftButton);
            grid->setCurrentIndex(m->index(3, 1));
            QTest::keyClick(grid, Qt::Key_Space);
            // Row 5 is code 12. Together with row 3, marked by Space just before, the result is 4
            // and 12 in list order.
            doubleClickCell(grid, 5, 2);
        });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"4", "12"}));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM t_item")).toNumber(), 7);

    // A list of one row is taken at once, marked or not.
    prepare(sql);
    list = drive([&] { return dlg.Open(); },
                 [&](QWidget* d) {
                     child<QComboBox>(d, "ComboBox2")->setCurrentIndex(3); // "="
                     typeAndEnter(d, QStringLiteral("vaca"));
                 });
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, QStringList{"1"});
    prepare(QStringLiteral(R"(SELECT 0 AS SEL, codigo AS "Código" FROM t_item WHERE codigo = 12)"));
    child<QLineEdit>(&dlg, "Word_Search")->clear(); // the text of the last search would be applied
    int shown = 0;
    {
        // Used directly instead of through drive() because no dialog is expected. Should one
        // appear, it is counted and closed, so that Open returns and the check on shown can fail.
        ModalWatcher watcher([&](QWidget* w) {
            ++shown;
            w->close();
        });
        list = dlg.Open();
    }
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, QStringList{"12"});

    // Nothing marked: an empty list. Cancel and failure: no list, and no message for a failure.
    prepare(sql);
    // Accepting with no marks gives a list that exists but is empty; Escape further down gives no
    // list at all. Callers have to tell the two apart.
    list = drive([&] { return dlg.Open(); }, [&](QWidget* d) { QTest::keyClick(d, Qt::Key_Return); });
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->isEmpty());
    prepare(sql);
    list = drive([&] { return dlg.Open(); }, [&](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(list.has_value());
    EXPECT_TRUE(dlg.parametrosPesquisa.Sql.isEmpty());
    prepare(QStringLiteral("SELECT nada FROM t_sem_tabela"));
    // Called without a watcher because no dialog opens: a refused statement ends Open at once,
    // whereas TF_PesquisaGlobal5 reports it and stays on screen.
    EXPECT_FALSE(dlg.Open().has_value());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(u'\n'));
    EXPECT_TRUE(messages.isEmpty());
}

// The TEST_P bodies run only through this instantiation, so their expected lists have to hold for
// whichever engine is in use, apart from the block under isPg().
KARVO_INSTANTIATE_ENGINES(PesquisaTest);

} // namespace
