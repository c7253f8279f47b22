#pragma once
// Files that are not regular files, made where a weighing file is expected: a named pipe with no
// writer (opening it to read waits for one) and a listening local socket.

#include <QString>

namespace karvo::test {

// A named pipe at `path`; false (with errno set) when it cannot be made.
bool makeNamedPipe(const QString& path);

// A local socket bound at `path` and listening while the object lives.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path);
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    // Whether the socket is there; `error()` says why not.
    bool ok() const { return m_fd >= 0; }
    const QString& error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

} // namespace karvo::test
