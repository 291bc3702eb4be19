// A draft of fifty clips (videos, pictures and tones, trimmed, with transitions between them) saved,
// opened in a fresh bridge and saved again: the timeline is the one saved, and the second save
// writes the same documents, footage lists and index entry byte for byte.
#include "CTNTimeline.h"
#include "TNDraftFiles.h"
#include "TNDraftIndex.h"
#include "TNDraftOpen.h"
#include "TNDraftSave.h"
#include "TNDraftTesting.h"
#include "TNFiftyClipProject.h"

namespace {

constexpr std::int64_t kRulerDuration = 60000000;
constexpr std::int64_t kModifyTime = 1765000000000;

using FiftyClipDraftRoundTripTest = EmptyDraftsRootTest;

TEST_F(FiftyClipDraftRoundTripTest, AReopenedDraftShowsTheSameTimelineAndSavesTheSameBytes)
{
    STNFiftyClipMedia media;
    ASSERT_TRUE(writeFiftyClipMedia(folder.path(), &media));
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(fillFiftyClips(*timeline, media));
    const QStringList clips = clipsOf(*timeline);
    // The black track's clip comes first.
    ASSERT_EQ(clips.size(), 1 + 2 * kVideoClipsPerTrack + 2 * kAudioClipsPerTrack);

    STNDraftSaveRequest save;
    save.projectName = QStringLiteral("Fifty clips");
    save.timeline = timeline.data();
    save.rulerDuration = kRulerDuration;
    save.footages = fiftyClipFootages(media, false);
    save.audioFootages = fiftyClipFootages(media, true);
    save.modifyTime = kModifyTime;
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QMap<QString, QByteArray> saved = draftFiles();
    ASSERT_FALSE(saved.isEmpty());

    const STNDraftInfo entry = readDraftIndex(fileContent(draftIndexFile())).value(0);
    CTNEngineManager::destroyInstance();
    QStringList footages;
    QStringList audioFootages;
    const QSharedPointer<CTNTimeline> opened = openDraft(*bridge(), entry, &footages, &audioFootages);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(bridge()->isDraftReadInPart());
    EXPECT_EQ(clipsOf(*opened), clips);
    EXPECT_EQ(footages, save.footages);
    EXPECT_EQ(audioFootages, save.audioFootages);

    STNDraftSaveRequest again = save;
    again.timeline = opened.data();
    again.footages = footages;
    again.audioFootages = audioFootages;
    ASSERT_TRUE(saveDraft(*bridge(), again));
    const QMap<QString, QByteArray> resaved = draftFiles();
    EXPECT_EQ(resaved.keys(), saved.keys());
    for (auto file = saved.cbegin(); file != saved.cend(); ++file)
        EXPECT_EQ(QString::fromUtf8(resaved.value(file.key())), QString::fromUtf8(file.value())) << file.key().toStdString();
}

} // namespace
