#pragma once
// The workstation's scale as the screen sees it: the port named in its parameters (a serial
// device, or "tcp:HOST:PORT" for an indicator behind a serial-to-Ethernet converter) read as the
// bytes arrive, never waited on, the frames turned into readings by the format's parser, and a
// status the display can show. A port that goes away is tried again until it comes back.

#include "rules/scale_frames.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>

class QIODevice;
class QSerialPort;
class QTcpSocket;

namespace karvo::scale {

struct ScaleSettings {
    QString port;
    int speed = 9600;
    int decimals = 2;
    QString format; // empty: the workstation has no scale
};

class ScaleConnection : public QObject {
    Q_OBJECT
public:
    enum class Status {
        NoScale, // no scale in the parameters
        Disconnected, // the port is gone or says nothing
        Failed, // the parameters cannot work (unknown format, refused speed, no such port)
        Garbled, // bytes arrive, but no good frame among them
        Reading, // a fresh reading is at hand
    };
    explicit ScaleConnection(QObject* parent = nullptr);
    ~ScaleConnection() override;

    void start(const ScaleSettings& settings);
    void stop();
    Status status() const { return m_status; }
    // What the display says when there is no reading to show, in the active language.
    QString statusText() const;
    // The last reading, while it is fresh.
    std::optional<rules::ScaleReading> current() const;
    const ScaleSettings& settings() const { return m_settings; }

    // How long a port is left before it is tried again, and how long without a good frame makes
    // a reading stale (milliseconds).
    int retryInterval = 1000;
    int staleAfter = 1500;

    // The speeds a serial port is asked for; any other is refused before the port is opened.
    static bool speedAccepted(int speed);

signals:
    void readingArrived(const karvo::rules::ScaleReading& reading);
    void statusChanged();

private:
    void open();
    void openSerial();
    void openTcp(const QString& host, quint16 port);
    void closeDevice();
    // A status text is kept untranslated with its values, and put into words when it is read:
    // a display open across a language switch then speaks the new language.
    struct StatusText {
        const char* source = nullptr;
        QStringList values;
        bool operator==(const StatusText& o) const
        {
            return values == o.values && (source == o.source || (source && o.source && qstrcmp(source, o.source) == 0));
        }
    };
    void lost(const StatusText& text);
    void setStatus(Status s, const StatusText& text);
    void readAvailable();
    void checkFreshness();

    ScaleSettings m_settings;
    std::unique_ptr<rules::FrameParser> m_parser;
    QSerialPort* m_serial = nullptr;
    QTcpSocket* m_tcp = nullptr;
    QTimer m_retry;
    QTimer m_watch;
    Status m_status = Status::NoScale;
    StatusText m_statusText;
    std::optional<rules::ScaleReading> m_last;
    QElapsedTimer m_lastGood; // since the last good frame
    QElapsedTimer m_lastBytes; // since any byte
};

// Status texts shown by the display, in the active language.
QString textoSemBalanca();
QString textoDesconectada();

} // namespace karvo::scale
