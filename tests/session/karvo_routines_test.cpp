// The common routines every screen relies on, on both engines.

#include "db/errors.h"
#include "db/query.h"
#include "server/routines.h"
#include "session/core/karvo_routines.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace karvo;
using namespace karvo::session;
using karvo::test::EngineTest;

namespace {

// Fixture for the routines that need a database. They receive db() or a query as an argument, so
// the module itself is not loaded here; the audit switch AuditoriaAtiva is the one piece of global
// state the tests touch. The helpers write the configuration row and count audit entries.
class RoutinesTest : public EngineTest {
protected:
    // Adds a row without removing an earlier one, so a caller that wants a single configuration
    // row deletes first. Only the audit flag varies; the 'P' is read back by the configuration
    // test.
    void insertConfig(const Value& ativaLog)
    {
        Query q(db());
        q.add(QStringLiteral("INSERT INTO KARVO.CONFIG_KARVO (VERSAO_CONTROLE_ESTOQUE, GERAR_ESTOQUE_ABATE, "
                             "ATIVA_LOG_AUDITORIA) VALUES (2, 'P', :a)"));
        // A null is bound with an explicit number type, matching the numeric flag that the other
        // cases pass.
        if (ativaLog.isNull())
            q.bindNull(QStringLiteral("a"), karvo::ParamType::Number);
        else
            q.bind(QStringLiteral("a"), ativaLog);
        q.execSql();
    }
    double logRows() { return tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM KARVO.LOG_KARVO")).toNumber(); }
};

// Zero and negative codes stand for all companies and need no row, while a positive code without a
// row gives an empty name. The accented name matters: SQLite's built-in upper() changes ASCII
// letters only, so "São" would not become "SÃO" through it.
TEST_P(RoutinesTest, CompanyNameAllCompaniesUnknownAndUpperCase)
{
    tdb().exec(QStringLiteral("INSERT INTO KARVO_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) "
                              "VALUES (12, 'Frigorífico São João Ltda')"));
    EXPECT_EQ(NomeEmpresa(db(), 0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(db(), -5), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(db(), 99), QString());
    EXPECT_EQ(NomeEmpresa(db(), 12), QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"));
}

TEST_P(RoutinesTest, NextSequenceValueAndEveryFailureMessage)
{
    const double a = ProximoSequencial(db(), QStringLiteral("  KARVO_PEC.SQ_CARCACA_PESAGEM  "));
    const double b = ProximoSequencial(db(), QStringLiteral("KARVO_PEC.SQ_CARCACA_PESAGEM"));
    // Each call consumes a value. Getting a + 1 from the second spelling shows that the
    // surrounding blanks were trimmed and both calls reached the same sequence.
    EXPECT_EQ(b, a + 1);
    // A name that is missing, malformed or empty ends in the same message, with the name trimmed
    // but otherwise as given. The empty one therefore leaves two blanks after "Sequence".
    const struct {
        QString name, message;
    } failures[] = {
        {QStringLiteral(" KARVO_PEC.SQ_NAO_EXISTE "), QStringLiteral("Sequence KARVO_PEC.SQ_NAO_EXISTE não existe!")},
        {QStringLiteral("x; drop table t"), QStringLiteral("Sequence x; drop table t não existe!")},
        {QString(), QStringLiteral("Sequence  não existe!")},
    };
    for (const auto& f : failures) {
        try {
            ProximoSequencial(db(), f.name);
            ADD_FAILURE() << "no error for " << f.name.toStdString();
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), f.message);
        }
    }
}

TEST_P(RoutinesTest, ConfigurationValueIsNullWithoutTheRow)
{
    // Must come before insertConfig, as it checks the answer for an empty table. The column is
    // asked for in lower case although the insert names it in upper case.
    EXPECT_TRUE(ValorConfig(db(), QStringLiteral("gerar_estoque_abate")).isNull());
    insertConfig(Value(1.0));
    EXPECT_EQ(ValorConfig(db(), QStringLiteral("gerar_estoque_abate")).toText(), QStringLiteral("P"));
    EXPECT_EQ(ValorConfig(db(), QStringLiteral("ativa_log_auditoria")).toNumber(), 1);
    // The column name becomes part of the SQL text, where it cannot be bound, so anything that is
    // not a plain name has to be rejected with an Error.
    EXPECT_THROW(ValorConfig(db(), QStringLiteral("1 from x; --")), Error);
}

// An entry needs three things together: a configuration flag of 0, AuditoriaAtiva set, and a user
// other than KARVO. Note the direction of the flag: 1 and null both suppress the entry.
TEST_P(RoutinesTest, AuditEntryIsWrittenOnlyWhenEveryGateIsOpen)
{
    struct Case {
        Value ativa;
        QString user;
        bool auditoria;
        int rows;
    };
    // The first four rows each close one gate and leave the others open. The last row has to stay
    // an OPERADOR case that writes, because its entry is the one read back through the second
    // connection below.
    const Case cases[] = {
        {Value(1.0), QStringLiteral("OPERADOR"), true, 0},  {Value::null(), QStringLiteral("OPERADOR"), true, 0},
        {Value(0.0), QStringLiteral("KARVO"), true, 0},     {Value(0.0), QStringLiteral("OPERADOR"), false, 0},
        {Value(0.0), QStringLiteral("KARVO_ADM"), true, 1}, // only the schema owner itself is left out
        {Value(0.0), QStringLiteral("OPERADOR"), true, 1},
    };
    for (const Case& c : cases) {
        // Both tables are emptied in each round, so the count belongs to this case alone and one
        // configuration row is in force.
        tdb().exec(QStringLiteral("DELETE FROM KARVO.CONFIG_KARVO"));
        tdb().exec(QStringLiteral("DELETE FROM KARVO.LOG_KARVO"));
        insertConfig(c.ativa);
        server::setUser(db(), c.user);
        AuditoriaAtiva = c.auditoria;
        GravaLogAuditoria(db(), QStringLiteral("(&Encerrar) - Lote: 5"), QStringLiteral("update"),
                          QStringLiteral("F_CarcacaPesagem"));
        EXPECT_EQ(logRows(), c.rows) << c.user.toStdString() << " " << c.ativa.toText().toStdString();
    }
    // The switch is global to the process and would otherwise stay on for the tests that follow.
    AuditoriaAtiva = false;
    // The entry is committed: another workstation sees it.
    const QString other = tdb().openAnother(QStringLiteral("ws2"));
    Database db2(QStringLiteral("ws2"));
    db2.adoptHandle(other);
    Query q(db2);
    q.add(QStringLiteral("SELECT USUARIO, FORM, ACTION, OBSERVACAO FROM KARVO.LOG_KARVO"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    // The user is not an argument of GravaLogAuditoria; it comes from the session set by setUser.
    // The three texts passed in land in OBSERVACAO, ACTION and FORM, in that order.
    EXPECT_EQ(q.value(QStringLiteral("USUARIO")).toText(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(q.value(QStringLiteral("FORM")).toText(), QStringLiteral("F_CarcacaPesagem"));
    EXPECT_EQ(q.value(QStringLiteral("ACTION")).toText(), QStringLiteral("update"));
    EXPECT_EQ(q.value(QStringLiteral("OBSERVACAO")).toText(), QStringLiteral("(&Encerrar) - Lote: 5"));
}

// The key and the extra condition must both hold. Row 5 exists, yet asking for it with SIGLA =
// 'EX' gives null because its SIGLA is 'MI'; key 6 gives null for want of a row. An empty
// condition adds no restriction.
TEST_P(RoutinesTest, ValueLookupByKeyAndCondition)
{
    tdb().exec(QStringLiteral("INSERT INTO KARVO_PEC.TIPIFICACAO_GADO (ID_TIPIFICACAO_GADO, DESCRICAO, SIGLA, "
                              "GERA_QUARTEIO_VIRTUAL) VALUES (5, 'Mercado Interno', 'MI', 0)"));
    const QString t = QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO");
    EXPECT_EQ(BuscaValor(db(), t, QStringLiteral("Descricao"), QStringLiteral("ID_TIPIFICACAO_GADO"), {}, Value(5.0))
                  .toText(),
              QStringLiteral("Mercado Interno"));
    EXPECT_TRUE(BuscaValor(db(), t, QStringLiteral("Descricao"), QStringLiteral("ID_TIPIFICACAO_GADO"), {}, Value(6.0))
                    .isNull());
    EXPECT_TRUE(BuscaValor(db(), t, QStringLiteral("Descricao"), QStringLiteral("ID_TIPIFICACAO_GADO"),
                           QStringLiteral("SIGLA = 'EX'"), Value(5.0))
                    .isNull());
}

TEST_P(RoutinesTest, HostSettingsAreReadInOrderAndDeleted)
{
    const struct {
        const char* name;
        const char* value;
        int order;
    } rows[] = {{"*BDE*LANGUAGE", "2", 3},
                {"*BDE*USER NAME", "OPERADOR", 1},
                {"OUTRA", "x", 2},
                {"*BDE*DEFAULT*BDE* COMPANY", "7", 2}};
    for (const auto& r : rows) {
        Query q(db());
        q.add(QStringLiteral("insert into karvo_session (name, c_value, n_value) values (:n, :v, :o)"));
        q.bindText(QStringLiteral("n"), QString::fromUtf8(r.name));
        q.bindText(QStringLiteral("v"), QString::fromUtf8(r.value));
        q.bindNumber(QStringLiteral("o"), r.order);
        q.execSql();
    }
    // Every *BDE* is removed from a name, not just the leading one: "*BDE*DEFAULT*BDE* COMPANY"
    // becomes "DEFAULT COMPANY". Reading also consumes the rows, which is why the second call
    // returns nothing.
    EXPECT_EQ(LeParametrosBDE(db()), QStringLiteral("USER NAME=OPERADOR\nDEFAULT COMPANY=7\nLANGUAGE=2"));
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session")).toNumber(), 1); // OUTRA stays
    EXPECT_EQ(LeParametrosBDE(db()), QString());
    EXPECT_EQ(tdb().scalar(QStringLiteral("select count(*) from karvo_session")).toNumber(), 1);
}

// The test compares the current values with the original ones and does not rely on the record
// being in edit mode or having been written to. A null pointer and a closed query count as
// unchanged, so callers need no check of their own.
TEST_P(RoutinesTest, ChangeTestOfARecord)
{
    tdb().exec(
        QStringLiteral("INSERT INTO KARVO_PEC.QUALIDADE_CARCACA (ID_QUALIDADE_CARCACA, DESCRICAO) VALUES (1, 'Boa')"));
    Query q(db());
    q.add(QStringLiteral("SELECT ID_QUALIDADE_CARCACA, DESCRICAO FROM KARVO_PEC.QUALIDADE_CARCACA"));
    EXPECT_FALSE(DadosAlterados(nullptr));
    EXPECT_FALSE(DadosAlterados(&q)); // not open
    q.open();
    q.append();
    EXPECT_FALSE(DadosAlterados(&q)); // new record, all null
    q.setValue(QStringLiteral("DESCRICAO"), Value(QStringLiteral("Nova")));
    EXPECT_TRUE(DadosAlterados(&q));
    // Drops the appended record before moving to the stored one, whose original DESCRICAO is
    // 'Boa'.
    q.cancel();
    q.first();
    q.edit();
    q.setValue(QStringLiteral("DESCRICAO"), Value(QStringLiteral("Outra")));
    EXPECT_TRUE(DadosAlterados(&q));
    q.setValue(QStringLiteral("DESCRICAO"), Value(QStringLiteral("Boa")));
    EXPECT_FALSE(DadosAlterados(&q)); // changed and changed back
}

TEST_P(RoutinesTest, ServerClockUserAndCompany)
{
    const QDateTime now = DataHoraServidor(db());
    // The two clocks are read one after the other, so a few seconds are allowed, in either
    // direction.
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 5);
    server::setUser(db(), QStringLiteral("OPERADOR"));
    EXPECT_EQ(UsuarioAtual(db()), QStringLiteral("OPERADOR"));
    server::setEmpresa(db(), 2);
    EXPECT_EQ(EmpresaAtual(db()), Value(2.0));
}

KARVO_INSTANTIATE_ENGINES(RoutinesTest);

// The client name is used, in upper case, only if it passes the checks; otherwise the computer
// name is taken, cut to its first 15 characters and put in upper case. So
// "estacao-balanca-01-longo" gives "ESTACAO-BALANCA". Blank names, names with a question mark and
// names with the byte 0xff are among those turned down.
TEST(WorkstationName, ClientNameRules)
{
    const QString computer = QStringLiteral("estacao-balanca-01-longo");
    const QString computerName = QStringLiteral("ESTACAO-BALANCA");
    const struct {
        const char* raw;
        // Tells a name that was not supplied at all from one that was supplied but is unusable;
        // both end in the computer name.
        bool set;
        QString expected;
    } cases[] = {
        {"", false, computerName},
        {"Console", true, computerName},
        {"MS Sans Serif", true, computerName},
        {"abc", true, computerName},
        {"   ", true, computerName},
        {"pc?remoto", true, computerName},
        {"pc\xffremoto", true, computerName},
        {"balanca2", true, QStringLiteral("BALANCA2")},
        {" balanca2 ", true, QStringLiteral(" BALANCA2 ")}, // used untrimmed
    };
    for (const auto& c : cases)
        EXPECT_EQ(NomeEstacao(QByteArray(c.raw), c.set, computer), c.expected) << c.raw;
}

// The limit is 10800 seconds in both directions and is itself allowed; 10801 is too far. Both
// times are passed in, so the edge can be tested to the second without depending on a running
// clock.
TEST(ClockCheck, ThreeHoursExactlyPassesOneSecondMoreDoesNot)
{
    const QDateTime local(QDate(2026, 12, 15), QTime(12, 0));
    EXPECT_FALSE(RelogiosDivergentes(local.addSecs(3 * 3600), local));
    EXPECT_FALSE(RelogiosDivergentes(local.addSecs(-3 * 3600), local));
    EXPECT_TRUE(RelogiosDivergentes(local.addSecs(3 * 3600 + 1), local));
    EXPECT_TRUE(RelogiosDivergentes(local.addSecs(-3 * 3600 - 1), local));
    EXPECT_FALSE(RelogiosDivergentes(local, local));
}

// The condition is a numeric Value: 1 selects the second argument and 0 the third.
TEST(IIfRoutine, PicksByCondition)
{
    EXPECT_EQ(IIf(Value(1.0), Value(QStringLiteral("ASC")), Value(QStringLiteral("DESC"))).toText(),
              QStringLiteral("ASC"));
    EXPECT_EQ(IIf(Value(0.0), Value(QStringLiteral("ASC")), Value(QStringLiteral("DESC"))).toText(),
              QStringLiteral("DESC"));
}

} // namespace
