#pragma once
// Dead animals of a lot, asked for before the lot is closed when the company wants them: shows
// the counts and weights of the animals dead in transit and in sequestration, lets the operator
// confirm the sequestration count, checks the counts against the lot's weighings and schedule,
// and saves the two counts into the lot. `vConfirmado` tells the closing whether a save passed.

#include "framework/detail_grid5.h"

#include <memory>

class QLabel;

namespace karvo {

class TDBText;

class TF_LoteAbateQuantidadeMortos : public ui::TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_LoteAbateQuantidadeMortos(Database& db, QWidget* parent = nullptr);

    // MainTable (the dialog's own query, cached updates): one row of KARVO_PEC.LOTE_ABATE for the
    // parameter ID_LOTE_ABATE, with the fields ID_LOTE_ABATE, QTDE_MORTOS_VIAGEM,
    // QTDE_MORTOS_SEQUESTRO, TOTAL_MORTOS (the lot's counts, null as 0), PESO_MORTOS_VIAGEM,
    // PESO_MORTOS_SEQUESTRO, PESO_TOTAL_MORTOS, CODIGO_EMPRESA and QTDE_PESADAS (0 until the
    // caller fills them). Saving writes only the two counts, by the row's old ID_LOTE_ABATE.
    std::shared_ptr<UpdateSql> UPD_MainTable;
    // One row of the company's parameters with the counts of the lot's weighings per dead-animal
    // destination and the heads of its schedule (parameters ID_LOTE_ABATE and CODIGO_EMPRESA).
    Query* Q_ValidaDados = nullptr;

    // False when the dialog is shown; true after a save attempt whose checks passed.
    bool vConfirmado = false;

    QLabel* lb_MortosViagem = nullptr;
    QLabel* lb_MortosSequestro = nullptr;
    QLabel* lb_TotalMortos = nullptr;
    QLabel* lb_QuantidadeAnimais = nullptr;
    QLabel* lb_Peso = nullptr;
    ui::TDBEdit* ed_QtdeMortosViagem = nullptr;
    ui::TDBEdit* ed_QtdeMortosSequestro = nullptr;
    TDBText* tx_TotalMortos = nullptr;
    TDBText* tx_PesoMortosViagem = nullptr;
    TDBText* tx_PesoMortosSequestro = nullptr;
    TDBText* tx_PesoTotalMortos = nullptr;

    // Opens MainTable on the lot (browse; the caller puts it in edit and fills it).
    void abrirLote(double p_IdLoteAbate);
    // Opens the lot of the weighing screen's list (`lista`, on its current row) and fills the row
    // in edit as the closing shows it: the dead animals recorded on the lot's schedule and those
    // weighed with the dead-animal destinations, their weights, the company and the weighings
    // listed.
    void preencherDaLista(Query& lista, double codigoEmpresa);

    // Leaving either count: TOTAL_MORTOS := QTDE_MORTOS_VIAGEM + QTDE_MORTOS_SEQUESTRO.
    void ed_QtdeMortosExit();
    // The checks before the counts are posted; a refusal warns, clears vConfirmado and aborts.
    void MainTableBeforePost(Query& q);

    void FormShow() override;
    void B_GravaClick() override;

private:
    Query* m_lote = nullptr;
};

} // namespace karvo
