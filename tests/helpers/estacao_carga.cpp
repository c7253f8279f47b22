// Test program: one weighing workstation under load. It opens the weighing screen on a lot and,
// once a second, does what an operator at the rail does: types both half weights of a row (its own
// rows: those whose position in the list leaves `station` as remainder by `stations`), generates a
// weighing now and then, and opens the lot again now and then. Every box the operator would have
// seen is a failure, printed on standard error; at the end it prints, on standard output, what it
// typed ("peso ID PESO1 PESO2", the last values typed in each row) and "operacoes N falhas M".
//
// Usage: karvo_estacao_carga <database> <lot> <station> <stations> <seconds>
// Exit codes: 0 it ran (the failures are in its output), 2 bad arguments or database.

#include "db/database.h"
#include "db/query.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/numedit.h"
#include "framework/widgets.h"
#include "rules/gerar_pesagens.h"
#include "server/classification.h"
#include "server/connection.h"
#include "server/routines.h"
#include "weighing/carcaca_pesagem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QTest>

#include <cstdio>
#include <exception>

namespace {

int g_falhas = 0;

void falha(const QString& texto)
{
    ++g_falhas;
    std::fprintf(stderr, "falha: %s\n", texto.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList args = QApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: karvo_estacao_carga <database> <lot> <station> <stations> <seconds>\n");
        return 2;
    }
    const double lote = args.at(2).toDouble();
    const int estacao = args.at(3).toInt();
    const int estacoes = std::max(1, args.at(4).toInt());
    const int segundos = args.at(5).toInt();
    using namespace karvo;
    const QString nome = QStringLiteral("estacao_carga");
    try {
        server::openConnection(server::ConnectionSpec::parse(args.at(1)), nome);
    } catch (const Error& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
    Database db(QStringLiteral("Data_Base"));
    db.adoptHandle(nome);
    ui::setResponder([](const ui::MessageRecord& m) {
        falha(m.text);
        return ui::Answer::Ok;
    });
    ui::setErrorHandler([](const ui::ErrorReport& r) { falha(r.message); });

    int operacoes = 0;
    QHash<double, QPair<int, int>> digitados;
    {
        const bool ok = ui::runGuarded([&] {
            server::setUser(db, QStringLiteral("OPERADOR"));
            server::setEmpresa(db, 1);
            server::setScreenRights(db, Value(0.0), Value(0.0), Value(0.0));
        });
        if (!ok)
            return 2;
        TF_CarcacaPesagem screen(db);
        screen.show();
        QApplication::processEvents();
        screen.NumEdit1->setValue(lote);
        ui::runGuarded([&] { screen.NumEdit1Exit(); });
        screen.DBGrid1->setFocus();

        rules::PesagemGerar gerar;
        gerar.idLoteAbate = lote;
        gerar.idEspecieGado = 1;
        gerar.idQualidadeCarcaca = 1;
        gerar.idTipificacaoGado = 1;
        gerar.idTipificacaoCarcaca = 1;
        gerar.nomeTerminal = QStringLiteral("CARGA-%1").arg(estacao);

        int proxima = estacao; // the next row of this station's to type
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; relogio.elapsed() < segundos * 1000; ++i) {
            const qint64 quando = qint64(i) * 1000 + (estacao * 1000) / estacoes;
            QTest::qWait(int(std::max<qint64>(0, quando - relogio.elapsed())));
            ++operacoes;
            if (i % 5 == 4) {
                ui::runGuarded([&] {
                    gerar.idClassificacaoPesagem = server::classify(db, 1, 0.01, 1).toNumber();
                    rules::GerarPesagensCarcaca(db, gerar, 1);
                });
                continue;
            }
            if (i % 7 == 6) {
                ui::runGuarded([&] { screen.B_LocalizaClick(); });
                continue;
            }
            const int linhas = screen.MainTable->recordCount();
            if (proxima >= linhas)
                proxima = estacao;
            if (proxima >= linhas)
                continue;
            const int peso1 = 100 + (i * 7 + estacao) % 150;
            const int peso2 = peso1 + 1;
            const double id
                = screen.MainTable->valueAt(proxima, screen.MainTable->fieldIndex(QStringLiteral("ID_CARCACA_PESAGEM")))
                      .toNumber();
            auto* model = screen.DS_MainTable;
            screen.DBGrid1->setCurrentIndex(model->index(proxima, TF_CarcacaPesagem::ColPeso1));
            const bool escrito
                = model->setData(model->index(proxima, TF_CarcacaPesagem::ColPeso1), QString::number(peso1))
                && model->setData(model->index(proxima, TF_CarcacaPesagem::ColPeso2), QString::number(peso2));
            // Leaving the row posts it, as the operator's Enter on the last column does.
            const int outra = proxima + 1 < linhas ? proxima + 1 : 0;
            screen.DBGrid1->setCurrentIndex(model->index(outra, TF_CarcacaPesagem::ColPeso1));
            QApplication::processEvents();
            if (escrito)
                digitados[id] = {peso1, peso2};
            proxima += estacoes;
        }
        // What is still waiting to be written gets its chance.
        if (!QTest::qWaitFor([&] { return screen.pendentes().isEmpty(); }, 20000))
            falha(QStringLiteral("%1 linha(s) não gravada(s)").arg(screen.pendentes().size()));
        screen.close();
    }
    for (auto it = digitados.cbegin(); it != digitados.cend(); ++it)
        std::printf("peso %.0f %d %d\n", it.key(), it.value().first, it.value().second);
    std::printf("operacoes %d falhas %d\n", operacoes, g_falhas);
    std::fflush(stdout);
    db.releaseHandle();
    server::closeConnection(nome);
    return 0;
}
