// The model objects a row makes for its views: the main track and the timeline's size from the
// first media, the default effects of a video clip, transitions by their length, packaged ones
// from their file, captions, compound captions and stickers, adjustment groups (all three effects
// or none) and their numbering.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CTNVideoTransition.h"
#include "STNAssetItemInfo.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "TimelineEditorTesting.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Index of the main row's track among the video tracks. The background track comes first, at 0, so
// a bare timeline counts one track and the main track makes it two.
constexpr int kBareMainTrack = 1;
constexpr int kTransitionPackageType = 1;

// Views count time in milliseconds and model objects in microseconds, so a view at 1500 belongs to
// an object at 1500000. The helpers put views into rows of the list and let the list make the
// objects, which the tests then read back from the timeline.
class TrackRowModelObjectsTest : public TimelineEditorTest {
protected:
    // A timeline of the background track alone: the main row has no track yet.
    void loadBareTimeline()
    {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        timeline = bridge()->createMainTimeline(true);
        ASSERT_TRUE(timeline);
        list->loadTimeline(timeline.data());
        ASSERT_EQ(list->mainTrackWidget()->getTrack(), nullptr);
    }
    // Puts the view at the end of the main row and makes its model object.
    bool addToMainRow(const QSharedPointer<CTNClipData>& view)
    {
        // The new view starts where the last one ends: on an empty row a view of 1000 takes 0 to
        // 1000, and the next one 1000 to 2000. The view is in the row before its object is asked
        // for, and it stays there when that fails. The result tells only whether the object was
        // made.
        CTNTrackWidget* row = list->mainTrackWidget();
        const CTNClipData* last = row->getClipDataByIndex(row->getClipCount() - 1);
        const std::int64_t start = last ? last->outPoint : 0;
        view->setTimeRange(start, start + view->length(), false);
        row->insertClipData(row->getClipCount(), view);
        return list->addModelObject(row, view);
    }
    // Makes a view one second long that is in no row yet; the caller inserts it.
    QSharedPointer<CTNClipData> adjustmentView(std::int64_t start) const
    {
        auto view = newView(STNClipViewFields::kAdjustment, QString(), QStringLiteral("adjust"), 1000);
        view->setTimeRange(start, start + 1000, false);
        return view;
    }
    // A file of the name in the test's folder that holds no media.
    QString notMedia(const QString& name) const
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no media");
        return path;
    }
    // Gives one entry for each effect, not for each group, so a whole group shows as three equal
    // strings and a group with a part missing would show fewer.
    QStringList adjustGroups() const
    {
        QList<CTNTimelineFilter*> fxs;
        timeline->getAllTimelineVideoFx(fxs);
        QStringList groups;
        for (const CTNTimelineFilter* fx : qAsConst(fxs))
            groups.append(fx->getAttachment(QStringLiteral("Adjust")));
        return groups;
    }
};

TEST(TimelineSizeForMediaTest, LargePicturesTakeTheirShapeAt720LinesUpright)
{
    struct SCase {
        int width;
        int height;
        int rotation;
        QSize expected;
    };
    // The limit is the pixel count, 1280 * 720 = 921600, not the length of a side: 998 x 899 is
    // 897202 pixels and stays, though it is higher than 720 lines. Above the limit the shorter
    // side becomes 720 and the other follows the shape, so 2000 x 1000 gives 720 lines of 720 *
    // 2000 / 1000 = 1440.
    const SCase cases[] = {
        { 1920, 1080, 0, QSize(1280, 720) },
        { 1080, 1920, 0, QSize(720, 1280) },
        // Exactly 1280 x 720 pixels, and fewer, keep their size.
        { 1280, 720, 0, QSize(1280, 720) },
        { 998, 899, 0, QSize(998, 899) },
        // A quarter turn either way stands the picture up first.
        { 1920, 1080, 1, QSize(720, 1280) },
        { 1920, 1080, 3, QSize(720, 1280) },
        { 1920, 1080, 2, QSize(1280, 720) },
        { 2000, 1000, 0, QSize(1440, 720) },
    };
    for (const SCase& test : cases)
        EXPECT_EQ(CTNTrackWidget::timelineSizeForMedia(test.width, test.height, test.rotation), test.expected)
            << test.width << "x" << test.height << " turned " << test.rotation;
}

TEST_F(TrackRowModelObjectsTest, TheFirstMediaMakesTheMainTrackAndSizesTheTimelineOnce)
{
    loadBareTimeline();
    const QString large = generatedVideo(QStringLiteral("large"), 1920, 1080, false);
    ASSERT_TRUE(addToMainRow(newView(STNClipViewFields::kVideoClip, large, QStringLiteral("a"), 1000)));

    ASSERT_EQ(timeline->getVideoTrackCount(), 2);
    CTNVideoTrack* main = timeline->getVideoTrackByIndex(kBareMainTrack);
    // The main row and the frozen row show one and the same track, so both must be given it when
    // it is made.
    EXPECT_EQ(list->mainTrackWidget()->getTrack(), main);
    EXPECT_EQ(list->frozenTrackWidget()->getTrack(), main);
    EXPECT_EQ(main->getUiIndex(), 1);
    EXPECT_EQ(timeline->getVideoResolution().width, 1280u);
    EXPECT_EQ(timeline->getVideoResolution().height, 720u);

    // A portrait video later on leaves the size as it is.
    ASSERT_TRUE(addToMainRow(newView(STNClipViewFields::kVideoClip, portraitVideoPath(), QStringLiteral("b"), 1000)));
    // The second clip did get in, so the unchanged size below is not just the result of a refused
    // file.
    EXPECT_EQ(main->getClipCount(), 2);
    EXPECT_EQ(timeline->getVideoResolution().width, 1280u);
    EXPECT_EQ(timeline->getVideoResolution().height, 720u);
}

TEST_F(TrackRowModelObjectsTest, AnUnreadableFirstFileMakesNoTrack)
{
    loadBareTimeline();
    const QString broken = notMedia(QStringLiteral("broken.mp4"));
    CLogRecords log;
    // The records are taken only around the one call, so the message found in them comes from this
    // attempt.
    log.install();
    EXPECT_FALSE(addToMainRow(newView(STNClipViewFields::kVideoClip, broken, QStringLiteral("x"), 1000)));
    log.uninstall();
    EXPECT_TRUE(log.contains("file is not supported: " + broken.toStdString()));
    // The file has to be refused before a track is made for it: only the background track is left,
    // and the row still has none, so a later readable file can be the first one.
    EXPECT_EQ(timeline->getVideoTrackCount(), 1);
    EXPECT_EQ(list->mainTrackWidget()->getTrack(), nullptr);
}

TEST_F(TrackRowModelObjectsTest, ANewVideoClipGetsTheDefaultEffectsImageMotionOffAndItsPaths)
{
    createEmptyTimeline();
    list->loadTimeline(timeline.data());
    auto view = newView(STNClipViewFields::kVideoClip, videoPath(), QStringLiteral("a"), 1000);
    view->resourceUrl = QStringLiteral("https://media.example/a.mp4");
    // Set before the object is made, since the clip takes its speed from the view at that moment.
    view->speed = 2.0f;
    ASSERT_TRUE(addToMainRow(view));

    auto* clip = qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(kBareMainTrack)->getClipByIndex(0));
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->getFxCount(), 3);
    // The order matters as well as the names: the loop reads by index, and the check of Amount
    // below relies on Sharpen being at 1.
    const char* names[] = { "BasicImageAdjust", "Sharpen", "Tint" };
    for (int index = 0; index < 3; ++index) {
        CTNVideoClipFilter* fx = clip->getFxByIndex(index);
        EXPECT_EQ(fx->getName(), QLatin1String(names[index]));
        EXPECT_EQ(fx->getAttachment(QStringLiteral("default")), QLatin1String("true"));
    }
    EXPECT_EQ(clip->getFxByIndex(1)->getFloatVal("Amount"), 0.0);
    EXPECT_EQ(clip->getOriPath(), videoPath());
    EXPECT_EQ(clip->getPublicPath(), view->resourceUrl);
    EXPECT_FLOAT_EQ(clip->getSpeed(), 2.0f);
    // The view shows what the model made of the speed.
    EXPECT_EQ(view->length(), 500);
}

TEST_F(TrackRowModelObjectsTest, ATransitionKeepsTheModelsLengthFromASecondOnAndAPackagedOneIsInstalledFirst)
{
    loadStartingTimeline();
    CTNTrackWidget* main = list->mainTrackWidget();
    CTNVideoTrack* track = timeline->getVideoTrackByIndex(kBareMainTrack);
    // A trial transition is set only to learn the length the model gives by itself, so the test
    // holds no number of its own for it. The empty name then clears the place, which the packaged
    // transition needs further down.
    const CTNVideoTransition* fresh = track->setBuiltinTransition(1, QStringLiteral("Fade"));
    ASSERT_NE(fresh, nullptr);
    const std::int64_t modelLength = fresh->getDuration();
    track->setBuiltinTransition(1, QString());

    struct SCase {
        std::int64_t length;
        std::int64_t expected;
    };
    // The length is trimOut less trimIn. 2000 is more than a second, so the model's own length
    // stays. 500 is less and is passed on, as 500 * 1000 = 500000 microseconds.
    for (const SCase& test : { SCase { 2000, modelLength }, SCase { 500, 500000 } }) {
        // Asked for again in each round, because the round before ended by removing the
        // transition.
        const QSharedPointer<CTNClipData> view = main->getTransitionAfterIndex(0);
        ASSERT_TRUE(view);
        view->kind = STNClipViewFields::kBuiltinTransition;
        view->builtinTransitionName = QStringLiteral("Fade");
        view->displayName = QStringLiteral("fade");
        view->trimIn = 0;
        view->trimOut = test.length;
        ASSERT_TRUE(list->addModelObject(main, view)) << test.length;
        const auto* transition = qobject_cast<const CTNVideoTransition*>(track->getTransitionBySourceClipIndex(0));
        ASSERT_NE(transition, nullptr);
        EXPECT_EQ(transition->getDuration(), test.expected) << test.length;
        EXPECT_EQ(transition->getDisplayName(), QLatin1String("fade"));
        // Leaves the place between the clips empty, so the next length is tried on a new
        // transition and not on the one already there.
        list->removeClipData(main, view, true);
    }

    const QString packageId = QStringLiteral("7C3D4E5F-2222-4A71-8CBD-23456789ABCD");
    const QSharedPointer<CTNClipData> packaged = main->getTransitionAfterIndex(1);
    ASSERT_TRUE(packaged);
    packaged->kind = STNClipViewFields::kPackagedTransition;
    packaged->filePath = writeMaterialPackage(folder.path(), packageId, kTransitionPackageType);
    packaged->displayName = QStringLiteral("swirl");
    packaged->trimOut = 500;
    // The row installs the file and asks for the transition by the id the installation gave.
    ASSERT_TRUE(list->addModelObject(main, packaged));
    EXPECT_TRUE(packaged->hasTransition);
    const auto* installed = qobject_cast<const CTNVideoTransition*>(track->getTransitionBySourceClipIndex(1));
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->getDisplayName(), QLatin1String("swirl"));
}

TEST_F(TrackRowModelObjectsTest, AdjustmentGroupsTakeTheSmallestFreeNumber)
{
    createEmptyTimeline();
    list->loadTimeline(timeline.data());
    // Each adjustment gets a row of its own, inserted at the same index, so earlier adjustment
    // rows move down. The view is returned so that a test can remove that group later.
    const auto addAdjustment = [this](std::int64_t start) {
        CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kAdjustmentRow);
        const QSharedPointer<CTNClipData> view = adjustmentView(start);
        row->insertClipData(0, view);
        EXPECT_TRUE(list->addModelObject(row, view));
        return view;
    };
    const QSharedPointer<CTNClipData> first = addAdjustment(0);
    EXPECT_EQ(adjustGroups(), QStringList({ "filter0", "filter0", "filter0" }));
    // One view stands for three objects, kept in the order in which the effects were made, with
    // Sharpen in the middle.
    ASSERT_EQ(first->modelObjects.size(), 3);
    const auto* sharpen = qobject_cast<CTNTimelineFilter*>(first->modelObjects[1].data());
    EXPECT_EQ(sharpen->getFxNameOrPackageId(), QLatin1String("Sharpen"));
    EXPECT_EQ(sharpen->getFloatVal("Amount"), 0.0);
    EXPECT_EQ(sharpen->getDisplayName(), QLatin1String("adjust"));

    addAdjustment(2000);
    // The numbers 0 and 1 are in use, so the smallest free one is 2.
    EXPECT_EQ(CTNTrackWidget::nextAdjustGroupNumber(*timeline), 2);
    // With filter0 gone the number is free again.
    first->ownerTrack->removeModelObject(first, false, timeline.data());
    EXPECT_EQ(adjustGroups(), QStringList({ "filter1", "filter1", "filter1" }));
    // Only group 1 is left. Counting the groups would give 1, which is taken, and going on from
    // the highest would give 2; the gap at 0 is filled first.
    EXPECT_EQ(CTNTrackWidget::nextAdjustGroupNumber(*timeline), 0);
}

TEST_F(TrackRowModelObjectsTest, AnEffectGroupThatCannotBeMadeWholeLeavesNothing)
{
    createEmptyTimeline();
    // The unknown name stands in the middle, so an effect made before it has to be taken away
    // again when the group fails.
    const QStringList names
        = { QStringLiteral("BasicImageAdjust"), QStringLiteral("No Such Effect"), QStringLiteral("Tint") };
    EXPECT_TRUE(CTNTrackWidget::addBuiltinEffects(*timeline, 0, 1000000, names).isEmpty());
    QList<CTNTimelineFilter*> fxs;
    timeline->getAllTimelineVideoFx(fxs);
    EXPECT_TRUE(fxs.isEmpty());
    // The same call without the unknown name makes both effects, so that name alone was what
    // failed above.
    EXPECT_EQ(CTNTrackWidget::addBuiltinEffects(*timeline, 0, 1000000, { names[0], names[2] }).size(), 2);
}

TEST_F(TrackRowModelObjectsTest, TimelineLevelObjectsFollowTheirViewsInPoint)
{
    createEmptyTimeline();
    list->loadTimeline(timeline.data());
    CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kAdjustmentRow);
    const QSharedPointer<CTNClipData> view = adjustmentView(0);
    row->insertClipData(0, view);
    ASSERT_TRUE(list->addModelObject(row, view));
    view->setTimeRange(1500, 2500, false);
    // A view with several objects has no single one to return, so the result is null although the
    // move worked. The loop below shows that all three objects went along.
    EXPECT_EQ(row->moveModelObjectToClipData(view.data()), nullptr);
    for (const QPointer<QObject>& object : view->modelObjects)
        EXPECT_EQ(qobject_cast<CTNTimelineFilter*>(object.data())->getInPoint(), 1500000);

    CTNTrackWidget* effects = list->insertTrackRow(1, CTNTrackWidget::kEffectRow);
    auto effect = newView(STNClipViewFields::kTimelineEffect, QString(), QStringLiteral("Tint"), 1000);
    effects->insertClipData(0, effect);
    ASSERT_TRUE(list->addModelObject(effects, effect));
    effect->setTimeRange(300, 1300, false);
    // A view with one object gets that object back, here moved to 300 * 1000 microseconds.
    QObject* moved = effects->moveModelObjectToClipData(effect.data());
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(qobject_cast<CTNTimelineFilter*>(moved)->getInPoint(), 300000);
}

// Captions, compound captions and stickers: made at the view's span on the row's position and
// layer, marked by their kind, moved with the view and removed with it.
TEST_F(TrackRowModelObjectsTest, CaptionsCompoundCaptionsAndStickersAreMadeMovedAndRemovedWithTheirViews)
{
    loadStartingTimeline();
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNTrackWidget* stickers = list->insertTrackRow(1, CTNTrackWidget::kStickerRow);
    CTNTrackWidget* captions = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
    struct SCase {
        int kind;
        CTNTrackWidget* row;
        const char* packageId;
        int assetType;
    };
    // The two plain captions take the first kind of the caption range and the one just before
    // kLastCaption, so both ends are tried. Cases with a package id get a package file, and the
    // others have no file at all.
    const SCase cases[] = {
        { STNClipViewFields::kFirstCaption, captions, nullptr, 0 },
        { STNClipViewFields::kLastCaption - 1, captions, nullptr, 0 },
        { STNClipViewFields::kCompoundCaption, captions, kTestCompoundCaptionId, 7 },
        { STNClipViewFields::kSticker, stickers, kTestStickerId, 3 },
    };
    // Views start 1000 apart and last 500, so moving one by 100 never reaches the next: the second
    // goes from 1000 to 1100, ends at 1600, and the third starts at 2000.
    std::int64_t start = 0;
    for (const SCase& test : cases) {
        auto view = newView(test.kind, QString(), QStringLiteral("words"), 500);
        if (test.packageId)
            view->filePath = writeMaterialPackage(folder.path(), QLatin1String(test.packageId), test.assetType);
        view->setTimeRange(start, start + 500, false);
        test.row->insertClipData(test.row->getClipCount(), view);
        ASSERT_TRUE(list->addModelObject(test.row, view)) << test.kind;
        CTNTimelineObj* item = view->getTimelineItem();
        ASSERT_NE(item, nullptr) << test.kind;
        EXPECT_EQ(item->getInPoint(), start * 1000) << test.kind;
        EXPECT_EQ(item->getDuration(), 500000) << test.kind;
        EXPECT_EQ(item->getZValue(), list->getLayerIndex(test.row)) << test.kind;
        view->setTimeRange(start + 100, start + 600, false);
        // The object is moved in place and not made anew, so the pointer taken before the move
        // stays valid for the check after it.
        EXPECT_EQ(test.row->moveModelObjectToClipData(view.data()), item);
        EXPECT_EQ(item->getInPoint(), (start + 100) * 1000) << test.kind;
        start += 1000;
    }
    QList<CTNTimelineCaption*> made;
    timeline->getAllCaptions(made);
    // Three objects were made on the caption row, but the compound caption is not in this list and
    // is asked for separately below.
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->getText(), QStringLiteral("words"));
    // The mark tells the two captions apart by their kind: 0 for the first kind of the range, 1
    // for the other.
    EXPECT_EQ(made[0]->uiType, 0);
    EXPECT_EQ(made[1]->uiType, 1);
    EXPECT_EQ(made[0]->uiIndex, captions->getTrackIndex());
    EXPECT_NE(timeline->getFirstCompoundCaption(), nullptr);
    ASSERT_NE(timeline->getFirstAnimatedSticker(), nullptr);
    EXPECT_EQ(timeline->getFirstAnimatedSticker()->uiIndex, stickers->getTrackIndex());

    for (CTNTrackWidget* row : { captions, stickers })
        row->removeAllModelObjects(timeline.data());
    // The list still holds pointers to the two removed captions, so it must be filled again before
    // it is read. That it is empty then also shows that the call replaces old contents.
    timeline->getAllCaptions(made);
    EXPECT_TRUE(made.isEmpty());
    EXPECT_EQ(timeline->getFirstCompoundCaption(), nullptr);
    EXPECT_EQ(timeline->getFirstAnimatedSticker(), nullptr);

    // A packaged item whose package cannot be installed gets no object.
    auto missing = newView(STNClipViewFields::kSticker, folder.filePath(QStringLiteral("gone.pkg")), QString(), 500);
    stickers->insertClipData(0, missing);
    // The path names a file that was never written, so there is nothing to install. The view stays
    // in the row with no object behind it.
    EXPECT_FALSE(list->addModelObject(stickers, missing));
    EXPECT_TRUE(missing->modelObjects.isEmpty());
}

TEST_F(TrackRowModelObjectsTest, ADroppedFileBecomesAMaterialOfItsKindLengthAndCover)
{
    STNAssetItemInfo still;
    ASSERT_TRUE(CTNTrackWidget::fillAssetItemFromFile(picturePath(), &still));
    EXPECT_EQ(still.type, ITEM_IMAGE);
    // A still has no length of its own and gets four seconds, counted in microseconds here, unlike
    // the milliseconds of the views.
    EXPECT_EQ(still.duration, 4000000);
    EXPECT_EQ(still.durationText, QStringLiteral("00:00:04"));
    EXPECT_EQ(still.cover.height(), 80);
    EXPECT_EQ(still.fileName, QFileInfo(picturePath()).fileName());
    EXPECT_FALSE(still.missing);

    STNAssetItemInfo sound;
    ASSERT_TRUE(CTNTrackWidget::fillAssetItemFromFile(soundPath(), &sound));
    EXPECT_EQ(sound.type, ITEM_AUDIO);
    // Lengths are cut to whole steps of 30000 microseconds. The exact length of the sound is not
    // fixed here, only that nearly two seconds are left.
    EXPECT_EQ(sound.duration % 30000, 0);
    EXPECT_GT(sound.duration, 1900000);
    EXPECT_EQ(sound.cover.width(), 50);
    // The division drops the fraction, so 1980000 would read 00:00:01. The pattern has room for
    // one digit and holds for sounds under ten seconds.
    EXPECT_EQ(sound.durationText, QStringLiteral("00:00:0%1").arg(sound.duration / 1000000));

    STNAssetItemInfo video;
    ASSERT_TRUE(CTNTrackWidget::fillAssetItemFromFile(videoPath(), &video));
    EXPECT_EQ(video.type, ITEM_VIDEO);
    EXPECT_EQ(video.duration % 30000, 0);
    EXPECT_EQ(video.filePath, videoPath());

    STNAssetItemInfo none;
    // The text file exists and can be opened, so it is refused for its contents and not for being
    // absent.
    EXPECT_FALSE(CTNTrackWidget::fillAssetItemFromFile(notMedia(QStringLiteral("notes.txt")), &none));
}

} // namespace
