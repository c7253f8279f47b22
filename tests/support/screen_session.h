#pragma once
// Base of the tests that drive the weighing screen: a fresh database on each engine with the
// demo data and an operator's session, operator messages answered as OperatorAnswers does, and
// the screen closed before the database goes.

#include "operator_answers.h"
#include "testdb.h"
#include "weighing/carcaca_pesagem.h"

#include <memory>

namespace karvo::test {

class ScreenSessionTest : public EngineTest, protected OperatorAnswers {
protected:
    explicit ScreenSessionTest(ui::Answer otherwise) : OperatorAnswers(otherwise) {}
    void SetUp() override;
    void TearDown() override;
    // Creates the screen, shows it and waits until it is the active window.
    TF_CarcacaPesagem& showScreen();

    std::unique_ptr<TF_CarcacaPesagem> screen;
};

} // namespace karvo::test
