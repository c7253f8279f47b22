/*
 * Stores computed field values in a record without starting needless edits, and keeps a label
 * showing one field through a FieldLink that calls refresh.
 */
#include "framework/record_fields.h"

#include "framework/dataset_model.h"

namespace karvo {

namespace campos {

void atribuir(Query& q, const QString& field, const Value& v)
{
    // Unset becomes null before the comparison, so an unset value on a field that is already null
    // starts no edit.
    const Value novo = v.isUnset() ? Value::null() : v;
    if (!q.isEditing()) {
        if (q.value(field) == novo)
            return;
        q.edit();
    }
    q.forceValue(field, novo);
}

} // namespace campos

TDBText::TDBText(const QString& name, QWidget* parent) : QLabel(parent)
{
    setObjectName(name);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void TDBText::bind(Query* dataset, const QString& field)
{
    m_link.bind(this, dataset, field, [this] { refresh(); });
}

void TDBText::refresh()
{
    if (!m_link.readable()) {
        clear();
        return;
    }
    const Field& f = m_link.dataset()->field(m_link.field());
    setText(ui::DatasetModel::format(m_link.dataset()->value(m_link.field()), f.kind, f.displayFormat));
}

} // namespace karvo
