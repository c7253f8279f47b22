/*
 * Joins a code edit, its lookup button and a description label into one widget. Leaving the edit
 * runs the screen's check; pressing the button or F3 opens the lookup, writes the chosen code into
 * the record and then runs the same check. A flag keeps the check from starting inside itself, and
 * the edit's leave handler is set aside while the lookup runs.
 */
#include "framework/code_field.h"

#include "db/scope.h"
#include "framework/pesquisa_global.h"

#include <QHBoxLayout>
#include <QKeyEvent>

namespace karvo::ui {

TDBCodeField::TDBCodeField(const QString& editName, const QString& buttonName, const QString& descriptionName,
                           QWidget* parent)
    : QWidget(parent)
{
    setObjectName(editName + QStringLiteral("_Campo"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);

    m_edit = new TDBEdit(editName, this);
    m_edit->setFixedWidth(80);
    m_edit->setAlignment(Qt::AlignRight);
    m_button = new TSpeedButton(buttonName, QString(), glyph(QStringLiteral("lookup")), this);
    m_button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_button->setMinimumSize(24, 22);
    m_button->setToolTip(tr("Pesquisar (F3)"));
    m_description = new TDBText(descriptionName, this);
    m_description->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    m_description->setMinimumWidth(120);
    row->addWidget(m_edit);
    row->addWidget(m_button);
    row->addWidget(m_description, 1);
    // Focus given to the whole widget goes to the edit.
    setFocusProxy(m_edit);

    m_edit->onExit = [this] { runCheck(); };
    m_button->handler = [this] { lookupClick(); };
    m_edit->onKeyDown = [this](QKeyEvent* e) {
        if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
            e->accept();
            m_button->click(); // a disabled button (read-only screen) does nothing
        }
    };
}

// Defined here, where the lookup dialog's header is included: the unique_ptr member needs the
// complete type to delete it.
TDBCodeField::~TDBCodeField() = default;

void TDBCodeField::bind(Query* dataset, const QString& field, const QString& descriptionField)
{
    m_edit->bind(dataset, field);
    if (descriptionField.isEmpty()) {
        // A field without description is unbound as well as hidden, so a rebind keeps no link to
        // the former dataset.
        m_description->bind(nullptr, QString());
        m_description->hide();
    } else {
        m_description->bind(dataset, descriptionField);
        m_description->show();
    }
}

double TDBCodeField::code() const
{
    Query* q = dataset();
    // Without an open record the code reads as 0, the same as a null one.
    if (!q || !q->isActive() || q->isEmpty())
        return 0;
    return q->value(fieldName()).toNumberOr(0);
}

void TDBCodeField::runCheck()
{
    if (m_checking || !check)
        return;
    m_checking = true;
    // Resets the flag even when the check throws Abort; otherwise no later check would run.
    ScopeExit reset([this] { m_checking = false; });
    check();
}

void TDBCodeField::focusBack()
{
    if (m_edit->isEnabled() && m_edit->isVisible())
        m_edit->setFocus();
}

void TDBCodeField::lookupClick()
{
    if (!lookup || !dataset())
        return;
    m_edit->setFocus();
    // What was typed counts first, so that the chosen code replaces it on the screen.
    m_edit->commitText();
    // Called after the commit, so the statement and its parameters can depend on what was just
    // typed.
    const Lookup l = lookup();

    // The field's check waits for the answer instead of running when the list takes the focus.
    std::function<void()> saida = m_edit->onExit;
    m_edit->onExit = nullptr;
    // Put back at the end of the function, whether by a cancelled lookup, an exception or a normal
    // end. Until then, the explicit runCheck() below is the one that counts.
    ScopeExit restore([&] { m_edit->onExit = saida; });
    const Value escolhido = pesquisarCodigo(m_ownLookup, m_db.data(), l.sql, l.defaultOperator, l.params);
    // An empty value means that nothing was chosen; the record has not been put in edit mode by
    // this function yet.
    if (escolhido.isEmpty())
        return;
    Query& t = *dataset();
    if (!t.isEditing())
        t.edit();
    t.setValue(fieldName(), escolhido);
    // Focus returns before the check, so a refusal's message appears with the edit already
    // current.
    focusBack();
    runCheck();
}

} // namespace karvo::ui
