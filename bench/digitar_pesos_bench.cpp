// Typing weights into the weighing screen's list, on each engine, on a fresh demo database and on
// a year of slaughter, in a lot of today of 100 and of 5,000 weighings:
//   BM_DigitarPesos/<engine>/<size>/<lot>   per row: both half weights typed and the row left,
//                                           which classifies it, writes it under the lot's lock
//                                           and reads the lot's totals again.
//   BM_DigitarTeclado/<engine>/<size>/<lot> the same row typed as the operator types it: the list
//                                           on screen with the focus, F2, the weight and Enter for
//                                           each half (the second Enter leaves the row), each
//                                           weight recorded as typed, the list painted again.
// Every repetition types weights no earlier one typed, so every row left is really written.
// Its floor, measured in the same repetition on the same database, on a twin lot of the same
// size: the class read, the lot locked and the row updated in one transaction, the totals read;
// for the keyboard path also the two records of the typed weights (their ids drawn and inserted)
// in that transaction.

#include "bench_support.h"

#include "db/errors.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/numedit.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

#include <chrono>
#include <cmath>
#include <utility>

using namespace karvo;
using namespace karvo::bench;

namespace {

constexpr double kEmpresa = 1, kBoi = 1;

// The bare statements of one typed row (company 1 classifies the weight less its 2 % discount).
class DigitarPiso {
public:
    DigitarPiso(Bare& b, double lote, bool registros = false) : m_b(b), m_lote(lote), m_registros(registros)
    {
        for (const auto& r : b.rows(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM "
                                                   "WHERE ID_LOTE_ABATE = ? ORDER BY ID_CARCACA_PESAGEM"),
                                    {lote}))
            m_ids << r[0];
    }
    int linhas() const { return int(m_ids.size()); }
    void digitar(int linha, double peso1, double peso2)
    {
        const double total = peso1 + peso2;
        const double classificado = std::round((total - 2.0 * total / 100.0) * 10000) / 10000;
        const auto classe
            = m_b.rows(QStringLiteral("SELECT ID_CLASSIFICACAO_PESAGEM, DESCRICAO FROM KARVO_PEC.CLASSIFICACAO_PESAGEM "
                                      "WHERE ID_ESPECIE_GADO = ? AND ? BETWEEN PESO_INICIAL AND PESO_FINAL "
                                      "AND ATIVO = 1 AND CODIGO_EMPRESA = ?"),
                       {kBoi, classificado, kEmpresa});
        if (classe.isEmpty())
            throw Error(QStringLiteral("sem classe"));
        m_b.begin();
        m_b.exec(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = ?")
                     + m_b.forUpdate(),
                 {m_lote});
        m_b.exec(
            QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = ?, PESO2 = ?, ID_CLASSIFICACAO_PESAGEM = ?, "
                           "PERCENTUAL_DESCONTO_PESO = 2 WHERE ID_CARCACA_PESAGEM = ?"),
            {peso1, peso2, classe[0][0], m_ids.at(linha)});
        if (m_registros)
            for (const auto& [campo, peso] : {std::pair{"PESO1", peso1}, std::pair{"PESO2", peso2}})
                m_b.exec(QStringLiteral("INSERT INTO KARVO_PEC.CAPTURA_PESO (ID_CAPTURA_PESO, ID_CARCACA_PESAGEM, "
                                        "CAMPO, ORIGEM, PESO, QUADRO, DATA, ESTACAO, USUARIO) "
                                        "VALUES (?, ?, ?, 'D', ?, NULL, ?, 'BENCH', 'OPERADOR')"),
                         {proximoRegistro(), m_ids.at(linha), QString::fromLatin1(campo), peso,
                          Bare::date(QDateTime::currentDateTime())});
        m_b.commit();
        m_b.rows(QStringLiteral("SELECT PESO_TOTAL, QUANTIDADE, ROUND(PESO_TOTAL * 1.0 / QUANTIDADE_PESADA, 0) "
                                "FROM KARVO_PEC.TOTAL_LOTE WHERE ID_LOTE_ABATE = ?"),
                 {m_lote});
    }

private:
    QVariant proximoRegistro()
    {
        if (m_b.dialect() == Dialect::PostgreSQL)
            return m_b.value(QStringLiteral("SELECT nextval('karvo_pec.sq_captura_peso')"));
        return m_b.value(QStringLiteral("UPDATE KARVO.KARVO_SEQUENCE SET LAST_VALUE = LAST_VALUE + 1 "
                                        "WHERE SEQUENCE_NAME = 'KARVO_PEC.SQ_CAPTURA_PESO' RETURNING LAST_VALUE"));
    }

    Bare& m_b;
    double m_lote;
    bool m_registros;
    QVector<QVariant> m_ids;
};

// Types both halves of the current row with the keys, as the operator does; the second Enter
// leaves the row (which posts it) and the list is painted again before the clock stops.
void digitarComTeclas(TF_CarcacaPesagem& tela, const QString& peso1, const QString& peso2)
{
    for (const QString& peso : {peso1, peso2}) {
        QTest::keyClick(tela.DBGrid1, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), peso);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QApplication::processEvents(); // the paint the post asked for
}

void digitarPesos(benchmark::State& state, Dialect dialect, Tamanho tamanho, int tamanhoLote, bool teclado)
{
    Banco* banco = bancoDaEmpresa(state, dialect, tamanho, kEmpresa);
    if (!banco)
        return;
    Silencio silencio;
    const double lote = banco->novoLote(kEmpresa, kBoi, tamanhoLote);
    banco->pesagens(lote, kBoi, kEmpresa, tamanhoLote);
    const double lotePiso = banco->novoLote(kEmpresa, kBoi, tamanhoLote);
    banco->pesagens(lotePiso, kBoi, kEmpresa, tamanhoLote);
    Bare b(banco->db());
    DigitarPiso piso(b, lotePiso, teclado);

    TF_CarcacaPesagem tela(banco->db());
    tela.show();
    QApplication::processEvents();
    tela.NumEdit1->setValue(lote);
    ui::runGuarded([&] { tela.NumEdit1Exit(); });
    if (tela.MainTable->recordCount() != tamanhoLote || piso.linhas() != tamanhoLote) {
        state.SkipWithError("the lot is not listed whole");
        for (auto _ : state) {}
        return;
    }
    if (teclado) {
        QApplication::setActiveWindow(&tela);
        tela.DBGrid1->setFocus();
        tela.DBGrid1->setCurrentIndex(tela.DS_MainTable->index(0, TF_CarcacaPesagem::ColPeso1));
        QApplication::processEvents();
    }
    const QLocale local;
    int linha = 0;
    long long vez = 0;
    double total = 0, totalPiso = 0;
    for (auto _ : state) {
        const int proxima = (linha + 1) % tamanhoLote;
        // Weights no earlier repetition typed: 120,00 to 169,99 kg, moving a step each time.
        ++vez;
        const double peso1 = 120 + double(vez % 5000) / 100;
        const double peso2 = peso1 - 0.5;
        const auto t0 = Relogio::now();
        if (teclado) {
            // The last row's second Enter posts and stays; the next repetition starts at the top.
            if (linha == 0)
                tela.DBGrid1->setCurrentIndex(tela.DS_MainTable->index(0, TF_CarcacaPesagem::ColPeso1));
            digitarComTeclas(tela, local.toString(peso1, 'f', 2), local.toString(peso2, 'f', 2));
        } else {
            tela.DS_MainTable->setData(tela.DS_MainTable->index(linha, 2), local.toString(peso1, 'f', 2));
            tela.DS_MainTable->setData(tela.DS_MainTable->index(linha, 4), local.toString(peso2, 'f', 2));
            tela.DS_MainTable->setCurrentRow(proxima); // leaving the row posts it
        }
        const double s = segundosDesde(t0);
        double sPiso = 0;
        try {
            const auto t1 = Relogio::now();
            piso.digitar(linha, peso1, peso2);
            sPiso = segundosDesde(t1);
        } catch (const std::exception& e) {
            silencio.textos << QString::fromUtf8(e.what());
        }
        state.SetIterationTime(s);
        total += s;
        totalPiso += sPiso;
        linha = proxima;
        if (!silencio.textos.isEmpty())
            break;
    }
    if (!silencio.textos.isEmpty()) {
        state.SkipWithError(qPrintable(silencio.textos.first()));
    } else if (state.iterations() > 0) {
        // The row written last must hold what was typed.
        Bare c(banco->db());
        const int escrita = (linha + tamanhoLote - 1) % tamanhoLote;
        const double esperado = 120 + double(vez % 5000) / 100;
        const QVariant gravado
            = c.value(QStringLiteral("SELECT PESO1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = ? "
                                     "ORDER BY ID_CARCACA_PESAGEM LIMIT 1 OFFSET ?"),
                      {lote, escrita});
        if (std::abs(gravado.toDouble() - esperado) > 0.001)
            state.SkipWithError("the typed weight was not written");
        comPiso(state,
                QStringLiteral("%1/%2/%3/%4")
                    .arg(teclado ? QStringLiteral("BM_DigitarTeclado") : QStringLiteral("BM_DigitarPesos"),
                         nomeMotor(dialect), nomeTamanho(tamanho))
                    .arg(tamanhoLote),
                total, totalPiso, double(state.iterations()));
    }
    tela.close();
}

const bool registrados = [] {
    for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
        for (Tamanho t : {Tamanho::Novo, Tamanho::Ano})
            for (int n : {100, 5000})
                for (bool teclado : {false, true})
                    benchmark::RegisterBenchmark(
                        QStringLiteral("%1/%2/%3/%4")
                            .arg(teclado ? QStringLiteral("BM_DigitarTeclado") : QStringLiteral("BM_DigitarPesos"),
                                 nomeMotor(d), nomeTamanho(t))
                            .arg(n)
                            .toStdString()
                            .c_str(),
                        [d, t, n, teclado](benchmark::State& s) { digitarPesos(s, d, t, n, teclado); })
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(400)
                        ->UseManualTime();
    return true;
}();

} // namespace
