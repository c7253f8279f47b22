// The lot's printed outputs end to end: the slaughter report and the half-carcass labels written
// as PDF and read back with the poppler tools, the labels through the real print dialog, the
// weight-class chart as its reader sees it, ZPL sent to a real local TCP listener and to a file,
// the workstation's label setting, and the weighing screen's buttons and printing on write.

#include "db/errors.h"
#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/language.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "modal.h"
#include "pdf.h"
#include "print/etiqueta_meia_carcaca_impressao.h"
#include "print/romaneio_abate_relatorio.h"
#include "rules/impressao_etiqueta.h"
#include "screen_session.h"
#include "server/routines.h"
#include "rules/etiqueta_meia_carcaca.h"
#include "rules/pesagem_fria.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPageSize>
#include <QPushButton>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace karvo;

namespace {

// Demo lot 1003 of company 1 has no weighings; 1005 is closed; 1006 is company 2's (no logo).
class ImpressaoTest : public test::ScreenSessionTest {
protected:
    ImpressaoTest() : ScreenSessionTest(ui::Answer::Ok) {}

    // Weighings of lot 1003 (BOI, class by weight of company 1), halves numbered 1, 2, 3...
    void pesar(const QVector<std::pair<double, double>>& pesos)
    {
        // The count restarts with the call, so a second call in one test would repeat the ids from
        // 9001 and the halves from 1.
        int n = 0;
        for (const auto& [p1, p2] : pesos) {
            ++n;
            const double total = p1 + p2;
            // The upper limits belong to the lower class: 120 + 121 = 241 kg is class 2, 60,25 +
            // 59,75 = 120 kg is class 1 and 250 + 251 = 501 kg is class 4.
            const int classe = total <= 150 ? 1 : total <= 300 ? 2 : total <= 450 ? 3 : 4;
            Query q(db());
            q.setSql(QStringLiteral(
                "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, CARCACA2, "
                "PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                "ID_ENDERECO_ALMOXARIFADO, ORIGEM) VALUES (:ID, 1003, :C1, :P1, :C2, :P2, 1, :CL, 1, 1, 1, 'M')"));
            q.bindNumber(QStringLiteral("ID"), 9000 + n);
            // Weighing n holds halves 2n - 1 and 2n, so the second one has 3 and 4.
            q.bindNumber(QStringLiteral("C1"), 2 * n - 1);
            q.bindNumber(QStringLiteral("P1"), p1);
            q.bindNumber(QStringLiteral("C2"), 2 * n);
            q.bindNumber(QStringLiteral("P2"), p2);
            q.bindNumber(QStringLiteral("CL"), classe);
            q.execSql();
        }
    }

    // One weighing of 100 + 100 kg per species and class given, into any lot (no class: null).
    void pesarClasses(double lote, const QVector<std::pair<int, Value>>& especiesClasses)
    {
        int n = 0;
        for (const auto& [especie, classe] : especiesClasses) {
            ++n;
            Query q(db());
            q.setSql(QStringLiteral(
                "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, PESO1, CARCACA2, "
                "PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                "ID_ENDERECO_ALMOXARIFADO, ORIGEM) VALUES (:ID, :LOTE, :C1, 100, :C2, 100, :ESPECIE, :CL, 1, 1, 1, "
                "'M')"));
            // The lot goes into the id so that two lots filled in one test do not collide: lot
            // 1003 starts at 8301 and lot 1007 at 8701. From lot 1010 on, the ids would run into
            // those of pesar, which start at 9001.
            q.bindNumber(QStringLiteral("ID"), 8000 + (lote - 1000) * 100 + n);
            q.bindNumber(QStringLiteral("LOTE"), lote);
            q.bindNumber(QStringLiteral("C1"), 2 * n - 1);
            q.bindNumber(QStringLiteral("C2"), 2 * n);
            q.bindNumber(QStringLiteral("ESPECIE"), especie);
            // A null carries no number to convert, so its type is given by hand. A class lookup
            // that found nothing ends up here too, as a weighing without a class.
            if (classe.isEmpty())
                q.bindNull(QStringLiteral("CL"), karvo::ParamType::Number);
            else
                q.bindNumber(QStringLiteral("CL"), classe.toNumber());
            q.execSql();
        }
    }

    // Loads a fresh report from the database and saves it, so weighings must be written before the
    // call. The name comes from the lot alone: a second call for the same lot writes to the same
    // path, and a test can open the file again by that name.
    QString romaneioPdf(double lote)
    {
        const QString arquivo = dir.filePath(QStringLiteral("romaneio_%1.pdf").arg(lote));
        ui::TF_RomaneioAbate rel(db());
        rel.carregar(lote);
        rel.SalvaPdf(arquivo);
        return arquivo;
    }

    // Goes away with its files when the fixture is destroyed, so the PDFs of one test are not seen
    // by the next.
    QTemporaryDir dir;
};

TEST_P(ImpressaoTest, ReportPdfCarriesHeaderLinesTotalsClassesChartAndTheLotsState)
{
    // The heads weigh 241, 280, 120 and 501 kg, 1.142,00 in all; at 15 kg to the arroba that is
    // 76,13 @, and 285,50 kg per head is 19,03 @. None of them lies between 300,01 and 450 kg, so
    // the class of that name expected below must be listed even with no heads.
    pesar({{120.00, 121.00}, {140.50, 139.50}, {60.25, 59.75}, {250.00, 251.00}});
    const QString texto = test::pdfText(romaneioPdf(1003));
    ASSERT_FALSE(texto.isEmpty());
    const QString esperados[] = {
        QStringLiteral("Romaneio de Abate"),
        QStringLiteral("Lote em aberto"),
        QStringLiteral("Cabeças recebidas: 25"),
        QStringLiteral("Pesadas: 4"),
        // 1.142,00 kg in all, 76,13 arrobas; 285,50 kg and 19,03 @ per head
        QStringLiteral("Total: 4 cabeças   1.142,00 kg   76,13 @"),
        QStringLiteral("285,50 kg   19,03 @"),
        QStringLiteral("Por classe de peso"),
        QStringLiteral("Por gênero"),
        QStringLiteral("Por destino"),
        QStringLiteral("Cabeças por classe de peso"),
        QStringLiteral("BOI - 300,01 A 450 KG"),
        QStringLiteral("MERCADO INTERNO"),
        QStringLiteral("121,00"),
        QStringLiteral("501,00"),
    };
    // The layout's blanks are not the report's: words are compared with single blanks.
    const QString simples = texto.simplified();
    // The expected text is simplified as well, because the total line is written with runs of
    // three blanks.
    for (const QString& e : esperados)
        EXPECT_TRUE(simples.contains(e.simplified())) << e.toStdString() << "\n" << texto.toStdString();
    EXPECT_TRUE(simples.contains(QStringLiteral("Lote: 1003"))) << texto.toStdString();
    // Opens the file that the first romaneioPdf call left in the directory.
    EXPECT_GE(test::pdfImageCount(dir.filePath(QStringLiteral("romaneio_1003.pdf"))), 1); // company 1's logo

    // Lot 1005 is checked for both texts, since a report that printed the two states together
    // would pass the first check alone.
    const QString encerrado = test::pdfText(romaneioPdf(1005));
    EXPECT_TRUE(encerrado.contains(QStringLiteral("Lote encerrado")));
    EXPECT_FALSE(encerrado.contains(QStringLiteral("Lote em aberto")));

    // Company 2 has no logo and lot 1006 no weighings: a plain page, no division by zero.
    const QString vazio = romaneioPdf(1006);
    EXPECT_TRUE(test::pdfText(vazio).contains(QStringLiteral("Lote sem pesagens")));
    EXPECT_EQ(test::pdfImageCount(vazio), 0);
}

TEST_P(ImpressaoTest, ALotWithColdWeightsPrintsThemWithItsShrink)
{
    // Has to run before the loop writes cold weights: it shows that the section is absent without
    // them, so its presence later comes from the two halves written here.
    EXPECT_FALSE(test::pdfText(romaneioPdf(1005)).contains(QStringLiteral("Pesagem a frio")));
    // Lot 1005: halves 1 (128,40) and 4 (139,80) weighed cold.
    for (const auto& [numero, frio] : {std::pair{1, 125.20}, std::pair{4, 136.30}}) {
        // The label is built by hand and goes the way of a scanned one: elementoGs1 makes its
        // text, lerEtiqueta reads it back, localizarMeiaFria finds the half and gravarPesoFrio
        // stores the weight. Its fields say lot 1 and a date two days ago, not 1005, so the lookup
        // must reach that lot from them for the report below to show the weights.
        rules::EtiquetaMeiaCarcaca e;
        e.codigoEmpresa = 1;
        e.dataAbate = QDate::currentDate().addDays(-2);
        e.lote = 1;
        e.numero = numero;
        e.peso = numero == 1 ? 128.40 : 139.80;
        rules::gravarPesoFrio(db(), rules::localizarMeiaFria(db(), rules::lerEtiqueta(rules::elementoGs1(e)), 1), frio,
                              rules::OrigemPeso::Digitado, {}, QStringLiteral("CAMARA1"));
    }
    const QString texto = test::pdfText(romaneioPdf(1005)).simplified();
    // The shrink compares just the halves weighed cold. For the first animal it is 128,40 - 125,20
    // = 3,20 kg over 128,40, or 2,49 %; over the whole animal of 256,00 kg it would be 1,25 %. The
    // lot's hot weight is likewise 128,40 + 139,80 = 268,20 kg, not the sum of its 12 halves.
    const QString esperados[] = {
        QStringLiteral("Pesagem a frio"),
        // 268,20 hot, 261,50 cold: 6,70 kg, 2,50 %
        QStringLiteral("Quebra do lote: 6,70 kg (2,50 %) quente 268,20 kg frio 261,50 kg"),
        QStringLiteral("Meias carcaças pesadas a frio: 2 de 12 (16,67 %)"),
        // The first animal: half A cold, half B not; the second: half B only.
        QStringLiteral("1 128,40 125,20 2 127,60 - 3,20 2,49"),
        QStringLiteral("3 140,20 - 4 139,80 136,30 3,50 2,50"),
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
}

TEST_P(ImpressaoTest, ALongLotTurnsPagesWithTheAnimalTitlesAgain)
{
    QVector<std::pair<double, double>> pesos;
    // Sixty heads are more rows than one landscape page takes; fewer might leave the page turn
    // untested.
    for (int i = 0; i < 60; ++i)
        pesos.append({100.0 + i, 101.0 + i});
    pesar(pesos);
    const QString arquivo = romaneioPdf(1003);
    const test::PdfInfo info = test::pdfInfo(arquivo);
    EXPECT_GE(info.pages, 2);
    EXPECT_GT(info.pageSize.width(), info.pageSize.height()); // landscape
    int titulos = 0;
    // Counts a column title word by word over the whole document. Titles printed just once, above
    // the first rows, would give 1 and fail.
    for (const test::PdfWord& w : test::pdfWords(arquivo))
        titulos += w.text == QLatin1String("Qualidade") ? 1 : 0;
    EXPECT_GE(titulos, 2);
}

TEST_P(ImpressaoTest, LabelsPdfHasAPagePerHalfOfTheLabelSizeAndTheBarcodeText)
{
    // The 0,0 makes the second half of the second animal, number 4 side B, a label without weight.
    // Of four halves three are printed and that one is refused by name, while the rest of the
    // batch still goes out.
    pesar({{120.00, 121.00}, {140.50, 0.0}});
    const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(db(), 1003));
    const QString arquivo = dir.filePath(QStringLiteral("etiquetas.pdf"));
    const ui::ResultadoEtiquetas r = ui::salvaEtiquetasPdf(arquivo, etiquetas, QSizeF(100, 60));
    EXPECT_EQ(r.impressas, 3);
    ASSERT_EQ(r.recusadas.size(), 1); // the half of 0 kg
    EXPECT_TRUE(r.recusadas.first().contains(QStringLiteral("4B"))) << r.recusadas.first().toStdString();
    const test::PdfInfo info = test::pdfInfo(arquivo);
    EXPECT_EQ(info.pages, 3);
    // PDF sizes are in points, 72 to the inch: 100 mm is 283,46 and 60 mm is 170,08. The tolerance
    // of one point leaves room for rounding.
    EXPECT_NEAR(info.pageSize.width(), 100 / 25.4 * 72, 1);
    EXPECT_NEAR(info.pageSize.height(), 60 / 25.4 * 72, 1);
    const QString texto = test::pdfText(arquivo);
    // The lot number is taken from a label, because the serial uses the number printed there and
    // not the id 1003.
    const QString serial = rules::serialMeiaCarcaca(1, etiquetas.first().lote, 2);
    // In the barcode text, (11) is the slaughter date as yyMMdd, here today, (3102) the weight in
    // six digits with two decimals, so 121,00 kg is 012100, and (21) the serial of half 2.
    const QString esperados[] = {
        QStringLiteral("Carcaça: 2 B"),
        QStringLiteral("Peso: 121,00 kg"),
        QStringLiteral("BOI - 150,01 A 300 KG"),
        QStringLiteral("Destino: MERCADO INTERNO"),
        QStringLiteral("(11)%1(3102)012100(21)%2").arg(QDate::currentDate().toString(QStringLiteral("yyMMdd")), serial),
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
}

// Presses a button once the watcher's callback has returned: a dialog it opens runs its own loop.
void clicaDepois(QAbstractButton* b)
{
    // A missing button is recorded as a failure and nothing is pressed. ASSERT returns from this
    // helper only; the calling callback goes on.
    ASSERT_NE(b, nullptr);
    // The button is also the timer's context, so the click is dropped if the button is destroyed
    // first.
    QTimer::singleShot(0, b, &QAbstractButton::click);
}

// The OK button of a dialog's own button box (not of a dialog inside it).
QAbstractButton* botaoOk(QWidget* dialogo)
{
    // findChildren goes down the whole tree and may meet the box of a nested dialog first;
    // window() tells whose box it is. With no box of its own the result is null, which clicaDepois
    // reports.
    for (auto* caixa : dialogo->findChildren<QDialogButtonBox*>())
        if (caixa->window() == dialogo)
            return caixa->button(QDialogButtonBox::Ok);
    return nullptr;
}

// One action is triggered three times on the same screen while a watcher plays the user. The first
// two cases must give a PDF with a label-sized page per half; the A4 case must give a message and
// no file.
TEST_P(ImpressaoTest, LabelsThroughThePrintDialogKeepTheLabelPageOrAreRefused)
{
    // "Etiquetas do lote" in PDF mode (the default setting, 100 x 60 mm) through the real print
    // dialog: left at its defaults, with its page properties looked at and kept, and with another
    // page chosen there.
    struct Caso {
        const char* nome;
        bool propriedades;
        bool outraPagina;
    };
    const Caso casos[] = {
        {"dialog at its defaults", false, false},
        {"page properties looked at", true, false},
        {"A4 chosen in the page properties", true, true},
    };
    // Halves without weight are refused and get no page, so they are left out of the expected
    // count.
    int esperadas = 0;
    for (const rules::EtiquetaMeiaCarcaca& e : rules::etiquetasDoLote(rules::RomaneioAbate::ler(db(), 1002)))
        esperadas += e.peso > 0 ? 1 : 0;
    // With a single label the page sizes after the first would go unchecked.
    ASSERT_GT(esperadas, 1);
    TF_CarcacaPesagem& s = showScreen();
    // A fatal failure inside showScreen ends that call but not this test, so it is asked for here
    // before the screen is used.
    ASSERT_FALSE(HasFailure());
    // The lot is entered as an operator does it: focus in the field, the value, then focus away to
    // the grid. processEvents runs what that queued before the action is used.
    s.NumEdit1->setFocus();
    s.NumEdit1->setValue(1002);
    s.DBGrid1->setFocus();
    QApplication::processEvents();
    QAction* doLote = s.findChild<QAction*>(QStringLiteral("acEtiquetasLote"));
    ASSERT_NE(doLote, nullptr);

    int n = 0;
    for (const Caso& c : casos) {
        // A file of its own per case: with a shared name, the file of an earlier case would still
        // exist when the refused case checks that none was written.
        const QString arquivo = dir.filePath(QStringLiteral("dialogo_%1.pdf").arg(++n));
        bool propriedadesVistas = false;
        QSizeF paginaMostrada;
        QString unidade;
        // The refused case expects exactly one message, so those of earlier cases must be gone.
        messages.clear();
        // Called for the dialogs as they come up. In the property cases the order is label dialog,
        // page properties, label dialog again; propriedadesVistas tells the return from the first
        // visit, so the second time the file name is filled in and OK pressed.
        test::ModalWatcher watcher([&](QWidget* w) {
            if (w->objectName() != QLatin1String("DialogoEtiquetas")) {
                // Qt's page properties: the page they show, then OK (after choosing A4).
                auto* largura = w->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
                auto* altura = w->findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
                if (largura && altura) {
                    // Read before A4 is chosen, so it holds the page the dialog opened with, 100 x
                    // 60 in both property cases. If the fields are not found it stays an invalid
                    // size and the checks below fail.
                    paginaMostrada = QSizeF(largura->value(), altura->value());
                    unidade = largura->suffix().trimmed();
                }
                if (c.outraPagina) {
                    // The entries are searched by their QPageSize data, which does not depend on
                    // how the name of A4 is translated.
                    auto* tamanhos = w->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                    if (tamanhos)
                        tamanhos->setCurrentIndex(tamanhos->findData(QVariant::fromValue(QPageSize(QPageSize::A4))));
                }
                propriedadesVistas = true;
                clicaDepois(botaoOk(w));
                return;
            }
            if (c.propriedades && !propriedadesVistas) {
                clicaDepois(w->findChild<QPushButton*>(QStringLiteral("properties")));
                return;
            }
            // The printer and everything else as the dialog offers them; only where the file goes.
            auto* nome = w->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (nome)
                nome->setText(arquivo);
            clicaDepois(botaoOk(w));
        });
        doLote->trigger();
        EXPECT_FALSE(watcher.timedOut()) << c.nome;
        if (c.propriedades) {
            EXPECT_TRUE(propriedadesVistas) << c.nome;
            EXPECT_NEAR(paginaMostrada.width(), 100, 0.01) << c.nome;
            EXPECT_NEAR(paginaMostrada.height(), 60, 0.01) << c.nome;
            EXPECT_EQ(unidade, QStringLiteral("mm")) << c.nome;
        }
        if (c.outraPagina) {
            // Refusing means printing nothing: the message alone would not show that no wrongly
            // sized page had gone out before it.
            EXPECT_FALSE(QFile::exists(arquivo)) << c.nome;
            ASSERT_EQ(messages.size(), 1) << c.nome << ": " << messages.join(QChar(u'|')).toStdString();
            EXPECT_TRUE(messages.first().startsWith(QStringLiteral("A página da impressora não é a da etiqueta")))
                << messages.first().toStdString();
            EXPECT_TRUE(messages.first().contains(QStringLiteral("100 × 60 mm"))) << messages.first().toStdString();
            continue;
        }
        EXPECT_TRUE(messages.isEmpty()) << c.nome << ": " << messages.join(QChar(u'|')).toStdString();
        const test::PdfInfo info = test::pdfInfo(arquivo);
        EXPECT_EQ(info.pages, esperadas) << c.nome;
        // Stops here on a mismatch, since the loop below indexes the sizes up to the expected
        // count.
        ASSERT_EQ(info.pageSizes.size(), esperadas) << c.nome;
        for (int p = 0; p < esperadas; ++p) {
            EXPECT_NEAR(info.pageSizes[p].width(), 100 / 25.4 * 72, 1) << c.nome << ", page " << p + 1;
            EXPECT_NEAR(info.pageSizes[p].height(), 60 / 25.4 * 72, 1) << c.nome << ", page " << p + 1;
        }
    }
}

// The count of heads as read off the chart's axis: every tick a whole number, the longest bar
// and its count inside the axis, a handful of ticks however many heads.
TEST(GraficoClassesTest, CountAxisHasWholeNumberTicksOnly)
{
    // Zero stands for a lot with no heads, 1 gives the other bar 1 / 2 = 0, and 1000 would crowd
    // an axis with a tick per head.
    for (const int maior : {0, 1, 2, 3, 7, 1000}) {
        const QVector<rules::GrupoRomaneio> classes
            = {{QStringLiteral("BOI - ATÉ 150 KG"), maior / 2, 0}, {QStringLiteral("BOI - 150,01 A 300 KG"), maior, 0}};
        const std::unique_ptr<QChart> grafico = ui::TF_RomaneioAbate::GraficoClasses(classes);
        QValueAxis* eixo = nullptr;
        // The chart has an axis for the class names too; the one that can be cast to QValueAxis is
        // the count.
        for (QAbstractAxis* a : grafico->axes())
            if (auto* v = qobject_cast<QValueAxis*>(a))
                eixo = v;
        ASSERT_NE(eixo, nullptr) << maior;
        QVector<double> marcas;
        // The axis does not hand out its tick positions, so they are worked out the way Qt places
        // them. Dynamic ticks are the anchor plus multiples of the interval: from 0 in steps of
        // 200 up to 1100 they are 0, 200 ... 1000. The 1e-9 keeps a last tick that rounding puts
        // just past the maximum.
        if (eixo->tickType() == QValueAxis::TicksDynamic) {
            const double passo = eixo->tickInterval();
            ASSERT_GT(passo, 0) << maior;
            const double ancora = eixo->tickAnchor();
            for (double t = ancora + std::ceil((eixo->min() - ancora) / passo) * passo; t <= eixo->max() + 1e-9;
                 t += passo)
                marcas << t;
        } else {
            // Fixed ticks split the range evenly, ends included: five over 0 to 8 fall on whole
            // numbers, five over 0 to 7 would be 1,75 apart.
            for (int i = 0; i < eixo->tickCount(); ++i)
                marcas << eixo->min() + i * (eixo->max() - eixo->min()) / (eixo->tickCount() - 1);
        }
        EXPECT_EQ(eixo->min(), 0) << maior;
        // Strictly greater, so with no heads at all the axis still has a length.
        EXPECT_GT(eixo->max(), maior) << maior; // room for the count beside the longest bar
        EXPECT_GE(marcas.size(), 2) << maior;
        EXPECT_LE(marcas.size(), 12) << maior;
        // Minor ticks between two neighbouring whole numbers would be fractions, and the list of
        // ticks above does not include them.
        EXPECT_EQ(eixo->minorTickCount(), 0) << maior;
        for (double t : marcas)
            EXPECT_DOUBLE_EQ(t, std::round(t)) << maior << " heads: a tick at " << t;
    }
}

TEST_P(ImpressaoTest, ChartNamesEveryClassOfTheDemoWholeInEveryLanguage)
{
    // A weighing of every species in lot 1003 (company 1) and in lot 1007 (company 2), one more of
    // company 1's inactive class and one without a class: the two reports list every class of the
    // demo, the longest names and the unclassified group among them.
    const struct {
        double lote, empresa;
    } lotes[] = {{1003, 1}, {1007, 2}};
    for (const auto& l : lotes) {
        QVector<std::pair<int, Value>> pesagens;
        // One class per species is enough, the one with the lowest id: the check against the
        // demo's table below also requires the classes nobody was weighed in.
        for (int especie = 1; especie <= 7; ++especie)
            pesagens.append({especie,
                             tdb().scalar(QStringLiteral("SELECT MIN(ID_CLASSIFICACAO_PESAGEM) FROM "
                                                         "KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE "
                                                         "ID_ESPECIE_GADO = %1 AND CODIGO_EMPRESA = %2")
                                              .arg(especie)
                                              .arg(l.empresa))});
        pesagens.append({1, Value()});
        if (l.empresa == 1)
            pesagens.append({1, Value(900.0)});
        pesarClasses(l.lote, pesagens);
    }
    // The dispatcher is shared by the whole process; the guard puts language 1 back even when an
    // ASSERT leaves the test halfway.
    const auto guarda = qScopeGuard([] { ui::LanguageDispatcher::instance().setActiveLanguage(1); });
    for (int language : {1, 2, 3}) {
        // Set before the report is built and the title translated, so both are in the same
        // language.
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        for (const auto& l : lotes) {
            ui::TF_RomaneioAbate rel(db());
            rel.carregar(l.lote);
            QStringList nomes;
            // The names come from the report's own figures, the group without a class included.
            // The query below checks that the list is complete; otherwise a class missing from
            // both list and chart would pass unnoticed.
            for (const rules::GrupoRomaneio& g : rel.figuras().porClasse)
                nomes << g.descricao;
            Query demo(db());
            demo.setSql(QStringLiteral(
                "SELECT DESCRICAO FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE CODIGO_EMPRESA = :EMPRESA"));
            demo.bindNumber(QStringLiteral("EMPRESA"), l.empresa);
            demo.open();
            for (demo.first(); !demo.eof(); demo.next())
                ASSERT_TRUE(nomes.contains(demo.value(0).toText())) << demo.value(0).toText().toStdString();

            const QString arquivo = dir.filePath(QStringLiteral("classes_%1_%2.pdf").arg(l.lote).arg(language));
            rel.SalvaPdf(arquivo);
            // What the chart prints: its page from its title on.
            const QString titulo = ui::TF_RomaneioAbate::tr("Cabeças por classe de peso");
            QString grafico;
            // The class names also stand in the table of classes, so the text before the chart's
            // title is cut off; a name found there would prove nothing about the chart.
            // Simplifying turns line breaks into blanks, so a wrapped name can still match while a
            // shortened one cannot.
            for (const QString& pagina : test::pdfPageTexts(arquivo))
                if (const auto i = pagina.indexOf(titulo); i >= 0)
                    grafico = pagina.mid(i + titulo.size()).simplified();
            ASSERT_FALSE(grafico.isEmpty()) << "no chart in language " << language;
            for (const QString& nome : std::as_const(nomes))
                EXPECT_TRUE(grafico.contains(nome))
                    << "language " << language << ", lot " << l.lote << ": " << nome.toStdString() << " not whole in\n"
                    << grafico.toStdString();
        }
    }
}

TEST_P(ImpressaoTest, WorkstationSettingIsKeptPerCompanyAndStationAndImpossibleSizesAreRefused)
{
    rules::ParametroEtiqueta p;
    // Nothing has been written for this station yet, so this is the default size.
    EXPECT_EQ(rules::ParametroEtiqueta::ler(db(), 1, QStringLiteral("BALANCA-1")).tamanhoMm, QSizeF(100, 60));
    p.saida = rules::SaidaEtiqueta::Zpl;
    p.destino = QStringLiteral("127.0.0.1:9100");
    p.tamanhoMm = QSizeF(80, 50);
    p.imprimirAoPesar = true;
    p.gravar(db(), 1, QStringLiteral("BALANCA-1"));
    p.tamanhoMm = QSizeF(90, 40);
    p.gravar(db(), 1, QStringLiteral("BALANCA-1")); // written again, not doubled
    const rules::ParametroEtiqueta lido = rules::ParametroEtiqueta::ler(db(), 1, QStringLiteral("BALANCA-1"));
    EXPECT_EQ(lido.saida, rules::SaidaEtiqueta::Zpl);
    EXPECT_EQ(lido.destino, QStringLiteral("127.0.0.1:9100"));
    EXPECT_EQ(lido.tamanhoMm, QSizeF(90, 40));
    EXPECT_TRUE(lido.imprimirAoPesar);
    // Same station name, other company: the setting written for company 1 must not show through.
    EXPECT_FALSE(rules::ParametroEtiqueta::ler(db(), 2, QStringLiteral("BALANCA-1")).imprimirAoPesar);

    // Each size has one bad side, so a check of the width alone or the height alone fails. NaN
    // compares false with both limits and would slip through a test for too small or too large.
    const QSizeF impossiveis[]
        = {{0, 60}, {100, 0}, {-10, 60}, {1000, 60}, {100, 5000}, {std::numeric_limits<double>::quiet_NaN(), 60}};
    for (const QSizeF& t : impossiveis) {
        rules::ParametroEtiqueta ruim;
        ruim.tamanhoMm = t;
        try {
            ruim.gravar(db(), 1, QStringLiteral("BALANCA-2"));
            ADD_FAILURE() << t.width() << " x " << t.height() << " accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tamanho de etiqueta impossível")))
                << e.message().toStdString();
        }
        // The list of labels is empty, so the size itself must be refused before there is anything
        // to draw.
        EXPECT_THROW(ui::salvaEtiquetasPdf(dir.filePath(QStringLiteral("x.pdf")), {}, t), Error);
    }
    rules::ParametroEtiqueta semImpressora;
    semImpressora.saida = rules::SaidaEtiqueta::Zpl;
    EXPECT_THROW(semImpressora.validar(), Error);
}

TEST_P(ImpressaoTest, ZplGoesToARealListenerAndToADeviceFileAndAFailingPrinterIsNamed)
{
    pesar({{120.00, 121.00}});
    const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(db(), 1003));
    QTcpServer servidor;
    // No port is given, so the system picks a free one and parallel runs do not collide.
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost));
    rules::ParametroEtiqueta p;
    p.saida = rules::SaidaEtiqueta::Zpl;
    p.destino = QStringLiteral("127.0.0.1:%1").arg(servidor.serverPort());
    // The kernel takes the connection and the bytes while the sender blocks; they are read after.
    const ui::ResultadoEtiquetas r = ui::enviaEtiquetasZpl(p, etiquetas, 2000);
    EXPECT_EQ(r.impressas, 2);
    ASSERT_TRUE(servidor.waitForNewConnection(2000));
    QTcpSocket* s = servidor.nextPendingConnection();
    QByteArray recebido;
    // Reads until the sender closes or 500 ms pass without data.
    while (s->state() == QAbstractSocket::ConnectedState && s->waitForReadyRead(500))
        recebido += s->readAll();
    // The socket can already count as disconnected with bytes still in its buffer; without this
    // last read the end of the job could be lost.
    recebido += s->readAll();
    // A ZPL label runs from ^XA to ^XZ, so two halves give two of each; a job cut short would lack
    // a ^XZ.
    EXPECT_EQ(recebido.count("^XA"), 2);
    EXPECT_EQ(recebido.count("^XZ"), 2);
    EXPECT_TRUE(recebido.contains(rules::elementoGs1(etiquetas[1]).toLatin1())) << recebido.toStdString();
    EXPECT_TRUE(recebido.contains("^BCN")); // GS1-128 drawn by the printer
    EXPECT_TRUE(QString::fromUtf8(recebido).contains(QStringLiteral("Carcaça: 2 B")));

    // A path in place of host and port makes the same call write to a file, which does not exist
    // beforehand.
    const QString dispositivo = dir.filePath(QStringLiteral("lp0"));
    p.destino = dispositivo;
    ui::enviaEtiquetasZpl(p, etiquetas);
    QFile f(dispositivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count("^XA"), 2);

    // A port nobody listens on, a bad address, a device that cannot be written.
    const quint16 fechada = servidor.serverPort();
    servidor.close();
    // The second has neither a port nor a path, 99999 is above the highest port 65535, and nothing
    // can be created under /proc, not even by root.
    const QString ruins[] = {QStringLiteral("127.0.0.1:%1").arg(fechada), QStringLiteral("impressora"),
                             QStringLiteral("127.0.0.1:99999"), QStringLiteral("/proc/nao/existe")};
    for (const QString& destino : ruins) {
        p.destino = destino;
        try {
            ui::enviaEtiquetasZpl(p, etiquetas, 500);
            ADD_FAILURE() << destino.toStdString() << " accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("Impressora de etiquetas"))) << e.message().toStdString();
        }
    }
}

TEST_P(ImpressaoTest, ScreenOffersTheReportForALotWithWeighingsAndAFailedLabelNeverUndoesTheWeighing)
{
    // Printing on write to a printer that refuses.
    QTcpServer fechado;
    // Listening and closing at once yields a port that was free a moment ago and where a
    // connection is refused.
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 porta = fechado.serverPort();
    fechado.close();
    rules::ParametroEtiqueta p;
    p.saida = rules::SaidaEtiqueta::Zpl;
    p.destino = QStringLiteral("127.0.0.1:%1").arg(porta);
    p.imprimirAoPesar = true;
    // Stored under this machine's own station name and before the screen opens, so the screen
    // finds it whenever it reads the setting.
    p.gravar(db(), 1, server::nomeEstacao());

    TF_CarcacaPesagem& s = showScreen();
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(s.bRomaneio->text(), QStringLiteral("&Romaneio"));
    EXPECT_FALSE(s.bRomaneio->isEnabled());
    s.NumEdit1->setFocus();
    s.NumEdit1->setValue(1003); // no weighings yet
    s.DBGrid1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(s.bRomaneio->isEnabled());
    s.NumEdit1->setFocus();
    s.NumEdit1->setValue(1002);
    s.DBGrid1->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(s.bRomaneio->isEnabled());
    // The first row is edited and the second is needed to move to.
    ASSERT_GE(s.MainTable->recordCount(), 2);

    messages.clear();
    // Taken before the edit, so the database check finds the weighing without relying on its row.
    const double id = s.MainTable->valueAt(0, s.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM"))).toNumber();
    ASSERT_TRUE(s.DS_MainTable->setData(s.DS_MainTable->index(0, 2), QStringLiteral("110")));
    // Leaving the edited row is what writes it, and the write sets off the label; the wait lets
    // both finish.
    s.DBGrid1->setCurrentIndex(s.DS_MainTable->index(1, 2));
    QTest::qWait(50);
    QApplication::processEvents();
    // Read from the table, not from the screen's dataset, which would show 110 even if the write
    // had been lost.
    EXPECT_EQ(
        tdb()
            .scalar(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1").arg(id))
            .toNumber(),
        110);
    // A single message: the failed label is reported once and the weighing brings no error of its
    // own.
    ASSERT_EQ(messages.size(), 1) << messages.join(QChar(u'|')).toStdString();
    EXPECT_TRUE(messages.first().startsWith(QStringLiteral("A pesagem foi gravada, mas a etiqueta não foi impressa")));
    EXPECT_TRUE(messages.first().contains(p.destino));
}

// Runs the TEST_P cases once per database engine. The chart axis test is a plain TEST, uses no
// database and runs once.
KARVO_INSTANTIATE_ENGINES(ImpressaoTest);

} // namespace
