#pragma once
// Record dialog of one carcass weighing. Its fields edit the current row of the weighing
// screen's list: species, destination and quality with their lookups, the two halves' numbers
// and weights, and the weight class. Leaving a code field fills the description beside it;
// leaving the half B weight looks up a provisional class (the list's post sets the final one).

#include "framework/detail_grid5.h"
#include "framework/record_fields.h"

#include <memory>

class QLabel;

namespace karvo {

namespace ui {
class TDBCodeField;
}

class TF_CarcacaPesagemDetalhe : public ui::TF_DetailGrid5 {
    Q_OBJECT
public:
    // `lista`: the weighing screen's list, with its columns (ID_ESPECIE_GADO, DESCRICAO_ESPECIE,
    // ID_TIPIFICACAO_GADO, DESCRICAO_TIPIFICACAO, ID_QUALIDADE_CARCACA, DESCRICAO_QUALIDADE,
    // CARCACA1, PESO1, CARCACA2, PESO2, ID_CLASSIFICACAO_PESAGEM, DESCRICAO_CLASSIFICACAO).
    // `codigoEmpresa`: the company selected on the screen.
    TF_CarcacaPesagemDetalhe(Database& db, Query* lista, double codigoEmpresa, QWidget* parent = nullptr);
    ~TF_CarcacaPesagemDetalhe() override;

    // The screen's selected company. The provisional class looked up here ignores it on
    // purpose: the list's post classifies per company and replaces it.
    double CodigoEmpresa = 0;

    QLabel* lb_Especie = nullptr;
    QLabel* lb_Tipificacao = nullptr;
    QLabel* lb_Qualidade = nullptr;
    QLabel* lb_Carcaca1 = nullptr;
    QLabel* lb_Peso1 = nullptr;
    QLabel* lb_Carcaca2 = nullptr;
    QLabel* lb_Peso2 = nullptr;
    QLabel* lb_Classificacao = nullptr;

    ui::TDBEdit* ed_Especie = nullptr;
    ui::TDBEdit* ed_Tipificacao = nullptr;
    ui::TDBEdit* ed_Qualidade = nullptr;
    ui::TDBEdit* ed_Carcaca1 = nullptr;
    ui::TDBEdit* ed_Peso1 = nullptr;
    ui::TDBEdit* ed_Carcaca2 = nullptr;
    ui::TDBEdit* ed_Peso2 = nullptr;
    ui::TDBEdit* ed_Classificacao = nullptr;

    ui::TSpeedButton* bPesquisaEspecie = nullptr;
    ui::TSpeedButton* bPesquisaTipificacao = nullptr;
    ui::TSpeedButton* bPesquisaQualidade = nullptr;
    ui::TSpeedButton* bPesquisaClassificacao = nullptr;

    // The code fields; the edits, buttons and descriptions above are theirs.
    ui::TDBCodeField* cp_Especie = nullptr;
    ui::TDBCodeField* cp_Tipificacao = nullptr;
    ui::TDBCodeField* cp_Qualidade = nullptr;
    ui::TDBCodeField* cp_Classificacao = nullptr;

    TDBText* tx_DescricaoEspecie = nullptr;
    TDBText* tx_DescricaoTipificacao = nullptr;
    TDBText* tx_DescricaoQualidade = nullptr;
    TDBText* tx_DescricaoClassificacao = nullptr;

    // Leave handling of the fields. A refusal has shown its message and throws Abort.
    void ed_EspecieExit();
    void ed_TipificacaoExit();
    void ed_QualidadeExit();
    void ed_ClassificacaoExit();
    void ed_Peso1Exit();
    void ed_Peso2Exit();

    // Lookup buttons; F3 in the code field does the same.
    void bPesquisaEspecieClick();
    void bPesquisaTipificacaoClick();
    void bPesquisaQualidadeClick();
    void bPesquisaClassificacaoClick();

    void FormShow() override;

private:
    void ligarCampos(Query* lista);
    Query& lista();
    // A half weight as typed: refused below zero (the focus goes back to it), kept with two
    // decimals. Returns the weight kept.
    double conferirPeso(ui::TDBEdit* campo, const QString& banda);

    Query* m_ligada = nullptr;
};

} // namespace karvo
