// Rows made from a timeline of generated media: transitions fitted to the clips beside them, clips
// whose file is gone, effect and adjustment rows from timeline effects, caption and sticker rows
// from the timeline's captions and stickers, and the whole timeline painted with its thumbnails,
// waveforms, transition, animation mark and keyframes delivered.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TNScreenshots.h"
#include "TimelineEditorTesting.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

namespace {

// Builds model timelines from generated media, loads them into row widgets and checks the views,
// the model after loading and, in places, painted pixels. Some tests load the whole timeline
// through the list, others hand model objects straight to a single row. Model times are in
// microseconds, while the views' in, out and length are in milliseconds; keyframe keys stay in
// microseconds from their item's start. Scale, selection and needle live in the shared manager
// singletons, so a test sets them before it paints or asks for thumbnails.
constexpr int kMainTrack = 1;

class TrackRowsFromModelTest : public TimelineEditorTest {
protected:
    // The base fixture is set up first; the empty timeline made after it is what the tests fill
    // before they load a row.
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        createEmptyTimeline();
    }
    // The edit panel manager keeps the object start that the painting test sets, so it is
    // destroyed here and the next test begins with a new one.
    void TearDown() override
    {
        CTNEditPanelWidgetManager::destroyInstance();
        TimelineEditorTest::TearDown();
    }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    CTNVideoTrack* mainTrack() const { return timeline->getVideoTrackByIndex(kMainTrack); }
    // A clip of the two-second video showing the first milliseconds of it.
    CTNClip* appendClip(std::int64_t sourceMs) const
    {
        // The trim runs from 0 to sourceMs in microseconds, so 1500 becomes 1500000. The source is
        // two seconds long, which makes 2000 the largest length the tests ask for.
        return mainTrack()->appendClip(videoPath(), 0, sourceMs * 1000);
    }
};

TEST_F(TrackRowsFromModelTest, TransitionsShrinkToTheShorterClipAndJoinsWithoutOneShowASlot)
{
    // Times are in milliseconds. What is shown is the length of the join's view after loading;
    // what is kept is whether the model still has its transition then.
    struct SCase {
        std::int64_t left;
        std::int64_t right;
        std::int64_t transition; // 0: none in the model
        std::int64_t shown;
        bool kept;
    };
    // A kept transition is cut to the shorter clip: 1800 between 2000 and 1500 gives 1500. A slot
    // without one shows one second or the shorter clip, whichever is less: 1000 between two clips
    // of 2000, but 600 beside a clip of 600.
    const SCase cases[] = {
        { 2000, 1500, 1800, 1500, true },
        { 2000, 2000, 600, 600, true },
        // A clip under a second takes a transition of its length, even a longer one.
        { 500, 2000, 300, 500, true },
        // Beside a clip under 200 ms the transition goes; the slot shows that clip's length.
        { 150, 2000, 600, 150, false },
        { 2000, 2000, 0, 1000, false },
        { 600, 2000, 0, 600, false },
    };
    for (const SCase& test : cases) {
        const std::string name = std::to_string(test.left) + "/" + std::to_string(test.right);
        // The cases share one timeline, so the clips of the case before are removed first;
        // otherwise join 0 would belong to old clips.
        while (mainTrack()->getClipCount() > 0)
            mainTrack()->removeClip(0, false);
        ASSERT_NE(appendClip(test.left), nullptr);
        ASSERT_NE(appendClip(test.right), nullptr);
        if (test.transition > 0) {
            CTNVideoTransition* fade = mainTrack()->setBuiltinTransition(0, QStringLiteral("Fade"));
            ASSERT_NE(fade, nullptr) << name;
            fade->setDuration(test.transition * 1000, 1);
        }
        // Loading does more than make views: it also shortens, lengthens or removes the model's
        // transition, which is why the model is read again below and the earlier pointer is not
        // used.
        list->loadTimeline(timeline.data());
        CTNTrackWidget* main = list->mainTrackWidget();
        ASSERT_EQ(main->getClipCount(), 2) << name;
        const QSharedPointer<CTNClipData> join = main->getTransitionAfterIndex(0);
        ASSERT_TRUE(join) << name;
        EXPECT_EQ(join->length(), test.shown) << name;
        // The join is centred on the cut. With clips of 2000 and 1500 the view is 1500 long and
        // starts at 1250, and 1250 + 750 is the first clip's end at 2000.
        EXPECT_EQ(join->inPoint + join->length() / 2, main->getClipDataByIndex(0)->outPoint) << name;
        EXPECT_EQ(join->hasTransition, test.kept) << name;
        const CTNTransition* model = mainTrack()->getTransitionBySourceClipIndex(0);
        EXPECT_EQ(model != nullptr, test.kept) << name;
        // A failed EXPECT does not end the test, so the pointer is tested again before it is read.
        if (model && test.kept)
            EXPECT_EQ(model->getDuration(), test.shown * 1000) << name;
        // An empty slot takes the packaged kind, so the kind alone does not say that the model has
        // a transition; hasTransition does.
        EXPECT_EQ(join->kind,
            test.kept ? STNClipViewFields::kBuiltinTransition : STNClipViewFields::kPackagedTransition)
            << name;
    }
}

TEST_F(TrackRowsFromModelTest, AClipWhoseFileIsGoneHasNoViewWhileTheModelKeepsIt)
{
    const QString doomed = folder.filePath(QStringLiteral("doomed.mp4"));
    ASSERT_TRUE(QFile::copy(videoPath(), doomed));
    ASSERT_NE(appendClip(1000), nullptr);
    // The file has to exist while the clip is appended and be gone before the load, since it is
    // the load that leaves the view out.
    ASSERT_NE(mainTrack()->appendClip(doomed, 0, 1000000), nullptr);
    ASSERT_NE(appendClip(1000), nullptr);
    ASSERT_TRUE(QFile::remove(doomed));
    list->loadTimeline(timeline.data());
    EXPECT_EQ(mainTrack()->getClipCount(), 3);
    CTNTrackWidget* main = list->mainTrackWidget();
    ASSERT_EQ(main->getClipCount(), 2);
    // The missing clip's second stays as a gap: view 1 is the model's clip 2 and still starts at
    // 2000. View indexes and model indexes therefore differ from here on and cannot be swapped for
    // one another.
    EXPECT_EQ(main->getClipDataByIndex(1)->inPoint, 2000);
    EXPECT_EQ(list->frozenTrackWidget()->getClipCount(), 2);
    // Each view knows its whole media's length (in whole frames of 1/30 s), not its trimmed part.
    EXPECT_GT(main->getClipDataByIndex(0)->mediaLength, 1900);
    EXPECT_LE(main->getClipDataByIndex(0)->mediaLength, 2000);
}

TEST_F(TrackRowsFromModelTest, EffectsShowOneViewEachAndAnAdjustmentGroupOneForAllItsEffects)
{
    // Created out of time order, so that fxs[0] starts at 1 s, fxs[1] at 0 and fxs[2] at 3 s. A
    // row that followed creation order would fail the checks below.
    QList<CTNTimelineFilter*> fxs;
    for (std::int64_t in : { 1000000, 0, 3000000 })
        fxs.append(timeline->addBuiltinTimelineVideoFx(in, 500000, QStringLiteral("Box Blur")));
    for (CTNTimelineFilter* fx : qAsConst(fxs))
        ASSERT_NE(fx, nullptr);

    CTNTrackWidget effects(CTNTrackWidget::kEffectRow);
    // The map's keys decide the order of the views: key 0 holds fxs[1], key 1 fxs[0] and key 2
    // fxs[2], whatever order they are written in.
    effects.loadModelObjects({ { 2, fxs[2] }, { 0, fxs[1] }, { 1, fxs[0] } });
    ASSERT_EQ(effects.getClipCount(), 3);
    const QList<CTNTimelineFilter*> byKey = { fxs[1], fxs[0], fxs[2] };
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(effects.getClipDataByIndex(index)->getFirstModelObject(), byKey[index]) << index;
    EXPECT_EQ(effects.getClipDataByIndex(0)->length(), 500);

    CTNTrackWidget adjustment(CTNTrackWidget::kAdjustmentRow);
    // One shared key makes the effects a group. QMultiMap walks equal keys from the newest to the
    // oldest, so plain iteration would meet fxs[2] first.
    QMultiMap<int, QObject*> group;
    for (CTNTimelineFilter* fx : qAsConst(fxs))
        group.insert(7, fx);
    adjustment.loadModelObjects(group);
    ASSERT_EQ(adjustment.getClipCount(), 1);
    const CTNClipData* view = adjustment.getClipDataByIndex(0);
    EXPECT_EQ(view->kind, STNClipViewFields::kAdjustment);
    EXPECT_EQ(view->modelObjects.size(), 3);
    // The view starts where the first inserted effect does, at 1000, and not at the group's
    // earliest start, which is 0 for fxs[1].
    EXPECT_EQ(view->inPoint, 1000);
    EXPECT_EQ(view->getFirstModelObject(), fxs[0]);

    // The row's index is set first, because applying it copies the row's current value to the
    // model; each effect of the group must get it, not just the first.
    adjustment.setTrackIndex(4);
    adjustment.applyTrackIndexToModelObjects();
    for (CTNTimelineFilter* fx : qAsConst(fxs))
        EXPECT_EQ(fx->getUiIndex(), 4);
}

// A caption row's views are plain, marked or style captions and compound captions by what the
// items hold; a caption's and a sticker's keyframes come from the item's own effect.
TEST_F(TrackRowsFromModelTest, CaptionAndStickerRowsShowTheirItemsByKindWithTheirKeyframes)
{
    // Installed before the compound caption and the sticker are added, as both are created by the
    // ids of these test packages.
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNTimelineCaption* plain = timeline->addModularCaption(QStringLiteral("plain"), 0, 1000000);
    CTNTimelineCaption* marked = timeline->addModularCaption(QStringLiteral("marked"), 1000000, 1000000);
    CTNTimelineCaption* styled = timeline->addModularCaption(QStringLiteral("styled"), 2000000, 1000000);
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(3000000, 500000, kTestCompoundCaptionId);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 2000000, kTestStickerId, false, false, QString());
    for (QObject* made : std::initializer_list<QObject*> { plain, marked, styled, compound, sticker })
        ASSERT_NE(made, nullptr);
    // The type is set before the row is loaded, since the view's kind is derived from it: 1 gives
    // kind 7, 2 gives kind 8, and a caption left alone gives kind 4.
    marked->uiType = 1;
    styled->uiType = 2;
    // A compound caption's label comes from this name, while the plain, marked and styled captions
    // are labelled with their text.
    compound->displayName = QStringLiteral("two lines");
    plain->setFloatValAtTime("Caption TransX", 10.0, 0);
    plain->setFloatValAtTime("Caption TransX", 30.0, 500000);
    sticker->setFloatValAtTime("Sticker Scale", 2.0, 250000);

    CTNTrackWidget captions(CTNTrackWidget::kCaptionRow);
    // Keyed by start in milliseconds and listed out of order; the row sorts them to plain, marked,
    // styled, compound.
    captions.loadModelObjects({ { 3000, compound }, { 2000, styled }, { 0, plain }, { 1000, marked } });
    ASSERT_EQ(captions.getClipCount(), 4);
    const QList<int> kinds = { 4, 7, 8, 6 };
    const QStringList names = { "plain", "marked", "styled", "two lines" };
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(captions.getClipDataByIndex(index)->kind, kinds[index]) << index;
        EXPECT_EQ(captions.getClipDataByIndex(index)->displayName, names[index]) << index;
    }
    EXPECT_EQ(captions.getClipDataByIndex(0)->keyframes.keys(), (QList<std::int64_t> { 0, 500000 }));
    EXPECT_EQ(captions.getClipDataByIndex(3)->length(), 500);

    CTNTrackWidget stickers(CTNTrackWidget::kStickerRow);
    // A caption handed to a sticker row, or a sticker to a caption row, makes no view.
    stickers.loadModelObjects({ { 0, sticker }, { 1, plain } });
    ASSERT_EQ(stickers.getClipCount(), 1);
    EXPECT_EQ(stickers.getClipDataByIndex(0)->keyframes.keys(), (QList<std::int64_t> { 250000 }));
    // No cover in the effect cache: the row's own sticker picture stands in.
    EXPECT_TRUE(stickers.getClipDataByIndex(0)->stickerIcon.isNull());
    CTNTrackWidget wrong(CTNTrackWidget::kCaptionRow);
    wrong.loadModelObjects({ { 0, sticker } });
    EXPECT_EQ(wrong.getClipCount(), 0);

    // Two separate numbers reach the sticker: applying the row's index writes uiIndex, and
    // setModelObjectsTrackIndex writes the z value. Setting the second to 2 must leave the first
    // at 6.
    stickers.setTrackIndex(6);
    stickers.applyTrackIndexToModelObjects();
    stickers.setModelObjectsTrackIndex(2);
    EXPECT_EQ(sticker->uiIndex, 6);
    EXPECT_EQ(sticker->getZValue(), 2);
}

// A sticker's in animation shows as a white line with its head from the body's left edge, as long
// as the animation at the zoom; never while the sticker is trimmed.
TEST_F(TrackRowsFromModelTest, AStickersAnimationIsMarkedAlongItsBody)
{
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    ASSERT_TRUE(installStickerInAnimation(*CVxStreamingContext::getInstance()));
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(1000000, 2000000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    // The animation is applied before its duration is set. That duration is in milliseconds,
    // unlike the sticker's start and length above, which are in microseconds.
    ASSERT_TRUE(sticker->applyStickerInAnimation(QLatin1String(kTestStickerInAnimationId)));
    sticker->setInAnimationDuration(500);
    ASSERT_EQ(sticker->getInAnimationDuration(), 500);
    state()->setScale(0.1);
    CTNTrackWidget row(CTNTrackWidget::kStickerRow);
    row.resize(600, 26);
    row.loadModelObjects({ { 1000, sticker } });
    ASSERT_EQ(row.getClipCount(), 1);
    const auto paint = [&row](const QString& step) {
        // A QImage made from a size alone has undefined pixels, so the backdrop is filled in
        // before the row draws over it.
        QImage picture(row.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(27, 27, 28));
        row.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_FALSE(saveScreenshot(picture, step).isEmpty());
        return picture;
    };
    // The body from x 198; 500 ms at 0.1 pixels a millisecond: x 198 to 247, the head ending there.
    const QImage marked = paint(QStringLiteral("in-animation"));
    // At y 21 the line covers x 230, and by x 260 the sticker's own colour is back. The point at
    // (246, 20) lies one pixel above that row, near the line's end, and belongs to the head.
    EXPECT_EQ(marked.pixelColor(230, 21), QColor(Qt::white));
    EXPECT_EQ(marked.pixelColor(246, 20), QColor(Qt::white));
    EXPECT_EQ(marked.pixelColor(260, 21), QColor(209, 161, 0));
    // The flag is read at paint time, so the same row painted again without a reload must lose the
    // line.
    row.getClipDataByIndex(0)->trimming = true;
    EXPECT_EQ(paint(QStringLiteral("trimming")).pixelColor(230, 21), QColor(209, 161, 0));
}

TEST_F(TrackRowsFromModelTest, AfterAScrollTheRowAsksForTheTilesInItsWindowAndARepaintAsksNothing)
{
    ASSERT_NE(appendClip(2000), nullptr);
    ASSERT_NE(appendClip(2000), nullptr);
    state()->setScale(0.1);
    state()->setRulerStep(30);
    list->loadTimeline(timeline.data());
    CTNTrackWidget* main = list->mainTrackWidget();
    main->resize(1000, 70);
    // The visible range is taken from the row itself, so the row gets its width first. At 0.1
    // pixels a millisecond the clips cover x 98 to 298 and 298 to 498, both inside 1000 pixels.
    state()->updateVisibleRange(main, true);
    // Counts views, not tiles. A view counts if tiles are pending or already there, so a thumbnail
    // delivered before the count does not make its request look missing.
    const auto asked = [main] {
        int views = 0;
        for (const QSharedPointer<CTNClipData>& view : main->clipDatas())
            views += view->pendingThumbnails.isEmpty() && view->thumbnails.isEmpty() ? 0 : 1;
        return views;
    };
    main->refreshVisibleIcons(false);
    EXPECT_EQ(asked(), 0);
    main->refreshVisibleIcons(true);
    EXPECT_EQ(asked(), 2);
    // Waits for the requests to finish, up to 20 seconds for each view, before the fixture takes
    // the rows and the timeline down.
    for (const QSharedPointer<CTNClipData>& view : main->clipDatas())
        QTRY_VERIFY_WITH_TIMEOUT(view->pendingThumbnails.isEmpty(), 20000);
}

TEST_F(TrackRowsFromModelTest, AViewKnowsWhetherItsVideoCarriesSound)
{
    struct SCase {
        QString path;
        bool sounding;
    };
    // Each view is made as a video clip, so the answer has to come from the media: a sound file
    // and a picture give false, and so do an empty path and a missing file.
    const SCase cases[] = {
        { generatedVideo(QStringLiteral("with-sound.mp4"), 640, 360, true), true },
        { generatedVideo(QStringLiteral("silent.mp4"), 360, 640, false), false },
        { soundPath(), false },
        { picturePath(), false },
        { QString(), false },
        { folder.filePath(QStringLiteral("missing.mp4")), false },
    };
    for (const SCase& test : cases) {
        const QSharedPointer<CTNClipData> view = newView(STNClipViewFields::kVideoClip, test.path, QString(), 1000);
        EXPECT_EQ(view->isVideoWithAudio(), test.sounding) << test.path.toStdString();
    }
}

TEST_F(TrackRowsFromModelTest, AGeneratedTimelinePaintsEveryRowWithWhatItsMediaGave)
{
    const QString wide = generatedVideo(QStringLiteral("wide-1080p.mp4"), 1920, 1080, true);
    const QString hd = generatedVideo(QStringLiteral("hd-720p.mp4"), 1280, 720, false);
    const QString portrait = generatedVideo(QStringLiteral("portrait.mp4"), 720, 1280, false);
    ASSERT_NE(mainTrack()->appendClip(wide, 0, 2000000), nullptr);
    ASSERT_NE(mainTrack()->appendClip(portrait, 0, 2000000), nullptr);
    ASSERT_NE(mainTrack()->appendClip(picturePath(), 0, 1500000), nullptr);
    CTNVideoTransition* fade = mainTrack()->setBuiltinTransition(0, QStringLiteral("Fade"));
    ASSERT_NE(fade, nullptr);
    fade->setDuration(600000, 1);
    // An in animation of half a second on the first clip.
    CTNVideoClipFilter* property = qobject_cast<CTNVideoClip*>(mainTrack()->getClipByIndex(0))->getPropertyVideoFx();
    ASSERT_NE(property, nullptr);
    property->setStringVal("Package Id", QStringLiteral("animation-in"));
    property->setFloatVal("Package Effect In", 0.0);
    property->setFloatVal("Package Effect Out", 500000.0);
    CTNVideoTrack* overlay = timeline->appendVideoTrack();
    ASSERT_NE(overlay, nullptr);
    CTNClip* keyed = overlay->addClip(hd, 500000, 0, 2000000, QString(), QString(), QString(), QStringLiteral("keyed"));
    ASSERT_NE(keyed, nullptr);
    CTNVideoClipFilter* keyedFx = qobject_cast<CTNVideoClip*>(keyed)->getPropertyVideoFx();
    ASSERT_NE(keyedFx, nullptr);
    // Keyframe times count from the clip's start. The clip begins at 500 ms, so the key at 1000000
    // stands at 1500 ms on the timeline, where the needle is put later.
    keyedFx->setFloatValAtTime("Opacity", 1.0, 0);
    keyedFx->setFloatValAtTime("Opacity", 0.5, 1000000);
    CTNAudioTrack* audio = timeline->appendAudioTrack();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->addClip(soundPath(), 0, 0, 2000000, QString(), QString(), QString(), QStringLiteral("sound")),
        nullptr);
    ASSERT_NE(timeline->addBuiltinTimelineVideoFx(1000000, 2000000, QStringLiteral("Box Blur")), nullptr);
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    ASSERT_NE(timeline->addModularCaption(QStringLiteral("Hello there"), 300000, 1800000), nullptr);
    ASSERT_NE(timeline->addAnimatedSticker(2500000, 1200000, kTestStickerId, false, false, QString()), nullptr);
    // The sticker material's cover, as the browser's download leaves it: a blue square.
    const QString coverFolder = CTNSDKCommonInterface::getEffectCacheDir() + QStringLiteral("/18/") + kTestStickerId;
    // The cover must be in the cache before the timeline is loaded, because the sticker's view
    // picks it up during the load.
    ASSERT_TRUE(QDir().mkpath(coverFolder));
    QImage cover(32, 32, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    ASSERT_TRUE(cover.save(coverFolder + QStringLiteral("/cover.png")));

    // With 0.15 pixels a millisecond from x 98, a time t lies at 98 + 0.15 t. The main row's clips
    // cover x 98 to 398, 398 to 698 and 698 to 923, the overlay clip 173 to 473 and the sticker
    // 473 to 653.
    state()->setScale(0.15);
    state()->setRulerStep(30);
    list->loadTimeline(timeline.data());
    // Removed after the load, so the blue square checked at the end can only come from the picture
    // the view holds. It also leaves no cover for the test that expects a sticker without an icon.
    QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
    ASSERT_EQ(list->rowCount(), 8);
    QList<CTNTrackWidget*> rows;
    // Skips the list's first and last rows, leaving six of its eight. The heights below are
    // matched to them by position, from top to bottom.
    for (int row = 1; row + 1 < list->rowCount(); ++row)
        rows.append(list->trackWidgetAt(row));
    const QList<int> heights = { 26, 26, 26, 70, 70, 50 };
    for (int index = 0; index < rows.size(); ++index)
        rows[index]->resize(1000, heights[index]);
    ASSERT_EQ(rows[0]->getTrackType(), CTNTrackWidget::kCaptionRow);
    ASSERT_EQ(rows[1]->getTrackType(), CTNTrackWidget::kStickerRow);
    ASSERT_EQ(rows[0]->getClipCount(), 1);
    EXPECT_EQ(rows[0]->getClipDataByIndex(0)->displayName, QStringLiteral("Hello there"));
    EXPECT_EQ(rows[0]->getClipDataByIndex(0)->length(), 1800);
    ASSERT_EQ(rows[1]->getClipCount(), 1);
    EXPECT_EQ(rows[1]->getClipDataByIndex(0)->inPoint, 2500);
    CTNTrackWidget* effectRow = rows[2];
    CTNTrackWidget* overlayRow = rows[3];
    CTNTrackWidget* mainRow = rows[4];
    CTNTrackWidget* audioRow = rows[5];
    ASSERT_EQ(effectRow->getTrackType(), CTNTrackWidget::kEffectRow);
    ASSERT_EQ(mainRow->getTrackType(), CTNTrackWidget::kMainRow);
    ASSERT_EQ(audioRow->getTrackType(), CTNTrackWidget::kAudioRow);

    CTNClipData* keyedView = overlayRow->getClipDataByIndex(0);
    ASSERT_EQ(keyedView->keyframes.keys(), (QList<std::int64_t> { 0, 1000000 }));
    state()->addSelectedClipData(keyedView);
    // The panel's start is in microseconds and the needle in milliseconds: 1500 less the clip's
    // 500 is 1000 ms, which is the key at 1000000. The clip is selected as well, since an
    // unselected item shows no keyframes.
    CTNEditPanelWidgetManager::getInstance()->setObjectStart(keyedView->inPoint * 1000);
    state()->m_needleTime = 1500;
    state()->updateVisibleRange(mainRow, true);
    for (CTNTrackWidget* row : { overlayRow, mainRow })
        row->refreshVisibleIcons(true);

    const auto picture = [&] {
        // Three rows of 26, two of 70 and one of 50 with five gaps of 2 make 278 pixels. The rows
        // start at y 0, 28, 56, 84, 156 and 228, and the checks below use these tops.
        QImage sheet(1000, 26 * 3 + 70 * 2 + 50 + 5 * 2, QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(27, 27, 28));
        QPainter painter(&sheet);
        int y = 0;
        for (CTNTrackWidget* row : qAsConst(rows)) {
            row->render(&painter, QPoint(0, y), QRegion(), QWidget::RenderFlags());
            y += row->height() + 2;
        }
        return sheet;
    };
    const auto delivered = [&] {
        // A still's picture is kept by the manager under its file path, so the view's own
        // thumbnails say nothing about it. A video is ready once it has tiles and none are
        // pending.
        for (CTNTrackWidget* row : { overlayRow, mainRow })
            for (const QSharedPointer<CTNClipData>& view : row->clipDatas())
                if (view->isImage ? state()->getImageThumbnail(view->filePath).isNull()
                                  : view->thumbnails.isEmpty() || !view->pendingThumbnails.isEmpty())
                    return false;
        // Waveforms are awaited for the first main clip and the sound clip; the other videos here
        // are generated without sound.
        return !mainRow->getClipDataByIndex(0)->waveformNeedsRequest
            && !audioRow->getClipDataByIndex(0)->waveformNeedsRequest;
    };
    QImage sheet;
    // Each attempt paints, then runs the event loop for 50 ms so that queued results can land, for
    // some 20 seconds at most.
    for (int attempt = 0; attempt < 400 && !delivered(); ++attempt) {
        sheet = picture();
        QTest::qWait(50);
    }
    ASSERT_TRUE(delivered()) << "thumbnails and waveforms arrive";
    // Painted once more, as the loop's last sheet was drawn before the final deliveries arrived.
    sheet = picture();
    EXPECT_FALSE(saveScreenshot(sheet, QStringLiteral("timeline")).isEmpty());

    const int overlayTop = 26 * 3 + 6;
    const int mainTop = overlayTop + 72;
    const int audioTop = mainTop + 72;
    const auto differentFrom = [&](const QRect& area, const QColor& colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor found = sheet.pixelColor(x, y);
                // The sum is compared with 30 before anything is added, so a pixel counts as 0 or
                // 1. Against (13, 41, 78), a pixel of (20, 50, 90) differs by 7 + 9 + 12 = 28 and
                // is not counted.
                count += std::abs(found.red() - colour.red()) + std::abs(found.green() - colour.green())
                        + std::abs(found.blue() - colour.blue())
                    > 30;
            }
        return count;
    };
    const QColor videoBody(13, 41, 78);
    // Real pictures in the strips of the wide, the portrait and the 720p clip, and the still.
    EXPECT_GT(differentFrom(QRect(110, mainTop + 20, 150, 30), videoBody), 2000);
    EXPECT_GT(differentFrom(QRect(420, mainTop + 20, 150, 30), videoBody), 2000);
    EXPECT_GT(differentFrom(QRect(720, mainTop + 20, 150, 30), videoBody), 2000);
    EXPECT_GT(differentFrom(QRect(190, overlayTop + 20, 150, 30), videoBody), 2000);
    // The transition's white disc over the join at 2 s (x 398).
    const QColor disc = sheet.pixelColor(398 + 4, mainTop + 35 - 4);
    // The bound also tells a real transition from an empty slot, whose grey disc has a lightness
    // of 212.
    EXPECT_GT(disc.lightness(), 230) << disc.name().toStdString();
    // The in animation: a white line at y 65 from the clip's left edge, 75 pixels long.
    EXPECT_GT(sheet.pixelColor(140, mainTop + 65).lightness(), 200);
    // The sound's waveform, and the keyframe under the needle (1 s into the keyed clip, x 323).
    EXPECT_GT(differentFrom(QRect(100, audioTop + 20, 290, 28), QColor(13, 68, 88)), 500);
    // These bounds fit the yellow of the key under the needle, (246, 195, 68). A white key would
    // fail on blue, and a chosen red one on green.
    EXPECT_GT(sheet.pixelColor(323, overlayTop + 35).red(), 200);
    EXPECT_GT(sheet.pixelColor(323, overlayTop + 35).green(), 150);
    EXPECT_LT(sheet.pixelColor(323, overlayTop + 35).blue(), 120);
    // The caption with its text, the sticker with its material's cover, and the effect, in their
    // colours.
    const QColor captionBody(139, 102, 65);
    EXPECT_EQ(sheet.pixelColor(300, 23), captionBody);
    // The caption starts at 300 ms, x 143. Its name follows 26 pixels later, after a margin of 5,
    // the 16-pixel icon and another 5, so the area begins at x 169.
    EXPECT_GT(differentFrom(QRect(98 + 45 + 26, 5, 60, 16), captionBody), 20);
    EXPECT_EQ(sheet.pixelColor(500, 28 + 23), QColor(209, 161, 0));
    const int stickerLeft = 98 + 375;
    // The icon begins 5 pixels into the body and is 16 wide, so 12 pixels in and 12 down falls
    // inside the cover.
    EXPECT_EQ(sheet.pixelColor(stickerLeft + 12, 28 + 12), QColor(Qt::blue));
    const QColor effect = sheet.pixelColor(400, 56 + 23);
    // Either the effect's or the filter's colour will do; the test does not settle which of the
    // two kinds a blur is shown as.
    EXPECT_TRUE(effect == QColor(65, 134, 131) || effect == QColor(65, 68, 134)) << effect.name().toStdString();
}

} // namespace
