#include "session/conexao.h"

#include "db/database.h"
#include "server/connection.h"

#include <QSqlDatabase>
#include <QTimer>

#include <algorithm>

namespace karvo::session {

ConnectionKeeper& ConnectionKeeper::of(Database& db)
{
    if (auto* k = db.findChild<ConnectionKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        return *k;
    return *new ConnectionKeeper(db);
}

ConnectionKeeper::ConnectionKeeper(Database& db) : QObject(&db), m_db(db), m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!tryNow())
            scheduleTry();
    });
}

void ConnectionKeeper::rememberSession()
{
    if (m_lost)
        return;
    try {
        m_session = server::lerEstadoSessao(m_db);
        m_hasSession = true;
    } catch (const DbError& e) {
        notice(e.fault());
    }
}

bool ConnectionKeeper::notice(EngineFault fault)
{
    // A server that went away, or an embedded database whose files could not be read: both come
    // back by themselves, and both are opened again the same way.
    if (fault != EngineFault::ConnectionLost && fault != EngineFault::Io)
        return false;
    if (!m_lost) {
        m_lost = true;
        m_pauseMs = firstPauseMs;
        emit lostChanged(true);
        scheduleTry();
    }
    return true;
}

void ConnectionKeeper::scheduleTry()
{
    m_timer->start(m_pauseMs);
    m_pauseMs = std::min(m_pauseMs * 2, longestPauseMs);
}

bool ConnectionKeeper::tryNow()
{
    if (!m_lost)
        return true;
    try {
        const QString name = m_db.connectionName();
        m_db.forgetConnectionState();
        server::reopenConnection(name);
        if (m_hasSession)
            server::restaurarEstadoSessao(m_db, m_session);
    } catch (const std::exception&) {
        return false; // still gone: tried again later
    }
    m_timer->stop();
    m_lost = false;
    emit lostChanged(false);
    return true;
}

} // namespace karvo::session
