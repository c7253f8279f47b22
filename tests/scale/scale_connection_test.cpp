// The scale's connection on real lines: a pseudo-terminal standing in for the serial cable and a
// loopback TCP socket for a serial-to-Ethernet converter; frames read as they arrive, a pulled
// cable noticed and the line taken up again once it is back, and parameters that cannot work
// shown as a status instead of a weight.

#include "scale/scale_connection.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace karvo;
using scale::ScaleConnection;
using Status = ScaleConnection::Status;

namespace {

// One end of a pseudo-terminal held by the test as the indicator; the device is reached through a
// link, as a USB adapter is through its udev name, so that a new line can take the old name.
class Pty {
public:
    explicit Pty(const QString& link) : m_link(link) { plug(); }
    ~Pty() { unplug(); }
    void plug()
    {
        EXPECT_EQ(openpty(&m_master, &m_slave, nullptr, nullptr, nullptr), 0);
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        QFile::remove(m_link);
        EXPECT_TRUE(QFile::link(QString::fromLocal8Bit(ttyname(m_slave)), m_link));
    }
    void unplug()
    {
        if (m_master >= 0) {
            ::close(m_master);
            ::close(m_slave);
        }
        m_master = m_slave = -1;
    }
    void send(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(m_master, bytes.constData(), size_t(bytes.size())), bytes.size());
    }

private:
    QString m_link;
    int m_master = -1;
    int m_slave = -1;
};

QByteArray ascii(double kg, bool stable = true)
{
    rules::ScaleReading r;
    r.weight = kg;
    r.stable = stable;
    return rules::AsciiFrameParser().encode(r);
}

// Sends a frame until the connection has read one of that weight (a line that was just opened
// may miss the first bytes).
template <typename Send>
bool readsWeight(ScaleConnection& c, double kg, Send send)
{
    return QTest::qWaitFor(
        [&] {
            send(ascii(kg));
            QTest::qWait(20);
            const auto r = c.current();
            return r && r->weight == kg;
        },
        5000);
}

ScaleConnection& fast(ScaleConnection& c)
{
    c.retryInterval = 100;
    c.staleAfter = 400;
    return c;
}

TEST(ScaleConnection, SerialLineReadsAndTakesTheCableBackAfterItIsPulled)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyBALANCA"));
    Pty pty(device);
    ScaleConnection c;
    fast(c).start({device, 9600, 2, QStringLiteral("ascii")});
    ASSERT_TRUE(readsWeight(c, 245.5, [&](const QByteArray& b) { pty.send(b); }));
    EXPECT_EQ(c.status(), Status::Reading);

    pty.unplug();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == Status::Disconnected; }, 5000));
    EXPECT_FALSE(c.current());
    EXPECT_EQ(c.statusText(), QStringLiteral("balança desconectada"));

    pty.plug();
    EXPECT_TRUE(readsWeight(c, 180.25, [&](const QByteArray& b) { pty.send(b); }));
}

TEST(ScaleConnection, TcpLineReadsAndReconnectsWhenTheConverterComesBack)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    ScaleConnection c;
    fast(c).start({QStringLiteral("tcp:127.0.0.1:%1").arg(port), 9600, 2, QStringLiteral("ascii")});
    ASSERT_TRUE(server.waitForNewConnection(5000));
    QTcpSocket* peer = server.nextPendingConnection();
    ASSERT_TRUE(readsWeight(c, 245.5, [&](const QByteArray& b) {
        peer->write(b);
        peer->flush();
    }));

    // The converter goes away altogether: the connection is refused until it listens again.
    peer->abort();
    server.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.status() == Status::Disconnected; }, 5000));
    EXPECT_FALSE(c.current());
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    peer = server.nextPendingConnection();
    EXPECT_TRUE(readsWeight(c, 180.25, [&](const QByteArray& b) {
        peer->write(b);
        peer->flush();
    }));
}

TEST(ScaleConnection, AFloodWithoutFrameEndsIsShownAsInvalidAndNeverAsAWeight)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyBALANCA"));
    Pty pty(device);
    ScaleConnection c;
    fast(c).start({device, 9600, 2, QStringLiteral("ascii")});
    QSignalSpy readings(&c, &ScaleConnection::readingArrived);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            pty.send(QByteArray(256, '7'));
            QTest::qWait(20);
            return c.status() == Status::Garbled;
        },
        5000));
    EXPECT_EQ(c.statusText(), QStringLiteral("leitura inválida da balança"));
    EXPECT_EQ(readings.count(), 0);
    EXPECT_FALSE(c.current());
}

struct BadCase {
    const char* name;
    QString port;
    int speed;
    QString format;
    Status status;
    QString text;
};

TEST(ScaleConnection, ParametersThatCannotWorkShowWhyAndReadNothing)
{
    const BadCase cases[] = {
        {"no scale", QStringLiteral("/dev/ttyUSB0"), 9600, QString(), Status::NoScale, QStringLiteral("sem balança")},
        {"unknown format", QStringLiteral("/dev/ttyUSB0"), 9600, QStringLiteral("modbus"), Status::Failed,
         QStringLiteral("formato de balança desconhecido: modbus")},
        {"refused speed", QStringLiteral("/dev/ttyUSB0"), 12345, QStringLiteral("ascii"), Status::Failed,
         QStringLiteral("velocidade 12345 recusada pela porta /dev/ttyUSB0")},
        {"missing port", QStringLiteral("/dev/ttyKARVO_NAO_EXISTE"), 9600, QStringLiteral("stx"), Status::Disconnected,
         QStringLiteral("porta /dev/ttyKARVO_NAO_EXISTE não encontrada")},
        {"bad tcp port", QStringLiteral("tcp:127.0.0.1"), 9600, QStringLiteral("ascii"), Status::Failed,
         QStringLiteral("porta da balança inválida: tcp:127.0.0.1 (use tcp:HOST:PORTA)")},
    };
    for (const BadCase& b : cases) {
        ScaleConnection c;
        fast(c).start({b.port, b.speed, 2, b.format});
        QTest::qWait(50);
        EXPECT_EQ(c.status(), b.status) << b.name;
        EXPECT_EQ(c.statusText(), b.text) << b.name;
        EXPECT_FALSE(c.current()) << b.name;
    }
}

TEST(ScaleConnection, APortHeldByAnotherProgramIsShownAsBusy)
{
    QTemporaryDir dir;
    const QString device = dir.filePath(QStringLiteral("ttyBALANCA"));
    Pty pty(device);
    ScaleConnection first;
    fast(first).start({device, 9600, 2, QStringLiteral("ascii")});
    ASSERT_TRUE(readsWeight(first, 245.5, [&](const QByteArray& b) { pty.send(b); }));
    ScaleConnection second;
    fast(second).start({device, 9600, 2, QStringLiteral("ascii")});
    EXPECT_EQ(second.status(), Status::Disconnected);
    EXPECT_EQ(second.statusText(), QStringLiteral("porta %1 ocupada ou sem permissão").arg(device));
}

} // namespace
