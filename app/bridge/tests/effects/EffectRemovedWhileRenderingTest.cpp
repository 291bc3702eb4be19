// Looks taken off a clip while the engine draws them, as a user does during playback: the engine
// draws the clip through every look on its own thread while the GUI thread removes them.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <thread>

namespace effect_removed_while_rendering {

constexpr int kFrames = 25;
// Seeks that no live window shows.
constexpr std::int32_t kSeekWithoutLiveWindow = 0x80;
// Long enough for the engine to take up the seek and draw with the looks.
constexpr auto kDrawingTime = std::chrono::milliseconds(300);
const char* const kLooks[] = { "Sage", "Maid", "Mace", "Lace", "Mall", "Sap", "Sara", "Pinky", "Sweet", "Fresh" };

class EffectRemovedWhileRenderingTest : public BridgeTest {
protected:
    void TearDown() override
    {
        main.reset();
        BridgeTest::TearDown();
    }

    QTemporaryDir folder;
    QSharedPointer<CTNTimeline> main;
};

TEST_F(EffectRemovedWhileRenderingTest, LooksTakenOffWhileTheEngineDrawsThem)
{
    ASSERT_TRUE(folder.isValid());
    const QString clipFile = folder.filePath(QStringLiteral("quarters.mp4"));
    ASSERT_TRUE(writeQuarterClip(clipFile, kFrames));
    main = bridge()->createMainTimeline(true);
    ASSERT_TRUE(main);
    CTNVideoTrack* track = main->appendVideoTrack();
    ASSERT_NE(track, nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(track->appendClip(clipFile));
    ASSERT_NE(clip, nullptr);
    for (const char* look : kLooks)
        ASSERT_NE(clip->appendBuiltinFx(QLatin1String(look)), nullptr) << look;

    for (std::int64_t frame = 0; clip->getFxCount() > 0; ++frame) {
        ASSERT_TRUE(bridge()->seekTimeline(main.data(), frame * kFrameDuration, 0, kSeekWithoutLiveWindow));
        // The GUI thread handles none of the engine's notices meanwhile, so nothing orders the
        // drawing before the removal, as with the frames still in flight during playback.
        std::this_thread::sleep_for(kDrawingTime);
        ASSERT_TRUE(clip->removeFx(0));
    }

    const QImage after = bridge()->grabImageFromTimeline(main.data(), kFrameDuration, 1, 1, 0);
    saveScreenshot(after, QStringLiteral("looks taken off"));
    std::string why;
    EXPECT_TRUE(showsQuarters(after, &why)) << why;
}

} // namespace effect_removed_while_rendering
