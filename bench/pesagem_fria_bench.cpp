// The cold store's scan, on each engine, on a fresh demo database and on a year of slaughter:
//   BM_LeituraEtiqueta/<engine>/<size>   per scan: a half's label text read back and its half found
//                                        and checked, as the cold-weighing window does on Enter
//                                        (budget: 20 ms).
//   BM_GravarPesoFrio/<engine>/<size>    per half: the scan as above, then its cold weight written
//                                        with its history (the window's work once the scale settled).
// Floors, in the same repetition: the same lookup (the half by the lot of the day and its number,
// then its current cold reading) and the same writes (lot row locked, hot weight read again, the
// earlier reading no longer current, the new one inserted) in bare statements.

#include "bench_support.h"

#include "rules/etiqueta_meia_carcaca.h"
#include "rules/pesagem_fria.h"
#include "server/routines.h"

#include <QRandomGenerator>

#include <chrono>

using namespace karvo;
using namespace karvo::bench;

namespace {

constexpr double kEmpresa = 1;
constexpr int kMeias = 200; // scans per repetition

double segundosDesde(Relogio::time_point t)
{
    return std::chrono::duration<double>(Relogio::now() - t).count();
}

struct Meia {
    QDate dia;
    double lote = 0, numero = 0, peso = 0;
    QString texto; // the label's element string
};

QDate diaDe(const QVariant& v)
{
    // SQLite hands the text it stores, PostgreSQL a date-time.
    return v.typeId() == QMetaType::QString ? QDate::fromString(v.toString().left(10), Qt::ISODate)
                                            : v.toDateTime().date();
}

// Halves A of company 1's closed lots with a weight, spread over the database.
QVector<Meia> meias(Bare& b)
{
    const auto linhas
        = b.rows(QStringLiteral("SELECT L.DATA, L.SEQUENCIA, C.CARCACA1, C.PESO1 FROM KARVO_PEC.LOTE_ABATE L"
                                " JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
                                " JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE"
                                " WHERE O.CODIGO_EMPRESA = ? AND L.DATA_ENCERRAMENTO IS NOT NULL AND C.PESO1 > 0"
                                " ORDER BY C.ID_CARCACA_PESAGEM"),
                 {kEmpresa});
    QVector<Meia> out;
    QRandomGenerator aleatorio(42);
    for (int i = 0; i < kMeias && !linhas.isEmpty(); ++i) {
        const auto& r = linhas.at(int(aleatorio.bounded(int(linhas.size()))));
        Meia m{diaDe(r[0]), r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), {}};
        rules::EtiquetaMeiaCarcaca e;
        e.codigoEmpresa = kEmpresa;
        e.dataAbate = m.dia;
        e.lote = m.lote;
        e.numero = m.numero;
        e.peso = m.peso;
        m.texto = rules::elementoGs1(e);
        out.append(m);
    }
    return out;
}

const QString kLocalizar = QStringLiteral(
    "SELECT C.ID_CARCACA_PESAGEM, C.ID_LOTE_ABATE, C.CARCACA1, C.PESO1, C.CARCACA2, C.PESO2, L.DATA,"
    " L.DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE L"
    " JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
    " JOIN KARVO_PEC.CARCACA_PESAGEM C ON C.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND (C.CARCACA1 = ? OR C.CARCACA2 = ?)"
    " WHERE L.DATA >= ? AND L.DATA < ? AND L.SEQUENCIA = ? AND O.CODIGO_EMPRESA = ? ORDER BY C.ID_CARCACA_PESAGEM");
const QString kAtual
    = QStringLiteral("SELECT PESO FROM KARVO_PEC.PESAGEM_FRIA WHERE ID_CARCACA_PESAGEM = ? AND LADO = ? AND ATUAL = 1");

// The floor's lookup; returns the weighing and lot ids.
std::pair<double, double> localizarBare(Bare& b, const Meia& m)
{
    const auto r = b.rows(kLocalizar,
                          {m.numero, m.numero, Bare::date(m.dia.startOfDay()),
                           Bare::date(m.dia.addDays(1).startOfDay()), m.lote, kEmpresa});
    if (r.isEmpty())
        return {0, 0};
    benchmark::DoNotOptimize(b.rows(kAtual, {r[0][0], QStringLiteral("A")}).size());
    return {r[0][0].toDouble(), r[0][1].toDouble()};
}

enum class Trabalho { Localizar, Gravar };

void pesagemFria(benchmark::State& state, Dialect dialect, Tamanho tamanho, Trabalho trabalho)
{
    Banco* banco = bancoDaEmpresa(state, dialect, tamanho, kEmpresa);
    if (!banco)
        return;
    Silencio silencio;
    Bare b(banco->db());
    const QVector<Meia> lista = meias(b);
    if (lista.isEmpty()) {
        state.SkipWithError("no closed lot with weights");
        return;
    }
    double total = 0, totalPiso = 0, itens = 0;
    int rodada = 0;
    for (auto _ : state) {
        ++rodada;
        auto t0 = Relogio::now();
        try {
            for (const Meia& m : lista) {
                const rules::MeiaCarcacaFria achada
                    = rules::localizarMeiaFria(banco->db(), rules::lerEtiqueta(m.texto), kEmpresa);
                // Every repetition writes a weight no earlier one did.
                if (trabalho == Trabalho::Gravar)
                    rules::gravarPesoFrio(banco->db(), achada, m.peso - 1 - rodada * 0.01, rules::OrigemPeso::Balanca,
                                          QByteArray("ST,GS,+0120.00kg"), QStringLiteral("CAMARA01"));
            }
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const double s = segundosDesde(t0);
        state.SetIterationTime(s);
        total += s;

        t0 = Relogio::now();
        for (const Meia& m : lista) {
            const auto [id, lote] = localizarBare(b, m);
            if (trabalho != Trabalho::Gravar)
                continue;
            b.begin();
            b.value(QStringLiteral("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = ?")
                        + b.forUpdate(),
                    {lote});
            b.value(QStringLiteral("SELECT PESO1, PESO2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = ?"),
                    {id});
            b.exec(QStringLiteral("UPDATE KARVO_PEC.PESAGEM_FRIA SET ATUAL = 0 WHERE ID_CARCACA_PESAGEM = ? AND "
                                  "LADO = 'A' AND ATUAL = 1"),
                   {id});
            b.exec(QStringLiteral("INSERT INTO KARVO_PEC.PESAGEM_FRIA (ID_PESAGEM_FRIA, ID_CARCACA_PESAGEM, "
                                  "ID_LOTE_ABATE, LADO, CARCACA, PESO, ORIGEM, QUADRO, DATA, ESTACAO, USUARIO, ATUAL) "
                                  "VALUES (?, ?, ?, 'A', ?, ?, 'B', 'ST,GS,+0120.00kg', ?, 'CAMARA01', 'OPERADOR', 1)"),
                   {server::nextval(banco->db(), QStringLiteral("KARVO_PEC.SQ_PESAGEM_FRIA")), id, lote, m.numero,
                    m.peso - 2 - rodada * 0.01, Bare::date(QDateTime::currentDateTime())});
            b.commit();
        }
        totalPiso += segundosDesde(t0);
        itens += lista.size();
    }
    if (!silencio.textos.isEmpty())
        state.SkipWithError(qPrintable(silencio.textos.first()));
    static const char* const nomes[] = {"BM_LeituraEtiqueta", "BM_GravarPesoFrio"};
    if (itens > 0)
        comPiso(state,
                QStringLiteral("%1/%2/%3")
                    .arg(QLatin1String(nomes[int(trabalho)]), QLatin1String(nomeMotor(dialect)),
                         QLatin1String(nomeTamanho(tamanho))),
                total, totalPiso, itens);
}

const bool registrados = [] {
    static const char* const nomes[] = {"BM_LeituraEtiqueta", "BM_GravarPesoFrio"};
    for (Trabalho t : {Trabalho::Localizar, Trabalho::Gravar})
        for (Dialect d : {Dialect::SQLite, Dialect::PostgreSQL})
            for (Tamanho z : {Tamanho::Novo, Tamanho::Ano})
                benchmark::RegisterBenchmark(
                    QStringLiteral("%1/%2/%3")
                        .arg(QLatin1String(nomes[int(t)]), QLatin1String(nomeMotor(d)), QLatin1String(nomeTamanho(z)))
                        .toStdString()
                        .c_str(),
                    [d, z, t](benchmark::State& st) { pesagemFria(st, d, z, t); })
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3)
                    ->UseManualTime();
    return true;
}();

} // namespace
