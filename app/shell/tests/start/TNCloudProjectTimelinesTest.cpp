#include "TNCloudProjectTimelines.h"

#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNSavedDrafts.h"

#include <gtest/gtest.h>

namespace {

// The footage of a built timeline: media clips of the tracks above the background and of the audio
// tracks, with their public paths; placeholders and the background are left out.
TEST(TNCloudProjectTimelinesTest, FootageListsNameTheMediaClipsOnly)
{
    const QString clip = savedDraftClipPath();
    CTNEngineManager* bridge = CTNEngineManager::instance();
    {
        const QSharedPointer<CTNTimeline> timeline = bridge->createMainTimeline(true);
        ASSERT_TRUE(timeline);
        CTNVideoTrack* track = timeline->appendVideoTrack();
        ASSERT_TRUE(track);
        CTNClip* cloud = track->appendClip(clip);
        ASSERT_TRUE(cloud);
        cloud->setPublicPath(QStringLiteral("https://cloud.example/clip.mp4"));
        cloud->setDisplayName(QStringLiteral("Beach"));
        ASSERT_TRUE(track->appendClip(CTNEngineManager::getDefaultBlackImagePath()));
        CTNAudioTrack* audio = timeline->appendAudioTrack();
        ASSERT_TRUE(audio);
        ASSERT_TRUE(audio->appendClip(clip));

        QStringList video;
        ASSERT_TRUE(getAllClipPath(timeline.data(), &video, true));
        QList<STNFootageResInfo> videoRecords;
        ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(video, videoRecords, true));
        ASSERT_EQ(videoRecords.size(), 1);
        EXPECT_EQ(videoRecords[0].path, clip);
        EXPECT_EQ(videoRecords[0].publicPath, QStringLiteral("https://cloud.example/clip.mp4"));
        EXPECT_EQ(videoRecords[0].displayName, QStringLiteral("Beach"));
        EXPECT_EQ(videoRecords[0].resType, QStringLiteral("local"));

        QStringList sound;
        ASSERT_TRUE(getAllClipPath(timeline.data(), &sound, false));
        QList<STNFootageResInfo> soundRecords;
        ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(sound, soundRecords, false));
        ASSERT_EQ(soundRecords.size(), 1);
        EXPECT_EQ(soundRecords[0].path, clip);
        EXPECT_TRUE(soundRecords[0].publicPath.isEmpty());

        EXPECT_FALSE(getAllClipPath(nullptr, &video, true));
        EXPECT_TRUE(video.isEmpty());
    }
    CTNEngineManager::destroyInstance();
}

} // namespace
