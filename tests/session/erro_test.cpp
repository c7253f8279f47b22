// The error dialog as the module's error handler: the server's translation shown, the raw text
// kept for support, the accounting-inconsistency path listing and always clearing, silent aborts.

#include "db/errors.h"
#include "db/query.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "modal.h"
#include "server/demo.h"
#include "server/routines.h"
#include "session/datamodule.h"
#include "session/erro.h"
#include "session/inconsistencia.h"
#include "plugin/library.h"
#include "testdb.h"

#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::EngineTest;
using karvo::test::ModalWatcher;

namespace {

// Fixture for the tests that need a live module. It loads the module on the test's own connection,
// so the F_Erro dialog and the data module exist before a test body runs. The tests then throw
// through ui::runGuarded or call F_Erro->Translate directly. What they check is read inside a
// ModalWatcher callback, while the dialog is still open, and compared after the call returns.
class ErroTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before the module is loaded on a database that may not be ready.
        if (HasFatalFailure())
            return;
        library::load();
        library::dbSync(tdb().connectionName());
    }
    void TearDown() override
    {
        // The module is released first, while the connection it adopted in SetUp is still there;
        // the base class takes the database down afterwards.
        library::libExit();
        EngineTest::TearDown();
    }
    // Provokes a real duplicate-key error and returns the engine's own text, which differs between
    // the engines. The first insert must succeed; the second reuses key 1. If it is accepted, the
    // failure is recorded and an empty text comes back.
    QString rawUniqueError()
    {
        tdb().exec(QStringLiteral(
            "INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'A')"));
        try {
            tdb().exec(QStringLiteral(
                "INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'B')"));
        } catch (const DbError& e) {
            return e.message();
        }
        ADD_FAILURE() << "the duplicate key was accepted";
        return {};
    }
};

TEST_P(ErroTest, EscapedErrorShowsTheTranslationAndKeepsTheRawTextForSupport)
{
    const QString raw = rawUniqueError();
    const QString shown = server::mensagemErro(db(), raw);
    // If both texts were equal, the checks below could not tell a translated message from a raw
    // one, so the test stops here.
    ASSERT_NE(shown, raw);
    QString memo, clip;
    ModalWatcher w([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), QStringLiteral("F_Erro"));
        memo = F_Erro->Memo1->toPlainText();
        F_Erro->Copiarinformaestcnicas1Click();
        clip = QApplication::clipboard()->text();
        // Return must dismiss the dialog, because runGuarded does not come back until the modal
        // loop ends.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    // An error escaping a slot reaches the dialog through the guard.
    EXPECT_FALSE(ui::runGuarded([&] { throw DbError(raw); }));
    EXPECT_EQ(w.seen(), 1);
    EXPECT_FALSE(w.timedOut());
    EXPECT_EQ(memo, shown);
    // The whole clipboard is compared, not just a part: this DbError carries only a message, so no
    // section of technical details may follow the two shown here. Lines are separated by CR LF.
    EXPECT_EQ(clip,
              QStringLiteral("****** Mensagem Exibida ******\r\n") + shown
                  + QStringLiteral("\r\n\r\n****** Mensagem Técnica ******\r\n") + raw);
    EXPECT_EQ(F_Erro->sMensagemTecnica, raw);
}

TEST_P(ErroTest, DatabaseErrorCarriesItsStatementAndOperationToTheDetailsAndClipboard)
{
    // Takes key 1 in advance, so the parameterised insert inside the guard fails with a statement
    // and an object name attached.
    tdb().exec(
        QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'A')"));
    QString details, clip;
    bool buttonShown = false, memoShownAfterClick = false;
    ModalWatcher w([&](QWidget* modal) {
        buttonShown = F_Erro->bDetalhes->isVisible();
        QTest::mouseClick(F_Erro->bDetalhes, Qt::LeftButton);
        memoShownAfterClick = F_Erro->MemoDetalhes->isVisible();
        details = F_Erro->MemoDetalhes->toPlainText();
        F_Erro->Copiarinformaestcnicas1Click();
        clip = QApplication::clipboard()->text();
        modal->close();
    });
    EXPECT_FALSE(ui::runGuarded([&] {
        Query q(db());
        // The object name is what the details later show as the operation, here "Execução de
        // Q_Qualidade".
        q.setObjectName(QStringLiteral("Q_Qualidade"));
        q.add(QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO)"));
        q.add(QStringLiteral("VALUES (:ID, :DESCRICAO)"));
        q.bindNumber(QStringLiteral("ID"), 1);
        // A recognisable value that is bound and never written into the SQL text, so finding it in
        // the details would mean that parameters leak there.
        q.bindText(QStringLiteral("DESCRICAO"), QStringLiteral("valor secreto do operador"));
        q.execSql();
    }));
    EXPECT_EQ(w.seen(), 1);
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(memoShownAfterClick);
    EXPECT_TRUE(details.contains(QStringLiteral("Operação: Execução de Q_Qualidade"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA"))) << details.toStdString();
    EXPECT_FALSE(details.contains(QStringLiteral("valor secreto"))) << "bound values stay out of the details";
    EXPECT_TRUE(clip.contains(QStringLiteral("****** Detalhes Técnicos ******\r\n") + details)) << clip.toStdString();

    // An error without a statement shows no details button.
    ModalWatcher plain([&](QWidget* modal) {
        buttonShown = F_Erro->bDetalhes->isVisible();
        modal->close();
    });
    EXPECT_FALSE(ui::runGuarded([] { throw Error(QStringLiteral("Falha simples")); }));
    EXPECT_EQ(plain.seen(), 1);
    // The first dialog left buttonShown true, so false here also proves that the second callback
    // ran and overwrote it.
    EXPECT_FALSE(buttonShown);
}

// Needs no engine, since DbError builds its details from the statement and operation given to it.
// Masking keeps the keyword and spacing as written and replaces the value alone: "senha = x9y8"
// becomes "senha = ****". A quoted value goes as a whole, so 'ab cd' leaves nothing behind after
// its space.
TEST(DbErrorDetails, NamesTheOperationAndMasksPasswords)
{
    const struct {
        const char* statement;
        const char* mustHave;
        const char* mustNotHave;
    } cases[] = {
        {"SELECT 1 FROM DUAL", "Instrução:\nSELECT 1 FROM DUAL", nullptr},
        {"host=db1 user=karvo password=s3gr3do dbname=x", "password=****", "s3gr3do"},
        {"ALTER ROLE karvo WITH PASSWORD 'ab cd'", "PASSWORD ****", "ab cd"},
        {"senha = x9y8", "senha = ****", "x9y8"},
    };
    for (const auto& c : cases) {
        const QString d
            = DbError(QStringLiteral("falhou"), QString::fromUtf8(c.statement), QStringLiteral("Abertura de Q"))
                  .details();
        EXPECT_TRUE(d.startsWith(QStringLiteral("Operação: Abertura de Q\n"))) << d.toStdString();
        EXPECT_TRUE(d.contains(QString::fromUtf8(c.mustHave))) << d.toStdString();
        // Null marks a row with nothing to mask. Without this test it would turn into an empty
        // text, which contains() finds in everything, and the row would fail.
        if (c.mustNotHave)
            EXPECT_FALSE(d.contains(QString::fromUtf8(c.mustNotHave))) << d.toStdString();
    }
    EXPECT_TRUE(DbError(QStringLiteral("sem contexto")).details().isEmpty());
}

TEST_P(ErroTest, SilentAbortShowsNothing)
{
    ModalWatcher w([](QWidget* modal) { modal->close(); }, 300);
    EXPECT_FALSE(ui::runGuarded([] { throw Abort(); }));
    // Keeps the event loop running a little longer, so a dialog queued instead of opened directly
    // would still be counted. The false from runGuarded is no proof by itself, as it is also
    // returned for errors that are shown.
    QTest::qWait(100);
    EXPECT_EQ(w.seen(), 0);
}

TEST_P(ErroTest, AccountingInconsistenciesAreListedPrintedAndAlwaysCleared)
{
    server::DemoOptions o;
    o.slaughterDate = QDate::currentDate();
    server::seedDemo(db(), o);
    server::setEmpresa(db(), 1);
    // A carcass whose product has no accounting set-up: quartering it fails on the server.
    tdb().exec(QStringLiteral("UPDATE KARVO_VEN.PRODUTO SET CONTA_CONTABIL = NULL"));
    QString raw;
    try {
        // The failing call leaves its inconsistency recorded in the database, and Translate later
        // reads it from there. Only the message travels in the exception, and its CTB_ONLINE mark
        // is asserted before going on.
        server::geraQuarteioPesagemCarcaca(db(), 1, 0);
    } catch (const DbError& e) {
        raw = e.message();
    }
    ASSERT_TRUE(raw.contains(QLatin1String("CTB_ONLINE")));

    QTemporaryDir pdfDir;
    // Set just for the Translate call, during which the callback prints, and removed right after
    // so that later tests in this process do not inherit it. The folder lives until the end of the
    // test, so pdftotext can still read the file.
    qputenv("KARVO_PDF_DIR", pdfDir.path().toUtf8());
    // Starts at -1 so that a list that never opened is told apart from one that opened empty.
    int rows = -1;
    QString pdf;
    ModalWatcher w([&](QWidget* modal) {
        if (modal->objectName() == QLatin1String("F_ProcessarContabilizacaoInconsistencia")) {
            rows = F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->recordCount();
            pdf = F_ProcessarContabilizacaoInconsistencia->imprimir();
        }
        modal->close();
    });
    F_Erro->Translate(raw);
    qunsetenv("KARVO_PDF_DIR");
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(w.seen(), 1); // the list only, no error box
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO")).toNumber(),
              0);
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM karvo_ctb_pendente")).toNumber(), 0);
    ASSERT_FALSE(pdf.isEmpty());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Also fails when pdftotext cannot be started, so the tool must be on the path of the machine
    // running the tests.
    ASSERT_TRUE(p.waitForFinished(20000));
    // Extracted PDF text may hold ligatures or accents split from their letters. Form KC folds
    // both into plain composed characters, so the literals below can match.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("QUARTEIO"))) << text.toStdString();

    // With nothing recorded, nothing is shown.
    ModalWatcher none([](QWidget* modal) { modal->close(); }, 300);
    // The message carries the same mark as before, but the first Translate emptied the tables, so
    // it is the recorded rows and not the text that decide whether a list appears.
    F_Erro->Translate(QStringLiteral("ORA-20001: CTB_ONLINE sem pendências"));
    EXPECT_EQ(none.seen(), 0);
}

// The TEST_P bodies run once per engine through this line; DbErrorDetails is a plain TEST and does
// not depend on it.
KARVO_INSTANTIATE_ENGINES(ErroTest);

} // namespace
