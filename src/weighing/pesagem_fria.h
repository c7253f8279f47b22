#pragma once
// The cold store's weighing window: the operator scans a half's label, the scale weighs the half
// again (or the weight is typed when there is no scale), and the cold weight is written with the
// shrink shown. The halves weighed cold while the window is open are listed.

#include "db/database.h"
#include "rules/pesagem_fria.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

class TNumEdit;

namespace karvo::scale {
class CapturaPeso;
class ScaleConnection;
class TPesoBalanca;
struct ScaleSettings;
} // namespace karvo::scale

namespace karvo::rules {
struct ScaleReading;
}

namespace karvo {

class TF_PesagemFria : public QDialog {
    Q_OBJECT
public:
    // On the session's company and this workstation's scale parameters.
    explicit TF_PesagemFria(Database& db, QWidget* parent = nullptr);
    ~TF_PesagemFria() override;

    QLineEdit* edLeitura = nullptr; // what the scanner types, then Enter
    scale::TPesoBalanca* lblPesoBalanca = nullptr;
    TNumEdit* edPesoFrio = nullptr; // the cold weight typed, then Enter
    QLabel* lblMeia = nullptr; // the half waiting for its weight
    QLabel* lblQuebra = nullptr; // the shrink of the session's halves
    QTableView* DBGridFria = nullptr;

    // Columns of the list.
    enum Coluna { ColMeia, ColLote, ColPesoQuente, ColPesoFrio, ColQuebra, NumColunas };

    scale::ScaleConnection* balanca() const { return m_balanca; }
    scale::CapturaPeso* captura() const { return m_captura; }
    // The half found by the last scan and not written yet.
    const std::optional<rules::MeiaCarcacaFria>& pendente() const { return m_pendente; }

    // Enter in the scan field: the label is read, its half found and, with a scale, weighed.
    void edLeituraReturn();
    // Enter in the weight field: the typed weight is written for the half waiting.
    void edPesoFrioReturn();
    // F5: the scale is read again for the half waiting.
    void capturarDeNovo();

protected:
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void montarTela();
    void traduzir();
    void iniciarBalanca();
    bool temBalanca() const;
    void cancelarPendente();
    void mostrarPendente();
    void escreverPeso(double peso, rules::OrigemPeso origem, const QByteArray& quadro);
    void listar(const rules::MeiaCarcacaFria& meia, double pesoFrio);
    void mostrarQuebra();

    Database& m_db;
    double m_empresa = 0;
    QString m_estacao;
    scale::ScaleConnection* m_balanca = nullptr;
    scale::CapturaPeso* m_captura = nullptr;
    QStandardItemModel* m_lista = nullptr;
    // The capture waits for a cell: the half waiting stands in this one-cell model.
    QStandardItemModel* m_celulaCaptura = nullptr;
    std::optional<rules::MeiaCarcacaFria> m_pendente;
    QLabel* m_lblLeitura = nullptr;
    QLabel* m_lblPesoFrio = nullptr;
    double m_quente = 0, m_frio = 0; // the session's halves
};

} // namespace karvo
