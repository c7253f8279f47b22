// The indicators' frames: what each parser reads out of a byte stream, in whatever slices the
// port hands it over, and what it refuses to call a weight.

#include "rules/scale_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace karvo::rules;

namespace {

// The frame's bytes are not listed here, because the test checks them against the stream itself.
struct Expect {
    double weight;
    bool stable;
    bool net;
    bool overload;
};

struct FrameCase {
    const char* name;
    std::string format;
    std::vector<QByteArray> reads; // the stream, as separate reads of the port
    std::vector<Expect> readings;
};

// Builds the frame with the parser's own encoder at two decimals. The cases using it therefore
// show that feed reads what encode writes; they do not check the layout against independently
// written bytes.
QByteArray stx(double weight, bool stable, bool net = false, bool overload = false)
{
    ScaleReading r;
    r.weight = weight;
    r.stable = stable;
    r.net = net;
    r.overload = overload;
    return StxFrameParser(2).encode(r);
}

// Flips one bit of byte 17, so the result always differs from the original. It needs a frame of at
// least 18 bytes and works on its own copy, which leaves kStx245 intact for the other cases.
QByteArray badChecksum(QByteArray f)
{
    f[17] = char(f[17] ^ 0x01);
    return f;
}

const QByteArray kStx245 = stx(245.50, true);

// An empty list of readings means that the stream must yield nothing. The ASCII garbage case
// breaks one thing per line: stray bytes, a wrong unit, an unknown status, a letter among the
// digits and a missing sign.
std::vector<FrameCase> cases()
{
    // The STX cases also test finding the next frame again. Stray 0x02 bytes right before a good
    // frame must not be taken for its start, and after ten bytes of a cut 245.50 frame the
    // complete 100 kg frame behind them must still be read, without mixing the two.
    return {
        {"AsciiStableGross", "ascii", {"ST,GS,+0245.50kg\r\n"}, {{245.50, true, false, false}}},
        {"AsciiUnstableNet", "ascii", {"US,NT,+0012.30kg\r\n"}, {{12.30, false, true, false}}},
        {"AsciiNegative", "ascii", {"ST,GS,-0003.20kg\n"}, {{-3.20, true, false, false}}},
        {"AsciiOverload", "ascii", {"OL,GS,+------kg\r\n"}, {{0, false, false, true}}},
        {"AsciiGarbageAndWrongUnitSkipped",
         "ascii",
         {"\x01\xff#!\r\nST,GS,+0245.50lb\r\nXX,GS,+1.00kg\r\nST,GS,+02A5.50kg\r\nST,GS,0245.50kg\r\n"},
         {}},
        {"AsciiLineCutAtConnectionIsSkipped",
         "ascii",
         {"45.50kg\r\nST,GS,+0100.00kg\r\n"},
         {{100, true, false, false}}},
        {"AsciiSplitAcrossReads", "ascii", {"ST,G", "S,+0245", ".50kg\r", "\n"}, {{245.50, true, false, false}}},
        {"AsciiTwoFramesInOneRead",
         "ascii",
         {"US,GS,+0240.00kg\r\nST,GS,+0245.50kg\r\n"},
         {{240, false, false, false}, {245.50, true, false, false}}},
        {"AsciiNoEndNoReading", "ascii", {"ST,GS,+0245.50kg"}, {}},
        {"StxStable", "stx", {kStx245}, {{245.50, true, false, false}}},
        {"StxMotion", "stx", {stx(180.25, false)}, {{180.25, false, false, false}}},
        {"StxNegativeNet", "stx", {stx(-4.10, true, true)}, {{-4.10, true, true, false}}},
        {"StxOverload", "stx", {stx(0, true, false, true)}, {{0, true, false, true}}},
        {"StxWrongChecksumSkipped", "stx", {badChecksum(kStx245) + stx(100, true)}, {{100, true, false, false}}},
        {"StxBytesBetweenFramesSkipped",
         "stx",
         {"zz\r\n" + kStx245 + "\x7f\x02\x02" + stx(100, true)},
         {{245.50, true, false, false}, {100, true, false, false}}},
        {"StxSplitAcrossReads",
         "stx",
         {kStx245.left(3), kStx245.mid(3, 10), kStx245.mid(13)},
         {{245.50, true, false, false}}},
        {"StxTwoFramesInOneRead",
         "stx",
         {stx(240, false) + kStx245},
         {{240, false, false, false}, {245.50, true, false, false}}},
        {"StxCutFrameNeverAWeight", "stx", {kStx245.left(10) + stx(100, true)}, {{100, true, false, false}}},
    };
}

class FrameParserTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameParserTest, ReadsGoodFramesAndSkipsTheRest)
{
    const FrameCase& c = GetParam();
    auto parser = makeFrameParser(QString::fromStdString(c.format), 2);
    // Fatal, as a null parser would be dereferenced in the loop below.
    ASSERT_TRUE(parser);
    std::vector<ScaleReading> got;
    QByteArray all;
    for (const QByteArray& r : c.reads) {
        all += r;
        // The same parser takes all the reads, so a frame cut between two of them is completed
        // from what it kept of the earlier one.
        for (ScaleReading& x : parser->feed(r))
            got.push_back(x);
    }
    // Checked before the loop, which indexes both lists by the same position.
    ASSERT_EQ(got.size(), c.readings.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].weight, c.readings[i].weight) << i;
        EXPECT_EQ(got[i].stable, c.readings[i].stable) << i;
        EXPECT_EQ(got[i].net, c.readings[i].net) << i;
        EXPECT_EQ(got[i].overload, c.readings[i].overload) << i;
        // The frame kept for the record is the good frame itself, found in the stream.
        EXPECT_TRUE(all.contains(got[i].frame)) << frameText(got[i].frame).toStdString();
        // Fed to the parser that has already read the stream, so whatever it still holds must
        // neither spoil the kept frame nor add a second reading.
        EXPECT_EQ(parser->feed(got[i].frame).size(), 1u) << "the kept frame reads again";
    }
}

// The case name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores and no duplicates; new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Frames, FrameParserTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FrameCase>& i) { return std::string(i.param.name); });

TEST(FrameParser, AFloodWithoutFrameEndsStaysBoundedAndAGoodFrameStillReads)
{
    // Goes through the list of formats, so a format added to it is tested here as well.
    for (const QString& format : scaleFormats()) {
        auto parser = makeFrameParser(format, 2);
        ScaleReading r;
        r.weight = 245.5;
        r.stable = true;
        const QByteArray good = parser->encode(r);
        // 2000 reads of 64 bytes are 128000 bytes without a line end or an STX byte, so nothing in
        // them ever completes a frame.
        for (int i = 0; i < 2000; ++i)
            EXPECT_TRUE(parser->feed(QByteArray(64, 'A')).empty());
        EXPECT_LE(parser->buffered(), FrameParser::kMaxBuffer);
        // The good frame after the flood is read at once, and only the frame itself is kept for
        // the record (a buffer without bound would still hold the whole flood before it).
        const auto after = parser->feed(good);
        // The flood has no line end of its own, so in ASCII the good frame arrives on the same
        // line as the bytes before it and still has to be found.
        ASSERT_EQ(after.size(), 1u) << format.toStdString();
        EXPECT_DOUBLE_EQ(after[0].weight, 245.5);
        // In ASCII the last byte of the encoded line is not part of the kept frame; in the other
        // formats the whole encoding is.
        EXPECT_EQ(after[0].frame, good.left(good.size() - (format == QLatin1String("ascii") ? 1 : 0)));
    }
}

TEST(FrameParser, UnknownFormatHasNoParserAndDecimalsComeFromTheParameters)
{
    EXPECT_FALSE(makeFrameParser(QStringLiteral("modbus"), 2));
    // Blanks around the name and upper case are accepted.
    EXPECT_TRUE(makeFrameParser(QStringLiteral(" STX "), 2));
    ScaleReading r;
    r.weight = 245.5;
    r.stable = true;
    const QByteArray oneDecimal = StxFrameParser(1).encode(r);
    // The weight travels as six digits without a decimal point: 245.5 at one decimal is 2455,
    // padded to 002455.
    EXPECT_EQ(oneDecimal.mid(4, 6), QByteArray("002455"));
    // The same digits read at three decimals give 2455 / 1000 = 2.455. Nothing in the frame
    // reveals the mismatch, so the configured decimals have to agree with the indicator's.
    const auto read = StxFrameParser(3).feed(oneDecimal);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_DOUBLE_EQ(read[0].weight, 2.455);
}

} // namespace

// ---- what the capture key takes ----

#include "rules/captura_peso.h"

namespace {

struct CapturaCase {
    const char* name;
    // Empty when the scale has given no reading at all, which is different from a reading of 0 kg.
    std::optional<ScaleReading> leitura;
    bool prazoEsgotado;
    AvaliacaoCaptura::Resultado resultado;
    // The beginning of the expected message; it is used only for refusals.
    const char* mensagem;
};

ScaleReading leitura(double kg, bool stable, bool overload = false)
{
    ScaleReading r;
    r.weight = kg;
    r.stable = stable;
    r.overload = overload;
    return r;
}

TEST(CapturaPeso, OnlyASettledWeightAboveZeroWithinRangeIsTaken)
{
    using R = AvaliacaoCaptura;
    // An overload comes with a weight of 0 and must still be reported as overload, not as an empty
    // scale, so it has to be judged before the weight. It is also refused while swinging and with
    // time left, since waiting is only for a weight that may yet settle.
    const CapturaCase cases[] = {
        {"stable", leitura(245.5, true), false, R::Aceita, ""},
        {"swinging, still time", leitura(245.5, false), false, R::Aguardar, ""},
        {"swinging, time out", leitura(245.5, false), true, R::Recusada, "O peso não estabilizou em 3 segundos"},
        {"zero", leitura(0, true), false, R::Recusada, "Balança sem peso"},
        {"negative", leitura(-2, true), false, R::Recusada, "Peso negativo"},
        {"overload", leitura(0, true, true), false, R::Recusada, "Balança em sobrecarga"},
        {"overload while swinging", leitura(0, false, true), false, R::Recusada, "Balança em sobrecarga"},
        {"no reading", std::nullopt, false, R::Recusada, "Sem leitura da balança"},
    };
    for (const CapturaCase& c : cases) {
        const AvaliacaoCaptura a = avaliarCaptura(c.leitura, c.prazoEsgotado);
        EXPECT_EQ(a.resultado, c.resultado) << c.name;
        if (c.resultado == R::Recusada) {
            // Only the start is compared, because the message goes on to say that nothing was
            // recorded, which is checked separately.
            EXPECT_TRUE(a.mensagem.startsWith(QString::fromUtf8(c.mensagem)))
                << c.name << ": " << a.mensagem.toStdString();
            EXPECT_TRUE(a.mensagem.contains(QStringLiteral("nada foi gravado"))) << c.name;
        } else {
            // Accepting and waiting carry no text, so a message always means a refusal.
            EXPECT_TRUE(a.mensagem.isEmpty()) << c.name;
        }
    }
}

} // namespace
