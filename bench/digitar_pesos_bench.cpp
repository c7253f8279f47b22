// Typing weights on the weighing screen of a lot of 1,000 weighings, in a database that holds a
// year of slaughter (about 255,000 weighings and their slaughter records):
//   BM_DigitarPesos/SQLite       per row: both half weights typed into the list and the row left,
//                                which classifies it, writes it and refreshes the lot's totals;
//   BM_DigitarPesos/PostgreSQL   the same on a server database, made afresh on the cluster named by
//                                KARVO_BENCH_PG (a libpq connection string; skipped when unset).
// The year of data is made once per engine, outside the measured time.

#include "db/database.h"
#include "db/errors.h"
#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "server/classification.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "weighing/carcaca_pesagem.h"
#include "framework/numedit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvo;

namespace {

constexpr int kLotesNoAno = 364;
constexpr int kPesagensPorLote = 700;
constexpr int kPesagensNoLote = 1000;
constexpr double kLoteDigitado = 1003; // company 1, today

QString pgBase()
{
    return qEnvironmentVariable("KARVO_BENCH_PG");
}

// Creates or drops the server database the benchmark runs on.
void pgAdmin(const QString& sql)
{
    const QString name = QStringLiteral("karvo_bench_admin");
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

class AnoDeAbate {
public:
    explicit AnoDeAbate(Dialect dialect)
    {
        server::ConnectionSpec spec;
        spec.dialect = dialect;
        if (dialect == Dialect::PostgreSQL) {
            m_pgDatabase = QStringLiteral("karvo_bench_ano_%1").arg(QCoreApplication::applicationPid());
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
            pgAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_pgDatabase));
            spec.pgConninfo = pgBase() + QStringLiteral(" dbname=") + m_pgDatabase;
        } else {
            spec.sqliteFolder = m_dir.path();
        }
        server::openConnection(spec, kConexao);
        m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        m_db->adoptHandle(kConexao);
        server::migrate(*m_db);
        server::DemoOptions o;
        o.slaughterDate = QDate::currentDate();
        server::seedDemo(*m_db, o);
        server::setUser(*m_db, QStringLiteral("OPERADOR"));
        server::setEmpresa(*m_db, 1);
        server::setScreenRights(*m_db, Value(0.0), Value(0.0), Value(0.0));
        const double classe = server::classify(*m_db, 1, 0.01, 1).toNumber();

        Transaction t(*m_db);
        double id = 100000;
        auto pesagens = [&](double lote, int n) {
            for (int i = 1; i <= n; ++i) {
                Query q(*m_db);
                q.add(QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2,"));
                q.add(QStringLiteral(" PESO1, PESO2, ID_ESPECIE_GADO, ID_CLASSIFICACAO_PESAGEM, ID_QUALIDADE_CARCACA,"));
                q.add(QStringLiteral(" ID_TIPIFICACAO_GADO, ORIGEM, MODIFICADO)"));
                q.add(QStringLiteral(" VALUES (:ID, :LOTE, :C1, :C2, 0, 0, 1, :CLASSE, 1, 1, 'M', 0)"));
                q.bindNumber(QStringLiteral("ID"), ++id);
                q.bindNumber(QStringLiteral("LOTE"), lote);
                q.bindNumber(QStringLiteral("C1"), 2 * i - 1);
                q.bindNumber(QStringLiteral("C2"), 2 * i);
                q.bindNumber(QStringLiteral("CLASSE"), classe);
                q.execSql();
            }
        };
        for (int d = 1; d <= kLotesNoAno; ++d) {
            Query l(*m_db);
            l.add(QStringLiteral("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, NUMERO_LOTE, SEQUENCIA, DATA)"));
            l.add(QStringLiteral(" VALUES (:ID, 501, 1, 1, :DATA)"));
            l.bindNumber(QStringLiteral("ID"), 5000 + d);
            l.bindDateTime(QStringLiteral("DATA"), QDate::currentDate().addDays(-d).startOfDay());
            l.execSql();
            pesagens(5000 + d, kPesagensPorLote);
        }
        pesagens(kLoteDigitado, kPesagensNoLote);
        t.commit();
    }
    ~AnoDeAbate()
    {
        m_db.reset();
        server::closeConnection(kConexao);
        if (!m_pgDatabase.isEmpty())
            pgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_pgDatabase));
    }
    Database& db() { return *m_db; }

private:
    const QString kConexao = QStringLiteral("karvo_bench_ano");
    QTemporaryDir m_dir;
    QString m_pgDatabase;
    std::unique_ptr<Database> m_db;
};

void digitarPesos(benchmark::State& state, AnoDeAbate& ano)
{
    QStringList mensagens;
    const ui::Responder antigo = ui::setResponder([&](const ui::MessageRecord& m) {
        mensagens << m.text;
        return ui::Answer::Ok;
    });
    TF_CarcacaPesagem tela(ano.db());
    tela.show();
    QApplication::processEvents();
    tela.NumEdit1->setValue(kLoteDigitado);
    tela.B_Localiza->runHandler();
    if (tela.MainTable->recordCount() != kPesagensNoLote)
        state.SkipWithError("the lot is not listed whole");
    int linha = 0;
    int passada = 0;
    for (auto _ : state) {
        const int proxima = (linha + 1) % kPesagensNoLote;
        // Each pass over the lot types other weights, so every row left is really written.
        const QString peso1 = QStringLiteral("%1,5").arg(150 + passada % 50);
        const QString peso2 = QStringLiteral("%1,5").arg(149 + passada % 50);
        tela.DS_MainTable->setData(tela.DS_MainTable->index(linha, 2), peso1);
        tela.DS_MainTable->setData(tela.DS_MainTable->index(linha, 4), peso2);
        if (proxima == 0)
            ++passada;
        tela.DS_MainTable->setCurrentRow(proxima); // leaving the row posts it
        linha = proxima;
    }
    state.SetItemsProcessed(state.iterations());
    ui::setResponder(antigo);
    if (!mensagens.isEmpty())
        state.SkipWithError(mensagens.first().toStdString().c_str());
    tela.close();
}

void BM_DigitarPesos_SQLite(benchmark::State& state)
{
    static AnoDeAbate ano(Dialect::SQLite); // made once: a year of slaughter is slow to write
    digitarPesos(state, ano);
}
BENCHMARK(BM_DigitarPesos_SQLite)
    ->Name("BM_DigitarPesos/SQLite")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500)
    ->UseRealTime();

void BM_DigitarPesos_PostgreSQL(benchmark::State& state)
{
    if (pgBase().isEmpty()) {
        state.SkipWithError("KARVO_BENCH_PG is not set");
        for (auto _ : state) {
        }
        return;
    }
    static AnoDeAbate ano(Dialect::PostgreSQL);
    digitarPesos(state, ano);
}
BENCHMARK(BM_DigitarPesos_PostgreSQL)
    ->Name("BM_DigitarPesos/PostgreSQL")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500)
    ->UseRealTime();

} // namespace
