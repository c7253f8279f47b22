#pragma once
// The generation dialog: the operator creates N weighings of the lot picked on the weighing
// screen, with zero weights, consecutive half numbers and the common values given here. The run
// itself (locks, checks, numbering, blocks) is rules::GerarPesagensCarcaca's.

#include "db/database.h"
#include "framework/detail_grid5.h"
#include "rules/gerar_pesagens.h"

#include <QString>

#include <memory>

class QKeyEvent;
class QLabel;
class TNumEdit;

namespace karvo {

class LotePesagem;
class TF_PesquisaGlobal5;

// The generation dialog, opened modally by the weighing screen for its selected lot.
class TF_CarcacaPesagemGerar : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemGerar(LotePesagem& tela, QWidget* parent = nullptr);
    ~TF_CarcacaPesagemGerar() override;

    // Toolbar
    ui::TSpeedButton* SpeedButton6 = nullptr; // "&Ok"
    // Lot header
    QLabel* lblDataAbate = nullptr;
    QLabel* lblLote = nullptr;
    QLabel* lblPecuarista = nullptr;
    // Fields, their lookup buttons and descriptions
    TNumEdit* NumEdit2 = nullptr; // gender
    ui::TSpeedButton* SpeedButton2 = nullptr;
    QLabel* Label8 = nullptr;
    TNumEdit* NumEdit3 = nullptr; // quantity
    TNumEdit* NumEdit4 = nullptr; // destination A
    ui::TSpeedButton* SpeedButton4 = nullptr;
    QLabel* Label10 = nullptr;
    TNumEdit* edtTipificacaoB = nullptr; // destination B
    ui::TSpeedButton* btnTipificacaoB = nullptr;
    QLabel* lblTipificacaoB = nullptr;
    TNumEdit* NumEdit6 = nullptr; // typification
    ui::TSpeedButton* b_Tipificacao = nullptr;
    QLabel* Label17 = nullptr;
    TNumEdit* NumEdit5 = nullptr; // quality
    ui::TSpeedButton* SpeedButton5 = nullptr;
    QLabel* Label11 = nullptr;
    TNumEdit* NumEdtOcorrencia = nullptr;
    ui::TSpeedButton* bOcorrencia = nullptr;
    QLabel* lblOcorrencia = nullptr;
    TNumEdit* NumEdit7 = nullptr; // half A address
    ui::TSpeedButton* b_Enderecamento = nullptr;
    QLabel* Label19 = nullptr;
    TNumEdit* edtEnderecoB = nullptr; // half B address
    ui::TSpeedButton* btnEnderecoB = nullptr;
    QLabel* txtEnderecoB = nullptr;
    // Field captions that follow the company's half B setting
    QLabel* lblDestino = nullptr;
    QLabel* lblDestinoB = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblEnderecoB = nullptr;

    // Leave checks
    void NumEdit2Exit();
    void NumEdit3Exit();
    void NumEdit4Exit();
    void edtTipificacaoBExit();
    void NumEdit5Exit();
    void NumEdit6Exit();
    void NumEdtOcorrenciaExit();
    void NumEdit7Exit();
    void edtEnderecoBExit();
    // Lookups
    void SpeedButton2Click();
    void SpeedButton4Click();
    void btnTipificacaoBClick();
    void SpeedButton5Click();
    void b_TipificacaoClick();
    void bOcorrenciaClick();
    void b_EnderecamentoClick();
    void btnEnderecoBClick();
    // "&Ok"
    void SpeedButton6Click();
    // The workstation check, the "&Ok" state and the half B rows; stops (Abort) on an
    // unregistered workstation.
    void AtualizaCampos();

private:
    void montarTela();
    void legendasBanda();
    double utilizaBanda() const;
    void pesquisar(TNumEdit* campo, const QString& sql, int operador, void (TF_CarcacaPesagemGerar::*saida)());
    void enderecoSaida(TNumEdit* campo, QLabel* descricao);
    void gerar(int quantidade);
    void gerarPesagens(rules::PesagemGerar& p, int quantidade);

    LotePesagem& m_tela;
    Database& m_db;
    QString m_estacao;
    bool m_bandaB = true; // half B rows shown
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisa; // when the module's shared one is missing
};

} // namespace karvo
