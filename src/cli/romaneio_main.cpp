// karvo_romaneio: writes a lot's slaughter report ("Romaneio de Abate") as a PDF file, without a
// window, through the same report the weighing screen previews. Exit codes: 0 written; 1 the
// database or the writing failed; 2 wrong arguments, or an unknown company or lot.

#include "cli/cli_database.h"
#include "db/database.h"
#include "db/errors.h"
#include "db/regional.h"
#include "print/romaneio_abate_relatorio.h"
#include "rules/romaneio_abate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include <optional>

namespace {

using namespace karvo;

// gerar opens the connection under this name and main closes it by the same name, so both must go
// on using this constant.
const char* const kConnection = "KarvoRomaneio";

// The program's texts, in the language of --language.
struct Romaneio {
    Q_DECLARE_TR_FUNCTIONS(karvo::cli::Romaneio)
};

using cli::err;
using cli::out;

// The company, date, lot and user come from the base; only the database and the output path are
// added here.
struct Argumentos : cli::LoteDaLinha {
    server::ConnectionSpec banco;
    QString saida;
};

// Returns nothing when the command line is unusable, with the reason in erro, which main prints
// before leaving with 2. Asking for help does not return at all: the process ends here with 0.
std::optional<Argumentos> lerArgumentos(const QStringList& argumentos, QString& erro)
{
    QCommandLineParser p;
    p.setApplicationDescription(Romaneio::tr("Gera o romaneio de abate de um lote em PDF, sem janela."));
    p.addHelpOption();
    const cli::OpcoesBanco banco;
    banco.adicionar(p);
    // The value names only show in the help, so they follow the language too.
    const cli::OpcoesLote loteOpt;
    loteOpt.adicionar(p);
    QCommandLineOption outOpt(QStringLiteral("out"), Romaneio::tr("Arquivo PDF a gravar."), Romaneio::tr("arquivo"));
    p.addOptions({outOpt});
    // parse() only reports a bad option. process() would end the program by itself with code 1,
    // where this tool promises 2 for wrong arguments.
    if (!p.parse(argumentos)) {
        erro = p.errorText();
        return std::nullopt;
    }
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        std::exit(0);
    }
    Argumentos a;
    const auto spec = banco.banco(p, erro);
    if (!spec)
        return std::nullopt;
    a.banco = *spec;
    const auto lote = loteOpt.lote(p, erro);
    if (!lote)
        return std::nullopt;
    // Assigns the base part alone, so the banco filled in above is kept.
    static_cast<cli::LoteDaLinha&>(a) = *lote;
    // A missing --out and one made of blanks both end up empty here, and are refused alike.
    a.saida = p.value(outOpt).trimmed();
    if (a.saida.isEmpty()) {
        erro = Romaneio::tr("Informe o arquivo PDF com --out ARQUIVO.pdf.");
        return std::nullopt;
    }
    return a;
}

// Works in three stages, each with its own try, because the exit code depends on the stage that
// failed: opening the session gives 1, finding the lot gives 1 or 2, and producing the report
// gives 1.
int gerar(const Argumentos& a)
{
    Database db(QStringLiteral("Data_Base"));
    try {
        cli::abrirSessao(db, a.banco, QString::fromLatin1(kConnection), a.usuario, a.empresa);
    } catch (const std::exception& e) {
        err() << Romaneio::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    }
    double id = 0;
    try {
        // Any exception that neither handler below takes leaves gerar and is turned into code 1 by
        // main.
        id = rules::RomaneioAbate::localizarLote(db, a.empresa, a.data, a.lote);
    } catch (const DbError& e) {
        // The database failed to answer: that is no answer about the lot.
        err() << Romaneio::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    } catch (const Error& e) {
        err() << Romaneio::tr("Erro: %1: lote %2 da empresa %3 em %4.")
                     .arg(cli::paraTerminal(e.message()), regional::formatNumber(a.lote),
                          regional::formatNumber(a.empresa), regional::formatDate(a.data))
              << "\n";
        return 2;
    }
    try {
        ui::TF_RomaneioAbate rel(db);
        rel.carregar(id);
        rel.SalvaPdf(a.saida);
        // A file that is missing or has zero bytes after the save becomes an error, so the summary
        // below is not printed for it and the code is 1.
        if (!QFileInfo(a.saida).isFile() || QFileInfo(a.saida).size() == 0)
            throw Error(Romaneio::tr("não foi possível gravar %1").arg(a.saida));
        const rules::RomaneioAbate& r = rel.figuras();
        out() << Romaneio::tr("Romaneio gravado em %1").arg(a.saida) << "\n";
        out() << Romaneio::tr("Páginas: %1").arg(rel.paginas()) << "\n";
        out() << Romaneio::tr("Animais: %1").arg(r.pesadas()) << "\n";
        out() << Romaneio::tr("Peso total: %1 kg (%2 @)")
                     .arg(regional::formatFixed(r.pesoTotal(), 2, true),
                          regional::formatFixed(r.arrobasTotal(), 2, true))
              << "\n";
        // The two-argument arg() fills %1 and %2 in a single pass; each later arg() then takes the
        // lowest marker left, %3 and then %4. The order of the calls must follow the numbering.
        if (r.quebra.temFrio())
            out() << Romaneio::tr("Quebra a frio: %1 kg (%2 %), %3 de %4 meias carcaças pesadas a frio")
                         .arg(regional::formatFixed(r.quebra.quebraKg(), 2, true),
                              regional::formatFixed(r.quebra.quebraPct(), 2, true))
                         .arg(r.quebra.meiasFrio)
                         .arg(r.quebra.meias)
                  << "\n";
        if (!r.encerrado)
            out() << Romaneio::tr("Lote em aberto") << "\n";
        out().flush();
        return 0;
    } catch (const std::exception& e) {
        err() << Romaneio::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The chart is laid out by widgets' graphics scene; no screen is needed for it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plug-in in this constructor, so the variable has to be set before it.
    QApplication app(argc, argv);
    cli::idiomaDaLinhaDeComando(app.arguments());
    QCoreApplication::setApplicationName(QStringLiteral("karvo_romaneio"));
    // Comes after the language choice, so the default locale stays Brazilian whatever language the
    // texts are in.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString erro;
    const std::optional<Argumentos> a = lerArgumentos(app.arguments(), erro);
    if (!a) {
        err() << Romaneio::tr("Erro: %1").arg(erro) << "\n"
              << Romaneio::tr("Uso: karvo_romaneio [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N "
                              "[--user NOME] --out ARQUIVO.pdf")
              << "\n";
        return 2;
    }
    int codigo = 1;
    try {
        codigo = gerar(*a);
    } catch (...) {
        err() << Romaneio::tr("Erro inesperado no romaneio.") << "\n";
        codigo = 1;
    }
    // By now gerar has returned or thrown, so its Database and report are destroyed and no longer
    // use the connection. The catch-all above makes sure this line is reached after a failure too.
    karvo::server::closeConnection(QString::fromLatin1(kConnection));
    return codigo;
}
