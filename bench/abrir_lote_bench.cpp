// Opening a lot on the weighing screen, as the operator does it, on each engine, on a fresh demo
// database and on a year of slaughter:
//   BM_AbrirLote/<engine>/<size>   per lot: the lot's number typed into the lot field and Tab, which
//                                  checks the lot's schedule and reads its list, totals and state,
//                                  and the list painted, for a lot of 1,000 weighings; two such
//                                  lots are opened in turn, so every repetition really reads one.
// Its floor, in the same repetition on the same lot: the lot's row, its weighings with the names of
// their species, class, quality and typification, and its totals, by bare prepared statements.

#include "bench_support.h"

#include "framework/numedit.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QTest>

#include <chrono>

using namespace karvo;
using namespace karvo::bench;

namespace {

constexpr double kEmpresa = 1, kBoi = 1;
constexpr int kPesagens = 1000;

int lerPiso(Bare& b, double lote)
{
    b.rows(QStringLiteral("SELECT L.DATA, L.DATA_ENCERRAMENTO, L.USUARIO_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE L "
                          "WHERE L.ID_LOTE_ABATE = ?"),
           {lote});
    const int linhas
        = int(b.rows(QStringLiteral("SELECT C.ID_CARCACA_PESAGEM, E.DESCRICAO, C.CARCACA1, C.PESO1, "
                                    "C.CARCACA2, C.PESO2, T.SIGLA, T.DESCRICAO, Q.DESCRICAO, "
                                    "CL.DESCRICAO, C.ORIGEM, C.LIBERADO_ENTRADA "
                                    "FROM KARVO_PEC.CARCACA_PESAGEM C "
                                    "JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
                                    "JOIN KARVO_PEC.CLASSIFICACAO_PESAGEM CL "
                                    "ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
                                    "JOIN KARVO_PEC.QUALIDADE_CARCACA Q "
                                    "ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
                                    "JOIN KARVO_PEC.TIPIFICACAO_GADO T "
                                    "ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
                                    "WHERE C.ID_LOTE_ABATE = ? ORDER BY C.ID_CARCACA_PESAGEM"),
                     {lote})
                  .size());
    b.rows(QStringLiteral("SELECT PESO_TOTAL, QUANTIDADE FROM KARVO_PEC.TOTAL_LOTE WHERE ID_LOTE_ABATE = ?"), {lote});
    return linhas;
}

// The operator's keys: the lot field takes the focus (its number selected whole), the number is
// typed over it and Tab leaves the field, which opens the lot; the list is painted before the
// clock stops.
void abrirComTeclas(TF_CarcacaPesagem& tela, double lote)
{
    tela.NumEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tela.NumEdit1, QString::number(qint64(lote)));
    QTest::keyClick(tela.NumEdit1, Qt::Key_Tab);
    QApplication::processEvents();
}

void abrirLote(benchmark::State& state, Dialect dialect, Tamanho tamanho)
{
    Banco* banco = bancoDaEmpresa(state, dialect, tamanho, kEmpresa);
    if (!banco)
        return;
    Silencio silencio;
    double lotes[2];
    for (double& lote : lotes) {
        lote = banco->novoLote(kEmpresa, kBoi, kPesagens);
        banco->pesagens(lote, kBoi, kEmpresa, kPesagens);
    }
    Bare b(banco->db());

    TF_CarcacaPesagem tela(banco->db());
    tela.show();
    QApplication::setActiveWindow(&tela);
    QApplication::processEvents();
    double total = 0, totalPiso = 0;
    int vez = 0;
    for (auto _ : state) {
        const double lote = lotes[vez++ % 2];
        const auto t0 = Relogio::now();
        abrirComTeclas(tela, lote);
        const double s = segundosDesde(t0);
        const auto t1 = Relogio::now();
        const int linhasPiso = lerPiso(b, lote);
        totalPiso += segundosDesde(t1);
        if (tela.MainTable->recordCount() != kPesagens || linhasPiso != kPesagens || tela.lote() != lote) {
            state.SkipWithError("the lot was not opened whole");
            break;
        }
        if (!silencio.textos.isEmpty()) {
            state.SkipWithError(qPrintable(silencio.textos.first()));
            break;
        }
        state.SetIterationTime(s);
        total += s;
    }
    if (state.iterations() > 0 && total > 0)
        comPiso(state, QStringLiteral("BM_AbrirLote/%1/%2").arg(nomeMotor(dialect), nomeTamanho(tamanho)), total,
                totalPiso, double(state.iterations()));
    tela.close();
}

const bool registrados = [] {
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        for (Tamanho t : {Tamanho::Novo, Tamanho::Ano})
            benchmark::RegisterBenchmark(
                QStringLiteral("BM_AbrirLote/%1/%2").arg(nomeMotor(d), nomeTamanho(t)).toStdString().c_str(),
                [d, t](benchmark::State& s) { abrirLote(s, d, t); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(40)
                ->UseManualTime();
    return true;
}();

} // namespace
