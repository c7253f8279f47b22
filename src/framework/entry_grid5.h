#pragma once
// The list screen template: a toolbar of standard buttons (with a popup menu carrying their
// shortcuts) above a list read by one dataset, MainTable. Buttons follow the user's rights and
// whether the list has rows; a click on a column title sorts; Enter acts as Tab.

#include "db/database.h"
#include "db/query.h"
#include "framework/widgets.h"

#include <QDialog>

#include <memory>

class QMenu;
class QAction;
class QVBoxLayout;

namespace karvo::ui {

class TsiLang;
class DatasetModel;

class TF_EntryGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(Database& db, QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    Database& database() { return m_db; }

    // Components
    QWidget* Template_Panel1 = nullptr;
    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    TSpeedButton* B_Novo = nullptr;
    TSpeedButton* B_Altera = nullptr;
    TSpeedButton* B_Exclui = nullptr;
    TSpeedButton* B_Localiza = nullptr;
    TSpeedButton* B_Pesquisa_Principal = nullptr;
    TSpeedButton* B_Filtro = nullptr;
    TSpeedButton* B_Print = nullptr;
    TSpeedButton* B_Sair = nullptr;
    QWidget* Template_Separator1 = nullptr;
    QWidget* Template_Separator2 = nullptr;
    QWidget* Template_Separator3 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Altera1 = nullptr;
    QAction* Exclui1 = nullptr;
    QAction* Filtro1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* Sair1 = nullptr;
    Query* MainTable = nullptr;
    std::shared_ptr<UpdateSql> UPD_MainTable;
    Query* Q_Criterio_Filtro2 = nullptr;
    TsiLang* siLang_F_EntryGrid5 = nullptr;
    EnterAsTab* keyPreview = nullptr; // disabled until a screen switches it on
    // Where a derived screen puts its own controls (below the toolbar).
    QWidget* ClientArea = nullptr;
    QVBoxLayout* ClientLayout = nullptr;

    // Fields
    QDialog* F_FiltroGlobal2 = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QTableView* Grid = nullptr;
    QTableView* cxGridTV = nullptr;
    QTableView* cxGridBandTV = nullptr;
    QString Log_Karvo;

    // Operations
    void Ativa_Desativa_Botoes();
    // Sorts the list of a grid by the clicked column.
    void CliqueTitulo(QTableView* grid, int column);
    // The statement rewriting of a sort, on its own (used also by the record dialogs).
    static void ordenarPor(QStringList& sql, const QString& fieldName);
    // Reads the user's rights on the current screen.
    struct Rights {
        bool noInsert, noUpdate, noDelete;
    };
    static Rights lerDireitos(Database& db);

    // Handlers (derived screens call the inherited ones).
    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormClose();
    virtual void FormDestroy();
    virtual void B_LocalizaClick();
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    virtual void MainTableAfterOpen();
    virtual void MainTableAfterPost();
    virtual void MainTableAfterDelete();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    // Connects a grid's title clicks to the sort.
    void ligarOrdenacao(QTableView* grid);
    // A screen whose own FormShow reads its list (with the values it binds) saves the template's
    // first read of it.
    bool m_listaLidaPelaTela = false;

private:
    QAction* addMenuItem(const QString& name, TSpeedButton* button, const QKeySequence& key);
    Database& m_db;
    bool m_shown = false;
};

} // namespace karvo::ui
