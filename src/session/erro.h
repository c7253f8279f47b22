#pragma once
// The error dialog: every error that escapes a screen's handler is shown here with the server's
// translation of its text; the raw text is kept so that it can be copied for support. Errors of
// the accounting posting (marked CTB_ONLINE) are recorded and listed instead.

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

    // The application's error handler once the session is synchronised.
    // details: the statement and operation of a database error, shown on request and copied.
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
