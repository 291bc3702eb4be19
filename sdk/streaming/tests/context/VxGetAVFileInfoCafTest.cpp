// The media probe describes ".caf" animations from their header, whatever the case of the suffix
// and wherever the file lies, and names the failure of one that does not open.
#include "VxGetAVFileInfo.h"

#include "CTestResourceBundle.h"
#include "CafTesting.h"
#include "LoggerTest.h"
#include "VxAVFileType.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

class VxGetAVFileInfoCafTest : public LoggerTest { };

} // namespace

TEST_F(VxGetAVFileInfoCafTest, AnAnimationIsDescribedFromItsHeader)
{
    // Ten frames at 25 per second last 10 * 40000 = 400000 microseconds, the length expected below
    // for both the stream and the file.
    STestCafFile file = VxTestCafPictureAnimation(10);
    file.width = 64;
    file.height = 48;
    file.pixelAspectNum = 4;
    file.pixelAspectDen = 3;
    const std::string bytes = VxTestCafBytes(file);
    CTestResourceBundle bundle({ { "probeCaf/bundled.caf", bytes } });
    ASSERT_TRUE(bundle.registerData());
    // A lower-case suffix, an upper-case one and a Qt resource path lead to the same bytes, so one
    // set of expectations serves all three.
    const CVxString paths[] = { VxWriteTestCafFile("probe.caf", file), VxWriteTestCafFile("PROBE-UPPER.CAF", file),
        CVxString::fromUtf8(":/probeCaf/bundled.caf") };
    for (const CVxString& path : paths) {
        SVxAVFileInfo info;
        // The marker shows whether a successful probe touches the text. Here it must survive,
        // unlike on the FFmpeg path, which empties the text on success.
        CVxString errorText = CVxString::fromUtf8("stale");
        ASSERT_TRUE(VxGetAVFileInfo(path, &info, 0, &errorText)) << utf8Of(path);
        EXPECT_EQ(errorText.toStdString(), "stale") << "success leaves the text alone";
        EXPECT_EQ(info.avFileType, VxAVFileTypeAudioVideo);
        ASSERT_EQ(info.videoStreamCount, 1);
        EXPECT_EQ(info.audioStreamCount, 0);
        EXPECT_EQ(info.videoStreamInfo.width, 64);
        EXPECT_EQ(info.videoStreamInfo.height, 48);
        EXPECT_EQ(info.videoStreamInfo.pixelAspectRatio.num, 4);
        EXPECT_EQ(info.videoStreamInfo.pixelAspectRatio.den, 3);
        EXPECT_EQ(info.videoStreamInfo.frameRate.num, 25);
        EXPECT_EQ(info.videoStreamInfo.frameRate.den, 1);
        EXPECT_EQ(info.videoStreamInfo.duration, 400000);
        EXPECT_EQ(info.duration, 400000);
    }
}

TEST_F(VxGetAVFileInfoCafTest, AStreamAnimationIsCountedWithoutDecoding)
{
    const STestCafFile file = VxTestCafStreamsFile({ VxTestCafStreamBytes() });
    SVxAVFileInfo info;
    ASSERT_TRUE(VxGetAVFileInfo(VxWriteTestCafFile("probe-stream.caf", file), &info, 0));
    EXPECT_EQ(info.videoStreamInfo.width, kTestCafStreamWidth);
    // The factor 40000 is one frame at 25 per second, in microseconds.
    EXPECT_EQ(info.duration, kTestCafStreamFrames * 40000);
}

// One frame in 2^31 - 1 seconds, over 8192 frames, lasts longer than 64 bits of microseconds hold.
TEST_F(VxGetAVFileInfoCafTest, ADurationBeyondSixtyFourBitsIsHeldAtTheLargest)
{
    STestCafFile file = VxTestCafPictureAnimation(1);
    file.frameRateNum = 1;
    file.frameRateDen = 2147483647;
    // 8192 * 2147483647 * 1000000 is about 1.76e19, while a signed 64-bit integer ends near
    // 9.22e18. The product must stop at that limit, since a wrapped value could come out as a
    // negative or short length.
    file.frameCount = 8192;
    SVxAVFileInfo info;
    ASSERT_TRUE(VxGetAVFileInfo(VxWriteTestCafFile("probe-endless.caf", file), &info, 0));
    EXPECT_EQ(info.videoStreamInfo.duration, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(info.duration, std::numeric_limits<std::int64_t>::max());
}

TEST_F(VxGetAVFileInfoCafTest, AnAnimationThatDoesNotOpenFailsWithItsText)
{
    STestCafFile badSignature = VxTestCafPictureAnimation(2);
    badSignature.signature = "GIF8";
    // A file with a wrong signature and a file that does not exist must give the same text, so the
    // text alone does not tell a caller which of the two happened.
    const CVxString paths[]
        = { VxWriteTestCafFile("probe-bad.caf", badSignature), VxCafTestFolder().pathOf("probe-missing.caf") };
    for (const CVxString& path : paths) {
        SVxAVFileInfo info;
        // A leftover count proves that the record is reset even when opening fails, so a caller
        // that reuses one record cannot mistake the previous file's streams for this one's.
        info.videoStreamCount = 3;
        CVxString errorText;
        debugOutputOf([&] { EXPECT_FALSE(VxGetAVFileInfo(path, &info, 0, &errorText)) << utf8Of(path); });
        EXPECT_EQ(errorText.toStdString(), "open caf file failed!");
        EXPECT_EQ(info.videoStreamCount, 0) << "the info is cleared first";
    }
}
