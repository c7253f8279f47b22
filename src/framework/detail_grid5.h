#pragma once
// Record dialog template: a list screen hands it its own dataset and asks it to create, change,
// delete or only show one record. Saving runs inside a transaction; closing asks before changes
// are lost; without the right to change records the dialog is shown read-only.

#include "db/database.h"
#include "db/query.h"
#include "framework/widgets.h"

#include <QDialog>

#include <array>
#include <functional>

class QMenu;
class QAction;
class QVBoxLayout;

namespace karvo::ui {

class TsiLang;

struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;
};

class TF_DetailGrid5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid5(Database& db, QWidget* parent = nullptr);
    ~TF_DetailGrid5() override;

    Database& database() { return m_db; }

    QWidget* Panel_ToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QWidget* Template_Separator1 = nullptr;
    QWidget* Template_Separator2 = nullptr;
    TSpeedButton* B_Novo = nullptr;
    TSpeedButton* B_Grava = nullptr;
    TSpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Novo1 = nullptr;
    QAction* Grava1 = nullptr;
    QAction* Sair1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Adiciona1 = nullptr;
    QAction* Modifica1 = nullptr;
    QAction* Exclui1 = nullptr;
    TsiLang* siLang_F_DetailGrid5 = nullptr;
    EnterAsTab* keyPreview = nullptr;
    QWidget* ClientArea = nullptr;
    QVBoxLayout* ClientLayout = nullptr;

    // Fields
    std::array<TSavedObject, 513> SavedObjects;
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
    QPointer<Query> MainTable;
    QPointer<QWidget> FirstTabField;
    std::function<void(bool deleting)> OnCommit;
    // Runs first inside the save's or the delete's transaction, before anything is written; a
    // throw there writes nothing (the screen checks there what must still hold in the database).
    std::function<void(bool deleting)> OnBegin;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // The window's show handler (focus the first field); detached while shown read-only.
    std::function<void()> OnShow;

    // Entries used by list screens
    void NovoRegistro(Query* MTable);
    void AlteraRegistro(Query* MTable);
    void ExcluiRegistro(Query* MTable, bool Pergunta, int Retorno);
    void ConsultaRegistro(Query* MTable);
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(QTableView* grid, int column);

    virtual void FormCreate();
    virtual void FormShow();
    virtual void FormActivate();
    // Returns false when the window must stay open.
    virtual bool FormClose();
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void reject() override; // Esc closes through closeEvent, with its question
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void lerDireitos();
    void restaurarSomenteLeitura();
    int mostrarModal();
    bool aprovarFechamento();
    Database& m_db;
    bool m_closeApproved = false;
};

// The plain single-window template: a toolbar with an exit button, Esc to close, Enter as Tab.
class TF_Single_Form5 : public QDialog {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QWidget* Panel_ToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QHBoxLayout* ToolBarRow = nullptr;
    TSpeedButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;
    TsiLang* siLang = nullptr;
    EnterAsTab* keyPreview = nullptr;
    QWidget* ClientArea = nullptr;
    QVBoxLayout* ClientLayout = nullptr;

    virtual void FormCreate();
    virtual void B_SairClick();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
};

} // namespace karvo::ui
