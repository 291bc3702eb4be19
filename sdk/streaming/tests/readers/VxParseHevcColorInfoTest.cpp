#include "VxParseHevcColorInfo.h"

#include "CTemporaryFolder.h"
#include "VxTestMedia.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class BitWriter {
public:
    void bits(std::uint32_t value, int n)
    {
        for (int i = n - 1; i >= 0; --i)
            m_bits.push_back((value >> i) & 1);
    }
    void flag(bool value) { bits(value ? 1 : 0, 1); }
    void ue(std::uint32_t value)
    {
        const std::uint64_t code = std::uint64_t { value } + 1;
        int length = 0;
        while ((code >> (length + 1)) != 0)
            ++length;
        bits(0, length);
        bits(static_cast<std::uint32_t>(code), length + 1);
    }
    std::size_t size() const { return m_bits.size(); }
    // Closes the RBSP with the stop bit and packs it.
    std::vector<std::uint8_t> finish()
    {
        flag(true);
        while (m_bits.size() % 8)
            flag(false);
        std::vector<std::uint8_t> bytes(m_bits.size() / 8);
        for (std::size_t i = 0; i < m_bits.size(); ++i)
            bytes[i / 8] |= static_cast<std::uint8_t>(m_bits[i] << (7 - i % 8));
        return bytes;
    }

private:
    std::vector<int> m_bits;
};

struct SpsShape {
    int maxSubLayersMinus1 = 0;
    bool vui = true;
    bool colourDescription = true;
    int primaries = 9, transfer = 16, matrix = 9;
    bool fullRange = false;
    std::uint32_t shortTermSets = 1;
    std::uint32_t width = 1920;
    bool overscan = false;
};

void writeProfileTierLevel(BitWriter& w, int maxSubLayersMinus1)
{
    w.bits(0x01600000, 32); // profile space, tier, Main profile, the first compatibility flags
    w.bits(0, 32);
    w.bits(0, 24);
    w.bits(93, 8); // level 3.1
    for (int i = 0; i < maxSubLayersMinus1; ++i)
        w.bits(0, 2);
    if (maxSubLayersMinus1 > 0)
        w.bits(0, 2 * (8 - maxSubLayersMinus1));
}

// The RBSP of an SPS after its NAL header; colourOffset gets the bit where the colour description
// starts.
std::vector<std::uint8_t> spsRbsp(const SpsShape& shape, std::size_t* colourOffset = nullptr)
{
    BitWriter w;
    w.bits(0, 4);
    w.bits(static_cast<std::uint32_t>(shape.maxSubLayersMinus1), 3);
    w.flag(true);
    writeProfileTierLevel(w, std::min(shape.maxSubLayersMinus1, 6));
    w.ue(0); // sps id
    w.ue(1); // 4:2:0
    w.ue(shape.width);
    w.ue(1080);
    w.flag(false); // conformance window
    w.ue(0);
    w.ue(0);
    w.ue(4); // log2_max_pic_order_cnt_lsb_minus4
    w.flag(true);
    for (int i = 0; i <= shape.maxSubLayersMinus1; ++i) {
        w.ue(4);
        w.ue(2);
        w.ue(0);
    }
    for (std::uint32_t value : { 0u, 3u, 0u, 3u, 1u, 1u })
        w.ue(value);
    w.flag(false); // scaling lists
    w.flag(true); // amp
    w.flag(true); // sao
    w.flag(false); // pcm
    w.ue(shape.shortTermSets);
    for (std::uint32_t set = 0; set < shape.shortTermSets; ++set) {
        if (set != 0)
            w.flag(false);
        w.ue(1);
        w.ue(0);
        w.ue(0);
        w.flag(true);
    }
    w.flag(false); // long-term pictures
    w.flag(true);
    w.flag(true);
    w.flag(shape.vui);
    if (shape.vui) {
        w.flag(false); // aspect ratio
        w.flag(shape.overscan);
        if (shape.overscan)
            w.flag(true);
        w.flag(true); // video signal type
        w.bits(5, 3);
        w.flag(shape.fullRange);
        w.flag(shape.colourDescription);
        if (colourOffset)
            *colourOffset = w.size();
        if (shape.colourDescription) {
            w.bits(static_cast<std::uint32_t>(shape.primaries), 8);
            w.bits(static_cast<std::uint32_t>(shape.transfer), 8);
            w.bits(static_cast<std::uint32_t>(shape.matrix), 8);
        }
        w.flag(false); // chroma location
    }
    return w.finish();
}

// NAL unit of the given type with emulation prevention applied to its RBSP.
std::vector<std::uint8_t> nalUnit(int type, const std::vector<std::uint8_t>& rbsp)
{
    std::vector<std::uint8_t> unit { static_cast<std::uint8_t>(type << 1), 1 };
    int zeros = 0;
    for (std::uint8_t byte : rbsp) {
        if (zeros >= 2 && byte <= 3) {
            unit.push_back(3);
            zeros = 0;
        }
        unit.push_back(byte);
        zeros = byte == 0 ? zeros + 1 : 0;
    }
    return unit;
}

std::vector<std::uint8_t> vpsRbsp()
{
    BitWriter w;
    w.bits(0, 4);
    w.flag(true);
    w.flag(true);
    w.bits(0, 6);
    w.bits(0, 3);
    w.flag(true);
    w.bits(0xFFFF, 16);
    writeProfileTierLevel(w, 0);
    w.flag(true);
    w.ue(4);
    w.ue(2);
    w.ue(0);
    w.bits(0, 6);
    w.ue(0);
    w.flag(true);
    w.bits(1001, 32);
    w.bits(60000, 32);
    return w.finish();
}

const std::vector<std::uint8_t> kVps = nalUnit(32, vpsRbsp());
const std::vector<std::uint8_t> kPps = nalUnit(34, { 0xC1, 0x72, 0xB4, 0x62, 0x40 });

std::vector<std::uint8_t> hvcC(const std::vector<std::vector<std::uint8_t>>& units)
{
    std::vector<std::uint8_t> record(22, 0);
    record[0] = 1;
    record.push_back(static_cast<std::uint8_t>(units.size()));
    for (const auto& unit : units) {
        record.push_back(static_cast<std::uint8_t>(0x80 | (unit[0] >> 1)));
        record.push_back(0);
        record.push_back(1);
        record.push_back(static_cast<std::uint8_t>(unit.size() >> 8));
        record.push_back(static_cast<std::uint8_t>(unit.size()));
        record.insert(record.end(), unit.begin(), unit.end());
    }
    return record;
}

std::vector<std::uint8_t> annexB(const std::vector<std::vector<std::uint8_t>>& units)
{
    std::vector<std::uint8_t> stream;
    for (const auto& unit : units) {
        stream.insert(stream.end(), { 0, 0, 0, 1 });
        stream.insert(stream.end(), unit.begin(), unit.end());
    }
    return stream;
}

std::vector<std::uint8_t> spsUnit(const SpsShape& shape)
{
    return nalUnit(33, spsRbsp(shape));
}

int parse(const std::vector<std::uint8_t>& bytes, SVxHevcColorInfo* out)
{
    return VxParseHevcColorInfo(bytes.data(), bytes.size(), out);
}

TEST(VxParseHevcColorInfoTest, TransferOfTheSpsColourDescription)
{
    const struct {
        int transfer;
        int hdrTransfer;
    } cases[] = { { 16, 1 }, { 18, 2 }, { 1, 0 } };
    for (const auto& c : cases) {
        SpsShape shape;
        shape.transfer = c.transfer;
        SVxHevcColorInfo info;
        ASSERT_EQ(parse(hvcC({ kVps, spsUnit(shape), kPps }), &info), 0) << c.transfer;
        EXPECT_EQ(info.hdrTransfer, c.hdrTransfer) << c.transfer;
        EXPECT_EQ(info.colorSpace, 2);
        EXPECT_EQ(info.isBt2020, 1);
        EXPECT_EQ(info.limitedRange, 1);
        EXPECT_EQ(info.hvcC, 1);
    }
}

TEST(VxParseHevcColorInfoTest, NoColourDescriptionLeavesEveryColourFieldZero)
{
    SpsShape noVui;
    noVui.vui = false;
    SpsShape noDescription;
    noDescription.colourDescription = false;
    for (const SpsShape& shape : { noVui, noDescription }) {
        SVxHevcColorInfo info;
        ASSERT_EQ(parse(hvcC({ spsUnit(shape) }), &info), 0);
        EXPECT_EQ(info.hdrTransfer, 0);
        EXPECT_EQ(info.colorSpace, 0);
        EXPECT_EQ(info.isBt2020, 0);
        EXPECT_EQ(info.limitedRange, 0);
    }
}

TEST(VxParseHevcColorInfoTest, RejectionsLeaveTheOutputUntouched)
{
    SpsShape eightSubLayers;
    eightSubLayers.maxSubLayersMinus1 = 7;
    SpsShape tooManySets;
    tooManySets.shortTermSets = 65;
    const std::vector<std::uint8_t> cases[] = {
        hvcC({ spsUnit(eightSubLayers) }),
        hvcC({ spsUnit(tooManySets) }),
        hvcC({ kVps, kPps }),
        { 0, 0, 1 },
        {},
    };
    for (const auto& bytes : cases) {
        SVxHevcColorInfo info;
        info.hdrTransfer = 7;
        EXPECT_EQ(parse(bytes, &info), -1);
        EXPECT_EQ(info.hdrTransfer, 7);
    }
    EXPECT_EQ(VxParseHevcColorInfo(nullptr, 40, nullptr), -1);
}

TEST(VxParseHevcColorInfoTest, AnnexBParsesLikeItsDecoderConfiguration)
{
    SpsShape shape;
    shape.transfer = 18;
    shape.fullRange = true;
    const auto units = std::vector<std::vector<std::uint8_t>> { kVps, spsUnit(shape), kPps };
    SVxHevcColorInfo fromRecord;
    SVxHevcColorInfo fromStream;
    ASSERT_EQ(parse(hvcC(units), &fromRecord), 0);
    ASSERT_EQ(parse(annexB(units), &fromStream), 0);
    EXPECT_EQ(fromStream.hdrTransfer, 2);
    EXPECT_EQ(fromStream.hdrTransfer, fromRecord.hdrTransfer);
    EXPECT_EQ(fromStream.colorSpace, fromRecord.colorSpace);
    EXPECT_EQ(fromStream.limitedRange, 0);
    EXPECT_EQ(fromStream.hvcC, 0);
}

TEST(VxParseHevcColorInfoTest, EmulationPreventionInsideTheVuiDoesNotShiftColours)
{
    SpsShape shape;
    shape.primaries = 0;
    shape.transfer = 0;
    shape.matrix = 1;
    // Widths whose codes differ in length, with and without one overscan bit, reach every bit
    // alignment; take the one that puts the colour description on a byte boundary.
    std::size_t colourOffset = 1;
    for (std::uint32_t width = 1; colourOffset % 8 != 0; width = width * 2 + 1) {
        for (bool overscan : { false, true }) {
            shape.width = width;
            shape.overscan = overscan;
            spsRbsp(shape, &colourOffset);
            if (colourOffset % 8 == 0)
                break;
        }
    }
    const std::vector<std::uint8_t> unit = spsUnit(shape);
    const std::uint8_t escaped[] = { 0, 0, 3, 1 };
    ASSERT_NE(std::search(unit.begin(), unit.end(), std::begin(escaped), std::end(escaped)), unit.end());

    SVxHevcParameterSets record;
    const std::vector<std::uint8_t> bytes = annexB({ unit });
    ASSERT_EQ(VxParseHevcParameterSets(bytes.data(), bytes.size(), VxHevcSps, &record), 0);
    EXPECT_TRUE(record.colourDescriptionFound);
    EXPECT_EQ(record.colourPrimaries, 0);
    EXPECT_EQ(record.transferCharacteristics, 0);
    EXPECT_EQ(record.matrixCoeffs, 1);
}

TEST(VxParseHevcColorInfoTest, ParameterSetsAreLocatedInTheInput)
{
    const std::vector<std::uint8_t> sps = spsUnit(SpsShape {});
    const std::vector<std::uint8_t> bytes = hvcC({ kVps, sps, kPps });
    SVxHevcParameterSets record;
    ASSERT_EQ(VxParseHevcParameterSets(bytes.data(), bytes.size(), VxHevcVps | VxHevcSps | VxHevcPps, &record), 0);
    ASSERT_TRUE(record.spsFound && record.ppsFound && record.vpsFound);
    EXPECT_TRUE(std::equal(sps.begin(), sps.end(), bytes.begin() + static_cast<long>(record.spsOffset)));
    EXPECT_EQ(record.spsSize, sps.size());
    EXPECT_EQ(record.ppsSize, kPps.size());
    EXPECT_EQ(record.vps.maxSubLayersMinus1, 0);
    EXPECT_TRUE(record.vps.temporalIdNesting);
    EXPECT_EQ(record.vps.maxDecPicBufferingMinus1[0], 4);
    EXPECT_EQ(record.vps.numUnitsInTick, 1001u);
    EXPECT_EQ(record.vps.timeScale, 60000u);
}

TEST(VxParseHevcColorInfoTest, EveryTruncationIsSafe)
{
    const std::vector<std::uint8_t> bytes = hvcC({ kVps, spsUnit(SpsShape {}), kPps });
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
        SVxHevcColorInfo info;
        EXPECT_LE(parse(prefix, &info), 0);
    }
}

// The parameter sets a real encoder writes, in both layouts FFmpeg delivers as extradata.
TEST(VxParseHevcColorInfoTest, EncoderExtradataParses)
{
    CTemporaryFolder folder;
    for (const char* container : { "mp4", "mpegts" }) {
        const std::string path = folder.bytesOf(std::string("hevc.") + container);
        STestVideoSpec media;
        media.codec = ETestVideoCodec::Hevc;
        media.container = container;
        media.frameCount = 2;
        ASSERT_TRUE(VxWriteTestVideo(path, media));
        AVFormatContext* context = nullptr;
        ASSERT_GE(avformat_open_input(&context, path.c_str(), nullptr, nullptr), 0);
        ASSERT_GE(avformat_find_stream_info(context, nullptr), 0);
        const AVCodecParameters* parameters = context->streams[0]->codecpar;
        SVxHevcParameterSets record;
        EXPECT_EQ(VxParseHevcParameterSets(parameters->extradata, std::size_t(parameters->extradata_size),
                      VxHevcVps | VxHevcSps | VxHevcPps, &record),
            0)
            << container;
        EXPECT_TRUE(record.spsFound && record.ppsFound && record.vpsFound) << container;
        EXPECT_EQ(record.hvcC, std::string(container) == "mp4") << container;
        avformat_close_input(&context);
    }
}

} // namespace
