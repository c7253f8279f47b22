/*
 * Keeps one scale port open and turns its bytes into readings and a status, driven by event-loop
 * callbacks. start() checks the settings and calls open(), which makes either a serial port or a
 * TCP socket; readyRead then leads to readAvailable(), which feeds the parser. A broken port goes
 * through lost(), which arms m_retry to call open() again, while m_watch ages the status from the
 * two elapsed timers. m_parser doubles as the running flag: after stop() it is null, and open(),
 * lost() and readAvailable() return early.
 */
#include "scale/scale_connection.h"

#include <QSerialPort>
#include <QTcpSocket>

namespace karvo::scale {

namespace {

// Only marked for extraction here; the context must stay that of ScaleConnection, because its tr()
// looks the texts up at run time.
const char* const kSemBalanca = QT_TRANSLATE_NOOP("karvo::scale::ScaleConnection", "sem balança");
const char* const kDesconectada = QT_TRANSLATE_NOOP("karvo::scale::ScaleConnection", "balança desconectada");
const char* const kLeituraInvalida = QT_TRANSLATE_NOOP("karvo::scale::ScaleConnection", "leitura inválida da balança");
const char* const kRecusada = QT_TRANSLATE_NOOP("karvo::scale::ScaleConnection", "velocidade %1 recusada pela porta %2");

} // namespace

QString textoSemBalanca()
{
    return ScaleConnection::tr(kSemBalanca);
}

QString textoDesconectada()
{
    return ScaleConnection::tr(kDesconectada);
}

QString ScaleConnection::statusText() const
{
    if (!m_statusText.source)
        return {};
    const QString t = tr(m_statusText.source);
    const QStringList& v = m_statusText.values;
    // Two values go into a single arg() call, so a percent marker inside the first value is not
    // taken for the place of the second.
    switch (v.size()) {
    case 0:
        return t;
    case 1:
        return t.arg(v[0]);
    default:
        return t.arg(v[0], v[1]);
    }
}

ScaleConnection::ScaleConnection(QObject* parent) : QObject(parent)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { open(); });
    connect(&m_watch, &QTimer::timeout, this, [this] { checkFreshness(); });
    m_statusText = {kSemBalanca, {}};
}

ScaleConnection::~ScaleConnection()
{
    // The device is a child of this object and is deleted with it; stop() disconnects it first, so
    // no callback reaches members already destroyed.
    stop();
}

bool ScaleConnection::speedAccepted(int speed)
{
    for (int s : {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        if (s == speed)
            return true;
    return false;
}

void ScaleConnection::start(const ScaleSettings& settings)
{
    // A second start() replaces the first, and the early returns below then leave no timer or
    // device of the old settings running.
    stop();
    m_settings = settings;
    if (settings.format.trimmed().isEmpty()) {
        setStatus(Status::NoScale, {kSemBalanca, {}});
        return;
    }
    m_parser = rules::makeFrameParser(settings.format, settings.decimals);
    if (!m_parser) {
        setStatus(Status::Failed,
                  {QT_TR_NOOP("formato de balança desconhecido: %1"), {settings.format.trimmed()}});
        return;
    }
    if (settings.port.trimmed().isEmpty()) {
        setStatus(Status::Failed, {QT_TR_NOOP("porta da balança não informada"), {}});
        return;
    }
    const bool tcp = settings.port.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive);
    if (!tcp && !speedAccepted(settings.speed)) {
        setStatus(Status::Failed, {kRecusada, {QString::number(settings.speed), settings.port}});
        return;
    }
    // A successful open sets no status of its own, so this text stands until bytes arrive.
    // checkFreshness() also needs Disconnected as its starting point to reach Garbled.
    setStatus(Status::Disconnected, {kDesconectada, {}});
    m_watch.start(250);
    open();
}

void ScaleConnection::stop()
{
    // The status and its text stay as they were; current() is empty all the same, because m_last
    // is cleared.
    m_retry.stop();
    m_watch.stop();
    closeDevice();
    m_parser.reset();
    m_last.reset();
}

std::optional<rules::ScaleReading> ScaleConnection::current() const
{
    if (m_status != Status::Reading)
        return std::nullopt;
    return m_last;
}

void ScaleConnection::open()
{
    closeDevice();
    if (!m_parser)
        return;
    // Half a frame from the previous connection must not join the first bytes of the new one, nor
    // may its timers count as fresh.
    m_parser->reset();
    m_lastGood.invalidate();
    m_lastBytes.invalidate();
    const QString port = m_settings.port.trimmed();
    if (port.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive)) {
        // The last colon parts host from port: in "tcp:balanca:4001" it is at 11, so the port is
        // 4001 and the host is the 7 characters from position 4. "tcp:4001" has its last colon at
        // 3 and is refused.
        const int colon = port.lastIndexOf(QChar(u':'));
        bool ok = false;
        const uint number = port.mid(colon + 1).toUInt(&ok);
        const QString host = port.mid(4, colon - 4);
        if (colon <= 4 || !ok || number == 0 || number > 65535 || host.isEmpty()) {
            setStatus(Status::Failed, {QT_TR_NOOP("porta da balança inválida: %1 (use tcp:HOST:PORTA)"), {port}});
            return;
        }
        openTcp(host, quint16(number));
    } else {
        openSerial();
    }
}

void ScaleConnection::openSerial()
{
    m_serial = new QSerialPort(this);
    m_serial->setPortName(m_settings.port.trimmed());
    // Opening a serial device does not wait on the line; what it returns is known at once.
    if (!m_serial->open(QIODevice::ReadOnly)) {
        const auto error = m_serial->error();
        const char* text = nullptr;
        if (error == QSerialPort::DeviceNotFoundError)
            text = QT_TR_NOOP("porta %1 não encontrada");
        else if (error == QSerialPort::PermissionError)
            text = QT_TR_NOOP("porta %1 ocupada ou sem permissão");
        else
            text = QT_TR_NOOP("porta %1 não abre");
        lost({text, {m_settings.port.trimmed()}});
        return;
    }
    // Refused line settings end in Failed with no retry, unlike a port that does not open, which
    // goes through lost() and is tried again.
    if (!m_serial->setBaudRate(m_settings.speed) || !m_serial->setDataBits(QSerialPort::Data8)
        || !m_serial->setParity(QSerialPort::NoParity) || !m_serial->setStopBits(QSerialPort::OneStop)) {
        const StatusText text{kRecusada, {QString::number(m_settings.speed), m_settings.port.trimmed()}};
        closeDevice();
        setStatus(Status::Failed, text);
        m_watch.stop();
        return;
    }
    connect(m_serial, &QSerialPort::readyRead, this, [this] { readAvailable(); });
    // Connected after the open, so a failed open is handled once, by its return value. The call is
    // queued because lost() discards the port, which should not happen inside the port's own
    // signal.
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The adapter was pulled, or the other end of the line went away.
        if (e == QSerialPort::ResourceError || e == QSerialPort::ReadError)
            QMetaObject::invokeMethod(
                this, [this] { lost({kDesconectada, {}}); }, Qt::QueuedConnection);
    });
}

void ScaleConnection::openTcp(const QString& host, quint16 port)
{
    m_tcp = new QTcpSocket(this);
    // Connected before connectToHost(), which returns at once; a refused connection is reported
    // later through errorOccurred.
    connect(m_tcp, &QTcpSocket::readyRead, this, [this] { readAvailable(); });
    connect(m_tcp, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        QMetaObject::invokeMethod(
            this, [this] { lost({kDesconectada, {}}); }, Qt::QueuedConnection);
    });
    m_tcp->connectToHost(host, port, QIODevice::ReadOnly);
}

void ScaleConnection::closeDevice()
{
    if (m_serial) {
        // Disconnected before closing, so closing cannot call back into lost(). deleteLater()
        // keeps the object alive when this runs inside one of its signals.
        m_serial->disconnect(this);
        m_serial->close();
        m_serial->deleteLater();
        m_serial = nullptr;
    }
    if (m_tcp) {
        m_tcp->disconnect(this);
        m_tcp->abort();
        m_tcp->deleteLater();
        m_tcp = nullptr;
    }
}

void ScaleConnection::lost(const StatusText& text)
{
    // A queued call may arrive after stop(); without this check it would start the retries again.
    if (!m_parser)
        return;
    closeDevice();
    m_last.reset();
    setStatus(Status::Disconnected, text);
    m_retry.start(retryInterval);
}

void ScaleConnection::readAvailable()
{
    QIODevice* device = m_serial ? static_cast<QIODevice*>(m_serial) : static_cast<QIODevice*>(m_tcp);
    if (!device || !m_parser)
        return;
    const QByteArray bytes = device->readAll();
    if (bytes.isEmpty())
        return;
    m_lastBytes.start();
    // One chunk may complete no frame or several. m_last and the status are set before the signal,
    // so a slot that asks current() gets this same reading.
    for (rules::ScaleReading& r : m_parser->feed(bytes)) {
        m_last = std::move(r);
        m_lastGood.start();
        setStatus(Status::Reading, {});
        emit readingArrived(*m_last);
    }
}

void ScaleConnection::checkFreshness()
{
    const bool good = m_lastGood.isValid() && m_lastGood.elapsed() <= staleAfter;
    const bool bytes = m_lastBytes.isValid() && m_lastBytes.elapsed() <= staleAfter;
    const StatusText garbled{kLeituraInvalida, {}};
    const StatusText gone{kDesconectada, {}};
    if (m_status == Status::Reading && !good) {
        m_last.reset();
        // With staleAfter at 1500, a good frame 1600 ms old and bytes 100 ms old give Garbled;
        // bytes as old as the frame give Disconnected.
        setStatus(bytes ? Status::Garbled : Status::Disconnected, bytes ? garbled : gone);
    } else if (m_status == Status::Disconnected && (m_serial || m_tcp) && bytes && !good) {
        setStatus(Status::Garbled, garbled);
    } else if (m_status == Status::Garbled && !bytes) {
        setStatus(Status::Disconnected, gone);
    }
}

void ScaleConnection::setStatus(Status s, const StatusText& text)
{
    // The text counts too: a port that goes from missing to busy stays Disconnected but is still
    // announced, while repeated identical retries are silent.
    if (s == m_status && text == m_statusText)
        return;
    m_status = s;
    m_statusText = text;
    emit statusChanged();
}

} // namespace karvo::scale
