#pragma once
// What the benchmarks share: the databases they run on (a fresh demo database and a year of
// slaughter, on SQLite and on the PostgreSQL cluster named by KARVO_BENCH_PG), statements run
// bare (prepared once, values bound by position, nothing else) for the floors every figure is
// printed next to, and a silent message service.

#include "db/database.h"
#include "db/dialect.h"
#include "framework/guard.h"
#include "framework/messages.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace karvo::bench {

enum class Tamanho { Novo, Ano };

// The libpq connection string of the cluster the PostgreSQL runs use; empty: SQLite only.
QString pgBase();

// Statements run as plainly as the engine allows: prepared once per connection, values bound by
// position ("?" in the text), rows read straight off the engine's result.
class Bare {
public:
    explicit Bare(Database& db);
    void exec(const QString& sql, const QVector<QVariant>& values = {});
    // The rows of a SELECT (or of a statement with RETURNING).
    QVector<QVector<QVariant>> rows(const QString& sql, const QVector<QVariant>& values = {});
    QVariant value(const QString& sql, const QVector<QVariant>& values = {});
    void begin(); // a write transaction
    void commit();
    Dialect dialect() const { return m_dialect; }
    // " FOR UPDATE" where the engine locks rows one by one.
    QString forUpdate() const;
    static QVariant date(const QDateTime& d);

private:
    QVector<QVector<QVariant>> run(const QString& sql, const QVector<QVariant>& values);
    Database& m_db;
    Dialect m_dialect;
};

// A database for the benchmarks of one process, on the module's connection object, with the
// operator's session set for a company. The year-sized one is a working copy of a cached database
// (made once by the generator in ano_abate.cpp), so what a run writes never reaches the cache.
class Banco {
public:
    Banco(Dialect dialect, Tamanho tamanho);
    ~Banco();
    Database& db() { return *m_db; }
    Dialect dialect() const { return m_dialect; }
    // Today's lot of a company with its purchase, receipt and schedule of the given heads.
    double novoLote(double empresa, double especie, int cabecas);
    // Weighings of a lot written as the generation writes them, with zero weights.
    void pesagens(double lote, double especie, double empresa, int quantas);
    void setEmpresa(double empresa);
    QString nome() const;

private:
    Dialect m_dialect;
    Tamanho m_tamanho;
    QString m_conexao;
    QString m_pgDatabase;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Database> m_db;
    double m_proximo = 9000000; // ids of what the benchmarks add
};

// The database of one engine and size, made on first use and kept for the process; null (with
// the reason in the state) when that engine is not available.
Banco* banco(benchmark::State& state, Dialect dialect, Tamanho tamanho);
// The database of a benchmark with the operator's session on a company; null when that engine is
// not available (its repetitions are then run empty).
Banco* bancoDaEmpresa(benchmark::State& state, Dialect dialect, Tamanho tamanho, double empresa);
// Drops the working databases; called before the program ends.
void liberarBancos();

// Every message and error is collected instead of shown; any of them spoils the run.
struct Silencio {
    QStringList textos;
    ui::Responder antigo;
    ui::ErrorHandler antigoErro;
    Silencio();
    ~Silencio();
};

using Relogio = std::chrono::steady_clock;
inline double segundosDesde(Relogio::time_point t)
{
    return std::chrono::duration<double>(Relogio::now() - t).count();
}

// Prints a figure next to its floor: both per item, in microseconds, and their ratio.
void comPiso(benchmark::State& state, const QString& nome, double segundos, double segundosPiso, double itens);
// The figures of every benchmark that ran, as one table.
void imprimirTabela();
// With KARVO_BENCH_PERFIL set: the count and mean time of every bare statement, on stderr.
void imprimirPerfil();

// Bound for the benchmarks registered once per engine and size.
const char* nomeMotor(Dialect d);
const char* nomeTamanho(Tamanho t);

} // namespace karvo::bench
