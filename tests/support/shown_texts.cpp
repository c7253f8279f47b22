/*
 * Reads a window's texts by walking its child widgets and keys each text by state and object path,
 * so that the same place can be found again under another language. The collectors for texts,
 * repeated accelerators and clipped captions each make one such walk over what is visible.
 * languageFaults ties them together: it opens the windows once per language, keeps the texts of
 * language 1 as the reference and compares the other two with it. The texts the translation files
 * leave unchanged are read once per language and kept for the life of the process.
 */
#include "shown_texts.h"

#include "framework/language.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>

namespace karvo::test {

namespace {

// Widgets whose text is data, not the window's own words.
bool showsData(const QWidget* w)
{
    // Compared by class name, which also matches classes derived from these.
    for (const char* cls : {"karvo::TDBText", "karvo::scale::TPesoBalanca", "karvo::ui::TDBEdit"})
        if (w->inherits(cls))
            return true;
    if (qobject_cast<const QLineEdit*>(w))
        return true;
    // A widget can also be marked as data by setting this dynamic property to true.
    if (w->property("karvoDado").toBool())
        return true;
    return false;
}

// Builds the key from the window's child down to the widget, leaving out the window itself. The
// second unnamed QLabel inside Panel1 becomes "Panel1/QLabel#1". The key must not depend on the
// text, or the languages could not be compared place by place.
QString pathOf(const QWidget* w, const QWidget* window)
{
    QStringList parts;
    for (const QObject* o = w; o && o != window; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty()) {
            // Unnamed: the class and the place among its siblings of the same class.
            int index = 0;
            if (o->parent())
                for (const QObject* s : o->parent()->children()) {
                    if (s == o)
                        break;
                    if (s->metaObject() == o->metaObject())
                        ++index;
                }
            name = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') + QString::number(index);
        }
        parts.prepend(name);
    }
    return parts.join(QLatin1Char('/'));
}

// isVisibleTo looks at the widget and its parents below the window, so a control on a tab page
// that is not in front is left out. The window itself is accepted without that question.
bool visibleIn(const QWidget* w, const QWidget* window)
{
    return w == window || w->isVisibleTo(window);
}

// Blank texts are dropped, but the others are stored untrimmed, exactly as the widget holds them.
void add(QVector<ShownText>& out, const QString& where, const QString& text, bool caption = true)
{
    if (!text.trimmed().isEmpty())
        out.push_back({where, text, caption});
}

void headerTexts(QVector<ShownText>& out, const QString& where, const QHeaderView* h)
{
    if (!h || !h->model() || h->isHidden())
        return;
    const Qt::Orientation o = h->orientation();
    // Hidden sections are skipped without renumbering: with section 1 hidden, the keys are
    // section0 and section2.
    const int n = o == Qt::Horizontal ? h->model()->columnCount() : h->model()->rowCount();
    for (int i = 0; i < n; ++i)
        if (!h->isSectionHidden(i))
            add(out, where + QStringLiteral("/section%1").arg(i), h->model()->headerData(i, o).toString());
}

void menuTexts(QVector<ShownText>& out, const QString& where, const QMenu* m)
{
    int i = 0;
    for (const QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        // The number counts only the entries read, not separators or hidden ones. A submenu
        // extends the key of its entry, as in "/action2/action0".
        const QString at = where + QStringLiteral("/action%1").arg(i++);
        add(out, at, a->text());
        if (a->menu())
            menuTexts(out, at, a->menu());
    }
}

// Returns the upper-case letter after the first single ampersand, or a null character if there is
// none. In "A && &B" the doubled pair is a literal ampersand and is stepped over, so the result is
// B. The loop stops one short of the end because a trailing ampersand has no letter after it.
QChar acceleratorOf(const QString& text)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

void collectAccelerators(QHash<QChar, QStringList>& seen, const QString& text)
{
    const QChar c = acceleratorOf(text);
    if (!c.isNull())
        seen[c] << text;
}

// Lists the letters that gathered more than one text. The result is sorted because a QHash has no
// fixed order, and the messages would otherwise change places between runs.
QStringList repeated(const QHash<QChar, QStringList>& seen, const QString& scope)
{
    QStringList out;
    for (auto it = seen.begin(); it != seen.end(); ++it)
        if (it->size() > 1)
            out << scope + QStringLiteral("&") + it.key() + QStringLiteral(": ") + it->join(QStringLiteral(" | "));
    out.sort();
    return out;
}

// Source texts that a translation keeps the same on purpose ("Lote", "Destino" in Spanish).
const QSet<QString>& keptTheSame(int language)
{
    // Filled on the first request for a language, so the translation files are parsed once and not
    // for each text compared.
    static QHash<int, QSet<QString>> cache;
    auto it = cache.find(language);
    if (it != cache.end())
        return *it;
    QSet<QString> same;
    const QString lang = language == 2 ? QStringLiteral("es") : QStringLiteral("en");
    const QDir dir(QStringLiteral(KARVO_TRANSLATIONS_SOURCE_DIR "/") + lang);
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")})) {
        QFile f(dir.filePath(name));
        // A file that cannot be opened adds nothing, so its unchanged texts are reported as still
        // Portuguese.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader x(&f);
        QString source;
        while (!x.atEnd()) {
            // readNextStartElement returns false at an end tag as well as at the end of the file,
            // so a false result only means going round again until atEnd.
            if (!x.readNextStartElement())
                continue;
            // The source is remembered until its translation arrives, which relies on the source
            // element coming first within a message. Child elements are included because
            // readElementText would otherwise raise an error on meeting one.
            if (x.name() == QLatin1String("source"))
                source = x.readElementText(QXmlStreamReader::IncludeChildElements);
            else if (x.name() == QLatin1String("translation")
                     && x.readElementText(QXmlStreamReader::IncludeChildElements) == source)
                same.insert(source);
        }
    }
    return *cache.insert(language, same);
}

bool hasLetters(const QString& s)
{
    for (const QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

QVector<ShownText> shownTexts(QWidget* window, const QString& state)
{
    QVector<ShownText> out;
    // With the state "scale" the title is keyed "scale:title"; without a state it is just "title".
    const QString root = state.isEmpty() ? QString() : state + QLatin1Char(':');
    add(out, root + QStringLiteral("title"), window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren does not return the window itself, so it is added in front.
    widgets.prepend(window);
    for (QWidget* w : std::as_const(widgets)) {
        if (!visibleIn(w, window) || showsData(w))
            continue;
        const QString at = root + pathOf(w, window);
        // Hints are stored with caption false and their own "#hint" key, so they never replace the
        // caption of the same widget.
        if (w != window)
            add(out, at + QStringLiteral("#hint"), w->toolTip(), false);
        if (auto* l = qobject_cast<QLabel*>(w))
            add(out, at, l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(out, at, b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(out, at, g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                add(out, at + QStringLiteral("/tab%1").arg(i), t->tabText(i));
                add(out, at + QStringLiteral("/tab%1#hint").arg(i), t->tabToolTip(i), false);
            }
        } else if (auto* v = qobject_cast<QTableView*>(w)) {
            headerTexts(out, at + QStringLiteral("/columns"), v->horizontalHeader());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Fixed choices only: a combo over a dataset shows data.
            if (qobject_cast<QStandardItemModel*>(c->model()))
                for (int i = 0; i < c->count(); ++i)
                    add(out, at + QStringLiteral("/item%1").arg(i), c->itemText(i));
        } else if (auto* m = qobject_cast<QMenu*>(w)) {
            menuTexts(out, at, m);
        }
        // The button's own text was taken above. Its menu is read from here because a closed menu
        // is not visible and the walk would pass it by.
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && qobject_cast<QToolButton*>(b)) {
            if (QMenu* m = static_cast<QToolButton*>(b)->menu())
                menuTexts(out, at + QStringLiteral("/menu"), m);
        }
        if (auto* bar = qobject_cast<QToolBar*>(w)) {
            int i = 0;
            // An action that has a widget on the bar is met as that widget in the walk; only those
            // without one are read here.
            for (const QAction* a : bar->actions())
                if (!a->isSeparator() && a->isVisible() && !bar->widgetForAction(const_cast<QAction*>(a))) {
                    add(out, at + QStringLiteral("/action%1").arg(i), a->text());
                    add(out, at + QStringLiteral("/action%1#hint").arg(i), a->toolTip(), false);
                    ++i;
                }
        }
    }
    return out;
}

QStringList repeatedAccelerators(QWidget* window)
{
    QHash<QChar, QStringList> seen;
    QStringList out;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        // A disabled control does not compete for its letter, but a disabled label is still
        // considered.
        if (!w->isVisibleTo(window) || !w->isEnabled() && !qobject_cast<QLabel*>(w))
            continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A label's ampersand works as a shortcut only when the label has a buddy to pass the
            // focus to.
            if (l->buddy())
                collectAccelerators(seen, l->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            collectAccelerators(seen, b->text());
            if (auto* tb = qobject_cast<QToolButton*>(b); tb && tb->menu()) {
                // Each menu gets its own table: its letters compete only with each other, so &Sair
                // in a menu does not clash with &Salvar on the window.
                QHash<QChar, QStringList> items;
                for (const QAction* a : tb->menu()->actions())
                    if (a->isVisible())
                        collectAccelerators(items, a->text());
                out += repeated(items, pathOf(b, window) + QStringLiteral(" menu: "));
            }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            collectAccelerators(seen, g->title());
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i))
                    collectAccelerators(seen, t->tabText(i));
        } else if (auto* m = qobject_cast<QMenu*>(w)) {
            QHash<QChar, QStringList> items;
            for (const QAction* a : m->actions())
                if (a->isVisible())
                    collectAccelerators(items, a->text());
            out += repeated(items, pathOf(m, window) + QStringLiteral(": "));
        }
    }
    // The clashes among the window's controls come first, without a scope, followed by those
    // inside menus.
    return repeated(seen, QString()) + out;
}

QVector<ShownText> clippedTexts(QWidget* window, const QString& state)
{
    QVector<ShownText> out;
    const QString root = state.isEmpty() ? QString() : state + QLatin1Char(':');
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    for (QWidget* w : std::as_const(widgets)) {
        if (!w->isVisibleTo(window) || showsData(w))
            continue;
        const QString at = root + pathOf(w, window);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // Labels that wrap or show a pixmap are left out, since their text width alone does
            // not tell whether they fit.
            if (!l->wordWrap() && !l->text().isEmpty() && l->pixmap().isNull()
                && l->width() < l->minimumSizeHint().width())
                out.push_back({at, l->text()});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() && b->width() < b->minimumSizeHint().width())
                out.push_back({at, b->text()});
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && qobject_cast<QStandardItemModel*>(c->model())) {
            // A fixed choice must be readable in full when chosen: its text beside the arrow, measured
            // as the combo box measures its own contents.
            QStyleOptionComboBox o;
            o.initFrom(c);
            for (int i = 0; i < c->count(); ++i) {
                // Only the width matters here, so the height passed in is a nominal 1.
                const QSize need = c->style()->sizeFromContents(
                    QStyle::CT_ComboBox, &o, QSize(c->fontMetrics().boundingRect(c->itemText(i)).width(), 1), c);
                if (need.width() > c->width())
                    out.push_back({at + QStringLiteral("/item%1").arg(i), c->itemText(i)});
            }
        } else if (auto* v = qobject_cast<QTableView*>(w)) {
            QHeaderView* h = v->horizontalHeader();
            if (!h->model() || h->isHidden())
                continue;
            const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString t = h->model()->headerData(i, Qt::Horizontal).toString();
                // Column titles may break into lines; each line must fit.
                int widest = 0;
                for (const QString& line : t.split(QLatin1Char('\n')))
                    widest = std::max(widest, h->fontMetrics().horizontalAdvance(line));
                if (widest + 2 * margin > h->sectionSize(i))
                    out.push_back({at + QStringLiteral("/columns/section%1").arg(i), t});
            }
        }
    }
    return out;
}

QStringList clippedCaptions(QWidget* window)
{
    QStringList out;
    for (const ShownText& c : clippedTexts(window, QString()))
        out << c.where + QStringLiteral(": ") + c.text;
    return out;
}

QStringList languageFaults(const std::function<void(const Look& look)>& open, const QStringList& allowed)
{
    auto& dispatcher = ui::LanguageDispatcher::instance();
    QMap<QString, QString> portuguese; // where -> text under language 1
    QStringList statesInPortuguese;
    QStringList faults;
    // Language 1 has to come first, as the later rounds are compared with the texts and states it
    // leaves behind.
    for (int language : {1, 2, 3}) {
        // Set before open runs, so that the windows are built under the language being checked.
        dispatcher.setActiveLanguage(language);
        const QString tag = QStringLiteral("[%1] ").arg(language);
        QStringList states;
        open([&](const QString& state, QWidget* window) {
            // Pending events, such as layout changes, are handled before any text is read or width
            // measured.
            QApplication::processEvents();
            states << state;
            const QVector<ShownText> texts = shownTexts(window, state);
            for (const QString& f : repeatedAccelerators(window))
                faults << tag + state + QStringLiteral(" accelerator ") + f;
            if (language == 1) {
                for (const ShownText& t : texts)
                    portuguese.insert(t.where, t.text);
                return;
            }
            // Only what the translation changed: a name or code cut the same way in Portuguese
            // is not the translation's doing.
            for (const ShownText& c : clippedTexts(window, state))
                if (portuguese.value(c.where) != c.text)
                    faults << tag + QStringLiteral("clipped at ") + c.where + QStringLiteral(": ") + c.text;
            for (const ShownText& t : texts) {
                const auto pt = portuguese.constFind(t.where);
                // A text passes if its place was not seen under language 1, if it differs from the
                // text there, or if one of the exceptions covers it. "Peso" at the same key in
                // both rounds is reported unless the translation files or the allowed list contain
                // it.
                if (pt == portuguese.constEnd() || *pt != t.text || !hasLetters(t.text) || allowed.contains(t.text)
                    || keptTheSame(language).contains(t.text))
                    continue;
                faults << tag + QStringLiteral("still Portuguese at ") + t.where + QStringLiteral(": ") + t.text;
            }
        });
        // A window that never opened would be read as one without faults.
        if (states.isEmpty())
            faults << tag + QStringLiteral("no window was read");
        // The lists are compared in order, so the same states read in another sequence also count
        // as a difference.
        if (language == 1)
            statesInPortuguese = states;
        else if (states != statesInPortuguese)
            faults << tag + QStringLiteral("read ") + states.join(QLatin1Char(',')) + QStringLiteral(" instead of ")
                    + statesInPortuguese.join(QLatin1Char(','));
    }
    // The dispatcher is shared by the whole process, so later tests would otherwise run under
    // language 3.
    dispatcher.setActiveLanguage(1);
    return faults;
}

} // namespace karvo::test
