/*
 * Builds the form that edits the current row of the caller's query, and runs the checks made when
 * a field is left. The constructor creates the widgets, gives the code fields their check and
 * lookup, and binds everything to the query last. The exit handlers work on the row's values
 * rather than on the widgets, and write descriptions and rounded weights back into it. Leaving the
 * second weight goes furthest: it checks that half, adds both, looks up a class for the sum and
 * runs the class handler for its description. A refused species or weight shows a message and
 * throws Abort.
 */
#include "weighing/carcaca_pesagem_detalhe.h"

#include "db/errors.h"
#include "framework/messages.h"
#include "framework/code_field.h"
#include "framework/silang.h"
#include "server/classification.h"
#include "session/core/karvo_routines.h"
#include "weighing/record_fields.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace karvo {

using campos::atribuir;

namespace {

// Each name serves as a column of the list, and the species one also as the parameter name in the
// SQL below, so it must match the :ID_ESPECIE_GADO placeholder.
const QString kEspecie = QStringLiteral("ID_ESPECIE_GADO");
const QString kTipificacao = QStringLiteral("ID_TIPIFICACAO_GADO");
const QString kQualidade = QStringLiteral("ID_QUALIDADE_CARCACA");
const QString kClassificacao = QStringLiteral("ID_CLASSIFICACAO_PESAGEM");

} // namespace

// The code fields must exist before their edits, buttons and descriptions can be taken from them,
// and before ligarCampos, which dereferences every field.
TF_CarcacaPesagemDetalhe::TF_CarcacaPesagemDetalhe(Database& db, Query* lista, double codigoEmpresa, QWidget* parent)
    : TF_DetailGrid5(db, parent), CodigoEmpresa(codigoEmpresa)
{
    setObjectName(QStringLiteral("F_CarcacaPesagemDetalhe"));

    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    ClientLayout->addLayout(grid);
    ClientLayout->addStretch();

    // The helpers below capture row by reference, so a label and its field share a line until the
    // next ++row moves them all down.
    int row = 0;
    auto label = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text, ClientArea);
        l->setObjectName(name);
        grid->addWidget(l, row, 0);
        return l;
    };
    auto edit = [&](const QString& name, QLabel* l, bool readOnly) {
        auto* e = new ui::TDBEdit(name, ClientArea);
        e->setMaximumWidth(110);
        e->setAlignment(Qt::AlignRight);
        if (readOnly) {
            e->setReadOnly(true);
            // Shown for reference only: Enter and Tab pass over it.
            e->setFocusPolicy(Qt::ClickFocus);
        }
        l->setBuddy(e);
        grid->addWidget(e, row, 1);
        return e;
    };
    // A code field with its lookup button and description spans the three columns after the label.
    auto codigo = [&](const QString& sufixo, QLabel* l, bool emphasis, void (TF_CarcacaPesagemDetalhe::*saida)(),
                      ui::TDBCodeField*& campo) {
        // The suffix yields the three object names: Especie gives ed_Especie, bPesquisaEspecie and
        // tx_DescricaoEspecie. campo is a reference to the cp_ member, so this assignment also
        // sets the member.
        campo = new ui::TDBCodeField(QStringLiteral("ed_") + sufixo, QStringLiteral("bPesquisa") + sufixo,
                                     QStringLiteral("tx_Descricao") + sufixo, ClientArea);
        campo->edit()->setFixedWidth(110);
        // Only the species asks for emphasis; the other descriptions lose the style sheet the code
        // field gave them.
        if (!emphasis)
            campo->description()->setStyleSheet(QString());
        campo->setDatabase(&database());
        // saida is copied into the lambda because the check runs long after this helper has
        // returned.
        campo->check = [this, saida] { (this->*saida)(); };
        l->setBuddy(campo->edit());
        grid->addWidget(campo, row, 1, 1, 3);
    };

    lb_Especie = label(QStringLiteral("lb_Especie"), QStringLiteral("Espécie"));
    codigo(QStringLiteral("Especie"), lb_Especie, true, &TF_CarcacaPesagemDetalhe::ed_EspecieExit, cp_Especie);
    ++row;
    lb_Tipificacao = label(QStringLiteral("lb_Tipificacao"), QStringLiteral("Tipificação"));
    codigo(QStringLiteral("Tipificacao"), lb_Tipificacao, false, &TF_CarcacaPesagemDetalhe::ed_TipificacaoExit,
           cp_Tipificacao);
    ++row;
    lb_Qualidade = label(QStringLiteral("lb_Qualidade"), QStringLiteral("Qualidade"));
    codigo(QStringLiteral("Qualidade"), lb_Qualidade, false, &TF_CarcacaPesagemDetalhe::ed_QualidadeExit, cp_Qualidade);
    ++row;
    lb_Carcaca1 = label(QStringLiteral("lb_Carcaca1"), QStringLiteral("Carcaca1"));
    ed_Carcaca1 = edit(QStringLiteral("ed_Carcaca1"), lb_Carcaca1, true);
    ++row;
    lb_Peso1 = label(QStringLiteral("lb_Peso1"), QStringLiteral("Peso1"));
    ed_Peso1 = edit(QStringLiteral("ed_Peso1"), lb_Peso1, false);
    ++row;
    lb_Carcaca2 = label(QStringLiteral("lb_Carcaca2"), QStringLiteral("Carcaça2"));
    ed_Carcaca2 = edit(QStringLiteral("ed_Carcaca2"), lb_Carcaca2, true);
    ++row;
    lb_Peso2 = label(QStringLiteral("lb_Peso2"), QStringLiteral("Peso2"));
    ed_Peso2 = edit(QStringLiteral("ed_Peso2"), lb_Peso2, false);
    ++row;
    lb_Classificacao = label(QStringLiteral("lb_Classificacao"), QStringLiteral("Classificação"));
    codigo(QStringLiteral("Classificacao"), lb_Classificacao, false, &TF_CarcacaPesagemDetalhe::ed_ClassificacaoExit,
           cp_Classificacao);

    // These members only name widgets inside the code fields; they are null until the codigo calls
    // above have run.
    ed_Especie = cp_Especie->edit();
    ed_Tipificacao = cp_Tipificacao->edit();
    ed_Qualidade = cp_Qualidade->edit();
    ed_Classificacao = cp_Classificacao->edit();
    bPesquisaEspecie = cp_Especie->button();
    bPesquisaTipificacao = cp_Tipificacao->button();
    bPesquisaQualidade = cp_Qualidade->button();
    bPesquisaClassificacao = cp_Classificacao->button();
    tx_DescricaoEspecie = cp_Especie->description();
    tx_DescricaoTipificacao = cp_Tipificacao->description();
    tx_DescricaoQualidade = cp_Qualidade->description();
    tx_DescricaoClassificacao = cp_Classificacao->description();

    // Code fields get their exit check through codigo; the two weights are plain edits and need
    // theirs set here. The carcass numbers are read-only and have none.
    ed_Peso1->onExit = [this] { ed_Peso1Exit(); };
    ed_Peso2->onExit = [this] { ed_Peso2Exit(); };

    // Takes an SQL text and returns the callable that builds the lookup. The text is copied into
    // that callable, which is called after the constructor has ended.
    const auto listaFixa = [](const QString& sql) { return [sql] { return ui::TDBCodeField::Lookup{sql, {}, 1}; }; };
    // Offers active species only, in line with ed_EspecieExit, which refuses an inactive code
    // typed by hand.
    cp_Especie->lookup = listaFixa(QStringLiteral("SELECT ID_ESPECIE_GADO AS \"Código\", DESCRICAO AS \"Descrição\" "
                                                  "FROM KARVO_PEC.ESPECIE_GADO WHERE ATIVO = 1"));
    cp_Tipificacao->lookup
        = listaFixa(QStringLiteral("SELECT ID_TIPIFICACAO_GADO AS \"Código\", DESCRICAO AS \"Descrição\" "
                                   "FROM KARVO_PEC.TIPIFICACAO_GADO"));
    cp_Qualidade->lookup
        = listaFixa(QStringLiteral("SELECT ID_QUALIDADE_CARCACA AS \"Código\", DESCRICAO AS \"Descrição\" "
                                   "FROM KARVO_PEC.QUALIDADE_CARCACA"));
    // The classes of the record's species, read when the list opens.
    cp_Classificacao->lookup = [this] {
        ui::TDBCodeField::Lookup l{
            QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM AS \"Código\", DESCRICAO AS \"Descrição\" "
                           "FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"),
            {},
            1};
        // The constructor's parameter hides the method of the same name, hence this->. Going
        // through the method reads whichever list is current when the lookup opens; a row without
        // a species binds 0.
        l.params.set(kEspecie, Value(this->lista().value(kEspecie).toNumberOr(0)));
        return l;
    };

    ui::TsiLang* lang = siLang_F_DetailGrid5;
    lang->caption(this, [] { return tr("Detalhes Carcaça Pesagem"); });
    lang->caption(lb_Especie, [] { return tr("Espécie"); });
    lang->caption(lb_Tipificacao, [] { return tr("Tipificação"); });
    lang->caption(lb_Qualidade, [] { return tr("Qualidade"); });
    lang->caption(lb_Carcaca1, [] { return tr("Carcaca1"); });
    lang->caption(lb_Peso1, [] { return tr("Peso1"); });
    lang->caption(lb_Carcaca2, [] { return tr("Carcaça2"); });
    lang->caption(lb_Peso2, [] { return tr("Peso2"); });
    lang->caption(lb_Classificacao, [] { return tr("Classificação"); });
    const ui::Texts dica = [] { return tr("Pesquisar (F3)"); };
    for (ui::TSpeedButton* b : {bPesquisaEspecie, bPesquisaTipificacao, bPesquisaQualidade, bPesquisaClassificacao})
        lang->hint(b, dica);

    FirstTabField = ed_Especie;
    // Both MainTable and m_ligada end up on this query, so FormShow binds again only if MainTable
    // is later replaced.
    MainTable = lista;
    ligarCampos(lista);
}

TF_CarcacaPesagemDetalhe::~TF_CarcacaPesagemDetalhe() = default;

// Binds every field and remembers the query bound. A field added to the dialog must be added here
// too, or it would stay on the old query when FormShow switches lists.
void TF_CarcacaPesagemDetalhe::ligarCampos(Query* lista)
{
    m_ligada = lista;
    cp_Especie->bind(lista, kEspecie, QStringLiteral("DESCRICAO_ESPECIE"));
    cp_Tipificacao->bind(lista, kTipificacao, QStringLiteral("DESCRICAO_TIPIFICACAO"));
    cp_Qualidade->bind(lista, kQualidade, QStringLiteral("DESCRICAO_QUALIDADE"));
    cp_Classificacao->bind(lista, kClassificacao, QStringLiteral("DESCRICAO_CLASSIFICACAO"));
    ed_Carcaca1->bind(lista, QStringLiteral("CARCACA1"));
    ed_Peso1->bind(lista, QStringLiteral("PESO1"));
    ed_Carcaca2->bind(lista, QStringLiteral("CARCACA2"));
    ed_Peso2->bind(lista, QStringLiteral("PESO2"));
}

// Gives the handlers a reference they can use without a null test: with no list it throws an Error
// instead.
Query& TF_CarcacaPesagemDetalhe::lista()
{
    if (!MainTable)
        throw Error(tr("Detalhes Carcaça Pesagem sem a lista de pesagens"));
    return *MainTable;
}

// Rebinding comes first because the read-only step asks each edit for its field name, which comes
// from the binding.
void TF_CarcacaPesagemDetalhe::FormShow()
{
    // The list handed to an entry is the one the fields edit.
    if (MainTable && MainTable.data() != m_ligada)
        ligarCampos(MainTable);
    // The weights of an imported lot are read-only in the list, and so they are here.
    if (MainTable && MainTable->isActive()) {
        // The flag is set both ways, so a dialog shown again for an editable list gets its weights
        // unlocked. conferirPeso relies on it to leave locked weights alone.
        for (ui::TDBEdit* e : {ed_Peso1, ed_Peso2})
            e->setReadOnly(MainTable->hasField(e->fieldName()) && MainTable->field(e->fieldName()).readOnly);
    }
    TF_DetailGrid5::FormShow();
}

// An empty or zero code is accepted and just clears the description, without a query. Any other
// code must belong to an active species.
void TF_CarcacaPesagemDetalhe::ed_EspecieExit()
{
    Query& t = lista();
    const double especie = t.value(kEspecie).toNumberOr(0);
    if (especie == 0) {
        atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value::null());
        return;
    }
    Query q(database());
    // A null ATIVO is read as 0, so such a species is refused like one marked inactive.
    q.add(QStringLiteral("SELECT DESCRICAO, COALESCE(ATIVO, 0) AS ATIVO"));
    q.add(QStringLiteral("  FROM KARVO_PEC.ESPECIE_GADO"));
    q.add(QStringLiteral(" WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"));
    q.bindNumber(kEspecie, especie);
    q.open();
    // A code without a species reads as inactive, with an empty description.
    const QString descricao = q.isEmpty() ? QString() : q.value(QStringLiteral("DESCRICAO")).toText();
    const double ativo = q.isEmpty() ? 0 : q.value(QStringLiteral("ATIVO")).toNumberOr(0);
    if (ativo == 0) {
        ui::showMessage(ui::MessageKind::Information,
                        tr("Atenção! Esta espécie %1 está inativado no sistema!").arg(descricao), ui::Buttons::Ok,
                        this);
        // The refused code stays in the row and only its description is cleared. Focus goes back
        // before the throw, since nothing after it runs.
        atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value::null());
        cp_Especie->focusBack();
        throw Abort();
    }
    atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value(descricao));
}

namespace {

// The description of the row whose key column holds the record's code; null without a code or
// without such a row.
Value descricaoDoCodigo(Database& db, Query& t, const QString& tabela, const QString& chave)
{
    // The same name is used for the list's column and for the table's key, which is why one
    // argument serves both reads.
    const Value codigo = t.value(chave);
    if (codigo.isEmpty())
        return Value::null();
    return session::BuscaValor(db, tabela, QStringLiteral("Descricao"), chave, QString(), codigo);
}

} // namespace

// Unlike the species check this refuses nothing: a code not found only leaves the description
// null.
void TF_CarcacaPesagemDetalhe::ed_TipificacaoExit()
{
    Query& t = lista();
    atribuir(t, QStringLiteral("DESCRICAO_TIPIFICACAO"),
             descricaoDoCodigo(database(), t, QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"), kTipificacao));
}

void TF_CarcacaPesagemDetalhe::ed_QualidadeExit()
{
    Query& t = lista();
    atribuir(t, QStringLiteral("DESCRICAO_QUALIDADE"),
             descricaoDoCodigo(database(), t, QStringLiteral("KARVO_PEC.QUALIDADE_CARCACA"), kQualidade));
}

// Runs when the class field is left and also at the end of ed_Peso2Exit, once that has written a
// class.
void TF_CarcacaPesagemDetalhe::ed_ClassificacaoExit()
{
    Query& t = lista();
    atribuir(t, QStringLiteral("DESCRICAO_CLASSIFICACAO"),
             descricaoDoCodigo(database(), t, QStringLiteral("KARVO_PEC.CLASSIFICACAO_PESAGEM"), kClassificacao));
}

// Reads the half from the row and returns it unchanged if the edit is read-only, before any check,
// so a locked weight is neither refused nor rounded. Otherwise a refusal stops the caller through
// Abort.
double TF_CarcacaPesagemDetalhe::conferirPeso(ui::TDBEdit* campo, const QString& banda)
{
    Query& t = lista();
    const double peso = t.value(campo->fieldName()).toNumberOr(0);
    if (campo->isReadOnly())
        return peso; // shown only: what is stored stays as it is
    const QString recusa = server::recusaPesoBanda(peso, banda);
    if (!recusa.isEmpty()) {
        ui::showMessage(ui::MessageKind::Warning, recusa, ui::Buttons::Ok, this);
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
        throw Abort();
    }
    const double arredondado = server::arredondarPeso(peso);
    // A weight that is already rounded is not assigned to the row again.
    if (arredondado != peso)
        atribuir(t, campo->fieldName(), Value(arredondado));
    return arredondado;
}

// Checks and rounds only; the class is looked up when the second weight is left.
void TF_CarcacaPesagemDetalhe::ed_Peso1Exit()
{
    conferirPeso(ed_Peso1, QStringLiteral("A"));
}

// The first half is read from the row and rounded again here, as a read-only one may be stored
// unrounded. The sum is rounded too, because adding doubles can leave a tiny remainder: 120.10 and
// 118.25 must look up exactly 238.35.
void TF_CarcacaPesagemDetalhe::ed_Peso2Exit()
{
    Query& t = lista();
    const double especie = t.value(kEspecie).toNumberOr(0);
    const double peso2 = conferirPeso(ed_Peso2, QStringLiteral("B"));
    const double peso
        = server::arredondarPeso(server::arredondarPeso(t.value(QStringLiteral("PESO1")).toNumberOr(0)) + peso2);
    // Neither the company nor the discount: this class only fills the field until the list's post
    // classifies the row for the selected company.
    Query q(database());
    q.add(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM"));
    q.add(QStringLiteral("  FROM KARVO_PEC.CLASSIFICACAO_PESAGEM"));
    q.add(QStringLiteral(" WHERE ID_ESPECIE_GADO = :ID_ESPECIE_GADO"));
    // Both limits are inclusive. The cast makes the comparison decimal, so 238.35 is compared as
    // 238.3500.
    q.add(QStringLiteral("   AND ROUND(CAST(:PESO AS NUMERIC(15,4)), 4) BETWEEN PESO_INICIAL AND PESO_FINAL"));
    q.add(QStringLiteral("   AND ATIVO = 1"));
    q.bindNumber(kEspecie, especie);
    q.bindNumber(QStringLiteral("PESO"), peso);
    q.open();
    // No matching range gives class 0 rather than null, replacing whatever class the row had
    // before.
    const Value classe = q.isEmpty() || q.value(0).isEmpty() ? Value(0.0) : q.value(0);
    atribuir(t, kClassificacao, classe);
    // The class field itself is not being left here, so its handler is called directly; otherwise
    // the old description would stay beside the new code.
    ed_ClassificacaoExit();
}

// This and the next three methods go through the code field, so the list they open is the one set
// as its lookup in the constructor.
void TF_CarcacaPesagemDetalhe::bPesquisaEspecieClick()
{
    cp_Especie->lookupClick();
}

void TF_CarcacaPesagemDetalhe::bPesquisaTipificacaoClick()
{
    cp_Tipificacao->lookupClick();
}

void TF_CarcacaPesagemDetalhe::bPesquisaQualidadeClick()
{
    cp_Qualidade->lookupClick();
}

void TF_CarcacaPesagemDetalhe::bPesquisaClassificacaoClick()
{
    cp_Classificacao->lookupClick();
}

} // namespace karvo
