/*
 * Turns the byte stream of a weighing indicator into readings, and builds the same frames in the
 * other direction. feed adds the new bytes to a buffer and calls take until it answers that it
 * needs more; take only inspects, while feed does the removing, so that buffer is all that passes
 * from one call to the next. The ASCII parser cuts at line ends and matches text, whereas the STX
 * parser checks a fixed 18-byte layout. makeFrameParser chooses between them by name.
 */
#include "rules/scale_frames.h"

#include <QRegularExpression>

#include <cmath>

namespace karvo::rules {

namespace {
constexpr char kStx = 0x02;
constexpr char kCr = 0x0d;
constexpr char kLf = 0x0a;
} // namespace

std::vector<ScaleReading> FrameParser::feed(const QByteArray& bytes)
{
    std::vector<ScaleReading> readings;
    m_buffer.append(bytes);
    for (;;) {
        std::optional<ScaleReading> r;
        // A positive count without a reading is normal and means bytes to discard. Each such pass
        // shortens the buffer, so the loop ends.
        const int n = take(m_buffer, r);
        if (n <= 0)
            break;
        if (r) {
            // The ASCII parser sets the frame itself, to leave out noise ahead of it. Otherwise it
            // is all n bytes, copied before they are removed below.
            if (r->frame.isEmpty())
                r->frame = m_buffer.left(n);
            readings.push_back(std::move(*r));
        }
        m_buffer.remove(0, n);
    }
    // Bytes without any frame end: keep only a tail that may still hold the start of a good frame.
    if (m_buffer.size() > kMaxBuffer)
        m_buffer = m_buffer.right(32);
    return readings;
}

void FrameParser::reset()
{
    m_buffer.clear();
}

// ---- ASCII lines ----

int AsciiFrameParser::take(const QByteArray& buffer, std::optional<ScaleReading>& out) const
{
    int end = -1;
    for (int i = 0; i < buffer.size(); ++i)
        if (buffer[i] == kCr || buffer[i] == kLf) {
            end = i;
            break;
        }
    if (end < 0)
        return 0;
    // The frame is the end of the line: whatever came before it on the line (noise, or the tail
    // of a flood that never ended a line) is not part of it.
    const QByteArray line = buffer.left(end);
    // Anchored only at the end, so "xxST,GS,+0245.50kg" still reads as 245.5.
    static const QRegularExpression weighing(QStringLiteral("(ST|US),(GS|NT),([+-])(\\d{1,7}(?:\\.\\d{1,4})?)kg$"));
    static const QRegularExpression overload(QStringLiteral("OL,(GS|NT),.{0,12}$"));
    const QString text = QString::fromLatin1(line);
    if (const auto m = weighing.match(text); m.hasMatch()) {
        ScaleReading r;
        r.stable = m.captured(1) == QLatin1String("ST");
        r.net = m.captured(2) == QLatin1String("NT");
        r.weight = m.captured(4).toDouble() * (m.captured(3) == QLatin1String("-") ? -1 : 1);
        // Latin-1 turns each byte into one character, so a match position in the text is also
        // valid in the bytes.
        r.frame = line.mid(m.capturedStart(0)) + buffer[end];
        out = r;
    } else if (const auto o = overload.match(text); o.hasMatch()) {
        ScaleReading r;
        r.overload = true;
        r.net = o.captured(1) == QLatin1String("NT");
        r.frame = line.mid(o.capturedStart(0)) + buffer[end];
        out = r;
    }
    // The line is consumed whether or not it matched. After CR LF, the LF is left as an empty line
    // and dropped on the next pass.
    return end + 1;
}

QByteArray AsciiFrameParser::encode(const ScaleReading& r) const
{
    const QByteArray kind = r.net ? "NT" : "GS";
    if (r.overload)
        return "OL," + kind + ",+------kg\r\n";
    // The sign is written apart from the absolute value so that the zeros fall after it: -45.5
    // becomes "-0045.50".
    return QByteArray(r.stable ? "ST," : "US,") + kind + (r.weight < 0 ? ",-" : ",+")
        + QByteArray::number(std::fabs(r.weight), 'f', 2).rightJustified(7, '0') + "kg\r\n";
}

// ---- STX fixed frames ----

char StxFrameParser::checksum(const QByteArray& frameWithoutChecksum)
{
    unsigned sum = 0;
    for (char c : frameWithoutChecksum)
        sum += static_cast<unsigned char>(c);
    // Brings the low seven bits of the total to zero: a sum of 0x12 gives 0x6e. The outer mask
    // turns 0x80 into 0 when the sum is already a multiple of 128.
    return static_cast<char>((0x80 - (sum & 0x7f)) & 0x7f);
}

int StxFrameParser::take(const QByteArray& buffer, std::optional<ScaleReading>& out) const
{
    if (buffer.isEmpty())
        return 0;
    if (buffer[0] != kStx) {
        const int next = buffer.indexOf(kStx);
        return next < 0 ? int(buffer.size()) : next; // noise up to the next frame start
    }
    if (buffer.size() < kFrameSize)
        return 0;
    const QByteArray f = buffer.left(kFrameSize);
    bool good = f[16] == kCr && checksum(f.left(kFrameSize - 1)) == f[17];
    for (int i = 1; good && i <= 3; ++i)
        good = (f[i] & 0x60) == 0x20;
    // Weight and tare digits are both checked, though only the weight is read afterwards.
    for (int i = 4; good && i < 16; ++i)
        good = f[i] >= '0' && f[i] <= '9';
    if (!good)
        return 1; // a false start: look for the next STX after it
    const char b = f[2];
    ScaleReading r;
    r.net = b & Net;
    r.overload = b & Overload;
    r.stable = !(b & Motion);
    // With two decimals, the digits 024550 give 245.5, or -245.5 when the Negative bit is set.
    r.weight = f.mid(4, 6).toDouble() / std::pow(10.0, m_decimals) * ((b & Negative) ? -1 : 1);
    out = r;
    return kFrameSize;
}

QByteArray StxFrameParser::encode(const ScaleReading& r) const
{
    char b = 0x20;
    if (r.net)
        b |= Net;
    if (r.weight < 0)
        b |= Negative;
    if (r.overload)
        b |= Overload;
    if (!r.stable)
        b |= Motion;
    // Rounded rather than cut, because a decimal weight times a power of ten may fall just under
    // the whole number.
    const auto digits = static_cast<qint64>(std::llround(std::fabs(r.weight) * std::pow(10.0, m_decimals)));
    QByteArray f;
    f += kStx;
    f += char(0x20 | (m_decimals & 0x07));
    f += b;
    f += char(0x20);
    f += QByteArray::number(digits % 1000000).rightJustified(6, '0');
    f += QByteArray("000000");
    f += kCr;
    // Must be the last byte added, as it covers everything before it, STX and CR included.
    f += checksum(f);
    return f;
}

QStringList scaleFormats()
{
    return {QStringLiteral("ascii"), QStringLiteral("stx")};
}

// The decimals matter only to the STX format; ASCII lines carry their own point. Callers must test
// for null.
std::unique_ptr<FrameParser> makeFrameParser(const QString& format, int decimals)
{
    const QString f = format.trimmed().toLower();
    if (f == QLatin1String("ascii"))
        return std::make_unique<AsciiFrameParser>();
    if (f == QLatin1String("stx"))
        return std::make_unique<StxFrameParser>(decimals);
    return nullptr;
}

QString frameText(const QByteArray& frame)
{
    QString s;
    for (char c : frame) {
        // Unsigned, so that byte 0xff is seen as 255 and written as \xff rather than as a negative
        // number.
        const auto u = static_cast<unsigned char>(c);
        if (u == 0x02)
            s += QStringLiteral("<STX>");
        else if (u == 0x0d)
            s += QStringLiteral("<CR>");
        else if (u == 0x0a)
            s += QStringLiteral("<LF>");
        else if (u < 0x20 || u > 0x7e)
            s += QStringLiteral("\\x%1").arg(u, 2, 16, QChar(u'0'));
        else
            s += QChar(u);
    }
    return s;
}

} // namespace karvo::rules
