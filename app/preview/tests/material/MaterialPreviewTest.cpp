#include "CTNBrowserSignalStation.h"
#include "CTNClip.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTrackCaption.h"
#include "CTNTransition.h"
#include "CTNVideoTrack.h"
#include "ITNPreviewTile.h"
#include "PreviewTesting.h"
#include "TNMaterialPreview.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

namespace {

class CTile : public QWidget, public ITNPreviewTile {
public:
    explicit CTile(TNItemType type)
    {
        m_info.type = type;
        m_info.fileName = QStringLiteral("Preview text");
        m_info.effectName = QStringLiteral("Fade");
    }
    STNAssetItemInfo getItemInfo() const override { return m_info; }
    void setPreviewStart(std::int64_t start) override { previewStart = start; }

    std::int64_t previewStart = -1;

private:
    STNAssetItemInfo m_info;
};

class MaterialPreviewTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        item = new QListWidgetItem(&browserList);
        browserList.setItemWidget(item, &tile);
        browserList.setCurrentItem(item);
    }

    CTNVideoTrack* mainTrack() const { return timeline->getVideoTrackByIndex(1); }
    QString shownToast() const
    {
        const auto* toast = browserList.findChild<CTNReminderWidget*>();
        const auto* text = toast ? toast->findChild<QLabel*>() : nullptr;
        return text ? text->text() : QString();
    }

    QListWidget browserList;
    CTile tile { ITEM_BUILTIN_TRANSITION };
    QListWidgetItem* item = nullptr;
};

// The transition goes between the clips beside the play head's half and lasts the shorter clip's
// length, up to a second; the playback covers its span around the cut.
TEST_F(MaterialPreviewTest, ATransitionPreviewsAtTheNearestCut)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() }, 400000);
    ASSERT_NE(mainTrack()->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    QSignalSpy previews(CTNBrowserSignalStation::getInstance(), &CTNBrowserSignalStation::signalPreview);

    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &tile, &browserList);
    ASSERT_EQ(previews.count(), 1);
    const CTNTransition* transition = mainTrack()->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr) << "the play head at 0 stands in the first clip's first half";
    EXPECT_TRUE(transition->isPreview());
    EXPECT_EQ(transition->getDuration(), 400000);
    EXPECT_TRUE(timeline->isPreviewMode());
    EXPECT_EQ(timeline->getPreviewEnd(), 400000 - 200000 + 400000);
    EXPECT_EQ(tile.previewStart, 200000);

    timeline->setPreviewMode(false);
    EXPECT_EQ(mainTrack()->getTransitionBySourceClipIndex(0), nullptr) << "the preview went";
}

// A packaged transition whose package does not install leaves the cut as it is; the preview still
// plays from the play head.
TEST_F(MaterialPreviewTest, APackageThatDoesNotInstallPlaysTheCut)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    CTile packaged(ITEM_TRANSITION);
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &packaged, &browserList);
    EXPECT_EQ(mainTrack()->getTransitionBySourceClipIndex(0), nullptr);
    EXPECT_TRUE(timeline->isPreviewMode());
    EXPECT_EQ(timeline->getPreviewStart(), 0);
    EXPECT_EQ(timeline->getPreviewEnd(), 3000000);
}

// Refusals say why and change nothing: a single clip, a clip too short.
TEST_F(MaterialPreviewTest, TransitionsNeedTwoLongEnoughClips)
{
    mainTimelineOf({ wideVideoPath() });
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &tile, &browserList);
    EXPECT_EQ(shownToast(), QStringLiteral("You can only add transitions for more than two videos!"));
    EXPECT_FALSE(timeline->isPreviewMode());
    qDeleteAll(browserList.findChildren<CTNReminderWidget*>());

    ASSERT_NE(mainTrack()->appendClip(wideVideoPath(), 0, 150000), nullptr);
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &tile, &browserList);
    EXPECT_EQ(shownToast(), QStringLiteral("The video is too short to add transition!"));
    EXPECT_EQ(mainTrack()->getTransitionBySourceClipIndex(0), nullptr);
}

// Another material gets a temporary track at the play head; a second click replaces it and plays
// from the same place.
TEST_F(MaterialPreviewTest, OtherMaterialsPreviewOnOneTemporaryTrack)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    CTile sticker(ITEM_STICKER);
    const int tracks = timeline->getVideoTrackCount();
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &sticker, &browserList);
    ASSERT_EQ(timeline->getVideoTrackCount(), tracks + 1);
    EXPECT_TRUE(timeline->getVideoTrackByIndex(tracks)->isTemporary());
    const std::int64_t start = timeline->getPreviewStart();

    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &sticker, &browserList);
    EXPECT_EQ(timeline->getVideoTrackCount(), tracks + 1) << "the first preview track went";
    EXPECT_EQ(timeline->getPreviewStart(), start);
    EXPECT_EQ(timeline->getPreviewEnd(), start + 3000000);
    timeline->setPreviewMode(false);
    EXPECT_EQ(timeline->getVideoTrackCount(), tracks);

    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), nullptr, &browserList);
    EXPECT_FALSE(timeline->isPreviewMode()) << "no tile";
}

// Captions show the tile's text on the preview track for the preview's span, whether or not their
// look's package installs; compound captions and stickers have no track form, and an effect whose
// package does not install adds nothing.
TEST_F(MaterialPreviewTest, CaptionsPreviewOnTheTrackAndEffectsOverTheTimeline)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    const struct {
        TNItemType type;
        bool caption;
        bool modular;
    } cases[] = {
        { ITEM_DEFAULT_CAPTION, true, true },
        { ITEM_CAPTION_RENDERER, true, true },
        { ITEM_CAPTION_STYLE, true, false },
        { ITEM_COMPOUND_CAPTION, false, false },
        { ITEM_STICKER, false, false },
        { ITEM_EFFECT, false, false },
        { ITEM_FILTER, false, false },
    };
    const int tracks = timeline->getVideoTrackCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CTile material(c.type);
        previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &material, &browserList);
        ASSERT_EQ(timeline->getVideoTrackCount(), tracks + 1);
        const QList<CTNTrackCaption*> captions = timeline->getVideoTrackByIndex(tracks)->getCaptions();
        ASSERT_EQ(captions.size(), c.caption ? 1 : 0);
        if (c.caption) {
            EXPECT_EQ(captions.first()->getText(), QStringLiteral("Preview text"));
            EXPECT_EQ(captions.first()->isModular(), c.modular);
            EXPECT_EQ(captions.first()->getInPoint(), timeline->getPreviewStart());
            EXPECT_EQ(captions.first()->getDuration(), 3000000);
        }
        EXPECT_EQ(timeline->getFirstTimelineVideoFx(), nullptr);
    }
    timeline->setPreviewMode(false);
    EXPECT_EQ(timeline->getVideoTrackCount(), tracks) << "the preview's caption went with its track";
}

} // namespace
