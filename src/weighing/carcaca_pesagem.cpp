#include "weighing/carcaca_pesagem.h"

#include "db/errors.h"
#include "db/regional.h"
#include "db/scope.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/pesquisa_global.h"
#include "framework/silang.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "print/romaneio_abate_relatorio.h"
#include "import/carcaca_pesagem_importar.h"
#include "import/carcaca_pesagem_configurar.h"
#include "rules/enderecos.h"
#include "rules/lote_abate.h"
#include "server/classification.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"
#include "framework/shared_dialogs.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "weighing/carcaca_pesagem_detalhe.h"
#include "weighing/lote_abate_mortos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>

#include <cmath>

namespace karvo {

namespace {

// Captions that follow the lot's state, in the active language.
QString legendaEncerrar()
{
    return TF_CarcacaPesagem::tr("&Encerrar");
}
QString legendaLiberar()
{
    return TF_CarcacaPesagem::tr("Li&berar");
}
QString legendaImportar(bool desfazer)
{
    return desfazer ? TF_CarcacaPesagem::tr("&Desfazer Importação") : TF_CarcacaPesagem::tr("&Importar Carcaças");
}

// A warning box with its own title, as the lot messages use ("Atenção").
void avisoAtencao(const QString& texto)
{
    ui::showMessage(ui::MessageKind::Warning, texto, ui::Buttons::Ok, nullptr, TF_CarcacaPesagem::tr("Atenção"));
}

QLabel* boldNavy(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

TF_CarcacaPesagem::TF_CarcacaPesagem(Database& db, QWidget* parent) : ui::TF_EntryGrid5(db, parent), m_db(db)
{
    setObjectName(QStringLiteral("F_CarcacaPesagem"));
    siLang_F_EntryGrid5->caption(this, [] { return tr("Carcaça Pesagem"); });
    resize(1000, 640);
    montarTela();
}

TF_CarcacaPesagem::~TF_CarcacaPesagem() = default;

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
    B_Novo->handler = [this] { B_NovoClick(B_Novo); };
    B_Altera->handler = [this] { B_NovoClick(B_Altera); };
    B_Exclui->handler = [this] { B_NovoClick(B_Exclui); };
    B_Localiza->handler = [this] { B_LocalizaClick(); };

    auto* row = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    SpeedButton3 = new ui::TSpeedButton(QStringLiteral("SpeedButton3"), legendaEncerrar(),
                                        ui::glyph(QStringLiteral("encerrar")), ToolBar1);
    bGerarCarcacas = new ui::TSpeedButton(QStringLiteral("bGerarCarcacas"), tr("&Gerar Carcaças"),
                                          ui::glyph(QStringLiteral("gerar")), ToolBar1);
    bImportarCarcaca = new ui::TSpeedButton(QStringLiteral("bImportarCarcaca"), legendaImportar(false),
                                            ui::glyph(QStringLiteral("importar")), ToolBar1);
    bConfigurarImportacao
        = new ui::TSpeedButton(QStringLiteral("bConfigurarImportacao"), tr("&Configurar Importação"),
                               ui::glyph(QStringLiteral("configurar")), ToolBar1);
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
        SpeedButton3->setText(m_estadoLote == EstadoLote::Aberto ? legendaEncerrar() : legendaLiberar());
        bImportarCarcaca->setText(legendaImportar(m_desfazerImportacao));
    });
    siLang_F_EntryGrid5->caption(bGerarCarcacas, [] { return tr("&Gerar Carcaças"); });
    siLang_F_EntryGrid5->caption(bConfigurarImportacao, [] { return tr("&Configurar Importação"); });
    // The lot's printed outputs: the slaughter report, and the labels from a menu.
    bRomaneio = new ui::TSpeedButton(QStringLiteral("bRomaneio"), tr("&Romaneio"),
                                     ui::glyph(QStringLiteral("imprime")), ToolBar1);
    bEtiquetas = new ui::TSpeedButton(QStringLiteral("bEtiquetas"), tr("E&tiquetas"),
                                      ui::glyph(QStringLiteral("imprime")), ToolBar1);
    siLang_F_EntryGrid5->caption(bRomaneio, [] { return tr("&Romaneio"); });
    siLang_F_EntryGrid5->caption(bEtiquetas, [] { return tr("E&tiquetas"); });
    row->insertWidget(at + 4, bRomaneio);
    row->insertWidget(at + 5, bEtiquetas);
    bRomaneio->handler = [this] { bRomaneioClick(); };
    auto* menuEtiquetas = new QMenu(bEtiquetas);
    menuEtiquetas->setObjectName(QStringLiteral("MenuEtiquetas"));
    const std::pair<const char*, ui::Texts> acoes[] = {
        {"acEtiquetasSelecionadas", [] { return tr("Etiquetas da linha selecionada"); }},
        {"acEtiquetasLote", [] { return tr("Etiquetas do lote"); }},
        {"acConfigurarEtiquetas", [] { return tr("Configurar etiquetas da estação..."); }},
    };
    for (int i = 0; i < 3; ++i) {
        QAction* a = menuEtiquetas->addAction(QString());
        a->setObjectName(QLatin1String(acoes[i].first));
        siLang_F_EntryGrid5->caption(a, acoes[i].second);
        connect(a, &QAction::triggered, this, ui::guarded([this, i] {
                    if (i == 2)
                        ui::configuraEtiquetasEstacao(this, m_db, empresaSelecionada(), nomeTerminal);
                    else
                        imprimirEtiquetas(i == 1);
                }));
    }
    bEtiquetas->setMenu(menuEtiquetas);
    bEtiquetas->setPopupMode(QToolButton::InstantPopup);
    // Every button shown keeps room for its whole caption: the window widens rather than cut one.
    for (ui::TSpeedButton* b : {B_Localiza, B_Exclui, B_Sair, bGerarCarcacas, bConfigurarImportacao, bRomaneio,
                                bEtiquetas})
        b->setMinimumWidth(b->sizeHint().width() + 12);
    // The two that change caption with the lot's state keep room for the longer one.
    const auto larguraMaior = [](ui::TSpeedButton* b, const QStringList& legendas) {
        const QString atual = b->text();
        int largura = 0;
        for (const QString& l : legendas) {
            b->setText(l);
            largura = std::max(largura, b->sizeHint().width());
        }
        b->setText(atual);
        return largura;
    };
    SpeedButton3->setMinimumWidth(larguraMaior(SpeedButton3, {legendaEncerrar(), legendaLiberar()}) + 12);
    bImportarCarcaca->setMinimumWidth(larguraMaior(bImportarCarcaca, {legendaImportar(false), legendaImportar(true)})
                                      + 12);
}

// Company, slaughter date, lot, weighing times; the totals on the right.
QWidget* TF_CarcacaPesagem::montarCabecalho()
{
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
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(false);
    NumEdit1->setAlignment(Qt::AlignRight);
    NumEdit1->setMaximumWidth(110);
    SpeedButton1 = new QToolButton(header);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(ui::glyph(QStringLiteral("lookup")));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    siLang_F_EntryGrid5->hint(SpeedButton1, [] { return tr("Pesquisa de lotes (F3)"); });
    edtHorarioInicio = new QDateTimeEdit(header);
    edtHorarioInicio->setObjectName(QStringLiteral("edtHorarioInicio"));
    edtHorarioInicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    edtHorarioTermino = new QDateTimeEdit(header);
    edtHorarioTermino->setObjectName(QStringLiteral("edtHorarioTermino"));
    edtHorarioTermino->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));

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
    grid->setColumnStretch(4, 1);
    montarTotais(header, grid);
    return header;
}

void TF_CarcacaPesagem::montarTotais(QWidget* header, QGridLayout* grid)
{
    auto* totals = new QGridLayout;
    lblTotalCabecas = boldNavy(QStringLiteral("lblTotalCabecas"), header);
    lblPesoTotal = boldNavy(QStringLiteral("lblPesoTotal"), header);
    lblMediaPeso = boldNavy(QStringLiteral("lblMediaPeso"), header);
    const ui::Texts titles[]
        = {[] { return tr("Total de Cabeças"); }, [] { return tr("Peso Total"); }, [] { return tr("Média (Peso)"); }};
    QLabel* values[] = {lblTotalCabecas, lblPesoTotal, lblMediaPeso};
    for (int i = 0; i < 3; ++i) {
        QLabel* t = boldNavy(QStringLiteral("lblTitulo%1").arg(i), header);
        siLang_F_EntryGrid5->caption(t, titles[i]);
        values[i]->setMinimumWidth(110);
        totals->addWidget(t, i, 0);
        totals->addWidget(values[i], i, 1);
    }
    grid->addLayout(totals, 0, 5, 3, 1);
}

void TF_CarcacaPesagem::montarLista()
{
    DBGrid1 = new ui::TDBGrid(ClientArea);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DS_MainTable = new ui::DatasetModel(MainTable, DBGrid1);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));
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
    DBGrid1->setItemDelegateForColumn(2, nullptr);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setStyleSheet(QStringLiteral("QTableView { selection-background-color: #0a246a; }"));
    ligarOrdenacao(DBGrid1);
    // The grid follows the dataset, and leaving a row posts it; a refused post keeps the row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& cur, const QModelIndex& prev) {
                if (!cur.isValid())
                    return;
                if (!DS_MainTable->setCurrentRow(cur.row()) && MainTable->recNo() >= 0) {
                    // Back to the row that is still being edited, once the grid has finished moving.
                    const int row = MainTable->recNo();
                    const int col = prev.isValid() ? prev.column() : cur.column();
                    QMetaObject::invokeMethod(
                        this, [this, row, col] { DBGrid1->setCurrentIndex(DS_MainTable->index(row, col)); },
                        Qt::QueuedConnection);
                }
            });
}

void TF_CarcacaPesagem::montarConsultas()
{
    montarConsultaPesagens();
    montarConsultasLote();
    montarConsultaImportacao();
}

void TF_CarcacaPesagem::montarConsultaPesagens()
{
    MainTable->setSql(QStringList{
        // The lot's own figures are worked out once, before the weighings are read: a CTE that is
        // materialized keeps any engine, with or without fresh statistics, from working them out
        // again for every weighing listed.
        QStringLiteral("WITH LI AS MATERIALIZED (SELECT L2.ID_LOTE_ABATE,"),
        QStringLiteral("          CASE WHEN EXISTS (SELECT 1 FROM KARVO_PEC.ACERTO_LOTE AL, KARVO_PEC.ACERTO A"),
        QStringLiteral(
            "                             WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral("                               AND A.ENCERRADO = 1) THEN 1 ELSE 0 END ACERTO_ENCERRADO,"),
        QStringLiteral("          COALESCE((SELECT AVG(COALESCE(A.CANCELADO, 0)) FROM KARVO_PEC.ACERTO_LOTE AL, "
                       "KARVO_PEC.ACERTO A"),
        QStringLiteral("                     WHERE A.ID_ACERTO = AL.ID_ACERTO AND AL.ID_LOTE_ABATE = "
                       "L2.ID_LOTE_ABATE), 0) ACERTOS_CANCELADOS,"),
        QStringLiteral("          %1 TOTAL_RECEBIDAS,")
            .arg(server::sqlSomaEspecieGado(QStringLiteral("L2.ID_ORDEM_COMPRA_GADO"),
                                            QStringLiteral("L2.ID_LOTE_ABATE"))),
        QStringLiteral(
            "          (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral("              AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS) QUANTIDADE_MORTOS_VIAGEM,"),
        QStringLiteral("          COALESCE((SELECT SUM(M.PESO1 + M.PESO2) FROM KARVO_PEC.CARCACA_PESAGEM M"),
        QStringLiteral("                     WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "                       AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_MORTOS), 0) PESO_MORTOS_VIAGEM,"),
        QStringLiteral(
            "          (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM M WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "              AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO) QUANTIDADE_MORTOS_SEQUESTRO,"),
        QStringLiteral("          COALESCE((SELECT SUM(M.PESO1 + M.PESO2) FROM KARVO_PEC.CARCACA_PESAGEM M"),
        QStringLiteral("                     WHERE M.ID_LOTE_ABATE = L2.ID_LOTE_ABATE"),
        QStringLiteral(
            "                       AND M.ID_TIPIFICACAO_GADO = P.TIPIFICACAO_SEQUESTRO), 0) PESO_MORTOS_SEQUESTRO,"),
        QStringLiteral("          COALESCE((SELECT SUM(LC.QUANTIDADE_MORTO) FROM KARVO_PEC.LOTE_ABATE_CURRAL LC"),
        QStringLiteral("                     WHERE LC.ID_LOTE_ABATE = L2.ID_LOTE_ABATE), 0) QUANTIDADE_MORTO"),
        QStringLiteral("          FROM KARVO_PEC.LOTE_ABATE L2"),
        QStringLiteral(
            "          JOIN KARVO_PEC.ORDEM_COMPRA_GADO O2 ON O2.ID_ORDEM_COMPRA_GADO = L2.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("          LEFT JOIN KARVO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O2.CODIGO_EMPRESA"),
        QStringLiteral("         WHERE L2.ID_LOTE_ABATE = :ID_LOTE_ABATE)"),
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral(
            "SELECT C.ID_CARCACA_PESAGEM, E.DESCRICAO DESCRICAO_ESPECIE, C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2,"),
        QStringLiteral("       C.PESO1 + C.PESO2 TOTAL, T.SIGLA, T.DESCRICAO DESCRICAO_TIPIFICACAO, Q.DESCRICAO "
                       "DESCRICAO_QUALIDADE,"),
        QStringLiteral(
            "       CL.DESCRICAO DESCRICAO_CLASSIFICACAO, C.ID_CLASSIFICACAO_PESAGEM, C.ID_QUALIDADE_CARCACA,"),
        QStringLiteral("       C.ID_TIPIFICACAO_GADO, C.ID_LOTE_ABATE, C.ID_ESPECIE_GADO,"),
        QStringLiteral("       LI.ACERTO_ENCERRADO, LI.ACERTOS_CANCELADOS,"),
        QStringLiteral("       L.DATA_ENCERRAMENTO, L.USUARIO_ENCERRAMENTO, C.PERCENTUAL_DESCONTO_PESO, C.ORIGEM, "
                       "C.LIBERADO_ENTRADA,"),
        QStringLiteral("       LI.TOTAL_RECEBIDAS, LI.QUANTIDADE_MORTOS_VIAGEM, LI.PESO_MORTOS_VIAGEM,"),
        QStringLiteral("       LI.QUANTIDADE_MORTOS_SEQUESTRO, LI.PESO_MORTOS_SEQUESTRO, LI.QUANTIDADE_MORTO,"),
        QStringLiteral("       COUNT(*) OVER () QTDE_PESADAS,"),
        QStringLiteral("       CASE WHEN T.GERA_QUARTEIO_VIRTUAL = 1 OR TG2.GERA_QUARTEIO_VIRTUAL = 1 THEN 1 ELSE 0 "
                       "END GERA_QUARTEIO_VIRTUAL,"),
        QStringLiteral("       TG2.DESCRICAO DESCRICAO_DESTINO_B"),
        QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("  JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral(
            "  JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM"),
        QStringLiteral("  JOIN KARVO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA"),
        QStringLiteral("  JOIN KARVO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  JOIN (SELECT VERSAO_CONTROLE_ESTOQUE FROM KARVO.CONFIG_KARVO LIMIT 1) CFG ON 1 = 1"),
        QStringLiteral("  JOIN LI ON LI.ID_LOTE_ABATE = L.ID_LOTE_ABATE"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG2 ON TG2.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B"),
        QStringLiteral(" WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE"),
        QStringLiteral(
            "   AND ((C.ORIGEM = 'M' AND CFG.VERSAO_CONTROLE_ESTOQUE = 2) OR CFG.VERSAO_CONTROLE_ESTOQUE = 1)"),
        QStringLiteral(") X"),
        QStringLiteral("/* Clausula WHERE */"),
        QStringLiteral("/* Clausula ORDER BY */"),
        QStringLiteral("ORDER BY ID_CARCACA_PESAGEM"),
    });
    MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), 0);
    UPD_MainTable->modifySql
        = {QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM"),
           QStringLiteral("   SET CARCACA1 = :CARCACA1, PESO1 = :PESO1, CARCACA2 = :CARCACA2, PESO2 = :PESO2,"),
           QStringLiteral("       ID_CLASSIFICACAO_PESAGEM = :ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA = "
                          ":ID_QUALIDADE_CARCACA,"),
           QStringLiteral("       ID_TIPIFICACAO_GADO = :ID_TIPIFICACAO_GADO, ID_LOTE_ABATE = :ID_LOTE_ABATE,"),
           QStringLiteral(
               "       ID_ESPECIE_GADO = :ID_ESPECIE_GADO, PERCENTUAL_DESCONTO_PESO = :PERCENTUAL_DESCONTO_PESO"),
           QStringLiteral(" WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM")};
    UPD_MainTable->deleteSql
        = {QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :OLD_ID_CARCACA_PESAGEM")};
    UPD_MainTable->insertSql = {}; // no weighing is ever inserted from the list
    MainTable->beforeInsert = [](Query&) { throw Abort(); };
    MainTable->beforePost = [this](Query&) { MainTableBeforePost(); };
    MainTable->beforeDelete = [this](Query&) { MainTableBeforeDelete(); };
    MainTable->afterScroll = [this](Query&) {
        // Leaving a row posts it, which has just read the totals: the move that follows in the
        // same step need not read them again.
        if (m_totaisDoPost)
            return;
        abrirTotais();
    };
}

// The lot's totals, the companies, their parameters, the lot header, the weight classes and the
// production lines.
void TF_CarcacaPesagem::montarConsultasLote()
{
    Q_Total = new Query(m_db, this);
    Q_Total->setObjectName(QStringLiteral("Q_Total"));
    Q_Total->setSql(QStringList{
        // The database keeps each lot's totals as weighings are written: reading them costs the
        // same in any lot. Weights count only for weighings with both halves weighed.
        QStringLiteral(
            "SELECT CASE WHEN QUANTIDADE_PESADA > 0 THEN PESO_TOTAL END PESO_TOTAL, QUANTIDADE TOTAL_CABECAS,"),
        QStringLiteral("       CASE WHEN QUANTIDADE_PESADA > 0 THEN ROUND(PESO_TOTAL * 1.0 / QUANTIDADE_PESADA, 0) END "
                       "MEDIA_PESO"),
        QStringLiteral("  FROM KARVO_PEC.TOTAL_LOTE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE AND QUANTIDADE > 0")});

    Q_Empresa = new Query(m_db, this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setSql(QStringList{
        QStringLiteral("SELECT E.CODIGO_EMPRESA,"),
        QStringLiteral("       CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' ELSE '' END"),
        QStringLiteral(
            "       || CAST(CAST(E.CODIGO_EMPRESA AS INTEGER) AS VARCHAR(20)) || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL"),
        QStringLiteral("  FROM KARVO_FIS.EMPRESA E"),
        QStringLiteral(" WHERE %1 = 1").arg(server::sqlPermissaoEmpresa(QStringLiteral("E.CODIGO_EMPRESA"))),
        QStringLiteral(" ORDER BY 2")});

    Q_Parametro = new Query(m_db, this);
    Q_Parametro->setObjectName(QStringLiteral("Q_Parametro"));
    Q_Parametro->setSql(QStringList{
        QStringLiteral("SELECT CODIGO_ALMOXARIFADO_PADRAO, CODIGO_TIPO_MOVIMENTACAO, UTILIZA_END_CLASS_FINAL,"),
        QStringLiteral("       PERC_DESCONTO_ACERTO_PRECO, UTILIZA_DESCONTO_DEFAULT_PRECO,"),
        QStringLiteral("       COALESCE(INFORMAR_ANIMAIS_MORTOS, 0) INFORMAR_ANIMAIS_MORTOS,"),
        QStringLiteral("       UTILIZA_DESCLASSIFICACAO_BANDA, TARA_PESAGEM_CARCACA"),
        QStringLiteral("  FROM KARVO_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")});

    Q_loteAbate = new Query(m_db, this);
    Q_loteAbate->setObjectName(QStringLiteral("Q_loteAbate"));
    Q_loteAbate->setSql(QStringList{
        QStringLiteral("SELECT L.SEQUENCIA LOTE, L.DATA,"),
        QStringLiteral("       CAST(CAST(O.ID_ENTIDADE_PROPRIETARIO AS INTEGER) AS VARCHAR(20)) || ' - ' || EN.NOME "
                       "NOME_PECUARISTA,"),
        QStringLiteral(
            "       L.ID_LOTE_ABATE, COALESCE(L.PESAGENS_IMPORTADAS, 0) PESAGENS_IMPORTADAS, L.DATA_ENCERRAMENTO"),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = O.ID_ENTIDADE_PROPRIETARIO"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE")});

    Q_ClassificacaoPesagem = new Query(m_db, this);
    Q_ClassificacaoPesagem->setObjectName(QStringLiteral("Q_ClassificacaoPesagem"));
    Q_ClassificacaoPesagem->setSql(server::classificationStatement());

    Q_LinhaProducao = new Query(m_db, this);
    Q_LinhaProducao->setObjectName(QStringLiteral("Q_LinhaProducao"));
    Q_LinhaProducao->setSql(QStringList{
        QStringLiteral("SELECT LP.CODIGO_ALMOXARIFADO_PRODUCAO"), QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral("  JOIN KARVO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE")});
}

// The company's import layout, edited in place by the configuration screen.
void TF_CarcacaPesagem::montarConsultaImportacao()
{
    Q_ImportacaoCarcaca = new Query(m_db, this);
    Q_ImportacaoCarcaca->setObjectName(QStringLiteral("Q_ImportacaoCarcaca"));
    Q_ImportacaoCarcaca->setSql(QStringList{
        QStringLiteral("SELECT II.*, EG.DESCRICAO DESCRICAO_ESPECIE, TG.DESCRICAO DESCRICAO_DESTINO,"),
        QStringLiteral("       TC.DESCRICAO DESCRICAO_TIPIFICACAO, QC.DESCRICAO DESCRICAO_QUALIDADE,"),
        QStringLiteral("       ID1.CODIGO_IDADE CODIGO_IDADE, ID1.DESCRICAO DESCRICAO_IDADE,"),
        QStringLiteral("       EA.BUSCA CODIGO_ENDERECO, EA.DESCRICAO DESCRICAO_ENDERECO, F.RAZAO_SOCIAL "
                       "RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("       ID2.CODIGO_IDADE CODIGO_IDADE_REBAIXA, ID2.DESCRICAO DESCRICAO_IDADE_REBAIXA,"),
        QStringLiteral("       EF.DESCRICAO DESCRICAO_ESPECIE_FEMEA, EM.DESCRICAO DESCRICAO_ESPECIE_MACHO,"),
        QStringLiteral("       EFO.DESCRICAO DESCRICAO_FEMEA_ORIGEM, EMO.DESCRICAO DESCRICAO_MACHO_ORIGEM"),
        QStringLiteral("  FROM KARVO_PEC.IMPORTACAO_CARCACA II"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = II.ID_ESPECIE_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = II.ID_TIPIFICACAO_GADO_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.TIPIFICACAO_CARCACA TC ON TC.ID_TIPIFICACAO_CARCACA = "
                       "II.ID_TIPIFICACAO_CARCACA_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = II.ID_QUALIDADE_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.IDADE ID1 ON ID1.ID_IDADE = II.ID_IDADE_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = II.ID_ENDERECO_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = II.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.IDADE ID2 ON ID2.ID_IDADE = II.ID_IDADE"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EF ON EF.ID_ESPECIE_GADO = II.ID_ESPECIE_FEMEA"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EM ON EM.ID_ESPECIE_GADO = II.ID_ESPECIE_MACHO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EFO ON EFO.ID_ESPECIE_GADO = II.ID_ESPECIE_FEMEA_REC_IDADE"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EMO ON EMO.ID_ESPECIE_GADO = II.ID_ESPECIE_MACHO_REC_IDADE"),
        QStringLiteral(" WHERE II.CODIGO_EMPRESA = :CODIGO_EMPRESA")});
    Q_ImportacaoCarcaca->setCachedUpdates(true);
    UPD_ImportacaoCarcaca = std::make_shared<UpdateSql>();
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

void TF_CarcacaPesagem::ligarTeclasECampos()
{
    keyPreview->enabled = true;
    // Enter in the list walks the weights: Peso1, Peso2, then Peso1 of the next row.
    keyPreview->gridStep = [this](QTableView* grid) {
        const QModelIndex cur = grid->currentIndex();
        if (DBGrid1->isReadOnlyGrid() || !cur.isValid() || MainTable->fieldIndex(QStringLiteral("PESO1")) < 0
            || !(DS_MainTable->flags(DS_MainTable->index(cur.row(), 2)) & Qt::ItemIsEditable)) {
            ui::EnterAsTab::nextColumn(grid);
            return;
        }
        if (cur.column() < 2) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), 2));
        } else if (cur.column() < 4) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), 4));
        } else if (cur.row() + 1 < DS_MainTable->rowCount()) {
            grid->setCurrentIndex(DS_MainTable->index(cur.row() + 1, 2));
        } else {
            // Last row: the typed weight goes into the record (moving the cell closes the
            // editor), then the row is posted and the cursor stays on it.
            grid->setCurrentIndex(DS_MainTable->index(cur.row(), 2));
            ui::runGuarded([this] { MainTable->post(); });
        }
    };
    connect(NumEdit1, &TNumEdit::exited, this, ui::guarded([this] { NumEdit1Exit(); }));
    connect(NumEdit1, &TNumEdit::keyDown, this, [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F3) {
            e->accept();
            ui::runGuarded([this] { SpeedButton1Click(); });
        }
    });
    connect(SpeedButton1, &QToolButton::clicked, this, ui::guarded([this] { SpeedButton1Click(); }));
    connect(DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this](int) { DBLookupComboBox1CloseUp(); }));
    connect(edtDataAbate, &QDateEdit::editingFinished, this, ui::guarded([this] { Verifica_Parametros(); }));

    setTabOrder(DBLookupComboBox1, edtDataAbate);
    setTabOrder(edtDataAbate, NumEdit1);
    setTabOrder(NumEdit1, edtHorarioInicio);
    setTabOrder(edtHorarioInicio, edtHorarioTermino);
    setTabOrder(edtHorarioTermino, DBGrid1);
}

double TF_CarcacaPesagem::lote() const
{
    return NumEdit1->value();
}

QDateTime TF_CarcacaPesagem::inicioPesagem() const
{
    return edtHorarioInicio->dateTime();
}

QDateTime TF_CarcacaPesagem::fimPesagem() const
{
    return edtHorarioTermino->dateTime();
}

Value TF_CarcacaPesagem::parametro(const QString& coluna) const
{
    return Q_Parametro->isActive() && !Q_Parametro->isEmpty() ? Q_Parametro->value(coluna) : Value::null();
}

Value TF_CarcacaPesagem::cabecalhoLote(const QString& coluna) const
{
    return Q_loteAbate->isActive() && !Q_loteAbate->isEmpty() ? Q_loteAbate->value(coluna) : Value::null();
}

Value TF_CarcacaPesagem::classificar(double idEspecieGado, double peso)
{
    Q_ClassificacaoPesagem->close();
    Q_ClassificacaoPesagem->bindNumber(QStringLiteral("ID_ESPECIE_GADO"), idEspecieGado);
    Q_ClassificacaoPesagem->bindNumber(QStringLiteral("PESO"), peso);
    Q_ClassificacaoPesagem->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ClassificacaoPesagem->open();
    const Value classe = Q_ClassificacaoPesagem->isEmpty()
        ? Value::null()
        : Q_ClassificacaoPesagem->value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"));
    Q_ClassificacaoPesagem->close();
    return classe;
}

void TF_CarcacaPesagem::atualizar()
{
    B_Localiza->runHandler();
}

double TF_CarcacaPesagem::empresaSelecionada() const
{
    if (!Q_Empresa->isActive() || Q_Empresa->recNo() < 0)
        return 0;
    return Q_Empresa->value(QStringLiteral("CODIGO_EMPRESA")).toNumberOr(0);
}

QDate TF_CarcacaPesagem::dataAbate() const
{
    return edtDataAbate->date();
}

QString TF_CarcacaPesagem::dataAbateTexto() const
{
    return edtDataAbate->text();
}

void TF_CarcacaPesagem::FormShow()
{
    ui::TF_EntryGrid5::FormShow();
    nomeTerminal = session::NomeEstacao();
    Q_Empresa->close();
    Q_Empresa->open();
    DBLookupComboBox1->clear();
    for (Q_Empresa->first(); !Q_Empresa->eof(); Q_Empresa->next())
        DBLookupComboBox1->addItem(Q_Empresa->value(QStringLiteral("RAZAO_SOCIAL")).toText(),
                                   Q_Empresa->value(QStringLiteral("CODIGO_EMPRESA")).toNumber());
    const Value atual = session::EmpresaAtual(m_db);
    int index = atual.isNumber() ? DBLookupComboBox1->findData(atual.toNumber()) : -1;
    if (index < 0)
        index = 0; // not permitted: stays on the first company
    DBLookupComboBox1->setCurrentIndex(index);
    if (!Q_Empresa->isEmpty())
        Q_Empresa->moveTo(index);
    const QDateTime agora = session::DataHoraServidor(m_db);
    edtDataAbate->setDate(agora.date());
    edtHorarioInicio->setDateTime(agora);
    edtHorarioTermino->setDateTime(agora);
    Q_Parametro->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_Parametro->reopen();
    B_LocalizaClick();
    Verifica_Parametros();
    NumEdit1->setFocus();
}

void TF_CarcacaPesagem::FormClose()
{
    gravarEdicaoPendente();
    m_esperaCaptura->stop();
    m_balanca->start({}); // the port is let go while the screen is closed
    ui::TF_EntryGrid5::FormClose();
}

bool TF_CarcacaPesagem::gravarEdicaoPendente()
{
    if (!MainTable->isActive() || !MainTable->isEditing())
        return true;
    return ui::runGuarded([this] { MainTable->post(); });
}

void TF_CarcacaPesagem::Verifica_Parametros()
{
    Query q(m_db);
    q.add(QStringLiteral("SELECT * FROM KARVO_PCP.PARAMETRO_BALANCA P"));
    q.add(QStringLiteral(" WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.ESTACAO = :ESTACAO"));
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    q.bindText(QStringLiteral("ESTACAO"), nomeTerminal);
    q.open();
    const Value banda = Q_Parametro->isActive() ? Q_Parametro->value(QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA"))
                                                : Value::null();
    DBGrid1->setColumnHidden(7, !(banda.isNumber() && banda.toNumber() != 0));
    iniciarBalanca();
}

void TF_CarcacaPesagem::DBLookupComboBox1CloseUp()
{
    const int i = DBLookupComboBox1->currentIndex();
    if (i >= 0 && Q_Empresa->isActive() && i < Q_Empresa->recordCount())
        Q_Empresa->moveTo(i);
    Verifica_Parametros();
    Q_ImportacaoCarcaca->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ImportacaoCarcaca->reopen();
}

void TF_CarcacaPesagem::NumEdit1Exit()
{
    if (lote() != 0) {
        Query q(m_db);
        q.add(QStringLiteral("SELECT LA.DATA FROM KARVO_PEC.LOTE_ABATE_CURRAL LC"));
        q.add(QStringLiteral("  JOIN KARVO_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = LC.ID_LOTE_ABATE"));
        q.add(
            QStringLiteral("  JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO"));
        q.add(QStringLiteral(" WHERE LC.ID_LOTE_ABATE = :ID_LOTE_ABATE"));
        q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
        q.setFetchOnDemand(true);
        q.open();
        if (q.isEmpty()) {
            ui::warning(tr("Operação não permitida!\r\nÉ necessário fazer a escala de abate antes da pesagem."));
            NumEdit1->setValue(0);
            NumEdit1->setFocus();
            throw Abort();
        }
        const QDateTime data = q.value(QStringLiteral("DATA")).toDateTime();
        if (data.date() != dataAbate()) {
            ui::warning(tr("Lote não encontrado, para a data de abate informada!"));
            NumEdit1->setValue(0);
            NumEdit1->setFocus();
            throw Abort();
        }
        B_LocalizaClick();
        VerificarQuarteioInterrompido();
    }
    Verifica_Parametros();
}

// The lot list's column titles, as the statement below names them (see ui::columnTitle).
[[maybe_unused]] const char* const kTitulosListaLotes[] = {QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Número"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Ordem Compra"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Lote"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Sequência"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Cabeças"),
                                                           QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Pecuarista")};

void TF_CarcacaPesagem::SpeedButton1Click()
{
    NumEdit1->setFocus();
    // The date enters as a day range and the company as a number, both bound.
    const QString sql = QStringLiteral(
        "SELECT L.ID_LOTE_ABATE \"Número\", L.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", L.NUMERO_LOTE \"Lote\", "
        "L.SEQUENCIA \"Sequência\", SUM(I.QUANTIDADE) \"Cabeças\", EN.NOME \"Pecuarista\" "
        "FROM KARVO_PEC.LOTE_ABATE L "
        "JOIN KARVO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
        "JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "JOIN KARVO_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO "
        "WHERE O.CODIGO_EMPRESA = :EMPRESA AND L.DATA >= :DIA AND L.DATA < :DIA_SEGUINTE "
        "GROUP BY L.ID_LOTE_ABATE, L.ID_ORDEM_COMPRA_GADO, L.NUMERO_LOTE, L.SEQUENCIA, EN.NOME");
    ParamList params;
    params.set(QStringLiteral("EMPRESA"), Value(empresaSelecionada()));
    params.set(QStringLiteral("DIA"), Value(dataAbate().startOfDay()));
    params.set(QStringLiteral("DIA_SEGUINTE"), Value(dataAbate().addDays(1).startOfDay()));
    // The module's shared lookup when there is one (the screen's own otherwise), on this
    // screen's connection for the time of the search.
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        if (!m_pesquisaLotes)
            m_pesquisaLotes = std::make_unique<TF_PesquisaGlobal5>();
        dialogo = m_pesquisaLotes.get();
    }
    ScopeExit restaura(
        [dialogo, anterior = QPointer<Database>(dialogo->database())] { dialogo->setDatabase(anterior.data()); });
    dialogo->setDatabase(&m_db);
    const Value r = dialogo->Open(sql, 1, 2, 1, pgWordSearch, QString(), params);
    if (r.isEmpty())
        return;
    NumEdit1->setValue(r.toNumber());
    NumEdit1Exit();
}

void TF_CarcacaPesagem::abrirTotais()
{
    Q_Total->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_Total->reopen();
    const bool has = !Q_Total->isEmpty();
    // A lot whose weighings all lack a half has heads but no weight: its weight shows blank.
    const auto peso = [&](const char* campo) {
        const Value v = has ? Q_Total->value(QLatin1String(campo)) : Value::null();
        return v.isNumber() ? regional::formatWeight(v.toNumber()) : QString();
    };
    lblTotalCabecas->setText(
        has ? regional::formatFixed(Q_Total->value(QStringLiteral("TOTAL_CABECAS")).toNumber(), 0, true) : QString());
    lblPesoTotal->setText(peso("PESO_TOTAL"));
    lblMediaPeso->setText(peso("MEDIA_PESO"));
}

void TF_CarcacaPesagem::B_LocalizaClick()
{
    if (!gravarEdicaoPendente())
        throw Abort();
    ui::TF_EntryGrid5::B_LocalizaClick();
    MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    MainTable->reopen();
    abrirTotais();
    Q_loteAbate->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_loteAbate->reopen();
    Q_ImportacaoCarcaca->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ImportacaoCarcaca->reopen();
    atualizarEstado();
}

void TF_CarcacaPesagem::atualizarEstado()
{
    const bool vazia = MainTable->isEmpty();
    const Value encerramento = vazia ? Value::null() : MainTable->value(QStringLiteral("DATA_ENCERRAMENTO"));
    static const char* const readOnly[]
        = {"DESCRICAO_ESPECIE",      "CARCACA1", "CARCACA2", "TOTAL", "DESCRICAO_TIPIFICACAO", "DESCRICAO_QUALIDADE",
           "DESCRICAO_CLASSIFICACAO"};
    if (encerramento.isEmpty()) {
        m_estadoLote = EstadoLote::Aberto;
        SpeedButton3->setText(legendaEncerrar());
        SpeedButton3->setEnabled(true);
        DBGrid1->setReadOnlyGrid(false);
        for (const char* f : readOnly)
            if (MainTable->hasField(QLatin1String(f)))
                MainTable->field(QLatin1String(f)).readOnly = true;
        for (const char* f : {"PESO1", "PESO2"})
            if (MainTable->hasField(QLatin1String(f)))
                MainTable->field(QLatin1String(f)).readOnly = false;
    } else {
        SpeedButton3->setText(legendaLiberar());
        DBGrid1->setReadOnlyGrid(true);
        const Value acerto = MainTable->value(QStringLiteral("ACERTO_ENCERRADO"));
        const Value cancelados = MainTable->value(QStringLiteral("ACERTOS_CANCELADOS"));
        const bool travado
            = acerto.isNumber() && acerto.toNumber() == 1 && !(cancelados.isNumber() && cancelados.toNumber() == 1);
        m_estadoLote = travado ? EstadoLote::Travado : EstadoLote::Encerrado;
        SpeedButton3->setEnabled(!travado);
    }
    if (vazia)
        SpeedButton3->setEnabled(false);
    bRomaneio->setEnabled(!vazia);
    definirLegendaImportacao();
    const bool importado = Q_loteAbate->isActive() && !Q_loteAbate->isEmpty()
        && Q_loteAbate->value(QStringLiteral("PESAGENS_IMPORTADAS")).toNumber() == 1;
    DS_MainTable->column(2).readOnly = importado;
    DS_MainTable->column(4).readOnly = importado;
}

void TF_CarcacaPesagem::definirLegendaImportacao()
{
    const double importadas = Q_loteAbate->isActive() && !Q_loteAbate->isEmpty()
        ? Q_loteAbate->value(QStringLiteral("PESAGENS_IMPORTADAS")).toNumber()
        : 0;
    m_desfazerImportacao = importadas != 0 && (importadas != 1 || !MainTable->isEmpty());
    bImportarCarcaca->setText(legendaImportar(m_desfazerImportacao));
}

void TF_CarcacaPesagem::MainTableAfterOpen()
{
    ui::TF_EntryGrid5::MainTableAfterOpen();
    // Edits of the description that the post sets must go through code only.
    if (MainTable->hasField(QStringLiteral("DESCRICAO_CLASSIFICACAO")))
        MainTable->field(QStringLiteral("DESCRICAO_CLASSIFICACAO")).readOnly = true;
}

void TF_CarcacaPesagem::MainTableBeforePost()
{
    const double peso1 = PesoBanda(QStringLiteral("PESO1"), QStringLiteral("A"));
    const double peso2 = PesoBanda(QStringLiteral("PESO2"), QStringLiteral("B"));
    const double total = server::arredondarPeso(peso1 + peso2);
    const Value usa = Q_Parametro->isActive() ? Q_Parametro->value(QStringLiteral("UTILIZA_DESCONTO_DEFAULT_PRECO"))
                                              : Value::null();
    const Value perc
        = Q_Parametro->isActive() ? Q_Parametro->value(QStringLiteral("PERC_DESCONTO_ACERTO_PRECO")) : Value::null();
    double desconto = 0;
    if (usa.isNumber() && usa.toNumber() == 1 && perc.isNumber() && perc.toNumber() > 0)
        desconto = perc.toNumber() * total / 100;
    Q_ClassificacaoPesagem->close();
    Q_ClassificacaoPesagem->bind(QStringLiteral("ID_ESPECIE_GADO"),
                                 MainTable->value(QStringLiteral("ID_ESPECIE_GADO")));
    Q_ClassificacaoPesagem->bindNumber(QStringLiteral("PESO"), server::arredondarPeso(total - desconto));
    Q_ClassificacaoPesagem->bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_ClassificacaoPesagem->open();
    if (Q_ClassificacaoPesagem->isEmpty()) {
        ui::error(tr("Classificação Pesagem não cadastrada para a empresa selecionada."));
        Q_ClassificacaoPesagem->close();
        throw Abort();
    }
    MainTable->forceValue(QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                          Q_ClassificacaoPesagem->value(QStringLiteral("ID_CLASSIFICACAO_PESAGEM")));
    MainTable->forceValue(QStringLiteral("DESCRICAO_CLASSIFICACAO"),
                          Q_ClassificacaoPesagem->value(QStringLiteral("DESCRICAO")));
    MainTable->forceValue(QStringLiteral("TOTAL"), Value(total));
    MainTable->forceValue(QStringLiteral("PERCENTUAL_DESCONTO_PESO"), perc.isNumber() ? perc : Value::null());
    MainTable->forceValue(QStringLiteral("PESO1"), Value(peso1));
    MainTable->forceValue(QStringLiteral("PESO2"), Value(peso2));
}

void TF_CarcacaPesagem::MainTableAfterPost()
{
    ui::TF_EntryGrid5::MainTableAfterPost();
    // A posted weighing is written at once; when the database refuses it, the row goes back to
    // what is stored so the list never shows a weight the database does not hold.
    // The lot is checked in the database, not on the screen: another workstation may have closed
    // it since the list was read.
    try {
        Transaction t(m_db);
        rules::travarLoteAberto(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber());
        MainTable->applyUpdates();
        rules::registrarPesos(m_db, origensDaLinhaGravada(), nomeTerminal);
        t.commit();
    } catch (const rules::LoteEncerrado& e) {
        MainTable->cancelUpdates();
        loteEncerradoPorOutro(e);
    } catch (...) {
        MainTable->cancelUpdates();
        throw;
    }
    MainTable->commitUpdates();
    abrirTotais();
    imprimirEtiquetasAoGravar(MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber());
    m_totaisDoPost = true;
    QTimer::singleShot(0, this, [this] { m_totaisDoPost = false; });
}

void TF_CarcacaPesagem::loteEncerradoPorOutro(const rules::LoteEncerrado& e)
{
    avisoAtencao(e.message());
    // The list is read again once the event that wrote has finished with it.
    QTimer::singleShot(0, this, [this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
    throw Abort();
}

void TF_CarcacaPesagem::MainTableBeforeDelete()
{
    const Value config = session::ValorConfig(m_db, QStringLiteral("gerar_estoque_abate"));
    const Value liberado = MainTable->value(QStringLiteral("LIBERADO_ENTRADA"));
    if (config.toText() == QLatin1String("P") && liberado.isNumber() && liberado.toNumber() == 1) {
        try {
            passeQuarteio(true);
        } catch (const Abort&) {
            throw;
        } catch (...) {
            ui::error(tr("Erro ao Estornar o Quarteio das Carcaças%1").arg(ui::exceptionText(std::current_exception())));
        }
    }
}

void TF_CarcacaPesagem::passeQuarteio(bool estornar)
{
    const QString config = session::ValorConfig(m_db, QStringLiteral("gerar_estoque_abate")).toText();
    if (config != QLatin1String("P") && config != QLatin1String("E"))
        return;
    for (MainTable->first(); !MainTable->eof(); MainTable->next()) {
        const bool origemM = MainTable->value(QStringLiteral("ORIGEM")).toText() == QLatin1String("M");
        const Value virt = MainTable->value(QStringLiteral("GERA_QUARTEIO_VIRTUAL"));
        const bool escolhida = (origemM && config == QLatin1String("P"))
            || (config == QLatin1String("E") && virt.isNumber() && virt.toNumber() == 1);
        if (!escolhida)
            continue;
        const double id = MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
        if (estornar)
            server::estornaQuartPesagemCarcaca(m_db, id, 0);
        else
            server::geraQuarteioPesagemCarcaca(m_db, id, 0);
    }
}

bool TF_CarcacaPesagem::VerificarLoteEsgotado(double p_IdLoteAbate, double p_Quantidade)
{
    const Value informar
        = Q_Parametro->isActive() ? Q_Parametro->value(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")) : Value::null();
    if (informar.isNumber() && informar.toNumber() != 0)
        return false;
    const Saldo s = saldoLote(m_db, p_IdLoteAbate);
    if (s.cabecas - s.pesadas >= p_Quantidade)
        return false;
    using regional::formatNumber;
    ui::warning(tr("Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade restante do "
                   "Lote (%2), (Recebidas = %3) - (Pesadas = %4)!")
                    .arg(formatNumber(p_Quantidade), formatNumber(s.cabecas - s.pesadas), formatNumber(s.cabecas),
                         formatNumber(s.pesadas)));
    return true;
}

QString TF_CarcacaPesagem::validaEndereco(bool pValida, double pEndereco)
{
    if (lote() <= 0) {
        ui::error(tr("É necessário informar o Lote!"));
        return {};
    }
    Q_LinhaProducao->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    Q_LinhaProducao->reopen();
    if (dataAbateTexto().trimmed().isEmpty()) {
        ui::error(tr("É necessário informar a Data de Abate!"));
        return {};
    }
    if (!pValida)
        return rules::enderecosDoDia(m_db, empresaSelecionada(), dataAbate());
    return rules::descricaoEnderecoDoDia(m_db, empresaSelecionada(), dataAbate(), pEndereco);
}

bool TF_CarcacaPesagem::F_ValidarEndereco(double P_id_endereco_almoxarifado, double P_Id_Especie_Gado)
{
    return rules::validarEndereco(m_db, P_id_endereco_almoxarifado, P_Id_Especie_Gado);
}

TF_CarcacaPesagem::Saldo TF_CarcacaPesagem::saldoLote(Database& db, double idLote)
{
    Query q(db);
    q.add(QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) PESADAS,"));
    q.add(QStringLiteral("       (SELECT SUM(LC.QUANTIDADE)"));
    q.add(QStringLiteral("          FROM KARVO_PEC.RECEBIMENTO_GADO R"));
    q.add(QStringLiteral(
        "          JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO"));
    q.add(QStringLiteral(
        "          JOIN KARVO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO"));
    q.add(QStringLiteral("         WHERE R.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"));
    q.add(QStringLiteral("           AND LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) CABECAS"));
    q.add(QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), idLote);
    q.open();
    Saldo s;
    if (!q.isEmpty()) {
        s.cabecas = q.value(QStringLiteral("CABECAS")).toNumberOr(0);
        s.pesadas = q.value(QStringLiteral("PESADAS")).toNumberOr(0);
    }
    return s;
}

void TF_CarcacaPesagem::SpeedButton3Click()
{
    if (!gravarEdicaoPendente())
        return;
    // The audit entry names the operation as the button read it to the operator.
    const QString caption = SpeedButton3->text();
    Log_Karvo = QStringLiteral("(") + caption + QStringLiteral(") - Lote: ")
        + MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toText() + QStringLiteral(" - Usuário: ")
        + session::UsuarioAtual(m_db) + QStringLiteral(" - Data: ")
        + session::DataHoraServidor(m_db).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    session::GravaLogAuditoria(m_db, Log_Karvo, QStringLiteral("update"), QStringLiteral("F_CarcacaPesagem"));

    ScopeExit totais([this] { ui::runGuarded([this] { abrirTotais(); }); });

    if (m_estadoLote == EstadoLote::Aberto) {
        if (ui::confirm(tr("Deseja Encerrar o Lote?")) != ui::Answer::Yes)
            return;
        bool confirmado = true;
        const Value informar
            = Q_Parametro->isActive() ? Q_Parametro->value(QStringLiteral("INFORMAR_ANIMAIS_MORTOS")) : Value::null();
        if (informar.isNumber() && informar.toNumber() == 1) {
            if (lote() == 0) {
                ui::warning(tr("É Necessário Informar o Lote!"));
                totais.dismiss();
                throw Abort();
            }
            MainTable->bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
            MainTable->reopen();
            TF_LoteAbateQuantidadeMortos dlg(m_db, this);
            dlg.abrirLote(MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber());
            Query* m = dlg.MainTable;
            m->edit();
            const double viagem = MainTable->value(QStringLiteral("QUANTIDADE_MORTO")).isNumber()
                ? MainTable->value(QStringLiteral("QUANTIDADE_MORTO")).toNumber()
                : 0;
            const double sequestro = MainTable->value(QStringLiteral("QUANTIDADE_MORTOS_SEQUESTRO")).toNumber();
            const double pesoViagem = MainTable->value(QStringLiteral("PESO_MORTOS_VIAGEM")).toNumber();
            const double pesoSequestro = MainTable->value(QStringLiteral("PESO_MORTOS_SEQUESTRO")).toNumber();
            m->forceValue(QStringLiteral("QTDE_MORTOS_VIAGEM"), Value(viagem));
            m->forceValue(QStringLiteral("QTDE_MORTOS_SEQUESTRO"), Value(sequestro));
            m->forceValue(QStringLiteral("TOTAL_MORTOS"), Value(viagem + sequestro));
            m->forceValue(QStringLiteral("PESO_MORTOS_VIAGEM"), Value(pesoViagem));
            m->forceValue(QStringLiteral("PESO_MORTOS_SEQUESTRO"), Value(pesoSequestro));
            m->forceValue(QStringLiteral("PESO_TOTAL_MORTOS"), Value(pesoViagem + pesoSequestro));
            m->forceValue(QStringLiteral("CODIGO_EMPRESA"), Value(empresaSelecionada()));
            m->forceValue(QStringLiteral("QTDE_PESADAS"), MainTable->value(QStringLiteral("QTDE_PESADAS")));
            dlg.AlteraRegistro(m);
            confirmado = dlg.vConfirmado;
        }
        if (confirmado) {
            server::encerrarPesagem(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber(),
                                    empresaSelecionada());
            passeQuarteio(false);
            B_LocalizaClick();
        }
        return;
    }

    Query q(m_db);
    q.add(QStringLiteral("SELECT DATA_LIBERACAO_FAT FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    q.open();
    if (!q.isEmpty() && !q.value(0).isNull()) {
        avisoAtencao(tr("Atenção!\rEste Lote já foi liberado para o Faturamento, portanto não pode ser alterado.\r"
                        "Para alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento."));
        totais.dismiss();
        return;
    }
    if (ui::confirm(tr("Este processo irá remover os Preços do Lote! Deseja continuar?")) != ui::Answer::Yes)
        return;
    server::liberarPesagem(m_db, MainTable->value(QStringLiteral("ID_LOTE_ABATE")).toNumber(), empresaSelecionada());
    passeQuarteio(true);
    B_LocalizaClick();
}

void TF_CarcacaPesagem::B_NovoClick(QObject* sender)
{
    if (lote() == 0) {
        ui::information(tr("É necessário informar o lote!"));
        return;
    }
    Query q(m_db);
    q.add(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE"));
    q.bindNumber(QStringLiteral("ID_LOTE_ABATE"), lote());
    q.open();
    if (!q.isEmpty() && !q.value(0).isNull()) {
        avisoAtencao(tr("Atenção!\rEste Lote já está encerrado. Portanto não pode ser alterado.\r"
                        "Para alterá-lo, clique no botão \"Liberar\"."));
        return;
    }
    auto detalhe = std::make_unique<TF_CarcacaPesagemDetalhe>(m_db, MainTable, empresaSelecionada(), this);
    if (sender == B_Novo || sender == B_Altera) {
        // The list takes no new weighings: the insert is refused silently.
        try {
            if (sender == B_Novo)
                detalhe->NovoRegistro(MainTable);
        } catch (const Abort&) {
        }
        detalhe.reset();
        B_LocalizaClick();
        return;
    }
    const double importadas = Q_loteAbate->isActive() && !Q_loteAbate->isEmpty()
        ? Q_loteAbate->value(QStringLiteral("PESAGENS_IMPORTADAS")).toNumber()
        : 0;
    if (importadas == 1) {
        detalhe.reset();
        B_LocalizaClick();
        throw Error(tr("Atenção! Utilize a opção Desfazer Importação para Lotes com Pesagens de Abate Importadas "));
    }
    ScopeExit refresh([this] { ui::runGuarded([this] { B_LocalizaClick(); }); });
    // Another workstation may have closed the lot since the check above.
    const double idLote = lote();
    detalhe->OnBegin = [this, idLote](bool) { rules::travarLoteAberto(m_db, idLote); };
    try {
        detalhe->ExcluiRegistro(MainTable, true, 0);
    } catch (const rules::LoteEncerrado& e) {
        avisoAtencao(e.message());
        throw Abort();
    }
    B_LocalizaClick();
    detalhe.reset();
}

void TF_CarcacaPesagem::bGerarCarcacasClick()
{
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    auto gerar = std::make_unique<TF_CarcacaPesagemGerar>(*this);
    gerar->exec();
}

void TF_CarcacaPesagem::bImportarCarcacaClick()
{
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    if (!m_desfazerImportacao) {
        // The dialog refreshes this screen itself after a run.
        auto importar = std::make_unique<TF_CarcacaPesagemImportarArquivo>(*this);
        importar->exec();
        return;
    }
    if (Q_loteAbate->isActive() && !Q_loteAbate->isEmpty()
        && !Q_loteAbate->value(QStringLiteral("DATA_ENCERRAMENTO")).isNull())
        throw Error(tr("Atenção! Lote Encerrado, não é possível desfazer a importação do arquivo"));
    if (ui::confirm(tr("Confirma a exclusão das Carcaças Importadas? ")) != ui::Answer::Yes)
        return;
    const double id = Q_loteAbate->value(QStringLiteral("ID_LOTE_ABATE")).toNumber();
    {
        // One block: all of the lot's slaughter records and weighings go, and the mark, or nothing.
        Transaction t(m_db);
        const QString statements[]
            = {QStringLiteral("delete from karvo_pec.registro_abate where id_lote_abate = :id_lote_abate"),
               QStringLiteral("delete from karvo_pec.carcaca_pesagem where id_lote_abate = :id_lote_abate"),
               QStringLiteral(
                   "update karvo_pec.lote_abate set pesagens_importadas = 0 where id_lote_abate = :id_lote_abate")};
        for (const QString& s : statements) {
            Query d(m_db);
            d.add(s);
            d.bindNumber(QStringLiteral("id_lote_abate"), id);
            d.execSql();
        }
        t.commit();
    }
    B_LocalizaClick();
}

void TF_CarcacaPesagem::bConfigurarImportacaoClick()
{
    // The layout of the selected company, edited in place; no lot is needed.
    TF_CarcacaPesagemConfigurar configurar(m_db, Q_ImportacaoCarcaca, this);
    configurar.Configurar();
}

// ---- the workstation's scale ----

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
    row->insertWidget(row->count() - 1, bCapturarPeso);
    siLang_F_EntryGrid5->caption(bCapturarPeso, [] { return tr("Capturar Peso"); });
    bCapturarPeso->setMinimumWidth(bCapturarPeso->sizeHint().width() + 12);
    siLang_F_EntryGrid5->hint(bCapturarPeso, [] { return tr("Capturar o peso da balança (F5)"); });
    bCapturarPeso->handler = [this] { bCapturarPesoClick(); };
    bCapturarPeso->hide(); // until the workstation's parameters name a scale

    // F5 wherever the focus is on the screen, an open cell editor included.
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, ui::guarded([this] {
                if (bCapturarPeso->isVisible())
                    bCapturarPesoClick();
            }));
    m_esperaCaptura = new QTimer(this);
    m_esperaCaptura->setSingleShot(true);
    connect(m_esperaCaptura, &QTimer::timeout, this, ui::guarded([this] { avaliarCapturaPendente(true); }));
    connect(m_balanca, &scale::ScaleConnection::readingArrived, this, [this] {
        if (m_celulaCaptura.isValid())
            ui::runGuarded([this] { avaliarCapturaPendente(false); });
    });
    // A capture waiting for the carcass to settle is dropped when the operator moves on.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
        if (m_celulaCaptura.isValid() && cur != QModelIndex(m_celulaCaptura)) {
            m_esperaCaptura->stop();
            m_celulaCaptura = QPersistentModelIndex();
        }
    });
    connect(DBGrid1, &ui::TDBGrid::editorCommitted, this, [this](const QModelIndex& index) {
        anotarOrigem(index.row(), index.column(), rules::OrigemPeso::Digitado, {});
    });
}

void TF_CarcacaPesagem::iniciarBalanca()
{
    const rules::ParametroBalanca p = rules::lerParametroBalanca(m_db, empresaSelecionada(), nomeTerminal);
    const scale::ScaleSettings novo{p.porta, p.velocidade, p.casasDecimais, p.formato};
    const scale::ScaleSettings& atual = m_balanca->settings();
    bCapturarPeso->setVisible(!p.formato.trimmed().isEmpty());
    if (novo.port == atual.port && novo.speed == atual.speed && novo.decimals == atual.decimals
        && novo.format == atual.format)
        return; // the line already open stays open
    m_balanca->start(novo);
}

void TF_CarcacaPesagem::bCapturarPesoClick()
{
    if (m_celulaCaptura.isValid())
        return; // already waiting for this cell
    const QModelIndex cur = DBGrid1->currentIndex();
    if (!cur.isValid() || (cur.column() != 2 && cur.column() != 4) || DBGrid1->isReadOnlyGrid()
        || !(DS_MainTable->flags(cur) & Qt::ItemIsEditable)) {
        ui::warning(tr("Posicione o cursor em Peso1 ou Peso2 para capturar o peso."));
        return;
    }
    m_celulaCaptura = cur;
    avaliarCapturaPendente(false);
}

void TF_CarcacaPesagem::avaliarCapturaPendente(bool prazoEsgotado)
{
    if (!m_celulaCaptura.isValid())
        return;
    const auto leitura = m_balanca->current();
    const rules::AvaliacaoCaptura a = rules::avaliarCaptura(leitura, prazoEsgotado);
    if (a.resultado == rules::AvaliacaoCaptura::Aguardar) {
        if (!m_esperaCaptura->isActive())
            m_esperaCaptura->start(esperaCapturaMs);
        return;
    }
    m_esperaCaptura->stop();
    const QModelIndex celula = m_celulaCaptura;
    m_celulaCaptura = QPersistentModelIndex();
    if (a.resultado == rules::AvaliacaoCaptura::Recusada) {
        ui::warning(a.mensagem);
        return;
    }
    escreverCaptura(celula, *leitura);
}

void TF_CarcacaPesagem::escreverCaptura(const QModelIndex& celula, const rules::ScaleReading& leitura)
{
    // What was being typed in the cell gives way to the scale's weight.
    // (an open cell editor is the focused child of the list's viewport)
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor->parentWidget() == DBGrid1->viewport())
        emit DBGrid1->itemDelegateForIndex(celula)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const double peso = std::round(leitura.weight * 100) / 100;
    // The weight goes in as the operator would type it, and Enter's step follows: the row is
    // classified and written by the same posting as a typed one.
    if (!DS_MainTable->setData(celula, QString::number(peso, 'f', 2).replace(QChar(u'.'), QChar(u','))))
        return;
    anotarOrigem(celula.row(), celula.column(), rules::OrigemPeso::Balanca, leitura.frame);
    DBGrid1->setCurrentIndex(celula);
    keyPreview->gridStep(DBGrid1);
}

void TF_CarcacaPesagem::anotarOrigem(int linha, int coluna, rules::OrigemPeso origem, const QByteArray& quadro)
{
    if (coluna != 2 && coluna != 4)
        return;
    const int id = MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"));
    if (id < 0 || linha < 0 || linha >= MainTable->recordCount())
        return;
    const QString campo = coluna == 2 ? QStringLiteral("PESO1") : QStringLiteral("PESO2");
    OrigemCampo o;
    o.origem = origem;
    o.quadro = quadro;
    if (origem == rules::OrigemPeso::Balanca)
        o.peso = MainTable->valueAt(linha, MainTable->fieldIndex(campo)).toNumber();
    // A weight typed over a captured one replaces it: the last hand on the cell is what counts.
    m_origens[{MainTable->valueAt(linha, id).toNumber(), campo}] = o;
}

QVector<rules::RegistroPeso> TF_CarcacaPesagem::origensDaLinhaGravada()
{
    QVector<rules::RegistroPeso> registros;
    const double id = MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber();
    for (const QString& campo : {QStringLiteral("PESO1"), QStringLiteral("PESO2")}) {
        const auto it = m_origens.find({id, campo});
        if (it == m_origens.end())
            continue;
        const OrigemCampo o = *it;
        m_origens.erase(it);
        const double gravado = MainTable->value(campo).toNumber();
        // A capture undone before the post (the row cancelled) left the stored weight in place.
        if (o.origem == rules::OrigemPeso::Balanca && std::fabs(gravado - o.peso) > 0.005)
            continue;
        registros.append({id, campo, o.origem, gravado, o.quadro});
    }
    return registros;
}

void TF_CarcacaPesagem::bRomaneioClick()
{
    if (lote() == 0) {
        ui::warning(tr("Atenção! Lote não selecionado!"));
        return;
    }
    ui::TF_RomaneioAbate rel(m_db);
    rel.carregar(lote());
    rel.Preview(this);
}

void TF_CarcacaPesagem::imprimirEtiquetas(bool todoLote)
{
    if (lote() == 0 || MainTable->isEmpty()) {
        ui::warning(tr("Atenção! Lote sem pesagens!"));
        return;
    }
    QVector<double> ids;
    if (!todoLote)
        ids.append(MainTable->value(QStringLiteral("ID_CARCACA_PESAGEM")).toNumber());
    const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(m_db, lote()), ids);
    const auto parametro = rules::ParametroEtiqueta::ler(m_db, empresaSelecionada(), nomeTerminal);
    const ui::ResultadoEtiquetas r = ui::imprimeEtiquetas(this, parametro, etiquetas, true);
    if (!r.recusadas.isEmpty())
        ui::warning(r.recusadas.join(QChar(u'\n')));
}

void TF_CarcacaPesagem::imprimirEtiquetasAoGravar(double idCarcacaPesagem)
{
    // The weighing is written: whatever happens to its labels is told, never thrown back into
    // the post.
    try {
        const auto parametro = rules::ParametroEtiqueta::ler(m_db, empresaSelecionada(), nomeTerminal);
        if (!parametro.imprimirAoPesar)
            return;
        const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(m_db, lote()), {idCarcacaPesagem});
        const ui::ResultadoEtiquetas r = ui::imprimeEtiquetas(this, parametro, etiquetas, false);
        if (!r.recusadas.isEmpty())
            throw Error(r.recusadas.join(QChar(u'\n')));
    } catch (const std::exception& e) {
        const Error* erro = dynamic_cast<const Error*>(&e);
        const QString texto = tr("A pesagem foi gravada, mas a etiqueta não foi impressa:\n%1")
                                  .arg(erro ? erro->message() : QString::fromUtf8(e.what()));
        // Told once the post is over, so the message never sits inside the row's writing.
        QTimer::singleShot(0, this, [texto] { ui::information(texto); });
    }
}

} // namespace karvo
