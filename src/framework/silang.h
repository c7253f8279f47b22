#pragma once
// A window's translation component: the captions, hints and texts (IDS_0, IDS_1, ...) of one
// window, applied again whenever the module's language changes. Each text is a small function
// returning tr("Portuguese text") in the window's class, so the translation files find it and the
// text follows the installed translation.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>

class QWidget;
class QAction;

namespace karvo::ui {

// For example [] { return tr("&Novo"); }
using Texts = QString (*)();

class TsiLang : public QObject {
    Q_OBJECT
public:
    explicit TsiLang(QObject* owner);

    // Captions (window title, button or label text, action text) and hints (tooltips).
    void caption(QObject* target, const Texts& t);
    void hint(QObject* target, const Texts& t);
    // Named texts such as IDS_0.
    void text(const QString& id, const Texts& t);
    QString text(const QString& id) const;

    // Applies the active language now (also done on every language change).
    void apply();

private:
    struct Entry {
        QPointer<QObject> target;
        Texts texts;
        bool isHint;
    };
    QVector<Entry> m_entries;
    QHash<QString, Texts> m_texts;
};

} // namespace karvo::ui
