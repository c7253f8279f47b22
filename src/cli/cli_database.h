#pragma once
// The database options every command-line tool takes, as the host takes them: --db FOLDER for
// the embedded database (the default folder when neither is given) or --pg CONNECTION for a
// PostgreSQL server; and opening that database for a session of a user and company.

#include "db/database.h"
#include "server/connection.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QTextStream>

#include <exception>
#include <optional>

namespace karvo::cli {

class OpcoesBanco {
public:
    OpcoesBanco();
    void adicionar(QCommandLineParser& p) const;
    // The database named on the command line; nullopt with `erro` set when both are given.
    std::optional<server::ConnectionSpec> banco(const QCommandLineParser& p, QString& erro) const;

private:
    QCommandLineOption m_db, m_pg, m_idioma;
};

// The lot a program works on and the session's user: --company N --date DD/MM/AAAA --lot N
// [--user NAME] (OPERADOR when not given; kept in capitals).
struct LoteDaLinha {
    double empresa = 0;
    QDate data;
    double lote = 0;
    QString usuario;
};

class OpcoesLote {
public:
    OpcoesLote();
    void adicionar(QCommandLineParser& p) const;
    // The lot named on the command line; nullopt with `erro` set when one is missing or invalid.
    std::optional<LoteDaLinha> lote(const QCommandLineParser& p, QString& erro) const;

private:
    QCommandLineOption m_empresa, m_data, m_lote, m_usuario;
};

// The language of the program's messages, --language N (1 Portuguese, 2 Spanish, 3 English; any
// other value 1), read before the options are built so that their help follows it too. Installs
// the translation; a missing translation file leaves Portuguese.
int idiomaDaLinhaDeComando(const QStringList& argumentos);

// Opens the connection under `conexao`, adopts it in `db`, brings the schema up to date and starts
// the session. Throws karvo::Error when the database has no schema of the system or cannot open.
void abrirSessao(Database& db, const server::ConnectionSpec& banco, const QString& conexao, const QString& usuario,
                 double empresa);

// Refuses a database that holds no schema of the system (a new, empty one), naming it.
void exigirEsquema(Database& db, const server::ConnectionSpec& banco);

// The program's standard output and standard error.
QTextStream& out();
QTextStream& err();

// What to do with the line ends of a text shown on the terminal.
enum class Quebras {
    Manter, // a message: its lines stay lines (a carriage return, which the rules' messages put
            // between a field and its reason, becomes a line feed so that it overwrites nothing)
    Substituir, // one cell of a line: a line end is shown like any other control character
};
// A text read from a file or the database, made safe to print: each control character (an escape
// sequence would move the cursor, clear or retitle the terminal of whoever runs the program) is
// shown as \xNN, the line ends of a message aside.
QString paraTerminal(const QString& texto, Quebras quebras = Quebras::Manter);

// What the operator reads for an error, as the screens say it (server::mensagemErro: a full
// disk, a busy or read-only database, a lost connection, a rule of the data), followed on its own
// line by the engine's own text when that says something else; made safe to print.
QString mensagemDeErro(const std::exception& e);

// A whole positive number typed as an argument.
std::optional<double> inteiroPositivo(const QString& texto);

} // namespace karvo::cli
