/*
 * Small database helpers that mostly follow one pattern: build a Query on the given connection,
 * open it and return the first row's value. Names pasted into a statement pass checkIdentifier
 * first, while values are bound as parameters. The audit entry builds on two of the others,
 * ValorConfig and UsuarioAtual. The remaining functions touch no database: they compare a record
 * with its old values, pick one of two values or compare two clocks.
 */
#include "session/core/karvo_routines.h"

#include "db/errors.h"
#include "server/routines.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>

namespace karvo::session {

bool AuditoriaAtiva = false;

namespace {

// Names that go into a statement's text come from code; anything else is refused.
void checkIdentifier(const QString& name, const char* what)
{
    // One name, or two joined by a dot: KARVO.CONFIG_KARVO passes, while a.b.c, 1abc and "a b" are
    // refused. Only the tested copy is trimmed; the caller's text keeps its spaces.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!re.match(name.trimmed()).hasMatch())
        throw Error(QCoreApplication::translate("karvo::session", "Nome inválido para %1: %2")
                        .arg(QString::fromUtf8(what), name));
}

} // namespace

QDateTime DataHoraServidor(Database& db)
{
    // A simulated skew of the server clock (set on the connection's package state) lets the
    // clock check be tried without touching either machine's clock. One statement: this is read
    // on every row written.
    Query q(db);
    q.add(QStringLiteral("SELECT %1 \"Data\", (SELECT n_value FROM karvo_pkg_state WHERE name = 'CLOCK_OFFSET') "
                         "\"Desvio\"")
              .arg(sql::now(db.dialect())));
    q.open();
    QDateTime dt = q.value(QStringLiteral("Data")).toDateTime();
    // Without a CLOCK_OFFSET row the subquery gives null and the server's time is returned as it
    // is. An offset of -3600 sets it back one hour; fractions of a second are cut off.
    const Value desvio = q.value(QStringLiteral("Desvio"));
    if (desvio.isNumber())
        dt = dt.addSecs(qint64(desvio.toNumber()));
    return dt;
}

QString UsuarioAtual(Database& db)
{
    Query q(db);
    q.add(QStringLiteral("SELECT %1 \"USER\"").arg(server::sqlCurrentUser()));
    q.open();
    return q.value(QStringLiteral("USER")).toText();
}

Value EmpresaAtual(Database& db)
{
    Query q(db);
    q.add(QStringLiteral("select %1 EMPRESA").arg(server::sqlGetEmpresa()));
    q.open();
    const Value v = q.value(QStringLiteral("EMPRESA"));
    // Null is passed on as null, so a caller can tell "no company set" from a company number.
    if (v.isNull())
        return v;
    return Value(double(v.toInteger()));
}

double ProximoSequencial(Database& db, const QString& nome)
{
    const QString name = nome.trimmed();
    const auto naoExiste = [&] {
        return Error(QCoreApplication::translate("karvo::session::Rotinas", "Sequence %1 não existe!").arg(name));
    };
    try {
        checkIdentifier(name, "sequência");
        return server::nextval(db, name);
    } catch (const DbError& e) {
        // A busy database or a lost connection is told as what it is, not as a missing sequence.
        if (e.fault() != EngineFault::None)
            throw;
        throw naoExiste();
    } catch (const std::exception&) {
        throw naoExiste();
    }
}

Value ValorConfig(Database& db, const QString& coluna)
{
    checkIdentifier(coluna, "coluna");
    Query q(db);
    q.add(QStringLiteral("SELECT ") + coluna.trimmed() + QStringLiteral(" FROM KARVO.CONFIG_KARVO"));
    q.open();
    // An empty table and a null column look the same to the caller.
    if (q.isEmpty())
        return Value::null();
    return q.value(0);
}

Value BuscaValor(Database& db, const QString& tabela, const QString& campo, const QString& chave,
                 const QString& condicao, const Value& valor)
{
    checkIdentifier(tabela, "tabela");
    checkIdentifier(campo, "coluna");
    checkIdentifier(chave, "coluna");
    Query q(db);
    q.add(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + chave
          + QStringLiteral(" = :1"));
    // The parentheses keep an OR inside the condition from widening the search: "A = 1 OR B = 2"
    // still applies only to rows with the wanted key. The condition does not go through
    // checkIdentifier.
    if (!condicao.isEmpty())
        q.add(QStringLiteral("AND (") + condicao + QStringLiteral(")"));
    q.bindText(QStringLiteral("1"), valor.toText());
    q.open();
    // When several rows match, the first one the server returns is used, as the statement has no
    // ORDER BY.
    if (q.isEmpty())
        return Value::null();
    return q.value(0);
}

void GravaLogAuditoria(Database& db, const QString& log, const QString& acao, const QString& form)
{
    const Value ativa = ValorConfig(db, QStringLiteral("ativa_log_auditoria"));
    // Only a numeric 0 lets the entry through; 1, or a value that is not a number, ends the call
    // here. This read and the user lookup stand outside the try, so their errors do reach the
    // caller.
    if (!ativa.isNumber() || ativa.toNumber() != 0)
        return;
    if (UsuarioAtual(db) == QLatin1String("KARVO") || !AuditoriaAtiva)
        return;
    // The server block swallows any error of the insert and commits whatever is pending.
    try {
        Query q(db);
        q.add(QStringLiteral("insert into KARVO.LOG_KARVO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"));
        q.add(QStringLiteral("values (%1, %2, :form, :action, :log )")
                  .arg(server::sqlCurrentUser(), sql::now(db.dialect())));
        q.bindText(QStringLiteral("form"), form);
        q.bindText(QStringLiteral("action"), acao);
        q.bindText(QStringLiteral("log"), log);
        q.execSql();
        db.commitPending();
    } catch (const std::exception&) {
    }
}

QString NomeEmpresa(Database& db, double codigo)
{
    // Zero and negative codes stand for all companies and need no query. A positive code without a
    // row gives empty text instead.
    if (codigo <= 0)
        return QStringLiteral("<Todas>");
    Query q(db);
    q.add(QStringLiteral("select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.bindNumber(QStringLiteral("empresa"), codigo);
    q.open();
    if (q.isEmpty())
        return {};
    return q.value(QStringLiteral("NOME")).toText().toUpper();
}

QByteArray LogotipoEmpresa(Database& db)
{
    try {
        Query q(db);
        q.add(QStringLiteral("SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA"));
        q.add(QStringLiteral(" WHERE CODIGO_EMPRESA = %1").arg(server::sqlGetEmpresa()));
        q.open();
        if (q.isEmpty() || q.value(0).isNull())
            return {};
        return q.value(0).toBytes();
    } catch (...) {
        return {};
    }
}

QString NomeEstacao(const QByteArray& clientNameRaw, bool clientNameSet, const QString& computerName)
{
    return server::nomeEstacao(clientNameRaw, clientNameSet, computerName);
}

QString NomeEstacao()
{
    return server::nomeEstacao();
}

bool DadosAlterados(const Query* dataset)
{
    // No dataset, a closed one or one without a current record counts as unchanged.
    if (!dataset || !dataset->isActive() || dataset->recNo() < 0)
        return false;
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        const QString& name = dataset->field(i).name;
        const Value cur = dataset->value(i);
        // Blobs are compared as values and not as text. The continue below keeps them out of the
        // tests for the other fields, so a filled blob is not judged by the insert rule.
        if (dataset->field(i).kind == FieldKind::Blob) {
            if (dataset->isEditing() && cur != dataset->oldValue(name))
                return true;
            continue;
        }
        if (dataset->state() == Query::State::Edit) {
            if (cur.toText() != dataset->oldValue(name).toText())
                return true;
        } else if (dataset->state() == Query::State::Insert) {
            // A new record has no earlier values to compare with, so one filled field is enough to
            // count as changed, even if the program filled it.
            if (!cur.isEmpty())
                return true;
        }
    }
    return false;
}

Value IIf(const Value& condicao, const Value& seVerdadeiro, const Value& seFalso)
{
    // Unlike the plain operator, both values have been computed by the caller before the choice is
    // made.
    return condicao.toBool() ? seVerdadeiro : seFalso;
}

QString LeParametrosBDE(Database& db)
{
    QStringList lines;
    {
        Query q(db);
        // In LIKE only the % is a wildcard here; the asterisks are part of the stored name. A row
        // named *BDE*X with value 5 becomes the line X=5.
        q.add(QStringLiteral("select * from karvo_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QString name = q.value(QStringLiteral("name")).toText();
            name.remove(QStringLiteral("*BDE*"));
            lines.append(name + QChar(u'=') + q.value(QStringLiteral("c_value")).toText());
        }
    }
    Query d(db);
    // The rows are removed once read, so a second call returns empty text unless new ones were
    // stored. The query above has gone out of scope by then.
    d.add(QStringLiteral("delete from karvo_session where name like '*BDE*%'"));
    d.execSql();
    return lines.join(QChar(u'\n'));
}

bool RelogiosDivergentes(const QDateTime& servidor, const QDateTime& local)
{
    // Compared in whole seconds: 3 hours exactly is still accepted.
    const qint64 limit = 3 * 3600;
    // Positive when the workstation is ahead. Server 10:00:00 and local 13:00:00 give 10800, which
    // is accepted; 13:00:01 gives 10801 and diverges. An invalid date makes secsTo return 0, which
    // counts as no divergence.
    const qint64 diff = servidor.secsTo(local);
    return diff > limit || diff < -limit;
}

} // namespace karvo::session
