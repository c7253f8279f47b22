/*
 * Weighs half carcasses cold: a scanned label selects a half, a stable scale reading or a typed
 * weight completes it, and the result is saved and listed with its loss against the hot weight.
 * m_pendente holds the half between scan and weight, and both weight sources end in escreverPeso,
 * which expects it to be set. A new scan discards the waiting half, while a refused weight keeps
 * it waiting. The table and the totals m_quente and m_frio cover what was weighed in this window
 * and have to change together.
 */
#include "weighing/pesagem_fria.h"

#include "db/regional.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "rules/captura_peso.h"
#include "scale/captura_peso.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace karvo {

namespace {

QString kg(double peso)
{
    return regional::formatFixed(peso, 2, true);
}

// Takes a percentage, not a fraction: the callers have already multiplied by 100.
QString pct(double v)
{
    return regional::formatFixed(v, 2, true) + QStringLiteral(" %");
}

// Number and side joined, so number 12 with side D reads 12D. listar compares this text to find a
// half already in the table, so a change of format must apply to both uses.
QString nomeMeia(const rules::MeiaCarcacaFria& m)
{
    return regional::formatNumber(m.numero) + m.lado;
}

} // namespace

TF_PesagemFria::TF_PesagemFria(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_PesagemFria"));
    // Company and station are needed by iniciarBalanca to find the scale's settings. The order of
    // the calls below matters as well: montarTela creates the widgets and the connection that
    // traduzir and iniciarBalanca use.
    m_empresa = server::getEmpresa(m_db).toNumberOr(0);
    m_estacao = session::NomeEstacao();
    montarTela();
    traduzir();
    iniciarBalanca();
    edLeitura->setFocus();
}

TF_PesagemFria::~TF_PesagemFria()
{
    // The capture and the connection are children of this window and are deleted after its own
    // members. Ending them here keeps a late reading from reaching the handler when m_pendente is
    // already gone.
    m_captura->cancelar();
    m_balanca->stop();
}

void TF_PesagemFria::montarTela()
{
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    layout->addLayout(topo);

    m_lblLeitura = new QLabel(this);
    edLeitura = new QLineEdit(this);
    edLeitura->setObjectName(QStringLiteral("edLeitura"));
    edLeitura->setMinimumWidth(380);
    QFont grande = edLeitura->font();
    grande.setPointSize(grande.pointSize() + 4);
    edLeitura->setFont(grande);
    // A scanner's group separator (ASCII 29) is not a printable key: the edit would drop it.
    edLeitura->installEventFilter(this);
    // The buddy gives the ampersand in the label text its effect: the shortcut letter set in
    // traduzir moves the focus to this edit.
    m_lblLeitura->setBuddy(edLeitura);

    m_lblPesoFrio = new QLabel(this);
    edPesoFrio = new TNumEdit(this);
    edPesoFrio->setObjectName(QStringLiteral("edPesoFrio"));
    edPesoFrio->setDecimals(2);
    edPesoFrio->setFont(grande);
    edPesoFrio->setMaximumWidth(180);
    m_lblPesoFrio->setBuddy(edPesoFrio);

    lblMeia = new QLabel(this);
    lblMeia->setObjectName(QStringLiteral("lblMeia"));
    lblMeia->setWordWrap(true);
    lblMeia->setMinimumHeight(48);
    QFont negrito = lblMeia->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lblMeia->setFont(negrito);

    lblPesoBalanca = new scale::TPesoBalanca(this);
    m_balanca = new scale::ScaleConnection(this);
    // The weight display and the capture further down share this one connection, so the operator
    // sees readings from the same source that gets saved.
    lblPesoBalanca->acompanhar(m_balanca);

    topo->addWidget(m_lblLeitura, 0, 0);
    topo->addWidget(edLeitura, 1, 0);
    topo->addWidget(m_lblPesoFrio, 0, 1);
    topo->addWidget(edPesoFrio, 1, 1);
    topo->addWidget(lblPesoBalanca, 0, 2, 3, 1);
    topo->addWidget(lblMeia, 2, 0, 1, 2);
    topo->setColumnStretch(0, 1);

    m_lista = new QStandardItemModel(0, NumColunas, this);
    DBGridFria = new QTableView(this);
    DBGridFria->setObjectName(QStringLiteral("DBGridFria"));
    DBGridFria->setModel(m_lista);
    DBGridFria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridFria->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridFria->setFocusPolicy(Qt::NoFocus); // the scan field keeps the focus
    DBGridFria->verticalHeader()->hide();
    DBGridFria->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(DBGridFria, 1);

    lblQuebra = new QLabel(this);
    lblQuebra->setObjectName(QStringLiteral("lblQuebra"));
    lblQuebra->setFont(negrito);
    layout->addWidget(lblQuebra);

    // The capture is addressed by a model index, but the weight here belongs to no table cell.
    // This one-cell model supplies an index to pass, and the handler ignores it.
    m_celulaCaptura = new QStandardItemModel(1, 1, this);
    m_captura = new scale::CapturaPeso(m_balanca, this);
    // A reading that arrives with no half waiting is dropped. The weight is rounded to two
    // decimals before it is judged and saved, so 82.456 becomes 82.46, which is also what the
    // screen shows. The frame it came from goes along to be stored with it.
    connect(m_captura, &scale::CapturaPeso::pesoEstavel, this,
            [this](const QModelIndex&, const rules::ScaleReading& leitura) {
                ui::runGuarded([&] {
                    if (m_pendente)
                        escreverPeso(std::round(leitura.weight * 100) / 100, rules::OrigemPeso::Balanca, leitura.frame);
                });
            });

    connect(edLeitura, &QLineEdit::returnPressed, this, ui::guarded([this] { edLeituraReturn(); }));
    // The number edit leaves Enter to its window.
    connect(edPesoFrio, &TNumEdit::keyDown, this, [this](QKeyEvent* e) {
        // Return and the keypad's Enter are different keys in Qt; operators typing weights may use
        // either.
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return;
        e->accept();
        ui::runGuarded([this] { edPesoFrioReturn(); });
    });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // With this context F5 works whichever child has the focus, which is normally the scan field.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, ui::guarded([this] { capturarDeNovo(); }));
}

// Runs at construction and again on a language change. The two status texts are rebuilt from the
// current state, so a half that is waiting stays on display in the new language.
void TF_PesagemFria::traduzir()
{
    setWindowTitle(tr("Pesagem Fria"));
    m_lblLeitura->setText(tr("&Leitura da etiqueta"));
    m_lblPesoFrio->setText(tr("Peso frio (&kg)"));
    m_lista->setHorizontalHeaderLabels(
        {tr("Meia carcaça"), tr("Lote"), tr("Peso quente (kg)"), tr("Peso frio (kg)"), tr("Quebra %")});
    edPesoFrio->setToolTip(tr("Sem balança: digite o peso frio e tecle Enter"));
    mostrarPendente();
    mostrarQuebra();
}

void TF_PesagemFria::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange)
        traduzir();
    QDialog::changeEvent(e);
}

bool TF_PesagemFria::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == edLeitura && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // insert puts the separator at the cursor, between the characters already scanned and
        // those still to come. Returning true ends the key there; other keys go on to the edit as
        // usual.
        if (k->text() == QStringView(u"\x1d")) {
            edLeitura->insert(k->text());
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TF_PesagemFria::iniciarBalanca()
{
    const rules::ParametroBalanca p = rules::lerParametroBalanca(m_db, m_empresa, m_estacao);
    // The format given here is later read back by temBalanca to decide how weights are entered.
    m_balanca->start({p.porta, p.velocidade, p.casasDecimais, p.formato});
}

bool TF_PesagemFria::temBalanca() const
{
    // A blank format means that this station has no scale configured. The answer comes from the
    // settings alone and does not tell whether readings are arriving.
    return !m_balanca->settings().format.trimmed().isEmpty();
}

void TF_PesagemFria::cancelarPendente()
{
    // The capture ends before the half is dropped, so no weight is awaited for a half that is no
    // longer there. The same steps serve a discarded half and one just saved.
    m_captura->cancelar();
    m_pendente.reset();
    edPesoFrio->clear();
    mostrarPendente();
}

void TF_PesagemFria::mostrarPendente()
{
    if (!m_pendente) {
        lblMeia->setText(tr("Leia a etiqueta de uma meia carcaça."));
        return;
    }
    const rules::MeiaCarcacaFria& m = *m_pendente;
    QString t = tr("Meia carcaça %1 do lote %2 (abate %3), peso quente %4 kg.")
                    .arg(nomeMeia(m), regional::formatNumber(m.idLoteAbate), regional::formatDate(m.dataAbate),
                         kg(m.pesoQuente));
    t += QChar(u' ');
    // The instruction follows the same test that edLeituraReturn uses to choose between capturing
    // and typing.
    t += temBalanca() ? tr("Aguardando o peso estável da balança (F5 lê de novo).")
                      : tr("Digite o peso frio e tecle Enter.");
    lblMeia->setText(t);
}

void TF_PesagemFria::edLeituraReturn()
{
    // The text is copied and the field emptied at once, so the next scan starts clean even if this
    // label turns out to be unreadable or unknown.
    const QString texto = edLeitura->text();
    edLeitura->clear();
    // A new scan replaces the half still waiting: nothing of it was written.
    cancelarPendente();
    // Enter on an empty field therefore just gives up the half that was waiting.
    if (texto.trimmed().isEmpty())
        return;
    const rules::LeituraEtiqueta etiqueta = rules::lerEtiqueta(texto);
    rules::MeiaCarcacaFria meia = rules::localizarMeiaFria(m_db, etiqueta, m_empresa);
    // The question is asked only when an earlier cold weight exists. Any answer but yes leaves no
    // half waiting, because m_pendente is set further down.
    if (meia.pesoFrioAnterior
        && ui::confirm(tr("A meia carcaça %1 já foi pesada a frio (%2 kg). Pesar de novo? A leitura anterior fica "
                          "no histórico.")
                           .arg(nomeMeia(meia), kg(*meia.pesoFrioAnterior)))
            != ui::Answer::Yes)
        return;
    m_pendente = meia;
    mostrarPendente();
    // With a scale the focus stays in the scan field, ready for the next label; without one it
    // moves to the weight.
    if (temBalanca())
        m_captura->capturar(m_celulaCaptura->index(0, 0));
    else
        edPesoFrio->setFocus();
}

void TF_PesagemFria::capturarDeNovo()
{
    if (!m_pendente) {
        ui::warning(tr("Leia a etiqueta da meia carcaça antes de pesar."));
        return;
    }
    // Starts the capture again for the same half, for example after a reading was refused. Without
    // a scale F5 changes nothing and the half goes on waiting for a typed weight.
    if (temBalanca())
        m_captura->capturar(m_celulaCaptura->index(0, 0));
}

void TF_PesagemFria::edPesoFrioReturn()
{
    if (!m_pendente) {
        ui::warning(tr("Leia a etiqueta da meia carcaça antes de pesar."));
        edLeitura->setFocus();
        return;
    }
    // The typed weight is the operator's: a capture still waiting gives way to it.
    m_captura->cancelar();
    escreverPeso(edPesoFrio->value(), rules::OrigemPeso::Digitado, {});
}

void TF_PesagemFria::escreverPeso(double peso, rules::OrigemPeso origem, const QByteArray& quadro)
{
    // Works on a copy, because m_pendente is reset before this method ends. Both callers have
    // checked that it holds a half.
    const rules::MeiaCarcacaFria meia = *m_pendente;
    const rules::AvaliacaoPesoFrio a = rules::avaliarPesoFrio(meia.pesoQuente, peso);
    // A refused weight cannot be confirmed away: the half keeps waiting for another one.
    if (a.resultado == rules::AvaliacaoPesoFrio::Recusado) {
        ui::warning(a.mensagem);
        return;
    }
    if (a.resultado == rules::AvaliacaoPesoFrio::Confirmar && ui::confirm(a.mensagem) != ui::Answer::Yes)
        return; // still waiting: weighed again, typed, or replaced by the next scan
    // The save comes before the list and the reset. If it throws, the table and totals do not show
    // a weight that was not stored, and the half is still waiting to be tried again.
    rules::gravarPesoFrio(m_db, meia, peso, origem, quadro, m_estacao);
    listar(meia, peso);
    cancelarPendente();
    edLeitura->setFocus();
}

void TF_PesagemFria::listar(const rules::MeiaCarcacaFria& meia, double pesoFrio)
{
    const QString nome = nomeMeia(meia);
    const QString lote = regional::formatNumber(meia.idLoteAbate);
    int linha = -1;
    // Number and side alone do not identify a row, since another lot can have the same ones; the
    // lot has to match too. At most one row can match, because an earlier one is removed before
    // the new one goes in.
    for (int r = 0; r < m_lista->rowCount(); ++r)
        if (m_lista->item(r, ColMeia)->text() == nome && m_lista->item(r, ColLote)->text() == lote)
            linha = r;
    if (linha >= 0) {
        // Weighed again: the earlier reading leaves the session's figures.
        m_frio -= m_lista->item(linha, ColPesoFrio)->data(Qt::UserRole).toDouble();
        m_quente -= meia.pesoQuente;
        m_lista->removeRow(linha);
    }
    // The cell text is rounded and regionally formatted, so the plain number is kept under
    // UserRole. A second weighing subtracts that number from the total without parsing the text.
    auto item = [](const QString& texto, double valor = 0) {
        auto* i = new QStandardItem(texto);
        i->setData(valor, Qt::UserRole);
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return i;
    };
    // Loss as a share of the hot weight: 120 kg hot and 117.6 kg cold give 2.4 / 120 * 100 = 2 %.
    const double quebra = (meia.pesoQuente - pesoFrio) / meia.pesoQuente * 100.0;
    // The newest weighing goes on top and is selected. The order of the items has to follow the
    // column constants used above and the headings in traduzir.
    m_lista->insertRow(0,
                       {item(nome), item(lote), item(kg(meia.pesoQuente), meia.pesoQuente),
                        item(kg(pesoFrio), pesoFrio), item(pct(quebra), quebra)});
    m_quente += meia.pesoQuente;
    m_frio += pesoFrio;
    DBGridFria->selectRow(0);
    mostrarQuebra();
}

void TF_PesagemFria::mostrarQuebra()
{
    const int meias = m_lista->rowCount();
    // Also keeps the percentage below from dividing by zero.
    if (meias == 0 || m_quente <= 0) {
        lblQuebra->setText(tr("Nenhuma meia carcaça pesada a frio nesta sessão."));
        return;
    }
    // The loss is taken from the totals and is not the average of the rows: 100 to 98 kg and 300
    // to 291 kg lose 11 of 400 kg, or 2.75 %, where the average of 2 % and 3 % would say 2.5 %.
    // The count is numbered %5 although it comes first, because the four-argument call fills %1 to
    // %4 and the last call takes the marker that remains.
    lblQuebra->setText(
        tr("Meias carcaças pesadas a frio: %5; quente %1 kg, frio %2 kg, quebra %3 kg (%4).")
            .arg(kg(m_quente), kg(m_frio), kg(m_quente - m_frio), pct((m_quente - m_frio) / m_quente * 100))
            .arg(meias));
}

} // namespace karvo
