#pragma once
// The plain listing of a list screen: one printed column per grid column, a silver column-header
// band with the titles and one detail line per row of the grid's dataset, on the common page
// frame. A page turns to landscape when the columns need it; a column that does not fit even
// then is left out.
//
// How a list screen prints (the "Imprime" button):
//     TF_Listagem5 rel(db);
//     rel.CriaRelatorio(Grid, TipoGrade::Grid);
//     rel.setTitulo(TF_Listagem5::TituloListagem(windowTitle()));
//     rel.Preview(this);

#include "db/query.h"
#include "framework/relatorio_default.h"

#include <QPointer>

class QTableView;

namespace karvo::ui {

// The three kinds of grid a screen can name for printing. They differ in which columns print
// (a banded view leaves its hidden columns out) and in what is right-aligned (the table views
// right-align text and dates as well as numbers).
enum class TipoGrade { Grid, TableView, BandedTableView };

class TF_Listagem5 : public TF_Relatorio_Default5 {
    Q_OBJECT
public:
    explicit TF_Listagem5(Database& db, QObject* parent = nullptr);

    // Lays the report out from the grid's columns, in their order on screen, and takes the
    // grid's dataset as the report's data. A grid without a dataset model gives an empty layout.
    void CriaRelatorio(QTableView* grade, TipoGrade tipo);

    // "Listagem " followed by the screen's caption, in the active language.
    static QString TituloListagem(const QString& caption);

    // Shift of the footer's date and page fields when the page turns to landscape.
    static constexpr int kDeslocamentoPaisagem = 328;

    Query* dataset() const { return m_dataset; }
    const QVector<ItemRelatorio>& ColumnHeaderBand1() const { return m_titulos; }
    const QVector<ItemRelatorio>& DetailBand1() const { return m_detalhe; }

protected:
    int registros() override;
    int alturaCabecalhoColunas() const override { return 18; }
    void desenhaCabecalhoColunas(QPainter& p, int topo) override;
    int alturaDetalhe() const override { return 16; }
    void desenhaDetalhe(QPainter& p, int registro, int topo) override;

private:
    void iniciaBandas();

    QPointer<Query> m_dataset;
    QVector<ItemRelatorio> m_titulos;
    QVector<ItemRelatorio> m_detalhe;
};

} // namespace karvo::ui
