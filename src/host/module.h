#pragma once
// How the host meets the weighing module: the session it prepares on its own connection (the
// *BDE* rows and the server's package state), and loading the library to call its three entry
// points. The host program and the end-to-end tests share this code.

#include <QLibrary>
#include <QString>

#include <optional>

namespace karvo {
class Database;
}

namespace karvo::host {

struct SessionSettings {
    QString language = QStringLiteral("1");
    QString user = QStringLiteral("OPERADOR");
    QString company = QStringLiteral("1");
    QString serverName; // the database as the host names it (folder or pg: connection)
    bool noInsert = false;
    bool noUpdate = false;
    bool noDelete = false;
    std::optional<double> clockOffsetSeconds; // simulates a server clock ahead (or behind)
    QString screen; // the module's window to open ("PESAGEM_FRIA"); empty: the weighing screen
};

// Writes the host's settings for the module and sets the server's package state of the session.
void prepareSession(Database& host, const SessionSettings& settings);

// The module loaded at run time. The entry points never throw (the module reports its own
// failures), so the host calls them plainly.
class Module {
public:
    explicit Module(const QString& path);
    // Loads the library and resolves the three entry points; false with errorString() if not.
    bool load();
    QString errorString() const { return m_error; }

    void dbSync(const QString& hostConnection);
    void openScreen(bool modal);
    void exit();
    bool unload();

private:
    using DBSyncFn = void (*)(void*, const char*);
    using ExFn = void (*)(void*, int);
    using LibExitFn = void (*)();

    QLibrary m_library;
    QString m_error;
    DBSyncFn m_dbSync = nullptr;
    ExFn m_exScreen = nullptr;
    LibExitFn m_libExit = nullptr;
};

} // namespace karvo::host
