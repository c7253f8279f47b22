/*
 * Builds the import window in code and takes one weighing file from its name to a finished import.
 * A typed or picked name goes to atualizarPrevia, which reads the file and fills the table and
 * summary; bImportarClick asks for confirmation, runs the import and previews the file again. Both
 * use m_layout, so FormShow has to load it first, and both look the destination lot up anew
 * through loteDestino. m_arquivoPrevia holds the last name handled, and emptying it is what forces
 * another read. During a run, Progresso paints the gauge directly because the event loop is
 * blocked.
 */
#include "import/carcaca_pesagem_importar.h"

#include "db/errors.h"
#include "db/regional.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/silang.h"
#include "framework/widgets.h"
#include "rules/lote_pesagem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

namespace {

const QString kNavy = QStringLiteral("font-weight: bold; color: navy;");

// Repainting the gauge for every line of a large file would cost more than reading it.
constexpr qint64 kIntervaloPintura = 30; // ms

// An empty database value becomes an empty string here, without going through toText.
QString texto(const Value& v)
{
    return v.isEmpty() ? QString() : v.toText();
}

} // namespace

// Moves the gauge while the run reads and writes; the rest of the window takes no input then.
class TF_CarcacaPesagemImportarArquivo::Progresso : public rules::ProgressoImportacao {
public:
    // The clock starts with the object, so an early call that leaves the maximum alone may wait up
    // to 30 ms for its first forced repaint.
    explicit Progresso(TF_CarcacaPesagemImportarArquivo& d) : m_d(d) { m_relogio.start(); }

    void linhaLida(int feitas, int total) override { mover(feitas, total); }
    void pesagemGravada(int feitas, int total) override { mover(feitas, total); }

private:
    // Both phases share one gauge. With the maximum at 100 and a total of 500, the first call
    // widens the range and paints at once, later calls force a repaint after 30 ms or more, and
    // call 500 paints regardless of the clock so the bar ends full.
    void mover(int feitas, int total)
    {
        QProgressBar* g = m_d.Gauge1;
        if (g->maximum() != total) {
            // The range changes before the value because QProgressBar ignores a value above its
            // maximum: 150 would be dropped while the maximum was still 100. A total of 0 makes it
            // a busy indicator.
            g->setMaximum(total);
            m_relogio.invalidate(); // a new phase is shown at once
        }
        g->setValue(feitas);
        // isValid comes first because elapsed has no defined result on an invalidated clock.
        if (!m_relogio.isValid() || m_relogio.elapsed() >= kIntervaloPintura || feitas == total) {
            // repaint draws immediately; update would only queue the drawing for an event loop
            // that does not turn until the run returns.
            g->repaint();
            m_d.pnlImportandoArquivo->repaint();
            m_relogio.restart();
        }
    }

    // The observer is a local of bImportarClick, so the window outlives this reference.
    TF_CarcacaPesagemImportarArquivo& m_d;
    QElapsedTimer m_relogio;
};

// Without a parent the window hangs from the weighing screen's own window. The screen and its
// database are held by reference and must outlive this object. The order of the build calls is the
// layout order from top to bottom: lot and file grid, preview, gauge.
TF_CarcacaPesagemImportarArquivo::TF_CarcacaPesagemImportarArquivo(LotePesagem& tela, QWidget* parent)
    : ui::TF_Single_Form5(parent ? parent : tela.janela()), m_tela(tela), m_db(tela.database())
{
    setObjectName(QStringLiteral("F_CarcacaPesagemImportarArquivo"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    siLang->caption(this, [] { return tr("Importar Pesagens de Abate"); });
    montarBarraFerramentas();
    auto* grid = new QGridLayout;
    // Column 1 takes the spare width, so the file name field grows while the titles and the browse
    // button keep their size.
    grid->setColumnStretch(1, 1);
    ClientLayout->addLayout(grid);
    montarCabecalhoLote(grid);
    montarArquivo(grid);
    montarPrevia();
    montarAndamento();
    resize(900, 540);
}

TF_CarcacaPesagemImportarArquivo::~TF_CarcacaPesagemImportarArquivo() = default;

void TF_CarcacaPesagemImportarArquivo::montarBarraFerramentas()
{
    bImportar = new ui::TSpeedButton(QStringLiteral("bImportar"), QStringLiteral("&Importar"),
                                     ui::glyph(QStringLiteral("importar")), ToolBar1);
    ToolBarRow->insertWidget(ToolBarRow->count() - 1, bImportar); // before the stretch
    bImportar->handler = [this] { bImportarClick(); };
    siLang->caption(bImportar, [] { return tr("&Importar"); });
    siLang->hint(bImportar, [] { return tr("Importar Arquivo"); });
}

void TF_CarcacaPesagemImportarArquivo::montarCabecalhoLote(QGridLayout* grid)
{
    // Adds a title and value pair on the next free row and returns the value label. An empty
    // QGridLayout already counts one row, so the three lot lines land on rows 1 to 3 and the file
    // line on row 4.
    auto linha = [&](const QString& nome, const ui::Texts& titulo, const QString& valor) {
        const int row = grid->rowCount();
        auto* t = new QLabel(ClientArea);
        t->setObjectName(nome + QStringLiteral("Titulo"));
        siLang->caption(t, titulo);
        auto* v = new QLabel(valor, ClientArea);
        v->setObjectName(nome);
        v->setProperty("karvoDado", true); // the lot's data, as stored
        v->setStyleSheet(kNavy);
        grid->addWidget(t, row, 0);
        // The value spans columns 1 and 2, the width that the file line splits between its field
        // and button.
        grid->addWidget(v, row, 1, 1, 2);
        return v;
    };
    const rules::LoteAbate& lote = m_tela.loteAbate();
    // The lot labels are filled once, while the window is being built; FormShow leaves them as
    // they are. An invalid date gives an empty label.
    lblDataAbate = linha(
        QStringLiteral("lblDataAbate"), [] { return tr("Data Abate"); },
        lote.data.isValid() ? regional::formatDate(lote.data.date()) : QString());
    lblLote = linha(
        QStringLiteral("lblLote"), [] { return tr("Lote"); }, texto(lote.sequencia));
    lblPecuarista = linha(
        QStringLiteral("lblPecuarista"), [] { return tr("Pecuarista"); }, lote.nomePecuarista);
}

void TF_CarcacaPesagemImportarArquivo::montarArquivo(QGridLayout* grid)
{
    const int row = grid->rowCount();
    auto* l = new QLabel(ClientArea);
    l->setObjectName(QStringLiteral("lblArquivo"));
    siLang->caption(l, [] { return tr("&Arquivo"); });
    ed_Arquivo = new QLineEdit(ClientArea);
    ed_Arquivo->setObjectName(QStringLiteral("ed_Arquivo"));
    // The filter lets eventFilter see F3 before the line edit handles it.
    ed_Arquivo->installEventFilter(this);
    // The buddy makes the mnemonic in the label's text move the focus to the field.
    l->setBuddy(ed_Arquivo);
    btnArquivo = new QToolButton(ClientArea);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setText(QStringLiteral("…"));
    siLang->hint(btnArquivo, [] { return tr("Procurar o arquivo (F3)"); });
    grid->addWidget(l, row, 0);
    grid->addWidget(ed_Arquivo, row, 1);
    grid->addWidget(btnArquivo, row, 2);
    // Qt does not support exceptions leaving a slot, so both connections go through ui::guarded.
    connect(btnArquivo, &QToolButton::clicked, this, ui::guarded([this] { cxbtneditSalvarPropertiesButtonClick(); }));
    connect(ed_Arquivo, &QLineEdit::editingFinished, this, ui::guarded([this] { atualizarPrevia(); }));

    // One file dialog is created as a child of the window and reused for each search.
    OpenDialogArq = new QFileDialog(this);
    OpenDialogArq->setObjectName(QStringLiteral("OpenDialogArq"));
    OpenDialogArq->setFileMode(QFileDialog::ExistingFile);
    OpenDialogArq->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialogArq->setNameFilters({QStringLiteral("*.*"), QStringLiteral("*.txt")});
}

void TF_CarcacaPesagemImportarArquivo::montarPrevia()
{
    lblPrevia = new QLabel(ClientArea);
    lblPrevia->setObjectName(QStringLiteral("lblPrevia"));
    lblPrevia->setWordWrap(true);
    // Plain text keeps angle brackets in a message from being read as markup, and shows the
    // newlines mostrarPrevia adds as line breaks.
    lblPrevia->setTextFormat(Qt::PlainText);
    // The eight columns, their headings and the item indexes 0 to 7 in mostrarPrevia must stay in
    // step.
    grdPrevia = new QTableWidget(0, 8, ClientArea);
    grdPrevia->setObjectName(QStringLiteral("grdPrevia"));
    grdPrevia->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrevia->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrevia->verticalHeader()->hide();
    grdPrevia->setWordWrap(false);
    grdPrevia->horizontalHeader()->setStretchLastSection(true);
    grdPrevia->setHorizontalHeaderLabels({tr("Sequência"), tr("Peso 1"), tr("Peso 2"), tr("Total"), tr("Gênero"),
                                          tr("Destino"), tr("Idade"), tr("Classificação")});
    ClientLayout->addWidget(lblPrevia);
    ClientLayout->addWidget(grdPrevia, 1);
}

void TF_CarcacaPesagemImportarArquivo::montarAndamento()
{
    Gauge1 = new QProgressBar(ClientArea);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // A provisional range; Progresso replaces the maximum with the real total when a run reports
    // its first step.
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    ClientLayout->addWidget(Gauge1);

    // Not in a layout: it floats over the middle of the window while a run lasts.
    pnlImportandoArquivo = new QLabel(this);
    pnlImportandoArquivo->setObjectName(QStringLiteral("pnlImportandoArquivo"));
    pnlImportandoArquivo->setAlignment(Qt::AlignCenter);
    pnlImportandoArquivo->setFrameShape(QFrame::Panel);
    pnlImportandoArquivo->setFrameShadow(QFrame::Raised);
    pnlImportandoArquivo->setAutoFillBackground(true);
    pnlImportandoArquivo->setStyleSheet(
        QStringLiteral("QLabel { font-family: Arial; font-weight: bold; color: blue; padding: 18px; }"));
    siLang->caption(pnlImportandoArquivo, [] { return tr("Aguarde, importando arquivo..."); });
    pnlImportandoArquivo->hide();
}

void TF_CarcacaPesagemImportarArquivo::showEvent(QShowEvent* e)
{
    ui::TF_Single_Form5::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a show made by the program reloads the layout.
    if (!e->spontaneous())
        ui::runGuarded([this] { FormShow(); });
}

bool TF_CarcacaPesagemImportarArquivo::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ed_Arquivo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F3) {
        btnArquivo->click();
        // Returning true consumes the key, so the line edit does not get F3 as well.
        return true;
    }
    return ui::TF_Single_Form5::eventFilter(watched, e);
}

void TF_CarcacaPesagemImportarArquivo::FormShow()
{
    m_layout = rules::LerLayoutImportacao(m_db, m_tela.empresaSelecionada());
    // The layout may have changed since the last showing, so a name still in the field must be
    // read again and not skipped as already previewed.
    m_arquivoPrevia.clear();
    const QString recusa = rules::recusaLayout(m_layout);
    // A layout refusal is shown at once, even before a file is named.
    limparPrevia(recusa);
    if (!ed_Arquivo->text().trimmed().isEmpty())
        atualizarPrevia();
}

// The preview and the run each call this, so the run works with the lot as stored at that moment,
// not as it was when previewed.
rules::LoteImportacao TF_CarcacaPesagemImportarArquivo::loteDestino() const
{
    // Found as the command line finds it; a lot gone meanwhile takes the run to its own refusals.
    const double empresa = m_tela.empresaSelecionada();
    if (auto lote = rules::LerLoteImportacao(m_db, m_tela.lote(), empresa))
        return *lote;
    rules::LoteImportacao nenhum;
    // With no lot found, only the company is filled in and the other fields keep their defaults.
    nenhum.codigoEmpresa = empresa;
    return nenhum;
}

void TF_CarcacaPesagemImportarArquivo::cxbtneditSalvarPropertiesButtonClick()
{
    // Emptied before the dialog opens, so a cancelled search ends with no name and a cleared
    // preview.
    ed_Arquivo->clear();
    if (OpenDialogArq->exec() == QDialog::Accepted && !OpenDialogArq->selectedFiles().isEmpty())
        ed_Arquivo->setText(QDir::toNativeSeparators(OpenDialogArq->selectedFiles().constFirst()));
    OpenDialogArq->selectFile(QString());
    // setText and clear do not emit editingFinished, so the preview has to be asked for here.
    atualizarPrevia();
}

void TF_CarcacaPesagemImportarArquivo::limparPrevia(const QString& aviso)
{
    grdPrevia->setRowCount(0);
    lblPrevia->setText(aviso);
    lblPrevia->setStyleSheet(aviso.isEmpty() ? QString() : QStringLiteral("color: #b00000;"));
}

void TF_CarcacaPesagemImportarArquivo::atualizarPrevia()
{
    const QString nome = ed_Arquivo->text().trimmed();
    // An empty name must not return early: it also matches an m_arquivoPrevia that was just
    // cleared, and the old rows would stay in the table.
    if (nome == m_arquivoPrevia && !nome.isEmpty())
        return;
    // Stored before the checks, so a refused or missing file is not tried again under the same
    // name until FormShow or a completed import clears it.
    m_arquivoPrevia = nome;
    const QString recusa = rules::recusaLayout(m_layout);
    // A layout refusal comes before any look at the file, since the file cannot be mapped without
    // a usable layout.
    if (nome.isEmpty() || !recusa.isEmpty()) {
        limparPrevia(recusa);
        return;
    }
    if (!QFileInfo::exists(nome)) {
        limparPrevia(tr("Arquivo não encontrado!"));
        return;
    }
    // If the read throws, the assignment never happens, so the table gets no rows and only the
    // message is added.
    rules::PreviaImportacao previa;
    try {
        previa = rules::previaArquivo(m_db, m_layout, loteDestino(), nome);
    } catch (const Error& e) {
        // Advice only: the run gives its own message when the operator imports.
        previa.mensagem = e.message();
    }
    mostrarPrevia(previa);
}

void TF_CarcacaPesagemImportarArquivo::mostrarPrevia(const rules::PreviaImportacao& previa)
{
    // The rows must exist before setItem is called. The table owns the items given to it and
    // deletes those it replaces or drops.
    grdPrevia->setRowCount(int(previa.animais.size()));
    auto numero = [](double v, bool peso) {
        auto* item = new QTableWidgetItem(peso ? regional::formatWeight(v) : regional::formatNumber(v));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    // Code 3 described as "Macho" reads "3 - Macho"; without a description only the number is
    // shown. Both parts go into a single arg call, so a percent sequence inside a description is
    // not expanded.
    auto codigo = [](double id, const QString& descricao) {
        return new QTableWidgetItem(descricao.isEmpty()
                                        ? regional::formatNumber(id)
                                        : QStringLiteral("%1 - %2").arg(regional::formatNumber(id), descricao));
    };
    for (int r = 0; r < previa.animais.size(); ++r) {
        const rules::AnimalPrevia& a = previa.animais.at(r);
        grdPrevia->setItem(r, 0, numero(a.sequenciaAbate, false));
        grdPrevia->setItem(r, 1, numero(a.peso1, true));
        grdPrevia->setItem(r, 2, numero(a.peso2, true));
        grdPrevia->setItem(r, 3, numero(a.pesoTotal(), true));
        grdPrevia->setItem(r, 4, codigo(a.idEspecieGado, a.descricaoEspecie));
        grdPrevia->setItem(r, 5, codigo(a.idTipificacaoGado, a.descricaoDestino));
        grdPrevia->setItem(r, 6, codigo(a.idIdade, a.descricaoIdade));
        grdPrevia->setItem(r, 7, codigo(a.idClassificacaoPesagem, a.descricaoClassificacao));
    }
    grdPrevia->resizeColumnsToContents();

    QString resumo = tr("%1 animal(is) no arquivo, %2 kg; restam %3 de %4 cabeças no lote.")
                         .arg(QString::number(previa.animais.size()), regional::formatWeight(previa.pesoTotal()),
                              regional::formatNumber(previa.restantes()), regional::formatNumber(previa.cabecas));
    if (previa.falha()) {
        // The run's messages put a carriage return between the field and the reason.
        QString mensagem = previa.mensagem;
        mensagem.replace(QChar(u'\r'), QChar(u'\n'));
        resumo += QChar(u'\n');
        // A failing line above 0 is named in the text; otherwise the message stands without a line
        // number.
        resumo += previa.linhaFalha > 0 ? tr("A importação deste arquivo não será feita. Linha %1: %2")
                                              .arg(QString::number(previa.linhaFalha), mensagem)
                                        : tr("A importação deste arquivo não será feita. %1").arg(mensagem);
    }
    lblPrevia->setText(resumo);
    lblPrevia->setStyleSheet(previa.falha() ? QStringLiteral("color: #b00000;") : QStringLiteral("color: navy;"));
}

void TF_CarcacaPesagemImportarArquivo::mostrarPainel(bool visivel)
{
    if (visivel) {
        // No layout sizes this label, so it must fit its text before its width and height are used
        // for centring. In a 900 pixel wide window a 300 pixel panel goes to x = 450 - 150 = 300.
        pnlImportandoArquivo->adjustSize();
        const QRect r = contentsRect();
        pnlImportandoArquivo->move(r.width() / 2 - pnlImportandoArquivo->width() / 2,
                                   r.height() / 2 - pnlImportandoArquivo->height() / 2);
        pnlImportandoArquivo->raise();
        pnlImportandoArquivo->show();
        // Painted now because the import starts right after this and blocks the event loop.
        pnlImportandoArquivo->repaint();
    } else {
        pnlImportandoArquivo->hide();
    }
}

// Checks the name again on its own account and does not consult the preview: a file previewed as
// failing can still be submitted, and the run then decides.
void TF_CarcacaPesagemImportarArquivo::bImportarClick()
{
    const QString nome = ed_Arquivo->text().trimmed();
    if (nome.isEmpty()) {
        ui::warning(tr("Arquivo não selecionado!"));
        return;
    }
    if (!QFileInfo::exists(nome)) {
        ui::warning(tr("Arquivo não encontrado!"));
        return;
    }
    if (ui::confirm(tr("Confirma a importação do arquivo selecionado?")) != ui::Answer::Yes) {
        if (ed_Arquivo->isEnabled() && ed_Arquivo->isVisible())
            ed_Arquivo->setFocus();
        return;
    }
    // Only the value is reset; the maximum of an earlier run stays until the first progress call
    // brings another total.
    Gauge1->setValue(0);
    mostrarPainel(true);
    // The panel goes whatever ends the run; a failure reaches the error dialog after that.
    struct Ocultar {
        TF_CarcacaPesagemImportarArquivo* d;
        ~Ocultar() { d->mostrarPainel(false); }
    } ocultar{this};
    Progresso progresso(*this);
    // If this throws, everything below is skipped: no refresh, no completion message, and the
    // preview stays as it was.
    rules::importarArquivo(m_db, m_layout, loteDestino(), nome, &progresso);
    // Hidden before the message box opens, because the guard's destructor would act only after the
    // operator closed it. Hiding twice does no harm.
    mostrarPainel(false);
    m_tela.atualizar();
    ui::information(tr("Importação do arquivo concluída."));
    // The name has not changed, so without this atualizarPrevia would return at once and keep the
    // figures from before the import.
    m_arquivoPrevia.clear();
    atualizarPrevia(); // what a second run of the same file would meet now
}

} // namespace karvo
