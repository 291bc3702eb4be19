#include "VxSystemCaptureHardware.h"

#include <gtest/gtest.h>

TEST(VxSystemCaptureHardwareTest, WithoutACameraNoneIsListedAndNoneOpens)
{
    const std::shared_ptr<IVxCaptureHardware> hardware = VxSystemCaptureHardware();
    if (!hardware->cameras().empty())
        GTEST_SKIP() << "this machine has a camera";
    EXPECT_EQ(hardware->openCamera(0), nullptr);
    EXPECT_EQ(hardware->openCamera(7), nullptr);
}

TEST(VxSystemCaptureHardwareTest, AMicrophoneOpensOnlyForFormatsItCanDeliver)
{
    const std::shared_ptr<IVxCaptureHardware> hardware = VxSystemCaptureHardware();
    EXPECT_EQ(hardware->openMicrophone({ 0, 1 }), nullptr);
    EXPECT_EQ(hardware->openMicrophone({ 44100, 0 }), nullptr);
    EXPECT_EQ(hardware->openMicrophone({ 44100, 3 }), nullptr);
    // Whether the default device opens depends on the machine; one that opens takes the request.
    if (const std::unique_ptr<IVxMicrophone> microphone = hardware->openMicrophone({ 48000, 2 })) {
        EXPECT_EQ(microphone->format().sampleRate, 48000);
        EXPECT_EQ(microphone->format().channelCount, 2);
    }
}

TEST(VxSystemCaptureHardwareTest, FrameBytesCountTheChromaOfOddHeights)
{
    struct SCase {
        EVxCameraPixelLayout layout;
        int height;
        int lineSize;
        std::size_t bytes;
    };
    const SCase cases[] = {
        { EVxCameraPixelLayout::Yuyv422, 720, 2560, 2560u * 720 },
        { EVxCameraPixelLayout::Nv12, 720, 1280, 1280u * 720 * 3 / 2 },
        { EVxCameraPixelLayout::Yuv420, 3, 4, 4u * 3 + 4u * 2 },
        { EVxCameraPixelLayout::Nv12, -1, 4, 0 },
    };
    for (const SCase& test : cases) {
        SVxCameraFormat format;
        format.layout = test.layout;
        format.height = test.height;
        EXPECT_EQ(VxCameraFrameBytes(format, test.lineSize), test.bytes) << test.height;
    }
}
