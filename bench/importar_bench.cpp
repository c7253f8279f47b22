// Weighing file import, each engine beside its floor:
//   BM_Importar/SQLite/N     a generated delimited file of N lines (N/2 animals, one line per
//                            half, every field of company 1's layout imported and mapped; 10,000
//                            and 50,000 lines) read and written into one lot through the import
//                            code the dialog and the command line run;
//   BM_Importar/PostgreSQL/N the same on a server database made afresh on the cluster named by
//                            KARVO_BENCH_PG (a libpq connection string; skipped when unset).
//   BM_DesfazerImportacao/... undoing the import of a 40,000-line file (20,000 animals) as the
//                            weighing screen's button does, on each engine.
// The reported time is the import's (the undo's). The counter piso_ms is the floor measured in
// the same iteration: the same rows inserted with one bare prepared statement in one
// transaction on the same engine (for the undo: the lot's rows deleted by bare prepared statements
// in one transaction); razao is import / floor. Between runs the lot is emptied (imported again),
// outside the measured time; importar_ms is that import, for the undo's cost per weighing beside
// the import's.

#include "db/database.h"
#include "db/errors.h"
#include "db/query.h"
#include "rules/importacao.h"
#include "rules/lote_abate.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace karvo;

constexpr int kAnimais = 5000;
constexpr int kAnimaisDesfazer = 20000;
constexpr double kLote = 9001;
constexpr double kEmpresa = 1;
const QString kSequenciaLote = QStringLiteral("9");

QString pgBase()
{
    return qEnvironmentVariable("KARVO_BENCH_PG");
}

void pgAdmin(const QString& sql)
{
    const QString name = QStringLiteral("karvo_bench_importar_admin");
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setConnectOptions(pgBase());
        if (!admin.open())
            throw Error(admin.lastError().text());
        QSqlQuery q(admin);
        if (!q.exec(sql))
            throw Error(q.lastError().text());
    }
    QSqlDatabase::removeDatabase(name);
}

// The demo, a lot of 5,000 heads for company 1 and the file to import into it.
class Importacao {
public:
    explicit Importacao(Dialect dialect, int animais = kAnimais) : m_animais(animais)
    {
        server::ConnectionSpec spec;
        spec.dialect = dialect;
        if (dialect == Dialect::PostgreSQL) {
            m_pgDatabase
                = QStringLiteral("karvo_bench_importar_%1_%2").arg(QCoreApplication::applicationPid()).arg(animais);
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
            pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
            spec.pgConninfo = pgBase() + QStringLiteral(" dbname=") + m_pgDatabase;
        } else {
            spec.sqliteFolder = m_dir.filePath(QStringLiteral("banco"));
        }
        server::openConnection(spec, kConexao);
        m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        m_db->adoptHandle(kConexao);
        server::migrate(*m_db);
        server::DemoOptions o;
        o.slaughterDate = QDate::currentDate();
        server::seedDemo(*m_db, o);
        server::setUser(*m_db, QStringLiteral("OPERADOR"));
        server::setEmpresa(*m_db, kEmpresa);

        Transaction t(*m_db);
        const QStringList lote = {
            QStringLiteral("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, "
                           "ID_ENTIDADE_PROPRIETARIO, ID_LINHA_PRODUCAO, PRECO_KG) VALUES (9001, 1, 101, 1, 21)"),
            QStringLiteral("INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, "
                           "ID_ENTIDADE_PROPRIETARIO) VALUES (9001, 9001, 101)"),
            QStringLiteral(
                "INSERT INTO KARVO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, "
                "ID_ESPECIE_GADO, QUANTIDADE) VALUES (9001, 9001, 1, %1)")
                .arg(m_animais),
        };
        Query l(*m_db);
        l.add(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, "
                             "SEQUENCIA, DATA, PESAGENS_IMPORTADAS) VALUES (9001, 9001, 1, 9, :DATA, 0)"));
        l.bindDateTime(QStringLiteral("DATA"), QDate::currentDate().startOfDay());
        for (const QString& sql : lote)
            m_db->execDirect(sql);
        l.execSql();
        m_db->execDirect(
            QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, "
                           "ID_CURRAL, QUANTIDADE, QUANTIDADE_MORTO) VALUES (9001, 9001, 1, %1, 0)")
                .arg(m_animais));
        t.commit();
        server::refreshStatistics(*m_db);

        escreverArquivo();
        m_layout = rules::LerLayoutImportacao(*m_db, kEmpresa);
        m_lote = *rules::LerLoteImportacao(*m_db, kLote, kEmpresa);
    }
    ~Importacao()
    {
        m_db.reset();
        server::closeConnection(kConexao);
        if (!m_pgDatabase.isEmpty())
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
    }

    int animais() const { return m_animais; }

    // The import as the command line runs it; the animals written.
    int importar() { return rules::importarArquivo(*m_db, m_layout, m_lote, m_arquivo).animais; }

    // The same rows with one bare prepared statement in one transaction.
    int piso()
    {
        QSqlDatabase c = m_db->connection();
        if (!c.transaction())
            throw Error(c.lastError().text());
        QSqlQuery q(c);
        q.prepare(QStringLiteral(
            "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, CARCACA1, CARCACA2, "
            "PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_QUALIDADE_CARCACA_B, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, "
            "ID_LOTE_ABATE, ID_ESPECIE_GADO, ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, "
            "ID_ENDERECO_ALMOXARIFADO_B, ORIGEM, MODIFICADO, TARA, ID_OCORRENCIA_ABATE, NOME_TERMINAL, ID_IDADE) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'M', 0, 0, NULL, 'BENCH', ?)"));
        for (int i = 0; i < m_animais; ++i) {
            const QVariantList v = {double(800000 + i),
                                    2.0,
                                    double(2 * i + 1),
                                    double(2 * i + 2),
                                    150.5,
                                    149.5,
                                    1.0,
                                    1.0,
                                    1.0,
                                    1.0,
                                    kLote,
                                    1.0,
                                    2.0,
                                    1.0,
                                    1.0,
                                    13.0};
            for (int k = 0; k < v.size(); ++k)
                q.bindValue(k, v.at(k));
            if (!q.exec())
                throw Error(q.lastError().text());
        }
        if (!c.commit())
            throw Error(c.lastError().text());
        return m_animais;
    }

    // Undoes the import as the weighing screen's button does; whether there was one to undo.
    bool desfazer() { return rules::desfazerImportacao(*m_db, kLote); }

    // The same rows deleted by bare prepared statements in one transaction, the server's
    // triggers told (as the undo tells them) that the rows go in bulk.
    void pisoDesfazer()
    {
        QSqlDatabase c = m_db->connection();
        if (!c.transaction())
            throw Error(c.lastError().text());
        if (m_db->dialect() == Dialect::PostgreSQL)
            server::marcarEscritaEmBloco(*m_db);
        for (const char* sql : {"DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = ?",
                                "DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?",
                                "UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 0 WHERE ID_LOTE_ABATE = ?"}) {
            QSqlQuery q(c);
            q.prepare(QLatin1String(sql));
            q.bindValue(0, kLote);
            if (!q.exec())
                throw Error(q.lastError().text());
        }
        if (!c.commit())
            throw Error(c.lastError().text());
    }

    // Empties the lot again for the next run, in bulk as the undo does (row by row, the server's
    // key checks made while the lot was empty read the slaughter records whole for every weighing).
    void esvaziar()
    {
        Transaction t(*m_db);
        server::marcarEscritaEmBloco(*m_db);
        for (const QString& sql :
             {QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 9001"),
              QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 9001"),
              QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET PESAGENS_IMPORTADAS = 0 WHERE ID_LOTE_ABATE = 9001")})
            m_db->execDirect(sql);
        t.commit();
    }

private:
    // Two lines per animal, as a scale that weighs each half writes them; codes and weights vary
    // so that every mapping, age, species rule and weight class is used.
    void escreverArquivo()
    {
        const QString data = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        static const char* const especies[] = {"10", "20", "30", "50"};
        static const char* const idades[] = {"0", "2", "4", "6", "8"};
        QByteArray texto;
        texto.reserve(m_animais * 2 * 64);
        for (int a = 1; a <= m_animais; ++a) {
            for (int meia = 0; meia < 2; ++meia) {
                const double peso = 95 + (a * 37 + meia * 11) % 120 + (a % 100) / 100.0;
                const QStringList campos = {QString::number(a),
                                            data,
                                            kSequenciaLote,
                                            QLatin1String(especies[a % 4]),
                                            QString::number(1 + a % 3),
                                            QString::number(1 + a % 4),
                                            QString::number(1 + a % 3),
                                            QLatin1String(idades[a % 5]),
                                            QString::number(peso, 'f', 2),
                                            QStringLiteral("0"),
                                            a % 7 == 0 ? QStringLiteral("X") : QString()};
                texto += campos.join(QChar(u';')).toLatin1() + "\r\n";
            }
        }
        m_arquivo = m_dir.filePath(QStringLiteral("pesagem.csv"));
        QFile f(m_arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size())
            throw Error(QStringLiteral("não foi possível gravar o arquivo do teste"));
    }

    const int m_animais;
    const QString kConexao = QStringLiteral("karvo_bench_importar_%1").arg(m_animais);
    QTemporaryDir m_dir;
    QString m_pgDatabase;
    QString m_arquivo;
    std::unique_ptr<Database> m_db;
    rules::LayoutImportacao m_layout;
    rules::LoteImportacao m_lote;
};

void importar(benchmark::State& state, Importacao& imp)
{
    double piso = 0;
    int n = 0;
    double total = 0;
    try {
        for (auto _ : state) {
            imp.esvaziar();
            QElapsedTimer t;
            t.start();
            const int animais = imp.importar();
            const double s = t.nsecsElapsed() / 1e9;
            state.SetIterationTime(s);
            total += s;
            imp.esvaziar();
            QElapsedTimer f;
            f.start();
            imp.piso();
            piso += f.nsecsElapsed() / 1e9;
            ++n;
            if (animais != imp.animais()) {
                state.SkipWithError("not every animal was written");
                break;
            }
        }
        imp.esvaziar();
    } catch (const Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    if (n > 0) {
        state.counters["piso_ms"] = piso / n * 1000;
        state.counters["razao"] = total / piso;
    }
    state.SetItemsProcessed(state.iterations() * imp.animais());
    state.counters["linhas_s"] = benchmark::Counter(2.0 * imp.animais() * n / total);
}

// A 10,000- and a 50,000-line file: the import's cost per line must not grow with the file.
void BM_Importar_SQLite(benchmark::State& state)
{
    Importacao imp(Dialect::SQLite, int(state.range(0)) / 2);
    importar(state, imp);
}
BENCHMARK(BM_Importar_SQLite)
    ->Name("BM_Importar/SQLite")
    ->Arg(2 * kAnimais)
    ->Arg(10 * kAnimais)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

void BM_Importar_PostgreSQL(benchmark::State& state)
{
    if (pgBase().isEmpty()) {
        state.SkipWithError("KARVO_BENCH_PG is not set");
        for (auto _ : state) {}
        return;
    }
    Importacao imp(Dialect::PostgreSQL, int(state.range(0)) / 2);
    importar(state, imp);
}
BENCHMARK(BM_Importar_PostgreSQL)
    ->Name("BM_Importar/PostgreSQL")
    ->Arg(2 * kAnimais)
    ->Arg(10 * kAnimais)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

void desfazer(benchmark::State& state, Importacao& imp)
{
    double piso = 0;
    double importacao = 0;
    double total = 0;
    int n = 0;
    try {
        for (auto _ : state) {
            imp.esvaziar();
            QElapsedTimer i;
            i.start();
            if (imp.importar() != kAnimaisDesfazer) {
                state.SkipWithError("not every animal was written");
                break;
            }
            importacao += i.nsecsElapsed() / 1e9;
            QElapsedTimer t;
            t.start();
            const bool desfeita = imp.desfazer();
            const double s = t.nsecsElapsed() / 1e9;
            state.SetIterationTime(s);
            total += s;
            if (!desfeita) {
                state.SkipWithError("the import was not undone");
                break;
            }
            imp.importar();
            QElapsedTimer f;
            f.start();
            imp.pisoDesfazer();
            piso += f.nsecsElapsed() / 1e9;
            ++n;
        }
        imp.esvaziar();
    } catch (const Error& e) {
        state.SkipWithError(e.message().toStdString().c_str());
        return;
    }
    if (n > 0) {
        state.counters["piso_ms"] = piso / n * 1000;
        state.counters["razao"] = total / piso;
        state.counters["importar_ms"] = importacao / n * 1000;
    }
    state.SetItemsProcessed(state.iterations() * kAnimaisDesfazer);
}

void BM_DesfazerImportacao_SQLite(benchmark::State& state)
{
    static Importacao imp(Dialect::SQLite, kAnimaisDesfazer);
    desfazer(state, imp);
}
BENCHMARK(BM_DesfazerImportacao_SQLite)
    ->Name("BM_DesfazerImportacao/SQLite")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

void BM_DesfazerImportacao_PostgreSQL(benchmark::State& state)
{
    if (pgBase().isEmpty()) {
        state.SkipWithError("KARVO_BENCH_PG is not set");
        for (auto _ : state) {}
        return;
    }
    static Importacao imp(Dialect::PostgreSQL, kAnimaisDesfazer);
    desfazer(state, imp);
}
BENCHMARK(BM_DesfazerImportacao_PostgreSQL)
    ->Name("BM_DesfazerImportacao/PostgreSQL")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

} // namespace
