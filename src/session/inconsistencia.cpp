/*
 * Lists the recorded accounting inconsistencies in a grid and prints them as an A4 report. One
 * query feeds the grid, the footer's total and the report. The constructor builds the toolbar,
 * query and grid, then calls FormCreate, which reads the company and period for the report heading
 * and opens the query. Printing goes from the button through imprimir, which picks a printer or a
 * PDF file, to Relatorio, which draws the pages on whichever it is given.
 */
#include "session/inconsistencia.h"

#include "db/regional.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/silang.h"
#include "session/core/karvo_routines.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace karvo {

TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(Database& db, QWidget* parent)
    : ui::TF_Single_Form5(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    siLang->caption(this, [] { return tr("Inconsistências Contábeis"); });
    resize(885, 560);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    // Both inserts use count() - 1, which keeps the layout's last item last. With 5 items the
    // separator takes index 4; the count is then 6, so the button takes index 5, just after it.
    ToolBarRow->insertWidget(ToolBarRow->count() - 1,
                             ui::makeSeparator(QStringLiteral("Template_Separator2"), true, ToolBar1));
    B_Imprime = new ui::TSpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                     ui::glyph(QStringLiteral("imprime")), ToolBar1);
    ToolBarRow->insertWidget(ToolBarRow->count() - 1, B_Imprime);
    B_Imprime->handler = [this] { B_ImprimeClick(); };
    siLang->caption(B_Imprime, [] { return tr("&Imprime"); });
    siLang->hint(B_Imprime, [] { return tr("Imprimir o relatório"); });

    Q_Inconsistencia = new Query(m_db, this);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // The grid shows DESCRICAO, cut to 250 characters, while the report reads the full
    // DESCRICAO_ERRO that i.* brings along.
    Q_Inconsistencia->setSql(QStringList{QStringLiteral("select i.*, substr(i.descricao_erro, 1, 250) descricao"),
                                         QStringLiteral("  from karvo_fis.inconsistencia_contabilizacao i"),
                                         QStringLiteral(" order by i.data, i.especie")});
    cxGrid1 = new ui::TDBGrid(ClientArea);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setReadOnlyGrid(true);
    model = new ui::DatasetModel(Q_Inconsistencia, cxGrid1);
    model->setColumns({{QStringLiteral("CODIGO_EMPRESA"), tr("Empresa"), true},
                       {QStringLiteral("DATA"), tr("Data"), true},
                       {QStringLiteral("CHAVE"), tr("Chave"), true},
                       {QStringLiteral("ESPECIE"), tr("Espécie"), true},
                       {QStringLiteral("DOCUMENTO"), tr("Documento"), true},
                       {QStringLiteral("DESCRICAO"), tr("Descrição"), true}});
    cxGrid1->setModel(model);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    Footer = new QLabel(ClientArea);
    Footer->setObjectName(QStringLiteral("cxGrid1Footer"));
    ClientLayout->addWidget(cxGrid1, 1);
    ClientLayout->addWidget(Footer);
    // Connected before FormCreate opens the query, so that rows reset by that first opening also
    // update the footer.
    connect(Q_Inconsistencia, &Query::rowsReset, this, [this] { atualizarRodape(); });
    FormCreate();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    if (!Q_Inconsistencia)
        return; // the template's own creation step runs before the components exist
    ui::TF_Single_Form5::FormCreate();
    // A current company without a numeric value is looked up as number 0.
    const Value empresa = session::EmpresaAtual(m_db);
    sEmpresaContabil = session::NomeEmpresa(m_db, empresa.toNumberOr(0));
    // Both ends of the period are the server's current date, not the workstation's.
    const QString hoje = regional::formatDate(session::DataHoraServidor(m_db).date());
    sPeriodoContabil = tr("%1 a %2", "accounting period: from, to").arg(hoje, hoje);
    Q_Inconsistencia->open();
}

// Counts an inactive query as 0 rows, so the footer still shows a total when the query is closed.
void TF_ProcessarContabilizacaoInconsistencia::atualizarRodape()
{
    const int n = Q_Inconsistencia->isActive() ? Q_Inconsistencia->recordCount() : 0;
    Footer->setText(tr("Total:%1").arg(regional::formatFixed(n, 0, true)));
}

// Draws page by page, with y as the running position from the top of the printable area. The
// header is drawn before the loop and the footer after it, so an empty list still gives one
// complete page.
void TF_ProcessarContabilizacaoInconsistencia::Relatorio(QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 19.05), QPageLayout::Millimeter);
    QPainter p(&printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int w = page.width();
    // Pixels per millimetre, so the layout keeps its size at different resolutions. At 300 dpi
    // this is about 11.81, and the 18 mm column edge falls at pixel 212.
    const double mm = printer.resolution() / 25.4;
    QFont normal(QStringLiteral("Arial"), 8);
    QFont bold = normal;
    bold.setBold(true);
    QFont title(QStringLiteral("Arial"), 12, QFont::Bold);
    p.setFont(normal);
    // Measured on the printer's painter after the normal font is set, because row heights and the
    // footer position are built from it.
    const int lh = p.fontMetrics().height();
    // Columns: Empresa, Espécie, Documento, Descrição, Data, Chave.
    const int cols[] = {0, int(18 * mm), int(40 * mm), int(62 * mm), int(w - 55 * mm), int(w - 25 * mm), w};
    const QString emissao = regional::formatDateTime(QDateTime::currentDateTime());
    int pageNo = 0;
    int y = 0;
    // Starts a page: counts it, resets y and leaves y at the first row. It must end with the
    // normal font set, since the rows, their measuring and the footer draw with whatever font is
    // current.
    auto header = [&] {
        ++pageNo;
        y = 0;
        p.setFont(title);
        p.drawText(QRect(0, y, w, int(8 * mm)), Qt::AlignHCenter | Qt::AlignVCenter,
                   tr("Relação Inconsistências Contabilização"));
        y += int(9 * mm);
        p.setFont(bold);
        // drawText with a point takes the text's baseline, not its top, hence y + lh.
        p.drawText(0, y + lh, tr("Empresa:"));
        p.setFont(normal);
        p.drawText(int(18 * mm), y + lh, sEmpresaContabil);
        y += lh + 2;
        p.setFont(bold);
        p.drawText(0, y + lh, tr("Período:"));
        p.setFont(normal);
        p.drawText(int(18 * mm), y + lh, sPeriodoContabil);
        y += lh + 6;
        p.drawLine(0, y, w, y);
        y += 2;
        p.setFont(bold);
        const QString titles[] = {tr("Empresa"), tr("Espécie"), tr("Documento"),
                                  tr("Descrição"), tr("Data"), tr("Chave")};
        for (int i = 0; i < 6; ++i)
            p.drawText(QRect(cols[i], y, cols[i + 1] - cols[i], lh), Qt::AlignLeft, titles[i]);
        y += lh + 2;
        p.drawLine(0, y, w, y);
        y += 4;
        p.setFont(normal);
    };
    // Placed from the page bottom, independent of y. The issue time ends 30 mm before the right
    // edge to leave room for the page number.
    auto footer = [&] {
        const int fy = page.height() - lh - 4;
        p.drawLine(0, fy - 2, w, fy - 2);
        p.drawText(0, fy + lh - 2, QStringLiteral("Karvo - Sistemas Corporativos - RB"));
        p.drawText(QRect(0, fy, w - int(30 * mm), lh), Qt::AlignRight, tr("Emissão: %1").arg(emissao));
        p.drawText(QRect(0, fy, w, lh), Qt::AlignRight, tr("Pag.: %1").arg(pageNo));
    };
    header();
    // Lowest point a row may reach, kept above the footer's rule. With a page height of 3000 and
    // lh of 40, rows stop at 2910 and the rule is at 2954.
    const int bottom = page.height() - 2 * lh - 10;
    for (Q_Inconsistencia->first(); !Q_Inconsistencia->eof(); Q_Inconsistencia->next()) {
        // The report prints the whole description, wrapped over as many lines as it needs.
        const QString desc = Q_Inconsistencia->value(QStringLiteral("DESCRICAO_ERRO")).toText();
        // Measures the wrapped text with the same width and flag used to draw it below, so the
        // height matches the lines drawn. The 100000 is just a height large enough not to limit
        // the result.
        const QRect descRect = p.boundingRect(QRect(cols[3], 0, cols[4] - cols[3] - 4, 100000), Qt::TextWordWrap, desc);
        // An empty or one-line description still gets a full line. With lh of 40, an empty one
        // gives 42 and one measured at 120 gives 122.
        const int rowH = qMax(lh, descRect.height()) + 2;
        // The row is measured before it is drawn, so a row that does not fit moves whole to the
        // next page. The footer must come before newPage(), as it belongs to the page being left.
        if (y + rowH > bottom) {
            footer();
            printer.newPage();
            header();
        }
        const QString cells[] = {Q_Inconsistencia->value(QStringLiteral("CODIGO_EMPRESA")).toText(),
                                 Q_Inconsistencia->value(QStringLiteral("ESPECIE")).toText(),
                                 Q_Inconsistencia->value(QStringLiteral("DOCUMENTO")).toText()};
        for (int i = 0; i < 3; ++i)
            p.drawText(QRect(cols[i], y, cols[i + 1] - cols[i] - 4, lh), Qt::AlignLeft, cells[i]);
        p.drawText(QRect(cols[3], y, cols[4] - cols[3] - 4, rowH), Qt::TextWordWrap, desc);
        p.drawText(QRect(cols[4], y, cols[5] - cols[4] - 4, lh), Qt::AlignLeft,
                   Q_Inconsistencia->value(QStringLiteral("DATA")).toText());
        p.drawText(QRect(cols[5], y, cols[6] - cols[5], lh), Qt::AlignLeft,
                   Q_Inconsistencia->value(QStringLiteral("CHAVE")).toText());
        y += rowH;
    }
    footer();
}

// An empty result means the report went to the printer; otherwise it is the path given to the PDF
// writer. Setting KARVO_PDF_DIR selects the PDF even where a default printer exists.
QString TF_ProcessarContabilizacaoInconsistencia::imprimir()
{
    const QPrinterInfo def = QPrinterInfo::defaultPrinter();
    if (!def.isNull() && qEnvironmentVariableIsEmpty("KARVO_PDF_DIR")) {
        QPrinter printer(def);
        Relatorio(printer);
        return {};
    }
    // No printer on this workstation: the report goes to a PDF file.
    QString dir = qEnvironmentVariable("KARVO_PDF_DIR");
    // The folder is chosen in order: KARVO_PDF_DIR, the user's documents folder, then the
    // temporary folder.
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    const QString path
        = QDir(dir).filePath(QStringLiteral("inconsistencias-%1.pdf")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Relatorio(printer);
    return path;
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Only the PDF route returns a path, so a report sent to a printer shows no message.
    const QString pdf = imprimir();
    if (!pdf.isEmpty())
        ui::information(tr("Relatório gravado em %1").arg(QDir::toNativeSeparators(pdf)));
}

} // namespace karvo
