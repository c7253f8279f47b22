#include "modal.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>

namespace karvo::test {

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> onModal, int watchdogMs)
    : m_onModal(std::move(onModal)), m_watchdog(watchdogMs)
{
    m_clock.start();
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        QWidget* w = QApplication::activeModalWidget();
        // A window that is shown but not yet active has not taken the focus: keys and focus
        // checks would go astray on a loaded machine. It is handed over once it is active.
        if (w && w != m_last && !w->isActiveWindow() && m_clock.elapsed() <= m_watchdog) {
            // A dialog back on top after one it opened has closed: the offscreen platform does not
            // give it the focus again, as a window manager would.
            if (m_handed.contains(w))
                QApplication::setActiveWindow(w);
            return;
        }
        if (w && w != m_last) {
            m_last = w;
            m_handed.append(w);
            ++m_seen;
            m_onModal(w);
            return;
        }
        if (w && m_clock.elapsed() > m_watchdog) {
            m_timedOut = true;
            w->close();
        }
    });
    m_timer.start(20);
}

ModalWatcher::~ModalWatcher()
{
    m_timer.stop();
}

QStringList pick(QWidget* lookup, const QString& code)
{
    auto* grid = lookup->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    QStringList codes;
    if (!grid)
        return codes;
    QAbstractItemModel* m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        codes << m->data(m->index(r, 0)).toString();
        if (codes.last() == code)
            grid->setCurrentIndex(m->index(r, 0));
    }
    lookup->findChild<QPushButton*>(QStringLiteral("B_OK"))->click();
    return codes;
}

} // namespace karvo::test
