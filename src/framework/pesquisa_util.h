#pragma once
// Small helpers shared by the lookup dialogs' sources (not part of their interface).

#include <QApplication>
#include <QKeyEvent>
#include <QString>

#include <utility>

namespace karvo::ui::pesquisa {

// Lines of the outer query after which the filter and the ordering go.
inline constexpr const char* kWhereMarker = "/* Clausula WHERE */";
inline constexpr const char* kOrderMarker = "/* Clausula ORDER BY */";

// Runs a function when the scope ends, also when an exception leaves it.
template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit() { m_f(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F m_f;
};

// The hourglass for the duration of a scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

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

// A column name as a double-quoted identifier (a double quote inside is doubled).
inline QString quotedName(const QString& name)
{
    QString n = name;
    n.replace(QChar(u'"'), QStringLiteral("\"\""));
    return QChar(u'"') + n + QChar(u'"');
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
