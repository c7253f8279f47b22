// The printed listing of a grid: written as PDF and read back with the poppler tools, so what is
// checked is what the operator would get on paper.

#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/listagem.h"
#include "modal.h"
#include "pdf.h"
#include "server/routines.h"
#include "testdb.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::TableTest;
using karvo::ui::TF_Listagem5;
using karvo::ui::TipoGrade;

namespace {

// A4 in points.
constexpr double kA4Largura = 595.3;
constexpr double kA4Altura = 841.9;

// A grid column to print: field, title, width on screen.
struct Coluna {
    QString campo, titulo;
    int largura;
    // The default lets a three-value initializer describe a visible column; a fourth value of true
    // hides it in the grid.
    bool oculta = false;
};

// Fixture with a chain of query, model and grid over one table. A test fills the table with
// insere, builds the grid with montaGrade, hands it to a TF_Listagem5 and reads back either the
// bands of the report or the file that pdf wrote.
class ListagemTest : public TableTest {
protected:
    QStringList tables() const override
    {
        return {QStringLiteral("CREATE TABLE t_lista (id NUMERIC, nome VARCHAR(40), peso NUMERIC, dt TIMESTAMP, "
                               "obs VARCHAR(40))")};
    }

    void SetUp() override
    {
        TableTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be tested here before going on.
        if (HasFatalFailure())
            return;
        // Snapshot of the windows that exist before the test, so that TearDown can tell which ones
        // the test itself left open.
        for (QWidget* w : QApplication::topLevelWidgets())
            janelasAntes.insert(w);
        ASSERT_TRUE(dir.isValid());
    }

    void TearDown() override
    {
        // The view points at the model and the model at the query, with no ownership either way,
        // so they go in that order and nothing is left holding a dead pointer.
        grade.reset();
        modelo.reset();
        dados.reset();
        // A widget released with deleteLater stays in topLevelWidgets until its DeferredDelete
        // event is delivered. Without this line it would be reported below as left behind.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_TRUE(janelasAntes.contains(w)) << "window left behind: " << w->objectName().toStdString();
        TableTest::TearDown();
    }

    // Inserts rows 1 to linhas; 0 inserts none. Row 1 becomes 'Nome 01', weight 1235.5 and 'Obs
    // 01', which is what the tests look for in the printed text. QString::arg writes the weight
    // with a decimal point whatever the regional settings are, so the SQL stays valid.
    void insere(int linhas)
    {
        Transaction t(db());
        for (int i = 1; i <= linhas; ++i)
            tdb().exec(QStringLiteral("INSERT INTO t_lista VALUES (%1, 'Nome %2', %3, '2024-03-01 00:00:00', 'Obs %2')")
                           .arg(i)
                           .arg(i, 2, 10, QChar(u'0'))
                           .arg(1234.5 + i));
        t.commit();
    }

    // Rebuilds query, model and grid from the rows now in the table, so insere has to run first.
    // The fixture keeps ownership: the returned pointer dies at the next call or in TearDown.
    QTableView* montaGrade(const QVector<Coluna>& colunas)
    {
        // Grid and model go before the assignment to dados, because that assignment destroys the
        // old query they still refer to.
        grade.reset();
        modelo.reset();
        dados = std::make_unique<Query>(db());
        // Ordering by id makes the highest number inserted the last row printed, which the 70-line
        // case depends on.
        dados->setSql(QStringLiteral("SELECT id, nome, peso, dt, obs FROM t_lista ORDER BY id"));
        dados->open();
        modelo = std::make_unique<ui::DatasetModel>(dados.get());
        QVector<ui::GridColumn> gc;
        for (const Coluna& c : colunas)
            gc.append({c.campo, c.titulo, false, true,
                       c.campo == QLatin1String("peso") ? QStringLiteral("##,###,##0.00") : QString()});
        modelo->setColumns(gc);
        grade = std::make_unique<QTableView>();
        grade->setModel(modelo.get());
        // Widths and hidden flags come after setModel, since the header has no sections to apply
        // them to until a model supplies the columns.
        for (int i = 0; i < colunas.size(); ++i) {
            grade->setColumnWidth(i, colunas.at(i).largura);
            grade->setColumnHidden(i, colunas.at(i).oculta);
        }
        return grade.get();
    }

    // Writes the report into the temporary directory and returns the path. The default name is
    // reused, so a second call replaces the earlier file unless another name is given.
    QString pdf(TF_Listagem5& rel, const QString& nome = QStringLiteral("listagem.pdf"))
    {
        const QString arquivo = dir.filePath(nome);
        rel.SalvaPdf(arquivo);
        return arquivo;
    }

    QTemporaryDir dir;
    // These three are declared in order of dependency; members are destroyed in reverse, so even
    // without TearDown the grid would go first and the query last.
    std::unique_ptr<Query> dados;
    std::unique_ptr<ui::DatasetModel> modelo;
    std::unique_ptr<QTableView> grade;
    // The pointers are compared and not dereferenced, so it does not matter if one of these
    // windows has been destroyed meanwhile.
    QSet<QWidget*> janelasAntes;
};

// The widths add up to 390, well below the 600 that the wide-grid test still expects on a portrait
// page.
const QVector<Coluna> kColunasPadrao = {
    {QStringLiteral("id"), QStringLiteral("Código"), 60},
    {QStringLiteral("nome"), QStringLiteral("Nome"), 150},
    {QStringLiteral("peso"), QStringLiteral("Peso"), 90},
    {QStringLiteral("dt"), QStringLiteral("Abate"), 90},
};

TEST_P(ListagemTest, PrintsTheFrameTitlesAndEveryRow)
{
    struct Caso {
        int linhas;
        int paginas;
    };
    // No data still prints one page; 70 lines need a second one.
    for (const Caso caso : {Caso{0, 1}, Caso{70, 2}}) {
        SCOPED_TRACE(caso.linhas);
        // Empties the table so that the number of rows is exactly that of the case and does not
        // include those of the case before.
        tdb().exec(QStringLiteral("DELETE FROM t_lista"));
        insere(caso.linhas);
        TF_Listagem5 rel(db());
        rel.CriaRelatorio(montaGrade(kColunasPadrao), TipoGrade::Grid);
        rel.setTitulo(TF_Listagem5::TituloListagem(QStringLiteral("Pesagens")));
        const QString arquivo = pdf(rel);

        const test::PdfInfo info = test::pdfInfo(arquivo);
        EXPECT_EQ(info.pages, caso.paginas);
        // One point of tolerance, because paper sizes in points are rounded.
        EXPECT_NEAR(info.pageSize.width(), kA4Largura, 1);
        EXPECT_NEAR(info.pageSize.height(), kA4Altura, 1);

        const QString texto = test::pdfText(arquivo);
        for (const char* s :
             {"Listagem Pesagens", "Código", "Nome", "Peso", "Abate", "KARVO - Sistemas Corporativos", "Emissão:"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s;
        // The word boundary stops page 1 from being satisfied by a number such as 10, and the
        // flexible blank allows for the gap between label and number in the extracted text.
        for (int p = 1; p <= caso.paginas; ++p)
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("Página:\\s+%1\\b").arg(p)))) << p;
        if (caso.linhas > 0) {
            // Values as the grid shows them, the last row included.
            EXPECT_TRUE(texto.contains(QStringLiteral("1.235,50")));
            // Row 70 is the last one, so finding it shows that the listing did not stop at the end
            // of the first page.
            EXPECT_TRUE(texto.contains(QStringLiteral("Nome 70")));
            EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2024")));
        }
    }
}

TEST_P(ListagemTest, WideGridsTurnThePageAndDropWhatStillDoesNotFit)
{
    insere(3);
    struct Caso {
        const char* nome;
        QVector<int> larguras; // columns id, nome, peso, dt, obs
        bool paisagem;
        QStringList impressos, ausentes;
    };
    // With the left edge at 1 and gaps of 10, three columns of 200 end at 621 and stay portrait.
    // Three of 300 end at 921 and turn the page; a fourth would end at 1231 and is dropped, so the
    // one of 60 starts at 931 and ends at 991.
    const Caso casos[] = {
        {"fits portrait", {200, 200, 200}, false, {"T1", "T2", "T3"}, {}},
        // The third column passes the portrait width; the fourth passes even the landscape
        // one and is left out; the fifth takes its place.
        {"landscape", {300, 300, 300, 300, 60}, true, {"T1", "T2", "T3", "T5"}, {"T4"}},
    };
    const QStringList campos = {"id", "nome", "peso", "dt", "obs"};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QVector<Coluna> colunas;
        for (int i = 0; i < caso.larguras.size(); ++i)
            colunas.append({campos.at(i), QStringLiteral("T%1").arg(i + 1), caso.larguras.at(i)});
        TF_Listagem5 rel(db());
        rel.CriaRelatorio(montaGrade(colunas), TipoGrade::Grid);
        rel.setTitulo(QStringLiteral("Listagem Larga"));
        const QString arquivo = pdf(rel);

        const test::PdfInfo info = test::pdfInfo(arquivo);
        EXPECT_EQ(info.pageSize.width() > info.pageSize.height(), caso.paisagem);
        const QVector<test::PdfWord> palavras = test::pdfWords(arquivo);
        // Whole words are compared, not substrings, so a title such as T4 has to stand alone on
        // the page to count as printed.
        QStringList textos;
        for (const test::PdfWord& w : palavras)
            textos << w.text;
        for (const QString& t : caso.impressos)
            EXPECT_TRUE(textos.contains(t)) << t.toStdString();
        for (const QString& t : caso.ausentes)
            EXPECT_FALSE(textos.contains(t)) << t.toStdString();
        // A missing title alone would not prove that the column is gone, so its values are looked
        // for too. "Obs" comes from the rows of the fifth column and shows that it was printed
        // with its data.
        if (caso.ausentes.contains(QStringLiteral("T4"))) {
            EXPECT_FALSE(textos.contains(QStringLiteral("01/03/2024"))); // the dropped column's values
            EXPECT_TRUE(textos.contains(QStringLiteral("Obs")));
        }

        // The footer's page field sits at the right of the page in both forms: beyond the
        // portrait paper's width only on a landscape page.
        auto pagina = std::find_if(palavras.begin(), palavras.end(),
                                   [](const test::PdfWord& w) { return w.text == QStringLiteral("Página:"); });
        // Stops the test here when the label is missing, because the iterator is dereferenced
        // next.
        ASSERT_NE(pagina, palavras.end());
        EXPECT_GT(pagina->xMin, info.pageSize.width() * 0.6);
        EXPECT_EQ(pagina->xMin > kA4Largura, caso.paisagem);
    }
}

// A column hidden on screen is expected on paper for Grid and TableView, with title and values,
// and is left out for BandedTableView. The visible columns around it print in the three cases.
TEST_P(ListagemTest, AHiddenColumnPrintsExceptInABandedView)
{
    insere(2);
    struct Caso {
        TipoGrade tipo;
        bool imprimeOculta;
    };
    for (const Caso caso :
         {Caso{TipoGrade::Grid, true}, Caso{TipoGrade::TableView, true}, Caso{TipoGrade::BandedTableView, false}}) {
        SCOPED_TRACE(int(caso.tipo));
        TF_Listagem5 rel(db());
        rel.CriaRelatorio(montaGrade({{QStringLiteral("id"), QStringLiteral("Código"), 60},
                                      {QStringLiteral("obs"), QStringLiteral("Observação"), 120, true},
                                      {QStringLiteral("nome"), QStringLiteral("Nome"), 150}}),
                          caso.tipo);
        EXPECT_TRUE(grade->isColumnHidden(1)); // the grid itself is left as it was
        EXPECT_EQ(grade->columnWidth(0), 60);
        const QString texto = test::pdfText(pdf(rel));
        EXPECT_EQ(texto.contains(QStringLiteral("Observação")), caso.imprimeOculta);
        EXPECT_EQ(texto.contains(QStringLiteral("Obs 01")), caso.imprimeOculta);
        EXPECT_TRUE(texto.contains(QStringLiteral("Nome 02")));
        if (caso.imprimeOculta) { // the hidden column keeps the width it had
            // Qt reports a width of 0 for a hidden section, so the report has to find the former
            // 120 some other way. Index 1 is the hidden column, second in the grid.
            EXPECT_EQ(rel.DetailBand1().at(1).geometria.width(), 120);
        }
    }
}

// Checks the geometry and alignment held in the report's bands directly, without going through a
// PDF.
TEST_P(ListagemTest, ColumnsSitSideBySideAlignedByTheKindOfGrid)
{
    insere(1);
    struct Caso {
        TipoGrade tipo;
        Qt::Alignment numero, texto, data;
    };
    // Only Grid chooses the side by the type of the field: numbers right, text and dates left. The
    // other two kinds put the three of them at the right.
    const Caso casos[] = {
        {TipoGrade::Grid, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft},
        {TipoGrade::TableView, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight},
        {TipoGrade::BandedTableView, Qt::AlignRight, Qt::AlignRight, Qt::AlignRight},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(int(caso.tipo));
        TF_Listagem5 rel(db());
        QTableView* g = montaGrade(kColunasPadrao);
        // Columns print in the order the operator sees them.
        g->horizontalHeader()->moveSection(3, 0);
        // The section was moved on screen while the model kept its own order, so the report has to
        // follow the visual order of the header: dt, id, nome, peso.
        rel.CriaRelatorio(g, caso.tipo);
        const auto& titulos = rel.ColumnHeaderBand1();
        const auto& detalhe = rel.DetailBand1();
        ASSERT_EQ(titulos.size(), 4);
        ASSERT_EQ(detalhe.size(), 4);
        const QStringList ordem = {"Abate", "Código", "Nome", "Peso"};
        // Running left edge. The first column starts at 1 and the next ones follow after the width
        // plus a gap of 10: widths of 90, 60, 150 and 90 give 1, 101, 171 and 331.
        int esquerda = 1;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(titulos.at(i).texto, ordem.at(i));
            EXPECT_TRUE(titulos.at(i).negrito);
            EXPECT_EQ(titulos.at(i).geometria.left(), esquerda);
            EXPECT_EQ(detalhe.at(i).geometria.left(), esquerda);
            EXPECT_EQ(detalhe.at(i).geometria.width(), titulos.at(i).geometria.width());
            EXPECT_EQ(detalhe.at(i).alinhamento, titulos.at(i).alinhamento);
            esquerda += titulos.at(i).geometria.width() + 10;
        }
        // Positions after the move: 0 is the date, 1 the numeric id and 2 the name.
        EXPECT_EQ(detalhe.at(0).alinhamento, caso.data);
        EXPECT_EQ(detalhe.at(1).alinhamento, caso.numero);
        EXPECT_EQ(detalhe.at(2).alinhamento, caso.texto);
        // The report works on the very query behind the grid's model.
        EXPECT_EQ(rel.dataset(), dados.get());
    }
}

TEST_P(ListagemTest, ThePreviewOpensMaximizedWithTheWholePageInView)
{
    insere(2);
    TF_Listagem5 rel(db());
    rel.CriaRelatorio(montaGrade(kColunasPadrao), TipoGrade::Grid);
    rel.setTitulo(TF_Listagem5::TituloListagem(QStringLiteral("Pesagens")));
    // Proves that the callback reached the dialog; without it the test would pass even if no
    // preview opened.
    bool visto = false;
    // Installed before Preview, which does not return while the dialog is open, so the checks have
    // to run from inside this callback.
    test::ModalWatcher watcher([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        visto = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Visualização"));
        EXPECT_TRUE(dlg->windowState() & Qt::WindowMaximized);
        auto* preview = dlg->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->zoomMode(), QPrintPreviewWidget::FitInView);
        EXPECT_EQ(preview->pageCount(), 1);
        EXPECT_NE(dlg->findChild<QAction*>(QStringLiteral("SalvarPdf")), nullptr);
        // Closing the dialog lets Preview return to the test below.
        dlg->close();
    });
    rel.Preview();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(watcher.timedOut());
    EXPECT_EQ(rel.paginas(), 1);
}

TEST_P(ListagemTest, TheCompanyLogoHeadsEveryPage)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buf, "PNG"));
    // The company table as the logo routine reads it.
    if (isPg())
        tdb().exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS KARVO_FIS"));
    // The two engines name their binary column type differently, hence the type is filled in by
    // engine.
    tdb().exec(QStringLiteral("CREATE TABLE KARVO_FIS.EMPRESA (CODIGO_EMPRESA NUMERIC, RAZAO_SOCIAL VARCHAR(100), "
                              "LOGOTIPO %1)")
                   .arg(isPg() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB")));
    Query ins(db());
    ins.setSql(QStringLiteral("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) "
                              "VALUES (7, 'Frigorífico', :logo)"));
    // The image goes in as a bound parameter because its raw bytes cannot be written into the SQL
    // text.
    ins.bind(QStringLiteral("logo"), Value(png));
    ins.execSql();
    // The current company decides which logo is read: 7 is the row just inserted, while 8, used
    // further down, has none.
    server::setEmpresa(db(), 7);
    insere(70);

    TF_Listagem5 rel(db());
    rel.CriaRelatorio(montaGrade(kColunasPadrao), TipoGrade::Grid);
    const QString arquivo = pdf(rel);
    EXPECT_EQ(rel.logotipo().size(), logo.size());
    EXPECT_EQ(test::pdfInfo(arquivo).pages, 2);
    // 70 rows take two pages, so two images mean one logo at the head of each.
    EXPECT_EQ(test::pdfImageCount(arquivo), 2);

    // Without a logo the area stays empty.
    server::setEmpresa(db(), 8);
    TF_Listagem5 semLogo(db());
    semLogo.CriaRelatorio(grade.get(), TipoGrade::Grid);
    // The grid of the first report is reused, so the company is what differs; the separate file
    // name keeps the first PDF from being overwritten.
    EXPECT_EQ(test::pdfImageCount(pdf(semLogo, QStringLiteral("sem_logo.pdf"))), 0);
}

KARVO_INSTANTIATE_ENGINES(ListagemTest);

} // namespace
