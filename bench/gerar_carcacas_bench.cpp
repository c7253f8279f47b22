// Generating 1,000 weighings into one lot on a fresh embedded (SQLite) demo database:
//   BM_GerarCarcacasDialogo   what the operator waits for after "&Ok": both addresses checked per
//                             weighing, the class looked up, each weighing in its own short
//                             transaction, and the weighing screen's list reloaded at the end;
//   BM_GerarPesagemCarcaca    the numbering and writing routine alone (lock, highest half,
//                             sequence, insert, slaughter record, commit).
// The database set-up is outside the measured time.

#include "db/database.h"
#include "db/errors.h"
#include "db/query.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "generation/carcaca_pesagem_gerar.h"
#include "server/classification.h"
#include "server/connection.h"
#include "server/demo.h"
#include "server/routines.h"
#include "server/schema.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace karvo;

namespace {

constexpr int kPesagens = 1000;
constexpr double kLote = 1007; // company 2's lot for generating; company 2 keeps the halves apart
constexpr double kEnderecoA = 15, kEnderecoB = 16;

// A fresh demo database in a folder of its own, on the module's connection object.
class DemoDatabase {
public:
    DemoDatabase()
    {
        static int counter = 0;
        m_name = QStringLiteral("karvo_bench_%1").arg(++counter);
        server::ConnectionSpec spec;
        spec.dialect = Dialect::SQLite;
        spec.sqliteFolder = m_dir.path();
        server::openConnection(spec, m_name);
        m_db = std::make_unique<Database>(QStringLiteral("Data_Base"));
        m_db->adoptHandle(m_name);
        server::migrate(*m_db);
        server::DemoOptions o;
        o.slaughterDate = QDate::currentDate();
        server::seedDemo(*m_db, o);
        server::setUser(*m_db, QStringLiteral("OPERADOR"));
        server::setEmpresa(*m_db, 2);
        server::setScreenRights(*m_db, Value(0.0), Value(0.0), Value(0.0));
        // Room for the whole run: the lot's heads and the two collective addresses.
        exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE_CURRAL SET QUANTIDADE = 2000 WHERE ID_LOTE_ABATE = 1007"));
        exec(QStringLiteral("UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET NUMERO_POSICOES = 5000 WHERE ID_ENDERECO_ALMOXARIFADO IN (15, 16)"));
        exec(QStringLiteral("UPDATE KARVO_MAT.CAMARA SET CAPACIDADE = 5000 WHERE ID_CAMARA = 5"));
    }
    ~DemoDatabase()
    {
        m_db.reset();
        server::closeConnection(m_name);
    }
    Database& db() { return *m_db; }
    void exec(const QString& sql)
    {
        Query q(*m_db);
        q.setSql(sql);
        q.execSql();
    }
    double count()
    {
        Query q(*m_db);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1007"));
        q.open();
        return q.value(0).toNumber();
    }

private:
    QTemporaryDir m_dir;
    QString m_name;
    std::unique_ptr<Database> m_db;
};

// Messages and errors are collected instead of shown; any of them spoils the run.
struct Silencio {
    QStringList textos;
    ui::Responder antigo;
    ui::ErrorHandler antigoErro;
    Silencio()
    {
        antigo = ui::setResponder([this](const ui::MessageRecord& m) {
            textos << m.text;
            return ui::Answer::Ok;
        });
        antigoErro = ui::setErrorHandler([this](const QString& m) { textos << m; });
    }
    ~Silencio()
    {
        ui::setResponder(antigo);
        ui::setErrorHandler(antigoErro);
    }
};

void BM_GerarCarcacasDialogo(benchmark::State& state)
{
    Silencio silencio;
    for (auto _ : state) {
        state.PauseTiming();
        auto demo = std::make_unique<DemoDatabase>();
        auto tela = std::make_unique<TF_CarcacaPesagem>(demo->db());
        tela->show();
        tela->NumEdit1->setValue(kLote);
        ui::runGuarded([&] { tela->NumEdit1Exit(); });
        auto dlg = std::make_unique<TF_CarcacaPesagemGerar>(*tela);
        dlg->NumEdit2->setValue(5); // NOVILHO
        dlg->NumEdit3->setValue(kPesagens);
        dlg->NumEdit4->setValue(1);
        dlg->edtTipificacaoB->setValue(2);
        dlg->NumEdit5->setValue(1);
        dlg->NumEdit6->setValue(2);
        dlg->NumEdit7->setValue(kEnderecoA);
        dlg->edtEnderecoB->setValue(kEnderecoB);
        state.ResumeTiming();

        dlg->SpeedButton6->click();

        state.PauseTiming();
        const double feitas = demo->count();
        const int listadas = tela->MainTable->recordCount();
        dlg.reset();
        tela->hide();
        tela.reset();
        demo.reset();
        state.ResumeTiming();
        if (!silencio.textos.isEmpty() || feitas != kPesagens || listadas != kPesagens) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 weighings, %2 listed: %3")
                                               .arg(feitas)
                                               .arg(listadas)
                                               .arg(silencio.textos.join(QStringLiteral(" / ")))));
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPesagens);
}
BENCHMARK(BM_GerarCarcacasDialogo)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_GerarPesagemCarcaca(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto demo = std::make_unique<DemoDatabase>();
        PesagemGerar p;
        p.idLoteAbate = kLote;
        p.idEspecieGado = 5;
        p.idClassificacaoPesagem = server::classify(demo->db(), 5, 0.01, 2).toNumber();
        p.idQualidadeCarcaca = 1;
        p.idTipificacaoGado = 1;
        p.idTipificacaoGadoB = 2;
        p.idTipificacaoCarcaca = 2;
        p.idEnderecoAlmoxarifado = kEnderecoA;
        p.idEnderecoAlmoxarifadoB = kEnderecoB;
        p.nomeTerminal = QStringLiteral("BENCH");
        state.ResumeTiming();

        for (int i = 0; i < kPesagens; ++i)
            GerarPesagemCarcaca(demo->db(), p);

        state.PauseTiming();
        const double feitas = demo->count();
        demo.reset();
        state.ResumeTiming();
        if (feitas != kPesagens) {
            state.SkipWithError("not every weighing was written");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kPesagens);
}
BENCHMARK(BM_GerarPesagemCarcaca)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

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
    benchmark::Shutdown();
    return 0;
}
