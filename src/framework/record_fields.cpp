#include "framework/record_fields.h"

#include "framework/dataset_model.h"

namespace karvo {

namespace campos {

void atribuir(Query& q, const QString& field, const Value& v)
{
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
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    m_field = field;
    if (dataset) {
        connect(dataset, &Query::currentChanged, this, [this] { refresh(); });
        connect(dataset, &Query::rowChanged, this, [this] { refresh(); });
        connect(dataset, &Query::rowsReset, this, [this] { refresh(); });
        connect(dataset, &Query::stateChanged, this, [this] { refresh(); });
    }
    refresh();
}

void TDBText::refresh()
{
    if (!m_dataset || !m_dataset->isActive() || !m_dataset->hasField(m_field)) {
        clear();
        return;
    }
    const Field& f = m_dataset->field(m_field);
    setText(ui::DatasetModel::format(m_dataset->value(m_field), f.kind, f.displayFormat));
}

} // namespace karvo
