#include "CTNGraphicsScene.h"
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"
#include "TNCanvasGeometry.h"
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

    // Where the object stands on the view.
    QPoint centreOf(int kind, QObject* object) const
    {
        std::vector<QPointF> vertices;
        double scale = 1;
        EXPECT_TRUE(CTNEditPanelWidgetManager::getCaptionPlacement(kind, object, vertices, scale));
        return mapping.canvasToView(TNCanvasGeometry::vertexCentre(vertices)).toPoint();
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

// Captions and stickers lie over the video tracks, the higher layer first, each only while the play
// head (at 0) stands on it; a click on the selected one is its own frame's, not a new selection.
TEST_F(CTNGraphicsSceneTest, CaptionLayersWinOverVideoTracksTheHigherFirst)
{
    mainTimelineOf({ wideVideoPath() });
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("Layered"), 0, 1000000, false, QString());
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 800000, kTestStickerId, false, false, QString());
    CTNTimelineCaption* later = timeline->addCaption(QStringLiteral("Later"), 600000, 400000, false, QString());
    ASSERT_TRUE(caption && sticker && later);
    caption->setFontSize(90.0f);
    caption->setZValue(3);
    sticker->setZValue(5);
    later->setZValue(7);
    sticker->setTranslation(CVxPointF { 100, 0 });
    QSignalSpy clicks(&scene, &CTNGraphicsScene::signalGraphisRectClick);
    const struct {
        QPoint at;
        int layer;
        std::int64_t inPoint;
        ClipType type;
    } cases[] = {
        { centreOf(ClipTypeSticker, sticker), 5, 0, ClipTypeSticker },
        { centreOf(ClipTypeCaption, caption) - QPoint(60, 0), 3, 0, ClipTypeCaption },
        { QPoint(40, 400), 1, 0, ClipTypeVideo },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layer);
        clickAsUser(view.viewport(), c.at);
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.last().at(0).toInt(), c.layer);
        EXPECT_EQ(clicks.last().at(1).value<int64_t>(), c.inPoint);
        EXPECT_EQ(clicks.last().at(2).value<ClipType>(), c.type);
        scene.dropPendingPress();
        clicks.clear();
    }

    CTNClipData selected;
    selected.kind = ClipTypeSticker;
    selected.inPoint = 0;
    selected.outPoint = 800;
    selected.modelObjects.append(sticker);
    scene.setSelectedClip(&selected);
    clickAsUser(view.viewport(), centreOf(ClipTypeSticker, sticker));
    EXPECT_EQ(clicks.count(), 0) << "the selected sticker's own press";
}

// A main-track clip is picked through what its carrier kind says it carries: its track's caption,
// sticker or compound caption, each by its own frame; the others and the carrier's own picture are
// not its frame, and other kinds carry nothing.
TEST_F(CTNGraphicsSceneTest, ACarrierClipIsPickedByTheObjectItCarries)
{
    mainTimelineOf({ wideVideoPath() });
    ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
    auto* mainTrack = qobject_cast<CTNVideoTrack*>(timeline->getVideoTrackByIndex(1));
    auto* clip = qobject_cast<CTNVideoClip*>(mainTrack->getClipByIndex(0));
    ASSERT_TRUE(mainTrack && clip);
    CTNTrackCaption* caption = mainTrack->addCaption(QStringLiteral("Carried"), 0, 1000000, false, QString());
    CTNTrackSticker* sticker = mainTrack->addAnimatedSticker(0, 1000000, kTestStickerId, false, QString(), false);
    CTNTrackCompoundCaption* compound = mainTrack->addCompoundCaption(0, 1000000, kTestCompoundCaptionId);
    ASSERT_TRUE(caption && sticker && compound);
    caption->setFontSize(90.0f);
    caption->setCaptionTranslation(CVxPointF { 0, 200 });
    sticker->setScale(0.5f);
    sticker->setTranslation(CVxPointF { -400, -150 });
    compound->setCaptionTranslation(CVxPointF { 400, -150 });
    const struct {
        int kind;
        QObject* object;
        ClipType frameKind;
    } carriers[] = {
        { 0, clip, ClipTypeVideo },
        { 4, caption, ClipTypeCaption },
        { 2, caption, ClipTypeCaption },
        { 1, sticker, ClipTypeSticker },
        { 5, compound, ClipTypeCompoundCaption },
        { 6, nullptr, ClipTypeVideo },
    };
    for (const auto& c : carriers) {
        clip->setClipType(c.kind);
        EXPECT_EQ(TNCanvasGeometry::findObjectAt(timeline.data(), 1, 0, 0), c.object) << c.kind;
        EXPECT_EQ(TNCanvasGeometry::getFrameKind(c.object, ClipTypeVideo), c.frameKind) << c.kind;
    }
    EXPECT_EQ(TNCanvasGeometry::findObjectAt(timeline.data(), 1, 0, 1000000), nullptr) << "after the compound caption";

    // Each carrier kind against each carried object's frame.
    QSignalSpy clicks(&scene, &CTNGraphicsScene::signalGraphisRectClick);
    for (const auto& carrier : carriers) {
        if (carrier.frameKind == ClipTypeVideo)
            continue;
        clip->setClipType(carrier.kind);
        for (const auto& c : carriers) {
            if (c.frameKind == ClipTypeVideo)
                continue;
            SCOPED_TRACE(std::to_string(carrier.kind) + " clicked on " + std::to_string(c.frameKind));
            clickAsUser(view.viewport(), centreOf(c.frameKind, c.object));
            ASSERT_EQ(clicks.count(), 1);
            const bool own = c.object == carrier.object;
            EXPECT_EQ(clicks.last().at(0).toInt(), own ? 1 : -1);
            EXPECT_EQ(clicks.last().at(1).value<int64_t>(), own ? 0 : -1);
            scene.dropPendingPress();
            clicks.clear();
        }
        clickAsUser(view.viewport(), QPoint(40, 400));
        ASSERT_EQ(clicks.count(), 1);
        EXPECT_EQ(clicks.last().at(0).toInt(), -1) << "the carrier's own picture is not its frame";
        clicks.clear();
    }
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
