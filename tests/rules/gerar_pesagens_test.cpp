// Generating weighings without a window: the numbering after the lot's highest half, and the
// locks that keep workstations generating at the same time from sharing half numbers or filling
// an address past its capacity.

#include "db/errors.h"
#include "db/query.h"
#include "demo_lots.h"
#include "rules/gerar_pesagens.h"
#include "server/connection.h"
#include "testdb.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

using namespace karvo;
using karvo::test::EngineTest;

namespace {

// Holds the read-back helpers for tests that generate weighings on the fixture's own connection
// or, through gerarEmOutraEstacao, on connections of other threads. What the generator reports
// comes back in PesagemGerada values, while halves and count query the stored rows, so a test can
// hold one against the other.
class GerarPesagensTest : public test::DemoSessionTest {
protected:
    // The lot's weighings' halves, "CARCACA1|CARCACA2", by the first half.
    QStringList halves(double lote)
    {
        Query q(db());
        q.setSql(QStringLiteral("SELECT CARCACA1, CARCACA2 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1 "
                                "ORDER BY CARCACA1")
                     .arg(lote));
        q.open();
        QStringList out;
        // A weighing stored with halves 1 and 2 becomes "1|2", the form the expected lists are
        // written in.
        for (q.first(); !q.eof(); q.next())
            out << q.value(0).toText() + QChar(u'|') + q.value(1).toText();
        return out;
    }
    double count(double lote)
    {
        return tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = %1").arg(lote))
            .toNumber();
    }
};

// Generates `n` weighings in one run on a connection opened in the calling thread, as another
// workstation.
void gerarEmOutraEstacao(const server::ConnectionSpec& spec, const QString& nome, const rules::PesagemGerar& p, int n,
                         QVector<rules::PesagemGerada>& feitas, QString& erro)
{
    // An exception that leaves a std::thread's function ends the whole program through
    // std::terminate, so both kinds are caught here and handed to the joining test as text in
    // erro.
    try {
        server::openConnection(spec, nome);
        {
            // db sits in an inner block so that it is destroyed before closeConnection below drops
            // the connection it works on, after a refusal as well as after a full run.
            Database db(nome);
            db.adoptHandle(nome);
            // A refusal in mid-run throws, yet the weighings made up to then stay in feitas; the
            // capacity tests add them up.
            rules::GerarPesagensCarcaca(db, p, n, &feitas);
            db.releaseHandle();
        }
    } catch (const Error& e) {
        erro = e.message();
    } catch (const std::exception& e) {
        erro = QString::fromLocal8Bit(e.what());
    }
    // Placed after the try, so the connection is closed whether the run finished, was refused or
    // never got its connection open.
    server::closeConnection(nome);
}

TEST_P(GerarPesagensTest, NumberingContinuesAfterTheHighestHalfOfEitherSide)
{
    // With 20|19 the highest number is on the first side, so looking at CARCACA2 alone would give
    // 20 again instead of 21. With 11|30 it sits in a row that is not the last one inserted, and
    // 31 must follow. An empty lot starts at 1.
    const struct {
        QVector<QPair<int, int>> existentes;
        QStringList novas; // the halves of two new weighings
    } cases[] = {
        {{}, {QStringLiteral("1|2"), QStringLiteral("3|4")}},
        {{{20, 19}}, {QStringLiteral("21|22"), QStringLiteral("23|24")}},
        {{{5, 6}, {11, 30}, {7, 8}}, {QStringLiteral("31|32"), QStringLiteral("33|34")}},
    };
    rules::PesagemGerar p = test::pesagemDoLote1003(db(), 0);
    // Incremented before use and not reset between cases, so the inserted ids run 9001 for the
    // second case and 9002 to 9004 for the third without repeating.
    int id = 9000;
    for (const auto& c : cases) {
        // Slaughter records point to weighings by ID_CARCACA_PESAGEM, so they go before the
        // weighings. The two deletes also clear what the previous case generated.
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = 1003"));
        tdb().exec(QStringLiteral("DELETE FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = 1003"));
        // Written directly and not through the generator, which would not produce pairs such as
        // 20|19.
        for (const auto& [a, b] : c.existentes)
            tdb().exec(
                QStringLiteral(
                    "INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2) "
                    "VALUES (%1, 1003, %2, %3)")
                    .arg(++id)
                    .arg(a)
                    .arg(b));
        QStringList novas;
        // Two separate calls: the second has to count the row written by the first, as in 21|22
        // and then 23|24.
        for (int i = 0; i < 2; ++i) {
            const rules::PesagemGerada g = rules::GerarPesagemCarcaca(db(), p);
            novas << QStringLiteral("%1|%2").arg(g.carcaca1).arg(g.carcaca2);
            EXPECT_EQ(tdb()
                          .scalar(QStringLiteral(
                                      "SELECT CARCACA1 FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = %1")
                                      .arg(g.idCarcacaPesagem))
                          .toNumber(),
                      g.carcaca1);
        }
        EXPECT_EQ(novas, c.novas);
    }
}

TEST_P(GerarPesagensTest, TwoWorkstationsGeneratingIntoOneLotNeverShareHalfNumbers)
{
    rules::PesagemGerar p = test::pesagemDoLote1003(db(), 1);
    p.idEnderecoAlmoxarifado = 0; // more weighings than one address takes: numbering only
    const int porEstacao = 25;
    QVector<rules::PesagemGerada> a, b;
    QString erroA, erroB;
    const QString base = tdb().connectionName();
    // The names are made into strings here: a string builder handed to a thread would outlive
    // the temporaries it refers to.
    const QString nomeA = base + QStringLiteral("_ta");
    const QString nomeB = base + QStringLiteral("_tb");
    // std::thread copies its arguments, so the results need std::ref to reach the test's
    // variables. Each thread writes to a list and a text of its own, which are read after the
    // joins, so they need no mutex.
    std::thread ta(gerarEmOutraEstacao, tdb().spec(), nomeA, p, porEstacao, std::ref(a), std::ref(erroA));
    std::thread tb(gerarEmOutraEstacao, tdb().spec(), nomeB, p, porEstacao, std::ref(b), std::ref(erroB));
    ta.join();
    tb.join();
    EXPECT_TRUE(erroA.isEmpty()) << qPrintable(erroA);
    EXPECT_TRUE(erroB.isEmpty()) << qPrintable(erroB);
    // Fifty weighings from 1|2 to 99|100. Equality rules out both a repeated number and a gap,
    // without saying which station made which weighing; it also relies on lot 1003 starting with
    // no weighings.
    QStringList expected;
    for (int i = 1; i <= 2 * porEstacao; ++i)
        expected << QStringLiteral("%1|%2").arg(2 * i - 1).arg(2 * i);
    EXPECT_EQ(halves(1003), expected);
}

TEST_P(GerarPesagensTest, NumberingWaitsForTheWorkstationHoldingTheLot)
{
    if (!isPg())
        GTEST_SKIP() << "the server reports who waits on a lock; SQLite does not";
    // Another workstation holds the lot row and has not yet written its weighing.
    const QString outra = tdb().openAnother(QStringLiteral("b"));
    Database b(outra);
    b.adoptHandle(outra);
    // The row lock lasts until the transaction ends; without an open transaction it would be
    // dropped as soon as the SELECT finished.
    b.startTransaction();
    Query lock(b);
    lock.setSql(QStringLiteral("SELECT ID_LOTE_ABATE FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = 1003 FOR UPDATE"));
    lock.open();

    const rules::PesagemGerar p = test::pesagemDoLote1003(db(), 1);
    QVector<rules::PesagemGerada> feitas;
    QString erro;
    const QString nome = tdb().connectionName() + QStringLiteral("_ta");
    std::thread t(gerarEmOutraEstacao, tdb().spec(), nome, p, 1, std::ref(feitas), std::ref(erro));
    // Wait until the generation is blocked on the lot (the watchdog only guards against a hang).
    QElapsedTimer watchdog;
    watchdog.start();
    bool waiting = false;
    while (!waiting && watchdog.elapsed() < 20000) {
        // Asked on the fixture's connection, since b's is busy holding the lock. It counts
        // sessions of the current database that wait on a lock, so one blocked generator is enough
        // to end the loop.
        waiting = tdb()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                             "AND wait_event_type = 'Lock'"))
                      .toNumber()
            > 0;
        if (!waiting)
            QThread::msleep(10);
    }
    // Written while the generator is blocked. A generator that had read the highest half before
    // getting the lock would miss 50|51 and number from a stale value; reading after it must give
    // 52|53.
    Query ins(b);
    ins.setSql(
        QStringLiteral("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2) "
                       "VALUES (9001, 1003, 50, 51)"));
    ins.execSql();
    // Ends the lock and makes the 50|51 row visible in one step, which lets the generator go on.
    // It runs after a watchdog timeout too, so the join below can return.
    b.commit();
    // Joined before the first ASSERT: a failed ASSERT returns from the test, and destroying a
    // thread not yet joined would terminate the program.
    t.join();
    b.releaseHandle();
    // If no wait was seen, the numbers checked below would prove nothing about the lock.
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(erro.isEmpty()) << qPrintable(erro);
    ASSERT_EQ(feitas.size(), 1);
    EXPECT_EQ(feitas[0].carcaca1, 52);
    EXPECT_EQ(feitas[0].carcaca2, 53);
}

TEST_P(GerarPesagensTest, WorkstationsFillingOneAddressNeverPassItsCapacity)
{
    // Three workstations, three lots, one collective address: each asks for more than is left.
    const double endereco = 2; // CÂMARA 01 - TRILHO 02, 40 positions
    const double posicoes = tdb()
                                .scalar(QStringLiteral("SELECT NUMERO_POSICOES FROM KARVO_MAT.ENDERECO_ALMOXARIFADO "
                                                       "WHERE ID_ENDERECO_ALMOXARIFADO = 2"))
                                .toNumber();
    // A weighing with both halves at the address is one row and counts once. Kept as a lambda
    // because it is needed before and after the run.
    const auto enderecadas = [&] {
        return tdb()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_ENDERECO_ALMOXARIFADO = 2 "
                                   "OR ID_ENDERECO_ALMOXARIFADO_B = 2"))
            .toNumber();
    };
    const double livres = posicoes - enderecadas();
    ASSERT_GT(livres, 10);
    // With 36 free positions each station asks for 18, together 54, so the address must run out.
    // The check for more than 10 free keeps half of them a real run for each station.
    const int porEstacao = int(livres / 2);
    // Different lots, so that a lock on the lot cannot put the stations in a queue and the address
    // has to do it.
    const double lotes[] = {1002, 1003, 1004};
    QVector<rules::PesagemGerada> feitas[3];
    QString erros[3];
    QString nomes[3];
    std::vector<std::thread> estacoes;
    for (int i = 0; i < 3; ++i) {
        rules::PesagemGerar p = test::pesagemDoLote1003(db(), 1);
        p.idLoteAbate = lotes[i];
        p.idEnderecoAlmoxarifado = endereco;
        nomes[i] = tdb().connectionName() + QStringLiteral("_e%1").arg(i);
        // The references go to elements of fixed arrays, which stay in place even when the vector
        // of threads grows.
        estacoes.emplace_back(gerarEmOutraEstacao, tdb().spec(), nomes[i], p, porEstacao, std::ref(feitas[i]),
                              std::ref(erros[i]));
    }
    for (std::thread& t : estacoes)
        t.join();
    // Fewer than posicoes would mean a station gave up while there was room, more that two of them
    // took the same last position.
    EXPECT_EQ(enderecadas(), posicoes);
    EXPECT_EQ(feitas[0].size() + feitas[1].size() + feitas[2].size(), livres);
    // Timing decides which stations are refused. An empty text is a station that got all it asked
    // for; any other failure, such as a deadlock, does not match the capacity text.
    for (const QString& e : erros) {
        if (!e.isEmpty()) {
            EXPECT_TRUE(e.contains(QStringLiteral("é do tipo Coletivo com Capacidade para"))) << qPrintable(e);
        }
    }
}

TEST_P(GerarPesagensTest, ARunStopsWhereAnAddressFillsWhateverBlockThatFallsIn)
{
    // Address 3 made single or given room for a number of weighings, then a run asks for more
    // (or fewer) than that: the weighings that fit are made, numbered without a gap, and the next
    // one is refused with the address check's own words.
    struct Caso {
        const char* tipo;
        int vagas; // free positions of a collective address
        int pedidas;
        int feitas;
        QString recusa; // empty: no refusal
    };
    const QString endereco = QStringLiteral("(CÂMARA 01 - TRILHO 03)");
    // The third case fills the address exactly and must not be refused. A single address takes one
    // weighing whatever its number of positions, so 3 asked gives 1 made.
    const Caso casos[] = {
        {"C", 130, 150, 130,
         QStringLiteral("Operação não permitida! O Endereço %1 é do tipo Coletivo com Capacidade para %2 Peças, e já "
                        "existem %2 Peças endereçadas!")},
        {"C", 250, 200, 200, {}},
        {"C", 100, 100, 100, {}},
        {"U", 0, 3, 1,
         QStringLiteral("Operação não permitida! O Endereço %1 é do tipo Único e já existe uma Carcaça endereçada!")},
    };
    // Read by the same index as casos, so a new case needs a lot here too.
    const double lotes[] = {1002, 1003, 1004, 1007};
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        // Capacity is set as occupied plus free, because weighings of earlier cases stay at
        // address 3. If it began empty, the second case would find 130 there and set 380
        // positions.
        const double ocupadas
            = tdb()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.CARCACA_PESAGEM WHERE "
                                         "ID_ENDERECO_ALMOXARIFADO = 3 OR ID_ENDERECO_ALMOXARIFADO_B = 3"))
                  .toNumber();
        // One weighing left by the earlier cases would refuse the first of this run, so the
        // address is emptied for the single type.
        if (QLatin1String(c.tipo) == QLatin1String("U") && ocupadas > 0)
            tdb().exec(QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_ENDERECO_ALMOXARIFADO = NULL, "
                                      "ID_ENDERECO_ALMOXARIFADO_B = NULL WHERE ID_ENDERECO_ALMOXARIFADO = 3 OR "
                                      "ID_ENDERECO_ALMOXARIFADO_B = 3"));
        tdb().exec(QStringLiteral("UPDATE KARVO_MAT.ENDERECO_ALMOXARIFADO SET TIPO_ENDERECO = '%1', ALOCADO = 0, "
                                  "NUMERO_POSICOES = %2 WHERE ID_ENDERECO_ALMOXARIFADO = 3")
                       .arg(QLatin1String(c.tipo))
                       .arg(ocupadas + c.vagas));
        rules::PesagemGerar p = test::pesagemDoLote1003(db(), 1);
        p.idLoteAbate = lotes[i];
        p.idEnderecoAlmoxarifado = 3;
        p.idEnderecoAlmoxarifadoB = 3; // both halves there still count once
        // The lots may already hold weighings, so the checks below count and number from the state
        // before the run.
        const double antes = count(p.idLoteAbate);
        const double ultima = rules::UltimaCarcacaLote(db(), p.idLoteAbate);
        QVector<rules::PesagemGerada> feitas;
        QString recusa;
        try {
            rules::GerarPesagensCarcaca(db(), p, c.pedidas, &feitas);
        } catch (const Error& e) {
            recusa = e.message();
        }
        const QString caso = QStringLiteral("%1 %2 of %3").arg(QLatin1String(c.tipo)).arg(c.pedidas).arg(c.vagas);
        // The collective text takes the capacity in both its %2 places, while the single text has
        // no %2 and stays unchanged by the second value.
        EXPECT_EQ(recusa, c.recusa.isEmpty() ? QString() : c.recusa.arg(endereco).arg(ocupadas + c.vagas))
            << qPrintable(caso);
        ASSERT_EQ(feitas.size(), c.feitas) << qPrintable(caso);
        // A refusal does not take back the weighings already made: 130 remain stored of the 150
        // asked for.
        EXPECT_EQ(count(p.idLoteAbate), antes + c.feitas) << qPrintable(caso);
        for (int k = 0; k < feitas.size(); ++k) {
            // From a last half of 0, the weighing at k = 129 must carry 259 and 260.
            EXPECT_EQ(feitas[k].carcaca1, ultima + 2 * k + 1) << qPrintable(caso);
            EXPECT_EQ(feitas[k].carcaca2, ultima + 2 * k + 2) << qPrintable(caso);
        }
        // Every weighing made has its slaughter record completed with the run's values.
        EXPECT_EQ(
            tdb()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.REGISTRO_ABATE R JOIN "
                                       "KARVO_PEC.CARCACA_PESAGEM C ON C.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM "
                                       "WHERE C.ID_LOTE_ABATE = %1 AND C.CARCACA1 > %2 AND R.ID_ESPECIE = 1 "
                                       "AND R.ID_ENDERECO_ALMOXARIFADO = 3 AND R.ID_ENDERECO_ALMOXARIFADO_B = 3 "
                                       "AND R.DATA_PESAGEM_BANDA_A IS NOT NULL")
                            .arg(p.idLoteAbate)
                            .arg(ultima))
                .toNumber(),
            c.feitas)
            << qPrintable(caso);
    }
}

// GoogleTest runs TEST_P bodies for the parameters a suite is instantiated with; without this line
// the tests above would run on no engine.
KARVO_INSTANTIATE_ENGINES(GerarPesagensTest);

} // namespace
