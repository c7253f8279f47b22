#pragma once
// Import of a weighing file into a slaughter lot, without a window: the company's import layout,
// the parsed line, the supplier code mapping, the two reclassifications, the head-count checks,
// and the run that reads every line first and then writes all weighings and the lot's imported
// mark in one transaction. The import dialog and the command line both run it; the preview runs
// the same reading and checks and writes nothing.

#include "db/database.h"
#include "db/value.h"
#include "rules/importacao_arquivo.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

namespace karvo::rules {

// ---- Layout ----

// One field row of the layout, as stored (positions null when not set).
struct CampoImportacao {
    double id = 0;
    bool importar = false; // IMPORTAR = 1
    QString nomeCampo; // one of the catalogue's names ("Sequência Abate", "Peso 1", ...)
    Value posicaoCsv;
    Value posicaoInicial;
    Value posicaoFinal;
};

// The company's import layout: the header row and its field rows, read once.
struct LayoutImportacao {
    bool encontrado = false; // false: the company has no layout row
    double idImportacaoCarcaca = 0;
    double codigoEmpresa = 0;
    QString formatoArquivo; // "C" = delimited; any other value = fixed positions
    bool csv() const { return formatoArquivo == QLatin1String("C"); }

    double validarQuantidadeCabecas = 0;
    // Defaults for a field the file does not carry; null when the layout sets none.
    Value idEspeciePadrao, idTipificacaoGadoPadrao, idTipificacaoCarcacaPadrao, idQualidadePadrao, idIdadePadrao,
        idEnderecoPadrao;
    double codigoFornecedor = 0;
    // Reclassification rules (a null column reads as 0).
    double idadeMesesAbaixo = 0, idIdade = 0;
    double femeaMesesAcima = 0, idEspecieFemeaRecIdade = 0, idEspecieFemea = 0;
    double machoMesesAcima = 0, idEspecieMachoRecIdade = 0, idEspecieMacho = 0;

    // In the order posicao_csv, posicao_inicial, id_importacao_carcaca_campos.
    QVector<CampoImportacao> campos;
    // Largest POSICAO_CSV and POSICAO_FINAL of the imported rows (0 when none is imported).
    int quantidadeMaximaCamposCsv = 0;
    int tamanhoMaximoLinhaBloco = 0;
    bool semCampos() const { return campos.isEmpty(); }

    // Every column of the header row plus the descriptions of its codes (descricao_especie,
    // descricao_destino, descricao_tipificacao, descricao_qualidade, codigo_idade,
    // descricao_idade, codigo_endereco, descricao_endereco, razao_social_fornecedor, ...), by
    // name in any letter case; null when absent.
    QHash<QString, Value> colunas;
    Value coluna(const QString& nome) const;
};

// The company's layout row with the descriptions of its codes, parameter :CODIGO_EMPRESA. A company
// with several rows has the one with the lowest id first: the run reads that one, and the layout
// screen edits it.
QStringList sqlLayoutImportacao();
// The layout of a company (encontrado = false when it has none; no field rows is semCampos()).
LayoutImportacao LerLayoutImportacao(Database& db, double codigoEmpresa);
// Why a layout cannot read a file: no layout, no field rows, no imported "Sequência Abate", or a
// field whose positions are missing, zero, negative or reversed (the message names the field).
// Empty when it can.
QString recusaLayout(const LayoutImportacao& layout);

// ---- Lot ----

// The lot the file goes into, with the company whose layout, classes and tare the run uses.
struct LoteImportacao {
    double idLoteAbate = 0;
    Value lote; // LOTE_ABATE.SEQUENCIA, the lot number the file's "Lote Abate" must match
    QDateTime data; // slaughter date, the date the file's "Data Abate" must match
    double codigoEmpresa = 0; // the company the run imports for
    double empresaDoLote = 0; // the company of the lot's purchase order
    Value taraPesagemCarcaca; // the company's tara_pesagem_carcaca; null writes a tare of 0
};

// The lot with that id, to be imported for the company; nullopt when there is no such lot. The
// import dialog and the command line both find their lot here.
std::optional<LoteImportacao> LerLoteImportacao(Database& db, double idLoteAbate, double codigoEmpresa);

// ---- Parsed line ----

struct TCarcacaPesagem {
    Value data_abate;
    Value lote_abate;
    Value sequencia_abate;
    Value id_especie_gado;
    Value id_tipificacao_gado;
    Value id_tipificacao_carcaca;
    Value id_qualidade_carcaca;
    Value id_idade;
    Value id_endereco_almoxarifado;
    Value peso1;
    Value peso2;
    QString registro_selecionado_reclassificacao_idade;
};

// ---- Run ----

// Told about the run's progress; the dialog moves its gauge, the command line ignores it.
class ProgressoImportacao {
public:
    virtual ~ProgressoImportacao() = default;
    // After each line of the file, blank ones included.
    virtual void linhaLida(int feitas, int total)
    {
        Q_UNUSED(feitas)
        Q_UNUSED(total)
    }
    // After each weighing written.
    virtual void pesagemGravada(int feitas, int total)
    {
        Q_UNUSED(feitas)
        Q_UNUSED(total)
    }
};

// What a successful run wrote.
struct ResultadoImportacao {
    int animais = 0;
    int cabecas = 0; // one weighing per head
    double pesoTotal = 0;
};

// One animal as the run would write it.
struct AnimalPrevia {
    double sequenciaAbate = 0;
    int linhas = 0; // lines of the file joined into this animal
    double carcaca1 = 0, carcaca2 = 0;
    double peso1 = 0, peso2 = 0;
    double pesoTotal() const { return peso1 + peso2; }
    double idEspecieGado = 0;
    QString descricaoEspecie;
    double idTipificacaoGado = 0;
    QString descricaoDestino;
    double idTipificacaoCarcaca = 0;
    double idQualidadeCarcaca = 0;
    double idIdade = 0; // after the reclassification
    QString descricaoIdade;
    double idClassificacaoPesagem = 0;
    QString descricaoClassificacao;
    Value idEnderecoAlmoxarifado; // null when the layout names no default address
};

// What a run of the same file would do, found without writing anything, drawing no id and
// touching no sequence.
struct PreviaImportacao {
    QVector<AnimalPrevia> animais; // the animals read up to the failure, if any
    int linhas = 0; // lines of the file, blank ones included
    double cabecas = 0; // heads received for the lot
    double pesadas = 0; // weighings the lot already has
    double restantes() const { return cabecas - pesadas; }
    // The run's message when it would fail (empty when it would succeed) and the line of the
    // file (from 1) it would fail on; 0 when the failure is not a line's (the file itself, the
    // lot, the count of animals).
    QString mensagem;
    int linhaFalha = 0;
    bool falha() const { return !mensagem.isEmpty(); }
    double pesoTotal() const;
};

// One import run into one lot with one layout. Statements are prepared once per run and the
// supplier code mappings are cached for the run.
class ImportacaoPesagem {
public:
    ImportacaoPesagem(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote);
    ~ImportacaoPesagem();
    ImportacaoPesagem(const ImportacaoPesagem&) = delete;
    ImportacaoPesagem& operator=(const ImportacaoPesagem&) = delete;

    // Reads every line, then writes all weighings and the lot's mark in one transaction. Throws
    // Error with the operator's message; on any failure nothing of the run is written (drawn
    // sequence values are spent).
    ResultadoImportacao importar(const QStringList& linhas, ProgressoImportacao* progresso = nullptr);
    // The same reading and checks, writing nothing.
    PreviaImportacao previa(const QStringList& linhas, ProgressoImportacao* progresso = nullptr);

    // The run's steps, public for the tests.
    Value BuscarEspecieIntegracao(const Value& codigo);
    Value BuscarDestinoIntegracao(const Value& codigo);
    Value BuscarTipificacaoIntegracao(const Value& codigo);
    Value BuscarQualidadeIntegracao(const Value& codigo);
    Value BuscarIdadeIntegracao(const Value& codigo);
    void LerLinhaPesagem(const QString& linha, TCarcacaPesagem& registro);
    double ReclassificarIdade(double idade, double idadeDestino, bool selecionado, double meses);
    double ReclassificarEspecie(double especie, double idade, double mesesFemea, double mesesMacho, double especieFemea,
                                double especieMacho);
    void VerificarSaldoLote(int animais, double idLoteAbate);
    void VerificarQuantidadeImportada(int animais, double idLoteAbate);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Reading the file and running (or previewing) it in one call. A file that cannot be read gives
// its message like any other failure.
ResultadoImportacao importarArquivo(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote,
                                    const QString& caminho, ProgressoImportacao* progresso = nullptr);
PreviaImportacao previaArquivo(Database& db, const LayoutImportacao& layout, const LoteImportacao& lote,
                               const QString& caminho, ProgressoImportacao* progresso = nullptr);

} // namespace karvo::rules
