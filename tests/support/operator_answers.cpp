#include "operator_answers.h"

namespace karvo::test {

OperatorAnswers::OperatorAnswers(ui::Answer otherwise)
{
    m_previous = ui::setResponder([this, otherwise](const ui::MessageRecord& m) {
        messages << m.text;
        return answers.isEmpty() ? otherwise : answers.takeFirst();
    });
}

OperatorAnswers::~OperatorAnswers()
{
    ui::setResponder(m_previous);
}

} // namespace karvo::test
