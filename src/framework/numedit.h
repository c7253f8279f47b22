#pragma once
// Single-line edit box for numbers. While focused the operator edits plain digits (no thousands
// separators, fixed decimals); unfocused it paints the value formatted. Typed keys are filtered
// so that only a number can be entered, and the focus can be held when the value is outside the
// configured range. Screens work with value(), never with the text.

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(bool showSeparator READ showSeparator WRITE setShowSeparator)
    Q_PROPERTY(double value READ value WRITE setValue)

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // The number the text stands for: its digits and its first decimal separator, negative when
    // the text starts with "-". Anything else in the text (letters, thousands separators, pasted
    // junk) is ignored, so empty text is 0.
    double value() const;
    // Writes the number in fixed notation with decimals() decimals, no thousands separators.
    void setValue(double value);

    int decimals() const { return m_decimals; }
    // Rewrites the current value with the new number of decimals (0..255).
    void setDecimals(int decimals);

    // Range checked when the focus leaves; both 0 means no range. A number of more than 15 digits
    // (more than the value holds exactly) is refused like one out of range, and cannot be typed.
    double minValue() const { return m_minValue; }
    void setMinValue(double value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }

    // Thousands separators in the unfocused painting.
    bool showSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);

    // Hides QLineEdit::setAlignment so that a focused control keeps its text selected.
    void setAlignment(Qt::Alignment alignment);

    // What the control paints while it does not have the focus.
    QString formattedText() const;

signals:
    // Every key press, before the control filters it. A handler that takes care of the key
    // itself (F3 opening a lookup, say) calls event->accept() and the control leaves it alone.
    void keyDown(QKeyEvent* event);
    // A typed key was refused (the control has beeped and swallowed it).
    void keyRefused();
    // The focus tried to leave with the value outside the range. When nothing is connected the
    // control beeps instead. Either way the focus stays in the control.
    void outOfRange();
    // The focus left and the range check accepted the value.
    void exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void typeCharacter(QChar c);
    void toggleSign();
    void refuse();
    void replaceText(const QString& text, int caret);
    bool fits(const QString& candidate) const;
    // Within the range, and no longer than the 15 digits a value holds exactly.
    bool inRange() const;
    bool tooManyDigits(const QString& candidate) const;
    // The text as it would be after pasting the clipboard at the caret (or over the selection).
    QString pastedText() const;
    QRect textArea() const;
    QString editText(double value) const;

    int m_decimals = 2;
    double m_minValue = 0;
    double m_maxValue = 0;
    bool m_showSeparator = true;
    // Between an entry and an accepted exit; focus that only goes to a popup or another window
    // and comes back is not a new entry.
    bool m_entered = false;
    // The focus came with a mouse press: the release selects everything.
    bool m_selectAllOnRelease = false;
};
