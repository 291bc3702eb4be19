// The road of this layer as a user's edits take it: a clip with effects copied and pasted onto a
// clip of another track, an adjustment group snapshotted and given back, a clip moved across
// tracks, the timeline wrapped afresh over what its SDK timeline holds and its rows numbered; at
// every step the wrappers agree with the SDK timeline, and the result exports as long as it is.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "ITNTimelineWrappers.h"
#include "ModelTesting.h"

#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kGroupRow = 2;

class TimelineSnapshotsRoadTest : public BridgeTest {
protected:
    void TearDown() override
    {
        rebuilt.reset();
        bridge()->destroyVxsTimeline(main.data());
        main.reset();
        BridgeTest::TearDown();
    }
    static ::testing::AssertionResult agrees(const CTNTimeline& timeline)
    {
        CVxRefPtr<CVxProjTimeline> sdk;
        timeline.getVxsTimeline(&sdk);
        if (!sdk || timeline.getVideoTrackCount() != int(sdk->videoTrackCount()))
            return ::testing::AssertionFailure() << "video track counts differ";
        for (int index = 0; index < timeline.getVideoTrackCount(); ++index) {
            const CTNVideoTrack* track = timeline.getVideoTrackByIndex(index);
            if (!track)
                return ::testing::AssertionFailure() << "no wrapper of video track " << index;
            if (::testing::AssertionResult agree = agreesWithSdkTrack(*track); !agree)
                return ::testing::AssertionFailure() << "video track " << index << ": " << agree.message();
        }
        int sdkFxs = 0;
        for (auto* fx = sdk->getFirstTimelineVideoFx(); fx; fx = sdk->getNextTimelineVideoFx(fx))
            ++sdkFxs;
        QList<CTNTimelineFilter*> fxs;
        timeline.getAllTimelineVideoFx(fxs);
        if (fxs.size() != sdkFxs)
            return ::testing::AssertionFailure() << fxs.size() << " effect wrappers of " << sdkFxs;
        return ::testing::AssertionSuccess();
    }
    // The clip's one "Box Blur" with its radius, or -1.
    static double blurRadius(const CTNClip* clip)
    {
        const auto* video = qobject_cast<const CTNVideoClip*>(clip);
        const CTNVideoClipFilter* blur = video && video->getFxCount() == 1 ? video->getFxByIndex(0) : nullptr;
        return blur && blur->getName().compare(QLatin1String("Box Blur"), Qt::CaseInsensitive) == 0
            ? blur->getFloatVal("Radius")
            : -1.0;
    }

    QSharedPointer<CTNTimeline> main;
    QSharedPointer<CTNTimeline> rebuilt;
    QTemporaryDir folder;
    CRecordingContextCallback callback;
};

TEST_F(TimelineSnapshotsRoadTest, PastedMovedAndRebuiltTheTimelineAgreesWithTheSdkAndExportsWhole)
{
    main = bridge()->createMainTimeline(true);
    ASSERT_TRUE(main);
    CTNVideoTrack* first = main->appendVideoTrack();
    CTNVideoTrack* second = main->appendVideoTrack();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(appendNamedClips(*first, clipPath(), { "a", "b" }));
    ASSERT_TRUE(appendNamedClips(*second, clipPath(), { "c" }));

    // Copied with its effect and pasted onto a clip of the other track.
    auto* source = qobject_cast<CTNVideoClip*>(first->getClipByIndex(0));
    CTNVideoClipFilter* blur = source->appendBuiltinFx(QStringLiteral("Box Blur"));
    ASSERT_NE(blur, nullptr);
    blur->setFloatVal("Radius", 9.0);
    source->setVolumeGain(0.5f);
    STNCopyData copied;
    copied.kind = STNCopyData::kVideoClip;
    ASSERT_TRUE(bridge()->copyToClipboard(copied, first, 0, true));
    CTNClip* pasted = second->getClipByIndex(0);
    bridge()->applyClipCopyData(&bridge()->copyDataList().first(), pasted);
    EXPECT_EQ(blurRadius(pasted), 9.0);
    EXPECT_EQ(pasted->getVolumeGain(), 0.5f);
    EXPECT_EQ(static_cast<const CVxProjVideoClip*>(pasted->getVxsProjClip())->getFxCount(), 1);
    EXPECT_TRUE(agrees(*main));

    // An adjustment group of three on one row, changed and given back from its snapshot.
    std::vector<CTNTimelineFilter*> group;
    for (const char* name : { "Box Blur", "Set Alpha", "Mask Generator" }) {
        CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(0, 2 * kClipLength, QLatin1String(name));
        ASSERT_NE(fx, nullptr) << name;
        fx->setAttachment(QStringLiteral("ZVTemplate-FxGroup"), QStringLiteral("fxgroup_adjust_1"));
        fx->setUiIndex(kGroupRow);
        fx->setFilterIntensity(0.25f * float(group.size() + 1));
        group.push_back(fx);
    }
    STNCopyData adjustment;
    adjustment.kind = STNCopyData::kAdjustmentGroup;
    adjustment.trackRow = kGroupRow;
    adjustment.position = 100;
    ASSERT_TRUE(bridge()->writeCopyData(&adjustment, nullptr, 0));
    for (CTNTimelineFilter* fx : group)
        fx->setFilterIntensity(1.0f);
    bridge()->applyTimelineFxCopyData(&adjustment, group);
    for (std::size_t index = 0; index < group.size(); ++index)
        EXPECT_EQ(group[index]->getFilterIntensity(), 0.25f * float(index + 1)) << index;

    // Moved across, the clip takes its effect along and its track goes.
    ASSERT_TRUE(main->moveClipToTrack(second, 0, first, 1, false));
    ASSERT_EQ(main->getVideoTrackCount(), 2);
    EXPECT_EQ(displayNames(*first), QStringLiteral("a c b"));
    EXPECT_EQ(blurRadius(first->getClipByIndex(1)), 9.0);
    EXPECT_TRUE(agrees(*main));

    // Wrapped afresh, as the SDK timeline of a template comes, and its rows numbered.
    CVxRefPtr<CVxProjTimeline> sdk;
    main->getVxsTimeline(&sdk);
    rebuilt = timelineWrappers()->wrapTimeline(
        main->getVideoResolution(), main->getFrameRate(), main->getAudioResolution(), main->getFlags(), sdk);
    ASSERT_EQ(rebuilt->getVideoTrackByIndex(0), nullptr);
    rebuilt->rebuildFromVxsTimeline(true);
    EXPECT_TRUE(agrees(*rebuilt));
    EXPECT_EQ(displayNames(*rebuilt->getVideoTrackByIndex(1)).count(QLatin1Char(' ')), 2);
    EXPECT_EQ(blurRadius(rebuilt->getVideoTrackByIndex(1)->getClipByIndex(0)), 9.0);
    EXPECT_EQ(blurRadius(rebuilt->getVideoTrackByIndex(1)->getClipByIndex(1)), 9.0);
    ASSERT_TRUE(bridge()->resetTimelineUiIndex(rebuilt.data(), true));
    QList<CTNTimelineFilter*> fxs;
    rebuilt->getAllTimelineVideoFx(fxs);
    ASSERT_EQ(fxs.size(), 3);
    for (const CTNTimelineFilter* fx : fxs) {
        EXPECT_EQ(fx->getUiIndex(), 1) << "one group, one row";
        EXPECT_TRUE(fx->getAttachment(QStringLiteral("Adjust")).startsWith(QLatin1String("filter")));
    }
    EXPECT_EQ(rebuilt->getVideoTrackByIndex(1)->getUiIndex(), 2);

    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString output = folder.filePath(QStringLiteral("road.mp4"));
    const std::int64_t end = rebuilt->getMaxOutPointExceptBackgroundTrack();
    EXPECT_EQ(end, 3 * kClipLength);
    ASSERT_TRUE(bridge()->compileTimeline(rebuilt.data(), 0, end, output, 360, CVxSettingsMap(), kSoftwareEncoding));
    ASSERT_TRUE(VxPumpUntil([&] { return callback.compilesCompleted > 0; }));
    EXPECT_EQ(callback.lastCompletionCode, 0);
    EXPECT_NEAR(probeVideoFile(output).value(QStringLiteral("duration")).toDouble(), end / 1e6, 0.05);
}

} // namespace
