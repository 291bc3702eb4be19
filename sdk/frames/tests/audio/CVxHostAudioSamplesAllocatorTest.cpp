/*
 * Tests the host allocator from both sides: valid requests must give buffers with the expected
 * properties and plane layout, and invalid ones must fail with the right code and no buffer. Both
 * tests run a table of cases through allocateSamples, and the second then calls the allocator
 * directly for its null and interface checks.
 */
#include "CVxHostAudioSamplesAllocator.h"

#include "VxAudioTesting.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

TEST(CVxHostAudioSamplesAllocatorTest, LaysPlanesOutInThirtyTwoByteSteps)
{
    // lineSize is the bytes of one plane rounded up to a multiple of 32. Ten U8 samples of 3
    // channels take 30 bytes and give 32; 1000 planar floats take 4000, already a multiple.
    struct SCase {
        int format, rate, count, channels, lineSize, planeCount;
    } cases[] = {
        { VxSampleFormatS16, 48000, 1024, 2, 4096, 1 },
        { VxSampleFormatFloatPlanar, 48000, 1000, 2, 4000, 2 },
        { VxSampleFormatFloat, 44100, 1, 1, 32, 1 },
        { VxSampleFormatDoublePlanar, 8000, 3, 8, 32, 8 },
        { VxSampleFormatU8, 22050, 10, 3, 32, 1 },
    };
    for (const SCase& c : cases) {
        CVxComPtr<IVxAudioSamples> samples = allocateSamples(c.format, c.rate, c.count, c.channels);
        // Ends the test here, since the lines below would go through a null pointer.
        ASSERT_TRUE(samples) << c.format;
        EXPECT_EQ(samples->GetSampleFormat(), c.format);
        EXPECT_EQ(samples->GetSampleRate(), c.rate);
        EXPECT_EQ(samples->GetMaxSampleCount(), c.count);
        EXPECT_EQ(samples->GetChannelCount(), c.channels);
        EXPECT_EQ(samples->GetActualSampleCount(), 0);
        // A new buffer has no samples and carries the smallest 64-bit value as its time until one
        // is set.
        EXPECT_EQ(samples->GetStreamTime(), INT64_MIN);
        SVxAudioPlanes planes;
        ASSERT_EQ(samples->GetDataPlanes(&planes), VxResultSuccess);
        EXPECT_EQ(planes.lineSize, c.lineSize) << c.format;
        // Only the first plane is checked for 64-byte alignment. Later ones follow at lineSize
        // steps, and a step of 4000 is a multiple of 32 but not of 64.
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(planes.planes[0]) % 64, 0u);
        // Goes over all plane slots, not just the used ones, because the unused ones must be null.
        for (int p = 0; p < SVxAudioPlanes::kMaxPlanes; ++p) {
            if (p >= c.planeCount) {
                EXPECT_EQ(planes.planes[p], nullptr) << c.format << " plane " << p;
                continue;
            }
            EXPECT_EQ(planes.planes[p], planes.planes[0] + p * c.lineSize) << c.format << " plane " << p;
            std::memset(planes.planes[p], 1, std::size_t(c.lineSize)); // inside the buffer, says ASan
        }
    }
    EXPECT_EQ(allocateSamples(VxSampleFormatS16, 48000, 16, 2)->GetDataPlanes(nullptr), VxResultNullPointer);
}

TEST(CVxHostAudioSamplesAllocatorTest, RefusesInvalidRequests)
{
    // Each row breaks one rule and keeps the other values valid. In the packed overflow case count
    // times channels still fits an int (268435455 * 8 = 2147483640); only the 8 bytes per sample
    // take the line past it. The planar case gets there with a single channel.
    struct SCase {
        const char* what;
        int format, rate, count, channels;
    } cases[] = {
        { "format 10", 10, 48000, 1024, 2 },
        { "format -1", -1, 48000, 1024, 2 },
        { "rate 0", VxSampleFormatS16, 0, 1024, 2 },
        { "negative rate", VxSampleFormatS16, -48000, 1024, 2 },
        { "count 0", VxSampleFormatS16, 48000, 0, 2 },
        { "negative count", VxSampleFormatS16, 48000, -1024, 2 },
        { "no channels", VxSampleFormatS16, 48000, 1024, 0 },
        { "9 channels", VxSampleFormatS16, 48000, 1024, 9 },
        { "packed line past INT_MAX", VxSampleFormatDouble, 48000, INT_MAX / 8, 8 },
        { "planar line past INT_MAX", VxSampleFormatDoublePlanar, 48000, INT_MAX, 1 },
    };
    for (const SCase& c : cases) {
        // Set to success first, so the check below proves that the call reported the error.
        VxResult result = VxResultSuccess;
        EXPECT_FALSE(allocateSamples(c.format, c.rate, c.count, c.channels, &result)) << c.what;
        EXPECT_EQ(result, VxResultInvalidArgument) << c.what;
    }

    IVxAudioSamplesAllocator* allocator = nullptr;
    // Must succeed for the test to go on, since the calls below use the allocator.
    ASSERT_EQ(VxCreateHostAudioSamplesAllocator(nullptr, &allocator), VxResultSuccess);
    EXPECT_EQ(allocator->Allocate(VxSampleFormatS16, 48000, 16, 2, nullptr), VxResultNullPointer);
    IVxAudioSamplesAllocator* same = nullptr;
    EXPECT_EQ(
        allocator->QueryInterface(IID_IVxAudioSamplesAllocator, reinterpret_cast<void**>(&same)), VxResultSuccess);
    EXPECT_EQ(same, allocator);
    same->Release();
    // Creation and the query each gave a reference, so both pointers are released although they
    // are equal.
    allocator->Release();
    EXPECT_EQ(VxCreateHostAudioSamplesAllocator(nullptr, nullptr), VxResultNullPointer);
}

} // namespace
