// Generating 1,000 weighings with both halves addressed, through the generation dialog, into a
// new lot of today of company 2 (which keeps the halves apart), on each engine, on a fresh demo
// database and on a year of slaughter:
//   BM_GerarCarcacas/<engine>/<size>   what the operator waits for after "&Ok": the lot's times
//                                      written, each weighing numbered, its addresses locked and
//                                      checked, written with its slaughter record, and the
//                                      weighing screen's list read again at the end.
// Its floor, measured in the same repetition on the same database into another new lot: per
// block of a hundred weighings the ids drawn, the lot and both addresses locked, each address
// read with its chamber and its count, the highest half read, one insert of the block's rows and
// one update of their slaughter records; the class read once, one commit, and the lot's weighings
// read back. The figure is per weighing.

#include "bench_support.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/numedit.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace karvo;
using namespace karvo::bench;

namespace {

constexpr int kPesagens = 1000;
constexpr double kEmpresa = 2, kNovilho = 5, kEnderecoA = 15, kEnderecoB = 16;

// Room for a whole run at the two rails and in their chamber, whatever the history holds.
void abrirEspaco(Bare& b)
{
    b.exec(QStringLiteral(
               "UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = 2 * ? + COALESCE((SELECT Q.QUANTIDADE "
               "FROM KARVO_PEC.CONTAGEM_ENDERECO Q WHERE Q.ID_ENDERECO_ALMOXARIFADO = "
               "ENDERECO_ALMOXARIFADO.ID_ENDERECO_ALMOXARIFADO), 0) WHERE ID_ENDERECO_ALMOXARIFADO IN (?, ?)"),
           {kPesagens, kEnderecoA, kEnderecoB});
    b.exec(QStringLiteral("UPDATE KARVO_MAT.CAMARA SET CAPACIDADE = 1000000 WHERE ID_CAMARA = 5"));
}

// The bare statements of one generation run.
void gerarPiso(Bare& b, double lote)
{
    constexpr int kPorBloco = 100;
    const bool pg = b.dialect() == Dialect::PostgreSQL;
    const QString seq = pg
        ? QStringLiteral("SELECT nextval('karvo_pec.sq_carcaca_pesagem') FROM generate_series(1, %1)").arg(kPorBloco)
        : QStringLiteral("UPDATE KARVO.KARVO_SEQUENCE SET LAST_VALUE = LAST_VALUE + %1 "
                         "WHERE SEQUENCE_NAME = 'KARVO_PEC.SQ_CARCACA_PESAGEM' RETURNING LAST_VALUE")
              .arg(kPorBloco);
    const QString travaLote
        = QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = ?") + b.forUpdate();
    const QString travaEndereco
        = QStringLiteral(
              "SELECT ID_ENDERECO_ALMOXARIFADO FROM KARVO_MAT.ENDERECO_ALMOXARIFADO WHERE ID_ENDERECO_ALMOXARIFADO = ?")
        + b.forUpdate();
    const QString endereco = QStringLiteral(
        "SELECT C.TIPO_CAMARA, E.SITUACAO, E.TIPO_ENDERECO, E.NUMERO_POSICOES, E.MODO_ARMAZENAGEM, "
        "E.PERMITE_MISTURAR_PRODUTOS, COALESCE(Q.QUANTIDADE, 0) FROM KARVO_MAT.ENDERECO_ALMOXARIFADO E "
        "JOIN KARVO_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA "
        "LEFT JOIN KARVO_PEC.CONTAGEM_ENDERECO Q ON Q.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO "
        "WHERE E.ID_ENDERECO_ALMOXARIFADO = ? AND E.ATIVO = 1");
    const QString ultima
        = QStringLiteral("SELECT (SELECT MAX(CARCACA1) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?), "
                         "(SELECT MAX(CARCACA2) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ?)");
    QStringList linhas, marcas;
    for (int k = 0; k < kPorBloco; ++k) {
        linhas << QStringLiteral("(?, ?, ?, ?, 0, 0, 1, 1, ?, ?, 2, ?, 'M', 0, 0, 'BENCH', ?, 2)");
        marcas << QStringLiteral("?");
    }
    const QString insere
        = QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_CLASSIFICACAO_PESAGEM, "
                         "CARCACA1, CARCACA2, PESO1, PESO2, ID_QUALIDADE_CARCACA, ID_TIPIFICACAO_GADO, "
                         "ID_LOTE_ABATE, ID_ESPECIE_GADO, ID_TIPIFICACAO_CARCACA, ID_ENDERECO_ALMOXARIFADO, "
                         "ORIGEM, MODIFICADO, TARA, NOME_TERMINAL, ID_ENDERECO_ALMOXARIFADO_B, "
                         "ID_TIPIFICACAO_GADO_B) VALUES ")
        + linhas.join(QStringLiteral(", "));
    const QString agora = pg ? QStringLiteral("LOCALTIMESTAMP(0)") : QStringLiteral("datetime('now', 'localtime')");
    const QString registro
        = QStringLiteral("UPDATE KARVO_PEC.REGISTRO_ABATE SET ID_QUALIDADE = 1, ID_TIPIFICACAO = 1, "
                         "ID_TIPIFICACAO_B = 2, ID_ENDERECO_ALMOXARIFADO = ?, ID_ENDERECO_ALMOXARIFADO_B = ?, "
                         "ID_ESPECIE = ?, DATA_PESAGEM_BANDA_A = %1, DATA_PESAGEM_BANDA_B = %1 "
                         "WHERE ID_CARCACA_PESAGEM IN (%2)")
              .arg(agora, marcas.join(QStringLiteral(", ")));

    const QVariant classe
        = b.value(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
                                 "WHERE ID_ESPECIE_GADO = ? AND ? BETWEEN PESO_INICIAL AND PESO_FINAL "
                                 "AND ATIVO = 1 AND CODIGO_EMPRESA = ?"),
                  {kNovilho, 0.01, kEmpresa});
    b.begin();
    if (pg)
        b.exec(QStringLiteral("SELECT set_config('karvo.insercao_em_bloco', '1', true)"));
    for (int feitas = 0; feitas < kPesagens; feitas += kPorBloco) {
        const auto sorteados = b.rows(seq);
        QVector<double> ids;
        for (int k = 0; k < kPorBloco; ++k) // SQLite returns the block's last value only
            ids << (pg ? sorteados[k][0].toDouble() : sorteados[0][0].toDouble() - kPorBloco + 1 + k);
        b.exec(travaLote, {lote});
        b.exec(travaEndereco, {kEnderecoA});
        b.exec(travaEndereco, {kEnderecoB});
        for (double e : {kEnderecoA, kEnderecoB}) {
            const auto r = b.rows(endereco, {e});
            if (r.isEmpty() || r[0][3].toDouble() - r[0][6].toDouble() < kPorBloco)
                throw Error(QStringLiteral("endereço cheio"));
        }
        const auto u = b.rows(ultima, {lote, lote});
        const double maior = std::max(u[0][0].toDouble(), u[0][1].toDouble());
        QVector<QVariant> valores, chaves{kEnderecoA, kEnderecoB, kNovilho};
        for (int k = 0; k < kPorBloco; ++k) {
            valores << ids[k] << classe << maior + 2 * k + 1 << maior + 2 * k + 2 << lote << kNovilho << kEnderecoA
                    << kEnderecoB;
            chaves << ids[k];
        }
        b.exec(insere, valores);
        b.exec(registro, chaves);
    }
    b.commit();
    const auto lidas = b.rows(QStringLiteral("SELECT ID_CARCACA_PESAGEM, CARCACA1, PESO1, CARCACA2, PESO2, "
                                             "ID_CLASSIFICACAO_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM "
                                             "WHERE ID_LOTE_ABATE = ? ORDER BY ID_CARCACA_PESAGEM"),
                              {lote});
    if (lidas.size() != kPesagens)
        throw Error(QStringLiteral("o piso não gravou todas as pesagens"));
}

void gerarCarcacas(benchmark::State& state, Dialect dialect, Tamanho tamanho)
{
    Banco* banco = bench::banco(state, dialect, tamanho);
    if (!banco) {
        for (auto _ : state) {}
        return;
    }
    Silencio silencio;
    Bare b(banco->db());
    banco->setEmpresa(kEmpresa);
    double total = 0, totalPiso = 0;
    for (auto _ : state) {
        abrirEspaco(b);
        // A new lot for each repetition: every run numbers and writes 1,000 weighings.
        const double lote = banco->novoLote(kEmpresa, kNovilho, kPesagens);
        const double lotePiso = banco->novoLote(kEmpresa, kNovilho, kPesagens);
        auto tela = std::make_unique<TF_CarcacaPesagem>(banco->db());
        tela->show();
        tela->NumEdit1->setValue(lote);
        ui::runGuarded([&] { tela->NumEdit1Exit(); });
        auto dlg = std::make_unique<TF_CarcacaPesagemGerar>(*tela);
        dlg->NumEdit2->setValue(kNovilho);
        dlg->NumEdit3->setValue(kPesagens);
        dlg->NumEdit4->setValue(1);
        dlg->edtTipificacaoB->setValue(2);
        dlg->NumEdit5->setValue(1);
        dlg->NumEdit6->setValue(2);
        dlg->NumEdit7->setValue(kEnderecoA);
        dlg->edtEnderecoB->setValue(kEnderecoB);

        const auto t0 = Relogio::now();
        dlg->SpeedButton6->click();
        const double s = segundosDesde(t0);
        const int listadas = tela->MainTable->recordCount();
        dlg.reset();
        tela->close();
        tela.reset();

        double sPiso = 0;
        try {
            const auto t1 = Relogio::now();
            gerarPiso(b, lotePiso);
            sPiso = segundosDesde(t1);
        } catch (const std::exception& e) {
            silencio.textos << QString::fromUtf8(e.what());
        }
        state.SetIterationTime(s);
        total += s;
        totalPiso += sPiso;
        if (!silencio.textos.isEmpty() || listadas != kPesagens) {
            state.SkipWithError(qPrintable(
                QStringLiteral("%1 listed: %2").arg(listadas).arg(silencio.textos.join(QStringLiteral(" / ")))));
            break;
        }
    }
    if (state.iterations() > 0)
        comPiso(state, QStringLiteral("BM_GerarCarcacas/%1/%2").arg(nomeMotor(dialect), nomeTamanho(tamanho)), total,
                totalPiso, double(state.iterations()) * kPesagens);
}

const bool registrados = [] {
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        for (Tamanho t : {Tamanho::Novo, Tamanho::Ano})
            benchmark::RegisterBenchmark(
                QStringLiteral("BM_GerarCarcacas/%1/%2").arg(nomeMotor(d), nomeTamanho(t)).toStdString().c_str(),
                [d, t](benchmark::State& s) { gerarCarcacas(s, d, t); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseManualTime();
    return true;
}();

} // namespace
