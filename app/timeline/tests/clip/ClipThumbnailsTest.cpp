// A clip view's thumbnail strip and waveform from the streaming context's engines: which tiles it
// asks for at the zoom and windows, what arrives, what the cache keeps, and a view deleted while
// its results are on their way.
#include "CTNClipData.h"
#include "CTNTimelineWidgetManager.h"
#include "TimelineEditorTesting.h"

#include <QTest>

#include <memory>

namespace {

class ClipThumbnailsTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        // 60 pixels are 600 ms; the thumbnail grid of 30 frames per tick is 123.75 ms.
        state()->setScale(0.1);
        state()->setRulerStep(30);
    }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    std::unique_ptr<CTNClipData> clipOf(const QString& path, std::int64_t length)
    {
        auto view = std::make_unique<CTNClipData>();
        view->filePath = path;
        view->mediaLength = length;
        view->trimOut = length;
        view->setTimeRange(0, length, false);
        return view;
    }
    // Visible: the first 1.2 s; preloaded: all of it.
    void setWindows(std::int64_t visibleEnd)
    {
        auto row = std::make_unique<QWidget>();
        row->setGeometry(0, 0, 100, 70);
        state()->updateVisibleRange(row.get(), true);
        ASSERT_GE(state()->visibleEnd(), visibleEnd);
        // The visible window ends where the test says; the preload window stays wide.
        const int end = state()->timeToX(visibleEnd);
        row->move(CTNTimelineWidgetManager::getDesktopWidth() - end, 0);
        state()->updateVisibleRange(row.get(), false);
    }
};

TEST_F(ClipThumbnailsTest, TheVisibleTilesComeFirstTheOthersOnTheSecondCallAllOnTheGrid)
{
    setWindows(1200);
    ASSERT_EQ(state()->visibleEnd(), 1200);
    const auto view = clipOf(videoPath(), kVideoLength);
    view->getIcons(true, -1);
    // Tiles at 0, 600 and exactly at the visible end, 1200 ms.
    ASSERT_EQ(view->pendingThumbnails.size() + view->thumbnails.size(), 3);
    QTRY_VERIFY_WITH_TIMEOUT(view->pendingThumbnails.isEmpty(), 20000);
    ASSERT_EQ(view->thumbnails.size(), 3);
    for (auto entry = view->thumbnails.cbegin(); entry != view->thumbnails.cend(); ++entry) {
        EXPECT_EQ(entry.key() % 123750, 0) << entry.key();
        EXPECT_EQ(entry->image.size(), QSize(60, 34));
        EXPECT_EQ(entry->marker, 0);
    }
    // The rest of the strip: the tile at 1.8 s, which is not visible.
    view->getIcons(false, -1);
    QTRY_VERIFY_WITH_TIMEOUT(view->pendingThumbnails.isEmpty(), 20000);
    EXPECT_EQ(view->thumbnails.size(), 4);
    // Nothing is asked for twice.
    view->getIcons(true, -1);
    EXPECT_TRUE(view->pendingThumbnails.isEmpty());
}

TEST_F(ClipThumbnailsTest, ShortClipsAndLocalPicturesAskForNothing)
{
    const auto shortClip = clipOf(videoPath(), 170); // under 0.3 of a 600 ms step
    shortClip->getIcons(true, -1);
    shortClip->getIcons(false, -1);
    EXPECT_TRUE(shortClip->pendingThumbnails.isEmpty());

    const auto picture = clipOf(videoPath(), kVideoLength);
    picture->isImage = true;
    picture->getIcons(true, -1);
    picture->getIcons(true, 0);
    EXPECT_TRUE(picture->pendingThumbnails.isEmpty());

    // One tile at a given time, as pictures on a playlist and freeze frames ask.
    const auto freeze = clipOf(videoPath(), kVideoLength);
    freeze->getIcons(true, 250000);
    QTRY_VERIFY_WITH_TIMEOUT(freeze->thumbnails.contains(250000), 20000);
}

TEST_F(ClipThumbnailsTest, AViewDeletedWhileItsResultsAreOnTheirWayReceivesNothing)
{
    setWindows(2000);
    auto gone = clipOf(videoPath(), kVideoLength);
    gone->getIcons(true, -1);
    gone->waveformNeedsRequest = true;
    gone->filePath = soundPath();
    EXPECT_GT(gone->getWaveform(), 0);
    gone.reset();
    // A view that stays sees the engines deliver meanwhile.
    const auto witness = clipOf(soundPath(), kSoundLength);
    ASSERT_GT(witness->getWaveform(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!witness->waveformNeedsRequest, 20000);
    QTest::qWait(300);
}

TEST_F(ClipThumbnailsTest, TheWaveformHasOneGroupPerPixelOfTheView)
{
    const auto view = clipOf(soundPath(), kSoundLength);
    view->kind = STNClipViewFields::kAudioClip;
    ASSERT_EQ(view->viewWidth(), 200);
    ASSERT_GT(view->getWaveform(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!view->waveformNeedsRequest, 20000);
    // About 96000 sample frames over 200 pixels: (199 / 2 + frames) / 199.
    EXPECT_EQ(view->samplesPerGroup, (199 / 2 + view->audioSampleCount) / 199);
    EXPECT_NEAR(view->samplesPerGroup, 482, 15);
    EXPECT_NEAR(double(view->leftSamples.size()), 2.0 * 200, 8);
    EXPECT_EQ(view->rightSamples.size(), view->leftSamples.size());

    view->resourceUrl = QStringLiteral("cloud/clip.mp4");
    EXPECT_EQ(view->getWaveform(), -1) << "no cloud service is reachable";
}

TEST(ClipThumbnailCacheTest, OneInFiveFarTilesStaysOnceTheCacheIsLarge)
{
    CTNClipData view;
    for (std::int64_t ms = 0; ms <= 3000; ++ms)
        view.thumbnails.insert(ms * 1000, CTNClipData::SThumbnail { 0, QImage() });
    view.pruneThumbnails(1000, 3000);
    // 2001 inside; of the 1000 before, the first of every five.
    EXPECT_EQ(view.thumbnails.size(), 2001 + 200);
    EXPECT_TRUE(view.thumbnails.contains(0));
    EXPECT_FALSE(view.thumbnails.contains(1000));
    EXPECT_TRUE(view.thumbnails.contains(5000));
    const int kept = view.thumbnails.size();
    view.pruneThumbnails(1000, 3000);
    EXPECT_EQ(view.thumbnails.size(), kept) << "at most 3000 entries stay as they are";
    view.pruneThumbnails(-1, 3000);
    EXPECT_EQ(view.thumbnails.size(), kept);
    CTNTimelineWidgetManager::destroyInstance();
}

} // namespace
