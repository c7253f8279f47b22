/*
 * Stands in for the operator while the object lives: the constructor installs a responder that
 * records each message and picks its answer, and the destructor puts the former one back.
 */
#include "operator_answers.h"

namespace karvo::test {

OperatorAnswers::OperatorAnswers(ui::Answer otherwise, bool errorsApart) : m_errorsApart(errorsApart)
{
    m_previous = ui::setResponder([this, otherwise](const ui::MessageRecord& m) {
        messages << m.text;
        records << m;
        // Every message that arrives uses up one queued answer.
        return answers.isEmpty() ? otherwise : answers.takeFirst();
    });
    if (m_errorsApart)
        m_previousHandler = ui::setErrorHandler([this](const ui::ErrorReport& r) { errors << r.message; });
}

OperatorAnswers::~OperatorAnswers()
{
    ui::setResponder(m_previous);
    if (m_errorsApart)
        ui::setErrorHandler(m_previousHandler);
}

void OperatorAnswers::forget()
{
    messages.clear();
    records.clear();
    errors.clear();
}

} // namespace karvo::test
