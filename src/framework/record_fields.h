#pragma once
// What the record dialogs of the screens share: a label bound to a field, and the way
// they read and write the fields of the record they show.

#include "db/query.h"
#include "framework/widgets.h"

#include <QLabel>

namespace karvo {

namespace campos {

// Writes a field that the dialog itself computes (a description, a total, a class), also when
// the list holds the field read-only for the operator. Puts the record into edit only when the
// value actually changes, so that a dialog opened just to look does not start an edit.
void atribuir(Query& q, const QString& field, const Value& v);

} // namespace campos

// A label that shows one field of a dataset's current record, read-only, in the field's display
// format ("##,###,##0.00" for weights).
class TDBText : public QLabel {
    Q_OBJECT
public:
    explicit TDBText(const QString& name, QWidget* parent = nullptr);
    void bind(Query* dataset, const QString& field);
    Query* dataset() const { return m_link.dataset(); }
    const QString& fieldName() const { return m_link.field(); }
    void refresh();

private:
    ui::FieldLink m_link;
};

} // namespace karvo
