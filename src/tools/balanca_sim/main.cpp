// karvo_balanca_sim: a weighing indicator for trying the scale without one. It sends frames
// continuously on a loopback TCP port or a pseudo-terminal: a weight swings for a while after the
// carcass is hung, then settles. Each line on standard input is the next weight (or a fault).
//
//   karvo_balanca_sim --tcp PORT | --pty [--link PATH]  [--format ascii|stx] [--decimals N]
//                     [--weight KG] [--swing SECONDS] [--interval MS] [--fault garbage|disconnect]
//
// Standard input: a weight ("245,50" or "245.50") hangs a new carcass; "garbage" floods bytes
// without frame ends, "disconnect" pulls the cable for a moment, "ok" ends a fault.

#include "rules/scale_frames.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

using karvo::rules::FrameParser;
using karvo::rules::ScaleReading;

// Holds the simulated scale and its output line. main fills in the settings, hangs the first
// weight and calls listen(); from then on the timer drives send(), while command() changes the
// weight or fault between frames. Everything runs on the one event loop, so no locking is needed.
class Simulator : public QObject {
public:
    // Must be set before send() runs, which uses it without a check; main exits when the format
    // name is unknown.
    std::unique_ptr<FrameParser> format;
    double weight = 0;
    double swingSeconds = 2;
    // Time since the weight was hung; it decides whether a reading is still swinging.
    QElapsedTimer hungAt;
    bool garbage = false;
    // Zero asks the system for a free port. listen() then stores the port obtained, so a reconnect
    // comes back on the same one.
    quint16 tcpPort = 0;
    bool usePty = false;
    QString link;

    QTcpServer server;
    QList<QTcpSocket*> clients;
    // Both ends of the pseudo-terminal, or -1 while there is none, as before makePty() and during
    // a simulated disconnect.
    int master = -1;
    int slave = -1;
    QTimer tick;

    // Opens the chosen output and prints its address. The connection handler is attached here
    // once; the reopening after a disconnect calls server.listen() directly, so clients are not
    // registered twice.
    bool listen()
    {
        if (usePty)
            return makePty();
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting clients, so the queue is emptied until it
            // returns null.
            while (QTcpSocket* c = server.nextPendingConnection()) {
                clients << c;
                connect(c, &QTcpSocket::disconnected, this, [this, c] {
                    clients.removeAll(c);
                    c->deleteLater();
                });
            }
        });
        if (!server.listen(QHostAddress::LocalHost, tcpPort)) {
            std::fprintf(stderr, "karvo_balanca_sim: %s\n", qPrintable(server.errorString()));
            return false;
        }
        tcpPort = server.serverPort();
        std::printf("tcp:127.0.0.1:%u\n", unsigned(tcpPort));
        // Output to a pipe is buffered, so without the flush a program that started the simulator
        // could wait for the address.
        std::fflush(stdout);
        return true;
    }

    // Also runs again after a disconnect, when the system may give the new device another path.
    // The path is therefore printed each time, and the link is moved to it.
    bool makePty()
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            std::perror("karvo_balanca_sim: openpty");
            return false;
        }
        termios t{};
        tcgetattr(slave, &t);
        // Raw mode stops the terminal layer from echoing frames back, translating line ends or
        // holding bytes until a newline.
        cfmakeraw(&t);
        tcsetattr(slave, TCSANOW, &t);
        // Without non-blocking mode, a full buffer with no reader would stop write() and the whole
        // event loop with it.
        fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
        const QString path = QString::fromLocal8Bit(ttyname(slave));
        if (!link.isEmpty()) {
            // A stable name for the device, as a udev link gives a USB adapter.
            QFile::remove(link + QStringLiteral(".new"));
            QFile::link(path, link + QStringLiteral(".new"));
            std::rename(qPrintable(link + QStringLiteral(".new")), qPrintable(link));
        }
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        return true;
    }

    void disconnectForAMoment()
    {
        if (usePty) {
            ::close(master);
            ::close(slave);
            master = slave = -1;
            // The line stays down for one second; meanwhile master is -1 and send() drops its
            // frames.
            QTimer::singleShot(1000, this, [this] { makePty(); });
        } else {
            server.close();
            for (QTcpSocket* c : std::as_const(clients))
                c->abort();
            QTimer::singleShot(1000, this, [this] { server.listen(QHostAddress::LocalHost, tcpPort); });
        }
    }

    // Restarts the clock along with the weight, so each new weight swings again before it settles.
    void hang(double kg)
    {
        weight = kg;
        hungAt.start();
    }

    // Handles one input line; blank lines are ignored. A word that is not a command must be a
    // number, with comma or dot: "245,50" becomes 245.5. Other text is reported on stderr and
    // leaves the weight and fault state as they were.
    void command(const QByteArray& line)
    {
        const QByteArray c = line.trimmed();
        if (c.isEmpty())
            return;
        if (c == "garbage")
            garbage = true;
        else if (c == "ok")
            garbage = false;
        else if (c == "disconnect")
            disconnectForAMoment();
        else {
            bool ok = false;
            const double kg = QByteArray(c).replace(',', '.').toDouble(&ok);
            if (ok)
                hang(kg);
            else
                std::fprintf(stderr, "karvo_balanca_sim: not a weight: %s\n", c.constData());
        }
    }

    // Sends one frame per timer tick to the pseudo-terminal or to each connected client. The
    // garbage fault replaces the frame with 48 fixed bytes.
    void send()
    {
        QByteArray bytes;
        if (garbage) {
            bytes = QByteArray(48, 'A');
            bytes[7] = char(0x02);
        } else {
            ScaleReading r;
            const double elapsed = hungAt.elapsed() / 1000.0;
            // With a 2 second swing and 245.5 kg, the reading after 1 second is 245.5 + 3 *
            // sin(7), about 247.47 and unstable. From 2 seconds on it is exactly 245.5 and stable.
            // The swing stays within 3 kg either side.
            r.stable = elapsed >= swingSeconds;
            // The carcass swings: the reading wanders around its weight until it settles.
            r.weight = r.stable ? weight : weight + 3.0 * std::sin(elapsed * 7.0);
            bytes = format->encode(r);
        }
        if (usePty) {
            if (master >= 0 && ::write(master, bytes.constData(), size_t(bytes.size())) < 0) {
                // Nobody reads the line, or its buffer is full: the frame is lost, as on a wire.
            }
        } else {
            for (QTcpSocket* c : std::as_const(clients))
                c->write(bytes);
        }
    }
};

} // namespace

// Checks the options, opens the line, then starts the timer and the input reader. Bad options
// return 2 and a line that cannot be opened returns 1.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Weighing indicator simulator"));
    p.addHelpOption();
    p.addOption({QStringLiteral("tcp"), QStringLiteral("Serve on this loopback TCP port (0: any free port)."),
                 QStringLiteral("PORT")});
    p.addOption({QStringLiteral("pty"), QStringLiteral("Send on a new pseudo-terminal and print its path.")});
    p.addOption({QStringLiteral("link"), QStringLiteral("With --pty: keep this symbolic link on the current device."),
                 QStringLiteral("PATH")});
    p.addOption({QStringLiteral("format"), QStringLiteral("Frame format: ascii or stx."), QStringLiteral("FORMAT"),
                 QStringLiteral("ascii")});
    p.addOption({QStringLiteral("decimals"), QStringLiteral("Decimals of the stx weight digits."), QStringLiteral("N"),
                 QStringLiteral("2")});
    p.addOption(
        {QStringLiteral("weight"), QStringLiteral("First weight in kg."), QStringLiteral("KG"), QStringLiteral("0")});
    p.addOption({QStringLiteral("swing"), QStringLiteral("Seconds of unstable reading before it settles."),
                 QStringLiteral("SECONDS"), QStringLiteral("2")});
    p.addOption({QStringLiteral("interval"), QStringLiteral("Milliseconds between frames."), QStringLiteral("MS"),
                 QStringLiteral("100")});
    p.addOption({QStringLiteral("fault"), QStringLiteral("Start with a fault: garbage or disconnect."),
                 QStringLiteral("FAULT")});
    p.process(app);

    Simulator sim;
    sim.format
        = karvo::rules::makeFrameParser(p.value(QStringLiteral("format")), p.value(QStringLiteral("decimals")).toInt());
    if (!sim.format) {
        std::fprintf(stderr, "karvo_balanca_sim: unknown format (ascii or stx)\n");
        return 2;
    }
    // The two flags are equal when both or neither is given, and either case is refused.
    if (p.isSet(QStringLiteral("pty")) == p.isSet(QStringLiteral("tcp"))) {
        std::fprintf(stderr, "karvo_balanca_sim: give either --tcp PORT or --pty\n");
        return 2;
    }
    sim.usePty = p.isSet(QStringLiteral("pty"));
    sim.link = p.value(QStringLiteral("link"));
    sim.tcpPort = quint16(p.value(QStringLiteral("tcp")).toUInt());
    sim.swingSeconds = QString(p.value(QStringLiteral("swing"))).replace(QChar(u','), QChar(u'.')).toDouble();
    // Hung before the timer starts, so hungAt is already running when send() first reads it.
    sim.hang(QString(p.value(QStringLiteral("weight"))).replace(QChar(u','), QChar(u'.')).toDouble());
    if (!sim.listen())
        return 1;
    const QString fault = p.value(QStringLiteral("fault"));
    if (fault == QLatin1String("garbage"))
        sim.garbage = true;
    else if (fault == QLatin1String("disconnect"))
        QTimer::singleShot(0, &sim, [&sim] { sim.disconnectForAMoment(); });
    else if (!fault.isEmpty()) {
        std::fprintf(stderr, "karvo_balanca_sim: unknown fault (garbage or disconnect)\n");
        return 2;
    }

    QObject::connect(&sim.tick, &QTimer::timeout, &sim, [&sim] { sim.send(); });
    // The interval is at least 5 ms. Text that is not a number converts to 0 and so also gives 5.
    sim.tick.start(std::max(5, p.value(QStringLiteral("interval")).toInt()));

    // Standard input, read as it comes; its end leaves the indicator running until killed.
    QByteArray pending;
    QSocketNotifier in(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&in, &QSocketNotifier::activated, &sim, [&] {
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            // At end of input the descriptor stays readable, so an enabled notifier would fire
            // without pause.
            in.setEnabled(false);
            return;
        }
        pending.append(buf, int(n));
        // One read may bring several lines: each pass runs the first one and removes it together
        // with its newline.
        for (int nl; (nl = pending.indexOf('\n')) >= 0; pending.remove(0, nl + 1))
            sim.command(pending.left(nl));
    });
    return app.exec();
}
