/*
 * Shows the rows of a caller's SQL statement in a modal grid and returns one field of the row the
 * operator accepts, or null when the window is cancelled. openDialog wraps the statement as a
 * subquery, opens it through openList and blocks in exec; meanwhile a search rewrites the lines
 * between two marker lines and a click on a column title replaces the ORDER BY, and each reopens
 * the same query. The grid and the result share that query's current record, so the highlighted
 * row has to be passed on to it. A database must be set before a dialog is opened, and the query
 * must exist before openList runs. The two concrete dialogs differ in the order of their
 * comparisons, in hiding ROWID and in whether a single match is accepted at once.
 */
#include "framework/pesquisa_global.h"

#include "db/database.h"
#include "db/errors.h"
#include "db/scope.h"
#include "framework/guard.h"
#include "framework/language.h"
#include "framework/pesquisa_util.h"
#include "framework/shared_dialogs.h"
#include "framework/silang.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace karvo {
namespace ui {

using namespace pesquisa;

// ---------------------------------------------------------------------------------------------
// LookupModel

void LookupModel::refresh()
{
    // Nothing changes between the two calls because the query has already been reopened by then.
    // The reset only makes the grid forget its old row and column counts, and its current cell
    // with them, which is why refreshGrid sets that cell again.
    beginResetModel();
    endResetModel();
}

int LookupModel::columnCount(const QModelIndex& parent) const
{
    // A query that failed to open keeps the columns of its previous statement: show none.
    if (!dataset() || !dataset()->isActive())
        return 0;
    return DatasetModel::columnCount(parent);
}

// ---------------------------------------------------------------------------------------------
// LookupDialog

LookupDialog::LookupDialog(const QString& objectName, QWidget* parent) : QDialog(parent)
{
    setObjectName(objectName);
    setModal(true);
    siLang = new TsiLang(this);
    siLang->caption(this, [] { return tr("Pesquisa "); });

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setTabKeyNavigation(false); // Tab leaves the list for the buttons
    DBGrid1->setWordWrap(false);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the grid's keys before the table view does, so that Enter can accept
    // the row.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex& index) {
                if (index.isValid())
                    DBGrid1DblClick(index.row());
            }));
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            guarded([this](int column) { DBGrid1TitleClick(column); }));

    PanelBotoes = new QWidget(this);
    PanelBotoes->setObjectName(QStringLiteral("PanelBotoes"));
    B_OK = new QPushButton(PanelBotoes);
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setDefault(true);
    siLang->caption(B_OK, [] { return tr("&OK"); });
    B_Cancela = new QPushButton(PanelBotoes);
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    siLang->caption(B_Cancela, [] { return tr("&Cancela"); });
    connect(B_OK, &QPushButton::clicked, this, guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, guarded([this] { B_CancelaClick(); }));
    auto* buttons = new QHBoxLayout(PanelBotoes);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(B_OK);
    buttons->addWidget(B_Cancela);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PanelBotoes);
    setTabOrder(DBGrid1, B_OK);
    setTabOrder(B_OK, B_Cancela);
    resize(680, 440);
}

// Members are destroyed before the child widgets, so m_query would already be gone while the grid
// and its model still existed.
LookupDialog::~LookupDialog()
{
    // The grid must not read from a query that is going away.
    DBGrid1->setModel(nullptr);
}

// Only stores the pointer. A query built on another connection stays in place until the next
// ensureQuery, which compares the two and replaces it.
void LookupDialog::setDatabase(Database* db)
{
    m_db = db;
}

// Throws instead of returning null, so callers can use the reference without a check of their own.
Database& LookupDialog::connection() const
{
    if (!m_db)
        throw Error(LookupDialog::tr("A janela de pesquisa foi aberta sem conexão com o banco de dados"));
    return *m_db;
}

LookupModel* LookupDialog::createModel(Query* q)
{
    return new LookupModel(q, this);
}

// Returns the existing query while the connection is unchanged, otherwise builds a new query with
// its model. After a change of database the old query is destroyed, so a reference kept from an
// earlier call must not be used again.
Query& LookupDialog::ensureQuery()
{
    Database& db = connection();
    if (m_query && m_query->database() == &db)
        return *m_query;
    auto q = std::make_unique<Query>(db);
    // Rows are read as the grid or the single-match shortcut reaches them.
    q->setFetchOnDemand(true);
    // The order matters here: the grid moves to the new model first, then the old selection model
    // goes (setModel leaves that one to the caller), then the old model, and last the old query,
    // which the old model was reading from.
    LookupModel* model = createModel(q.get());
    QItemSelectionModel* oldSelection = DBGrid1->selectionModel();
    DBGrid1->setModel(model);
    delete oldSelection;
    delete m_model;
    m_model = model;
    m_query = std::move(q);
    // setModel created a new selection model, so the connection has to be made again for each
    // model. It passes the highlighted row on to the model; currentValue reads the query's current
    // record, not the grid's selection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid() && m_model)
                    m_model->setCurrentRow(current.row());
            }));
    return *m_query;
}

// Opens the query and shows its rows; with singleMatchShortcut a result of exactly one row is
// accepted without waiting for the operator. ensureQuery must have run before, since m_query is
// used unchecked.
void LookupDialog::openList(bool singleMatchShortcut)
{
    m_autoAccepted = false;
    Query& q = *m_query;
    bool single = false;
    {
        // The grid hears of the new rows once, when the query is open and the shortcut has decided
        // (or the open failed): told at once, it would read the whole result to count it.
        ScopeExit refresh([this] { refreshGrid(); });
        // Declared after the refresh guard and so released before it: signals are on again when
        // refreshGrid runs. The guard also runs when open() throws, which leaves the grid empty
        // instead of showing stale rows.
        const QSignalBlocker quiet(&q);
        WaitCursor wait;
        q.open();
        if (singleMatchShortcut && !q.isEmpty()) {
            // One step is enough to tell one row from several without counting. With one row
            // next() meets the end and single becomes true; with two or more it lands on the
            // second row, and first() goes back to the top.
            q.next();
            if (q.eof())
                single = true;
            else
                q.first();
        }
    }
    // Accepting waits until the block above has closed, so the grid has been refreshed and the
    // wait cursor is gone before the dialog ends.
    if (single) {
        m_autoAccepted = true;
        B_OKClick();
    }
}

// Compares the name in upper case, so "rowid" is hidden as well. A column beyond the query's
// fields counts as visible.
bool LookupDialog::isHiddenColumn(int column) const
{
    if (!m_hideRowId || !m_query || column >= m_query->fieldCount())
        return false;
    return m_query->field(column).name.toUpper() == QLatin1String("ROWID");
}

void LookupDialog::fitColumns()
{
    DBGrid1->resizeColumnsToContents();
}

// Brings the grid in line with the query after each open: resets the model, hides columns, puts
// the current cell back and fits the widths. A query that failed to open has no columns, so
// firstVisible stays -1 and no cell is selected.
void LookupDialog::refreshGrid()
{
    if (!m_model)
        return;
    m_model->refresh();
    const int columns = m_model->columnCount();
    int firstVisible = -1;
    for (int c = 0; c < columns; ++c) {
        const bool hidden = isHiddenColumn(c);
        DBGrid1->setColumnHidden(c, hidden);
        if (!hidden && firstVisible < 0)
            firstVisible = c;
    }
    // The current cell goes into the first visible column because the grid does not scroll to a
    // cell in a hidden one. With ROWID hidden in column 0, for example, column 1 is used.
    if (m_query && m_query->isActive() && m_query->recNo() >= 0 && firstVisible >= 0) {
        const QModelIndex current = m_model->index(m_query->recNo(), firstVisible);
        DBGrid1->setCurrentIndex(current);
        DBGrid1->scrollTo(current);
    }
    fitColumns();
}

// Takes a column counted from 0 and reads it from the query's current record. No open query or no
// current record gives null, while a column the query lacks is an error, reported counting from 1:
// column 2 of a two-field query is named as column 3.
Value LookupDialog::currentValue(int column) const
{
    if (!m_query || !m_query->isActive() || m_query->recNo() < 0)
        return Value::null();
    if (column < 0 || column >= m_query->fieldCount())
        throw Error(LookupDialog::tr("A pesquisa não tem a coluna %1").arg(column + 1));
    return m_query->value(column);
}

// The common end of the button, Enter, the double click and the single match. It does not check
// that there is a current row; currentValue answers null when there is none.
void LookupDialog::B_OKClick()
{
    accept();
}

void LookupDialog::B_CancelaClick()
{
    reject();
}

// The row number is not needed, because pressing the mouse on the row has already made it the
// current one.
void LookupDialog::DBGrid1DblClick(int)
{
    B_OKClick();
}

// The plain list does not react to its column titles; sorting is added by WordSearchDialog.
void LookupDialog::DBGrid1TitleClick(int)
{
}

// Returning true consumes the key, so Enter does not go on to the view or to the default button
// and accept a second time. The call is guarded here because it comes from an event filter, and an
// exception must not pass through Qt's event loop.
bool LookupDialog::gridKey(QKeyEvent* e)
{
    if (isEnter(e)) {
        runGuarded([this] { B_OKClick(); });
        return true;
    }
    return false;
}

bool LookupDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress)
        return gridKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// WordSearchDialog

namespace {

const char* const kIniciado = "Iniciado";
const char* const kFinalizado = "Finalizado";
const char* const kContendo = "Contendo";

// These strings go into the SQL text as they stand. Predicado accepts no operator outside this
// list and the three named comparisons.
QStringList relational()
{
    return {QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
}

// What the operator reads in the comparison chooser; the logic works with the Portuguese names.
QString comparisonCaption(const QString& name)
{
    if (name == QLatin1String(kIniciado))
        return WordSearchDialog::tr("Iniciado");
    if (name == QLatin1String(kFinalizado))
        return WordSearchDialog::tr("Finalizado");
    if (name == QLatin1String(kContendo))
        return WordSearchDialog::tr("Contendo");
    return name;
}

} // namespace

// The order is part of the interface, because callers give the default operator as a position
// counted from 1. Position 1 is "Iniciado" here but "Contendo" in comparisons2; position 4 is "="
// in both.
QStringList WordSearchDialog::comparisons5()
{
    return QStringList{QLatin1String(kIniciado), QLatin1String(kFinalizado), QLatin1String(kContendo)} + relational();
}

QStringList WordSearchDialog::comparisons2()
{
    return QStringList{QLatin1String(kContendo), QLatin1String(kIniciado), QLatin1String(kFinalizado)} + relational();
}

// Splits a comparison into SQL with a parameter and the text to bind to it. For "ana", "Contendo"
// binds %ana%, "Iniciado" ana% and "Finalizado" %ana, all with LIKE; "<=" binds ana unchanged. A
// name outside the lists throws, and so does the empty name that stands for no choice.
WordSearchDialog::Predicate WordSearchDialog::Predicado(const QString& operador, const QString& valor)
{
    const QString v = trimBlanks(valor);
    const QString param = QStringLiteral(":") + searchParam();
    if (operador == QLatin1String(kContendo))
        return {QStringLiteral("LIKE ") + param, QStringLiteral("%") + v + QStringLiteral("%")};
    if (operador == QLatin1String(kIniciado))
        return {QStringLiteral("LIKE ") + param, v + QStringLiteral("%")};
    if (operador == QLatin1String(kFinalizado))
        return {QStringLiteral("LIKE ") + param, QStringLiteral("%") + v};
    if (relational().contains(operador))
        return {operador + QStringLiteral(" ") + param, v};
    throw Error(QStringLiteral("Comparação desconhecida: %1").arg(operador));
}

QString WordSearchDialog::quoted(const QString& name)
{
    return sql::quotedIdentifier(name);
}

WordSearchDialog::WordSearchDialog(const QString& objectName, const QStringList& comparisons, QWidget* parent)
    : LookupDialog(objectName, parent), m_comparisons(comparisons)
{
    PanelPesquisa = new QWidget(this);
    PanelPesquisa->setObjectName(QStringLiteral("PanelPesquisa"));

    Label3 = new QLabel(PanelPesquisa);
    Label3->setObjectName(QStringLiteral("Label3"));
    siLang->caption(Label3, [] { return tr("Procurar:"); });
    Word_Search = new QLineEdit(PanelPesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setClearButtonEnabled(true);
    Label3->setBuddy(Word_Search);
    searchButton = new QPushButton(PanelPesquisa);

    Label1 = new QLabel(PanelPesquisa);
    Label1->setObjectName(QStringLiteral("Label1"));
    siLang->caption(Label1, [] { return tr("Campo:"); });
    ComboBox1 = new QComboBox(PanelPesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox1->setMinimumContentsLength(12);
    // The choosers keep the width of their longest choice; the dialog grows instead.
    ComboBox1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Label1->setBuddy(ComboBox1);
    Label2 = new QLabel(PanelPesquisa);
    Label2->setObjectName(QStringLiteral("Label2"));
    siLang->caption(Label2, [] { return tr("Comparação:"); });
    ComboBox2 = new QComboBox(PanelPesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The items are added empty, one per comparison, and get their text from
    // retranslateComparisons. The chooser's index is therefore also the index into m_comparisons,
    // which filterLine relies on.
    for (int i = 0; i < m_comparisons.size(); ++i)
        ComboBox2->addItem(QString());
    retranslateComparisons();
    Label2->setBuddy(ComboBox2);

    RadioMaiuscula = new QRadioButton(PanelPesquisa);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    siLang->caption(RadioMaiuscula, [] { return tr("&Maiúsculas"); });
    RadioMinuscula = new QRadioButton(PanelPesquisa);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    siLang->caption(RadioMinuscula, [] { return tr("Mi&núsculas"); });
    RadioIdentico = new QRadioButton(PanelPesquisa);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    siLang->caption(RadioIdentico, [] { return tr("&Idêntico"); });
    RadioMaiuscula->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Label3);
    top->addWidget(Word_Search, 1);
    top->addWidget(searchButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addWidget(ComboBox1);
    bottom->addSpacing(8);
    bottom->addWidget(Label2);
    bottom->addWidget(ComboBox2);
    bottom->addSpacing(8);
    bottom->addWidget(RadioMaiuscula);
    bottom->addWidget(RadioMinuscula);
    bottom->addWidget(RadioIdentico);
    bottom->addStretch(1);
    auto* panel = new QVBoxLayout(PanelPesquisa);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(top);
    panel->addLayout(bottom);
    // The cast holds because the LookupDialog constructor has already installed a QVBoxLayout.
    // Position 0 puts the search panel above the grid.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, PanelPesquisa);

    setTabOrder(Word_Search, searchButton);
    setTabOrder(searchButton, ComboBox1);
    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, RadioMinuscula);
    setTabOrder(RadioMinuscula, RadioIdentico);
    setTabOrder(RadioIdentico, DBGrid1);

    // Enter in these controls is handled by eventFilter. The search button is left out and keeps
    // its own key handling.
    for (QWidget* w : {static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(RadioMaiuscula),
                       static_cast<QWidget*>(RadioMinuscula), static_cast<QWidget*>(RadioIdentico)})
        w->installEventFilter(this);

    // Starts disabled and is switched by setSearchMode, so F3 searches only when the dialog was
    // opened with the search panel.
    searchCommand = new QAction(this);
    searchCommand->setEnabled(false);
    connect(searchCommand, &QAction::triggered, this, guarded([this] { search(); }));
    connect(searchButton, &QPushButton::clicked, this, guarded([this] { search(); }));
    connect(&LanguageDispatcher::instance(), &LanguageDispatcher::languageChanged, this,
            [this] { retranslateComparisons(); });
}

// Changes the texts in place instead of refilling the chooser, so the operator's choice survives a
// change of language.
void WordSearchDialog::retranslateComparisons()
{
    for (int i = 0; i < m_comparisons.size() && i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, comparisonCaption(m_comparisons.at(i)));
}

WordSearchDialog::CaseMode WordSearchDialog::caseMode() const
{
    if (RadioMinuscula->isChecked())
        return CaseMode::Minusculas;
    if (RadioIdentico->isChecked())
        return CaseMode::Identico;
    return CaseMode::Maiusculas;
}

bool WordSearchDialog::searchCommandEnabled() const
{
    return searchCommand->isEnabled();
}

void WordSearchDialog::runSearch()
{
    if (searchCommand->isEnabled())
        searchCommand->trigger();
}

QString WordSearchDialog::wrapHead() const
{
    return QStringLiteral("SELECT * FROM (");
}

QString WordSearchDialog::wrapTail() const
{
    // PostgreSQL before 16 wants a name for a subquery in FROM; SQLite takes it bare.
    return connection().dialect() == Dialect::PostgreSQL ? QStringLiteral(") T") : QStringLiteral(")");
}

// Puts the caller's statement on a line of its own inside a subquery, so a filter can name the
// result columns whatever WHERE or joins the statement contains. The two markers come last: filter
// lines go between them and the ORDER BY goes after the second.
QStringList WordSearchDialog::wrap(const QString& sql) const
{
    return {wrapHead(), sql, wrapTail(), QLatin1String(sql::kWhereMarker), QLatin1String(sql::kOrderByMarker)};
}

// Builds the WHERE line from the panel and, as a side effect, binds the search text to the query.
// With field NOME, "Iniciado", "Maiúsculas" and the text "ana" the condition is Upper(NOME) LIKE
// the parameter, bound as ANA%. The text and the column must get the same case change or they
// would not match.
QString WordSearchDialog::filterLine()
{
    const QString column = ComboBox1->currentData().toString();
    QString text = Word_Search->text();
    const CaseMode mode = caseMode();
    if (mode == CaseMode::Maiusculas)
        text = asciiUpper(text);
    else if (mode == CaseMode::Minusculas)
        text = asciiLower(text);
    // With no comparison chosen the index is -1, value() gives an empty name and Predicado throws.
    const Predicate p = Predicado(m_comparisons.value(ComboBox2->currentIndex()), text);

    QString ref = quoted(column);
    // PostgreSQL has no Upper/Lower/LIKE for numbers or dates (SQLite and the original server
    // turn them into text by themselves): such a column is turned into text there. A relational
    // comparison in "Idêntico" mode keeps the column's own type, so that the server reads the
    // bound text as a number or date, as it does elsewhere.
    const bool asText = mode != CaseMode::Identico || p.sql.startsWith(QLatin1String("LIKE"));
    // A column missing from m_kinds counts as text and is not cast.
    if (asText && m_kinds.value(column, FieldKind::Text) != FieldKind::Text
        && connection().dialect() == Dialect::PostgreSQL)
        ref = QStringLiteral("CAST(") + ref + QStringLiteral(" AS VARCHAR)");
    QString expr;
    switch (mode) {
    case CaseMode::Maiusculas:
        expr = QStringLiteral("Upper(") + ref + QStringLiteral(")");
        break;
    case CaseMode::Minusculas:
        expr = QStringLiteral("Lower(") + ref + QStringLiteral(")");
        break;
    case CaseMode::Identico:
        expr = ref;
        break;
    }
    // The typed text only ever reaches the server as a bound text value.
    query()->bindText(searchParam(), p.value);
    QString condition = p.sql;
    if (condition.startsWith(QLatin1String("LIKE")))
        condition += sql::likeWithoutEscape(connection().dialect());
    return QStringLiteral("WHERE ") + expr + QStringLiteral(" ") + condition;
}

void WordSearchDialog::setFilter()
{
    QStringList& s = query()->sql();
    const int where = s.indexOf(QLatin1String(sql::kWhereMarker));
    const int order = s.indexOf(QLatin1String(sql::kOrderByMarker));
    // A missing order marker gives -1, which is below where, so the second test covers that case
    // too.
    if (where < 0 || order < where)
        throw Error(QStringLiteral("Consulta da pesquisa sem as marcas de filtro"));
    s.erase(s.begin() + where, s.begin() + order);
    // The marker goes back before filterLine runs. If filterLine throws, both markers are still
    // there for the next search.
    s.insert(where, QLatin1String(sql::kWhereMarker));
    s.insert(where + 1, filterLine());
}

void WordSearchDialog::setOrder(const QString& field)
{
    sql::replaceOrderBy(query()->sql(), field);
}

// The fields are known only once the query is open, so this runs after openList. After a failed
// open the chooser stays empty.
void WordSearchDialog::fillColumnChooser()
{
    ComboBox1->clear();
    m_kinds.clear();
    Query* q = query();
    if (!q || !q->isActive())
        return;
    for (const Field& f : q->fields()) {
        ComboBox1->addItem(columnTitle(f.name), f.name); // the title shown, the field searched
        m_kinds.insert(f.name, f.kind);
    }
}

// Both defaults count from 1, and a value outside the list falls back to the first entry: 2
// selects index 1, while 0, or 9 in a list of five, selects index 0.
void WordSearchDialog::selectDefaults(int defaultField, int defaultOperator)
{
    ComboBox1->setCurrentIndex(defaultField >= 1 && defaultField <= ComboBox1->count() ? defaultField - 1 : 0);
    ComboBox2->setCurrentIndex(defaultOperator >= 1 && defaultOperator <= ComboBox2->count() ? defaultOperator - 1 : 0);
}

void WordSearchDialog::setSearchMode(bool wordSearch)
{
    m_wordSearch = wordSearch;
    PanelPesquisa->setVisible(wordSearch);
    searchCommand->setEnabled(wordSearch);
}

// Runs one complete lookup, from building the query to returning the chosen field. resultField and
// the defaults count from 1, and orderField may be blank for no order. Null can mean that the
// dialog was cancelled, that no row was current or that the field itself is null; callers cannot
// tell these apart.
Value WordSearchDialog::openDialog(const QString& sql, int resultField, int defaultField, int defaultOperator,
                                   pgStyle style, const QString& orderField, const ParamList& params)
{
    Query& q = ensureQuery();
    q.close();
    q.params() = params;
    q.setSql(wrap(sql));
    const QString order = orderField.trimmed();
    // Appended after the order marker, the last line of the wrapped statement, so later searches
    // keep this order.
    if (!order.isEmpty())
        q.add(QStringLiteral("ORDER BY ") + quoted(order));
    // Closes the query on every way out, exceptions included. On acceptance the result is read
    // before this runs, since the return value is built before local objects are destroyed.
    ScopeExit closeAtEnd([&q] { q.close(); });

    // A statement the server refuses is reported; the dialog still opens, on an empty list.
    runGuarded([this] { openList(false); });
    if (style == pgWordSearch) {
        setSearchMode(true);
        fillColumnChooser();
        selectDefaults(defaultField, defaultOperator);
        // ROWID is removed only after the defaults are set, because callers count it. With ROWID,
        // CODIGO and NOME a default of 3 selects NOME, which stays selected when it moves from
        // index 2 to 1.
        if (m_hideRowId) {
            // Runs backwards so that a removal does not shift entries still to be checked.
            for (int i = ComboBox1->count() - 1; i >= 0; --i)
                if (ComboBox1->itemData(i).toString().toUpper() == QLatin1String("ROWID"))
                    ComboBox1->removeItem(i);
        }
    } else {
        setSearchMode(false);
    }
    QHeaderView* header = DBGrid1->horizontalHeader();
    header->setSortIndicatorShown(!order.isEmpty());
    header->setSortIndicator(order.isEmpty() ? -1 : q.fieldIndex(order), Qt::AscendingOrder);

    if (exec() != QDialog::Accepted)
        return Value::null();
    return currentValue(resultField - 1);
}

// Sorts by the clicked column by reopening the query. Only the ORDER BY is replaced, so the
// current filter and its bound text still apply. The shortcut is off: sorting a list of one row
// must not close the dialog.
void WordSearchDialog::DBGrid1TitleClick(int column)
{
    Query* q = query();
    if (!q || column < 0 || column >= q->fieldCount())
        return;
    QHeaderView* header = DBGrid1->horizontalHeader();
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, Qt::AscendingOrder); // always ascending, whatever the header flipped
    setOrder(q->field(column).name);
    openList(false);
}

// Moves the focus to the list so that a second Enter accepts the highlighted row through gridKey.
// When a single match was accepted the dialog is already closing and the focus is left alone. A
// failed search is reported and the focus still moves.
void WordSearchDialog::searchAndGoToList()
{
    runGuarded([this] { search(); });
    if (isVisible() && !m_autoAccepted)
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

// Enter in the text box searches; in the other panel controls enterInPanelSearches decides between
// searching and accepting. The key is consumed either way, otherwise it could also press the
// default OK button.
bool WordSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != DBGrid1) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (isEnter(k)) {
            if (watched == Word_Search || enterInPanelSearches())
                searchAndGoToList();
            else
                runGuarded([this] { B_OKClick(); });
            return true;
        }
    }
    return LookupDialog::eventFilter(watched, event);
}

// Catches F3 from any control in the dialog that does not use the key itself. It is consumed even
// in plain list mode, where runSearch does nothing.
void WordSearchDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        runSearch();
        e->accept();
        return;
    }
    LookupDialog::keyPressEvent(e);
}

// Runs again for each opening of a reused dialog. Text left from the previous search is selected,
// so typing replaces it.
void WordSearchDialog::showEvent(QShowEvent* e)
{
    LookupDialog::showEvent(e);
    if (m_wordSearch && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace ui

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal5

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : WordSearchDialog(QStringLiteral("F_PesquisaGlobal5"), comparisons5(), parent)
{
    m_hideRowId = true;
    searchButton->setObjectName(QStringLiteral("B_Localiza"));
    siLang->caption(searchButton, [] { return tr("&Localizar"); });
    siLang->hint(searchButton, [] { return tr("Localizar (F3)"); });
    searchCommand->setObjectName(QStringLiteral("Localizar1"));
    // Enabled while there is text to look for; F3 and Enter search regardless.
    searchButton->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, searchButton,
            [this](const QString& text) { searchButton->setEnabled(!text.isEmpty()); });
}

Value TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                               pgStyle Style, const QString& OrderField, const ParamList& Params)
{
    return openDialog(SQL, ResultField, DefaultField, DefaultOperator, Style, OrderField, Params);
}

// query() is null until the first opening has built one. The filter must be in the statement
// before openList reopens it; a search that finds exactly one row accepts it and closes the
// dialog.
void TF_PesquisaGlobal5::B_LocalizaClick()
{
    if (!query())
        return;
    setFilter();
    openList(true);
}

namespace ui {

// Looks up a code with the statement's first field as the result and its second as the default
// search field. The shared dialog is used when there is one; otherwise one is created in own at
// first need and kept there for the caller's later lookups. With a null db the dialog keeps its
// own connection, and openDialog throws if it has none.
Value pesquisarCodigo(std::unique_ptr<TF_PesquisaGlobal5>& own, Database* db, const QString& sql, int defaultOperator,
                      const ParamList& params)
{
    TF_PesquisaGlobal5* dialogo = F_PesquisaGlobal5;
    if (!dialogo) {
        if (!own)
            own = std::make_unique<TF_PesquisaGlobal5>();
        dialogo = own.get();
    }
    // The shared dialog serves other callers too, so its connection is put back on every way out,
    // exceptions included. The QPointer turns null if that database is destroyed while the dialog
    // is open.
    const QPointer<Database> anterior = dialogo->database();
    ScopeExit restaura([&] { dialogo->setDatabase(anterior.data()); });
    if (db)
        dialogo->setDatabase(db);
    return dialogo->Open(sql, 1, 2, defaultOperator, pgWordSearch, QString(), params);
}

} // namespace ui

// ---------------------------------------------------------------------------------------------
// TF_PesquisaGlobal2

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : WordSearchDialog(QStringLiteral("F_PesquisaGlobal2"), comparisons2(), parent)
{
    searchButton->setObjectName(QStringLiteral("B_Pesquisa"));
    siLang->caption(searchButton, [] { return tr("&Pesquisar"); });
    siLang->hint(searchButton, [] { return tr("Pesquisar (F3)"); });
    searchCommand->setObjectName(QStringLiteral("Pesquisar1"));
}

// Passes no order field, so the list keeps the statement's own order, without a sort arrow, until
// a title is clicked.
Value TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                               pgStyle Style, const ParamList& Params)
{
    return openDialog(SQL, ResultField, DefaultField, DefaultOperator, Style, QString(), Params);
}

// Unlike the search in TF_PesquisaGlobal5, a single match stays in the list for the operator to
// confirm.
void TF_PesquisaGlobal2::B_PesquisaClick()
{
    if (!query())
        return;
    setFilter();
    openList(false);
}

} // namespace karvo
