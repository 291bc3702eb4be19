/*
 * Checks how audio sample buffers are sized, laid out in planes, copied and silenced, along with
 * the format queries behind those steps. STestBuffer ties sizing and layout together: its block
 * has the size that VxAudioBufferSize returns, and its plane pointers come from
 * VxLayoutAudioPlanes. The copy and silence tests then work through those pointers. Their target
 * buffers start with a byte value that the call under test would not write, so a missed byte and a
 * byte touched outside the run both show up.
 */
#include "VxAudioBuffer.h"

#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Formats 0 to 4 are packed and 5 to 9 are their planar twins, so the packed form of 7 is 7 - 5 =
// 2. A number outside that range has zero bytes per sample, counts as planar and comes back
// unchanged as its own packed form.
TEST(VxSampleFormatTest, BytesLayoutAndPackedForms)
{
    struct SCase {
        int format, bytes;
        bool planar;
        int packed;
    } cases[] = {
        { 0, 1, false, 0 },
        { 1, 2, false, 1 },
        { 2, 4, false, 2 },
        { 3, 4, false, 3 },
        { 4, 8, false, 4 },
        { 5, 1, true, 0 },
        { 6, 2, true, 1 },
        { 7, 4, true, 2 },
        { 8, 4, true, 3 },
        { 9, 8, true, 4 },
        { 10, 0, true, 10 },
        { -1, 0, true, -1 },
        { INT_MIN, 0, true, INT_MIN },
    };
    for (const SCase& c : cases) {
        EXPECT_EQ(VxBytesPerSample(c.format), c.bytes) << c.format;
        EXPECT_EQ(VxIsPlanarSampleFormat(c.format), c.planar) << c.format;
        EXPECT_EQ(VxPackedSampleFormat(c.format), c.packed) << c.format;
    }
}

// A packed format has one plane holding all channels, a planar one has a plane per channel, and
// the rounding applies to the plane before the channels are multiplied in. For 1000 planar 16-bit
// samples a plane needs 2000 bytes, which becomes 2016, and two channels make 4032. Three packed
// 8-bit channels of 10 samples need 30 bytes, which becomes 32.
TEST(VxAudioBufferTest, SizesRoundEachPlaneUpToThirtyTwoBytes)
{
    struct SCase {
        int channels, count, format;
        std::int64_t size;
        int lineSize;
    } cases[] = {
        { 2, 1024, VxSampleFormatS16, 4096, 4096 },
        { 2, 1000, VxSampleFormatS16Planar, 4032, 2016 },
        { 3, 10, VxSampleFormatU8, 32, 32 },
        { 8, 1, VxSampleFormatDoublePlanar, 256, 32 },
        { 2, 0, VxSampleFormatS16, 0, 0 },
        { 2, 100, 10, 0, 0 },
        // Nothing to describe, or a plane beyond a 32-bit size.
        { -2, 100, VxSampleFormatS16, 0, 0 },
        { 2, -100, VxSampleFormatS16, 0, 0 },
        { 8, INT_MAX, VxSampleFormatDouble, 0, 0 },
        { 1, INT_MAX, VxSampleFormatS16Planar, 0, 0 },
    };
    for (const SCase& c : cases) {
        // Starting from -1 shows that refused input still writes a zero line size instead of
        // leaving the variable alone.
        int lineSize = -1;
        EXPECT_EQ(VxAudioBufferSize(c.channels, c.count, c.format, &lineSize), c.size)
            << c.channels << " channels, " << c.count << " samples, format " << c.format;
        EXPECT_EQ(lineSize, c.lineSize);
        // The line size is optional: a null pointer must give the same total.
        EXPECT_EQ(VxAudioBufferSize(c.channels, c.count, c.format, nullptr), c.size);
    }
}

TEST(VxAudioBufferTest, LayoutGivesOnePlanePerChannelUpToEight)
{
    std::uint8_t buffer[32 * 10];
    SVxAudioPlanes planes;
    // Ten channels of four floats take 16 bytes per plane, rounded up to 32, so the buffer needs
    // 320 bytes. The record has no slots for the last two planes.
    VxLayoutAudioPlanes(&planes, buffer, 10, 4, VxSampleFormatFloatPlanar);
    EXPECT_EQ(planes.lineSize, 32);
    for (int p = 0; p < SVxAudioPlanes::kMaxPlanes; ++p)
        EXPECT_EQ(planes.planes[p], buffer + 32 * p);

    // The record still holds eight pointers from the call above, so a null second plane proves
    // that stale entries are removed. Two packed channels of four floats fill exactly 32 bytes.
    VxLayoutAudioPlanes(&planes, buffer, 2, 4, VxSampleFormatFloat);
    EXPECT_EQ(planes.planes[0], buffer);
    EXPECT_EQ(planes.planes[1], nullptr) << "the record is cleared first";
    EXPECT_EQ(planes.lineSize, 32);

    // Without a buffer the line size is still worked out: 100 samples of 2 bytes are 200, rounded
    // up to 224.
    VxLayoutAudioPlanes(&planes, nullptr, 2, 100, VxSampleFormatS16Planar);
    EXPECT_EQ(planes.planes[0], nullptr);
    EXPECT_EQ(planes.lineSize, 224);
    // A null record has nothing to check afterwards; the call just has to return.
    VxLayoutAudioPlanes(nullptr, buffer, 2, 4, VxSampleFormatFloat);
}

// Buffers of exactly the samples they hold, so that AddressSanitizer sees any byte past them.
struct STestBuffer {
    STestBuffer(int channels, int count, int format, std::uint8_t fill)
        : bytes(std::size_t(VxAudioBufferSize(channels, count, format, nullptr)), fill)
    {
        VxLayoutAudioPlanes(&planes, bytes.data(), channels, count, format);
    }

    // The plane pointers aim into this block, so it must not be resized once the constructor has
    // laid them out, and a copied STestBuffer would still point at the original's bytes.
    std::vector<std::uint8_t> bytes;
    SVxAudioPlanes planes;
};

TEST(VxAudioBufferTest, CopyMovesRunsOfEveryChannel)
{
    // Planar: each plane's run moves alone.
    STestBuffer source(2, 8, VxSampleFormatS16Planar, 0);
    // The two planes take 64 bytes together, so no value repeats and a run taken from the wrong
    // offset or plane cannot match.
    for (std::size_t i = 0; i < source.bytes.size(); ++i)
        source.bytes[i] = std::uint8_t(i);
    STestBuffer target(2, 8, VxSampleFormatS16Planar, 0xEE);
    // Reads from sample 1 and writes to sample 5, three samples per channel. At 2 bytes each that
    // is source byte 2, target byte 10 and a length of 6, so target bytes 9 and 16 are the
    // neighbours that must keep their fill.
    VxCopyAudioSamples(&source.planes, &target.planes, 1, 5, 3, 2, VxSampleFormatS16Planar);
    for (int p = 0; p < 2; ++p) {
        const std::uint8_t* from = source.planes.planes[p];
        const std::uint8_t* to = target.planes.planes[p];
        EXPECT_EQ(std::memcmp(to + 10, from + 2, 6), 0) << "plane " << p;
        EXPECT_EQ(to[9], 0xEE) << "before the run";
        EXPECT_EQ(to[16], 0xEE) << "after the run";
    }

    // Packed: one run of whole frames.
    STestBuffer packedSource(3, 4, VxSampleFormatFloat, 0);
    // Adding one keeps zero out of the source, so a copied byte differs from the target's zero
    // fill.
    for (std::size_t i = 0; i < packedSource.bytes.size(); ++i)
        packedSource.bytes[i] = std::uint8_t(i + 1);
    STestBuffer packedTarget(3, 4, VxSampleFormatFloat, 0);
    // Offsets and counts are in frames here. A frame is 3 channels of 4 bytes, so two frames are
    // 24 bytes: the source starts at byte 24 and the target must stay untouched from byte 24 on.
    VxCopyAudioSamples(&packedSource.planes, &packedTarget.planes, 2, 0, 2, 3, VxSampleFormatFloat);
    EXPECT_EQ(std::memcmp(packedTarget.planes.planes[0], packedSource.planes.planes[0] + 24, 24), 0);
    EXPECT_EQ(packedTarget.bytes[24], 0);
}

// Each call has one argument that rules out any work: a null record, a zero or negative count, no
// channels, a negative offset or a format without a sample size. The source holds 1 and the target
// 2, so even one copied byte would break the final comparison.
TEST(VxAudioBufferTest, CopyAndSilenceDoNothingWithoutSamplesToTouch)
{
    STestBuffer source(2, 4, VxSampleFormatS16, 1);
    STestBuffer target(2, 4, VxSampleFormatS16, 2);
    const std::vector<std::uint8_t> untouched = target.bytes;
    VxCopyAudioSamples(nullptr, &target.planes, 0, 0, 4, 2, VxSampleFormatS16);
    VxCopyAudioSamples(&source.planes, nullptr, 0, 0, 4, 2, VxSampleFormatS16);
    VxCopyAudioSamples(&source.planes, &target.planes, 0, 0, 0, 2, VxSampleFormatS16);
    VxCopyAudioSamples(&source.planes, &target.planes, 0, 0, 4, 0, VxSampleFormatS16);
    VxCopyAudioSamples(&source.planes, &target.planes, -1, 0, 4, 2, VxSampleFormatS16);
    VxCopyAudioSamples(&source.planes, &target.planes, 0, 0, 4, 2, 12);
    VxFillAudioSilence(&target.planes, 0, -4, 2, VxSampleFormatS16);
    VxFillAudioSilence(&target.planes, -1, 4, 2, VxSampleFormatS16);
    VxFillAudioSilence(nullptr, 0, 4, 2, VxSampleFormatS16);
    EXPECT_EQ(target.bytes, untouched);
}

TEST(VxAudioBufferTest, PlanarCallsNeverReachPastTheEighthPlane)
{
    // Twelve channels asked for: the record has eight planes, and only those are touched.
    STestBuffer source(12, 4, VxSampleFormatU8Planar, 7);
    STestBuffer target(12, 4, VxSampleFormatU8Planar, 0);
    VxCopyAudioSamples(&source.planes, &target.planes, 0, 0, 4, 12, VxSampleFormatU8Planar);
    EXPECT_EQ(target.planes.planes[7][3], 7);
    // Planes are 32 bytes apart, so byte 256 is where a ninth would start. The source holds 7
    // there, which a copy running too far would bring along.
    EXPECT_EQ(target.bytes[8 * 32], 0) << "the memory of a ninth plane is not reached";
    VxFillAudioSilence(&target.planes, 0, 4, 12, VxSampleFormatU8Planar);
    EXPECT_EQ(target.planes.planes[7][0], 128);
}

TEST(VxAudioBufferTest, SilenceIsTheMiddleOfEachFormat)
{
    struct SCase {
        int format, channels;
        std::uint8_t silence;
    } cases[] = {
        { VxSampleFormatU8, 2, 128 },
        { VxSampleFormatU8Planar, 2, 128 },
        { VxSampleFormatS16, 2, 0 },
        { VxSampleFormatS32Planar, 3, 0 },
        { VxSampleFormatFloatPlanar, 2, 0 },
        { VxSampleFormatDouble, 1, 0 },
    };
    for (const SCase& c : cases) {
        STestBuffer buffer(c.channels, 6, c.format, 0x55);
        // Silences samples 1 to 4 of 6, leaving one at either end to show that the run keeps its
        // bounds.
        VxFillAudioSilence(&buffer.planes, 1, 4, c.channels, c.format);
        // Bytes that one sample position takes within a plane: a packed plane holds all channels
        // side by side. Two packed 16-bit channels give 4, so bytes 4 to 19 of 24 must be silent.
        const int unit = VxBytesPerSample(c.format) * (VxIsPlanarSampleFormat(c.format) ? 1 : c.channels);
        const int planeCount = VxIsPlanarSampleFormat(c.format) ? c.channels : 1;
        for (int p = 0; p < planeCount; ++p) {
            const std::uint8_t* plane = buffer.planes.planes[p];
            for (int i = 0; i < 6 * unit; ++i) {
                const bool silenced = i >= unit && i < 5 * unit;
                ASSERT_EQ(plane[i], silenced ? c.silence : 0x55) << c.format << " plane " << p << " byte " << i;
            }
        }
    }
    // Starts away from zero so that the comparison depends on the bytes read back. Four zero bytes
    // must read as the float 0.0.
    float value = 1.0f;
    STestBuffer floats(1, 1, VxSampleFormatFloatPlanar, 0x55);
    VxFillAudioSilence(&floats.planes, 0, 1, 1, VxSampleFormatFloatPlanar);
    std::memcpy(&value, floats.planes.planes[0], sizeof value);
    EXPECT_EQ(value, 0.0f);
}

} // namespace
