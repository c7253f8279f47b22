/*
 * Paints a paged report in 96 dpi pixels on the QPrinter it is given. SalvaPdf and Preview each
 * configure a printer and hand it to Print, which must not open its painter before the page layout
 * is set. Print draws header, column titles, records and footer page by page, calling the virtual
 * band methods for whatever lies between header and footer. The logo is kept between printings,
 * while the page count and band width are set again by each one.
 */
#include "framework/relatorio_default.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "session/core/karvo_routines.h"

#include <QAction>
#include <QFileDialog>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolBar>

#include <cmath>

namespace karvo::ui {

namespace {

constexpr double kPixelsPorPolegada = 96.0;

// Rounds down, so a band never exceeds the printable area by a fraction. The small addend keeps
// floating-point error from costing a pixel: 719.9999999 gives 720, while 719.5 gives 719.
int emPixels(double polegadas)
{
    return int(std::floor(polegadas * kPixelsPorPolegada + 1e-6));
}

} // namespace

TF_Relatorio_Default5::TF_Relatorio_Default5(Database& db, QObject* parent) : QObject(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_Relatorio_Default5"));
    auto item = [](const QString& nome, int left, int width, const QString& texto, Qt::Alignment a) {
        ItemRelatorio i;
        i.nome = nome;
        i.geometria = QRect(left, 3, width, 14);
        i.texto = texto;
        i.alinhamento = a;
        return i;
    };
    // Print recognises QRSysData1 and QRSysData2 by name and supplies their text, hence the empty
    // strings here. The positions are fixed: the last item ends at 688 + 30 = 718, the portrait
    // band width, and does not move on a landscape page.
    rodape = {
        item(QStringLiteral("QRLabel4"), 1, 260, QStringLiteral(" KARVO - Sistemas Corporativos"), Qt::AlignLeft),
        item(QStringLiteral("QRLabel5"), 436, 56, tr("Emissão:"), Qt::AlignLeft),
        item(QStringLiteral("QRSysData1"), 494, 136, QString(), Qt::AlignLeft),
        item(QStringLiteral("QRLabel6"), 634, 52, tr("Página:"), Qt::AlignLeft),
        item(QStringLiteral("QRSysData2"), 688, 30, QString(), Qt::AlignLeft),
    };
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

QString TF_Relatorio_Default5::ReportTitle()
{
    return tr("Visualização");
}

// The pointer leads into the rodape vector, so adding or removing items can invalidate it. An
// unknown name gives null.
ItemRelatorio* TF_Relatorio_Default5::itemRodape(const QString& nome)
{
    for (ItemRelatorio& i : rodape)
        if (i.nome == nome)
            return &i;
    return nullptr;
}

QPageLayout TF_Relatorio_Default5::layoutPagina() const
{
    return QPageLayout(QPageSize(QPageSize::A4), m_orientacao, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
}

int TF_Relatorio_Default5::larguraBanda() const
{
    return emPixels(layoutPagina().paintRect(QPageLayout::Inch).width());
}

int TF_Relatorio_Default5::alturaPagina() const
{
    return emPixels(layoutPagina().paintRect(QPageLayout::Inch).height());
}

// For example, 14 points become 14 * 96 / 72 = 18.67, rounded to 19 pixels, and 8 points become
// 11.
QFont TF_Relatorio_Default5::fonte(double pontos, bool negrito)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // Sizes in report pixels: the painter is scaled from the printer's resolution to 96 dpi.
    f.setPixelSize(qRound(pontos * kPixelsPorPolegada / 72.0));
    f.setBold(negrito);
    return f;
}

void TF_Relatorio_Default5::desenhaTexto(QPainter& p, const QRect& caixa, const QString& texto, Qt::Alignment a)
{
    // An item keeps its width: what does not fit is cut, on the side away from the alignment.
    const QFontMetrics fm(p.font(), p.device());
    // Characters go one at a time until the rest fits; the empty-string test ends the loop when
    // the box is narrower than a single character. Centred text has no AlignRight flag and so
    // loses its end.
    QString s = texto;
    while (!s.isEmpty() && fm.horizontalAdvance(s) > caixa.width()) {
        if (a & Qt::AlignRight)
            s.remove(0, 1);
        else
            s.chop(1);
    }
    p.drawText(caixa, int(a | Qt::AlignVCenter), s);
}

void TF_Relatorio_Default5::BeforePrint()
{
    if (!logoHabilitado || m_logoCarregado)
        return;
    // Set before the read, so that an empty result or an exception is not followed by another read
    // at the next preview repaint. Bytes that do not decode leave a null image, which Print skips.
    m_logoCarregado = true;
    const QByteArray bytes = leLogotipo();
    if (!bytes.isEmpty())
        m_logo = QImage::fromData(bytes);
}

QByteArray TF_Relatorio_Default5::leLogotipo()
{
    return session::LogotipoEmpresa(m_db);
}

void TF_Relatorio_Default5::configura(QPrinter& printer) const
{
    // Puts the painter's origin at the corner of the printable area, which is what Print's
    // coordinates count from.
    printer.setFullPage(false);
    printer.setPageLayout(layoutPagina());
    printer.setDocName(m_titulo);
    printer.setCreator(QStringLiteral("KARVO"));
}

void TF_Relatorio_Default5::Print(QPrinter& printer)
{
    QPainter p;
    if (!p.begin(&printer))
        throw Error(tr("Não foi possível iniciar a impressão"));
    // Closes the painter even when a band method throws.
    const auto fim = qScopeGuard([&p] { p.end(); });

    BeforePrint();
    // Taken once, so all pages of one printing carry the same time.
    const QDateTime agora = emissao.isValid() ? emissao : QDateTime::currentDateTime();
    // At 1200 dpi the factor is 1200 / 96 = 12.5, so the bands can draw in report pixels at any
    // resolution.
    const double escala = printer.resolution() / kPixelsPorPolegada;
    p.scale(escala, escala);
    // The printer's own page counts: the preview lets the operator turn the page.
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
    const int largura = emPixels(area.width());
    // Stored before any band is drawn, because derived bands read it through larguraImpressao.
    m_larguraImpressao = largura;
    const int altura = emPixels(area.height());
    const int fimCorpo = altura - alturaRodape;

    // Asked once per printing: the count and the column header height must hold until the last
    // page.
    const int total = registros();
    const int hCol = alturaCabecalhoColunas();
    int registro = 0;
    m_paginas = 0;
    // The test comes at the end, so a report without records still prints one page with its header
    // and footer.
    do {
        if (m_paginas > 0)
            printer.newPage();
        ++m_paginas;

        // Page header: logo at the left, title right-aligned to the band, a rule under them.
        if (!m_logo.isNull())
            p.drawImage(QRectF(QRImage1), m_logo);
        p.setFont(fonte(tamanhoTitulo, true));
        // With the default logo box, right() is 160 and the title box starts at 170. It starts
        // there even when no logo is drawn.
        const int esquerdaTitulo = QRImage1.right() + 10;
        p.drawText(QRect(esquerdaTitulo, 0, largura - esquerdaTitulo, alturaCabecalho),
                   int(Qt::AlignRight | Qt::AlignVCenter), m_titulo);
        if (linhaCabecalho)
            p.drawLine(QLineF(0, alturaCabecalho - 2, largura, alturaCabecalho - 2));
        int y = alturaCabecalho;

        if (hCol > 0) {
            desenhaCabecalhoColunas(p, y);
            y += hCol;
        }
        // Skipped on the first page, where no record has been printed yet.
        if (registro > 0 && registro < total)
            y += desenhaContinuacao(p, registro, y);
        // A record height of 0 stops the row loop without advancing registro, so the page loop
        // tests the height too; otherwise it would add pages forever.
        const int inicioDetalhe = y;
        // At least one row per page, so that a band taller than the page cannot stop the report.
        while (registro < total && alturaRegistro(registro) > 0
               && (y + alturaRegistro(registro) <= fimCorpo || y == inicioDetalhe)) {
            desenhaDetalhe(p, registro, y);
            y += alturaRegistro(registro);
            ++registro;
        }

        // Footer: a line along its top, then its items.
        p.setFont(fonte(8));
        p.drawLine(QLineF(0, fimCorpo, largura, fimCorpo));
        for (const ItemRelatorio& i : std::as_const(rodape)) {
            // A copy, so the date and page number never end up in the stored footer items.
            QString texto = i.texto;
            if (i.nome == QLatin1String("QRSysData1"))
                texto = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            else if (i.nome == QLatin1String("QRSysData2"))
                texto = QString::number(m_paginas);
            // Item positions are relative to the footer: a top of 3 lands 3 pixels below the line.
            desenhaTexto(p, i.geometria.translated(0, fimCorpo), texto, i.alinhamento);
        }
    } while (registro < total && alturaRegistro(registro) > 0);
}

void TF_Relatorio_Default5::SalvaPdf(const QString& arquivo)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    configura(printer);
    Print(printer);
}

void TF_Relatorio_Default5::Preview(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    configura(printer);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("Visualizacao"));
    dlg.setWindowTitle(ReportTitle());
    // The preview asks for painting whenever it needs its pages, so Print can run several times
    // for one dialog and must start afresh each time.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* pr) { runGuarded([&] { Print(*pr); }); });

    // PDF is the format the preview saves in.
    if (auto* bar = dlg.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(tr("Salvar PDF"));
        pdf->setObjectName(QStringLiteral("SalvarPdf"));
        // SalvaPdf builds its own printer from the report's orientation, so page settings changed
        // in the preview do not reach the file. Capturing dlg by reference works because exec()
        // below blocks until the dialog closes.
        connect(pdf, &QAction::triggered, &dlg, guarded([this, &dlg] {
                    const QString arquivo = QFileDialog::getSaveFileName(
                        &dlg, dlg.windowTitle(), m_titulo + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
                    if (!arquivo.isEmpty())
                        SalvaPdf(arquivo);
                }));
    }
    // Qt's own action, looked up by its object name; if it is absent, the preview keeps its
    // default zoom.
    if (auto* inteira = dlg.findChild<QAction*>(QStringLiteral("fitPageAction")))
        inteira->trigger();
    dlg.setWindowState(dlg.windowState() | Qt::WindowMaximized);
    dlg.exec();
}

} // namespace karvo::ui
