// The timeline, track and clip wrappers over the SDK model: each change goes to the SDK first and
// the wrappers follow only what it took, wrapper i always wrapping SDK object i.
#include "CTNTimeline.h"
#include "CTNAudioClip.h"
#include "CTNAudioTrack.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"

#include <algorithm>

namespace {

using CTNTimelineTest = ModelTimelineTest;

TEST_F(CTNTimelineTest, TheVideoSizeIsRoundedUpAndKeptOnlyWhenTheSdkTakesIt)
{
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        bool taken;
        std::uint32_t keptWidth;
        std::uint32_t keptHeight;
    } cases[] = {
        { 1278, 719, true, 1280, 720 },
        { 1080, 1921, true, 1080, 1922 },
        { 1280, 720, true, 1280, 720 },
        { 0, 720, false, 1280, 720 },
    };
    for (const auto& size : cases) {
        EXPECT_EQ(timeline->changeVideoSize(size.width, size.height, 0), size.taken)
            << size.width << "x" << size.height;
        EXPECT_EQ(timeline->getVideoResolution().width, size.keptWidth);
        EXPECT_EQ(timeline->getVideoResolution().height, size.keptHeight);
        EXPECT_EQ(sdkTimelineOf(*timeline)->videoSettings().width, size.keptWidth);
    }
}

TEST_F(CTNTimelineTest, ClipsOfEachTrackKindWrapTheSdkClipsAtTheirIndex)
{
    CTNVideoTrack* video = timeline->appendVideoTrack();
    CTNAudioTrack* audio = timeline->appendAudioTrack();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0), video);
    EXPECT_EQ(timeline->getAudioTrackByIndex(0), audio);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1), nullptr);
    EXPECT_EQ(video->getTrackType(), CTNTrack::kVideoTrack);
    EXPECT_EQ(audio->getTrackType(), CTNTrack::kAudioTrack);

    CTNClip* whole = video->appendClip(clip);
    CTNClip* part = video->appendClip(clip, 40000, 200000);
    CTNClip* tone = audio->appendClip(sound);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(part, nullptr);
    ASSERT_NE(tone, nullptr);
    EXPECT_NE(qobject_cast<CTNVideoClip*>(whole), nullptr);
    EXPECT_NE(qobject_cast<CTNAudioClip*>(tone), nullptr);
    EXPECT_EQ(whole->getClipKind(), CTNClip::kVideoClip);
    EXPECT_EQ(tone->getClipKind(), CTNClip::kAudioClip);
    EXPECT_EQ(video->getClipCount(), 2);
    EXPECT_EQ(video->indexOfClip(part), 1);

    CVxRefPtr<CVxProjTrack> sdkTrack;
    video->getVxsTrack(&sdkTrack);
    EXPECT_EQ(part->getVxsProjClip(), sdkTrack->getClipByIndex(1));
    EXPECT_EQ(part->getInPoint(), kClipLength);
    EXPECT_EQ(part->getTrimIn(), 40000);
    EXPECT_EQ(part->getTrimOut(), 200000);
    EXPECT_EQ(part->getOutPoint(), kClipLength + 160000);
    EXPECT_EQ(part->getFilePath(), clip);
    EXPECT_EQ(video->getDuration(), kClipLength + 160000);

    // A refused clip leaves the list as it was.
    EXPECT_EQ(video->appendClip(folder.filePath(QStringLiteral("missing.mp4"))), nullptr);
    EXPECT_EQ(video->getClipCount(), 2);
    EXPECT_EQ(video->getClipByIndex(2), nullptr);
}

TEST_F(CTNTimelineTest, TheContentEndsWithTheLatestTrackButTheBackground)
{
    CTNVideoTrack* background = timeline->appendVideoTrack();
    ASSERT_NE(background->appendClip(clip, 0, 4 * kClipLength), nullptr);
    EXPECT_EQ(timeline->getMaxOutPointExceptBackgroundTrack(), 0);
    ASSERT_NE(timeline->appendAudioTrack()->appendClip(sound), nullptr);
    EXPECT_EQ(timeline->getMaxOutPointExceptBackgroundTrack(), 300000);
    ASSERT_NE(timeline->appendVideoTrack()->appendClip(clip), nullptr);
    EXPECT_EQ(timeline->getMaxOutPointExceptBackgroundTrack(), kClipLength);
}

TEST_F(CTNTimelineTest, InsertingOrRemovingATrackKeepsWrapperIAtSdkTrackI)
{
    CTNVideoTrack* second = timeline->appendVideoTrack();
    CTNVideoTrack* first = timeline->insertVideoTrack(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0), first);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1), second);
    EXPECT_EQ(second->getTrackIndex(), 1);
    CTNAudioTrack* audio = timeline->insertAudioTrack(5);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(timeline->getAudioTrackByIndex(0), audio);
    EXPECT_FALSE(timeline->removeVideoTrack(2));
    EXPECT_TRUE(timeline->removeAudioTrack(0));
    EXPECT_FALSE(timeline->removeAudioTrack(0));
    EXPECT_TRUE(timeline->removeVideoTrack(0));
    EXPECT_EQ(timeline->getVideoTrackCount(), 1);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0), second);
    EXPECT_NE(first, second);
    CVxRefPtr<CVxProjTrack> sdkTrack;
    second->getVxsTrack(&sdkTrack);
    EXPECT_EQ(sdkTrack.get(), sdkTimelineOf(*timeline)->getVideoTrackByIndex(0));
    EXPECT_EQ(second->getTrackIndex(), 0);
}

TEST_F(CTNTimelineTest, TimelineEffectsAreWalkedInTheSdksOrderAndRemovedToTheNextOne)
{
    // The SDK keeps timeline effects within the timeline's length.
    ASSERT_TRUE(appendNamedClips(*timeline->appendVideoTrack(), clip, { "a", "b", "c", "d" }));
    CTNTimelineFilter* blur = timeline->addBuiltinTimelineVideoFx(0, 2 * kClipLength, QStringLiteral("Box Blur"));
    CTNTimelineFilter* alpha
        = timeline->addBuiltinTimelineVideoFx(kClipLength, kClipLength, QStringLiteral("Set Alpha"));
    CTNTimelineFilter* late
        = timeline->addBuiltinTimelineVideoFx(3 * kClipLength, kClipLength, QStringLiteral("Box Blur"));
    ASSERT_TRUE(blur && alpha && late);
    EXPECT_EQ(timeline->addBuiltinTimelineVideoFx(-1, kClipLength, QStringLiteral("Box Blur")), nullptr);
    QList<CTNTimelineFilter*> walked;
    for (CTNTimelineFilter* fx = timeline->getFirstTimelineVideoFx(); fx; fx = timeline->getNextTimelineVideoFx(fx))
        walked.append(fx);
    EXPECT_EQ(walked, (QList<CTNTimelineFilter*> { blur, alpha, late }));
    EXPECT_EQ(timeline->getMaxOutPointExceptBackgroundTrack(), 4 * kClipLength);

    // The wrapper form appends to what the list holds.
    QList<CTNTimelineFilter*> covering;
    timeline->getTimelineVideoFxByPosition(kClipLength + 1, covering);
    timeline->getTimelineVideoFxByPosition(0, covering);
    EXPECT_EQ(covering, (QList<CTNTimelineFilter*> { blur, alpha, blur }));

    EXPECT_EQ(timeline->removeTimelineVideoFx(blur), alpha);
    EXPECT_EQ(timeline->removeTimelineVideoFx(late), nullptr);
    QList<CTNTimelineFilter*> all { late };
    timeline->getAllTimelineVideoFx(all);
    EXPECT_EQ(all, (QList<CTNTimelineFilter*> { alpha }));
    EXPECT_EQ(timeline->getFirstTimelineVideoFx(), alpha);
    EXPECT_EQ(timeline->getNextTimelineVideoFx(alpha), nullptr);
}

// Ending a preview takes the temporary track and the preview effects away and gives the replaced
// transition back as it was: a built-in one as built-in.
TEST_F(CTNTimelineTest, EndingAPreviewLeavesTheTimelineAsItWasBefore)
{
    std::unique_ptr<CTNTimeline> plain = makeTimeline(1280, 720, 4 | 0x10);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(plain->appendVideoTrack(), nullptr);
    CTNVideoTrack* mainTrack = plain->appendVideoTrack();
    ASSERT_TRUE(appendNamedClips(*mainTrack, clip, { "a", "b" }));
    CTNVideoTransition* fade = mainTrack->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDuration(200000, 1);

    plain->setPreviewMode(true);
    plain->setPreviewStart(kClipLength);
    plain->setReplacedTransition(QStringLiteral("Fade"), QStringLiteral("Fade in and out"), true);
    plain->setReplacedTransitionIndex(0);
    ASSERT_NE(mainTrack->setBuiltinTransition(0, QStringLiteral("Fade")), nullptr);
    mainTrack->getTransitionBySourceClipIndex(0)->setDuration(120000, 1);
    CTNVideoTrack* temporary = plain->appendVideoTrack();
    temporary->setTemporary(true);
    CTNTimelineFilter* kept = plain->addBuiltinTimelineVideoFx(0, kClipLength, QStringLiteral("Box Blur"));
    for (int previewed = 0; previewed < 2; ++previewed)
        plain->addBuiltinTimelineVideoFx(0, kClipLength, QStringLiteral("Set Alpha"))->setPreview(true);

    plain->setPreviewMode(false);
    EXPECT_FALSE(plain->isPreviewMode());
    EXPECT_EQ(plain->getPreviewStart(), -1);
    EXPECT_EQ(plain->getVideoTrackCount(), 2);
    QList<CTNTimelineFilter*> left;
    plain->getAllTimelineVideoFx(left);
    EXPECT_EQ(left, QList<CTNTimelineFilter*> { kept });
    const auto* restored = static_cast<const CTNVideoTransition*>(mainTrack->getTransitionBySourceClipIndex(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getKind(), CTNVideoTransition::kBuiltin);
    EXPECT_EQ(restored->getTransitionName(), QStringLiteral("Fade"));
    EXPECT_EQ(restored->getDuration(), 120000);
    EXPECT_EQ(restored->getDisplayName(), QStringLiteral("Fade in and out"));
    EXPECT_FALSE(plain->isTransitionReplaced());
    EXPECT_TRUE(agreesWithSdkTrack(*mainTrack));

    // With nothing to take away, only the flag and the start change.
    plain->setPreviewMode(true);
    plain->setPreviewStart(40000);
    plain->setPreviewEnd(80000);
    plain->setPreviewMode(false);
    EXPECT_EQ(plain->getPreviewStart(), -1);
    EXPECT_EQ(plain->getPreviewEnd(), 80000);
    EXPECT_EQ(plain->getVideoTrackCount(), 2);
}

// Without the project document the settings could not follow the clip, so it stays where it is.
TEST_F(CTNTimelineTest, AClipWhoseSettingsCannotBeCarriedIsNotMoved)
{
    CTNVideoTrack* source = timeline->appendVideoTrack();
    CTNVideoTrack* target = timeline->appendVideoTrack();
    ASSERT_TRUE(appendNamedClips(*source, clip, { "a" }));
    ASSERT_TRUE(appendNamedClips(*target, clip, { "b" }));
    EXPECT_FALSE(timeline->moveClipToTrack(source, 0, target, 0, false));
    EXPECT_FALSE(timeline->moveClipToTrackPosition(source, 0, target, 0, false, true, true));
    EXPECT_EQ(displayNames(*source), QStringLiteral("a"));
    EXPECT_EQ(displayNames(*target), QStringLiteral("b"));
    EXPECT_TRUE(agreesWithSdkTrack(*source));
    EXPECT_TRUE(agreesWithSdkTrack(*target));
    EXPECT_EQ(timeline->getVideoTrackCount(), 2);
}

TEST_F(CTNTimelineTest, WithoutSdkObjectsNothingChangesAndTheCallerIsTold)
{
    VxSetLogToFile(true);
    CTNTimeline detached(SVxProjVideoSettings(), SVxRational { 25, 1 }, SVxProjAudioSettings(), 0);
    EXPECT_EQ(detached.appendVideoTrack(), nullptr);
    EXPECT_EQ(detached.appendAudioTrack(), nullptr);
    EXPECT_FALSE(detached.changeVideoSize(640, 360, 0));
    EXPECT_FALSE(detached.removeVideoTrack(0));
    EXPECT_EQ(detached.insertVideoTrack(0), nullptr);
    EXPECT_EQ(detached.addBuiltinTimelineVideoFx(0, 1000, QStringLiteral("Box Blur")), nullptr);
    EXPECT_EQ(detached.getFirstTimelineVideoFx(), nullptr);
    EXPECT_EQ(detached.getVideoTrackCount(), 0);
    EXPECT_EQ(detached.getMaxOutPointExceptBackgroundTrack(), 0);
    CVxRefPtr<CVxProjTimeline> untouched;
    detached.getVxsTimeline(&untouched);
    EXPECT_FALSE(untouched);

    CTNVideoTrack track;
    EXPECT_EQ(track.appendClip(clip), nullptr);
    EXPECT_EQ(track.appendClip(clip, 0, 1000), nullptr);
    EXPECT_EQ(track.getDuration(), 0);
    EXPECT_EQ(track.getTrackIndex(), 0);

    const auto& records = fileRecords();
    for (const char* message : { "appendVideoTrack::VxsTimeline is null", "appendAudioTrack::VxsTimeline is null",
             "changeVideoSize::VxsTimeline is null", "insertVideoTrack::VxsTimeline is null", "VxsTrack is null" }) {
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const std::string& record) {
            return record.find(message) != std::string::npos;
        })) << message;
    }
}

} // namespace
