#pragma once
// The lookup dialogs through which every code field is filled. Each runs a SELECT handed over by
// the calling screen inside an outer query of its own, lets the operator filter it by one column
// and sort it by a column title, and hands back a value of the chosen row.
//
//   TF_PesquisaGlobal5        the dialog every screen of the module opens (word search, single-
//                             match shortcut, ROWID column hidden)
//   TF_PesquisaGlobal2        the same without the shortcut, comparisons in another order
//   TF_PesquisaGlobal         statement with a :WordSearch parameter filled by the caller; hands
//                             back every column of the chosen row
//   TF_PesquisaGlobal5Report  multiple selection and an active/inactive filter; a list of texts
//
// One instance of each lives from module load to exit; the search text and the choices survive
// from one opening to the next, the filter does not.

#include "db/database.h"
#include "db/query.h"
#include "framework/dataset_model.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;

namespace karvo {

// Whether the dialog shows its search panel.
enum pgStyle { pgSingle, pgWordSearch };

namespace ui {

class TsiLang;

// Grid model of a lookup list. The dialog tells it once that the rows changed, after it has
// looked at what it needed (see LookupDialog::openList).
class LookupModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;
    virtual void refresh();
    int columnCount(const QModelIndex& parent = {}) const override;
};

// What the lookup dialogs share: the list (grid over the dialog's query), OK and Cancel, the
// connection they run on.
class LookupDialog : public QDialog {
    Q_OBJECT
public:
    ~LookupDialog() override;

    // The connection the dialog runs on; it must be given before the dialog opens a list.
    void setDatabase(Database* db);
    Database* database() const { return m_db.data(); }

    QTableView* grid() const { return DBGrid1; }
    // The dialog's query; null until the dialog first needs it.
    Query* query() const { return m_query.get(); }

protected:
    LookupDialog(const QString& objectName, QWidget* parent);

    Database& connection() const;
    // The dialog's query on the connection in force (made again when the connection changed).
    Query& ensureQuery();
    virtual LookupModel* createModel(Query* q);
    LookupModel* model() const { return m_model; }

    // Opens the query and tells the grid. With the shortcut, a result of exactly one row is
    // accepted at once; the decision looks at no more than two rows. Throws what the database
    // throws, leaving an empty list.
    void openList(bool singleMatchShortcut);
    // After the rows changed: the model is reset and the grid put on the query's current row.
    virtual void refreshGrid();
    virtual bool isHiddenColumn(int column) const;
    virtual void fitColumns();
    // Columns of the grid whose field is ROWID are hidden (TF_PesquisaGlobal5 only).
    bool m_hideRowId = false;

    // Value of the 0-based column of the current row; Null on an empty list.
    Value currentValue(int column) const;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void DBGrid1DblClick(int row);
    virtual void DBGrid1TitleClick(int column);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in the list accepts.
    virtual bool gridKey(QKeyEvent* e);

    QTableView* DBGrid1;
    QWidget* PanelBotoes;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
    TsiLang* siLang;
    bool m_autoAccepted = false; // the single-match shortcut accepted the last search

private:
    QPointer<Database> m_db;
    std::unique_ptr<Query> m_query;
    LookupModel* m_model = nullptr;
};

// The word-search dialogs (TF_PesquisaGlobal5, TF_PesquisaGlobal2, TF_PesquisaGlobal5Report):
// column chooser, comparison chooser, search text and case mode.
class WordSearchDialog : public LookupDialog {
    Q_OBJECT
public:
    enum class CaseMode { Maiusculas, Minusculas, Identico };

    // The right-hand part of a filter condition: SQL text naming the bound parameter, and the
    // value to bind. `operador` is one of the Portuguese comparison names; anything else throws.
    struct Predicate {
        QString sql;
        QString value;
    };
    static Predicate Predicado(const QString& operador, const QString& valor);
    // The parameter that carries the typed text.
    static QString searchParam() { return QStringLiteral("PESQUISA_TEXTO"); }
    // A column name as a double-quoted identifier.
    static QString quoted(const QString& name);
    // The comparison names in the order of TF_PesquisaGlobal5 and TF_PesquisaGlobal2.
    static QStringList comparisons5();
    static QStringList comparisons2();

    CaseMode caseMode() const;
    // Runs the search (the keyboard command F3; the button only while it is enabled).
    void runSearch();
    bool searchCommandEnabled() const;

protected:
    WordSearchDialog(const QString& objectName, const QStringList& comparisons, QWidget* parent);

    // The outer query around the caller's statement.
    QStringList wrap(const QString& sql) const;
    virtual QString wrapHead() const;
    virtual QString wrapTail() const;
    // Replaces the filter line after the WHERE marker (the ordering stays).
    void setFilter();
    // The filter line for the current choices; binds the typed text.
    QString filterLine();
    // Replaces everything from the ORDER BY marker on.
    void setOrder(const QString& field);

    void fillColumnChooser();
    void selectDefaults(int defaultField, int defaultOperator);
    void setSearchMode(bool wordSearch);
    bool isWordSearch() const { return m_wordSearch; }
    // Open of TF_PesquisaGlobal5 and TF_PesquisaGlobal2.
    Value openDialog(const QString& sql, int resultField, int defaultField, int defaultOperator, pgStyle style,
                     const QString& orderField, const ParamList& params);
    void searchAndGoToList();

    virtual void search() = 0;
    // Enter in the search text searches and moves to the list; elsewhere in the panel it accepts
    // (TF_PesquisaGlobal2: searches).
    virtual bool enterInPanelSearches() const { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void DBGrid1TitleClick(int column) override;
    void retranslateComparisons();

    QWidget* PanelPesquisa;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QPushButton* searchButton; // B_Localiza, or B_Pesquisa in TF_PesquisaGlobal2
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    QAction* searchCommand;

private:
    QStringList m_comparisons;
    QHash<QString, FieldKind> m_kinds; // of the columns in the chooser
    bool m_wordSearch = false;
};

} // namespace ui

class TF_PesquisaGlobal5 : public ui::WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);

    // `ResultField`, `DefaultField` and `DefaultOperator` are 1-based. `Params` are bound into the
    // caller's statement (named :name). Null when the operator cancels or accepts an empty list.
    Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const QString& OrderField = {}, const ParamList& Params = {});

    void B_LocalizaClick();

protected:
    void search() override { B_LocalizaClick(); }
};

namespace ui {

// Opens the module's shared word-search list on `db`, or `own` (made on first use) when the module
// made none, and gives the list its connection back afterwards. The arguments are Open's (result
// column 1, search column 2, no ordering column); returns the chosen value, empty when none.
Value pesquisarCodigo(std::unique_ptr<TF_PesquisaGlobal5>& own, Database* db, const QString& sql, int defaultOperator,
                      const ParamList& params = {});

} // namespace ui

class TF_PesquisaGlobal2 : public ui::WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);

    Value Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
               const ParamList& Params = {});

    void B_PesquisaClick();

protected:
    void search() override { B_PesquisaClick(); }
    bool enterInPanelSearches() const override { return true; }
};

class TF_PesquisaGlobal : public ui::LookupDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);

    // The caller fills the statement (and any parameters of its own) before Open. With
    // WordSearch, the statement carries a text parameter :WordSearch in a LIKE condition, followed
    // by sql::likeWithoutEscape so that a backslash typed in the search is found as it stands.
    Query& Query1() { return ensureQuery(); }
    int ResultField = 1;
    bool WordSearch = false;
    // Every column of the last chosen row, in column order.
    QVector<Value> Results;

    Value Open();
    // Column `index` (1-based) of the last chosen row; Null outside the row.
    Value GetResults(int index) const;

    void B_PesquisaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool gridKey(QKeyEvent* e) override;
    void DBGrid1TitleClick(int column) override;

private:
    QString pattern() const;

    QWidget* PanelPesquisa;
    QLabel* Label1;
    QLineEdit* Word_Search;
    QPushButton* B_Pesquisa;
    QGroupBox* GroupModo;
    QRadioButton* RadioConteudo;
    QRadioButton* RadioIniciado;
    QRadioButton* RadioFinalizado;
};

// Parameters of TF_PesquisaGlobal5Report, filled by the caller before every Open.
struct TParametrosPesquisa {
    QString Sql;
    int ResultField = 1;
    int DefaultField = 2;
    int DefaultOperator = 3; // "Contendo"
    QString nomeCampoAtivo; // column of the active flag (1 active, 0 inactive); empty for none
    pgStyle Style = pgWordSearch; // the dialog always shows its search panel
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public ui::WordSearchDialog {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    // No list when the operator cancels or anything fails. Single selection: the value of column
    // ResultField of the current row. Multiple selection (first column SEL): ResultField counts
    // the columns after SEL; the values of the marked rows, or of the only row.
    std::optional<QStringList> Open();

    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // Grid columns: the check column (multiple selection) and the hidden active-flag column.
    int grdColunSelecionado() const;
    int grdAtivo() const;

protected:
    void search() override { B_LocalizaClick(); }
    ui::LookupModel* createModel(Query* q) override;
    QString wrapHead() const override;
    QString wrapTail() const override;
    void DBGrid1DblClick(int row) override;
    void DBGrid1TitleClick(int) override {}
    bool gridKey(QKeyEvent* e) override;
    bool isHiddenColumn(int column) const override;
    void fitColumns() override;

private:
    void resetParametros();
    void setupColumns();
    void setMarks(int how);
    QStringList result();

    QWidget* PanelSelecao;
    QToolButton* b_SelecionarTodos;
    QToolButton* b_DesmarcarTodos;
    QToolButton* b_InverterSelecao;
    QGroupBox* PanelSituacao;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    bool m_multi = false;
    bool m_situacao = false;
    int m_selField = -1; // query column of SEL
    int m_ativoField = -1; // query column of the active flag
    bool m_fitToContents = false;
};

} // namespace karvo
