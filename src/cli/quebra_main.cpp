// karvo_quebra: the chilling shrink of a company's lots over a period, from the halves weighed
// cold, printed as a table and optionally written as CSV. Exit codes: 0 listed; 1 the database or
// the writing failed; 2 wrong arguments.

#include "cli/cli_database.h"
#include "db/database.h"
#include "db/errors.h"
#include "db/regional.h"
#include "rules/pesagem_fria.h"

#include <QCoreApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

using namespace karvo;

// Shared by listar, which opens the connection, and main, which closes it.
const char* const kConnection = "KarvoQuebra";

// The program's texts, in the language of --language.
struct Quebra {
    Q_DECLARE_TR_FUNCTIONS(karvo::cli::Quebra)
};

using cli::err;
using cli::out;

// Once lerArgumentos succeeds, the company is positive, `de` is not after `ate`, and an empty
// `csv` means that no file was asked for.
struct Argumentos {
    server::ConnectionSpec banco;
    double empresa = 0;
    QDate de, ate;
    QString csv;
    QString usuario;
};

// Empty for text that is no real date, such as 31/02/2024, and for the empty value of an option
// that was not given.
std::optional<QDate> data(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// Checks in order and stops at the first problem, leaving its text in `erro` for main to print
// above the usage. --help ends the program from inside.
std::optional<Argumentos> lerArgumentos(const QStringList& argumentos, QString& erro)
{
    QCommandLineParser p;
    p.setApplicationDescription(Quebra::tr("Lista a quebra de resfriamento de cada lote de um período, das meias "
                                           "carcaças pesadas a frio."));
    p.addHelpOption();
    const cli::OpcoesBanco banco;
    banco.adicionar(p);
    QCommandLineOption empresaOpt(QStringLiteral("company"), Quebra::tr("Empresa."), QStringLiteral("N"));
    QCommandLineOption deOpt(QStringLiteral("from"), Quebra::tr("Primeiro dia de abate."), Quebra::tr("DD/MM/AAAA"));
    QCommandLineOption ateOpt(QStringLiteral("to"), Quebra::tr("Último dia de abate."), Quebra::tr("DD/MM/AAAA"));
    QCommandLineOption csvOpt(QStringLiteral("csv"), Quebra::tr("Arquivo CSV a gravar."), Quebra::tr("arquivo"));
    QCommandLineOption usuarioOpt(QStringLiteral("user"), Quebra::tr("Usuário da sessão."), Quebra::tr("nome"),
                                  QStringLiteral("OPERADOR"));
    p.addOptions({empresaOpt, deOpt, ateOpt, csvOpt, usuarioOpt});
    // parse() hands the error back so that main can answer with exit code 2; process() would end
    // the program itself with 1.
    if (!p.parse(argumentos)) {
        erro = p.errorText();
        return std::nullopt;
    }
    // Comes before the checks on company and period, so that help can be asked for on its own. The
    // flush writes the text out before the exit.
    if (p.isSet(QStringLiteral("help"))) {
        out() << p.helpText();
        out().flush();
        std::exit(0);
    }
    // Everything here is a named option, so a loose word is a slip, such as a second date typed
    // without --to. It is escaped because it is echoed to the terminal.
    if (!p.positionalArguments().isEmpty()) {
        erro = Quebra::tr("Argumento inesperado: %1").arg(cli::paraTerminal(p.positionalArguments().first()));
        return std::nullopt;
    }
    Argumentos a;
    const auto spec = banco.banco(p, erro);
    if (!spec)
        return std::nullopt;
    a.banco = *spec;
    const auto empresa = cli::inteiroPositivo(p.value(empresaOpt));
    if (!empresa) {
        erro = Quebra::tr("Informe a empresa com --company N.");
        return std::nullopt;
    }
    a.empresa = *empresa;
    // Both dates are read before either is judged, so one message covers a missing or invalid date
    // at either end.
    const auto de = data(p.value(deOpt));
    const auto ate = data(p.value(ateOpt));
    if (!de || !ate) {
        erro = Quebra::tr("Informe o período com --from DD/MM/AAAA --to DD/MM/AAAA.");
        return std::nullopt;
    }
    // Equal dates pass and give a period of one day; from 10/03/2024 to 09/03/2024 is refused.
    if (*ate < *de) {
        erro = Quebra::tr("O período termina antes de começar.");
        return std::nullopt;
    }
    a.de = *de;
    a.ate = *ate;
    a.csv = p.value(csvOpt).trimmed();
    // isSet tells a blank --csv, refused here, from an absent one, which leaves the path empty and
    // makes listar skip the file.
    if (p.isSet(csvOpt) && a.csv.isEmpty()) {
        erro = Quebra::tr("Informe o arquivo CSV com --csv ARQUIVO.");
        return std::nullopt;
    }
    a.usuario = p.value(usuarioOpt).trimmed().toUpper();
    return a;
}

// Pads on the left but does not cut: "Lote" in 8 gets four spaces, while a value longer than its
// column pushes the rest of the row along and loses no digits.
QString celula(const QString& texto, int largura)
{
    return texto.rightJustified(largura);
}

void imprimir(const QVector<rules::QuebraLotePeriodo>& linhas)
{
    // The nine widths (10, 8, 9, 7, 8, 13, 13, 11, 10, a row of 89) are repeated for each lot
    // below and must change together. No separator is written, so the padding alone keeps the
    // columns apart.
    out() << celula(Quebra::tr("Data"), 10) << celula(Quebra::tr("Lote"), 8) << celula(Quebra::tr("Cabeças"), 9)
          << celula(Quebra::tr("Meias"), 7) << celula(Quebra::tr("A frio"), 8) << celula(Quebra::tr("Quente kg"), 13)
          << celula(Quebra::tr("Frio kg"), 13) << celula(Quebra::tr("Quebra kg"), 11)
          << celula(Quebra::tr("Quebra %"), 10) << "\n";
    rules::QuebraResfriamento total;
    for (const rules::QuebraLotePeriodo& l : linhas) {
        const rules::QuebraResfriamento& q = l.quebra;
        // The percentage stays blank for a lot with no half weighed cold, so that it is not read
        // as a shrink of zero.
        out() << celula(regional::formatDate(l.data), 10) << celula(regional::formatNumber(l.idLoteAbate), 8)
              << celula(QString::number(l.cabecas), 9) << celula(QString::number(q.meias), 7)
              << celula(QString::number(q.meiasFrio), 8) << celula(regional::formatFixed(q.pesoQuente, 2, true), 13)
              << celula(regional::formatFixed(q.pesoFrio, 2, true), 13)
              << celula(regional::formatFixed(q.quebraKg(), 2, true), 11)
              << celula(q.temFrio() ? regional::formatFixed(q.quebraPct(), 2, true) : QString(), 10) << "\n";
        // Counts and weights are added up, not percentages; quebraPct then works on the sums. Hot
        // weights of 1,000 and 3,000 kg enter the period as 4,000.
        total.meias += q.meias;
        total.meiasFrio += q.meiasFrio;
        total.pesoQuente += q.pesoQuente;
        total.pesoFrio += q.pesoFrio;
    }
    out() << Quebra::tr("Lotes: %1").arg(linhas.size()) << "\n";
    // Without any cold half, an empty list included, a sentence replaces the figures. In the text
    // below, the "%" before the parenthesis has no digit after it, so arg() leaves it alone and
    // fills only the four numbered places.
    if (total.temFrio())
        out() << Quebra::tr("Quebra do período: %1 kg (%2 %) em %3 de %4 meias carcaças pesadas a frio")
                     .arg(regional::formatFixed(total.quebraKg(), 2, true),
                          regional::formatFixed(total.quebraPct(), 2, true))
                     .arg(total.meiasFrio)
                     .arg(total.meias)
              << "\n";
    else
        out() << Quebra::tr("Nenhuma meia carcaça pesada a frio no período") << "\n";
}

int listar(const Argumentos& a)
{
    Database db(QStringLiteral("Data_Base"));
    try {
        // Opening, reading and writing share one try block because a failure in any of them ends
        // in the same way, with exit code 1.
        cli::abrirSessao(db, a.banco, QString::fromLatin1(kConnection), a.usuario, a.empresa);
        const QVector<rules::QuebraLotePeriodo> linhas = rules::quebraPeriodo(db, a.empresa, a.de, a.ate);
        // Printed before the CSV is attempted, so a file that cannot be written does not cost the
        // operator the table.
        imprimir(linhas);
        if (!a.csv.isEmpty()) {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // failure leaves an earlier CSV as it was. The tests run in order and stop at the
            // first that fails; write signals an error with -1.
            QSaveFile f(a.csv);
            if (!f.open(QIODevice::WriteOnly) || f.write(rules::quebraPeriodoCsv(linhas)) < 0 || !f.commit())
                throw Error(Quebra::tr("não foi possível gravar %1: %2").arg(a.csv, f.errorString()));
            out() << Quebra::tr("CSV gravado em %1").arg(a.csv) << "\n";
        }
        out().flush();
        return 0;
    } catch (const std::exception& e) {
        // Sends out what was already listed before the error line, since the two streams have
        // separate buffers.
        out().flush();
        err() << Quebra::tr("Erro: %1").arg(cli::mensagemDeErro(e)) << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must precede lerArgumentos, whose option texts are translated as they are built.
    cli::idiomaDaLinhaDeComando(app.arguments());
    QCoreApplication::setApplicationName(QStringLiteral("karvo_quebra"));
    // Keeps the default locale Brazilian even when the messages are in Spanish or English.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString erro;
    const std::optional<Argumentos> a = lerArgumentos(app.arguments(), erro);
    if (!a) {
        err() << Quebra::tr("Erro: %1").arg(erro) << "\n"
              << Quebra::tr("Uso: karvo_quebra [--db PASTA | --pg CONEXAO] --company N --from DD/MM/AAAA "
                            "--to DD/MM/AAAA [--csv ARQUIVO] [--language N]")
              << "\n";
        return 2;
    }
    int codigo = 1;
    try {
        codigo = listar(*a);
    } catch (...) {
        // Takes what is not a std::exception and so passes listar's own handler; without it the
        // program would end before closing the connection.
        err() << Quebra::tr("Erro inesperado na quebra.") << "\n";
        codigo = 1;
    }
    // By now the Database inside listar is destroyed, and the connection is closed by name whether
    // the listing worked or not.
    karvo::server::closeConnection(QString::fromLatin1(kConnection));
    return codigo;
}
