#include "screen_session.h"

#include <QApplication>
#include <QTest>

namespace karvo::test {

void ScreenSessionTest::SetUp()
{
    EngineTest::SetUp();
    if (HasFatalFailure())
        return;
    seedDemoSession(db());
}

void ScreenSessionTest::TearDown()
{
    screen.reset();
    EngineTest::TearDown();
}

TF_CarcacaPesagem& ScreenSessionTest::showScreen()
{
    screen = std::make_unique<TF_CarcacaPesagem>(db());
    screen->show();
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    return *screen;
}

} // namespace karvo::test
