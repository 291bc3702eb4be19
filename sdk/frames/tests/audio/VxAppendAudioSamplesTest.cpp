/*
 * Tests appending one audio buffer to another, whole or as a range of samples. The tests fill
 * buffers with a distinct byte value, append, and then read single bytes around the seam to see
 * where the data landed. Refused calls are checked by their result and by the target's count,
 * which must not move.
 */
#include "VxAppendAudioSamples.h"

#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Fills the first count samples of every plane with the byte value.
void fill(IVxAudioSamples* samples, int count, std::uint8_t value)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    const int format = samples->GetSampleFormat();
    const int channels = samples->GetChannelCount();
    const bool planar = VxIsPlanarSampleFormat(format);
    // The bytes that one sample takes in one plane: a planar plane holds one channel, a packed one
    // holds all of them. Stereo S16 gives 4 packed and 2 planar.
    const std::size_t unit = std::size_t(VxBytesPerSample(format)) * std::size_t(planar ? 1 : channels);
    for (int p = 0; p < (planar ? channels : 1); ++p)
        std::memset(planes.planes[p], value, std::size_t(count) * unit);
    // Also replaces the buffer's count, so a second, shorter fill lowers it.
    samples->SetActualSampleCount(std::uint32_t(count));
}

// The index counts bytes from the start of the plane, not samples, and is not checked against the
// count or the capacity.
std::uint8_t byteAt(IVxAudioSamples* samples, int plane, int byte)
{
    SVxAudioPlanes planes;
    samples->GetDataPlanes(&planes);
    return planes.planes[plane][byte];
}

TEST(VxAppendAudioSamplesTest, AppendsBehindWhatTheTargetHolds)
{
    CVxComPtr<IVxAudioSamples> target = allocateSamples(VxSampleFormatFloatPlanar, 48000, 1024, 2);
    CVxComPtr<IVxAudioSamples> source = allocateSamples(VxSampleFormatFloatPlanar, 48000, 512, 2);
    fill(target.get(), 600, 0x11);
    fill(source.get(), 512, 0x22);
    // An append that does not fit is refused as a whole, not cut to the 424 samples that are free.
    EXPECT_FALSE(VxAppendAudioSamples(source.get(), target.get())) << "600 + 512 does not fit in 1024";
    EXPECT_EQ(target->GetActualSampleCount(), 600);
    EXPECT_EQ(source->GetActualSampleCount(), 512);
    EXPECT_EQ(byteAt(target.get(), 1, 600 * 4), byteAt(target.get(), 1, 601 * 4)) << "nothing was copied";

    // Lowering the count is enough to offer fewer samples; the data stays in place.
    source->SetActualSampleCount(424);
    ASSERT_TRUE(VxAppendAudioSamples(source.get(), target.get())) << "424 fills it exactly";
    EXPECT_EQ(target->GetActualSampleCount(), 1024);
    for (int p = 0; p < 2; ++p) {
        // A float takes 4 bytes, so byte 2399 is the last old one, 2400 the first appended and
        // 4095 the last of the plane. Both planes are checked because each is copied on its own.
        EXPECT_EQ(byteAt(target.get(), p, 600 * 4 - 1), 0x11);
        EXPECT_EQ(byteAt(target.get(), p, 600 * 4), 0x22);
        EXPECT_EQ(byteAt(target.get(), p, 1024 * 4 - 1), 0x22);
    }
}

TEST(VxAppendAudioSamplesTest, RefusesBuffersThatDoNotMatch)
{
    CVxComPtr<IVxAudioSamples> target = allocateSamples(VxSampleFormatS16, 48000, 1024, 2);
    // Each source differs from the target in one property. Its 16 samples would fit the empty
    // target, so only the mismatch can be the reason for the refusal.
    struct SCase {
        const char* what;
        int format, rate, channels;
    } cases[] = {
        { "format", VxSampleFormatS16Planar, 48000, 2 },
        { "rate", VxSampleFormatS16, 44100, 2 },
        { "channels", VxSampleFormatS16, 48000, 1 },
    };
    for (const SCase& c : cases) {
        CVxComPtr<IVxAudioSamples> source = allocateSamples(c.format, c.rate, 16, c.channels);
        fill(source.get(), 16, 0x33);
        EXPECT_FALSE(VxAppendAudioSamples(source.get(), target.get())) << c.what;
    }
    EXPECT_EQ(target->GetActualSampleCount(), 0);
    EXPECT_FALSE(VxAppendAudioSamples(nullptr, target.get()));
    EXPECT_FALSE(VxAppendAudioSamples(target.get(), nullptr));
}

TEST(VxAppendAudioSamplesTest, EmptySourceOnlySetsTheCount)
{
    CVxComPtr<IVxAudioSamples> target = allocateSamples(VxSampleFormatU8, 8000, 32, 1);
    // Not filled, so its count is still 0. Appending it succeeds and leaves the target's 10
    // samples as they are.
    CVxComPtr<IVxAudioSamples> source = allocateSamples(VxSampleFormatU8, 8000, 32, 1);
    fill(target.get(), 10, 0x44);
    EXPECT_TRUE(VxAppendAudioSamples(source.get(), target.get()));
    EXPECT_EQ(target->GetActualSampleCount(), 10);

    // A buffer appended to itself doubles what it holds.
    EXPECT_TRUE(VxAppendAudioSamples(target.get(), target.get()));
    EXPECT_EQ(target->GetActualSampleCount(), 20);
    // U8 mono takes one byte a sample, so byte 19 is the last of the 20 samples and comes from the
    // copy.
    EXPECT_EQ(byteAt(target.get(), 0, 19), 0x44);
}

TEST(VxAppendAudioSamplesTest, ARangeStartsAtItsOffsetAndStaysWithinTheSource)
{
    CVxComPtr<IVxAudioSamples> target = allocateSamples(VxSampleFormatS16, 48000, 64, 2);
    CVxComPtr<IVxAudioSamples> source = allocateSamples(VxSampleFormatS16, 48000, 64, 2);
    fill(source.get(), 10, 0x55);
    fill(source.get(), 4, 0x66);
    // The second fill set the count to 4, so the ten samples are made available again.
    source->SetActualSampleCount(10);
    // Samples 4 to 9 hold 0x55, the first four 0x66.
    EXPECT_FALSE(VxAppendAudioSampleRange(source.get(), 8, 3, target.get())) << "beyond the ten held";
    // A negative start is refused too, although the target has room for the 2 samples.
    EXPECT_FALSE(VxAppendAudioSampleRange(source.get(), -1, 2, target.get()));
    EXPECT_EQ(target->GetActualSampleCount(), 0);

    // The range crosses the border between the two values, so an offset that is wrong by one
    // sample would change one of the bytes checked below.
    ASSERT_TRUE(VxAppendAudioSampleRange(source.get(), 3, 2, target.get()));
    EXPECT_EQ(target->GetActualSampleCount(), 2);
    EXPECT_EQ(byteAt(target.get(), 0, 0), 0x66) << "sample 3";
    // A packed stereo S16 sample takes 4 bytes, so the second appended sample starts at byte 4.
    EXPECT_EQ(byteAt(target.get(), 0, 4), 0x55) << "sample 4, two bytes a channel";
}

} // namespace
