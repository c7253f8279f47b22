#pragma once
// Operator messages during a test: each box is kept (its text in `messages`, the whole of it in
// `records`), each question is answered from `answers` in turn and then with the answer given at
// construction. Errors that reach the error handler are shown as boxes like any message, or, with
// `errorsApart`, kept in `errors` instead. What was there before comes back when the test object
// goes.

#include "framework/guard.h"
#include "framework/messages.h"

#include <QList>
#include <QStringList>

namespace karvo::test {

class OperatorAnswers {
protected:
    explicit OperatorAnswers(ui::Answer otherwise = ui::Answer::Ok, bool errorsApart = false);
    ~OperatorAnswers();
    OperatorAnswers(const OperatorAnswers&) = delete;
    OperatorAnswers& operator=(const OperatorAnswers&) = delete;

    // Forgets the messages, boxes and errors kept so far.
    void forget();

    QStringList messages;
    QList<ui::MessageRecord> records;
    QList<ui::Answer> answers;
    QStringList errors;

private:
    ui::Responder m_previous;
    ui::ErrorHandler m_previousHandler;
    bool m_errorsApart;
};

} // namespace karvo::test
