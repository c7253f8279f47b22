#pragma once
// Item model over a dataset, so a grid can show and edit it: one column per grid column, values
// formatted in the regional form, edits written into the current record, and the record posted
// when the grid moves to another row.

#include "db/query.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QSet>

namespace karvo::ui {

struct GridColumn {
    QString field;
    QString title;
    bool readOnly = false;
    bool visible = true;
    QString displayFormat; // "##,###,##0.00", "000", or empty for the plain form
};

// A field's name shown as a column title. Lookup statements name their columns for the operator
// in Portuguese ("Número", "Pecuarista"); the translation files carry those names under the
// context "karvo::ui::ColumnTitles" (listed with QT_TRANSLATE_NOOP next to the statement).
QString columnTitle(const QString& fieldName);

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Query* dataset, QObject* parent = nullptr);

    void setColumns(const QVector<GridColumn>& columns);
    // A flag column shown as a check box: checked is 1, unchecked 0 (a null flag shows unchecked).
    void setCheckBox(int column, bool on = true);
    const QVector<GridColumn>& columns() const { return m_columns; }
    GridColumn& column(int i) { return m_columns[i]; }
    Query* dataset() const { return m_dataset; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The grid's current row changed: the dataset follows (posting an edited record first).
    // Returns false when the dataset refused to leave the record (a check cancelled the post).
    bool setCurrentRow(int row);

    static QString format(const Value& v, FieldKind kind, const QString& displayFormat);

private:
    int fieldOf(int column) const;
    bool isCheckBox(int column) const;
    void readFailed() const;
    QPointer<Query> m_dataset;
    QVector<GridColumn> m_columns;
    QSet<int> m_checkBoxes;
};

} // namespace karvo::ui
