/*
 * Checks how the format an audio device prefers is fitted to a sample size the SDK can feed, and
 * how the fitted format becomes an audio resolution. The two steps run in that order:
 * VxPreferredAudioDeviceFormat picks the size from the device's supported list, then
 * VxAudioResolutionFromDeviceFormat maps type and size to a packed sample format. Both report a
 * poor match as debug text instead of failing, so the tables pair each result with the exact
 * message, and an empty message means that nothing may be logged.
 */
#include "VxAudioDeviceFormat.h"

#include "LoggerTest.h"
#include "VxSampleFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VxAudioDeviceFormatTest = LoggerTest;

// Signed integers take 16 bits if the device supports them, otherwise 32; unsigned integers take 8
// and floats 32. When no such size is in the list, as with signed { 8, 24 }, the device's own size
// stays and a message is logged. A type outside the three known ones also keeps its size. Channel
// count, rate and type pass through unchanged.
TEST_F(VxAudioDeviceFormatTest, PreferredFormatGetsASampleSizeTheSdkFeeds)
{
    struct SCase {
        int type, size;
        std::vector<int> supported;
        int chosen;
        const char* message;
    } cases[] = {
        { VxAudioSampleTypeSignedInt, 24, { 16, 24, 32 }, 16, "" },
        { VxAudioSampleTypeSignedInt, 24, { 24, 32 }, 32, "" },
        { VxAudioSampleTypeSignedInt, 32, {}, 32, "" },
        { VxAudioSampleTypeSignedInt, 24, { 8, 24 }, 24,
            "Failed to find a proper sample size of signed integer type!\n" },
        { VxAudioSampleTypeUnsignedInt, 16, { 8, 16 }, 8, "" },
        { VxAudioSampleTypeUnsignedInt, 16, { 16 }, 16,
            "Failed to find a proper sample size of unsigned integer type!\n" },
        { VxAudioSampleTypeFloat, 64, { 32, 64 }, 32, "" },
        { VxAudioSampleTypeFloat, 64, { 64 }, 64, "Failed to find a proper sample size of float type!\n" },
        { VxAudioSampleTypeUnknown, 16, { 16 }, 16, "Invalid sample type!\n" },
        { 7, 16, { 16 }, 16, "Invalid sample type!\n" },
    };
    for (const SCase& c : cases) {
        // The inner braces are the preferred format in the order channels, sample size, rate and
        // type; the list after them holds the supported sizes.
        const SVxAudioDeviceInfo device = { { 2, c.size, 48000, c.type }, c.supported };
        SVxAudioDeviceFormat format;
        // debugOutputOf returns the captured text, so the format leaves the lambda through the
        // captured variable.
        const std::string output = debugOutputOf([&] { format = VxPreferredAudioDeviceFormat(&device); });
        EXPECT_EQ(format.sampleSize, c.chosen) << c.type << " " << c.size;
        EXPECT_EQ(output, c.message) << c.type << " " << c.size;
        EXPECT_EQ(format.channelCount, 2);
        EXPECT_EQ(format.sampleRate, 48000);
        EXPECT_EQ(format.sampleType, c.type);
    }

    SVxAudioDeviceFormat format;
    // A null device ends in the same message as an unknown type.
    const std::string output = debugOutputOf([&] { format = VxPreferredAudioDeviceFormat(nullptr); });
    EXPECT_EQ(output, "Invalid sample type!\n") << "no device is an all-zero format";
    EXPECT_EQ(format.sampleRate, 0);
}

// A size that does not fit its type falls back to the format of that type's usual size: S16 for
// signed, U8 for unsigned and Float for floating point, each with a message. An unknown type of 32
// bits resolves to S32 as a signed one does, without a message.
TEST_F(VxAudioDeviceFormatTest, ResolutionTakesThePackedFormatOfTypeAndSize)
{
    struct SCase {
        int type, size, sampleFormat;
        const char* message;
    } cases[] = {
        { VxAudioSampleTypeSignedInt, 16, VxSampleFormatS16, "" },
        { VxAudioSampleTypeSignedInt, 32, VxSampleFormatS32, "" },
        { VxAudioSampleTypeSignedInt, 24, VxSampleFormatS16, "Unsupported sample size 24 of signed integer type!\n" },
        { VxAudioSampleTypeUnknown, 32, VxSampleFormatS32, "" },
        { VxAudioSampleTypeUnsignedInt, 8, VxSampleFormatU8, "" },
        { VxAudioSampleTypeUnsignedInt, 16, VxSampleFormatU8,
            "Unsupported sample size 16 of unsigned integer type!\n" },
        { VxAudioSampleTypeFloat, 32, VxSampleFormatFloat, "" },
        { VxAudioSampleTypeFloat, 64, VxSampleFormatFloat, "Unsupported sample size 64 of float type!\n" },
    };
    for (const SCase& c : cases) {
        SVxAudioResolution resolution;
        const std::string output = debugOutputOf([&] {
            resolution = VxAudioResolutionFromDeviceFormat({ 2, c.size, 48000, c.type });
        });
        // The fallback changes just the sample format; rate and channel count must survive it.
        EXPECT_EQ(resolution.sampleFormat, c.sampleFormat) << c.type << " " << c.size;
        EXPECT_EQ(output, c.message) << c.type << " " << c.size;
        EXPECT_EQ(resolution.sampleRate, 48000);
        EXPECT_EQ(resolution.channelCount, 2);
    }
}

TEST_F(VxAudioDeviceFormatTest, DeviceFormatBecomesAResolution)
{
    // A 24-bit signed device that takes 16 bits: fitted, then translated.
    const SVxAudioDeviceInfo device = { { 2, 24, 48000, VxAudioSampleTypeSignedInt }, { 16 } };
    // The device's 24 bits are not in its list but 16 is, so the first call returns a size that
    // the second maps directly to S16.
    const SVxAudioResolution resolution = VxAudioResolutionFromDeviceFormat(VxPreferredAudioDeviceFormat(&device));
    EXPECT_EQ(resolution.sampleRate, 48000);
    EXPECT_EQ(resolution.sampleFormat, VxSampleFormatS16);
    EXPECT_EQ(resolution.channelCount, 2);
}

} // namespace
