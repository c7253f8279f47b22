// The workstation's scale on the weighing screen:
//   BM_BalancaNaTela/<format>          a settled frame written on the loopback line until the
//                                      weight is on the screen's display (budget: 50 ms).
//   BM_CapturarPesos/<engine>/<lot>    per row, with the simulator as the indicator: F5 in Peso1,
//                                      F5 in Peso2, the row left and written, as BM_DigitarPesos
//                                      types it (the same budget).
// Every repetition weighs a weight no earlier one did, so every row left is really written; the
// time waiting for the simulator to send the new weight is not counted.

#include "bench_support.h"

#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/numedit.h"
#include "rules/scale_frames.h"
#include "scale/peso_balanca.h"
#include "scale/scale_connection.h"
#include "server/demo.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

using namespace karvo;
using namespace karvo::bench;

namespace {


// Polls pronto while running the event loop in slices of up to 5 ms, because sockets and screens
// here only move when events are processed. The condition is tested before the clock, so one that
// already holds returns true at once; after ms milliseconds the answer is false.
bool esperar(const std::function<bool()>& pronto, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!pronto()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Plays the indicator itself: a local server accepts the connection under test, and frames are
// encoded by the parser of the same format, so the connection receives what it is set to read.
void balancaNaTela(benchmark::State& state, const QString& formato)
{
    QTcpServer servidor;
    // Port 0 lets the system choose a free one, so listening has to come before the address is
    // built from serverPort().
    servidor.listen(QHostAddress::LocalHost, 0);
    scale::ScaleConnection conexao;
    scale::TPesoBalanca display;
    display.acompanhar(&conexao);
    conexao.start({QStringLiteral("tcp:127.0.0.1:%1").arg(servidor.serverPort()), 9600, 2, formato});
    if (!esperar([&] { return servidor.hasPendingConnections(); })) {
        state.SkipWithError("the scale did not connect");
        return;
    }
    // The socket is a child of servidor and is deleted with it.
    QTcpSocket* linha = servidor.nextPendingConnection();
    auto parser = rules::makeFrameParser(formato, 2);
    long long vez = 0;
    for (auto _ : state) {
        rules::ScaleReading r;
        r.stable = true;
        // Steps of 0.01 kg from 100.01; the 200 repetitions end at 102.00, far from the 20,000
        // after which weights repeat.
        r.weight = 100 + double(++vez % 20000) / 100;
        const QByteArray quadro = parser->encode(r);
        // Formatted in the default locale with two decimals; only the start of the display's text
        // is compared, so whatever follows the number does not matter.
        const QString esperado = QLocale().toString(r.weight, 'f', 2);
        const auto t0 = Relogio::now();
        linha->write(quadro);
        // Hands the bytes to the system now, without waiting for the event loop to do it.
        linha->flush();
        if (!esperar([&] { return display.text().startsWith(esperado); })) {
            state.SkipWithError("the weight was not shown");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Relogio::now() - t0).count());
    }
}

// Runs the simulator as a separate process and captures from it through the screen's own click
// handler. The simulator must be up and the demo scale pointed at it before the screen is built;
// the lot must be open before the grid is used.
void capturarPesos(benchmark::State& state, Dialect dialect, int tamanhoLote)
{
    // Qualified because the variable being declared hides the function of the same name.
    Banco* banco = bench::banco(state, dialect, Tamanho::Novo);
    if (!banco) {
        for (auto _ : state) {}
        return;
    }
    Silencio silencio;
    QProcess sim;
    sim.start(QStringLiteral(KARVO_BALANCA_SIM_PATH),
              {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--swing"), QStringLiteral("0"),
               QStringLiteral("--weight"), QStringLiteral("100"), QStringLiteral("--interval"), QStringLiteral("10")});
    sim.waitForStarted(10000);
    // Waits up to 10 s, in steps of 100 ms, for a whole line; the simulator's first line is read
    // as its port.
    for (int i = 0; i < 100 && !sim.canReadLine(); ++i)
        sim.waitForReadyRead(100);
    const QString porta = QString::fromLatin1(sim.readLine()).trimmed();
    banco->setEmpresa(1);
    server::pointDemoScaleAt(banco->db(), QString(), porta, QStringLiteral("ascii"));
    const double lote = banco->novoLote(1, 1, tamanhoLote);
    banco->pesagens(lote, 1, 1, tamanhoLote);

    TF_CarcacaPesagem tela(banco->db());
    tela.show();
    QApplication::processEvents();
    tela.NumEdit1->setValue(lote);
    ui::runGuarded([&] { tela.NumEdit1Exit(); });
    int linha = 0;
    long long vez = 0;
    for (auto _ : state) {
        // Row 0 of a 100-row lot is weighed at 120.01 in the first pass and 121.01 in the second,
        // so the second pass also changes the row.
        const double peso = 120 + double(++vez % 5000) / 100;
        sim.write(QByteArray::number(peso, 'f', 2) + '\n');
        sim.waitForBytesWritten(1000);
        // The tolerance of 0.001 is a tenth of the step between weights, so the previous reading
        // cannot pass for the new one.
        if (!esperar([&] {
                const auto r = tela.balanca()->current();
                return r && r->stable && std::abs(r->weight - peso) < 0.001;
            })) {
            state.SkipWithError("the simulator's weight did not arrive");
            break;
        }
        // Placed on the first weight's column before the clock starts; the two captures then move
        // the cursor themselves.
        tela.DBGrid1->setCurrentIndex(tela.DS_MainTable->index(linha, 2));
        const auto t0 = Relogio::now();
        tela.bCapturarPesoClick(); // Peso1, then on to Peso2
        tela.bCapturarPesoClick(); // Peso2, then on to the next row: this one is written
        state.SetIterationTime(std::chrono::duration<double>(Relogio::now() - t0).count());
        // Wraps at the end of the lot: 200 repetitions go twice through 100 rows, but touch only
        // the first 200 of 5,000.
        linha = (linha + 1) % tamanhoLote;
        // A message on the screen means the row was not simply written, so its text becomes the
        // error.
        if (!silencio.textos.isEmpty()) {
            state.SkipWithError(qPrintable(silencio.textos.first()));
            break;
        }
    }
    tela.close();
    // Ended and waited for, so that the QProcess is not destroyed with its program still running.
    sim.kill();
    sim.waitForFinished(2000);
}

// Initialising this constant registers the benchmarks before main runs. The lambdas capture by
// value because they are called long after the loops have ended.
const bool registrados = [] {
    for (const QString f : {QStringLiteral("ascii"), QStringLiteral("stx")})
        benchmark::RegisterBenchmark(QStringLiteral("BM_BalancaNaTela/%1").arg(f).toStdString().c_str(),
                                     [f](benchmark::State& s) { balancaNaTela(s, f); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(200)
            ->UseManualTime();
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        for (int n : {100, 5000})
            benchmark::RegisterBenchmark(
                QStringLiteral("BM_CapturarPesos/%1/%2").arg(nomeMotor(d)).arg(n).toStdString().c_str(),
                [d, n](benchmark::State& s) { capturarPesos(s, d, n); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(200)
                ->UseManualTime();
    return true;
}();

} // namespace
