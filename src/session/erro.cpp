#include "session/erro.h"

#include "db/query.h"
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

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("F_Erro"));
    setFixedSize(479, 208);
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
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    SpeedButton1 = new QPushButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFixedSize(100, 25);
    SpeedButton1->setFlat(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    SpeedButton1->setDefault(true);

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

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(Memo1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 16);
    v->addLayout(top);
    v->addStretch();
    v->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    setTabOrder(Memo1, SpeedButton1);
}

void TF_Erro::SpeedButton1Click()
{
    accept();
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QStringList lines = {QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                               QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
}

void TF_Erro::Translate(const QString& message)
{
    Database& db = dataBase();
    if (!message.contains(QLatin1String("CTB_ONLINE"))) {
        sMensagemTecnica = message;
        const QString shown = server::mensagemErro(db, message);
        Memo1->setPlainText(shown);
        exec();
        return;
    }
    // Accounting inconsistencies: recorded by the server, listed, then always cleared, also when
    // the listing failed.
    server::gravaInconsistencia(db);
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
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->close();
        F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->open();
        if (!F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia->isEmpty())
            F_ProcessarContabilizacaoInconsistencia->exec();
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

} // namespace karvo
