// karvo_admin: sets up and looks after a site's database without a window.
//   init     creates the schema (and on a server the workstations' role) in an empty database
//   upgrade  brings a database of an earlier schema version to this program's, a step at a time
//   check    says whether a database is complete and current, as the module checks it at open
//   backup   copies an embedded database while workstations may be writing
//   restore  puts such a copy back after checking it
// Exit codes, as karvo_import: 0 done; 1 the database was refused or failed (nothing changed
// beyond the steps reported); 2 wrong arguments.

#include "cli/cli_database.h"
#include "db/database.h"
#include "db/errors.h"
#include "server/backup.h"
#include "server/connection.h"
#include "server/schema.h"
#include "server/workstation_role.h"
#include "session/core/database_setup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <optional>

namespace {

using namespace karvo;
using cli::err;
using cli::out;

// The single name under which init and abrir open the connection, each command's Database adopts
// it and main closes it. Use the same name in all of these places, or the close at the end misses
// the connection.
const char* const kConnection = "KarvoAdmin";

// Gives the free functions below a tr() under the context karvo::cli::Admin. Translations are
// looked up by that context, so renaming it detaches the existing ones.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(karvo::cli::Admin)
};

// A new command needs a value here, an entry in the map of lerArgumentos, a case in executar and a
// line in uso.
enum class Comando { Init, Upgrade, Check, Backup, Restore };

// What lerArgumentos hands on has already been checked as a combination: demo is set only for
// Init, and Backup and Restore come with an SQLite spec and a non-empty arquivo. The commands rely
// on this and do not check again.
struct Argumentos {
    Comando comando = Comando::Check;
    server::ConnectionSpec banco;
    bool demo = false;
    QString arquivo; // --to of backup, --from of restore
};

// A usage error: the message and exit code 2.
struct Uso {
    // Already translated; main puts "Erro: " before it and the usage text after it.
    QString mensagem;
};

// Shown only after a usage error. --help prints the parser's own text instead, so a changed option
// has to be updated in both.
QString uso()
{
    return Textos::tr("Uso: karvo_admin init [--db PASTA | --pg CONEXAO] [--demo]\n"
                      "     karvo_admin upgrade [--db PASTA | --pg CONEXAO]\n"
                      "     karvo_admin check [--db PASTA | --pg CONEXAO]\n"
                      "     karvo_admin backup [--db PASTA] --to ARQUIVO\n"
                      "     karvo_admin restore [--db PASTA] --from ARQUIVO");
}

// Messages carry the carriage return that separates a field's name from its reason; on a
// terminal it would overwrite the line.
QString paraTerminal(QString texto)
{
    // The pair goes first so that it becomes one line break: "a\r\nb" gives "a\nb". With the two
    // replacements swapped it would give "a\n\nb".
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QChar(u'\r'), QChar(u'\n'));
    return texto;
}

// Turns the command line into Argumentos or throws Uso, before any database is opened. The command
// is settled first, because the checks on --demo, --to and --from depend on it.
Argumentos lerArgumentos(const QCoreApplication& app)
{
    QCommandLineParser p;
    p.setApplicationDescription(Textos::tr("Cria, atualiza, confere e copia o banco de dados do sistema, sem janela.\n"
                                           "Comandos: init, upgrade, check, backup, restore."));
    p.addHelpOption();
    const cli::OpcoesBanco bancoOpt;
    bancoOpt.adicionar(p);
    const QCommandLineOption demoOpt(QStringLiteral("demo"),
                                     Textos::tr("init: grava também os dados de demonstração."));
    const QCommandLineOption paraOpt(QStringLiteral("to"), Textos::tr("backup: arquivo da cópia de segurança."),
                                     Textos::tr("arquivo"));
    const QCommandLineOption deOpt(QStringLiteral("from"), Textos::tr("restore: arquivo da cópia de segurança."),
                                   Textos::tr("arquivo"));
    p.addOptions({demoOpt, paraOpt, deOpt});
    p.addPositionalArgument(Textos::tr("comando"), Textos::tr("init, upgrade, check, backup ou restore."));
    // parse() reports a bad option by returning false, where process() would print and end the
    // program itself. That keeps the message and exit code 2 in main's hands, and is why --help is
    // handled by hand below.
    if (!p.parse(app.arguments()))
        throw Uso{p.errorText()};
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        // Leaves before the command is looked at, so --help works with no command given.
        std::exit(0);
    }
    const QStringList pos = p.positionalArguments();
    // Exactly one: no command at all and "init upgrade" are both refused.
    if (pos.size() != 1)
        throw Uso{Textos::tr("Informe um comando: init, upgrade, check, backup ou restore.")};
    static const QMap<QString, Comando> comandos = {{QStringLiteral("init"), Comando::Init},
                                                    {QStringLiteral("upgrade"), Comando::Upgrade},
                                                    {QStringLiteral("check"), Comando::Check},
                                                    {QStringLiteral("backup"), Comando::Backup},
                                                    {QStringLiteral("restore"), Comando::Restore}};
    // Tested before value() is called, since value() on a missing key returns a
    // default-constructed Comando, which is Init. The match is case sensitive, so "Init" is
    // unknown.
    if (!comandos.contains(pos.constFirst()))
        throw Uso{Textos::tr("Comando desconhecido: %1.").arg(pos.constFirst())};
    Argumentos a;
    a.comando = comandos.value(pos.constFirst());
    QString erro;
    // An empty result means the database options were refused, and erro then holds the reason.
    const auto banco = bancoOpt.banco(p, erro);
    if (!banco)
        throw Uso{erro};
    a.banco = *banco;
    a.demo = p.isSet(demoOpt);
    if (a.demo && a.comando != Comando::Init)
        throw Uso{Textos::tr("--demo só vale para init.")};
    // An option of the other command is refused rather than ignored: "restore --to x" stops here
    // with a message about --to, not further down with one about a missing --from.
    if ((p.isSet(paraOpt) && a.comando != Comando::Backup) || (p.isSet(deOpt) && a.comando != Comando::Restore))
        throw Uso{Textos::tr("--to só vale para backup e --from só para restore.")};
    if (a.comando == Comando::Backup || a.comando == Comando::Restore) {
        // A server is copied with its own tools, which also copy roles and settings.
        if (a.banco.dialect != Dialect::SQLite)
            throw Uso{Textos::tr("backup e restore são para o banco embutido (--db). Um servidor PostgreSQL é "
                                 "copiado com pg_dump e restaurado com pg_restore (veja o README).")};
        // value() is empty both when the option was left out and when it was given as an empty
        // string, so the one test below covers both.
        a.arquivo = p.value(a.comando == Comando::Backup ? paraOpt : deOpt);
        if (a.arquivo.isEmpty())
            throw Uso{a.comando == Comando::Backup ? Textos::tr("Informe o arquivo da cópia com --to ARQUIVO.")
                                                   : Textos::tr("Informe o arquivo da cópia com --from ARQUIVO.")};
    }
    return a;
}

// Flushes every line, so progress is seen at once even when the output goes to a pipe or a file.
void linha(const QString& texto)
{
    out() << texto << "\n";
    out().flush();
}

// Each step as it commits: a run that is stopped shows how far it got.
void passoFeito(int versao, const QString& oQue)
{
    linha(Textos::tr("Versão %1 do esquema: %2. Feito.").arg(versao).arg(oQue));
}

// Opens the database named; an embedded folder must already hold one (opening would make it).
Database& abrir(Database& db, const server::ConnectionSpec& banco)
{
    if (banco.dialect == Dialect::SQLite)
        server::requireEmbeddedDatabase(banco.sqliteFolder);
    server::openConnection(banco, QString::fromLatin1(kConnection));
    db.adoptHandle(QString::fromLatin1(kConnection));
    return db;
}

// Opens the connection itself instead of through abrir, which refuses an embedded folder that
// holds no database yet, the very case init is for.
int init(const Argumentos& a)
{
    Database db(QStringLiteral("Data_Base"));
    server::openConnection(a.banco, QString::fromLatin1(kConnection));
    db.adoptHandle(QString::fromLatin1(kConnection));
    const int instalada = server::installedSchemaVersion(db);
    // Any version above 0 means the schema is already there. The refusal comes before the role is
    // created, so an existing database gets nothing from this command.
    if (instalada > 0) {
        err() << Textos::tr("Erro: o banco %1 já tem o esquema do sistema (versão %2); use karvo_admin upgrade para "
                            "atualizá-lo.")
                     .arg(a.banco.describe())
                     .arg(instalada)
              << "\n";
        return 1;
    }
    // The role first: a server that refuses it has then been given nothing else.
    server::createWorkstationRole(db);
    session::NewDatabase novo;
    // The folder itself for an embedded database, "pg:" followed by the connection string for a
    // server.
    novo.alias = a.banco.dialect == Dialect::SQLite ? a.banco.sqliteFolder : QStringLiteral("pg:") + a.banco.pgConninfo;
    novo.user = QStringLiteral("OPERADOR");
    novo.company = QStringLiteral("1");
    novo.demo = a.demo;
    const session::NewDatabaseResult feito = session::createDatabase(db, a.banco, novo, passoFeito);
    // The role was made before the schema, but its grants wait until now, when the tables they are
    // for exist.
    server::grantWorkstationRole(db);
    linha(Textos::tr("Banco criado: %1, versão %2 do esquema.")
              .arg(a.banco.describe())
              .arg(server::installedSchemaVersion(db)));
    // An embedded database has no roles to hand out. The one arg() fills both places of %1 in the
    // text.
    if (a.banco.dialect == Dialect::PostgreSQL)
        linha(Textos::tr("Papel das estações: %1. Dê-o ao usuário de cada estação: GRANT %1 TO usuario;")
                  .arg(server::workstationRoleName(db)));
    if (a.demo)
        linha(Textos::tr("Dados de demonstração gravados."));
    for (const QString& f : feito.sampleFiles)
        linha(Textos::tr("Arquivo de pesagem de exemplo: %1").arg(QDir::toNativeSeparators(f)));
    if (!feito.installationWritten.isEmpty())
        linha(Textos::tr("Configurações de instalação gravadas em %1.")
                  .arg(QDir::toNativeSeparators(feito.installationWritten)));
    return 0;
}

// Three outcomes by version: equal, only the grants are renewed; older, the steps run and are
// reported as they commit; newer, migrate throws and main returns 1.
int upgrade(const Argumentos& a)
{
    Database db(QStringLiteral("Data_Base"));
    abrir(db, a.banco);
    cli::exigirEsquema(db, a.banco);
    const int instalada = server::installedSchemaVersion(db);
    const int atual = server::currentSchemaVersion();
    if (instalada == atual) {
        linha(
            Textos::tr("O banco %1 já está na versão %2 do esquema; nada a fazer.").arg(a.banco.describe()).arg(atual));
        // Given even when there is nothing to migrate, so running upgrade again on a current
        // database still renews the role's rights.
        server::grantWorkstationRole(db);
        return 0;
    }
    // Skipped for a newer database: going from 7 to 5, say, the line would announce a downgrade
    // that migrate then refuses.
    if (instalada < atual)
        linha(Textos::tr("Atualizando %1 da versão %2 para a versão %3 do esquema.")
                  .arg(a.banco.describe())
                  .arg(instalada)
                  .arg(atual));
    server::migrate(db, passoFeito); // a newer database is refused here, untouched
    server::grantWorkstationRole(db);
    linha(Textos::tr("Banco atualizado: versão %1 do esquema.").arg(server::installedSchemaVersion(db)));
    return 0;
}

// Has no failing return of its own: whatever is wrong arrives as an exception from one of the
// three checks, and main turns it into exit code 1.
int check(const Argumentos& a)
{
    Database db(QStringLiteral("Data_Base"));
    abrir(db, a.banco); // refuses a database that is incomplete
    cli::exigirEsquema(db, a.banco);
    server::checkCurrent(db);
    linha(Textos::tr("O banco %1 está completo e na versão %2 do esquema.")
              .arg(a.banco.describe())
              .arg(server::installedSchemaVersion(db)));
    return 0;
}

// Works from the folder path and opens no Database here, unlike init, upgrade and check. The
// message shows the absolute path, so a relative --to tells where the copy ended up.
int backup(const Argumentos& a)
{
    const server::BackupSummary s = server::backupEmbedded(a.banco.sqliteFolder, a.arquivo);
    linha(Textos::tr("Cópia de segurança de %1 gravada em %2: versão %3 do esquema, %4 bytes.")
              .arg(a.banco.describe(), QDir::toNativeSeparators(QFileInfo(a.arquivo).absoluteFilePath()))
              .arg(s.schemaVersion)
              .arg(s.bytes));
    return 0;
}

// The arguments run source first, then destination: here the file and then the folder, the reverse
// of backup.
int restore(const Argumentos& a)
{
    const server::RestoreSummary s = server::restoreEmbedded(a.arquivo, a.banco.sqliteFolder);
    linha(Textos::tr("Banco restaurado em %1 da cópia %2: versão %3 do esquema.")
              .arg(a.banco.describe(), QDir::toNativeSeparators(QFileInfo(a.arquivo).absoluteFilePath()))
              .arg(s.schemaVersion));
    // Empty when no files were moved out of the way, and then nothing is said about them.
    if (!s.setAside.isEmpty())
        linha(Textos::tr("Os arquivos que estavam na pasta foram guardados em %1.")
                  .arg(QDir::toNativeSeparators(s.setAside)));
    return 0;
}

int executar(const Argumentos& a)
{
    switch (a.comando) {
    case Comando::Init:
        return init(a);
    case Comando::Upgrade:
        return upgrade(a);
    case Comando::Check:
        return check(a);
    case Comando::Backup:
        return backup(a);
    case Comando::Restore:
        return restore(a);
    }
    // No default label above, so a compiler can warn of a command without a case. Only a value
    // outside the enum gets here.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must come before lerArgumentos, whose help and error texts are translated as they are built.
    cli::idiomaDaLinhaDeComando(app.arguments());
    QCoreApplication::setApplicationName(QStringLiteral("karvo_admin"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    std::optional<Argumentos> a;
    try {
        a = lerArgumentos(app);
    } catch (const Uso& u) {
        err() << Textos::tr("Erro: %1").arg(u.mensagem) << "\n" << uso() << "\n";
        // Returns without closing the connection, since none has been opened while arguments are
        // still being read.
        return 2;
    }
    int codigo = 1;
    try {
        codigo = executar(*a);
    } catch (const Error& e) {
        err() << Textos::tr("Erro: %1").arg(paraTerminal(e.message())) << "\n";
        codigo = 1;
    } catch (const std::exception& e) {
        err() << Textos::tr("Erro: %1").arg(paraTerminal(QString::fromUtf8(e.what()))) << "\n";
        codigo = 1;
    }
    err().flush();
    // Reached after success and after a caught failure alike. The command's Database is a local of
    // that command, so it is already destroyed when the connection it adopted is closed.
    server::closeConnection(QString::fromLatin1(kConnection));
    return codigo;
}
