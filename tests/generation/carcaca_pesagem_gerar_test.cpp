// Generating weighings for the lot picked on the weighing screen, driven through the real
// dialog over the demo data on both engines: the numbering, the values written to the weighing
// and its slaughter record, the leave checks and lookups of the fields, the refusals before and
// during a run, and two workstations generating into one lot at the same time.

#include "db/errors.h"
#include "db/query.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "modal.h"
#include "server/classification.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;
using karvo::test::pick;

namespace {

// Compared character for character with the message shown, including the mixed line breaks and the
// space before the first one. Both the field check and the Ok button have to show this same text.
const QString kEstacao = QStringLiteral("Atenção!\rEstação de Trabalho não cadastrada. \n\r"
                                        "Realize o cadastro da Estação antes de prosseguir!");

// Values typed into the dialog; 0 leaves a field empty.
struct Campos {
    // The defaults fill the required fields and the half A address, and leave the half B values
    // and the occurrence empty. Campos{} is thus a valid run of two weighings for lot 1003, and a
    // test changes just what it is about.
    double genero = 1; // BOI
    double quantidade = 2;
    double destino = 1; // MERCADO INTERNO
    double destinoB = 0;
    double tipificacao = 2; // SUBCONVEXA
    double qualidade = 1; // PRIMEIRA
    double ocorrencia = 0;
    double enderecoA = 1; // CÂMARA 01 - TRILHO 01
    double enderecoB = 0;
};

// Opens the weighing screen and the generating dialog over it on demo data. What the operator is
// told through messages and what reaches the error handler are collected apart, so a test can tell
// a refusal by the dialog from a failure during the run.
class GerarTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Stops here when the base could not set up the database, since seeding the session needs
        // it.
        if (HasFatalFailure())
            return;
        test::seedDemoSession(db(), 0); // the company is picked when the screen opens
        // Answers Ok at once in place of a message box, which would otherwise wait for a click and
        // hang the test.
        oldResponder = ui::setResponder([this](const ui::MessageRecord& m) {
            messages << m;
            return ui::Answer::Ok;
        });
        oldHandler = ui::setErrorHandler([this](const QString& m) { errors << m; });
    }
    void TearDown() override
    {
        // The dialog works on the screen it was built from, so it has to go first. Both go before
        // the base class takes the database down.
        dlg.reset();
        screen.reset();
        // The two handlers installed in SetUp capture this fixture, so they must be replaced
        // before it is destroyed.
        ui::setResponder(oldResponder);
        ui::setErrorHandler(oldHandler);
        // Windows belong to the process, not to the fixture. One left visible could take the focus
        // from the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
        EngineTest::TearDown();
    }

    // The weighing screen of the company on the lot, and the dialog over it.
    TF_CarcacaPesagemGerar& open(double empresa, double lote)
    {
        // The company is set before the screen is built, because the screen picks it up when it
        // opens.
        server::setEmpresa(db(), empresa);
        // A test that opens twice resets dlg and then screen first. Replacing the screen under a
        // living dialog would leave the dialog working on a destroyed object.
        screen = std::make_unique<TF_CarcacaPesagem>(db());
        screen->show();
        QApplication::setActiveWindow(screen.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
        // The lot is entered as the operator does it: focus in the field, a value, then focus to
        // the grid. Leaving the field is what makes the screen take the lot, and the check below
        // confirms it did.
        screen->NumEdit1->setFocus();
        screen->NumEdit1->setValue(lote);
        screen->DBGrid1->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(screen->lote(), lote);
        // Set once the lot is loaded. These are the times a run writes to the lot, and lotTimes is
        // later compared with them.
        screen->edtHorarioInicio->setDateTime(inicio);
        screen->edtHorarioTermino->setDateTime(termino);
        dlg = std::make_unique<TF_CarcacaPesagemGerar>(*screen);
        dlg->show();
        // The dialog must be the active window before any field is used, since the checks on
        // leaving a field depend on real focus changes.
        QApplication::setActiveWindow(dlg.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return *dlg;
    }

    // Types a value into a field and leaves it, as the operator does.
    static void digita(TNumEdit* e, double v)
    {
        // The field needs the focus first, or clearFocus would cause no leave event and its check
        // would not run. Setting the value alone does not count as leaving.
        e->setFocus();
        e->setValue(v);
        e->clearFocus();
        QApplication::processEvents();
    }
    void preenche(const Campos& c)
    {
        // The order matters for visibility: the gender comes first and does not refresh the
        // dialog, while leaving the quantity does and may hide the half B fields further down the
        // list.
        const std::pair<TNumEdit*, double> campos[] = {
            {dlg->NumEdit2, c.genero},
            {dlg->NumEdit3, c.quantidade},
            {dlg->NumEdit4, c.destino},
            {dlg->edtTipificacaoB, c.destinoB},
            {dlg->NumEdit6, c.tipificacao},
            {dlg->NumEdit5, c.qualidade},
            {dlg->NumEdtOcorrencia, c.ocorrencia},
            {dlg->NumEdit7, c.enderecoA},
            {dlg->edtEnderecoB, c.enderecoB},
        };
        for (const auto& [e, v] : campos) {
            // Asked field by field inside the loop, because an earlier entry may just have hidden
            // this one. A hidden field cannot take the focus, so its value is set directly and no
            // leave check runs.
            if (e->isVisible())
                digita(e, v);
            else
                e->setValue(v);
        }
    }

    // Rows of a statement, each as its columns' texts joined by "|" (null as empty).
    QStringList rows(const QString& sql)
    {
        // The order of the rows is whatever the statement gives. Callers that expect different
        // rows add an ORDER BY, and the others expect a single row or equal ones.
        Query q(db());
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.value(i).toText();
            out << cols.join(QChar(u'|'));
        }
        return out;
    }
    QStringList halves(double lote)
    {
        // Sorted by the first half's number, so the result can be compared with a list in
        // numbering order. A lot held as a double prints as a plain whole number here, 1003 as
        // "1003".
        return rows(QStringLiteral("SELECT CARCACA1, CARCACA2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1 "
                                   "ORDER BY CARCACA1")
                        .arg(lote));
    }
    double count(double lote)
    {
        return tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(lote))
            .toNumber();
    }
    // The lot's weighing times, "start|end" (empty when not written).
    QString lotTimes(double lote)
    {
        Query q(db());
        q.setSql(QStringLiteral("SELECT DATA_INICIO, DATA_FIM FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = %1")
                     .arg(lote));
        q.open();
        // ISO text without fractions of a second, so both engines give the same string. An
        // unwritten time becomes empty, and a lot with neither time reads "|".
        const auto text = [](const Value& v) { return v.isEmpty() ? QString() : v.toDateTime().toString(Qt::ISODate); };
        return text(q.value(0)) + QChar(u'|') + text(q.value(1));
    }
    // Built in the same form as lotTimes, so the two can be compared as strings.
    QString times() const { return inicio.toString(Qt::ISODate) + QChar(u'|') + termino.toString(Qt::ISODate); }
    QStringList texts() const
    {
        QStringList t;
        for (const ui::MessageRecord& m : messages)
            t << m.text;
        return t;
    }

    // Both are fixed when the fixture is created and have whole minutes, so storing and reading
    // them back cannot round them.
    const QDateTime inicio{QDate::currentDate(), QTime(6, 15)};
    const QDateTime termino{QDate::currentDate(), QTime(10, 45)};
    // The screen is declared before the dialog, so the dialog would also be destroyed first if
    // TearDown had not released them.
    std::unique_ptr<TF_CarcacaPesagem> screen;
    std::unique_ptr<TF_CarcacaPesagemGerar> dlg;
    QList<ui::MessageRecord> messages;
    QStringList errors;
    ui::Responder oldResponder;
    ui::ErrorHandler oldHandler;
};

TEST_P(GerarTest, ALotWithoutWeighingsGetsNumberedZeroWeightWeighingsWithTheCommonValues)
{
    // Lot 1003 starts without weighings here, so the numbering has to begin at 1.
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    Campos c;
    c.ocorrencia = 0;
    c.destinoB = 0;
    preenche(c);
    // Each label holds the description that leaving its code field looked up. The occurrence was
    // left at 0, which shows as a dash.
    EXPECT_EQ(d.Label8->text(), QStringLiteral("BOI"));
    EXPECT_EQ(d.Label10->text(), QStringLiteral("MERCADO INTERNO"));
    EXPECT_EQ(d.Label17->text(), QStringLiteral("SUBCONVEXA"));
    EXPECT_EQ(d.Label11->text(), QStringLiteral("PRIMEIRA"));
    EXPECT_EQ(d.lblOcorrencia->text(), QStringLiteral("-"));
    EXPECT_EQ(d.Label19->text(), QStringLiteral("CÂMARA 01 - TRILHO 01"));
    ASSERT_TRUE(d.SpeedButton6->isEnabled());
    d.SpeedButton6->click();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));

    // The run has to stamp each weighing with the workstation's own name, so the expected rows are
    // built from the same function.
    const QString terminal = session::NomeEstacao();
    // Fields left at 0 are stored as null and read back as empty text: destination B, address B
    // and occurrence. The tare reads 1,5 because the text form uses a decimal comma. The weights
    // are 0, yet the weighings fall in the class up to 150 kg, since the class is looked up with a
    // token weight of 0.01.
    EXPECT_EQ(
        rows(QStringLiteral(
            "SELECT C.CARCACA1, C.CARCACA2, C.PESO1, C.PESO2, C.ORIGEM, C.MODIFICADO, C.TARA, CL.DESCRICAO,"
            "       C.ID_ESPECIE_GADO, C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO, C.ID_TIPIFICACAO_GADO_B,"
            "       C.ID_TIPIFICACAO_CARCACA, C.ID_ENDERECO_ALMOXARIFADO, C.ID_ENDERECO_ALMOXARIFADO_B,"
            "       C.ID_OCORRENCIA_ABATE, C.NOME_TERMINAL"
            "  FROM KARVO_PEC.CARCACA_PESAGEM C"
            "  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"
            " WHERE C.ID_LOTE_ABATE = 1003 ORDER BY C.CARCACA1")),
        QStringList({QStringLiteral("1|2|0|0|M|0|1,5|BOI - ATÉ 150 KG|1|1|1||2|1|||") + terminal,
                     QStringLiteral("3|4|0|0|M|0|1,5|BOI - ATÉ 150 KG|1|1|1||2|1|||") + terminal}));
    // The slaughter record the database made is completed with the weighing's values and times.
    EXPECT_EQ(
        rows(QStringLiteral("SELECT R.ID_QUALIDADE, R.ID_TIPIFICACAO, R.ID_TIPIFICACAO_B, R.ID_ENDERECO_ALMOXARIFADO,"
                            "       R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_ESPECIE"
                            "  FROM KARVO_PEC.REGISTRO_ABATE R WHERE R.ID_LOTE_ABATE = 1003")),
        QStringList({QStringLiteral("1|1||1||1"), QStringLiteral("1|1||1||1")}));
    // The moment of writing is not known to the test, so just the date part of the two
    // half-carcass stamps is compared.
    Query stamps(db());
    stamps.setSql(QStringLiteral(
        "SELECT DATA_PESAGEM_BANDA_A, DATA_PESAGEM_BANDA_B FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1003"));
    stamps.open();
    for (stamps.first(); !stamps.eof(); stamps.next()) {
        EXPECT_EQ(stamps.value(0).toDateTime().date(), QDate::currentDate());
        EXPECT_EQ(stamps.value(1).toDateTime().date(), QDate::currentDate());
    }
    EXPECT_EQ(lotTimes(1003), times());
    EXPECT_EQ(screen->MainTable->recordCount(), 2); // the list was refreshed

    // The dialog stays open and a second run continues the lot's numbering.
    digita(d.NumEdit3, 1);
    // Only the quantity was typed again and the other fields kept their values. The highest half
    // number is 4 by now, so the one new weighing becomes 5 and 6.
    d.SpeedButton6->click();
    EXPECT_EQ(halves(1003), QStringList({QStringLiteral("1|2"), QStringLiteral("3|4"), QStringLiteral("5|6")}));
    EXPECT_EQ(screen->MainTable->recordCount(), 3);
}

TEST_P(GerarTest, NumberingContinuesAfterTheHighestHalfOfEitherSide)
{
    // The highest number counts whichever half holds it. After 20|19 the next is 21|22. With 5|6,
    // 11|30 and 7|8 the highest is 30, from the second half of the middle row, so 31 follows and
    // the gap from 12 to 29 is not filled.
    const struct {
        QVector<QPair<int, int>> existentes;
        QStringList novas; // the halves of two new weighings
    } cases[] = {
        {{}, {QStringLiteral("1|2"), QStringLiteral("3|4")}},
        {{{20, 19}}, {QStringLiteral("21|22"), QStringLiteral("23|24")}},
        {{{5, 6}, {11, 30}, {7, 8}}, {QStringLiteral("31|32"), QStringLiteral("33|34")}},
    };
    // Calls the numbering rule directly, with no screen or dialog, so the fields they would supply
    // are filled in by hand.
    rules::PesagemGerar p;
    p.idLoteAbate = 1003;
    p.idEspecieGado = 1;
    p.idClassificacaoPesagem = server::classify(db(), 1, 0.01, 1).toNumber();
    p.idQualidadeCarcaca = 1;
    p.idTipificacaoGado = 1;
    p.idTipificacaoCarcaca = 1;
    p.nomeTerminal = QStringLiteral("BALANCA-LINHA2");
    // Counts on through all the cases, so no key inserted by this test is used twice.
    int id = 9000;
    for (const auto& c : cases) {
        // The slaughter records are deleted before the weighings they point to. Starting from an
        // empty lot, the rows inserted below alone decide the highest number.
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1003"));
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1003"));
        for (const auto& [a, b] : c.existentes)
            tdb().exec(
                QStringLiteral(
                    "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2) "
                    "VALUES (%1, 1003, %2, %3)")
                    .arg(++id)
                    .arg(a)
                    .arg(b));
        QStringList novas;
        for (int i = 0; i < 2; ++i) {
            // Each call makes one weighing. The second has to see the first, so the numbers go up
            // by two within a case.
            const rules::PesagemGerada g = rules::GerarPesagemCarcaca(db(), p);
            novas << QStringLiteral("%1|%2").arg(g.carcaca1).arg(g.carcaca2);
            // The returned key must lead to the stored row with the returned number, because
            // callers rely on both together.
            EXPECT_EQ(tdb()
                          .scalar(QStringLiteral(
                                      "SELECT CARCACA1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                                      .arg(g.idCarcacaPesagem))
                          .toNumber(),
                      g.carcaca1);
        }
        EXPECT_EQ(novas, c.novas);
    }
}

TEST_P(GerarTest, HalfBAddressIsRequiredOnlyWhenTheCompanyParameterIsOne)
{
    // Company 2 keeps the halves apart; lot 1007 is its lot for generating.
    const struct {
        // With parameter 1 a missing half B address stops the run and nothing is written. Given
        // address 16 and destination 2, both the weighing and its record carry them, which reads
        // 16|2|16|2. With parameter 2 the same empty fields are accepted and stored as nulls, four
        // empty columns joined as three bars.
        int parametro;
        double enderecoB, destinoB;
        QStringList messages;
        QStringList written; // half B address and destination B of weighing and record
    } cases[] = {
        {1, 0, 0, {QStringLiteral("É necessário informar o Endereçamento da Banda B")}, {}},
        {1, 16, 2, {}, {QStringLiteral("16|2|16|2")}},
        {2, 0, 0, {}, {QStringLiteral("|||")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parametro);
        // Clears what the previous case generated, so the rows read at the end belong to this
        // case.
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1007"));
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1007"));
        tdb().exec(QStringLiteral(
                       "UPDATE KARVO_PEC.PARAMETROS SET UTILIZA_DESCLASSIFICACAO_BANDA = %1 WHERE CODIGO_EMPRESA = 2")
                       .arg(c.parametro));
        messages.clear();
        TF_CarcacaPesagemGerar& d = open(2, 1007);
        Campos f;
        f.genero = 5; // NOVILHO
        f.quantidade = 1;
        f.enderecoA = 15;
        f.enderecoB = c.enderecoB;
        f.destinoB = c.destinoB;
        f.ocorrencia = 2;
        preenche(f);
        // The half B fields are on view with parameter 2 as well as with 1. The parameter decides
        // whether the address is required, not whether it is shown.
        EXPECT_FALSE(d.edtEnderecoB->isHidden());
        EXPECT_FALSE(d.lblTipificacaoB->isHidden());
        EXPECT_EQ(d.lblEndereco->text(), QStringLiteral("Endereço Banda A"));
        EXPECT_EQ(d.lblDestino->text(), QStringLiteral("Destino A"));
        d.SpeedButton6->click();
        EXPECT_EQ(texts(), c.messages);
        // After the refusal the operator is put in the field that has to be filled.
        if (!c.messages.isEmpty())
            EXPECT_EQ(QApplication::focusWidget(), d.edtEnderecoB);
        // The inner join returns a row just when the weighing has its slaughter record, so a
        // missing record would fail the check as well as a wrong value.
        EXPECT_EQ(rows(QStringLiteral("SELECT C.ID_ENDERECO_ALMOXARIFADO_B, C.ID_TIPIFICACAO_GADO_B,"
                                      "       R.ID_ENDERECO_ALMOXARIFADO_B, R.ID_TIPIFICACAO_B"
                                      "  FROM KARVO_PEC.CARCACA_PESAGEM C"
                                      "  JOIN KARVO_PEC.REGISTRO_ABATE R ON R.ID_CARCACA_PESAGEM = C.ID_CARCACA_PESAGEM"
                                      " WHERE C.ID_LOTE_ABATE = 1007")),
                  c.written);
        if (!c.written.isEmpty()) {
            // No tare for company 2 is a tare of 0; the occurrence given is written.
            EXPECT_EQ(
                rows(QStringLiteral(
                    "SELECT TARA, ID_OCORRENCIA_ABATE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1007")),
                QStringList{QStringLiteral("0|2")});
        }
        // Released in this order before the next case opens its own pair, because the dialog works
        // on the screen.
        dlg.reset();
        screen.reset();
    }
}

TEST_P(GerarTest, FieldStateFollowsTheRequiredFieldsAndTheHalfBSetting)
{
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    // As the dialog opens: everything empty, "&Ok" enabled, the half B rows shown.
    for (TNumEdit* e : d.findChildren<TNumEdit*>()) {
        EXPECT_EQ(e->value(), 0) << qPrintable(e->objectName());
        // The field with the focus may show its zero as text while it is being edited. The others
        // have to look empty.
        EXPECT_TRUE(e->hasFocus() || e->text().isEmpty()) << qPrintable(e->objectName());
    }
    // Two groups of labels start differently: these are blank, while the occurrence and the two
    // addresses start with a dash.
    for (QLabel* l : {d.Label8, d.Label10, d.lblTipificacaoB, d.Label17, d.Label11})
        EXPECT_TRUE(l->text().isEmpty()) << qPrintable(l->objectName());
    for (QLabel* l : {d.lblOcorrencia, d.Label19, d.txtEnderecoB})
        EXPECT_EQ(l->text(), QStringLiteral("-")) << qPrintable(l->objectName());
    // The button is enabled although nothing is filled in, because the required fields are first
    // looked at when a field is left. QuantityZeroWritesTheLotTimesAndRefreshesTheScreen depends
    // on this opening state.
    EXPECT_TRUE(d.SpeedButton6->isEnabled());
    EXPECT_FALSE(d.edtEnderecoB->isHidden());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Carcaça Pesagem - Gerar"));
    EXPECT_EQ(d.lblLote->text(), QStringLiteral("3"));
    EXPECT_EQ(d.lblPecuarista->text(), QStringLiteral("103 - AGROPECUÁRIA SÃO BENTO LTDA"));
    EXPECT_EQ(d.lblDataAbate->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    // Leaving the gender field does not refresh; any other field does.
    digita(d.NumEdit2, 1);
    // The gender was left with a valid code, but neither the button nor the half B rows changed,
    // so that field runs its own check and no refresh.
    EXPECT_TRUE(d.SpeedButton6->isEnabled());
    EXPECT_FALSE(d.edtEnderecoB->isHidden());
    digita(d.NumEdit3, 2);
    // Leaving the quantity refreshes the dialog. The destination, quality and typification are
    // still empty, so the button goes off. Company 1 does not keep the halves apart, so the half B
    // rows disappear and the labels lose their A.
    EXPECT_FALSE(d.SpeedButton6->isEnabled());
    EXPECT_TRUE(d.edtEnderecoB->isHidden());
    EXPECT_TRUE(d.edtTipificacaoB->isHidden());
    EXPECT_TRUE(d.btnEnderecoB->isHidden());
    EXPECT_TRUE(d.lblTipificacaoB->isHidden());
    EXPECT_EQ(d.lblEndereco->text(), QStringLiteral("Endereço"));
    EXPECT_EQ(d.lblDestino->text(), QStringLiteral("Destino"));
    // Each required field, emptied in turn, disables "&Ok".
    const Campos cheio;
    preenche(cheio);
    ASSERT_TRUE(d.SpeedButton6->isEnabled());
    // The optional occurrence and the addresses are not in this list. A missing half A address is
    // refused when the button is pressed, as RefusalsOfTheOkButton shows.
    for (TNumEdit* e : {d.NumEdit2, d.NumEdit3, d.NumEdit4, d.NumEdit5, d.NumEdit6}) {
        digita(e, 0);
        if (e == d.NumEdit2)
            digita(d.NumEdit3, cheio.quantidade); // leaving the gender alone does not refresh
        EXPECT_FALSE(d.SpeedButton6->isEnabled()) << qPrintable(e->objectName());
        // Fills everything again, so the next turn has exactly one empty field and its result can
        // be put down to that field.
        preenche(cheio);
    }
    EXPECT_TRUE(d.SpeedButton6->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
}

TEST_P(GerarTest, LeaveChecksOfTheCodeFields)
{
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    // The cases run in this order on one dialog, and some rely on the one before. Typification 9
    // and occurrence 9 are refused and leave the previous description standing. An unknown
    // destination clears its description without a message. An unknown gender gives the inactive
    // message with an empty name, hence its two spaces. A refused address is also set back to 0.
    const struct {
        TNumEdit* campo;
        double valor;
        QLabel* descricao;
        QString texto; // the description afterwards
        QString message; // empty: none
        double fica; // the field's value afterwards
        bool volta; // the focus goes back to the field
    } cases[] = {
        {d.NumEdit2, 7, d.Label8, QString(),
         QStringLiteral("Atenção! Este gênero BOI (CADASTRO ANTIGO) está inativado no sistema!"), 7, true},
        {d.NumEdit2, 99, d.Label8, QString(), QStringLiteral("Atenção! Este gênero  está inativado no sistema!"), 99,
         true},
        {d.NumEdit2, 2, d.Label8, QStringLiteral("VACA"), QString(), 2, false},
        {d.NumEdit4, 2, d.Label10, QStringLiteral("EXPORTAÇÃO"), QString(), 2, false},
        {d.NumEdit4, 99, d.Label10, QString(), QString(), 99, false},
        {d.NumEdit5, 3, d.Label11, QStringLiteral("TERCEIRA"), QString(), 3, false},
        {d.NumEdit6, 4, d.Label17, QStringLiteral("SUBRETILÍNEA"), QString(), 4, false},
        {d.NumEdit6, 9, d.Label17, QStringLiteral("SUBRETILÍNEA"), QStringLiteral("Tipificação Inválida!"), 9, true},
        {d.NumEdtOcorrencia, 1, d.lblOcorrencia, QStringLiteral("CONTUSÃO"), QString(), 1, false},
        {d.NumEdtOcorrencia, 9, d.lblOcorrencia, QStringLiteral("CONTUSÃO"), QStringLiteral("Ocorrência Inválida!"), 9,
         true},
        {d.NumEdtOcorrencia, 0, d.lblOcorrencia, QStringLiteral("-"), QString(), 0, false},
        {d.NumEdit7, 2, d.Label19, QStringLiteral("CÂMARA 01 - TRILHO 02"), QString(), 2, false},
        // Chamber 2 was used yesterday and not released: its addresses are not offered today.
        {d.NumEdit7, 11, d.Label19, QStringLiteral("-"), QStringLiteral("Endereço Inválido!"), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.campo->objectName() + QChar(u' ') + QString::number(c.valor)));
        messages.clear();
        digita(c.campo, c.valor);
        EXPECT_EQ(texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(c.descricao->text(), c.texto);
        EXPECT_EQ(c.campo->value(), c.fica);
        // Compared as two booleans, so a case fails when the focus returns without need as well as
        // when it does not return.
        EXPECT_EQ(QApplication::focusWidget() == c.campo, c.volta);
        // A refused value would be refused again on every leave: the next case starts clean.
        if (c.volta)
            c.campo->setValue(0);
        // Leaves the field once more, now with a value that is not refused. Any message from this
        // extra leave is cleared, so the next case counts its own.
        c.campo->clearFocus();
        messages.clear();
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
}

TEST_P(GerarTest, F3InEachCodeFieldOpensItsListAndRunsTheFieldsCheckOnTheChoice)
{
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    // The address list's statement comes from the screen, so the test asks the screen for it and
    // expects the lookup to use that same text.
    const QString enderecos = screen->validaEndereco(false, 0);
    ASSERT_FALSE(enderecos.isEmpty());
    // An empty sql means the statement is not compared for that field. The occurrence lookup also
    // differs in its starting comparison, "Contendo" where the others have "Iniciado".
    const struct {
        TNumEdit* campo;
        QString sql;
        QString comparacao;
        QString codigo;
        QLabel* descricao;
        QString texto;
    } cases[] = {
        {d.NumEdit2,
         QStringLiteral(" SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.ESPECIE_GADO G "
                        "WHERE ativo = 1"),
         QStringLiteral("Iniciado"), QStringLiteral("2"), d.Label8, QStringLiteral("VACA")},
        {d.NumEdit4,
         QStringLiteral(
             " SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.TIPIFICACAO_GADO  G"),
         QStringLiteral("Iniciado"), QStringLiteral("3"), d.Label10, QStringLiteral("CONSERVA")},
        {d.NumEdit5,
         QStringLiteral(
             " SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.QUALIDADE_CARCACA G"),
         QStringLiteral("Iniciado"), QStringLiteral("2"), d.Label11, QStringLiteral("SEGUNDA")},
        {d.NumEdit6,
         QStringLiteral(" SELECT ID_TIPIFICACAO_CARCACA \"Código\", DESCRICAO \"Descrição\"    FROM "
                        "KARVO_PEC.TIPIFICACAO_CARCACA"),
         QStringLiteral("Iniciado"), QStringLiteral("1"), d.Label17, QStringLiteral("CONVEXA")},
        {d.NumEdtOcorrencia, QString(), QStringLiteral("Contendo"), QStringLiteral("3"), d.lblOcorrencia,
         QStringLiteral("CONDENAÇÃO PARCIAL")},
        {d.NumEdit7, enderecos, QStringLiteral("Iniciado"), QStringLiteral("3"), d.Label19,
         QStringLiteral("CÂMARA 01 - TRILHO 03")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.campo->objectName()));
        QStringList statement, listed;
        QString comparison;
        // Runs while the lookup is open and reads its statement and comparison before pick chooses
        // the code, since the lookup can be gone afterwards. If the window is of another type,
        // statement stays empty and the comparison below fails.
        ModalWatcher w([&](QWidget* lookup) {
            if (auto* p = qobject_cast<TF_PesquisaGlobal5*>(lookup); p && p->query())
                statement = p->query()->sql();
            if (auto* box = lookup->findChild<QComboBox*>(QStringLiteral("ComboBox2")))
                comparison = box->currentText();
            listed = pick(lookup, c.codigo);
        });
        c.campo->setFocus();
        // Returns once the lookup has closed, so the field and its description can be read
        // straight away.
        QTest::keyClick(c.campo, Qt::Key_F3);
        EXPECT_FALSE(w.timedOut());
        // One modal window and no more: a second would mean the choice set off another dialog.
        ASSERT_EQ(w.seen(), 1);
        // This is contains on a list, so a whole line of the statement has to equal the text,
        // including its leading and repeated spaces.
        if (!c.sql.isEmpty())
            EXPECT_TRUE(statement.contains(c.sql)) << qPrintable(statement.join(QChar(u'\n')));
        EXPECT_TRUE(listed.contains(c.codigo));
        EXPECT_EQ(comparison, c.comparacao);
        EXPECT_EQ(c.campo->text(), c.codigo);
        // The description is filled in by the field's check, so finding it here proves that the
        // check ran on the chosen code without the field being left by hand.
        EXPECT_EQ(c.descricao->text(), c.texto);
    }
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
}

TEST_P(GerarTest, TheThirdOfFiveAddressesRefusedLeavesTwoWeighingsAndARefreshedList)
{
    // Address 3 takes two pieces: the third weighing finds it full.
    tdb().exec(QStringLiteral(
        "UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = 2 WHERE ID_ENDERECO_ALMOXARIFADO = 3"));
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    Campos c;
    c.quantidade = 5;
    c.enderecoA = 3;
    preenche(c);
    // Five are asked for and the address has room for two. The first two stay stored when the
    // third is refused, so a run is not all or nothing. The refusal arrives through the error
    // handler, not as a message.
    d.SpeedButton6->click();
    EXPECT_EQ(
        errors,
        QStringList{QStringLiteral("Operação não permitida! O Endereço (CÂMARA 01 - TRILHO 03) é do tipo Coletivo com "
                                   "Capacidade para 2 Peças, e já existem 2 Peças endereçadas!")});
    EXPECT_EQ(halves(1003), QStringList({QStringLiteral("1|2"), QStringLiteral("3|4")}));
    // The list and the head total are refreshed even though the run ended in an error, so the
    // screen shows the two that were made.
    EXPECT_EQ(screen->MainTable->recordCount(), 2);
    EXPECT_EQ(screen->lblTotalCabecas->text(), QStringLiteral("2"));
}

TEST_P(GerarTest, AWeighingTheDatabaseRefusesMidRunKeepsThoseBeforeItAndReportsItsOwnError)
{
    // The database refuses the weighing numbered 7 (the fourth of the run), as a rule of the site
    // might: the three before it stay, and its own message is what the operator reads.
    if (isPg()) {
        // The function body is itself a quoted string, so the quotes around the exception text are
        // doubled.
        tdb().exec(QStringLiteral("CREATE FUNCTION KARVO_PEC.T_RECUSA() RETURNS TRIGGER LANGUAGE plpgsql AS "
                                  "'BEGIN IF NEW.CARCACA1 = 7 THEN RAISE EXCEPTION ''meia carcaça 7 recusada''; "
                                  "END IF; RETURN NEW; END'"));
        tdb().exec(QStringLiteral("CREATE TRIGGER T_RECUSA BEFORE INSERT ON KARVO_PEC.CARCACA_PESAGEM "
                                  "FOR EACH ROW EXECUTE FUNCTION KARVO_PEC.T_RECUSA()"));
    } else {
        // In SQLite a TEMP trigger may refer to a table of another attached schema. ABORT undoes
        // the failing statement but leaves the transaction open, so the weighings before it can
        // still be kept.
        tdb().exec(QStringLiteral("CREATE TEMP TRIGGER T_RECUSA BEFORE INSERT ON KARVO_PEC.CARCACA_PESAGEM "
                                  "WHEN NEW.CARCACA1 = 7 BEGIN SELECT RAISE(ABORT, 'meia carcaça 7 recusada'); END"));
    }
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    Campos c;
    c.quantidade = 5;
    preenche(c);
    d.SpeedButton6->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("meia carcaça 7 recusada"))) << qPrintable(errors[0]);
    // The weighing at position n has the first half 2n - 1, so number 7 belongs to the fourth. The
    // three before it have numbers 1 to 6.
    EXPECT_EQ(halves(1003), QStringList({QStringLiteral("1|2"), QStringLiteral("3|4"), QStringLiteral("5|6")}));
    EXPECT_EQ(screen->MainTable->recordCount(), 3);
    // The failure must not leave a transaction open on the shared connection, or later work would
    // join it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(GerarTest, RefusalsOfTheOkButton)
{
    // Each case sets its cause up, presses "&Ok" with the usual fields, and undoes the cause.
    const struct {
        // The three causes are met at different points of the button's work. The quantity and
        // address checks come before the lot's times are written, and the weight class is looked
        // up after, which is why timesWritten is true in the last case alone.
        const char* name;
        QString setup, undo;
        Campos campos;
        QString message;
        ui::MessageKind kind;
        QString title;
        bool timesWritten;
    } cases[] = {
        {"more weighings than heads left",
         {},
         {},
         [] {
             // Lot 1003 has 25 heads received and none weighed, so 26 is the smallest quantity
             // that is refused.
             Campos c;
             c.quantidade = 26;
             return c;
         }(),
         QStringLiteral(
             "Operação não permitida! Quantidade de animais informada(26) ultrapassou a quantidade restante do "
             "Lote (25), (Recebidas = 25) - (Pesadas = 0)!"),
         ui::MessageKind::Warning,
         {},
         false},
        {"no half A address",
         {},
         {},
         [] {
             Campos c;
             c.enderecoA = 0;
             return c;
         }(),
         QStringLiteral("É necessário informar o Endereçamento."),
         ui::MessageKind::Error,
         {},
         false},
        {"no weight class for 0.01 kg",
         QStringLiteral("UPDATE KARVO_PEC.CLASSIFICACAO_PESAGEM SET ATIVO = 0 WHERE ID_CLASSIFICACAO_PESAGEM = 1"),
         QStringLiteral("UPDATE KARVO_PEC.CLASSIFICACAO_PESAGEM SET ATIVO = 1 WHERE ID_CLASSIFICACAO_PESAGEM = 1"),
         Campos{},
         QStringLiteral("Classificação Pesagem não cadastrada para a empresa selecionada."),
         ui::MessageKind::Error,
         {},
         true},
    };
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.setup.isEmpty())
            tdb().exec(c.setup);
        // Empties the times before each press, so finding them written afterwards can only be the
        // work of this press.
        tdb().exec(QStringLiteral(
            "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_INICIO = NULL, DATA_FIM = NULL WHERE ID_LOTE_ABATE = 1003"));
        preenche(c.campos);
        // Cleared after the fields are filled in, so that messages holds what the button itself
        // says.
        messages.clear();
        d.SpeedButton6->click();
        // Fatal on purpose: the next lines read messages[0], which does not exist when nothing was
        // said.
        ASSERT_EQ(messages.size(), 1) << qPrintable(texts().join(QChar(u'\n')));
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].kind, c.kind);
        EXPECT_EQ(count(1003), 0);
        EXPECT_EQ(lotTimes(1003), c.timesWritten ? times() : QStringLiteral("|"));
        if (!c.undo.isEmpty())
            tdb().exec(c.undo);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
}

TEST_P(GerarTest, AnUnregisteredWorkstationIsRefusedAtTheFirstFieldLeftAndAtOk)
{
    // Without any row here no workstation is registered, this one included.
    tdb().exec(QStringLiteral("DELETE FROM KARVO_PCP.PARAMETRO_BALANCA"));
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    digita(d.NumEdit2, 1); // the gender check does not look at the workstation
    EXPECT_TRUE(messages.isEmpty());
    // The second field left is the first to look at the workstation, because leaving the gender
    // does not refresh the dialog.
    digita(d.NumEdit3, 2);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, kEstacao);
    EXPECT_EQ(messages[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(messages[0].kind, ui::MessageKind::Warning);

    preenche(Campos{});
    // Filling in the fields can repeat the warning at each leave, so the list is emptied to count
    // the button's own message.
    messages.clear();
    d.SpeedButton6->click();
    EXPECT_EQ(texts(), QStringList{kEstacao});
    EXPECT_EQ(count(1003), 0);
    // The workstation is checked before anything is written: neither weighings nor the lot's times
    // are there.
    EXPECT_EQ(lotTimes(1003), QStringLiteral("|"));
}

TEST_P(GerarTest, QuantityZeroWritesTheLotTimesAndRefreshesTheScreen)
{
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    // Straight into the fields: no field was left, so "&Ok" is still enabled as it opened.
    d.NumEdit2->setValue(1);
    // The quantity in NumEdit3 is left at its opening 0. Going through digita instead would
    // refresh the dialog and disable the button for the missing quantity.
    d.NumEdit4->setValue(1);
    d.NumEdit5->setValue(1);
    d.NumEdit6->setValue(1);
    d.NumEdit7->setValue(1);
    // A weighing written elsewhere shows up only when the screen is refreshed.
    tdb().exec(QStringLiteral(
        "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2, PESO1, PESO2,"
        " ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, ORIGEM)"
        " VALUES (9001, 1003, 1, 2, 0, 0, 1, 1, 1, 1, 'M')"));
    // The row inserted behind the screen's back is in the table but not in its list, so the later
    // count of 1 can come only from a refresh.
    ASSERT_EQ(screen->MainTable->recordCount(), 0);
    d.SpeedButton6->click();
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
    // The one weighing is the row inserted above. A run of zero makes none but still writes the
    // times and refreshes the list.
    EXPECT_EQ(count(1003), 1);
    EXPECT_EQ(lotTimes(1003), times());
    EXPECT_EQ(screen->MainTable->recordCount(), 1);
}

TEST_P(GerarTest, AClosedLotGeneratesNothing)
{
    // Closed as a finished closing leaves it: the carcasses quartered.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = DATA WHERE ID_LOTE_ABATE = 1002"));
    // Lot 1002 has four weighings, and these calls quarter the carcasses with keys 1 to 4.
    for (int id = 1; id <= 4; ++id)
        server::geraQuarteioPesagemCarcaca(db(), id, 0);
    TF_CarcacaPesagemGerar& d = open(1, 1002);
    // The button offers to release the lot, which confirms that the screen itself sees it as
    // closed.
    ASSERT_EQ(screen->SpeedButton3->text(), QStringLiteral("Li&berar"));
    Campos c;
    c.quantidade = 1;
    preenche(c);
    d.SpeedButton6->click();
    // The count is still the four from before and no message is shown. When the screen still
    // believes the lot open, as in ALotClosedAtAnotherWorkstationTakesNoWeighingsFromAStaleScreen,
    // the operator is told instead.
    EXPECT_EQ(count(1002), 4);
    EXPECT_EQ(lotTimes(1002), QStringLiteral("|"));
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
}

TEST_P(GerarTest, GeneratesInEveryLanguage)
{
    // The closing button's caption changes with the language; the lot's state does not.
    struct Idioma {
        // The destructor sets language 1 again even when the test is left by an exception. The
        // dispatcher is shared, and the other tests expect Portuguese texts.
        ~Idioma() { ui::LanguageDispatcher::instance().setActiveLanguage(1); }
    } idioma;
    double esperadas = 0;
    for (int language : {1, 2, 3}) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        // Built anew under each language, so the lot's state is worked out while the captions are
        // already translated.
        TF_CarcacaPesagemGerar& d = open(1, 1003);
        Campos c;
        c.quantidade = 1;
        preenche(c);
        d.SpeedButton6->click();
        // The weighings of earlier languages stay in the lot, so the expected count goes 1, 2, 3.
        esperadas += 1;
        EXPECT_EQ(count(1003), esperadas) << language;
        // The dialog goes before its screen, and both before the next turn opens a new pair.
        dlg.reset();
        screen.reset();
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
}

TEST_P(GerarTest, ARunWhoseCommitIsRefusedIsReportedAndTheListShowsWhatIsStored)
{
    // The engine refuses the run's commit, as a full disk does: every weighing of the run makes a
    // row that a check made only at COMMIT rejects.
    if (isPg()) {
        // The parent table stays empty, so any row in the child table breaks the reference. Being
        // deferred, the check lets each insert pass and fails at COMMIT.
        tdb().exec(QStringLiteral("CREATE TABLE KARVO_PEC.T_PAI (ID NUMERIC PRIMARY KEY)"));
        tdb().exec(QStringLiteral("CREATE TABLE KARVO_PEC.T_FILHO (ID NUMERIC REFERENCES KARVO_PEC.T_PAI (ID) "
                                  "DEFERRABLE INITIALLY DEFERRED)"));
        // Each weighing inserted adds a child row with its key, so a run of any size above zero
        // has a commit that fails.
        tdb().exec(
            QStringLiteral("CREATE FUNCTION KARVO_PEC.T_RECUSA() RETURNS TRIGGER LANGUAGE plpgsql AS "
                           "'BEGIN INSERT INTO KARVO_PEC.T_FILHO VALUES (NEW.ID_CARCACA_PESAGEM); RETURN NEW; END'"));
        tdb().exec(QStringLiteral("CREATE TRIGGER T_RECUSA AFTER INSERT ON KARVO_PEC.CARCACA_PESAGEM "
                                  "FOR EACH ROW EXECUTE FUNCTION KARVO_PEC.T_RECUSA()"));
    } else {
        // SQLite enforces foreign keys per connection and only when this is switched on. The
        // setting has no effect inside a transaction, so it is made before the run.
        tdb().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // SQLite resolves a foreign key within the child's own schema, so parent and child are
        // both made as TEMP tables.
        tdb().exec(QStringLiteral("CREATE TEMP TABLE T_PAI (ID NUMERIC PRIMARY KEY)"));
        tdb().exec(QStringLiteral(
            "CREATE TEMP TABLE T_FILHO (ID NUMERIC REFERENCES T_PAI (ID) DEFERRABLE INITIALLY DEFERRED)"));
        tdb().exec(QStringLiteral("CREATE TEMP TRIGGER T_RECUSA AFTER INSERT ON KARVO_PEC.CARCACA_PESAGEM "
                                  "BEGIN INSERT INTO T_FILHO VALUES (NEW.ID_CARCACA_PESAGEM); END"));
    }
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    preenche(Campos{});
    d.SpeedButton6->click();
    // One error for the whole run and not one for each weighing, since each insert succeeded and
    // the commit alone failed.
    EXPECT_EQ(errors.size(), 1) << qPrintable(errors.join(QChar(u'\n')));
    EXPECT_EQ(count(1003), 0);
    // The list has to show the stored state, which is nothing, although the run had made two
    // weighings before the commit failed.
    EXPECT_EQ(screen->MainTable->recordCount(), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(GerarTest, ALotClosedAtAnotherWorkstationTakesNoWeighingsFromAStaleScreen)
{
    TF_CarcacaPesagemGerar& d = open(1, 1003);
    // Makes sure that the screen has read the lot as open before it is closed elsewhere.
    ASSERT_EQ(screen->estadoLote(), TF_CarcacaPesagem::EstadoLote::Aberto);
    preenche(Campos{});
    {
        const QString outra = tdb().openAnother(QStringLiteral("b"));
        // A second connection stands for the other workstation, so the screen gets no notice of
        // the closing. The handle taken with adoptHandle is given back before b goes out of scope.
        Database b(outra);
        b.adoptHandle(outra);
        server::setUser(b, QStringLiteral("OUTRO"));
        server::encerrarPesagem(b, 1003, 1);
        b.releaseHandle();
    }
    d.SpeedButton6->click();
    // The screen still holds the lot as open, so this refusal has to come from the state read from
    // the database when the button is pressed.
    EXPECT_EQ(texts(),
              QStringList{QStringLiteral("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                                         "Para alterá-lo, clique no botão \"Liberar\".")});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(QChar(u'\n')));
    EXPECT_EQ(count(1003), 0);
}

TEST_P(GerarTest, TheScreenOpensTheDialogModallyAndReleasesIt)
{
    // The steps of open are repeated here without its last part, because this time the screen has
    // to create the dialog itself.
    server::setEmpresa(db(), 1);
    screen = std::make_unique<TF_CarcacaPesagem>(db());
    screen->show();
    QApplication::setActiveWindow(screen.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    screen->NumEdit1->setFocus();
    screen->NumEdit1->setValue(1003);
    screen->DBGrid1->setFocus();
    QApplication::processEvents();

    QString title;
    // The callback works in the dialog while the screen's click handler is still waiting for it.
    // Other modal windows are ignored.
    ModalWatcher w([&](QWidget* modal) {
        auto* g = qobject_cast<TF_CarcacaPesagemGerar*>(modal);
        if (!g)
            return;
        title = g->windowTitle();
        // Values are set without leaving the fields, so the button keeps the enabled state it
        // opened with.
        g->NumEdit2->setValue(1);
        g->NumEdit3->setValue(3);
        g->NumEdit4->setValue(1);
        g->NumEdit5->setValue(1);
        g->NumEdit6->setValue(1);
        g->NumEdit7->setValue(1);
        g->SpeedButton6->click();
        // The dialog stays open after a run, so it has to be closed for the click below to return.
        QTest::keyClick(g, Qt::Key_Escape);
    });
    screen->bGerarCarcacas->click();
    EXPECT_FALSE(w.timedOut());
    EXPECT_EQ(title, QStringLiteral("Carcaça Pesagem - Gerar"));
    EXPECT_EQ(count(1003), 3);
    EXPECT_EQ(screen->MainTable->recordCount(), 3);
    // The dialog must not remain as a child of the screen, or each use would add another one to
    // it.
    EXPECT_TRUE(screen->findChildren<TF_CarcacaPesagemGerar*>().isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << qPrintable(texts().join(QChar(u'\n')));
}

// ---- two workstations at once ----------------------------------------------------------------------

// Generates `n` weighings in one run on a connection opened in the calling thread, as another
// workstation.
void gerarEmOutraEstacao(const server::ConnectionSpec& spec, const QString& nome, const rules::PesagemGerar& p, int n,
                         QVector<rules::PesagemGerada>& feitas, QString& erro)
{
    // An exception that leaves a thread's function ends the whole process, so both kinds are
    // turned into text for the test to check after the join.
    try {
        // A Qt database connection may be used only in the thread that created it, so it is opened
        // here and not by the test.
        server::openConnection(spec, nome);
        {
            // The inner scope ends the Database object before the connection under it is closed.
            Database db(nome);
            db.adoptHandle(nome);
            // The list is filled as the run goes, so after a refusal it still names the weighings
            // that were made.
            rules::GerarPesagensCarcaca(db, p, n, &feitas);
            db.releaseHandle();
        }
    } catch (const Error& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    // Reached after success and after a caught failure alike, so the connection name is free
    // again.
    server::closeConnection(nome);
}

// A complete weighing for lot 1003 as the rule functions expect it. Tests that need another lot or
// address change the copy they receive.
rules::PesagemGerar pesagemDoLote1003(Database& db)
{
    rules::PesagemGerar p;
    p.idLoteAbate = 1003;
    p.idEspecieGado = 1;
    // The token weight of 0.01 finds the class for weighings that have no weight yet.
    p.idClassificacaoPesagem = server::classify(db, 1, 0.01, 1).toNumber();
    p.idQualidadeCarcaca = 1;
    p.idTipificacaoGado = 1;
    p.idTipificacaoCarcaca = 1;
    p.idEnderecoAlmoxarifado = 1;
    p.nomeTerminal = QStringLiteral("BALANCA-LINHA2");
    return p;
}

TEST_P(GerarTest, TwoWorkstationsGeneratingIntoOneLotNeverShareHalfNumbers)
{
    rules::PesagemGerar p = pesagemDoLote1003(db());
    p.idEnderecoAlmoxarifado = 0; // more weighings than one address takes: numbering only
    // Together the two runs make 50 weighings in a lot of 25 heads. The limit of heads belongs to
    // the dialog's button, and the rule function called here does not apply it.
    const int porEstacao = 25;
    QVector<rules::PesagemGerada> a, b;
    QString erroA, erroB;
    const QString base = tdb().connectionName();
    // The names are made into strings here: a string builder handed to a thread would outlive
    // the temporaries it refers to.
    const QString nomeA = base + QStringLiteral("_ta");
    const QString nomeB = base + QStringLiteral("_tb");
    // A thread copies its arguments, so the results go through std::ref. Each thread has its own
    // list and error text and so needs no lock.
    std::thread ta(gerarEmOutraEstacao, tdb().spec(), nomeA, p, porEstacao, std::ref(a), std::ref(erroA));
    std::thread tb(gerarEmOutraEstacao, tdb().spec(), nomeB, p, porEstacao, std::ref(b), std::ref(erroB));
    // Both threads must have ended before their results are read.
    ta.join();
    tb.join();
    EXPECT_TRUE(erroA.isEmpty()) << qPrintable(erroA);
    EXPECT_TRUE(erroB.isEmpty()) << qPrintable(erroB);
    QStringList expected;
    // Expects 1|2, 3|4 and so on to 99|100. A number given twice or left out would make the sorted
    // list differ, whichever workstation made which weighing.
    for (int i = 1; i <= 2 * porEstacao; ++i)
        expected << QStringLiteral("%1|%2").arg(2 * i - 1).arg(2 * i);
    EXPECT_EQ(halves(1003), expected);
}

TEST_P(GerarTest, NumberingWaitsForTheWorkstationHoldingTheLot)
{
    if (!isPg())
        GTEST_SKIP() << "the server reports who waits on a lock; SQLite does not";
    // Another workstation holds the lot row and has not yet written its weighing.
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    Database b(outra);
    b.adoptHandle(outra);
    // The row lock taken below lasts until this transaction ends, so the transaction has to be
    // open first.
    b.startTransaction();
    Query lock(b);
    lock.setSql(QStringLiteral("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1003 FOR UPDATE"));
    lock.open();

    const rules::PesagemGerar p = pesagemDoLote1003(db());
    QVector<rules::PesagemGerada> feitas;
    QString erro;
    const QString nome = tdb().connectionName() + QStringLiteral("_ta");
    std::thread t(gerarEmOutraEstacao, tdb().spec(), nome, p, 1, std::ref(feitas), std::ref(erro));
    // Wait until the generation is blocked on the lot (the watchdog only guards against a hang).
    QElapsedTimer watchdog;
    watchdog.start();
    bool waiting = false;
    // Polls the server until some session of this database waits on a lock. Inserting earlier
    // could let the generation start after the commit, and the test would pass without any
    // waiting.
    while (!waiting && watchdog.elapsed() < 20000) {
        waiting = tdb()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND wait_event_type = 'Lock'"))
                      .toNumber()
            > 0;
        if (!waiting)
            QThread::msleep(10);
    }
    // The lock holder writes halves 50 and 51 while the other run is waiting. A run that had read
    // the highest number before waiting would miss them and start at 1.
    Query ins(b);
    ins.setSql(
        QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2) "
                       "VALUES (9001, 1003, 50, 51)"));
    ins.execSql();
    // Committing makes the row visible and releases the lot in one step, so the waiting run reads
    // 51 as the highest and continues with 52 and 53.
    b.commit();
    // Joined before the fatal check below: an early return with the thread still joinable would
    // end the process.
    t.join();
    b.releaseHandle();
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0].carcaca1, 52);
    EXPECT_EQ(feitas[0].carcaca2, 53);
}

TEST_P(GerarTest, WorkstationsFillingOneAddressNeverPassItsCapacity)
{
    // Three workstations, three lots, one collective address: each asks for more than is left.
    const double endereco = 2; // CÂMARA 01 - TRILHO 02, 40 positions
    const double posicoes = tdb()
                                .scalar(QStringLiteral("SELECT NUMERO_POSICOES FROM KARVO_MAT.ENDERECO_ALMOXARIFADO "
                                                       "WHERE ID_ENDERECO_ALMOXARIFADO = 2"))
                                .toNumber();
    // A weighing with this address on either half, or on both, counts as one piece.
    const auto enderecadas = [&] {
        return tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_ENDERECO_ALMOXARIFADO = 2 "
                                   "OR ID_ENDERECO_ALMOXARIFADO_B = 2"))
            .toNumber();
    };
    const double livres = posicoes - enderecadas();
    ASSERT_GT(livres, 10);
    // Each of the three asks for half of what is free, so together they ask for about one and a
    // half times the room. With 40 free, each asks for 20, which makes 60 requests for 40 places.
    const int porEstacao = int(livres / 2);
    // Three different lots, so holding a lot does not keep the workstations apart. The address is
    // the one thing they compete for.
    const double lotes[] = {1002, 1003, 1004};
    QVector<rules::PesagemGerada> feitas[3];
    QString erros[3];
    QString nomes[3];
    std::vector<std::thread> estacoes;
    for (int i = 0; i < 3; ++i) {
        // Built in this thread with its own connection, then copied into the new thread.
        rules::PesagemGerar p = pesagemDoLote1003(db());
        p.idLoteAbate = lotes[i];
        p.idEnderecoAlmoxarifado = endereco;
        nomes[i] = tdb().connectionName() + QStringLiteral("_e%1").arg(i);
        // The references point into fixed arrays, which do not move while the vector of threads
        // grows.
        estacoes.emplace_back(gerarEmOutraEstacao, tdb().spec(), nomes[i], p, porEstacao, std::ref(feitas[i]),
                              std::ref(erros[i]));
    }
    for (std::thread& t : estacoes)
        t.join();
    // Exactly full: more would mean that two workstations took the same place, fewer that one was
    // refused while there was still room.
    EXPECT_EQ(enderecadas(), posicoes);
    EXPECT_EQ(feitas[0].size() + feitas[1].size() + feitas[2].size(), livres);
    // Which workstation is refused depends on timing, so an error is allowed for each of them, but
    // it has to be the capacity message.
    for (const QString& e : erros) {
        if (!e.isEmpty()) {
            EXPECT_TRUE(e.contains(QStringLiteral("é do tipo Coletivo com Capacidade para"))) << qPrintable(e);
        }
    }
}

TEST_P(GerarTest, ARunStopsWhereAnAddressFillsWhateverBlockThatFallsIn)
{
    // Address 3 made single or given room for a number of weighings, then a run asks for more
    // (or fewer) than that: the weighings that fit are made, numbered without a gap, and the next
    // one is refused with the address check's own words.
    struct Caso {
        const char* tipo;
        int vagas; // free positions of a collective address
        int pedidas;
        int feitas;
        QString recusa; // empty: no refusal
    };
    const QString endereco = QStringLiteral("(CÂMARA 01 - TRILHO 03)");
    // The first case runs out of room after 130 of 150. The second has more room than it needs,
    // and the third fills the address exactly without a refusal. The single address takes one
    // weighing and refuses the second, whatever its number of positions says.
    const Caso casos[] = {
        {"C", 130, 150, 130,
         QStringLiteral("Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já "
                        "existem %2 Peças endereçadas!")},
        {"C", 250, 200, 200, {}},
        {"C", 100, 100, 100, {}},
        {"U", 0, 3, 1,
         QStringLiteral("Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!")},
    };
    // Each case gets a lot of its own, so its numbering starts from that lot's highest half and
    // not from an earlier case.
    const double lotes[] = {1002, 1003, 1004, 1007};
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        // Counts what the demo data and the earlier cases already put at the address. The capacity
        // is set to this plus vagas, so exactly vagas places are free.
        const double ocupadas
            = tdb()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE "
                                         "ID_ENDERECO_ALMOXARIFADO = 3 OR ID_ENDERECO_ALMOXARIFADO_B = 3"))
                  .toNumber();
        // A single address refuses once one carcass is there, so the weighings left by the earlier
        // cases are taken off it first.
        if (QLatin1String(c.tipo) == QLatin1String("U") && ocupadas > 0)
            tdb().exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO = NULL, "
                                      "ID_ENDERECO_ALMOXARIFADO_B = NULL WHERE ID_ENDERECO_ALMOXARIFADO = 3 OR "
                                      "ID_ENDERECO_ALMOXARIFADO_B = 3"));
        tdb().exec(QStringLiteral("UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET TIPO_ENDERECO = '%1', ALOCADO = 0, "
                                  "NUMERO_POSICOES = %2 WHERE ID_ENDERECO_ALMOXARIFADO = 3")
                       .arg(QLatin1String(c.tipo))
                       .arg(ocupadas + c.vagas));
        rules::PesagemGerar p = pesagemDoLote1003(db());
        p.idLoteAbate = lotes[i];
        p.idEnderecoAlmoxarifado = 3;
        p.idEnderecoAlmoxarifadoB = 3; // both halves there still count once
        const double antes = count(p.idLoteAbate);
        // Read before the run, as both the expected numbers and the count of completed records
        // start from it.
        const double ultima = rules::UltimaCarcacaLote(db(), p.idLoteAbate);
        QVector<rules::PesagemGerada> feitas;
        QString recusa;
        // The refusal arrives as an exception after the weighings that fit were stored, so feitas
        // and the table can be compared with the expected number afterwards.
        try {
            rules::GerarPesagensCarcaca(db(), p, c.pedidas, &feitas);
        } catch (const Error& e) {
            recusa = e.message();
        }
        const QString caso = QStringLiteral("%1 %2 of %3").arg(QLatin1String(c.tipo)).arg(c.pedidas).arg(c.vagas);
        // The first arg puts in the address and the second the capacity, which replaces %2 in both
        // places. The text for a single address has no %2, so the number changes nothing there.
        EXPECT_EQ(recusa, c.recusa.isEmpty() ? QString() : c.recusa.arg(endereco).arg(ocupadas + c.vagas))
            << qPrintable(caso);
        ASSERT_EQ(feitas.size(), c.feitas) << qPrintable(caso);
        EXPECT_EQ(count(p.idLoteAbate), antes + c.feitas) << qPrintable(caso);
        for (int k = 0; k < feitas.size(); ++k) {
            // With 8 as the highest number before the run, the weighings become 9|10, 11|12 and so
            // on. A gap or a restart inside a long run would show here.
            EXPECT_EQ(feitas[k].carcaca1, ultima + 2 * k + 1) << qPrintable(caso);
            EXPECT_EQ(feitas[k].carcaca2, ultima + 2 * k + 2) << qPrintable(caso);
        }
        // Every weighing made has its slaughter record completed with the run's values.
        EXPECT_EQ(
            tdb()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE R JOIN "
                                       "KARVO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
                                       "WHERE C.ID_LOTE_ABATE = %1 AND C.CARCACA1 > %2 AND R.ID_ESPECIE = 1 "
                                       "AND R.ID_ENDERECO_ALMOXARIFADO = 3 AND R.ID_ENDERECO_ALMOXARIFADO_B = 3 "
                                       "AND R.DATA_PESAGEM_BANDA_A IS NOT NULL")
                            .arg(p.idLoteAbate)
                            .arg(ultima))
                .toNumber(),
            c.feitas)
            << qPrintable(caso);
    }
}

// Supplies the engines for this fixture. Tests that need a feature of one engine ask isPg and
// branch or skip.
KARVO_INSTANTIATE_ENGINES(GerarTest);

} // namespace
