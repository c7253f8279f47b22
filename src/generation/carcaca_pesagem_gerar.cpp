/*
 * Builds the dialog that creates a batch of carcass weighings with no weight for the lot on the
 * weighing screen, and runs the batch. Leaving a code field looks up its description; the lookup
 * button or F3 picks a code from a list and then runs that same leave check. The checks other than
 * the gender's end in AtualizaCampos, which stops on an unregistered workstation and otherwise
 * sets whether Ok is enabled and the band B fields show. Ok checks lot, quantity and addresses,
 * saves the weighing times, then writes the batch in one transaction. Lot, parameters and
 * connection come from the weighing screen, which is refreshed afterwards.
 */
#include "generation/carcaca_pesagem_gerar.h"

#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"
#include "db/scope.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "framework/silang.h"
#include "rules/enderecos.h"
#include "rules/lote_abate.h"
#include "rules/lote_pesagem.h"
#include "server/classification.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

#include <QDateTimeEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>


#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace karvo {

namespace {

const QString kNavy = QStringLiteral("font-weight: bold; color: navy;");

} // namespace

// ---- the dialog ------------------------------------------------------------------------------------

TF_CarcacaPesagemGerar::TF_CarcacaPesagemGerar(LotePesagem& tela, QWidget* parent)
    : ui::TF_Single_Form5(parent ? parent : tela.janela()), m_tela(tela), m_db(tela.database())
{
    setObjectName(QStringLiteral("F_CarcacaPesagemGerar"));
    siLang->caption(this, [] { return tr("Carcaça Pesagem - Gerar"); });
    // The station name is read once and kept, so the name AtualizaCampos looks for among the
    // registered stations is the same one gerar puts on the weighings.
    m_estacao = session::NomeEstacao();
    montarTela();
}

TF_CarcacaPesagemGerar::~TF_CarcacaPesagemGerar() = default;

// Creates the widgets row by row, sets the two captions that depend on the band setting, and last
// wires fields to checks and lookups. The wiring has to come last because its table copies the
// widget pointers, which must be set by then.
void TF_CarcacaPesagemGerar::montarTela()
{
    SpeedButton6 = new ui::TSpeedButton(QStringLiteral("SpeedButton6"), QStringLiteral("&Ok"),
                                        ui::glyph(QStringLiteral("ok")), ToolBar1);
    ToolBarRow->insertWidget(ToolBarRow->count() - 1, SpeedButton6); // before the stretch
    SpeedButton6->handler = [this] { SpeedButton6Click(); };
    siLang->caption(SpeedButton6, [] { return tr("&Ok"); });
    siLang->hint(SpeedButton6, [] { return tr("Gerar as carcaças"); });

    auto* grid = new QGridLayout;
    // Column 0 holds the caption, 1 the field, 2 the lookup button and 3 the description. Only
    // column 3 stretches, so a long description gets the spare width and the fields stay aligned.
    grid->setColumnStretch(3, 1);
    ClientLayout->addLayout(grid);
    ClientLayout->addStretch();
    // The helpers below capture this counter by reference. cabecalho moves it on by itself;
    // legenda, campo, botao and descricao all write to the current row, so the caller adds 1 once
    // a row is complete.
    int row = 0;

    // Lot header, from the weighing screen.
    auto cabecalho = [&](const QString& nome, const ui::Texts& titulo, const QString& valor) {
        auto* t = new QLabel(ClientArea);
        t->setObjectName(nome + QStringLiteral("Titulo"));
        t->setStyleSheet(kNavy);
        siLang->caption(t, titulo);
        auto* v = new QLabel(valor, ClientArea);
        v->setObjectName(nome);
        v->setStyleSheet(kNavy);
        v->setProperty("karvoDado", true); // the lot's own values, never translated
        grid->addWidget(t, row, 0);
        // The value spans columns 1 to 3, since a header row has neither field nor button.
        grid->addWidget(v, row, 1, 1, 3);
        ++row;
        return v;
    };
    // The header is filled from the lot as it stands while the dialog is being built; an invalid
    // date or an empty sequence gives an empty label.
    const rules::LoteAbate& lote = m_tela.loteAbate();
    lblDataAbate = cabecalho(
        QStringLiteral("lblDataAbate"), [] { return tr("Data Abate"); },
        lote.data.isValid() ? regional::formatDate(lote.data.date()) : QString());
    lblLote = cabecalho(
        QStringLiteral("lblLote"), [] { return tr("Lote"); },
        lote.sequencia.isEmpty() ? QString() : lote.sequencia.toText());
    lblPecuarista = cabecalho(
        QStringLiteral("lblPecuarista"), [] { return tr("Pecuarista"); }, lote.nomePecuarista);

    // A null `t` creates the label without a caption. It is used for the destination and the
    // address, whose text legendasBanda sets according to the band setting.
    auto legenda = [&](const QString& nome, const ui::Texts* t) {
        auto* l = new QLabel(ClientArea);
        l->setObjectName(nome);
        if (t)
            siLang->caption(l, *t);
        grid->addWidget(l, row, 0);
        return l;
    };
    // Codes and the quantity are whole numbers, hence no decimals and no thousands separator. An
    // empty field reads as 0, which the checks in this dialog take as "not filled in".
    auto campo = [&](const QString& nome, QLabel* l) {
        auto* e = new TNumEdit(ClientArea);
        e->setObjectName(nome);
        e->setDecimals(0);
        e->setShowSeparator(false);
        e->setAlignment(Qt::AlignRight);
        e->clear(); // 0 shows as empty
        e->setMaximumWidth(110);
        // The buddy link lets a mnemonic in the caption move the focus to this field.
        l->setBuddy(e);
        grid->addWidget(e, row, 1);
        return e;
    };
    // The button is created without a handler; the wiring table at the end of montarTela supplies
    // it.
    auto botao = [&](const QString& nome) {
        auto* b = new ui::TSpeedButton(nome, QString(), ui::glyph(QStringLiteral("lookup")), ClientArea);
        b->setToolButtonStyle(Qt::ToolButtonIconOnly);
        b->setMinimumSize(24, 22);
        siLang->hint(b, [] { return tr("Pesquisar (F3)"); });
        grid->addWidget(b, row, 2);
        return b;
    };
    // `inicial` is the text shown while there is no code: "-" for the occurrence and the
    // addresses, empty for the others. The leave checks of those "-" fields put the same text back
    // when the code is 0.
    auto descricao = [&](const QString& nome, const QString& inicial) {
        auto* d = new QLabel(inicial, ClientArea);
        d->setObjectName(nome);
        d->setProperty("karvoDado", true); // the description as stored
        grid->addWidget(d, row, 3);
        return d;
    };

    const ui::Texts tGenero = [] { return tr("Gênero"); };
    const ui::Texts tQuantidade = [] { return tr("Quantidade de Cabeças"); };
    const ui::Texts tDestinoB = [] { return tr("Destino B"); };
    const ui::Texts tTipificacao = [] { return tr("Tipificação"); };
    const ui::Texts tQualidade = [] { return tr("Qualidade"); };
    const ui::Texts tOcorrencia = [] { return tr("Ocorrência"); };
    const ui::Texts tEnderecoB = [] { return tr("Endereço Banda B"); };

    QLabel* l = legenda(QStringLiteral("lblGenero"), &tGenero);
    NumEdit2 = campo(QStringLiteral("NumEdit2"), l);
    SpeedButton2 = botao(QStringLiteral("SpeedButton2"));
    Label8 = descricao(QStringLiteral("Label8"), QString());
    ++row;
    l = legenda(QStringLiteral("lblQuantidade"), &tQuantidade);
    NumEdit3 = campo(QStringLiteral("NumEdit3"), l);
    ++row;
    lblDestino = legenda(QStringLiteral("lblDestino"), nullptr);
    NumEdit4 = campo(QStringLiteral("NumEdit4"), lblDestino);
    SpeedButton4 = botao(QStringLiteral("SpeedButton4"));
    Label10 = descricao(QStringLiteral("Label10"), QString());
    ++row;
    lblDestinoB = legenda(QStringLiteral("lblDestinoB"), &tDestinoB);
    edtTipificacaoB = campo(QStringLiteral("edtTipificacaoB"), lblDestinoB);
    btnTipificacaoB = botao(QStringLiteral("btnTipificacaoB"));
    lblTipificacaoB = descricao(QStringLiteral("lblTipificacaoB"), QString());
    ++row;
    l = legenda(QStringLiteral("lblTipificacao"), &tTipificacao);
    NumEdit6 = campo(QStringLiteral("NumEdit6"), l);
    b_Tipificacao = botao(QStringLiteral("b_Tipificacao"));
    Label17 = descricao(QStringLiteral("Label17"), QString());
    ++row;
    l = legenda(QStringLiteral("lblQualidade"), &tQualidade);
    NumEdit5 = campo(QStringLiteral("NumEdit5"), l);
    SpeedButton5 = botao(QStringLiteral("SpeedButton5"));
    Label11 = descricao(QStringLiteral("Label11"), QString());
    ++row;
    l = legenda(QStringLiteral("lblOcorrenciaTitulo"), &tOcorrencia);
    NumEdtOcorrencia = campo(QStringLiteral("NumEdtOcorrencia"), l);
    bOcorrencia = botao(QStringLiteral("bOcorrencia"));
    lblOcorrencia = descricao(QStringLiteral("lblOcorrencia"), QStringLiteral("-"));
    ++row;
    lblEndereco = legenda(QStringLiteral("lblEndereco"), nullptr);
    NumEdit7 = campo(QStringLiteral("NumEdit7"), lblEndereco);
    b_Enderecamento = botao(QStringLiteral("b_Enderecamento"));
    Label19 = descricao(QStringLiteral("Label19"), QStringLiteral("-"));
    ++row;
    lblEnderecoB = legenda(QStringLiteral("lblEnderecoB"), &tEnderecoB);
    edtEnderecoB = campo(QStringLiteral("edtEnderecoB"), lblEnderecoB);
    btnEnderecoB = botao(QStringLiteral("btnEnderecoB"));
    txtEnderecoB = descricao(QStringLiteral("txtEnderecoB"), QStringLiteral("-"));

    // Gives the two labels created without a caption their first text. The connection below
    // repeats it on a language change, because these labels were never handed to siLang.
    legendasBanda();
    connect(&ui::LanguageDispatcher::instance(), &ui::LanguageDispatcher::languageChanged, this,
            [this] { legendasBanda(); });

    // Leaving a field runs its check; F3 in a code field presses its lookup button.
    const struct {
        TNumEdit* campo;
        void (TF_CarcacaPesagemGerar::*saida)();
        ui::TSpeedButton* botao;
        void (TF_CarcacaPesagemGerar::*pesquisa)();
    } ligacoes[] = {
        {NumEdit2, &TF_CarcacaPesagemGerar::NumEdit2Exit, SpeedButton2, &TF_CarcacaPesagemGerar::SpeedButton2Click},
        {NumEdit3, &TF_CarcacaPesagemGerar::NumEdit3Exit, nullptr, nullptr},
        {NumEdit4, &TF_CarcacaPesagemGerar::NumEdit4Exit, SpeedButton4, &TF_CarcacaPesagemGerar::SpeedButton4Click},
        {edtTipificacaoB, &TF_CarcacaPesagemGerar::edtTipificacaoBExit, btnTipificacaoB,
         &TF_CarcacaPesagemGerar::btnTipificacaoBClick},
        {NumEdit6, &TF_CarcacaPesagemGerar::NumEdit6Exit, b_Tipificacao, &TF_CarcacaPesagemGerar::b_TipificacaoClick},
        {NumEdit5, &TF_CarcacaPesagemGerar::NumEdit5Exit, SpeedButton5, &TF_CarcacaPesagemGerar::SpeedButton5Click},
        {NumEdtOcorrencia, &TF_CarcacaPesagemGerar::NumEdtOcorrenciaExit, bOcorrencia,
         &TF_CarcacaPesagemGerar::bOcorrenciaClick},
        {NumEdit7, &TF_CarcacaPesagemGerar::NumEdit7Exit, b_Enderecamento,
         &TF_CarcacaPesagemGerar::b_EnderecamentoClick},
        {edtEnderecoB, &TF_CarcacaPesagemGerar::edtEnderecoBExit, btnEnderecoB,
         &TF_CarcacaPesagemGerar::btnEnderecoBClick},
    };
    // The table is local to montarTela while the connected lambdas live on, so the member pointers
    // and the button are copied into locals and captured by value. Capturing `c` by reference
    // would leave them pointing at a destroyed array.
    for (const auto& c : ligacoes) {
        const auto saida = c.saida;
        // The checks throw Abort to stop, and an exception must not escape a slot into Qt's event
        // loop, so the call is wrapped in guarded.
        connect(c.campo, &TNumEdit::exited, this, ui::guarded([this, saida] { (this->*saida)(); }));
        // The quantity has no list to pick from, so its row has a null button and gets neither a
        // click handler nor F3.
        if (!c.botao)
            continue;
        const auto pesquisa = c.pesquisa;
        // No guard is needed here: the button runs its handler through runHandler, which is
        // guarded.
        c.botao->handler = [this, pesquisa] { (this->*pesquisa)(); };
        ui::TSpeedButton* botao = c.botao;
        connect(c.campo, &TNumEdit::keyDown, this, [botao](QKeyEvent* e) {
            // Only a plain F3 counts; with Shift, Ctrl or Alt the key keeps its usual meaning. The
            // event is accepted so that it does not also travel up to the parent widgets.
            if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
                e->accept();
                botao->runHandler();
            }
        });
    }

    resize(620, 420);
    NumEdit2->setFocus();
}

double TF_CarcacaPesagemGerar::utilizaBanda() const
{
    // Reads the setting from the screen's parameters at each call. m_bandaB is the copy taken at
    // the last AtualizaCampos, and the captions go by that copy.
    return m_tela.parametros().utilizaDesclassificacaoBanda;
}

void TF_CarcacaPesagemGerar::legendasBanda()
{
    // These two captions follow the company's setting as well as the language, so they are not
    // left to the translation component.
    lblDestino->setText(m_bandaB ? tr("Destino A") : tr("Destino"));
    lblEndereco->setText(m_bandaB ? tr("Endereço Banda A") : tr("Endereço"));
}

void TF_CarcacaPesagemGerar::AtualizaCampos()
{
    {
        // The inner block closes the query before the fields are touched. The station must have a
        // row for the selected company in parametro_balanca.
        Query q(m_db);
        q.add(QStringLiteral("SELECT * "));
        q.add(QStringLiteral("  FROM karvo_pcp.parametro_balanca p "));
        q.add(QStringLiteral(" WHERE p.codigo_empresa = :codigo_empresa "));
        q.add(QStringLiteral("   AND p.estacao        = :estacao  "));
        q.bindNumber(QStringLiteral("codigo_empresa"), m_tela.empresaSelecionada());
        q.bindText(QStringLiteral("estacao"), m_estacao);
        q.open();
        if (q.isEmpty()) {
            ui::showMessage(ui::MessageKind::Warning,
                            tr("Atenção!\rEstação de Trabalho não cadastrada. \n\r"
                               "Realize o cadastro da Estação antes de prosseguir!"),
                            ui::Buttons::Ok, this, tr("Atenção"));
            // Leaves before the button and the band fields are updated, so they keep their former
            // state. When called from the Ok click, this also stops the run before anything is
            // written.
            throw Abort();
        }
    }

    // Ok needs a lot, gender, quantity, destination, quality and typification. With quality 3 it
    // can be enabled; once quality is emptied it reads 0 and the next call disables Ok. The
    // addresses are left out because the click checks them with a message of its own, and the
    // occurrence because it may stay empty.
    SpeedButton6->setEnabled(m_tela.lote() != 0 && NumEdit2->value() != 0 && NumEdit3->value() != 0
                             && NumEdit4->value() != 0 && NumEdit5->value() != 0 && NumEdit6->value() != 0);

    // Must be set before legendasBanda runs below, which chooses "Destino A" or "Destino" from it.
    m_bandaB = utilizaBanda() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{lblDestinoB, edtTipificacaoB, btnTipificacaoB, lblTipificacaoB,
                                                      lblEnderecoB, edtEnderecoB, btnEnderecoB, txtEnderecoB})
        w->setVisible(m_bandaB);
    legendasBanda();
}

// ---- leave checks ----------------------------------------------------------------------------------

void TF_CarcacaPesagemGerar::NumEdit2Exit()
{
    // Unlike the other codes, a gender that is unknown or inactive stops the check with Abort, so
    // Verifica_Parametros runs only for an active gender or an empty field.
    if (NumEdit2->value() != 0) {
        Query q(m_db);
        q.add(QStringLiteral("select descricao, ativo                "));
        q.add(QStringLiteral(" from karvo_pec.especie_gado           "));
        q.add(QStringLiteral("where id_especie_gado =:id_especie_gado"));
        q.bindNumber(QStringLiteral("id_especie_gado"), NumEdit2->value());
        q.open();
        // A code without a row reads as inactive, with an empty description.
        const QString descricao = q.isEmpty() ? QString() : q.value(QStringLiteral("DESCRICAO")).toText();
        const double ativo = q.isEmpty() ? 0 : q.value(QStringLiteral("ATIVO")).toNumberOr(0);
        if (ativo == 0) {
            ui::showMessage(ui::MessageKind::Information,
                            tr("Atenção! Este gênero %1 está inativado no sistema!").arg(descricao), ui::Buttons::Ok,
                            this);
            Label8->clear();
            // The focus goes back only if the field can take it; setFocus has no use on a disabled
            // or hidden field.
            if (NumEdit2->isEnabled() && NumEdit2->isVisible())
                NumEdit2->setFocus();
            throw Abort();
        }
        Label8->setText(descricao);
    } else {
        Label8->clear();
    }
    m_tela.Verifica_Parametros();
}

void TF_CarcacaPesagemGerar::NumEdit3Exit()
{
    AtualizaCampos();
}

namespace {

// Fetches the `Descricao` of the row of `tabela` whose `chave` equals `codigo`. The two
// destinations and the quality share it.
QString descricaoPorCodigo(Database& db, const QString& tabela, const QString& chave, double codigo)
{
    return session::BuscaValor(db, tabela, QStringLiteral("Descricao"), chave, QString(), Value(codigo)).toText();
}

} // namespace

void TF_CarcacaPesagemGerar::NumEdit4Exit()
{
    if (NumEdit4->value() != 0)
        Label10->setText(descricaoPorCodigo(m_db, QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"),
                                            QStringLiteral("ID_TIPIFICACAO_GADO"), NumEdit4->value()));
    AtualizaCampos();
}

void TF_CarcacaPesagemGerar::edtTipificacaoBExit()
{
    if (edtTipificacaoB->value() != 0)
        lblTipificacaoB->setText(descricaoPorCodigo(m_db, QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"),
                                                    QStringLiteral("ID_TIPIFICACAO_GADO"), edtTipificacaoB->value()));
    AtualizaCampos();
}

void TF_CarcacaPesagemGerar::NumEdit5Exit()
{
    if (NumEdit5->value() != 0)
        Label11->setText(descricaoPorCodigo(m_db, QStringLiteral("KARVO_PEC.QUALIDADE_CARCACA"),
                                            QStringLiteral("ID_QUALIDADE_CARCACA"), NumEdit5->value()));
    AtualizaCampos();
}

void TF_CarcacaPesagemGerar::NumEdit6Exit()
{
    if (NumEdit6->value() != 0) {
        // The value is kept rather than turned straight into text, so that an empty result can be
        // told apart and reported as an invalid code.
        const Value d
            = session::BuscaValor(m_db, QStringLiteral("KARVO_PEC.TIPIFICACAO_CARCACA"), QStringLiteral("Descricao"),
                                  QStringLiteral("ID_TIPIFICACAO_CARCACA"), QString(), Value(NumEdit6->value()));
        if (!d.isEmpty()) {
            Label17->setText(d.toText());
        } else {
            ui::showMessage(ui::MessageKind::Information, tr("Tipificação Inválida!"), ui::Buttons::Ok, this);
            NumEdit6->setFocus();
        }
    }
    AtualizaCampos();
}

void TF_CarcacaPesagemGerar::NumEdtOcorrenciaExit()
{
    if (NumEdtOcorrencia->value() != 0) {
        const Value d
            = session::BuscaValor(m_db, QStringLiteral("KARVO_PEC.OCORRENCIA_ABATE"), QStringLiteral("Descricao"),
                                  QStringLiteral("ID_OCORRENCIA_ABATE"), QString(), Value(NumEdtOcorrencia->value()));
        if (!d.isEmpty()) {
            lblOcorrencia->setText(d.toText());
        } else {
            ui::showMessage(ui::MessageKind::Information, tr("Ocorrência Inválida!"), ui::Buttons::Ok, this);
            NumEdtOcorrencia->setFocus();
        }
    } else {
        lblOcorrencia->setText(QStringLiteral("-"));
    }
    AtualizaCampos();
}

// Shared by the two address fields. The screen does the validation, and an empty description from
// it means that the address is refused.
void TF_CarcacaPesagemGerar::enderecoSaida(TNumEdit* campo, QLabel* descricao)
{
    if (campo->value() != 0) {
        const QString d = m_tela.validaEndereco(true, campo->value());
        if (!d.isEmpty()) {
            descricao->setText(d);
        } else {
            ui::showMessage(ui::MessageKind::Information, tr("Endereço Inválido!"), ui::Buttons::Ok, this);
            campo->setFocus();
            // A refused address is emptied, not just reported: the field then reads 0, and the Ok
            // click asks for the main address instead of using the bad code.
            campo->clear();
            descricao->setText(QStringLiteral("-"));
        }
    } else {
        if (campo == NumEdit7)
            campo->clear();
        descricao->setText(QStringLiteral("-"));
    }
    AtualizaCampos();
}

void TF_CarcacaPesagemGerar::NumEdit7Exit()
{
    enderecoSaida(NumEdit7, Label19);
}

void TF_CarcacaPesagemGerar::edtEnderecoBExit()
{
    enderecoSaida(edtEnderecoB, txtEnderecoB);
}

// ---- lookups ---------------------------------------------------------------------------------------

void TF_CarcacaPesagemGerar::pesquisar(TNumEdit* campo, const QString& sql, int operador,
                                       void (TF_CarcacaPesagemGerar::*saida)())
{
    // Focus goes to the field first, so that the operator is back in it when the list closes, with
    // or without a choice.
    campo->setFocus();
    // The list runs on the connection this dialog writes to.
    const Value escolhido = ui::pesquisarCodigo(m_pesquisa, &m_db, sql, operador);
    // Nothing was chosen: the code and its description stay as they were.
    if (escolhido.isEmpty())
        return;
    // The leave check is then called directly, so a picked code passes the same test as a typed
    // one. Picking 7 for the gender sets the field to 7, and NumEdit2Exit fills Label8 or refuses
    // it.
    campo->setValue(escolhido.toNumber());
    (this->*saida)();
}

void TF_CarcacaPesagemGerar::SpeedButton2Click()
{
    pesquisar(NumEdit2,
              QStringLiteral(" SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\"    FROM "
                             "KARVO_PEC.ESPECIE_GADO G WHERE ativo = 1"),
              1, &TF_CarcacaPesagemGerar::NumEdit2Exit);
}

namespace {

// Both destination fields, A and B, choose from this one list.
const QString kListaDestinos = QStringLiteral(
    " SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.TIPIFICACAO_GADO  G");

} // namespace

void TF_CarcacaPesagemGerar::SpeedButton4Click()
{
    pesquisar(NumEdit4, kListaDestinos, 1, &TF_CarcacaPesagemGerar::NumEdit4Exit);
}

void TF_CarcacaPesagemGerar::btnTipificacaoBClick()
{
    pesquisar(edtTipificacaoB, kListaDestinos, 1, &TF_CarcacaPesagemGerar::edtTipificacaoBExit);
}

void TF_CarcacaPesagemGerar::SpeedButton5Click()
{
    pesquisar(
        NumEdit5,
        QStringLiteral(
            " SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.QUALIDADE_CARCACA G"),
        1, &TF_CarcacaPesagemGerar::NumEdit5Exit);
}

void TF_CarcacaPesagemGerar::b_TipificacaoClick()
{
    pesquisar(
        NumEdit6,
        QStringLiteral(
            " SELECT ID_TIPIFICACAO_CARCACA \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.TIPIFICACAO_CARCACA"),
        1, &TF_CarcacaPesagemGerar::NumEdit6Exit);
}

void TF_CarcacaPesagemGerar::bOcorrenciaClick()
{
    // The occurrences' list names its code column "ID"; the others are common to every lookup.
    [[maybe_unused]] static const char* const kTitulosOcorrencia[]
        = {QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "ID")};
    pesquisar(
        NumEdtOcorrencia,
        QStringLiteral(" SELECT ID_OCORRENCIA_ABATE \"ID\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.OCORRENCIA_ABATE"
                       " ORDER BY DESCRICAO"),
        3, &TF_CarcacaPesagemGerar::NumEdtOcorrenciaExit);
}

void TF_CarcacaPesagemGerar::b_EnderecamentoClick()
{
    // validaEndereco works in two ways: with true and a code it returns the description of that
    // address, as in enderecoSaida; with false it returns the SQL of the list to choose from.
    const QString sql = m_tela.validaEndereco(false, 0);
    if (sql.isEmpty())
        return; // no lot or no date: the screen has said so
    pesquisar(NumEdit7, sql, 1, &TF_CarcacaPesagemGerar::NumEdit7Exit);
}

void TF_CarcacaPesagemGerar::btnEnderecoBClick()
{
    const QString sql = m_tela.validaEndereco(false, 0);
    if (sql.isEmpty())
        return;
    pesquisar(edtEnderecoB, sql, 1, &TF_CarcacaPesagemGerar::edtEnderecoBExit);
}

// ---- generation ------------------------------------------------------------------------------------

void TF_CarcacaPesagemGerar::SpeedButton6Click()
{
    // Only an open lot that may still change: a closed one (or a locked one with weighings)
    // is left alone without a word.
    if (m_tela.estadoLote() != EstadoLote::Aberto)
        return;

    // The fraction is cut, not rounded: 12.9 would give 12.
    const int quantidade = int(std::trunc(NumEdit3->value()));
    // True means that the lot cannot take this many more; the operator is sent back to the
    // quantity and nothing is written.
    if (m_tela.VerificarLoteEsgotado(m_tela.lote(), quantidade)) {
        NumEdit3->setFocus();
        throw Abort();
    }
    if (NumEdit7->value() == 0) {
        ui::showMessage(ui::MessageKind::Error, tr("É necessário informar o Endereçamento."), ui::Buttons::Ok, this);
        NumEdit7->setFocus();
        throw Abort();
    }
    if (edtEnderecoB->value() == 0 && utilizaBanda() == 1) {
        ui::showMessage(ui::MessageKind::Error, tr("É necessário informar o Endereçamento da Banda B"), ui::Buttons::Ok,
                        this);
        edtEnderecoB->setFocus();
        throw Abort();
    }
    // Checks the station again just before the first write; if it is not registered, Abort leaves
    // here with the times unsaved.
    AtualizaCampos();

    // The weighing times go to the lot first; what follows does not take them back. A lot closed
    // meanwhile at another workstation takes neither.
    try {
        rules::gravarHorarios(m_db, m_tela.lote(), m_tela.inicioPesagem(), m_tela.fimPesagem());
    } catch (const rules::LoteEncerrado&) {
        // The refresh lets the operator see the lot's present state; the exception then goes on so
        // that the refusal is still reported.
        m_tela.atualizar();
        throw;
    }
    // With a quantity of 0 or less, only the times are saved; the refresh is needed here because
    // gerar, which does it otherwise, is not reached.
    if (quantidade < 1) {
        m_tela.atualizar();
        return;
    }
    gerar(quantidade);
}

void TF_CarcacaPesagemGerar::gerar(int quantidade)
{
    // However the loop ends, the list shows what was created; weighings made before a refusal
    // stay.
    ScopeExit atualiza([this] { m_tela.atualizar(); });

    // One record describes the whole run. The class is still missing from it, and gerarPesagens
    // fills that in.
    rules::PesagemGerar p;
    p.idLoteAbate = m_tela.lote();
    p.idEspecieGado = NumEdit2->value();
    p.idQualidadeCarcaca = NumEdit5->value();
    p.idTipificacaoGado = NumEdit4->value();
    p.idTipificacaoGadoB = edtTipificacaoB->value();
    p.idTipificacaoCarcaca = NumEdit6->value();
    p.idEnderecoAlmoxarifado = NumEdit7->value();
    p.idEnderecoAlmoxarifadoB = edtEnderecoB->value();
    p.idOcorrenciaAbate = NumEdtOcorrencia->value();
    p.nomeTerminal = m_estacao;
    // A tare that is not set in the parameters counts as 0.
    p.tara = m_tela.parametros().taraPesagemCarcaca.toNumberOr(0);

    // One commit for the run instead of one per weighing (each weighing is a savepoint inside
    // it). However the loop ends, what was created before is committed, before the refresh; a
    // commit the database refuses reaches the operator instead of the loop's own outcome.
    Transaction run(m_db);
    // `run` is declared after `atualiza` and so is destroyed before it: the list is reloaded only
    // once the transaction is over. Swapping the two declarations would reverse that order.
    try {
        gerarPesagens(p, quantidade);
    } catch (...) {
        // With a quantity of 10 and a refusal on the 4th weighing, the first 3 are committed here
        // and the refusal then goes on to the caller.
        run.commit();
        throw;
    }
    run.commit();
}

// Takes `p` by reference because it adds the class to it before the weighings are written.
void TF_CarcacaPesagemGerar::gerarPesagens(rules::PesagemGerar& p, int quantidade)
{
    // Every weighing of the run is born with the same gender and no weight, so one class serves
    // them all.
    const auto classe = m_tela.classificar(p.idEspecieGado, 0.01);
    // Without a class the run is refused before its first weighing; gerar then has nothing to
    // keep, but still refreshes the list.
    if (!classe)
        throw Refusal(server::mensagemSemClassificacao(), Refusal::Kind::Error);
    p.idClassificacaoPesagem = classe->id;
    // The addresses are checked under the lot's lock as the weighings are written.
    rules::GerarPesagensCarcaca(m_db, p, quantidade);
}

} // namespace karvo
