#pragma once
// Every operator message goes through here: modal boxes of four kinds with translated captions
// and buttons. Tests install a responder that records each message and answers it.

#include <QString>

#include <functional>

class QWidget;

namespace karvo::ui {

enum class MessageKind { Warning, Error, Information, Confirmation };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct MessageRecord {
    MessageKind kind;
    QString text;
    Buttons buttons;
    QString title; // the box's caption
};

using Responder = std::function<Answer(const MessageRecord&)>;

// Shows a modal box and returns the operator's answer.
Answer showMessage(MessageKind kind, const QString& text, Buttons buttons = Buttons::Ok, QWidget* parent = nullptr,
                   const QString& title = {});
inline void warning(const QString& text)
{
    showMessage(MessageKind::Warning, text);
}
inline void error(const QString& text)
{
    showMessage(MessageKind::Error, text);
}
inline void information(const QString& text)
{
    showMessage(MessageKind::Information, text);
}
inline Answer confirm(const QString& text, Buttons b = Buttons::YesNo)
{
    return showMessage(MessageKind::Confirmation, text, b);
}

// Installs a responder in place of the real boxes; returns the one it replaced.
Responder setResponder(Responder r);

// Captions in the active language.
QString kindCaption(MessageKind kind);
QString buttonCaption(Answer a);

} // namespace karvo::ui
