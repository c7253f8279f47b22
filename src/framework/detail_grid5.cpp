/*
 * Runs a modal dialog that edits one record of a dataset lent by its caller, and a second, plain
 * window that has only an exit button. The entry methods store the dataset in MainTable, put it in
 * insert or edit state where needed, block in exec() and then cancel an edit that is still open.
 * Saving and deleting both write inside a transaction and clear the dataset's cached updates only
 * after the commit. When the user may not change records, SaveObjectsNow makes FormActivate
 * disable the controls and remember their states in SavedObjects, which restaurarSomenteLeitura
 * later gives back. Closing is decided by FormClose, whichever way the user leaves.
 */
#include "framework/detail_grid5.h"

#include "db/database.h"
#include "db/errors.h"
#include "db/scope.h"
#include "framework/dataset_model.h"
#include "framework/entry_grid5.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/silang.h"
#include "session/core/karvo_routines.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

namespace karvo::ui {

namespace {

// The action goes into the menu and also onto the window itself. A popup menu that is not open
// does not serve shortcuts, so the second registration is what makes the key work anywhere in the
// window.
QAction* menuItem(QWidget* window, QMenu* menu, const QString& name, const QString& text, const QKeySequence& key)
{
    auto* a = new QAction(text, window);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    window->addAction(a);
    return a;
}

} // namespace

TF_DetailGrid5::TF_DetailGrid5(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_DetailGrid5"));
    setWindowTitle(QStringLiteral("F_DetailGrid5"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    resize(525, 347);

    ToolbarPanel tp = makeToolbarPanel(this);
    Panel_ToolBar = tp.panel;
    ToolBar1 = tp.toolBar;
    Template_Separator1 = makeSeparator(QStringLiteral("Template_Separator1"), false, ToolBar1);
    B_Novo
        = new TSpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), glyph(QStringLiteral("novo")), ToolBar1);
    B_Grava = new TSpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), glyph(QStringLiteral("grava")),
                               ToolBar1);
    Template_Separator2 = makeSeparator(QStringLiteral("Template_Separator2"), true, ToolBar1);
    B_Sair
        = new TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), glyph(QStringLiteral("sair")), ToolBar1);
    for (QWidget* w : {Template_Separator1, static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Grava),
                       Template_Separator2, static_cast<QWidget*>(B_Sair)})
        tp.row->addWidget(w);
    tp.row->addStretch();
    // Menu items further down call runHandler on these buttons instead of the click methods, so
    // replacing a button's handler changes its menu item and shortcut too.
    B_Novo->handler = [this] { B_NovoClick(); };
    B_Grava->handler = [this] { B_GravaClick(); };
    B_Sair->handler = [this] { B_SairClick(); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Novo1 = menuItem(this, PopupMenu1, QStringLiteral("Novo1"), B_Novo->text(), QKeySequence(Qt::Key_Insert));
    Grava1 = menuItem(this, PopupMenu1, QStringLiteral("Grava1"), B_Grava->text(), QKeySequence(Qt::CTRL | Qt::Key_S));
    PopupMenu1->addSeparator();
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("Sair1"), B_Sair->text(), QKeySequence(Qt::Key_Escape));
    connect(Novo1, &QAction::triggered, this, [this] { B_Novo->runHandler(); });
    connect(Grava1, &QAction::triggered, this, [this] { B_Grava->runHandler(); });
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->runHandler(); });

    // Items for a grid of detail lines; derived dialogs give them their actions.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Adiciona1 = PopupMenu2->addAction(QStringLiteral("&Adiciona"));
    Adiciona1->setObjectName(QStringLiteral("Adiciona1"));
    // Insert is also the key of Novo1. These actions are added only to PopupMenu2 and not to the
    // window, so they do not compete with the window's own shortcut.
    Adiciona1->setShortcut(QKeySequence(Qt::Key_Insert));
    Modifica1 = PopupMenu2->addAction(QStringLiteral("&Modifica"));
    Modifica1->setObjectName(QStringLiteral("Modifica1"));
    Modifica1->setShortcut(QKeySequence(Qt::Key_Return));
    Exclui1 = PopupMenu2->addAction(QStringLiteral("&Exclui"));
    Exclui1->setObjectName(QStringLiteral("Exclui1"));
    Exclui1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->setObjectName(QStringLiteral("siLang_F_DetailGrid5"));
    // Each text is a function, so tr() runs when the function is called and not at this point.
    // Button and menu item share one function and therefore show the same caption.
    const Texts novo = [] { return tr("&Novo"); };
    const Texts grava = [] { return tr("&Grava"); };
    const Texts sair = [] { return tr("&Sair"); };
    siLang_F_DetailGrid5->caption(B_Novo, novo);
    siLang_F_DetailGrid5->caption(Novo1, novo);
    siLang_F_DetailGrid5->caption(B_Grava, grava);
    siLang_F_DetailGrid5->caption(Grava1, grava);
    siLang_F_DetailGrid5->caption(B_Sair, sair);
    siLang_F_DetailGrid5->caption(Sair1, sair);
    siLang_F_DetailGrid5->hint(B_Novo, [] { return tr("Gravar e inserir um registro"); });
    siLang_F_DetailGrid5->hint(B_Grava, [] { return tr("Gravar e fechar a tela"); });
    siLang_F_DetailGrid5->hint(B_Sair, [] { return tr("Fechar a janela"); });
    siLang_F_DetailGrid5->caption(Adiciona1, [] { return tr("&Adiciona"); });
    siLang_F_DetailGrid5->caption(Modifica1, [] { return tr("&Modifica"); });
    siLang_F_DetailGrid5->caption(Exclui1, [] { return tr("&Exclui"); });
    siLang_F_DetailGrid5->text(QStringLiteral("IDS_0"), [] { return tr("Deseja excluir registro?"); });
    siLang_F_DetailGrid5->text(QStringLiteral("IDS_1"),
                               [] { return tr("Dados alterados. Deseja gravar o registro?"); });

    keyPreview = new EnterAsTab(this);

    ClientLayout = placeClientArea(this, tp.outer, ClientArea);

    // The show handler is a replaceable member because the read-only mode takes it away and puts
    // it back later. It is set before FormCreate, which, being called from a constructor, resolves
    // to this class's version even while a derived dialog is being built.
    OnShow = [this] { FormShow(); };
    FormCreate();
}

TF_DetailGrid5::~TF_DetailGrid5() = default;

void TF_DetailGrid5::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->exec(e->globalPos());
}

void TF_DetailGrid5::FormCreate()
{
    // An empty handler stands in until a screen sets its own. FirstTabField takes the child that
    // holds the window's focus at this moment and may be null, which FormShow checks for.
    OnCommit = [](bool) {};
    FirstTabField = focusWidget();
}

// Reached through OnShow, both when the window appears and after B_NovoClick starts another
// record. isVisibleTo asks whether the field would be visible with the dialog shown, so a field
// hidden on purpose is not focused.
void TF_DetailGrid5::FormShow()
{
    if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this))
        FirstTabField->setFocus();
}

// OnShow must run before FormActivate, because FormActivate detaches it when the record is to be
// shown read-only. In this order the first field still gets the focus on that opening.
void TF_DetailGrid5::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (OnShow)
        runGuarded(OnShow);
    runGuarded([this] { FormActivate(); });
}

// Activation can come many times while the window is open. FormActivate does its work only while
// SaveObjectsNow is set, so the repeated calls, including the one from showEvent, cost nothing.
bool TF_DetailGrid5::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        runGuarded([this] { FormActivate(); });
    return QDialog::event(e);
}

// The flags are negative: true means the operation is forbidden. NovoRegistro and AlteraRegistro
// read them again at each opening, so a reused dialog follows a change of rights.
void TF_DetailGrid5::lerDireitos()
{
    const TF_EntryGrid5::Rights r = TF_EntryGrid5::lerDireitos(m_db);
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
}

// Undoes what FormActivate did and drops a request for read-only mode that has not been carried
// out yet. With a count of 0 there is nothing to give back and only the two markers are reset.
void TF_DetailGrid5::restaurarSomenteLeitura()
{
    if (SavedObjectsCount > 0) {
        OnShow = SavedObjects[0].OnShow;
        // Slot 0 holds only the show handler, so controls start at 1. A count of 3, for example,
        // means the handler plus two controls in slots 1 and 2. The stored pointer is null when
        // the control has been destroyed since, and such a slot is skipped.
        for (int i = 1; i < SavedObjectsCount; ++i) {
            TSavedObject& s = SavedObjects[i];
            QObject* o = s.SavedObject.data();
            if (!o)
                continue;
            // The casts are unchecked and rely on the class text written by FormActivate, so the
            // strings in both methods must stay the same. A grid gets back only its read-only
            // flag, as that is all that was changed on it.
            if (s.SavedClass == QLatin1String("TSpeedButton"))
                static_cast<TSpeedButton*>(o)->setEnabled(s.Enabled);
            else if (s.SavedClass == QLatin1String("TMenuItem"))
                static_cast<QAction*>(o)->setEnabled(s.Enabled);
            else if (s.SavedClass == QLatin1String("TDBGrid"))
                static_cast<TDBGrid*>(o)->setReadOnlyGrid(s.ReadOnly);
        }
    }
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
}

// exec() returns only when the dialog has closed, so whatever a caller writes after this call is
// its clean-up.
int TF_DetailGrid5::mostrarModal()
{
    setWindowModality(Qt::ApplicationModal);
    return exec();
}

// Controls left disabled by an earlier read-only opening are restored before the insert, since a
// new record needs its buttons and grids working.
void TF_DetailGrid5::NovoRegistro(Query* MTable)
{
    MainTable = MTable;
    lerDireitos();
    restaurarSomenteLeitura();
    Novo();
    mostrarModal();
    // A successful save has already posted the record, so this catches an edit that was left open,
    // such as one on a dataset without cached updates, where closing asks nothing. The pointer is
    // tested because the dataset may have been destroyed while the window was open.
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

void TF_DetailGrid5::AlteraRegistro(Query* MTable)
{
    MainTable = MTable;
    lerDireitos();
    // A previous read-only opening left OnShow empty. Without this the show handler would not run
    // on this opening.
    if (!OnShow && SavedObjectsCount > 0)
        OnShow = SavedObjects[0].OnShow;
    // This only places the request. FormActivate carries it out once the window is shown, after
    // the show handler, so controls added by derived dialogs are covered as well.
    SaveObjectsNow = NO_Update;
    Altera();
    mostrarModal();
    if (MainTable && MainTable->isEditing())
        MainTable->cancel();
}

// Switches the window to read-only once for each request: it records the state of each button,
// action and grid found, then disables it or makes it read-only.
void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    raise();
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    auto save = [this](QObject* o, const QString& cls, bool enabled, bool readOnly) {
        // The array has 513 slots and slot 0 is taken, which leaves 512 for controls. Past that
        // limit nothing is recorded, and the array is not overrun.
        if (SavedObjectsCount >= int(SavedObjects.size()))
            return;
        TSavedObject& s = SavedObjects[SavedObjectsCount++];
        s.SavedObject = o;
        s.SavedClass = cls;
        s.Enabled = enabled;
        s.ReadOnly = readOnly;
    };
    // The search is recursive, so it also finds the actions inside the popup menus and grids
    // nested in panels.
    for (QObject* o : findChildren<QObject*>()) {
        if (auto* b = qobject_cast<TSpeedButton*>(o)) {
            // The exit button, like its menu item below, stays enabled, or the user could not
            // leave the read-only window through them.
            if (b == B_Sair)
                continue;
            save(b, QStringLiteral("TSpeedButton"), b->isEnabled(), false);
            b->setEnabled(false);
        } else if (auto* a = qobject_cast<QAction*>(o)) {
            if (a == Sair1 || a->isSeparator())
                continue;
            save(a, QStringLiteral("TMenuItem"), a->isEnabled(), false);
            a->setEnabled(false);
        } else if (auto* g = qobject_cast<TDBGrid*>(o)) {
            save(g, QStringLiteral("TDBGrid"), g->isEnabled(), g->isReadOnlyGrid());
            g->setReadOnlyGrid(true);
        }
    }
    // Without this reset the next activation would record the controls again, now disabled, and
    // the original states would be lost.
    SaveObjectsNow = false;
}

// Needs MainTable to be set, which the entry methods do before they call it. The same holds for
// Altera.
void TF_DetailGrid5::Novo()
{
    MainTable->insert();
}

void TF_DetailGrid5::Altera()
{
    MainTable->edit();
}

// The open edit is dropped first, then the changes held in the dataset's cache, so a record
// already posted but not applied is discarded too.
void TF_DetailGrid5::Cancela()
{
    if (!MainTable)
        return;
    MainTable->cancel();
    MainTable->cancelUpdates();
}

// Writes the current record and lets failures through to the caller, which must not go on to close
// the window or start another record.
void TF_DetailGrid5::Grava()
{
    if (!MainTable)
        return;
    try {
        // The transaction object lives inside the try block, so it is already destroyed when the
        // catch block puts the record back into edit state.
        Transaction t(m_db);
        if (OnBegin)
            OnBegin(false);
        MainTable->post();
        MainTable->applyUpdates();
        // Runs after the record is written but before the commit, so further writes by the screen
        // belong to the same transaction, and a throw here skips the commit.
        if (OnCommit)
            OnCommit(false);
        t.commit();
    } catch (...) {
        // The record stays on the screen for correction.
        if (MainTable->isActive() && !MainTable->isEditing() && !MainTable->isEmpty())
            MainTable->edit();
        // Rethrowing keeps B_GravaClick from reaching accept() and makes FormClose keep the window
        // open.
        throw;
    }
    // Comes last on purpose: until the database has committed, the cached changes must remain so
    // that the save can be tried again.
    MainTable->commitUpdates();
}

// Deletes without opening the dialog. With Pergunta false nobody is asked and the caller's Retorno
// decides: 6 deletes, any other value returns with nothing touched.
void TF_DetailGrid5::ExcluiRegistro(Query* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta) {
        const Answer a = showMessage(MessageKind::Confirmation, siLang_F_DetailGrid5->text(QStringLiteral("IDS_0")),
                                     Buttons::YesNo, this);
        // The answer replaces whatever the caller passed: Yes becomes 6 and passes the test below,
        // anything else becomes 7 and stops there.
        Retorno = a == Answer::Yes ? 6 : 7;
    }
    if (Retorno != 6)
        return;
    MainTable = MTable;
    try {
        Transaction t(m_db);
        if (OnBegin)
            OnBegin(true);
        MainTable->remove();
        MainTable->applyUpdates();
        if (OnCommit)
            OnCommit(true);
        t.commit();
    } catch (...) {
        // Takes the removed record out of the pending changes, so a failed delete is not applied
        // along with a later save.
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

// Shows the record without putting the dataset in edit state. Only saving and creating are
// blocked, on the buttons and on the menu items, because the shortcuts work through the latter.
void TF_DetailGrid5::ConsultaRegistro(Query* MTable)
{
    MainTable = MTable;
    const bool grava = Grava1->isEnabled();
    const bool novo = Novo1->isEnabled();
    B_Grava->setEnabled(false);
    B_Novo->setEnabled(false);
    Grava1->setEnabled(false);
    Novo1->setEnabled(false);
    mostrarModal();
    // Reached after the window has closed. The states come from the menu items and are given to
    // the buttons too, so the next opening finds each pair as the item was.
    B_Grava->setEnabled(grava);
    Grava1->setEnabled(grava);
    B_Novo->setEnabled(novo);
    Novo1->setEnabled(novo);
}

// Finishes the field being typed in as if the user had left it. A shortcut does not move the
// focus, so without this a save could miss the text just entered. An exception from the exit
// handler reaches the caller and stops the save.
void TF_DetailGrid5::ExecutaOnExit()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused->window() != this)
        return;
    auto* edit = qobject_cast<TDBEdit*>(focused);
    std::function<void()> exitHandler;
    if (edit) {
        exitHandler = edit->onExit;
        // Detached so that losing the focus below cannot run it; it runs once, at the end, when
        // the text has already been committed.
        edit->onExit = nullptr;
    }
    // Runs on every way out, also when the exit handler throws: the field gets its handler back
    // and, if it is still usable, the cursor returns to it.
    ScopeExit restore([&] {
        if (edit)
            edit->onExit = exitHandler;
        if (focused && focused->isEnabled() && focused->isVisible())
            focused->setFocus();
    });
    focused->clearFocus();
    if (edit)
        edit->commitText();
    if (exitHandler)
        exitHandler();
}

// Sorts by rewriting the ORDER BY of the dataset's own statement and running it again, so the
// database does the ordering.
void TF_DetailGrid5::CliqueTitulo(QTableView* grid, int column)
{
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    if (!model || !model->dataset())
        return;
    WaitCursor wait;
    Query* q = model->dataset();
    // Without configured columns the grid column number is taken as the dataset's field number;
    // otherwise the column names its field.
    const QString field = model->columns().isEmpty() ? q->field(column).name : model->columns().at(column).field;
    TF_EntryGrid5::ordenarPor(q->sql(), q->hasField(field) ? q->field(field).name : field);
    q->close();
    q->open();
}

// Each step may throw and thereby stop the rest, so the insert happens only after the current
// record was saved.
void TF_DetailGrid5::B_NovoClick()
{
    ExecutaOnExit();
    Grava();
    Novo();
    // Called directly, as the window is already visible and gets no new show event; it puts the
    // cursor back on the first field. It is empty in read-only mode.
    if (OnShow)
        OnShow();
}

void TF_DetailGrid5::B_GravaClick()
{
    ExecutaOnExit();
    Grava();
    // accept() leaves without the close-time question, which would be pointless right after a
    // save.
    accept();
}

void TF_DetailGrid5::B_SairClick()
{
    close();
}

void TF_DetailGrid5::reject()
{
    // Esc and the window's close box both go through the close-time question.
    if (m_closeApproved || aprovarFechamento())
        QDialog::reject();
}

// An exception inside FormClose counts as a refusal, so the window stays open with the data still
// on screen.
bool TF_DetailGrid5::aprovarFechamento()
{
    bool allow = true;
    if (!runGuarded([&] { allow = FormClose(); }))
        allow = false;
    return allow;
}

bool TF_DetailGrid5::FormClose()
{
    // A read-only record asks nothing on leaving; the edit that AlteraRegistro opened on it is
    // cancelled there after exec() returns.
    if (!MainTable || NO_Update)
        return true;
    // Must come before the comparison below, otherwise a change still in the focused field would
    // not be noticed.
    if (MainTable->isEditing())
        ExecutaOnExit();
    // The question depends on cached updates. A dataset without them closes silently and its open
    // edit is cancelled by the entry method.
    if (MainTable->cachedUpdates() && (MainTable->updatesPending() || session::DadosAlterados(MainTable))) {
        const Answer a = showMessage(MessageKind::Confirmation, siLang_F_DetailGrid5->text(QStringLiteral("IDS_1")),
                                     Buttons::YesNoCancel, this);
        if (a == Answer::Cancel)
            return false;
        // Cancel has already returned. Yes closes only if the save succeeds, and No discards the
        // changes and closes.
        if (a == Answer::Yes) {
            if (!runGuarded([this] { Grava(); }))
                return false;
        } else {
            Cancela();
        }
    }
    return true;
}

void TF_DetailGrid5::closeEvent(QCloseEvent* e)
{
    if (!aprovarFechamento()) {
        e->ignore();
        return;
    }
    // QDialog::closeEvent calls reject(), which would ask the same question a second time. The
    // mark lets it pass, and is cleared afterwards because the dialog object can be shown again.
    m_closeApproved = true;
    QDialog::closeEvent(e);
    m_closeApproved = false;
}

// ---------------------------------------------------------------------------------------------

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    ToolbarPanel tp = makeToolbarPanel(this);
    Panel_ToolBar = tp.panel;
    ToolBar1 = tp.toolBar;
    ToolBarRow = tp.row;
    B_Sair
        = new TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), glyph(QStringLiteral("sair")), ToolBar1);
    tp.row->addWidget(makeSeparator(QStringLiteral("Template_Separator1"), false, ToolBar1));
    tp.row->addWidget(B_Sair);
    tp.row->addStretch();
    B_Sair->handler = [this] { B_SairClick(); };
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // The shared helper also registers Esc on the window, so the key goes through the button's
    // handler like a click on it.
    Sair1 = menuItem(this, PopupMenu3, QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->runHandler(); });
    siLang = new TsiLang(this);
    const Texts sair = [] { return tr("&Sair"); };
    siLang->caption(B_Sair, sair);
    siLang->caption(Sair1, sair);
    siLang->hint(B_Sair, [] { return tr("Fechar a tela"); });
    keyPreview = new EnterAsTab(this);
    ClientLayout = placeClientArea(this, tp.outer, ClientArea);
    FormCreate();
}

// Called from the constructor, so events already queued, also those of other windows, are handled
// before a derived window has been fully built.
void TF_Single_Form5::FormCreate()
{
    QApplication::processEvents();
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu3->exec(e->globalPos());
}

} // namespace karvo::ui
