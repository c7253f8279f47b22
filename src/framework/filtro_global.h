#pragma once
// The filter dialog of the list screens: the operator puts together criteria (connector, field,
// operator, one or two values) and Filtro turns them into a WHERE part of the screen's list
// query, tries it on a separate query and, when the server accepts it, reopens the list with it.
//
// Every value reaches the server as a bound parameter typed by the kind of its field; field names
// are taken only from the list query's own fields.
//
// How a list screen uses it (the "Filtro" button):
//     TF_FiltroGlobal2 dlg(db, this);
//     TF_FiltroGlobal2::CopiaCriterios(*Q_Criterio_Filtro2, *dlg.Q_Criterio);
//     dlg.Filtro(*MainTable);
//     if (dlg.OK)
//         TF_FiltroGlobal2::CopiaCriterios(*dlg.Q_Criterio, *Q_Criterio_Filtro2);

#include "db/database.h"
#include "db/query.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QComboBox;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace karvo::ui {

class TsiLang;

class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    // On the module's connection.
    // On a given connection (the criteria table lives there; nothing is ever written).
    explicit TF_FiltroGlobal2(Database& db, QWidget* parent = nullptr);
    ~TF_FiltroGlobal2() override;

    // Shows the dialog modally and, on confirmation, rewrites and reopens MTable. OK tells
    // afterwards whether a filter was applied. When the list fails to reopen after the filter
    // passed its test run, MTable gets its previous text, parameters and rows back and the error
    // is raised to the caller.
    void Filtro(Query& MTable);

    // The twelve operators, in the order the drop-down offers them.
    static QStringList operadores();
    // What the operator reads for a connector ("E", "OU") or a comparison ("IGUAL", ...).
    static QString legendaConector(const QString& chave);
    static QString legendaOperador(const QString& chave);
    // Opens a criteria table in memory: five text columns (conector, campo, operador, valor1,
    // valor2), no rows, and an update object made of comments so that nothing is written.
    static void PreparaCriterios(Query& q);
    // Reopens `destino` empty and appends a copy of every row of `origem`, field by position.
    static void CopiaCriterios(Query& origem, Query& destino);

    // Components
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* nbInsert = nullptr; // the navigator: a new criterion
    QToolButton* nbDelete = nullptr; // the navigator: deletes the current criterion, unasked
    QScrollArea* DBCtrlGrid1 = nullptr;
    Query* Q_Criterio = nullptr;
    TsiLang* siLang_F_FiltroGlobal2 = nullptr;

    // State
    QString CampoDefault;
    ParamList ParametersValues;
    bool OK = false;

    // The row of controls showing criterion `row` (DBComboBox3, DBComboBox1, DBComboBox2,
    // DBEdit1, DBEdit2); null when there is no such criterion.
    QWidget* painel(int row) const;
    int painelCount() const { return m_rows.size(); }
    // Criteria rows shown at a time.
    static constexpr int kLinhasVisiveis = 8;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Widths of the connector and comparison columns in the active language.
    int m_larguraConector = 0;
    int m_larguraOperador = 0;
    struct Row {
        QPointer<QWidget> panel;
        QComboBox* conector = nullptr;
        QComboBox* campo = nullptr;
        QComboBox* operador = nullptr;
        QLineEdit* valor1 = nullptr;
        QLineEdit* valor2 = nullptr;
    };

    void build();
    Row makeRow(int index);
    void syncRows(); // one row of controls per criterion
    void refreshRow(int row); // the controls show the criterion
    void markCurrent();
    void setField(int row, const QString& field, const QString& text);
    void updateEditState(const Row& r, const QString& op);
    void NovoCriterio(Query& q);
    void tiposPorAmostra(Query& MTable);
    void aplica(Query& MTable);

    Database& m_db;
    QWidget* m_rowHost = nullptr;
    QVBoxLayout* m_rowLayout = nullptr;
    QVector<Row> m_rows;
    QVector<Field> m_camposLista; // the list query's fields, with their kinds
    QStringList m_campos;
    QStringList m_linhas; // working copy of the list query's text
    bool m_refreshing = false;
};

} // namespace karvo::ui
