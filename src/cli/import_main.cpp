// karvo_import: imports a weighing file into a slaughter lot without a window, through the same
// code as the import dialog. Exit codes: 0 written (or, with --dry-run, the file would import);
// 1 the run refused the file or the database failed, nothing written; 2 wrong arguments, or an
// unknown company or lot.

#include "cli/cli_database.h"
#include "db/database.h"
#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"
#include "rules/importacao.h"
#include "server/connection.h"
#include "server/routines.h"
#include "server/schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTextStream>

#include <optional>

namespace {

using namespace karvo;

// importar opens the connection under this name and main closes it by the same name, so both must
// use this constant.
const char* const kConnection = "KarvoImport";

// The program's texts, in the language of --language.
struct Textos {
    // This context is the key under which the translations are looked up; if it no longer matches
    // the translation file, the messages stay in Portuguese.
    Q_DECLARE_TR_FUNCTIONS(karvo::cli::Import)
};

using cli::err;
using cli::out;
using cli::paraTerminal;

// Inherits the lot fields so that the result of OpcoesLote::lote can be assigned in one step.
struct Argumentos : cli::LoteDaLinha {
    server::ConnectionSpec banco;
    bool simular = false;
    QString arquivo;
};


// Returns empty with `erro` set on the first bad argument, which main turns into the usage text
// and exit code 2. With --help it does not return at all.
std::optional<Argumentos> lerArgumentos(const QCoreApplication& app, QString& erro)
{
    QCommandLineParser p;
    p.setApplicationDescription(Textos::tr("Importa um arquivo de pesagem de abate para um lote, sem janela."));
    p.addHelpOption();
    const cli::OpcoesBanco bancoOpt;
    bancoOpt.adicionar(p);
    const cli::OpcoesLote loteOpt;
    loteOpt.adicionar(p);
    QCommandLineOption dryOpt(QStringLiteral("dry-run"), Textos::tr("Mostra o que seria importado, sem gravar nada."));
    p.addOptions({dryOpt});
    p.addPositionalArgument(Textos::tr("arquivo"), Textos::tr("Arquivo de pesagem."));
    // parse() only reports a failure, whereas process() would print its own message and exit with
    // code 1, not the 2 promised for wrong arguments. It also leaves --help to be handled below.
    if (!p.parse(app.arguments())) {
        erro = p.errorText();
        return std::nullopt;
    }
    // Tested before the required options, so that --help works without a company, date or lot.
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        std::exit(0);
    }
    Argumentos a;
    const auto banco = bancoOpt.banco(p, erro);
    if (!banco)
        return std::nullopt;
    a.banco = *banco;
    const auto lote = loteOpt.lote(p, erro);
    if (!lote)
        return std::nullopt;
    // Assigns only the inherited part; the database chosen above stays as it is.
    static_cast<cli::LoteDaLinha&>(a) = *lote;
    a.simular = p.isSet(dryOpt);
    // Exactly one file: a name with a space typed without quotes arrives as two arguments and is
    // refused.
    if (p.positionalArguments().size() != 1) {
        erro = Textos::tr("Informe um arquivo de pesagem.");
        return std::nullopt;
    }
    a.arquivo = p.positionalArguments().constFirst();
    return a;
}

QString peso(double kg)
{
    return regional::formatFixed(kg, 2, true);
}

// A description from the database in a column of the preview, cut to its width.
QString celula(const QString& texto, qsizetype largura = -1)
{
    // A negative width keeps the whole text. The cut comes before the escaping, so a \xNN is never
    // split, and a line end is escaped too, since it would break the row of the table.
    return paraTerminal(texto.left(largura), cli::Quebras::Substituir);
}

void mostrarPrevia(const rules::PreviaImportacao& previa)
{
    out() << Textos::tr("Prévia da importação: nada foi gravado.") << "\n";
    // The widths must match those of the rows below: a positive one aligns right, a negative one
    // left. The last column has no width, so it is neither padded nor cut.
    out() << QStringLiteral("%1 %2 %3 %4 %5  %6 %7 %8 %9\n")
                 .arg(Textos::tr("Seq"), 8)
                 .arg(Textos::tr("Carcaças"), 11)
                 .arg(Textos::tr("Peso 1"), 10)
                 .arg(Textos::tr("Peso 2"), 10)
                 .arg(Textos::tr("Total"), 10)
                 .arg(Textos::tr("Gênero"), -24)
                 .arg(Textos::tr("Destino"), -20)
                 .arg(Textos::tr("Idade"), -20)
                 .arg(Textos::tr("Classificação"));
    for (const rules::AnimalPrevia& a : previa.animais) {
        // The two carcass numbers are joined before padding, so that "101/102" fills a single
        // column of 11.
        out() << QStringLiteral("%1 %2 %3 %4 %5  %6 %7 %8 %9\n")
                     .arg(regional::formatNumber(a.sequenciaAbate), 8)
                     .arg(regional::formatNumber(a.carcaca1) + QChar(u'/') + regional::formatNumber(a.carcaca2), 11)
                     .arg(peso(a.peso1), 10)
                     .arg(peso(a.peso2), 10)
                     .arg(peso(a.pesoTotal()), 10)
                     .arg(celula(a.descricaoEspecie, 24), -24)
                     .arg(celula(a.descricaoDestino, 20), -20)
                     .arg(celula(a.descricaoIdade, 20), -20)
                     .arg(celula(a.descricaoClassificacao));
    }
    out() << Textos::tr("Animais: %1 (restam %2 no lote: recebidas %3, pesadas %4)")
                 .arg(QString::number(previa.animais.size()), regional::formatNumber(previa.restantes()),
                      regional::formatNumber(previa.cabecas), regional::formatNumber(previa.pesadas))
          << "\n";
    out() << Textos::tr("Peso total: %1 kg").arg(peso(previa.pesoTotal())) << "\n";
    // Flushed here so that the table is out before importar writes a failure to the other stream.
    out().flush();
}

// Asked separately so that an unknown company gets its own message instead of looking like a
// missing lot.
bool empresaExiste(Database& db, double empresa)
{
    Query q(db);
    q.add(QStringLiteral("SELECT CODIGO_EMPRESA FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), empresa);
    q.open();
    return !q.isEmpty();
}

int importar(const Argumentos& a)
{
    // Declared outside both try blocks because the second works on the session opened in the
    // first. It is destroyed on return, before main closes the connection by name.
    Database db(QStringLiteral("Data_Base"));
    try {
        cli::abrirSessao(db, a.banco, QString::fromLatin1(kConnection), a.usuario, a.empresa);
    } catch (const std::exception& e) {
        err() << Textos::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    }

    const QString empresaTexto = regional::formatNumber(a.empresa);
    const QString loteTexto = regional::formatNumber(a.lote);
    try {
        if (!empresaExiste(db, a.empresa)) {
            err() << Textos::tr("Erro: empresa %1 não cadastrada.").arg(empresaTexto) << "\n";
            return 2;
        }
        const std::optional<rules::LoteImportacao> lote = rules::LerLoteImportacao(db, a.lote, a.empresa);
        // The company is compared again on the lot that was read; one belonging to another company
        // is reported as not found.
        if (!lote || lote->empresaDoLote != a.empresa) {
            err() << Textos::tr("Erro: lote %1 não encontrado na empresa %2.").arg(loteTexto, empresaTexto) << "\n";
            return 2;
        }
        // The date does not select the lot, it confirms it: if lot 15 is of 03/05/2024 and --date
        // says 04/05/2024, the run stops with code 2 before the file is handed to the rules.
        if (lote->data.date() != a.data) {
            err() << Textos::tr("Erro: o lote %1 é de %2, não de %3.")
                         .arg(loteTexto, regional::formatDate(lote->data.date()), regional::formatDate(a.data))
                  << "\n";
            return 2;
        }
        // Read once for both paths, so a dry run interprets the file with the same layout as the
        // real import.
        const rules::LayoutImportacao layout = rules::LerLayoutImportacao(db, a.empresa);
        if (a.simular) {
            const rules::PreviaImportacao previa = rules::previaArquivo(db, layout, *lote, a.arquivo);
            // Shown even when the preview failed, so the operator sees the animals it holds before
            // the reason. The failure comes as a value here, not as an exception.
            mostrarPrevia(previa);
            if (previa.falha()) {
                // A line number above zero belongs to the failure: 7 gives "Linha 7: ..." and 0
                // prints the message alone.
                if (previa.linhaFalha > 0)
                    err() << Textos::tr("Linha %1: %2")
                                 .arg(QString::number(previa.linhaFalha), paraTerminal(previa.mensagem))
                          << "\n";
                else
                    err() << paraTerminal(previa.mensagem) << "\n";
                return 1;
            }
            return 0;
        }
        // The result carries no failure to test: a refusal has to arrive as an exception and reach
        // the handlers below, or the success text would be printed.
        const rules::ResultadoImportacao r = rules::importarArquivo(db, layout, *lote, a.arquivo);
        out() << Textos::tr("Importação do arquivo concluída.") << "\n";
        out() << Textos::tr("Animais: %1").arg(r.animais) << "\n";
        out() << Textos::tr("Cabeças: %1").arg(r.cabecas) << "\n";
        out() << Textos::tr("Peso total: %1 kg").arg(peso(r.pesoTotal)) << "\n";
        out().flush();
        return 0;
    } catch (const Error& e) {
        // A rule's refusal is its own message; a database fault the screens' sentence for it.
        err() << cli::mensagemDeErro(e) << "\n";
        return 1;
    } catch (const std::exception& e) {
        // Reached only by exceptions that are not an Error, as the handler above takes those
        // first; swapping the two would make that one useless.
        err() << Textos::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come after the application object, which supplies the arguments, and before
    // lerArgumentos, which builds the translated options.
    cli::idiomaDaLinhaDeComando(app.arguments());
    QCoreApplication::setApplicationName(QStringLiteral("karvo_import"));
    // Fixes the default locale whatever the machine's settings or --language, so code relying on
    // it formats numbers the Brazilian way.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString erro;
    const std::optional<Argumentos> a = lerArgumentos(app, erro);
    if (!a) {
        err() << Textos::tr("Erro: %1").arg(erro) << "\n"
              << Textos::tr("Uso: karvo_import [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N "
                            "[--user NOME] [--dry-run] ARQUIVO")
              << "\n";
        return 2;
    }
    int codigo = 1;
    try {
        codigo = importar(*a);
    } catch (...) {
        // Catches what escapes importar, such as a throw between its try blocks or one not derived
        // from std::exception, so that the connection is still closed below.
        err() << Textos::tr("Erro inesperado na importação.") << "\n";
        codigo = 1;
    }
    // importar never closes the connection, so this line serves success, refusal and a session
    // that failed halfway through opening.
    karvo::server::closeConnection(QString::fromLatin1(kConnection));
    return codigo;
}
