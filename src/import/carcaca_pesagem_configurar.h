#pragma once
// The import layout of a company: how its weighing files are read (delimited or fixed positions),
// whether the imported animals must match the heads received, the default values of the fields a
// file does not carry, the fields the files carry and where, and the age and species
// reclassification rules. The header row is the weighing screen's layout query, edited in place
// and saved with "&Grava"; the field rows are written one by one as soon as they are posted.

#include "framework/detail_grid5.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace karvo {

namespace ui {
class DatasetModel;
class TBandedHeader;
class TDBCodeField;
} // namespace ui

// The addresses that may be a layout's default address: active addresses of active carcass or
// sequestration chambers of the warehouses of `empresa`, as a lookup statement ("Código",
// "Descrição") with the bound parameter CODIGO_EMPRESA.
QString sqlEnderecosLayout();
// The description of `endereco` when it is in that list; null when it is not.
Value descricaoEnderecoLayout(Database& db, const Value& empresa, double endereco);

class TF_CarcacaPesagemConfigurar : public ui::TF_DetailGrid5 {
    Q_OBJECT
public:
    // `layout`: the weighing screen's layout query of its selected company (Q_ImportacaoCarcaca,
    // with its update statement and cached updates); every data control edits its current row.
    TF_CarcacaPesagemConfigurar(Database& db, Query* layout, QWidget* parent = nullptr);
    ~TF_CarcacaPesagemConfigurar() override;

    // Opens the screen on the layout row through the template's edit entry. Without a layout row
    // for the company it says so and opens nothing.
    void Configurar();

    // Top
    QGroupBox* rgFormatoArquivo = nullptr;
    QRadioButton* rbTamanhoFixo = nullptr; // "B"
    QRadioButton* rbSeparadoVirgula = nullptr; // "C"
    QButtonGroup* grupoFormato = nullptr;
    QCheckBox* cbValidarQuantidade = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsValoresPadrao = nullptr;
    QWidget* tsCampos = nullptr;
    QWidget* tsReclassificacao = nullptr;

    // "Valores Padrão"
    ui::TDBCodeField* edEspecie = nullptr;
    ui::TDBCodeField* edDestino = nullptr;
    ui::TDBCodeField* edTipificacao = nullptr;
    ui::TDBCodeField* edQualidade = nullptr;
    ui::TDBCodeField* edIdade = nullptr;
    ui::TDBCodeField* edEndereco = nullptr;
    ui::TDBCodeField* edFornecedor = nullptr;

    // "Campos"
    Query* Q_ImportacaoCarcacaCampos = nullptr;
    std::shared_ptr<UpdateSql> UPD_ImportacaoCarcacaCampos;
    ui::TDBGrid* DBGrid1 = nullptr;
    ui::TBandedHeader* DBGrid1Header = nullptr;
    ui::DatasetModel* DS_ImportacaoCarcacaCampos = nullptr;
    QLabel* lblSemCampos = nullptr;

    // "Reclassificação"
    ui::TDBEdit* edIdadeMesesAbaixo = nullptr;
    ui::TDBCodeField* edIdadeRebaixa = nullptr;
    QGroupBox* gbFemea = nullptr;
    ui::TDBEdit* edFemeaMesesAcima = nullptr;
    ui::TDBCodeField* edFemeaOrigem = nullptr;
    ui::TDBCodeField* edFemeaDestino = nullptr;
    QGroupBox* gbMacho = nullptr;
    ui::TDBEdit* edMachoMesesAcima = nullptr;
    ui::TDBCodeField* edMachoOrigem = nullptr;
    ui::TDBCodeField* edMachoDestino = nullptr;

    // Grid columns of the field rows.
    enum ColunaCampos { colImportar, colCampo, colPosicaoCsv, colPosicaoInicial, colPosicaoFinal };

    // Leave checks of the code fields. A refusal has shown its message and throws Abort.
    void edEspecieExit();
    void edDestinoExit();
    void edTipificacaoExit();
    void edQualidadeExit();
    void edIdadeExit();
    void edEnderecoExit();
    void edFornecedorExit();
    void edIdadeRebaixaExit();
    void edFemeaOrigemExit();
    void edFemeaDestinoExit();
    void edMachoOrigemExit();
    void edMachoDestinoExit();

    // The format option clicked: written into the layout row, then the position columns follow.
    void rgFormatoArquivoClick(const QString& formato);
    // Shows the position columns of the layout row's format.
    void AplicaFormato();
    // A posted field row is written at once, whatever becomes of the header.
    void Q_ImportacaoCarcacaCamposAfterPost();

    void FormShow() override;
    void FormActivate() override;
    bool FormClose() override;
    void B_GravaClick() override;

private:
    void montarTopo();
    void montarValoresPadrao();
    void montarCampos();
    void montarReclassificacao();
    void montarTraducao();
    ui::TDBCodeField* campoCodigo(const QString& nome, const QString& campo, const QString& descricao,
                                  const QString& sql, void (TF_CarcacaPesagemConfigurar::*saida)());
    // Posts a field row that is still being edited (which writes it), and writes what an earlier
    // failed write left behind.
    void gravarCampoPendente();
    // The checks of the age fields and the species fields, shared by their pairs.
    void idadeSaida(ui::TDBCodeField* campo, const QString& descricao, const QString& id);
    void especieSaida(ui::TDBCodeField* campo, const QString& descricao);
    void mostrarFormato(const Value& formato);

    Query* m_layout;
};

} // namespace karvo
