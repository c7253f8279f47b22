// Server routines on both engines: per-connection package state, role passwords, sequences, error
// translation, lot closing and reopening, quartering and its accounting inconsistencies, heads
// received, and the weight classification statement.

#include "db/errors.h"
#include "db/query.h"
#include "server/classification.h"
#include "server/routines.h"
#include "testdb.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace karvo {
namespace {

using namespace karvo::server;
using Binds = std::initializer_list<std::pair<const char*, Value>>;

// Calls the server routines through the test's connection, db(), and reads what they left behind
// with plain SQL through run, scalar and number, so a check never rests on a routine's own report
// alone. Fixtures build on one another: lotFixture writes order 10 and lot 100, weighing hangs
// carcasses on that lot, and quarteringFixture runs lotFixture itself before adding products,
// species and destinations. Where a test must prove that something was committed, or is private to
// a session, it opens a second connection to the same data and adopts it in another Database.
// isPg() picks the branches in which the engines differ.
class RoutinesTest : public test::EngineTest {
protected:
    // Runs a statement with bound parameters on the given connection (default: the test's).
    void run(const QString& sql, Binds binds = {}, Database* on = nullptr)
    {
        // A null pointer means the test's own connection. The Query is local, so it is gone by the
        // time the helper returns.
        Query q(on ? *on : db());
        q.setSql(sql);
        // A null goes untyped, so that each engine takes the column's type for it.
        for (const auto& [name, v] : binds)
            q.bind(QString::fromLatin1(name), v);
        // A statement the engine refuses leaves here as a DbError. A broken fixture therefore ends
        // the test at once, and the tests that want a refusal catch it around run itself.
        q.execSql();
    }

    // Gives the first column of the first row, whatever else the statement selects, so callers
    // select one value and narrow it to one row.
    Value scalar(const QString& sql, Binds binds = {}, Database* on = nullptr)
    {
        Query q(on ? *on : db());
        q.setSql(sql);
        for (const auto& [name, v] : binds)
            q.bind(QString::fromLatin1(name), v);
        q.open();
        // No row and a row holding NULL both come back as null. A check with isNull() therefore
        // cannot tell a missing row from an empty column.
        return q.isEmpty() ? Value::null() : q.value(0);
    }

    // Used for COUNT(*), which gives a row even on an empty table. It takes no connection and
    // reads through db(); a count seen from a second workstation has to go through scalar.
    double number(const QString& sql, Binds binds = {}) { return scalar(sql, binds).toNumber(); }

    // An order of company 1 at 10.50 per kg, lot 100 of that order, and two weighings.
    void lotFixture()
    {
        // The order goes in before the lot that refers to it. Its price is what the closing test
        // multiplies: 340.10 kg at 10.50 gives 3571.05.
        run("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, PRECO_KG) "
            "VALUES (:ID, :EMPRESA, :PRECO)",
            {{"ID", 10}, {"EMPRESA", 1}, {"PRECO", 10.5}});
        // The lot row carries no company; it belongs to company 1 only through its order. That
        // link is what lets a closing for company 2 be refused.
        run("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) VALUES (:ID, :ORDEM, :DATA)",
            {{"ID", 100}, {"ORDEM", 10}, {"DATA", QDate(2024, 5, 6)}});
    }

    // Puts one carcass into lot 100, so lotFixture must have run first. The two half numbers
    // derive from the id and never collide between weighings: id 1 gives 1 and 2, id 2 gives 3 and
    // 4. destino is the destination in the first column and destinoB the one for half B; species
    // and destinations left out are stored as NULL.
    void weighing(double id, double peso1, double peso2, const Value& especie = Value::null(),
                  const Value& destino = Value::null(), const Value& destinoB = Value::null())
    {
        run("INSERT INTO KARVO_PEC.CARCACA_PESAGEM (ID_CARCACA_PESAGEM, ID_LOTE_ABATE, CARCACA1, CARCACA2, "
            "PESO1, PESO2, ID_ESPECIE_GADO, ID_TIPIFICACAO_GADO, ID_TIPIFICACAO_GADO_B, ORIGEM) "
            "VALUES (:ID, :LOTE, :C1, :C2, :P1, :P2, :ESPECIE, :DESTINO, :DESTINO_B, 'M')",
            {{"ID", id},
             {"LOTE", 100},
             {"C1", id * 2 - 1},
             {"C2", id * 2},
             {"P1", peso1},
             {"P2", peso2},
             {"ESPECIE", especie},
             {"DESTINO", destino},
             {"DESTINO_B", destinoB}});
    }

    // Species 1 becomes product 500 (account set), species 2 product 501 (no account); destination
    // 1 is ordinary, destination 2 generates virtual quartering.
    void quarteringFixture()
    {
        // A test that calls this must not call lotFixture as well, since order 10 and lot 100
        // would be inserted twice.
        lotFixture();
        run("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CONTA_CONTABIL) "
            "VALUES (:ID, :CODIGO, :DESCRICAO, :CONTA)",
            {{"ID", 500}, {"CODIGO", u"BOI-500"}, {"DESCRICAO", u"Carcaça de boi"}, {"CONTA", u"1.1.04.001"}});
        // The null account is the point of this row: quartering a carcass of species 2 reaches
        // product 501 and fails with CTB_ONLINE.
        run("INSERT INTO KARVO_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CONTA_CONTABIL) "
            "VALUES (:ID, :CODIGO, :DESCRICAO, :CONTA)",
            {{"ID", 501}, {"CODIGO", u"VACA-501"}, {"DESCRICAO", u"Carcaça de vaca"}, {"CONTA", Value::null()}});
        // Species follow the products because each row points to one: species 1 to 500, species 2
        // to 501.
        for (const auto& [id, produto] : {std::pair{1, 500}, std::pair{2, 501}})
            run("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO, SEQUENCIAL_PRODUTO) "
                "VALUES (:ID, :DESCRICAO, 1, :PRODUTO)",
                {{"ID", id}, {"DESCRICAO", QStringLiteral("Espécie %1").arg(id)}, {"PRODUTO", produto}});
        for (const auto& [id, virt] : {std::pair{1, 0}, std::pair{2, 1}})
            run("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, GERA_QUARTEIO_VIRTUAL) "
                "VALUES (:ID, :DESCRICAO, :VIRTUAL)",
                {{"ID", id}, {"DESCRICAO", QStringLiteral("Destino %1").arg(id)}, {"VIRTUAL", virt}});
    }

    // Counts the pieces of both halves together. A carcass with two weighed halves gives 2 x 2 =
    // 4; one whose second half weighs 0 gives 2.
    double pieces(double carcaca)
    {
        return number("SELECT COUNT(*) FROM KARVO_PCP.QUARTEIO_CARCACA WHERE ID_CARCACA_PESAGEM = :ID",
                      {{"ID", carcaca}});
    }
    // Counts the accounting failures still waiting, that is, those neither recorded by
    // gravaInconsistencia nor dropped by zeraInconsistencia.
    double pending() { return number("SELECT COUNT(*) FROM karvo_ctb_pendente"); }
};

// ---- package state -----------------------------------------------------------------------------

TEST_P(RoutinesTest, PackageStateAndSessionRowsArePrivateToEachConnection)
{
    // The second connection reaches the same database under its own session, which is how a second
    // workstation looks to the routines.
    Database other(QStringLiteral("ws2"));
    other.adoptHandle(tdb().openAnother(QStringLiteral("ws2")));

    // Everything up to the first check is set on db() alone, so whatever the other connection then
    // shows can only have leaked from here.
    setEmpresa(db(), 7);
    setScreenRights(db(), 1, Value::null(), 0);
    setUser(db(), QStringLiteral("joao"));
    run("INSERT INTO karvo_session (name, c_value) VALUES (:NAME, :VALUE)",
        {{"NAME", u"*BDE*USER NAME"}, {"VALUE", u"JOAO"}});

    EXPECT_EQ(getEmpresa(db()), Value(7));
    EXPECT_TRUE(getEmpresa(other).isNull());
    // Checked in both directions: the 9 set here must not overwrite the 7 of the first connection.
    setEmpresa(other, 9);
    EXPECT_EQ(getEmpresa(db()), Value(7));
    EXPECT_EQ(getEmpresa(other), Value(9));

    // The three rights were set to 1, null and 0 on purpose. Null has to come back as null,
    // because a right that was never decided is not the same as one set to 0.
    const ScreenRights mine = screenRights(db());
    EXPECT_EQ(mine.noInsert, Value(1));
    EXPECT_TRUE(mine.noUpdate.isNull());
    EXPECT_EQ(mine.noDelete, Value(0));
    EXPECT_TRUE(screenRights(other).noInsert.isNull());
    // The fragments read the same state from inside a statement.
    EXPECT_EQ(scalar("SELECT " + sqlRight("NO_INSERT") + " AS R"), Value(1));
    // Run on the other connection, the same fragment gives 9 and not 7, so it reads the state of
    // whichever session executes it.
    EXPECT_EQ(scalar("SELECT " + sqlGetEmpresa() + " AS E", {}, &other), Value(9));

    EXPECT_EQ(currentUser(db()), QStringLiteral("JOAO"));
    // With no user set, the name falls back to the engine's own: the login role in upper case on
    // PostgreSQL, and the fixed KARVO on SQLite, which has no logins.
    const QString engineUser = isPg() ? scalar("SELECT upper(current_user) AS U").toText() : QStringLiteral("KARVO");
    EXPECT_EQ(currentUser(other), engineUser);

    // The session row inserted above is visible to its own connection and absent from the other,
    // although both use the same table name.
    EXPECT_EQ(number("SELECT COUNT(*) FROM karvo_session"), 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM karvo_session", {}, &other).toNumber(), 0);

    // Leaves a mark in the package state on both engines; on PostgreSQL it also changes the
    // session's date style, so that dates are read day first.
    setNlsParameters(db());
    EXPECT_EQ(scalar("SELECT n_value FROM karvo_pkg_state WHERE name = 'NLS'"), Value(1));
    EXPECT_TRUE(scalar("SELECT n_value FROM karvo_pkg_state WHERE name = 'NLS'", {}, &other).isNull());
    if (isPg()) {
        EXPECT_EQ(scalar("SHOW DateStyle").toText(), QStringLiteral("ISO, DMY"));
        // Holds only while the server's default date style differs from the one being set. A
        // server configured with ISO, DMY would fail this line without any leak between sessions.
        EXPECT_NE(scalar("SHOW DateStyle", {}, &other).toText(), QStringLiteral("ISO, DMY"));
    }
}

// A workstation starting (or getting its connection back) while another one writes: its session's
// rights and state are its own, and setting them waits for no one.
TEST_P(RoutinesTest, SessionStateIsSetWhileAnotherWorkstationWrites)
{
    const QString ws2 = tdb().openAnother(QStringLiteral("ws2"));
    Database other(ws2);
    other.adoptHandle(ws2);
    // SQLite would otherwise wait for its configured timeout when it meets a lock. With 100 ms, a
    // session write that did need the shared write lock fails quickly.
    if (!isPg())
        tdb().exec(QStringLiteral("PRAGMA busy_timeout = 100"));
    // Open from here to the commit at the end of the test, so every session call in between runs
    // while the other workstation holds its lock.
    Transaction writing(other);
    // Assigning the column to itself changes no value but still takes the write lock.
    run("UPDATE KARVO_PEC.PARAMETROS SET CODIGO_EMPRESA = CODIGO_EMPRESA", {}, &other);

    setScreenRights(db(), 1, 0, 0);
    // Reads the session state and writes it straight back, as happens when a connection returns.
    // The right set one line earlier must survive the round trip.
    restaurarEstadoSessao(db(), lerEstadoSessao(db()));
    EXPECT_EQ(screenRights(db()).noInsert, Value(1));
    // Committed only after the checks. Moved any earlier, the lock would be gone and the test
    // would prove nothing.
    writing.commit();
}

TEST_P(RoutinesTest, SetRoleChecksThePasswordWithoutShowingIt)
{
    const QString password = QStringLiteral("K7P6I3E5V6T3N9V9R1N5Z9C8L5C8T");
    // Each call salts afresh, so a stored hash cannot be checked by hashing the password again and
    // comparing the texts; the check has to use the salt kept in the stored one.
    const QString hash = rolePasswordHash(password);
    EXPECT_FALSE(hash.contains(password));
    EXPECT_NE(hash, rolePasswordHash(password)) << "salted: the same password never gives the same text";
    run("INSERT INTO KARVO.KARVO_ROLE (ROLE_NAME, PASSWORD_HASH) VALUES (:ROLE, :HASH)",
        {{"ROLE", u"KARVO_USER"}, {"HASH", hash}});

    // Differs from the right password in its last character only, so a comparison that stopped
    // short would accept it.
    const QString wrong = QStringLiteral("K7Q2M9X4B8N3R6T1V5Z0W2Y4H6J8M");
    // Three refusals: a wrong password, an empty one, and the right password for a role that has
    // no row.
    for (const auto& [role, pw] :
         {std::pair{QStringLiteral("KARVO_USER"), wrong}, std::pair{QStringLiteral("KARVO_USER"), QString()},
          std::pair{QStringLiteral("OUTRO_PAPEL"), password}}) {
        try {
            setRole(db(), role, pw);
            ADD_FAILURE() << "accepted " << role.toStdString();
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().contains(password)) << e.message().toStdString();
            // The empty password is left out because every string contains the empty string, and
            // the check would fail for any message.
            if (!pw.isEmpty()) {
                EXPECT_FALSE(e.message().contains(pw)) << e.message().toStdString();
            }
        }
    }
    // Refused attempts leave no trace in the session: the role's mark is still missing before the
    // successful call.
    EXPECT_TRUE(scalar("SELECT n_value FROM karvo_pkg_state WHERE name = 'ROLE_KARVO_USER'").isNull());

    // The role is given in lower case and still matches the row stored in upper case. Success is
    // recorded in the package state under the upper-case name.
    setRole(db(), QStringLiteral("karvo_user"), password);
    EXPECT_EQ(scalar("SELECT n_value FROM karvo_pkg_state WHERE name = 'ROLE_KARVO_USER'"), Value(1));
}

TEST_P(RoutinesTest, NextvalAdvancesAndReleasesTheSequence)
{
    const QString seq = QStringLiteral("KARVO_PCP.SQ_QUARTEIO_CARCACA");
    // The starting number is taken as it comes, and the later draws are compared with it, so the
    // test does not depend on where the sequence begins.
    const double first = nextval(db(), seq);
    // Spaces around the name and its case make no difference. This is the same sequence, so it
    // gives first + 1 and does not start another.
    EXPECT_EQ(nextval(db(), QStringLiteral(" karvo_pcp.sq_quarteio_carcaca ")), first + 1);

    // A second workstation draws the next value at once: the first left no write lock behind.
    Database other(QStringLiteral("ws2"));
    other.adoptHandle(tdb().openAnother(QStringLiteral("ws2")));
    EXPECT_EQ(nextval(other, seq), first + 2);
    // Serves twice: the write through the second connection would be held up by a lock left from a
    // draw, and its row is what the count at the end looks for.
    run("INSERT INTO KARVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :E)", {{"U", u"ANA"}, {"E", 1}},
        &other);

    // A sequence that does not exist, a name without a schema, and a name with a second statement
    // behind it. All must be refused as names; if the last one reached the engine as SQL, the
    // table with ANA's row would be dropped.
    for (const QString& bad : {QStringLiteral("KARVO_PCP.SQ_NAO_EXISTE"), QStringLiteral("SQ_SEM_ESQUEMA"),
                               QStringLiteral("KARVO.X; DROP TABLE KARVO.USUARIO_EMPRESA")})
        EXPECT_THROW(nextval(db(), bad), DbError) << bad.toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO.USUARIO_EMPRESA"), 1);
}

// ---- error translation -------------------------------------------------------------------------

TEST_P(RoutinesTest, MensagemErroTranslatesRealConstraintErrors)
{
    // Temporary tables exist only for this connection and leave the real schema alone. Both have
    // to be temporary, because PostgreSQL lets a temporary table refer only to other temporary
    // tables.
    db().execDirect(QStringLiteral("CREATE TEMP TABLE msg_pai (id INTEGER PRIMARY KEY)"));
    // The CHECK is given a name so that the translation can be tested for carrying it through to
    // the operator.
    db().execDirect(QStringLiteral(
        "CREATE TEMP TABLE msg_filho (id INTEGER PRIMARY KEY, id_pai INTEGER NOT NULL REFERENCES msg_pai (id), "
        "peso NUMERIC, CONSTRAINT ck_msg_peso CHECK (peso >= 0))"));
    run("INSERT INTO msg_pai (id) VALUES (:ID)", {{"ID", 1}});

    // Each row breaks one constraint and respects the others: id 1 is already in msg_pai, parent
    // 99 does not exist, and weight -1 comes with the valid parent 1. As every insert is refused,
    // msg_filho stays empty and id 1 can be used again. The foreign key case expects only the
    // general sentence, since SQLite's message names neither table nor column.
    const struct {
        const char* what;
        const char* sql;
        double id, pai, peso;
        QStringList expected; // each must appear in the translation
    } cases[] = {
        {"unique", "INSERT INTO msg_pai (id) VALUES (:ID)", 1, 0, 0, {"duplicado", "id"}},
        {"foreign key",
         "INSERT INTO msg_filho (id, id_pai, peso) VALUES (:ID, :PAI, :PESO)",
         1,
         99,
         1,
         {"Operação não permitida"}},
        {"not null",
         "INSERT INTO msg_filho (id, id_pai, peso) VALUES (:ID, NULL, :PESO)",
         1,
         0,
         1,
         {"obrigatório", "id_pai"}},
        {"check",
         "INSERT INTO msg_filho (id, id_pai, peso) VALUES (:ID, :PAI, :PESO)",
         1,
         1,
         -1,
         {"Valor não permitido", "ck_msg_peso"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString raw;
        try {
            Query q(db());
            q.setSql(QString::fromLatin1(c.sql));
            q.bindNumber(QStringLiteral("ID"), c.id).bindNumber(QStringLiteral("PESO"), c.peso);
            if (QString::fromLatin1(c.sql).contains(QLatin1String(":PAI")))
                q.bindNumber(QStringLiteral("PAI"), c.pai);
            q.execSql();
            ADD_FAILURE() << "the statement was accepted";
            // Without an error there is no text to translate, so the remaining checks of this case
            // are skipped.
            continue;
        } catch (const DbError& e) {
            raw = e.message();
        }
        // The input is the engine's real message, not a copy typed into the test, so a change of
        // wording in an engine shows up here.
        const QString shown = mensagemErro(db(), raw);
        EXPECT_NE(shown, raw);
        for (const QString& part : c.expected)
            EXPECT_TRUE(shown.contains(part)) << shown.toStdString() << "\n  from: " << raw.toStdString();
    }

    // On PostgreSQL the foreign key names the missing parent; deleting a referenced parent is told
    // apart from it there.
    if (isPg()) {
        // The first child row that is accepted. It makes parent 1 a referenced row, so the
        // deletion below breaks the same constraint from the other side.
        run("INSERT INTO msg_filho (id, id_pai, peso) VALUES (:ID, :PAI, :PESO)", {{"ID", 1}, {"PAI", 1}, {"PESO", 1}});
        try {
            run("DELETE FROM msg_pai WHERE id = :ID", {{"ID", 1}});
            ADD_FAILURE() << "deleted a referenced row";
        } catch (const DbError& e) {
            const QString shown = mensagemErro(db(), e.message());
            EXPECT_TRUE(shown.contains(QLatin1String("referenciado"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QLatin1String("msg_filho"))) << shown.toStdString();
        }
    }

    // Messages the routines write themselves are already fit for the operator and must come
    // through unchanged, the CTB_ONLINE prefix included.
    for (const QString& plain :
         {QStringLiteral("Lote de abate 12 não encontrado"), QStringLiteral("CTB_ONLINE: produto sem conta contábil")})
        EXPECT_EQ(mensagemErro(db(), plain), plain);
}

// Faults of the engine (a lock held elsewhere, a full disk, a read-only database, a lost server
// connection, a search text the engine refuses) reach the operator as a sentence in Portuguese
// saying what to do, never as the engine's English.
TEST_P(RoutinesTest, MensagemErroTellsTheOperatorWhatToDoAboutEngineFaults)
{
    QSqlDatabase mine = tdb().connection();
    // Bypasses Query on purpose: a setup statement that fails is reported as a test failure and is
    // not thrown as a DbError, which the loop below would take for the fault being provoked. The
    // ASSERT leaves only the lambda, not the test.
    auto direct = [](QSqlDatabase c, const QString& sql) {
        QSqlQuery q(c);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    };
    const QString other = tdb().openAnother(QStringLiteral("ws2"));
    // provoke must end in a DbError, and undo must put the connection back in order, because the
    // next fault starts on the same one. says is the part of the Portuguese sentence that tells
    // this fault from the others.
    struct Fault {
        const char* what;
        std::function<void()> provoke; // throws the engine's error
        std::function<void()> undo;
        QString says;
    };
    // Shared by several faults. Where the fault is a refused write it stores nothing, so the fixed
    // id 9 stays free for the next use.
    const QString insert
        = QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (9, 'XY')");
    std::vector<Fault> faults;
    if (!isPg()) {
        faults = {
            {"another workstation is writing",
             [&] {
                 // With no waiting time, the locked insert fails at once.
                 direct(mine, QStringLiteral("PRAGMA busy_timeout = 0"));
                 // The false asks for the connection as it is, without trying to open it again.
                 QSqlDatabase ws2 = QSqlDatabase::database(other, false);
                 direct(ws2, QStringLiteral("BEGIN"));
                 // BEGIN alone takes no lock in SQLite; it is this first write that makes the
                 // second connection the writer and keeps it so until the ROLLBACK in undo.
                 direct(ws2, QStringLiteral("UPDATE KARVO_PEC.QUALIDADE_CARCACA SET DESCRICAO = DESCRICAO"));
                 tdb().exec(insert);
             },
             [&] {
                 // The lock goes first, then the waiting time is put back, so the following faults
                 // start from a connection that can write again.
                 direct(QSqlDatabase::database(other, false), QStringLiteral("ROLLBACK"));
                 direct(mine, QStringLiteral("PRAGMA busy_timeout = 5000"));
             },
             QStringLiteral("ocupado com a gravação de outra estação")},
            {"the file can grow no more",
             [&] {
                 // The limit is set to the size the file has now, so that it cannot gain a single
                 // page. The new table needs a page for itself and is refused as if the disk were
                 // full.
                 const Value pages = tdb().scalar(QStringLiteral("PRAGMA KARVO_PEC.page_count"));
                 direct(mine, QStringLiteral("PRAGMA KARVO_PEC.max_page_count = %1").arg(pages.toInteger()));
                 tdb().exec(QStringLiteral("CREATE TABLE KARVO_PEC.ENCHE_DISCO (A NUMERIC)"));
             },
             [&] { direct(mine, QStringLiteral("PRAGMA KARVO_PEC.max_page_count = 1073741823")); },
             QStringLiteral("disco do banco de dados está cheio")},
            {"a read-only database",
             [&] {
                 // Makes this connection refuse writes while the file itself stays writable.
                 direct(mine, QStringLiteral("PRAGMA query_only = 1"));
                 tdb().exec(insert);
             },
             [&] { direct(mine, QStringLiteral("PRAGMA query_only = 0")); }, QStringLiteral("só para leitura")},
        };
    } else {
        faults = {
            {"a read-only session",
             [&] {
                 // Applies to transactions that begin afterwards, so the insert, which starts its
                 // own, is the first to be refused.
                 direct(mine, QStringLiteral("SET default_transaction_read_only = on"));
                 tdb().exec(insert);
             },
             [&] { direct(mine, QStringLiteral("SET default_transaction_read_only = off")); },
             QStringLiteral("só para leitura")},
            {"a search text ending in the escape character",
             [&] {
                 // The row has to exist, because PostgreSQL complains about the pattern only while
                 // matching it against a value. The pattern is an X and a single backslash: XY
                 // matches the X, and the engine then finds nothing after the escape character.
                 tdb().exec(insert);
                 Query q(db());
                 q.add(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.QUALIDADE_CARCACA WHERE DESCRICAO LIKE :P"));
                 q.bindText(QStringLiteral("P"), QStringLiteral("X\\"));
                 q.open();
             },
             [] {}, QStringLiteral("barra invertida")},
            // Last: the connection does not come back.
            {"the server ended the connection",
             [&] {
                 // The connection asks for the number of its own server process while it still
                 // can; the other connection then ends that process, and the next statement here
                 // meets the loss.
                 const Value pid = tdb().scalar(QStringLiteral("SELECT pg_backend_pid()"));
                 direct(QSqlDatabase::database(other, false),
                        QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toInteger()));
                 tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO_PEC.QUALIDADE_CARCACA"));
             },
             [] {}, QStringLiteral("conexão com o servidor de banco de dados foi perdida")},
        };
    }
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        QString raw;
        try {
            f.provoke();
            ADD_FAILURE() << "no fault";
        } catch (const DbError& e) {
            raw = e.message();
        }
        // Runs whether or not the fault appeared, and before the translation, which is handed the
        // same connection. In the lost connection case there is nothing to restore, and
        // mensagemErro still has to give its sentence with a dead connection.
        f.undo();
        const QString shown = mensagemErro(db(), raw);
        EXPECT_TRUE(shown.contains(f.says)) << shown.toStdString() << "\n  from: " << raw.toStdString();
        // Only the first line is compared, because PostgreSQL adds details and hints on further
        // lines. Not even that line may remain inside the translated text.
        EXPECT_FALSE(shown.contains(raw.section(QChar(u'\n'), 0, 0).trimmed())) << raw.toStdString();
    }

    // What cannot be made to happen here: the server's disk, two workstations in a deadlock.
    const struct {
        const char* raw;
        QString says;
    } texts[] = {
        {"could not extend file \"base/16384/16402\": No space left on device", QStringLiteral("está cheio")},
        {"deadlock detected\nDETAIL:  Process 4242 waits for ShareLock on transaction 991",
         QStringLiteral("ao mesmo tempo")},
        {"no connection to the server", QStringLiteral("conexão com o servidor de banco de dados foi perdida")},
    };
    // These texts are handed over directly, so only the recognition of the wording is tested, not
    // the way the engine delivers it.
    for (const auto& t : texts)
        EXPECT_TRUE(mensagemErro(db(), QString::fromUtf8(t.raw)).contains(t.says)) << t.raw;
}

// ---- lots --------------------------------------------------------------------------------------

TEST_P(RoutinesTest, ClosingAndReopeningALot)
{
    lotFixture();
    weighing(1, 120.25, 119.75);
    // A carcass with one half at 0 still counts as a head: the price row must show 2 heads and
    // 120.25 + 119.75 + 100.10 = 340.10 kg.
    weighing(2, 100.10, 0);
    setUser(db(), QStringLiteral("operador"));

    try {
        // The message has to name the lot, so that the operator can see which number was wrong.
        encerrarPesagem(db(), 999, 1);
        ADD_FAILURE() << "closed a lot that does not exist";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("999"))) << e.message().toStdString();
    }
    EXPECT_THROW(encerrarPesagem(db(), 100, 2), DbError) << "the lot belongs to company 1";

    // The closing ends with its own commit, even inside a transaction the caller left open.
    const QDateTime before = sysdate(db());
    // Left open deliberately. Afterwards inTransaction() must be false, so a caller cannot roll
    // the closing back, and its own earlier work is no longer pending either.
    db().startTransaction();
    encerrarPesagem(db(), 100, 1);
    EXPECT_FALSE(db().inTransaction());
    const QDateTime after = sysdate(db());
    // Read through a second connection, which would not see an uncommitted closing.
    Database other(QStringLiteral("ws2"));
    other.adoptHandle(tdb().openAnother(QStringLiteral("ws2")));
    const Value closedAt
        = scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID", {{"ID", 100}}, &other);
    ASSERT_TRUE(closedAt.isDateTime()) << "committed, with the server clock";
    // Both limits come from sysdate and not from the workstation's clock, so the comparison holds
    // even if the two clocks differ.
    EXPECT_LE(before, closedAt.toDateTime());
    EXPECT_LE(closedAt.toDateTime(), after);
    EXPECT_EQ(scalar("SELECT USUARIO_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID", {{"ID", 100}})
                  .toText(),
              QStringLiteral("OPERADOR"));

    Query price(db());
    price.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, QTDE_CABECAS, PESO_TOTAL, PRECO_KG, VALOR_TOTAL "
                                "FROM KARVO_PEC.PRECO_LOTE_ABATE WHERE ID_LOTE_ABATE = :ID"));
    price.bindNumber(QStringLiteral("ID"), 100);
    price.open();
    ASSERT_EQ(price.recordCount(), 1);
    EXPECT_EQ(price.value(QStringLiteral("CODIGO_EMPRESA")).toNumber(), 1);
    EXPECT_EQ(price.value(QStringLiteral("QTDE_CABECAS")).toNumber(), 2);
    EXPECT_NEAR(price.value(QStringLiteral("PESO_TOTAL")).toNumber(), 340.10, 1e-9);
    EXPECT_NEAR(price.value(QStringLiteral("PRECO_KG")).toNumber(), 10.5, 1e-9);
    EXPECT_NEAR(price.value(QStringLiteral("VALOR_TOTAL")).toNumber(), 3571.05, 1e-9);
    // The reading ends before the lot is closed and reopened again, so no open cursor stands over
    // the rows those calls change.
    price.close();

    // The refusal comes before a second price row is written, as the count of 1 on the next line
    // shows.
    EXPECT_THROW(encerrarPesagem(db(), 100, 1), DbError) << "already closed";
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO_PEC.PRECO_LOTE_ABATE"), 1);

    // Reopening undoes all three effects of the closing: the date, the user and the price row. A
    // price row left behind would stand for a lot whose weighings can change again.
    liberarPesagem(db(), 100, 1);
    EXPECT_TRUE(
        scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID", {{"ID", 100}}).isNull());
    EXPECT_TRUE(scalar("SELECT USUARIO_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID", {{"ID", 100}})
                    .isNull());
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO_PEC.PRECO_LOTE_ABATE"), 0);
    EXPECT_THROW(liberarPesagem(db(), 100, 1), DbError) << "not closed";

    // Closed again and released for invoicing: reopening is refused and changes nothing.
    encerrarPesagem(db(), 100, 1);
    // The release is written straight into the table, as no routine in this test sets it.
    run("UPDATE KARVO_PEC.LOTE_ABATE SET DATA_LIBERACAO_FAT = :DATA WHERE ID_LOTE_ABATE = :ID",
        {{"DATA", QDateTime(QDate(2024, 5, 7), QTime(8, 0))}, {"ID", 100}});
    try {
        liberarPesagem(db(), 100, 1);
        ADD_FAILURE() << "reopened a lot released for invoicing";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("faturamento"))) << e.message().toStdString();
    }
    // The refusal must leave the lot fully closed: the date still set and the price row in place,
    // not one without the other.
    EXPECT_FALSE(
        scalar("SELECT DATA_ENCERRAMENTO FROM KARVO_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :ID", {{"ID", 100}}).isNull());
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO_PEC.PRECO_LOTE_ABATE"), 1);
}

// ---- quartering --------------------------------------------------------------------------------

TEST_P(RoutinesTest, QuarteringSplitsEachHalfAndIsReplacedOrReversed)
{
    quarteringFixture();
    // Weights with an odd number of cents cannot be halved in two decimals: 123.45 / 2 is 61.725.
    // Rounding each piece on its own could gain or lose a cent, which the sum checked below would
    // reveal.
    weighing(1, 123.45, 120.01, 1, 1);
    weighing(2, 98.77, 0, 1, 1, 2); // half B's destination makes the pieces virtual

    geraQuarteioPesagemCarcaca(db(), 1, 0);
    geraQuarteioPesagemCarcaca(db(), 1, 0); // again: replaces, never duplicates
    geraQuarteioPesagemCarcaca(db(), 2, 0);

    // Half B of carcass 2 is missing because it weighs 0. Half A of that carcass is expected as
    // virtual although its own destination is ordinary: one virtual destination marks the carcass.
    const struct {
        double carcaca;
        const char* banda;
        double peso;
        double virt;
    } halves[] = {{1, "A", 123.45, 0}, {1, "B", 120.01, 0}, {2, "A", 98.77, 1}};
    for (const auto& h : halves) {
        SCOPED_TRACE(QStringLiteral("%1%2").arg(h.carcaca).arg(QLatin1String(h.banda)).toStdString());
        Query q(db());
        q.setSql(QStringLiteral("SELECT PECA, PESO, VIRTUAL, SEQUENCIAL_PRODUTO FROM KARVO_PCP.QUARTEIO_CARCACA "
                                "WHERE ID_CARCACA_PESAGEM = :ID AND BANDA = :BANDA ORDER BY PECA"));
        q.bindNumber(QStringLiteral("ID"), h.carcaca).bindText(QStringLiteral("BANDA"), QLatin1String(h.banda));
        q.open();
        ASSERT_EQ(q.recordCount(), 2);
        double sum = 0;
        QStringList pecas;
        for (q.first(); !q.eof(); q.next()) {
            pecas << q.value(QStringLiteral("PECA")).toText();
            const double peso = q.value(QStringLiteral("PESO")).toNumber();
            EXPECT_GT(peso, 0);
            // A weight such as 61.73 has no exact double, so times 100 it may land a hair beside
            // 6173; the tolerance forgives that but not a third decimal.
            EXPECT_NEAR(peso * 100, std::round(peso * 100), 1e-6) << "two decimals";
            sum += peso;
            EXPECT_EQ(q.value(QStringLiteral("VIRTUAL")).toNumber(), h.virt);
            EXPECT_EQ(q.value(QStringLiteral("SEQUENCIAL_PRODUTO")).toNumber(), 500);
        }
        EXPECT_EQ(pecas, (QStringList{QStringLiteral("D"), QStringLiteral("T")}));
        // The two pieces must add up to the half exactly, so no weight appears or vanishes in the
        // split.
        EXPECT_NEAR(sum, h.peso, 1e-9);
    }
    EXPECT_EQ(pieces(2), 2) << "a half weighing 0 has no pieces";
    // Six is 4 pieces of carcass 1 and 2 of carcass 2. Had the repeated call added pieces and not
    // replaced them, there would be 10.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT ID_QUARTEIO_CARCACA) FROM KARVO_PCP.QUARTEIO_CARCACA"), 6);

    // Reversal touches one carcass only; the pieces of carcass 2 stay.
    estornaQuartPesagemCarcaca(db(), 1, 0);
    EXPECT_EQ(pieces(1), 0);
    EXPECT_EQ(pieces(2), 2);
}

TEST_P(RoutinesTest, QuarteringWithoutAccountingRaisesCtbOnlineAndKeepsThePendingRow)
{
    quarteringFixture();
    weighing(1, 110, 112, 1, 1);
    weighing(2, 105, 104, 2, 1); // product 501 has no account
    weighing(3, 100, 101, 99, 1); // species without a product row
    // Succeeds first, so that the later failures have existing pieces they could damage.
    geraQuarteioPesagemCarcaca(db(), 1, 0);

    // The caller's open work goes with the failed block; the pending row stays.
    db().startTransaction();
    run("INSERT INTO KARVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :E)", {{"U", u"ANA"}, {"E", 1}});
    try {
        geraQuarteioPesagemCarcaca(db(), 2, 0);
        ADD_FAILURE() << "quartered a product without account";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("CTB_ONLINE"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QLatin1String("VACA-501"))) << e.message().toStdString();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO.USUARIO_EMPRESA"), 0);
    EXPECT_EQ(pieces(2), 0);
    // The rollback reaches only open work; the pieces of carcass 1 were already committed.
    EXPECT_EQ(pieces(1), 4);

    Query p(db());
    p.setSql(QStringLiteral(
        "SELECT codigo_empresa, chave, especie, documento, descricao_erro, data FROM karvo_ctb_pendente"));
    p.open();
    ASSERT_EQ(p.recordCount(), 1);
    // The company is again found through the lot's order. chave holds the weighing's id as text
    // and documento the lot; especie names the kind of operation here, not the cattle species.
    EXPECT_EQ(p.value(QStringLiteral("codigo_empresa")).toNumber(), 1);
    EXPECT_EQ(p.value(QStringLiteral("chave")).toText(), QStringLiteral("2"));
    EXPECT_EQ(p.value(QStringLiteral("especie")).toText(), QStringLiteral("QUARTEIO"));
    EXPECT_EQ(p.value(QStringLiteral("documento")).toText(), QStringLiteral("100"));
    EXPECT_TRUE(p.value(QStringLiteral("descricao_erro")).toText().contains(QLatin1String("VACA-501")));
    EXPECT_FALSE(p.value(QStringLiteral("data")).isNull());
    p.close();

    // Moves the waiting rows into the permanent table and commits, which is why pending() falls to
    // 0 and the second connection can read the result.
    gravaInconsistencia(db());
    EXPECT_EQ(pending(), 0);
    Database other(QStringLiteral("ws2"));
    other.adoptHandle(tdb().openAnother(QStringLiteral("ws2")));
    Query t(other);
    t.setSql(QStringLiteral("SELECT CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO "
                            "FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
    t.open();
    ASSERT_EQ(t.recordCount(), 1) << "written and committed";
    EXPECT_EQ(t.value(QStringLiteral("CHAVE")).toText(), QStringLiteral("2"));
    EXPECT_EQ(t.value(QStringLiteral("DOCUMENTO")).toText(), QStringLiteral("100"));
    EXPECT_TRUE(t.value(QStringLiteral("DESCRICAO_ERRO")).toText().contains(QLatin1String("VACA-501")));
    t.close();

    // A species without product fails the same way; zeroing forgets it without recording it.
    try {
        geraQuarteioPesagemCarcaca(db(), 3, 0);
        ADD_FAILURE() << "quartered a species without product";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("CTB_ONLINE"))) << e.message().toStdString();
    }
    EXPECT_EQ(pending(), 1);
    zeraInconsistencia(db());
    EXPECT_EQ(pending(), 0);
    // Still the one row from carcass 2: the failure of carcass 3 was dropped before anyone
    // recorded it.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"), 1);

    // Requartering a carcass whose product lost its account keeps the pieces it had.
    run("UPDATE KARVO_VEN.PRODUTO SET CONTA_CONTABIL = NULL WHERE SEQUENCIAL_PRODUTO = :ID", {{"ID", 500}});
    // Requartering replaces pieces, so a failure halfway could leave the carcass with none. The
    // count of 4 shows that the old ones come back or were never removed.
    EXPECT_THROW(geraQuarteioPesagemCarcaca(db(), 1, 0), DbError);
    EXPECT_EQ(pieces(1), 4);
}

// ---- heads received and company permission -----------------------------------------------------

TEST_P(RoutinesTest, HeadsReceivedAndCompanyPermission)
{
    lotFixture();
    run("INSERT INTO KARVO_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA) VALUES (:ID, :E)",
        {{"ID", 11}, {"E", 1}});
    // A second lot on the same order, so that a sum taken by order alone would mix the two.
    run("INSERT INTO KARVO_PEC.LOTE_ABATE (ID_LOTE_ABATE, ID_ORDEM_COMPRA_GADO, DATA) VALUES (:ID, :ORDEM, :DATA)",
        {{"ID", 101}, {"ORDEM", 10}, {"DATA", QDate(2024, 5, 6)}});
    // Receipts 1 and 2 belong to order 10, receipt 3 to order 11.
    for (const auto& [rec, ordem] : {std::pair{1, 10}, std::pair{2, 10}, std::pair{3, 11}})
        run("INSERT INTO KARVO_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO) VALUES (:ID, :ORDEM)",
            {{"ID", rec}, {"ORDEM", ordem}});
    // Item and receipt: items 1 and 3 came with receipt 1, item 2 with receipt 2, item 4 with
    // receipt 3. Every item received 50 heads, a number no expected sum contains, so adding up the
    // wrong column would show.
    for (const auto& [item, rec] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 1}, std::pair{4, 3}})
        run("INSERT INTO KARVO_PEC.ITEM_RECEBIMENTO_GADO (ID_ITEM_RECEBIMENTO_GADO, ID_RECEBIMENTO_GADO, QUANTIDADE) "
            "VALUES (:ID, :REC, 50)",
            {{"ID", item}, {"REC", rec}});
    // Lot 100 has 10 + 5 = 15 heads from its own order; the 30 of item 4 would make it 45 if the
    // order were not compared. Lot 101 has 7.
    const struct {
        int lote, item, qtde;
    } schedule[] = {{100, 1, 10}, {100, 2, 5}, {101, 3, 7}, {100, 4, 30}};
    for (const auto& s : schedule)
        run("INSERT INTO KARVO_PEC.LOTE_ABATE_CURRAL (ID_LOTE_ABATE, ID_ITEM_RECEBIMENTO_GADO, QUANTIDADE) "
            "VALUES (:LOTE, :ITEM, :QTDE)",
            {{"LOTE", s.lote}, {"ITEM", s.item}, {"QTDE", s.qtde}});

    // Item 4 is scheduled into lot 100 but received for another order: not counted.
    EXPECT_EQ(somaEspecieGado(db(), 10, Value::null(), 100), 15);
    EXPECT_EQ(somaEspecieGado(db(), 10, Value::null(), 101), 7);
    // A lot with nothing scheduled gives 0 and not null.
    EXPECT_EQ(somaEspecieGado(db(), 10, Value::null(), 555), 0);
    // The fragment correlates with the statement it is put into.
    Query q(db());
    // The arguments are column names of the outer statement, put into the SQL as text, so the
    // alias L must exist there. Each lot row then gets its own sum, with the same results as the
    // direct calls above.
    q.setSql("SELECT L.ID_LOTE_ABATE, " + sqlSomaEspecieGado("L.ID_ORDEM_COMPRA_GADO", "L.ID_LOTE_ABATE")
             + " AS CABECAS FROM KARVO_PEC.LOTE_ABATE L ORDER BY L.ID_LOTE_ABATE");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.value(QStringLiteral("CABECAS")).toNumber(), 15);
    // The cursor stands on the first row after open, so one step leads to lot 101.
    q.next();
    EXPECT_EQ(q.value(QStringLiteral("CABECAS")).toNumber(), 7);
    q.close();

    run("INSERT INTO KARVO.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (:U, :E)", {{"U", u"ANA"}, {"E", 1}});
    // The permission belongs to the session's current user. The name is set in lower case and must
    // still find the row stored as ANA.
    setUser(db(), QStringLiteral("ana"));
    EXPECT_TRUE(permissaoEmpresa(db(), 1));
    EXPECT_FALSE(permissaoEmpresa(db(), 2));
    // bia has no row at all, which means no permission, even for the company ANA may use.
    setUser(db(), QStringLiteral("bia"));
    EXPECT_FALSE(permissaoEmpresa(db(), 1));
}

// ---- weight classification ---------------------------------------------------------------------

TEST_P(RoutinesTest, ClassificationIncludesBothEndsOfTheRange)
{
    // Species 2 gets no classes, so a weight that fits species 1 must find nothing for it.
    for (int especie : {1, 2})
        run("INSERT INTO KARVO_PEC.ESPECIE_GADO (ID_ESPECIE_GADO, DESCRICAO, ATIVO) VALUES (:ID, :DESCRICAO, 1)",
            {{"ID", especie}, {"DESCRICAO", QStringLiteral("Espécie %1").arg(especie)}});
    // Ranges for company 1 meet at steps of 0.01: 0.30 then 0.31, 99.99 then 100.00, 245.29 then
    // 245.30. Classes 13 and 14 cover the same weights, the first inactive, the second for company
    // 2, so 350 separates the two conditions.
    const struct {
        int id, especie, empresa;
        double inicial, final_;
        int ativo;
    } classes[] = {
        {10, 1, 1, 0.01, 0.30, 1},     {15, 1, 1, 0.31, 99.99, 1},    {11, 1, 1, 100.00, 245.29, 1},
        {12, 1, 1, 245.30, 300.00, 1}, {13, 1, 1, 300.01, 400.00, 0}, {14, 1, 2, 300.01, 400.00, 1},
    };
    for (const auto& c : classes)
        run("INSERT INTO KARVO_PEC.CLASSIFICACAO_PESAGEM (ID_CLASSIFICACAO_PESAGEM, DESCRICAO, ID_ESPECIE_GADO, "
            "PESO_INICIAL, PESO_FINAL, ATIVO, CODIGO_EMPRESA) VALUES (:ID, :DESCRICAO, :ESPECIE, :INICIAL, :FINAL, "
            ":ATIVO, :EMPRESA)",
            {{"ID", c.id},
             {"DESCRICAO", QStringLiteral("Classe %1").arg(c.id)},
             {"ESPECIE", c.especie},
             {"INICIAL", c.inicial},
             {"FINAL", c.final_},
             {"ATIVO", c.ativo},
             {"EMPRESA", c.empresa}});

    // 0.1 + 0.2 as doubles is slightly more than 0.30, and compared as it stands would fall
    // between class 10 and class 15; it must still give 10. Likewise 245.3 has to keep its
    // decimal, since 245 would give class 11. Null is expected where no class applies.
    const struct {
        const char* why;
        int especie;
        double peso;
        int empresa;
        Value expected;
    } cases[] = {
        {"start of the first range (generated weighings)", 1, 0.01, 1, 10},
        {"a sum of doubles with noise", 1, 0.1 + 0.2, 1, 10},
        {"end of a range", 1, 99.99, 1, 15},
        {"start of the next range", 1, 100.00, 1, 11},
        {"exactly PESO_FINAL", 1, 245.29, 1, 11},
        {"decimals kept (245 would fall in class 11)", 1, 245.3, 1, 12},
        {"0.01 above the last active range", 1, 300.01, 1, Value::null()},
        {"inactive class, other company's class", 1, 350, 1, Value::null()},
        {"the other company", 1, 350, 2, 14},
        {"other species", 2, 150, 1, Value::null()},
        {"zero", 1, 0, 1, Value::null()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify(db(), c.especie, c.peso, c.empresa), c.expected) << c.why;

    // A classifier reads a species' classes once and gives the class's description too.
    Classificador classificador(db(), 1);
    const auto classe = classificador.classificar(1, 245.3);
    // Stops the test here when no class was found, since the next lines read through the optional.
    ASSERT_TRUE(classe.has_value());
    EXPECT_EQ(classe->id, 12);
    EXPECT_EQ(classe->descricao, QStringLiteral("Classe 12"));
    // Changes the description behind the classifier's back, after it has already read the classes
    // of species 1.
    run("UPDATE KARVO_PEC.CLASSIFICACAO_PESAGEM SET DESCRICAO = 'mudou' WHERE ID_CLASSIFICACAO_PESAGEM = 12", {});
    // 250 lies in 245.30 to 300.00, again class 12, and the old description shows that the classes
    // were not read a second time. A classifier kept for long would go on giving outdated classes.
    EXPECT_EQ(classificador.classificar(1, 250)->descricao, QStringLiteral("Classe 12"));
}

// TEST_P only describes the tests; without this line none of them would be run on an engine.
KARVO_INSTANTIATE_ENGINES(RoutinesTest);

} // namespace
} // namespace karvo
