/*
 * Shows errors to the user in a small frameless dialog and handles accounting inconsistencies by a
 * separate route. A text-only error is first turned into a report, so both Translate overloads end
 * in the same code. An ordinary report fills the message and technical fields, folds the details
 * pane and blocks in exec() until the user closes it. An accounting inconsistency leaves this
 * dialog closed: the server records it, a listing dialog is built and shown if it has rows, and
 * the records are then cleared. The copy command reads the fields left by the last ordinary
 * report.
 */
#include "session/erro.h"

#include "db/query.h"
#include "framework/silang.h"
#include "server/routines.h"
#include "session/datamodule.h"
#include "session/inconsistencia.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace karvo {

TF_Erro* F_Erro = nullptr;

namespace {
const QSize kTamanho(479, 208);
// Extra height given to the window while the details pane is open: 208 + 170 = 378 pixels.
const int kAlturaDetalhes = 170;
} // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(kTamanho);
    // The window has no system frame, so the style sheet draws its outline.
    setStyleSheet(QStringLiteral("TF_Erro, QDialog#F_Erro { background: white; border: 1px solid #1f3a66; }"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setFixedSize(53, 57);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setFixedSize(305, 90);
    Memo1->setStyleSheet(QStringLiteral("color: navy; background: white;"));
    // Replaces the text box's built-in context menu with PopupMenu1, which is opened from the
    // customContextMenuRequested connection below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    SpeedButton1->setDefault(true);
    bDetalhes = new QPushButton(QStringLiteral("&Detalhes"), this);
    bDetalhes->setObjectName(QStringLiteral("bDetalhes"));
    bDetalhes->setFixedSize(100, 25);
    bDetalhes->setFlat(true);
    bDetalhes->setCursor(Qt::PointingHandCursor);
    bDetalhes->setStyleSheet(QStringLiteral("color: navy;"));
    // Checkable, so the button itself holds the open or closed state that bDetalhesClick reads.
    bDetalhes->setCheckable(true);
    bDetalhes->hide();
    MemoDetalhes = new QPlainTextEdit(this);
    MemoDetalhes->setObjectName(QStringLiteral("MemoDetalhes"));
    MemoDetalhes->setReadOnly(true);
    MemoDetalhes->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoDetalhes->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 8pt;"));
    MemoDetalhes->hide();

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* copy = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    copy->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    QAction* close = PopupMenu1->addAction(QStringLiteral("Fechar"));
    close->setObjectName(QStringLiteral("Fechar1"));
    close->setShortcut(QKeySequence(Qt::Key_Return));
    connect(copy, &QAction::triggered, this, [this] { Copiarinformaestcnicas1Click(); });
    connect(close, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->exec(Memo1->mapToGlobal(p)); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(bDetalhes, &QPushButton::clicked, this, [this] { bDetalhesClick(); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(Memo1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->addLayout(top);
    v->addStretch();
    v->addWidget(MemoDetalhes, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(bDetalhes);
    buttons->addStretch();
    v->addLayout(buttons);
    setTabOrder(Memo1, SpeedButton1);
    setTabOrder(SpeedButton1, bDetalhes);

    // The dialog is made when the module loads, before the session's language is known: its
    // captions follow every language change.
    auto* lang = new ui::TsiLang(this);
    // Captions are passed as functions, not as finished strings, so that tr() can run again in the
    // new language.
    lang->caption(SpeedButton1, [] { return tr("&OK"); });
    lang->caption(bDetalhes, [] { return tr("&Detalhes"); });
    lang->caption(copy, [] { return tr("Copiar informações técnicas"); });
    lang->caption(close, [] { return tr("Fechar"); });
}

// Makes the pane and window size follow the button's checked state. Qt toggles a checkable button
// before it emits clicked, so isChecked() already gives the new state. The size is fixed and has
// to be set again here, or the pane would have no room.
void TF_Erro::bDetalhesClick()
{
    const bool show = bDetalhes->isChecked();
    MemoDetalhes->setVisible(show);
    setFixedSize(kTamanho.width(), kTamanho.height() + (show ? kAlturaDetalhes : 0));
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

// Builds the clipboard text from the shown message and the raw one, under separate headings.
// Without details the list has five entries, one of them blank; with details three more follow (a
// blank, a heading and the text). The lines are joined with CR LF.
void TF_Erro::Copiarinformaestcnicas1Click()
{
    QStringList lines = {tr("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                         tr("****** Mensagem Técnica ******"), sMensagemTecnica};
    if (!sDetalhesTecnicos.isEmpty())
        lines << QString() << tr("****** Detalhes Técnicos ******") << sDetalhesTecnicos;
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

// Classifies an error from its words alone: DbError derives the fault from the text, and the
// server's mark in the text switches the kind to accounting. Without the mark the report keeps its
// default kind.
void TF_Erro::Translate(const QString& message, const QString& details)
{
    ui::ErrorReport report;
    report.message = message;
    report.details = details;
    report.fault = DbError(message).fault();
    if (server::marcaInconsistenciaContabil(message))
        report.kind = ui::ErrorReport::Kind::AccountingInconsistency;
    Translate(report);
}

// Runs modally on both routes, so it returns after the user has closed whatever was shown. On the
// accounting route an exception from building, opening or showing the list reaches the caller,
// after the cleanup.
void TF_Erro::Translate(const ui::ErrorReport& report)
{
    Database& db = dataBase();
    if (report.kind != ui::ErrorReport::Kind::AccountingInconsistency) {
        sMensagemTecnica = report.message;
        sDetalhesTecnicos = report.details;
        MemoDetalhes->setPlainText(report.details);
        // setChecked() does not emit clicked, so bDetalhesClick() is called by hand below to fold
        // a pane left open by the previous error.
        bDetalhes->setChecked(false);
        bDetalhes->setVisible(!report.details.isEmpty());
        bDetalhesClick();
        Memo1->setPlainText(server::mensagemErro(report.fault, report.message));
        exec();
        return;
    }
    // Accounting inconsistencies: recorded by the server, listed, then always cleared, also when
    // the listing failed.
    server::gravaInconsistencia(db);
    // Shared by the normal and the failing exit. The listing dialog goes first, and its query with
    // it, before the rows it reads are deleted. If its constructor threw, the global was never
    // assigned and is still null, so the delete is skipped.
    auto reset = [&db] {
        if (F_ProcessarContabilizacaoInconsistencia) {
            delete F_ProcessarContabilizacaoInconsistencia;
            F_ProcessarContabilizacaoInconsistencia = nullptr;
        }
        server::zeraInconsistencia(db);
        Query d(db);
        d.add(QStringLiteral("DELETE FROM KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO"));
        d.execSql();
    };
    try {
        F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia(db);
        // The constructor has already opened this query through FormCreate, so it is closed first
        // and then run again.
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->close();
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->open();
        // With no rows there is nothing to list, and the dialog is dropped without being shown.
        if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->isEmpty())
            F_ProcessarContabilizacaoInconsistencia->exec();
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

} // namespace karvo
