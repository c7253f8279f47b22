#pragma once
// Small building blocks shared by the screen templates: the flat toolbar button with its glyph
// above the caption, the data grid, the white toolbar panel, Enter-as-Tab key handling, the
// hourglass cursor, and a data-aware edit field.

#include "db/query.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

namespace karvo::ui {

// Toolbar button: flat, glyph above the caption, bold navy caption. Its click runs whatever
// handler it holds at that moment (menu items call the same handler).
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& name, const QString& caption, const QIcon& icon, QWidget* parent);
    std::function<void()> handler;
    // Runs the handler (guarded), whether the button is shown or not.
    void runHandler();
};

// A data grid over a dataset.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);
    bool isReadOnlyGrid() const { return m_readOnly; }
    void setReadOnlyGrid(bool ro);

signals:
    // What the operator typed in a cell went into the model (a value set by code does not pass here).
    void editorCommitted(const QModelIndex& index);

protected slots:
    void commitData(QWidget* editor) override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void updateCurrentCell();
    bool m_readOnly = false;
    bool m_focusInEditor = false; // the focus went to a cell editor of this grid
};

// The white toolbar panel of the templates: a spacer on top, the button row and a line below.
struct ToolbarPanel {
    QWidget* outer = nullptr; // Template_Panel1
    QWidget* panel = nullptr; // Panel_ToolBar
    QWidget* topSpacer = nullptr; // Panel_TopToolBar
    QWidget* toolBar = nullptr; // ToolBar1
    QHBoxLayout* row = nullptr;
    QFrame* bevel = nullptr; // Bevel_Panel
};
ToolbarPanel makeToolbarPanel(QWidget* window);
QWidget* makeSeparator(const QString& name, bool divider, QWidget* parent);
// Stacks the toolbar panel over the area where a screen puts its own controls; returns the
// area's layout.
QVBoxLayout* placeClientArea(QWidget* window, QWidget* toolbar, QWidget*& area);
QIcon glyph(const QString& action);

// Enter moves to the next control (the window's key preview); in a grid, to the next column,
// wrapping to the first; in a multi-line text, Enter makes a new line.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget* window);
    bool enabled = true;
    // The grid's own step, overridable by a screen (the default wraps on the same row).
    std::function<void(QTableView*)> gridStep;
    static void nextColumn(QTableView* grid);

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    QPointer<QWidget> m_window;
};

// Hourglass cursor for the lifetime of the object, restored also on error.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A single-line edit bound to one field of a dataset: it shows the current record's value and
// writes what is typed into the record (putting the dataset into edit). Its exit handler runs
// when it loses the focus.
// The field of a dataset that a control shows, followed as the dataset moves to another record,
// changes a value, reopens or changes state: each time the control's refresh runs.
class FieldLink {
public:
    // Follows `field` of `dataset` (nothing when null) for `owner`, which receives the calls of
    // `refresh` while it lives; the previous dataset is let go, and `refresh` runs once now.
    void bind(QObject* owner, Query* dataset, const QString& field, const std::function<void()>& refresh);
    Query* dataset() const { return m_dataset; }
    const QString& field() const { return m_field; }
    // The dataset is open and has the field: there is a value to show.
    bool readable() const;

private:
    QPointer<Query> m_dataset;
    QString m_field;
};

class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    TDBEdit(const QString& name, QWidget* parent = nullptr);
    void bind(Query* dataset, const QString& field);
    Query* dataset() const { return m_link.dataset(); }
    const QString& fieldName() const { return m_link.field(); }
    // Writes the text into the record now (done also when the field loses the focus).
    void commitText();
    void refresh();
    std::function<void()> onExit;
    std::function<void(QKeyEvent*)> onKeyDown;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    FieldLink m_link;
    bool m_dirty = false;
    bool m_updating = false;
};

} // namespace karvo::ui
