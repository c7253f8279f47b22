#include "server/folder_lock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace karvo::server {

QString FolderLock::fileName()
{
    return QStringLiteral("em_uso.lock");
}

std::unique_ptr<FolderLock> FolderLock::tryTake(const QString& folder, Mode mode)
{
    return take(folder, fileName(), mode, false);
}

std::unique_ptr<FolderLock> FolderLock::take(const QString& folder, const QString& file, Mode mode, bool wait)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(file));
    // Close-on-exec: a program the host starts (the scale simulator) must not keep the folder in use.
    // A lock file of its own, never a database file: closing any descriptor of a file that SQLite
    // has open would drop SQLite's own locks on it.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return std::unique_ptr<FolderLock>(new FolderLock(-1));
    int rc;
    do
        rc = ::flock(fd, (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB));
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor lets the lock go
}

} // namespace karvo::server
