// The monitor's frames over captions, compound captions, stickers, carrier clips and cropped clips:
// where they stand, how the edit panels' changes move or turn them, and the crop anchor of a ratio
// switch.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackSticker.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "PreviewTesting.h"
#include "TNCanvasGeometry.h"
#include "TNMirrorEffect.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

// A quarter of the way into the 2000000 long clip: inside a view from 0 to 2000000, before one
// that starts at 1000000.
constexpr std::int64_t kNeedle = 500000;

// Shows one clip in a panel whose play head stands at kNeedle. A test adds an object to the
// timeline, wraps it with viewOf(), passes that to updateGraphicsItem() and reads the frame back
// through frame(). The packages are installed in SetUp because the stickers and compound captions
// are made from their ids.
class CaptionFramesTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        // Makes the type known to Qt's meta-object system by name, so that signal arguments of
        // this type can be stored and recorded.
        qRegisterMetaType<ClipType>("ClipType");
        mainTimelineOf({ wideVideoPath() }, 2000000);
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        panel = std::make_unique<CTNPlayerPanel>();
        panel->setCanvasMapping(&mapping);
        panel->createGraphicsView();
        panel->resize(838, 546);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->setCurrentTimeline(timeline.data(), kNeedle);
    }
    void TearDown() override
    {
        // The panel was given bare pointers to the views, so it goes before they are freed, and
        // both go before the base class takes its timeline down.
        panel.reset();
        views.clear();
        PreviewTest::TearDown();
    }

    // A timeline row's view of the object, as the editor shows it.
    CTNClipData* viewOf(QObject* object, int kind, std::int64_t inPoint, std::int64_t duration)
    {
        // The list keeps the view alive until TearDown, since the caller gets only a bare pointer
        // and the panel may go on using it.
        views.append(QSharedPointer<CTNClipData>::create());
        views.last()->kind = kind;
        // Views count time in thousandths of the model's value: an end at 2000000 becomes 2000.
        views.last()->inPoint = inPoint / 1000;
        views.last()->outPoint = (inPoint + duration) / 1000;
        views.last()->modelObjects.append(object);
        return views.last().data();
    }
    // Null when there is no frame, and also when the panel's item is of another class.
    CTNGraphicsRectItem* frame() const { return qobject_cast<CTNGraphicsRectItem*>(panel->graphicsItem()); }
    // The frame stands over the vertices the relay gives for the object.
    ::testing::AssertionResult standsOver(int kind, QObject* object) const
    {
        std::vector<QPointF> vertices;
        double scale = 0;
        if (!CTNEditPanelWidgetManager::getCaptionPlacement(kind, object, vertices, scale))
            return ::testing::AssertionFailure() << "no geometry";
        // The expected rectangle comes from the same mapping the panel uses, so the comparison is
        // in view units. An empty rectangle counts as a failure below; two empty shapes must not
        // pass as a match.
        const QRectF rect = TNCanvasGeometry::getViewRect(mapping, vertices);
        const QPointF centre = mapping.canvasToView(TNCanvasGeometry::vertexCentre(vertices));
        if (!frame() || rect.isEmpty())
            return ::testing::AssertionFailure() << "no frame";
        // The frame's position is its centre, not its top-left corner. Half a view unit is allowed
        // for rounding. The rotation is not compared here, so tests check it on their own.
        if (QLineF(frame()->pos(), centre).length() > 0.5 || std::abs(frame()->size().width() - rect.width()) > 0.5
            || std::abs(frame()->size().height() - rect.height()) > 0.5)
            return ::testing::AssertionFailure()
                << "frame at " << frame()->pos().x() << "," << frame()->pos().y() << " of " << frame()->size().width()
                << " x " << frame()->size().height() << ", object at " << centre.x() << "," << centre.y() << " of "
                << rect.width() << " x " << rect.height();
        return ::testing::AssertionSuccess();
    }

    // The fit takes the smaller of 640 / 1280 and 480 / 720, so one canvas unit is half a view
    // unit. The mapping is handed over by address and is declared before the panel so that it
    // outlives it.
    CFitMapping mapping { QSize(640, 480), QSize(1280, 720) };
    std::unique_ptr<CTNPlayerPanel> panel;
    QList<QSharedPointer<CTNClipData>> views;
};

// Each kind gets its frame over its own vertices at the play head, first turned to whole degrees,
// and only while the play head stands on it.
TEST_F(CaptionFramesTest, CaptionsCompoundCaptionsAndStickersGetFramesOverTheirShapes)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("Frame me"), 0, 2000000, false, QString());
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(0, 2000000, kTestCompoundCaptionId);
    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 2000000, kTestStickerId, false, false, QString());
    ASSERT_TRUE(caption && compound && sticker);
    caption->setFontSize(90.0f);
    caption->setRotationZ(30.7f);
    compound->setRotationZ(-20.2f);
    sticker->setScale(0.5f);
    sticker->setTranslation(CVxPointF { 300, -100 });
    // The frame turns the opposite way to the object, and the first placement drops the fraction
    // towards zero: 30.7 gives -30, not -31, and -20.2 gives 20.
    const struct {
        QObject* object;
        int kind;
        double rotation;
        double scale;
    } cases[] = {
        { caption, ClipTypeCaption, -30, 1 },
        { compound, ClipTypeCompoundCaption, 20, 1 },
        { sticker, ClipTypeSticker, 0, 0.5 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        panel->updateGraphicsItem(viewOf(c.object, c.kind, 0, 2000000), false);
        ASSERT_NE(frame(), nullptr);
        EXPECT_EQ(frame()->itemData(), c.object);
        EXPECT_EQ(frame()->itemInfo().clipType, c.kind);
        EXPECT_TRUE(standsOver(c.kind, c.object));
        EXPECT_DOUBLE_EQ(frame()->rotation(), c.rotation);
        // The unscaled size is the frame's size with the object's scale taken out: for the sticker
        // at 0.5 it is twice the frame's width.
        EXPECT_NEAR(frame()->unscaledSize().width(), frame()->size().width() / c.scale, 0.01);
    }

    // The view starts at 1000000, after the play head at 500000. The sticker's frame from the last
    // round must go too, not just fail to be replaced.
    panel->updateGraphicsItem(viewOf(caption, ClipTypeCaption, 1000000, 1000000), false);
    EXPECT_EQ(panel->graphicsItem(), nullptr) << "the play head is before the view";
    panel->updateGraphicsItem(viewOf(caption, 3, 0, 2000000), false);
    EXPECT_EQ(panel->graphicsItem(), nullptr) << "a transition's kind has no frame";
}

// The compound caption's frame knows its text boxes: a double click names the first box under it
// (the package's two texts lie one over the other, "Title" the wider), none outside them.
TEST_F(CaptionFramesTest, ACompoundCaptionsTextBoxesAnswerADoubleClick)
{
    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(0, 2000000, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    panel->updateGraphicsItem(viewOf(compound, ClipTypeCompoundCaption, 0, 2000000), false);
    ASSERT_NE(frame(), nullptr);
    ASSERT_EQ(frame()->textRects().size(), 2);
    QVector<CVxPointF> title;
    QVector<CVxPointF> sub;
    compound->getItemBoundingVertices(0, 0, &title);
    compound->getItemBoundingVertices(1, 0, &sub);
    ASSERT_EQ(title.size(), 4);
    ASSERT_EQ(sub.size(), 4);
    // Vertex 3 is used as the right edge. The gap keeps the second click clear of both edges: with
    // edges at 110 and 100 the clicks fall at 0, 105 and 114, that is on both boxes, on the wider
    // alone, and outside.
    ASSERT_GT(title[3].x, sub[3].x + 4);
    const struct {
        float canvasX;
        int index;
    } cases[] = { { 0, 0 }, { (title[3].x + sub[3].x) / 2, 0 }, { title[3].x + 4, -1 } };
    QSignalSpy clicked(panel.get(), &CTNPlayerPanel::signalCompoundCaptionTextRectClicked);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.canvasX);
        const QPointF at = mapping.canvasToView(QPointF(c.canvasX, 0));
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMouseDoubleClick);
        press.setButton(Qt::LeftButton);
        press.setButtons(Qt::LeftButton);
        // The event goes straight to the item, past the view that would normally fill in the
        // positions, so both the scene position and the item's own are set by hand.
        press.setScenePos(at);
        press.setPos(frame()->mapFromScene(at));
        frame()->scene()->sendEvent(frame(), &press);
        ASSERT_EQ(clicked.size(), c.index < 0 ? 0 : 1);
        // takeLast() also empties the spy, so the count expected in the next round starts from
        // zero again.
        if (c.index >= 0)
            EXPECT_EQ(clicked.takeLast().at(0).toInt(), c.index);
    }
}

// Rotation changes turn the frame only (fractions kept for captions and stickers, whole degrees
// for compound captions and clips); placement changes place it again; other changes leave it.
TEST_F(CaptionFramesTest, TheEditPanelsChangesTurnOrPlaceTheFrame)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("Follow"), 0, 2000000, false, QString());
    ASSERT_NE(caption, nullptr);
    panel->updateGraphicsItem(viewOf(caption, ClipTypeCaption, 0, 2000000), false);
    ASSERT_NE(frame(), nullptr);
    // The place before any change, against which the turn, the ignored change and the move are all
    // measured.
    const QPointF before = frame()->pos();
    caption->setRotationZ(12.5f);
    panel->onCaptionBoundChangebyEditPanel(caption, 1);
    EXPECT_DOUBLE_EQ(frame()->rotation(), -12.5);
    EXPECT_EQ(frame()->pos(), before) << "a turn leaves the place";
    caption->translateCaption(CVxPointF { 200, 0 });
    // The caption has already moved in the model, but the frame follows only a change it acts on.
    // Change 4 leaves it behind; change 2 below brings it to the new place.
    panel->onCaptionBoundChangebyEditPanel(caption, 4);
    EXPECT_EQ(frame()->pos(), before) << "not a placement change";
    panel->onCaptionBoundChangebyEditPanel(caption, 2);
    EXPECT_TRUE(standsOver(ClipTypeCaption, caption));
    EXPECT_NEAR(frame()->pos().x() - before.x(), 100, 0.5) << "200 canvas units at half size";
    EXPECT_DOUBLE_EQ(frame()->rotation(), -12.5) << "a placement leaves the turn";

    CTNTimelineSticker* sticker = timeline->addAnimatedSticker(0, 2000000, kTestStickerId, false, false, QString());
    ASSERT_NE(sticker, nullptr);
    // The frame has to belong to the sticker before its changes are reported; until here it stands
    // on the caption.
    panel->updateGraphicsItem(viewOf(sticker, ClipTypeSticker, 0, 2000000), false);
    sticker->setRotationZ(45.25f);
    panel->onStickerBoundChangebyEditPanel(sticker, 14);
    EXPECT_DOUBLE_EQ(frame()->rotation(), -45.25);
    sticker->setScale(2.0f);
    panel->onStickerBoundChangebyEditPanel(sticker, 16);
    EXPECT_TRUE(standsOver(ClipTypeSticker, sticker));

    CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(0, 2000000, kTestCompoundCaptionId);
    ASSERT_NE(compound, nullptr);
    panel->updateGraphicsItem(viewOf(compound, ClipTypeCompoundCaption, 0, 2000000), false);
    compound->setRotationZ(33.9f);
    panel->onCompoundCaptionBoundChangebyEditPanel(compound, 19);
    // Here the fraction is dropped, 33.9 to 33, where the sticker above kept its 45.25.
    EXPECT_DOUBLE_EQ(frame()->rotation(), -33);

    CTNClipData* clipView = mainClipView();
    ASSERT_NE(clipView, nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(clipView->getModelClip());
    ASSERT_NE(clip, nullptr);
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(frame(), nullptr);
    clip->getPropertyVideoFx()->setFloatVal("Rotation", 17.8);
    // The property already holds 17.8, yet change 22 leaves the frame at 0. Change 23 turns it by
    // whole degrees to -17, and change 24 places it anew with the full -17.8.
    panel->onClipBoundChangebyEditPanel(clip, 22);
    EXPECT_DOUBLE_EQ(frame()->rotation(), 0) << "not a clip's change";
    panel->onClipBoundChangebyEditPanel(clip, 23);
    EXPECT_DOUBLE_EQ(frame()->rotation(), -17);
    panel->onClipBoundChangebyEditPanel(clip, 24);
    EXPECT_NEAR(frame()->rotation(), -17.8, 1e-5) << "a refresh keeps the fraction";
}

// A main-track clip that carries a track sticker or compound caption is framed over what it
// carries, as the clip at its place in the row; the clip panel's turn and placement changes turn
// and place the frame by the carried object.
TEST_F(CaptionFramesTest, ACarrierClipIsFramedOverWhatItCarries)
{
    auto* mainTrack = qobject_cast<CTNVideoTrack*>(timeline->getVideoTrackByIndex(1));
    ASSERT_NE(mainTrack, nullptr);
    // Both objects lie on the clip's track over the same span, so the clip's type alone decides
    // which of them is framed.
    CTNTrackSticker* sticker = mainTrack->addAnimatedSticker(0, 2000000, kTestStickerId, false, QString(), false);
    CTNTrackCompoundCaption* compound = mainTrack->addCompoundCaption(0, 2000000, kTestCompoundCaptionId);
    ASSERT_TRUE(sticker && compound);
    sticker->setTranslation(CVxPointF { 300, -100 });
    CTNClipData* clipView = mainClipView();
    ASSERT_NE(clipView, nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(clipView->getModelClip());
    ASSERT_NE(clip, nullptr);
    // The frame's kind is used to look up the carried object's shape, while the frame itself
    // reports a video clip. The two functions let one loop turn and move objects whose classes
    // share no setter for the place.
    const struct {
        int carrierKind;
        QObject* object;
        ClipType frameKind;
        int textBoxes;
        std::function<void(float)> turn;
        std::function<void(CVxPointF)> place;
    } cases[] = {
        { 1, sticker, ClipTypeSticker, 0, [&](float degrees) { sticker->setRotationZ(degrees); },
            [&](CVxPointF at) { sticker->setTranslation(at); } },
        { 5, compound, ClipTypeCompoundCaption, 2, [&](float degrees) { compound->setRotationZ(degrees); },
            [&](CVxPointF at) { compound->setCaptionTranslation(at); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.carrierKind);
        clip->setClipType(c.carrierKind);
        panel->updateGraphicsItem(clipView, false);
        ASSERT_NE(frame(), nullptr);
        EXPECT_EQ(frame()->itemData(), c.object);
        EXPECT_EQ(frame()->itemInfo().clipType, ClipTypeVideo);
        EXPECT_EQ(frame()->itemInfo().trackIndex, 1);
        EXPECT_EQ(frame()->itemInfo().clipIndex, 0);
        EXPECT_TRUE(standsOver(c.frameKind, c.object));
        EXPECT_EQ(frame()->textRects().size(), c.textBoxes);

        c.turn(25.5f);
        panel->onClipBoundChangebyEditPanel(clip, 23);
        // The fraction survives here, although the same change 23 on a plain clip cuts 17.8 down
        // to 17.
        EXPECT_DOUBLE_EQ(frame()->rotation(), -25.5) << "the carried object's turn";
        const QPointF before = frame()->pos();
        // For the sticker this is a move from 300, -100 to -200, 100: about 539 canvas units or
        // 269 in the view, well over the 50 asked for below.
        c.place(CVxPointF { -200, 100 });
        panel->onClipBoundChangebyEditPanel(clip, 24);
        EXPECT_TRUE(standsOver(c.frameKind, c.object));
        EXPECT_GT(QLineF(before, frame()->pos()).length(), 50) << "placed again";
    }
    // The sticker and the compound caption are still on the track; the type alone makes the clip
    // its own frame again.
    clip->setClipType(0);
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(frame()->itemData(), clip) << "a plain clip is its own frame again";
}

// A clip's default mask of four points crops its frame; the crop anchor then moves the crop to the
// canvas centre and anchors the placement and the mirror at the crop's centre.
TEST_F(CaptionFramesTest, ACroppedClipIsFramedByItsCropAndAnchoredAtItsCentre)
{
    // Region points run from -1 to 1 with y upwards, clockwise from the top left; vertices are
    // canvas units around the centre, counter-clockwise from the same corner. An x of -0.5 becomes
    // -0.5 * 640 = -320, and a y of 0.5 becomes 0.5 * 360 = 180.
    const struct {
        std::vector<float> region;
        std::vector<QPointF> vertices;
    } cases[] = {
        { { -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f, -0.5f, -0.5f },
            { { -320, 180 }, { -320, -180 }, { 320, -180 }, { 320, 180 } } },
        { { 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.0f, 0.5f }, { { 0, 360 }, { 0, 180 }, { 640, 180 }, { 640, 360 } } },
    };
    CTNClipData* clipView = mainClipView();
    ASSERT_NE(clipView, nullptr);
    auto* clip = qobject_cast<CTNVideoClip*>(clipView->getModelClip());
    ASSERT_NE(clip, nullptr);
    // Read before the mask exists, so that it holds the uncropped shape to compare with later.
    const std::vector<QPointF> whole = TNCanvasGeometry::getObjectVertices(clip, timeline.data(), true);
    CTNVideoClipFilter* mask = clip->appendRawBuiltinFx(QStringLiteral("Mask Generator"));
    ASSERT_NE(mask, nullptr);
    // The attachment marks the mask as the clip's default one, the kind that crops its frame.
    mask->setAttachment(QStringLiteral("default"), QStringLiteral("true"));
    QSignalSpy moved(panel.get(), &CTNPlayerPanel::signalGraphisRectTranslationChange);
    for (const auto& c : cases) {
        CVxRefPtr<CVxMaskGeneratorRegionInfo> region(new CVxMaskGeneratorRegionInfo());
        region->regions().emplace_back();
        region->regions().back().points = c.region;
        mask->setArbDataVal("Region Info", region.get());
        EXPECT_EQ(TNCanvasGeometry::getObjectVertices(clip, timeline.data(), true), c.vertices);
        // With the last argument false the crop is ignored and the whole picture's corners come
        // back, mask or not.
        EXPECT_EQ(TNCanvasGeometry::getObjectVertices(clip, timeline.data(), false), whole);

        CTNVideoClipFilter* property = clip->getPropertyVideoFx();
        // Set again in each round, so that the check below always starts from a known place.
        property->setFloatVal("Trans X", 40);
        panel->applyCropAnchor(clipView);
        // The midpoint of two opposite corners. The first region gives 0, 0, the second (0 + 640)
        // / 2 = 320 and (360 + 180) / 2 = 270, so its crop translation is -320, -270.
        const QPointF centre = (c.vertices[0] + c.vertices[2]) / 2;
        EXPECT_TRUE(clip->isDisableAmbiguousCrop());
        EXPECT_EQ(clip->getCropTranslation(), -centre);
        EXPECT_DOUBLE_EQ(property->getFloatVal("Trans X"), 40) << "the picture stays where it was";
        CTNVideoClipFilter* mirror = TNMirrorEffect::getOrCreate(*clip);
        for (CTNVideoClipFilter* fx : { property, mirror }) {
            ASSERT_NE(fx, nullptr);
            EXPECT_DOUBLE_EQ(fx->getFloatVal("Anchor X"), centre.x());
            EXPECT_DOUBLE_EQ(fx->getFloatVal("Anchor Y"), centre.y());
        }
        ASSERT_FALSE(moved.isEmpty());
        // The signal is sent even though nothing moved, with a shift of zero. The newest entry is
        // the one that belongs to this round.
        const auto delta = moved.takeLast().at(0).value<CVxPointF>();
        EXPECT_EQ(delta.x, 0.0f);
        EXPECT_EQ(delta.y, 0.0f);
    }
    // The frame is made only now, with the second region still set: its crop runs from 0 to 640
    // across.
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(frame(), nullptr);
    EXPECT_NEAR(frame()->size().width(), 320, 0.5) << "the crop's 640 canvas units at half size";
}

} // namespace
