// The import dialog on the demo lots, driven through its real widgets: the file picked or typed,
// the preview of what the run will do, the run's questions and messages, and the weighing screen
// refreshed into "undo import" only when the run wrote the lot.

#include "db/query.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "import/carcaca_pesagem_importar.h"
#include "modal.h"
#include "server/demo.h"
#include "screen_session.h"
#include "special_files.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;
using Importar = TF_CarcacaPesagemImportarArquivo;

namespace {

constexpr double kLoteCsv = 1001; // company 1, delimited sample file, 15 animals; its number of the day is 1

class ImportarTest : public test::ScreenSessionTest {
protected:
    ImportarTest() : ScreenSessionTest(ui::Answer::Ok, true) {}
    void SetUp() override
    {
        ScreenSessionTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(dir.isValid());
        files = server::writeSampleFiles(db(), dir.path(), QDate::currentDate());
        ASSERT_FALSE(files.isEmpty());
        showScreen();
        pickLot(kLoteCsv);
        ASSERT_EQ(screen->lote(), kLoteCsv);
    }
    void closeDialogs() override { dialog.reset(); }

    QString csvFile() const
    {
        for (const QString& f : files)
            if (f.endsWith(QLatin1String(".csv")))
                return f;
        return {};
    }
    Importar& openDialog()
    {
        dialog = std::make_unique<Importar>(*screen);
        dialog->show();
        QApplication::processEvents();
        return *dialog;
    }
    void typeFile(Importar& d, const QString& path)
    {
        d.ed_Arquivo->setFocus();
        d.ed_Arquivo->setText(path);
        d.grdPrevia->setFocus(); // leaving the field reads the file for the preview
        QApplication::processEvents();
    }
    double weighingsOfLot()
    {
        return tdb()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(kLoteCsv))
            .toNumber();
    }

    QTemporaryDir dir;
    QStringList files;
    std::unique_ptr<Importar> dialog;
};

TEST_P(ImportarTest, ImportButtonOpensTheDialogThatImportsTheFileAndTurnsTheButtonIntoUndo)
{
    // The second time the lot carries the imported mark, but every weighing it imported was
    // deleted since: it imports again like a lot never imported (the heads are checked as ever).
    for (const char* vez : {"a lot never imported", "a lot whose imported weighings were all deleted"}) {
        SCOPED_TRACE(vez);
        ASSERT_EQ(screen->bImportarCarcaca->text(), QStringLiteral("&Importar Carcaças"));
        const double before = weighingsOfLot();
        QString lot, preview;
        int previewRows = -1, gaugeValue = -1, gaugeMax = -1;
        bool panelHidden = false;
        messages.clear();
        answers = {ui::Answer::Yes, ui::Answer::Ok};
        ModalWatcher w([&](QWidget* modal) {
            auto* d = qobject_cast<Importar*>(modal);
            if (!d)
                return;
            lot = d->lblLote->text();
            typeFile(*d, csvFile());
            previewRows = d->grdPrevia->rowCount();
            preview = d->lblPrevia->text();
            d->bImportar->runHandler();
            gaugeValue = d->Gauge1->value();
            gaugeMax = d->Gauge1->maximum();
            panelHidden = d->pnlImportandoArquivo->isHidden();
            d->B_Sair->click();
        });
        screen->bImportarCarcaca->runHandler();
        EXPECT_FALSE(w.timedOut());
        EXPECT_EQ(lot, QStringLiteral("1"));
        EXPECT_EQ(previewRows, 15);
        EXPECT_TRUE(preview.startsWith(QStringLiteral("15 animal(is) no arquivo"))) << preview.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QChar(u'\n')).toStdString();
        EXPECT_EQ(messages,
                  (QStringList{QStringLiteral("Confirma a importação do arquivo selecionado?"),
                               QStringLiteral("Importação do arquivo concluída.")}));
        EXPECT_EQ(gaugeValue, gaugeMax);
        EXPECT_EQ(gaugeMax, 15); // the last phase counts the weighings written
        EXPECT_TRUE(panelHidden);
        EXPECT_EQ(weighingsOfLot(), before + 15);
        // The dialog refreshed the screen: the new weighings are listed and the lot can be undone.
        EXPECT_EQ(screen->bImportarCarcaca->text(), QStringLiteral("&Desfazer Importação"));
        EXPECT_EQ(screen->MainTable->recordCount(), int(before) + 15);

        // Every imported weighing deleted, the mark left as it was.
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = %1").arg(kLoteCsv));
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(kLoteCsv));
        screen->B_Localiza->runHandler();
    }
}

TEST_P(ImportarTest, RunStopsBeforeWritingOnEachRefusal)
{
    QTemporaryDir work;
    const QString badLot = work.filePath(QStringLiteral("outro_lote.csv"));
    {
        // The demo's first line with the lot number changed: the run names the lot it read.
        QFile in(csvFile());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(in.readAll()).split(QStringLiteral("\r\n"));
        QStringList fields = lines[0].split(QChar(u';'));
        fields[2] = QStringLiteral("009"); // the lot's field
        lines[0] = fields.join(QChar(u';'));
        QFile out(badLot);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    // A named pipe with no writer: opening it would wait for ever, with the screen frozen.
    const QString pipe = work.filePath(QStringLiteral("pipe.csv"));
    ASSERT_TRUE(test::makeNamedPipe(pipe));
    const struct {
        const char* name;
        QString file;
        QList<ui::Answer> answers;
        QString message; // to the operator (warning or question)
        QString error; // through the error dialog; empty when none
    } cases[] = {
        {"no file name", QStringLiteral("   "), {}, QStringLiteral("Arquivo não selecionado!"), {}},
        {"missing file",
         work.filePath(QStringLiteral("nao_existe.txt")),
         {},
         QStringLiteral("Arquivo não encontrado!"),
         {}},
        {"answered No",
         csvFile(),
         {ui::Answer::No},
         QStringLiteral("Confirma a importação do arquivo selecionado?"),
         {}},
        {"another lot in the file",
         badLot,
         {ui::Answer::Yes},
         QStringLiteral("Confirma a importação do arquivo selecionado?"),
         QStringLiteral("Atenção! Campo Lote Abate inválido\rAtenção! O número do lote importado 9 é diferente do Lote "
                        "selecioando 1")},
        {"named pipe",
         pipe,
         {ui::Answer::Yes},
         QStringLiteral("Confirma a importação do arquivo selecionado?"),
         QStringLiteral("Atenção! %1 não é um arquivo comum (é um pipe, um soquete ou um dispositivo): não pode ser um "
                        "arquivo de pesagem.")
             .arg(pipe)},
    };
    const double before = weighingsOfLot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Importar& d = openDialog();
        typeFile(d, c.file);
        messages.clear();
        errors.clear();
        answers = c.answers;
        d.bImportar->runHandler();
        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_TRUE(d.pnlImportandoArquivo->isHidden());
        if (c.answers == QList<ui::Answer>{ui::Answer::No})
            EXPECT_TRUE(d.ed_Arquivo->hasFocus());
        EXPECT_EQ(weighingsOfLot(), before);
        EXPECT_EQ(screen->bImportarCarcaca->text(), QStringLiteral("&Importar Carcaças"));
    }
}

TEST_P(ImportarTest, PreviewNamesTheFailingLineAndPickingAFileFillsOrEmptiesTheName)
{
    QTemporaryDir work;
    const QString shortFile = work.filePath(QStringLiteral("curto.csv"));
    {
        QFile in(csvFile());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromLatin1(in.readAll()).split(QStringLiteral("\r\n"));
        lines[2] = QStringLiteral("3;so;tres"); // third line: too few fields
        QFile out(shortFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join(QStringLiteral("\r\n")).toLatin1());
    }
    Importar& d = openDialog();
    typeFile(d, shortFile);
    EXPECT_EQ(d.grdPrevia->rowCount(), 2); // the animals read before the failing line
    EXPECT_TRUE(d.lblPrevia->text().contains(QStringLiteral("Linha 3: Atenção! Arquivo CSV inválido! Esperado ")))
        << d.lblPrevia->text().toStdString();
    EXPECT_EQ(weighingsOfLot(), 0); // reading only

    // The picker: a chosen file lands in the field (and is previewed); cancelling empties it.
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "cancelled");
        ModalWatcher w([&](QWidget* modal) {
            auto* f = qobject_cast<QFileDialog*>(modal);
            if (!f)
                return;
            if (accept) {
                // As the operator does: the folder, the name typed, Enter.
                f->setDirectory(QFileInfo(csvFile()).absolutePath());
                auto* name = f->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(QFileInfo(csvFile()).fileName());
                QTest::keyClick(name, Qt::Key_Return);
            } else {
                f->reject();
            }
        });
        QTest::keyClick(d.ed_Arquivo, Qt::Key_F3);
        EXPECT_FALSE(w.timedOut());
        EXPECT_EQ(d.ed_Arquivo->text(), accept ? QDir::toNativeSeparators(csvFile()) : QString());
        EXPECT_EQ(d.grdPrevia->rowCount(), accept ? 15 : 0);
    }
}

KARVO_INSTANTIATE_ENGINES(ImportarTest);

} // namespace
