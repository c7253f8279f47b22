/*
 * Edits a company's carcass import layout: default codes, the position of each file field and the
 * age reclassification rules. The window works on two queries. The layout row, passed in by the
 * caller, takes the edits of the format, the defaults and the reclassification and is saved by
 * "&Grava"; the field rows are opened here for that layout, and each is written in a transaction
 * of its own as soon as it is posted. Configurar is the way in, and FormShow then loads the field
 * rows and shows the columns of the current format. A leave check looks its code up and fills in
 * the description, and throws Abort when it refuses the code, which also stops a save in progress.
 */
#include "import/carcaca_pesagem_configurar.h"

#include "db/errors.h"
#include "framework/banded_header.h"
#include "framework/code_field.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/record_fields.h"
#include "framework/silang.h"
#include "session/core/karvo_routines.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace karvo {

using campos::atribuir;

namespace {

// Holds "B" for fixed-size fields or "C" for comma-separated ones; mostrarFormato treats other
// values as no choice.
const QString kFormato = QStringLiteral("FORMATO_ARQUIVO");
const QString kValidar = QStringLiteral("VALIDAR_QUANTIDADE_CABECAS");

// The quoted aliases become the titles of the lookup list, so they are texts the operator reads as
// well as column names.
const QString kSqlEspecies = QStringLiteral(
    " SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.ESPECIE_GADO G WHERE ativo = 1");
// The supplier lookup's own column title ("Código" and "Descrição" are listed with the grid model).
[[maybe_unused]] const char* const kTitulosFornecedor[]
    = {QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Razão Social")};
// The female and male lists differ from the general one by the sexo condition alone; they serve
// the origin and destination species of the reclassification page.
const QString kSqlEspeciesFemea = QStringLiteral(" SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\"    "
                                                 "FROM KARVO_PEC.ESPECIE_GADO G WHERE ativo = 1 AND sexo = 'F'");
const QString kSqlEspeciesMacho = QStringLiteral(" SELECT ID_ESPECIE_GADO \"Código\", DESCRICAO \"Descrição\"    "
                                                 "FROM KARVO_PEC.ESPECIE_GADO G WHERE ativo = 1 and sexo = 'M'");
const QString kSqlIdades
    = QStringLiteral(" SELECT CODIGO_IDADE \"Código\", DESCRICAO \"Descrição\"    FROM KARVO_PEC.IDADE");

// The description goes into the middle of the sentence, so a species that was not found leaves
// that place blank.
QString generoInativo(const QString& descricao)
{
    return TF_CarcacaPesagemConfigurar::tr("Atenção! Este gênero %1 está inativado no sistema!").arg(descricao);
}

// A species as the gender checks read it.
struct Especie {
    // The defaults describe a species that was not found: existe false and ativo 0. A caller that
    // tests ativo alone therefore refuses a missing species too.
    bool existe = false;
    double ativo = 0;
    QString descricao;
};

// Reads one species by its id. Both callers use the result to tell an active species from an
// inactive one, and especieSaida also tells a missing one apart through existe.
Especie lerEspecie(Database& db, double id)
{
    Query q(db);
    q.add(QStringLiteral("select descricao, ativo                "));
    q.add(QStringLiteral(" from karvo_pec.especie_gado           "));
    q.add(QStringLiteral("where id_especie_gado =:id_especie_gado"));
    q.bindNumber(QStringLiteral("id_especie_gado"), id);
    q.open();
    Especie e;
    if (q.isEmpty())
        return e;
    e.existe = true;
    // A null ativo counts as 0, so a species without the flag is treated as inactive.
    e.ativo = q.value(QStringLiteral("ATIVO")).toNumberOr(0);
    e.descricao = q.value(QStringLiteral("DESCRICAO")).toText();
    return e;
}

// The description of a code by the common value lookup: null without a code or without its row.
Value descricaoPorCodigo(Database& db, const QString& tabela, const QString& campo, const QString& chave, double codigo)
{
    return session::BuscaValor(db, tabela, campo, chave, QString(), Value(codigo));
}

} // namespace

// The addresses a layout may use: active ones, in active chambers of type C or S, of one company.
// The lookup list and descricaoEnderecoLayout share this text, so an address offered in the list
// is also accepted when typed. Whoever runs it must bind CODIGO_EMPRESA.
QString sqlEnderecosLayout()
{
    return QStringLiteral("select /*PRG# 7415*/ E.ID_ENDERECO_ALMOXARIFADO \"Código\", E.DESCRICAO \"Descrição\" "
                          "from KARVO_MAT.ENDERECO_ALMOXARIFADO E, KARVO_MAT.V_ALMOXARIFADO A, KARVO_MAT.CAMARA CAMARA "
                          "where E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
                          "and CAMARA.ID_CAMARA = E.ID_CAMARA "
                          "and CAMARA.TIPO_CAMARA in ('C', 'S') "
                          "and A.CODIGO_EMPRESA = :CODIGO_EMPRESA "
                          "and E.ATIVO = 1 "
                          "and CAMARA.ATIVO = 1 "
                          "order by camara.sequencia_armazenagem");
}

// Returns the description of an address if it is among those of sqlEnderecosLayout for the
// company, and null otherwise. edEnderecoExit relies on that null to refuse the code, so a
// condition changed in the shared query changes the check as well.
Value descricaoEnderecoLayout(Database& db, const Value& empresa, double endereco)
{
    Query q(db);
    q.add(QStringLiteral(" select tmp.* from (  "));
    q.add(sqlEnderecosLayout());
    // The outer select can filter on the quoted alias, which must stay spelled exactly as in
    // sqlEnderecosLayout.
    q.add(QStringLiteral(" ) tmp where tmp.\"Código\" =  :ENDERECO"));
    // Without a company the parameter is a null number. An SQL comparison with null is never true,
    // so no row comes back and the address is reported as not found.
    if (empresa.isEmpty())
        q.bindNull(QStringLiteral("CODIGO_EMPRESA"), ParamType::Number);
    else
        q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresa.toNumber());
    q.bindNumber(QStringLiteral("ENDERECO"), endereco);
    q.open();
    if (q.isEmpty())
        return Value::null();
    // Columns count from 0: 0 is the code and 1 the description.
    return q.value(1);
}

// The order of construction matters. The field query comes before montarCampos, which builds the
// grid model on it; the tab control comes before the methods that add pages to it; montarTraducao
// comes last because it gives texts to widgets that must already exist.
TF_CarcacaPesagemConfigurar::TF_CarcacaPesagemConfigurar(Database& db, Query* layout, QWidget* parent)
    : TF_DetailGrid5(db, parent), m_layout(layout)
{
    setObjectName(QStringLiteral("F_CarcacaPesagemConfigurar"));
    setWindowTitle(QStringLiteral("Carcaça Pesagem - Configurar"));

    // The module never creates a layout: only the company's existing row is edited.
    B_Novo->hide();
    // Hiding the button is not enough, since the action could still be triggered from elsewhere.
    Novo1->setEnabled(false);

    // Owned by this window, unlike the layout query, which is received ready from the caller.
    Q_ImportacaoCarcacaCampos = new Query(db, this);
    Q_ImportacaoCarcacaCampos->setObjectName(QStringLiteral("Q_ImportacaoCarcacaCampos"));
    // Rows follow their place in the file: CSV position, then initial position. The id settles
    // ties, so rows with equal or null positions still come in a fixed order.
    Q_ImportacaoCarcacaCampos->setSql(QStringList{
        QStringLiteral("select *"),
        QStringLiteral("  from karvo_pec.importacao_carcaca_campos i"),
        QStringLiteral(" WHERE i.id_importacao_carcaca = :id_importacao_carcaca"),
        QStringLiteral(" order by i.posicao_csv, i.posicao_inicial, i.id_importacao_carcaca_campos"),
    });
    // A post only changes the cached row. The database is written in
    // Q_ImportacaoCarcacaCamposAfterPost, which can leave the change pending if the write fails.
    Q_ImportacaoCarcacaCampos->setCachedUpdates(true);
    // Existing rows only: the screen neither adds nor removes a field.
    UPD_ImportacaoCarcacaCampos = std::make_shared<UpdateSql>();
    // The row is found by the old_ value of its key, the one it had when read, because the
    // statement also sets the key column.
    UPD_ImportacaoCarcacaCampos->modifySql = {
        QStringLiteral("update karvo_pec.importacao_carcaca_campos"),
        QStringLiteral("   set id_importacao_carcaca_campos = :id_importacao_carcaca_campos,"),
        QStringLiteral("       id_importacao_carcaca = :id_importacao_carcaca, importar = :importar,"),
        QStringLiteral("       nome_campo = :nome_campo, posicao_csv = :posicao_csv,"),
        QStringLiteral("       posicao_inicial = :posicao_inicial, posicao_final = :posicao_final"),
        QStringLiteral(" where id_importacao_carcaca_campos = :old_id_importacao_carcaca_campos"),
    };
    Q_ImportacaoCarcacaCampos->setUpdateSql(UPD_ImportacaoCarcacaCampos);
    // FormShow closes and reopens the query, so the flag is set at every opening rather than once.
    // The field name says what the positions refer to, and the operator may change the positions
    // but not the name.
    Q_ImportacaoCarcacaCampos->afterOpen = [](Query& q) {
        if (q.hasField(QStringLiteral("NOME_CAMPO")))
            q.field(QStringLiteral("NOME_CAMPO")).readOnly = true;
    };
    Q_ImportacaoCarcacaCampos->afterPost = [this](Query&) { Q_ImportacaoCarcacaCamposAfterPost(); };

    montarTopo();
    PageControl1 = new QTabWidget(ClientArea);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    ClientLayout->addWidget(PageControl1, 1);
    montarValoresPadrao();
    montarCampos();
    montarReclassificacao();
    montarTraducao();

    // FormClose asks MainTable whether an edit is under way, so it has to be the layout and not
    // the field rows, which are posted separately.
    MainTable = m_layout;
    FirstTabField = rbTamanhoFixo;
    resize(660, 470);
}

TF_CarcacaPesagemConfigurar::~TF_CarcacaPesagemConfigurar() = default;

// ---- building the window -----------------------------------------------------------------------

void TF_CarcacaPesagemConfigurar::montarTopo()
{
    auto* topo = new QHBoxLayout;
    rgFormatoArquivo = new QGroupBox(ClientArea);
    rgFormatoArquivo->setObjectName(QStringLiteral("rgFormatoArquivo"));
    auto* opcoes = new QHBoxLayout(rgFormatoArquivo);
    rbTamanhoFixo = new QRadioButton(rgFormatoArquivo);
    rbTamanhoFixo->setObjectName(QStringLiteral("rbTamanhoFixo"));
    rbSeparadoVirgula = new QRadioButton(rgFormatoArquivo);
    rbSeparadoVirgula->setObjectName(QStringLiteral("rbSeparadoVirgula"));
    opcoes->addWidget(rbTamanhoFixo);
    opcoes->addWidget(rbSeparadoVirgula);
    // The group makes the two options exclude each other and gives mostrarFormato a switch to
    // suspend that, which it needs to show neither as chosen.
    grupoFormato = new QButtonGroup(this);
    grupoFormato->addButton(rbTamanhoFixo);
    grupoFormato->addButton(rbSeparadoVirgula);
    // clicked comes from the operator, not from setChecked. mostrarFormato can therefore set the
    // buttons from the layout without writing the format back.
    connect(rbTamanhoFixo, &QRadioButton::clicked, this,
            ui::guarded([this] { rgFormatoArquivoClick(QStringLiteral("B")); }));
    connect(rbSeparadoVirgula, &QRadioButton::clicked, this,
            ui::guarded([this] { rgFormatoArquivoClick(QStringLiteral("C")); }));

    cbValidarQuantidade = new QCheckBox(ClientArea);
    cbValidarQuantidade->setObjectName(QStringLiteral("cbValidarQuantidade"));
    // Checked writes 1, unchecked 0; a null flag shows unchecked and stays null until clicked.
    connect(cbValidarQuantidade, &QCheckBox::clicked, this, ui::guarded([this](bool marcado) {
                Query& t = *m_layout;
                // The first click opens the edit on the layout; later ones join the edit already
                // open, so the changes are saved together.
                if (!t.isEditing())
                    t.edit();
                t.setValue(kValidar, Value(marcado ? 1.0 : 0.0));
            }));
    // Shows the layout's flag: 1 is checked; 0, null or no layout row is unchecked. As setChecked
    // does not emit clicked, this refresh never starts an edit.
    const auto mostrarValidar = [this] {
        const bool ativo = m_layout && m_layout->isActive() && !m_layout->isEmpty();
        cbValidarQuantidade->setChecked(ativo && m_layout->value(kValidar).toNumberOr(0) == 1);
    };
    // The flag can change from outside the box, for instance when an edit is cancelled, so the
    // display follows the query's signals instead of the last click.
    for (auto sinal : {&Query::rowChanged, &Query::currentChanged})
        connect(m_layout, sinal, this, mostrarValidar);
    connect(m_layout, &Query::rowsReset, this, mostrarValidar);
    connect(m_layout, &Query::stateChanged, this, mostrarValidar);

    topo->addWidget(rgFormatoArquivo);
    topo->addWidget(cbValidarQuantidade);
    topo->addStretch();
    ClientLayout->addLayout(topo);
}

// Builds one code field tied to the layout. nome "Especie" gives the object names edEspecie,
// bPesquisaEspecie and txEspecie; campo is the layout column with the code, descricao the one with
// the text beside it, and saida the check that fills that text. The field starts in ClientArea,
// and the calling method moves it to its page.
ui::TDBCodeField* TF_CarcacaPesagemConfigurar::campoCodigo(const QString& nome, const QString& campo,
                                                           const QString& descricao, const QString& sql,
                                                           void (TF_CarcacaPesagemConfigurar::*saida)())
{
    auto* c = new ui::TDBCodeField(QStringLiteral("ed") + nome, QStringLiteral("bPesquisa") + nome,
                                   QStringLiteral("tx") + nome, ClientArea);
    c->bind(m_layout, campo, descricao);
    c->setDatabase(&database());
    // saida is a pointer to a member, so it is called on this window; an Abort thrown by the check
    // passes through to whoever ran it.
    c->check = [this, saida] { (this->*saida)(); };
    // The statement is captured by value because the lookup runs long after this call has ended.
    // An empty sql leaves lookup unset, for a field whose list needs parameters.
    if (!sql.isEmpty())
        c->lookup = [sql] { return ui::TDBCodeField::Lookup{sql, {}, 1}; };
    return c;
}

void TF_CarcacaPesagemConfigurar::montarValoresPadrao()
{
    // Made without a parent: addTab hands the page to the tab control, which then owns it.
    tsValoresPadrao = new QWidget;
    tsValoresPadrao->setObjectName(QStringLiteral("tsValoresPadrao"));
    PageControl1->addTab(tsValoresPadrao, tr("Valores Padrão"));
    auto* grid = new QGridLayout(tsValoresPadrao);
    grid->setColumnStretch(1, 1);

    using T = TF_CarcacaPesagemConfigurar;
    edEspecie = campoCodigo(QStringLiteral("Especie"), QStringLiteral("ID_ESPECIE_PADRAO"),
                            QStringLiteral("DESCRICAO_ESPECIE"), kSqlEspecies, &T::edEspecieExit);
    edDestino = campoCodigo(QStringLiteral("Destino"), QStringLiteral("ID_TIPIFICACAO_GADO_PADRAO"),
                            QStringLiteral("DESCRICAO_DESTINO"),
                            QStringLiteral(" SELECT ID_TIPIFICACAO_GADO \"Código\", DESCRICAO \"Descrição\"    "
                                           "FROM KARVO_PEC.TIPIFICACAO_GADO  G"),
                            &T::edDestinoExit);
    edTipificacao = campoCodigo(QStringLiteral("Tipificacao"), QStringLiteral("ID_TIPIFICACAO_CARCACA_PADRAO"),
                                QStringLiteral("DESCRICAO_TIPIFICACAO"),
                                QStringLiteral(" SELECT ID_TIPIFICACAO_CARCACA \"Código\", DESCRICAO \"Descrição\"    "
                                               "FROM KARVO_PEC.TIPIFICACAO_CARCACA"),
                                &T::edTipificacaoExit);
    edQualidade = campoCodigo(QStringLiteral("Qualidade"), QStringLiteral("ID_QUALIDADE_PADRAO"),
                              QStringLiteral("DESCRICAO_QUALIDADE"),
                              QStringLiteral(" SELECT ID_QUALIDADE_CARCACA \"Código\", DESCRICAO \"Descrição\"    "
                                             "FROM KARVO_PEC.QUALIDADE_CARCACA"),
                              &T::edQualidadeExit);
    edIdade = campoCodigo(QStringLiteral("Idade"), QStringLiteral("CODIGO_IDADE"), QStringLiteral("DESCRICAO_IDADE"),
                          kSqlIdades, &T::edIdadeExit);
    // No sql is passed, because this list depends on the company and gets its own lookup below.
    edEndereco = campoCodigo(QStringLiteral("Endereco"), QStringLiteral("ID_ENDERECO_PADRAO"),
                             QStringLiteral("DESCRICAO_ENDERECO"), QString(), &T::edEnderecoExit);
    // The connection's current company, read when the list opens: not the weighing screen's.
    edEndereco->lookup = [this] {
        ui::TDBCodeField::Lookup l{sqlEnderecosLayout(), {}, 1};
        const Value empresa = session::EmpresaAtual(database());
        // A null company is bound as null, as in descricaoEnderecoLayout, so list and check agree:
        // no address is offered and none is accepted.
        if (empresa.isEmpty())
            l.params.setNull(QStringLiteral("CODIGO_EMPRESA"), ParamType::Number);
        else
            l.params.set(QStringLiteral("CODIGO_EMPRESA"), Value(empresa.toNumber()));
        return l;
    };
    edFornecedor = campoCodigo(QStringLiteral("Fornecedor"), QStringLiteral("CODIGO_FORNECEDOR"),
                               QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
                               QStringLiteral(" SELECT codigo_fornecedor \"Código\", razao_social \"Razão Social\"    "
                                              "FROM KARVO_MAT.FORNECEDOR"),
                               &T::edFornecedorExit);

    // One entry per row of the page, in display order. The captions are only marked for
    // translation here; tr translates them in the loop. The code fields must already exist, since
    // the table copies their pointers.
    const struct {
        const char* nome;
        const char* legenda;
        ui::TDBCodeField* campo;
    } linhas[] = {
        {"lblEspecie", QT_TR_NOOP("Gênero"), edEspecie},
        {"lblDestino", QT_TR_NOOP("Destino"), edDestino},
        {"lblTipificacao", QT_TR_NOOP("Tipificação"), edTipificacao},
        {"lblQualidade", QT_TR_NOOP("Qualidade"), edQualidade},
        {"lblIdade", QT_TR_NOOP("Idade"), edIdade},
        {"lblEndereco", QT_TR_NOOP("Endereço"), edEndereco},
        {"lblFornecedor", QT_TR_NOOP("Fornecedor"), edFornecedor},
    };
    int row = 0;
    for (const auto& l : linhas) {
        auto* legenda = new QLabel(tr(l.legenda), tsValoresPadrao);
        legenda->setObjectName(QLatin1String(l.nome));
        // The buddy is the inner edit and not the whole code field, so that a shortcut in the
        // caption puts the cursor where the code is typed.
        legenda->setBuddy(l.campo->edit());
        l.campo->setParent(tsValoresPadrao);
        grid->addWidget(legenda, row, 0);
        grid->addWidget(l.campo, row, 1);
        ++row;
    }
    // After the seven fields row is 7, an empty row that takes the spare height and keeps the
    // fields together at the top.
    grid->setRowStretch(row, 1);
}

void TF_CarcacaPesagemConfigurar::montarCampos()
{
    tsCampos = new QWidget;
    tsCampos->setObjectName(QStringLiteral("tsCampos"));
    PageControl1->addTab(tsCampos, tr("Campos"));
    auto* v = new QVBoxLayout(tsCampos);

    DBGrid1 = new ui::TDBGrid(tsCampos);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // A header of its own is needed for the band: "Posição" is drawn once across the initial and
    // final columns. It must be in place before the column widths and resize modes are set on it.
    DBGrid1Header = new ui::TBandedHeader(DBGrid1);
    DBGrid1Header->setObjectName(QStringLiteral("DBGrid1Header"));
    DBGrid1->setHorizontalHeader(DBGrid1Header);
    DBGrid1Header->setBands({{tr("Posição"), colPosicaoInicial, colPosicaoFinal}});
    DS_ImportacaoCarcacaCampos = new ui::DatasetModel(Q_ImportacaoCarcacaCampos, DBGrid1);
    DS_ImportacaoCarcacaCampos->setObjectName(QStringLiteral("DS_ImportacaoCarcacaCampos"));
    const auto coluna = [](const char* campo, const char* titulo, bool somenteLeitura) {
        ui::GridColumn c;
        c.field = QLatin1String(campo);
        c.title = tr(titulo);
        c.readOnly = somenteLeitura;
        return c;
    };
    // The order must match the col constants, which are used below for the check box and the
    // widths and in mostrarFormato to hide columns. Two columns share the word "Posição": the CSV
    // column as its title, the fixed-size pair as its band.
    DS_ImportacaoCarcacaCampos->setColumns({
        coluna("IMPORTAR", QT_TR_NOOP("Importar"), false),
        coluna("NOME_CAMPO", QT_TR_NOOP("Campo"), true),
        coluna("POSICAO_CSV", QT_TR_NOOP("Posição"), false),
        coluna("POSICAO_INICIAL", QT_TR_NOOP("Inicial"), false),
        coluna("POSICAO_FINAL", QT_TR_NOOP("Final"), false),
    });
    DS_ImportacaoCarcacaCampos->setCheckBox(colImportar);
    DBGrid1->setModel(DS_ImportacaoCarcacaCampos);
    // Rows stay in the query's order, which follows the file, and a click on the header does not
    // rearrange them.
    DBGrid1->setSortingEnabled(false);
    DBGrid1->verticalHeader()->hide();
    DBGrid1Header->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1Header->setStretchLastSection(false);
    DBGrid1->setColumnWidth(colImportar, 60);
    DBGrid1->setColumnWidth(colCampo, 200);
    for (int c : {colPosicaoCsv, colPosicaoInicial, colPosicaoFinal})
        DBGrid1->setColumnWidth(c, 80);
    // Leaving a row posts it, which writes it; a refused post keeps the row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                // No current cell, as after a model reset, means there is no row to move the query
                // to.
                if (!cur.isValid())
                    return;
                // setCurrentRow fails when the row being left cannot be posted, and the query then
                // stays on it. Going from row 2 to row 5, recNo is still 2, so the selection is
                // sent back to row 2, in the column it came from.
                if (!DS_ImportacaoCarcacaCampos->setCurrentRow(cur.row()) && Q_ImportacaoCarcacaCampos->recNo() >= 0) {
                    const int row = Q_ImportacaoCarcacaCampos->recNo();
                    const int col = prev.isValid() ? prev.column() : cur.column();
                    // Queued because the selection is still in the middle of its change; moving it
                    // from inside this signal would start another change before the first one
                    // ends.
                    QMetaObject::invokeMethod(
                        this,
                        [this, row, col] { DBGrid1->setCurrentIndex(DS_ImportacaoCarcacaCampos->index(row, col)); },
                        Qt::QueuedConnection);
                }
            });

    lblSemCampos = new QLabel(tr("Este layout não tem campos cadastrados: não há posições a configurar."), tsCampos);
    lblSemCampos->setObjectName(QStringLiteral("lblSemCampos"));
    lblSemCampos->setAlignment(Qt::AlignCenter);
    lblSemCampos->setWordWrap(true);
    lblSemCampos->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    // Grid and note share the same space, and FormShow shows one or the other once the rows are
    // loaded.
    lblSemCampos->hide();
    v->addWidget(DBGrid1, 1);
    v->addWidget(lblSemCampos, 1);
}

void TF_CarcacaPesagemConfigurar::montarReclassificacao()
{
    tsReclassificacao = new QWidget;
    tsReclassificacao->setObjectName(QStringLiteral("tsReclassificacao"));
    PageControl1->addTab(tsReclassificacao, tr("Reclassificação"));
    auto* v = new QVBoxLayout(tsReclassificacao);

    // Builds an edit for a number of months, bound straight to a layout column. It captures
    // nothing, so layout and parent come as arguments.
    const auto meses = [](const QString& nome, const QString& campo, Query* layout, QWidget* pai) {
        auto* e = new ui::TDBEdit(nome, pai);
        e->setFixedWidth(50);
        e->setAlignment(Qt::AlignRight);
        // Accepts from none to four digits: "", "36" and "9999" pass, while "-1", "2,5" and
        // "12345" do not. The empty text is allowed so that a limit can be cleared.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
        e->bind(layout, campo);
        return e;
    };
    using T = TF_CarcacaPesagemConfigurar;

    auto* idade = new QGridLayout;
    auto* frase = new QHBoxLayout;
    auto* antes
        = new QLabel(tr("Reclassificar Idade dos animais selecionados com cronologia abaixo de "), tsReclassificacao);
    antes->setObjectName(QStringLiteral("lblIdadeAbaixo"));
    edIdadeMesesAbaixo = meses(QStringLiteral("edIdadeMesesAbaixo"), QStringLiteral("IDADE_MESES_ABAIXO"), m_layout,
                               tsReclassificacao);
    auto* depois = new QLabel(tr("meses para:"), tsReclassificacao);
    depois->setObjectName(QStringLiteral("lblIdadeMesesPara"));
    frase->addWidget(antes);
    frase->addWidget(edIdadeMesesAbaixo);
    frase->addWidget(depois);
    frase->addStretch();
    // The sentence spans both columns, so its length does not widen the caption column of the row
    // below.
    idade->addLayout(frase, 0, 0, 1, 2);
    edIdadeRebaixa = campoCodigo(QStringLiteral("IdadeRebaixa"), QStringLiteral("CODIGO_IDADE_REBAIXA"),
                                 QStringLiteral("DESCRICAO_IDADE_REBAIXA"), kSqlIdades, &T::edIdadeRebaixaExit);
    edIdadeRebaixa->setParent(tsReclassificacao);
    auto* lblIdade = new QLabel(tr("Idade"), tsReclassificacao);
    lblIdade->setObjectName(QStringLiteral("lblIdadeRebaixa"));
    lblIdade->setBuddy(edIdadeRebaixa->edit());
    idade->addWidget(lblIdade, 1, 0);
    idade->addWidget(edIdadeRebaixa, 1, 1);
    idade->setColumnStretch(1, 1);
    v->addLayout(idade);

    // Builds the box for one sex. caixa and mesesEdit are references to members and are filled in
    // here; origem and destino are finished fields that only change parent. With sufixo "Femea"
    // the edit is named edFemeaMesesAcima and its labels lblAcimaFemea and lblMesesFemea.
    const auto grupo = [&](const QString& nome, const QString& titulo, const QString& campoMeses, QGroupBox*& caixa,
                           ui::TDBEdit*& mesesEdit, ui::TDBCodeField* origem, ui::TDBCodeField* destino,
                           const QString& sufixo) {
        caixa = new QGroupBox(titulo, tsReclassificacao);
        caixa->setObjectName(nome);
        auto* g = new QGridLayout(caixa);
        auto* linha = new QHBoxLayout;
        auto* a = new QLabel(tr("Animais com cronologia acima de "), caixa);
        a->setObjectName(QStringLiteral("lblAcima") + sufixo);
        mesesEdit = meses(QStringLiteral("ed") + sufixo + QStringLiteral("MesesAcima"), campoMeses, m_layout, caixa);
        auto* m = new QLabel(tr("meses"), caixa);
        m->setObjectName(QStringLiteral("lblMeses") + sufixo);
        linha->addWidget(a);
        linha->addWidget(mesesEdit);
        linha->addWidget(m);
        linha->addStretch();
        g->addLayout(linha, 0, 0, 1, 2);
        const struct {
            const char* legenda;
            ui::TDBCodeField* campo;
        } linhas[] = {{QT_TR_NOOP("Espécie Origem"), origem}, {QT_TR_NOOP("Espécie Destino"), destino}};
        // Row 0 holds the sentence with the months, so the species start at 1.
        int row = 1;
        for (const auto& l : linhas) {
            auto* legenda = new QLabel(tr(l.legenda), caixa);
            // Drops the two letters "ed" from the edit's name: edFemeaOrigem gives lblFemeaOrigem.
            legenda->setObjectName(QStringLiteral("lbl") + l.campo->edit()->objectName().mid(2));
            legenda->setBuddy(l.campo->edit());
            l.campo->setParent(caixa);
            g->addWidget(legenda, row, 0);
            g->addWidget(l.campo, row, 1);
            ++row;
        }
        g->setColumnStretch(1, 1);
        v->addWidget(caixa);
    };
    // The four species fields are made before the boxes because grupo receives the pointers by
    // value; called earlier, it would get fields that do not exist yet.
    edFemeaOrigem = campoCodigo(QStringLiteral("FemeaOrigem"), QStringLiteral("ID_ESPECIE_FEMEA_REC_IDADE"),
                                QStringLiteral("DESCRICAO_FEMEA_ORIGEM"), kSqlEspeciesFemea, &T::edFemeaOrigemExit);
    edFemeaDestino = campoCodigo(QStringLiteral("FemeaDestino"), QStringLiteral("ID_ESPECIE_FEMEA"),
                                 QStringLiteral("DESCRICAO_ESPECIE_FEMEA"), kSqlEspeciesFemea, &T::edFemeaDestinoExit);
    edMachoOrigem = campoCodigo(QStringLiteral("MachoOrigem"), QStringLiteral("ID_ESPECIE_MACHO_REC_IDADE"),
                                QStringLiteral("DESCRICAO_MACHO_ORIGEM"), kSqlEspeciesMacho, &T::edMachoOrigemExit);
    edMachoDestino = campoCodigo(QStringLiteral("MachoDestino"), QStringLiteral("ID_ESPECIE_MACHO"),
                                 QStringLiteral("DESCRICAO_ESPECIE_MACHO"), kSqlEspeciesMacho, &T::edMachoDestinoExit);
    grupo(QStringLiteral("gbFemea"), tr("Reclassificar Espécie Fêmea"), QStringLiteral("FEMEA_MESES_ACIMA"), gbFemea,
          edFemeaMesesAcima, edFemeaOrigem, edFemeaDestino, QStringLiteral("Femea"));
    grupo(QStringLiteral("gbMacho"), tr("Reclassificar Espécie Macho"), QStringLiteral("MACHO_MESES_ACIMA"), gbMacho,
          edMachoMesesAcima, edMachoOrigem, edMachoDestino, QStringLiteral("Macho"));
    v->addStretch();
}

void TF_CarcacaPesagemConfigurar::montarTraducao()
{
    // Texts are handed over as functions, so that tr runs when a text is needed and not once at
    // construction.
    ui::TsiLang* lang = siLang_F_DetailGrid5;
    lang->caption(this, [] { return tr("Carcaça Pesagem - Configurar"); });
    lang->caption(rgFormatoArquivo, [] { return tr("Formato do Arquivo"); });
    lang->caption(rbTamanhoFixo, [] { return tr("Campos de Tamanho Fixo"); });
    lang->caption(rbSeparadoVirgula, [] { return tr("Campos Separados por Vírgula (CSV)"); });
    lang->caption(cbValidarQuantidade, [] { return tr("Validar Quantidade Importada x Recebida"); });
    const ui::Texts dica = [] { return tr("Pesquisar (F3)"); };
    // Finds the code fields of all pages through the parent chain, which is why the pages must be
    // built first. A new code field gets the hint without being listed here.
    for (ui::TDBCodeField* c : findChildren<ui::TDBCodeField*>())
        lang->hint(c->button(), dica);
}

// ---- opening and the format switch -------------------------------------------------------------

void TF_CarcacaPesagemConfigurar::Configurar()
{
    // Checked before the window opens: there would be no row to edit, and new rows cannot be
    // created here. The message hangs on the parent because this window is not on the screen yet.
    if (!m_layout || !m_layout->isActive() || m_layout->isEmpty()) {
        ui::showMessage(ui::MessageKind::Information,
                        tr("Atenção! Não existe layout de importação cadastrado para a empresa selecionada. "
                           "Não há o que configurar."),
                        ui::Buttons::Ok, parentWidget());
        return;
    }
    // Opens the layout's row for alteration; the window's own FormShow loads the field rows.
    AlteraRegistro(m_layout);
}

// Loads the field rows for the layout's current id at each showing, so a reused window does not
// keep the rows of an earlier layout. The format is applied after the rows are open.
void TF_CarcacaPesagemConfigurar::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_ImportacaoCarcacaCampos->close();
    const bool temLayout = m_layout && m_layout->isActive() && !m_layout->isEmpty();
    const Value id = temLayout ? m_layout->value(QStringLiteral("ID_IMPORTACAO_CARCACA")) : Value::null();
    // A null id matches no row, so the query still opens, but empty, and the note takes the grid's
    // place.
    if (id.isEmpty())
        Q_ImportacaoCarcacaCampos->bindNull(QStringLiteral("id_importacao_carcaca"), ParamType::Number);
    else
        Q_ImportacaoCarcacaCampos->bindNumber(QStringLiteral("id_importacao_carcaca"), id.toNumber());
    Q_ImportacaoCarcacaCampos->open();
    // A layout without field rows has nothing to position: a note stands in the grid's place.
    const bool semCampos = Q_ImportacaoCarcacaCampos->isEmpty();
    DBGrid1->setVisible(!semCampos);
    lblSemCampos->setVisible(semCampos);
    AplicaFormato();
    PageControl1->setCurrentWidget(tsValoresPadrao);
}

// Shows a format without storing it. "B" selects fixed size and shows the initial and final
// columns, "C" selects CSV and shows the single position; with null or another value all three
// position columns are hidden and neither option is chosen.
void TF_CarcacaPesagemConfigurar::mostrarFormato(const Value& formato)
{
    const QString f = formato.isEmpty() ? QString() : formato.toText();
    // Neither option is shown chosen for a null or unknown format.
    grupoFormato->setExclusive(false);
    // An exclusive group does not let its chosen button be unchecked, hence the suspension around
    // these two lines.
    rbTamanhoFixo->setChecked(f == QLatin1String("B"));
    rbSeparadoVirgula->setChecked(f == QLatin1String("C"));
    grupoFormato->setExclusive(true);
    const bool csv = f == QLatin1String("C");
    const bool fixo = f == QLatin1String("B");
    DBGrid1->setColumnHidden(colPosicaoCsv, !csv);
    DBGrid1->setColumnHidden(colPosicaoInicial, !fixo);
    DBGrid1->setColumnHidden(colPosicaoFinal, !fixo);
    // The band is drawn over two columns that may just have been hidden or shown, so the whole
    // header is repainted.
    DBGrid1Header->viewport()->update();
}

// Takes the format from the layout and not from the buttons, so the screen shows what would be
// saved.
void TF_CarcacaPesagemConfigurar::AplicaFormato()
{
    const bool temLayout = m_layout && m_layout->isActive() && !m_layout->isEmpty();
    mostrarFormato(temLayout ? m_layout->value(kFormato) : Value::null());
}

// Puts the chosen format into the layout's edit and redraws from there. Positions of the other
// format are hidden but kept, so going from "B" to "C" and back loses nothing.
void TF_CarcacaPesagemConfigurar::rgFormatoArquivoClick(const QString& formato)
{
    Query& t = *m_layout;
    if (!t.isEditing())
        t.edit();
    t.setValue(kFormato, Value(formato));
    AplicaFormato();
}

// ---- field rows ----------------------------------------------------------------------------------

void TF_CarcacaPesagemConfigurar::Q_ImportacaoCarcacaCamposAfterPost()
{
    // Runs after each post and again from gravarCampoPendente; with nothing pending it returns
    // without opening a transaction.
    Query& q = *Q_ImportacaoCarcacaCampos;
    if (!q.updatesPending())
        return;
    // The order protects the operator's change: commitUpdates clears the pending state only after
    // the database has committed. If applyUpdates or commit throws, the row stays pending and can
    // be written on a later call.
    Transaction t(database());
    q.applyUpdates();
    t.commit();
    q.commitUpdates();
}

// Makes sure no field row is left unwritten before the window saves or closes. An error goes on to
// the caller, which then does not reach its own next step.
void TF_CarcacaPesagemConfigurar::gravarCampoPendente()
{
    Query& q = *Q_ImportacaoCarcacaCampos;
    if (!q.isActive())
        return;
    // The post fires afterPost, which already writes the row; the call below then usually finds
    // nothing to do.
    if (q.isEditing())
        q.post();
    // A row whose write failed is still pending: it goes now, or the screen stays open with the error.
    Q_ImportacaoCarcacaCamposAfterPost();
}

void TF_CarcacaPesagemConfigurar::FormActivate()
{
    // The base call comes first because it settles whether the grid is read-only, which the next
    // statement copies.
    TF_DetailGrid5::FormActivate();
    // A read-only showing makes the grid read-only; its check box column follows.
    DS_ImportacaoCarcacaCampos->column(colImportar).readOnly = DBGrid1->isReadOnlyGrid();
}

// Field rows are committed here in their own transaction, before the base class deals with the
// layout's edit and decides whether the window may close. An exception on the way keeps that
// decision from being reached.
bool TF_CarcacaPesagemConfigurar::FormClose()
{
    // What is being typed in the grid or a field counts before the field rows are written.
    if (MainTable && MainTable->isEditing())
        ExecutaOnExit();
    gravarCampoPendente();
    return TF_DetailGrid5::FormClose();
}

// Each step runs only if the one before did not throw: leave checks, field rows, layout, then
// closing. A code refused with Abort therefore saves nothing further and leaves the window open
// for correction.
void TF_CarcacaPesagemConfigurar::B_GravaClick()
{
    ExecutaOnExit();
    gravarCampoPendente();
    Grava();
    accept();
}

// ---- leave checks --------------------------------------------------------------------------------

void TF_CarcacaPesagemConfigurar::edEspecieExit()
{
    Query& t = *m_layout;
    const double id = edEspecie->code();
    // Code 0 is taken as no default species: the description is cleared and the check passes.
    if (id == 0) {
        atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value::null());
        return;
    }
    // A code without a species reads as inactive, with an empty description.
    const Especie e = lerEspecie(database(), id);
    if (e.ativo == 0) {
        ui::showMessage(ui::MessageKind::Information, generoInativo(e.descricao), ui::Buttons::Ok, this);
        // The old description would name another species than the code now typed, so it goes; the
        // code itself stays for the operator to correct, and Abort ends the action that led here.
        atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value::null());
        edEspecie->focusBack();
        throw Abort();
    }
    atribuir(t, QStringLiteral("DESCRICAO_ESPECIE"), Value(e.descricao));
}

// Fills in the description and never stops the operator: a code without a row gets a null
// description and stays in the field.
void TF_CarcacaPesagemConfigurar::edDestinoExit()
{
    const double id = edDestino->code();
    atribuir(*m_layout, QStringLiteral("DESCRICAO_DESTINO"),
             id == 0 ? Value::null()
                     : descricaoPorCodigo(database(), QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"),
                                          QStringLiteral("Descricao"), QStringLiteral("ID_TIPIFICACAO_GADO"), id));
}

void TF_CarcacaPesagemConfigurar::edTipificacaoExit()
{
    const double id = edTipificacao->code();
    if (id == 0) {
        atribuir(*m_layout, QStringLiteral("DESCRICAO_TIPIFICACAO"), Value::null());
        return;
    }
    // The description doubles as the proof that the code exists, as the lookup gives null without
    // a row. Unlike the destination and quality checks, this one refuses such a code.
    const Value d = descricaoPorCodigo(database(), QStringLiteral("KARVO_PEC.TIPIFICACAO_CARCACA"),
                                       QStringLiteral("Descricao"), QStringLiteral("ID_TIPIFICACAO_CARCACA"), id);
    if (d.isEmpty()) {
        ui::showMessage(ui::MessageKind::Information, tr("Tipificação Inválida!"), ui::Buttons::Ok, this);
        edTipificacao->focusBack();
        // The code stays for correction; stopping here keeps "&Grava" from saving a typification that
        // does not exist.
        throw Abort();
    }
    atribuir(*m_layout, QStringLiteral("DESCRICAO_TIPIFICACAO"), d);
}

// Works like the destination check: no message and no Abort, just a description that is null when
// the code is 0 or has no row.
void TF_CarcacaPesagemConfigurar::edQualidadeExit()
{
    const double id = edQualidade->code();
    atribuir(*m_layout, QStringLiteral("DESCRICAO_QUALIDADE"),
             id == 0 ? Value::null()
                     : descricaoPorCodigo(database(), QStringLiteral("KARVO_PEC.QUALIDADE_CARCACA"),
                                          QStringLiteral("Descricao"), QStringLiteral("ID_QUALIDADE_CARCACA"), id));
}

// The supplier's text comes from RAZAO_SOCIAL instead of a description column; otherwise an
// unknown code is handled as in the quality check.
void TF_CarcacaPesagemConfigurar::edFornecedorExit()
{
    const double id = edFornecedor->code();
    atribuir(*m_layout, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
             id == 0 ? Value::null()
                     : descricaoPorCodigo(database(), QStringLiteral("KARVO_MAT.FORNECEDOR"),
                                          QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("CODIGO_FORNECEDOR"), id));
}

// Shared by both age fields. The operator types codigo_idade, but the layout also keeps the age's
// id, so the check writes two columns: descricao and id are the names of the layout columns that
// receive them.
void TF_CarcacaPesagemConfigurar::idadeSaida(ui::TDBCodeField* campo, const QString& descricao, const QString& id)
{
    Query& t = *m_layout;
    const double valor = campo->code();
    if (valor == 0) {
        // Both columns are cleared together; an id left behind would keep the former age in the
        // layout although its code is gone.
        atribuir(t, descricao, Value::null());
        atribuir(t, id, Value::null());
        return;
    }
    Query q(database());
    q.add(QStringLiteral("select id_idade, codigo_idade, descricao      "));
    q.add(QStringLiteral(" from karvo_pec.idade "));
    q.add(QStringLiteral("where codigo_idade =:codigo_idade"));
    q.bindNumber(QStringLiteral("codigo_idade"), valor);
    q.open();
    if (q.isEmpty()) {
        ui::showMessage(ui::MessageKind::Information, tr("Atenção! Idade não localizada no sistema!"), ui::Buttons::Ok,
                        this);
        // The same pair is cleared for an unknown code, so the layout never joins the new code to
        // the previous age's id.
        atribuir(t, descricao, Value::null());
        atribuir(t, id, Value::null());
        campo->focusBack();
        throw Abort();
    }
    atribuir(t, descricao, q.value(QStringLiteral("DESCRICAO")));
    atribuir(t, id, q.value(QStringLiteral("ID_IDADE")));
}

// The default age goes to ID_IDADE_PADRAO. The plain ID_IDADE belongs to the reclassification age,
// so the two names must not be swapped.
void TF_CarcacaPesagemConfigurar::edIdadeExit()
{
    idadeSaida(edIdade, QStringLiteral("DESCRICAO_IDADE"), QStringLiteral("ID_IDADE_PADRAO"));
}

// Fills ID_IDADE, the age given to animals below the limit in months.
void TF_CarcacaPesagemConfigurar::edIdadeRebaixaExit()
{
    idadeSaida(edIdadeRebaixa, QStringLiteral("DESCRICAO_IDADE_REBAIXA"), QStringLiteral("ID_IDADE"));
}

void TF_CarcacaPesagemConfigurar::edEnderecoExit()
{
    Query& t = *m_layout;
    const double endereco = edEndereco->code();
    // With no address both columns become null, which also removes a "-" left by an earlier
    // refusal.
    if (endereco == 0) {
        atribuir(t, QStringLiteral("ID_ENDERECO_PADRAO"), Value::null());
        atribuir(t, QStringLiteral("DESCRICAO_ENDERECO"), Value::null());
        return;
    }
    // Uses the connection's current company, the same source as the lookup list, so both judge an
    // address for the same company.
    const Value d = descricaoEnderecoLayout(database(), session::EmpresaAtual(database()), endereco);
    if (d.isNull()) {
        ui::showMessage(ui::MessageKind::Information, tr("Endereço Inválido!"), ui::Buttons::Ok, this);
        edEndereco->focusBack();
        // Here the code is cleared too, unlike the species and typification checks, which leave it
        // for correction. The "-" in the description shows that an address was refused, while a
        // field left empty has none.
        atribuir(t, QStringLiteral("ID_ENDERECO_PADRAO"), Value::null());
        atribuir(t, QStringLiteral("DESCRICAO_ENDERECO"), Value(QStringLiteral("-")));
        // Stopping keeps "&Grava" from closing over an address the operator has not seen cleared.
        throw Abort();
    }
    atribuir(t, QStringLiteral("DESCRICAO_ENDERECO"), d);
}

// Shared check of the four reclassification species. It resembles edEspecieExit but has a separate
// message for a code that does not exist; descricao names the layout column that receives the
// text.
void TF_CarcacaPesagemConfigurar::especieSaida(ui::TDBCodeField* campo, const QString& descricao)
{
    Query& t = *m_layout;
    const double id = campo->code();
    if (id == 0) {
        atribuir(t, descricao, Value::null());
        return;
    }
    const Especie e = lerEspecie(database(), id);
    // A missing species is reported as not found, and one with ativo 0 as inactive, with its
    // description in the message. Either way the description is cleared, the code stays and Abort
    // stops the action.
    if (!e.existe || e.ativo == 0) {
        ui::showMessage(ui::MessageKind::Information,
                        e.existe ? generoInativo(e.descricao) : tr("Atenção! Gênero não Localizado!"), ui::Buttons::Ok,
                        this);
        atribuir(t, descricao, Value::null());
        campo->focusBack();
        throw Abort();
    }
    atribuir(t, descricao, Value(e.descricao));
}

// Species that females are reclassified from; the destination has its own check, and the two codes
// are not compared with each other.
void TF_CarcacaPesagemConfigurar::edFemeaOrigemExit()
{
    especieSaida(edFemeaOrigem, QStringLiteral("DESCRICAO_FEMEA_ORIGEM"));
}

// The destination's description column is DESCRICAO_ESPECIE_FEMEA, which does not follow the
// naming of the origin's.
void TF_CarcacaPesagemConfigurar::edFemeaDestinoExit()
{
    especieSaida(edFemeaDestino, QStringLiteral("DESCRICAO_ESPECIE_FEMEA"));
}

// Same rules as for females, with the text going to the male origin column.
void TF_CarcacaPesagemConfigurar::edMachoOrigemExit()
{
    especieSaida(edMachoOrigem, QStringLiteral("DESCRICAO_MACHO_ORIGEM"));
}

// Writes to DESCRICAO_ESPECIE_MACHO, the column montarReclassificacao binds to this field; the two
// names must stay equal for the text to appear.
void TF_CarcacaPesagemConfigurar::edMachoDestinoExit()
{
    especieSaida(edMachoDestino, QStringLiteral("DESCRICAO_ESPECIE_MACHO"));
}

} // namespace karvo
