/*
 * Lays out and draws the report of a slaughter lot: its header, the animals, totals, cold weights
 * when there are some, and three group tables with a chart after the first. Loading stores the
 * figures in m_r and flattens them into m_linhas, one entry for each printed row. The record
 * number that the height and drawing methods receive is an index into that list. Heights and
 * drawing are decided in separate switches, so a change to one kind of row usually touches both.
 * The figures must be loaded before drawing, since the drawing reads m_r and m_linhas.
 */
#include "print/romaneio_abate_relatorio.h"

#include "db/query.h"
#include "db/regional.h"

#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>

namespace karvo::ui {

using rules::AnimalRomaneio;
using rules::GrupoRomaneio;

namespace {

// Height in pixels of a plain table row; alturaRegistro also falls back to it for kinds without a
// case of their own.
constexpr int kLinha = 15;
// Comes to 86 pixels. The fields stand on lines at 2, 18, 34 and 50, the lot's state reaches down
// to 70, and the closing rule is drawn 3 pixels above the end, at 83.
constexpr int kAlturaCabecalhoLote = 5 * 16 + 6;
constexpr int kAlturaTotais = 3 * 16 + 8;
// The weight-class chart: a row per class, its title and count axis around them, never less
// than a readable box and never more than a page's body.
constexpr int kLinhaGrafico = 16;
constexpr int kMargensGrafico = 100;
constexpr int kAlturaMinimaGrafico = 150;

// One column of a table: its left edge and width in pixels from the left of the band. The title
// stays as source text and passes through tr only when it is drawn, so it follows the language in
// use at that moment.
struct Coluna {
    int x, largura;
    const char* titulo;
    Qt::Alignment alinhamento;
};

// The animal lines, landscape band of 1046 pixels.
const Coluna kColunas[] = {
    {0, 54, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Meia A"), Qt::AlignRight},
    {58, 64, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Peso A"), Qt::AlignRight},
    {126, 54, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Meia B"), Qt::AlignRight},
    {184, 64, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Peso B"), Qt::AlignRight},
    {252, 64, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Total"), Qt::AlignRight},
    {326, 110, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Gênero"), Qt::AlignLeft},
    {440, 130, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Destino"), Qt::AlignLeft},
    {574, 90, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Qualidade"), Qt::AlignLeft},
    {668, 110, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Tipificação"), Qt::AlignLeft},
    {782, 190, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Classe"), Qt::AlignLeft},
    {976, 70, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Arrobas"), Qt::AlignRight},
};

// The group tables: description, heads, share of heads, weight, arrobas, average.
const Coluna kColunasGrupo[] = {
    {0, 300, "", Qt::AlignLeft},
    {304, 70, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Cabeças"), Qt::AlignRight},
    {378, 70, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "% Cabeças"), Qt::AlignRight},
    {452, 110, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Peso (kg)"), Qt::AlignRight},
    {566, 100, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Arrobas"), Qt::AlignRight},
    {670, 110, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Média (kg)"), Qt::AlignRight},
    {784, 100, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Média (@)"), Qt::AlignRight},
};

// The cold weights: each animal with a half weighed cold, its halves' hot and cold weights and
// the shrink over the halves weighed cold.
const Coluna kColunasFrio[] = {
    {0, 54, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Meia A"), Qt::AlignRight},
    {58, 74, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Quente A"), Qt::AlignRight},
    {136, 74, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Frio A"), Qt::AlignRight},
    {214, 54, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Meia B"), Qt::AlignRight},
    {272, 74, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Quente B"), Qt::AlignRight},
    {350, 74, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Frio B"), Qt::AlignRight},
    {428, 90, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Quebra (kg)"), Qt::AlignRight},
    {522, 80, QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Quebra %"), Qt::AlignRight},
};

// Two decimals for whatever it is given: arrobas and percentages pass through here as well as
// kilograms.
QString kg(double v)
{
    return regional::formatFixed(v, 2, true);
}

// No decimals; it serves the company code and the numbers of the halves as well as the head
// counts.
QString inteiro(double v)
{
    return regional::formatFixed(v, 0, true);
}

// An invalid QDateTime would format as an empty text, so a dash is printed to show that there is
// no time.
QString dataHora(const QDateTime& dt)
{
    return dt.isValid() ? dt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QStringLiteral("-");
}

// Takes 0, 1 or 2, unchecked, in the same order as tabela. QT_TRANSLATE_NOOP only marks the texts
// for extraction; the translation itself is done by the tr call.
QString tituloTabela(int t)
{
    static const char* const titulos[] = {
        QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Por classe de peso"),
        QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Por gênero"),
        QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Por destino"),
    };
    return TF_RomaneioAbate::tr(titulos[t]);
}

} // namespace

// The footer items are inherited, and the one to leave in place is found by its name, so renaming
// QRLabel4 in the base report would make it move with the others.
TF_RomaneioAbate::TF_RomaneioAbate(Database& db, QObject* parent) : TF_Relatorio_Default5(db, parent)
{
    setObjectName(QStringLiteral("F_RomaneioAbate"));
    setTitulo(TituloRomaneio());
    setOrientacao(QPageLayout::Landscape);
    // The footer's date and page number sit at the right of the wider band.
    for (ItemRelatorio& i : rodape)
        if (i.nome != QLatin1String("QRLabel4"))
            i.geometria.translate(328, 0);
}

QString TF_RomaneioAbate::TituloRomaneio()
{
    return tr("Romaneio de Abate");
}

// Reads the figures through the report's own database and passes them to the other overload, so
// both ways of loading end in the same row list.
void TF_RomaneioAbate::carregar(double idLoteAbate)
{
    carregar(rules::RomaneioAbate::ler(m_db, idLoteAbate));
}

// The row list is rebuilt with each new set of figures, because its entries hold positions in the
// vectors of m_r and would point at the wrong rows, or past the end, after a change.
void TF_RomaneioAbate::carregar(rules::RomaneioAbate figuras)
{
    m_r = std::move(figuras);
    montaLinhas();
}

// Builds the printed rows in reading order. Two animals without cold weights, with one class, one
// gender and one destination, give 18 rows: header, titles, two animals and totals make 5, each of
// the three tables adds a space, a title, column titles and one group, and the chart is the last
// one.
void TF_RomaneioAbate::montaLinhas()
{
    m_linhas.clear();
    m_paginaGrafico = 0;
    m_linhas.append({Tipo::Cabecalho});
    m_linhas.append({Tipo::TitulosAnimais});
    for (int i = 0; i < m_r.animais.size(); ++i)
        m_linhas.append({Tipo::Animal, i});
    // A lot without weighings ends here: after the header and the column titles it has a single
    // line saying so, with no totals, tables or chart.
    if (m_r.animais.isEmpty()) {
        m_linhas.append({Tipo::SemPesagens});
        return;
    }
    m_linhas.append({Tipo::Totais});
    if (m_r.quebra.temFrio()) {
        m_linhas.append({Tipo::Espaco});
        m_linhas.append({Tipo::TituloFrio});
        m_linhas.append({Tipo::TitulosFrio});
        // The row keeps the animal's position in the full list, not its place among the cold ones:
        // if only animals 0 and 2 have a cold weight, the rows hold 0 and 2.
        for (int i = 0; i < m_r.animais.size(); ++i)
            if (m_r.animais.at(i).temFrio())
                m_linhas.append({Tipo::AnimalFrio, i});
        m_linhas.append({Tipo::TotaisFrio});
    }
    for (int t = 0; t < 3; ++t) {
        m_linhas.append({Tipo::Espaco});
        m_linhas.append({Tipo::TituloGrupo, 0, t});
        m_linhas.append({Tipo::TitulosGrupo, 0, t});
        for (int i = 0; i < tabela(t).size(); ++i)
            m_linhas.append({Tipo::Grupo, i, t});
        // Only the weight classes have a chart, and it follows their table directly so that both
        // can be read together.
        if (t == 0)
            m_linhas.append({Tipo::Grafico});
    }
}

// Needs the figures loaded first, because the company code comes from m_r. A company that is not
// found, or one without a logo, gives an empty array.
QByteArray TF_RomaneioAbate::leLogotipo()
{
    // The lot's company, which the command line may print without being that company's session.
    Query q(m_db);
    q.setSql(QStringLiteral("SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.bindNumber(QStringLiteral("EMPRESA"), m_r.codigoEmpresa);
    q.open();
    return q.isEmpty() || q.value(0).isEmpty() ? QByteArray() : q.value(0).toBytes();
}

// Fixes the meaning of the table number: 0 is weight class, 1 is gender and anything else is
// destination. tituloTabela, the first-column titles and the chart test in montaLinhas rely on the
// same order.
const QVector<GrupoRomaneio>& TF_RomaneioAbate::tabela(int t) const
{
    return t == 0 ? m_r.porClasse : t == 1 ? m_r.porGenero : m_r.porDestino;
}

// Gives the vertical space reserved for a row. What desenhaDetalhe paints for the same kind has to
// fit in it, or it runs into the next row.
int TF_RomaneioAbate::alturaRegistro(int registro) const
{
    switch (m_linhas.at(registro).tipo) {
    case Tipo::Cabecalho:
        return kAlturaCabecalhoLote;
    case Tipo::Totais:
        return kAlturaTotais;
    case Tipo::TotaisFrio:
        return 2 * 16 + 8;
    case Tipo::TituloFrio:
        return 20;
    case Tipo::TitulosFrio:
        return 18;
    case Tipo::Grafico:
        return alturaGrafico();
    case Tipo::TituloGrupo:
        return 20;
    case Tipo::TitulosAnimais:
    case Tipo::TitulosGrupo:
        return 18;
    case Tipo::Espaco:
        return 8;
    // Animals, groups, cold animals and the line for an empty lot share the plain height. A new
    // kind of row lands here too unless it gets a case.
    default:
        return kLinha;
    }
}

// Chooses the drawing by the kind of row. The stored index is looked up in the animals for both
// animal kinds, and in the table named by the row for a group.
void TF_RomaneioAbate::desenhaDetalhe(QPainter& p, int registro, int topo)
{
    const Linha& l = m_linhas.at(registro);
    switch (l.tipo) {
    case Tipo::Cabecalho:
        desenhaCabecalhoLote(p, topo);
        break;
    case Tipo::TitulosAnimais:
        desenhaTitulosAnimais(p, topo);
        break;
    case Tipo::Animal:
        desenhaAnimal(p, m_r.animais.at(l.indice), topo);
        break;
    case Tipo::SemPesagens:
        p.setFont(fonte(9, true));
        desenhaTexto(p, QRect(0, topo, larguraImpressao(), kLinha), tr("Lote sem pesagens"), Qt::AlignLeft);
        break;
    case Tipo::Totais:
        desenhaTotais(p, topo);
        break;
    case Tipo::TituloGrupo:
        p.setFont(fonte(10, true));
        desenhaTexto(p, QRect(0, topo, larguraImpressao(), 20), tituloTabela(l.tabela), Qt::AlignLeft);
        break;
    case Tipo::TitulosGrupo:
        desenhaTitulosGrupo(p, l.tabela, topo);
        break;
    case Tipo::Grupo:
        desenhaGrupo(p, tabela(l.tabela).at(l.indice), l.tabela, topo);
        break;
    case Tipo::Grafico:
        desenhaGrafico(p, topo);
        break;
    case Tipo::Espaco:
        break;
    case Tipo::TituloFrio:
        p.setFont(fonte(10, true));
        desenhaTexto(p, QRect(0, topo, larguraImpressao(), 20), tr("Pesagem a frio"), Qt::AlignLeft);
        break;
    case Tipo::TitulosFrio:
        desenhaTitulosFrio(p, topo);
        break;
    case Tipo::AnimalFrio:
        desenhaAnimalFrio(p, m_r.animais.at(l.indice), topo);
        break;
    case Tipo::TotaisFrio:
        desenhaTotaisFrio(p, topo);
        break;
    }
}

// Returns the height it used: 18 for column titles, the same as for a title row of its own, and 0
// when nothing is repeated. Totals, titles and the chart need no heading, so they take the last
// return.
int TF_RomaneioAbate::desenhaContinuacao(QPainter& p, int registro, int topo)
{
    // A table that goes on over the page break shows its titles again.
    const Linha& l = m_linhas.at(registro);
    if (l.tipo == Tipo::Animal) {
        desenhaTitulosAnimais(p, topo);
        return 18;
    }
    if (l.tipo == Tipo::Grupo) {
        desenhaTitulosGrupo(p, l.tabela, topo);
        return 18;
    }
    if (l.tipo == Tipo::AnimalFrio) {
        desenhaTitulosFrio(p, topo);
        return 18;
    }
    return 0;
}

void TF_RomaneioAbate::desenhaCabecalhoLote(QPainter& p, int topo)
{
    const int w = larguraImpressao();
    // Draws a bold label and its value side by side. The bold font must be set before measuring,
    // and the metrics are taken for the painter's device, so that the value starts 4 pixels after
    // the label at the resolution being printed; the value gets what is left of the width.
    auto campo = [&](int x, int y, int largura, const QString& rotulo, const QString& valor) {
        p.setFont(fonte(9, true));
        const int lr = QFontMetrics(p.font(), p.device()).horizontalAdvance(rotulo) + 4;
        desenhaTexto(p, QRect(x, topo + y, lr, 16), rotulo, Qt::AlignLeft);
        p.setFont(fonte(9));
        desenhaTexto(p, QRect(x + lr, topo + y, largura - lr, 16), valor, Qt::AlignLeft);
    };
    // Both values go in with a single arg call, which replaces the markers in one pass, so a
    // company name that happens to contain %1 or %2 is printed as it is.
    campo(0, 2, 600, tr("Empresa:"), QStringLiteral("%1 - %2").arg(inteiro(m_r.codigoEmpresa), m_r.empresa));
    campo(610, 2, 220, tr("Data do abate:"), regional::formatDate(m_r.data));
    campo(840, 2, 206, tr("Lote:"), regional::formatNumber(m_r.idLoteAbate));
    campo(840, 18, 206, tr("Sequência:"), regional::formatNumber(m_r.lote));
    campo(0, 18, 600, tr("Pecuarista:"), m_r.pecuarista);
    campo(610, 18, 220, tr("Ordem de compra:"), regional::formatNumber(m_r.ordemCompra));
    campo(0, 34, 260, tr("Cabeças recebidas:"), inteiro(m_r.recebidas));
    campo(270, 34, 220, tr("Mortos em viagem:"), inteiro(m_r.mortosViagem));
    campo(500, 34, 240, tr("Mortos em sequestro:"), inteiro(m_r.mortosSequestro));
    campo(750, 34, 200, tr("Pesadas:"), inteiro(m_r.pesadas()));
    campo(0, 50, 260, tr("Início:"), dataHora(m_r.inicio));
    campo(270, 50, 220, tr("Fim:"), dataHora(m_r.fim));
    // The lot's state stands out: an open lot's report may still change.
    p.setFont(fonte(11, true));
    desenhaTexto(p, QRect(w - 300, topo + 50, 300, 20), m_r.encerrado ? tr("Lote encerrado") : tr("Lote em aberto"),
                 Qt::AlignRight);
    p.drawLine(QLineF(0, topo + kAlturaCabecalhoLote - 3, w, topo + kAlturaCabecalhoLote - 3));
}

void TF_RomaneioAbate::desenhaTitulosAnimais(QPainter& p, int topo)
{
    p.fillRect(QRect(0, topo, larguraImpressao(), 17), QColor(0xc0, 0xc0, 0xc0));
    p.setFont(fonte(8, true));
    for (const Coluna& c : kColunas)
        desenhaTexto(p, QRect(c.x, topo, c.largura, 17), tr(c.titulo), c.alinhamento);
}

// The texts are matched to kColunas by position alone, and the loop runs over the columns. Adding
// or moving a column means doing the same here, or values appear under the wrong title or the
// array is read past its end.
void TF_RomaneioAbate::desenhaAnimal(QPainter& p, const AnimalRomaneio& a, int topo)
{
    p.setFont(fonte(8));
    const QString textos[] = {
        inteiro(a.carcaca1),
        kg(a.peso1),
        inteiro(a.carcaca2),
        kg(a.peso2),
        kg(a.total()),
        a.genero,
        a.destino,
        a.qualidade,
        a.tipificacao,
        a.classe,
        kg(a.total() / rules::kQuilosPorArroba),
    };
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        desenhaTexto(p, QRect(kColunas[i].x, topo, kColunas[i].largura, kLinha), textos[i], kColunas[i].alinhamento);
}

// The two lines start 6 pixels below the top and end at 38, which leaves the rest of the 56
// reserved pixels as a gap before the next section.
void TF_RomaneioAbate::desenhaTotais(QPainter& p, int topo)
{
    const int w = larguraImpressao();
    p.drawLine(QLineF(0, topo + 2, w, topo + 2));
    p.setFont(fonte(9, true));
    const int y = topo + 6;
    desenhaTexto(
        p, QRect(0, y, 500, 16),
        tr("Total: %1 cabeças   %2 kg   %3 @").arg(inteiro(m_r.pesadas()), kg(m_r.pesoTotal()), kg(m_r.arrobasTotal())),
        Qt::AlignLeft);
    desenhaTexto(p, QRect(0, y + 16, 700, 16),
                 tr("Média por cabeça: %1 kg   %2 @      Média por meia carcaça: %3 kg")
                     .arg(kg(m_r.pesoMedio()), kg(m_r.arrobasMedia()), kg(m_r.pesoMedioMeia())),
                 Qt::AlignLeft);
}

void TF_RomaneioAbate::desenhaTitulosFrio(QPainter& p, int topo)
{
    // The grey band ends where the last column does: 522 plus 80 gives 602. The 80 repeats that
    // column's width and has to change with it.
    p.fillRect(QRect(0, topo, kColunasFrio[std::size(kColunasFrio) - 1].x + 80, 17), QColor(0xc0, 0xc0, 0xc0));
    p.setFont(fonte(8, true));
    for (const Coluna& c : kColunasFrio)
        desenhaTexto(p, QRect(c.x, topo, c.largura, 17), tr(c.titulo), c.alinhamento);
}

// Same pairing by position as in desenhaAnimal, here with the eight columns of kColunasFrio.
void TF_RomaneioAbate::desenhaAnimalFrio(QPainter& p, const AnimalRomaneio& a, int topo)
{
    p.setFont(fonte(8));
    // A half not weighed cold shows no cold weight.
    const auto frio = [](const std::optional<double>& f) { return f ? kg(*f) : QStringLiteral("-"); };
    const QString textos[] = {
        inteiro(a.carcaca1), kg(a.peso1),   frio(a.frio1),    inteiro(a.carcaca2),
        kg(a.peso2),         frio(a.frio2), kg(a.quebraKg()), kg(a.quebraPct()),
    };
    for (int i = 0; i < int(std::size(kColunasFrio)); ++i)
        desenhaTexto(p, QRect(kColunasFrio[i].x, topo, kColunasFrio[i].largura, kLinha), textos[i],
                     kColunasFrio[i].alinhamento);
}

// The figures are those of the whole lot, taken ready from m_r.quebra and not added up from the
// printed rows. The two lines end at 38 of the 40 pixels reserved.
void TF_RomaneioAbate::desenhaTotaisFrio(QPainter& p, int topo)
{
    const rules::QuebraResfriamento& q = m_r.quebra;
    p.drawLine(QLineF(0, topo + 2, larguraImpressao(), topo + 2));
    p.setFont(fonte(9, true));
    const int y = topo + 6;
    desenhaTexto(p, QRect(0, y, 900, 16),
                 tr("Quebra do lote: %1 kg (%2 %)   quente %3 kg   frio %4 kg")
                     .arg(kg(q.quebraKg()), kg(q.quebraPct()), kg(q.pesoQuente), kg(q.pesoFrio)),
                 Qt::AlignLeft);
    desenhaTexto(p, QRect(0, y + 16, 900, 16),
                 tr("Meias carcaças pesadas a frio: %1 de %2 (%3 %)")
                     .arg(inteiro(q.meiasFrio), inteiro(q.meias), kg(q.parcelaFrioPct())),
                 Qt::AlignLeft);
}

void TF_RomaneioAbate::desenhaTitulosGrupo(QPainter& p, int t, int topo)
{
    // The first column's title depends on the table, so it comes from here by table number and the
    // one in kColunasGrupo is not used. "Destino" needs no mark for extraction, since kColunas
    // already marks the same text in the same context.
    static const char* const primeira[] = {QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Classe"),
                                           QT_TRANSLATE_NOOP("karvo::ui::TF_RomaneioAbate", "Gênero"), "Destino"};
    // 884 is the right edge of the last group column, 784 plus 100; the chart is held to the same
    // width.
    p.fillRect(QRect(0, topo, 884, 17), QColor(0xc0, 0xc0, 0xc0));
    p.setFont(fonte(8, true));
    for (int i = 0; i < int(std::size(kColunasGrupo)); ++i) {
        const Coluna& c = kColunasGrupo[i];
        desenhaTexto(p, QRect(c.x, topo, c.largura, 17), tr(i == 0 ? primeira[t] : c.titulo), c.alinhamento);
    }
}

void TF_RomaneioAbate::desenhaGrupo(QPainter& p, const GrupoRomaneio& g, int, int topo)
{
    p.setFont(fonte(8));
    // The share is of all heads weighed in the lot: 30 of 120 gives 25. Without weighed heads it
    // is 0, which avoids a division by zero.
    const double parte = m_r.pesadas() > 0 ? 100.0 * g.cabecas / m_r.pesadas() : 0.0;
    const QString textos[] = {
        g.descricao,
        inteiro(g.cabecas),
        kg(parte),
        kg(g.peso),
        kg(g.arrobas()),
        kg(g.media()),
        kg(g.media() / rules::kQuilosPorArroba),
    };
    for (int i = 0; i < int(std::size(kColunasGrupo)); ++i)
        desenhaTexto(p, QRect(kColunasGrupo[i].x, topo, kColunasGrupo[i].largura, kLinha), textos[i],
                     kColunasGrupo[i].alinhamento);
}

// Grows by 16 pixels a class between two limits. Three classes need 148 and get the minimum of
// 150, ten get 260, and a long list stops at the page's body. The page limit is applied last, so
// it wins even over the minimum, and the chart can always be placed on one page.
int TF_RomaneioAbate::alturaGrafico() const
{
    const int corpo = alturaPagina() - alturaCabecalho - alturaRodape;
    const int linhas = kMargensGrafico + kLinhaGrafico * int(m_r.porClasse.size());
    return std::min(corpo, std::max(kAlturaMinimaGrafico, linhas));
}

// Builds the chart from the groups alone, without touching the loaded figures. The bar set passes
// to the series, and the series and axes pass to the chart, so the caller owns everything through
// the returned pointer.
std::unique_ptr<QChart> TF_RomaneioAbate::GraficoClasses(const QVector<GrupoRomaneio>& classes)
{
    // Horizontal bars, so that each class's whole name stands beside its bar in every language;
    // the first class on top, as in the table above the chart.
    auto* conjunto = new QBarSet(tr("Cabeças"));
    QStringList nomes;
    int maior = 0;
    // A vertical category axis fills from the bottom up, so the groups are walked backwards to
    // bring the first one to the top. Names and counts are added in the same pass, which keeps
    // each bar beside its own name.
    for (auto g = classes.crbegin(); g != classes.crend(); ++g) {
        *conjunto << g->cabecas;
        nomes << g->descricao;
        maior = std::max(maior, g->cabecas);
    }
    conjunto->setColor(QColor(0x0a, 0x24, 0x6a));
    conjunto->setLabelColor(Qt::black);
    auto* serie = new QHorizontalBarSeries;
    serie->append(conjunto);
    serie->setLabelsVisible(true);
    serie->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);

    auto grafico = std::make_unique<QChart>();
    // The chart is painted as soon as it is laid out, so bars still in motion would be printed
    // part-way.
    grafico->setAnimationOptions(QChart::NoAnimation);
    grafico->setTitle(tr("Cabeças por classe de peso"));
    grafico->legend()->hide();
    grafico->setBackgroundVisible(false);
    grafico->addSeries(serie);
    const QFont f = fonte(7);
    auto* eixoClasses = new QBarCategoryAxis;
    eixoClasses->append(nomes);
    eixoClasses->setLabelsFont(f);
    // Qt Charts cuts a name to "..." as soon as its row is a little lower than the font and its
    // padding; the rows are sized for the font, so the name is printed whole.
    eixoClasses->setTruncateLabels(false);
    grafico->addAxis(eixoClasses, Qt::AlignLeft);
    // An axis can be attached only when it and the series already belong to the chart, hence
    // addSeries and addAxis come first.
    serie->attachAxis(eixoClasses);

    // Heads are counted: whole-number ticks only, the smallest step of 1, 2 or 5 times a power of
    // ten that needs at most ten intervals, and one step beyond the longest bar for its count.
    const int passo = [maior] {
        // Tries 1, 2, 5, 10, 20, 50 and so on. For a longest bar of 37, steps 1 and 2 would need
        // 38 and 19 intervals, while 5 needs 37 / 5 + 1 = 8 and is taken. The search ends for any
        // count, as a large enough step needs just one interval.
        for (int potencia = 1;; potencia *= 10)
            for (int m : {1, 2, 5})
                if (maior / (m * potencia) + 1 <= 10)
                    return m * potencia;
    }();
    // The integer division drops the remainder and the added interval puts the axis end above the
    // longest bar: 37 gives 8 intervals up to 40, and 40 gives 9 up to 45. With no heads it is one
    // interval of 1, so the range is never empty.
    const int intervalos = maior / passo + 1;
    auto* eixoCabecas = new QValueAxis;
    eixoCabecas->setRange(0, intervalos * passo);
    eixoCabecas->setTickType(QValueAxis::TicksFixed);
    // Eight intervals have nine ticks, both ends included. With any other number the ticks would
    // miss the multiples of the step, and the whole-number label format would misstate them.
    eixoCabecas->setTickCount(intervalos + 1);
    eixoCabecas->setMinorTickCount(0);
    eixoCabecas->setLabelFormat(QStringLiteral("%d"));
    eixoCabecas->setLabelsFont(f);
    grafico->addAxis(eixoCabecas, Qt::AlignBottom);
    serie->attachAxis(eixoCabecas);
    return grafico;
}

// Also notes the value of paginas() at the moment of painting in m_paginaGrafico, which
// montaLinhas had set back to 0.
void TF_RomaneioAbate::desenhaGrafico(QPainter& p, int topo)
{
    // The chart laid out in a scene of its own and painted in the band's box, so it prints as
    // vectors and text like the rest of the page.
    m_paginaGrafico = paginas();
    const std::unique_ptr<QChart> grafico = GraficoClasses(m_r.porClasse);
    // Leaves 4 pixels free above and below. The chart and the scene take exactly the size of this
    // box, so the scene is rendered without scaling and the fonts keep their size.
    const QRectF caixa(0, topo + 4, std::min(larguraImpressao(), 884), alturaGrafico() - 8);
    QGraphicsScene cena;
    cena.addItem(grafico.get());
    grafico->setGeometry(QRectF(QPointF(0, 0), caixa.size()));
    cena.setSceneRect(QRectF(QPointF(0, 0), caixa.size()));
    cena.render(&p, caixa, cena.sceneRect());
    // addItem gave the chart to the scene, which is destroyed before the unique_ptr. Taking it out
    // hands the ownership back; otherwise the chart would be deleted twice.
    cena.removeItem(grafico.get());
}

} // namespace karvo::ui
