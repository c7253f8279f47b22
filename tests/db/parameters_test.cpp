// Values bound to statements reach the engine as values: texts that look like SQL come back as
// typed, bytes as they were, and on the server no value is ever part of a statement's text.

#include "db/errors.h"
#include "db/query.h"
#include "testdb.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace karvo;
using karvo::test::TableTest;

namespace {

class ParametersTest : public TableTest {
protected:
    QStringList tables() const override
    {
        return {QStringLiteral("CREATE TABLE t_texto (id NUMERIC, texto VARCHAR(200), dados BYTEA)")};
    }

    void insert(double id, const Value& texto, const Value& dados = Value::null())
    {
        Query q(db());
        q.add(QStringLiteral("INSERT INTO t_texto (id, texto, dados) VALUES (:id, :texto, :dados)"));
        q.bindNumber(QStringLiteral("id"), id);
        q.bind(QStringLiteral("texto"), texto);
        q.bind(QStringLiteral("dados"), dados);
        q.execSql();
    }

    Value read(const QString& column, double id)
    {
        Query q(db());
        q.add(QStringLiteral("SELECT %1 FROM t_texto WHERE id = :id").arg(column));
        q.bindNumber(QStringLiteral("id"), id);
        q.open();
        return q.isEmpty() ? Value() : q.value(0);
    }

    // Texts of the statements prepared on the server connection (asked through Qt, so that the
    // question does not depend on the layer under test).
    QStringList serverStatements()
    {
        QSqlQuery q(tdb().connection());
        EXPECT_TRUE(
            q.exec(QStringLiteral("SELECT statement FROM pg_prepared_statements WHERE statement LIKE '%t_texto%'")));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(ParametersTest, TextsThatLookLikeSqlComeBackAsTyped)
{
    const QString textos[] = {
        QStringLiteral("X'; DROP TABLE t_texto; --"), QStringLiteral("a;b"),     QStringLiteral("barra no fim \\"),
        QStringLiteral("\"aspas\" e $1 e :id e ?"),   QStringLiteral("D'Ávila"),
    };
    // What the server was last sent on the module's connection, seen from another connection.
    QString observer;
    QString backend;
    if (isPg()) {
        observer = tdb().openAnother(QStringLiteral("observer"));
        backend = tdb().scalar(QStringLiteral("SELECT pg_backend_pid()")).toText();
    }
    auto lastSent = [&] {
        QSqlQuery q(QSqlDatabase::database(observer, false));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT query FROM pg_stat_activity WHERE pid = %1").arg(backend)));
        return q.next() ? q.value(0).toString() : QString();
    };
    double id = 0;
    for (const QString& t : textos) {
        SCOPED_TRACE(t.toStdString());
        insert(++id, t);
        if (isPg()) {
            const QString sent = lastSent();
            EXPECT_TRUE(sent.startsWith(QStringLiteral("INSERT INTO t_texto"))) << sent.toStdString();
            EXPECT_FALSE(sent.contains(t)) << sent.toStdString();
        }
        EXPECT_EQ(read(QStringLiteral("texto"), id), Value(t));
    }
    const QByteArray bytes("\0\x01'\\\xff;", 6);
    insert(++id, QStringLiteral("bytes"), bytes);
    EXPECT_EQ(read(QStringLiteral("dados"), id), Value(bytes));
    EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM t_texto")).toNumber(), id);

    if (isPg()) {
        // Each statement prepared once (the insert and the two selects), the values outside its text.
        const QStringList prepared = serverStatements();
        ASSERT_EQ(prepared.size(), 3) << prepared.join(u'\n').toStdString();
        for (const QString& s : prepared) {
            EXPECT_TRUE(s.contains(QStringLiteral("$1"))) << s.toStdString();
            EXPECT_FALSE(s.contains(QStringLiteral("DROP"))) << s.toStdString();
        }
        // Letting go of the connection drops them; taking it again prepares afresh.
        db().releaseHandle();
        EXPECT_TRUE(serverStatements().isEmpty());
        db().adoptHandle(tdb().connectionName());
        insert(++id, QStringLiteral("de novo"));
        EXPECT_EQ(serverStatements().size(), 1);
    }
}

TEST_P(ParametersTest, ATextWithANulCharacter)
{
    const QString comNul = QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois");
    if (isPg()) {
        // A server text cannot hold one: the operator is told so, and nothing is written.
        try {
            insert(1, comNul);
            FAIL() << "a NUL reached the server";
        } catch (const DbError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("O texto contém um caractere nulo (código 0), que o banco de "
                                     "dados PostgreSQL não aceita em textos."));
        }
        EXPECT_EQ(tdb().scalar(QStringLiteral("SELECT COUNT(*) FROM t_texto")).toNumber(), 0);
    } else {
        insert(1, comNul);
        EXPECT_EQ(read(QStringLiteral("texto"), 1), Value(comNul));
    }
}

KARVO_INSTANTIATE_ENGINES(ParametersTest);

} // namespace
