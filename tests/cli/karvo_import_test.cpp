// karvo_import as a real process on both engines: the demo's sample files import into their
// lots, the preview writes nothing, and each refusal has its exit code and writes nothing; what
// is not a regular file is refused at once, a file's or the database's control characters never
// reach the terminal, and a full or read-only database is told in the operator's words.

#include "db/query.h"
#include "server/connection.h"
#include "server/demo.h"
#include "special_files.h"
#include "testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <sys/mount.h>

using namespace karvo;
using karvo::test::EngineTest;

namespace {

struct Saida {
    int codigo = -1;
    QString out;
    QString err;
};

class ImportCliTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        test::seedDemoSession(db());
        m_arquivos = server::writeSampleFiles(db(), m_dir.path(), QDate::currentDate());
        ASSERT_EQ(m_arquivos.size(), 2);
    }

    QStringList banco()
    {
        return isPg() ? QStringList{QStringLiteral("--pg"), tdb().spec().pgConninfo}
                      : QStringList{QStringLiteral("--db"), tdb().spec().sqliteFolder};
    }

    void TearDown() override
    {
        if (m_montado)
            ::umount2(QFile::encodeName(m_ponto->path()).constData(), MNT_DETACH);
        EngineTest::TearDown();
    }

    Saida rodar(const QStringList& args, int prazoMs = 60000) { return executar(banco() + args, prazoMs); }

    // A run that has not ended within `prazoMs` is killed and fails the test.
    static Saida executar(const QStringList& args, int prazoMs = 60000)
    {
        QProcess p;
        p.start(QStringLiteral(KARVO_IMPORT_PATH), args);
        if (!p.waitForFinished(prazoMs)) {
            ADD_FAILURE() << "karvo_import still running after " << prazoMs << " ms";
            p.kill();
            p.waitForFinished();
        }
        Saida s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    static QStringList lote(const QString& empresa, const QString& lote, const QDate& dia = QDate::currentDate())
    {
        return {QStringLiteral("--company"), empresa,
                QStringLiteral("--date"),    dia.toString(QStringLiteral("dd/MM/yyyy")),
                QStringLiteral("--lot"),     lote};
    }

    double pesagens(int idLote)
    {
        return tdb()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(idLote))
            .toNumber();
    }

    QString gravar(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    // The delimited sample's first line (one animal of lot 1001) with its field `campo` (from 1)
    // replaced.
    QString amostraCom(int campo, const QByteArray& valor)
    {
        QFile origem(m_arquivos[0]);
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
        QList<QByteArray> campos = origem.readLine().trimmed().split(';');
        campos[campo - 1] = valor;
        return gravar(QStringLiteral("campo%1.csv").arg(campo), campos.join(';') + "\r\n");
    }

    // ---- the embedded database on a small file system of its own (a tmpfs the test mounts), which
    // the test can fill up or make read-only ----

    // False, with the reason, where this machine does not let the test mount one.
    bool montarDisco(std::string& motivo)
    {
        m_ponto = std::make_unique<QTemporaryDir>();
        if (::mount("tmpfs", QFile::encodeName(m_ponto->path()).constData(), "tmpfs", 0, "size=4m") != 0) {
            motivo = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return false;
        }
        m_montado = true;
        return true;
    }

    QString noDisco(const QString& nome) const { return QDir(m_ponto->path()).filePath(nome); }
    QString pastaNoDisco() const { return noDisco(QStringLiteral("banco")); }

    // The test's database copied afresh (nothing is pending in it).
    void copiarBanco()
    {
        QDir(pastaNoDisco()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pastaNoDisco()));
        const QDir origem(tdb().spec().sqliteFolder);
        for (const QString& f : origem.entryList({QStringLiteral("*.db")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(origem.filePath(f), QDir(pastaNoDisco()).filePath(f))) << qPrintable(f);
    }

    // The file system filled up but `folga` bytes.
    void encher(qint64 folga)
    {
        QFile enchimento(noDisco(QStringLiteral("enchimento")));
        ASSERT_TRUE(enchimento.open(QIODevice::WriteOnly));
        const QByteArray bloco(64 * 1024, 'x');
        while (enchimento.write(bloco) == bloco.size() && enchimento.flush()) {}
        enchimento.close();
        ASSERT_TRUE(enchimento.resize(std::max<qint64>(0, enchimento.size() - folga)));
    }

    // The first column of the first row of a statement on the database on the small file system.
    double consultarNoDisco(const QString& sql)
    {
        const QString conexao = QStringLiteral("no_disco");
        server::ConnectionSpec spec;
        spec.sqliteFolder = pastaNoDisco();
        server::openConnection(spec, conexao);
        double n = -1;
        {
            Database leitura(QStringLiteral("leitura"));
            leitura.adoptHandle(conexao);
            Query q(leitura);
            q.setSql(sql);
            q.open();
            n = q.value(0).toNumber();
            leitura.releaseHandle();
        }
        server::closeConnection(conexao);
        return n;
    }

    Saida importarNoDisco(const QStringList& args)
    {
        return executar(QStringList{QStringLiteral("--db"), pastaNoDisco()}
                            + lote(QStringLiteral("1"), QStringLiteral("1001")) + args
                        << m_arquivos[0]);
    }

    QTemporaryDir m_dir;
    QStringList m_arquivos; // delimited file of lot 1001, fixed-width file of lot 1006
    std::unique_ptr<QTemporaryDir> m_ponto;
    bool m_montado = false;
};

// Whether `s` is a run that failed with `frase` and then, after it, the engine's own words.
bool diz(const Saida& s, const QString& frase, const QString& motor)
{
    const qsizetype mensagem = s.err.indexOf(frase);
    return s.codigo == 1 && mensagem >= 0 && s.err.indexOf(motor, mensagem + frase.size()) > 0;
}

// The control characters of a printed text, line ends aside.
QString controles(const QString& texto)
{
    QString achados;
    for (const QChar c : texto)
        if ((c.unicode() < 0x20 && c != QChar(u'\n')) || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            achados += QStringLiteral("\\x%1 ").arg(c.unicode(), 2, 16, QChar(u'0'));
    return achados;
}

TEST_P(ImportCliTest, DemoSampleFilesImportIntoTheirLots)
{
    const Saida previa
        = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--dry-run") << m_arquivos[0]);
    EXPECT_EQ(previa.codigo, 0) << qPrintable(previa.err);
    EXPECT_TRUE(previa.out.contains(QStringLiteral("nada foi gravado")));
    EXPECT_TRUE(previa.out.contains(QStringLiteral("Animais: 15 (restam 20"))) << qPrintable(previa.out);
    EXPECT_EQ(pesagens(1001), 0);

    const Saida csv = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << m_arquivos[0]);
    EXPECT_EQ(csv.codigo, 0) << qPrintable(csv.err);
    EXPECT_TRUE(csv.out.contains(QStringLiteral("Animais: 15\nCabeças: 15\nPeso total: 4.066,05 kg")))
        << qPrintable(csv.out);
    EXPECT_EQ(pesagens(1001), 15);

    const Saida deNovo = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << m_arquivos[0]);
    EXPECT_EQ(deNovo.codigo, 1);
    EXPECT_TRUE(deNovo.err.contains(QStringLiteral("já foram importadas"))) << qPrintable(deNovo.err);
    EXPECT_EQ(pesagens(1001), 15);

    const Saida fixo = rodar(lote(QStringLiteral("2"), QStringLiteral("1006")) << m_arquivos[1]);
    EXPECT_EQ(fixo.codigo, 0) << qPrintable(fixo.err);
    EXPECT_TRUE(fixo.out.contains(QStringLiteral("Animais: 12\nCabeças: 12\n"))) << qPrintable(fixo.out);
    EXPECT_EQ(pesagens(1006), 12);
}

TEST_P(ImportCliTest, RefusalsHaveTheirExitCodeAndWriteNothing)
{
    // The delimited sample with another lot number on its first line.
    QFile origem(m_arquivos[0]);
    ASSERT_TRUE(origem.open(QIODevice::ReadOnly));
    QByteArray conteudo = origem.readAll();
    const int p1 = int(conteudo.indexOf(';', conteudo.indexOf(';') + 1));
    conteudo.replace(p1 + 1, 1, "7");
    const QString outroLote = m_dir.filePath(QStringLiteral("outro_lote.csv"));
    QFile f(outroLote);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();

    const QString csv = m_arquivos[0];
    const struct {
        const char* nome;
        QStringList args;
        int codigo;
        QString erro;
    } casos[] = {
        {"no lot",
         {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"),
          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), csv},
         2,
         QStringLiteral("--lot")},
        {"bad date",
         QStringList{QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"),
                     QStringLiteral("2026-01-01"), QStringLiteral("--lot"), QStringLiteral("1001"), csv},
         2, QStringLiteral("--date")},
        {"no file", lote(QStringLiteral("1"), QStringLiteral("1001")), 2, QStringLiteral("arquivo")},
        {"unknown option", lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--force") << csv, 2,
         QStringLiteral("force")},
        {"unknown company", lote(QStringLiteral("99"), QStringLiteral("1001")) << csv, 2,
         QStringLiteral("empresa 99 não cadastrada")},
        {"unknown lot", lote(QStringLiteral("1"), QStringLiteral("9999")) << csv, 2,
         QStringLiteral("lote 9999 não encontrado")},
        {"lot of another company", lote(QStringLiteral("1"), QStringLiteral("1006")) << csv, 2,
         QStringLiteral("lote 1006 não encontrado")},
        {"lot of another day",
         lote(QStringLiteral("1"), QStringLiteral("1001"), QDate::currentDate().addDays(-1)) << csv, 2,
         QStringLiteral("o lote 1001 é de")},
        {"missing file", lote(QStringLiteral("1"), QStringLiteral("1001")) << m_dir.filePath(QStringLiteral("x.csv")),
         1, QStringLiteral("Arquivo não encontrado!")},
        {"file of another lot", lote(QStringLiteral("1"), QStringLiteral("1001")) << outroLote, 1,
         QStringLiteral("Atenção! Campo Lote Abate inválido\nAtenção! O número do lote importado 7 é diferente do Lote "
                        "selecioando 1")},
        {"preview of a file of another lot",
         lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--dry-run") << outroLote, 1,
         QStringLiteral("Linha 1: Atenção! Campo Lote Abate inválido\n")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = rodar(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(c.erro)) << qPrintable(s.err);
        EXPECT_EQ(pesagens(1001), 0);
        EXPECT_EQ(pesagens(1006), 0);
    }
}

TEST_P(ImportCliTest, LanguageTwoPrintsSpanishWithTheSameExitCodes)
{
    const struct {
        const char* nome;
        QStringList args;
        QString portugues, espanhol; // in what the program prints, standard output and error together
    } casos[] = {
        {"help",
         {QStringLiteral("--help")},
         QStringLiteral("Importa um arquivo de pesagem de abate"),
         QStringLiteral("Importa un archivo de pesaje de faena")},
        {"no lot",
         {QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--date"),
          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), m_arquivos[0]},
         QStringLiteral("Erro: Informe o lote com --lot N."),
         QStringLiteral("Error: Indique el lote con --lot N.")},
        {"unknown company", lote(QStringLiteral("99"), QStringLiteral("1001")) << m_arquivos[0],
         QStringLiteral("Erro: empresa 99 não cadastrada."), QStringLiteral("Error: empresa 99 no registrada.")},
        {"missing file", lote(QStringLiteral("1"), QStringLiteral("1001")) << m_dir.filePath(QStringLiteral("x.csv")),
         QStringLiteral("Arquivo não encontrado!"), QStringLiteral("¡Archivo no encontrado!")},
        {"preview", lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--dry-run") << m_arquivos[0],
         QStringLiteral("Prévia da importação: nada foi gravado."),
         QStringLiteral("Vista previa de la importación: no se grabó nada.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida pt = rodar(c.args);
        const Saida es = rodar(QStringList{QStringLiteral("--language"), QStringLiteral("2")} + c.args);
        EXPECT_EQ(es.codigo, pt.codigo);
        const QString textoPt = pt.out + pt.err;
        const QString textoEs = es.out + es.err;
        EXPECT_TRUE(textoPt.contains(c.portugues)) << qPrintable(textoPt);
        EXPECT_TRUE(textoEs.contains(c.espanhol)) << qPrintable(textoEs);
        EXPECT_FALSE(textoEs.contains(c.portugues)) << qPrintable(textoEs);
    }
    EXPECT_EQ(pesagens(1001), 0);
}

// A named pipe with no writer would keep the program waiting on its open for ever; a socket or a
// device is no file a scale wrote. Each is refused before it is opened.
TEST_P(ImportCliTest, WhatIsNotARegularFileIsRefusedAtOnce)
{
    const QString fifo = m_dir.filePath(QStringLiteral("pipe.csv"));
    ASSERT_TRUE(test::makeNamedPipe(fifo)) << std::strerror(errno);
    const QString soquete = m_dir.filePath(QStringLiteral("sock.csv"));
    const test::ListeningSocket escuta(soquete);
    ASSERT_TRUE(escuta.ok()) << qPrintable(escuta.error());

    const struct {
        const char* nome;
        QString caminho;
        bool simular;
    } casos[] = {
        {"named pipe", fifo, false},
        {"named pipe, preview", fifo, true},
        {"socket", soquete, false},
        {"device", QStringLiteral("/dev/zero"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList args = lote(QStringLiteral("1"), QStringLiteral("1001"));
        if (c.simular)
            args << QStringLiteral("--dry-run");
        const Saida s = rodar(args << c.caminho, 15000);
        EXPECT_EQ(s.codigo, 1) << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QStringLiteral("não é um arquivo comum"))) << qPrintable(s.err);
        EXPECT_TRUE(s.err.contains(QDir::toNativeSeparators(c.caminho))) << qPrintable(s.err);
        EXPECT_EQ(pesagens(1001), 0);
    }

    const Saida en = rodar(QStringList{QStringLiteral("--language"), QStringLiteral("3")}
                               << lote(QStringLiteral("1"), QStringLiteral("1001")) << fifo,
                           15000);
    EXPECT_EQ(en.codigo, 1);
    EXPECT_TRUE(en.err.contains(QStringLiteral("is not a regular file"))) << qPrintable(en.err);
}

// An escape sequence in a code field would clear or retitle the terminal of whoever runs the
// import when its refusal is printed; a description in the database the same in the preview.
TEST_P(ImportCliTest, ControlCharactersOfTheFileOrTheDatabaseArePrintedReplaced)
{
    const QString destino = amostraCom(5,
                                       QByteArray("\x1b[2J\x1b[H\x07\x81"
                                                  "1"));
    const Saida importacao = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << destino);
    EXPECT_EQ(importacao.codigo, 1);
    EXPECT_TRUE(importacao.err.contains(QStringLiteral("Atenção! Campo Destino inválido\n")))
        << qPrintable(importacao.err);
    EXPECT_TRUE(importacao.err.contains(QStringLiteral("\\x1b[2J\\x1b[H\\x07\\x81"))) << qPrintable(importacao.err);
    EXPECT_EQ(controles(importacao.err), QString()) << qPrintable(importacao.err);

    const Saida previa
        = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--dry-run") << destino);
    EXPECT_EQ(previa.codigo, 1);
    EXPECT_TRUE(previa.err.contains(QStringLiteral("Linha 1: Atenção! Campo Destino inválido\n")))
        << qPrintable(previa.err);
    EXPECT_TRUE(previa.err.contains(QStringLiteral("\\x1b[2J"))) << qPrintable(previa.err);
    EXPECT_EQ(controles(previa.err + previa.out), QString()) << qPrintable(previa.err);
    EXPECT_EQ(pesagens(1001), 0);

    // The sample's destination 1 is shown in the preview by its description.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.TIPIFICACAO_GADO SET DESCRICAO = '%1[31mVERMELHO%1[0m' || '%2' "
                              "WHERE ID_TIPIFICACAO_GADO = 1")
                   .arg(QChar(0x1b), QStringLiteral("\r")));
    const Saida descricao
        = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << QStringLiteral("--dry-run") << m_arquivos[0]);
    EXPECT_EQ(descricao.codigo, 0) << qPrintable(descricao.err);
    EXPECT_TRUE(descricao.out.contains(QStringLiteral("\\x1b[31mVERMELHO\\x1b[0m\\x0d"))) << qPrintable(descricao.out);
    EXPECT_EQ(controles(descricao.out + descricao.err), QString()) << qPrintable(descricao.out);
    EXPECT_EQ(pesagens(1001), 0);
}

// The embedded database's folder on a file system filled up: the operator reads the screens'
// full-disk sentence, in the language asked for, with the engine's own words after it, and
// nothing is written.
TEST_P(ImportCliTest, AFullDiskIsToldInTheOperatorsWordsAndNothingIsWritten)
{
    if (isPg())
        GTEST_SKIP() << "a full disk is tried on the embedded database, whose folder a test can mount";
    std::string motivo;
    if (!montarDisco(motivo))
        GTEST_SKIP() << motivo << ": the full disk is not tried";
    const auto preparar = [&](qint64 folga) {
        copiarBanco();
        QFile::remove(noDisco(QStringLiteral("enchimento")));
        encher(folga);
    };
    const QString pesagens
        = QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1001");
    const QString marca = QStringLiteral(
        "SELECT COALESCE(PESAGENS_IMPORTADAS, 0) FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1001");
    const QString portugues = QStringLiteral("O disco do banco de dados está cheio e nada foi gravado.");
    const QString motor = QStringLiteral("database or disk is full");

    // Room given back a page at a time until the import fits: the last run that did not fit is
    // the one whose last writes, those of its commit, were refused. Every refused write on the
    // way is told the same and leaves nothing.
    const qint64 pagina = 4096, limite = 1024 * 1024;
    qint64 folgaDoCommit = -1;
    for (qint64 folga = 0; folga <= limite; folga += pagina) {
        SCOPED_TRACE(folga);
        preparar(folga);
        const Saida s = importarNoDisco({});
        if (s.codigo == 0)
            break;
        EXPECT_TRUE(diz(s, portugues, motor)) << qPrintable(s.err);
        EXPECT_EQ(consultarNoDisco(pesagens), 0);
        EXPECT_EQ(consultarNoDisco(marca), 0);
        folgaDoCommit = folga;
    }
    ASSERT_GE(folgaDoCommit, 0) << "the import fitted on the full file system";
    ASSERT_LT(folgaDoCommit, limite) << "the import never fitted";

    preparar(folgaDoCommit);
    const Saida ingles = importarNoDisco({QStringLiteral("--language"), QStringLiteral("3")});
    EXPECT_TRUE(diz(ingles, QStringLiteral("The database disk is full and nothing was saved."), motor))
        << qPrintable(ingles.err);
    EXPECT_FALSE(ingles.err.contains(portugues));
    EXPECT_EQ(consultarNoDisco(pesagens), 0);
    EXPECT_EQ(consultarNoDisco(marca), 0);

    // A database of the previous version (the last step's table of cold weights and its sequence
    // go with its number): the session's first work is to bring it up to date, which the full
    // disk refuses, so the session does not start and says why in the same words.
    const QString versao = QStringLiteral("SELECT MAX(VERSAO) FROM KARVO.SCHEMA_VERSION");
    const double atual = tdb().scalar(versao).toNumber();
    tdb().exec(QStringLiteral("DROP TABLE KARVO_PEC.PESAGEM_FRIA"));
    tdb().exec(QStringLiteral("DELETE FROM KARVO.KARVO_SEQUENCE WHERE SEQUENCE_NAME = 'KARVO_PEC.SQ_PESAGEM_FRIA'"));
    tdb().exec(QStringLiteral("DELETE FROM KARVO.SCHEMA_VERSION WHERE VERSAO = %1").arg(atual));
    preparar(0);
    const Saida sessao = importarNoDisco({});
    EXPECT_TRUE(diz(sessao, portugues, motor)) << qPrintable(sessao.err);
    EXPECT_EQ(consultarNoDisco(versao), atual - 1);
    EXPECT_EQ(consultarNoDisco(pesagens), 0);
}

// A database that takes no writes: embedded, its folder on a file system mounted read-only; on
// the server, a database whose sessions are read-only (their first write, the session's own
// temporary tables, is refused). Both say so in the screens' words, the engine's after them.
TEST_P(ImportCliTest, AReadOnlyDatabaseIsToldInTheOperatorsWords)
{
    Saida s;
    if (isPg()) {
        tdb().exec(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET default_transaction_read_only = "
                                  "on', current_database()); END $$"));
        s = rodar(lote(QStringLiteral("1"), QStringLiteral("1001")) << m_arquivos[0]);
    } else {
        std::string motivo;
        if (!montarDisco(motivo))
            GTEST_SKIP() << motivo << ": the read-only folder is not tried";
        copiarBanco();
        ASSERT_EQ(
            ::mount("tmpfs", QFile::encodeName(m_ponto->path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr),
            0)
            << std::strerror(errno);
        s = importarNoDisco({});
    }
    EXPECT_TRUE(diz(s, QStringLiteral("O banco de dados está aberto só para leitura e não aceita gravações."),
                    isPg() ? QStringLiteral("read-only transaction") : QStringLiteral("readonly database")))
        << qPrintable(s.err);
    EXPECT_EQ(pesagens(1001), 0);
}

KARVO_INSTANTIATE_ENGINES(ImportCliTest);

} // namespace
