#pragma once
// Walks a window the way an operator reads it, in the three languages: every caption, hint,
// title, tab and column title it shows, so that a test can say which of them stayed Portuguese
// under Spanish or English, which accelerator letter is taken twice and which caption does not fit.

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QWidget;

namespace karvo::test {

struct ShownText {
    QString where; // state, then the widget's path of object names
    QString text;
    bool caption = true; // false for hints
};

// The texts the window shows now. Data is left out: edits, grid cells, value labels (TDBText),
// the scale's reading and combo boxes over data.
QVector<ShownText> shownTexts(QWidget* window, const QString& state = QString());

// Accelerator letters used twice among the visible controls of the window (and within each of
// its menus), as "&E: &Encerrar | &Exclui".
QStringList repeatedAccelerators(QWidget* window);

// Visible captions wider than the room their widget, choice list or grid column has, keyed as
// shownTexts keys them; clippedCaptions gives them as "where: text".
QVector<ShownText> clippedTexts(QWidget* window, const QString& state = QString());
QStringList clippedCaptions(QWidget* window);

// Hands a window to the walk: `look(state, window)`, once per state worth reading (a tab, the
// scale variant). `open` builds the window, shows it and calls look; it runs once per language.
using Look = std::function<void(const QString& state, QWidget* window)>;

// Runs `open` under languages 1, 2 and 3 and returns every fault: a text shown under 2 or 3 that
// is the Portuguese one at the same place (unless the translation files keep it the same on
// purpose, it has no letters, or it is in `allowed`: names and codes of the fixture's data), a
// repeated accelerator in any language, a clipped caption under 2 or 3, and a language under
// which no window, or not the same windows, were read. Leaves language 1.
QStringList languageFaults(const std::function<void(const Look& look)>& open, const QStringList& allowed = {});

} // namespace karvo::test
