// The filter dialog driven as an operator drives it: criteria typed into its rows, OK or Cancela
// pressed, and the list query rewritten, tested and reopened on each engine.

#include "db/query.h"
#include "framework/filtro_global.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "modal.h"
#include "operator_answers.h"
#include "testdb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::ModalWatcher;
using karvo::test::TableTest;
using karvo::ui::TF_FiltroGlobal2;

namespace {

// Drives the filter dialog through its own widgets and checks what becomes of a list query over
// five known rows. Each use copies the saved criteria into a new dialog, works it from a watcher
// while Filtro is running, and copies the criteria back only when the dialog ended with OK. The
// fixture keeps the list and the saved criteria between uses, so a test can filter several times
// in a row and compare statement, rows and criteria before and after. A refused, cancelled or
// failed filter must leave all three as they were.
struct Criterio {
    QString conector, campo, operador, valor1, valor2;
};

// The messages are compared whole, so the order of \n and \r counts too.
const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");
const QString kErroCriterio = QStringLiteral("Erro no Critério de Seleção!");

class FiltroTest : public TableTest, protected test::OperatorAnswers {
protected:
    QStringList tables() const override
    {
        QStringList sql{QStringLiteral(
            "CREATE TABLE t_filtro (id NUMERIC, nome VARCHAR(40), a NUMERIC, b NUMERIC, c NUMERIC, dt TIMESTAMP)")};
        // The rows sit on the edges the criteria test: row 1 is one minute before midnight of 1
        // March and row 2 exactly on it, row 4 stores a single quote (doubled only for SQL), and
        // row 5 is the one with a null c. Changing a value here shifts the expected ids of several
        // tests.
        const char* linhas[] = {
            "1, 'ABC', 1, 0, 0, '2024-02-29 23:59:00'",   "2, 'ABD', 0, 2, 3, '2024-03-01 00:00:00'",
            "3, 'XAB', 0, 2, 0, '2024-03-01 15:00:00'",   "4, 'D''Ávila', 0, 0, 3, '2024-03-02 00:00:00'",
            "5, 'Zé', 1, 2, NULL, '2024-03-02 10:00:00'",
        };
        for (const char* l : linhas)
            sql << QStringLiteral("INSERT INTO t_filtro VALUES (%1)").arg(QString::fromUtf8(l));
        return sql;
    }

    void SetUp() override
    {
        TableTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // test the code below would go on with a half-prepared fixture.
        if (HasFatalFailure())
            return;
        // Windows that already exist are noted so that TearDown reports only those a test has
        // added.
        for (QWidget* w : QApplication::topLevelWidgets())
            janelasAntes.insert(w);

        lista = std::make_unique<Query>(db());
        // The markers stand on lines of their own, and the descending order lets a test tell that
        // the ordering survived a rewrite: id 5 must come first.
        lista->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT id, nome, a, b, c, dt FROM t_filtro) x"),
                                  QStringLiteral("/* Clausula WHERE */"), QStringLiteral("/* Clausula ORDER BY */"),
                                  QStringLiteral("ORDER BY id DESC")});
        lista->open();
        salvos = std::make_unique<Query>(db());
        // Gives salvos its criteria fields before the first copy; one test also sets those fields
        // by name without having opened a dialog.
        TF_FiltroGlobal2::PreparaCriterios(*salvos);
    }

    void TearDown() override
    {
        // Both queries were built on db(), so they go before the base class tears its part down.
        lista.reset();
        salvos.reset();
        // Widgets released with deleteLater stay alive until their event is delivered. Delivering
        // it here keeps them from being counted as windows left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_TRUE(janelasAntes.contains(w)) << "window left behind: " << w->objectName().toStdString();
        TableTest::TearDown();
    }

    // Types one criterion into the last row of the dialog, as the operator picks and types.
    static void preenche(TF_FiltroGlobal2& dlg, const Criterio& c)
    {
        // filtra presses Insert just before calling this, so the new criterion is the last row.
        QWidget* p = dlg.painel(dlg.painelCount() - 1);
        ASSERT_NE(p, nullptr);
        auto* conector = p->findChild<QComboBox*>(QStringLiteral("DBComboBox3"));
        auto* campo = p->findChild<QComboBox*>(QStringLiteral("DBComboBox1"));
        auto* operador = p->findChild<QComboBox*>(QStringLiteral("DBComboBox2"));
        auto* valor1 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
        auto* valor2 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        // A fatal assertion leaves only this helper, and the caller goes on to its next click; the
        // failure is still recorded for the test.
        ASSERT_TRUE(conector && campo && operador && valor1 && valor2);
        conector->setCurrentText(c.conector);
        campo->setCurrentText(c.campo);
        ASSERT_EQ(campo->currentText(), c.campo) << "no such field in the drop-down";
        valor1->setText(c.valor1);
        valor2->setText(c.valor2);
        // The operator last: choosing it clears the values it does not use.
        operador->setCurrentText(c.operador);
        // A drop-down that is not editable ignores a text it has no item for. Without this check a
        // misspelt operator would leave the previous one chosen and the case would test something
        // else.
        ASSERT_EQ(operador->currentText(), c.operador);
    }

    // One use of the "Filtro" button: the saved criteria go into the dialog, the operator
    // optionally deletes them, types new ones and presses OK (or Cancela); the criteria come
    // back when a filter was applied. Returns the dialog's OK.
    bool filtra(const QVector<Criterio>& digitados, bool limpa = true, bool confirma = true)
    {
        TF_FiltroGlobal2 dlg(db());
        // The dialog works on its own copy, so deleting rows in it does not touch salvos.
        TF_FiltroGlobal2::CopiaCriterios(*salvos, *dlg.Q_Criterio);
        // The watcher must exist before Filtro is called, because the clicks happen while that
        // call is still running.
        ModalWatcher watcher([&](QWidget* modal) {
            EXPECT_EQ(modal, &dlg);
            if (limpa)
                while (dlg.painelCount() > 0)
                    dlg.nbDelete->click();
            // With limpa false these rows come in addition to the saved criteria; with an empty
            // list the dialog is only confirmed or cancelled.
            for (const Criterio& c : digitados) {
                dlg.nbInsert->click();
                preenche(dlg, c);
            }
            (confirma ? dlg.B_OK : dlg.B_Cancela)->click();
        });
        dlg.Filtro(*lista);
        EXPECT_FALSE(watcher.timedOut());
        // Copying back only after OK keeps salvos in step with the filter that lista really
        // carries. If Filtro throws, this is not reached and salvos stays as it was.
        if (dlg.OK)
            TF_FiltroGlobal2::CopiaCriterios(*dlg.Q_Criterio, *salvos);
        return dlg.OK;
    }

    QList<int> ids()
    {
        QList<int> out;
        const int f = lista->fieldIndex(QStringLiteral("id"));
        for (int r = 0; r < lista->recordCount(); ++r)
            out << int(lista->valueAt(r, f).toNumber());
        // Sorting makes the expected lists independent of the ordering of the statement, which is
        // descending in the fixture.
        std::sort(out.begin(), out.end());
        return out;
    }

    QStringList criteriosSalvos()
    {
        // Builds one string per criterion with its fields joined by a bar, so that two states can
        // be compared with a single EXPECT_EQ, row order included.
        QStringList out;
        for (int r = 0; r < salvos->recordCount(); ++r) {
            QStringList campos;
            for (int f = 0; f < salvos->fieldCount(); ++f)
                campos << salvos->valueAt(r, f).toText();
            out << campos.join(QChar(u'|'));
        }
        return out;
    }

    // The list whose statement the dialog rewrites; it stays open between uses.
    std::unique_ptr<Query> lista;
    // Stands for what the calling form keeps: the criteria of the last filter applied.
    std::unique_ptr<Query> salvos;
    QSet<QWidget*> janelasAntes;
};

struct CasoFiltro {
    const char* nome;
    QVector<Criterio> criterios;
    // Must be written in ascending order, since ids() returns them sorted.
    QList<int> esperados;
};

TEST_P(FiltroTest, CriteriaSelectTheRowsTheOperatorMeant)
{
    // In the precedence case rows 1 and 5 have a = 1, and row 2 has both b = 2 and c = 3, giving
    // 1, 2, 5. Grouping from left to right would demand c = 3 of every row and leave only row 2.
    const CasoFiltro casos[] = {
        // The first connector is ignored; E binds more tightly than OU, as in SQL.
        {"precedence",
         {{"OU", "a", "IGUAL", "1", ""}, {"OU", "b", "IGUAL", "2", ""}, {"E", "c", "IGUAL", "3", ""}},
         {1, 2, 5}},
        {"single quote is literal", {{"E", "nome", "IGUAL", "D'Ávila", ""}}, {4}},
        {"starts with", {{"E", "nome", "INICIADO", "AB", ""}}, {1, 2}},
        {"ends with", {{"E", "nome", "FINALIZADO", "AB", ""}}, {3}},
        {"contains", {{"E", "nome", "CONTENDO", "Ávi", ""}}, {4}},
        // An empty list still knows its dates are dates for the next filtering.
        {"nothing selected", {{"E", "id", "IGUAL", "99", ""}}, {}},
        // Midnight of both dates: 15:00 on the first day is inside, 10:00 on the second is not.
        {"between dates", {{"E", "dt", "ENTRE", "01/03/2024", "02/03/2024"}}, {2, 3, 4}},
        {"between numbers and not equal",
         {{"E", "id", "ENTRE", " 2 ", "4"}, {"E", "nome", "DIFERENTE", "XAB", ""}},
         {2, 4}},
        {"greater or equal, less", {{"E", "id", "MAIOR IGUAL", "2", ""}, {"E", "id", "MENOR", "4", ""}}, {2, 3}},
        {"greater, less or equal", {{"E", "id", "MAIOR", "3", ""}, {"E", "id", "MENOR IGUAL", "4", ""}}, {4}},
        {"in a numeric list", {{"E", "id", "DENTRO", "1, 3,5", ""}}, {1, 3, 5}},
        {"in a text list with quotes", {{"E", "nome", "DENTRO", "'ABC', XAB", ""}}, {1, 3}},
        // The values typed before choosing NULO are dropped.
        {"null ignores its values", {{"E", "c", "NULO", "3", "7"}}, {5}},
        {"date equal to midnight", {{"E", "dt", "IGUAL", "1/3/2024", ""}}, {2}},
    };
    for (const CasoFiltro& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Messages of the previous case must be gone, because each case checks records on its own.
        forget();
        // The text is looked up only when there is a message, as first() must not be called on an
        // empty list.
        ASSERT_TRUE(filtra(caso.criterios)) << (records.isEmpty() ? "" : records.first().text.toStdString());
        EXPECT_EQ(ids(), caso.esperados);
        EXPECT_TRUE(records.isEmpty());
        // Each case deletes the criteria of the one before, so the count equals this case's own
        // rows and would grow if old criteria were left in.
        ASSERT_EQ(salvos->recordCount(), caso.criterios.size());
    }
    // Values reach the server as parameters, never as text of the statement.
    EXPECT_FALSE(lista->text().contains(QStringLiteral("Ávila")));
}

struct CasoErro {
    const char* nome;
    Criterio criterio;
    QString mensagem;
};

TEST_P(FiltroTest, AnInvalidCriterionLeavesTheListAsItWas)
{
    // An unreadable date has a message of its own, for either value of a range; the other refusals
    // share the general one. One bad element, the x in "1, x", refuses the whole list.
    const CasoErro casos[] = {
        {"unreadable date", {"E", "dt", "IGUAL", "31/02/2024", ""}, kDataInvalida},
        {"second date of a range", {"E", "dt", "ENTRE", "01/03/2024", "amanhã"}, kDataInvalida},
        {"text for a number", {"E", "a", "IGUAL", "abc", ""}, kErroCriterio},
        {"starts with on a number", {"E", "a", "INICIADO", "1", ""}, kErroCriterio},
        {"list element of the wrong kind", {"E", "id", "DENTRO", "1, x", ""}, kErroCriterio},
    };
    // Starts from a filtered list, so that keeping it (rows 2, 3 and 5) can be told apart from
    // falling back to all five rows.
    ASSERT_TRUE(filtra({{"E", "b", "IGUAL", "2", ""}}));
    const QStringList texto = lista->sql();
    const QList<int> antes = ids();
    const QStringList criterios = criteriosSalvos();
    ASSERT_EQ(antes, (QList<int>{2, 3, 5}));

    for (const CasoErro& caso : casos) {
        SCOPED_TRACE(caso.nome);
        forget();
        // The saved criterion is deleted in the dialog before the bad one is typed, yet salvos
        // must still hold it afterwards.
        EXPECT_FALSE(filtra({caso.criterio}));
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first().text, caso.mensagem);
        EXPECT_EQ(records.first().kind, ui::MessageKind::Error);
        EXPECT_EQ(records.first().buttons, ui::Buttons::Ok);
        EXPECT_EQ(lista->sql(), texto);
        EXPECT_EQ(ids(), antes);
        EXPECT_EQ(criteriosSalvos(), criterios);
    }
}

TEST_P(FiltroTest, AFieldNameThatIsNotOneOfTheListsIsRefused)
{
    // A criterion carried in from elsewhere cannot smuggle SQL in as a field name.
    salvos->append();
    salvos->forceValue(QStringLiteral("conector"), QStringLiteral("E"));
    // The record is filled directly, past the drop-down that offers only real fields. Put between
    // plain double quotes, this name would read "id" = 1 OR "id", so it has to be refused as an
    // unknown field.
    salvos->forceValue(QStringLiteral("campo"), QStringLiteral("id\" = 1 OR \"id"));
    salvos->forceValue(QStringLiteral("operador"), QStringLiteral("IGUAL"));
    salvos->forceValue(QStringLiteral("valor1"), QStringLiteral("1"));
    salvos->post();
    const QStringList texto = lista->sql();
    // Passing false for limpa keeps the carried-in criterion, and the dialog is confirmed without
    // typing anything.
    EXPECT_FALSE(filtra({}, false));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().text, kErroCriterio);
    EXPECT_EQ(lista->sql(), texto);
}

TEST_P(FiltroTest, ANewFilterReplacesTheOldOneAndAnEmptyOneRemovesIt)
{
    ASSERT_TRUE(filtra({{"E", "id", "IGUAL", "1", ""}}));
    ASSERT_EQ(ids(), QList<int>{1});

    ASSERT_TRUE(filtra({{"E", "nome", "INICIADO", "AB", ""}}));
    EXPECT_EQ(ids(), (QList<int>{1, 2}));
    // QStringList::count compares whole lines, so this expects exactly one line that reads "WHERE
    // " and nothing more; a clause sharing its line with a condition would not be counted.
    EXPECT_EQ(lista->sql().count(QStringLiteral("WHERE ")), 1);
    EXPECT_EQ(criteriosSalvos().size(), 1);

    // All rows are deleted and OK is pressed: an empty set of criteria is a valid filter, not a
    // cancel, so it returns true and empties salvos.
    ASSERT_TRUE(filtra({}));
    EXPECT_EQ(ids(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(criteriosSalvos().isEmpty());
    // The marker line of the fixture contains this word too, so the marker has to go along with
    // the clause.
    EXPECT_FALSE(lista->text().contains(QStringLiteral("WHERE")));
    // The ordering part stays at the end and still orders the list.
    EXPECT_EQ(lista->sql().last(), QStringLiteral("ORDER BY id DESC"));
    EXPECT_EQ(lista->valueAt(0, lista->fieldIndex(QStringLiteral("id"))).toNumber(), 5);
}

TEST_P(FiltroTest, CancelChangesNothing)
{
    ASSERT_TRUE(filtra({{"E", "a", "IGUAL", "1", ""}}));
    const QStringList texto = lista->sql();
    const QStringList criterios = criteriosSalvos();

    // The criterion is typed in full before Cancela is pressed; had it been applied, the list
    // would show row 3 alone instead of 1 and 5.
    EXPECT_FALSE(filtra({{"E", "id", "IGUAL", "3", ""}}, true, false));
    EXPECT_EQ(lista->sql(), texto);
    EXPECT_EQ(ids(), (QList<int>{1, 5}));
    EXPECT_EQ(criteriosSalvos(), criterios);
    EXPECT_TRUE(records.isEmpty());
}

TEST_P(FiltroTest, TheListsOwnParametersAndEarlierMarkersAreKept)
{
    // A marker inside the subquery is not the one that counts; the last one is.
    lista->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT id, nome, a, b, c, dt FROM t_filtro"),
                              QStringLiteral("  /* Clausula WHERE */ WHERE id <= :P_MAX) x"),
                              QStringLiteral("/* Clausula WHERE */"),
                              QStringLiteral("/* Clausula ORDER BY */ ORDER BY id")});
    // The value belongs to the list, not to the filter, and has to stay bound through each rewrite
    // and reopening.
    lista->bindNumber(QStringLiteral("P_MAX"), 4);
    lista->open();
    ASSERT_EQ(ids(), (QList<int>{1, 2, 3, 4}));

    ASSERT_TRUE(filtra({{"E", "a", "IGUAL", "0", ""}}));
    EXPECT_EQ(ids(), (QList<int>{2, 3, 4}));
    // Row 5 also has b = 2, so its absence shows that the limit of 4 is still in force after the
    // second filter.
    ASSERT_TRUE(filtra({{"E", "b", "IGUAL", "2", ""}}));
    EXPECT_EQ(ids(), (QList<int>{2, 3}));
    EXPECT_TRUE(lista->sql().at(1).contains(QStringLiteral(":P_MAX")));
    // Here marker and ordering share one line, which must be carried over whole.
    EXPECT_EQ(lista->sql().last(), QStringLiteral("/* Clausula ORDER BY */ ORDER BY id"));
}

TEST_P(FiltroTest, ABackslashIsAnOrdinaryCharacter)
{
    tdb().exec(QStringLiteral("INSERT INTO t_filtro VALUES (6, 'Q\\', 0, 0, 0, '2024-01-01 00:00:00')"));
    // Row 7 catches a backslash taken as an escape in a LIKE pattern: Q\% would then mean a
    // literal percent sign and select this row instead of row 6, whose stored name is Q and one
    // backslash.
    tdb().exec(QStringLiteral("INSERT INTO t_filtro VALUES (7, 'Q%', 0, 0, 0, '2024-01-01 00:00:00')"));
    const CasoFiltro casos[] = {
        {"ends with a backslash", {{"E", "nome", "FINALIZADO", "\\", ""}}, {6}},
        {"starts with text and a backslash", {{"E", "nome", "INICIADO", "Q\\", ""}}, {6}},
        {"contains a backslash", {{"E", "nome", "CONTENDO", "\\", ""}}, {6}},
        {"equal to a text with a backslash", {{"E", "nome", "IGUAL", "Q\\", ""}}, {6}},
    };
    for (const CasoFiltro& caso : casos) {
        SCOPED_TRACE(caso.nome);
        forget();
        ASSERT_TRUE(filtra(caso.criterios)) << (records.isEmpty() ? "" : records.first().text.toStdString());
        EXPECT_EQ(ids(), caso.esperados);
        EXPECT_TRUE(records.isEmpty());
    }
}

TEST_P(FiltroTest, AListThatFailsToOpenWithTheFilterKeepsThePreviousOne)
{
    // Row 2 cannot be read (its absolute value overflows); the test run reads no row, so only the
    // real opening meets it.
    tdb().exec(QStringLiteral("CREATE TABLE t_conta (id NUMERIC, v BIGINT)"));
    tdb().exec(QStringLiteral("INSERT INTO t_conta VALUES (1, -5)"));
    // The smallest 64-bit integer has no positive counterpart, since the largest is
    // 9223372036854775807, so abs() fails on this row.
    tdb().exec(QStringLiteral("INSERT INTO t_conta VALUES (2, -9223372036854775808)"));
    lista->setSql(QStringList{QStringLiteral("SELECT * FROM (SELECT id, abs(v) AS v FROM t_conta) x"),
                              QStringLiteral("/* Clausula WHERE */"), QStringLiteral("WHERE id = 1"),
                              QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("ORDER BY id")});
    // Opens without trouble because the statement already limits the list to row 1 and never
    // reaches the row that overflows.
    lista->open();
    const QStringList texto = lista->sql();
    ASSERT_EQ(ids(), QList<int>{1});

    // The lambda discards what filtra returns, so false here means that an error came out of it as
    // an exception, unlike the refused criteria, where filtra returns normally.
    EXPECT_FALSE(ui::runGuarded([&] { filtra({{"E", "id", "IGUAL", "2", ""}}); }));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().kind, ui::MessageKind::Error);
    // Keeping the old text is not enough: the list must be open again and show its earlier row.
    EXPECT_TRUE(lista->isActive());
    EXPECT_EQ(lista->sql(), texto);
    EXPECT_EQ(ids(), QList<int>{1});
}

TEST_P(FiltroTest, TheRowsOfTheDialogFollowTheOperator)
{
    TF_FiltroGlobal2 dlg(db());
    // All checks of the widgets run inside this callback, while the dialog is on screen, and it
    // must end by pressing a button so that Filtro can return.
    ModalWatcher watcher([&](QWidget*) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Filtro"));
        EXPECT_EQ(dlg.B_OK->objectName(), QStringLiteral("B_OK"));
        EXPECT_EQ(dlg.B_OK->text(), QStringLiteral("&OK"));
        EXPECT_EQ(dlg.B_Cancela->text(), QStringLiteral("&Cancela"));

        dlg.nbInsert->click();
        QWidget* p = dlg.painel(0);
        ASSERT_NE(p, nullptr);
        auto* conector = p->findChild<QComboBox*>(QStringLiteral("DBComboBox3"));
        auto* campo = p->findChild<QComboBox*>(QStringLiteral("DBComboBox1"));
        auto* operador = p->findChild<QComboBox*>(QStringLiteral("DBComboBox2"));
        auto* valor1 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit1"));
        auto* valor2 = p->findChild<QLineEdit*>(QStringLiteral("DBEdit2"));
        // A new criterion: "E", "IGUAL" and the list's first field.
        EXPECT_EQ(conector->currentText(), QStringLiteral("E"));
        EXPECT_EQ(operador->currentText(), QStringLiteral("IGUAL"));
        EXPECT_EQ(campo->currentText(), QStringLiteral("id"));
        EXPECT_FALSE(operador->isEditable());
        QStringList ops;
        for (int i = 0; i < operador->count(); ++i)
            ops << operador->itemText(i);
        QStringList ordenados = ops;
        ordenados.sort();
        EXPECT_EQ(ops, ordenados);
        // These are the twelve operators used by the cases of
        // CriteriaSelectTheRowsTheOperatorMeant; an added operator changes this number and needs a
        // case there.
        EXPECT_EQ(ops.size(), 12);

        // Value 2 only for ENTRE, no value at all for NULO.
        EXPECT_TRUE(valor2->isReadOnly());
        operador->setCurrentText(QStringLiteral("ENTRE"));
        EXPECT_FALSE(valor2->isReadOnly());
        valor1->setText(QStringLiteral("1"));
        valor2->setText(QStringLiteral("9"));
        // Leaving ENTRE drops only the second value, as MAIOR still uses the first; the later
        // change to NULO drops that one too.
        operador->setCurrentText(QStringLiteral("MAIOR"));
        EXPECT_EQ(valor1->text(), QStringLiteral("1"));
        EXPECT_EQ(valor2->text(), QString());
        EXPECT_TRUE(valor2->isReadOnly());
        operador->setCurrentText(QStringLiteral("NULO"));
        EXPECT_EQ(valor1->text(), QString());
        EXPECT_TRUE(valor1->isReadOnly());
        // The choice and the cleared value must have reached the record, since the criteria are
        // copied from there and not from the boxes.
        EXPECT_EQ(dlg.Q_Criterio->value(QStringLiteral("operador")).toText(), QStringLiteral("NULO"));
        EXPECT_TRUE(dlg.Q_Criterio->value(QStringLiteral("valor1")).isEmpty());

        // Eight rows at a time; a ninth scrolls.
        for (int i = 0; i < 8; ++i)
            dlg.nbInsert->click();
        // Lets pending layout work finish before heights and scroll range are measured.
        QApplication::processEvents();
        // Integer division counts whole rows only, so a few spare pixels in the viewport do not
        // matter.
        EXPECT_EQ(dlg.DBCtrlGrid1->viewport()->height() / p->height(), TF_FiltroGlobal2::kLinhasVisiveis);
        EXPECT_GT(dlg.DBCtrlGrid1->verticalScrollBar()->maximum(), 0);

        // Deleting takes the current criterion, without asking.
        dlg.painel(3)->findChild<QLineEdit*>(QStringLiteral("DBEdit1"))->setText(QStringLiteral("quarto"));
        // Setting the text in the fourth row has to make it the current criterion, so Delete takes
        // that one: nine rows become eight and no record holds "quarto" any more.
        dlg.nbDelete->click();
        EXPECT_EQ(dlg.painelCount(), 8);
        for (int r = 0; r < dlg.Q_Criterio->recordCount(); ++r)
            EXPECT_NE(dlg.Q_Criterio->valueAt(r, dlg.Q_Criterio->fieldIndex(QStringLiteral("valor1"))).toText(),
                      QStringLiteral("quarto"));
        dlg.B_Cancela->click();
    });
    dlg.Filtro(*lista);
    EXPECT_FALSE(watcher.timedOut());
    // Cancela was the last click, so nothing of what was typed counts as a filter.
    EXPECT_FALSE(dlg.OK);
    EXPECT_TRUE(records.isEmpty());
}

KARVO_INSTANTIATE_ENGINES(FiltroTest);

} // namespace
