/*
 * Provides the buttons, grid, toolbar pieces, key handling and field-bound edit that the screens
 * are built from. A FieldLink connects a control to a Query and calls its refresh on dataset
 * signals; TDBEdit sends typed text the other way when it loses the focus. Its dirty and updating
 * flags keep those two directions from overwriting each other. EnterAsTab watches the whole
 * application but acts only for its own window.
 */
#include "framework/widgets.h"

#include "db/errors.h"
#include "db/scope.h"
#include "framework/dataset_model.h"
#include "framework/guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace karvo::ui {

TSpeedButton::TSpeedButton(const QString& name, const QString& caption, const QIcon& icon, QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setText(caption);
    setIcon(icon);
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setMinimumSize(65, 40);
    // A click leaves the focus where it was, so it does not by itself make a TDBEdit commit its
    // text through focusOutEvent.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: navy; padding: 1px 4px; }"
                                 "QToolButton:disabled { color: gray; }"));
    connect(this, &QToolButton::clicked, this, [this] { runHandler(); });
}

// The handler is looked up at click time, so it can be assigned or replaced after construction; an
// empty one makes the click do nothing.
void TSpeedButton::runHandler()
{
    if (handler)
        runGuarded(handler);
}

TDBGrid::TDBGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    setAlternatingRowColors(true);
}

void TDBGrid::commitData(QWidget* editor)
{
    // The editor sits on its cell; by the time the view commits, the current cell may have moved on.
    const QModelIndex index = indexAt(editor->geometry().center());
    QTableView::commitData(editor);
    // Sent after the base class has committed the editor, so listeners run once the view has
    // handed the value over. An editor whose centre lies over no cell sends no signal.
    if (index.isValid())
        emit editorCommitted(index);
}

// The focus moving between the grid and its own cell editor (twice for each cell typed) changes
// only how the current cell is drawn (its focus frame); the item view would repaint every visible
// row for it.
void TDBGrid::focusOutEvent(QFocusEvent* event)
{
    // Qt has already moved the focus by now, so this is the widget receiving it, or null when the
    // application loses the focus. Only a child of the viewport counts as the editor.
    QWidget* to = QApplication::focusWidget();
    m_focusInEditor = to && to != viewport() && viewport()->isAncestorOf(to);
    if (!m_focusInEditor) {
        QTableView::focusOutEvent(event);
        return;
    }
    updateCurrentCell();
}

void TDBGrid::focusInEvent(QFocusEvent* event)
{
    // The flag serves a single return from the editor and is cleared here, so a later entry from
    // another control gets the full base handling.
    const bool fromEditor = std::exchange(m_focusInEditor, false);
    const QModelIndex current = currentIndex();
    if (!fromEditor || !current.isValid()) {
        QTableView::focusInEvent(event);
        return;
    }
    // What the item view's own handling keeps, short of the repaint.
    setAttribute(Qt::WA_InputMethodEnabled, current.flags().testFlag(Qt::ItemIsEditable));
    updateCurrentCell();
}

void TDBGrid::updateCurrentCell()
{
    if (const QModelIndex current = currentIndex(); current.isValid())
        viewport()->update(visualRect(current));
}

void TDBGrid::setReadOnlyGrid(bool ro)
{
    m_readOnly = ro;
    // The writable set repeats the constructor's; the two must stay the same, or switching
    // read-only on and off would change how editing starts.
    setEditTriggers(ro ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
}

// Builds the nested widgets and leaves the row layout empty for the caller's buttons. Everything
// is a descendant of the window, which therefore owns what the returned pointers refer to.
ToolbarPanel makeToolbarPanel(QWidget* window)
{
    ToolbarPanel t;
    t.outer = new QWidget(window);
    t.outer->setObjectName(QStringLiteral("Template_Panel1"));
    auto* outerLayout = new QVBoxLayout(t.outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->setSpacing(0);
    t.panel = new QWidget(t.outer);
    t.panel->setObjectName(QStringLiteral("Panel_ToolBar"));
    // A plain child widget does not paint its own background, so the white set below would not
    // show without this.
    t.panel->setAutoFillBackground(true);
    QPalette pal = t.panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    t.panel->setPalette(pal);
    auto* v = new QVBoxLayout(t.panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    t.topSpacer = new QWidget(t.panel);
    t.topSpacer->setObjectName(QStringLiteral("Panel_TopToolBar"));
    t.topSpacer->setFixedHeight(5);
    t.toolBar = new QWidget(t.panel);
    t.toolBar->setObjectName(QStringLiteral("ToolBar1"));
    t.row = new QHBoxLayout(t.toolBar);
    t.row->setContentsMargins(2, 0, 2, 0);
    t.row->setSpacing(1);
    t.bevel = new QFrame(t.panel);
    t.bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    t.bevel->setFrameShape(QFrame::HLine);
    t.bevel->setFrameShadow(QFrame::Sunken);
    t.bevel->setFixedHeight(3);
    v->addWidget(t.topSpacer);
    v->addWidget(t.toolBar);
    v->addWidget(t.bevel);
    outerLayout->addWidget(t.panel);
    return t;
}

QWidget* makeSeparator(const QString& name, bool divider, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    if (divider) {
        f->setFrameShape(QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        f->setFixedWidth(8);
    } else {
        // The frame keeps QFrame's default of no shape, so this is just an empty gap.
        f->setFixedWidth(5);
    }
    return f;
}

// The window must not have a layout yet, since one is installed here. The area takes the spare
// height through its stretch of 1, and the returned layout is the one inside it.
QVBoxLayout* placeClientArea(QWidget* window, QWidget* toolbar, QWidget*& area)
{
    area = new QWidget(window);
    area->setObjectName(QStringLiteral("ClientArea"));
    auto* inner = new QVBoxLayout(area);
    auto* main = new QVBoxLayout(window);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(toolbar);
    main->addWidget(area, 1);
    return inner;
}

// Prefers the desktop theme's icon and falls back to the style's: "novo" gives document-new, or
// SP_FileIcon when the theme lacks it. Names match exactly, and an unknown one gives a null icon.
QIcon glyph(const QString& action)
{
    QStyle* s = QApplication::style();
    static const struct {
        const char* name;
        const char* theme;
        QStyle::StandardPixmap fallback;
    } table[] = {
        {"novo", "document-new", QStyle::SP_FileIcon},
        {"altera", "document-edit", QStyle::SP_FileDialogDetailedView},
        {"exclui", "edit-delete", QStyle::SP_TrashIcon},
        {"localiza", "view-refresh", QStyle::SP_BrowserReload},
        {"pesquisa", "edit-find", QStyle::SP_FileDialogContentsView},
        {"filtro", "view-filter", QStyle::SP_FileDialogListView},
        {"imprime", "document-print", QStyle::SP_DialogSaveButton},
        {"sair", "application-exit", QStyle::SP_DialogCloseButton},
        {"grava", "document-save", QStyle::SP_DialogSaveButton},
        {"ok", "dialog-ok", QStyle::SP_DialogApplyButton},
        {"cancela", "dialog-cancel", QStyle::SP_DialogCancelButton},
        {"encerrar", "object-locked", QStyle::SP_DialogYesButton},
        {"gerar", "list-add", QStyle::SP_FileDialogNewFolder},
        {"importar", "document-open", QStyle::SP_DialogOpenButton},
        {"configurar", "preferences-system", QStyle::SP_FileDialogInfoView},
        {"pesagem-fria", "weather-snow", QStyle::SP_DriveHDIcon},
        {"lookup", "edit-find", QStyle::SP_FileDialogContentsView},
    };
    for (const auto& e : table)
        if (action == QLatin1String(e.name))
            return QIcon::fromTheme(QLatin1String(e.theme), s->standardIcon(e.fallback));
    return {};
}

EnterAsTab::EnterAsTab(QWidget* window) : QObject(window), m_window(window)
{
    // Installed on the application, so it sees events of all windows; eventFilter has to narrow
    // them down itself.
    qApp->installEventFilter(this);
}

// Moves within the same row and wraps at its end. With four columns and column 2 hidden, column 1
// leads to 3 and column 3 to 0. Without a current cell the search starts at -1, so the first
// visible column of row 0 is chosen. The loop is limited to n steps, so it ends even when all
// columns are hidden.
void EnterAsTab::nextColumn(QTableView* grid)
{
    QAbstractItemModel* m = grid->model();
    if (!m || m->columnCount() == 0)
        return;
    QModelIndex cur = grid->currentIndex();
    const int row = cur.isValid() ? cur.row() : 0;
    int col = cur.isValid() ? cur.column() : -1;
    const int n = m->columnCount();
    for (int i = 0; i < n; ++i) {
        col = (col + 1) % n;
        if (!grid->isColumnHidden(col))
            break;
    }
    grid->setCurrentIndex(m->index(row, col));
}

bool EnterAsTab::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() != QEvent::KeyPress || !enabled || !m_window)
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    // Enter on the numeric keypad carries KeypadModifier, which is therefore allowed; with Shift,
    // Ctrl or Alt the key keeps its normal meaning.
    if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) || ke->modifiers() & ~Qt::KeypadModifier)
        return false;
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || w->window() != m_window
        || QApplication::activeModalWidget() && QApplication::activeModalWidget() != m_window)
        return false;
    // A key that a widget ignores is offered to its parent and passes this filter again. Acting
    // only for the focus widget keeps one press from moving twice.
    if (w != QApplication::focusWidget())
        return false;
    // The focus may be in a cell editor inside the grid, so the parents are searched as well.
    for (QWidget* p = w; p && p != m_window; p = p->parentWidget()) {
        if (auto* grid = qobject_cast<QTableView*>(p)) {
            if (gridStep)
                gridStep(grid);
            else
                nextColumn(grid);
            return true;
        }
    }
    // Multi-line editors need Enter for their line breaks.
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return false;
    // Same as Tab: the next control in tab order.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // This event passes through the same filter, which lets it by because its key is Tab.
    QApplication::sendEvent(w, &tab);
    return true;
}

// Qt stacks override cursors, so these objects can be nested: each destructor removes one level,
// also on an early return or an exception.
WaitCursor::WaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QApplication::restoreOverrideCursor();
}

TDBEdit::TDBEdit(const QString& name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(name);
    // textEdited fires for typing but not for setText, so refresh does not mark the control dirty.
    connect(this, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
}

void FieldLink::bind(QObject* owner, Query* dataset, const QString& field, const std::function<void()>& refresh)
{
    // Drops all connections from the old dataset to this owner, including ones made outside this
    // link. The owner is also the context of the new connections, which end when it is destroyed.
    if (m_dataset)
        QObject::disconnect(m_dataset, nullptr, owner, nullptr);
    m_dataset = dataset;
    m_field = field;
    if (dataset) {
        QObject::connect(dataset, &Query::currentChanged, owner, refresh);
        QObject::connect(dataset, &Query::rowChanged, owner, refresh);
        QObject::connect(dataset, &Query::rowsReset, owner, refresh);
        QObject::connect(dataset, &Query::stateChanged, owner, refresh);
    }
    // Runs for a null dataset too, so the control can react to being unbound.
    refresh();
}

bool FieldLink::readable() const
{
    return m_dataset && m_dataset->isActive() && m_dataset->hasField(m_field);
}

void TDBEdit::bind(Query* dataset, const QString& field)
{
    m_link.bind(this, dataset, field, [this] { refresh(); });
}

void TDBEdit::refresh()
{
    // Typed text that is not yet committed must survive dataset signals, and those raised by
    // commitText itself must not reload the field halfway through.
    if (m_updating || m_dirty || !m_link.readable())
        return;
    const Value v = m_link.dataset()->value(m_link.field());
    setText(v.isNumber() ? DatasetModel::format(v, FieldKind::Number, {}) : v.toText());
}

void TDBEdit::commitText()
{
    if (!m_dirty || !m_link.dataset())
        return;
    // Cleared before the write, so text that fails to convert or store is not tried again until
    // the operator types something.
    m_dirty = false;
    m_updating = true;
    // Resets the flag on each way out, including the early return below and exceptions; left set,
    // it would block refresh for good.
    ScopeExit reset([this] { m_updating = false; });
    Query& dataset = *m_link.dataset();
    const int i = dataset.fieldIndex(m_link.field());
    if (i < 0)
        return;
    Value v;
    const QString t = text();
    // Blank text becomes null for numbers and dates; the other kinds store it as typed, even when
    // empty.
    switch (dataset.field(i).kind) {
    case FieldKind::Number:
        v = t.trimmed().isEmpty() ? Value::null() : Value(Value(t).toNumber());
        break;
    case FieldKind::DateTime:
        v = t.trimmed().isEmpty() ? Value::null() : Value(Value(t).toDateTime());
        break;
    default:
        v = Value(t);
    }
    // Unlike campos::atribuir there is no comparison with the old value: typing and then restoring
    // the same text still starts an edit.
    if (!dataset.isEditing())
        dataset.edit();
    dataset.setValue(m_link.field(), v);
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // onExit runs after the commit, so it sees the new field value; it is skipped when commitText
    // throws.
    runGuarded([this] {
        commitText();
        if (onExit)
            onExit();
    });
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    if (onKeyDown) {
        bool handled = false;
        runGuarded([&] {
            onKeyDown(e);
            // Key events arrive accepted, so F3 stops here unless onKeyDown ignores it. Other keys
            // go on to the line edit even when accepted.
            handled = e->isAccepted() && e->key() == Qt::Key_F3;
        });
        if (handled)
            return;
    }
    QLineEdit::keyPressEvent(e);
}

} // namespace karvo::ui
