#pragma once
// Keeps a database connection going for the screens. When a statement finds the connection lost
// (the server restarted or the network dropped; on the embedded database, the folder's files
// unreadable for a while), the keeper tries again by itself, with a pause that grows up to a few
// seconds, opens the connection again under the same name and with the same parameters (the
// host's own connection too: the module runs on it), and puts the session's state back (the
// company, the user, the screen rights, the roles enabled). Nothing here asks the operator: the
// screens show the state and what to do.

#include "db/errors.h"
#include "server/routines.h"

#include <QObject>

class QTimer;

namespace karvo {

class Database;

namespace session {

class ConnectionKeeper : public QObject {
    Q_OBJECT
public:
    // The keeper of a connection object (made on first use, destroyed with it).
    static ConnectionKeeper& of(Database& db);

    // Keeps the session's state as it is now, to be put back after the connection is opened again.
    void rememberSession();
    bool lost() const { return m_lost; }
    // Whether a fault means the connection is lost; when it does, getting it back starts (and
    // lost() turns true until it is back).
    bool notice(EngineFault fault);
    // Tries once, now (the tests and a screen's refresh use it); true when the connection is back.
    bool tryNow();

    // The first pause between two tries and the longest one (milliseconds).
    int firstPauseMs = 500;
    int longestPauseMs = 4000;

signals:
    // The connection was found lost (true) or is back with its session (false).
    void lostChanged(bool lost);

private:
    explicit ConnectionKeeper(Database& db);
    void scheduleTry();

    Database& m_db;
    QTimer* m_timer;
    bool m_lost = false;
    int m_pauseMs = 0;
    server::EstadoSessao m_session;
    bool m_hasSession = false;
};

} // namespace session
} // namespace karvo
