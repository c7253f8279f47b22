#pragma once
// The error dialog: every error that escapes a screen's handler is shown here with the server's
// translation of its text; the raw text is kept so that it can be copied for support. Errors of
// the accounting posting are recorded and listed instead.

#include "framework/guard.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QMenu;

namespace karvo {

class Database;

class TF_Erro : public QDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application's error handler once the session is synchronised: the report of an error
    // caught at a boundary (its details: the statement and operation of a database error, shown on
    // request and copied).
    void Translate(const ui::ErrorReport& report);
    // An error known only by its text (from the host or a script): the accounting posting's is
    // known by the server's mark, an engine's fault by the engine's words.
    void Translate(const QString& message, const QString& details = {});
    void Copiarinformaestcnicas1Click();
    void SpeedButton1Click();
    void bDetalhesClick();

    QString sMensagemTecnica;
    QString sDetalhesTecnicos;
    QPlainTextEdit* Memo1 = nullptr;
    QPlainTextEdit* MemoDetalhes = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* bDetalhes = nullptr;
    QMenu* PopupMenu1 = nullptr;
};

extern TF_Erro* F_Erro;

} // namespace karvo
