// The timeline, track and clip wrappers over the SDK model: each change goes to the SDK first and
// the wrappers follow only what it took, wrapper i always wrapping SDK object i.
#include "CTNTimeline.h"
#include "CTNAudioClip.h"
#include "CTNAudioTrack.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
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

TEST_F(CTNTimelineTest, RemovingATrackTakesItsWrapperAtTheSameIndex)
{
    CTNVideoTrack* first = timeline->appendVideoTrack();
    CTNVideoTrack* second = timeline->appendVideoTrack();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(timeline->removeVideoTrack(2));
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

TEST_F(CTNTimelineTest, WithoutSdkObjectsNothingChangesAndTheCallerIsTold)
{
    VxSetLogToFile(true);
    CTNTimeline detached(SVxProjVideoSettings(), SVxRational { 25, 1 }, SVxProjAudioSettings(), 0);
    EXPECT_EQ(detached.appendVideoTrack(), nullptr);
    EXPECT_EQ(detached.appendAudioTrack(), nullptr);
    EXPECT_FALSE(detached.changeVideoSize(640, 360, 0));
    EXPECT_FALSE(detached.removeVideoTrack(0));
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
             "changeVideoSize::VxsTimeline is null", "VxsTrack is null" }) {
        EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const std::string& record) {
            return record.find(message) != std::string::npos;
        })) << message;
    }
}

} // namespace
