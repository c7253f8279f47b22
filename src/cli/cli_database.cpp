/*
 * Gives the command-line programs their common groundwork: reading the database and lot options,
 * choosing the message language, opening a session and preparing text for the terminal. Values
 * typed by the operator become a ConnectionSpec and a LoteDaLinha, which the programs then pass to
 * abrirSessao to get a connection with its user and company set. The option readers report a bad
 * argument through `erro` and an empty optional, while the session functions throw. The language
 * has to be installed before an option class is constructed, because the constructors translate
 * their texts on the spot.
 */
#include "cli/cli_database.h"

#include "db/errors.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/core/translations.h"

#include <QCoreApplication>

namespace karvo::cli {

namespace {

// The texts of the options every tool shares, in the language of --language.
struct Textos {
    Q_DECLARE_TR_FUNCTIONS(karvo::cli::Banco)
};

} // namespace

OpcoesBanco::OpcoesBanco()
    : m_db(QStringLiteral("db"), Textos::tr("Pasta do banco embutido (SQLite)."), Textos::tr("pasta"),
           server::defaultDataFolder()),
      m_pg(QStringLiteral("pg"), Textos::tr("Servidor PostgreSQL: string de conexão libpq ou service=nome."),
           Textos::tr("conexao")),
      m_idioma(QStringLiteral("language"), Textos::tr("Idioma das mensagens: 1 português, 2 espanhol, 3 inglês."),
               QStringLiteral("n"), QStringLiteral("1"))
{
}

QTextStream& out()
{
    // Built on the first call and kept until the program ends, so every caller shares one buffer
    // and its text comes out in order.
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString paraTerminal(const QString& texto, Quebras quebras)
{
    QString seguro;
    seguro.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (quebras == Quebras::Manter && (c == u'\n' || c == u'\r')) {
            // A carriage return and line feed pair counts as one line end: "a\r\nb" gives "a\nb",
            // as does "a\rb".
            if (c == u'\r' && i + 1 < texto.size() && texto.at(i + 1) == QChar(u'\n'))
                ++i;
            seguro += QChar(u'\n');
        } else if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            // Padding to two hex digits keeps the form regular: a tab becomes \x09 and an escape
            // \x1b.
            seguro += QStringLiteral("\\x%1").arg(int(c), 2, 16, QChar(u'0'));
        } else {
            seguro += QChar(c);
        }
    }
    return seguro;
}

QString mensagemDeErro(const std::exception& e)
{
    QString texto = server::mensagemErro(e);
    if (const auto* d = dynamic_cast<const DbError*>(&e)) {
        // Both texts are compared trimmed, so the same sentence is not shown twice over a trailing
        // line end.
        const QString motor = d->message().trimmed();
        if (!motor.isEmpty() && motor != texto.trimmed())
            texto += QChar(u'\n') + Textos::tr("Mensagem do banco de dados: %1").arg(motor);
    }
    // Escaping comes last so that it covers the engine's text too; the line feed added above
    // survives because Manter is the default.
    return paraTerminal(texto);
}

int idiomaDaLinhaDeComando(const QStringList& argumentos)
{
    // Scanned by hand because no parser exists yet. The last occurrence wins: "--language 2
    // --language=3" gives 3. The 11 skipped below is the length of "--language=".
    QString valor;
    for (int i = 1; i < argumentos.size(); ++i) {
        const QString& a = argumentos[i];
        if ((a == QLatin1String("--language") || a == QLatin1String("-language")) && i + 1 < argumentos.size())
            valor = argumentos[i + 1];
        else if (a.startsWith(QLatin1String("--language=")))
            valor = a.mid(11);
    }
    bool ok = false;
    // Without the option the text is empty, the conversion fails and the language is 1.
    int idioma = valor.toInt(&ok);
    if (!ok || idioma < 1 || idioma > 3)
        idioma = 1;
    session::installTranslations(idioma);
    return idioma;
}

void OpcoesBanco::adicionar(QCommandLineParser& p) const
{
    // The language was already read by idiomaDaLinhaDeComando, but it must be declared here as
    // well or the parser would reject --language as unknown.
    p.addOption(m_db);
    p.addOption(m_pg);
    p.addOption(m_idioma);
}

std::optional<server::ConnectionSpec> OpcoesBanco::banco(const QCommandLineParser& p, QString& erro) const
{
    if (p.isSet(m_db) && p.isSet(m_pg)) {
        erro = Textos::tr("Informe --db ou --pg, não os dois.");
        return std::nullopt;
    }
    // With neither option set, the value of --db is its default folder. A server is marked by the
    // prefix: "--pg service=x" is parsed as "pg:service=x".
    return server::ConnectionSpec::parse(p.isSet(m_pg) ? QStringLiteral("pg:") + p.value(m_pg) : p.value(m_db));
}

void abrirSessao(Database& db, const server::ConnectionSpec& banco, const QString& conexao, const QString& usuario,
                 double empresa)
{
    // The order matters: the connection must exist under its name before `db` adopts it, and the
    // schema check comes before migrate so that a foreign or empty database is refused, not
    // altered. A throw leaves the connection registered; the programs close it by name in main.
    server::openConnection(banco, conexao);
    db.adoptHandle(conexao);
    exigirEsquema(db, banco);
    server::migrate(db);
    server::setUser(db, usuario);
    server::setEmpresa(db, empresa);
    server::setNlsParameters(db);
}

void exigirEsquema(Database& db, const server::ConnectionSpec& banco)
{
    if (server::installedSchemaVersion(db) == 0)
        throw Error(Textos::tr("o banco %1 não tem o esquema do sistema.").arg(banco.describe()));
}

OpcoesLote::OpcoesLote()
    : m_empresa(QStringLiteral("company"), Textos::tr("Empresa do lote."), Textos::tr("codigo")),
      m_data(QStringLiteral("date"), Textos::tr("Data de abate do lote (DD/MM/AAAA)."), Textos::tr("data")),
      m_lote(QStringLiteral("lot"), Textos::tr("Lote (número do lote de abate)."), Textos::tr("numero")),
      m_usuario(QStringLiteral("user"), Textos::tr("Usuário da sessão."), Textos::tr("nome"),
                QStringLiteral("OPERADOR"))
{
}

void OpcoesLote::adicionar(QCommandLineParser& p) const
{
    p.addOptions({m_empresa, m_data, m_lote, m_usuario});
}

std::optional<LoteDaLinha> OpcoesLote::lote(const QCommandLineParser& p, QString& erro) const
{
    LoteDaLinha l;
    // The option has no default, so a missing --company reads as empty text and fails the same
    // test as "abc" or "0".
    const auto empresa = inteiroPositivo(p.value(m_empresa));
    if (!empresa) {
        erro = Textos::tr("Informe a empresa com --company N.");
        return std::nullopt;
    }
    l.empresa = *empresa;
    l.data = QDate::fromString(p.value(m_data), QStringLiteral("dd/MM/yyyy"));
    if (!l.data.isValid()) {
        erro = Textos::tr("Informe a data de abate com --date DD/MM/AAAA.");
        return std::nullopt;
    }
    const auto lote = inteiroPositivo(p.value(m_lote));
    if (!lote) {
        erro = Textos::tr("Informe o lote com --lot N.");
        return std::nullopt;
    }
    l.lote = *lote;
    l.usuario = p.value(m_usuario).trimmed().toUpper();
    return l;
}

std::optional<double> inteiroPositivo(const QString& texto)
{
    bool ok = false;
    // Only whole numbers convert: " 42 " gives 42, while "12.5", "-3" and empty text give nothing.
    // The result is a double because company and lot codes are carried as doubles.
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (!ok || v <= 0)
        return std::nullopt;
    return double(v);
}

} // namespace karvo::cli
