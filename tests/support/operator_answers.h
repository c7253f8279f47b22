#pragma once
// Operator messages during a test: each text is kept in `messages`, each question is answered
// from `answers` in turn and then with the answer given at construction. The responder that was
// there before comes back when the test object goes.

#include "framework/messages.h"

#include <QList>
#include <QStringList>

namespace karvo::test {

class OperatorAnswers {
protected:
    explicit OperatorAnswers(ui::Answer otherwise = ui::Answer::Ok);
    ~OperatorAnswers();
    OperatorAnswers(const OperatorAnswers&) = delete;
    OperatorAnswers& operator=(const OperatorAnswers&) = delete;

    QStringList messages;
    QList<ui::Answer> answers;

private:
    ui::Responder m_previous;
};

} // namespace karvo::test
