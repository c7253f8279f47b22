// TNumEdit driven through real key, mouse and focus events in a shown window. The test main sets
// the Portuguese (Brazil) regional settings: "," decimal separator, "." thousands separator.
#include "framework/numedit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A window with the numeric edit first in the tab order and a plain edit after it, so that the
// focus has somewhere to go.
struct Form {
    // Qt's tab order follows the order in which the children are created, so the numeric edit has
    // to be built before the plain one. The window is shown and activated here, but activation
    // arrives later through the event loop.
    Form()
    {
        window = std::make_unique<QWidget>();
        window->resize(320, 110);
        edit = new TNumEdit(window.get());
        edit->setObjectName(QStringLiteral("NumEdit1"));
        edit->setGeometry(10, 10, 200, 30);
        other = new QLineEdit(window.get());
        other->setGeometry(10, 60, 200, 30);
        window->show();
        window->activateWindow();
    }

    // Waits until the window is really active. The tests assert this first, because a widget in an
    // inactive window does not get the keyboard focus and the checks that follow would be
    // meaningless.
    bool active() { return QTest::qWaitForWindowActive(window.get()); }

    // Leaves the numeric edit for the plain one and comes back with Tab, as the operator would.
    void tabIntoEdit()
    {
        // The plain edit is last in the tab order, so Tab wraps round to the first widget, the
        // numeric edit. It thus gains the focus by keyboard, as in real use, and not by a direct
        // setFocus.
        other->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(other, Qt::Key_Tab);
    }

    // Owns the form; the two edits are its children and are deleted with it, hence the plain
    // pointers below.
    std::unique_ptr<QWidget> window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

// Converted to std::string, a text can be compared with the literals of the tables and is readable
// in a failure message.
std::string str(const QString& s)
{
    return s.toStdString();
}

// Failure messages name the table row instead of dumping its bytes.
template <class Case>
requires requires(const Case& c)
{
    // Limits the template to types with a name member, so that it does not take over the printing
    // of other types.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// ---------------------------------------------------------------------------------------------
// Reading the value from the text.

struct ValueCase {
    // Also used as the suffix of the generated test name, so it must be unique within its table
    // and consist of letters, digits or underscores.
    const char* name;
    const char* text;
    double value;
};

class NumEditValue : public ::testing::TestWithParam<ValueCase> {};

// Reading needs neither focus nor a window, so a bare control is enough. The sign is compared
// separately because 0.0 and -0.0 are equal to EXPECT_DOUBLE_EQ.
TEST_P(NumEditValue, ReadsTheDigitsAndTheFirstSeparator)
{
    TNumEdit edit;
    edit.setText(QString::fromUtf8(GetParam().text));
    const double value = edit.value();
    EXPECT_DOUBLE_EQ(value, GetParam().value);
    // A lone minus sign must not make a negative zero (it would print as "-0").
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().value));
}

// The text is read character by character: digits count, the first comma starts the decimals, the
// rest is skipped. "12,3,4" loses the second comma but keeps the digit after it and gives 12.34.
// The minus counts only as the very first character, so " -3" gives 3, and a zero result carries
// no sign.
INSTANTIATE_TEST_SUITE_P(Texts, NumEditValue,
                         ::testing::Values(ValueCase{"Empty", "", 0}, ValueCase{"Negative", "-12,5", -12.5},
                                           ValueCase{"ThousandsSeparatorsSkipped", "1.234,56", 1234.56},
                                           ValueCase{"SecondSeparatorIgnored", "12,3,4", 12.34},
                                           ValueCase{"LettersIgnored", "R$ 1a2,b5 kg", 12.5},
                                           ValueCase{"MinusOnlyCountsInFront", "5-", 5},
                                           ValueCase{"MinusAfterABlankIsIgnored", " -3", 3},
                                           ValueCase{"LoneSeparator", ",", 0}, ValueCase{"LoneMinus", "-", 0},
                                           ValueCase{"MinusZero", "-0,0", 0}, ValueCase{"SeparatorFirst", ",75", 0.75},
                                           ValueCase{"NegativeSeparatorFirst", "-,5", -0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The key filter.

struct KeyCase {
    const char* name;
    const char* text;
    // Positions count characters of the text, separator and minus included: in "12,34" the
    // position right after the comma is 3.
    int selectionStart; // the caret when selectionLength is 0
    int selectionLength; // negative: selected backwards, the caret ends at the left
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int decimals;
    const char* expectedText;
    // Caret after the key. It is checked apart from the text, since some keys, such as a comma
    // where one already exists, move the caret and change nothing else.
    int expectedCaret;
    const char* expectedSelection;
    // Whether keyRefused must be emitted. A key may leave the text as it was without being
    // refused, so the text alone would not tell the two apart.
    bool refused;
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

// Sends one key to a prepared edit and compares text, caret, selection and the refusal signal.
TEST_P(NumEditKeys, FiltersTheTypedKey)
{
    const KeyCase& c = GetParam();
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    // Focus comes first, because gaining it rewrites the text and selects it, which would undo the
    // state set up below.
    edit->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    // The decimals are set before the text, since setDecimals rewrites whatever the edit holds;
    // the other way round, a case such as "12,3" would no longer start with one decimal.
    edit->setDecimals(c.decimals);
    edit->setText(QString::fromUtf8(c.text));
    // A length of 0 stands for a plain caret; with a negative length the selection runs to the
    // left of the start.
    if (c.selectionLength != 0)
        edit->setSelection(c.selectionStart, c.selectionLength);
    else
        edit->setCursorPosition(c.selectionStart);
    // Created after the preparation, so that it counts nothing but the key under test.
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    QTest::keyClick(edit, c.key, c.modifiers);

    EXPECT_EQ(str(edit->text()), c.expectedText);
    EXPECT_EQ(edit->cursorPosition(), c.expectedCaret);
    EXPECT_EQ(str(edit->selectedText()), c.expectedSelection);
    EXPECT_EQ(refused.count(), c.refused ? 1 : 0);
}

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;

// With full decimals a digit is inserted and the excess cut at the end: 9 at position 4 of "12,34"
// makes "12,394" and then "12,39". At position 5 the new digit itself would be cut, so it is
// refused. The limit of 15 digits counts integer and decimal digits together, "12345678901234,5"
// being full, but not leading zeros: "00012345678901234" has 14 and takes one more.
INSTANTIATE_TEST_SUITE_P(
    Digits, NumEditKeys,
    ::testing::Values(
        KeyCase{"InsideFullDecimalsPushesTheLastOut", "12,34", 4, 0, Qt::Key_9, kNone, 2, "12,39", 5, "", false},
        KeyCase{"AtTheEndOfFullDecimalsIsRefused", "12,34", 5, 0, Qt::Key_9, kNone, 2, "12,34", 5, "", true},
        KeyCase{"RightAfterTheSeparatorWithFullDecimals", "12,34", 3, 0, Qt::Key_7, kNone, 2, "12,73", 4, "", false},
        KeyCase{"DecimalsNotYetFull", "12,3", 4, 0, Qt::Key_9, kNone, 2, "12,39", 5, "", false},
        KeyCase{"InTheIntegerPart", "12,34", 1, 0, Qt::Key_5, kNone, 2, "152,34", 2, "", false},
        KeyCase{"ReplacesASelectedDecimal", "12,34", 3, 1, Qt::Key_9, kNone, 2, "12,94", 4, "", false},
        KeyCase{"ReplacesEverythingSelected", "12,34", 0, 5, Qt::Key_7, kNone, 2, "7", 1, "", false},
        KeyCase{"InFrontOfTheMinusIsRefused", "-15", 0, 0, Qt::Key_5, kNone, 0, "-15", 0, "", true},
        KeyCase{"ReplacingTheSelectedMinus", "-15", 2, -2, Qt::Key_5, kNone, 0, "55", 1, "", false},
        KeyCase{"AfterTheMinus", "-15", 1, 0, Qt::Key_5, kNone, 0, "-515", 2, "", false},
        KeyCase{"FromTheKeypad", "1", 1, 0, Qt::Key_5, Qt::KeypadModifier, 0, "15", 2, "", false},
        // A value holds 15 digits exactly; a 16th would make it another number.
        KeyCase{"SixteenthDigitRefused", "123456789012345", 15, 0, Qt::Key_6, kNone, 0, "123456789012345", 15, "",
                true},
        KeyCase{"SixteenthDigitRefusedInTheDecimals", "12345678901234,5", 16, 0, Qt::Key_6, kNone, 2,
                "12345678901234,5", 16, "", true},
        KeyCase{"LeadingZerosDoNotCount", "00012345678901234", 17, 0, Qt::Key_5, kNone, 0, "000123456789012345", 18, "",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

// Comma and period both type the comma. Digits after the caret become decimals and the excess is
// cut: a period at position 1 of "12345" makes "1,2345" and then "1,23". When a comma already
// exists, the key moves the caret behind it. Without decimals both keys are refused.
INSTANTIATE_TEST_SUITE_P(
    Separator, NumEditKeys,
    ::testing::Values(
        KeyCase{"RefusedWithoutDecimals", "15", 2, 0, Qt::Key_Comma, kNone, 0, "15", 2, "", true},
        KeyCase{"PeriodRefusedWithoutDecimals", "15", 2, 0, Qt::Key_Period, kNone, 0, "15", 2, "", true},
        KeyCase{"CommaKeepsTheFollowingDigits", "1234", 2, 0, Qt::Key_Comma, kNone, 2, "12,34", 3, "", false},
        KeyCase{"PeriodTypesTheCommaAndCutsExtraDigits", "12345", 1, 0, Qt::Key_Period, kNone, 2, "1,23", 2, "", false},
        KeyCase{"AtTheEnd", "12", 2, 0, Qt::Key_Comma, kNone, 2, "12,", 3, "", false},
        KeyCase{"JumpsBehindTheExistingOne", "12,34", 1, 0, Qt::Key_Comma, kNone, 2, "12,34", 3, "", false},
        KeyCase{"ReplacesEverythingSelected", "12,34", 0, 5, Qt::Key_Period, kNone, 2, ",", 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Minus toggles the sign wherever the caret is, and caret and selection stay with their digits:
// "123" with the 2 selected becomes "-123" with the 2 still selected, one position further. At
// position 0 the caret stays at 0 when the sign goes. Zero takes no sign, yet the key is not
// refused; over a full selection it starts a new negative number.
INSTANTIATE_TEST_SUITE_P(
    Sign, NumEditKeys,
    ::testing::Values(
        KeyCase{"MakesNegativeCaretStaysAfterTheDigits", "15", 2, 0, Qt::Key_Minus, kNone, 0, "-15", 3, "", false},
        KeyCase{"MakesNegativeFromTheMiddle", "123", 1, 0, Qt::Key_Minus, kNone, 0, "-123", 2, "", false},
        KeyCase{"MakesPositive", "-15", 3, 0, Qt::Key_Minus, kNone, 0, "15", 2, "", false},
        KeyCase{"MakesPositiveFromTheStart", "-15", 0, 0, Qt::Key_Minus, kNone, 0, "15", 0, "", false},
        KeyCase{"KeepsAPartialSelectionOnItsDigits", "123", 1, 1, Qt::Key_Minus, kNone, 0, "-123", 3, "2", false},
        KeyCase{"LeavesZeroAlone", "0,00", 4, 0, Qt::Key_Minus, kNone, 2, "0,00", 4, "", false},
        KeyCase{"ReplacesEverythingSelected", "15", 0, 2, Qt::Key_Minus, kNone, 0, "-", 1, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter, Ctrl+A and Ctrl+Z are refused just like letters, while Backspace, Delete and the arrows
// reach the normal edit box. Backspace at position 4 of "12,34" removes the 3 and leaves "12,4",
// without refilling the decimals.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, NumEditKeys,
    ::testing::Values(KeyCase{"LetterRefused", "15", 2, 0, Qt::Key_A, kNone, 0, "15", 2, "", true},
                      KeyCase{"SpaceRefused", "15", 1, 0, Qt::Key_Space, kNone, 0, "15", 1, "", true},
                      KeyCase{"PlusRefused", "15", 2, 0, Qt::Key_Plus, kNone, 0, "15", 2, "", true},
                      KeyCase{"EnterRefused", "15", 2, 0, Qt::Key_Return, kNone, 0, "15", 2, "", true},
                      KeyCase{"CtrlARefused", "15", 2, 0, Qt::Key_A, Qt::ControlModifier, 0, "15", 2, "", true},
                      KeyCase{"CtrlZRefused", "15", 2, 0, Qt::Key_Z, Qt::ControlModifier, 0, "15", 2, "", true},
                      KeyCase{"BackspaceAtTheEnd", "12,34", 5, 0, Qt::Key_Backspace, kNone, 2, "12,3", 4, "", false},
                      // Backspace inside full decimals acts as in any edit box (no decimal is pushed out).
                      KeyCase{"BackspaceInsideFullDecimals", "12,34", 4, 0, Qt::Key_Backspace, kNone, 2, "12,4", 3, "",
                              false},
                      KeyCase{"DeletePasses", "12,34", 0, 0, Qt::Key_Delete, kNone, 2, "2,34", 0, "", false},
                      KeyCase{"ArrowMovesTheCaret", "12,34", 5, 0, Qt::Key_Left, kNone, 2, "12,34", 4, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The keyDown signal comes before the filter, and accepting the event there ends its handling: the
// key neither enters the text nor counts as refused.
TEST(NumEditKeyHandling, ScreenSeesKeysFirstAndCanTakeThem)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    edit->setFocus(Qt::OtherFocusReason);
    edit->setDecimals(0);
    edit->setText(QStringLiteral("4"));
    edit->setCursorPosition(1);

    // Collects the keys in the order of arrival, including those that the filter later refuses.
    std::vector<int> seen;
    QObject::connect(edit, &TNumEdit::keyDown, edit, [&seen](QKeyEvent* event) {
        seen.push_back(event->key());
        if (event->key() == Qt::Key_F3 || event->key() == Qt::Key_5)
            event->accept();
    });
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    QTest::keyClick(edit, Qt::Key_5); // taken by the screen
    EXPECT_EQ(str(edit->text()), "4");
    EXPECT_EQ(refused.count(), 0);

    // Nobody accepts this key, so it goes on to the filter, which refuses it.
    QTest::keyClick(edit, Qt::Key_A); // seen, then refused by the filter
    EXPECT_EQ(refused.count(), 1);

    // F3 is accepted by the handler and the 6 is not, so the 6 alone is added behind the "4".
    QTest::keyClick(edit, Qt::Key_F3);
    QTest::keyClick(edit, Qt::Key_6);
    EXPECT_EQ(str(edit->text()), "46");
    // The four keys are listed, which shows that a key taken by the screen and one refused by the
    // filter were both announced.
    EXPECT_EQ(seen, (std::vector<int>{Qt::Key_5, Qt::Key_A, Qt::Key_F3, Qt::Key_6}));
}

// Ctrl+X, Ctrl+V and Ctrl+C work although other Ctrl combinations are refused. A pasted text may
// contain letters and is judged by the value read from it, not by the filter for typed characters.
TEST(NumEditKeyHandling, ClipboardKeysPassAndPastedTextIsReadLeniently)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(QStringLiteral("12,5"));
    edit->selectAll();
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    // Cut both empties the edit and fills the clipboard, which the paste below then puts back.
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(str(edit->text()), "");
    EXPECT_EQ(str(QApplication::clipboard()->text()), "12,5");

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(str(edit->text()), "12,5");

    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(str(QApplication::clipboard()->text()), "12");

    // Letters, blanks and the currency sign around the number are skipped when reading, which
    // leaves 7,25.
    QApplication::clipboard()->setText(QStringLiteral("R$ 7,25 kg"));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(edit->value(), 7.25);
    // One check at the end covers the whole sequence: none of the clipboard keys was refused.
    EXPECT_EQ(refused.count(), 0);
}

// The 15-digit limit applies to the text that would result from the paste, not to the pasted part
// alone.
TEST(NumEditKeyHandling, PastingMoreDigitsThanAValueHoldsIsRefused)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    edit->setFocus(Qt::OtherFocusReason);
    // Without decimals the digits on screen are the whole number, which keeps the count in this
    // test simple.
    edit->setDecimals(0);
    edit->setText(QStringLiteral("12"));
    edit->setCursorPosition(2);
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    // 2 + 14 digits would be 16: refused, and the lot number typed so far stays.
    QApplication::clipboard()->setText(QStringLiteral("34567890123456"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(str(edit->text()), "12");
    EXPECT_EQ(refused.count(), 1);

    // Over a selection only what is left counts.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(str(edit->text()), "34567890123456");
    // A number of 14 digits is held exactly by a double, so an exact comparison is right here.
    EXPECT_EQ(edit->value(), 34567890123456.0);
    // The count still includes the refusal above; staying at 1 means that the second paste was
    // accepted.
    EXPECT_EQ(refused.count(), 1);
}

// Text from an input method arrives as an event of its own and not as key presses, so it needs its
// own way into the filter.
TEST(NumEditKeyHandling, InputMethodTextGoesThroughTheFilter)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    edit->setFocus(Qt::OtherFocusReason);
    edit->setText(QString());
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    QInputMethodEvent event;
    // Filtered one character at a time: the 1 enters, the letter is refused, the period becomes a
    // comma and the 5 enters, which gives "1,5" and one refusal.
    event.setCommitString(QStringLiteral("1a.5"));
    QApplication::sendEvent(edit, &event);

    EXPECT_EQ(str(edit->text()), "1,5");
    EXPECT_EQ(refused.count(), 1);
}

// Checks that digits are refused once the text reaches the width of the box, and that deleting one
// makes room again.
TEST(NumEditKeyHandling, TypingStopsWhenTheBoxIsFull)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    // Narrowed to 60 pixels, so that a short number already fills the box.
    edit->setGeometry(10, 10, 60, 30);
    edit->setFocus(Qt::OtherFocusReason);
    edit->setDecimals(0);
    edit->setText(QString());
    QSignalSpy refused(edit, &TNumEdit::keyRefused);

    const QString typed = QStringLiteral("1234567890123456789012345");
    QTest::keyClicks(edit, typed);

    const QString kept = edit->text();
    EXPECT_FALSE(kept.isEmpty());
    // The exact number of digits depends on the font, so the test compares what was kept with what
    // was typed and does not expect a fixed length.
    EXPECT_LT(kept.size(), typed.size());
    // Being a prefix shows that no later digit slipped in after the first refusal.
    EXPECT_TRUE(typed.startsWith(kept)) << str(kept);
    // One signal for each digit that did not enter.
    EXPECT_EQ(refused.count(), typed.size() - kept.size());
    EXPECT_LE(edit->fontMetrics().horizontalAdvance(kept), edit->width());

    // Making room lets the next digit in again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_7);
    // The last digit kept has been replaced by the 7, and the rest is untouched.
    EXPECT_EQ(str(edit->text()), str(kept.left(kept.size() - 1) + QLatin1Char('7')));
}

// ---------------------------------------------------------------------------------------------
// Focus gained.

struct EntryCase {
    const char* name;
    const char* text;
    int decimals;
    // Serves for both the text and the selection, since the whole rewritten number must end up
    // selected.
    const char* expected;
};

class NumEditEntry : public ::testing::TestWithParam<EntryCase> {};

// The raw text is set while the other edit has the focus, so it stays as given until Tab brings
// the focus in; rewriting and selecting are then the work of gaining the focus.
TEST_P(NumEditEntry, RewritesThePlainNumberAndSelectsIt)
{
    const EntryCase& c = GetParam();
    Form form;
    ASSERT_TRUE(form.active());
    form.other->setFocus(Qt::OtherFocusReason);
    form.edit->setDecimals(c.decimals);
    form.edit->setText(QString::fromUtf8(c.text));

    QTest::keyClick(form.other, Qt::Key_Tab);

    ASSERT_TRUE(form.edit->hasFocus());
    EXPECT_EQ(str(form.edit->text()), c.expected);
    EXPECT_EQ(str(form.edit->selectedText()), c.expected);
}

// The text is read into a value and written again with the set decimals and no thousands
// separators: "1.234,5" becomes "1234,50". A value that rounds to zero loses its minus, and text
// without digits becomes zero.
INSTANTIATE_TEST_SUITE_P(Texts, NumEditEntry,
                         ::testing::Values(EntryCase{"DecimalsCompleted", "-12,5", 2, "-12,50"},
                                           EntryCase{"ThousandsSeparatorsDropped", "1.234,5", 2, "1234,50"},
                                           EntryCase{"EmptyBecomesZero", "", 2, "0,00"},
                                           EntryCase{"RoundedToTheDecimals", "12,3456", 2, "12,35"},
                                           EntryCase{"NoDecimals", "7,25", 0, "7"},
                                           EntryCase{"TinyNegativeIsPlainZero", "-0,001", 2, "0,00"},
                                           EntryCase{"Junk", "abc", 1, "0,0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumEditMouse, FirstClickSelectsTheNumberSecondPlacesTheCaret)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    form.other->setFocus(Qt::OtherFocusReason);
    edit->setValue(1234.5);
    // 20 pixels from the right edge. The number is aligned to the right, so this point falls on
    // its digits and not behind them.
    const QPoint inside(edit->width() - 20, edit->height() / 2);

    // This click brings the focus, so it selects the number and does not place a caret.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(str(edit->selectedText()), "1234,50");

    // The edit already has the focus, so the same click now acts as in a normal edit box: it drops
    // the selection and puts the caret among the digits.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(edit->hasSelectedText());
    EXPECT_LT(edit->cursorPosition(), edit->text().size());
}

// ---------------------------------------------------------------------------------------------
// Focus leaving: the range check.

struct RangeCase {
    const char* name;
    double minValue;
    double maxValue;
    double value;
    // True when Tab may leave the field; otherwise the focus must stay and outOfRange must be
    // emitted once.
    bool accepted;
};

class NumEditRange : public ::testing::TestWithParam<RangeCase> {};

// An accepted exit moves the focus and emits exited; a refused one keeps the focus, selects the
// text and emits outOfRange. The two signals exclude each other.
TEST_P(NumEditRange, TabLeavesOnlyWithAValueInRange)
{
    const RangeCase& c = GetParam();
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    // Enters the field first and sets the range and value afterwards, so that the exit is the step
    // under test.
    form.tabIntoEdit();
    ASSERT_TRUE(edit->hasFocus());
    edit->setDecimals(0);
    edit->setMinValue(c.minValue);
    edit->setMaxValue(c.maxValue);
    edit->setValue(c.value);
    // Clears the selection left by setValue; otherwise the check for selected text below would
    // hold even if the refusal selected nothing.
    edit->setCursorPosition(0);
    QSignalSpy exited(edit, &TNumEdit::exited);
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);

    QTest::keyClick(edit, Qt::Key_Tab);

    if (c.accepted) {
        EXPECT_TRUE(form.other->hasFocus());
        EXPECT_EQ(exited.count(), 1);
        EXPECT_EQ(outOfRange.count(), 0);
    } else {
        EXPECT_TRUE(edit->hasFocus());
        // Asked of the application as well, because this is the widget that really receives the
        // next key.
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_FALSE(form.other->hasFocus());
        EXPECT_EQ(str(edit->selectedText()), str(edit->text()));
        EXPECT_EQ(exited.count(), 0);
        EXPECT_EQ(outOfRange.count(), 1);
    }
}

// A range of 0 to 0 means no limits, but a minimum of 0 with another maximum is a real bound. A
// minimum above the maximum leaves no acceptable value, so even 5 and 0 are refused for 5 to 0.
// The digit limit holds without a range: 15 digits may leave, 16 may not.
INSTANTIATE_TEST_SUITE_P(
    Bounds, NumEditRange,
    ::testing::Values(RangeCase{"AboveMax", 1, 10, 11, false}, RangeCase{"BelowMin", 1, 10, 0, false},
                      RangeCase{"MinIsInclusive", 1, 10, 1, true}, RangeCase{"MaxIsInclusive", 1, 10, 10, true},
                      RangeCase{"NoRangeTakesAnything", 0, 0, -99999, true},
                      RangeCase{"ZeroMinIsARealBound", 0, 10, -1, false},
                      RangeCase{"ZeroMinAcceptsZero", 0, 10, 0, true}, RangeCase{"NegativeRange", -10, -1, -5, true},
                      RangeCase{"MinAboveMaxRefusesItsMin", 5, 0, 5, false},
                      RangeCase{"MinAboveMaxRefusesItsMax", 5, 0, 0, false},
                      RangeCase{"MinAboveMaxRefusesNegatives", 5, 0, -3, false},
                      RangeCase{"FifteenDigitsLeave", 0, 0, 999999999999999, true},
                      RangeCase{"SixteenDigitsNeverLeave", 0, 0, 1234567890123456, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same rule as with Tab, now for a click on another widget, which would normally take the
// focus by itself.
TEST(NumEditLeaving, RefusedClickAwayKeepsTheFocusUntilCorrected)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    form.tabIntoEdit();
    edit->setDecimals(0);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // setValue takes a number outside the range as it is; the range matters when the field is
    // left.
    edit->setValue(11);
    QSignalSpy exited(edit, &TNumEdit::exited);

    // Nothing is connected to outOfRange here: the control only beeps.
    QTest::mouseClick(form.other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(str(edit->selectedText()), "11");
    EXPECT_EQ(exited.count(), 0);

    // Everything is selected, so typing replaces the wrong number.
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(str(edit->text()), "7");
    QTest::mouseClick(form.other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(form.other->hasFocus());
    // The refused attempt did not count, so one signal stands for the single real exit.
    EXPECT_EQ(exited.count(), 1);
}

TEST(NumEditLeaving, AnotherWindowOpeningIsNotLeavingTheField)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    form.tabIntoEdit();
    edit->setDecimals(0);
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // 123 lies outside 1 to 10, so a range check run by mistake would show up as an outOfRange
    // signal.
    edit->setText(QStringLiteral("123"));
    // A caret in the middle with nothing selected shows later whether coming back rewrote or
    // selected the text, as a normal entry would.
    edit->setCursorPosition(1);
    QSignalSpy exited(edit, &TNumEdit::exited);
    QSignalSpy outOfRange(edit, &TNumEdit::outOfRange);

    // A lookup dialog opened from the field (F3) takes the activation, then gives it back.
    auto lookup = std::make_unique<QWidget>();
    lookup->resize(100, 50);
    lookup->show();
    lookup->activateWindow();
    // Waits for the real change of activation; before it the field has not lost the focus and the
    // zero counts below would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(lookup.get()));
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_EQ(exited.count(), 0);

    // The lookup window is destroyed before the form is activated again, as when a dialog closes.
    lookup.reset();
    form.window->activateWindow();
    ASSERT_TRUE(form.active());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(str(edit->text()), "123");
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_EQ(outOfRange.count(), 0);
    EXPECT_EQ(exited.count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Writing the value and the decimals.

TEST(NumEditValueWriting, WritesPlainFixedNotation)
{
    // A new control starts with two decimals and, having no text, reads as zero.
    TNumEdit edit;
    EXPECT_EQ(edit.decimals(), 2);
    EXPECT_DOUBLE_EQ(edit.value(), 0);

    edit.setValue(-1234.5);
    EXPECT_EQ(str(edit.text()), "-1234,50");
    // Rounds to zero with two decimals, so the minus is dropped and not shown as "-0,00".
    edit.setValue(-0.001);
    EXPECT_EQ(str(edit.text()), "0,00");

    edit.setValue(12.56);
    // Changing the decimals rewrites the text, rounded. 12,56 becomes "13", and the three decimals
    // set next give "13,000": the digits rounded away do not come back.
    edit.setDecimals(0);
    EXPECT_EQ(str(edit.text()), "13");
    edit.setDecimals(3);
    EXPECT_EQ(str(edit.text()), "13,000");
}

TEST(NumEditValueWriting, SelectsEverythingWhenFocused)
{
    Form form;
    ASSERT_TRUE(form.active());
    form.edit->setFocus(Qt::OtherFocusReason);
    // Removes the selection made by gaining the focus, so that the one checked next can only come
    // from setValue; the same is done again before setDecimals.
    form.edit->setCursorPosition(0);

    form.edit->setValue(42);
    EXPECT_EQ(str(form.edit->selectedText()), "42,00");

    form.edit->setCursorPosition(0);
    form.edit->setDecimals(1);
    EXPECT_EQ(str(form.edit->selectedText()), "42,0");
}

// ---------------------------------------------------------------------------------------------
// Unfocused painting.

struct PaintCase {
    const char* name;
    const char* text;
    int decimals;
    bool separators;
    const char* expected;
};

class NumEditPainting : public ::testing::TestWithParam<PaintCase> {};

// Tests the text for painting by itself, without drawing. The decimals come before the text,
// because setDecimals would rewrite it and the raw input of the case would be lost.
TEST_P(NumEditPainting, FormatsTheValue)
{
    const PaintCase& c = GetParam();
    TNumEdit edit;
    edit.setDecimals(c.decimals);
    edit.setText(QString::fromUtf8(c.text));
    edit.setShowSeparator(c.separators);
    EXPECT_EQ(str(edit.formattedText()), c.expected);
}

// The value is rounded before it is grouped: "1234567,891" without decimals becomes "1.234.568".
// Periods already in the raw text are skipped when reading, so "1.234,56" with one decimal gives
// "1.234,6".
INSTANTIATE_TEST_SUITE_P(Values, NumEditPainting,
                         ::testing::Values(PaintCase{"WithSeparators", "1234,5", 2, true, "1.234,50"},
                                           PaintCase{"WithoutSeparators", "1234,5", 2, false, "1234,50"},
                                           PaintCase{"Empty", "", 2, true, "0,00"},
                                           PaintCase{"Negative", "-12,5", 2, true, "-12,50"},
                                           PaintCase{"Millions", "1234567,891", 0, true, "1.234.568"},
                                           PaintCase{"RawTextWithSeparators", "1.234,56", 1, true, "1.234,6"},
                                           PaintCase{"TinyNegative", "-0,001", 2, true, "0,00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumEditPaintingPixels, PaintsTheValueNotTheRawText)
{
    Form form;
    ASSERT_TRUE(form.active());
    TNumEdit* edit = form.edit;
    // The formatted value is painted while the field is without focus, so the focus is moved away
    // before the first picture is taken.
    form.other->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(edit->hasFocus());
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);

    edit->setText(QStringLiteral("1.234,5"));
    const QImage raw = edit->grab().toImage();
    edit->setText(QStringLiteral("1234,50"));
    const QImage plain = edit->grab().toImage();
    EXPECT_EQ(raw, plain); // same value, same picture

    // Counter-check: a different value must change the picture, which shows that the equality
    // above does not come from a blank image.
    edit->setValue(1234.6);
    EXPECT_NE(edit->grab().toImage(), plain);

    // The value goes back to 1234.5 first, so that the enabled state is the one difference from
    // the reference picture.
    edit->setValue(1234.5);
    edit->setEnabled(false);
    EXPECT_NE(edit->grab().toImage(), plain); // grey text

    edit->setEnabled(true);
    edit->setFocus(Qt::OtherFocusReason);
    // With the focus the painting takes another path; here it is enough that it produces a
    // picture.
    EXPECT_FALSE(edit->grab().isNull()); // the plain edit box while focused
}

} // namespace
