// The weighing screen's window, built in named parts: toolbar, header fields, totals, list, the
// statements it reads, its keys and the scale's widgets.

#include "weighing/carcaca_pesagem.h"

#include "db/sql_text.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "framework/silang.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "rules/importacao.h"
#include "rules/lista_pesagens.h"
#include "scale/captura_peso.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "server/routines.h"
#include "session/conexao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace karvo {

namespace {

// Gives the titles and figures of the totals one look; right alignment keeps the digits of the
// stacked figures in line. The parent widget owns the label.
QLabel* boldNavy(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// The base class has already built the template buttons, the toolbar, the client area and the
// list's query when this body runs; montarTela adds this screen's own parts to them.
TF_CarcacaPesagem::TF_CarcacaPesagem(Database& db, QWidget* parent) : ui::TF_EntryGrid5(db, parent), m_db(db)
{
    setObjectName(QStringLiteral("F_CarcacaPesagem"));
    siLang_F_EntryGrid5->caption(this, [] { return tr("Carcaça Pesagem"); });
    resize(1000, 640);
    m_listaLidaPelaTela = true; // FormShow reads the list of the lot field's lot
    montarTela();
}

TF_CarcacaPesagem::~TF_CarcacaPesagem() = default;

// The order matters. The header must exist before the scale display is placed in its grid, and the
// list before the scale code connects to its selection model. Keys and tab order come after all
// the fields they refer to. In the client area the header sits above the list, and the list's
// stretch of 1 gives it the spare height.
void TF_CarcacaPesagem::montarTela()
{
    montarBarraFerramentas();
    QWidget* header = montarCabecalho();
    montarLista();
    montarBalanca(qobject_cast<QGridLayout*>(header->layout())); // beside the totals; follows the list
    ClientLayout->addWidget(header);
    ClientLayout->addWidget(DBGrid1, 1);
    Grid = nullptr; // the listing is not offered on this screen
    montarConsultas();
    ligarTeclasECampos();
    montarConexao();
}

// The connection's state on the screen: a lost connection is told on the status line, never in a
// box, and the rows typed meanwhile are written once it is back.
void TF_CarcacaPesagem::montarConexao()
{
    // The keeper is looked up from the database, not created by this screen; the screen only
    // listens to it and passes faults on.
    m_conexao = &session::ConnectionKeeper::of(m_db);
    connect(m_conexao, &session::ConnectionKeeper::lostChanged, this, [this](bool perdida) { conexaoMudou(perdida); });
    // Error reports are offered to the keeper through this callback. It captures the screen, so
    // the watch is held in a member and ends with it.
    m_vigia = std::make_unique<ui::FaultWatch>([this](const ui::ErrorReport& r) { return m_conexao->notice(r.fault); });
    m_novaTentativa = new QTimer(this);
    // Each start gives one attempt at writing the pending rows; a further attempt needs the timer
    // started again. Nothing starts it here.
    m_novaTentativa->setSingleShot(true);
    // The guard is needed because Qt does not support an exception leaving a slot, and writing
    // rows can throw.
    connect(m_novaTentativa, &QTimer::timeout, this, [this] { ui::runGuarded([this] { gravarPendentes(); }); });
}

void TF_CarcacaPesagem::montarBarraFerramentas()
{
    // Template buttons: new and change are never used here; delete is "E&xclui".
    B_Novo->hide();
    B_Novo->setEnabled(false);
    B_Altera->hide();
    B_Altera->setEnabled(false);
    B_Filtro->hide();
    B_Print->hide();
    siLang_F_EntryGrid5->caption(B_Exclui, [] { return tr("E&xclui"); });
    // The three template buttons share one handler, and each passes itself so the handler can tell
    // which was pressed.
    B_Novo->handler = [this] { B_NovoClick(B_Novo); };
    B_Altera->handler = [this] { B_NovoClick(B_Altera); };
    B_Exclui->handler = [this] { B_NovoClick(B_Exclui); };
    B_Localiza->handler = [this] { B_LocalizaClick(); };

    auto* row = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    // No lot has been read yet, so the button starts with the caption of an open lot, and the
    // import button below with that of a lot with no import to undo.
    SpeedButton3 = new ui::TSpeedButton(QStringLiteral("SpeedButton3"), legendaFechamento(EstadoLote::Aberto),
                                        ui::glyph(QStringLiteral("encerrar")), ToolBar1);
    bGerarCarcacas = new ui::TSpeedButton(QStringLiteral("bGerarCarcacas"), tr("&Gerar Carcaças"),
                                          ui::glyph(QStringLiteral("gerar")), ToolBar1);
    bImportarCarcaca = new ui::TSpeedButton(QStringLiteral("bImportarCarcaca"), legendaImportacao(false),
                                            ui::glyph(QStringLiteral("importar")), ToolBar1);
    bConfigurarImportacao = new ui::TSpeedButton(QStringLiteral("bConfigurarImportacao"), tr("&Configurar Importação"),
                                                 ui::glyph(QStringLiteral("configurar")), ToolBar1);
    // The last item of the toolbar is the stretch, and inserting at its index pushes it right.
    // With 8 items, at is 7: the first button takes 7, the next takes 8, and so on up to at + 6,
    // with the stretch still last. The buttons must be inserted in this order for the offsets to
    // hold.
    const int at = row->count() - 1; // before the stretch
    row->insertWidget(at, SpeedButton3);
    row->insertWidget(at + 1, bGerarCarcacas);
    row->insertWidget(at + 2, bImportarCarcaca);
    row->insertWidget(at + 3, bConfigurarImportacao);
    SpeedButton3->handler = [this] { SpeedButton3Click(); };
    bGerarCarcacas->handler = [this] { bGerarCarcacasClick(); };
    bImportarCarcaca->handler = [this] { bImportarCarcacaClick(); };
    bConfigurarImportacao->handler = [this] { bConfigurarImportacaoClick(); };
    // The two captions that follow the lot's state follow the language from that state too.
    connect(&ui::LanguageDispatcher::instance(), &ui::LanguageDispatcher::languageChanged, this, [this] {
        // The state is read when the language changes, not when the connection is made. A fixed
        // caption function registered with siLang, as for the other buttons, would not be enough
        // for these two.
        SpeedButton3->setText(legendaFechamento(estadoLote()));
        bImportarCarcaca->setText(legendaImportacao(m_lote.desfazImportacao()));
    });
    siLang_F_EntryGrid5->caption(bGerarCarcacas, [] { return tr("&Gerar Carcaças"); });
    siLang_F_EntryGrid5->caption(bConfigurarImportacao, [] { return tr("&Configurar Importação"); });
    // The lot's printed outputs: the slaughter report, and the labels from a menu.
    bRomaneio = new ui::TSpeedButton(QStringLiteral("bRomaneio"), tr("&Romaneio"), ui::glyph(QStringLiteral("imprime")),
                                     ToolBar1);
    bEtiquetas = new ui::TSpeedButton(QStringLiteral("bEtiquetas"), tr("E&tiquetas"),
                                      ui::glyph(QStringLiteral("imprime")), ToolBar1);
    siLang_F_EntryGrid5->caption(bRomaneio, [] { return tr("&Romaneio"); });
    siLang_F_EntryGrid5->caption(bEtiquetas, [] { return tr("E&tiquetas"); });
    row->insertWidget(at + 4, bRomaneio);
    row->insertWidget(at + 5, bEtiquetas);
    bRomaneio->handler = [this] { bRomaneioClick(); };
    // Must follow the creation of bEtiquetas, which becomes the menu's parent.
    montarMenuEtiquetas();
    bPesagemFria = new ui::TSpeedButton(QStringLiteral("bPesagemFria"), tr("Pesagem &Fria"),
                                        ui::glyph(QStringLiteral("pesagem-fria")), ToolBar1);
    siLang_F_EntryGrid5->caption(bPesagemFria, [] { return tr("Pesagem &Fria"); });
    row->insertWidget(at + 6, bPesagemFria);
    bPesagemFria->handler = [this] { bPesagemFriaClick(); };
    // Every button shown keeps room for its whole caption: the window widens rather than cut one.
    for (ui::TSpeedButton* b :
         {B_Localiza, B_Exclui, B_Sair, bGerarCarcacas, bConfigurarImportacao, bRomaneio, bEtiquetas, bPesagemFria})
        b->setMinimumWidth(b->sizeHint().width() + 12);
    // The two that change caption with the lot's state keep room for the longer one.
    const auto larguraMaior = [](ui::TSpeedButton* b, const QStringList& legendas) {
        // Measures by really setting each caption, since the size hint depends on the text shown,
        // then puts the current one back. With hints of 130 and 148 it returns 148, and the 12
        // added by the callers makes the minimum 160, so closing or reopening a lot does not shift
        // the buttons beside it.
        const QString atual = b->text();
        int largura = 0;
        for (const QString& l : legendas) {
            b->setText(l);
            largura = std::max(largura, b->sizeHint().width());
        }
        b->setText(atual);
        return largura;
    };
    SpeedButton3->setMinimumWidth(
        larguraMaior(SpeedButton3, {legendaFechamento(EstadoLote::Aberto), legendaFechamento(EstadoLote::Encerrado)})
        + 12);
    bImportarCarcaca->setMinimumWidth(
        larguraMaior(bImportarCarcaca, {legendaImportacao(false), legendaImportacao(true)}) + 12);
}

// The labels' menu: the selected row's, the lot's, and the workstation's label setting.
void TF_CarcacaPesagem::montarMenuEtiquetas()
{
    // The button is the menu's parent, so the menu is destroyed with it.
    auto* menuEtiquetas = new QMenu(bEtiquetas);
    menuEtiquetas->setObjectName(QStringLiteral("MenuEtiquetas"));
    // The position in this array decides what an action does: 0 prints the selected row's labels,
    // 1 the whole lot's, 2 opens the settings. An entry moved or inserted means changing the tests
    // on i below and the loop's limit.
    const std::pair<const char*, ui::Texts> acoes[] = {
        {"acEtiquetasSelecionadas", [] { return tr("Etiquetas da linha selecionada"); }},
        {"acEtiquetasLote", [] { return tr("Etiquetas do lote"); }},
        {"acConfigurarEtiquetas", [] { return tr("Configurar etiquetas da estação..."); }},
    };
    for (int i = 0; i < 3; ++i) {
        QAction* a = menuEtiquetas->addAction(QString());
        a->setObjectName(QLatin1String(acoes[i].first));
        siLang_F_EntryGrid5->caption(a, acoes[i].second);
        // i is copied into the handler; a reference would be dangling by the time the action is
        // triggered.
        connect(a, &QAction::triggered, this, ui::guarded([this, i] {
                    if (i == 2)
                        ui::configuraEtiquetasEstacao(this, m_db, empresaSelecionada(), nomeTerminal);
                    else
                        imprimirEtiquetas(i == 1);
                }));
    }
    bEtiquetas->setMenu(menuEtiquetas);
    // Pressing the button opens the menu at once, so the button needs no handler of its own.
    bEtiquetas->setPopupMode(QToolButton::InstantPopup);
}

// Company, slaughter date, lot, weighing times; the totals on the right.
QWidget* TF_CarcacaPesagem::montarCabecalho()
{
    // The grid has the company in row 0, date and lot in row 1, the times in row 2 and the
    // connection's status in row 3. Columns 0 to 3 hold the fields, 4 is empty space, 5 takes the
    // totals and 6 the scale. montarTela casts this widget's layout back to QGridLayout, so the
    // outer layout must remain a grid.
    auto* header = new QWidget(ClientArea);
    header->setObjectName(QStringLiteral("PanelCabecalho"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 4, 4, 4);
    DBLookupComboBox1 = new QComboBox(header);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    DBLookupComboBox1->setProperty("karvoDado", true); // the companies' names, as stored
    edtDataAbate = new QDateEdit(header);
    edtDataAbate->setObjectName(QStringLiteral("edtDataAbate"));
    edtDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtDataAbate->setCalendarPopup(true);
    NumEdit1 = new TNumEdit(header);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // A lot number is an identifier, not a quantity: 12345 is shown without a decimal part or a
    // thousands separator.
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(110);
    SpeedButton1 = new QToolButton(header);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(ui::glyph(QStringLiteral("lookup")));
    // Without focus of its own, the button can be clicked while the cursor stays in the lot field,
    // so opening the search does not count as leaving that field.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    siLang_F_EntryGrid5->hint(SpeedButton1, [] { return tr("Pesquisa de lotes (F3)"); });
    edtHorarioInicio = new QDateTimeEdit(header);
    edtHorarioInicio->setObjectName(QStringLiteral("edtHorarioInicio"));
    edtHorarioInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edtHorarioTermino = new QDateTimeEdit(header);
    edtHorarioTermino->setObjectName(QStringLiteral("edtHorarioTermino"));
    edtHorarioTermino->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));

    // The buddy makes the letter after the ampersand a shortcut to the field: with L&ote, Alt+O
    // goes to NumEdit1. The caption is registered as a function, so the text is produced by tr
    // each time it is called.
    auto label = [&](const QString& name, const ui::Texts& t, QWidget* buddy) {
        auto* l = new QLabel(header);
        l->setObjectName(name);
        l->setBuddy(buddy);
        siLang_F_EntryGrid5->caption(l, t);
        return l;
    };
    grid->addWidget(label(
                        QStringLiteral("lblEmpresa"), [] { return tr("Em&presa"); }, DBLookupComboBox1),
                    0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    grid->addWidget(label(
                        QStringLiteral("lblDataAbate"), [] { return tr("Data do &Abate"); }, edtDataAbate),
                    1, 0);
    grid->addWidget(edtDataAbate, 1, 1);
    grid->addWidget(label(
                        QStringLiteral("lblLote"), [] { return tr("L&ote"); }, NumEdit1),
                    1, 2, Qt::AlignRight);
    auto* loteBox = new QHBoxLayout;
    loteBox->addWidget(NumEdit1);
    loteBox->addWidget(SpeedButton1);
    loteBox->addStretch();
    grid->addLayout(loteBox, 1, 3);
    grid->addWidget(label(
                        QStringLiteral("lblInicio"), [] { return tr("&Horário de Início"); }, edtHorarioInicio),
                    2, 0);
    grid->addWidget(edtHorarioInicio, 2, 1);
    grid->addWidget(label(
                        QStringLiteral("lblTermino"), [] { return tr("Horário de Tér&mino"); }, edtHorarioTermino),
                    2, 2, Qt::AlignRight);
    grid->addWidget(edtHorarioTermino, 2, 3);
    // The empty column takes the spare width, which keeps the fields together on the left and the
    // totals and scale at the right edge.
    grid->setColumnStretch(4, 1);
    lblConexao = new QLabel(header);
    lblConexao->setObjectName(QStringLiteral("lblConexao"));
    // A hidden widget takes no room in a Qt layout, so the status row has no height until there is
    // something to tell.
    lblConexao->hide();
    grid->addWidget(lblConexao, 3, 0, 1, 5);
    montarTotais(header, grid);
    return header;
}

// The totals form a grid of their own inside column 5 of the header, spanning its first three
// rows, so their line heights do not depend on the fields' rows.
void TF_CarcacaPesagem::montarTotais(QWidget* header, QGridLayout* grid)
{
    auto* totals = new QGridLayout;
    lblTotalCabecas = boldNavy(QStringLiteral("lblTotalCabecas"), header);
    lblPesoTotal = boldNavy(QStringLiteral("lblPesoTotal"), header);
    lblMediaPeso = boldNavy(QStringLiteral("lblMediaPeso"), header);
    const ui::Texts titles[]
        = {[] { return tr("Total de Cabeças"); }, [] { return tr("Peso Total"); }, [] { return tr("Média (Peso)"); }};
    // Titles and values are paired by index, so both arrays must keep the same order.
    QLabel* values[] = {lblTotalCabecas, lblPesoTotal, lblMediaPeso};
    for (int i = 0; i < 3; ++i) {
        QLabel* t = boldNavy(QStringLiteral("lblTitulo%1").arg(i), header);
        siLang_F_EntryGrid5->caption(t, titles[i]);
        // A fixed size: the totals change with every row posted, and a label whose size may
        // change makes the whole window lay itself out and paint again.
        values[i]->setText(QStringLiteral("0"));
        // The width is at least 110 pixels, or more if the font needs it for a figure up to
        // 999.999.999,99. The 0 set just before gives the height of a line of text, and is cleared
        // once the size is fixed.
        values[i]->setFixedSize(
            std::max(110, values[i]->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 8),
            values[i]->sizeHint().height());
        values[i]->clear();
        totals->addWidget(t, i, 0);
        totals->addWidget(values[i], i, 1);
    }
    // The chilling shrink shows only for a lot with a cold weight.
    lblQuebraFria = boldNavy(QStringLiteral("lblQuebraFria"), header);
    QLabel* tituloQuebra = boldNavy(QStringLiteral("lblTituloQuebraFria"), header);
    siLang_F_EntryGrid5->caption(tituloQuebra, [] { return tr("Quebra a Frio"); });
    // The title is kept in no member, only under its object name, and it must be shown and hidden
    // together with the value beside it.
    totals->addWidget(tituloQuebra, 3, 0);
    totals->addWidget(lblQuebraFria, 3, 1);
    tituloQuebra->hide();
    lblQuebraFria->hide();
    grid->addLayout(totals, 0, 5, 3, 1);
}

// Builds the grid, the model that presents MainTable to it, and the link between the grid's cursor
// and the dataset's current row. The query still has no statement here; montarConsultas sets it
// later.
void TF_CarcacaPesagem::montarLista()
{
    DBGrid1 = new ui::TDBGrid(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DS_MainTable = new ui::DatasetModel(MainTable, DBGrid1);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
    // ColPeso1 and ColPeso2 are used elsewhere as positions in this list, by the Enter key and by
    // the scale, so moving or inserting a column means changing them too.
    DS_MainTable->setColumns({
        {QStringLiteral("DESCRICAO_ESPECIE"), tr("Gênero"), true},
        {QStringLiteral("CARCACA1"), tr("Número"), true, true, QStringLiteral("000")},
        {QStringLiteral("PESO1"), tr("Peso1"), false, true, QStringLiteral("##,###,##0.00")},
        {QStringLiteral("CARCACA2"), tr("Número"), true, true, QStringLiteral("000")},
        {QStringLiteral("PESO2"), tr("Peso2"), false, true, QStringLiteral("##,###,##0.00")},
        {QStringLiteral("TOTAL"), tr("Total"), true, true, QStringLiteral("##,###,##0.00")},
        {QStringLiteral("DESCRICAO_TIPIFICACAO"), tr("Destino"), true},
        {QStringLiteral("DESCRICAO_DESTINO_B"), tr("Destino B"), true},
        {QStringLiteral("DESCRICAO_QUALIDADE"), tr("Qualidade"), true},
        {QStringLiteral("DESCRICAO_CLASSIFICACAO"), tr("Classificação"), true},
    });
    DBGrid1->setModel(DS_MainTable);
    // A null delegate removes any set for that column, so the first weight is drawn and edited by
    // the grid's general delegate.
    DBGrid1->setItemDelegateForColumn(ColPeso1, nullptr);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The selection's colour through the palette: a style sheet would send every cell's painting
    // and every cell editor through the style sheet machinery, on each row typed.
    QPalette cores = DBGrid1->palette();
    cores.setColor(QPalette::Highlight, QColor(0x0a, 0x24, 0x6a));
    DBGrid1->setPalette(cores);
    ligarOrdenacao(DBGrid1);
    // The grid follows the dataset, and leaving a row posts it; a refused post keeps the row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                // The current index is invalid when the list is emptied or reset; the dataset must
                // not be moved then.
                if (!cur.isValid())
                    return;
                // False means the dataset stayed where it was, for instance because the post of
                // the row being left was refused. The grid has already moved, so it has to be
                // brought back. A negative record number means there is no row to return to.
                if (!DS_MainTable->setCurrentRow(cur.row()) && MainTable->recNo() >= 0) {
                    // Back to the row that is still being edited, once the grid has finished moving.
                    const int row = MainTable->recNo();
                    // Returns to the column the operator was in. If row 4 is refused on a click in
                    // row 7, the cursor goes back to row 4 in the cell it left.
                    const int col = prev.isValid() ? prev.column() : cur.column();
                    // Queued because the selection model is still in the middle of its own change;
                    // setting the index from inside this signal would nest a second move in the
                    // first.
                    QMetaObject::invokeMethod(
                        this, [this, row, col] { DBGrid1->setCurrentIndex(DS_MainTable->index(row, col)); },
                        Qt::QueuedConnection);
                }
            });
}

// Gives each query its statement and the list its write rules and hooks. None of the queries is
// opened here, so building the screen reads no rows through them.
void TF_CarcacaPesagem::montarConsultas()
{
    MainTable->setSql(rules::lista::sql(m_db.dialect()));
    // Lot 0 stands for no lot, as in VerificarQuarteioInterrompido, so the parameter has a value
    // before the operator picks one.
    MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), 0);
    // A row is written only as the list read it: another workstation's change of it is never lost.
    UPD_MainTable->modifySql
        = {QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM"),
           QStringLiteral("   SET CARCACA1 = :CARCACA1, PESO1 = :PESO1, CARCACA2 = :CARCACA2, PESO2 = :PESO2,"),
           QStringLiteral("       ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA = "
                          ":ID_QUALIDADE_CARCACA,"),
           QStringLiteral("       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO, ID_LOTE_ABATE = :ID_LOTE_ABATE,"),
           QStringLiteral(
               "       ID_ESPECIE_GADO = :ID_ESPECIE_GADO, PERCENTUAL_DESCONTO_PESO = :PERCENTUAL_DESCONTO_PESO"),
           QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM"),
           QStringLiteral("   AND ")
               + sql::sameAsRead({QStringLiteral("CARCACA1"), QStringLiteral("PESO1"), QStringLiteral("CARCACA2"),
                                  QStringLiteral("PESO2"), QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                                  QStringLiteral("ID_QUALIDADE_CARCACA"), QStringLiteral("ID_TIPIFICACAO_GADO"),
                                  QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ID_ESPECIE_GADO"),
                                  QStringLiteral("PERCENTUAL_DESCONTO_PESO")})};
    // A delete finds its row by key alone, without the comparison of values that the update makes.
    UPD_MainTable->deleteSql
        = {QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM")};
    UPD_MainTable->conflictMessage = tr("Esta pesagem foi alterada em outra estação; a lista foi atualizada.");
    UPD_MainTable->insertSql = {}; // no weighing is ever inserted from the list
    // Throwing from this hook stops the insert before it starts. Abort is what this screen throws
    // when there is nothing more to tell the operator.
    MainTable->beforeInsert = [](Query&) { throw Abort(); };
    // The hooks run before the write, so a refusal thrown in them, such as the one from PesoBanda,
    // keeps the row from reaching the database.
    MainTable->beforePost = [this](Query&) { MainTableBeforePost(); };
    MainTable->beforeDelete = [this](Query&) { MainTableBeforeDelete(); };
    MainTable->afterScroll = [this](Query&) {
        // Leaving a row posts it, which has just read the totals: the move that follows in the
        // same step need not read them again.
        if (m_totaisDoPost)
            return;
        abrirTotais();
    };

    // The screen is the parent of each query and destroys it; the object name matches the member
    // that holds it.
    const auto consulta = [this](const char* nome, const QStringList& sql) {
        auto* q = new Query(m_db, this);
        q->setObjectName(QLatin1String(nome));
        q->setSql(sql);
        return q;
    };
    // The database keeps each lot's totals as weighings are written: reading them costs the same
    // in any lot. Weights count only for weighings with both halves weighed.
    Q_Total = consulta("Q_Total",
                       {QStringLiteral("SELECT CASE WHEN QUANTIDADE_PESADA > 0 THEN PESO_TOTAL END PESO_TOTAL, "
                                       "QUANTIDADE TOTAL_CABECAS,"),
                        QStringLiteral("       CASE WHEN QUANTIDADE_PESADA > 0 THEN ROUND(PESO_TOTAL * 1.0 / "
                                       "QUANTIDADE_PESADA, 0) END MEDIA_PESO"),
                        QStringLiteral("  FROM KARVO_PEC.TOTAL_LOTE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND "
                                       "QUANTIDADE > 0")});
    // Lists only companies for which the permission expression gives 1. The second column is the
    // text shown, code and name together: code 7 becomes 07 followed by the name, and 12 stays 12.
    // ORDER BY 2 sorts by that text, and the leading zero is what puts 07 before 12. Codes of
    // three digits sort as text as well, so 100 comes before 12.
    Q_Empresa = consulta(
        "Q_Empresa",
        {QStringLiteral("SELECT E.CODIGO_EMPRESA,"),
         QStringLiteral("       CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' ELSE '' END"),
         QStringLiteral("       || CAST(CAST(E.CODIGO_EMPRESA AS INTEGER) AS VARCHAR(20)) || ' - ' || E.RAZAO_SOCIAL "
                        "RAZAO_SOCIAL"),
         QStringLiteral("  FROM KARVO_FIS.EMPRESA E"),
         QStringLiteral(" WHERE %1 = 1").arg(server::sqlPermissaoEmpresa(QStringLiteral("E.CODIGO_EMPRESA"))),
         QStringLiteral(" ORDER BY 2")});
    // This statement and the next come from the rules classes, so a column those classes need is
    // added there and not here.
    Q_Parametro = consulta("Q_Parametro", rules::ParametrosEmpresa::sql());
    Q_loteAbate = consulta("Q_loteAbate", rules::LoteAbate::sql());
    // Goes from the lot to its purchase order, then to the order's production line and its
    // warehouse. The joins are inner ones, so a lot without an order, or an order without a line,
    // gives no row rather than a null warehouse.
    Q_LinhaProducao = consulta(
        "Q_LinhaProducao",
        {QStringLiteral("SELECT LP.CODIGO_ALMOXARIFADO_PRODUCAO"), QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
         QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
         QStringLiteral("  JOIN KARVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO"),
         QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE")});

    // The company's import layout, edited in place by the configuration screen.
    Q_ImportacaoCarcaca = new Query(m_db, this);
    Q_ImportacaoCarcaca->setObjectName(QStringLiteral("Q_ImportacaoCarcaca"));
    Q_ImportacaoCarcaca->setSql(rules::sqlLayoutImportacao());
    // Edits stay in memory until they are applied, and are then written with the update statement
    // below.
    Q_ImportacaoCarcaca->setCachedUpdates(true);
    UPD_ImportacaoCarcaca = std::make_shared<UpdateSql>();
    // Only a modify statement is set. Its SET list includes the key itself, so the row is found by
    // the old_ value, the key as it was read. Unlike the weighings' update it does not compare the
    // other columns, so the last one to save a layout wins.
    UPD_ImportacaoCarcaca->modifySql
        = {QStringLiteral("update karvo_pec.importacao_carcaca"),
           QStringLiteral("   set id_importacao_carcaca = :id_importacao_carcaca, formato_arquivo = :formato_arquivo,"),
           QStringLiteral("       codigo_fornecedor = :codigo_fornecedor, id_especie_padrao = :id_especie_padrao,"),
           QStringLiteral("       id_tipificacao_gado_padrao = :id_tipificacao_gado_padrao,"),
           QStringLiteral("       id_tipificacao_carcaca_padrao = :id_tipificacao_carcaca_padrao, id_qualidade_padrao "
                          "= :id_qualidade_padrao,"),
           QStringLiteral("       id_idade_padrao = :id_idade_padrao, id_endereco_padrao = :id_endereco_padrao,"),
           QStringLiteral("       VALIDAR_QUANTIDADE_CABECAS = :VALIDAR_QUANTIDADE_CABECAS, idade_meses_abaixo = "
                          ":idade_meses_abaixo,"),
           QStringLiteral("       id_idade = :id_idade, femea_meses_acima = :femea_meses_acima, macho_meses_acima = "
                          ":macho_meses_acima,"),
           QStringLiteral("       id_especie_femea = :id_especie_femea, id_especie_macho = :id_especie_macho,"),
           QStringLiteral("       id_especie_femea_rec_idade = :id_especie_femea_rec_idade,"),
           QStringLiteral("       id_especie_macho_rec_idade = :id_especie_macho_rec_idade"),
           QStringLiteral(" where id_importacao_carcaca = :old_id_importacao_carcaca")};
    Q_ImportacaoCarcaca->setUpdateSql(UPD_ImportacaoCarcaca);
}

// Connects the keyboard and the header fields to their handlers. Those that can fail are wrapped
// by guarded or runGuarded, so an exception such as Abort does not escape into Qt's event loop.
void TF_CarcacaPesagem::ligarTeclasECampos()
{
    keyPreview->enabled = true;
    // Enter in the list walks the weights: Peso1, Peso2, then Peso1 of the next row.
    keyPreview->gridStep = [this](QTableView* grid) {
        const QModelIndex cur = grid->currentIndex();
        // The weights are walked only if they can be typed. A read-only grid, no current cell, a
        // list whose fields are not there yet, or a row with its first weight locked all fall back
        // to the plain step to the next column.
        if (DBGrid1->isReadOnlyGrid() || !cur.isValid() || MainTable->fieldIndex(QStringLiteral("PESO1")) < 0
            || !(DS_MainTable->flags(DS_MainTable->index(cur.row(), ColPeso1)) & Qt::ItemIsEditable)) {
            ui::EnterAsTab::nextColumn(grid);
            return;
        }
        // From a column before Peso1 Enter goes to Peso1, from Peso1 or the second number to
        // Peso2, and from Peso2 or beyond to the next row. That last move changes the row, which
        // posts the one left. On the last row there is no such change, so the post has to be made
        // explicitly.
        if (cur.column() < ColPeso1) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), ColPeso1));
        } else if (cur.column() < ColPeso2) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), ColPeso2));
        } else if (cur.row() + 1 < DS_MainTable->rowCount()) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row() + 1, ColPeso1));
        } else {
            // Last row: the typed weight goes into the record (moving the cell closes the
            // editor), then the row is posted and the cursor stays on it.
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), ColPeso1));
            ui::runGuarded([this] { MainTable->post(); });
        }
    };
    connect(NumEdit1, &TNumEdit::exited, this, ui::guarded([this] { NumEdit1Exit(); }));
    connect(NumEdit1, &TNumEdit::keyDown, this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F3) {
            // Accepting the event keeps F3 from being handled again by a parent widget.
            e->accept();
            ui::runGuarded([this] { SpeedButton1Click(); });
        }
    });
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    // activated comes only from the operator's own choice, so filling the combo or setting its
    // index in code does not run the handler.
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this](int) { DBLookupComboBox1CloseUp(); }));
    // Comes when Enter is pressed or the field is left, so the parameters are not read for each
    // half-typed date.
    connect(edtDataAbate, &QDateEdit::editingFinished, this, ui::guarded([this] { Verifica_Parametros(); }));

    // Each call places the second widget right after the first, so the chain has to be written
    // from the first field to the last. It ends in the list, where weighing starts.
    setTabOrder(DBLookupComboBox1, edtDataAbate);
    setTabOrder(edtDataAbate, NumEdit1);
    setTabOrder(NumEdit1, edtHorarioInicio);
    setTabOrder(edtHorarioInicio, edtHorarioTermino);
    setTabOrder(edtHorarioTermino, DBGrid1);
}

// The display and the capture share one connection object, m_balanca, so it is created before
// either is attached to it. The argument is the header's grid, where the display takes column 6
// beside the totals.
void TF_CarcacaPesagem::montarBalanca(QGridLayout* header)
{
    lblPesoBalanca = new scale::TPesoBalanca(header->parentWidget());
    header->addWidget(lblPesoBalanca, 0, 6, 3, 1);
    m_balanca = new scale::ScaleConnection(this);
    lblPesoBalanca->acompanhar(m_balanca);

    auto* row = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    bCapturarPeso = new ui::TSpeedButton(QStringLiteral("bCapturarPeso"), tr("Capturar Peso"),
                                         ui::glyph(QStringLiteral("capturar")), ToolBar1);
    bCapturarPeso->setFocusPolicy(Qt::NoFocus); // the cell being weighed keeps the focus
    // The toolbar's length is read again here, so the button lands after those already inserted
    // and still before the stretch.
    row->insertWidget(row->count() - 1, bCapturarPeso);
    siLang_F_EntryGrid5->caption(bCapturarPeso, [] { return tr("Capturar Peso"); });
    bCapturarPeso->setMinimumWidth(bCapturarPeso->sizeHint().width() + 12);
    siLang_F_EntryGrid5->hint(bCapturarPeso, [] { return tr("Capturar o peso da balança (F5)"); });
    bCapturarPeso->handler = [this] { bCapturarPesoClick(); };
    bCapturarPeso->hide(); // until the workstation's parameters name a scale

    // F5 wherever the focus is on the screen, an open cell editor included.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // This context limits the key to the screen and the widgets inside it; a cell editor is a
    // child of the grid, so it is covered.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, ui::guarded([this] {
                // The button's visibility doubles as the test for a configured scale: while it is
                // hidden, F5 does nothing.
                if (bCapturarPeso->isVisible())
                    bCapturarPesoClick();
            }));
    m_captura = new scale::CapturaPeso(m_balanca, this);
    // The weight arrives later than the request, so the signal brings the cell it was meant for
    // along with the reading, and the write does not depend on where the cursor is.
    connect(m_captura, &scale::CapturaPeso::pesoEstavel, this,
            [this](const QModelIndex& celula, const rules::ScaleReading& leitura) {
                // Capturing by reference is enough, as the guarded call finishes before the
                // signal's arguments go away.
                ui::runGuarded([&] { escreverCaptura(celula, leitura); });
            });
    // A capture waiting for the carcass to settle is dropped when the operator moves on.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, m_captura,
            &scale::CapturaPeso::celulaMudou);
    // A weight typed into a half's cell is recorded as typed, over a captured one too.
    connect(DBGrid1, &ui::TDBGrid::editorCommitted, this, [this](const QModelIndex& index) {
        // Only the two weight columns count, and the row must still exist in the dataset. The note
        // is kept under the weighing's ID and the name of the half, not under the grid position,
        // which sorting or reloading the list can change.
        if ((index.column() == ColPeso1 || index.column() == ColPeso2) && index.row() < MainTable->recordCount())
            m_captura->anotar(
                MainTable->valueAt(index.row(), MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber(),
                index.column() == ColPeso1 ? QStringLiteral("PESO1") : QStringLiteral("PESO2"),
                rules::OrigemPeso::Digitado);
    });
}

} // namespace karvo
