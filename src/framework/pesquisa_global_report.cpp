// TF_PesquisaGlobal5Report: the word-search lookup with multiple selection (marks in a SEL column,
// kept only in the dialog) and a filter on an active-flag column; hands back a list of texts.

#include "framework/pesquisa_global.h"

#include "db/errors.h"
#include "framework/guard.h"
#include "framework/messages.h"
#include "framework/pesquisa_util.h"
#include "framework/silang.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace karvo {

using namespace ui;
using namespace ui::pesquisa;

namespace {

// The list with its check column first (multiple selection) and the active flag last (hidden);
// the marks live here, never in the database.
class ReportModel : public ui::LookupModel {
public:
    using LookupModel::LookupModel;

    bool multi = false;
    int ativoField = -1; // query column of the active flag, when the situation panel is shown
    int selField = -1; // query column of SEL
    // One entry per row in multiple selection and empty otherwise; while it is empty, isMarked
    // answers false and setAll does nothing.
    QVector<bool> marks;

    // Starts the marks again from the SEL values, so marks set by hand do not outlive a refresh.
    // This comes before the base refresh so that a view reading the model again finds marks that
    // fit the new rows.
    void refresh() override
    {
        marks.clear();
        Query* q = dataset();
        if (multi && q && q->isActive()) {
            const int rows = q->recordCount();
            marks.resize(rows);
            for (int r = 0; r < rows; ++r)
                marks[r] = selField >= 0 && q->valueAt(r, selField).toBool();
        }
        LookupModel::refresh();
    }

    bool isMarked(int row) const { return row >= 0 && row < marks.size() && marks.at(row); }

    // Rows out of range are ignored, and a mark that already has the wanted state emits no signal.
    void setMark(int row, bool on)
    {
        if (row < 0 || row >= marks.size() || marks.at(row) == on)
            return;
        marks[row] = on;
        const QModelIndex i = index(row, 0);
        emit dataChanged(i, i, {Qt::CheckStateRole});
    }

    void setAll(int how) // 0 mark, 1 unmark, 2 invert
    {
        if (marks.isEmpty())
            return;
        for (int r = 0; r < marks.size(); ++r)
            marks[r] = how == 0 ? true : how == 1 ? false : !marks.at(r);
        // One signal covers the whole check column; the early return above keeps the last row
        // index from becoming -1.
        emit dataChanged(index(0, 0), index(marks.size() - 1, 0), {Qt::CheckStateRole});
    }

    // The flag counts as active when it is the number 1 or the text "1", blanks around it ignored.
    // Without a flag column the answer is true, so no row turns red.
    bool isActiveRow(int row) const
    {
        Query* q = dataset();
        if (ativoField < 0 || !q)
            return true;
        const Value v = q->valueAt(row, ativoField);
        return v.isNumber() ? v.toNumber() == 1 : v.toText().trimmed() == QLatin1String("1");
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole)
            return QColor(isActiveRow(index.row()) ? Qt::black : Qt::red);
        if (multi && index.column() == 0) {
            if (role == Qt::CheckStateRole)
                return isMarked(index.row()) ? Qt::Checked : Qt::Unchecked;
            if (role == Qt::TextAlignmentRole)
                return QVariant::fromValue(Qt::AlignCenter);
            // Returning nothing for the other roles keeps the SEL value itself from being shown as
            // text beside the check box.
            return {};
        }
        return LookupModel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (multi && index.column() == 0)
            return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        return LookupModel::flags(index) & ~Qt::ItemIsEditable;
    }

    // A click on the check box ends here and changes only marks, not the query. Returning false
    // tells the view that the other cells refuse the change.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (multi && index.column() == 0 && role == Qt::CheckStateRole) {
            setMark(index.row(), value.toInt() == Qt::Checked);
            return true;
        }
        return false;
    }
};

ReportModel* reportModel(ui::LookupModel* m)
{
    // The unchecked cast holds because createModel below makes nothing but ReportModel. The class
    // has no Q_OBJECT, so qobject_cast cannot be used for it.
    return static_cast<ReportModel*>(m);
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : WordSearchDialog(QStringLiteral("F_PesquisaGlobal5Report"), comparisons5(), parent)
{
    searchButton->setObjectName(QStringLiteral("B_Localiza"));
    siLang->caption(searchButton, [] { return tr("&Localizar"); });
    siLang->hint(searchButton, [] { return tr("Localizar (F3)"); });
    searchCommand->setObjectName(QStringLiteral("Localizar1"));
    // Set by hand because textChanged is emitted only when the text changes, which has not
    // happened yet.
    searchButton->setEnabled(false);
    connect(Word_Search, &QLineEdit::textChanged, searchButton,
            [this](const QString& text) { searchButton->setEnabled(!text.isEmpty()); });
    siLang->text(QStringLiteral("IDS_0"), [] { return tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"); });

    // Selection bar (multiple selection only).
    PanelSelecao = new QWidget(this);
    PanelSelecao->setObjectName(QStringLiteral("PanelSelecao"));
    auto makeTool = [this](const char* name, const ui::Texts& texts) {
        auto* b = new QToolButton(PanelSelecao);
        b->setObjectName(QLatin1String(name));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        siLang->caption(b, texts);
        siLang->hint(b, texts);
        return b;
    };
    b_SelecionarTodos = makeTool("b_SelecionarTodos", [] { return tr("Selecionar Todos"); });
    b_DesmarcarTodos = makeTool("b_DesmarcarTodos", [] { return tr("Desmarcar Todos"); });
    b_InverterSelecao = makeTool("b_InverterSelecao", [] { return tr("Inverter Seleção"); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this, guarded([this] { b_SelecionarTodosClick(); }));
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, guarded([this] { b_DesmarcarTodosClick(); }));
    connect(b_InverterSelecao, &QToolButton::clicked, this, guarded([this] { b_InverterSelecaoClick(); }));
    auto* bar = new QHBoxLayout(PanelSelecao);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(b_SelecionarTodos);
    bar->addWidget(b_DesmarcarTodos);
    bar->addWidget(b_InverterSelecao);
    bar->addStretch(1);

    // Situation panel (only with an active-flag column).
    PanelSituacao = new QGroupBox(this);
    PanelSituacao->setObjectName(QStringLiteral("PanelSituacao"));
    siLang->caption(PanelSituacao, [] { return tr("Situação"); });
    chkAtivos = new QCheckBox(PanelSituacao);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    siLang->caption(chkAtivos, [] { return tr("Ativos"); });
    chkInativos = new QCheckBox(PanelSituacao);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    siLang->caption(chkInativos, [] { return tr("Inativos"); });
    auto* situacao = new QHBoxLayout(PanelSituacao);
    situacao->addWidget(chkAtivos);
    situacao->addWidget(chkInativos);
    situacao->addStretch(1);
    // Only the operator's clicks search again; the dialog's own settings do not.
    connect(chkAtivos, &QCheckBox::clicked, this, guarded([this] { B_LocalizaClick(); }));
    connect(chkInativos, &QCheckBox::clicked, this, guarded([this] { B_LocalizaClick(); }));

    auto* main = static_cast<QVBoxLayout*>(layout());
    // The order of the two inserts matters: the situation panel takes index 1, and the selection
    // bar then lands directly below it at index 2.
    main->insertWidget(1, PanelSituacao);
    main->insertWidget(2, PanelSelecao);
    setTabOrder(RadioIdentico, chkAtivos);
    setTabOrder(chkAtivos, chkInativos);
    setTabOrder(chkInativos, b_SelecionarTodos);
    setTabOrder(b_SelecionarTodos, b_DesmarcarTodos);
    setTabOrder(b_DesmarcarTodos, b_InverterSelecao);
    setTabOrder(b_InverterSelecao, DBGrid1);

    DBGrid1->horizontalHeader()->setSectionsClickable(false);
    // The current row in white on dark blue, focused or not.
    QPalette pal = DBGrid1->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(g, QPalette::Highlight, QColor(10, 36, 106));
        pal.setColor(g, QPalette::HighlightedText, Qt::white);
        pal.setColor(g, QPalette::Text, Qt::black);
    }
    DBGrid1->setPalette(pal);
    DBGrid1->setAlternatingRowColors(false);

    PanelSelecao->setVisible(false);
    PanelSituacao->setVisible(false);
    resetParametros();
}

ui::LookupModel* TF_PesquisaGlobal5Report::createModel(Query* q)
{
    return new ReportModel(q, this);
}

QString TF_PesquisaGlobal5Report::wrapHead() const
{
    // Makes the caller's statement a derived table T, so that conditions added outside can name
    // its result columns, including computed ones.
    return QStringLiteral("SELECT T.*  FROM (");
}

QString TF_PesquisaGlobal5Report::wrapTail() const
{
    return QStringLiteral(") T ");
}

void TF_PesquisaGlobal5Report::resetParametros()
{
    parametrosPesquisa = TParametrosPesquisa{};
}

int TF_PesquisaGlobal5Report::grdColunSelecionado() const
{
    return m_multi ? 0 : -1;
}

int TF_PesquisaGlobal5Report::grdAtivo() const
{
    const LookupModel* m = model();
    // setupColumns appends the flag after the other columns, so its grid position is the last one
    // wherever it stands in the query. The -1 without a flag matches no real column in
    // isHiddenColumn.
    return m && m_ativoField >= 0 ? m->columns().size() - 1 : -1;
}

bool TF_PesquisaGlobal5Report::isHiddenColumn(int column) const
{
    return column == grdAtivo();
}

void TF_PesquisaGlobal5Report::fitColumns()
{
    if (m_fitToContents)
        DBGrid1->resizeColumnsToContents();
}

// Needs the query open, because the columns are found by field name in the result. Passes the
// positions to the model, builds the grid columns, then trims the column chooser.
void TF_PesquisaGlobal5Report::setupColumns()
{
    Query& q = *query();
    auto* m = reportModel(model());
    m_selField = q.fieldIndex(QStringLiteral("SEL"));
    m_ativoField = m_situacao ? q.fieldIndex(parametrosPesquisa.nomeCampoAtivo) : -1;
    m->multi = m_multi;
    m->selField = m_selField;
    m->ativoField = m_ativoField;

    // Grid order differs from query order. With multiple selection, a query giving ATIVO, SEL,
    // COD, NOME becomes check column, COD, NOME and the hidden ATIVO. Query columns (m_selField,
    // m_ativoField) and grid columns must therefore not be mixed up.
    QVector<ui::GridColumn> columns;
    if (m_multi)
        columns.append({q.fields().value(m_selField).name, QString(), true, true, {}});
    for (int i = 0; i < q.fieldCount(); ++i) {
        if ((m_multi && i == m_selField) || i == m_ativoField)
            continue;
        const QString& name = q.field(i).name;
        columns.append({name, name, true, true, {}});
    }
    if (m_ativoField >= 0)
        columns.append({q.field(m_ativoField).name, q.field(m_ativoField).name, true, false, {}});
    m->setColumns(columns);

    fillColumnChooser();
    const QString ativo = parametrosPesquisa.nomeCampoAtivo.toUpper();
    // Counts down because removing an item shifts the ones after it. The flag leaves the chooser
    // since the situation check boxes filter on it.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (!ativo.isEmpty() && ComboBox1->itemData(i).toString().toUpper() == ativo)
            ComboBox1->removeItem(i);
    // Few columns share the width of the list; more keep the width of their contents.
    m_fitToContents = ComboBox1->count() > 3;
    // SEL is removed from the chooser only further down, so it counts towards the limit if listed:
    // SEL and three columns make 4 and keep their content width, while three columns without SEL
    // share the list's width.
    QHeaderView* header = DBGrid1->horizontalHeader();
    header->setSectionResizeMode(m_fitToContents ? QHeaderView::Interactive : QHeaderView::Stretch);
    // Has to follow the call for the whole header, which would otherwise overwrite the mode of the
    // check column.
    if (m_multi)
        header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemData(i).toString().toUpper() == QLatin1String("SEL"))
            ComboBox1->removeItem(i);
}

// Opens the query twice: first unfiltered, to learn the columns for the grid and the chooser, then
// through B_LocalizaClick with the filter in place. Any exception on the way ends as no list, the
// same answer as a cancel.
std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Whatever happens, the next caller starts from fresh parameters and a closed query.
    ScopeExit done([this] {
        resetParametros();
        if (query())
            query()->close();
    });
    try {
        m_multi = parametrosPesquisa.utilizaMultiplasSelecao;
        PanelSelecao->setVisible(m_multi);
        // The word ATIVO anywhere in the statement, in any letter case, is enough to turn the
        // situation filter on. The filter is applied outside the statement, so such a statement
        // has to return a column of that name.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty()
            && parametrosPesquisa.Sql.toUpper().contains(QLatin1String("ATIVO")))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        m_situacao = !parametrosPesquisa.nomeCampoAtivo.isEmpty();
        PanelSituacao->setVisible(m_situacao);

        Query& q = ensureQuery();
        q.close();
        // Drops what an earlier opening bound. Values the caller's statement depends on have to be
        // written into its text, as parameters set beforehand are lost here.
        q.params().clear();
        q.setSql(wrap(parametrosPesquisa.Sql));
        // The flag position of the previous statement means nothing for this one. It is cleared
        // before the list opens, as the model would otherwise colour rows by an unrelated column.
        m_ativoField = -1;
        reportModel(model())->ativoField = -1;
        // No shortcut here: the list is not filtered yet, and a single row must not be accepted
        // before the situation filter has been applied.
        openList(false);
        setupColumns();
        // Comes after setupColumns, which refills and trims the chooser that the default column is
        // selected in.
        selectDefaults(parametrosPesquisa.DefaultField, parametrosPesquisa.DefaultOperator);
        setSearchMode(true);

        // What the dialog does as it is shown: both situations reset and the list searched, so
        // that a single match is taken without showing the dialog.
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
        B_LocalizaClick();
        const bool accepted = m_autoAccepted || exec() == QDialog::Accepted;
        if (!accepted)
            return std::nullopt;
        // The list is built before the ScopeExit above runs; result() still needs the open query
        // and the caller's ResultField.
        return result();
    } catch (...) {
        return std::nullopt;
    }
}

// Single selection gives exactly one text, even when an empty list is accepted. Multiple selection
// can give an empty list, which differs from the missing list of a cancel.
QStringList TF_PesquisaGlobal5Report::result()
{
    QStringList out;
    Query& q = *query();
    const int resultField = parametrosPesquisa.ResultField;
    if (!m_multi) {
        out << currentValue(resultField - 1).toText();
        return out;
    }
    if (!q.isActive())
        return out;
    // ResultField counts from the column after SEL: with SEL at 0, a ResultField of 1 reads query
    // column 1, and with SEL at 2 it reads column 3. Without SEL the count starts after column 0.
    const int column = (m_selField >= 0 ? m_selField : 0) + resultField;
    // The exception does not reach the caller; Open catches it and returns no list.
    if (column < 0 || column >= q.fieldCount())
        throw Error(LookupDialog::tr("A pesquisa não tem a coluna %1").arg(column + 1));
    const int rows = q.recordCount();
    const auto* m = reportModel(model());
    // A lone row counts without a mark, because the single-match shortcut can accept it before the
    // operator had a chance to mark anything.
    for (int r = 0; r < rows; ++r)
        if (rows == 1 || m->isMarked(r))
            out << q.valueAt(r, column).toText();
    return out;
}

// Builds the whole statement anew for each search, so conditions of the previous one do not pile
// up.
void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    Query* q = query();
    if (!q)
        return;
    // With neither situation chosen no row could qualify; the operator is told and the present
    // list stays as it is.
    if (m_situacao && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::showMessage(ui::MessageKind::Information, siLang->text(QStringLiteral("IDS_0")), ui::Buttons::Ok, this);
        return;
    }
    q->setSql(wrap(parametrosPesquisa.Sql));
    setFilter();
    // Both boxes checked means no condition. Only chkAtivos adds " AND ATIVO = 1 " for a flag
    // named ATIVO, only chkInativos " AND ATIVO = 0 ". The text goes at the very end, so the
    // wrapped statement must end with its filter; an ORDER BY there would break it.
    if (m_situacao && chkAtivos->isChecked() != chkInativos->isChecked()) {
        q->add(QStringLiteral(" AND ") + parametrosPesquisa.nomeCampoAtivo
               + (chkAtivos->isChecked() ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 ")));
    }
    // With the shortcut on, a search that leaves one row accepts the dialog at once, also when a
    // click on a situation box started it.
    openList(true);
}

void TF_PesquisaGlobal5Report::setMarks(int how)
{
    // Guarded because marks exist only in multiple selection.
    if (m_multi)
        reportModel(model())->setAll(how);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    setMarks(0);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    setMarks(1);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    setMarks(2);
}

void TF_PesquisaGlobal5Report::DBGrid1DblClick(int row)
{
    // Sets the mark rather than toggling it, so the double-clicked row is part of the result even
    // if it was marked before; other marked rows are returned with it.
    if (m_multi)
        reportModel(model())->setMark(row, true);
    B_OKClick();
}

bool TF_PesquisaGlobal5Report::gridKey(QKeyEvent* e)
{
    // Space marks or unmarks the current row, wherever the cell cursor is.
    if (m_multi && e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        const QModelIndex current = DBGrid1->currentIndex();
        if (current.isValid()) {
            auto* m = reportModel(model());
            m->setMark(current.row(), !m->isMarked(current.row()));
        }
        // Reported as handled even without a current row. If the key went on to the view, its own
        // Space handling could toggle the check box a second time and undo the mark.
        return true;
    }
    return WordSearchDialog::gridKey(e);
}

} // namespace karvo
