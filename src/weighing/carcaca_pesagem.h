#pragma once
// The carcass weighing screen: the operator picks a company, a slaughter date and a lot, sees the
// lot's weighings with their totals, types the half weights in the list (each posted row is
// classified by weight and written at once), deletes weighings, closes and reopens the lot, and
// opens the dialogs that generate or import weighings.

#include "db/query.h"
#include "framework/entry_grid5.h"
#include "rules/captura_peso.h"
#include "rules/lote_pesagem.h"

#include <QMap>
#include <QPersistentModelIndex>

#include <memory>

class QComboBox;
class QTimer;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class TNumEdit;

namespace karvo {
class TF_PesquisaGlobal5;
}
namespace karvo::scale {
class ScaleConnection;
class TPesoBalanca;
} // namespace karvo::scale

namespace karvo {

namespace ui {
class DatasetModel;
}
namespace rules {
class LoteEncerrado;
}

class TF_CarcacaPesagem : public ui::TF_EntryGrid5, public LotePesagem {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagem(Database& db, QWidget* parent = nullptr);
    ~TF_CarcacaPesagem() override;

    // Header
    QComboBox* DBLookupComboBox1 = nullptr;
    QDateEdit* edtDataAbate = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QDateTimeEdit* edtHorarioInicio = nullptr;
    QDateTimeEdit* edtHorarioTermino = nullptr;
    QLabel* lblTotalCabecas = nullptr;
    QLabel* lblPesoTotal = nullptr;
    QLabel* lblMediaPeso = nullptr;
    // Toolbar additions
    ui::TSpeedButton* SpeedButton3 = nullptr;
    ui::TSpeedButton* bGerarCarcacas = nullptr;
    ui::TSpeedButton* bImportarCarcaca = nullptr;
    ui::TSpeedButton* bConfigurarImportacao = nullptr;
    // The workstation's scale: live weight and the capture key (F5)
    scale::TPesoBalanca* lblPesoBalanca = nullptr;
    ui::TSpeedButton* bCapturarPeso = nullptr;
    scale::ScaleConnection* balanca() const { return m_balanca; }
    // How long the capture key waits for a swinging carcass to settle (milliseconds).
    int esperaCapturaMs = rules::kEsperaEstavelMs;
    ui::TSpeedButton* bRomaneio = nullptr; // the lot's slaughter report
    ui::TSpeedButton* bEtiquetas = nullptr; // half-carcass labels (a menu)
    // The list
    ui::TDBGrid* DBGrid1 = nullptr;
    ui::DatasetModel* DS_MainTable = nullptr;
    // Datasets
    Query* Q_Total = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_Parametro = nullptr;
    Query* Q_loteAbate = nullptr;
    Query* Q_ClassificacaoPesagem = nullptr;
    Query* Q_LinhaProducao = nullptr;
    Query* Q_ImportacaoCarcaca = nullptr;
    std::shared_ptr<UpdateSql> UPD_ImportacaoCarcaca;

    QString nomeTerminal;

    // What the lot shown allows. Kept here, never read back from the closing button's caption,
    // which changes with the language.
    using EstadoLote = karvo::EstadoLote;
    EstadoLote estadoLote() const override { return m_estadoLote; }

    // Shared state read by the dialogs
    Database& database() override { return m_db; }
    QWidget* janela() override { return this; }
    double lote() const override;
    double empresaSelecionada() const override;
    QDateTime inicioPesagem() const override;
    QDateTime fimPesagem() const override;
    Value parametro(const QString& coluna) const override;
    Value cabecalhoLote(const QString& coluna) const override;
    Value classificar(double idEspecieGado, double peso) override;
    void atualizar() override;
    QDate dataAbate() const;
    QString dataAbateTexto() const;

    // Operations offered to the dialogs
    void Verifica_Parametros() override;
    bool VerificarLoteEsgotado(double p_IdLoteAbate, double p_Quantidade) override;
    // With pValida false: the day's address list statement for the lookup dialog; with pValida
    // true: the description of pEndereco when it is in that list. Empty, after a message, when
    // no lot or no slaughter date is given.
    QString validaEndereco(bool pValida, double pEndereco) override;
    // Full checks of one address for one species; a refusal throws with its message.
    bool F_ValidarEndereco(double P_id_endereco_almoxarifado, double P_Id_Especie_Gado);
    // The lot's received and weighed heads (for the exhausted-lot and import checks).
    struct Saldo {
        double cabecas = 0;
        double pesadas = 0;
    };
    static Saldo saldoLote(Database& db, double idLote);

    // Handlers
    void FormShow() override;
    void FormClose() override;
    void B_LocalizaClick() override;
    void B_NovoClick(QObject* sender);
    void NumEdit1Exit();
    void SpeedButton1Click();
    void DBLookupComboBox1CloseUp();
    void SpeedButton3Click();
    void bGerarCarcacasClick();
    void bImportarCarcacaClick();
    void bConfigurarImportacaoClick();
    void bCapturarPesoClick();
    void bRomaneioClick();
    // Labels of the selected row (todoLote false) or of every weighing of the lot.
    void imprimirEtiquetas(bool todoLote);
    // After a weighing is written: its two labels, when the workstation prints on writing. A
    // failure is told without blocking the screen; the weighing stays written.
    void imprimirEtiquetasAoGravar(double idCarcacaPesagem);
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    void MainTableBeforePost();
    void MainTableBeforeDelete();

    // The quartering and its reversal over the list's rows.
    void passeQuarteio(bool estornar);
    // Posts a row that is being edited before the list is reloaded or left; false when refused.
    bool gravarEdicaoPendente();
    // A write found the lot closed by another workstation: tells the operator, refreshes the
    // screen once the current event is over, and cancels silently.
    [[noreturn]] void loteEncerradoPorOutro(const rules::LoteEncerrado& e);
    // When the lot shown was left half done by a closing or a reopening cut short (its quartering
    // does not match its state), warns and offers to finish the pass for the carcasses missing it.
    void VerificarQuarteioInterrompido();
    // A half weight of the row being posted, rounded to two decimals; a negative one is refused
    // with a message (throws Abort).
    double PesoBanda(const QString& campo, const QString& banda);

private:
    // The window, built in named parts.
    void montarTela();
    void montarBarraFerramentas();
    QWidget* montarCabecalho();
    void montarTotais(QWidget* header, QGridLayout* grid);
    void montarLista();
    void montarConsultas();
    void montarConsultaPesagens();
    void montarConsultasLote();
    void montarConsultaImportacao();
    void ligarTeclasECampos();
    void montarBalanca(QGridLayout* header);
    void iniciarBalanca();
    void avaliarCapturaPendente(bool prazoEsgotado);
    void escreverCaptura(const QModelIndex& celula, const rules::ScaleReading& leitura);
    void anotarOrigem(int linha, int coluna, rules::OrigemPeso origem, const QByteArray& quadro);
    QVector<rules::RegistroPeso> origensDaLinhaGravada();
    void abrirTotais();
    void atualizarEstado();
    void definirLegendaImportacao();
    Database& m_db;
    EstadoLote m_estadoLote = EstadoLote::Aberto;
    bool m_desfazerImportacao = false; // the import button undoes the lot's import
    bool m_totaisDoPost = false; // the totals were read by the post of this same step
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisaLotes; // when the module's shared one is missing
    scale::ScaleConnection* m_balanca = nullptr;
    QTimer* m_esperaCaptura = nullptr;
    QPersistentModelIndex m_celulaCaptura; // the cell waiting for the reading to settle
    // How the half weights of rows not yet written came in, by weighing and field.
    struct OrigemCampo {
        rules::OrigemPeso origem = rules::OrigemPeso::Digitado;
        double peso = 0;
        QByteArray quadro;
    };
    QMap<std::pair<double, QString>, OrigemCampo> m_origens;
};

} // namespace karvo
