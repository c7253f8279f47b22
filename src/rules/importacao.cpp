/*
 * Imports a supplier's weighing file into a slaughter lot, following the layout stored for the
 * company. LerLayoutImportacao and LerLoteImportacao gather the settings, and an ImportacaoPesagem
 * object runs with them. Both of its runs check the layout and the lot, then read the lines into
 * pending animals held in memory. The preview stops there and shows them; the import draws ids,
 * locks the lot, repeats the checks on the stored counts and writes everything in one transaction.
 * Lookups are cached in the object, while the lot's counts are read afresh for each run.
 */
#include "rules/importacao.h"

#include "db/errors.h"
#include "db/query.h"
#include "db/regional.h"
#include "rules/lote_abate.h"
#include "server/classification.h"
#include "server/routines.h"
#include "server/schema.h"
#include "session/core/karvo_routines.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace karvo::rules {

namespace {

// These names are compared letter for letter with NOME_CAMPO in the stored layout, so they are
// data and must not be translated. A field with another name is cut out of the line but sets
// nothing.
const QString kSequenciaAbate = QStringLiteral("Sequência Abate");
const QString kGenero = QStringLiteral("Gênero");
const QString kDestino = QStringLiteral("Destino");
const QString kTipificacao = QStringLiteral("Tipificação");
const QString kQualidade = QStringLiteral("Qualidade");
const QString kIdade = QStringLiteral("Idade");
const QString kPeso1 = QStringLiteral("Peso 1");
const QString kPeso2 = QStringLiteral("Peso 2");
const QString kDataAbate = QStringLiteral("Data Abate");
const QString kLoteAbate = QStringLiteral("Lote Abate");
const QString kAnimalSelecionado = QStringLiteral("Animal Selecionado");

// Weighing ids come from this sequence, drawn as one batch per import.
const QString kSequenciaPesagem = QStringLiteral("karvo_pec.sq_carcaca_pesagem");

// Turns a null or non-numeric column into the given fallback.
double numeroOu(const Value& v, double seNulo)
{
    return v.isNumber() ? v.toNumber() : seNulo;
}

// A number field of the file (sequence, lot, codes): digits with an optional decimal comma and no
// group separator, so 1.001 is never read as 1001. Anything else fails as the conversion of a
// text that is no number does.
double numeroDoArquivo(const QString& texto)
{
    bool ok = false;
    const double v = regional::parsePlainNumber(texto, &ok);
    if (!ok)
        throw Value::notANumber(texto);
    return v;
}

// A stored position: a whole number, or 0 when it is not set or not whole.
int posicao(const Value& v)
{
    // The range is tested before the cast because converting a double outside int's range is
    // undefined. A stored 2.5 gives 0, which recusaLayout then refuses as a position below 1.
    if (!v.isNumber())
        return 0;
    const double d = v.toNumber();
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return 0;
    return int(d);
}

QString textoPosicao(const Value& v)
{
    return v.isNumber() ? regional::formatNumber(v.toNumber()) : Importacao::tr("(vazia)");
}

// The five supplier code mappings ("de para").
struct Mapeamento {
    // Table and column names are pasted into the SQL text by mapaQuery, so they must stay
    // constants of the program. The file's code is bound as a parameter.
    const char* tabela;
    const char* origem;
    const char* id;
    const char* mensagem; // the missing-mapping message, %1 the file's code
    bool codigoNumerico; // the code is read as a number first (a text that is not one is a conversion error)
};

// The order of the rows must follow the enum Mapa below, which is used as the index here and in
// the query and cache arrays.
const Mapeamento kMapeamentos[] = {
    {"karvo_pec.especie_gado_integra", "id_especie_gado_origem", "id_especie_gado",
     QT_TRANSLATE_NOOP(
         "karvo::rules::Importacao",
         "Atenção! É necessário Configurar o \"de para\" para o Gênero/Espécie %1 em Fornecedor Integração "),
     false},
    {"karvo_pec.tipificacao_gado_integra", "id_tipificacao_gado_origem", "id_tipificacao_gado",
     QT_TRANSLATE_NOOP("karvo::rules::Importacao",
                       "Atenção! É necessário Configurar o \"de para\" para o Destino %1 em Fornecedor Integração "),
     false},
    {"karvo_pec.tipificacao_carcaca_integra", "id_tipificacao_carcaca_origem", "id_tipificacao_carcaca",
     QT_TRANSLATE_NOOP(
         "karvo::rules::Importacao",
         "Atenção! É necessário Configurar o \"de para\" para a Tipificação Carcaça %1 em Fornecedor Integração "),
     true},
    {"karvo_pec.qualidade_carcaca_integra", "id_qualidade_carcaca_origem", "id_qualidade_carcaca",
     QT_TRANSLATE_NOOP("karvo::rules::Importacao",
                       "Atenção! É necessário Configurar o \"de para\" para a Qualidade %1 em Fornecedor Integração "),
     false},
    {"karvo_pec.idade_integra", "id_idade_origem", "id_idade",
     QT_TRANSLATE_NOOP("karvo::rules::Importacao",
                       "Atenção! É necessário Configurar o \"de para\" para a Idade %1 em Fornecedor Integração "),
     false},
};
// NumMapas is the number of mappings and sizes those arrays, so it must stay last.
enum Mapa { MapaEspecie, MapaDestino, MapaTipificacao, MapaQualidade, MapaIdade, NumMapas };

// A weighing of the run, kept in memory until everything has been read.
struct Pendente {
    // One entry stands for one animal, whatever the number of its lines in the file. The sequence
    // is what later lines are matched by.
    double sequencia = 0;
    // How many lines of the file carried this sequence; the preview shows it.
    int linhas = 0;
    // Stays 0 until importar has drawn the ids; a preview does not draw any.
    double idCarcacaPesagem = 0;
    double carcaca1 = 0, carcaca2 = 0;
    double peso1 = 0, peso2 = 0;
    double idEspecieGado = 0;
    // A single destination and a single quality are kept, and the import writes them to the
    // columns of both halves.
    double idTipificacaoGado = 0;
    double idTipificacaoCarcaca = 0;
    double idQualidadeCarcaca = 0;
    double idIdade = 0;
    // Kept as a Value so that a layout without a default address can carry a null through to the
    // insert.
    Value idEnderecoAlmoxarifado;
    // Found from the species and the weight of both halves, so it has to be worked out again when
    // half B's weight changes.
    double idClassificacaoPesagem = 0;
    QString descricaoClassificacao;
};

// Used both before the file is read and again under the lot's lock, so the operator reads the same
// words in either case.
QString mensagemLoteImportado()
{
    return Importacao::tr("Atenção! As pesagens deste lote já foram importadas. Para importar de novo, utilize "
                          "antes a opção Desfazer Importação.");
}

// A failure of a given line of the file (from 1), for the preview.
struct FalhaLinha {
    int linha;
    QString mensagem;
};

} // namespace

// ---- layout ----

Value LayoutImportacao::coluna(const QString& nome) const
{
    // Names are folded to lower case when stored and when looked up, so the case in which an
    // engine reports its columns does not matter. A column that is not there reads like one that
    // is null.
    const auto it = colunas.constFind(nome.toLower());
    return it == colunas.constEnd() ? Value::null() : it.value();
}

// The joins are outer ones so that a layout with unset defaults still gives its row, with null
// descriptions. The aliases keep the many DESCRICAO columns apart, because LerLayoutImportacao
// stores the values by column name.
QStringList sqlLayoutImportacao()
{
    return {
        QStringLiteral("SELECT IC.*, EG.DESCRICAO AS DESCRICAO_ESPECIE, TG.DESCRICAO AS DESCRICAO_DESTINO,"),
        QStringLiteral("       TC.DESCRICAO AS DESCRICAO_TIPIFICACAO, QC.DESCRICAO AS DESCRICAO_QUALIDADE,"),
        QStringLiteral("       ID.CODIGO_IDADE AS CODIGO_IDADE, ID.DESCRICAO AS DESCRICAO_IDADE,"),
        QStringLiteral("       EA.BUSCA AS CODIGO_ENDERECO, EA.DESCRICAO AS DESCRICAO_ENDERECO,"),
        QStringLiteral("       F.RAZAO_SOCIAL AS RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("       IR.CODIGO_IDADE AS CODIGO_IDADE_REBAIXA, IR.DESCRICAO AS DESCRICAO_IDADE_REBAIXA,"),
        QStringLiteral("       EF.DESCRICAO AS DESCRICAO_ESPECIE_FEMEA, EM.DESCRICAO AS DESCRICAO_ESPECIE_MACHO,"),
        QStringLiteral("       EFO.DESCRICAO AS DESCRICAO_FEMEA_ORIGEM, EMO.DESCRICAO AS DESCRICAO_MACHO_ORIGEM"),
        QStringLiteral("  FROM KARVO_PEC.IMPORTACAO_CARCACA IC"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = IC.ID_ESPECIE_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.TIPIFICACAO_GADO TG ON TG.ID_TIPIFICACAO_GADO = IC.ID_TIPIFICACAO_GADO_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.TIPIFICACAO_CARCACA TC"),
        QStringLiteral("         ON TC.ID_TIPIFICACAO_CARCACA = IC.ID_TIPIFICACAO_CARCACA_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_PEC.QUALIDADE_CARCACA QC ON QC.ID_QUALIDADE_CARCACA = IC.ID_QUALIDADE_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.IDADE ID ON ID.ID_IDADE = IC.ID_IDADE_PADRAO"),
        QStringLiteral(
            "  LEFT JOIN KARVO_MAT.ENDERECO_ALMOXARIFADO EA ON EA.ID_ENDERECO_ALMOXARIFADO = IC.ID_ENDERECO_PADRAO"),
        QStringLiteral("  LEFT JOIN KARVO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = IC.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.IDADE IR ON IR.ID_IDADE = IC.ID_IDADE"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EF ON EF.ID_ESPECIE_GADO = IC.ID_ESPECIE_FEMEA"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EM ON EM.ID_ESPECIE_GADO = IC.ID_ESPECIE_MACHO"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EFO ON EFO.ID_ESPECIE_GADO = IC.ID_ESPECIE_FEMEA_REC_IDADE"),
        QStringLiteral("  LEFT JOIN KARVO_PEC.ESPECIE_GADO EMO ON EMO.ID_ESPECIE_GADO = IC.ID_ESPECIE_MACHO_REC_IDADE"),
        QStringLiteral(" WHERE IC.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        // One row is the layout; the lowest key when a company has several, so it is always the same one.
        QStringLiteral(" ORDER BY IC.ID_IMPORTACAO_CARCACA"),
    };
}

// Reads the layout in two steps: the main row with its defaults and rules, then the list of
// fields. A company without a layout gets a result with nothing but its code filled in, and
// recusaLayout puts that into words.
LayoutImportacao LerLayoutImportacao(Database& db, double codigoEmpresa)
{
    LayoutImportacao l;
    l.codigoEmpresa = codigoEmpresa;
    Query q(db);
    q.setSql(sqlLayoutImportacao());
    q.bindNumber(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return l;
    // Copies the row the query stands on after opening, which is the one with the lowest key. The
    // whole row is kept by name, so coluna can also answer for the joined descriptions.
    for (int i = 0; i < q.fieldCount(); ++i)
        l.colunas.insert(q.field(i).name.toLower(), q.value(i));
    auto col = [&](const char* nome) { return l.coluna(QLatin1String(nome)); };
    l.encontrado = true;
    // The numeric settings below fall back to 0 when unset.
    l.idImportacaoCarcaca = numeroOu(col("id_importacao_carcaca"), 0);
    l.formatoArquivo = col("formato_arquivo").toText();
    l.validarQuantidadeCabecas = numeroOu(col("validar_quantidade_cabecas"), 0);
    // Defaults keep their null instead of becoming 0, because 0 would pass for a real code later
    // on. For the address, the null is what reaches the database.
    auto padrao = [&](const char* nome) {
        const Value v = col(nome);
        return v.isNumber() ? v : Value::null();
    };
    l.idEspeciePadrao = padrao("id_especie_padrao");
    l.idTipificacaoGadoPadrao = padrao("id_tipificacao_gado_padrao");
    l.idTipificacaoCarcacaPadrao = padrao("id_tipificacao_carcaca_padrao");
    l.idQualidadePadrao = padrao("id_qualidade_padrao");
    l.idIdadePadrao = padrao("id_idade_padrao");
    l.idEnderecoPadrao = padrao("id_endereco_padrao");
    l.codigoFornecedor = numeroOu(col("codigo_fornecedor"), 0);
    l.idadeMesesAbaixo = numeroOu(col("idade_meses_abaixo"), 0);
    l.idIdade = numeroOu(col("id_idade"), 0);
    l.femeaMesesAcima = numeroOu(col("femea_meses_acima"), 0);
    l.idEspecieFemeaRecIdade = numeroOu(col("id_especie_femea_rec_idade"), 0);
    l.idEspecieFemea = numeroOu(col("id_especie_femea"), 0);
    l.machoMesesAcima = numeroOu(col("macho_meses_acima"), 0);
    l.idEspecieMachoRecIdade = numeroOu(col("id_especie_macho_rec_idade"), 0);
    l.idEspecieMacho = numeroOu(col("id_especie_macho"), 0);
    q.close();

    // The fields belong to the layout's key, so this query can run only after the first one has
    // supplied it.
    Query c(db);
    c.setSql(QStringList{
        QStringLiteral(
            "SELECT ID_IMPORTACAO_CARCACA_CAMPOS, IMPORTAR, NOME_CAMPO, POSICAO_CSV, POSICAO_INICIAL, POSICAO_FINAL"),
        QStringLiteral("  FROM KARVO_PEC.IMPORTACAO_CARCACA_CAMPOS I"),
        QStringLiteral(" WHERE I.ID_IMPORTACAO_CARCACA = :ID_IMPORTACAO_CARCACA"),
        // Unset positions last on both engines (SQLite would put them first), as the suite's
        // server orders them.
        QStringLiteral(" ORDER BY CASE WHEN I.POSICAO_CSV IS NULL THEN 1 ELSE 0 END, I.POSICAO_CSV,"),
        QStringLiteral("          CASE WHEN I.POSICAO_INICIAL IS NULL THEN 1 ELSE 0 END, I.POSICAO_INICIAL,"),
        QStringLiteral("          I.ID_IMPORTACAO_CARCACA_CAMPOS"),
    });
    c.bindNumber(QStringLiteral("ID_IMPORTACAO_CARCACA"), l.idImportacaoCarcaca);
    c.open();
    for (c.first(); !c.eof(); c.next()) {
        CampoImportacao f;
        f.id = numeroOu(c.value(0), 0);
        const Value importar = c.value(1);
        // A field is imported only when the stored flag is exactly 1; a null or another number
        // leaves it out.
        f.importar = importar.isNumber() && importar.toNumber() == 1;
        f.nomeCampo = c.value(2).toText();
        f.posicaoCsv = c.value(3);
        f.posicaoInicial = c.value(4);
        f.posicaoFinal = c.value(5);
        // The largest position among the imported fields is what ler passes to the line
        // validation. With imported fields at CSV positions 2 and 5 it is 5, and a field at
        // position 9 that is not imported does not raise it.
        if (f.importar) {
            l.quantidadeMaximaCamposCsv = std::max(l.quantidadeMaximaCamposCsv, posicao(f.posicaoCsv));
            l.tamanhoMaximoLinhaBloco = std::max(l.tamanhoMaximoLinhaBloco, posicao(f.posicaoFinal));
        }
        // Fields that are not imported stay in the list as well, so each loop over it has to skip
        // them.
        l.campos.append(f);
    }
    return l;
}

// Returns the reason why the layout cannot read a file, or an empty text when it can. It does not
// throw, so a caller can also ask before starting a run; verificarInicio turns the text into an
// error.
QString recusaLayout(const LayoutImportacao& layout)
{
    if (!layout.encontrado)
        return Importacao::tr("Atenção! A empresa selecionada não tem layout de importação configurado. Configure-o "
                              "em Configurar Importação.");
    if (layout.semCampos())
        return Importacao::tr("Atenção! O layout de importação da empresa selecionada não tem campos configurados.");
    bool sequencia = false;
    for (const CampoImportacao& f : layout.campos) {
        // A wrong position in a field that is not imported does no harm, so such fields are not
        // checked.
        if (!f.importar)
            continue;
        if (f.nomeCampo == kSequenciaAbate)
            sequencia = true;
        if (layout.csv()) {
            // Positions count from 1. The 0 that posicao gives for an unset or fractional value
            // fails here too.
            if (posicao(f.posicaoCsv) < 1)
                return Importacao::tr("Atenção! Campo %1 com posição inválida no layout de importação: %2.")
                    .arg(f.nomeCampo, textoPosicao(f.posicaoCsv));
        } else {
            const int inicial = posicao(f.posicaoInicial);
            const int final = posicao(f.posicaoFinal);
            // Equal start and end positions pass, as for a field one character wide; an end before
            // the start is refused.
            if (inicial < 1 || final < 1 || final < inicial)
                return Importacao::tr("Atenção! Campo %1 com posições inválidas no layout de importação: inicial %2, "
                                      "final %3.")
                    .arg(f.nomeCampo, textoPosicao(f.posicaoInicial), textoPosicao(f.posicaoFinal));
        }
    }
    // The sequence is what joins the lines of one animal; without it every line would be one
    // animal.
    if (!sequencia)
        return Importacao::tr("Atenção! O layout de importação não importa o campo Sequência Abate, que identifica "
                              "as linhas de cada animal.");
    return {};
}

// ---- lot ----

std::optional<LoteImportacao> LerLoteImportacao(Database& db, double idLoteAbate, double codigoEmpresa)
{
    // The lot's own company and the company chosen for the import are kept side by side, since
    // they may differ. The tare comes from the chosen company's parameters. A lot that does not
    // exist gives an empty optional and not an error.
    const LoteAbate lote = lerLote(db, idLoteAbate);
    if (!lote.encontrado)
        return std::nullopt;
    LoteImportacao l;
    l.idLoteAbate = idLoteAbate;
    l.codigoEmpresa = codigoEmpresa;
    l.empresaDoLote = lote.codigoEmpresa;
    l.lote = lote.sequencia;
    l.data = lote.data;
    l.taraPesagemCarcaca = ParametrosEmpresa::ler(db, codigoEmpresa).taraPesagemCarcaca;
    return l;
}

// ---- the run ----

double PreviaImportacao::pesoTotal() const
{
    // Adds up the animals on each call, so the total follows the list if it changes.
    double total = 0;
    for (const AnimalPrevia& a : animais)
        total += a.pesoTotal();
    return total;
}

struct ImportacaoPesagem::Impl {
    // The database is held by reference and must outlive the run; layout and lot are copied, so
    // later changes to the caller's objects have no effect.
    Database& db;
    LayoutImportacao layout;
    LoteImportacao lote;

    // Statements kept for the run (each prepared once on the connection) and what they found.
    std::unique_ptr<Query> mapa[NumMapas];
    // Keyed by the code as written in the file. Codes without a mapping are not stored, because
    // they end in an error.
    QHash<QString, Value> cacheMapa[NumMapas];
    std::unique_ptr<Query> idadeFim, sexoEspecie;
    QHash<qint64, Value> cacheMesesFim; // MESES_FIM of an age class; null when the class is unknown
    QHash<qint64, QString> cacheSexo; // SEXO of a species; absent key = not read yet
    // Remembers species that were looked up and not found, so a missing one is queried once and
    // can be told from one not yet read.
    QHash<qint64, bool> especieExiste;
    server::Classificador classificador; // the company's classes, each species' read once per run
    std::optional<LoteAbate> saldo; // the lot's counts, read once per run
    QHash<QString, QString> descricoes; // preview: table + id -> description
    // The last date and lot texts found right: a file repeats them on every line, and reading a
    // date costs a time-zone lookup.
    QString dataConferida, loteConferido;

    Impl(Database& d, const LayoutImportacao& l, const LoteImportacao& lo)
        : db(d), layout(l), lote(lo), classificador(d, lo.codigoEmpresa)
    {
    }

    // Builds the statement of a mapping on first use and keeps it, so a long file prepares it
    // once. The path goes from the supplier, through its tax number, to the integration record and
    // that record's code table.
    Query& mapaQuery(int m)
    {
        if (!mapa[m]) {
            const Mapeamento& mp = kMapeamentos[m];
            auto q = std::make_unique<Query>(db);
            q->setSql(QStringList{
                QStringLiteral("select t.%1").arg(QLatin1String(mp.id)),
                QStringLiteral("  from karvo_pec.importacao_carcaca ic, karvo_mat.fornecedor f,"),
                QStringLiteral("       karvo_ven.fornecedor_integracao fi, %1 t").arg(QLatin1String(mp.tabela)),
                QStringLiteral(" where t.id_fornecedor_integracao = fi.id_fornecedor_integracao"),
                QStringLiteral("   and fi.cnpj = f.cgc"),
                QStringLiteral("   and f.codigo_fornecedor = ic.codigo_fornecedor"),
                QStringLiteral("   and t.%1 = :%1").arg(QLatin1String(mp.origem)),
                QStringLiteral("   and f.codigo_fornecedor = :codigo_fornecedor"),
            });
            mapa[m] = std::move(q);
        }
        return *mapa[m];
    }

    // Translates a supplier's code into the house's own id, or throws the message asking for the
    // mapping to be configured. The cache is tried first, so a code repeated on a thousand lines
    // costs one query.
    Value buscarMapeamento(int m, const Value& codigo)
    {
        const Mapeamento& mp = kMapeamentos[m];
        const QString texto = codigo.toText();
        const auto achado = cacheMapa[m].constFind(texto);
        if (achado != cacheMapa[m].constEnd())
            return achado.value();
        // The suppliers' codes are numbers: the file's text is read as one (blanks around it, as
        // a fixed-width field carries them, do not count), so 7 and 007 are the same code on
        // both engines. A text that is no number has no mapping.
        bool numero = false;
        const double valor = regional::parsePlainNumber(texto, &numero);
        // For the carcass typification a text that is not a number is a conversion error; for the
        // other four mappings it ends in the missing-mapping message below.
        if (!numero && mp.codigoNumerico)
            throw Value::notANumber(texto);
        Value id = Value::null();
        bool encontrado = false;
        if (numero) {
            Query& q = mapaQuery(m);
            // The parameter bears the name of the origin column, since mapaQuery puts the same
            // text on both sides of the comparison.
            q.bindNumber(QString::fromLatin1(mp.origem), valor);
            q.bindNumber(QStringLiteral("codigo_fornecedor"), layout.codigoFornecedor);
            q.open();
            // A mapping row counts as found even when its id is null; the two cases are kept apart
            // by the flag.
            if (!q.isEmpty()) {
                encontrado = true;
                id = q.value(0);
            }
            // Closed before a possible throw, so the kept statement can be bound and opened again
            // for the next code.
            q.close();
        }
        if (!encontrado)
            throw Error(Importacao::tr(mp.mensagem).arg(texto));
        // Stored under the raw text, so 7 and 007 take two entries that hold the same id.
        cacheMapa[m].insert(texto, id);
        return id;
    }

    // The upper age in months of an age class. An unknown class and one without a number are both
    // cached as null, which spares a second query and tells the reclassifications to leave the
    // animal as it is.
    Value mesesFim(qint64 idIdade)
    {
        const auto it = cacheMesesFim.constFind(idIdade);
        if (it != cacheMesesFim.constEnd())
            return it.value();
        if (!idadeFim) {
            idadeFim = std::make_unique<Query>(db);
            idadeFim->setSql(
                QStringLiteral("select i.meses_fim from karvo_pec.idade i where i.id_idade = :p_id_idade"));
        }
        idadeFim->bindNumber(QStringLiteral("p_id_idade"), double(idIdade));
        idadeFim->open();
        const Value v = idadeFim->isEmpty() ? Value::null() : idadeFim->value(0);
        idadeFim->close();
        cacheMesesFim.insert(idIdade, v.isNumber() ? v : Value::null());
        return cacheMesesFim.value(idIdade);
    }

    // SEXO of a species; nullopt when the species does not exist.
    std::optional<QString> sexo(qint64 idEspecie)
    {
        // Existence is the key that decides whether to query, because a missing species leaves no
        // entry in the cache of sexes.
        if (!especieExiste.contains(idEspecie)) {
            if (!sexoEspecie) {
                sexoEspecie = std::make_unique<Query>(db);
                sexoEspecie->setSql(QStringLiteral(
                    "select e.sexo from karvo_pec.especie_gado e where e.id_especie_gado = :id_especie_gado"));
            }
            sexoEspecie->bindNumber(QStringLiteral("id_especie_gado"), double(idEspecie));
            sexoEspecie->open();
            especieExiste.insert(idEspecie, !sexoEspecie->isEmpty());
            if (!sexoEspecie->isEmpty())
                cacheSexo.insert(idEspecie, sexoEspecie->value(0).toText());
            sexoEspecie->close();
        }
        if (!especieExiste.value(idEspecie))
            return std::nullopt;
        return cacheSexo.value(idEspecie);
    }

    // The counts are read on first need and kept, as the balance is checked for each new animal.
    // The reference stays good until saldo is reset, which importar and previa do at their start.
    const LoteAbate& saldoDoLote()
    {
        if (!saldo)
            saldo = lerLote(db, lote.idLoteAbate);
        return *saldo;
    }

    // Takes the counts as an argument so that one test serves both the cached figures during
    // reading and the locked row during writing.
    static void verificarSaldo(int animais, const LoteAbate& s)
    {
        const QString recusa = recusaSaldo(s, animais);
        if (!recusa.isEmpty())
            throw Error(recusa);
    }

    // The number of animals must match the lot's head count exactly; fewer is refused just as more
    // is. It can be judged only when the whole file has been read.
    static void verificarQuantidade(int animais, double cabecas)
    {
        if (animais == cabecas)
            return;
        throw Error(Importacao::tr("Operação não permitida! Quantidade de animais Importada(%1) é diferente da "
                                   "quantidade do Lote (%2)")
                        .arg(regional::formatNumber(animais), regional::formatNumber(cabecas)));
    }

    // Before reading anything: the layout can read a file and the lot can take it.
    void verificarInicio()
    {
        // The layout is tested first because that needs no query. The lot follows: it must exist
        // as open and must not hold imported weighings.
        const QString recusa = recusaLayout(layout);
        if (!recusa.isEmpty())
            throw Error(recusa);
        const LoteAbate& s = saldoDoLote();
        if (!s.aberto())
            throw Error(LoteEncerrado::mensagem());
        // A lot whose imported weighings were all deleted imports again.
        if (s.desfazImportacao())
            throw Error(mensagemLoteImportado());
    }

    // Classifies by the sum of the two halves, so 120.5 and 118.3 are looked up as 238.8 kg. The
    // species must already be the reclassified one. A weight outside the species' classes stops
    // the reading.
    void classificarPendente(Pendente& p)
    {
        const std::optional<server::ClassePesagem> c = classificador.classificar(p.idEspecieGado, p.peso1 + p.peso2);
        if (!c)
            throw Error(server::mensagemSemClassificacao());
        p.idClassificacaoPesagem = c->id;
        p.descricaoClassificacao = c->descricao;
    }

    QString descricao(const QString& tabela, const QString& chave, double id)
    {
        // The id is written with 17 significant digits, enough to tell any two doubles apart, and
        // the table's name keeps equal ids of different tables from sharing a description.
        const QString k = tabela + QChar(u'|') + QString::number(id, 'g', 17);
        const auto it = descricoes.constFind(k);
        if (it != descricoes.constEnd())
            return it.value();
        // The result is cached whatever it is, so an id without a description is not looked up
        // again for the next animal.
        const QString d
            = session::BuscaValor(db, tabela, QStringLiteral("DESCRICAO"), chave, QString(), Value(id)).toText();
        descricoes.insert(k, d);
        return d;
    }

    // Reads every line into the pending weighings. `linhaAtual` follows the line being read, so a
    // failure can be placed.
    void ler(ImportacaoPesagem& self, const QStringList& linhas, ProgressoImportacao* progresso,
             QVector<Pendente>& pendentes, int& linhaAtual);
};

ImportacaoPesagem::ImportacaoPesagem(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote)
    : d(std::make_unique<Impl>(db, layout, lote))
{
}

// Defined here and not in the header because the unique pointer can delete Impl only where that
// type is complete.
ImportacaoPesagem::~ImportacaoPesagem() = default;

// This and the four lookups after it differ only in the mapping they name; the cache, the query
// and the errors are those of buscarMapeamento.
Value ImportacaoPesagem::BuscarEspecieIntegracao(const Value& codigo)
{
    return d->buscarMapeamento(MapaEspecie, codigo);
}

Value ImportacaoPesagem::BuscarDestinoIntegracao(const Value& codigo)
{
    return d->buscarMapeamento(MapaDestino, codigo);
}

Value ImportacaoPesagem::BuscarTipificacaoIntegracao(const Value& codigo)
{
    return d->buscarMapeamento(MapaTipificacao, codigo);
}

Value ImportacaoPesagem::BuscarQualidadeIntegracao(const Value& codigo)
{
    return d->buscarMapeamento(MapaQualidade, codigo);
}

Value ImportacaoPesagem::BuscarIdadeIntegracao(const Value& codigo)
{
    return d->buscarMapeamento(MapaIdade, codigo);
}

// Fills the record from one line: first the layout's defaults, then the imported fields over them.
// The caller passes the same record for line after line, so the six ids must be set back here or a
// value could leak from the line before. The texts are not reset; the imported ones are
// overwritten on each line.
void ImportacaoPesagem::LerLinhaPesagem(const QString& linha, TCarcacaPesagem& r)
{
    const LayoutImportacao& l = d->layout;
    r.id_especie_gado = l.idEspeciePadrao;
    r.id_tipificacao_gado = l.idTipificacaoGadoPadrao;
    r.id_tipificacao_carcaca = l.idTipificacaoCarcacaPadrao;
    r.id_qualidade_carcaca = l.idQualidadePadrao;
    r.id_idade = l.idIdadePadrao;
    r.id_endereco_almoxarifado = l.idEnderecoPadrao;
    for (const CampoImportacao& f : l.campos) {
        if (!f.importar)
            continue;
        // Both forms of file give a plain text here, so the branches below need not know how the
        // line was cut.
        const QString texto = l.csv() ? ExtrairCampoCSV(linha, posicao(f.posicaoCsv))
                                      : ExtrairCampoFixo(linha, posicao(f.posicaoInicial), posicao(f.posicaoFinal));
        // The try surrounds a single field so that the error can name it; the original reason is
        // kept after the name.
        try {
            const QString& nome = f.nomeCampo;
            if (nome == kSequenciaAbate) {
                r.sequencia_abate = texto;
            } else if (nome == kGenero) {
                // An imported code replaces the default completely. When the code has no mapping
                // the line fails; it does not fall back to the default.
                r.id_especie_gado = BuscarEspecieIntegracao(texto);
            } else if (nome == kDestino) {
                r.id_tipificacao_gado = BuscarDestinoIntegracao(texto);
            } else if (nome == kTipificacao) {
                r.id_tipificacao_carcaca = BuscarTipificacaoIntegracao(texto);
            } else if (nome == kQualidade) {
                r.id_qualidade_carcaca = BuscarQualidadeIntegracao(texto);
            } else if (nome == kIdade) {
                r.id_idade = BuscarIdadeIntegracao(texto);
            } else if (nome == kPeso1) {
                // A decimal point is accepted as well as a comma: 123.45 becomes 123,45. The text
                // is turned into a number later, in ler.
                r.peso1 = QString(texto).replace(QChar(u'.'), QChar(u','));
            } else if (nome == kPeso2) {
                r.peso2 = QString(texto).replace(QChar(u'.'), QChar(u','));
            } else if (nome == kDataAbate) {
                r.data_abate = texto;
                // A text equal to the last one that passed needs no second check. The lot is fixed
                // for the object, so what was right once stays right, also in a later run.
                if (texto == d->dataConferida)
                    continue;
                if (texto.trimmed().isEmpty())
                    throw Error(Importacao::tr("Atenção! Data de Abate não localizada no arquivo, verifique as "
                                               "configurações de importação"));
                const QDateTime data = Value(texto).toDateTime();
                // The comparison takes in the time of day as well as the date, so a time in either
                // value counts.
                if (data != d->lote.data)
                    throw Error(Importacao::tr("Atenção! Data Abate Importada %1 é diferente da Data de Abate do "
                                               "Lote selecioando %2")
                                    .arg(texto, regional::formatDateTime(d->lote.data)));
                // Remembered only after the comparison has passed; setting it earlier would let a
                // wrong date through on the next line.
                d->dataConferida = texto;
            } else if (nome == kLoteAbate) {
                r.lote_abate = texto;
                if (texto == d->loteConferido)
                    continue;
                if (texto.trimmed().isEmpty())
                    throw Error(Importacao::tr("Atenção! Lote de Abate não localizada no arquivo, verifique as "
                                               "configurações de importação"));
                const double numero = numeroDoArquivo(texto);
                // A lot without a number is compared as 0.
                const double lote = d->lote.lote.isNumber() ? d->lote.lote.toNumber() : 0;
                if (numero != lote)
                    throw Error(Importacao::tr("Atenção! O número do lote importado %1 é diferente do Lote "
                                               "selecioando %2")
                                    .arg(regional::formatNumber(numero), d->lote.lote.toText()));
                // Held as text, so 12 and 012 are each converted when they alternate, with the
                // same outcome.
                d->loteConferido = texto;
            } else if (nome == kAnimalSelecionado) {
                // Kept as read; ler treats the animal as selected only when the text is exactly X.
                r.registro_selecionado_reclassificacao_idade = texto;
            }
        } catch (const Error& e) {
            // The field's name is the layout's own (as stored); the reason follows on its own line.
            throw Error(Importacao::tr("Atenção! Campo %1 inválido").arg(f.nomeCampo) + QChar(u'\r') + e.message());
        }
    }
}

// Moves a selected animal to the target age class when its own class ends at or below the limit.
// With a limit of 30 months, a class ending at 24 or 30 moves and one ending at 36 stays. A class
// without an upper age stays too.
double ImportacaoPesagem::ReclassificarIdade(double idade, double idadeDestino, bool selecionado, double meses)
{
    if (!selecionado)
        return idade;
    const Value fim = d->mesesFim(qint64(idade));
    // The limit loses its fraction first, so 30.9 months acts as 30.
    if (fim.isNumber() && fim.toNumber() <= double(qint64(meses)))
        return idadeDestino;
    return idade;
}

// Moves an animal to another species when its age class ends above the limit for its sex. With a
// limit of 36, a class ending at 36 stays and one ending at 48 moves, so the boundary falls on the
// other side from ReclassificarIdade.
double ImportacaoPesagem::ReclassificarEspecie(double especie, double idade, double mesesFemea, double mesesMacho,
                                               double especieFemea, double especieMacho)
{
    const LayoutImportacao& l = d->layout;
    // Only the two species named in the layout take part; the rest return before any query is
    // made.
    if (especie != l.idEspecieFemeaRecIdade && especie != l.idEspecieMachoRecIdade)
        return especie;
    const std::optional<QString> sexo = d->sexo(qint64(especie));
    if (!sexo)
        return especie;
    // The sex is that stored with the species and not the one implied by which setting matched. A
    // value other than F takes the male limit and the male target.
    const bool femea = *sexo == QLatin1String("F");
    const double limite = femea ? mesesFemea : mesesMacho;
    const Value fim = d->mesesFim(qint64(idade));
    // Written so that an unknown upper age leaves the species unchanged.
    if (!fim.isNumber() || !(fim.toNumber() > double(qint64(limite))))
        return especie;
    return femea ? especieFemea : especieMacho;
}

// For the run's own lot the cached counts are used, which keeps the check cheap when it is made
// once per animal. Another lot is read from the database on each call.
void ImportacaoPesagem::VerificarSaldoLote(int animais, double idLoteAbate)
{
    if (idLoteAbate == d->lote.idLoteAbate)
        Impl::verificarSaldo(animais, d->saldoDoLote());
    else
        Impl::verificarSaldo(animais, lerLote(d->db, idLoteAbate));
}

void ImportacaoPesagem::VerificarQuantidadeImportada(int animais, double idLoteAbate)
{
    const double cabecas
        = idLoteAbate == d->lote.idLoteAbate ? d->saldoDoLote().cabecas : lerLote(d->db, idLoteAbate).cabecas;
    Impl::verificarQuantidade(animais, cabecas);
}

// Reads the lines in file order and joins those of one animal. It throws at the first failure,
// leaving the animals gathered so far in pendentes and the failing line in linhaAtual, which is
// how the preview can show both.
void ImportacaoPesagem::Impl::ler(ImportacaoPesagem& self, const QStringList& linhas, ProgressoImportacao* progresso,
                                  QVector<Pendente>& pendentes, int& linhaAtual)
{
    pendentes.clear();
    // Leads from a sequence to a place in pendentes. An index is kept and not a pointer, because
    // the vector moves its elements as it grows.
    QHash<double, int> porSequencia;
    TCarcacaPesagem r;
    double contador = 0;
    const int total = int(linhas.size());
    for (int i = 0; i < total; ++i) {
        // Counted from 1, with blank lines included, so it matches what a text editor shows.
        linhaAtual = i + 1;
        const QString& linha = linhas.at(i);
        if (!linhaEmBranco(linha)) {
            if (layout.csv())
                ValidarLinhaCSV(linha, layout.quantidadeMaximaCamposCsv);
            else
                ValidarLinhaFixa(linha, layout.tamanhoMaximoLinhaBloco);
            self.LerLinhaPesagem(linha, r);
            // Lines of one animal are found by their sequence as a number: 12 and 012 are one.
            const double sequencia = numeroDoArquivo(r.sequencia_abate.toText());
            const auto achado = porSequencia.constFind(sequencia);
            // The sequence is known already, so this line brings half B. The weight is taken from
            // its Peso 1 field: lines with 120,5 and 118,3 for sequence 12 give one animal with
            // halves of 120.5 and 118.3. Nothing else of the line is kept, yet it has been read in
            // full, so a bad code or date in it still stops the run.
            if (achado != porSequencia.constEnd()) {
                Pendente& p = pendentes[achado.value()];
                const double peso2 = server::arredondarPeso(r.peso1.toNumber());
                const QString recusa = server::recusaPesoBanda(peso2, QStringLiteral("B"));
                if (!recusa.isEmpty())
                    throw Error(recusa);
                p.peso2 = peso2;
                ++p.linhas;
                // The class found with the first line rested on another total weight and may no
                // longer hold.
                classificarPendente(p);
            } else {
                // Counts the animal about to be added, so the file is refused at the first animal
                // beyond the balance and the error falls on its line.
                self.VerificarSaldoLote(int(pendentes.size()) + 1, lote.idLoteAbate);
                Pendente p;
                p.sequencia = sequencia;
                p.linhas = 1;
                // The age must be settled before the species, because ReclassificarEspecie judges
                // by the class that results here.
                p.idIdade = self.ReclassificarIdade(double(r.id_idade.toInteger()), layout.idIdade,
                                                    r.registro_selecionado_reclassificacao_idade == QLatin1String("X"),
                                                    layout.idadeMesesAbaixo);
                p.idEspecieGado = self.ReclassificarEspecie(double(r.id_especie_gado.toInteger()), p.idIdade,
                                                            layout.femeaMesesAcima, layout.machoMesesAcima,
                                                            layout.idEspecieFemea, layout.idEspecieMacho);
                p.idTipificacaoGado = r.id_tipificacao_gado.toNumber();
                // Weights are kept with two decimals, as everywhere else a weight is written.
                p.peso1 = server::arredondarPeso(r.peso1.toNumber());
                // Half B's weight may come from the same line when the layout imports Peso 2;
                // otherwise the record's initial value is used until a second line arrives.
                p.peso2 = server::arredondarPeso(r.peso2.toNumber());
                for (const QString& recusa : {server::recusaPesoBanda(p.peso1, QStringLiteral("A")),
                                              server::recusaPesoBanda(p.peso2, QStringLiteral("B"))})
                    if (!recusa.isEmpty())
                        throw Error(recusa);
                classificarPendente(p);
                // Half numbers run through the file in order of first appearance: the first animal
                // gets 1 and 2, the third 5 and 6.
                p.carcaca1 = ++contador;
                p.carcaca2 = ++contador;
                p.idQualidadeCarcaca = r.id_qualidade_carcaca.toNumber();
                p.idTipificacaoCarcaca = r.id_tipificacao_carcaca.toNumber();
                p.idEnderecoAlmoxarifado = r.id_endereco_almoxarifado;
                // The size before the append is the index the new animal will have, so these two
                // lines must keep their order.
                porSequencia.insert(sequencia, int(pendentes.size()));
                // Added only once its checks have passed, so a failing first line leaves no
                // half-built animal behind.
                pendentes.append(p);
            }
        }
        if (progresso)
            progresso->linhaLida(i + 1, total);
    }
    // From here a failure belongs to the file as a whole, and 0 says that no single line is to
    // blame.
    linhaAtual = 0;
    // Without animals the id 0 is handed over in place of the run's lot, so an empty file is not
    // measured against that lot's head count.
    if (layout.validarQuantidadeCabecas == 1)
        self.VerificarQuantidadeImportada(int(pendentes.size()), pendentes.isEmpty() ? 0 : lote.idLoteAbate);
}

// Reads and checks the whole file before writing anything, so errors in the file surface without a
// lock being held. A failure at any point is thrown to the caller, and a result comes back only
// after the commit or for a file without animals.
ResultadoImportacao ImportacaoPesagem::importar(const QStringList& linhas, ProgressoImportacao* progresso)
{
    // An object may be used for a preview first; the counts from then could be out of date.
    d->saldo.reset();
    d->verificarInicio();
    int linhaAtual = 0;
    QVector<Pendente> pendentes;
    d->ler(*this, linhas, progresso, pendentes, linhaAtual);

    ResultadoImportacao resultado;
    if (pendentes.isEmpty())
        return resultado; // nothing to write, and no lot to mark

    // Ids are drawn before the transaction, as sequence values are: a run that fails spends them.
    const QVector<double> ids = server::nextvals(d->db, kSequenciaPesagem, int(pendentes.size()));
    // The ids follow the order of the animals in the file.
    for (int i = 0; i < pendentes.size(); ++i)
        pendentes[i].idCarcacaPesagem = ids.at(i);
    const QString terminal = session::NomeEstacao();
    // A company without a tare writes 0.
    const double tara = numeroOu(d->lote.taraPesagemCarcaca, 0);
    const int total = int(pendentes.size());

    Transaction tx(d->db);
    server::marcarEscritaEmBloco(d->db); // a hundred weighings per statement follow
    // Another workstation may have closed the lot, imported into it, or weighed animals of it
    // since the file was read: under the lot's lock the checks are made again on what is stored.
    const LoteAbate agora = travarLote(d->db, d->lote.idLoteAbate);
    // These tests use the row just read under the lock, not the cached counts. They come before
    // the first insert, so a refusal leaves nothing to undo.
    if (!agora.aberto())
        throw Error(LoteEncerrado::mensagem());
    if (agora.desfazImportacao())
        throw Error(mensagemLoteImportado());
    // One check with the full number is enough here, where the reading had to check animal by
    // animal.
    Impl::verificarSaldo(total, agora);
    if (d->layout.validarQuantidadeCabecas == 1)
        Impl::verificarQuantidade(total, agora.cabecas);

    // Rows go in blocks of one statement each: a round trip per block instead of per row, which
    // is what a server database charges for. The database still sees one row after another.
    const auto insercao = [&](int linhas) {
        // Makes a statement for a given number of rows. The first list holds what varies per
        // animal and the second what the whole import shares, which is set once and stays valid
        // when the statement is used for another block.
        auto ins = std::make_unique<server::RowInsert>(
            d->db, QStringLiteral("KARVO_PEC.CARCACA_PESAGEM"),
            QStringList{QStringLiteral("ID_CARCACA_PESAGEM"), QStringLiteral("ID_CLASSIFICACAO_PESAGEM"),
                        QStringLiteral("CARCACA1"), QStringLiteral("CARCACA2"), QStringLiteral("PESO1"),
                        QStringLiteral("PESO2"), QStringLiteral("ID_QUALIDADE_CARCACA"),
                        QStringLiteral("ID_QUALIDADE_CARCACA_B"), QStringLiteral("ID_TIPIFICACAO_GADO"),
                        QStringLiteral("ID_TIPIFICACAO_GADO_B"), QStringLiteral("ID_ESPECIE_GADO"),
                        QStringLiteral("ID_TIPIFICACAO_CARCACA"), QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                        QStringLiteral("ID_ENDERECO_ALMOXARIFADO_B"), QStringLiteral("ID_IDADE")},
            QStringList{QStringLiteral("ID_LOTE_ABATE"), QStringLiteral("ORIGEM"), QStringLiteral("MODIFICADO"),
                        QStringLiteral("TARA"), QStringLiteral("ID_OCORRENCIA_ABATE"), QStringLiteral("NOME_TERMINAL")},
            linhas);
        ins->setCommon(QStringLiteral("ID_LOTE_ABATE"), d->lote.idLoteAbate);
        ins->setCommon(QStringLiteral("ORIGEM"), QStringLiteral("M"));
        ins->setCommon(QStringLiteral("MODIFICADO"), 0.0);
        ins->setCommon(QStringLiteral("TARA"), tara);
        ins->setCommon(QStringLiteral("ID_OCORRENCIA_ABATE"), Value::null());
        ins->setCommon(QStringLiteral("NOME_TERMINAL"), terminal);
        return ins;
    };
    constexpr int kLinhasPorBloco = 100;
    std::unique_ptr<server::RowInsert> bloco;
    for (int inicio = 0; inicio < total; inicio += kLinhasPorBloco) {
        const int linhas = std::min(kLinhasPorBloco, total - inicio);
        // The statement is built again only when the number of rows changes: 250 animals go as
        // 100, 100 and 50, using two statements.
        if (!bloco || bloco->rows() != linhas)
            bloco = insercao(linhas);
        server::RowInsert& ins = *bloco;
        for (int k = 0; k < linhas; ++k) {
            const Pendente& p = pendentes.at(inicio + k);
            // One animal's two halves share its quality, destination and address (none when the
            // layout names no default address: never an address 0).
            const Value valores[] = {p.idCarcacaPesagem,
                                     p.idClassificacaoPesagem,
                                     p.carcaca1,
                                     p.carcaca2,
                                     p.peso1,
                                     p.peso2,
                                     p.idQualidadeCarcaca,
                                     p.idQualidadeCarcaca,
                                     p.idTipificacaoGado,
                                     p.idTipificacaoGado,
                                     p.idEspecieGado,
                                     p.idTipificacaoCarcaca,
                                     p.idEnderecoAlmoxarifado,
                                     p.idEnderecoAlmoxarifado,
                                     p.idIdade};
            // The names stand in the same order as the values above, since they are paired by
            // index. A new column has to go into both arrays and into the list in insercao.
            static const char* const colunas[] = {"ID_CARCACA_PESAGEM",
                                                  "ID_CLASSIFICACAO_PESAGEM",
                                                  "CARCACA1",
                                                  "CARCACA2",
                                                  "PESO1",
                                                  "PESO2",
                                                  "ID_QUALIDADE_CARCACA",
                                                  "ID_QUALIDADE_CARCACA_B",
                                                  "ID_TIPIFICACAO_GADO",
                                                  "ID_TIPIFICACAO_GADO_B",
                                                  "ID_ESPECIE_GADO",
                                                  "ID_TIPIFICACAO_CARCACA",
                                                  "ID_ENDERECO_ALMOXARIFADO",
                                                  "ID_ENDERECO_ALMOXARIFADO_B",
                                                  "ID_IDADE"};
            // Of these values only the address can be other than a number; it then goes in as a
            // null.
            for (int c = 0; c < int(std::size(colunas)); ++c)
                ins.set(k, QLatin1String(colunas[c]), valores[c].isNumber() ? valores[c] : Value::null());
        }
        ins.exec();
        // Reported after the block has been executed but before the commit, so the progress shown
        // can run ahead of what is finally stored.
        for (int k = 0; k < linhas; ++k) {
            const Pendente& p = pendentes.at(inicio + k);
            resultado.pesoTotal += p.peso1 + p.peso2;
            if (progresso)
                progresso->pesagemGravada(inicio + k + 1, total);
        }
    }
    // The mark is set in the same transaction as the rows, so a lot cannot be left with one and
    // not the other. It is part of what later imports are refused by.
    Query marca(d->db);
    marca.setSql(
        QStringLiteral("update karvo_pec.lote_abate set pesagens_importadas = 1 where id_lote_abate = :id_lote_abate"));
    marca.bindNumber(QStringLiteral("id_lote_abate"), d->lote.idLoteAbate);
    marca.execSql();
    tx.commit();
    // The cached counts were read before these weighings existed, so a later call must read them
    // again.
    d->saldo.reset();

    resultado.animais = total;
    resultado.cabecas = total;
    return resultado;
}

// Runs the same checks and the same reading as importar but writes nothing. A failure becomes a
// message in the result together with its line, so the caller gets the animals read up to that
// point and not an exception.
PreviaImportacao ImportacaoPesagem::previa(const QStringList& linhas, ProgressoImportacao* progresso)
{
    PreviaImportacao previa;
    previa.linhas = int(linhas.size());
    d->saldo.reset();
    int linhaAtual = 0;
    QVector<Pendente> pendentes;
    try {
        // The lot's counts are taken before the checks so that they appear even when the lot or
        // the layout is refused.
        const LoteAbate& s = d->saldoDoLote();
        previa.cabecas = s.cabecas;
        previa.pesadas = s.pesadas;
        d->verificarInicio();
        d->ler(*this, linhas, progresso, pendentes, linhaAtual);
    } catch (const Error& e) {
        previa.mensagem = e.message();
        // Zero when the failure came before the first line or after the last one.
        previa.linhaFalha = linhaAtual;
    }
    // What was read before a failure is still shown; it is what the operator can check first.
    for (const Pendente& p : std::as_const(pendentes)) {
        // The figures are those the import would write, with the species and age already
        // reclassified.
        AnimalPrevia a;
        a.sequenciaAbate = p.sequencia;
        a.linhas = p.linhas;
        a.carcaca1 = p.carcaca1;
        a.carcaca2 = p.carcaca2;
        a.peso1 = p.peso1;
        a.peso2 = p.peso2;
        a.idEspecieGado = p.idEspecieGado;
        a.idTipificacaoGado = p.idTipificacaoGado;
        a.idTipificacaoCarcaca = p.idTipificacaoCarcaca;
        a.idQualidadeCarcaca = p.idQualidadeCarcaca;
        a.idIdade = p.idIdade;
        a.idClassificacaoPesagem = p.idClassificacaoPesagem;
        a.descricaoClassificacao = p.descricaoClassificacao;
        a.idEnderecoAlmoxarifado = p.idEnderecoAlmoxarifado;
        // Descriptions are looked up after the reading, outside the try, so an error here reaches
        // the caller. The cache keeps the cost to one query per distinct id.
        a.descricaoEspecie = d->descricao(QStringLiteral("KARVO_PEC.ESPECIE_GADO"), QStringLiteral("ID_ESPECIE_GADO"),
                                          p.idEspecieGado);
        a.descricaoDestino = d->descricao(QStringLiteral("KARVO_PEC.TIPIFICACAO_GADO"),
                                          QStringLiteral("ID_TIPIFICACAO_GADO"), p.idTipificacaoGado);
        a.descricaoIdade = d->descricao(QStringLiteral("KARVO_PEC.IDADE"), QStringLiteral("ID_IDADE"), p.idIdade);
        previa.animais.append(a);
    }
    return previa;
}

// The file is read before the run is set up, so one that cannot be read fails before the import
// queries anything.
ResultadoImportacao importarArquivo(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote,
                                    const QString& caminho, ProgressoImportacao* progresso)
{
    const QStringList linhas = LerArquivoPesagem(caminho);
    ImportacaoPesagem run(db, layout, lote);
    return run.importar(linhas, progresso);
}

PreviaImportacao previaArquivo(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote,
                               const QString& caminho, ProgressoImportacao* progresso)
{
    QStringList linhas;
    // A file that cannot be read is reported like any other refusal, as a preview with a message
    // and no animals. The lot's counts are not filled in then, because no run was started.
    try {
        linhas = LerArquivoPesagem(caminho);
    } catch (const Error& e) {
        PreviaImportacao previa;
        previa.mensagem = e.message();
        return previa;
    }
    ImportacaoPesagem run(db, layout, lote);
    return run.previa(linhas, progresso);
}

} // namespace karvo::rules
