/*
 * Keeps pairs of target object and text function, and sets the texts again when LanguageDispatcher
 * announces a new language. Registering a caption or hint applies the whole list at once, while
 * named texts are evaluated only when asked for.
 */
#include "framework/silang.h"

#include "framework/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace karvo::ui {

TsiLang::TsiLang(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("siLang"));
    connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, this, [this] { apply(); });
}

void TsiLang::caption(QObject* target, const Texts& t)
{
    m_entries.append({target, t, false});
    apply();
}

void TsiLang::hint(QObject* target, const Texts& t)
{
    m_entries.append({target, t, true});
    apply();
}

void TsiLang::text(const QString& id, const Texts& t)
{
    m_texts.insert(id, t);
}

// Calls the function on each request, so the result follows the current language; an unknown id
// gives an empty string.
QString TsiLang::text(const QString& id) const
{
    const auto it = m_texts.constFind(id);
    if (it == m_texts.constEnd())
        return {};
    return (*it)();
}

void TsiLang::apply()
{
    for (const Entry& e : std::as_const(m_entries)) {
        QObject* o = e.target.data();
        // The target was destroyed; its entry stays in the list and is passed over.
        if (!o)
            continue;
        const QString s = e.texts();
        if (e.isHint) {
            if (auto* a = qobject_cast<QAction*>(o))
                a->setToolTip(s);
            else if (auto* w = qobject_cast<QWidget*>(o))
                w->setToolTip(s);
            continue;
        }
        // Buttons, labels and group boxes are widgets too, so the QWidget case must come last or
        // their captions would become window titles.
        if (auto* a = qobject_cast<QAction*>(o))
            a->setText(s);
        else if (auto* b = qobject_cast<QAbstractButton*>(o))
            b->setText(s);
        else if (auto* l = qobject_cast<QLabel*>(o))
            l->setText(s);
        else if (auto* g = qobject_cast<QGroupBox*>(o))
            g->setTitle(s);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setWindowTitle(s);
    }
}

} // namespace karvo::ui
