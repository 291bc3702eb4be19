/*
 * Feeds hand-built codec extradata to VxInBandParameterSets and compares the returned bytes
 * exactly. Length-prefixed records must come out as units with prefixes of the record's own length
 * size, start-code data unchanged, and unusable input as an empty result.
 */
#include "VxInBandParameterSets_p.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An hvcC record's 22 bytes of header before its arrays; lengthSizeMinusOne in the last.
Bytes HevcHeader(std::uint8_t lengthSizeMinusOne)
{
    // The version byte must be 1. The low two bits of the last byte hold the length size less one,
    // so 3 gives 0xFF and four-byte prefixes.
    Bytes header(22, 0);
    header[0] = 1;
    header[21] = std::uint8_t(0xFC | lengthSizeMinusOne);
    return header;
}

// Takes the first part by value, so the append changes only its own copy.
Bytes Joined(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(VxInBandParameterSetsTest, TheUnitsComeInTheFormOfTheStreamsPackets)
{
    struct SCase {
        const char* name;
        int codec;
        Bytes extradata;
        Bytes expected;
    };
    // In the records each unit has a two-byte length, which is rewritten to the packets' size:
    // 0xFD ends in binary 01, so prefixes take two bytes. A damaged record gives nothing at all,
    // even when a complete unit precedes the damage.
    const SCase cases[] = {
        { "avcC, four-byte lengths", AV_CODEC_ID_H264,
            { 1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, 3, 0x67, 0xAA, 0xBB, 1, 0, 2, 0x68, 0xCC },
            { 0, 0, 0, 3, 0x67, 0xAA, 0xBB, 0, 0, 0, 2, 0x68, 0xCC } },
        { "avcC, two-byte lengths, two picture sets", AV_CODEC_ID_H264,
            { 1, 0x42, 0, 0x1E, 0xFD, 0xE1, 0, 1, 0x67, 2, 0, 1, 0x68, 0, 1, 0x68 },
            { 0, 1, 0x67, 0, 1, 0x68, 0, 1, 0x68 } },
        { "hvcC", AV_CODEC_ID_HEVC,
            Joined(HevcHeader(3), { 2, 0x20, 0, 1, 0, 2, 0x40, 0x01, 0x21, 0, 2, 0, 1, 0x42, 0, 1, 0x43 }),
            { 0, 0, 0, 2, 0x40, 0x01, 0, 0, 0, 1, 0x42, 0, 0, 0, 1, 0x43 } },
        { "Annex B", AV_CODEC_ID_H264, { 0, 0, 0, 1, 0x67, 0xAA, 0, 0, 1, 0x68 },
            { 0, 0, 0, 1, 0x67, 0xAA, 0, 0, 1, 0x68 } },
        { "avcC whose unit runs past its end", AV_CODEC_ID_H264, { 1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, 5, 0x67, 0xAA },
            {} },
        { "avcC without its count of picture sets", AV_CODEC_ID_H264, { 1, 0x64, 0, 0x1F, 0xFF, 0xE1, 0, 1, 0x67 },
            {} },
        { "hvcC cut inside its header", AV_CODEC_ID_HEVC, { 1, 2, 3 }, {} },
        { "hvcC whose array count runs past its end", AV_CODEC_ID_HEVC, Joined(HevcHeader(3), { 1, 0x20, 0, 3, 0, 1 }),
            {} },
        { "another record version", AV_CODEC_ID_H264, { 2, 0x64, 0, 0x1F, 0xFF, 0xE0, 0 }, {} },
        { "no extradata", AV_CODEC_ID_HEVC, {}, {} },
        { "another codec", AV_CODEC_ID_VP9, { 0, 0, 0, 1, 0x67 }, {} },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VxInBandParameterSets(c.codec, c.extradata.data(), c.extradata.size()), c.expected);
    }
}

} // namespace
