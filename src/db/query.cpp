/*
 * Runs SQL with named parameters on SQLite or PostgreSQL and keeps the rows as an editable list
 * with a cursor. A statement goes through bindWith(), which replaces the names with placeholders
 * and collects the values, then through run(), which picks the engine and returns a RowSource.
 * open() describes the columns from that source and fetchMore() moves its rows into m_rows, at
 * once or as the cursor needs them. Edits change the rows in memory; they are written through the
 * update object's statements, either by post() and remove() or together by applyUpdates(). After
 * applyUpdates() the rows still count as changed until commitUpdates() or commitRow() settles
 * them.
 */
#include "db/query.h"

#include "db/database.h"
#include "db/dialect.h"
#include "db/errors.h"
#include "db/pg_client.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

namespace karvo {

// ---------------------------------------------------------------------------------------------
// Parameters

Param* ParamList::find(const QString& name)
{
    // The index maps the case-folded name to a position in m_items, so ":Id" and ":ID" are one
    // parameter. The pointer returned is good only until the next append, which may move the
    // items.
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : &m_items[*it];
}

const Param* ParamList::find(const QString& name) const
{
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.constEnd() ? nullptr : &m_items[*it];
}

void ParamList::append(const Param& p)
{
    const QString key = p.name.toCaseFolded();
    // With duplicate names the first entry keeps the index; a later one is stored in the list but
    // a lookup by name does not reach it.
    if (!m_index.contains(key))
        m_index.insert(key, int(m_items.size()));
    m_items.append(p);
}

Param& ParamList::byName(const QString& name)
{
    if (Param* p = find(name))
        return *p;
    // A name not seen before is created without a value. If nothing is assigned to it,
    // parameterValue() later sends it as null.
    append(Param{name, Value(), ParamType::Unknown});
    return m_items.last();
}

// Only numbers, texts and dates decide a type. For null and bytes the fallback stands, so a
// parameter that held 5 and is then set to null remains a Number and keeps the number placeholder.
static ParamType typeOfValue(const Value& v, ParamType fallback)
{
    switch (v.kind()) {
    case Value::Kind::Number:
        return ParamType::Number;
    case Value::Kind::Text:
        return ParamType::Text;
    case Value::Kind::DateTime:
        return ParamType::DateTime;
    default:
        return fallback;
    }
}

void ParamList::set(const QString& name, const Value& v)
{
    Param& p = byName(name);
    p.value = v;
    p.type = typeOfValue(v, p.type);
}

void ParamList::setNull(const QString& name, ParamType type)
{
    Param& p = byName(name);
    p.value = Value::null();
    p.type = type;
}

// ---------------------------------------------------------------------------------------------
// Binding

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QChar(u'_') || c == QChar(u'$') || c == QChar(u'#');
}

using Resolver = std::function<Param(const QString& name)>;

// Copies the statement in one pass and replaces each :name outside quotes and comments. A name
// used twice is resolved twice and yields two placeholders and two values, since both engines take
// the values by position. The arrays positions, values and types grow together and share one
// index.
BoundStatement bindWith(const QString& sql, const Resolver& resolve, Dialect d)
{
    BoundStatement out;
    out.sql.reserve(sql.size() + 16);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QChar(u'\'') || c == QChar(u'"')) {
            // Quoted text or name: copied as it stands, doubled quotes included.
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        // A doubled quote is an escaped quote and not the end: in 'd''água :x' the
                        // text runs to the last quote, so :x is not taken for a parameter.
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With an unclosed quote j has reached the end; mid() stops at the end of the text and
            // the outer loop finishes.
            out.sql += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QChar(u'-') && i + 1 < n && sql.at(i + 1) == QChar(u'-')) {
            int j = sql.indexOf(QChar(u'\n'), i);
            if (j < 0)
                j = n;
            // The line break stays out of the copied comment and is handled as an ordinary
            // character on the next turn.
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QChar(u'/') && i + 1 < n && sql.at(i + 1) == QChar(u'*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out.sql += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QChar(u':')) {
            if (i + 1 < n && sql.at(i + 1) == QChar(u':')) { // a cast, not a parameter
                out.sql += QStringLiteral("::");
                i += 2;
                continue;
            }
            // A colon right after a name character, as in a[1:n], starts no parameter. A colon
            // with no name behind it also falls through and is copied as it stands.
            const bool afterName = i > 0 && isNameChar(sql.at(i - 1));
            int j = i + 1;
            while (j < n && isNameChar(sql.at(j)))
                ++j;
            if (j > i + 1 && !afterName) {
                const QString name = sql.mid(i + 1, j - i - 1);
                Param p = resolve(name);
                const Value v = Query::parameterValue(p);
                ParamType t = p.type;
                // A parameter without a declared type takes the type of its value; one that is
                // null as well stays Unknown and gets the bare question mark.
                if (t == ParamType::Unknown)
                    t = typeOfValue(v, ParamType::Unknown);
                QString placeholder;
                switch (t) {
                case ParamType::Number:
                    placeholder = sql::numberPlaceholder(d);
                    break;
                case ParamType::DateTime:
                    placeholder = sql::datePlaceholder(d);
                    break;
                default:
                    placeholder = QStringLiteral("?");
                }
                // Records where the question mark itself lands, because the placeholder may wrap
                // it in other text. For "where id = :ID" with a bare mark the position is 11.
                // forServer() cuts at these positions and therefore never mistakes a question mark
                // inside a quoted text for a placeholder.
                out.positions.append(int(out.sql.size() + placeholder.indexOf(QChar(u'?'))));
                out.sql += placeholder;
                out.values.append(v);
                out.types.append(t);
                i = j;
                continue;
            }
        }
        out.sql += c;
        ++i;
    }
    return out;
}

// Turns a value into what the drivers take, with the parameter's type deciding over the value's
// own: a text bound as Number is converted to a number, and a number bound as Text goes as text.
// Dates travel as text in the form dateParameterText() gives.
QVariant bindVariant(const Value& v, ParamType t)
{
    // A value that counts as empty becomes a null, but a typed one: a double for numbers and a
    // string for the rest.
    if (v.isEmpty()) {
        switch (t) {
        case ParamType::Number:
            return QVariant(QMetaType::fromType<double>());
        case ParamType::DateTime:
        case ParamType::Text:
        case ParamType::Unknown:
            return QVariant(QMetaType::fromType<QString>());
        }
    }
    switch (v.kind()) {
    case Value::Kind::Number:
        if (t == ParamType::Text)
            return v.toText();
        return v.toNumber();
    case Value::Kind::DateTime:
        return sql::dateParameterText(v.toDateTime());
    case Value::Kind::Bytes:
        return v.toBytes();
    case Value::Kind::Text:
        if (t == ParamType::Number)
            return v.toNumber();
        if (t == ParamType::DateTime)
            return sql::dateParameterText(v.toDateTime());
        return v.toText();
    default:
        return {};
    }
}

// Rows read through Qt's driver come from the embedded database (the server's go through libpq).
DbError engineMessage(const QSqlError& e)
{
    return engineError(e, Dialect::SQLite);
}

bool blankStatement(const QString& sql)
{
    // A statement made only of comments and blanks does nothing (an update object may use one to
    // allow an operation without writing anything).
    QString s = sql;
    // Block comments go first, over the whole text, because they may span lines; the line comments
    // are then cut line by line. An unclosed block comment takes everything to the end. Quotes are
    // not followed, which does no harm to "update t set a = '--'": the words before the quote
    // remain, so it is not blank.
    int i;
    while ((i = s.indexOf(QStringLiteral("/*"))) >= 0) {
        int j = s.indexOf(QStringLiteral("*/"), i + 2);
        s.remove(i, (j < 0 ? s.size() : j + 2) - i);
    }
    QStringList lines = s.split(QChar(u'\n'));
    for (QString& l : lines) {
        const int k = l.indexOf(QStringLiteral("--"));
        if (k >= 0)
            l.truncate(k);
    }
    return lines.join(QString()).trimmed().isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Running statements

class RowSource {
public:
    // Rows of a running statement, whichever engine delivers them. The source stands before the
    // first row, so next() must have returned true before value() is called. Destroying the source
    // releases the statement.
    virtual ~RowSource() = default;
    // The result's columns; `fromValues` marks those whose kind the first value that is not null
    // decides (engines that keep no type for an expression).
    virtual void describe(QVector<Field>& fields, QVector<bool>& fromValues) const = 0;
    // Steps to the next row: false at the end, DbError for an engine error on the way.
    virtual bool next() = 0;
    virtual Value value(int column) const = 0;
    virtual int rowsAffected() const = 0;
};

namespace {

// Booleans count as numbers. A time without a date is not listed and so is treated as text.
FieldKind kindOfType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Bool:
        return FieldKind::Number;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    case QMetaType::QByteArray:
        return FieldKind::Blob;
    default:
        return FieldKind::Text;
    }
}

// SQLite through Qt: the statement steps as the rows are asked for.
class QtRows : public RowSource {
public:
    // Works on a statement it owns or on one the connection keeps; m_q points to it in both cases.
    QtRows(QSqlQuery* q, std::unique_ptr<QSqlQuery> owned) : m_q(q), m_owned(std::move(owned)) {}
    // finish() resets the statement without destroying it. A kept one can then be run again, and
    // SQLite drops the read lock that a half-read statement would go on holding. It runs before
    // m_owned is destroyed, so m_q is still valid.
    ~QtRows() override { m_q->finish(); }

    void describe(QVector<Field>& fields, QVector<bool>& fromValues) const override
    {
        const QSqlRecord rec = m_q->record();
        // SQLite keeps dates as text: the declared type of a column tells a date column from a
        // text one even when the result has no rows to look at.
        QStringList declared;
        if (m_q->result()) {
            const QVariant h = m_q->result()->handle();
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3_stmt*") == 0) {
                sqlite3_stmt* st = *static_cast<sqlite3_stmt* const*>(h.constData());
                for (int i = 0; st && i < rec.count(); ++i) {
                    // SQLite gives a null pointer for an expression, which has no declared type.
                    // An empty entry is added all the same, so that the list stays aligned with
                    // the columns.
                    const char* d = sqlite3_column_decltype(st, i);
                    declared << QString::fromLatin1(d ? d : "").toUpper();
                }
            }
        }
        for (int i = 0; i < rec.count(); ++i) {
            Field f;
            f.name = rec.fieldName(i);
            const QString decl = i < declared.size() ? declared.at(i) : QString();
            bool byValue = false;
            // The date test comes first and looks anywhere in the declaration, so TIMESTAMP and
            // DATETIME are dates. The numeric tests look at the beginning only: INTEGER matches
            // INT, and NUMERIC(10,2) matches NUMERIC.
            if (decl.contains(QLatin1String("DATE")) || decl.contains(QLatin1String("TIME"))) {
                f.kind = FieldKind::DateTime;
            } else if (decl.startsWith(QLatin1String("NUMERIC")) || decl.startsWith(QLatin1String("INT"))
                       || decl.startsWith(QLatin1String("REAL")) || decl.startsWith(QLatin1String("DOUBLE"))) {
                f.kind = FieldKind::Number;
            } else {
                f.kind = kindOfType(rec.field(i).metaType().id());
                // Only a column that ended up as text is left for its values to decide; a number
                // or blob reported by the driver stands.
                byValue = f.kind == FieldKind::Text;
            }
            fields.append(f);
            fromValues.append(byValue);
        }
    }

    bool next() override
    {
        if (m_q->next())
            return true;
        // The end of the rows and an engine error while stepping look alike here: only the error
        // state tells a short list from a whole one.
        const QSqlError err = m_q->lastError();
        if (err.type() != QSqlError::NoError)
            throw engineMessage(err);
        return false;
    }

    Value value(int column) const override { return Value::fromVariant(m_q->value(column)); }
    int rowsAffected() const override { return m_q->numRowsAffected(); }

private:
    QSqlQuery* m_q;
    std::unique_ptr<QSqlQuery> m_owned; // null when the connection keeps the statement
};

// PostgreSQL: the whole result comes with the statement, so nothing is left pending on the
// connection while the cursor moves (other statements run on it meanwhile).
class ServerRows : public RowSource {
public:
    explicit ServerRows(std::unique_ptr<pg::Result> r) : m_r(std::move(r)) {}

    void describe(QVector<Field>& fields, QVector<bool>& fromValues) const override
    {
        for (int c = 0; c < m_r->columnCount(); ++c) {
            Field f;
            f.name = m_r->columnName(c);
            f.kind = kindOfType(m_r->columnType(c).id());
            fields.append(f);
            fromValues.append(f.kind == FieldKind::Text);
        }
    }

    bool next() override
    {
        // m_row starts at -1. With two rows the calls give 0 and 1 with true, then 2 with false,
        // and further calls stay at 2 instead of counting on.
        if (m_row < m_r->rowCount())
            ++m_row;
        return m_row < m_r->rowCount();
    }

    Value value(int column) const override { return Value::fromVariant(m_r->value(m_row, column)); }
    int rowsAffected() const override { return m_r->rowsAffected(); }

private:
    std::unique_ptr<pg::Result> m_r;
    int m_row = -1;
};

// A plain query or change of rows (with its common table expressions), worth keeping prepared on
// the connection.
bool keepable(const QString& sql)
{
    // The statement must begin with one of these words, after blanks at most. One that opens with
    // a comment, or a command such as CREATE or SET, is run once and not kept.
    static const QRegularExpression plain(QStringLiteral("^\\s*(select|insert|update|delete|with)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return plain.match(sql).hasMatch();
}

unsigned serverType(ParamType t)
{
    switch (t) {
    case ParamType::Number:
        return pg::kNumericType;
    case ParamType::DateTime:
        return pg::kTimestampType;
    default:
        return pg::kInferredType; // from the context, as for a quoted literal
    }
}

// A statement as the server takes it: $1, $2, ... where the values go, and their types.
struct ServerStatement {
    QString sql;
    QVector<QVariant> values;
    QVector<unsigned> types;
};

ServerStatement forServer(const BoundStatement& b)
{
    ServerStatement s;
    s.values.reserve(b.values.size());
    s.types.reserve(b.values.size());
    for (int i = 0; i < b.values.size(); ++i) {
        // The mark in the text, the encoded value and the type number are matched by index alone,
        // so all three follow the order of b.values.
        s.values.append(bindVariant(b.values.at(i), b.types.at(i)));
        s.types.append(serverType(b.types.at(i)));
    }
    // In one pass: replacing each mark in place moved the rest of the text once per value, which in
    // a hundred-row insert of 1,500 values cost more than sending it.
    s.sql.reserve(b.sql.size() + 5 * b.positions.size());
    const QStringView texto(b.sql);
    qsizetype de = 0;
    // For "a = ? and b = ?" the positions are 4 and 14. The loop copies "a = ", writes $1, sets de
    // to 5, copies " and b = " and writes $2; the text after the last mark follows the loop.
    for (int i = 0; i < b.positions.size(); ++i) {
        s.sql += texto.mid(de, b.positions.at(i) - de);
        s.sql += QChar(u'$');
        s.sql += QString::number(i + 1);
        de = b.positions.at(i) + 1;
    }
    s.sql += texto.mid(de);
    return s;
}

// Every value goes as a protocol parameter; the statement text holds only $1, $2, ...
std::unique_ptr<RowSource> runOnServer(Database& db, const BoundStatement& b)
{
    pg::Session session(pg::handleOf(db.connection()));
    // A statement without values skips the numbering and goes as plain text.
    if (b.values.isEmpty())
        return std::make_unique<ServerRows>(session.exec(b.sql));
    const ServerStatement s = forServer(b);
    const pg::Parameters params(s.values); // a value the server cannot take stops here, before anything is sent
    const QString& numbered = s.sql;
    const QVector<unsigned>& types = s.types;
    // A prepared statement has its parameter types fixed on the server, so the types are handed
    // over together with the text to get the name to execute.
    if (keepable(numbered))
        return std::make_unique<ServerRows>(session.execPrepared(db.serverStatement(numbered, types), params));
    return std::make_unique<ServerRows>(session.execParams(numbered, types, params));
}

// Returns the plan as text lines, one per result row. EXPLAIN without ANALYZE only plans, so an
// update passed here changes nothing.
QStringList serverPlan(Database& db, const BoundStatement& b, PlanKind kind)
{
    pg::Session session(pg::handleOf(db.connection()));
    const ServerStatement s = forServer(b);
    std::unique_ptr<pg::Result> r;
    if (kind == PlanKind::ForValues) {
        // An unnamed statement is planned for the values it comes with.
        r = session.execParams(QStringLiteral("EXPLAIN ") + s.sql, s.types, pg::Parameters(s.values));
    } else {
        static int count = 0;
        // The counter gives each call a name of its own, so a statement still present on the
        // connection cannot clash with it.
        const QByteArray name = QByteArrayLiteral("karvo_plano_") + QByteArray::number(++count);
        session.prepare(name, s.sql, s.types);
        // The setting belongs to the connection and would affect later statements, so its present
        // value is read before it is changed and is put back afterwards.
        const QString antes = session.exec(QStringLiteral("SHOW plan_cache_mode"))->value(0, 0).toString();
        QStringList nulos;
        // EXECUTE demands one argument per parameter, but a generic plan does not depend on them,
        // so NULL serves for each: two values give "EXPLAIN EXECUTE karvo_plano_1(NULL, NULL)".
        // With none the parentheses are left out.
        for (int i = 0; i < s.values.size(); ++i)
            nulos << QStringLiteral("NULL");
        const QString lista = nulos.join(QStringLiteral(", "));
        const QString args = nulos.isEmpty() ? QString() : QStringLiteral("(%1)").arg(lista);
        try {
            session.exec(QStringLiteral("SET plan_cache_mode TO force_generic_plan"));
            r = session.exec(QStringLiteral("EXPLAIN EXECUTE %1%2").arg(QString::fromLatin1(name), args));
        } catch (...) {
            session.exec(QStringLiteral("SET plan_cache_mode TO %1").arg(antes));
            session.deallocate(name);
            throw;
        }
        session.exec(QStringLiteral("SET plan_cache_mode TO %1").arg(antes));
        session.deallocate(name);
    }
    QStringList lines;
    for (int i = 0; i < r->rowCount(); ++i)
        lines << r->value(i, 0).toString();
    return lines;
}

QStringList embeddedPlan(Database& db, const BoundStatement& b)
{
    QSqlQuery q(db.connection());
    if (!q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + b.sql))
        throw engineMessage(q.lastError());
    for (int i = 0; i < b.values.size(); ++i)
        q.addBindValue(bindVariant(b.values.at(i), b.types.at(i)));
    if (!q.exec())
        throw engineMessage(q.lastError());
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines;
}

} // namespace

QStringList explainPlan(Database& db, const BoundStatement& b, PlanKind kind)
{
    // The kind matters only on PostgreSQL; SQLite gives the same plan for both.
    return db.dialect() == Dialect::PostgreSQL ? serverPlan(db, b, kind) : embeddedPlan(db, b);
}

BoundStatement Query::bindStatement(const QString& sql, const ParamList& params, Dialect d)
{
    return bindWith(
        sql,
        [&](const QString& name) -> Param {
            const Param* p = params.find(name);
            // A name that was never bound is an error, while one that is bound but has no value
            // goes as null.
            if (!p)
                throw DbError(QStringLiteral("Parâmetro %1 sem valor").arg(name));
            return *p;
        },
        d);
}

Value Query::parameterValue(const Param& p)
{
    return p.value.isUnset() ? Value::null() : p.value;
}

// ---------------------------------------------------------------------------------------------
// Query

Query::Query(Database& db, QObject* parent) : QObject(parent), m_db(&db)
{
    m_db->registerQuery(this);
}

Query::Query(Database& db, const QStringList& sql, QObject* parent) : Query(db, parent)
{
    m_sql = sql;
}

Query::~Query()
{
    // The source goes first, since it may be using a statement that the connection keeps.
    finishFetch();
    if (m_db)
        m_db->unregisterQuery(this);
}

void Query::detachDatabase()
{
    // Rows already read stay available, but a list fetched on demand ends where it stood.
    // Afterwards open() and execSql() throw because there is no connection.
    finishFetch();
    m_db = nullptr;
}

void Query::setSql(const QStringList& lines)
{
    m_sql = lines;
}

void Query::setSql(const QString& text)
{
    m_sql = text.split(QChar(u'\n'));
}

Query& Query::bind(const QString& name, const Value& v)
{
    m_params.set(name, v);
    return *this;
}

Query& Query::bindNumber(const QString& name, double v)
{
    // The type is set outright instead of being inferred from the value, so the placeholder is the
    // same on every run.
    Param& p = m_params.byName(name);
    p.value = v;
    p.type = ParamType::Number;
    return *this;
}

Query& Query::bindText(const QString& name, const QString& v)
{
    Param& p = m_params.byName(name);
    p.value = v;
    p.type = ParamType::Text;
    return *this;
}

Query& Query::bindDateTime(const QString& name, const QDateTime& v)
{
    Param& p = m_params.byName(name);
    // An invalid date becomes null, yet the parameter remains a DateTime and keeps its date
    // placeholder.
    p.value = v.isValid() ? Value(v) : Value::null();
    p.type = ParamType::DateTime;
    return *this;
}

Query& Query::bindNull(const QString& name, ParamType type)
{
    m_params.setNull(name, type);
    return *this;
}

DbError Query::withContext(const DbError& e, const QString& statement, const QString& verb) const
{
    // The innermost context wins: an error that already names its statement passes unchanged
    // through outer calls.
    if (e.hasContext())
        return e;
    const QString name = objectName().isEmpty() ? QStringLiteral("consulta sem nome") : objectName();
    return e.withContext(statement, QStringLiteral("%1 de %2").arg(verb, name));
}

std::unique_ptr<RowSource> Query::run(const BoundStatement& b, bool mayKeep, const QString& verb)
{
    // The hook sees the statement before it runs, and therefore also one that then fails.
    if (m_db->statementRunning)
        m_db->statementRunning(b);
    try {
        return runStatement(b, mayKeep);
    } catch (const DbError& e) {
        throw withContext(e, b.sql, verb);
    }
}

std::unique_ptr<RowSource> Query::runStatement(const BoundStatement& b, bool mayKeep)
{
    // mayKeep plays no part here: the server's rows arrive complete, so a prepared statement is
    // free again as soon as it has run.
    if (m_db->dialect() == Dialect::PostgreSQL)
        return runOnServer(*m_db, b);
    if (mayKeep && !b.values.isEmpty() && keepable(b.sql)) {
        // Without a kept statement from the connection the code goes on below and runs a private
        // one.
        if (QSqlQuery* kept = m_db->preparedStatement(b.sql)) {
            for (int i = 0; i < b.values.size(); ++i)
                kept->bindValue(i, bindVariant(b.values.at(i), b.types.at(i)));
            if (!kept->exec()) {
                // The error is copied before finish() resets the statement for its next use.
                const DbError e = engineMessage(kept->lastError());
                kept->finish();
                throw e;
            }
            return std::make_unique<QtRows>(kept, nullptr);
        }
    }
    auto q = std::make_unique<QSqlQuery>(m_db->connection());
    // Query stores the rows itself, so Qt need not cache them for moving backwards.
    q->setForwardOnly(true);
    q->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    if (b.values.isEmpty()) {
        if (!q->exec(b.sql))
            throw engineMessage(q->lastError());
    } else {
        if (!q->prepare(b.sql))
            throw engineMessage(q->lastError());
        for (int i = 0; i < b.values.size(); ++i)
            q->addBindValue(bindVariant(b.values.at(i), b.types.at(i)));
        if (!q->exec())
            throw engineMessage(q->lastError());
    }
    QSqlQuery* raw = q.get();
    return std::make_unique<QtRows>(raw, std::move(q));
}

// Runs the statement and fills the list. The fields and the state change only after the statement
// has been accepted, so an SQL error leaves the query closed. Signals and afterOpen come once
// cursor, flags and state agree, because their receivers may read the query at once.
void Query::open()
{
    if (isActive())
        close();
    if (!m_db)
        throw DbError(QStringLiteral("Consulta sem conexão"));
    // The handler may still change the SQL or the parameters, since both are read after it.
    if (beforeOpen)
        beforeOpen(*this);
    // A statement read to the end at once can run on a kept prepared statement; one fetched on
    // demand keeps its own, since it stays open while the cursor moves.
    std::unique_ptr<RowSource> source
        = run(bindStatement(text(), m_params, m_db->dialect()), !m_fetchOnDemand, QStringLiteral("Abertura"));
    m_fields.clear();
    QVector<bool> kindFromValues;
    source->describe(m_fields, kindFromValues);
    m_rows.clear();
    m_deleted.clear();
    m_source = std::move(source);
    m_allFetched = false;
    try {
        // 0 reads just the first row, -1 reads them all. When fetching on demand, the typing below
        // therefore has only that first row to look at.
        fetchMore(m_fetchOnDemand ? 0 : -1);
    } catch (...) {
        m_rows.clear(); // the dataset stays closed: no part of a list that failed is shown
        throw;
    }

    // Engines that keep no column type for expressions (and SQLite's dates) are typed by the
    // first value that is not null.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!kindFromValues.at(i))
            continue;
        for (const Row& r : std::as_const(m_rows)) {
            const Value& v = r.cur.at(i);
            if (v.isNull())
                continue;
            if (v.isNumber())
                m_fields[i].kind = FieldKind::Number;
            else if (v.isDateTime())
                m_fields[i].kind = FieldKind::DateTime;
            break;
        }
    }

    m_cursor = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    m_state = State::Browse;
    m_editBackup.reset();
    emit rowsReset();
    emit opened();
    emit stateChanged();
    if (afterOpen)
        afterOpen(*this);
    scrolled();
}

// Reads until row upTo exists or the source ends, and tells whether that row exists. A negative
// upTo reads everything and returns true. With 3 rows in memory, fetchMore(3) steps once and
// returns false if no fourth row comes.
bool Query::fetchMore(int upTo)
{
    while (!m_allFetched && (upTo < 0 || m_rows.size() <= upTo)) {
        bool more = false;
        try {
            more = m_source && m_source->next();
        } catch (const DbError& e) {
            // The source is dropped on an error, so a later call does not step a statement that
            // has failed.
            finishFetch();
            throw withContext(e, text(), QStringLiteral("Leitura"));
        } catch (...) {
            finishFetch();
            throw;
        }
        if (!more) {
            finishFetch();
            break;
        }
        Row r;
        const int n = m_fields.size();
        r.cur.reserve(n);
        for (int i = 0; i < n; ++i)
            r.cur.append(m_source->value(i));
        // The second copy is the value as read, which applyRow() uses to find the record and
        // cancelUpdates() uses to restore it.
        r.old = r.cur;
        // Remembers the place at reading; cancelUpdates() needs it to put deleted rows back.
        r.originalIndex = m_rows.size();
        m_rows.append(std::move(r));
    }
    return upTo < 0 || upTo < m_rows.size();
}

void Query::finishFetch()
{
    // Destroying the source frees the statement. The flag keeps fetchMore() from looking for more,
    // so calling this again is harmless.
    m_source.reset();
    m_allFetched = true;
}

void Query::execSql()
{
    if (!m_db)
        throw DbError(QStringLiteral("Consulta sem conexão"));
    const std::unique_ptr<RowSource> done
        = run(bindStatement(text(), m_params, m_db->dialect()), true, QStringLiteral("Execução"));
    // Only the count is kept. The rows of an open list are not touched, and the source is released
    // on return.
    m_rowsAffected = done->rowsAffected();
}

void Query::close()
{
    if (m_state == State::Inactive && m_rows.isEmpty())
        return;
    // An edit in progress and changes not yet applied are discarded without being posted. The
    // field list remains until the next open().
    finishFetch();
    m_rows.clear();
    m_deleted.clear();
    m_editBackup.reset();
    m_cursor = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    emit rowsReset();
    emit closed();
    emit stateChanged();
    if (afterClose)
        afterClose(*this);
}

Field& Query::field(const QString& name)
{
    const int i = checkField(name);
    return m_fields[i];
}

int Query::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Query::checkField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Campo %1 não encontrado").arg(name));
    return i;
}

void Query::requireActive() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("Operação não permitida em consulta fechada"));
}

int Query::recordCount()
{
    if (!isActive())
        return 0;
    // Counting needs the whole result, so a list fetched on demand is read to its end here;
    // isEmpty() needs one row at most.
    fetchMore(-1);
    return m_rows.size();
}

bool Query::isEmpty()
{
    if (!isActive())
        return true;
    fetchMore(0);
    return m_rows.isEmpty();
}

void Query::scrolled()
{
    emit currentChanged(m_cursor);
    if (afterScroll)
        afterScroll(*this);
}

void Query::first()
{
    requireActive();
    if (isEditing())
        post();
    fetchMore(0);
    m_cursor = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    scrolled();
}

void Query::next()
{
    requireActive();
    if (isEditing())
        post();
    // At the last row the cursor stays where it is, only m_eof is set and no scroll is reported.
    // With two rows the first call moves to row 1 and the second sets m_eof, which ends a loop on
    // it.
    if (m_cursor >= 0 && fetchMore(m_cursor + 1)) {
        ++m_cursor;
        m_bof = false;
        m_eof = false;
        scrolled();
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    requireActive();
    if (isEditing())
        post();
    // Mirrors next(): at row 0 the cursor stays and only m_bof is set, so reaching the first row
    // and trying to pass it are different states.
    if (m_cursor > 0) {
        --m_cursor;
        m_eof = false;
        m_bof = false;
        scrolled();
    } else {
        m_bof = true;
    }
}

void Query::last()
{
    requireActive();
    if (isEditing())
        post();
    fetchMore(-1);
    m_cursor = m_rows.size() - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
    scrolled();
}

void Query::moveTo(int row)
{
    requireActive();
    // Moving to the row already current does nothing, so it does not post an edit in progress.
    if (row == m_cursor)
        return;
    if (isEditing())
        post();
    if (row < 0 || !fetchMore(row))
        throw DbError(QStringLiteral("Registro %1 fora da consulta").arg(row + 1));
    m_cursor = row;
    m_bof = row == 0;
    m_eof = false;
    scrolled();
}

Query::Row& Query::currentRow()
{
    // Throws where value() gives null, because the callers here want to change or inspect a row.
    // The reference is valid only until rows are added or removed.
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        throw DbError(QStringLiteral("Não há registro corrente"));
    return m_rows[m_cursor];
}

const Query::Row& Query::currentRow() const
{
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        throw DbError(QStringLiteral("Não há registro corrente"));
    return m_rows.at(m_cursor);
}

Value Query::value(const QString& name) const
{
    const int i = checkField(name);
    return value(i);
}

Value Query::value(int index) const
{
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        return Value::null();
    return m_rows.at(m_cursor).cur.at(index);
}

Value Query::oldValue(const QString& name) const
{
    const int i = checkField(name);
    if (m_cursor < 0 || m_cursor >= m_rows.size())
        return Value::null();
    return m_rows.at(m_cursor).old.at(i);
}

Value Query::valueAt(int row, int index)
{
    // Reads ahead if the row has not come yet, without moving the cursor; past the end the answer
    // is null.
    if (row < 0 || !fetchMore(row))
        return Value::null();
    return m_rows.at(row).cur.at(index);
}

void Query::setValue(const QString& name, const Value& v)
{
    const int i = checkField(name);
    if (m_fields.at(i).readOnly)
        throw DbError(QStringLiteral("Campo %1 não pode ser modificado").arg(m_fields.at(i).name));
    forceValue(name, v);
}

void Query::forceValue(const QString& name, const Value& v)
{
    const int i = checkField(name);
    if (!isEditing())
        throw DbError(QStringLiteral("Consulta não está em edição ou inserção"));
    // The readOnly mark is checked by setValue() alone, so calling this directly is the way past
    // it. An unset value is stored as null.
    currentRow().cur[i] = v.isUnset() ? Value::null() : v;
    emit rowChanged(m_cursor);
}

Query::RowStatus Query::rowStatus() const
{
    return currentRow().status;
}

void Query::setState(State s)
{
    if (m_state != s) {
        m_state = s;
        emit stateChanged();
    }
}

void Query::edit()
{
    requireActive();
    if (isEditing())
        return;
    if (isEmpty()) {
        // Editing an empty list starts a new record, as the grid expects.
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // The copy is taken after beforeEdit, so cancel() returns to the row as the handler left it.
    // It includes the status, not just the values.
    m_editBackup = currentRow();
    setState(State::Edit);
}

void Query::insert()
{
    insertAt(false);
}

void Query::append()
{
    insertAt(true);
}

void Query::insertAt(bool atEnd)
{
    requireActive();
    if (isEditing())
        post();
    if (beforeInsert)
        beforeInsert(*this);
    // The rest is read first, so that rows numbered later by fetchMore() do not count the new one
    // in their place.
    fetchMore(-1);
    Row r;
    r.cur = QVector<Value>(m_fields.size(), Value::null());
    r.old = r.cur;
    r.status = RowStatus::Inserted;
    // insert puts the row before the current one and append puts it at the end: with 3 rows and
    // the cursor at 1, the places are 1 and 3. Without a current row insert uses 0.
    const int at = atEnd ? m_rows.size() : (m_cursor < 0 ? 0 : m_cursor);
    m_rows.insert(at, r);
    m_cursor = at;
    m_eof = m_bof = false;
    m_editBackup.reset();
    emit rowInserted(at);
    setState(State::Insert);
    if (afterInsert)
        afterInsert(*this);
}

bool Query::modifiedSinceEdit() const
{
    // A new row counts as modified once any value is not empty, including one filled in by
    // afterInsert. An edited row is compared with its backup.
    if (m_state == State::Insert) {
        for (const Value& v : currentRow().cur)
            if (!v.isEmpty())
                return true;
        return false;
    }
    if (m_state == State::Edit && m_editBackup)
        return currentRow().cur != m_editBackup->cur;
    return false;
}

void Query::post()
{
    if (!isEditing())
        return;
    if (beforePost)
        beforePost(*this);
    Row& r = currentRow();
    // An inserted row that is edited again stays Inserted, since the database does not have it yet
    // and it must go through insertSql.
    if (m_state == State::Edit && r.status == RowStatus::Unmodified && r.cur != r.old)
        r.status = RowStatus::Modified;
    // If the write throws, the state and the backup are still in place, so the operator can
    // correct the record or cancel.
    if (!m_cached && m_update) {
        // Without cached updates the update object writes the record at once.
        if (r.status == RowStatus::Inserted)
            applyRow(m_update->insertSql, r, false);
        else if (r.status == RowStatus::Modified)
            applyRow(m_update->modifySql, r, false);
        r.old = r.cur;
        r.status = RowStatus::Unmodified;
    }
    m_editBackup.reset();
    setState(State::Browse);
    emit rowChanged(m_cursor);
    if (afterPost)
        afterPost(*this);
}

void Query::cancel()
{
    if (!isEditing())
        return;
    if (m_state == State::Insert) {
        const int at = m_cursor;
        m_rows.removeAt(at);
        // The cursor keeps its number, which makes the following row current; only when the last
        // row was removed does it step back.
        if (m_cursor >= m_rows.size())
            m_cursor = m_rows.size() - 1;
        m_eof = m_rows.isEmpty();
        m_editBackup.reset();
        emit rowRemoved(at);
    } else if (m_editBackup) {
        currentRow() = *m_editBackup;
        m_editBackup.reset();
        emit rowChanged(m_cursor);
    }
    setState(State::Browse);
    if (afterCancel)
        afterCancel(*this);
}

void Query::remove()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DbError(QStringLiteral("Não há registro para excluir"));
    const int target = m_cursor;
    if (beforeDelete)
        beforeDelete(*this);
    // A handler may walk the list; the record deleted is the one that was current when asked.
    if (target >= 0 && target < m_rows.size())
        m_cursor = target;
    // Changes not yet posted are undone first, so the row that is deleted, and perhaps restored
    // later, has its posted values.
    if (m_state == State::Edit && m_editBackup) {
        currentRow() = *m_editBackup;
        m_editBackup.reset();
    }
    // A copy, because the row is taken out of the list below. The database delete runs before
    // that, so a failure leaves the record visible. A row that was only inserted in memory needs
    // neither a statement nor an entry in m_deleted.
    Row r = currentRow();
    if (!m_cached && m_update && r.status != RowStatus::Inserted)
        applyRow(m_update->deleteSql, r, true);
    else if (m_cached && r.status != RowStatus::Inserted)
        m_deleted.append(r);
    const int at = m_cursor;
    m_rows.removeAt(at);
    if (m_cursor >= m_rows.size())
        m_cursor = m_rows.size() - 1;
    m_eof = m_rows.isEmpty();
    setState(State::Browse);
    emit rowRemoved(at);
    if (afterDelete)
        afterDelete(*this);
    scrolled();
}

bool Query::updatesPending() const
{
    if (!m_deleted.isEmpty())
        return true;
    // A row being inserted already counts, because insertAt() marks it at once; the edit of an
    // unmodified row counts only after post().
    for (const Row& r : m_rows)
        if (r.status != RowStatus::Unmodified)
            return true;
    return false;
}

// Writes one row and returns the number of rows affected. Parameters are named after fields: :NAME
// takes the current value, :OLD_NAME the value last known to be stored, and useOld makes both take
// the stored one, as a delete needs.
int Query::applyRow(const QStringList& sql, const Row& row, bool useOld)
{
    const QString text = sql.join(QChar(u'\n'));
    if (blankStatement(text)) {
        // No statement at all is an error, but one made only of comments permits the change and
        // reports 1 row, so applyUpdates() does not see a conflict.
        if (sql.isEmpty())
            throw DbError(QStringLiteral("Não há instrução para gravar esta alteração"));
        return 1;
    }
    const Dialect d = m_db->dialect();
    auto resolve = [&](const QString& name) -> Param {
        QString fieldName = name;
        bool old = useOld;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            fieldName = name.mid(4);
            old = true;
        }
        const int i = fieldIndex(fieldName);
        if (i < 0)
            throw DbError(QStringLiteral("Parâmetro %1 sem campo correspondente").arg(name));
        Param p;
        p.name = name;
        p.value = old ? row.old.at(i) : row.cur.at(i);
        switch (m_fields.at(i).kind) {
        case FieldKind::Number:
            p.type = ParamType::Number;
            break;
        case FieldKind::DateTime:
            p.type = ParamType::DateTime;
            break;
        default:
            // Other fields take their type from the value, and a null counts as text.
            p.type = typeOfValue(p.value, ParamType::Text);
        }
        return p;
    };
    return run(bindWith(text, resolve, d), false, QStringLiteral("Gravação"))->rowsAffected();
}

void Query::applyUpdates()
{
    requireActive();
    if (isEditing())
        post();
    if (!m_update)
        throw DbError(QStringLiteral("Consulta sem instruções de gravação"));
    const auto conferido = [this](int linhas) {
        // No row affected means the statement's condition no longer matched the record. This is
        // reported only when the update object has a message for it.
        if (linhas == 0 && !m_update->conflictMessage.isEmpty())
            throw RowChanged(m_update->conflictMessage);
    };
    // Deletes go first, so a key freed by one can be used again by an insert in the same run.
    // Statuses are not changed here: if a statement fails and the caller rolls back, the same
    // changes can be applied again.
    for (const Row& r : std::as_const(m_deleted))
        conferido(applyRow(m_update->deleteSql, r, true));
    for (const Row& r : std::as_const(m_rows)) {
        if (r.status == RowStatus::Modified)
            conferido(applyRow(m_update->modifySql, r, false));
        else if (r.status == RowStatus::Inserted)
            applyRow(m_update->insertSql, r, false);
    }
}

void Query::commitUpdates()
{
    // Makes the present values the stored ones. It belongs after the writes are final, because
    // cancelUpdates() can no longer go back behind it.
    for (Row& r : m_rows) {
        r.old = r.cur;
        r.status = RowStatus::Unmodified;
    }
    m_deleted.clear();
}

void Query::commitRow(int row)
{
    // Only rows already read are accepted; nothing is fetched here.
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("Registro %1 fora da consulta").arg(row + 1));
    Row& r = m_rows[row];
    r.old = r.cur;
    r.status = RowStatus::Unmodified;
}

Query::RowStatus Query::rowStatusAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        throw DbError(QStringLiteral("Registro %1 fora da consulta").arg(row + 1));
    return m_rows.at(row).status;
}

void Query::cancelUpdates()
{
    if (isEditing())
        cancel();
    QVector<Row> kept;
    kept.reserve(m_rows.size() + m_deleted.size());
    for (Row& r : m_rows) {
        // Inserted rows are simply left out, since they exist only in memory.
        if (r.status == RowStatus::Inserted)
            continue;
        r.cur = r.old;
        r.status = RowStatus::Unmodified;
        kept.append(r);
    }
    std::sort(m_deleted.begin(), m_deleted.end(),
              [](const Row& a, const Row& b) { return a.originalIndex < b.originalIndex; });
    for (Row r : std::as_const(m_deleted)) {
        r.cur = r.old;
        r.status = RowStatus::Unmodified;
        int at = 0;
        // With A, B, C and D read at places 0 to 3 and B and D deleted, kept holds A(0) and C(2).
        // B(1) stops before C, and D(3) goes to the end, which gives the first order back.
        while (at < kept.size() && kept.at(at).originalIndex < r.originalIndex)
            ++at;
        kept.insert(at, r);
    }
    m_deleted.clear();
    m_rows = kept;
    // The cursor keeps its number, not its record, and is brought back into range if the list
    // became shorter or had no current row.
    if (m_cursor >= m_rows.size())
        m_cursor = m_rows.size() - 1;
    if (m_cursor < 0 && !m_rows.isEmpty())
        m_cursor = 0;
    m_eof = m_rows.isEmpty();
    emit rowsReset();
    scrolled();
}

} // namespace karvo
