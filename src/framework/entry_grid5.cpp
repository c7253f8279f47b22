/*
 * Provides the base window for a list of records: a toolbar with a matching menu, the main
 * dataset, and a second dataset that keeps the filter criteria. On the first showing it reads the
 * user's rights and opens the list. Opening, posting and deleting in the main dataset then call
 * back into Ativa_Desativa_Botoes, which sets the buttons from the rights and from whether there
 * are rows. Menu items run their button's handler, so both ways lead through the same code.
 * Sorting changes the statement text in place and reopens the dataset, and ordenarPor and
 * lerDireitos also serve the record dialog.
 */
#include "framework/entry_grid5.h"

#include "db/errors.h"
#include "db/scope.h"
#include "db/sql_text.h"
#include "framework/dataset_model.h"
#include "framework/filtro_global.h"
#include "framework/listagem.h"
#include "framework/guard.h"
#include "framework/silang.h"
#include "server/routines.h"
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

TF_EntryGrid5::TF_EntryGrid5(Database& db, QWidget* parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(619, 323);
    setSizeGripEnabled(true);

    ToolbarPanel tp = makeToolbarPanel(this);
    Template_Panel1 = tp.outer;
    Panel_ToolBar = tp.panel;
    Panel_TopToolBar = tp.topSpacer;
    ToolBar1 = tp.toolBar;
    Bevel_Panel = tp.bevel;

    Template_Separator1 = makeSeparator(QStringLiteral("Template_Separator1"), false, ToolBar1);
    B_Novo
        = new TSpeedButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), glyph(QStringLiteral("novo")), ToolBar1);
    B_Altera = new TSpeedButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"), glyph(QStringLiteral("altera")),
                                ToolBar1);
    B_Exclui = new TSpeedButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"), glyph(QStringLiteral("exclui")),
                                ToolBar1);
    Template_Separator2 = makeSeparator(QStringLiteral("Template_Separator2"), true, ToolBar1);
    B_Localiza = new TSpeedButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                  glyph(QStringLiteral("localiza")), ToolBar1);
    B_Pesquisa_Principal = new TSpeedButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"),
                                            glyph(QStringLiteral("pesquisa")), ToolBar1);
    B_Filtro = new TSpeedButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), glyph(QStringLiteral("filtro")),
                                ToolBar1);
    B_Print = new TSpeedButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"), glyph(QStringLiteral("imprime")),
                               ToolBar1);
    Template_Separator3 = makeSeparator(QStringLiteral("Template_Separator3"), true, ToolBar1);
    B_Sair
        = new TSpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), glyph(QStringLiteral("sair")), ToolBar1);
    for (QWidget* w :
         {static_cast<QWidget*>(Template_Separator1), static_cast<QWidget*>(B_Novo), static_cast<QWidget*>(B_Altera),
          static_cast<QWidget*>(B_Exclui), Template_Separator2, static_cast<QWidget*>(B_Localiza),
          static_cast<QWidget*>(B_Pesquisa_Principal), static_cast<QWidget*>(B_Filtro), static_cast<QWidget*>(B_Print),
          Template_Separator3, static_cast<QWidget*>(B_Sair)})
        tp.row->addWidget(w);
    tp.row->addStretch();
    // Starts hidden but keeps its place in the row, so a screen that needs it only has to show it.
    B_Pesquisa_Principal->hide();

    // Only locate, filter, print and exit receive a handler here. New, change, delete and search
    // are created without one.
    B_Localiza->handler = [this] { B_LocalizaClick(); };
    B_Filtro->handler = [this] { B_FiltroClick(); };
    B_Print->handler = [this] { B_PrintClick(); };
    B_Sair->handler = [this] { B_SairClick(); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The buttons and PopupMenu1 must exist before this point, because addMenuItem copies the
    // button's text and adds the action to that menu.
    Novo1 = addMenuItem(QStringLiteral("Novo1"), B_Novo, QKeySequence(Qt::Key_Insert));
    Altera1 = addMenuItem(QStringLiteral("Altera1"), B_Altera, QKeySequence(Qt::ALT | Qt::Key_Return));
    Exclui1 = addMenuItem(QStringLiteral("Exclui1"), B_Exclui, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    PopupMenu1->addSeparator();
    Filtro1 = addMenuItem(QStringLiteral("Filtro1"), B_Filtro, QKeySequence(Qt::CTRL | Qt::Key_F));
    Imprime1 = addMenuItem(QStringLiteral("Imprime1"), B_Print, QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    Sair1 = addMenuItem(QStringLiteral("Sair1"), B_Sair, QKeySequence(Qt::ALT | Qt::Key_F4));

    siLang_F_EntryGrid5 = new TsiLang(this);
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
    // One row for each button keeps its caption and hint together, and gives the same caption to
    // its menu item. The action is null for the two buttons that have no menu item.
    struct Cap {
        TSpeedButton* b;
        QAction* a;
        Texts caption;
        Texts hint;
    };
    const Cap caps[] = {
        {B_Novo, Novo1, [] { return tr("&Novo"); }, [] { return tr("Cria um novo registro"); }},
        {B_Altera, Altera1, [] { return tr("&Altera"); }, [] { return tr("Altera o registro corrente"); }},
        {B_Exclui, Exclui1, [] { return tr("&Exclui"); }, [] { return tr("Exclui o registro corrente"); }},
        {B_Localiza, nullptr, [] { return tr("&Localiza"); }, [] { return tr("Localiza um registro"); }},
        {B_Pesquisa_Principal, nullptr, [] { return tr("&Pesquisa"); }, [] { return tr("Localiza um registro"); }},
        {B_Filtro, Filtro1, [] { return tr("&Filtro"); }, [] { return tr("Filtra os dados"); }},
        {B_Print, Imprime1, [] { return tr("&Imprime"); }, [] { return tr("Imprime relatório de conferência"); }},
        {B_Sair, Sair1, [] { return tr("&Sair"); }, [] { return tr("Fechar a janela"); }},
    };
    for (const Cap& c : caps) {
        siLang_F_EntryGrid5->caption(c.b, c.caption);
        siLang_F_EntryGrid5->hint(c.b, c.hint);
        if (c.a)
            siLang_F_EntryGrid5->caption(c.a, c.caption);
    }
    siLang_F_EntryGrid5->text(QStringLiteral("IDS_0"), [] { return tr("Listagem"); });

    MainTable = new Query(m_db, this);
    MainTable->setObjectName(QStringLiteral("MainTable"));
    // Posts and deletes stay in the dataset until applyUpdates, which is what lets the record
    // dialog write them inside its own transaction and discard them on failure.
    MainTable->setCachedUpdates(true);
    // Created without statements; this constructor only connects it to the dataset.
    UPD_MainTable = std::make_shared<UpdateSql>();
    MainTable->setUpdateSql(UPD_MainTable);
    // The buttons depend on whether the list has rows, so each event that can change this leads to
    // a refresh.
    MainTable->afterOpen = [this](Query&) { MainTableAfterOpen(); };
    MainTable->afterPost = [this](Query&) { MainTableAfterPost(); };
    MainTable->afterDelete = [this](Query&) { MainTableAfterDelete(); };

    // The filter criteria live in memory only: the update object's statements are comments.
    Q_Criterio_Filtro2 = new Query(m_db, this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    // The condition 1 = 0 returns no rows, so the query serves only to define the columns of a
    // criterion. The casts fix their types and widths: 2 characters for conector, 30 for campo, 15
    // for operador and 40 for each of the two values.
    Q_Criterio_Filtro2->setSql(
        QStringList{QStringLiteral("select  CAST(' ' AS VARCHAR(2)) conector, CAST(' ' AS VARCHAR(30)) campo,"),
                    QStringLiteral("        CAST(' ' AS VARCHAR(15)) operador, CAST(' ' AS VARCHAR(40)) valor1,"),
                    QStringLiteral("        CAST(' ' AS VARCHAR(40)) valor2"), QStringLiteral("  where 1 = 0")});
    Q_Criterio_Filtro2->setCachedUpdates(true);
    auto updCriterio = std::make_shared<UpdateSql>();
    updCriterio->insertSql = {QStringLiteral("/* inserido para permitir inserir */")};
    updCriterio->modifySql = {QStringLiteral("/* inserido para permitir alterar */")};
    updCriterio->deleteSql = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2->setUpdateSql(updCriterio);

    keyPreview = new EnterAsTab(this);
    // In contrast to the record dialog, Enter is not turned into Tab in this window unless a
    // screen switches it on.
    keyPreview->enabled = false;

    ClientLayout = placeClientArea(this, Template_Panel1, ClientArea);
    ClientLayout->setContentsMargins(4, 4, 4, 4);

    FormCreate();
}

// An exception leaving a destructor would end the program, so a failure while closing the dataset
// is dropped. MainTable is a child of the window and is deleted later, by the base class, so it
// still exists here.
TF_EntryGrid5::~TF_EntryGrid5()
{
    try {
        FormDestroy();
    } catch (...) {
    }
}

// Registers the action on the window as well as in the menu, so its shortcut works while the menu
// is closed. The text is copied once; later caption changes reach the action through the caption
// table in the constructor.
QAction* TF_EntryGrid5::addMenuItem(const QString& name, TSpeedButton* button, const QKeySequence& key)
{
    auto* a = new QAction(button->text(), this);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // The item runs whatever handler its button has, shown or hidden.
    connect(a, &QAction::triggered, this, [button] { button->runHandler(); });
    PopupMenu1->addAction(a);
    addAction(a);
    return a;
}

void TF_EntryGrid5::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->exec(e->globalPos());
}

void TF_EntryGrid5::FormCreate()
{
    session::AuditoriaAtiva = true;
}

void TF_EntryGrid5::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_shown) {
        // Set before FormShow because that method processes events and could bring another show
        // event in. It also means that a FormShow that failed is not repeated the next time the
        // window appears.
        m_shown = true;
        runGuarded([this] { FormShow(); });
    }
}

// Asks for all three rights in one query. A result of 1 forbids the operation and 0 or null allows
// it: a null right becomes 0 through COALESCE, is1 gives false, and the button stays available.
TF_EntryGrid5::Rights TF_EntryGrid5::lerDireitos(Database& db)
{
    Query q(db);
    // The three-argument form of arg() fills all places in a single pass, so a percent sign inside
    // one inserted expression is not taken for another place.
    q.add(QStringLiteral("SELECT COALESCE(%1,0) NO_INSERT, COALESCE(%2,0) NO_UPDATE, COALESCE(%3,0) NO_DELETE")
              .arg(server::sqlRight(QStringLiteral("NO_INSERT")), server::sqlRight(QStringLiteral("NO_UPDATE")),
                   server::sqlRight(QStringLiteral("NO_DELETE"))));
    q.open();
    auto is1 = [&](const char* name) {
        const Value v = q.value(QString::fromLatin1(name));
        // A value that is not a number counts as not forbidden, so the conversion is never tried
        // on it.
        return v.isNumber() && v.toNumber() == 1;
    };
    return {is1("NO_INSERT"), is1("NO_UPDATE"), is1("NO_DELETE")};
}

void TF_EntryGrid5::FormShow()
{
    // Must be open before the filter button can be used, since B_FiltroClick copies the saved
    // criteria from it.
    Q_Criterio_Filtro2->open();
    // Lets the window paint itself before the queries below, which may take a while.
    QApplication::processEvents();
    // The rights have to be known before the list opens, because opening it triggers afterOpen,
    // and the button refresh done there already uses these flags.
    const Rights r = lerDireitos(m_db);
    NO_Insert = r.noInsert;
    NO_Update = r.noUpdate;
    NO_Delete = r.noDelete;
    // The list is opened here only if the screen has not marked it as read by itself and there is
    // a statement to run; blank text counts as none.
    if (!m_listaLidaPelaTela && !MainTable->text().trimmed().isEmpty())
        MainTable->open();
    // Needed for the case where the list was not opened above, as no dataset event has then set
    // the buttons.
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* e)
{
    // The result is not tested, so an error in FormClose does not keep the window open; the record
    // dialog, by contrast, treats such an error as a refusal.
    runGuarded([this] { FormClose(); });
    QDialog::closeEvent(e);
}

void TF_EntryGrid5::FormClose()
{
    Q_Criterio_Filtro2->close();
}

void TF_EntryGrid5::FormDestroy()
{
    if (MainTable)
        MainTable->close();
}

// Must be called again whenever rights or rows change. An unopened dataset counts as having no
// rows, so the test is valid before the first opening too.
void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    // Creating needs no current record, so only the right matters here.
    B_Novo->setEnabled(!NO_Insert);
    const bool hasRows = MainTable->isActive() && !MainTable->isEmpty();
    // A hidden button keeps whatever state it had.
    if (hasRows) {
        // Stays enabled even for a user who may not update, because the record dialog then shows
        // the record read-only. With rows present and both rights denied, change is therefore
        // available and delete is not. isVisibleTo also works before the window itself is on
        // screen.
        if (B_Altera->isVisibleTo(this))
            B_Altera->setEnabled(true);
        if (B_Exclui->isVisibleTo(this))
            B_Exclui->setEnabled(!NO_Delete);
        if (B_Print->isVisibleTo(this))
            B_Print->setEnabled(true);
    } else {
        for (TSpeedButton* b : {B_Altera, B_Exclui, B_Print})
            if (b->isVisibleTo(this))
                b->setEnabled(false);
    }
    // The items copy the buttons, so this has to follow the changes above. The item of a hidden
    // button follows the state that button was left with.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::MainTableAfterOpen()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterPost()
{
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::MainTableAfterDelete()
{
    Ativa_Desativa_Botoes();
}

// Changes the given lines directly, so a caller passing a dataset's own statement must reopen that
// dataset for the new order to take effect.
void TF_EntryGrid5::ordenarPor(QStringList& linhas, const QString& fieldName)
{
    // A statement without a filter marker gets one before its ordering, so the filter finds its place.
    const bool hasWhere = linhas.join(QChar(u'\n')).contains(QLatin1String(sql::kWhereMarker));
    const int order = sql::lastLineWith(linhas, sql::kOrderByMarker);
    if (order > 0)
        linhas.erase(linhas.begin() + order, linhas.end());
    if (!hasWhere)
        linhas.append(QLatin1String(sql::kWhereMarker));
    sql::replaceOrderBy(linhas, fieldName);
}

// Reopening fetches the rows again in the new order, and nothing here returns to the row that was
// current before the click. A grid whose model is not a DatasetModel, or whose dataset is gone, is
// left alone.
void TF_EntryGrid5::CliqueTitulo(QTableView* grid, int column)
{
    WaitCursor wait;
    auto* model = qobject_cast<DatasetModel*>(grid->model());
    if (!model || !model->dataset())
        return;
    Query* q = model->dataset();
    QString field;
    // With no columns configured the model shows the dataset's fields directly, so the clicked
    // position is the field number.
    if (model->columns().isEmpty())
        field = q->field(column).name;
    else
        field = model->columns().at(column).field;
    if (q->hasField(field))
        field = q->field(field).name; // as the engine names it
    ordenarPor(q->sql(), field);
    q->close();
    q->open();
}

// Call it once for each grid: a second call would add a second connection and reopen the dataset
// twice on a click. The wrapper is there because Qt does not support exceptions leaving a slot.
void TF_EntryGrid5::ligarOrdenacao(QTableView* grid)
{
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this, grid](int column) { CliqueTitulo(grid, column); }));
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Leaving the focused control runs its exit handling (the validation of a typed code).
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == this)
        f->clearFocus();
}

void TF_EntryGrid5::B_FiltroClick()
{
    // The dialog works on copies of the saved criteria; they come back only when it applied a filter.
    TF_FiltroGlobal2 dlg(m_db, this);
    // The pointer refers to a local object and is valid only during this call. The guard is
    // declared after the dialog, so it is destroyed first and clears the pointer before the dialog
    // goes, also when an exception passes through.
    F_FiltroGlobal2 = &dlg;
    ScopeExit clear([this] { F_FiltroGlobal2 = nullptr; });
    // The saved criteria are the starting point, so reopening the dialog shows the filter that was
    // applied last.
    TF_FiltroGlobal2::CopiaCriterios(*Q_Criterio_Filtro2, *dlg.Q_Criterio);
    // Works directly on the list's dataset, and dlg.OK afterwards tells whether the new criteria
    // are to be kept.
    dlg.Filtro(*MainTable);
    if (dlg.OK)
        TF_FiltroGlobal2::CopiaCriterios(*dlg.Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick()
{
    // The first grid that is set wins, in the order Grid, cxGridTV, cxGridBandTV. The type travels
    // along with it so the report knows which kind it received. A screen with none of them prints
    // nothing.
    QTableView* grid = nullptr;
    TipoGrade tipo = TipoGrade::Grid;
    if (Grid) {
        grid = Grid;
    } else if (cxGridTV) {
        grid = cxGridTV;
        tipo = TipoGrade::TableView;
    } else if (cxGridBandTV) {
        grid = cxGridBandTV;
        tipo = TipoGrade::BandedTableView;
    }
    if (!grid)
        return;
    TF_Listagem5 rel(m_db);
    rel.CriaRelatorio(grid, tipo);
    // The title joins the translated word and the window's title, for example "Listagem
    // EntryGrid5" when a screen has not changed its title and no translation applies.
    rel.setTitulo(siLang_F_EntryGrid5->text(QStringLiteral("IDS_0")) + QStringLiteral(" ") + windowTitle());
    rel.Preview(this);
}

void TF_EntryGrid5::B_SairClick()
{
    close();
}

} // namespace karvo::ui
