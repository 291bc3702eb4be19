/*
 * Reads short storyboard descriptions through one helper that fixes the folder at /p/s and the
 * root at /p, so a case varies just the XML. The info passed in is input as well as output: what
 * the description leaves out keeps the value it had before the call.
 */
#include "VxReadAnimatedStickerInfo.h"

#include <gtest/gtest.h>

namespace {

const CVxString kFolder = CVxString::fromLatin1("/p/s");
const CVxString kRoot = CVxString::fromLatin1("/p");

bool read(const char* description, SVxAnimatedStickerInfo& info)
{
    return VxReadAnimatedStickerInfo(CVxString::fromLatin1(description), kFolder, kRoot, info);
}

TEST(VxReadAnimatedStickerInfoTest, ReadsTheSceneAndKeepsTheDefaultsOfAbsentAttributes)
{
    SVxAnimatedStickerInfo info;
    EXPECT_FALSE(read("<scene sceneWidth=\"10\"/>", info));
    ASSERT_TRUE(read("<storyboard sceneWidth=\"640\" stickerDuration=\"2500\" stickerCenterX=\"x\"/>", info));
    EXPECT_FLOAT_EQ(info.sceneWidth, 640);
    EXPECT_FLOAT_EQ(info.sceneHeight, 720);
    EXPECT_FLOAT_EQ(info.stickerWidth, 100);
    // "x" is not a number, and the expected reading of it is 0.
    EXPECT_FLOAT_EQ(info.stickerCenterX, 0);
    EXPECT_EQ(info.stickerDuration, 2500);
    EXPECT_TRUE(info.audioSourcePath.isEmpty());
}

TEST(VxReadAnimatedStickerInfoTest, SoundIsJoinedToTheFolderAndConfinedToTheRoot)
{
    struct SCase {
        const char* audio;
        const char* path;
        bool repeat;
    };
    // "/p/s/../shared/a.mp3" stays inside /p and is kept with its dots, while "../../etc/passwd"
    // would resolve to /etc/passwd, so its path stays empty.
    const SCase cases[] = {
        { "<audioTrack source=\"a.mp3\" repeat=\"1\"/>", "/p/s/a.mp3", true },
        // Without "repeat" the caller's value stays.
        { "<audioTrack source=\"../shared/a.mp3\"/>", "/p/s/../shared/a.mp3", true },
        { "<audioTrack source=\"../../etc/passwd\" repeat=\"1\"/>", "", false },
        { "<audioTrack repeat=\"1\"/>", "", false },
    };
    for (const SCase& c : cases) {
        SVxAnimatedStickerInfo info;
        // Starting from true shows that a missing or refused source clears the flag, even with
        // repeat="1".
        info.audioRepeat = true;
        const std::string description = std::string("<storyboard>") + c.audio + "</storyboard>";
        ASSERT_TRUE(read(description.c_str(), info));
        EXPECT_EQ(info.audioSourcePath, CVxString::fromLatin1(c.path)) << c.audio;
        EXPECT_EQ(info.audioRepeat, c.repeat) << c.audio;
    }
}

} // namespace
