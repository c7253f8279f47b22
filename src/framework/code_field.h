#pragma once
// A code field with its lookup, as every record screen has them: the code edit bound to a field of
// the record, the lookup button beside it (F3 in the edit presses it), and the description of the
// code in bold navy, bound to its own field. The screen gives the lookup statement and the check
// that runs when the field is left and after a lookup wrote its value; a check that refuses shows
// its message, calls focusBack() and throws Abort.

#include "db/database.h"
#include "db/query.h"
#include "framework/record_fields.h"
#include "framework/widgets.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace karvo {

class TF_PesquisaGlobal5;

namespace ui {

class TDBCodeField : public QWidget {
    Q_OBJECT
public:
    // Object names of the edit, the lookup button and the description label.
    TDBCodeField(const QString& editName, const QString& buttonName, const QString& descriptionName,
                 QWidget* parent = nullptr);
    ~TDBCodeField() override;

    TDBEdit* edit() const { return m_edit; }
    TSpeedButton* button() const { return m_button; }
    TDBText* description() const { return m_description; }

    // The record field the edit writes and the field its description shows (none when empty).
    void bind(Query* dataset, const QString& field, const QString& descriptionField = {});
    Query* dataset() const { return m_edit->dataset(); }
    const QString& fieldName() const { return m_edit->fieldName(); }
    // The record's code: null and unset read as 0.
    double code() const;

    // What the lookup button opens: the statement (first column the code, second the description)
    // with its parameters, read when the button is pressed so that it can follow the screen's state.
    struct Lookup {
        QString sql;
        ParamList params;
        int defaultOperator = 1; // "Iniciado"
    };
    std::function<Lookup()> lookup;
    // The connection the lookup runs on.
    void setDatabase(Database* db) { m_db = db; }

    // The leave check; also run by a lookup that wrote a value.
    std::function<void()> check;
    // Runs the check once: a message box it shows takes the focus, which must not start it again.
    void runCheck();
    // After a refused check: the focus goes back to the edit, if it can take it.
    void focusBack();
    // The button's action: the lookup dialog with the screens' calling convention (result column 1,
    // search column 2, the default comparison, word search). A chosen code goes into the record
    // and the check runs; a cancelled lookup changes nothing.
    void lookupClick();

private:
    TDBEdit* m_edit;
    TSpeedButton* m_button;
    TDBText* m_description;
    QPointer<Database> m_db;
    bool m_checking = false;
    std::unique_ptr<TF_PesquisaGlobal5> m_ownLookup; // when the module's shared one does not exist
};

} // namespace ui
} // namespace karvo
