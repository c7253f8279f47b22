#pragma once
// Small helpers shared by the lookup dialogs' sources (not part of their interface). The scope
// guard, the hourglass and the statement markers are the project's own (db/scope.h,
// framework/widgets.h, db/sql_text.h).

#include <QApplication>
#include <QKeyEvent>
#include <QString>

#include "db/scope.h"
#include "db/sql_text.h"
#include "framework/widgets.h"


namespace karvo::ui::pesquisa {

inline bool isEnter(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Only the letters a-z and A-Z change case: accented letters stay as typed.
inline QString asciiUpper(QString s)
{
    for (QChar& c : s)
        if (c >= QChar(u'a') && c <= QChar(u'z'))
            c = QChar(c.unicode() - u'a' + u'A');
    return s;
}

inline QString asciiLower(QString s)
{
    for (QChar& c : s)
        if (c >= QChar(u'A') && c <= QChar(u'Z'))
            c = QChar(c.unicode() - u'A' + u'a');
    return s;
}

// Leading and trailing blanks and control characters removed.
inline QString trimBlanks(const QString& s)
{
    int b = 0;
    int e = s.size();
    while (b < e && s.at(b).unicode() <= u' ')
        ++b;
    while (e > b && s.at(e - 1).unicode() <= u' ')
        --e;
    return s.mid(b, e - b);
}

} // namespace karvo::ui::pesquisa
