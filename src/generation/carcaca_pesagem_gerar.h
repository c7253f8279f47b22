#pragma once
// Generation of carcass weighings: before the scale weighs anything, the operator creates N
// weighings of the lot picked on the weighing screen, with zero weights, consecutive half numbers
// and common values (gender, destinations, typification, quality, occurrence, cold-store
// addresses). The weights come later, typed in the screen's list or from a weighing file.

#include "db/database.h"
#include "framework/detail_grid5.h"

#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class TNumEdit;

namespace karvo {

class LotePesagem;
class TF_PesquisaGlobal5;

// The values one generated weighing is written with. Codes of 0 are "not given": the optional
// ones (destination B, occurrence, the two addresses) are then written as nulls.
struct PesagemGerar {
    double idLoteAbate = 0;
    double idEspecieGado = 0;
    double idClassificacaoPesagem = 0;
    double idQualidadeCarcaca = 0;
    double idTipificacaoGado = 0; // destination A
    double idTipificacaoGadoB = 0; // destination B; null when 0
    double idTipificacaoCarcaca = 0;
    double idEnderecoAlmoxarifado = 0; // half A address; null when 0 or below
    double idEnderecoAlmoxarifadoB = 0; // half B address; null when 0
    double idOcorrenciaAbate = 0; // null when 0 or below
    double tara = 0;
    QString nomeTerminal;
};

struct PesagemGerada {
    double idCarcacaPesagem = 0;
    double carcaca1 = 0;
    double carcaca2 = 0;
};

// Highest half number used in the lot by either half; 0 for a lot without weighings.
double UltimaCarcacaLote(Database& db, double idLoteAbate);

// Creates one weighing with the lot's next two half numbers and completes the slaughter record
// the database made for it. The lot row is locked first (a closed lot is refused with
// rules::LoteEncerrado), then the addresses' rows, which are checked under those locks; the
// highest number is read under them, all in one transaction, so workstations generating at the
// same time never hand out the same half numbers nor fill an address past its capacity. Throws
// what the checks or the database throw (nothing of the weighing is left behind then).
PesagemGerada GerarPesagemCarcaca(Database& db, const PesagemGerar& p);

// Creates `quantidade` weighings as that many calls of GerarPesagemCarcaca would, with the same
// locks, checks, numbering and refusals, but written a block at a time. Each weighing made is
// appended to `feitas` (when given) as soon as it is stored, so a caller that catches a refusal
// still knows what was made before it; those stay.
void GerarPesagensCarcaca(Database& db, const PesagemGerar& p, int quantidade,
                          QVector<PesagemGerada>* feitas = nullptr);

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
    void gerarPesagens(PesagemGerar& p, int quantidade);

    LotePesagem& m_tela;
    Database& m_db;
    QString m_estacao;
    bool m_bandaB = true; // half B rows shown
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisa; // when the module's shared one is missing
};

} // namespace karvo
