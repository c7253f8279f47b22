/*
 * Creates filesystem entries that are not regular files through POSIX calls, reporting failure by
 * a false return or a stored text instead of an exception.
 */
#include "special_files.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace karvo::test {

bool makeNamedPipe(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

ListeningSocket::ListeningSocket(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // The name must leave room for a terminating zero, so one as long as the array is refused too:
    // with 108 bytes, 107 is the longest accepted.
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        m_error = QStringLiteral("path too long for a socket: %1").arg(path);
        return;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(fd, 1) != 0) {
        // errno is turned into text before close(), which may overwrite it.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_fd = fd;
}

ListeningSocket::~ListeningSocket()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace karvo::test
