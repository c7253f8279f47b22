/*
 * Runs statements on a libpq connection and turns the replies into Qt values. Session sends a
 * statement and passes the raw result through checked(), which either wraps it in a Result or
 * throws a DbError with the server's text and code. Parameters holds the encoded values and the
 * parallel arrays libpq wants, so it must outlive the call that sends them. Result owns the reply
 * and converts a cell only when value() asks for it, choosing the conversion by the column's type
 * number.
 */
#include "db/pg_client.h"

#include "db/errors.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTime>

#include <libpq-fe.h>

#include <cmath>
#include <limits>

namespace karvo::pg {

namespace {

// Type numbers of the server's built-in types that the results are read by.
enum : Oid {
    kBool = 16,
    kBytea = 17,
    kInt8 = 20,
    kInt2 = 21,
    kRegproc = 24,
    kInt4 = 23,
    kOid = 26,
    kXid = 28,
    kCid = 29,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kTimeTz = 1266,
    kNumeric = 1700,
};

QString serverMessage(const PGresult* r, PGconn* conn)
{
    // The server's own text and its error code, as the error dialog expects to read them.
    QString msg = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn));
    // A result can carry no text of its own, and without a result there is only the connection to
    // ask, so the connection's last message fills the gap.
    if (msg.isEmpty())
        msg = QString::fromUtf8(PQerrorMessage(conn));
    if (r) {
        if (const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE))
            msg += QStringLiteral("(%1)").arg(QString::fromLatin1(code));
    }
    return msg.trimmed();
}

double readDouble(const char* text)
{
    // The server writes its special numeric values as words. They are compared here after the
    // plain conversion has failed; text that is neither a number nor one of these words comes back
    // as the failed conversion left it.
    bool ok = false;
    const double d = QByteArray::fromRawData(text, int(qstrlen(text))).toDouble(&ok);
    if (ok)
        return d;
    if (qstricmp(text, "NaN") == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (qstricmp(text, "Infinity") == 0)
        return std::numeric_limits<double>::infinity();
    if (qstricmp(text, "-Infinity") == 0)
        return -std::numeric_limits<double>::infinity();
    return d;
}

} // namespace

pg_conn* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    const char* type = h.typeName();
    // The variant holds the pointer itself, so constData() points to a PGconn* and needs one more
    // dereference. The type name is compared first because the cast is only valid for that type;
    // another driver's handle ends in the DbError below.
    if (h.isValid() && (qstrcmp(type, "PGconn*") == 0 || qstrcmp(type, "pg_conn*") == 0)) {
        if (PGconn* conn = *static_cast<PGconn* const*>(h.constData()))
            return conn;
    }
    throw DbError(QStringLiteral("A conexão não dá acesso ao cliente do PostgreSQL"));
}

Parameters::Parameters(const QVector<QVariant>& values)
{
    const int n = int(values.size());
    // The arrays get their final size before the loop, and m_values points into the buffers of
    // m_data. Changing an entry of m_data after its pointer is taken would leave libpq reading
    // stale memory.
    m_data.resize(n);
    m_values.resize(n);
    m_lengths.resize(n);
    m_formats.resize(n);
    for (int i = 0; i < n; ++i) {
        const QVariant& v = values.at(i);
        m_lengths[i] = 0;
        m_formats[i] = 0;
        if (!v.isValid() || v.isNull()) {
            // A null pointer is how libpq is told NULL; an empty text keeps a valid pointer with
            // length 0 and so stays distinct from it.
            m_values[i] = nullptr;
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            // The shortest text that reads back as the same double: 0.1 goes as "0.1", without the
            // digits of its binary approximation.
            m_data[i] = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest).toLatin1();
            break;
        case QMetaType::QByteArray:
            m_data[i] = v.toByteArray();
            m_formats[i] = 1; // bytes go as they are
            break;
        default: {
            const QString s = v.toString();
            // libpq reads text parameters up to the first NUL and ignores their length, so the
            // rest of such a text would be lost silently.
            if (s.contains(QChar(u'\0')))
                throw DbError(QStringLiteral("O texto contém um caractere nulo (código 0), que o banco de dados "
                                             "PostgreSQL não aceita em textos."));
            m_data[i] = s.toUtf8();
        }
        }
        m_values[i] = m_data[i].constData();
        m_lengths[i] = int(m_data[i].size());
    }
}

Result::~Result()
{
    PQclear(m_res);
}

int Result::rowCount() const
{
    return PQntuples(m_res);
}

int Result::columnCount() const
{
    return PQnfields(m_res);
}

QString Result::columnName(int column) const
{
    return QString::fromUtf8(PQfname(m_res, column));
}

QMetaType Result::columnType(int column) const
{
    switch (PQftype(m_res, column)) {
    case kBool:
        return QMetaType::fromType<bool>();
    case kInt8:
        return QMetaType::fromType<qlonglong>();
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return QMetaType::fromType<int>();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return QMetaType::fromType<double>();
    case kDate:
        return QMetaType::fromType<QDate>();
    case kTime:
    case kTimeTz:
        return QMetaType::fromType<QTime>();
    case kTimestamp:
    case kTimestampTz:
        return QMetaType::fromType<QDateTime>();
    case kBytea:
        return QMetaType::fromType<QByteArray>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant Result::value(int row, int column) const
{
    // PQgetvalue gives an empty string for NULL too, so only this test tells the two apart.
    if (PQgetisnull(m_res, row, column))
        return {};
    const char* text = PQgetvalue(m_res, row, column);
    switch (PQftype(m_res, column)) {
    case kBool:
        return QVariant(text[0] == 't');
    case kInt8:
        if (text[0] == '-')
            return QByteArray(text).toLongLong();
        return QByteArray(text).toULongLong();
    case kInt2:
    case kInt4:
    case kOid:
    case kRegproc:
    case kXid:
    case kCid:
        return QByteArray(text).toInt();
    case kNumeric:
    case kFloat4:
    case kFloat8:
        return readDouble(text);
    case kDate:
        return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTime:
    case kTimeTz:
        return QTime::fromString(QString::fromLatin1(text), Qt::ISODate);
    case kTimestamp:
    case kTimestampTz: {
        QString s = QString::fromLatin1(text);
        if (s.size() < 10)
            return QDateTime();
        // A zone offset written as +HH gets its minutes, which the ISO reader wants.
        const QChar sign = s.at(s.size() - 3);
        // "2024-05-01 10:20:30-03" has 22 characters, so the one at index 19 is the minus sign and
        // the text becomes "...-03:00". An offset such as "+05:30" has a colon there and is left
        // alone.
        if (sign == QChar(u'-') || sign == QChar(u'+'))
            s += QStringLiteral(":00");
        return QDateTime::fromString(s, Qt::ISODate).toLocalTime();
    }
    case kBytea: {
        size_t n = 0;
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
        // The bytes are copied with their explicit length, since they may contain zeros, before
        // libpq's buffer is released.
        const QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(n));
        PQfreemem(raw);
        return bytes;
    }
    default:
        return QString::fromUtf8(text);
    }
}

int Result::rowsAffected() const
{
    // libpq answers with an empty string for a command that counts no rows, which toInt() turns
    // into 0.
    return QByteArray(PQcmdTuples(m_res)).toInt();
}

// Takes over the raw result on both paths: success hands it to a Result, failure clears it here.
// Message and code must be copied out before PQclear, because their pointers belong to the result.
std::unique_ptr<Result> Session::checked(pg_result* r)
{
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return std::make_unique<Result>(r);
    const QString msg = serverMessage(r, m_conn);
    QString state;
    if (r) {
        if (const char* code = PQresultErrorField(r, PG_DIAG_SQLSTATE))
            state = QString::fromLatin1(code);
    }
    // A connection that broke under the statement leaves no code of the server's behind.
    if (state.isEmpty() && PQstatus(m_conn) != CONNECTION_OK)
        state = QStringLiteral("08006");
    PQclear(r);
    throw DbError(msg, EngineCode{Dialect::PostgreSQL, state});
}

std::unique_ptr<Result> Session::exec(const QString& sql)
{
    // Without parameters the text goes by the simple protocol, which accepts several commands in
    // one string and returns the result of the last.
    return checked(PQexec(m_conn, sql.toUtf8().constData()));
}

void Session::prepare(const QByteArray& name, const QString& sql, const QVector<unsigned>& types)
{
    checked(PQprepare(m_conn, name.constData(), sql.toUtf8().constData(), int(types.size()), types.constData()));
}

std::unique_ptr<Result> Session::execPrepared(const QByteArray& name, const Parameters& p)
{
    // The final 0 asks for results in text format, which Result::value() relies on for its
    // conversions. The parameter types are missing because prepare() has already fixed them.
    return checked(PQexecPrepared(m_conn, name.constData(), p.size(), p.m_values.constData(), p.m_lengths.constData(),
                                  p.m_formats.constData(), 0));
}

std::unique_ptr<Result> Session::execParams(const QString& sql, const QVector<unsigned>& types, const Parameters& p)
{
    return checked(PQexecParams(m_conn, sql.toUtf8().constData(), p.size(), types.constData(), p.m_values.constData(),
                                p.m_lengths.constData(), p.m_formats.constData(), 0));
}

void Session::deallocate(const QByteArray& name)
{
    // In a failed transaction the server takes nothing but its end; the name is then left to die
    // with the connection (names are never reused, so it cannot get in the way).
    const PGTransactionStatusType t = PQtransactionStatus(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK || (t != PQTRANS_IDLE && t != PQTRANS_INTRANS))
        return;
    const QByteArray sql = QByteArray("DEALLOCATE ") + name;
    PQclear(PQexec(m_conn, sql.constData()));
}

} // namespace karvo::pg
