// The import layout configuration, opened by the weighing screen's "&Configurar Importação" on the
// demo layouts (company 1 delimited, company 2 fixed-width) and driven through its real widgets:
// the format switch, field rows written as they are posted, the leave checks of the code fields,
// the address list of the connection's company, saving the header, and companies without a layout.

#include "db/query.h"
#include "framework/banded_header.h"
#include "framework/code_field.h"
#include "framework/dataset_model.h"
#include "framework/messages.h"
#include "framework/pesquisa_global.h"
#include "framework/widgets.h"
#include "import/carcaca_pesagem_configurar.h"
#include "modal.h"
#include "screen_session.h"
#include "server/routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace karvo;
using karvo::test::ModalWatcher;
using Configurar = TF_CarcacaPesagemConfigurar;

namespace {

// Drives the import layout configuration through a live weighing screen and checks three things:
// what the window shows, what its edited record holds, and what the database stores afterwards. A
// test prepares rows with SQL, lets configurar open the window and run a script inside it, then
// reads the tables back through layout, fieldRows or scalar. The weighing screen is created once
// per test and reused by later configurar calls, so a test that changes the layout behind its back
// must reload it. Checks on values not yet saved belong inside the script, because the window is
// gone when configurar returns.
class ConfigurarTest : public test::ScreenSessionTest {
protected:
    ConfigurarTest() : ScreenSessionTest(ui::Answer::No) {}

    // The weighing screen, on the company picked in its list (the connection's company stays 1).
    TF_CarcacaPesagem& openScreen(double empresa = 1)
    {
        showScreen();
        // Choosing an index in code does not count as the operator closing the list, so the
        // close-up handler is called by hand. When the wanted company is already selected the
        // whole step is skipped.
        if (empresa != screen->empresaSelecionada()) {
            QComboBox* c = screen->DBLookupComboBox1;
            // Entries are matched by their two-digit prefix: company 2 is looked for as "02 - ".
            // If no entry matches, the selection stays where it was and the expectation below
            // reports it.
            for (int i = 0; i < c->count(); ++i)
                if (c->itemText(i).startsWith(QStringLiteral("%1 - ").arg(int(empresa), 2, 10, QChar(u'0'))))
                    c->setCurrentIndex(i);
            screen->DBLookupComboBox1CloseUp();
        }
        EXPECT_EQ(screen->empresaSelecionada(), empresa);
        return *screen;
    }

    // Clicks "&Configurar Importação" and hands the configuration screen to `script` while it is
    // shown. What the script leaves in edit is dropped, then the screen is closed with "&Sair".
    void configurar(const std::function<void(Configurar&)>& script, double empresa = 1)
    {
        // The company counts only when this call creates the screen. On a second call in the same
        // test the screen keeps the company it has, and the argument is ignored.
        if (!screen)
            openScreen(empresa);
        bool ran = false;
        // The watcher must exist before the click, because the click does not return until the
        // modal window is closed; the script runs from inside it. Widgets other than the
        // configuration window are passed over.
        ModalWatcher w([&](QWidget* modal) {
            auto* c = qobject_cast<Configurar*>(modal);
            if (!c)
                return;
            script(*c);
            // Proves that the window really opened; without it a script that was skipped would let
            // its test pass. An ASSERT that fails inside the script leaves just the script, so
            // this line is still reached and the window is still closed.
            ran = true;
            // A script may already have closed the window with "&Grava" or "&Sair"; then there is
            // nothing left to cancel.
            if (c->isVisible()) {
                // The edit is cancelled before "&Sair" so that closing does not ask whether to
                // save. Tests that compare the complete message list after configurar depend on
                // this order.
                c->MainTable->cancel();
                c->B_Sair->click();
            }
        });
        screen->bConfigurarImportacao->click();
        EXPECT_FALSE(w.timedOut());
        EXPECT_TRUE(ran);
    }

    // Types into a field and leaves it for the "Validar" box, as the operator does.
    static void typeAndLeave(Configurar& c, QLineEdit* edit, const QString& text)
    {
        // Climbs from the field to the tab page that holds it and brings that page to the front,
        // since a widget on a hidden page cannot take the focus. For a field outside these three
        // pages the current page is left alone.
        for (QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
            if (p == c.tsValoresPadrao || p == c.tsReclassificacao || p == c.tsCampos)
                c.PageControl1->setCurrentWidget(p);
        edit->setFocus();
        // Selecting the old text makes the typed keys replace it. With "1" in the field, typing
        // "2" gives "2" and not "12".
        edit->selectAll();
        // Typing an empty string would send no key at all and leave the old code in place, so
        // clearing a field takes a Delete on the selected text.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        // Moving the focus away is what sets off the field's leave check. Pending events are then
        // processed, so that callers see the focus where it finally settles, including when a
        // refused code takes it back.
        c.cbValidarQuantidade->setFocus();
        QApplication::processEvents();
    }

    Value scalar(const QString& sql) { return tdb().scalar(sql); }
    // Reads the saved header row from the database, not the record being edited in the window. The
    // column name is pasted into the statement because a bind parameter can stand for a value but
    // not for an identifier.
    Value layout(const QString& column, int id = 1)
    {
        return scalar(QStringLiteral("SELECT %1 FROM KARVO_PEC.IMPORTACAO_CARCACA WHERE ID_IMPORTACAO_CARCACA = %2")
                          .arg(column)
                          .arg(id));
    }
    // Flattens a layout's field rows into one string, cells joined by "|" and rows by line breaks,
    // so two snapshots can be compared with a single equality. The ORDER BY is needed for that:
    // without it the same rows could come back in another order and look changed.
    QString fieldRows(int layoutId)
    {
        Query q(db());
        q.add(
            QStringLiteral("SELECT ID_IMPORTACAO_CARCACA_CAMPOS, IMPORTAR, NOME_CAMPO, POSICAO_CSV, POSICAO_INICIAL,"));
        q.add(QStringLiteral("       POSICAO_FINAL FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS"));
        q.add(QStringLiteral(" WHERE ID_IMPORTACAO_CARCACA = :ID ORDER BY ID_IMPORTACAO_CARCACA_CAMPOS"));
        q.bindNumber(QStringLiteral("ID"), layoutId);
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.value(i).toText();
            rows << cells.join(QChar(u'|'));
        }
        return rows.join(QChar(u'\n'));
    }
    // Reports the hidden position columns in a fixed order: CSV, initial, final. List equality
    // depends on order, so expected lists have to be written the same way.
    static QList<int> hiddenPositions(Configurar& c)
    {
        QList<int> hidden;
        for (int col : {Configurar::colPosicaoCsv, Configurar::colPosicaoInicial, Configurar::colPosicaoFinal})
            if (c.DBGrid1->isColumnHidden(col))
                hidden << col;
        return hidden;
    }
};

// Runs four stored formats through one weighing screen. Null and the unknown letter "X" must
// behave alike: neither radio button is checked and the three position columns are hidden.
TEST_P(ConfigurarTest, FormatOfTheLayoutChoosesThePositionColumns)
{
    // These lists name what is hidden, not what is shown. A fixed-width layout hides the CSV
    // position, and a delimited one hides the initial and final positions.
    const QList<int> csv{Configurar::colPosicaoCsv};
    const QList<int> fixed{Configurar::colPosicaoInicial, Configurar::colPosicaoFinal};
    const struct {
        QString stored; // empty: null
        bool fixo, virgula;
        QList<int> hidden;
    } cases[] = {
        {QStringLiteral("B"), true, false, csv},
        {QStringLiteral("C"), false, true, fixed},
        {QString(), false, false, csv + fixed},
        {QStringLiteral("X"), false, false, csv + fixed},
    };
    for (const auto& k : cases) {
        Query u(db());
        u.add(QStringLiteral(
            "UPDATE KARVO_PEC.IMPORTACAO_CARCACA SET FORMATO_ARQUIVO = :F WHERE ID_IMPORTACAO_CARCACA = 1"));
        // An empty string in the case table means null and is bound as a typed null, so this case
        // tests a missing format and not an empty text.
        if (k.stored.isEmpty())
            u.bindNull(QStringLiteral("F"), karvo::ParamType::Text);
        else
            u.bindText(QStringLiteral("F"), k.stored);
        u.execSql();
        // From the second case on the screen is already open and still holds the previous format,
        // so the lot is located again to pick up the updated row. In the first case configurar
        // opens the screen after the update.
        if (screen)
            screen->B_LocalizaClick();
        configurar([&](Configurar& c) {
            EXPECT_EQ(c.windowTitle(), QStringLiteral("Carcaça Pesagem - Configurar"));
            EXPECT_FALSE(c.B_Novo->isVisible());
            EXPECT_EQ(c.PageControl1->currentWidget(), c.tsValoresPadrao);
            EXPECT_EQ(c.rbTamanhoFixo->isChecked(), k.fixo) << k.stored.toStdString();
            EXPECT_EQ(c.rbSeparadoVirgula->isChecked(), k.virgula) << k.stored.toStdString();
            EXPECT_EQ(hiddenPositions(c), k.hidden) << k.stored.toStdString();
        });
    }
}

// Changing the format may hide columns but must not clear what they hold. The field rows of layout
// 2 are compared as text before and after a real save, so a lost initial or final position shows
// up even though its column is no longer visible.
TEST_P(ConfigurarTest, SwitchingFromFixedToDelimitedKeepsTheStoredPositions)
{
    const QString before = fieldRows(2);
    configurar(
        [&](Configurar& c) {
            EXPECT_EQ(hiddenPositions(c), QList<int>{Configurar::colPosicaoCsv});
            c.rbSeparadoVirgula->click();
            EXPECT_EQ(c.MainTable->value(QStringLiteral("FORMATO_ARQUIVO")).toText(), QStringLiteral("C"));
            // The extra parentheses keep the preprocessor from splitting the macro's arguments at
            // the comma inside the braces. The one-element list above has no such comma and does
            // without them.
            EXPECT_EQ(hiddenPositions(c), (QList<int>{Configurar::colPosicaoInicial, Configurar::colPosicaoFinal}));
            c.B_Grava->click();
        },
        2);
    EXPECT_EQ(layout(QStringLiteral("FORMATO_ARQUIVO"), 2).toText(), QStringLiteral("C"));
    EXPECT_EQ(fieldRows(2), before);
}

TEST_P(ConfigurarTest, FieldRowIsWrittenWhenPostedAndKeptWhenTheHeaderIsDiscarded)
{
    // Whether the operator moves to the next row (the post writes it) or closes while the row is
    // still being edited (it is posted first), the row is in the table after "&Sair" and "&Não".
    for (const bool moveOn : {true, false}) {
        // The first pass leaves "Idade" switched off, so the flag is set again before the second
        // pass; otherwise Space would switch it on and the expectations would be reversed.
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS SET IMPORTAR = 1"));
        const QString idade = QStringLiteral("SELECT IMPORTAR FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS "
                                             "WHERE ID_IMPORTACAO_CARCACA = 1 AND NOME_CAMPO = 'Idade'");
        messages.clear();
        // Queues the reply to the save question that "&Sair" raises for the changed header.
        answers = {ui::Answer::No};
        bool writtenBeforeClosing = false;
        configurar([&](Configurar& c) {
            c.rbTamanhoFixo->click(); // a change of the header, to be discarded
            c.PageControl1->setCurrentWidget(c.tsCampos);
            ui::DatasetModel* m = c.DS_ImportacaoCarcacaCampos;
            int row = -1;
            // The row is found by its field name, so the test does not depend on the order in
            // which the grid lists the fields.
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->data(m->index(r, Configurar::colCampo)).toString() == QStringLiteral("Idade"))
                    row = r;
            ASSERT_GE(row, 0);
            // A following row must exist, or the Down key below would have nowhere to go and the
            // row would not be posted.
            ASSERT_LT(row + 1, m->rowCount());
            c.DBGrid1->setFocus();
            // Space acts on the current cell, so the import column has to be current before the
            // key is sent.
            c.DBGrid1->setCurrentIndex(m->index(row, Configurar::colImportar));
            QTest::keyClick(c.DBGrid1, Qt::Key_Space);
            EXPECT_EQ(m->data(m->index(row, Configurar::colImportar), Qt::CheckStateRole).toInt(), Qt::Unchecked);
            if (moveOn) {
                QTest::keyClick(c.DBGrid1, Qt::Key_Down);
                // The dataset's cursor has to follow the grid. The record number is compared as a
                // zero-based row: starting from row 2, Down must leave it at 3.
                EXPECT_EQ(c.Q_ImportacaoCarcacaCampos->recNo(), row + 1);
            }
            // Read while the window is still open, which separates the two ways of posting: after
            // moving on, the table already holds 0; without moving, it still holds 1 until "&Sair"
            // posts the row.
            writtenBeforeClosing = scalar(idade).toNumber() == 0;
            c.B_Sair->click();
            EXPECT_FALSE(c.isVisible());
        });
        EXPECT_EQ(writtenBeforeClosing, moveOn);
        // Exactly one question is expected, the one for the header. The field row must be written
        // without a question of its own.
        EXPECT_EQ(messages, QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
        EXPECT_EQ(scalar(idade).toNumber(), 0) << moveOn;
        // The header kept its delimited format although the fixed one was clicked, while the field
        // row above kept its change: answering no discards the header alone.
        EXPECT_EQ(layout(QStringLiteral("FORMATO_ARQUIVO")).toText(), QStringLiteral("C")) << moveOn;
        // The weighing screen stays open after the discard, so its own query must not be left
        // carrying the dropped change.
        EXPECT_FALSE(screen->Q_ImportacaoCarcaca->updatesPending());
    }
}

// Each case opens the window anew, types one code and leaves the field. Nothing is saved, so a
// case does not see the codes typed by the one before it.
TEST_P(ConfigurarTest, LeavingACodeFieldChecksIt)
{
    const QString inativo = QStringLiteral("Atenção! Este gênero BOI (CADASTRO ANTIGO) está inativado no sistema!");
    const QString semGenero = QStringLiteral("Atenção! Gênero não Localizado!");
    const QString semIdade = QStringLiteral("Atenção! Idade não localizada no sistema!");
    // The typed code and the stored value can differ: age code 3 is stored as id 13. Refused codes
    // differ too: a refused age or address leaves null in the record, while a refused carcass type
    // 99 or species 7 stays there with the focus held on the field.
    const struct {
        // A pointer to a member, because the cases are written before a window exists; it is
        // applied to the window that configurar hands to the script.
        ui::TDBCodeField* Configurar::*field;
        QString typed;
        QString message; // empty: none
        QString description;
        QString column; // the stored column to look at (empty: none)
        QString stored; // its value afterwards, as text (empty: null)
        bool focusKept;
    } cases[] = {
        {&Configurar::edEspecie,
         QStringLiteral("2"),
         {},
         QStringLiteral("VACA"),
         QStringLiteral("ID_ESPECIE_PADRAO"),
         QStringLiteral("2"),
         false},
        {&Configurar::edEspecie,
         QStringLiteral("7"),
         inativo,
         {},
         QStringLiteral("ID_ESPECIE_PADRAO"),
         QStringLiteral("7"),
         true},
        {&Configurar::edEspecie,
         QStringLiteral("99"),
         QStringLiteral("Atenção! Este gênero  está inativado no sistema!"),
         {},
         {},
         {},
         true},
        {&Configurar::edEspecie, QString(), {}, {}, QStringLiteral("ID_ESPECIE_PADRAO"), {}, false},
        {&Configurar::edDestino,
         QStringLiteral("99"),
         {},
         {},
         QStringLiteral("ID_TIPIFICACAO_GADO_PADRAO"),
         QStringLiteral("99"),
         false},
        {&Configurar::edDestino, QStringLiteral("2"), {}, QStringLiteral("EXPORTAÇÃO"), {}, {}, false},
        {&Configurar::edTipificacao, QStringLiteral("3"), {}, QStringLiteral("RETILÍNEA"), {}, {}, false},
        {&Configurar::edTipificacao, QStringLiteral("99"), QStringLiteral("Tipificação Inválida!"),
         QStringLiteral("CONVEXA"), QStringLiteral("ID_TIPIFICACAO_CARCACA_PADRAO"), QStringLiteral("99"), true},
        {&Configurar::edQualidade, QStringLiteral("99"), {}, {}, {}, {}, false},
        {&Configurar::edQualidade, QStringLiteral("3"), {}, QStringLiteral("TERCEIRA"), {}, {}, false},
        {&Configurar::edIdade,
         QStringLiteral("3"),
         {},
         QStringLiteral("4 DENTES (31 A 36 MESES)"),
         QStringLiteral("ID_IDADE_PADRAO"),
         QStringLiteral("13"),
         false},
        {&Configurar::edIdade, QStringLiteral("9"), semIdade, {}, QStringLiteral("ID_IDADE_PADRAO"), {}, true},
        {&Configurar::edIdade, QString(), {}, {}, QStringLiteral("ID_IDADE_PADRAO"), {}, false},
        // The reclassification age has its own stored id; the default age stays.
        {&Configurar::edIdadeRebaixa, QStringLiteral("9"), semIdade, {}, QStringLiteral("ID_IDADE"), {}, true},
        {&Configurar::edIdadeRebaixa,
         QString(),
         {},
         {},
         QStringLiteral("ID_IDADE_PADRAO"),
         QStringLiteral("11"),
         false},
        {&Configurar::edIdadeRebaixa,
         QStringLiteral("5"),
         {},
         QStringLiteral("8 DENTES (ACIMA DE 42 MESES)"),
         QStringLiteral("ID_IDADE"),
         QStringLiteral("15"),
         false},
        {&Configurar::edEndereco,
         QStringLiteral("12"),
         {},
         QStringLiteral("CÂMARA 03 - SEQUESTRO 01"),
         QStringLiteral("ID_ENDERECO_PADRAO"),
         QStringLiteral("12"),
         false},
        // A chamber of offal, an inactive chamber, an inactive address.
        {&Configurar::edEndereco,
         QStringLiteral("13"),
         QStringLiteral("Endereço Inválido!"),
         QStringLiteral("-"),
         QStringLiteral("ID_ENDERECO_PADRAO"),
         {},
         true},
        {&Configurar::edEndereco,
         QStringLiteral("14"),
         QStringLiteral("Endereço Inválido!"),
         QStringLiteral("-"),
         QStringLiteral("ID_ENDERECO_PADRAO"),
         {},
         true},
        {&Configurar::edEndereco,
         QStringLiteral("10"),
         QStringLiteral("Endereço Inválido!"),
         QStringLiteral("-"),
         QStringLiteral("ID_ENDERECO_PADRAO"),
         {},
         true},
        {&Configurar::edEndereco, QString(), {}, {}, QStringLiteral("ID_ENDERECO_PADRAO"), {}, false},
        {&Configurar::edFornecedor,
         QStringLiteral("303"),
         {},
         QStringLiteral("TRANSPORTES RODOVIÁRIOS EXEMPLO LTDA"),
         QStringLiteral("CODIGO_FORNECEDOR"),
         QStringLiteral("303"),
         false},
        {&Configurar::edFornecedor, QStringLiteral("999"), {}, {}, {}, {}, false},
        {&Configurar::edFemeaOrigem, QStringLiteral("99"), semGenero, {}, {}, {}, true},
        {&Configurar::edFemeaDestino, QStringLiteral("7"), inativo, {}, {}, {}, true},
        {&Configurar::edMachoOrigem, QStringLiteral("2"), {}, QStringLiteral("VACA"), {}, {}, false},
        // A female species in the male target is taken: only existence and activity are checked.
        {&Configurar::edMachoDestino,
         QStringLiteral("2"),
         {},
         QStringLiteral("VACA"),
         QStringLiteral("ID_ESPECIE_MACHO"),
         QStringLiteral("2"),
         false},
        {&Configurar::edMachoDestino, QString(), {}, {}, QStringLiteral("ID_ESPECIE_MACHO"), {}, false},
    };
    for (const auto& k : cases) {
        messages.clear();
        configurar([&](Configurar& c) {
            ui::TDBCodeField* f = c.*k.field;
            const QString name = f->edit()->objectName() + QStringLiteral(" <- ") + k.typed;
            typeAndLeave(c, f->edit(), k.typed);
            EXPECT_EQ(messages, k.message.isEmpty() ? QStringList() : QStringList{k.message}) << name.toStdString();
            EXPECT_EQ(f->description()->text(), k.description) << name.toStdString();
            if (!k.column.isEmpty()) {
                // Reads the record being edited in the window. The database would still show the
                // old value, since the edit is dropped when the script ends.
                EXPECT_EQ(c.MainTable->value(k.column).toText(), k.stored) << name.toStdString();
            }
            // Checked in both directions: a refused code must keep the operator in the field, and
            // an accepted one must let the focus go.
            EXPECT_EQ(QApplication::focusWidget() == f->edit(), k.focusKept) << name.toStdString();
        });
    }
}

TEST_P(ConfigurarTest, AddressListFollowsTheConnectionsCompanyNotTheScreens)
{
    // The weighing screen shows company 2's layout; the connection works for company 1.
    configurar(
        [&](Configurar& c) {
            EXPECT_EQ(c.MainTable->value(QStringLiteral("ID_IMPORTACAO_CARCACA")).toNumber(), 2);
            typeAndLeave(c, c.edEndereco->edit(), QStringLiteral("16")); // company 2's own chamber
            EXPECT_EQ(messages, QStringList{QStringLiteral("Endereço Inválido!")});
            // Emptied so that the final check covers just the choice made from the list, not the
            // refusal provoked above.
            messages.clear();

            // F3 opens the list; choosing an address writes it and runs the check.
            QStringList listed;
            // A second watcher, nested in the one that runs this script. The configuration window
            // is itself modal and may be reported here, so it is skipped and only the list is
            // handled.
            ModalWatcher inner([&](QWidget* w) {
                if (w == &c)
                    return;
                auto* grid = w->findChild<QTableView*>();
                QAbstractItemModel* m = grid->model();
                // The loop goes on after finding address 11, because it also collects the complete
                // list for the comparison below.
                for (int r = 0; r < m->rowCount(); ++r) {
                    listed << m->data(m->index(r, 0)).toString();
                    if (listed.last() == QStringLiteral("11"))
                        grid->setCurrentIndex(m->index(r, 0));
                }
                w->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
            });
            c.edEndereco->edit()->setFocus();
            QTest::keyClick(c.edEndereco->edit(), Qt::Key_F3);
            EXPECT_FALSE(inner.timedOut());
            // Addresses 10, 13 and 14, which the leave check refuses, and 16, which belongs to
            // company 2, must be absent. The order is numeric: sorted as text, 11 would come right
            // after 1.
            EXPECT_EQ(listed,
                      QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                   QStringLiteral("9"), QStringLiteral("11"), QStringLiteral("12")}));
            EXPECT_EQ(c.MainTable->value(QStringLiteral("ID_ENDERECO_PADRAO")).toNumber(), 11);
            EXPECT_EQ(c.edEndereco->description()->text(), QStringLiteral("CÂMARA 02 - TRILHO 01"));
            EXPECT_TRUE(messages.isEmpty());
        },
        2);
}

// Changes fields on several pages and saves them together, then looks for the result in three
// places: the stored row, the other company's row, and the weighing screen's query.
TEST_P(ConfigurarTest, SaveWritesTheHeaderThroughItsUpdateStatement)
{
    // Remembered from layout 2 in order to show that the update is limited to the layout being
    // edited; it is compared again after the save.
    const Value outra = scalar(
        QStringLiteral("SELECT CODIGO_FORNECEDOR FROM KARVO_PEC.IMPORTACAO_CARCACA WHERE ID_IMPORTACAO_CARCACA = 2"));
    configurar([&](Configurar& c) {
        c.rbTamanhoFixo->click();
        c.cbValidarQuantidade->click();
        typeAndLeave(c, c.edEspecie->edit(), QStringLiteral("2"));
        typeAndLeave(c, c.edIdade->edit(), QStringLiteral("4"));
        typeAndLeave(c, c.edFornecedor->edit(), QStringLiteral("302"));
        // A plain line edit and not a code field, so it is passed directly instead of through
        // edit().
        typeAndLeave(c, c.edMachoMesesAcima, QStringLiteral("40"));
        // The last field typed is still focused when "&Grava" is clicked: it counts too.
        c.PageControl1->setCurrentWidget(c.tsValoresPadrao);
        // Typed by hand and not through typeAndLeave, which would move the focus away and run the
        // leave before the button is clicked.
        c.edQualidade->edit()->setFocus();
        c.edQualidade->edit()->selectAll();
        QTest::keyClicks(c.edQualidade->edit(), QStringLiteral("2"));
        c.B_Grava->click();
        EXPECT_FALSE(c.isVisible());
    });
    EXPECT_TRUE(messages.isEmpty());
    // Mostly columns changed above, with the age again stored as an id: code 4 becomes 14. The
    // address was not touched and must still be 1, so a save that blanks unchanged columns is
    // caught.
    const struct {
        const char* column;
        double value;
    } expected[] = {{"VALIDAR_QUANTIDADE_CABECAS", 1}, {"ID_ESPECIE_PADRAO", 2},  {"ID_IDADE_PADRAO", 14},
                    {"CODIGO_FORNECEDOR", 302},        {"MACHO_MESES_ACIMA", 40}, {"ID_QUALIDADE_PADRAO", 2},
                    {"ID_ENDERECO_PADRAO", 1}};
    for (const auto& e : expected)
        EXPECT_EQ(layout(QLatin1String(e.column)).toNumber(), e.value) << e.column;
    EXPECT_EQ(layout(QStringLiteral("FORMATO_ARQUIVO")).toText(), QStringLiteral("B"));
    EXPECT_EQ(scalar(QStringLiteral(
                  "SELECT CODIGO_FORNECEDOR FROM KARVO_PEC.IMPORTACAO_CARCACA WHERE ID_IMPORTACAO_CARCACA = 2")),
              outra);
    // The weighing screen must see the saved layout without the lot being located again. The
    // description belongs to the new age 14, so a query still showing the old row would fail here.
    EXPECT_FALSE(screen->Q_ImportacaoCarcaca->updatesPending());
    EXPECT_EQ(screen->Q_ImportacaoCarcaca->value(QStringLiteral("DESCRICAO_IDADE")).toText(),
              QStringLiteral("6 DENTES (37 A 42 MESES)"));
}

TEST_P(ConfigurarTest, SaveStopsAtAFieldItsCheckRefuses)
{
    // "&Grava" runs the focused field's check first; a refused code keeps the window open and
    // writes nothing, whatever else was changed.
    const struct {
        ui::TDBCodeField* Configurar::*field;
        QString typed;
        QString message;
    } cases[] = {
        {&Configurar::edTipificacao, QStringLiteral("99"), QStringLiteral("Tipificação Inválida!")},
        {&Configurar::edEndereco, QStringLiteral("13"), QStringLiteral("Endereço Inválido!")},
        {&Configurar::edEspecie, QStringLiteral("7"),
         QStringLiteral("Atenção! Este gênero BOI (CADASTRO ANTIGO) está inativado no sistema!")},
    };
    for (const auto& k : cases) {
        messages.clear();
        configurar([&](Configurar& c) {
            c.rbTamanhoFixo->click();
            // The parentheses are required: "->" binds more tightly than ".*", so without them
            // edit() would be applied to the member pointer itself.
            QLineEdit* e = (c.*k.field)->edit();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, k.typed);
            c.B_Grava->click();
            EXPECT_TRUE(c.isVisible()) << k.typed.toStdString();
            // The focus stays on the refused field, so the operator can correct the code at once.
            EXPECT_EQ(QApplication::focusWidget(), e) << k.typed.toStdString();
        });
        // A single message is expected, so neither the refused save nor the closing that follows
        // may run the check a second time.
        EXPECT_EQ(messages, QStringList{k.message});
        // The format change was valid by itself, yet it must not be stored: the refusal stops the
        // complete save and not just the offending field.
        EXPECT_EQ(layout(QStringLiteral("FORMATO_ARQUIVO")).toText(), QStringLiteral("C"));
        EXPECT_EQ(layout(QStringLiteral("ID_TIPIFICACAO_CARCACA_PADRAO")).toNumber(), 1);
        EXPECT_EQ(layout(QStringLiteral("ID_ENDERECO_PADRAO")).toNumber(), 1);
    }
}

TEST_P(ConfigurarTest, CompanyWithoutLayoutIsToldSoAndNothingOpens)
{
    // Field rows are removed before the layout they refer to, the order a foreign key between the
    // two tables would demand. Both deletes come before the screen opens, so it loads company 1
    // with no layout.
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS WHERE ID_IMPORTACAO_CARCACA = 1"));
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.IMPORTACAO_CARCACA WHERE ID_IMPORTACAO_CARCACA = 1"));
    openScreen();
    // configurar cannot be used here because it requires its script to run. This watcher closes a
    // window that opens by mistake, so a failure is reported by the count below instead of
    // blocking the test.
    ModalWatcher w([](QWidget* modal) { modal->close(); });
    screen->bConfigurarImportacao->click();
    EXPECT_EQ(w.seen(), 0);
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Atenção! Não existe layout de importação cadastrado para a empresa "
                                         "selecionada. Não há o que configurar.")});
    // The one layout left is company 2's: the refused request must not create a layout for company
    // 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.IMPORTACAO_CARCACA")).toNumber(), 1);
}

// The header exists but has no field rows, so the window must still open, with an explanatory
// label where the grid would be.
TEST_P(ConfigurarTest, LayoutWithoutFieldRowsShowsANoteInTheGridsPlace)
{
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS WHERE ID_IMPORTACAO_CARCACA = 1"));
    configurar([&](Configurar& c) {
        c.PageControl1->setCurrentWidget(c.tsCampos);
        EXPECT_FALSE(c.DBGrid1->isVisible());
        EXPECT_TRUE(c.lblSemCampos->isVisible());
        EXPECT_FALSE(c.lblSemCampos->text().isEmpty());
    });
    EXPECT_TRUE(messages.isEmpty());
    // Showing the note must not add default field rows to the layout.
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS WHERE ID_IMPORTACAO_CARCACA = 1"))
                  .toNumber(),
              0);
}

// TEST_P only declares the test bodies; they run once for each parameter supplied here, and
// without this line none of them would run.
KARVO_INSTANTIATE_ENGINES(ConfigurarTest);

} // namespace
