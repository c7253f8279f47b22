/*
 * Hands the weighing module its session settings as rows and package state on the host's
 * connection, then drives the module's library through three functions resolved by name.
 * prepareSession only writes to the database and does not need the library. load must return true
 * before dbSync, openScreen or exit, because these call the resolved pointers without testing
 * them. unload comes after exit, since the pointers lead into the library.
 */
#include "host/module.h"

#include "db/database.h"
#include "db/query.h"
#include "db/value.h"
#include "server/routines.h"

namespace karvo::host {

void prepareSession(Database& host, const SessionSettings& s)
{
    QStringList names = {QStringLiteral("LANGUAGE"), QStringLiteral("USER NAME"), QStringLiteral("DEFAULT COMPANY"),
                         QStringLiteral("SERVER NAME")};
    QStringList values = {s.language, s.user, s.company, s.serverName};
    if (!s.screen.isEmpty()) {
        names << QStringLiteral("TELA");
        values << s.screen;
    }
    // Row i is written with n_value i + 1: LANGUAGE gets 1, SERVER NAME 4 and TELA, when given, 5.
    // names and values are read by the same index, so they must grow together.
    for (int i = 0; i < names.size(); ++i) {
        Query q(host);
        q.add(QStringLiteral("insert into karvo_session (name, c_value, n_value) values (:name, :valor, :ordem)"));
        q.bindText(QStringLiteral("name"), QStringLiteral("*BDE*") + names.at(i));
        q.bindText(QStringLiteral("valor"), values.at(i));
        q.bindNumber(QStringLiteral("ordem"), i + 1);
        q.execSql();
    }
    server::setUser(host, s.user.toUpper());
    server::setEmpresa(host, s.company.toDouble());
    server::setNlsParameters(host);
    // The flag says what is denied: noInsert = true is passed as 1, a right left alone as 0.
    auto right = [](bool denied) { return denied ? Value(1.0) : Value(0.0); };
    server::setScreenRights(host, right(s.noInsert), right(s.noUpdate), right(s.noDelete));
    // The test is for presence, so an offset of 0 still writes its row.
    if (s.clockOffsetSeconds) {
        Query q(host);
        q.add(QStringLiteral("insert into karvo_pkg_state (name, n_value) values ('CLOCK_OFFSET', :s)"));
        q.bindNumber(QStringLiteral("s"), *s.clockOffsetSeconds);
        q.execSql();
    }
}

Module::Module(const QString& path) : m_library(path)
{
}

bool Module::load()
{
    if (!m_library.load()) {
        m_error = QStringLiteral("Não foi possível carregar o módulo: ") + m_library.errorString();
        return false;
    }
    m_dbSync = reinterpret_cast<DBSyncFn>(m_library.resolve("DBSync"));
    m_exScreen = reinterpret_cast<ExFn>(m_library.resolve("Ex_F_CarcacaPesagem"));
    m_libExit = reinterpret_cast<LibExitFn>(m_library.resolve("LibExit"));
    if (!m_dbSync || !m_exScreen || !m_libExit) {
        m_error = QStringLiteral("O módulo não exporta DBSync, Ex_F_CarcacaPesagem e LibExit");
        return false;
    }
    return true;
}

void Module::dbSync(const QString& hostConnection)
{
    // Holds the UTF-8 bytes alive until the module's function returns.
    const QByteArray name = hostConnection.toUtf8();
    m_dbSync(nullptr, name.constData());
}

void Module::openScreen(bool modal)
{
    m_exScreen(nullptr, modal ? 1 : 0);
}

void Module::exit()
{
    m_libExit();
}

bool Module::unload()
{
    return m_library.unload();
}

} // namespace karvo::host
