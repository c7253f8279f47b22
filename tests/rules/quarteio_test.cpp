// Quartering that a lot's state calls for: which carcasses a closing or a reopening cut short left
// without their pass, and the completion that runs it for exactly those.

#include "db/query.h"
#include "rules/quarteio.h"
#include "server/demo.h"
#include "server/routines.h"
#include "testdb.h"

#include <QDate>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using namespace karvo;
using karvo::test::Engine;
using karvo::test::EngineTest;
using karvo::test::TestDatabase;
using rules::PasseQuarteio;

namespace {

constexpr double kLote = 1002; // weighings 1 to 4, origin "M", all weighed

void seed(TestDatabase& t)
{
    server::DemoOptions o;
    o.slaughterDate = QDate::currentDate();
    server::seedDemo(t.db(), o);
}

// Piece ids per weighing of the lot.
QMap<double, QStringList> pieces(TestDatabase& t)
{
    // The lot number is written into the SQL and not taken from kLote, so the two have to change
    // together. Ordering by piece id makes the lists of two calls comparable with a plain ==.
    Query q(t.db());
    q.setSql(QStringLiteral("SELECT ID_CARCACA_PESAGEM, ID_QUARTEIO_CARCACA FROM KARVO_PCP.QUARTEIO_CARCACA "
                            "WHERE ID_CARCACA_PESAGEM IN (SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM "
                            "WHERE ID_LOTE_ABATE = 1002) ORDER BY ID_QUARTEIO_CARCACA"));
    q.open();
    QMap<double, QStringList> r;
    for (q.first(); !q.eof(); q.next())
        r[q.value(0).toNumber()] << q.value(1).toText();
    // A weighing without pieces has no key here, so keys() names exactly the quartered carcasses
    // and an empty map means the whole lot has none.
    return r;
}

class QuarteioStateTest : public ::testing::TestWithParam<Engine> {};

TEST_P(QuarteioStateTest, FindsTheCarcassesThatMissThePassOfTheLotsState)
{
    // Each case states the configuration, whether the lot ends up closed, the weighings quartered
    // beforehand, an optional extra UPDATE, and the pass and weighings expected. With "P",
    // quartering 1 and 2 and zeroing both halves of 3 leaves only 4 pending. With "E" nothing is
    // quartered beforehand, yet only 4 is pending, because only its half B was given a type with
    // GERA_QUARTEIO_VIRTUAL = 1.
    const struct {
        const char* name;
        const char* config;
        bool encerrado;
        QVector<double> quarteadas;
        QString preparo;
        PasseQuarteio passe;
        QVector<double> pendentes;
    } cases[] = {
        {"closed, cut after two", "P", true, {1, 2}, {}, PasseQuarteio::Quartear, {3, 4}},
        {"closed and complete", "P", true, {1, 2, 3, 4}, {}, PasseQuarteio::Nenhum, {}},
        {"a carcass without weight gives no pieces",
         "P",
         true,
         {1, 2},
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET PESO1 = 0, PESO2 = 0 WHERE ID_CARCACA_PESAGEM = 3"),
         PasseQuarteio::Quartear,
         {4}},
        {"a weighing of another origin is not listed",
         "P",
         true,
         {1, 2},
         QStringLiteral("UPDATE KARVO_PEC.CARCACA_PESAGEM SET ORIGEM = 'I' WHERE ID_CARCACA_PESAGEM = 4"),
         PasseQuarteio::Quartear,
         {3}},
        {"open with pieces left", "P", false, {2, 3}, {}, PasseQuarteio::Estornar, {2, 3}},
        {"open and clean", "P", false, {}, {}, PasseQuarteio::Nenhum, {}},
        {"no quartering configured", "X", true, {}, {}, PasseQuarteio::Nenhum, {}},
        {"virtual quartering takes the half B destination",
         "E",
         true,
         {},
         QStringLiteral(
             "UPDATE KARVO_PEC.CARCACA_PESAGEM SET ID_TIPIFICACAO_GADO_B = (SELECT ID_TIPIFICACAO_GADO "
             "FROM KARVO_PEC.TIPIFICACAO_GADO WHERE GERA_QUARTEIO_VIRTUAL = 1) WHERE ID_CARCACA_PESAGEM = 4"),
         PasseQuarteio::Quartear,
         {4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new database per case keeps the configuration, the changed weighings and the pieces of
        // one case out of the next.
        TestDatabase t(GetParam());
        seed(t);
        t.exec(QStringLiteral("UPDATE KARVO.CONFIG_KARVO SET GERAR_ESTOQUE_ABATE = '%1'").arg(QLatin1String(c.config)));
        if (!c.preparo.isEmpty())
            t.exec(c.preparo);
        // Runs after the configuration and the extra UPDATE, so the pieces are made from the data
        // the case describes, and before the lot's closing date is set or cleared.
        for (double id : c.quarteadas)
            server::geraQuarteioPesagemCarcaca(t.db(), id, 0);
        // DATA is unquoted, so it is the lot's own column: closing copies that row's date into
        // DATA_ENCERRAMENTO, and NULL reopens the lot.
        t.exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = %1 WHERE ID_LOTE_ABATE = 1002")
                   .arg(c.encerrado ? QStringLiteral("DATA") : QStringLiteral("NULL")));

        const rules::QuarteioPendente p = rules::verificarQuarteio(t.db(), kLote);
        EXPECT_EQ(p.passe, c.passe);
        // The vectors are compared element by element, so the ascending order of the ids is part
        // of what is expected.
        EXPECT_EQ(p.pesagens, c.pendentes);
    }
}

class QuarteioCompletionTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the seeding would go on with a database that may not be there.
        if (!HasFatalFailure())
            seed(tdb());
    }
    void setClosed(bool closed)
    {
        tdb().exec(QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_ENCERRAMENTO = %1 WHERE ID_LOTE_ABATE = 1002")
                       .arg(closed ? QStringLiteral("DATA") : QStringLiteral("NULL")));
    }
};

TEST_P(QuarteioCompletionTest, RunsThePassForExactlyTheMissingCarcassesOnce)
{
    for (double id : {1, 2})
        server::geraQuarteioPesagemCarcaca(db(), id, 0);
    setClosed(true);
    // Taken while only 1 and 2 have pieces; the checks after the completion compare against this
    // state.
    const QMap<double, QStringList> before = pieces(tdb());

    // The reversal is not what a closed lot misses: nothing happens.
    EXPECT_TRUE(rules::completarQuarteio(db(), kLote, PasseQuarteio::Estornar).isEmpty());
    EXPECT_EQ(pieces(tdb()), before);

    // The return value lists the weighings the pass ran for, here the two that were left out, not
    // all four of the lot.
    EXPECT_EQ(rules::completarQuarteio(db(), kLote, PasseQuarteio::Quartear), (QVector<double>{3, 4}));
    const QMap<double, QStringList> after = pieces(tdb());
    EXPECT_EQ(after.keys(), (QList<double>{1, 2, 3, 4}));
    for (double id : after.keys())
        EXPECT_EQ(after[id].size(), 4) << id; // two halves, two quarters each
    // The ids are compared and not just counted: pieces deleted and made again under new ids would
    // still be four per carcass, but would fail here.
    EXPECT_EQ(after[1], before[1]); // the carcasses already quartered keep their pieces
    EXPECT_EQ(after[2], before[2]);

    // Done once: a second completion finds nothing to do.
    EXPECT_TRUE(rules::completarQuarteio(db(), kLote, PasseQuarteio::Quartear).isEmpty());
    EXPECT_EQ(pieces(tdb()), after);

    // Reopened meanwhile (by another workstation): quartering is no longer what the lot misses.
    setClosed(false);
    EXPECT_TRUE(rules::completarQuarteio(db(), kLote, PasseQuarteio::Quartear).isEmpty());
    // The reversal covers all four carcasses, those quartered at the start of the test as well as
    // 3 and 4 from the completion.
    EXPECT_EQ(rules::completarQuarteio(db(), kLote, PasseQuarteio::Estornar), (QVector<double>{1, 2, 3, 4}));
    EXPECT_TRUE(pieces(tdb()).isEmpty());
}

KARVO_INSTANTIATE_ENGINES(QuarteioStateTest);
KARVO_INSTANTIATE_ENGINES(QuarteioCompletionTest);

} // namespace
