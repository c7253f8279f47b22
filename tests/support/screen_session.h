#pragma once
// Base of the tests that drive the weighing screen: a fresh database on each engine with the
// demo data and an operator's session, operator messages answered as OperatorAnswers does, and
// the screen closed (and no window left visible) before the database goes.

#include "operator_answers.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <memory>

namespace karvo::test {

class ScreenSessionTest : public DemoSessionTest, protected OperatorAnswers {
protected:
    explicit ScreenSessionTest(ui::Answer otherwise, bool errorsApart = false) : OperatorAnswers(otherwise, errorsApart)
    {
    }
    void TearDown() override;
    // Creates the screen, shows it and waits until it is the active window.
    TF_CarcacaPesagem& showScreen();
    // Types a lot number into the screen's lot field and leaves it, as the operator does.
    void pickLot(double lote);
    Value scalar(const QString& sql) { return tdb().scalar(sql); }
    // What the dialogs and the screen close before the screen goes.
    virtual void closeDialogs() {}

    std::unique_ptr<TF_CarcacaPesagem> screen;
};

} // namespace karvo::test
