#pragma once
// Who is using an embedded database folder. SQLite holds no lock while a connection is idle, so a
// workstation with the database open cannot be seen through SQLite; instead every connection to
// the folder holds a shared lock on the folder's lock file for as long as it is open, and a
// restore takes that lock alone before it replaces any file.

#include <QString>

#include <memory>

namespace karvo::server {

class FolderLock {
public:
    enum class Mode { Shared, Exclusive };
    // Takes the lock without waiting. Null when another holder prevents it (a restore holds it
    // alone, or connections share it). A folder where the lock file cannot be made (read-only
    // media) gives a lock that holds nothing: there is nothing to replace there either.
    static std::unique_ptr<FolderLock> tryTake(const QString& folder, Mode mode);
    // Another lock file of the folder, for a job that must not run twice at once (a lot's
    // quartering pass): taken without waiting (null when held elsewhere), or waiting for it.
    static std::unique_ptr<FolderLock> take(const QString& folder, const QString& file, Mode mode, bool wait);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The lock file's name inside the folder.
    static QString fileName();

private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace karvo::server
