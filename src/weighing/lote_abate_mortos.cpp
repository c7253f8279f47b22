/*
 * Shows one lot's dead-animal counts and weights, and lets a save through only when the counts
 * agree with the weighings. preencherDaLista opens the lot and overwrites the fetched row with the
 * figures of the weighing list, so it has to run before a save; MainTableBeforePost relies on the
 * company and weighing count it leaves in that row. B_GravaClick refreshes the total, starts the
 * save and closes the dialog when the save returns normally. The before-post hook queries
 * Q_ValidaDados afresh and throws Abort on the first check that fails. vConfirmado carries the
 * outcome to whoever opened the dialog.
 */
#include "weighing/lote_abate_mortos.h"

#include "db/errors.h"
#include "db/regional.h"
#include "framework/messages.h"
#include "framework/silang.h"
#include "weighing/record_fields.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace karvo {

using campos::atribuir;

namespace {

// These two names serve both the edit bindings and the checks, so the value the operator sees is
// the one compared before posting.
const QString kViagem = QStringLiteral("QTDE_MORTOS_VIAGEM");
const QString kSequestro = QStringLiteral("QTDE_MORTOS_SEQUESTRO");
const QString kWeight = QStringLiteral("##,###,##0.00");

} // namespace

TF_LoteAbateQuantidadeMortos::TF_LoteAbateQuantidadeMortos(Database& db, QWidget* parent) : TF_DetailGrid5(db, parent)
{
    setObjectName(QStringLiteral("F_LoteAbateQuantidadeMortos"));

    m_lote = new Query(db, this);
    m_lote->setObjectName(QStringLiteral("MainTable"));
    // The columns selected as constant 0 exist to give the row fields that preencherDaLista can
    // fill; they have no source in this query. COALESCE also matters for the total, because in SQL
    // a null in either count would make the whole sum null: null and 3 give 3 here.
    m_lote->setSql(QStringList{
        QStringLiteral("SELECT L.ID_LOTE_ABATE,"),
        QStringLiteral("       COALESCE(L.QTDE_MORTOS_VIAGEM, 0) AS QTDE_MORTOS_VIAGEM,"),
        QStringLiteral("       COALESCE(L.QTDE_MORTOS_SEQUESTRO, 0) AS QTDE_MORTOS_SEQUESTRO,"),
        QStringLiteral(
            "       COALESCE(L.QTDE_MORTOS_VIAGEM, 0) + COALESCE(L.QTDE_MORTOS_SEQUESTRO, 0) AS TOTAL_MORTOS,"),
        QStringLiteral("       0 AS PESO_MORTOS_VIAGEM,"),
        QStringLiteral("       0 AS PESO_MORTOS_SEQUESTRO,"),
        QStringLiteral("       0 AS PESO_TOTAL_MORTOS,"),
        QStringLiteral("       0 AS CODIGO_EMPRESA,"),
        QStringLiteral("       0 AS QTDE_PESADAS"),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
    });
    // Gives the parameter a value from the start; abrirLote replaces it with the real lot before
    // opening.
    m_lote->bindNumber(QStringLiteral("ID_LOTE_ABATE"), 0);
    m_lote->setCachedUpdates(true);
    // Only the two counts go back; the dialog never adds or removes a lot.
    UPD_MainTable = std::make_shared<UpdateSql>();
    // Both counts are written together, including one the operator did not touch. As the query
    // reads null as 0, a lot whose count was null holds a number after a save. The total, the
    // weights, the company and the weighing count stay in the dialog's row and have no column in
    // this statement.
    UPD_MainTable->modifySql = {
        QStringLiteral("update KARVO_PEC.LOTE_ABATE"),
        QStringLiteral("   set QTDE_MORTOS_VIAGEM = :QTDE_MORTOS_VIAGEM,"),
        QStringLiteral("       QTDE_MORTOS_SEQUESTRO = :QTDE_MORTOS_SEQUESTRO"),
        QStringLiteral(" where ID_LOTE_ABATE = :OLD_ID_LOTE_ABATE"),
    };
    m_lote->setUpdateSql(UPD_MainTable);
    // The weight columns get their two-decimal mask here, after the open; the count fields are
    // left with their own format.
    m_lote->afterOpen = [](Query& q) {
        for (const char* f : {"PESO_MORTOS_VIAGEM", "PESO_MORTOS_SEQUESTRO", "PESO_TOTAL_MORTOS"})
            q.field(QLatin1String(f)).displayFormat = kWeight;
    };
    // The checks hang on the post itself and not on the button, so a post started some other way
    // meets the same rules.
    m_lote->beforePost = [this](Query& q) { MainTableBeforePost(q); };
    // MainTable and m_lote are the same object: a change made through one is seen through the
    // other.
    MainTable = m_lote;

    // Stays closed until a post is attempted, since both of its parameters come from the row being
    // saved.
    Q_ValidaDados = new Query(db, this);
    Q_ValidaDados->setObjectName(QStringLiteral("Q_ValidaDados"));
    // The subqueries sit in the select list of the parameter row, so a company without that row
    // yields no counts either. A destination that is null in PARAMETROS equals no weighing, and
    // its count comes out as 0. QTDE_RECEBIDA adds dead and live heads over all yards of the lot:
    // yards with 30 live and 1 dead, and 10 live and null dead, give 41.
    Q_ValidaDados->setSql(QStringList{
        QStringLiteral("SELECT P.TIPIFICACAO_MORTOS,"),
        QStringLiteral("       P.TIPIFICACAO_SEQUESTRO,"),
        QStringLiteral("       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("         WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral("           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) AS QTDE_MORTOS_SEQUESTRO,"),
        QStringLiteral("       (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("         WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral("           AND C.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) AS QTDE_MORTOS_VIAGEM,"),
        QStringLiteral(
            "       (SELECT COALESCE(SUM(COALESCE(LC.QUANTIDADE_MORTO, 0) + COALESCE(LC.QUANTIDADE, 0)), 0)"),
        QStringLiteral("          FROM KARVO_PEC.LOTE_ABATE_CURRAL LC"),
        QStringLiteral("         WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE) AS QTDE_RECEBIDA"),
        QStringLiteral("  FROM KARVO_PEC.PARAMETROS P"),
        QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
    });

    // Counts can only be checked and saved here, not created: no new record.
    B_Novo->hide();
    Novo1->setEnabled(false);

    // Row 0 holds the headings and column 0 the captions; counts go in row 1 and weights in row 2,
    // with transit, sequestration and total in columns 1 to 3. The stretch added after the grid
    // takes the spare height, which keeps the cells together at the top.
    auto* grid = new QGridLayout;
    ClientLayout->addLayout(grid);
    ClientLayout->addStretch();
    auto label = [&](const QString& name, const QString& text, int row, int column) {
        auto* l = new QLabel(text, ClientArea);
        l->setObjectName(name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Raised);
        l->setAlignment(Qt::AlignCenter);
        grid->addWidget(l, row, column);
        return l;
    };
    // Display cells for values the operator cannot type: the total and the three weights.
    auto cell = [&](const QString& name, int row, int column) {
        auto* t = new TDBText(name, ClientArea);
        t->setFrameShape(QFrame::Panel);
        t->setFrameShadow(QFrame::Sunken);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(t, row, column);
        return t;
    };
    lb_MortosViagem = label(QStringLiteral("lb_MortosViagem"), QStringLiteral("Mortos Viagem"), 0, 1);
    lb_MortosSequestro = label(QStringLiteral("lb_MortosSequestro"), QStringLiteral("Mortos Sequestro"), 0, 2);
    lb_TotalMortos = label(QStringLiteral("lb_TotalMortos"), QStringLiteral("Total Mortos"), 0, 3);
    lb_QuantidadeAnimais = label(QStringLiteral("lb_QuantidadeAnimais"), QStringLiteral("Quantidade Animais"), 1, 0);
    lb_Peso = label(QStringLiteral("lb_Peso"), QStringLiteral("Peso"), 2, 0);

    ed_QtdeMortosViagem = new ui::TDBEdit(QStringLiteral("ed_QtdeMortosViagem"), ClientArea);
    // The transit count is shown but cannot be corrected here. If it disagrees with the weighings
    // the save is refused until the data behind it changes.
    ed_QtdeMortosViagem->setReadOnly(true);
    ed_QtdeMortosViagem->setStyleSheet(QStringLiteral("QLineEdit { background: #d4d0c8; color: #404040; }"));
    ed_QtdeMortosSequestro = new ui::TDBEdit(QStringLiteral("ed_QtdeMortosSequestro"), ClientArea);
    // Whole numbers of animals only.
    ed_QtdeMortosSequestro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), ed_QtdeMortosSequestro));
    // Both edits refresh the total on exit, so it follows the row whichever of them is left. The
    // validator also accepts zero digits, which is why the total and the checks read the counts
    // with a fallback of 0.
    for (ui::TDBEdit* e : {ed_QtdeMortosViagem, ed_QtdeMortosSequestro}) {
        e->setAlignment(Qt::AlignRight);
        e->onExit = [this] { ed_QtdeMortosExit(); };
    }
    grid->addWidget(ed_QtdeMortosViagem, 1, 1);
    grid->addWidget(ed_QtdeMortosSequestro, 1, 2);
    tx_TotalMortos = cell(QStringLiteral("tx_TotalMortos"), 1, 3);
    tx_PesoMortosViagem = cell(QStringLiteral("tx_PesoMortosViagem"), 2, 1);
    tx_PesoMortosSequestro = cell(QStringLiteral("tx_PesoMortosSequestro"), 2, 2);
    tx_PesoTotalMortos = cell(QStringLiteral("tx_PesoTotalMortos"), 2, 3);

    ed_QtdeMortosViagem->bind(m_lote, kViagem);
    ed_QtdeMortosSequestro->bind(m_lote, kSequestro);
    tx_TotalMortos->bind(m_lote, QStringLiteral("TOTAL_MORTOS"));
    tx_PesoMortosViagem->bind(m_lote, QStringLiteral("PESO_MORTOS_VIAGEM"));
    tx_PesoMortosSequestro->bind(m_lote, QStringLiteral("PESO_MORTOS_SEQUESTRO"));
    tx_PesoTotalMortos->bind(m_lote, QStringLiteral("PESO_TOTAL_MORTOS"));

    ui::TsiLang* lang = siLang_F_DetailGrid5;
    // Captions are handed over as functions, so tr runs when siLang asks for the text and not once
    // at construction.
    lang->caption(this, [] { return tr("Quantidade Animais Mortos Lote"); });
    lang->caption(lb_MortosViagem, [] { return tr("Mortos Viagem"); });
    lang->caption(lb_MortosSequestro, [] { return tr("Mortos Sequestro"); });
    lang->caption(lb_TotalMortos, [] { return tr("Total Mortos"); });
    lang->caption(lb_QuantidadeAnimais, [] { return tr("Quantidade Animais"); });
    lang->caption(lb_Peso, [] { return tr("Peso"); });

    // The sequestration count is the one field the operator can edit, so tabbing starts there.
    FirstTabField = ed_QtdeMortosSequestro;
}

void TF_LoteAbateQuantidadeMortos::abrirLote(double p_IdLoteAbate)
{
    // The parameter takes effect when the query opens, so a lot already shown has to be closed
    // first for the new one to be fetched.
    m_lote->close();
    m_lote->bindNumber(QStringLiteral("ID_LOTE_ABATE"), p_IdLoteAbate);
    m_lote->open();
}

void TF_LoteAbateQuantidadeMortos::preencherDaLista(Query& lista, double codigoEmpresa)
{
    // The open comes first because it replaces the row: values set before it would be lost. The
    // row is then put in edit so that the fields can be filled.
    abrirLote(lista.value(QStringLiteral("ID_LOTE_ABATE")).toNumber());
    Query* m = MainTable;
    m->edit();
    const double viagem = lista.value(QStringLiteral("QUANTIDADE_MORTO")).toNumberOr(0);
    const double sequestro = lista.value(QStringLiteral("QUANTIDADE_MORTOS_SEQUESTRO")).toNumber();
    const double pesoViagem = lista.value(QStringLiteral("PESO_MORTOS_VIAGEM")).toNumber();
    const double pesoSequestro = lista.value(QStringLiteral("PESO_MORTOS_SEQUESTRO")).toNumber();
    m->forceValue(QStringLiteral("QTDE_MORTOS_VIAGEM"), Value(viagem));
    m->forceValue(QStringLiteral("QTDE_MORTOS_SEQUESTRO"), Value(sequestro));
    // The total fetched by the query was summed from the stored counts and no longer fits once the
    // list's counts replace them. With 2 and 1 stored and 2 and 3 in the list, it has to change
    // from 3 to 5.
    m->forceValue(QStringLiteral("TOTAL_MORTOS"), Value(viagem + sequestro));
    m->forceValue(QStringLiteral("PESO_MORTOS_VIAGEM"), Value(pesoViagem));
    m->forceValue(QStringLiteral("PESO_MORTOS_SEQUESTRO"), Value(pesoSequestro));
    m->forceValue(QStringLiteral("PESO_TOTAL_MORTOS"), Value(pesoViagem + pesoSequestro));
    // The last two values are not displayed; they feed the checks. With the company left at 0 the
    // parameter row would be looked up for company 0, and with the weighing count left at 0 the
    // comparison with the received heads could not refuse a lot with too many weighings.
    m->forceValue(QStringLiteral("CODIGO_EMPRESA"), Value(codigoEmpresa));
    m->forceValue(QStringLiteral("QTDE_PESADAS"), lista.value(QStringLiteral("QTDE_PESADAS")));
}

void TF_LoteAbateQuantidadeMortos::FormShow()
{
    TF_DetailGrid5::FormShow();
    // Cleared on each showing, so a dialog shown a second time does not report the previous save
    // as its own.
    vConfirmado = false;
    // isVisibleTo asks whether the edit would be visible once the dialog is, so the test does not
    // depend on the dialog already being on screen.
    if (ed_QtdeMortosSequestro->isEnabled() && ed_QtdeMortosSequestro->isVisibleTo(this))
        ed_QtdeMortosSequestro->setFocus();
}

void TF_LoteAbateQuantidadeMortos::ed_QtdeMortosExit()
{
    // An edit can lose the focus while no lot is open; there is then no row to total.
    if (!MainTable || !MainTable->isActive() || MainTable->isEmpty())
        return;
    Query& t = *MainTable;
    atribuir(t, QStringLiteral("TOTAL_MORTOS"),
             Value(t.value(kViagem).toNumberOr(0) + t.value(kSequestro).toNumberOr(0)));
}

void TF_LoteAbateQuantidadeMortos::B_GravaClick()
{
    // The pending input counts first, and the total on screen follows what is about to be saved
    // whichever control had the focus, also when the save is refused.
    ExecutaOnExit();
    // Repeats the exit handler explicitly, because clicking the button need not have moved the
    // focus out of a count. accept is reached only when Grava returns without throwing, so an
    // exception leaves the dialog open.
    ed_QtdeMortosExit();
    Grava();
    accept();
}

void TF_LoteAbateQuantidadeMortos::MainTableBeforePost(Query& q)
{
    vConfirmado = true;
    // Does not return: after the warning it throws, so the checks below can be written one after
    // another without else branches, and the operator sees one message per attempt.
    const auto recusa = [this](const QString& texto) {
        ui::showMessage(ui::MessageKind::Warning, texto, ui::Buttons::Ok, this);
        vConfirmado = false;
        throw Abort();
    };

    // Closed and opened again on each post, so that weighings recorded since the last attempt are
    // counted.
    Q_ValidaDados->close();
    Q_ValidaDados->bindNumber(QStringLiteral("ID_LOTE_ABATE"), q.value(QStringLiteral("ID_LOTE_ABATE")).toNumberOr(0));
    Q_ValidaDados->bindNumber(QStringLiteral("CODIGO_EMPRESA"),
                              q.value(QStringLiteral("CODIGO_EMPRESA")).toNumberOr(0));
    Q_ValidaDados->open();
    // Without the company's parameter row every column reads as not set.
    const auto valida = [this](const char* campo) {
        return Q_ValidaDados->isEmpty() ? 0.0 : Q_ValidaDados->value(QLatin1String(campo)).toNumberOr(0);
    };

    // Destinations are checked before counts. Without one, no weighing would match and the count
    // would be 0, so an entered 0 would agree with it and pass although nothing had been compared.
    if (valida("TIPIFICACAO_MORTOS") == 0)
        recusa(tr("Atenção! Não existe Destino parametrizado para Animais Mortos em Viagem nos Parametros de "
                  "Compra Gado! Verifique!"));
    if (valida("TIPIFICACAO_SEQUESTRO") == 0)
        recusa(tr("Atenção! Não existe Destino parametrizado para Animais Mortos em Sequestro nos Parametros de "
                  "Compra Gado! Verifique!"));
    // The entered number has to equal the weighings with the sequestration destination exactly: 2
    // entered against 3 weighed is refused, and so is 3 against 2.
    if (q.value(kSequestro).toNumberOr(0) != valida("QTDE_MORTOS_SEQUESTRO"))
        recusa(tr("Atenção! A quantidade de animais mortos em sequestro não confere com as pesagens "
                  "cadastradas para este Lote! Verifique!"));
    if (q.value(kViagem).toNumberOr(0) != valida("QTDE_MORTOS_VIAGEM"))
        recusa(tr("Atenção! A quantidade de animais mortos em Viagem não confere com as pesagens cadastradas "
                  "para este Lote! Verifique!"));
    // The weighings listed may equal the heads received but not exceed them: 40 weighed of 40
    // received passes, 41 of 40 is refused. The weighed figure is the one copied from the list
    // when the dialog was filled, while the received figure has just been queried.
    const double pesadas = q.value(QStringLiteral("QTDE_PESADAS")).toNumberOr(0);
    const double recebida = valida("QTDE_RECEBIDA");
    if (recebida < pesadas)
        recusa(tr("Operação não permitida! Quantidade de animais Pesadas(%1) ultrapassou a quantidade Recebida(%2)!")
                   .arg(regional::formatNumber(pesadas), regional::formatNumber(recebida)));
}

} // namespace karvo
