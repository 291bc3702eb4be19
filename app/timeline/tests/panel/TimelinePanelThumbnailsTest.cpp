// A clip's thumbnail strip after a trim that brings in source it never showed: the tiles of the
// new stretch are asked for and arrive, rather than the last tile it had standing in for all of
// them until the draft is opened again.
#include "CTNClipData.h"
#include "CTNCmdTrimClip.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNScreenshots.h"
#include "TimelinePanelTesting.h"
#include "VxTestMedia.h"

namespace {

constexpr std::int64_t kOneSecondUs = 1000000;

using TimelinePanelThumbnailsTest = TimelinePanelTest;

TEST_F(TimelinePanelThumbnailsTest, ATrimThatBringsInNewSourceShowsItsOwnTiles)
{
    STestVideoSpec media;
    media.width = 160;
    media.height = 90;
    media.frameCount = 500;
    const QString path = folder.filePath(QStringLiteral("twenty-seconds.mp4"));
    ASSERT_TRUE(VxWriteTestVideo(path.toStdString(), media));
    createEmptyTimeline();
    ASSERT_NE(timeline->getVideoTrackByIndex(1)->addClip(
                  path, 0, 0, 5 * kOneSecondUs, QString(), QString(), QString(), "long"),
        nullptr);
    list->loadTimeline(timeline.data());
    panel->setTimeline(timeline.data());
    panel->setScrollLengthFromDuration(20 * kOneSecondUs);
    panel->resetZoom();
    CTNClipData* clip = list->mainTrackWidget()->getClipDataByIndex(0);
    ASSERT_TRUE(clip);
    panel->grab();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !clip->thumbnails.isEmpty() && clip->pendingThumbnails.isEmpty(); }, 20000));
    ASSERT_LT(clip->thumbnails.lastKey(), 5 * kOneSecondUs);

    // The clip's end dragged out to the file's end, 15 s further, as the gesture records it.
    const QSharedPointer<CTNClipData> shared = list->mainTrackWidget()->getSharedClipDataByIndex(0);
    const CTNCmdTrimClip::Values before { shared->trimIn, shared->trimOut, shared->inPoint, shared->outPoint,
        shared->mediaLength };
    CTNCmdTrimClip::Values after = before;
    after.trimOut += 15000;
    after.end += 15000;
    const auto command
        = QSharedPointer<CTNCmdTrimClip>::create(list.get(), shared, mainRow(), false, false, before, after);
    command->setBindingStep(list->trimBindingStep(*shared));
    ASSERT_TRUE(execute(command));
    clip = list->mainTrackWidget()->getClipDataByIndex(0);
    ASSERT_EQ(clip->trimOut, 20000);
    const auto tilesPast = [&](std::int64_t time) {
        return std::count_if(
            clip->thumbnails.keyBegin(), clip->thumbnails.keyEnd(), [time](std::int64_t key) { return key >= time; });
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            panel->grab();
            return tilesPast(15 * kOneSecondUs) > 0 && clip->pendingThumbnails.isEmpty();
        },
        20000))
        << clip->thumbnails.size() << " tiles, the last at " << clip->thumbnails.lastKey();
    EXPECT_GT(tilesPast(5 * kOneSecondUs), 3);
    saveScreenshot(panel.get(), "trimmed-out");
}

} // namespace
