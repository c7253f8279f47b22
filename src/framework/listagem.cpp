/*
 * Turns the columns of an on-screen grid into a printable listing. CriaRelatorio must run first:
 * it walks the header and builds two parallel lists, titles and data fields, that share horizontal
 * positions, and it remembers the grid's dataset. The drawing overrides then only replay those
 * lists, moved down to the band's position on the page, reading each value from the dataset by
 * record and field index. The dataset is read while drawing, not copied, so it has to stay open
 * until the report is done.
 */
#include "framework/listagem.h"

#include "framework/dataset_model.h"
#include "framework/language.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QTableView>

namespace karvo::ui {

namespace {

// A hidden section reports no size; the width it keeps shows when it is shown again. The header
// is shown and hidden again with its signals blocked, so the view never notices.
int larguraColuna(QTableView* grade, int coluna)
{
    QHeaderView* h = grade->horizontalHeader();
    if (!h->isSectionHidden(coluna))
        return h->sectionSize(coluna);
    const QSignalBlocker bloqueio(h);
    h->setSectionHidden(coluna, false);
    const int largura = h->sectionSize(coluna);
    h->setSectionHidden(coluna, true);
    return largura;
}

bool alinhadaDireita(FieldKind kind, TipoGrade tipo)
{
    if (kind == FieldKind::Number)
        return true;
    // The table views of the grid pack right-align text and dates too.
    return tipo != TipoGrade::Grid && (kind == FieldKind::Text || kind == FieldKind::DateTime);
}

const QColor kPrata(0xC0, 0xC0, 0xC0);

} // namespace

TF_Listagem5::TF_Listagem5(Database& db, QObject* parent) : TF_Relatorio_Default5(db, parent)
{
    setObjectName(QStringLiteral("F_Listagem5"));
    alturaCabecalho = 66;
    QRImage1 = QRect(1, 2, 160, 61);
    tamanhoTitulo = 14;
    // No rule under the header; the footer draws its line along its top.
    linhaCabecalho = false;
}

QString TF_Listagem5::TituloListagem(const QString& caption)
{
    return tr("Listagem") + QChar(u' ') + caption;
}

void TF_Listagem5::CriaRelatorio(QTableView* grade, TipoGrade tipo)
{
    // Cleared before the grid is checked, so a grid that can't be used leaves an empty report
    // rather than the previous layout.
    m_titulos.clear();
    m_detalhe.clear();
    m_dataset = nullptr;
    auto* modelo = grade ? qobject_cast<DatasetModel*>(grade->model()) : nullptr;
    if (!modelo || !modelo->dataset())
        return;
    m_dataset = modelo->dataset();
    Query& q = *m_dataset;

    const QHeaderView* h = grade->horizontalHeader();
    for (int visual = 0; visual < h->count(); ++visual) {
        // The loop follows the order on screen. Once the operator has dragged columns, the visual
        // position differs from the logical index that the model and the item names use.
        const int coluna = h->logicalIndex(visual);
        // Only the banded view skips hidden columns. For the other two kinds a hidden column is
        // printed, at the width larguraColuna recovers for it.
        if (tipo == TipoGrade::BandedTableView && grade->isColumnHidden(coluna))
            continue;
        const int largura = larguraColuna(grade, coluna);
        // Without column definitions the column number is itself the field index. Otherwise the
        // field is looked up by name, and a negative result is laid out as text: its title prints
        // but its cells stay blank.
        const int campo = modelo->columns().isEmpty() ? coluna : q.fieldIndex(modelo->columns().at(coluna).field);
        const FieldKind kind = campo >= 0 ? q.field(campo).kind : FieldKind::Text;
        const Qt::Alignment a = alinhadaDireita(kind, tipo) ? Qt::AlignRight : Qt::AlignLeft;
        // Columns are 10 units apart: the first starts at 1, and if it is 100 wide the next starts
        // at 1 + 100 + 10 = 111. width() is added to left() because QRect::right() is one less
        // than that sum.
        const int esquerda
            = m_detalhe.isEmpty() ? 1 : m_detalhe.last().geometria.left() + m_detalhe.last().geometria.width() + 10;

        ItemRelatorio titulo;
        titulo.nome = QStringLiteral("QRLabel_%1").arg(coluna);
        titulo.geometria = QRect(esquerda, 2, largura, 14);
        titulo.texto = modelo->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
        titulo.alinhamento = a;
        titulo.negrito = true;

        ItemRelatorio dado;
        dado.nome = QStringLiteral("QRDBText_%1").arg(coluna);
        dado.geometria = QRect(esquerda, 1, largura, 14);
        dado.dado = true;
        dado.campo = campo;
        dado.formato = modelo->columns().isEmpty() ? QString() : modelo->columns().at(coluna).displayFormat;
        // A format set on the grid column wins; the field's own format is only the fallback.
        if (dado.formato.isEmpty() && campo >= 0)
            dado.formato = q.field(campo).displayFormat;
        dado.alinhamento = a;

        const int direita = esquerda + largura;
        // The first column to overflow a portrait page turns the whole report. Columns already
        // placed keep their positions, and the footer fields move with the turn, so they are
        // shifted once and not again for each later column.
        if (direita > larguraBanda() && orientacao() == QPageLayout::Portrait) {
            setOrientacao(QPageLayout::Landscape);
            for (const char* nome : {"QRLabel5", "QRSysData1", "QRLabel6", "QRSysData2"})
                if (ItemRelatorio* i = itemRodape(QLatin1String(nome)))
                    i->geometria.translate(kDeslocamentoPaisagem, 0);
        }
        // A skipped column is not added to m_detalhe, so the next one is tried at the same left
        // edge and a narrower one may still print.
        if (direita > larguraBanda())
            continue; // does not fit even on a landscape page
        m_titulos.append(titulo);
        m_detalhe.append(dado);
    }
}

int TF_Listagem5::registros()
{
    // m_dataset is a QPointer and becomes null if the query is destroyed, so a lost or closed
    // dataset prints no detail lines.
    return m_dataset && m_dataset->isActive() ? m_dataset->recordCount() : 0;
}

void TF_Listagem5::desenhaCabecalhoColunas(QPainter& p, int topo)
{
    p.fillRect(QRect(0, topo, larguraImpressao(), alturaCabecalhoColunas()), kPrata);
    p.setFont(fonte(8, true));
    for (const ItemRelatorio& i : std::as_const(m_titulos))
        desenhaTexto(p, i.geometria.translated(0, topo), i.texto, i.alinhamento);
}

void TF_Listagem5::desenhaDetalhe(QPainter& p, int registro, int topo)
{
    if (!m_dataset)
        return;
    p.setFont(fonte(8));
    for (const ItemRelatorio& i : std::as_const(m_detalhe)) {
        if (i.campo < 0)
            continue;
        const Value v = m_dataset->valueAt(registro, i.campo);
        // Uses the grid model's own formatter, with the format chosen in CriaRelatorio.
        const QString texto = DatasetModel::format(v, m_dataset->field(i.campo).kind, i.formato);
        desenhaTexto(p, i.geometria.translated(0, topo), texto, i.alinhamento);
    }
}

} // namespace karvo::ui
