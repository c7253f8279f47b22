#pragma once
// Answers modal windows in tests: polls for the active modal widget and hands it to a callback,
// with a watchdog so that a test fails instead of hanging.

#include <QApplication>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace karvo::test {

class ModalWatcher {
public:
    // The callback gets each new modal widget; it should close it (or the watcher closes it after
    // the watchdog and records a timeout).
    explicit ModalWatcher(std::function<void(QWidget*)> onModal, int watchdogMs = 10000);
    ~ModalWatcher();
    bool timedOut() const { return m_timedOut; }
    int seen() const { return m_seen; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::function<void(QWidget*)> m_onModal;
    QWidget* m_last = nullptr;
    QList<QPointer<QWidget>> m_handed;
    int m_seen = 0;
    int m_watchdog;
    bool m_timedOut = false;
};

// In an open lookup list: selects the row whose first column reads `code`, accepts the list, and
// returns the codes it listed (empty when `lookup` is not a lookup list).
QStringList pick(QWidget* lookup, const QString& code);

} // namespace karvo::test
