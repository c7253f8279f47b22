// The lot's printed outputs, on each engine, on a fresh demo database, for a new lot of 1,000
// weighed animals of company 1:
//   BM_RomaneioPdf/<engine>        the slaughter report read and written as a PDF file
//   BM_EtiquetasPdf/<engine>       the lot's 2,000 half-carcass labels as a PDF file
//   BM_EtiquetasZpl/<engine>       one weighing's two labels read and sent as ZPL to a local
//                                  TCP listener, as printing on write does after the row is written
// Each figure is printed next to its floor: the lot's weighings read bare (prepared once, values
// by position) in the same repetition. The report and label figures are per run, not per item.

#include "bench_support.h"

#include "print/etiqueta_meia_carcaca_impressao.h"
#include "print/romaneio_abate_relatorio.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <chrono>

using namespace karvo;
using namespace karvo::bench;

namespace {

constexpr int kAnimais = 1000;
constexpr double kEmpresa = 1, kBoi = 1;
double loteCheio(Banco& banco)
{
    const double lote = banco.novoLote(kEmpresa, kBoi, kAnimais);
    banco.pesagens(lote, kBoi, kEmpresa, kAnimais);
    Bare b(banco.db());
    b.exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 120.5, PESO2 = 121.25 WHERE ID_LOTE_ABATE = ?"),
           {lote});
    return lote;
}

double piso(Bare& b, double lote)
{
    const auto t = Relogio::now();
    const auto linhas
        = b.rows(QStringLiteral("SELECT C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2, E.DESCRICAO, CL.DESCRICAO "
                                "FROM KARVO_PEC.CARCACA_PESAGEM C "
                                "JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
                                "LEFT JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL "
                                "ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
                                "WHERE C.ID_LOTE_ABATE = ?"),
                 {lote});
    benchmark::DoNotOptimize(linhas.size());
    return segundosDesde(t);
}

enum class Saida { Romaneio, EtiquetasPdf, EtiquetasZpl };

void imprimir(benchmark::State& state, Dialect dialect, Saida saida)
{
    Banco* banco = bench::banco(state, dialect, Tamanho::Novo);
    if (!banco) {
        for (auto _ : state) {}
        return;
    }
    Silencio silencio;
    banco->setEmpresa(kEmpresa);
    Bare b(banco->db());
    const double lote = loteCheio(*banco);
    QTemporaryDir dir;
    QTcpServer ouvinte;
    ouvinte.listen(QHostAddress::LocalHost);
    QObject::connect(&ouvinte, &QTcpServer::newConnection, &ouvinte, [&ouvinte] {
        while (QTcpSocket* s = ouvinte.nextPendingConnection())
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    });
    double total = 0, totalPiso = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        try {
            if (saida == Saida::Romaneio) {
                ui::TF_RomaneioAbate rel(banco->db());
                rel.carregar(lote);
                rel.SalvaPdf(dir.filePath(QStringLiteral("romaneio.pdf")));
            } else if (saida == Saida::EtiquetasPdf) {
                const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(banco->db(), lote));
                ui::salvaEtiquetasPdf(dir.filePath(QStringLiteral("etiquetas.pdf")), etiquetas, QSizeF(100, 60));
            } else {
                rules::ParametroEtiqueta p;
                p.saida = rules::SaidaEtiqueta::Zpl;
                p.destino = QStringLiteral("127.0.0.1:%1").arg(ouvinte.serverPort());
                const auto etiquetas = rules::etiquetasDoLote(rules::RomaneioAbate::ler(banco->db(), lote), {});
                ui::enviaEtiquetasZpl(p, etiquetas.mid(0, 2));
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const double s = segundosDesde(t0);
        QCoreApplication::processEvents();
        state.SetIterationTime(s);
        total += s;
        totalPiso += piso(b, lote);
    }
    static const char* const nomes[] = {"BM_RomaneioPdf", "BM_EtiquetasPdf", "BM_EtiquetasZpl"};
    if (state.iterations() > 0)
        comPiso(state, QStringLiteral("%1/%2").arg(QLatin1String(nomes[int(saida)]), QLatin1String(nomeMotor(dialect))),
                total, totalPiso, double(state.iterations()));
}

const bool registrados = [] {
    static const char* const nomes[] = {"BM_RomaneioPdf", "BM_EtiquetasPdf", "BM_EtiquetasZpl"};
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        for (Saida s : {Saida::Romaneio, Saida::EtiquetasPdf, Saida::EtiquetasZpl})
            benchmark::RegisterBenchmark(QStringLiteral("%1/%2")
                                             .arg(QLatin1String(nomes[int(s)]), QLatin1String(nomeMotor(d)))
                                             .toStdString()
                                             .c_str(),
                                         [d, s](benchmark::State& st) { imprimir(st, d, s); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->UseManualTime();
    return true;
}();

} // namespace
