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

const char* const kConnection = "KarvoImport";

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Messages carry the carriage return that separates a field's name from its reason; on a
// terminal it would overwrite the line.
QString paraTerminal(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QChar(u'\r'), QChar(u'\n'));
    return texto;
}

struct Argumentos {
    server::ConnectionSpec banco;
    double empresa = 0;
    QDate data;
    double lote = 0;
    QString usuario;
    bool simular = false;
    QString arquivo;
};

using cli::inteiroPositivo;

std::optional<Argumentos> lerArgumentos(const QCoreApplication& app, QString& erro)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Importa um arquivo de pesagem de abate para um lote, sem janela."));
    p.addHelpOption();
    const cli::OpcoesBanco bancoOpt;
    bancoOpt.adicionar(p);
    QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Empresa do lote."),
                                  QStringLiteral("codigo"));
    QCommandLineOption dateOpt(QStringLiteral("date"), QStringLiteral("Data de abate do lote (DD/MM/AAAA)."),
                               QStringLiteral("data"));
    QCommandLineOption lotOpt(QStringLiteral("lot"), QStringLiteral("Lote (número do lote de abate)."),
                              QStringLiteral("numero"));
    QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Usuário da sessão."), QStringLiteral("nome"),
                               QStringLiteral("OPERADOR"));
    QCommandLineOption dryOpt(QStringLiteral("dry-run"),
                              QStringLiteral("Mostra o que seria importado, sem gravar nada."));
    p.addOptions({companyOpt, dateOpt, lotOpt, userOpt, dryOpt});
    p.addPositionalArgument(QStringLiteral("arquivo"), QStringLiteral("Arquivo de pesagem."));
    if (!p.parse(app.arguments())) {
        erro = p.errorText();
        return std::nullopt;
    }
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
    const auto empresa = inteiroPositivo(p.value(companyOpt));
    if (!empresa) {
        erro = QStringLiteral("Informe a empresa com --company N.");
        return std::nullopt;
    }
    a.empresa = *empresa;
    a.data = QDate::fromString(p.value(dateOpt), QStringLiteral("dd/MM/yyyy"));
    if (!a.data.isValid()) {
        erro = QStringLiteral("Informe a data de abate com --date DD/MM/AAAA.");
        return std::nullopt;
    }
    const auto lote = inteiroPositivo(p.value(lotOpt));
    if (!lote) {
        erro = QStringLiteral("Informe o lote com --lot N.");
        return std::nullopt;
    }
    a.lote = *lote;
    a.usuario = p.value(userOpt).trimmed().toUpper();
    a.simular = p.isSet(dryOpt);
    if (p.positionalArguments().size() != 1) {
        erro = QStringLiteral("Informe um arquivo de pesagem.");
        return std::nullopt;
    }
    a.arquivo = p.positionalArguments().constFirst();
    return a;
}

QString peso(double kg)
{
    return regional::formatFixed(kg, 2, true);
}

void mostrarPrevia(const rules::PreviaImportacao& previa)
{
    out() << "Prévia da importação: nada foi gravado.\n";
    out() << QStringLiteral("%1 %2 %3 %4 %5  %6 %7 %8 %9\n")
                 .arg(QStringLiteral("Seq"), 8)
                 .arg(QStringLiteral("Carcaças"), 11)
                 .arg(QStringLiteral("Peso 1"), 10)
                 .arg(QStringLiteral("Peso 2"), 10)
                 .arg(QStringLiteral("Total"), 10)
                 .arg(QStringLiteral("Gênero"), -24)
                 .arg(QStringLiteral("Destino"), -20)
                 .arg(QStringLiteral("Idade"), -20)
                 .arg(QStringLiteral("Classificação"));
    for (const rules::AnimalPrevia& a : previa.animais) {
        out() << QStringLiteral("%1 %2 %3 %4 %5  %6 %7 %8 %9\n")
                     .arg(regional::formatNumber(a.sequenciaAbate), 8)
                     .arg(regional::formatNumber(a.carcaca1) + QChar(u'/') + regional::formatNumber(a.carcaca2), 11)
                     .arg(peso(a.peso1), 10)
                     .arg(peso(a.peso2), 10)
                     .arg(peso(a.pesoTotal()), 10)
                     .arg(a.descricaoEspecie.left(24), -24)
                     .arg(a.descricaoDestino.left(20), -20)
                     .arg(a.descricaoIdade.left(20), -20)
                     .arg(a.descricaoClassificacao);
    }
    out() << "Animais: " << previa.animais.size() << " (restam " << regional::formatNumber(previa.restantes())
          << " no lote: recebidas " << regional::formatNumber(previa.cabecas) << ", pesadas "
          << regional::formatNumber(previa.pesadas) << ")\n";
    out() << "Peso total: " << peso(previa.pesoTotal()) << " kg\n";
    out().flush();
}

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
    Database db(QStringLiteral("Data_Base"));
    try {
        cli::abrirSessao(db, a.banco, QString::fromLatin1(kConnection), a.usuario, a.empresa);
    } catch (const std::exception& e) {
        err() << "Erro: " << paraTerminal(QString::fromUtf8(e.what())) << "\n";
        return 1;
    }

    const QString empresaTexto = regional::formatNumber(a.empresa);
    const QString loteTexto = regional::formatNumber(a.lote);
    try {
        if (!empresaExiste(db, a.empresa)) {
            err() << "Erro: empresa " << empresaTexto << " não cadastrada.\n";
            return 2;
        }
        const std::optional<rules::LoteImportacao> lote = rules::LerLoteImportacao(db, a.lote, a.empresa);
        if (!lote) {
            err() << "Erro: lote " << loteTexto << " não encontrado na empresa " << empresaTexto << ".\n";
            return 2;
        }
        if (lote->data.date() != a.data) {
            err() << "Erro: o lote " << loteTexto << " é de " << regional::formatDate(lote->data.date()) << ", não de "
                  << regional::formatDate(a.data) << ".\n";
            return 2;
        }
        const rules::LayoutImportacao layout = rules::LerLayoutImportacao(db, a.empresa);
        if (a.simular) {
            const rules::PreviaImportacao previa = rules::previaArquivo(db, layout, *lote, a.arquivo);
            mostrarPrevia(previa);
            if (previa.falha()) {
                if (previa.linhaFalha > 0)
                    err() << "Linha " << previa.linhaFalha << ": ";
                err() << paraTerminal(previa.mensagem) << "\n";
                return 1;
            }
            return 0;
        }
        const rules::ResultadoImportacao r = rules::importarArquivo(db, layout, *lote, a.arquivo);
        out() << "Importação do arquivo concluída.\n";
        out() << "Animais: " << r.animais << "\n";
        out() << "Cabeças: " << r.cabecas << "\n";
        out() << "Peso total: " << peso(r.pesoTotal) << " kg\n";
        out().flush();
        return 0;
    } catch (const Error& e) {
        err() << paraTerminal(e.message()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err() << "Erro: " << paraTerminal(QString::fromUtf8(e.what())) << "\n";
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    cli::idiomaDaLinhaDeComando(app.arguments());
    QCoreApplication::setApplicationName(QStringLiteral("karvo_import"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    QString erro;
    const std::optional<Argumentos> a = lerArgumentos(app, erro);
    if (!a) {
        err() << "Erro: " << erro << "\n"
              << "Uso: karvo_import [--db PASTA | --pg CONEXAO] --company N --date DD/MM/AAAA --lot N [--user NOME] "
                 "[--dry-run] ARQUIVO\n";
        return 2;
    }
    int codigo = 1;
    try {
        codigo = importar(*a);
    } catch (...) {
        err() << "Erro inesperado na importação.\n";
        codigo = 1;
    }
    karvo::server::closeConnection(QString::fromLatin1(kConnection));
    return codigo;
}
