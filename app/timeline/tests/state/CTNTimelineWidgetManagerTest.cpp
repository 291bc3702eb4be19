// The editor state: coordinates on whole frames, the selection, footage ids, the tables of
// thumbnail intervals, keyframed parameters and easing presets, and the image thumbnails that a
// worker loads while the counts stay exact.
#include "CTNTimelineWidgetManager.h"

#include "BridgeTesting.h"
#include "CTNClipData.h"
#include "CTNTrackWidget.h"
#include "VxImagePixelLimit.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <gtest/gtest.h>

namespace {

// The state is a process-wide singleton. Destroying it before and after each test keeps
// selections, ids and scale from leaking between tests, and the next getInstance makes a new one.
class CTNTimelineWidgetManagerTest : public ::testing::Test {
protected:
    void SetUp() override { CTNTimelineWidgetManager::destroyInstance(); }
    void TearDown() override { CTNTimelineWidgetManager::destroyInstance(); }
    CTNTimelineWidgetManager* state() const { return CTNTimelineWidgetManager::getInstance(); }
};

// Time is the distance from the origin divided by the scale in pixels per millisecond, rounded to
// a whole frame of 1000/30 ms and then truncated to whole milliseconds. With scale 0.5, x 117 lies
// 17 pixels from origin 100, which is 34 ms, so frame 1 and 33 ms.
TEST_F(CTNTimelineWidgetManagerTest, XGoesToTimeOnWholeFramesAndTimeToXDoesNotSnap)
{
    const struct {
        double scale;
        int origin;
        int x;
        qint64 time;
    } cases[] = {
        { 1.0, 100, 116, 0 }, // under half a frame rounds down
        { 1.0, 100, 117, 33 }, // over half a frame rounds up
        { 0.5, 100, 117, 33 }, // 34 ms is one frame
        { 1.0, 100, 200, 100 }, // frame 3 is exactly 100
        { 1.0, 100, 133, 33 }, { 1.0, 100, 166, 66 }, // two frames truncate to 66
        { 1.0, 100, 100, 0 }, { 1.0, 100, 50, -33 }, // 1.5 frames left rounds to -1, no further
        { 1.0, 100, 0, -100 }, { 0.01, 100, 110, 1000 }, { 1.0, -150, 0, 166 }, // scrolled by 250: 4.5 frames round up
    };
    for (const auto& c : cases) {
        state()->setScale(c.scale);
        state()->setOrigin(c.origin);
        // Rows have an origin of their own. Shifting it and x by the same 2 pixels leaves the
        // distance unchanged, so both conversions must agree on the time.
        state()->setRowOrigin(c.origin - 2);
        EXPECT_EQ(state()->xToTime(c.x), c.time) << "scale " << c.scale << " x " << c.x;
        EXPECT_EQ(state()->rowXToTime(c.x - 2), c.time) << "row x " << c.x - 2;
    }
    state()->setScale(0.3);
    state()->setOrigin(100);
    state()->setRowOrigin(98);
    // The way back rounds to the nearest pixel and ignores frames: 400.3 becomes 400 here, and
    // 398.6 becomes 399 on the next line.
    EXPECT_EQ(state()->timeToX(1001), 400); // 100 + 300.3
    EXPECT_EQ(state()->timeToRowX(1002), 399); // 98 + 300.6
    EXPECT_EQ(state()->timeToX(-1000), -200);
}

// The selection keeps the order in which views were added, and lookup by row depends on that
// order.
TEST_F(CTNTimelineWidgetManagerTest, SelectionKeepsOneEntryPerViewAndItsFlagsAndFindsTheRowsFirst)
{
    CTNTrackWidget rowA(CTNTrackWidget::kMainRow, nullptr);
    CTNTrackWidget rowB(CTNTrackWidget::kVideoRow, nullptr);
    // The views are declared after the rows, so they are destroyed before the rows they point to.
    CTNClipData a, b, c;
    a.ownerTrack = &rowA;
    b.ownerTrack = &rowB;
    c.ownerTrack = &rowB;

    EXPECT_EQ(state()->getSelectedClipData(&rowA), nullptr);
    // A null view and a second add of the same view are both ignored, which leaves the single
    // entry checked below.
    state()->addSelectedClipData(nullptr);
    state()->addSelectedClipData(&a);
    state()->addSelectedClipData(&a);
    EXPECT_EQ(state()->selection(), QList<CTNClipData*>({ &a }));
    EXPECT_FALSE(state()->hasMultipleSelection());
    // Ctrl held down counts as a multiple selection even with one view selected.
    state()->m_ctrlPressed = true;
    EXPECT_TRUE(state()->hasMultipleSelection());
    state()->m_ctrlPressed = false;

    state()->addSelectedClipData(&c);
    state()->addSelectedClipData(&b);
    EXPECT_TRUE(state()->hasMultipleSelection());
    // Both c and b lie on rowB, and c was added first, so c is returned.
    EXPECT_EQ(state()->getSelectedClipData(&rowB), &c);
    CTNTrackWidget rowC(CTNTrackWidget::kAudioRow, nullptr);
    // With no selected view on the asked row, the lookup falls back to the first of the whole
    // selection.
    EXPECT_EQ(state()->getSelectedClipData(&rowC), &a);

    state()->removeSelectedClipData(&c);
    EXPECT_FALSE(c.selected);
    EXPECT_EQ(state()->selection(), QList<CTNClipData*>({ &a, &b }));
    {
        // The view dies at the end of this block while still selected. The selection must drop it
        // by itself, or it would hold a dangling pointer.
        CTNClipData gone;
        state()->addSelectedClipData(&gone);
    }
    EXPECT_EQ(state()->selection(), QList<CTNClipData*>({ &a, &b }));
    state()->clearSelection();
    EXPECT_TRUE(state()->selection().isEmpty());
    EXPECT_FALSE(a.selected || b.selected);
    // A view deleted while selected is passed over, as the first of the selection too.
    {
        CTNClipData gone;
        gone.ownerTrack = &rowB;
        state()->addSelectedClipData(&gone);
    }
    state()->addSelectedClipData(&a);
    // The destroyed view was added first and belonged to rowB. The lookup must skip it both when
    // matching the row and when falling back, and so reaches a.
    EXPECT_EQ(state()->getSelectedClipData(&rowB), &a);
    EXPECT_EQ(state()->getSelectedClipData(nullptr), &a);
}

// Asking for a new id also reserves it, so two calls in a row never return the same one. Each key
// has its own list, and an empty key yields an empty id and stores nothing.
TEST_F(CTNTimelineWidgetManagerTest, FootageIdsTakeTheFirstFreeNumberPerKey)
{
    EXPECT_EQ(state()->newFootageId(QString()), QString());
    EXPECT_EQ(state()->newFootageId("16v9"), "footage0");
    state()->addFootageId("16v9", "footage2");
    state()->addFootageId("16v9", "footage2");
    EXPECT_EQ(state()->footageIds("16v9"), QStringList({ "footage0", "footage2" }));
    EXPECT_EQ(state()->newFootageId("16v9"), "footage1");
    // 0, 1 and 2 are now taken, so the search passes over footage2, which was added by hand, and
    // gives 3.
    EXPECT_EQ(state()->newFootageId("16v9"), "footage3");
    state()->removeFootageId("16v9", "footage0");
    EXPECT_EQ(state()->newFootageId("16v9"), "footage0");
    state()->addFootageId(QString(), "footage9");
    EXPECT_FALSE(state()->footageIds(QString()).contains("footage9"));

    state()->copyFootageIds("16v9", "9v16");
    EXPECT_EQ(state()->footageIds("9v16"), state()->footageIds("16v9"));
    // Copying replaces the target list instead of merging into it, so an unknown source key
    // empties the target.
    state()->copyFootageIds("none", "9v16");
    EXPECT_TRUE(state()->footageIds("9v16").isEmpty());
    state()->clearFootageIds();
    EXPECT_TRUE(state()->footageIds("16v9").isEmpty());
}

TEST_F(CTNTimelineWidgetManagerTest, TablesOfIntervalsParametersAndPresets)
{
    // The interval is not proportional to the step: step 0 gives the longest one, twice that of
    // step 216000.
    const QList<QPair<int, qint64>> intervals
        = { { 0, 1188000000 }, { 15, 16500 }, { 900, 3960000 }, { 216000, 594000000 }, { 2, 8250 } };
    for (const auto& [step, interval] : intervals) {
        state()->setRulerStep(step);
        EXPECT_EQ(state()->getThumbnailInterval(), interval) << step;
    }
    EXPECT_EQ(CTNTimelineWidgetManager::getKeyframeParamNames(1), QStringList({ "Right Gain", "Left Gain" }));
    EXPECT_EQ(CTNTimelineWidgetManager::getKeyframeParamNames(0).size(), 11);
    EXPECT_EQ(CTNTimelineWidgetManager::getKeyframeParamNames(7).first(), "Track Opacity");
    EXPECT_EQ(CTNTimelineWidgetManager::getKeyframeParamNames(6).first(), "Caption RotZ");
    EXPECT_EQ(CTNTimelineWidgetManager::getKeyframeParamNames(11), QStringList({ "Filter Intensity" }));
    EXPECT_TRUE(CTNTimelineWidgetManager::getKeyframeParamNames(2).isEmpty());

    const STNCurvePreset ease = state()->getCurvePreset(3);
    EXPECT_EQ(ease.type, 3);
    EXPECT_EQ(ease.frontControlPoint, QPointF(0.0, 0.75));
    EXPECT_EQ(ease.backControlPoint, QPointF(0.25, 1.0));
    EXPECT_EQ(state()->getCurvePreset(4).frontControlPoint, QPointF(1.0, 0.0));
    // An unknown preset number gives type 0 with both control points at the origin, so callers can
    // tell it by its type.
    const STNCurvePreset missing = state()->getCurvePreset(9);
    EXPECT_EQ(missing.type, 0);
    EXPECT_TRUE(missing.frontControlPoint.isNull() && missing.backControlPoint.isNull());
}

// The flag starts as true, so the first call changes nothing and still emits. Widgets may rely on
// a signal for every call, not only for a change.
TEST_F(CTNTimelineWidgetManagerTest, SettingTheEmptyFlagAlwaysTellsTheWidgets)
{
    QSignalSpy told(state(), &CTNTimelineWidgetManager::timelineAllTrackIsEmpty);
    EXPECT_TRUE(state()->isAllTracksEmpty());
    state()->setAllTracksEmpty(true);
    state()->setAllTracksEmpty(false);
    ASSERT_EQ(told.size(), 2);
    EXPECT_FALSE(told.at(1).at(0).toBool());
    EXPECT_FALSE(state()->isAllTracksEmpty());
}

class ImageThumbnailTest : public BridgeTest {
protected:
    void TearDown() override
    {
        // The pixel limit is global, so a test that lowers it would affect later ones if it were
        // not put back here.
        VxSetLargestImagePixels(kVxDefaultLargestImagePixels);
        CTNTimelineWidgetManager::destroyInstance();
        BridgeTest::TearDown();
    }
    // A wide picture: red left half, blue right half.
    QString writePicture(const QString& name, int width, int height)
    {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The temporary painter is destroyed at the end of this statement, so painting is finished
        // before the picture is saved. Subtracting the half from the width also covers the last
        // column of an odd width.
        QPainter(&picture).fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    QTemporaryDir folder;
};

// Adds and releases are counted per path. Two adds start one load, and the thumbnail survives the
// first release and goes with the second.
TEST_F(ImageThumbnailTest, APictureIsLoadedOnceOnAWorkerAndLivesUntilItsLastRelease)
{
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const QString path = writePicture("wide.png", 640, 240);
    QSignalSpy ready(state, &CTNTimelineWidgetManager::imageThumbnailReady);
    state->addImageThumbnail(path);
    state->addImageThumbnail(path);
    // Loaded on a worker: nothing yet on the GUI thread.
    EXPECT_TRUE(state->getImageThumbnail(path).isNull());
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_EQ(ready.size(), 1);
    const QImage thumbnail = state->getImageThumbnail(path);
    ASSERT_EQ(thumbnail.size(), QSize(60, 34));
    // Both samples lie 5 pixels from a side on the middle row, so they show that left and right
    // keep their places and that both halves are in the thumbnail.
    EXPECT_EQ(QColor(thumbnail.pixel(5, 17)), QColor(Qt::red));
    EXPECT_EQ(QColor(thumbnail.pixel(55, 17)), QColor(Qt::blue));

    state->releaseImageThumbnail(path);
    EXPECT_FALSE(state->getImageThumbnail(path).isNull());
    state->releaseImageThumbnail(path);
    EXPECT_TRUE(state->getImageThumbnail(path).isNull());

    // Not an image: no entry, no load.
    const QString text = folder.filePath("notes.txt");
    // The temporary QFile creates an empty file and closes it at once.
    QFile(text).open(QIODevice::WriteOnly);
    state->addImageThumbnail(text);
    EXPECT_FALSE(ready.wait(300));
}

// The file is read within the SDK's pixel limit: a picture above it that its decoder cannot decode
// smaller is not decoded at all, and its entry stays without a thumbnail.
TEST_F(ImageThumbnailTest, APictureAboveThePixelLimitIsNotDecoded)
{
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const QString path = writePicture("large.bmp", 640, 240);
    // The context sets its own limit when it is made.
    ASSERT_TRUE(bridge());
    // The picture has 153600 pixels, so this limit of 153599 is exceeded by exactly one.
    VxSetLargestImagePixels(640 * 240 - 1);
    QSignalSpy ready(state, &CTNTimelineWidgetManager::imageThumbnailReady);
    state->addImageThumbnail(path);
    // The signal arrives for a failed load too. It says that loading has ended, so receivers must
    // still check for a null thumbnail.
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(state->getImageThumbnail(path).isNull());
    state->releaseImageThumbnail(path);
}

// The load outlives the state that asked for it, so its result must be dropped and not delivered
// to a destroyed object or to the next instance. The large picture makes it likely that the load
// is still running when the state goes.
TEST_F(ImageThumbnailTest, AStateDestroyedWhileAPictureLoadsReceivesNothing)
{
    const QString path = writePicture("big.png", 4000, 3000);
    CTNTimelineWidgetManager::getInstance()->addImageThumbnail(path);
    CTNTimelineWidgetManager::destroyInstance();
    // Waiting for the pool lets the worker finish first. The short event loop run after it then
    // delivers anything the worker queued for this thread, so a late result would show up inside
    // this test.
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    // A fresh state starts empty.
    EXPECT_TRUE(CTNTimelineWidgetManager::getInstance()->getImageThumbnail(path).isNull());
}

} // namespace
