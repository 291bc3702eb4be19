/*
 * Previews browser materials through previewMaterialAtNeedle and reads the result back from the
 * timeline. The fixture sets up a list with one tile; a test then builds its main timeline, hands
 * over a tile, and looks at the preview mode, its start and end, and what was added to the tracks
 * or over the timeline. An added transition, temporary track or effect lives only as long as the
 * preview: setPreviewMode(false) takes it away, and a new preview takes the place of the one
 * before.
 */
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNTransition.h"
#include "CTNVideoTrack.h"
#include "CVxAssetPackageManager.h"
#include "CVxStreamingContext.h"
#include "ITNPreviewTile.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"
#include "TNMaterialPreview.h"
#include "TNScreenshots.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A widget and a preview tile in one, so that the list can hold it as an item's widget and the
// preview can ask it for its material. The package file stays empty for materials that bring none.
class CTile : public QWidget, public ITNPreviewTile {
public:
    explicit CTile(TNItemType type, const QString& packageFile = QString())
    {
        m_info.type = type;
        m_info.fileName = QStringLiteral("Preview text");
        m_info.effectName = QStringLiteral("Fade");
        m_info.filePath = packageFile;
    }
    STNAssetItemInfo getItemInfo() const override { return m_info; }
    void setPreviewStart(std::int64_t start) override { previewStart = start; }

    // Stays at -1 until a preview reports its start, so a test can tell a reported start of 0 from
    // no report.
    std::int64_t previewStart = -1;

private:
    STNAssetItemInfo m_info;
};

class MaterialPreviewTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // The list owns the item from its construction on, so the fixture never deletes it.
        item = new QListWidgetItem(&browserList);
        browserList.setItemWidget(item, &tile);
        browserList.setCurrentItem(item);
    }

    // The clips sit on track 1. A temporary preview track comes after the existing ones, at the
    // index that was the track count before the preview.
    CTNVideoTrack* mainTrack() const { return timeline->getVideoTrackByIndex(1); }
    // Reads the first toast found under the list, or an empty string when none is up. A toast left
    // from an earlier refusal would be found again, so it has to be deleted before the next one is
    // read.
    QString shownToast() const
    {
        const auto* toast = browserList.findChild<CTNReminderWidget*>();
        const auto* text = toast ? toast->findChild<QLabel*>() : nullptr;
        return text ? text->text() : QString();
    }

    QListWidget browserList;
    // setItemWidget makes the list the tile's parent, though the tile is a plain member. It must
    // stay declared after browserList: it is then destroyed first and leaves its parent, where the
    // other order would have the list delete a member.
    CTile tile { ITEM_BUILTIN_TRANSITION };
    QListWidgetItem* item = nullptr;
};

// The transition goes between the clips beside the play head's half and lasts the shorter clip's
// length, up to a second; the playback covers its span around the cut.
TEST_F(MaterialPreviewTest, ATransitionPreviewsAtTheNearestCut)
{
    // Two clips of 400000 put the first cut at 400000. The shorter neighbour allows a transition
    // of 400000, under the one second limit, so it spans 200000 to 600000, half on either side of
    // the cut.
    mainTimelineOf({ wideVideoPath(), wideVideoPath() }, 400000);
    ASSERT_NE(mainTrack()->appendClip(wideVideoPath(), 0, 2000000), nullptr);
    // The spy has to be there before the preview is asked for, as it records only what is emitted
    // after its construction.
    QSignalSpy previews(CTNBrowserSignalStation::getInstance(), &CTNBrowserSignalStation::signalPreview);

    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &tile, &browserList);
    ASSERT_EQ(previews.count(), 1);
    const CTNTransition* transition = mainTrack()->getTransitionBySourceClipIndex(0);
    ASSERT_NE(transition, nullptr) << "the play head at 0 stands in the first clip's first half";
    EXPECT_TRUE(transition->isPreview());
    EXPECT_EQ(transition->getDuration(), 400000);
    EXPECT_TRUE(timeline->isPreviewMode());
    EXPECT_EQ(timeline->getPreviewEnd(), 400000 - 200000 + 400000);
    // The tile is told where the playback begins: the cut at 400000 less half the transition,
    // 200000.
    EXPECT_EQ(tile.previewStart, 200000);

    timeline->setPreviewMode(false);
    EXPECT_EQ(mainTrack()->getTransitionBySourceClipIndex(0), nullptr) << "the preview went";
}

// A packaged transition whose package does not install leaves the cut as it is; the preview still
// plays from the play head.
TEST_F(MaterialPreviewTest, APackageThatDoesNotInstallPlaysTheCut)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    // This type needs a package, unlike the built-in transition of the fixture's tile, and the
    // tile names no file to install one from.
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
    // The first refusal's toast goes at once, or shownToast() could return its text again for the
    // second refusal.
    qDeleteAll(browserList.findChildren<CTNReminderWidget*>());

    // There are two clips now, but the shorter one decides. A neighbour of 150000 is refused here
    // while one of 400000 is accepted in the first test, so the least length lies between the two.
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
    // Counted before the preview, this number serves twice: as the count to return to, and as the
    // index of the temporary track.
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

    // This comes after the preview mode was switched off; otherwise the check below would see the
    // mode of the sticker's preview and say nothing about the null tile.
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), nullptr, &browserList);
    EXPECT_FALSE(timeline->isPreviewMode()) << "no tile";
}

// Captions show the tile's text on the preview track for the preview's span, whether or not their
// look's package installs; a compound caption, sticker or effect whose package does not install
// adds nothing.
TEST_F(MaterialPreviewTest, CaptionsPreviewOnTheTrackAndEffectsOverTheTimeline)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    // The modular column is read only for rows that expect a caption; in the other rows it has no
    // effect.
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
    // The preview mode stays on between the rounds, so each round after the first also replaces
    // the preview before it. The count stays at one extra track, even for materials that put
    // nothing on it.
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
        EXPECT_EQ(timeline->getVideoTrackByIndex(tracks)->getFirstCompoundCaption(), nullptr);
        EXPECT_EQ(timeline->getVideoTrackByIndex(tracks)->getFirstSticker(), nullptr);
    }
    timeline->setPreviewMode(false);
    EXPECT_EQ(timeline->getVideoTrackCount(), tracks) << "the preview's caption went with its track";
}

// A compound caption or sticker whose package installs shows on the preview track with the
// package's look for the preview's span, and goes with the track.
TEST_F(MaterialPreviewTest, CompoundCaptionsAndStickersPreviewWithTheirPackages)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    // The folder and the packages in it are deleted at the end of the test, so it must outlive
    // both previews, which read their packages from there.
    QTemporaryDir folder;
    const QString stickerPackage = writeMaterialPackage(folder.path(), QLatin1String(kTestStickerId), 3);
    const QString compoundPackage = writeMaterialPackage(folder.path(), QLatin1String(kTestCompoundCaptionId), 7);
    ASSERT_FALSE(stickerPackage.isEmpty() || compoundPackage.isEmpty());
    const int tracks = timeline->getVideoTrackCount();

    CTile compoundTile(ITEM_COMPOUND_CAPTION, compoundPackage);
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &compoundTile, &browserList);
    ASSERT_EQ(timeline->getVideoTrackCount(), tracks + 1);
    const CTNTrackCompoundCaption* compound = timeline->getVideoTrackByIndex(tracks)->getFirstCompoundCaption();
    ASSERT_NE(compound, nullptr);
    EXPECT_EQ(compound->getPackageId(), QLatin1String(kTestCompoundCaptionId));
    EXPECT_EQ(compound->getItemCount(), 2) << "the package's texts";
    EXPECT_EQ(compound->getInPoint(), timeline->getPreviewStart());
    EXPECT_EQ(compound->getDuration(), 3000000);

    // The compound caption's preview is still on here. The sticker gets a fresh track at the same
    // index, which is why the track is fetched again rather than kept from above.
    CTile stickerTile(ITEM_STICKER, stickerPackage);
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &stickerTile, &browserList);
    ASSERT_EQ(timeline->getVideoTrackCount(), tracks + 1) << "the compound caption's track went";
    CTNVideoTrack* track = timeline->getVideoTrackByIndex(tracks);
    EXPECT_EQ(track->getFirstCompoundCaption(), nullptr);
    const CTNTrackSticker* sticker = track->getFirstSticker();
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(sticker->getPackageId(), QLatin1String(kTestStickerId));
    EXPECT_EQ(sticker->getInPoint(), timeline->getPreviewStart());
    EXPECT_EQ(sticker->getDuration(), 3000000);
    timeline->setPreviewMode(false);
    EXPECT_EQ(timeline->getVideoTrackCount(), tracks);
}

// A packaged effect of our own (a red square drawn over its input) plays over the whole timeline
// while it is previewed: the timeline's frames show it, and no more once the preview ends.
TEST_F(MaterialPreviewTest, APackagedEffectPreviewsOverTheTimelineUntilThePreviewEnds)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    QTemporaryDir folder;
    const QString package = writeRedSquareEffect(folder.path());
    ASSERT_FALSE(package.isEmpty());
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    CTNEngineManager* bridge = CTNEngineManager::instance();
    // The preview's own playback stops first, so that the grab does not meet it in the engine.
    const auto frameAt = [&](std::int64_t time) {
        bridge->stop(0);
        return bridge->grabImageFromTimeline(timeline.data(), time, 1, 1, 0);
    };
    // A failed grab gives a null image, which has no pixel to read. It becomes an invalid colour,
    // which the isValid() check on the first frame catches and which isRed does not take for red.
    const auto centreOf = [](const QImage& frame) {
        return frame.isNull() ? QColor() : frame.pixelColor(frame.width() / 2, frame.height() / 2);
    };
    // The limits leave room for small shifts of colour on the way through the engine: 240, 10, 10
    // still counts as red, 200, 0, 0 does not.
    const auto isRed
        = [](const QColor& colour) { return colour.red() > 230 && colour.green() < 25 && colour.blue() < 25; };
    // Taken before the preview, as the last check compares against it. It must not be red already,
    // or the red centre later would prove nothing about the effect.
    const QColor before = centreOf(frameAt(500000));
    ASSERT_TRUE(before.isValid());
    ASSERT_FALSE(isRed(before));

    CTile effect(ITEM_EFFECT, package);
    previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), &effect, &browserList);
    const CTNTimelineFilter* fx = timeline->getFirstTimelineVideoFx();
    ASSERT_NE(fx, nullptr) << "the package installed and its effect went over the timeline";
    EXPECT_TRUE(fx->isPreview());
    EXPECT_NE(context->getAssetPackageManager()->getAssetPackageById(CVxString(kRedSquareEffectId)), nullptr);
    // Grabbing stops the playback but does not end the preview, so the effect is still over the
    // timeline in this frame.
    const QImage during = frameAt(500000);
    saveScreenshot(during, QStringLiteral("effect-previewed"));
    EXPECT_TRUE(isRed(centreOf(during))) << centreOf(during).name().toStdString();
    const QColor corner = during.isNull() ? QColor() : during.pixelColor(10, 10);
    EXPECT_FALSE(isRed(corner)) << "the square, not the whole frame";

    timeline->setPreviewMode(false);
    EXPECT_EQ(timeline->getFirstTimelineVideoFx(), nullptr);
    EXPECT_EQ(centreOf(frameAt(500000)), before) << "the effect went with the preview";
}

} // namespace
