// Start-up, as a workstation starts it: the host program to the weighing screen drawn,
//   BM_Arranque/SQLite   karvo_host --db FOLDER --non-modal --screenshot FILE on a demo database
//   BM_Arranque/PostgreSQL the same on a server database (--pg), when KARVO_BENCH_PG is set
// next to its floor measured in the same repetition: a bare Qt window with one widget, shown,
// drawn into a PNG and closed (bench/janela_nua). Each repetition starts both programs one after
// the other, so the ratio holds on a busy machine.

#include "bench_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

using namespace karvo;
using namespace karvo::bench;

namespace {

// Runs a program to its end; its wall time in seconds, or a negative value when it failed.
double rodar(const QString& programa, const QStringList& args, const QString& instalacao)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The settings the host writes with a new database go to the run's folder, not the user's.
    env.insert(QStringLiteral("KARVO_INSTALACAO"), instalacao);
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e9;
}

void arranque(benchmark::State& state, Dialect dialect)
{
    QTemporaryDir dir;
    QStringList banco;
    if (dialect == Dialect::PostgreSQL) {
        if (pgBase().isEmpty()) {
            state.SkipWithError("KARVO_BENCH_PG is not set");
            for (auto _ : state) {}
            return;
        }
        // A database of its own, made (schema and demo data) by the host's first start.
        const QString nome = QStringLiteral("karvo_bench_arranque");
        QProcess::execute(QStringLiteral("psql"),
                          {pgBase(), QStringLiteral("-qc"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(nome)});
        QProcess::execute(QStringLiteral("psql"),
                          {pgBase(), QStringLiteral("-qc"), QStringLiteral("CREATE DATABASE %1").arg(nome)});
        banco = {QStringLiteral("--pg"), pgBase() + QStringLiteral(" dbname=") + nome};
    } else {
        banco = {QStringLiteral("--db"), dir.filePath(QStringLiteral("banco"))};
    }
    const QString tela = dir.filePath(QStringLiteral("tela.png"));
    const QString instalacao = dir.filePath(QStringLiteral("instalacao.ini"));
    if (rodar(QStringLiteral(KARVO_HOST_PATH), banco + QStringList{QStringLiteral("--init-only")}, instalacao) < 0) {
        state.SkipWithError("the host could not make its database");
        for (auto _ : state) {}
        return;
    }
    const QStringList args = banco + QStringList{QStringLiteral("--non-modal"), QStringLiteral("--screenshot"), tela};
    double total = 0, totalPiso = 0;
    for (auto _ : state) {
        const double s = rodar(QStringLiteral(KARVO_HOST_PATH), args, instalacao);
        const double piso
            = rodar(QStringLiteral(KARVO_JANELA_NUA_PATH), {dir.filePath(QStringLiteral("nua.png"))}, instalacao);
        if (s < 0 || piso < 0) {
            state.SkipWithError("a program did not start or draw its window");
            break;
        }
        state.SetIterationTime(s);
        total += s;
        totalPiso += piso;
    }
    if (state.iterations() > 0 && total > 0)
        comPiso(state, QStringLiteral("BM_Arranque/%1").arg(nomeMotor(dialect)), total, totalPiso,
                double(state.iterations()));
}

const bool registrados = [] {
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        benchmark::RegisterBenchmark(QStringLiteral("BM_Arranque/%1").arg(nomeMotor(d)).toStdString().c_str(),
                                     [d](benchmark::State& s) { arranque(s, d); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10)
            ->UseManualTime();
    return true;
}();

} // namespace
