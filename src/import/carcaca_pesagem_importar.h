#pragma once
// The import dialog: the operator picks the weighing file the slaughter-line scale wrote for the
// lot selected on the weighing screen, checks what it holds in the preview, and imports it. The
// run itself (reading, mapping, head counts, one transaction) is rules::ImportacaoPesagem's; this
// window shows the lot, the file, the preview and the run's progress.

#include "framework/detail_grid5.h"
#include "rules/importacao.h"

#include <QString>

class QFileDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QTableWidget;
class QToolButton;

namespace karvo {

class LotePesagem;

class TF_CarcacaPesagemImportarArquivo : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemImportarArquivo(LotePesagem& tela, QWidget* parent = nullptr);
    ~TF_CarcacaPesagemImportarArquivo() override;

    // Reads the company's layout again (the dialog does it when it is shown).
    void FormShow();
    // The button of ed_Arquivo: picks the file (cancelling leaves the name empty).
    void cxbtneditSalvarPropertiesButtonClick();
    // The run: the checks of the file name, the confirmation, the import, the refresh.
    void bImportarClick();
    // Reads the named file without writing anything and shows what the run would do.
    void atualizarPrevia();

    ui::TSpeedButton* bImportar = nullptr;
    QLabel* lblDataAbate = nullptr;
    QLabel* lblLote = nullptr;
    QLabel* lblPecuarista = nullptr;
    QLineEdit* ed_Arquivo = nullptr;
    QToolButton* btnArquivo = nullptr;
    QFileDialog* OpenDialogArq = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* pnlImportandoArquivo = nullptr;
    // The preview: one row per animal, a summary, and the first failure when the file would fail.
    QTableWidget* grdPrevia = nullptr;
    QLabel* lblPrevia = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Progresso;

    void montarBarraFerramentas();
    void montarCabecalhoLote(QGridLayout* grid);
    void montarArquivo(QGridLayout* grid);
    void montarPrevia();
    void montarAndamento();
    rules::LoteImportacao loteDestino() const;
    void mostrarPrevia(const rules::PreviaImportacao& previa);
    void limparPrevia(const QString& aviso);
    void mostrarPainel(bool visivel);

    LotePesagem& m_tela;
    Database& m_db;
    rules::LayoutImportacao m_layout;
    QString m_arquivoPrevia; // the file the preview shows, so leaving the field twice reads once
};

} // namespace karvo
