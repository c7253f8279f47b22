/*
 * Shows a Query as a Qt table: the dataset's signals become model signals, cells are read on
 * demand, and edits go back through the dataset's current record. fieldOf ties it together by
 * turning a grid column into a field index, with -1 for no such field. Read errors are queued for
 * the error handler because they arise during painting, while edits and row changes run inside
 * runGuarded and return its result.
 */
#include "framework/dataset_model.h"

#include "db/errors.h"
#include "db/regional.h"
#include "framework/guard.h"

#include <QCoreApplication>

namespace karvo::ui {

DatasetModel::DatasetModel(Query* dataset, QObject* parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Inserted and removed rows also reset the whole model, so a view's persistent indexes do not
    // outlive them.
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(dataset, &Query::rowsReset, this, reset);
    connect(dataset, &Query::rowInserted, this, reset);
    connect(dataset, &Query::rowRemoved, this, reset);
    connect(dataset, &Query::rowChanged, this, [this](int row) {
        // A negative row names no cell to refresh and is ignored.
        if (row >= 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

void DatasetModel::setColumns(const QVector<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

int DatasetModel::fieldOf(int column) const
{
    if (!m_dataset)
        return -1;
    // Without configured columns the grid shows the dataset's fields in their own order, so column
    // and field index are the same number.
    if (m_columns.isEmpty())
        return column < m_dataset->fieldCount() ? column : -1;
    if (column < 0 || column >= m_columns.size())
        return -1;
    return m_dataset->fieldIndex(m_columns.at(column).field);
}

void DatasetModel::readFailed() const
{
    // Rows are read as the grid asks for them, inside Qt's event loop (painting, layout): the
    // error goes to the error handler once the loop is back in control, never through it.
    const ErrorReport report = reportOf(std::current_exception());
    // The report is captured by value because the exception is gone when the queued call runs.
    // With the model as context, Qt drops the call if the model is deleted first.
    QMetaObject::invokeMethod(
        const_cast<DatasetModel*>(this), [report] { reportError(report); }, Qt::QueuedConnection);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    if (parent.isValid() || !m_dataset || !m_dataset->isActive())
        return 0;
    try {
        return m_dataset->recordCount();
    } catch (...) {
        readFailed();
    }
    // The read stopped at the error: the grid shows the rows read before it.
    try {
        return m_dataset->recordCount();
    } catch (...) {
        return 0;
    }
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataset)
        return 0;
    return m_columns.isEmpty() ? m_dataset->fieldCount() : m_columns.size();
}

QString DatasetModel::format(const Value& v, FieldKind kind, const QString& displayFormat)
{
    if (v.isEmpty())
        return {};
    if (v.isNumber()) {
        if (displayFormat == QLatin1String("##,###,##0.00"))
            return regional::formatWeight(v.toNumber());
        // A mask made only of zeros gives the minimum number of digits: 42 under "0000" shows as
        // "0042". The fraction is cut off, not rounded.
        if (!displayFormat.isEmpty() && displayFormat.count(QChar(u'0')) == displayFormat.size())
            return QStringLiteral("%1").arg(qint64(v.toNumber()), displayFormat.size(), 10, QChar(u'0'));
        // Any other mask is ignored and the number shows in its plain form.
        return regional::formatNumber(v.toNumber());
    }
    Q_UNUSED(kind);
    return v.toText();
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const int f = fieldOf(index.column());
    if (f < 0 || !m_dataset)
        return {};
    Value v;
    try {
        // The value is read before the role is looked at, so a failing read leaves the cell blank
        // for each role and reports the error.
        v = m_dataset->valueAt(index.row(), f);
    } catch (...) {
        readFailed();
        return {};
    }
    if (isCheckBox(index.column())) {
        // Only the number 1 counts as checked; null, other numbers and the text "1" show an empty
        // box.
        if (role == Qt::CheckStateRole)
            return v.isNumber() && v.toNumber() == 1 ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignCenter);
        // No display text is given, so the box stands alone in the cell.
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return format(v, m_dataset->field(f).kind,
                      m_columns.isEmpty() ? QString() : m_columns.at(index.column()).displayFormat);
    case Qt::EditRole:
        // The editor gets all digits, not the masked form. With a decimal comma, 1234.567 may
        // display as "1.234,57" but is edited as "1234,567", so committing it unchanged loses no
        // decimals.
        if (v.isNumber())
            return regional::formatNumber(v.toNumber());
        return v.toText();
    case Qt::TextAlignmentRole:
        if (m_dataset->field(f).kind == FieldKind::Number)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

// The names most lookup statements give their columns.
[[maybe_unused]] const char* const kTitulosComuns[] = {QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Código"),
                                                       QT_TRANSLATE_NOOP("karvo::ui::ColumnTitles", "Descrição")};

QString columnTitle(const QString& fieldName)
{
    // translate() returns the source text when it finds no translation, so an unknown field name
    // becomes its own title.
    return QCoreApplication::translate("karvo::ui::ColumnTitles", fieldName.toUtf8().constData());
}

QVariant DatasetModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 for the operator, while the model counts from 0.
    if (o == Qt::Vertical)
        return section + 1;
    // A configured title is used as given; only titles taken from field names pass through
    // columnTitle.
    if (!m_columns.isEmpty() && section < m_columns.size())
        return m_columns.at(section).title;
    const int f = fieldOf(section);
    return f >= 0 ? columnTitle(m_dataset->field(f).name) : QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int f = fieldOf(index.column());
    if (f < 0)
        return fl;
    // Either side can forbid editing: the field itself or its column in this grid.
    const bool ro = m_dataset->field(f).readOnly || (!m_columns.isEmpty() && m_columns.at(index.column()).readOnly);
    // A check box column is toggled in place and gets no text editor, so it lacks the editable
    // flag.
    if (isCheckBox(index.column()))
        return ro ? fl : fl | Qt::ItemIsUserCheckable;
    if (!ro)
        fl |= Qt::ItemIsEditable;
    return fl;
}

void DatasetModel::setCheckBox(int column, bool on)
{
    // Only the set changes and no signal is sent, so a view already showing the column does not
    // learn of it from here.
    if (on)
        m_checkBoxes.insert(column);
    else
        m_checkBoxes.remove(column);
}

bool DatasetModel::isCheckBox(int column) const
{
    return m_checkBoxes.contains(column);
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const bool check = isCheckBox(index.column());
    // Each column accepts a single role: the check state for check boxes, edited text for the
    // others.
    if (role != (check ? Qt::CheckStateRole : Qt::EditRole) || !m_dataset)
        return false;
    const int f = fieldOf(index.column());
    if (f < 0)
        return false;
    return runGuarded([&] {
        // edit() and setValue() take no row and work on the current record, so the edited row must
        // become current first.
        if (m_dataset->recNo() != index.row())
            m_dataset->moveTo(index.row());
        if (check) {
            if (!m_dataset->isEditing())
                m_dataset->edit();
            const bool marcado = value.toInt() == Qt::Checked;
            // The state is stored as 1 or 0, the same numbers that data() reads back.
            m_dataset->setValue(m_dataset->field(f).name, Value(marcado ? 1.0 : 0.0));
            return;
        }
        Value v;
        const QString text = value.toString();
        switch (m_dataset->field(f).kind) {
        case FieldKind::Number:
            // Blank input clears the field to null instead of storing 0. Other text is read in the
            // regional format, "12,5" giving 12.5 with a decimal comma, and unreadable text throws
            // before edit() is called below.
            v = text.trimmed().isEmpty() ? Value::null() : Value(Value(text).toNumber());
            break;
        case FieldKind::DateTime:
            v = text.trimmed().isEmpty() ? Value::null() : Value(Value(text).toDateTime());
            break;
        default:
            // Text is stored as typed, with its blanks; an emptied cell becomes an empty text, not
            // null.
            v = Value(text);
        }
        if (!m_dataset->isEditing())
            m_dataset->edit();
        m_dataset->setValue(m_dataset->field(f).name, v);
    });
}

bool DatasetModel::setCurrentRow(int row)
{
    // With nothing to move to, or the row already current, the call counts as a success, so false
    // comes only from a move that was tried.
    if (!m_dataset || !m_dataset->isActive() || row < 0 || row == m_dataset->recNo())
        return true;
    return runGuarded([&] { m_dataset->moveTo(row); });
}

} // namespace karvo::ui
