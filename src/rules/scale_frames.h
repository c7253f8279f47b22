#pragma once
// Frames that weighing indicators send continuously, one parser per format behind one interface.
// A parser is fed the bytes as they come off the port, in any slicing, and hands back the readings
// of the complete, well-formed frames among them; anything else (noise, a frame cut at the start
// of the connection, a wrong checksum, bytes between frames) is skipped and never becomes a
// weight. Each parser also writes its own frames, for the simulator and the tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace karvo::rules {

struct ScaleReading {
    double weight = 0; // kg, with its sign
    bool stable = false;
    bool net = false; // net of the tare; gross otherwise
    bool overload = false; // the indicator is out of its range: the weight means nothing
    QByteArray frame; // the frame as received, for the capture record
};

class FrameParser {
public:
    // A device that never ends a frame cannot make the buffer grow past this.
    static constexpr int kMaxBuffer = 512;

    virtual ~FrameParser() = default;
    virtual QString format() const = 0;
    // Readings of the frames completed by these bytes, oldest first.
    std::vector<ScaleReading> feed(const QByteArray& bytes);
    void reset();
    // Bytes held waiting for a frame's end.
    int buffered() const { return int(m_buffer.size()); }
    // The frame this format sends for a reading (weight rounded to the decimals).
    virtual QByteArray encode(const ScaleReading& r) const = 0;

protected:
    // Looks at the start of the buffer: returns how many bytes to drop (a frame or noise) and
    // fills `out` when those bytes were a good frame; 0 means "wait for more".
    virtual int take(const QByteArray& buffer, std::optional<ScaleReading>& out) const = 0;

private:
    QByteArray m_buffer;
};

// "ST,GS,+0245.50kg" lines: ST stable, US unstable, OL overload; GS gross, NT net; ends in CR
// and/or LF.
class AsciiFrameParser : public FrameParser {
public:
    QString format() const override { return QStringLiteral("ascii"); }
    QByteArray encode(const ScaleReading& r) const override;

protected:
    int take(const QByteArray& buffer, std::optional<ScaleReading>& out) const override;
};

// Fixed frames: STX, three status bytes, six weight digits, six tare digits, CR, and a checksum
// byte (the sum of every byte from STX to the checksum is 0 in its low seven bits). Status byte B
// carries the bits below (each status byte has 0x20 set so it stays printable); the weight has
// the decimals of the workstation's scale parameters.
class StxFrameParser : public FrameParser {
public:
    enum StatusB : char { Net = 0x01, Negative = 0x02, Overload = 0x04, Motion = 0x08 };
    static constexpr int kFrameSize = 18;
    explicit StxFrameParser(int decimals) : m_decimals(decimals) {}
    QString format() const override { return QStringLiteral("stx"); }
    QByteArray encode(const ScaleReading& r) const override;
    static char checksum(const QByteArray& frameWithoutChecksum);

protected:
    int take(const QByteArray& buffer, std::optional<ScaleReading>& out) const override;

private:
    int m_decimals;
};

// The formats a workstation may name in its parameters.
QStringList scaleFormats();
// A parser for a format name (case and blanks ignored); null for an unknown one.
std::unique_ptr<FrameParser> makeFrameParser(const QString& format, int decimals);
// The frame as text for a record: control and non-ASCII bytes as <STX>, <CR>, <LF> or \xNN.
QString frameText(const QByteArray& frame);

} // namespace karvo::rules
