/*
 * Shows the operator's messages and turns the button pressed into an Answer. showMessage first
 * packs its arguments into a MessageRecord. If a responder is installed, it gets that record and
 * its answer is returned without any box being created; otherwise a modal QMessageBox is built
 * with captions translated at the moment of the call. The responder is a single process-wide slot,
 * replaced through setResponder.
 */
#include "framework/messages.h"

#include "framework/language.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace karvo::ui {

namespace {
Responder& responder()
{
    static Responder r;
    return r;
}
} // namespace

Responder setResponder(Responder r)
{
    // The old responder is returned so that the caller can put it back. Installing an empty one
    // brings the real boxes back.
    Responder old = std::move(responder());
    responder() = std::move(r);
    return old;
}

QString kindCaption(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return QCoreApplication::translate("karvo::ui::Mensagens", "Advertência");
    case MessageKind::Error:
        return QCoreApplication::translate("karvo::ui::Mensagens", "Erro");
    case MessageKind::Information:
        return QCoreApplication::translate("karvo::ui::Mensagens", "Informação");
    case MessageKind::Confirmation:
        return QCoreApplication::translate("karvo::ui::Mensagens", "Confirmação");
    }
    return {};
}

QString buttonCaption(Answer a)
{
    switch (a) {
    case Answer::Yes:
        // The ampersand marks the shortcut letter: Alt+S here, Alt+N for the other button.
        return QCoreApplication::translate("karvo::ui::Mensagens", "&Sim");
    case Answer::No:
        return QCoreApplication::translate("karvo::ui::Mensagens", "&Não");
    case Answer::Cancel:
        return QCoreApplication::translate("karvo::ui::Mensagens", "Cancela");
    case Answer::Ok:
        return QStringLiteral("OK");
    }
    return {};
}

Answer showMessage(MessageKind kind, const QString& text, Buttons buttons, QWidget* parent, const QString& title)
{
    // An empty title falls back to the caption of the message's kind, so the responder sees the
    // same title the box would show.
    const MessageRecord rec{kind, text, buttons, title.isEmpty() ? kindCaption(kind) : title};
    if (responder())
        return responder()(rec);

    // Without a parent the box attaches to the active window, which keeps it in front of the
    // screen in use.
    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(rec.title);
    box.setText(text);
    switch (kind) {
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    if (buttons == Buttons::Ok) {
        ok = box.addButton(buttonCaption(Answer::Ok), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    } else {
        yes = box.addButton(buttonCaption(Answer::Yes), QMessageBox::YesRole);
        no = box.addButton(buttonCaption(Answer::No), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoCancel) {
            cancel = box.addButton(buttonCaption(Answer::Cancel), QMessageBox::RejectRole);
            // Escape or closing the window answers Cancel when there is such a button and No
            // otherwise, so dismissing a question never counts as Yes.
            box.setEscapeButton(cancel);
        } else {
            box.setEscapeButton(no);
        }
        // Enter answers Yes unless the operator moves to another button.
        box.setDefaultButton(yes);
    }
    box.exec();
    // With custom buttons the result of exec() does not identify the choice, so the button itself
    // is compared.
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes)
        return Answer::Yes;
    if (clicked && clicked == no)
        return Answer::No;
    // cancel stays null in a box without that button; the check on clicked keeps two null pointers
    // from matching.
    if (clicked && clicked == cancel)
        return Answer::Cancel;
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    // A question that ends with no button recorded gets the same answer as Escape.
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

} // namespace karvo::ui
