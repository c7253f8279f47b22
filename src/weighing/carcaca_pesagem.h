#pragma once
// The carcass weighing screen: the operator picks a company, a slaughter date and a lot, sees the
// lot's weighings with their totals, types the half weights in the list (each posted row is
// classified by weight and written at once), deletes weighings, closes and reopens the lot, and
// opens the dialogs that generate or import weighings. The lot's rules are rules::LoteAbate's and
// its neighbours'; this class builds the window, wires it and asks the operator.

#include "db/query.h"
#include "framework/entry_grid5.h"
#include "rules/captura_peso.h"
#include "rules/lote_pesagem.h"

#include <QPersistentModelIndex>

#include <memory>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QLabel;
class QTimer;
class TNumEdit;

namespace karvo {
class TF_PesquisaGlobal5;
}
namespace karvo::scale {
class CapturaPeso;
class ScaleConnection;
class TPesoBalanca;
} // namespace karvo::scale

namespace karvo {

namespace ui {
class DatasetModel;
class FaultWatch;
} // namespace ui
namespace session {
class ConnectionKeeper;
}

class TF_CarcacaPesagem : public ui::TF_EntryGrid5, public LotePesagem {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagem(Database& db, QWidget* parent = nullptr);
    ~TF_CarcacaPesagem() override;

    // The list's columns, in the order the grid shows them.
    enum Coluna {
        ColGenero,
        ColCarcaca1,
        ColPeso1,
        ColCarcaca2,
        ColPeso2,
        ColTotal,
        ColDestino,
        ColDestinoB,
        ColQualidade,
        ColClassificacao,
    };

    // Header
    QComboBox* DBLookupComboBox1 = nullptr;
    QDateEdit* edtDataAbate = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QDateTimeEdit* edtHorarioInicio = nullptr;
    QDateTimeEdit* edtHorarioTermino = nullptr;
    QLabel* lblTotalCabecas = nullptr;
    // What the screen says of its database when it is not simply there: the connection lost and
    // being got back, the database busy with another workstation's writing, the connection back.
    QLabel* lblConexao = nullptr;
    QLabel* lblPesoTotal = nullptr;
    QLabel* lblMediaPeso = nullptr;
    QLabel* lblQuebraFria = nullptr; // the lot's chilling shrink, once a half was weighed cold
    // Toolbar additions
    ui::TSpeedButton* SpeedButton3 = nullptr;
    ui::TSpeedButton* bGerarCarcacas = nullptr;
    ui::TSpeedButton* bImportarCarcaca = nullptr;
    ui::TSpeedButton* bConfigurarImportacao = nullptr;
    // The workstation's scale: live weight and the capture key (F5)
    scale::TPesoBalanca* lblPesoBalanca = nullptr;
    ui::TSpeedButton* bCapturarPeso = nullptr;
    scale::ScaleConnection* balanca() const { return m_balanca; }
    scale::CapturaPeso* captura() const { return m_captura; }
    ui::TSpeedButton* bRomaneio = nullptr; // the lot's slaughter report
    ui::TSpeedButton* bEtiquetas = nullptr; // half-carcass labels (a menu)
    ui::TSpeedButton* bPesagemFria = nullptr; // the cold store's weighing by label scan
    // The list
    ui::TDBGrid* DBGrid1 = nullptr;
    ui::DatasetModel* DS_MainTable = nullptr;
    // Datasets
    Query* Q_Total = nullptr;
    Query* Q_Empresa = nullptr;
    Query* Q_Parametro = nullptr;
    Query* Q_loteAbate = nullptr;
    Query* Q_LinhaProducao = nullptr;
    Query* Q_ImportacaoCarcaca = nullptr;
    std::shared_ptr<UpdateSql> UPD_ImportacaoCarcaca;

    QString nomeTerminal;

    // What the lot shown allows, from the lot's row as the last refresh read it. Kept here, never
    // read back from the closing button's caption, which changes with the language.
    using EstadoLote = karvo::EstadoLote;
    EstadoLote estadoLote() const override { return m_lote.estado(); }

    // Shared state read by the dialogs
    Database& database() override { return m_db; }
    QWidget* janela() override { return this; }
    double lote() const override;
    double empresaSelecionada() const override;
    QDateTime inicioPesagem() const override;
    QDateTime fimPesagem() const override;
    const rules::ParametrosEmpresa& parametros() const override { return m_parametros; }
    const rules::LoteAbate& loteAbate() const override { return m_lote; }
    std::optional<server::ClassePesagem> classificar(double idEspecieGado, double peso) override;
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
    void bPesagemFriaClick();
    // Labels of the selected row (todoLote false) or of every weighing of the lot.
    void imprimirEtiquetas(bool todoLote);
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    void MainTableBeforePost();
    void MainTableBeforeDelete();

    // Posts a row that is being edited before the list is reloaded or left; false when refused.
    bool gravarEdicaoPendente();
    // The weighings posted and not yet written (the connection lost, or the database busy), kept
    // on the list as typed and written once it can be.
    const QVector<double>& pendentes() const { return m_pendentes; }
    // Writes what is pending, each at most once (a row whose commit's answer was lost is checked
    // against the database first); false when it cannot be done yet.
    bool gravarPendentes();
    // The typed and captured weights of every row changed and not yet written, to be recorded.
    QVector<rules::RegistroPeso> registrosAlterados() const;
    // When the lot shown was left half done by a closing or a reopening cut short (its quartering
    // does not match its state), warns and offers to finish the pass for the carcasses missing it.
    void VerificarQuarteioInterrompido();

private:
    // The captions that follow the lot's state, in the active language.
    static QString legendaFechamento(EstadoLote estado);
    static QString legendaImportacao(bool desfazer);

    // The window, built in named parts (carcaca_pesagem_tela.cpp).
    void montarTela();
    void montarBarraFerramentas();
    void montarMenuEtiquetas();
    QWidget* montarCabecalho();
    void montarTotais(QWidget* header, QGridLayout* grid);
    void montarLista();
    void montarConsultas();
    void ligarTeclasECampos();
    void montarBalanca(QGridLayout* header);
    void montarConexao();

    void iniciarBalanca(const rules::ParametroBalanca& p);
    void escreverCaptura(const QModelIndex& celula, const rules::ScaleReading& leitura);
    void abrirTotais();
    void mostrarQuebraFria();
    void atualizarEstado();
    void encerrar();
    void liberar();
    // Refuses an operation that cannot wait while the connection is being got back.
    void exigirConexao();
    // The connection was found lost, or is back.
    void conexaoMudou(bool perdida);
    void mostrarEstadoConexao(const QString& texto, const char* cor);
    // A post that could not reach the database keeps its row as typed; false when the failure is
    // of another kind.
    bool guardarPendente(double id, const DbError& e);
    // After a post refused because the weighing changed elsewhere: the weights typed, put back on
    // the row as it is now (in edit, not written).
    void oferecerDigitados(double id, const Value& peso1, const Value& peso2);
    // A write found the lot closed by another workstation: the list is read again once the
    // current event is over, and the refusal goes on to be shown.
    [[noreturn]] void recusadoPorOutraEstacao(const Refusal& r);

    Database& m_db;
    rules::ParametrosEmpresa m_parametros; // of the company selected when the screen opened
    rules::LoteAbate m_lote; // the lot as the last refresh read it
    bool m_totaisDoPost = false; // the totals were read by the post of this same step
    std::unique_ptr<TF_PesquisaGlobal5> m_pesquisaLotes; // when the module's shared one is missing
    scale::ScaleConnection* m_balanca = nullptr;
    scale::CapturaPeso* m_captura = nullptr;
    session::ConnectionKeeper* m_conexao = nullptr;
    std::unique_ptr<ui::FaultWatch> m_vigia;
    QVector<double> m_pendentes;
    // Rows written just before the connection went, whose labels wait for it.
    QVector<double> m_etiquetasAtrasadas;
    // The selected company's classes, read once per refresh: a row typed while the connection is
    // being got back is still classified.
    std::optional<server::Classificador> m_classificador;
    QTimer* m_novaTentativa = nullptr; // writes the pending rows again while the database is busy
    int m_tentativasOcupado = 0;
};

} // namespace karvo
