// Weighing file import without a window: reading the file, the line checks and fields, the code
// mapping, the reclassifications, the head counts, and the run that writes everything or nothing.
// The demo's layouts are used: company 1 reads delimited lines with both halves into lot 1001
// (20 heads), company 2 fixed-width lines with one half each into lot 1006 (12 heads, count
// checked).

#include "db/errors.h"
#include "db/query.h"
#include "rules/importacao.h"
#include "rules/lote_abate.h"
#include "session/core/karvo_routines.h"
#include "special_files.h"
#include "testdb.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <unistd.h>

using namespace karvo;
using namespace karvo::rules;
using karvo::test::EngineTest;

namespace {

// The CSV and fixed-width lots start with no weighings, which the tests rely on when they expect
// half numbers from 1. Lot 1002 already has some and serves the check of the remaining heads.
constexpr double kLoteCsv = 1001, kLotePesado = 1002, kLoteFixo = 1006;

// The demo lots are dated on the current day, and a line with another date is refused, so the
// lines take their date from the clock.
QString hoje()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A line of company 1's delimited layout: sequence;date;lot;species;destination;typification;
// quality;age;weight A;weight B;selected.
struct Csv {
    // The defaults make up a line that lot 1001 accepts, so a test sets just the fields it is
    // about.
    QString seq = QStringLiteral("1");
    QString data = hoje();
    // The lot's number as the file writes it, not its id: lot 1001 is "1" and lot 1002 is "2".
    QString lote = QStringLiteral("1");
    // Codes here are the supplier's and are mapped to the system's ids on import: 10 becomes
    // species 1, 20 becomes 2 and 30 becomes 3.
    QString especie = QStringLiteral("10"); // BOI
    QString destino = QStringLiteral("1");
    QString tipificacao = QStringLiteral("2");
    QString qualidade = QStringLiteral("1");
    QString idade = QStringLiteral("4"); // age 13: 4 DENTES, up to 36 months
    // One weight has a decimal point and the other a comma, so an ordinary line tries both.
    QString peso1 = QStringLiteral("120.50");
    QString peso2 = QStringLiteral("119,25");
    QString selecionado;
    QString linha() const
    {
        // The order must match the column numbers of company 1's layout. An empty selecionado
        // still leaves the last semicolon, which keeps the count at the 11 fields the layout asks
        // for.
        return QStringList{seq, data, lote, especie, destino, tipificacao, qualidade, idade, peso1, peso2, selecionado}
            .join(QChar(u';'));
    }
};

// A line of company 2's fixed-width layout: one half of an animal.
QString fixa(const QString& seq, const QString& peso, const QString& especie = QStringLiteral("101"))
{
    // The widths are 4 for the sequence, 10 for the date, 3 for the lot, 3 for the species, four
    // pairs and 8 for the weight: 36 in total, the layout's last imported character. Zeros fill on
    // the left, so "120,00" becomes "00120,00". A value longer than its width is not cut and would
    // shift what follows it.
    return seq.rightJustified(4, QChar(u'0')) + hoje() + QStringLiteral("001") + especie + QStringLiteral("11")
        + QStringLiteral("  ") + QStringLiteral("31") + QStringLiteral("44") + peso.rightJustified(8, QChar(u'0'));
}

// Runs imports against the seeded demo and reads the result back from the tables. importar lets a
// refusal through as an exception; falha expects one, returns its message and checks that the lot
// was left as it was, so a test can go on to import into the same lot.
class ImportTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the seeding already works through db().
        EngineTest::SetUp();
        test::seedDemoSession(db());
    }

    LoteImportacao lote(double id, double empresa)
    {
        const auto l = LerLoteImportacao(db(), id, empresa);
        // ASSERT macros cannot be used in a function that returns a value, so a lot that is not
        // found is recorded as a failure and an empty one is returned in its place.
        EXPECT_TRUE(l.has_value());
        return l.value_or(LoteImportacao{});
    }

    ResultadoImportacao importar(double idLote, double empresa, const QStringList& linhas,
                                 ProgressoImportacao* progresso = nullptr)
    {
        // Layout and lot are read again on every call, so changes a test makes by SQL take effect
        // in the next run, and a run knows the lot as it was before its first line.
        ImportacaoPesagem run(db(), LerLayoutImportacao(db(), empresa), lote(idLote, empresa));
        return run.importar(linhas, progresso);
    }

    // The message of a run that must fail, checking that it left the lot as it was.
    QString falha(double idLote, double empresa, const QStringList& linhas, ProgressoImportacao* progresso = nullptr)
    {
        // Taken before the run because lot 1002 starts with weighings; comparing with zero would
        // not work there.
        const double antes = pesagens(idLote);
        QString msg;
        try {
            importar(idLote, empresa, linhas, progresso);
            // ADD_FAILURE does not leave the function, so the state of the lot is still checked
            // when a run wrongly succeeds.
            ADD_FAILURE() << "the run did not fail";
        } catch (const Error& e) {
            msg = e.message();
        }
        EXPECT_EQ(pesagens(idLote), antes);
        // Compared with the number of weighings on purpose: one slaughter record belongs to each
        // weighing, so the two counts have to stay equal.
        EXPECT_EQ(registros(idLote), antes);
        EXPECT_EQ(importado(idLote), 0);
        return msg;
    }

    double pesagens(double idLote)
    {
        return tdb()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(idLote))
            .toNumber();
    }
    double registros(double idLote)
    {
        return tdb()
            .scalar(
                QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = %1").arg(idLote))
            .toNumber();
    }
    double importado(double idLote)
    {
        // A lot never imported may have NULL in the mark, which counts here as 0.
        return tdb()
            .scalar(QStringLiteral("SELECT COALESCE(PESAGENS_IMPORTADAS, 0) FROM KARVO_PEC.LOTE_ABATE "
                                   "WHERE ID_LOTE_ABATE = %1")
                        .arg(idLote))
            .toNumber();
    }

    // The stored weighings of a lot by half number: CARCACA1, CARCACA2, PESO1, PESO2, species,
    // class, age, destination (A and B), quality (A and B), addresses (A and B), origin, tare.
    struct Linha {
        // Indexed by column position in the SELECT of gravadas: 4 is the species, 5 the class, 6
        // the age, 11 and 12 the addresses, 15 the typification. Inserting a column in the middle
        // would shift the numbers used across the tests, so new ones belong at the end.
        QVector<Value> v;
        // For numeric columns. Text and null are asked of v itself, as with the origin and the
        // addresses.
        double n(int i) const { return v.at(i).toNumber(); }
    };
    // Sorted by the first half, and since halves are handed out in the order animals first appear
    // in the file, row i belongs to the file's animal i.
    QVector<Linha> gravadas(double idLote)
    {
        Query q(db());
        q.setSql(QStringLiteral(
            "SELECT CARCACA1, CARCACA2, PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_IDADE, "
            "ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, "
            "ID_ENDERECO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO_B, ORIGEM, TARA, ID_TIPIFICACAO_CARCACA "
            "FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :L ORDER BY CARCACA1"));
        q.bindNumber(QStringLiteral("L"), idLote);
        q.open();
        QVector<Linha> r;
        for (q.first(); !q.eof(); q.next()) {
            Linha l;
            // The values are copied out of the query, so the rows outlive it and a test can
            // compare them in any order.
            for (int i = 0; i < q.fieldCount(); ++i)
                l.v.append(q.value(i));
            r.append(l);
        }
        return r;
    }

    // Looks the weight class up in the table on its own, so the class chosen by the import is
    // compared with a second answer. Both ends of a range belong to it, inactive classes are left
    // out, and -1 means that no range holds the weight.
    double classe(double especie, double empresa, double peso)
    {
        Query q(db());
        q.setSql(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM WHERE "
                                "ID_ESPECIE_GADO = :E AND CODIGO_EMPRESA = :C AND ATIVO = 1 AND "
                                ":P BETWEEN PESO_INICIAL AND PESO_FINAL"));
        q.bindNumber(QStringLiteral("E"), especie);
        q.bindNumber(QStringLiteral("C"), empresa);
        q.bindNumber(QStringLiteral("P"), peso);
        q.open();
        return q.isEmpty() ? -1 : q.value(0).toNumber();
    }

    // Writes the bytes as given, with no text conversion, so a test controls the encoding and the
    // line ends. The file is closed when f goes out of scope, before the caller opens the path;
    // reusing a name replaces the earlier content.
    QString arquivo(const QByteArray& bytes, const QString& nome = QStringLiteral("pesagem.txt"))
    {
        const QString caminho = m_dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return caminho;
    }

    // A new folder for each test, deleted with its files when the fixture is destroyed.
    QTemporaryDir m_dir;
};

// ---- the file ----

TEST(ImportFile, DecodesByByteOrderMarkOrWindows1252AndSplitsEveryLineEnd)
{
    // Brings together the three line ends, an empty line and a line of blanks. \r\n has to count
    // as one end, or an extra empty line would follow the first; \n\n must give one empty line.
    const QString texto = QStringLiteral("Ação;€1\r\nlinha 2\rlinha 3\n\n \t \nfim");
    const QStringList esperado
        = {QStringLiteral("Ação;€1"), QStringLiteral("linha 2"), QStringLiteral("linha 3"), QString(),
           QStringLiteral(" \t "),    QStringLiteral("fim")};
    // QStringEncoder writes no byte order mark by default, so the mark is put in front by hand.
    auto com = [&](QStringConverter::Encoding e, const QByteArray& bom) -> QByteArray {
        QStringEncoder enc(e);
        return bom + QByteArray(enc.encode(texto));
    };
    // The literal is cut after \x80 because a hex escape takes every hex digit that follows and
    // would swallow the 1. The byte 0x80 is the euro sign in Windows-1252 but a control character
    // in Latin-1, so it tells the two apart.
    const QByteArray cp1252 = QByteArrayLiteral("A\xE7\xE3o;\x80"
                                                "1\r\nlinha 2\rlinha 3\n\n \t \nfim");
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 with BOM", com(QStringConverter::Utf8, QByteArrayLiteral("\xEF\xBB\xBF"))},
        {"UTF-16 LE with BOM", com(QStringConverter::Utf16LE, QByteArrayLiteral("\xFF\xFE"))},
        {"UTF-16 BE with BOM", com(QStringConverter::Utf16BE, QByteArrayLiteral("\xFE\xFF"))},
        {"Windows-1252", cp1252},
        {"final line end adds no line", QByteArray(cp1252 + "\r\n")},
    };
    // All five inputs must give the same six lines. The last one ends in \r\n, which closes "fim"
    // and must not add an empty seventh line.
    for (const auto& c : casos)
        EXPECT_EQ(dividirLinhas(decodificarArquivo(c.bytes)), esperado) << c.nome;
    // Control characters count as blank too, not just spaces and tabs.
    EXPECT_TRUE(linhaEmBranco(QStringLiteral(" \t\x01 ")));
    EXPECT_FALSE(linhaEmBranco(QStringLiteral(" x ")));
}

TEST(ImportFile, LineChecksAndFieldsCutAsTheLayoutSays)
{
    EXPECT_NO_THROW(ValidarLinhaCSV(QStringLiteral("a;b;c"), 3));
    try {
        ValidarLinhaCSV(QStringLiteral("a;b;c"), 4);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Arquivo CSV inválido! Esperado 4, localizado 3 campos."));
    }
    try {
        ValidarLinhaFixa(QStringLiteral("12345"), 6);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Atenção! Arquivo inválido! Esperado 6, localizado 5 colunas na linha."));
    }
    // The fixed-width length is a minimum: 7 characters pass where 6 are needed, since anything
    // after the last imported position is not read.
    EXPECT_NO_THROW(ValidarLinhaFixa(QStringLiteral("1234567"), 6));

    // Columns count from 1. Quotes have no meaning, so a semicolon between them still splits the
    // field; spaces are kept, and a column past the end gives an empty text instead of an error.
    const struct {
        QString linha;
        int coluna;
        QString esperado;
    } csv[] = {
        {QStringLiteral("a;b;c"), 3, QStringLiteral("c")},
        {QStringLiteral("a;b;"), 3, QString()},
        {QStringLiteral("\"x;y\";z"), 1, QStringLiteral("\"x")},
        {QStringLiteral(" a ;b"), 1, QStringLiteral(" a ")},
        {QStringLiteral("a;b"), 5, QString()},
    };
    for (const auto& c : csv)
        EXPECT_EQ(ExtrairCampoCSV(c.linha, c.coluna), c.esperado) << qPrintable(c.linha);
    // Both positions count from 1 and are included: 5 to 10 of "1234 678 0123" is the blank, 678,
    // a blank and the 0, six characters.
    EXPECT_EQ(ExtrairCampoFixo(QStringLiteral("1234 678 0123"), 5, 10), QStringLiteral(" 678 0"));
    EXPECT_EQ(ExtrairCampoFixo(QStringLiteral("1234567"), 7, 7), QStringLiteral("7"));
}

// Files that cannot be weighing files are refused before anything is read from them or written.
TEST_P(ImportTest, RefusesWhatIsNotAWeighingFile)
{
    const QString pasta = m_dir.filePath(QStringLiteral("pasta"));
    QDir().mkpath(pasta);
    const QString grande = m_dir.filePath(QStringLiteral("grande.txt"));
    {
        // The inner block closes the file before the import opens it.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte over the limit, so the check is tried right at its edge.
        ASSERT_TRUE(f.resize(kTamanhoMaximoArquivo + 1)); // sparse: nothing is really written
    }
    // The content is a good line, so the permission is the one thing that can get this file
    // refused.
    const QString semLeitura = arquivo(Csv{}.linha().toUtf8(), QStringLiteral("sem_leitura.txt"));
    QFile::setPermissions(semLeitura, QFileDevice::WriteOwner);
    // A listening socket where the file should be (a named pipe, which would block the test
    // itself before the check, is tried through the program with a time limit).
    const QString soquete = m_dir.filePath(QStringLiteral("sock.txt"));
    // A named object, so that the socket stays in place until the loop has tried it.
    const test::ListeningSocket escuta(soquete);
    ASSERT_TRUE(escuta.ok()) << qPrintable(escuta.error());

    // Each entry pairs a path with a piece of the message it must get. The text with NUL bytes is
    // built with its length, 9, because the constructor would otherwise stop at the first NUL. The
    // encoding cases have a UTF-16 file with half a unit at its end, a surrogate without its
    // partner, and a UTF-8 lead byte without its second byte.
    const struct {
        const char* nome;
        QString caminho;
        QString mensagem;
    } casos[] = {
        {"no name", QStringLiteral("  "), QStringLiteral("Arquivo não selecionado!")},
        {"missing", m_dir.filePath(QStringLiteral("nao_existe.txt")), QStringLiteral("Arquivo não encontrado!")},
        {"folder", pasta, QStringLiteral("é uma pasta")},
        {"too large", grande, QStringLiteral("um arquivo de pesagem pode ter até 64 MB")},
        {"NUL bytes", arquivo(QByteArray("1;2;3\0\0\x01\x02", 9), QStringLiteral("bin.txt")),
         QStringLiteral("não é um arquivo de texto")},
        {"odd UTF-16",
         arquivo(QByteArrayLiteral("\xFF\xFE"
                                   "1\0;\0"
                                   "2"),
                 QStringLiteral("u16.txt")),
         QStringLiteral("não é um arquivo de texto")},
        {"lone surrogate",
         arquivo(QByteArrayLiteral("\xFF\xFE"
                                   "1\0\x00\xD8"
                                   "2\0"),
                 QStringLiteral("sur.txt")),
         QStringLiteral("não é um arquivo de texto")},
        {"bad UTF-8",
         arquivo(QByteArrayLiteral("\xEF\xBB\xBF"
                                   "1;\xC3\x28;2"),
                 QStringLiteral("u8.txt")),
         QStringLiteral("não é um arquivo de texto")},
        {"1 MB line", arquivo(Csv{}.linha().toUtf8() + QByteArray(1024 * 1024, 'x'), QStringLiteral("longa.txt")),
         QStringLiteral("A linha 1 do arquivo")},
        {"no read permission", semLeitura, QStringLiteral("permissão de leitura")},
        {"device", QStringLiteral("/dev/null"), QStringLiteral("/dev/null não é um arquivo comum")},
        {"socket", soquete, QStringLiteral("não é um arquivo comum")},
    };
    for (const auto& c : casos) {
        if (QByteArray(c.nome) == "no read permission" && ::geteuid() == 0)
            continue; // root reads every file
        SCOPED_TRACE(c.nome);
        const LayoutImportacao layout = LerLayoutImportacao(db(), 1);
        try {
            importarArquivo(db(), layout, lote(kLoteCsv, 1), c.caminho);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << qPrintable(e.message());
        }
        // The import throws, while the preview hands the same reason back in mensagem. Both paths
        // are tried because a user may meet either one first.
        const PreviaImportacao previa = previaArquivo(db(), layout, lote(kLoteCsv, 1), c.caminho);
        EXPECT_TRUE(previa.mensagem.contains(c.mensagem)) << qPrintable(previa.mensagem);
        EXPECT_EQ(pesagens(kLoteCsv), 0);
    }
}

// ---- the layout ----

TEST_P(ImportTest, RefusesALayoutThatCannotReadAFile)
{
    // Each statement spoils the demo layout in one way, and empresa says whose layout it was: 1
    // for the delimited, 2 for the fixed-width one. For reversed positions the message has to name
    // both numbers, 28 and 27.
    const struct {
        const char* nome;
        QString sql;
        double empresa;
        QString mensagem;
    } casos[] = {
        {"reversed",
         QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS SET POSICAO_INICIAL = 28, POSICAO_FINAL = 27 "
                        "WHERE NOME_CAMPO = 'Idade' AND ID_IMPORTACAO_CARCACA = 2"),
         2,
         QStringLiteral("Atenção! Campo Idade com posições inválidas no layout de importação: inicial 28, final 27.")},
        {"zero",
         QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS SET POSICAO_INICIAL = 0 "
                        "WHERE NOME_CAMPO = 'Peso 1' AND ID_IMPORTACAO_CARCACA = 2"),
         2,
         QStringLiteral("Atenção! Campo Peso 1 com posições inválidas no layout de importação: inicial 0, final 36.")},
        {"negative csv",
         QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS SET POSICAO_CSV = -2 "
                        "WHERE NOME_CAMPO = 'Destino' AND ID_IMPORTACAO_CARCACA = 1"),
         1, QStringLiteral("Atenção! Campo Destino com posição inválida no layout de importação: -2.")},
        {"no sequence",
         QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS SET IMPORTAR = 0 "
                        "WHERE NOME_CAMPO = 'Sequência Abate' AND ID_IMPORTACAO_CARCACA = 1"),
         1, QStringLiteral("não importa o campo Sequência Abate")},
        {"no field rows",
         QStringLiteral("DELETE FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS WHERE ID_IMPORTACAO_CARCACA = 1"), 1,
         QStringLiteral("não tem campos configurados")},
        {"no layout", QStringLiteral("DELETE FROM KARVO_PEC.IMPORTACAO_CARCACA WHERE CODIGO_EMPRESA = 1"), 1,
         QStringLiteral("não tem layout de importação")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Transaction tx(db()); // each case undone before the next
        // Run before the layout is read; a layout read earlier would still hold the good
        // positions.
        tdb().exec(c.sql);
        const LayoutImportacao layout = LerLayoutImportacao(db(), c.empresa);
        // recusaLayout finds the fault from the layout alone. The import below must give the same
        // reason even though its line is a good one for that company.
        EXPECT_TRUE(recusaLayout(layout).contains(c.mensagem)) << qPrintable(recusaLayout(layout));
        const double idLote = c.empresa == 1 ? kLoteCsv : kLoteFixo;
        const QStringList linhas = c.empresa == 1 ? QStringList{Csv{}.linha()} : QStringList{fixa("1", "120,00")};
        EXPECT_TRUE(falha(idLote, c.empresa, linhas).contains(c.mensagem));
    }
    // Read after the loop, so these figures also show that the cases left nothing behind.
    const LayoutImportacao fixo = LerLayoutImportacao(db(), 2);
    EXPECT_TRUE(fixo.encontrado);
    EXPECT_EQ(fixo.tamanhoMaximoLinhaBloco, 36); // the rows not imported do not count
    EXPECT_EQ(LerLayoutImportacao(db(), 1).quantidadeMaximaCamposCsv, 11);
    // A company without a layout gives an object with encontrado false, not an exception; the
    // refusal comes later, when it is used.
    EXPECT_FALSE(LerLayoutImportacao(db(), 99).encontrado);
}

// ---- the run ----

TEST_P(ImportTest, DelimitedFileWritesOneWeighingPerAnimalAndMarksTheLot)
{
    Csv a;
    Csv b;
    b.seq = QStringLiteral("2");
    b.especie = QStringLiteral("20"); // VACA
    b.destino = QStringLiteral("2");
    b.qualidade = QStringLiteral("3");
    b.peso1 = QStringLiteral("160.10");
    // Leading zero and decimal comma at once: it must be read as 150.3.
    b.peso2 = QStringLiteral("0150,3");
    // The blank line in the middle must be skipped without making an animal or breaking the
    // numbering, so the second animal still gets 3 and 4.
    const QStringList linhas = {a.linha(), QString(), b.linha()};

    // Previewed before the import from the same lines, so that the animals shown can be compared
    // below with the rows stored.
    ImportacaoPesagem previaRun(db(), LerLayoutImportacao(db(), 1), lote(kLoteCsv, 1));
    const PreviaImportacao previa = previaRun.previa(linhas);
    EXPECT_FALSE(previa.falha()) << qPrintable(previa.mensagem);
    EXPECT_EQ(pesagens(kLoteCsv), 0);

    const ResultadoImportacao r = importar(kLoteCsv, 1, linhas);
    EXPECT_EQ(r.animais, 2);
    EXPECT_EQ(r.cabecas, 2);
    // 239.75 for the first animal and 310.4 for the second, 550.15 in all.
    EXPECT_DOUBLE_EQ(r.pesoTotal, 120.5 + 119.25 + 160.1 + 150.3);
    EXPECT_EQ(importado(kLoteCsv), 1);
    EXPECT_EQ(registros(kLoteCsv), 2);

    const QVector<Linha> g = gravadas(kLoteCsv);
    ASSERT_EQ(g.size(), 2);
    // The tare is not in the file; it is read from company 1's parameters, with 0 when none is
    // set, and has to appear in every row.
    const double tara = tdb()
                            .scalar(QStringLiteral("SELECT COALESCE(TARA_PESAGEM_CARCACA, 0) FROM KARVO_PEC.PARAMETROS "
                                                   "WHERE CODIGO_EMPRESA = 1"))
                            .toNumber();
    const struct {
        // Ids after mapping, not the file's codes: species code 20 is stored as 2 and age code 4
        // as 13.
        double c1, c2, p1, p2, especie, idade, destino, qualidade, tipificacao;
    } esperado[] = {{1, 2, 120.5, 119.25, 1, 13, 1, 1, 2}, {3, 4, 160.1, 150.3, 2, 13, 2, 3, 2}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto& e = esperado[i];
        EXPECT_EQ(g[i].n(0), e.c1);
        EXPECT_EQ(g[i].n(1), e.c2);
        EXPECT_DOUBLE_EQ(g[i].n(2), e.p1);
        EXPECT_DOUBLE_EQ(g[i].n(3), e.p2);
        EXPECT_EQ(g[i].n(4), e.especie);
        // The class follows the weight of the whole animal, 239.75 for the first one, not the
        // weight of a half.
        EXPECT_EQ(g[i].n(5), classe(e.especie, 1, e.p1 + e.p2));
        EXPECT_EQ(g[i].n(6), e.idade);
        // The file has one destination and one quality per animal, and each is written to both
        // halves, A and B.
        EXPECT_EQ(g[i].n(7), e.destino);
        EXPECT_EQ(g[i].n(8), e.destino);
        EXPECT_EQ(g[i].n(9), e.qualidade);
        EXPECT_EQ(g[i].n(10), e.qualidade);
        EXPECT_EQ(g[i].n(11), 1); // the layout's default address, on both halves
        EXPECT_EQ(g[i].n(12), 1);
        EXPECT_EQ(g[i].v[13].toText(), QStringLiteral("M"));
        EXPECT_EQ(g[i].n(14), tara);
        EXPECT_EQ(g[i].n(15), e.tipificacao);
        // The preview showed the same animal.
        ASSERT_GT(previa.animais.size(), i);
        // The preview works out numbers, class and mapped species as the import does, so the user
        // sees what would be stored.
        EXPECT_EQ(previa.animais[i].carcaca1, e.c1);
        EXPECT_DOUBLE_EQ(previa.animais[i].pesoTotal(), e.p1 + e.p2);
        EXPECT_EQ(previa.animais[i].idClassificacaoPesagem, g[i].n(5));
        EXPECT_EQ(previa.animais[i].idEspecieGado, e.especie);
    }

    // The lot is imported now: a second run is refused and writes nothing more.
    try {
        // The mark set by the first run has to stop this one. The lines are still good and the lot
        // has heads left, so nothing else would.
        importar(kLoteCsv, 1, linhas);
        ADD_FAILURE() << "imported twice";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("já foram importadas"))) << qPrintable(e.message());
    }
    EXPECT_EQ(pesagens(kLoteCsv), 2);
}

// One half per line: the lines of an animal are joined by their sequence as a number, whatever
// the line ends and blank lines between them; half numbers start at 1 in every run.
TEST_P(ImportTest, FixedWidthLinesOfOneAnimalAreJoinedBySequence)
{
    // This file has 3 animals for a lot of 12 heads, so the check on an equal head count is turned
    // off.
    tdb().exec(QStringLiteral(
        "UPDATE KARVO_PEC.IMPORTACAO_CARCACA SET VALIDAR_QUANTIDADE_CABECAS = 0 WHERE CODIGO_EMPRESA = 2"));
    // Animals keep the order in which they first appear, 12, 7 and 9, not the order of their
    // sequence. Windows, Unix and old Mac line ends are mixed, with an empty line and a line of
    // blanks that must not separate the halves of an animal.
    const QByteArray bytes
        = (fixa("12", "130,40") + "\r\n\r\n" + fixa("012", "131.60") + "\n" + fixa("7", "90,00") + "\r" + " \t \n"
           + fixa("9", "100,00") + "\r\n" + fixa("9", "101,00") + "\n" + fixa("0009", "102,50") + "\n")
              .toLatin1();
    const QString caminho = arquivo(bytes);
    const ResultadoImportacao r = importarArquivo(db(), LerLayoutImportacao(db(), 2), lote(kLoteFixo, 2), caminho);
    EXPECT_EQ(r.animais, 3);
    const QVector<Linha> g = gravadas(kLoteFixo);
    ASSERT_EQ(g.size(), 3);
    // Sequence 7 comes once, so its second half weighs 0. Sequence 9 comes three times: 100 is the
    // first half, 101 the second, and the third line replaces that with 102.5.
    const struct {
        double c1, c2, p1, p2;
    } esperado[] = {{1, 2, 130.4, 131.6}, {3, 4, 90, 0}, {5, 6, 100, 102.5}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g[i].n(0), esperado[i].c1);
        EXPECT_EQ(g[i].n(1), esperado[i].c2);
        EXPECT_DOUBLE_EQ(g[i].n(2), esperado[i].p1);
        EXPECT_DOUBLE_EQ(g[i].n(3), esperado[i].p2);
        // For sequence 9 the class has to come from 202.5, not from the 201 it had before its
        // third line.
        EXPECT_EQ(g[i].n(5), classe(1, 2, esperado[i].p1 + esperado[i].p2)); // by the last total
        EXPECT_EQ(g[i].n(15), 2); // typification from the layout default (not imported)
    }
}

// Each failing line stops the run with its message; nothing is written and the preview names the
// line (blank lines count).
TEST_P(ImportTest, ALineThatFailsStopsTheRunWithItsMessage)
{
    // The outer message and its cause are joined by a carriage return alone, and the comparison is
    // exact about it.
    const QString cr = QStringLiteral("\r");
    // Builds the line of a second animal with one change. The sequence is set before muda runs, so
    // a case can still replace it.
    auto com = [](auto muda) {
        Csv c;
        c.seq = QStringLiteral("2");
        muda(c);
        return c.linha();
    };
    // Codes are compared as text and must come back unchanged in the message, quotes and SQL words
    // included. A semicolon inside a code ends the field, so the quality is read as 1' and the
    // line has 12 fields, which the field count lets through. In a weight a point stands for a
    // comma, so 1.245,50 turns into 1,245,50 and is refused, not read as 1245.5.
    const struct {
        const char* nome;
        QString linha;
        QString mensagem;
    } casos[] = {
        {"unmapped species", com([](Csv& c) { c.especie = QStringLiteral("77"); }),
         QStringLiteral("Atenção! Campo Gênero inválido") + cr
             + QStringLiteral(
                 "Atenção! É necessário Configurar o \"de para\" para o Gênero/Espécie 77 em Fornecedor Integração ")},
        {"unmapped destination", com([](Csv& c) { c.destino = QStringLiteral("12"); }),
         QStringLiteral("Atenção! Campo Destino inválido") + cr
             + QStringLiteral(
                 "Atenção! É necessário Configurar o \"de para\" para o Destino 12 em Fornecedor Integração ")},
        {"statement text in a code", com([](Csv& c) { c.qualidade = QStringLiteral("1' OR '1'='1"); }),
         QStringLiteral("Atenção! Campo Qualidade inválido") + cr
             + QStringLiteral("Atenção! É necessário Configurar o \"de para\" para a Qualidade 1' OR '1'='1 em "
                              "Fornecedor Integração ")},
        {"statement cut at its semicolon",
         com([](Csv& c) { c.qualidade = QStringLiteral("1'; DROP TABLE KARVO_PEC.CARCACA_PESAGEM"); }),
         QStringLiteral("Atenção! Campo Qualidade inválido") + cr
             + QStringLiteral(
                 "Atenção! É necessário Configurar o \"de para\" para a Qualidade 1' em Fornecedor Integração ")},
        {"quoted code", com([](Csv& c) { c.idade = QStringLiteral("\"4\""); }),
         QStringLiteral("Atenção! Campo Idade inválido") + cr
             + QStringLiteral(
                 "Atenção! É necessário Configurar o \"de para\" para a Idade \"4\" em Fornecedor Integração ")},
        {"other lot", com([](Csv& c) { c.lote = QStringLiteral("007"); }),
         QStringLiteral("Atenção! Campo Lote Abate inválido") + cr
             + QStringLiteral("Atenção! O número do lote importado 7 é diferente do Lote selecioando 1")},
        {"lot not a number", com([](Csv& c) { c.lote = QStringLiteral("7A"); }),
         QStringLiteral("Atenção! Campo Lote Abate inválido") + cr},
        {"no lot", com([](Csv& c) { c.lote = QString(); }),
         QStringLiteral("Atenção! Campo Lote Abate inválido") + cr
             + QStringLiteral(
                 "Atenção! Lote de Abate não localizada no arquivo, verifique as configurações de importação")},
        {"other date", com([](Csv& c) { c.data = QStringLiteral("01/01/2020"); }),
         QStringLiteral("Atenção! Campo Data Abate inválido") + cr
             + QStringLiteral(
                 "Atenção! Data Abate Importada 01/01/2020 é diferente da Data de Abate do Lote selecioando ")
             + hoje()},
        {"not a date", com([](Csv& c) { c.data = QStringLiteral("31/02/2020"); }),
         QStringLiteral("Atenção! Campo Data Abate inválido") + cr},
        {"too few fields", QStringLiteral("2;%1;1;10;1;2;1;4;120").arg(hoje()),
         QStringLiteral("Atenção! Arquivo CSV inválido! Esperado 11, localizado 9 campos.")},
        {"thousands dot", com([](Csv& c) { c.peso1 = QStringLiteral("1.245,50"); }), QStringLiteral("1,245,50")},
        {"no sequence", com([](Csv& c) { c.seq = QString(); }), QStringLiteral("não é um valor numérico")},
        // A file's number fields take no thousands separator: 1.001 is no number there, never 1001.
        {"thousands dot in the sequence", com([](Csv& c) { c.seq = QStringLiteral("1.001"); }),
         QStringLiteral("'1.001' não é um valor numérico válido")},
        {"thousands dot in the lot", com([](Csv& c) { c.lote = QStringLiteral("1.001"); }),
         QStringLiteral("Atenção! Campo Lote Abate inválido") + cr
             + QStringLiteral("'1.001' não é um valor numérico válido")},
        {"thousands dot in a code", com([](Csv& c) { c.especie = QStringLiteral("1.010"); }),
         QStringLiteral("Atenção! Campo Gênero inválido") + cr
             + QStringLiteral("Atenção! É necessário Configurar o \"de para\" para o Gênero/Espécie 1.010 em "
                              "Fornecedor Integração ")},
        {"thousands dot in the typification", com([](Csv& c) { c.tipificacao = QStringLiteral("1.002"); }),
         QStringLiteral("Atenção! Campo Tipificação inválido") + cr
             + QStringLiteral("'1.002' não é um valor numérico válido")},
        {"negative weight", com([](Csv& c) { c.peso2 = QStringLiteral("-1"); }),
         QStringLiteral("Operação não permitida! O peso da banda B não pode ser negativo.")},
        {"no weight class", com([](Csv& c) { c.peso1 = QStringLiteral("700"); }),
         QStringLiteral("Classificação Pesagem não cadastrada para a empresa selecionada.")},
    };
    // Supplier codes 1010 and 1002 exist as well: a thousands dot dropped from "1.010" would find one.
    tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.ESPECIE_GADO_INTEGRA (ID_FORNECEDOR_INTEGRACAO, "
                              "ID_ESPECIE_GADO_ORIGEM, ID_ESPECIE_GADO) SELECT ID_FORNECEDOR_INTEGRACAO, 1010, "
                              "ID_ESPECIE_GADO FROM KARVO_PEC.ESPECIE_GADO_INTEGRA WHERE ID_ESPECIE_GADO_ORIGEM = 10"));
    tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.TIPIFICACAO_CARCACA_INTEGRA (ID_FORNECEDOR_INTEGRACAO, "
                              "ID_TIPIFICACAO_CARCACA_ORIGEM, ID_TIPIFICACAO_CARCACA) SELECT ID_FORNECEDOR_INTEGRACAO, "
                              "1002, ID_TIPIFICACAO_CARCACA FROM KARVO_PEC.TIPIFICACAO_CARCACA_INTEGRA "
                              "WHERE ID_TIPIFICACAO_CARCACA_ORIGEM = 2"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList linhas = {Csv{}.linha(), QString(), c.linha};
        const QString msg = falha(kLoteCsv, 1, linhas);
        EXPECT_TRUE(msg.startsWith(c.mensagem) || msg.contains(c.mensagem)) << qPrintable(msg);
        // A new object, so that nothing read by the failed import can reach the preview.
        ImportacaoPesagem run(db(), LerLayoutImportacao(db(), 1), lote(kLoteCsv, 1));
        const PreviaImportacao previa = run.previa(linhas);
        // The texts must be identical, so the user reads the same reason in the preview and in the
        // import.
        EXPECT_EQ(previa.mensagem, msg);
        EXPECT_EQ(previa.linhaFalha, 3);
        EXPECT_EQ(previa.animais.size(), 1); // the animal read before
    }
    // The table must still answer after the case whose code carried a DROP TABLE statement.
    EXPECT_NO_THROW(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM")));

    // A fixed-width line shorter than the layout's last imported character.
    tdb().exec(QStringLiteral(
        "UPDATE KARVO_PEC.IMPORTACAO_CARCACA SET VALIDAR_QUANTIDADE_CABECAS = 0 WHERE CODIGO_EMPRESA = 2"));
    // The second line loses its last three characters, 36 down to 33, which cuts into the weight.
    // It has to be refused, not read as a smaller number.
    EXPECT_EQ(falha(kLoteFixo, 2, {fixa("1", "120,00"), fixa("1", "120,00").left(33)}),
              QStringLiteral("Atenção! Arquivo inválido! Esperado 36, localizado 33 colunas na linha."));
}

TEST_P(ImportTest, HeadCountsOfTheLotLimitTheRun)
{
    // Lot 1002 already has weighings: the first animal past its remaining heads stops the run.
    const double cabecas = 16;
    // The count comes from the table, so the expected message follows the seeded data; the 16
    // heads received are fixed here and in the text.
    const double pesadas = pesagens(kLotePesado);
    ASSERT_GT(pesadas, 0);
    const int restantes = int(cabecas - pesadas);
    QStringList linhas;
    // One animal more than fits. With 6 already weighed, 10 would be left and 11 lines would be
    // sent.
    for (int i = 1; i <= restantes + 1; ++i) {
        Csv c;
        c.seq = QString::number(i);
        c.lote = QStringLiteral("2");
        linhas << c.linha();
    }
    EXPECT_EQ(falha(kLotePesado, 1, linhas),
              QStringLiteral("Operação não permitida! Quantidade de animais informada(%1) ultrapassou a quantidade "
                             "restante do Lote (%2), (Recebidas = 16) - (Pesadas = %3)!")
                  .arg(restantes + 1)
                  .arg(restantes)
                  .arg(pesadas));
    // Without the extra animal the file fills the lot exactly, which is allowed. It also shows
    // that the refused run did not mark the lot as imported.
    linhas.removeLast();
    EXPECT_EQ(importar(kLotePesado, 1, linhas).animais, restantes);

    // Lot 1006 checks that the file brings exactly its 12 heads.
    QStringList onze;
    // Two lines for each sequence, so 22 lines make 11 animals; the check counts animals and not
    // lines.
    for (int i = 1; i <= 11; ++i)
        onze << fixa(QString::number(i), "120,00") << fixa(QString::number(i), "121,00");
    EXPECT_EQ(
        falha(kLoteFixo, 2, onze),
        QStringLiteral(
            "Operação não permitida! Quantidade de animais Importada(11) é diferente da quantidade do Lote (12)"));
    // A single half is enough for the twelfth animal to count as a head.
    onze << fixa("12", "119,00");
    EXPECT_EQ(importar(kLoteFixo, 2, onze).animais, 12);
}

TEST_P(ImportTest, ReclassificationsAtTheirMonthLimits)
{
    // Company 1: a selected animal whose age ends at or before 30 months becomes age 11; female
    // origin species 3 (NOVILHA) above 36 months becomes 2 (VACA), male origin 5 (NOVILHO) 1 (BOI).
    // Ages: 12 ends at 30 months, 13 at 36, 14 at 42.
    ImportacaoPesagem run(db(), LerLayoutImportacao(db(), 1), lote(kLoteCsv, 1));
    // The limit is included: age 12 ends at 30 months and changes at a limit of 30 but not at 29.
    // Age 13 ends at 36 and stays, and so does an animal that is not selected.
    const struct {
        double idade;
        bool selecionado;
        double limite;
        double esperado;
    } idades[] = {{12, true, 30, 11}, {13, true, 30, 13}, {12, false, 30, 12}, {12, true, 29, 12}};
    for (const auto& c : idades)
        EXPECT_EQ(run.ReclassificarIdade(c.idade, 11, c.selecionado, c.limite), c.esperado)
            << c.idade << " " << c.selecionado << " " << c.limite;
    // Here the limit itself does not change the species: age 13 ends at 36 months and stays, age
    // 14 ends at 42 and changes. Species 1 is not one of the two origins, so its age makes no
    // difference.
    const struct {
        double especie, idade, esperado;
    } especies[] = {{3, 13, 3}, {3, 14, 2}, {5, 13, 5}, {5, 14, 1}, {1, 15, 1}};
    for (const auto& c : especies)
        EXPECT_EQ(run.ReclassificarEspecie(c.especie, c.idade, 36, 36, 2, 1), c.esperado)
            << c.especie << " " << c.idade;

    // Through a file: the selected BOI of 30 months gets age 11; a NOVILHA of 42 months is a VACA.
    Csv a;
    // Supplier code 2 is age 12, which ends at 30 months and so falls just inside the limit for
    // selected animals.
    a.idade = QStringLiteral("2");
    a.selecionado = QStringLiteral("X");
    Csv b;
    b.seq = QStringLiteral("2");
    // Code 30 is species 3, and age code 6 becomes age 14, above the 36 months, so the stored
    // species has to be 2.
    b.especie = QStringLiteral("30");
    b.idade = QStringLiteral("6");
    Csv c;
    c.seq = QStringLiteral("3");
    c.idade = QStringLiteral("2");
    c.selecionado = QStringLiteral("x"); // only a capital X marks the animal
    importar(kLoteCsv, 1, {a.linha(), b.linha(), c.linha()});
    const QVector<Linha> g = gravadas(kLoteCsv);
    ASSERT_EQ(g.size(), 3);
    EXPECT_EQ(g[0].n(6), 11);
    EXPECT_EQ(g[1].n(4), 2);
    EXPECT_EQ(g[2].n(6), 12);
}

// A database failure on a later insert leaves nothing of the run (the rows written before it
// included); the drawn ids are spent. The same file then imports whole.
TEST_P(ImportTest, ADatabaseFaultOnALaterInsertLeavesNothing)
{
    // The lot's heads lie in two pens of 10; 100 in each gives 200, enough for the 130 animals
    // below.
    tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 100 WHERE ID_LOTE_ABATE = 1001"));
    // The fault comes from a trigger, so it happens inside the database in the middle of the
    // inserts, where no check on the lines could foresee it. PostgreSQL needs a function for the
    // trigger to call, while SQLite takes the body in the trigger itself.
    if (isPg()) {
        // 239 is the first half of animal 120 (2 x 120 - 1), so the insert fails with 119 animals
        // before it and 10 after.
        tdb().exec(QStringLiteral("CREATE FUNCTION karvo_pec.tg_falha_teste() RETURNS trigger AS $$ BEGIN "
                                  "IF NEW.carcaca1 = 239 THEN RAISE EXCEPTION 'falha de teste na gravação'; END IF; "
                                  "RETURN NEW; END $$ LANGUAGE plpgsql"));
        tdb().exec(QStringLiteral("CREATE TRIGGER tg_falha_teste BEFORE INSERT ON karvo_pec.carcaca_pesagem "
                                  "FOR EACH ROW EXECUTE FUNCTION karvo_pec.tg_falha_teste()"));
    } else {
        tdb().exec(
            QStringLiteral("CREATE TRIGGER KARVO_PEC.TG_FALHA_TESTE BEFORE INSERT ON CARCACA_PESAGEM "
                           "WHEN NEW.CARCACA1 = 239 BEGIN SELECT RAISE(ABORT, 'falha de teste na gravação'); END"));
    }
    QStringList linhas;
    for (int i = 1; i <= 130; ++i) {
        Csv c;
        c.seq = QString::number(i);
        linhas << c.linha();
    }
    // Reading the sequence uses up a value. If this call returns 500, the run spends 130 ids and
    // the next call gives at least 631, which is the 131 tested below. Ids drawn are not returned
    // when the run is undone.
    const double antes = session::ProximoSequencial(db(), QStringLiteral("karvo_pec.sq_carcaca_pesagem"));
    EXPECT_TRUE(falha(kLoteCsv, 1, linhas).contains(QStringLiteral("falha de teste na gravação")));
    const double depois = session::ProximoSequencial(db(), QStringLiteral("karvo_pec.sq_carcaca_pesagem"));
    EXPECT_GE(depois, antes + 131);

    // The trigger must go before the second run, which would otherwise fail at the same animal.
    tdb().exec(isPg() ? QStringLiteral("DROP TRIGGER tg_falha_teste ON karvo_pec.carcaca_pesagem")
                      : QStringLiteral("DROP TRIGGER KARVO_PEC.TG_FALHA_TESTE"));
    EXPECT_EQ(importar(kLoteCsv, 1, linhas).animais, 130);
    EXPECT_EQ(pesagens(kLoteCsv), 130);
    // 130 different first halves, each followed by its own second half, and below a highest half
    // of 260 (2 x 130): the numbers start at 1 and the failed run left no gap in them.
    EXPECT_EQ(tdb()
                  .scalar(QStringLiteral("SELECT COUNT(DISTINCT CARCACA1) FROM KARVO_PEC.CARCACA_PESAGEM "
                                         "WHERE ID_LOTE_ABATE = 1001 AND CARCACA2 = CARCACA1 + 1"))
                  .toNumber(),
              130);
    EXPECT_EQ(
        tdb()
            .scalar(QStringLiteral("SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1001"))
            .toNumber(),
        260);
}

// Without a default address both halves stay unaddressed (null), not at an address 0.
TEST_P(ImportTest, NoDefaultAddressWritesNullAddresses)
{
    tdb().exec(
        QStringLiteral("UPDATE KARVO_PEC.IMPORTACAO_CARCACA SET ID_ENDERECO_PADRAO = NULL WHERE CODIGO_EMPRESA = 1"));
    importar(kLoteCsv, 1, {Csv{}.linha()});
    const QVector<Linha> g = gravadas(kLoteCsv);
    ASSERT_EQ(g.size(), 1);
    // Null is asked of the value itself, so that an address 0 could not pass for no address.
    EXPECT_TRUE(g[0].v[11].isNull());
    EXPECT_TRUE(g[0].v[12].isNull());
}

// Another workstation changes the lot while the file is being read: the checks made again under
// the lot's lock refuse the run with the same messages, and nothing of it is written.
TEST_P(ImportTest, TheLotChangedElsewhereDuringTheRunIsCheckedAgainUnderItsLock)
{
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    Database b(outra);
    b.adoptHandle(outra);
    // No transaction is opened on b, so the statement takes effect at once and the importing
    // connection can see it.
    auto naOutra = [&b](const QString& sql) {
        Query q(b);
        q.setSql(sql);
        q.execSql();
    };
    // Uses the progress callback as a point in the middle of the run: the lot was already read and
    // its first checks passed, but the lock is not yet taken. The action runs in the same thread
    // and ends before the import goes on, so the order is fixed without waiting or sleeping.
    struct NaUltimaLinha : ProgressoImportacao {
        std::function<void()> acao;
        void linhaLida(int feitas, int total) override
        {
            // Fires on the last line, when the whole file has been read against the old state of
            // the lot. Only the second check can notice the change.
            if (feitas == total)
                acao();
        }
    };
    Csv um;
    um.seq = QStringLiteral("9");
    // faz is the change made by the other workstation and desfaz takes it back, so that every case
    // starts from the same lot.
    const struct {
        const char* nome;
        std::function<void()> faz, desfaz;
        QString mensagem;
    } casos[] = {
        {"closed",
         [&] {
             naOutra(QStringLiteral(
                 "UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = CURRENT_TIMESTAMP WHERE ID_LOTE_ABATE = 1001"));
         },
         [&] {
             naOutra(
                 QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = NULL WHERE ID_LOTE_ABATE = 1001"));
         },
         QStringLiteral("Este Lote já está encerrado")},
        {"imported at the other workstation",
         [&] {
             // A complete import on the second connection, inside the callback of the first. Its
             // one animal stays stored until desfazerImportacao removes it.
             ImportacaoPesagem run(b, LerLayoutImportacao(b, 1), lote(kLoteCsv, 1));
             run.importar({um.linha()});
         },
         [&] { rules::desfazerImportacao(b, kLoteCsv); }, QStringLiteral("já foram importadas")},
        {"fewer heads left",
         [&] {
             // Sets both pens of the lot to 1, which makes the 2 heads received in the message,
             // against 3 animals in the file.
             naOutra(
                 QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 1 WHERE ID_LOTE_ABATE = 1001"));
         },
         [&] {
             naOutra(
                 QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 10 WHERE ID_LOTE_ABATE = 1001"));
         },
         QStringLiteral(
             "Operação não permitida! Quantidade de animais informada(3) ultrapassou a quantidade restante do "
             "Lote (2), (Recebidas = 2) - (Pesadas = 0)!")},
    };
    QStringList linhas;
    for (int i = 1; i <= 3; ++i) {
        Csv c;
        c.seq = QString::number(i);
        linhas << c.linha();
    }
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const double antes = pesagens(kLoteCsv);
        NaUltimaLinha progresso;
        progresso.acao = c.faz;
        try {
            // importar reads the lot before its run starts, so the action comes too late for that
            // reading.
            importar(kLoteCsv, 1, linhas, &progresso);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_TRUE(e.message().contains(c.mensagem)) << qPrintable(e.message());
        }
        // The second case adds the other station's weighing and the other two add none; the three
        // animals of the refused run would exceed 1.
        EXPECT_LE(pesagens(kLoteCsv) - antes, 1) << "only the other workstation's weighing";
        c.desfaz();
        // Confirms the undo before the next case, which would otherwise fail for the wrong reason.
        EXPECT_EQ(pesagens(kLoteCsv), 0);
    }
    // With the lot as it was, the same file imports.
    EXPECT_EQ(importar(kLoteCsv, 1, linhas).animais, 3);
}

// The preview reads everything and writes nothing: no weighing, no mark, no sequence value.
TEST_P(ImportTest, PreviewTouchesNothing)
{
    // Draws a value as the starting point. The last check draws again and must get the very next
    // one, so any id taken by the preview in between would show.
    const double antes = session::ProximoSequencial(db(), QStringLiteral("karvo_pec.sq_carcaca_pesagem"));
    ImportacaoPesagem run(db(), LerLayoutImportacao(db(), 1), lote(kLoteCsv, 1));
    Csv b;
    b.seq = QStringLiteral("2");
    const PreviaImportacao previa = run.previa({Csv{}.linha(), b.linha()});
    EXPECT_FALSE(previa.falha());
    EXPECT_EQ(previa.animais.size(), 2);
    // Heads of the lot, not of the file. The two animals previewed are not taken off, so all 20
    // are still shown as remaining.
    EXPECT_EQ(previa.cabecas, 20);
    EXPECT_EQ(previa.restantes(), 20);
    EXPECT_EQ(previa.animais[0].descricaoEspecie, QStringLiteral("BOI"));
    EXPECT_EQ(pesagens(kLoteCsv), 0);
    EXPECT_EQ(importado(kLoteCsv), 0);
    EXPECT_EQ(session::ProximoSequencial(db(), QStringLiteral("karvo_pec.sq_carcaca_pesagem")), antes + 1);
}

// Gives the suite its parameters, one for each engine that engines() returns. The two ImportFile
// tests are plain TESTs without a database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, ImportTest, ::testing::ValuesIn(::karvo::test::engines()), ::karvo::test::engineName);

} // namespace
