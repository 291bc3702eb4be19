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
    // Where the user left the ruler, as the window keeps it before each save.
    CTNEngineManager::RulerState ruler;
    ruler.rulerDuration = kRulerDuration;
    ruler.rulerSliderValue = 7;
    ruler.lastSeekPos = 1240000;
    ruler.lastScrollBarValue = 42;
    bridge()->setRulerState(ruler);
    // A portrait version of the project beside the edited landscape one.
    bridge()->setDefaultRatio(QStringLiteral("16v9"));
    savePortraitRatio(QStringLiteral("9v16"), { 25, 1 });
    ASSERT_TRUE(saveDraft(*bridge(), save));
    const QMap<QString, QByteArray> saved = draftFiles();
    ASSERT_TRUE(saved.contains(QStringLiteral("%1/project_9v16.xml").arg(bridge()->getDraftId())));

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
    EXPECT_EQ(bridge()->getRulerState().lastSeekPos, ruler.lastSeekPos);
    EXPECT_EQ(bridge()->getRulerState().lastScrollBarValue, ruler.lastScrollBarValue);

    STNDraftSaveRequest again = save;
    again.timeline = opened.data();
    again.footages = footages;
    again.audioFootages = audioFootages;
    ASSERT_TRUE(saveDraft(*bridge(), again));
    const QMap<QString, QByteArray> resaved = draftFiles();
    EXPECT_EQ(resaved.keys(), saved.keys());
    for (auto file = saved.cbegin(); file != saved.cend(); ++file)
        EXPECT_EQ(resaved.value(file.key()).toStdString(), file.value().toStdString()) << file.key().toStdString();
}

} // namespace
