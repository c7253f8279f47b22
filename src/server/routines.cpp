/*
 * Runs the business routines of a connection: session state, sequence values, closing and
 * reopening of slaughter lots, and the splitting of weighed carcasses into quarters. Session
 * values are rows of karvo_pkg_state (a name, a number, a text); the setters write them and the
 * SQL fragments read the same rows from inside larger statements, so a state name must be spelt
 * alike in both. Lot and quarter changes run in one Transaction, followed by commitPending. A
 * carcass that cannot be booked leaves a row in karvo_ctb_pendente, which gravaInconsistencia
 * moves to the permanent table and zeraInconsistencia discards.
 */
#include "server/routines.h"

#include "db/dialect.h"
#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cmath>

namespace karvo::server {

namespace {

// ---- package state -----------------------------------------------------------------------------

Value stateNumber(Database& db, const QString& name)
{
    // A name never set and a name set to null both come back as an empty Value, so callers cannot
    // tell the two apart.
    Query q(db);
    q.setSql(QStringLiteral("SELECT n_value AS V FROM karvo_pkg_state WHERE name = :NAME"));
    q.bindText(QStringLiteral("NAME"), name);
    q.open();
    return q.isEmpty() ? Value::null() : q.value(0);
}

// Writes both columns of the row each time: a call that gives only a number clears the text, and a
// call that gives only a text clears the number. A null QString is stored as NULL, which differs
// from an empty one.
void setState(Database& db, const QString& name, const Value& number, const QString& text = {})
{
    Query q(db);
    // The upsert needs a unique key on name; with it, setting a value twice leaves one row, so the
    // scalar subqueries that read the state find at most one value.
    q.setSql(QStringList{
        QStringLiteral("INSERT INTO karvo_pkg_state (name, n_value, c_value) VALUES (:NAME, :N, :C)"),
        QStringLiteral("ON CONFLICT (name) DO UPDATE SET n_value = excluded.n_value, c_value = excluded.c_value")});
    q.bindText(QStringLiteral("NAME"), name);
    if (number.isEmpty())
        q.bindNull(QStringLiteral("N"), ParamType::Number);
    else
        q.bindNumber(QStringLiteral("N"), number.toNumber());
    if (text.isNull())
        q.bindNull(QStringLiteral("C"), ParamType::Text);
    else
        q.bindText(QStringLiteral("C"), text);
    q.execSql();
}

// ---- helpers -----------------------------------------------------------------------------------

QString num(double v)
{
    // For numbers inside messages, in the regional format. Keys written to text columns go through
    // keyText instead, which does not depend on regional settings.
    return regional::formatNumber(v);
}

// Text form of a key for the text columns of the inconsistency rows.
QString keyText(double v)
{
    // A whole key is written without decimals or exponent: 1234567.0 gives "1234567", where the
    // general format below could switch to exponent form for a large number. Infinity and NaN skip
    // this branch, as they cannot be converted to an integer.
    if (std::isfinite(v) && v == std::trunc(v))
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// Tests for an empty value before asking for its number, and gives the null a numeric type so that
// the engine knows what the parameter holds.
void bindNumberOrNull(Query& q, const QString& name, const Value& v)
{
    if (v.isEmpty())
        q.bindNull(name, ParamType::Number);
    else
        q.bindNumber(name, v.toNumber());
}

// First part of each stored hash. setRole refuses a stored hash that begins with another word, so
// changing this makes the roles already stored unusable until their passwords are stored again.
constexpr const char* kHashScheme = "sha256";

// Digest of the salt followed by the password in UTF-8. rolePasswordHash and setRole both go
// through here, so the order and the encoding cannot differ between storing and checking; changing
// either invalidates every stored hash.
QByteArray saltedDigest(const QByteArray& salt, const QString& password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // The loop below indexes both arrays with one counter, so they must be equally long. A stored
    // digest of another length simply does not match.
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of every byte pair; it stays 0 only when all the pairs are equal.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

// Splits a whole number of cents into a forequarter of 48% and a hindquarter with the rest, so
// the two always add up to the half's weight.
struct Quarters {
    // Weights in the unit of the half they come from, each a whole number of hundredths.
    double dianteiro, traseiro;
};
Quarters splitHalf(double peso)
{
    // Works in whole hundredths so that no fraction is lost between the two pieces. 100.55 becomes
    // 10055; the front is (10055 * 48 + 50) / 100 = 4826, the hind 10055 - 4826 = 5229, giving
    // 48.26 and 52.29, which add up to 100.55 again.
    const qint64 cents = std::llround(peso * 100.0);
    // Adding 50 before the integer division rounds to the nearest hundredth. That holds for
    // positive weights, and the caller skips the others.
    const qint64 front = (cents * 48 + 50) / 100;
    return {double(front) / 100.0, double(cents - front) / 100.0};
}

} // namespace

// ---- package state of the connection -----------------------------------------------------------

Value getEmpresa(Database& db)
{
    // Empty until setEmpresa has run on this session state.
    return stateNumber(db, QStringLiteral("EMPRESA"));
}

void setEmpresa(Database& db, double codigoEmpresa)
{
    setState(db, QStringLiteral("EMPRESA"), codigoEmpresa);
}

// Each of the three flags is read by itself and may be empty when it was never set; what an empty
// flag means is left to the caller.
ScreenRights screenRights(Database& db)
{
    return {stateNumber(db, QStringLiteral("NO_INSERT")), stateNumber(db, QStringLiteral("NO_UPDATE")),
            stateNumber(db, QStringLiteral("NO_DELETE"))};
}

// Replaces all three flags in one transaction, so a failure between them cannot leave the rights
// of one screen mixed with those of another. An empty argument clears its flag.
void setScreenRights(Database& db, const Value& noInsert, const Value& noUpdate, const Value& noDelete)
{
    Transaction tx(db, Transaction::Writes::SessionOnly);
    setState(db, QStringLiteral("NO_INSERT"), noInsert);
    setState(db, QStringLiteral("NO_UPDATE"), noUpdate);
    setState(db, QStringLiteral("NO_DELETE"), noDelete);
    tx.commit();
}

// Stores the name in upper case in the text column, where sqlCurrentUser looks for it before
// falling back to the engine's own user.
void setUser(Database& db, const QString& user)
{
    const QString u = user.trimmed().toUpper();
    // A blank name is refused before anything is written, so the user set earlier stays in force.
    if (u.isEmpty())
        throw DbError(QStringLiteral("Usuário do banco de dados não informado"));
    setState(db, QStringLiteral("USER"), Value(), u);
}

// Evaluates the same fragment that the permission SQL embeds, so the name seen here is the one
// those statements compare with.
QString currentUser(Database& db)
{
    Query q(db);
    q.setSql(QStringLiteral("SELECT %1 AS USUARIO").arg(sqlCurrentUser()));
    q.open();
    return q.value(0).toText();
}

void setNlsParameters(Database& db)
{
    // Dates typed as text read day first, as the workstations write them. SQLite keeps dates as
    // ISO text and has nothing to set.
    if (db.dialect() == Dialect::PostgreSQL)
        db.execDirect(QStringLiteral("SET DateStyle TO 'ISO, DMY'"));
    // The row records that the date setting was made: restaurarEstadoSessao looks for it to decide
    // whether to run this routine again.
    setState(db, QStringLiteral("NLS"), 1);
}

// Builds "scheme$salt$digest", the last two in hexadecimal. Hex text holds no "$", so setRole can
// split it back into exactly three parts. Each call draws a new salt, so the same password gives a
// different text each time and two hashes cannot be compared as strings.
QString rolePasswordHash(const QString& password)
{
    QByteArray salt(16, '\0');
    // The operating system's random source, not the seeded generator. bounded(256) gives 0 to 255,
    // so a salt byte can take any value.
    QRandomGenerator* rng = QRandomGenerator::system();
    for (char& c : salt)
        c = char(rng->bounded(256));
    return QStringLiteral("%1$%2$%3")
        .arg(QLatin1String(kHashScheme), QString::fromLatin1(salt.toHex()),
             QString::fromLatin1(saltedDigest(salt, password).toHex()));
}

// Creates the role or replaces its password. The hash is stored as given, and an empty one makes
// the role open without a password in setRole.
void storeRolePassword(Database& db, const QString& role, const QString& hash)
{
    const QString name = role.trimmed().toUpper();
    // Delete and insert stand or fall together: if the insert fails, the role keeps its former
    // row. Deleting by upper(ROLE_NAME) also removes rows whose name differs only in case, so one
    // row remains.
    Transaction tx(db);
    Query del(db);
    del.setSql(QStringLiteral("DELETE FROM KARVO.KARVO_ROLE WHERE upper(ROLE_NAME) = :ROLE"));
    del.bindText(QStringLiteral("ROLE"), name);
    del.execSql();
    Query ins(db);
    ins.setSql(QStringLiteral("INSERT INTO KARVO.KARVO_ROLE (ROLE_NAME, PASSWORD_HASH) VALUES (:ROLE, :HASH)"));
    ins.bindText(QStringLiteral("ROLE"), name);
    ins.bindText(QStringLiteral("HASH"), hash);
    ins.execSql();
    tx.commit();
}

// Checks the password against the stored hash and then records the role in the session state.
// Every refusal throws before that last step, so a failed attempt changes nothing.
void setRole(Database& db, const QString& role, const QString& password)
{
    const QString name = role.trimmed().toUpper();
    Query q(db);
    q.setSql(QStringLiteral("SELECT PASSWORD_HASH FROM KARVO.KARVO_ROLE WHERE upper(ROLE_NAME) = :ROLE"));
    q.bindText(QStringLiteral("ROLE"), name);
    q.open();
    if (q.isEmpty())
        throw DbError(QStringLiteral("Papel %1 não existe no banco de dados").arg(name));
    const QString stored = q.value(0).toText().trimmed();
    q.close();

    // A role stored without a hash is not protected by a password (like a role created NOT
    // IDENTIFIED): it is enabled whatever is given.
    if (!stored.isEmpty()) {
        const QStringList parts = stored.split(QChar(u'$'));
        // Anything but three parts with the known scheme is reported as an unknown format, which
        // tells a damaged or foreign hash apart from a wrong password.
        if (parts.size() != 3 || parts.at(0) != QLatin1String(kHashScheme))
            throw DbError(QStringLiteral("Senha do papel %1 gravada em formato desconhecido").arg(name));
        const QByteArray salt = QByteArray::fromHex(parts.at(1).toLatin1());
        const QByteArray expected = QByteArray::fromHex(parts.at(2).toLatin1());
        // The password is hashed exactly as given: unlike the role name, it is neither trimmed nor
        // changed to upper case.
        if (!sameBytes(saltedDigest(salt, password), expected))
            throw DbError(QStringLiteral("Senha inválida para o papel %1").arg(name));
    }
    // The normalised name forms the key, so " vendas " and "VENDAS" both set the row ROLE_VENDAS.
    setState(db, QStringLiteral("ROLE_") + name, 1);
}

// Copies every state row, including the user, the rights and the enabled roles, so that
// restaurarEstadoSessao can put them back on a connection without asking for the role passwords
// again.
EstadoSessao lerEstadoSessao(Database& db)
{
    Query q(db);
    q.setSql(QStringLiteral("SELECT name, n_value, c_value FROM karvo_pkg_state ORDER BY name"));
    q.open();
    EstadoSessao e;
    for (q.first(); !q.eof(); q.next())
        e.linhas.append({q.value(0).toText(), q.value(1), q.value(2)});
    return e;
}

// Writes the saved rows over the present ones in one transaction. Rows that exist now but are
// absent from the copy are left as they are, so the result equals the copy only when the state
// starts out empty.
void restaurarEstadoSessao(Database& db, const EstadoSessao& estado)
{
    Transaction tx(db, Transaction::Writes::SessionOnly);
    bool nls = false;
    for (const EstadoSessao::Linha& l : estado.linhas) {
        // An empty text is passed as a null QString so that the column becomes NULL again. An
        // empty string there would count as a value in the COALESCE of sqlCurrentUser and hide the
        // engine's own user.
        setState(db, l.nome, l.numero, l.texto.isEmpty() ? QString() : l.texto.toText());
        nls = nls || l.nome == QLatin1String("NLS");
    }
    tx.commit();
    // The session's date format is a setting of the server session, not a row.
    if (nls)
        setNlsParameters(db);
}

// ---- SQL fragments -----------------------------------------------------------------------------

QString sqlGetEmpresa()
{
    // A scalar subquery to embed in larger statements. With no company set it yields NULL, and a
    // comparison with it then selects no row. The name must match the one setEmpresa writes.
    return QStringLiteral("(SELECT n_value FROM karvo_pkg_state WHERE name = 'EMPRESA')");
}

QString sqlRight(const QString& which)
{
    // The name is placed in the SQL as a literal and not bound, so it must be one of the three
    // known flags; case and outer spaces are forgiven, anything else throws.
    const QString w = which.trimmed().toUpper();
    if (w != QLatin1String("NO_INSERT") && w != QLatin1String("NO_UPDATE") && w != QLatin1String("NO_DELETE"))
        throw Error(QStringLiteral("Direito de tela desconhecido: %1").arg(which));
    return QStringLiteral("(SELECT n_value FROM karvo_pkg_state WHERE name = '%1')").arg(w);
}

QString sqlCurrentUser()
{
    // The user given with setUser, else the engine's own. The bare word current_user is the
    // session user on PostgreSQL; SQLite has no such keyword and resolves it as the column of the
    // one-row derived table instead, which gives the embedded database its fixed user.
    return QStringLiteral(
        "(SELECT upper(COALESCE((SELECT c_value FROM karvo_pkg_state WHERE name = 'USER'), "
        "CAST(current_user AS VARCHAR(200)))) FROM (SELECT 'KARVO' AS \"current_user\") karvo_db_user)");
}

// Gives 1 when the current user is linked to the company and 0 otherwise, never NULL: a null
// company code matches no row and so gives 0. The argument is SQL text, such as a column or a
// parameter name, and is inserted as it stands within parentheses.
QString sqlPermissaoEmpresa(const QString& codigoExpr)
{
    // Aliases unlikely to clash with those of the statement the fragment is put into.
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM KARVO.USUARIO_EMPRESA karvo_ue "
                          "WHERE upper(karvo_ue.USUARIO) = %1 AND karvo_ue.CODIGO_EMPRESA = (%2)) "
                          "THEN 1 ELSE 0 END)")
        .arg(sqlCurrentUser(), codigoExpr);
}

QString sqlSomaEspecieGado(const QString& ordemExpr, const QString& loteExpr)
{
    // Follows the order's receipts to their items and to the quantities of those items scheduled
    // in the lot. Both conditions use equality, so a null order or lot matches nothing and the sum
    // is 0.
    return QStringLiteral("(SELECT COALESCE(SUM(karvo_lac.QUANTIDADE), 0) "
                          "FROM KARVO_PEC.RECEBIMENTO_GADO karvo_rg "
                          "JOIN KARVO_PEC.ITEM_RECEBIMENTO_GADO karvo_irg "
                          "ON karvo_irg.ID_RECEBIMENTO_GADO = karvo_rg.ID_RECEBIMENTO_GADO "
                          "JOIN KARVO_PEC.LOTE_ABATE_CURRAL karvo_lac "
                          "ON karvo_lac.ID_ITEM_RECEBIMENTO_GADO = karvo_irg.ID_ITEM_RECEBIMENTO_GADO "
                          "WHERE karvo_rg.ID_ORDEM_COMPRA_GADO = (%1) AND karvo_lac.ID_LOTE_ABATE = (%2))")
        .arg(ordemExpr, loteExpr);
}

// Runs the permission fragment by itself, so a check made here and one made inside a larger
// statement follow the same rule.
bool permissaoEmpresa(Database& db, double codigoEmpresa)
{
    Query q(db);
    q.setSql(QStringLiteral("SELECT %1 AS PERMISSAO").arg(sqlPermissaoEmpresa(QStringLiteral(":EMPRESA"))));
    q.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
    q.open();
    return !q.isEmpty() && !q.value(0).isNull() && q.value(0).toNumber() == 1;
}

double somaEspecieGado(Database& db, const Value& idOrdemCompra, const Value& especie, const Value& idLote)
{
    // The receipt items carry no species in this database; callers pass none, and the count is
    // the lot's whole schedule.
    Q_UNUSED(especie);
    Query q(db);
    q.setSql(QStringLiteral("SELECT %1 AS QUANTIDADE")
                 .arg(sqlSomaEspecieGado(QStringLiteral(":ORDEM"), QStringLiteral(":LOTE"))));
    // Empty ids are bound as nulls rather than refused; the comparison then finds no rows and the
    // result is 0.
    bindNumberOrNull(q, QStringLiteral("ORDEM"), idOrdemCompra);
    bindNumberOrNull(q, QStringLiteral("LOTE"), idLote);
    q.open();
    const Value v = q.isEmpty() ? Value::null() : q.value(0);
    return v.toNumberOr(0);
}

// ---- server clock and sequences ----------------------------------------------------------------

QDateTime sysdate(Database& db)
{
    // Uses the same expression that stamps the closing date, the prices and the pieces, so a time
    // read here can be compared with those columns.
    Query q(db);
    q.setSql(QStringLiteral("SELECT %1 AS DATA").arg(sql::now(db.dialect())));
    q.open();
    return q.value(0).toDateTime();
}

// Takes "SCHEMA.NAME" and gives the next value. On PostgreSQL a value is spent even if the
// transaction rolls back, while on SQLite the update is undone with it and the same number is
// handed out again; do not use a value after its transaction has failed.
double nextval(Database& db, const QString& sequenceName)
{
    // Exactly two plain identifiers with one dot between them; a name without a schema, or with
    // quotes, is refused on both engines.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = sequenceName.trimmed();
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("Nome de sequência inválido: %1").arg(name));

    Query q(db);
    if (db.dialect() == Dialect::PostgreSQL) {
        q.setSql(QStringLiteral("SELECT nextval(:NAME) AS V"));
        // PostgreSQL folds unquoted names to lower case, while the SQLite branch looks its rows up
        // in upper case; converting here lets callers write the name in either case.
        q.bindText(QStringLiteral("NAME"), name.toLower());
        try {
            q.open();
        } catch (const DbError& e) {
            // Only the fault for a missing object becomes the message about the sequence. Others,
            // such as a lost connection, pass on unchanged so that their fault kind survives for
            // mensagemErro.
            if (e.fault() == EngineFault::UndefinedObject)
                throw DbError(QStringLiteral("Sequência %1 não existe").arg(name));
            throw;
        }
    } else {
        // open() reads every row and finishes the statement, so SQLite's write lock does not
        // outlive this call.
        q.setSql(QStringList{QStringLiteral("UPDATE KARVO.KARVO_SEQUENCE SET LAST_VALUE = LAST_VALUE + 1"),
                             QStringLiteral(" WHERE SEQUENCE_NAME = :NAME RETURNING LAST_VALUE")});
        // Raising the value and reading it happen in one statement, so no other writer can come
        // between them and receive the same number.
        q.bindText(QStringLiteral("NAME"), name.toUpper());
        q.open();
    }
    // Reached on SQLite when the name has no row in the sequence table: the update changes nothing
    // and returns nothing.
    if (q.isEmpty())
        throw DbError(QStringLiteral("Sequência %1 não existe").arg(name));
    const double v = q.value(0).toNumber();
    q.close();
    return v;
}

// Call this inside the transaction that does the writing. Both settings are local to it (the third
// argument of set_config), so they vanish at commit or rollback; outside a transaction they would
// end with this very statement. Later calls in the same transaction find the mark and do nothing.
// IS DISTINCT FROM is needed because a mark never set reads as NULL, which a plain <> would not
// treat as different.
void marcarEscritaEmBloco(Database& db)
{
    if (db.dialect() != Dialect::PostgreSQL)
        return;
    // The server checks each written or deleted row's keys (and deletes its slaughter record) with
    // a statement it plans once for the session and keeps. Planned while the tables were small, that
    // plan reads them whole, and a write of thousands of rows grows them under it: an import of
    // 25,000 animals into a young database took seven times as long, emptying a lot of them
    // eighteen seconds. So the first mark of a transaction drops every kept plan, and while it lasts
    // plans are made to read by index wherever an index serves: each statement is planned again
    // once, its plan then kept and run for any value (planning every run doubled a block's cost).
    db.execDirect(QStringLiteral("DO $$ BEGIN\n"
                                 "  IF current_setting('karvo.insercao_em_bloco', true) IS DISTINCT FROM '1' THEN\n"
                                 "    DISCARD PLANS;\n"
                                 "    PERFORM set_config('karvo.insercao_em_bloco', '1', true),\n"
                                 "            set_config('enable_seqscan', 'off', true);\n"
                                 "  END IF;\n"
                                 "END $$"));
}

// Fetches a run of values in one statement instead of one trip for each row. They come without
// gaps on SQLite; on PostgreSQL other sessions may draw values in between, so use each returned
// value and do not compute from the first.
QVector<double> nextvals(Database& db, const QString& sequenceName, int count)
{
    QVector<double> values;
    // Zero or a negative count gives an empty list before the name is even checked.
    if (count <= 0)
        return values;
    if (count == 1)
        return {nextval(db, sequenceName)};
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
    const QString name = sequenceName.trimmed();
    if (!valid.match(name).hasMatch())
        throw DbError(QStringLiteral("Nome de sequência inválido: %1").arg(name));
    values.reserve(count);
    Query q(db);
    if (db.dialect() == Dialect::PostgreSQL) {
        // generate_series yields one row for each value wanted, and nextval is evaluated once for
        // each row.
        q.setSql(QStringLiteral("SELECT nextval(:NAME) AS V FROM generate_series(1, CAST(:N AS INTEGER))"));
        q.bindText(QStringLiteral("NAME"), name.toLower());
        q.bindNumber(QStringLiteral("N"), count);
        try {
            q.open();
        } catch (const DbError& e) {
            if (e.fault() == EngineFault::UndefinedObject)
                throw DbError(QStringLiteral("Sequência %1 não existe").arg(name));
            throw;
        }
        for (q.first(); !q.eof(); q.next())
            values.append(q.value(0).toNumber());
    } else {
        // One step of the whole count: the run's values are the block below the new last value.
        q.setSql(QStringList{QStringLiteral("UPDATE KARVO.KARVO_SEQUENCE SET LAST_VALUE = LAST_VALUE + :N"),
                             QStringLiteral(" WHERE SEQUENCE_NAME = :NAME RETURNING LAST_VALUE")});
        q.bindNumber(QStringLiteral("N"), count);
        q.bindText(QStringLiteral("NAME"), name.toUpper());
        q.open();
        if (!q.isEmpty()) {
            const double last = q.value(0).toNumber();
            // Counts up to the new last value. With LAST_VALUE 40 and a count of 3, the update
            // returns 43 and the loop appends 41, 42 and 43.
            for (int i = count - 1; i >= 0; --i)
                values.append(last - i);
        }
    }
    q.close();
    // On SQLite a missing sequence returns no row, which leaves the list empty and ends here.
    // Callers can thus rely on receiving exactly as many values as they asked for.
    if (values.size() != count)
        throw DbError(QStringLiteral("Sequência %1 não existe").arg(name));
    return values;
}

// ---- errors ------------------------------------------------------------------------------------

QString nomeEstacao(const QByteArray& clientNameRaw, bool clientNameSet, const QString& computerName)
{
    const QString raw = QString::fromLocal8Bit(clientNameRaw);
    const QString trimmed = raw.trimmed();
    // Falls back to the computer name when the client name is missing, generic, too short or
    // unreadable: "PC1" has three characters and is rejected, "PC01" is kept. Byte 0xFF is looked
    // for before and after the conversion, since the local encoding may turn it into another
    // character.
    const bool useComputer = !clientNameSet || trimmed.isEmpty() || trimmed == QLatin1String("Console")
        || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() < 4 || raw.contains(QChar(u'?'))
        || raw.contains(QChar(0xFF)) || clientNameRaw.contains(char(0xFF));
    // Only the computer name is cut: "recepcao-balanca-01" becomes "RECEPCAO-BALANC", whereas an
    // accepted client name keeps its length.
    if (useComputer)
        return computerName.left(15).toUpper();
    return raw.toUpper();
}

QString nomeEstacao()
{
    // Passes on whether the variable exists as well as its content; the overload above takes
    // everything as arguments and so gives the same answer for the same input on any machine.
    const bool set = qEnvironmentVariableIsSet("ClientName");
    return nomeEstacao(qgetenv("ClientName"), set, QSysInfo::machineHostName());
}

// ---- accounting inconsistencies ----------------------------------------------------------------

void gravaInconsistencia(Database& db)
{
    // Copy and delete share one transaction, so a pending row is neither lost nor recorded twice
    // if one of them fails. With nothing pending, both statements affect no row.
    Transaction tx(db);
    Query ins(db);
    ins.setSql(QStringList{QStringLiteral("INSERT INTO KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"),
                           QStringLiteral("  (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"),
                           QStringLiteral("SELECT codigo_empresa, data, chave, especie, documento, descricao_erro"),
                           QStringLiteral("  FROM karvo_ctb_pendente")});
    ins.execSql();
    Query del(db);
    del.setSql(QStringLiteral("DELETE FROM karvo_ctb_pendente"));
    del.execSql();
    tx.commit();
    db.commitPending();
}

// Drops the pending rows without recording them, for when they must not reach the permanent table.
// It opens no transaction of its own.
void zeraInconsistencia(Database& db)
{
    Query del(db);
    del.setSql(QStringLiteral("DELETE FROM karvo_ctb_pendente"));
    del.execSql();
}

// ---- lots --------------------------------------------------------------------------------------

namespace {

// found separates a lot that does not exist from one whose columns are all empty, as an open lot
// without an order would be.
struct LotRow {
    bool found = false;
    Value encerramento, liberacaoFat, ordemEmpresa, precoKg;
};

LotRow readLot(Database& db, double idLoteAbate)
{
    Query q(db);
    q.setSql(QStringList{
        QStringLiteral("SELECT L.DATA_ENCERRAMENTO, L.DATA_LIBERACAO_FAT, O.CODIGO_EMPRESA, O.PRECO_KG"),
        QStringLiteral("  FROM KARVO_PEC.LOTE_ABATE L"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE L.ID_LOTE_ABATE = :LOTE")});
    q.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
    q.open();
    LotRow r;
    // No lot: found stays false, and the callers turn that into lotNotFound.
    if (q.isEmpty())
        return r;
    r.found = true;
    r.encerramento = q.value(QStringLiteral("DATA_ENCERRAMENTO"));
    r.liberacaoFat = q.value(QStringLiteral("DATA_LIBERACAO_FAT"));
    r.ordemEmpresa = q.value(QStringLiteral("CODIGO_EMPRESA"));
    r.precoKg = q.value(QStringLiteral("PRECO_KG"));
    return r;
}

// Builds the exception without throwing it, so the throw stays visible at the place where the lot
// is checked.
DbError lotNotFound(double idLoteAbate)
{
    return DbError(
        QCoreApplication::translate("karvo::server::Lote", "Lote de abate %1 não encontrado").arg(num(idLoteAbate)));
}

void deleteLotPrices(Database& db, double idLoteAbate)
{
    Query q(db);
    q.setSql(QStringLiteral("DELETE FROM KARVO_PEC.PRECO_LOTE_ABATE WHERE ID_LOTE_ABATE = :LOTE"));
    q.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
    q.execSql();
}

// The lot, which must exist and belong to the company (closing and reopening both start here).
LotRow readCompanyLot(Database& db, double idLoteAbate, double codigoEmpresa)
{
    const LotRow lot = readLot(db, idLoteAbate);
    if (!lot.found)
        throw lotNotFound(idLoteAbate);
    // The company comes from the purchase order. A lot without an order, or whose order names no
    // company, has nothing to compare and is accepted for the company given.
    if (!lot.ordemEmpresa.isEmpty() && lot.ordemEmpresa.toNumber() != codigoEmpresa)
        throw DbError(QCoreApplication::translate("karvo::server::Lote", "Lote de abate %1 não pertence à empresa %2")
                          .arg(num(idLoteAbate), num(codigoEmpresa)));
    return lot;
}

} // namespace

// Closes the lot, totals its weighings and writes its price row in one transaction. If any step
// fails the closing date is undone too, so a lot closed here has its totals.
void encerrarPesagem(Database& db, double idLoteAbate, double codigoEmpresa)
{
    {
        Transaction tx(db);
        const LotRow lot = readCompanyLot(db, idLoteAbate, codigoEmpresa);

        // The condition on the closing date makes the update the guard: of two workstations
        // closing the same lot at once, only one changes the row.
        Query upd(db);
        upd.setSql(QStringList{QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE"),
                               QStringLiteral("   SET DATA_ENCERRAMENTO = %1, USUARIO_ENCERRAMENTO = :USUARIO")
                                   .arg(sql::now(db.dialect())),
                               QStringLiteral(" WHERE ID_LOTE_ABATE = :LOTE AND DATA_ENCERRAMENTO IS NULL")});
        upd.bindText(QStringLiteral("USUARIO"), currentUser(db));
        upd.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
        upd.execSql();
        // The lot was just found, so no changed row means that its closing date was already
        // filled.
        if (upd.rowsAffected() != 1)
            throw DbError(QCoreApplication::translate("karvo::server::Lote", "Lote de abate %1 já está encerrado")
                              .arg(num(idLoteAbate)));

        Query tot(db);
        // A half not weighed counts as 0, since adding a NULL would drop the whole carcass from
        // the sum. A lot without weighings gives a count of 0 and a NULL sum, which is taken as 0
        // below.
        tot.setSql(QStringList{
            QStringLiteral("SELECT COUNT(*) AS CABECAS, SUM(COALESCE(PESO1, 0) + COALESCE(PESO2, 0)) AS PESO"),
            QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_LOTE_ABATE = :LOTE")});
        tot.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
        tot.open();
        const double cabecas = tot.value(QStringLiteral("CABECAS")).toNumber();
        const Value pesoValue = tot.value(QStringLiteral("PESO"));
        // Rounded to the gram: the sum of doubles would otherwise carry noise into the prices.
        const double peso = std::round(pesoValue.toNumberOr(0) * 1000.0) / 1000.0;

        // Clears earlier rows of the lot before inserting, so that it ends up with a single price
        // row.
        deleteLotPrices(db, idLoteAbate);
        Query ins(db);
        ins.setSql(QStringList{
            QStringLiteral("INSERT INTO KARVO_PEC.PRECO_LOTE_ABATE"),
            QStringLiteral("  (ID_LOTE_ABATE, CODIGO_EMPRESA, QTDE_CABECAS, PESO_TOTAL, PRECO_KG, VALOR_TOTAL, DATA)"),
            QStringLiteral("VALUES (:LOTE, :EMPRESA, :CABECAS, :PESO, :PRECO, :VALOR, %1)")
                .arg(sql::now(db.dialect()))});
        ins.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
        ins.bindNumber(QStringLiteral("EMPRESA"), codigoEmpresa);
        ins.bindNumber(QStringLiteral("CABECAS"), cabecas);
        ins.bindNumber(QStringLiteral("PESO"), peso);
        // An order without an agreed price leaves the lot's price and value empty.
        bindNumberOrNull(ins, QStringLiteral("PRECO"), lot.precoKg);
        // The value is rounded to cents after multiplying: 523.45 kg at 18.35 is 9605.3075, stored
        // as 9605.31.
        if (lot.precoKg.isEmpty())
            ins.bindNull(QStringLiteral("VALOR"), ParamType::Number);
        else
            ins.bindNumber(QStringLiteral("VALOR"), std::round(peso * lot.precoKg.toNumber() * 100.0) / 100.0);
        ins.execSql();
        tx.commit();
    }
    // Runs once the inner block has ended, when the Transaction object is already gone; the same
    // order is kept in the other routines that change lots and quarters.
    db.commitPending();
}

// Undoes encerrarPesagem: clears the closing date and user and removes the price row in one
// transaction. It is allowed only while the lot has not been released for billing.
void liberarPesagem(Database& db, double idLoteAbate, double codigoEmpresa)
{
    {
        Transaction tx(db);
        readCompanyLot(db, idLoteAbate, codigoEmpresa); // exists and belongs to the company

        Query upd(db);
        // Both conditions sit in the update itself, so a release for billing made by another
        // workstation after the first read still prevents the reopening.
        upd.setSql(QStringList{QStringLiteral("UPDATE KARVO_PEC.LOTE_ABATE"),
                               QStringLiteral("   SET DATA_ENCERRAMENTO = NULL, USUARIO_ENCERRAMENTO = NULL"),
                               QStringLiteral(" WHERE ID_LOTE_ABATE = :LOTE AND DATA_ENCERRAMENTO IS NOT NULL"),
                               QStringLiteral("   AND DATA_LIBERACAO_FAT IS NULL")});
        upd.bindNumber(QStringLiteral("LOTE"), idLoteAbate);
        upd.execSql();
        if (upd.rowsAffected() != 1) {
            // Read again: another workstation may have changed the lot since the first read.
            const LotRow current = readLot(db, idLoteAbate);
            // The release is tested first because it is the final obstacle; if it is empty, the
            // remaining cause is that the lot is open.
            if (!current.liberacaoFat.isEmpty())
                throw DbError(QCoreApplication::translate("karvo::server::Lote",
                                                          "Lote de abate %1 já foi liberado para o faturamento e "
                                                          "não pode ser reaberto")
                                  .arg(num(idLoteAbate)));
            throw DbError(QCoreApplication::translate("karvo::server::Lote", "Lote de abate %1 não está encerrado")
                              .arg(num(idLoteAbate)));
        }
        // The totals belong to the closing just undone; the next closing computes them afresh from
        // the weighings.
        deleteLotPrices(db, idLoteAbate);
        tx.commit();
    }
    db.commitPending();
}

// ---- quartering --------------------------------------------------------------------------------

namespace {

const QString kSeqQuarteio = QStringLiteral("KARVO_PCP.SQ_QUARTEIO_CARCACA");

// One hook for the whole process, whatever the connection; null means that nobody is told.
QuarteioHook g_quarteioHook = nullptr;

// Two workstations quartering the same carcass at once (a closing and the completion of a closing
// cut short) take turns on the weighing's row, so the second one's delete sees the first one's
// pieces and replaces them instead of adding a second set.
void lockWeighing(Database& db, double idCarcacaPesagem)
{
    // SQLite lets one writer at a time into the whole database already.
    if (db.dialect() != Dialect::PostgreSQL)
        return;
    // The row lock lasts until the transaction ends, so this must be called inside the caller's
    // Transaction and before the pieces are deleted; otherwise two passes could both delete first
    // and then both insert.
    Query q(db);
    q.setSql(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM KARVO_PEC.CARCACA_PESAGEM WHERE ID_CARCACA_PESAGEM = :ID "
                            "FOR UPDATE"));
    q.bindNumber(QStringLiteral("ID"), idCarcacaPesagem);
    q.open();
    q.close();
}

// Called after the commit, so the hook is not told of a carcass whose change was rolled back.
void quarteioDone(double idCarcacaPesagem)
{
    if (g_quarteioHook)
        g_quarteioHook(idCarcacaPesagem);
}

void deletePieces(Database& db, double idCarcacaPesagem)
{
    Query q(db);
    q.setSql(QStringLiteral("DELETE FROM KARVO_PCP.QUARTEIO_CARCACA WHERE ID_CARCACA_PESAGEM = :ID"));
    q.bindNumber(QStringLiteral("ID"), idCarcacaPesagem);
    q.execSql();
}

} // namespace

// Splits a weighed carcass into at most four pieces, a forequarter and a hindquarter for each
// weighed half. The species must lead to a product with an accounting account; if not, a pending
// inconsistency is stored and InconsistenciaContabil is thrown, with the existing pieces left in
// place.
void geraQuarteioPesagemCarcaca(Database& db, double idCarcacaPesagem, double flag)
{
    // The suite always passes 0; there is no other mode.
    Q_UNUSED(flag);

    Query c(db);
    // The outer joins keep the weighing's row even when species, product or classification is
    // missing. The product number is read both from the species and from the product table, which
    // lets the checks below tell a species without a product from one that names a product not
    // registered.
    c.setSql(QStringList{
        QStringLiteral("SELECT C.ID_LOTE_ABATE, C.PESO1, C.PESO2, C.ID_ESPECIE_GADO,"),
        QStringLiteral("       E.DESCRICAO AS ESPECIE, E.SEQUENCIAL_PRODUTO AS PRODUTO_ESPECIE,"),
        QStringLiteral("       P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO AS PRODUTO, P.CONTA_CONTABIL,"),
        QStringLiteral("       COALESCE(TA.GERA_QUARTEIO_VIRTUAL, 0) AS VIRTUAL_A,"),
        QStringLiteral("       COALESCE(TB.GERA_QUARTEIO_VIRTUAL, 0) AS VIRTUAL_B,"),
        QStringLiteral("       O.CODIGO_EMPRESA"), QStringLiteral("  FROM KARVO_PEC.CARCACA_PESAGEM C"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TA ON TA.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TB ON TB.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO_B"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"),
        QStringLiteral(" WHERE C.ID_CARCACA_PESAGEM = :ID")});
    c.bindNumber(QStringLiteral("ID"), idCarcacaPesagem);
    c.open();
    if (c.isEmpty())
        throw DbError(QCoreApplication::translate("karvo::server::Lote", "Pesagem de carcaça %1 não encontrada")
                          .arg(num(idCarcacaPesagem)));

    const Value lote = c.value(QStringLiteral("ID_LOTE_ABATE"));
    const Value produto = c.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
    const Value conta = c.value(QStringLiteral("CONTA_CONTABIL"));
    // An account made only of spaces counts as missing.
    if (produto.isEmpty() || conta.isEmpty() || conta.toText().trimmed().isEmpty()) {
        QString descricao;
        if (produto.isEmpty()) {
            const Value especie = c.value(QStringLiteral("ID_ESPECIE_GADO"));
            const Value produtoEspecie = c.value(QStringLiteral("PRODUTO_ESPECIE"));
            QString nomeEspecie = especie.isEmpty() ? QStringLiteral("não informada") : num(especie.toNumber());
            const QString descricaoEspecie = c.value(QStringLiteral("ESPECIE")).toText().trimmed();
            if (!descricaoEspecie.isEmpty())
                nomeEspecie += QStringLiteral(" - ") + descricaoEspecie;
            // Three causes get different texts: the species has no product, its product number is
            // not in the product table, or (in the branch below) the product exists but lacks an
            // account.
            descricao = produtoEspecie.isEmpty()
                ? QStringLiteral("Espécie %1 sem produto de estoque cadastrado").arg(nomeEspecie)
                : QStringLiteral("Produto %1 da espécie %2 não cadastrado")
                      .arg(num(produtoEspecie.toNumber()), nomeEspecie);
        } else {
            descricao = QStringLiteral("Produto %1 - %2 sem conta contábil cadastrada")
                            .arg(c.value(QStringLiteral("CODIGO_PRODUTO")).toText(),
                                 c.value(QStringLiteral("PRODUTO")).toText());
        }
        // Taken before the query is closed, as the pending row needs it after the rollback.
        const Value empresa = c.value(QStringLiteral("CODIGO_EMPRESA"));
        c.close();

        // The block failed: nothing of it stays. The pending row is written afterwards, on its
        // own, so that it outlives the failure and the error handler can record it.
        if (db.inTransaction())
            db.rollback();
        Query pend(db);
        pend.setSql(QStringList{QStringLiteral("INSERT INTO karvo_ctb_pendente"),
                                QStringLiteral("  (codigo_empresa, data, chave, especie, documento, descricao_erro)"),
                                QStringLiteral("VALUES (:EMPRESA, %1, :CHAVE, 'QUARTEIO', :DOCUMENTO, :DESCRICAO)")
                                    .arg(sql::now(db.dialect()))});
        bindNumberOrNull(pend, QStringLiteral("EMPRESA"), empresa);
        // The key is written with keyText, so the same carcass gives the same text whatever the
        // regional number format.
        pend.bindText(QStringLiteral("CHAVE"), keyText(idCarcacaPesagem));
        pend.bindText(QStringLiteral("DOCUMENTO"), lote.isEmpty() ? QString() : keyText(lote.toNumber()));
        pend.bindText(QStringLiteral("DESCRICAO"), descricao);
        pend.execSql();
        // The text must keep "CTB_ONLINE": marcaInconsistenciaContabil recognises this failure by
        // finding that word in the message.
        throw InconsistenciaContabil(
            QStringLiteral("CTB_ONLINE: Inconsistência contábil no quarteio da carcaça %1: %2.")
                .arg(num(idCarcacaPesagem), descricao));
    }

    const Value peso1 = c.value(QStringLiteral("PESO1"));
    const Value peso2 = c.value(QStringLiteral("PESO2"));
    // Each half has its own classification, but one that asks for virtual quartering is enough to
    // mark the pieces of both halves.
    const bool virtualQuarteio
        = c.value(QStringLiteral("VIRTUAL_A")).toNumber() == 1 || c.value(QStringLiteral("VIRTUAL_B")).toNumber() == 1;
    c.close();

    {
        Transaction tx(db);
        lockWeighing(db, idCarcacaPesagem);
        // Quartering again replaces the pieces instead of adding a second set.
        deletePieces(db, idCarcacaPesagem);
        // Prepared once and run for each piece; every parameter is bound again in the loop, so
        // nothing carries over from the piece before.
        Query ins(db);
        ins.setSql(QStringList{
            QStringLiteral("INSERT INTO KARVO_PCP.QUARTEIO_CARCACA"),
            QStringLiteral(
                "  (ID_QUARTEIO_CARCACA, ID_CARCACA_PESAGEM, BANDA, PECA, PESO, SEQUENCIAL_PRODUTO, VIRTUAL, DATA)"),
            QStringLiteral("VALUES (:ID, :CARCACA, :BANDA, :PECA, :PESO, :PRODUTO, :VIRTUAL, %1)")
                .arg(sql::now(db.dialect()))});
        const struct {
            const char* banda;
            Value peso;
        } halves[] = {{"A", peso1}, {"B", peso2}};
        for (const auto& half : halves) {
            const double peso = half.peso.toNumberOr(0);
            // An empty weight became 0 and is skipped; written this way, the test also skips NaN.
            // With PESO1 100.55 and PESO2 empty, only A/D 48.26 and A/T 52.29 are inserted. With
            // neither half weighed, the old pieces are removed and none take their place.
            if (!(peso > 0))
                continue;
            const Quarters q = splitHalf(peso);
            const struct {
                const char* peca;
                double peso;
            } pieces[] = {{"D", q.dianteiro}, {"T", q.traseiro}};
            for (const auto& piece : pieces) {
                // The number is drawn inside the transaction, once for each piece actually
                // inserted, so a skipped half uses none.
                ins.bindNumber(QStringLiteral("ID"), nextval(db, kSeqQuarteio));
                ins.bindNumber(QStringLiteral("CARCACA"), idCarcacaPesagem);
                ins.bindText(QStringLiteral("BANDA"), QString::fromLatin1(half.banda));
                ins.bindText(QStringLiteral("PECA"), QString::fromLatin1(piece.peca));
                ins.bindNumber(QStringLiteral("PESO"), piece.peso);
                ins.bindNumber(QStringLiteral("PRODUTO"), produto.toNumber());
                ins.bindNumber(QStringLiteral("VIRTUAL"), virtualQuarteio ? 1 : 0);
                ins.execSql();
            }
        }
        tx.commit();
    }
    db.commitPending();
    quarteioDone(idCarcacaPesagem);
}

// Removes the pieces of a carcass under the same row lock as the quartering, so the two cannot
// interleave. A carcass without pieces is no error: nothing is deleted and the hook still runs.
void estornaQuartPesagemCarcaca(Database& db, double idCarcacaPesagem, double flag)
{
    Q_UNUSED(flag);
    {
        Transaction tx(db);
        lockWeighing(db, idCarcacaPesagem);
        deletePieces(db, idCarcacaPesagem);
        tx.commit();
    }
    db.commitPending();
    quarteioDone(idCarcacaPesagem);
}

// Replaces the hook set before, if there was one; passing null turns the notification off.
void setQuarteioHook(QuarteioHook hook)
{
    g_quarteioHook = hook;
}

} // namespace karvo::server
