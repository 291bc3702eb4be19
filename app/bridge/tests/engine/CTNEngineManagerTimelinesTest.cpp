// The timelines the bridge makes and lets go: each wraps an SDK timeline registered with the
// context, the main timeline carries its black background once, and a released timeline is out of
// the context before its wrapper goes.
#include "BridgeTesting.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimeline.h"
#include "CVxStreamingContext.h"
#include "VxTestMedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

using CTNEngineManagerTimelinesTest = BridgeTest;

CVxRefPtr<CVxProjTimeline> sdkTimelineOf(const CTNTimeline& timeline)
{
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    timeline.getVxsTimeline(&sdkTimeline);
    return sdkTimeline;
}

bool isRegistered(const CVxRefPtr<CVxProjTimeline>& timeline)
{
    return CVxStreamingContext::getInstance()->findTimelineInfo(timeline.get()) != nullptr;
}

TEST_F(CTNEngineManagerTimelinesTest, TheMainTimelineCarriesOneBlackBackgroundThatCoversAnyLength)
{
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(true);
    ASSERT_TRUE(main);
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = sdkTimelineOf(*main);
    ASSERT_TRUE(sdkTimeline);
    EXPECT_TRUE(isRegistered(sdkTimeline));
    EXPECT_TRUE(sdkTimeline->isZOrderEnabled());
    EXPECT_EQ(sdkTimeline->videoSettings().width, 1280u);
    EXPECT_EQ(sdkTimeline->videoSettings().height, 720u);
    EXPECT_EQ(sdkTimeline->videoSettings().bitDepth, 0);
    EXPECT_EQ(sdkTimeline->frameRate().num, 30);
    EXPECT_EQ(sdkTimeline->frameRate().den, 1);
    EXPECT_EQ(sdkTimeline->audioSettings().sampleRate, 48000);
    EXPECT_EQ(sdkTimeline->audioSettings().channelCount, 2);

    ASSERT_EQ(main->getVideoTrackCount(), 1);
    const CTNClip* black = main->getVideoTrackByIndex(0)->getClipByIndex(0);
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getFilePath(), CTNEngineManager::getDefaultBlackImagePath());
    EXPECT_EQ(black->getTrimIn(), 0);
    EXPECT_EQ(black->getTrimOut(), CTNEngineManager::kLongClipTrimOut);
    // In point plus length still fits in 64 bits.
    EXPECT_EQ(black->getOutPoint(), CTNEngineManager::kLongClipTrimOut);
    // The background is no content.
    EXPECT_EQ(main->getMaxOutPointExceptBackgroundTrack(), 0);

    EXPECT_EQ(bridge()->createMainTimeline(true), main);
    EXPECT_EQ(main->getVideoTrackCount(), 1);
}

TEST_F(CTNEngineManagerTimelinesTest, ADraftOfHighDynamicRangeMakesHighBitDepthTimelines)
{
    bridge()->setMediaType(2);
    const QSharedPointer<CTNTimeline> main = bridge()->createMainTimeline(false);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->getVideoTrackCount(), 0);
    EXPECT_EQ(sdkTimelineOf(*main)->videoSettings().bitDepth, 1);

    bridge()->setMediaType(0);
    bridge()->updateTimelineBitDepth(main.data());
    EXPECT_EQ(sdkTimelineOf(*main)->videoSettings().bitDepth, 0);
    bridge()->setMediaType(1);
    bridge()->updateTimelineBitDepth(main.data());
    EXPECT_EQ(sdkTimelineOf(*main)->videoSettings().bitDepth, 1);
}

TEST_F(CTNEngineManagerTimelinesTest, ATimelineTheSdkRefusesIsNoneAndLeavesARecord)
{
    SVxProjVideoSettings video;
    video.width = 1278; // not a multiple of 4
    video.height = 720;
    EXPECT_FALSE(bridge()->createTimeline(video, SVxRational { 25, 1 }, SVxProjAudioSettings(), 0));
    EXPECT_TRUE(log.contains("failed to create timeline"));
}

TEST_F(CTNEngineManagerTimelinesTest, ADestroyedSdkTimelineLeavesTheContextAndItsWrapper)
{
    SVxProjVideoSettings video;
    video.width = 640;
    video.height = 360;
    const QSharedPointer<CTNTimeline> timeline
        = bridge()->createTimeline(video, SVxRational { 30, 1 }, SVxProjAudioSettings(), 0);
    ASSERT_TRUE(timeline);
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = sdkTimelineOf(*timeline);
    ASSERT_TRUE(isRegistered(sdkTimeline));

    EXPECT_TRUE(bridge()->destroyVxsTimeline(timeline.data()));
    EXPECT_FALSE(isRegistered(sdkTimeline));
    EXPECT_FALSE(sdkTimelineOf(*timeline));
    EXPECT_FALSE(bridge()->destroyVxsTimeline(timeline.data()));
    EXPECT_FALSE(bridge()->destroyVxsTimeline(nullptr));
}

TEST_F(CTNEngineManagerTimelinesTest, ReleasingTheMainTimelineTakesItOutOfTheContext)
{
    const CVxRefPtr<CVxProjTimeline> sdkTimeline = sdkTimelineOf(*bridge()->createMainTimeline(true));
    bridge()->releaseMainTimeline();
    EXPECT_FALSE(bridge()->getMainTimeline());
    EXPECT_FALSE(isRegistered(sdkTimeline));
    // Nothing kept: nothing happens.
    bridge()->releaseMainTimeline();
    bridge()->releasePreviewTimeline();
    bridge()->releaseTemplateTimeline();
}

TEST_F(CTNEngineManagerTimelinesTest, BaseDataDescribeTheMainTimelineWithoutItsBackground)
{
    const QSharedPointer<CTNTimeline> main = mainTimelineWithClip();
    ASSERT_TRUE(main);
    QTemporaryDir folder;
    const QString sound = folder.filePath(QStringLiteral("tone.m4a"));
    ASSERT_TRUE(VxWriteTestAudio(QFile::encodeName(sound).toStdString(), 48000, 2, 300));
    CTNAudioTrack* audio = main->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->appendClip(sound), nullptr);

    CTNEngineManager::TimelineBaseData data;
    ASSERT_TRUE(bridge()->getTimelineBaseData(data, true, QString()));
    const std::int64_t clipLength = kClipFrames * kFrameDuration;
    EXPECT_EQ(data.duration, clipLength);
    ASSERT_EQ(data.videoTracks.size(), 1);
    const CTNEngineManager::TrackBaseData& video = data.videoTracks[0];
    EXPECT_TRUE(video.isVideo);
    EXPECT_EQ(video.trackIndex, 1);
    EXPECT_EQ(video.duration, clipLength);
    ASSERT_EQ(video.clipCount, 1);
    ASSERT_EQ(video.clips.size(), 1);
    EXPECT_EQ(video.clips[0].inPoint, 0);
    EXPECT_EQ(video.clips[0].trimOut, clipLength);
    EXPECT_EQ(video.clips[0].filePath, clipPath());
    ASSERT_EQ(data.audioTracks.size(), 1);
    EXPECT_FALSE(data.audioTracks[0].isVideo);
    EXPECT_EQ(data.audioTracks[0].trackIndex, 0);
    EXPECT_EQ(data.audioTracks[0].clips.value(0).filePath, sound);
    // The main timeline is read, not changed.
    EXPECT_EQ(bridge()->getMainTimeline(), main);
    EXPECT_EQ(main->getVideoTrackCount(), 2);

    EXPECT_FALSE(bridge()->getTimelineBaseData(data, false, QString()));
    // A ratio without a saved document builds nothing.
    EXPECT_FALSE(bridge()->getTimelineBaseData(data, false, QStringLiteral("9v16")));
    EXPECT_TRUE(log.contains("getTimelineBaseData::createAspectRatioTimelineByData error!"));
}

TEST_F(CTNEngineManagerTimelinesTest, BaseDataOfARatioLeaveNoTimelineBehind)
{
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 30, 1 });

    CTNEngineManager::TimelineBaseData data;
    data.duration = 99;
    ASSERT_TRUE(bridge()->getTimelineBaseData(data, false, QStringLiteral("9v16")));
    EXPECT_EQ(data.duration, 0);
    EXPECT_TRUE(data.videoTracks.isEmpty());
    EXPECT_FALSE(bridge()->getMainTimeline());
    // The fixture's shut-down finds no timeline left in the context.
}

TEST_F(CTNEngineManagerTimelinesTest, AMusicPreviewIsOneAudioTrackThatTheNextPreviewReplaces)
{
    QTemporaryDir folder;
    const QString song = folder.filePath(QStringLiteral("song.wav"));
    ASSERT_TRUE(VxWriteTestAudio(song.toStdString(), 48000, 2, 1500));
    STNAssetItemInfo item;
    item.filePath = song;
    // The record's own length is not what the clip goes by.
    item.duration = 0;
    item.publicPath = QStringLiteral("https://media.example/song.wav");
    item.displayName = QStringLiteral("My song");
    QWidget firstWindow;
    QWidget secondWindow;

    const QSharedPointer<CTNTimeline> first = bridge()->createMusicPreviewTimeline(item, &firstWindow);
    ASSERT_TRUE(first);
    EXPECT_EQ(bridge()->getMusicPreviewTimeline(), first);
    EXPECT_EQ(first->getVideoTrackCount(), 0);
    ASSERT_EQ(first->getAudioTrackCount(), 1);
    const CTNClip* clip = first->getAudioTrackByIndex(0)->getClipByIndex(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getFilePath(), song);
    EXPECT_EQ(clip->getPublicPath(), item.publicPath);
    EXPECT_EQ(clip->getDisplayName(), item.displayName);
    EXPECT_NEAR(double(clip->getTrimOut() - clip->getTrimIn()), 1500000.0, 50000.0);
    const CVxRefPtr<CVxProjTimeline> firstSdkTimeline = sdkTimelineOf(*first);

    const QSharedPointer<CTNTimeline> second = bridge()->createMusicPreviewTimeline(item, &secondWindow);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(isRegistered(firstSdkTimeline));
    EXPECT_FALSE(sdkTimelineOf(*first));
    // The window of the first preview stays the music preview's.
    EXPECT_EQ(bridge()->musicPreviewLiveWindow(), &firstWindow);
}


TEST_F(CTNEngineManagerTimelinesTest, ACropTimelineHoldsTheWholeFileAndTheNextOneReplacesIt)
{
    QTemporaryDir folder;
    const QString clipPath = folder.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(writeQuarterClip(clipPath, 25));

    const QSharedPointer<CTNTimeline> first = bridge()->createCropTimeline(clipPath);
    ASSERT_TRUE(first);
    const SVxProjVideoSettings video = first->getVideoResolution();
    EXPECT_EQ(video.width, 1280U);
    EXPECT_EQ(video.height, 720U);
    ASSERT_EQ(first->getVideoTrackCount(), 1);
    EXPECT_EQ(first->getAudioTrackCount(), 0);
    const CTNClip* clip = first->getVideoTrackByIndex(0)->getClipByIndex(0);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getFilePath(), clipPath);
    EXPECT_EQ(clip->getTrimIn(), 0);
    EXPECT_EQ(clip->getTrimOut(), 1000000);
    const CVxRefPtr<CVxProjTimeline> firstSdkTimeline = sdkTimelineOf(*first);

    const QSharedPointer<CTNTimeline> second = bridge()->createCropTimeline(clipPath);
    ASSERT_TRUE(second);
    EXPECT_FALSE(isRegistered(firstSdkTimeline));
    EXPECT_FALSE(sdkTimelineOf(*first));
    EXPECT_TRUE(isRegistered(sdkTimelineOf(*second)));
}

TEST_F(CTNEngineManagerTimelinesTest, ACropTimelineOfAMissingFileIsEmpty)
{
    const QSharedPointer<CTNTimeline> timeline = bridge()->createCropTimeline(QStringLiteral("/no/such/clip.mp4"));
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->getVideoTrackCount(), 1);
    EXPECT_EQ(timeline->getVideoTrackByIndex(0)->getClipCount(), 0);
}

} // namespace

TEST_F(CTNEngineManagerTimelinesTest, APreviewTakesTheSizeOfItsPictureWithinTheLimit)
{
    QTemporaryDir folder;
    const auto picture = [&](int width, int height) {
        const QString path = folder.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
        return VxWriteTestStill(path.toStdString(), width, height) ? path : QString();
    };
    const auto video = [&](int width, int height, int rotation) {
        STestVideoSpec media;
        media.width = width;
        media.height = height;
        media.rotation = rotation;
        media.frameCount = 5;
        const QString path = folder.filePath(QStringLiteral("%1x%2r%3.mp4").arg(width).arg(height).arg(rotation));
        return VxWriteTestVideo(path.toStdString(), media) ? path : QString();
    };
    const struct {
        QString path;
        QSize expected;
    } cases[] = {
        { video(1920, 1080, 0), { 1280, 720 } },
        { video(1080, 1920, 0), { 720, 1280 } },
        // A quarter turn: shown upright.
        { video(3840, 2160, 90), { 720, 1280 } },
        // Under the limit: the size, rounded up to a multiple of 4 by 2.
        { picture(1001, 899), { 1004, 900 } },
        { picture(2000, 700), { 2060, 720 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ASSERT_FALSE(c.path.isEmpty());
        STNAssetItemInfo item;
        item.filePath = c.path;
        item.publicPath = QStringLiteral("https://media.example/file");
        item.displayName = QStringLiteral("Seen");
        const QSharedPointer<CTNTimeline> timeline = bridge()->createPreviewTimeline(item);
        ASSERT_TRUE(timeline);
        EXPECT_EQ(QSize(int(timeline->getVideoResolution().width), int(timeline->getVideoResolution().height)),
            c.expected);
        ASSERT_EQ(timeline->getVideoTrackCount(), 1);
        const CTNClip* clip = timeline->getVideoTrackByIndex(0)->getClipByIndex(0);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->getDisplayName(), item.displayName);
        EXPECT_EQ(clip->getPublicPath(), item.publicPath);
    }

    // A sound keeps the standard size, on an audio track; the template panel's preview is its own.
    STNAssetItemInfo sound;
    sound.filePath = folder.filePath(QStringLiteral("song.wav"));
    ASSERT_TRUE(VxWriteTestAudio(sound.filePath.toStdString(), 48000, 2, 500));
    const QSharedPointer<CTNTimeline> heard = bridge()->createTemplatePreviewTimeline(sound);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->getVideoResolution().width, 1280u);
    EXPECT_EQ(heard->getVideoTrackCount(), 0);
    EXPECT_EQ(heard->getAudioTrackCount(), 1);
    EXPECT_TRUE(sdkTimelineOf(*heard));

    // A file that cannot be probed gives none.
    STNAssetItemInfo missing;
    missing.filePath = folder.filePath(QStringLiteral("missing.mp4"));
    EXPECT_FALSE(bridge()->createPreviewTimeline(missing));
    EXPECT_TRUE(log.contains("file is not supported: "));
    bridge()->releasePreviewTimeline();
}
