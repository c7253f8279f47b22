// The benchmark program: a Qt application (the screens run offscreen), Brazilian number formats
// as the operator types them, and after the runs the table of every figure next to its floor.

#include "bench_support.h"

#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    karvo::bench::imprimirTabela();
    karvo::bench::imprimirPerfil();
    karvo::bench::liberarBancos();
    benchmark::Shutdown();
    return 0;
}
