/*
 * Shows the weighing screen, enters a lot in it and takes it down again. showScreen has to run
 * before pickLot, which uses the screen it created.
 */
#include "screen_session.h"

#include "framework/numedit.h"
#include "framework/widgets.h"

#include <QApplication>
#include <QTest>

namespace karvo::test {

void ScreenSessionTest::TearDown()
{
    // Dialogs go first, then the screen, and the base class last, as the screen was built on its
    // database.
    closeDialogs();
    screen.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << qPrintable(w->objectName());
    DemoSessionTest::TearDown();
}

TF_CarcacaPesagem& ScreenSessionTest::showScreen()
{
    screen = std::make_unique<TF_CarcacaPesagem>(db());
    screen->show();
    QApplication::setActiveWindow(screen.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    return *screen;
}

void ScreenSessionTest::pickLot(double lote)
{
    screen->NumEdit1->setFocus();
    screen->NumEdit1->setValue(lote);
    screen->DBGrid1->setFocus();
    QApplication::processEvents();
}

} // namespace karvo::test
