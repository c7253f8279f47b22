// What the operator reads for an error of the engines (the server's error translation): the
// engine's faults by their kind, the data rules the engines enforce by their own words.

#include "server/routines.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <functional>

namespace karvo::server {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("karvo::server::Mensagens", text);
}

// What to do about each fault of the engine itself (the engine's own text is kept by the error
// dialog for support).
struct FaultMessage {
    EngineFault fault;
    const char* message; // translated when shown: the table outlives a change of language
};

const FaultMessage kFaults[] = {
    {EngineFault::Busy,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "O banco de dados está ocupado com a gravação de outra estação ou programa. "
                       "Aguarde alguns instantes e tente de novo.")},
    {EngineFault::Deadlock,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "A gravação foi interrompida porque outra estação alterava os mesmos registros ao mesmo "
                       "tempo. Tente de novo.")},
    {EngineFault::DiskFull,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "O disco do banco de dados está cheio e nada foi gravado. Libere espaço no disco (ou chame "
                       "o responsável pelo servidor) e tente de novo.")},
    {EngineFault::ReadOnly,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "O banco de dados está aberto só para leitura e não aceita gravações. Verifique a permissão "
                       "de gravação nos arquivos do banco (ou do usuário no servidor) e abra o sistema de novo.")},
    {EngineFault::Io,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "Não foi possível ler ou gravar os arquivos do banco de dados. Verifique se a "
                       "pasta do banco está acessível e abra o sistema de novo.")},
    {EngineFault::ConnectionLost,
     QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                       "A conexão com o servidor de banco de dados foi perdida e a operação não foi concluída. "
                       "Feche o sistema e abra-o de novo; se a mensagem voltar, verifique a rede e o servidor.")},
};

// A rule of the data that the engine enforced, known by its words. The message's %1, %2, ... take
// the pattern's captured groups in the order `args` gives (group numbers); `format` turns a
// capture into what the message shows, when it is not shown as it is.
struct RuleMessage {
    QRegularExpression pattern;
    const char* message;
    QVector<int> args;
    std::function<QString(int group, const QString& captured)> format;
};

// SQLite names the columns of a unique key as "T.C1, T.C2" (group 1): the message names the table
// once (group 2) and the columns without it.
QString columnsOnly(int group, const QString& captured)
{
    if (group != 1)
        return captured;
    QStringList cols;
    for (const QString& p : captured.split(QChar(u','), Qt::SkipEmptyParts))
        cols << p.trimmed().section(QChar(u'.'), 1);
    return cols.join(QStringLiteral(", "));
}

QRegularExpression re(const char* pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern));
}

const QVector<RuleMessage>& ruleMessages()
{
    // The first pattern that matches is the one used: those that read more of the engine's words
    // (a DETAIL line, the relation) come before their shorter forms.
    static const QVector<RuleMessage> rules = {
        // SQLite: "UNIQUE constraint failed: T.C1, T.C2", or "index 'name'" for an index on expressions
        {re("UNIQUE constraint failed: (([A-Za-z0-9_]+)\\.[A-Za-z0-9_]+(?:,\\s*[A-Za-z0-9_]+\\.[A-Za-z0-9_]+)*)"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Registro duplicado: já existe em %1 um registro com o mesmo valor de %2."),
         {2, 1},
         columnsOnly},
        {re("UNIQUE constraint failed: index '([^']+)'"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Registro duplicado: o índice único %1 não permite repetir este valor."),
         {1},
         {}},
        // PostgreSQL: duplicate key value violates unique constraint "x" / DETAIL: Key (c)=(v) ...
        {re("duplicate key value violates unique constraint \"([^\"]+)\"[\\s\\S]*Key \\(([^)]*)\\)=\\((.*)\\) "
            "already exists"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Registro duplicado: já existe um registro com %1 = %2 (restrição %3)."),
         {2, 3, 1},
         {}},
        {re("duplicate key value violates unique constraint \"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Registro duplicado: a restrição de unicidade %1 não permite repetir este valor."),
         {1},
         {}},
        // SQLite: "FOREIGN KEY constraint failed" (no direction given)
        {re("FOREIGN KEY constraint failed"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Operação não permitida: o registro faz referência a um cadastro que não existe, ou é "
                           "referenciado por outros registros."),
         {},
         {}},
        // PostgreSQL: insert or update on table "t" violates foreign key constraint "fk" / DETAIL
        {re("insert or update on table \"([^\"]+)\" violates foreign key constraint \"([^\"]+)\"[\\s\\S]*"
            "Key \\(([^)]*)\\)=\\((.*)\\) is not present in table \"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Operação não permitida: %1 = %2 não está cadastrado em %3 (restrição %4)."),
         {3, 4, 5, 2},
         {}},
        {re("insert or update on table \"([^\"]+)\" violates foreign key constraint \"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Operação não permitida: o registro de %1 faz referência a um cadastro que não existe "
                           "(restrição %2)."),
         {1, 2},
         {}},
        // PostgreSQL: update or delete on table "p" violates foreign key constraint "fk" on table "t"
        {re("update or delete on table \"([^\"]+)\" violates foreign key constraint \"([^\"]+)\" on table "
            "\"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "Operação não permitida: o registro de %1 é referenciado por registros de %2 (restrição "
                           "%3)."),
         {1, 3, 2},
         {}},
        // SQLite: "NOT NULL constraint failed: T.C"
        {re("NOT NULL constraint failed: ([A-Za-z0-9_]+)\\.([A-Za-z0-9_]+)"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Campo obrigatório não informado: %2 (%1)."),
         {1, 2},
         {}},
        // PostgreSQL: null value in column "c" [of relation "t"] violates not-null constraint
        {re("null value in column \"([^\"]+)\" of relation \"([^\"]+)\" violates not-null constraint"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Campo obrigatório não informado: %1 (%2)."),
         {1, 2},
         {}},
        {re("null value in column \"([^\"]+)\" violates not-null constraint"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Campo obrigatório não informado: %1."),
         {1},
         {}},
        // SQLite: "CHECK constraint failed: name"; PostgreSQL: violates check constraint "name"
        {re("CHECK constraint failed: ([A-Za-z0-9_.]+)"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Valor não permitido: a regra %1 não foi atendida."),
         {1},
         {}},
        {re("new row for relation \"([^\"]+)\" violates check constraint \"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Valor não permitido em %1: a regra %2 não foi atendida."),
         {1, 2},
         {}},
        {re("violates check constraint \"([^\"]+)\""),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens", "Valor não permitido: a regra %1 não foi atendida."),
         {1},
         {}},
        // PostgreSQL refuses a LIKE pattern whose last character is its escape (a backslash typed
        // at the end of a search text).
        {re("LIKE pattern must not end with escape character"),
         QT_TRANSLATE_NOOP("karvo::server::Mensagens",
                           "O texto pesquisado não pode terminar com uma barra invertida (\\). Retire a barra ou "
                           "complete o texto e pesquise de novo."),
         {},
         {}},
    };
    return rules;
}

} // namespace

QString mensagemErro(EngineFault fault, const QString& raw)
{
    for (const FaultMessage& f : kFaults)
        if (f.fault == fault)
            return tr(f.message);
    const QString text = raw.trimmed();
    for (const RuleMessage& r : ruleMessages()) {
        const QRegularExpressionMatch m = r.pattern.match(text);
        if (!m.hasMatch())
            continue;
        QString shown = tr(r.message);
        QStringList args;
        for (int group : r.args)
            args << (r.format ? r.format(group, m.captured(group)) : m.captured(group));
        // %1..%n in the message are filled in one pass, so a captured text holding "%2" stays as it is.
        switch (args.size()) {
        case 0:
            return shown;
        case 1:
            return shown.arg(args[0]);
        case 2:
            return shown.arg(args[0], args[1]);
        case 3:
            return shown.arg(args[0], args[1], args[2]);
        default:
            return shown.arg(args[0], args[1], args[2], args[3]);
        }
    }
    return raw;
}

QString mensagemErro(Database& db, const QString& raw)
{
    Q_UNUSED(db);
    return mensagemErro(DbError(raw).fault(), raw);
}

QString mensagemErro(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        return mensagemErro(d->fault(), d->message());
    if (const auto* k = dynamic_cast<const Error*>(&e))
        return k->message();
    return QString::fromLocal8Bit(e.what());
}

bool marcaInconsistenciaContabil(const QString& raw)
{
    return raw.contains(QLatin1String("CTB_ONLINE"));
}

} // namespace karvo::server
