#include "CTNGraphicsScene.h"
#include "CTNGraphicsRectItem.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "PreviewTesting.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

namespace {

// The scene over a 640 x 480 view of the 1280 x 720 main timeline: its picture fills the width,
// from y 60 to 420.
class CTNGraphicsSceneTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        qRegisterMetaType<ClipType>("ClipType");
        qRegisterMetaType<int64_t>("int64_t");
        scene.setCanvasMapping(&mapping);
        scene.setSceneRect(0, 0, 640, 480);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(640, 480);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    CFitMapping mapping { QSize(640, 480), QSize(1280, 720) };
    CTNGraphicsScene scene;
    QGraphicsView view;
};

// What the play head stands on is picked by its frame, margin included: the main track's clip
// inside, nothing outside, and only the left button counts.
TEST_F(CTNGraphicsSceneTest, AClickPicksTheClipUnderThePlayHead)
{
    mainTimelineOf({ wideVideoPath(), wideVideoPath() });
    QSignalSpy clicks(&scene, &CTNGraphicsScene::signalGraphisRectClick);

    clickAsUser(view.viewport(), QPoint(320, 240));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toInt(), 1);
    EXPECT_EQ(clicks.last().at(1).value<int64_t>(), 0);
    EXPECT_TRUE(scene.hasPendingPress()) << "the press waits for the new frame";
    scene.replayPendingPress();
    EXPECT_FALSE(scene.hasPendingPress());

    clicks.clear();
    clickAsUser(view.viewport(), QPoint(320, 55));
    ASSERT_EQ(clicks.count(), 1) << "inside the margin of the frame";
    EXPECT_EQ(clicks.last().at(0).toInt(), 1);
    scene.replayPendingPress();
    clicks.clear();
    clickAsUser(view.viewport(), QPoint(320, 20));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toInt(), -1);
    EXPECT_EQ(clicks.last().at(1).value<int64_t>(), -1);

    clicks.clear();
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, QPoint(320, 240));
    EXPECT_EQ(clicks.count(), 0) << "a right click is swallowed";
}

// A higher video track wins over the main track where both cover the play head; a portrait clip
// is hit only on its own narrow picture.
TEST_F(CTNGraphicsSceneTest, TheHigherTrackWinsAndShapesCount)
{
    mainTimelineOf({ wideVideoPath() });
    CTNVideoTrack* upper = timeline->appendVideoTrack();
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(upper->appendClip(portraitVideoPath(), 0, 1000000), nullptr);
    QSignalSpy clicks(&scene, &CTNGraphicsScene::signalGraphisRectClick);

    clickAsUser(view.viewport(), QPoint(320, 240));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toInt(), 2);
    scene.replayPendingPress();
    // The portrait picture is 202.5 px wide in the middle of the view: its frame ends near x 431.
    clicks.clear();
    clickAsUser(view.viewport(), QPoint(500, 240));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.last().at(0).toInt(), 1);
}

// The vertices' rectangle follows the mapping; anything but four vertices is no rectangle.
TEST_F(CTNGraphicsSceneTest, VertexRectanglesNeedFourVertices)
{
    const std::vector<QPointF> picture { { -640, 360 }, { -640, -360 }, { 640, -360 }, { 640, 360 } };
    EXPECT_EQ(scene.vertexRect(picture), QRectF(0, 60, 640, 360));
    EXPECT_TRUE(scene.vertexRect({ { 0, 0 }, { 1, 1 } }).isEmpty());
    EXPECT_TRUE(scene.hitTestVertices(QPointF(5, 65), picture, 1.0, 0.0, nullptr));
    EXPECT_FALSE(scene.hitTestVertices(QPointF(5, 65), picture, 1.0, 45.0, nullptr)) << "a turned frame";
}

} // namespace
