#pragma once
// The windows of the module on the demo data, read in the three languages: a weighing screen
// session (both engines) and the walk of shown_texts.h.

#include "modal.h"
#include "screen_session.h"
#include "shown_texts.h"

#include "framework/numedit.h"
#include "framework/widgets.h"

#include <QApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace karvo::test {

class TextsTest : public ScreenSessionTest {
protected:
    TextsTest() : ScreenSessionTest(ui::Answer::No) {}
    // Types a lot number and leaves the field, as the operator does.
    void pickLot(double lote)
    {
        screen->NumEdit1->setFocus();
        screen->NumEdit1->setValue(lote);
        screen->DBGrid1->setFocus();
        QApplication::processEvents();
    }
    // Opens a modal window with `run` and hands it to `look` under `state` before closing it.
    static void lookAtModal(const Look& look, const QString& state, const std::function<void()>& run)
    {
        ModalWatcher w([&](QWidget* modal) {
            look(state, modal);
            modal->close();
        });
        run();
    }
};

} // namespace karvo::test
