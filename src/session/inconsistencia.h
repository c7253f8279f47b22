#pragma once
// The list of accounting inconsistencies recorded by the server after a failed accounting
// posting, with its printed report.

#include "framework/detail_grid5.h"

class QLabel;
class QPrinter;

namespace karvo {

class Database;

namespace ui {
class DatasetModel;
}

class TF_ProcessarContabilizacaoInconsistencia : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(Database& db, QWidget* parent = nullptr);

    ui::TSpeedButton* B_Imprime = nullptr;
    ui::TDBGrid* cxGrid1 = nullptr;
    QLabel* Footer = nullptr;
    Query* Q_Inconsistencia = nullptr;
    ui::DatasetModel* model = nullptr;
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void FormCreate() override;
    void B_ImprimeClick();
    // Lays the report out on a printer (or a PDF writer) already set up.
    void Relatorio(QPrinter& printer);
    // Prints to the default printer; without one, writes a PDF and returns its path.
    QString imprimir();

private:
    void atualizarRodape();
    Database& m_db;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

} // namespace karvo
