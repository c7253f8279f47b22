#include "framework/numedit.h"

#include "db/regional.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace {

// QLineEdit keeps this much room between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A double keeps 15 significant decimal digits exactly: a longer number would be read as another
// one (a lot number off by a few units), or as 0 once it overflows.
constexpr int kMaxDigits = 15;

// Digits of the number the text stands for, without the zeros in front of it.
int significantDigits(const QString& text, QChar separator)
{
    int count = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (c == separator) {
            leading = false;
        } else if (c >= u'0' && c <= u'9') {
            if (leading && c == u'0')
                continue;
            leading = false;
            ++count;
        }
    }
    return count;
}

bool hasNonZeroDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// Rounding can turn a small negative number into zero; zero is never shown with a minus.
QString withSign(double value, QString magnitude)
{
    if (value < 0 && hasNonZeroDigit(magnitude))
        magnitude.prepend(u'-');
    return magnitude;
}

// Focus changes that do not move the operator to another field: a context menu or a menu bar
// opening, or another window (a lookup dialog) being activated.
bool isTemporaryFocusChange(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
}

double TNumEdit::value() const
{
    const QChar separator = karvo::regional::decimalSeparator();
    const QString t = text();
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : t) {
        if (isAsciiDigit(c)) {
            digits.append(c);
        } else if (c == separator && !separatorSeen) {
            digits.append(u'.');
            separatorSeen = true;
        }
    }
    if (digits.endsWith(u'.'))
        digits.chop(1);
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok)
        return 0;
    // Zero stays unsigned, so "-" or "-0" never reads as a negative zero.
    if (v != 0 && t.startsWith(u'-'))
        v = -v;
    return v;
}

void TNumEdit::setValue(double value)
{
    setText(editText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    const double current = value();
    m_decimals = std::clamp(decimals, 0, 255);
    setValue(current);
}

void TNumEdit::setShowSeparator(bool show)
{
    m_showSeparator = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    QLineEdit::setAlignment(alignment);
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::formattedText() const
{
    const double v = value();
    QLocale locale = karvo::regional::locale();
    locale.setNumberOptions(m_showSeparator ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return withSign(v, locale.toString(std::abs(v), 'f', m_decimals));
}

// The text being edited: plain ASCII digits and the regional decimal separator, nothing that
// value() would have to skip.
QString TNumEdit::editText(double value) const
{
    QString magnitude = QString::number(std::abs(value), 'f', m_decimals);
    magnitude.replace(u'.', karvo::regional::decimalSeparator());
    return withSign(value, magnitude);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    emit keyDown(event);
    if (event->isAccepted())
        return;
    event->accept();

    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);

    if (key == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Enter reaches the control only when the window did not take it for moving on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        refuse();
        return;
    }
    // Ctrl+letter types a control character: only the clipboard ones are let through.
    if (modifiers == Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (key == Qt::Key_V && tooManyDigits(pastedText()))
            refuse();
        else if (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X)
            QLineEdit::keyPressEvent(event);
        else
            refuse();
        return;
    }

    const QString typed = event->text();
    const bool isCharacter = !typed.isEmpty() && typed.at(0).isPrint() && modifiers != Qt::ControlModifier;
    if (!isCharacter) {
        // Navigation, Delete, function keys and shortcuts behave as in any edit box.
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed)
        typeCharacter(c);
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    if (isReadOnly() || committed.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // Text committed by an input method is typed text and goes through the same filter.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    for (const QChar c : committed)
        typeCharacter(c);
    event->accept();
}

void TNumEdit::typeCharacter(QChar c)
{
    const QChar separator = karvo::regional::decimalSeparator();
    // The keypad's decimal key types "." on most layouts: both keys mean the decimal separator.
    if (c == u',' || c == u'.')
        c = separator;

    const bool isDigit = isAsciiDigit(c);
    const bool isSeparator = c == separator;
    const bool isMinus = c == u'-';
    if (!isDigit && !isSeparator && !isMinus) {
        refuse();
        return;
    }

    const QString t = text();
    const bool selection = hasSelectedText();
    const bool allSelected = selection && selectedText().size() == t.size();
    const int caret = cursorPosition();

    // Nothing can be typed in front of the minus sign.
    if (!isMinus && !selection && caret == 0 && value() < 0) {
        refuse();
        return;
    }
    if (isSeparator && m_decimals == 0) {
        refuse();
        return;
    }
    if (isMinus && !allSelected) {
        toggleSign();
        return;
    }

    if (isSeparator && !allSelected) {
        const int existing = t.indexOf(separator);
        if (existing >= 0) {
            setCursorPosition(existing + 1);
            return;
        }
        QString next = t;
        int at = caret;
        if (selection) {
            at = selectionStart();
            next.remove(at, selectionLength());
        }
        // The digits after the caret become the decimals: keep only as many as allowed.
        next.truncate(at + m_decimals);
        next.insert(at, separator);
        if (!fits(next)) {
            refuse();
            return;
        }
        replaceText(next, at + 1);
        return;
    }

    if (isDigit && !selection) {
        const int sep = t.indexOf(separator);
        if (sep >= 0 && caret > sep && t.size() - sep - 1 >= m_decimals) {
            // The decimals are full: typing inside them pushes the last one out.
            if (caret >= t.size()) {
                refuse();
                return;
            }
            QString next = t;
            next.chop(1);
            next.insert(caret, c);
            if (!fits(next)) {
                refuse();
                return;
            }
            replaceText(next, caret + 1);
            return;
        }
    }

    QString next = t;
    int at = caret;
    if (selection) {
        at = selectionStart();
        next.remove(at, selectionLength());
    }
    next.insert(at, c);
    if (next.size() > maxLength() || !fits(next) || tooManyDigits(next)) {
        refuse();
        return;
    }
    insert(QString(c));
}

void TNumEdit::toggleSign()
{
    const double v = value();
    if (v == 0)
        return;

    const QString t = text();
    const int caret = cursorPosition();
    const bool selection = hasSelectedText();
    const int start = selectionStart();
    const int end = selection ? start + selectionLength() : caret;
    const bool caretAtStart = selection && caret == start;

    int shift = 0;
    if (v > 0) {
        setText(u'-' + t);
        shift = 1;
    } else {
        setText(t.mid(1));
        shift = -1;
    }

    // The caret (and a selection) stays on the same digits.
    const int newStart = std::max(0, start + shift);
    const int newEnd = std::max(0, end + shift);
    if (!selection)
        setCursorPosition(std::max(0, caret + shift));
    else if (caretAtStart)
        setSelection(newEnd, newStart - newEnd);
    else
        setSelection(newStart, newEnd - newStart);
}

void TNumEdit::refuse()
{
    QApplication::beep();
    emit keyRefused();
}

void TNumEdit::replaceText(const QString& text, int caret)
{
    setText(text);
    setCursorPosition(caret);
}

QRect TNumEdit::textArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    return contents.marginsRemoved(textMargins())
        .adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
}

// The edit box never scrolls sideways, so a character that would not fit is not taken.
bool TNumEdit::fits(const QString& candidate) const
{
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
    return fontMetrics().horizontalAdvance(candidate) + 1 + cursorWidth <= textArea().width();
}

bool TNumEdit::tooManyDigits(const QString& candidate) const
{
    return significantDigits(candidate, karvo::regional::decimalSeparator()) > kMaxDigits;
}

QString TNumEdit::pastedText() const
{
    QString next = text();
    const QString clip = QGuiApplication::clipboard()->text();
    if (hasSelectedText())
        next.replace(selectionStart(), selectionLength(), clip);
    else
        next.insert(cursorPosition(), clip);
    return next;
}

bool TNumEdit::inRange() const
{
    // A number longer than the value can hold is out of any range: it never leaves as another one.
    if (tooManyDigits(text()))
        return false;
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double v = value();
    return m_minValue <= v && v <= m_maxValue;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    if (m_entered && isTemporaryFocusChange(event->reason())) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_entered = true;
    // Editing starts from the plain number: no thousands separators, all decimals written.
    setText(editText(value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    m_selectAllOnRelease = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    m_selectAllOnRelease = false;
    if (!m_entered || isTemporaryFocusChange(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }

    // A control being hidden or disabled cannot keep the focus; let it go.
    if (!inRange() && isVisible() && isEnabled()) {
        const QPointer<TNumEdit> self(this);
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
            emit outOfRange();
        else
            QApplication::beep();
        if (!self)
            return;
        selectAll();
        setFocus(Qt::OtherFocusReason);
        return;
    }

    m_entered = false;
    update();
    QLineEdit::focusOutEvent(event);
    emit exited();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The click that brought the focus selects the whole number, so typing replaces it.
    if (m_selectAllOnRelease) {
        m_selectAllOnRelease = false;
        selectAll();
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }

    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    // palette() answers with the disabled (grey) colour group while the control is disabled.
    painter.setPen(palette().color(QPalette::Text));
    painter.setFont(font());
    painter.drawText(textArea(), static_cast<int>(align), formattedText());
}
