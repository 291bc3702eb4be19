// The monitor's mask item over a clip whose mask the clip panel edits: where the mask description
// places it, and the description and region its gestures write.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsMaskItem.h"
#include "CTNGraphicsRectItem.h"
#include "CTNPlayerPanel.h"
#include "CTNTrack.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "PreviewTesting.h"
#include "TNPlayerPanelWiring.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGraphicsView>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t kMaskNeedle = 500000;

// A 1280 x 720 clip on a 1280 x 720 timeline shown 640 x 360 in the middle of a 640 x 480 view.
class MaskEditingTest : public PreviewTest {
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        qRegisterMetaType<ClipType>("ClipType");
        mainTimelineOf({ wideVideoPath() }, 2000000);
        panel = showOffscreenMonitor(mapping, kMaskNeedle);
        clipView = mainClipView();
        ASSERT_NE(clipView, nullptr);
        clip = qobject_cast<CTNVideoClip*>(clipView->getModelClip());
        ASSERT_NE(clip, nullptr);
        CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
        relay->setMaskTabShown(true);
        QObject::connect(relay, &CTNEditPanelWidgetManager::signalChangeMask, relay,
            [this](CTNFilter* fx, CVxMaskGeneratorRegionInfo* info, float feather, bool reverse) {
                ASSERT_NE(info, nullptr);
                written.push_back({ fx, info->regions(), feather, reverse });
            });
    }
    void TearDown() override
    {
        CTNEditPanelWidgetManager::getInstance()->disconnect();
        CTNEditPanelWidgetManager::getInstance()->setMaskTabShown(false);
        panel.reset();
        PreviewTest::TearDown();
    }

    // The clip's user mask of the type, described at the centre without a region, its item shown.
    CTNVideoClipFilter* maskOf(int type, QPointF centre = QPointF())
    {
        clip->setAttachment(QStringLiteral("mask"), QString::number(type));
        CTNVideoClipFilter* mask = CTNEngineManager::getOrCreateUserMaskFilter(clip);
        STNMaskInfo desc;
        desc.set = true;
        desc.type = type;
        desc.width = 0.25f;
        desc.height = 0.5f;
        desc.centre = centre;
        mask->setMaskInfo(desc);
        panel->onClipMaskChangebyEditPanel(type, false);
        panel->updateGraphicsItem(clipView, true);
        return mask;
    }
    CTNGraphicsMaskItem* maskItem() const { return qobject_cast<CTNGraphicsMaskItem*>(panel->graphicsItem()); }
    QPoint onView(QPointF scenePoint) const { return panel->graphicsView()->mapFromScene(scenePoint); }

    struct SWritten {
        CTNFilter* fx;
        std::vector<SVxMaskRegion> regions;
        float feather;
        bool reverse;
    };
    CFitMapping mapping { QSize(640, 480), QSize(1280, 720) };
    std::unique_ptr<CTNPlayerPanel> panel;
    CTNClipData* clipView = nullptr;
    CTNVideoClip* clip = nullptr;
    std::vector<SWritten> written;
};

// Without a region the item is a square of 0.4 of the shown picture's shorter side at the centre
// the description gives; applying the type writes it back at once.
TEST_F(MaskEditingTest, AMaskWithoutRegionStartsAsTheDefaultSquare)
{
    CTNVideoClipFilter* mask = maskOf(CTNGraphicsMaskItem::Rectangle);
    ASSERT_NE(maskItem(), nullptr);
    EXPECT_TRUE(panel->maskMode());
    EXPECT_EQ(maskItem()->size(), QSizeF(144, 144));
    EXPECT_EQ(maskItem()->scenePos(), QPointF(320, 240));
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back().fx, mask);
    ASSERT_EQ(written.back().regions.size(), 1u);
    const SVxMaskRegion& region = written.back().regions.front();
    EXPECT_EQ(region.regionType, VxMaskRegionCubicCurve);
    ASSERT_EQ(region.points.size(), 48u);
    EXPECT_NEAR(region.points[0], -0.225f, 1e-4) << "the left edge, 144 of the picture's 640 pixels";
    const STNMaskInfo desc = mask->getMaskInfo();
    EXPECT_EQ(desc.type, CTNGraphicsMaskItem::Rectangle);
    EXPECT_NEAR(desc.width, 0.225f, 1e-4);
    EXPECT_NEAR(desc.height, 0.4f, 1e-4);
    EXPECT_NEAR(desc.centre.x(), 0, 1e-6);
    saveScreenshot(panel.get(), QStringLiteral("default-square"));
}

// A drag moves the mask; the description's centre follows in half picture sizes, and the item
// placed again from it stands where the drag left it.
TEST_F(MaskEditingTest, ADraggedMaskIsDescribedWhereItWasLeft)
{
    CTNVideoClipFilter* mask = maskOf(CTNGraphicsMaskItem::Ellipse);
    ASSERT_NE(maskItem(), nullptr);
    written.clear();
    dragAsUser(panel->graphicsView()->viewport(), onView(QPointF(320, 240)), QPoint(64, -36));
    EXPECT_EQ(maskItem()->scenePos(), QPointF(384, 204));
    ASSERT_FALSE(written.empty());
    const STNMaskInfo desc = mask->getMaskInfo();
    EXPECT_NEAR(desc.centre.x(), 0.2, 1e-4);
    EXPECT_NEAR(desc.centre.y(), 0.2, 1e-4);
    const SVxMaskRegion& region = written.back().regions.front();
    EXPECT_EQ(region.regionType, VxMaskRegionEllipse);
    EXPECT_NEAR(region.ellipse.centerX, 0.2f, 1e-4);
    EXPECT_NEAR(region.ellipse.a, desc.width, 1e-6);
    saveScreenshot(panel.get(), QStringLiteral("ellipse-moved"));

    CVxRefPtr<CVxMaskGeneratorRegionInfo> stored(new CVxMaskGeneratorRegionInfo());
    stored->regions() = written.back().regions;
    mask->setArbDataVal("Region Info", stored.get());
    panel->removeGraphicsItem();
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(maskItem(), nullptr);
    EXPECT_NEAR(maskItem()->scenePos().x(), 384, 0.01);
    EXPECT_NEAR(maskItem()->scenePos().y(), 204, 0.01);
    EXPECT_NEAR(maskItem()->size().width(), 144, 0.01);
}

// The turn of each type lands where its region keeps it; a line's region never leaves the picture.
TEST_F(MaskEditingTest, EachTypeWritesItsRegion)
{
    struct Case {
        int type;
        int regionType;
        std::size_t points;
    };
    const Case cases[] = {
        { CTNGraphicsMaskItem::Line, VxMaskRegionPolygon, 0 },
        { CTNGraphicsMaskItem::Mirror, VxMaskRegionMirror, 0 },
        { CTNGraphicsMaskItem::Ellipse, VxMaskRegionEllipse, 0 },
        { CTNGraphicsMaskItem::Star, VxMaskRegionPolygon, 20 },
        { CTNGraphicsMaskItem::Heart, VxMaskRegionCubicCurve, 12 },
    };
    for (const Case& c : cases) {
        maskOf(c.type);
        ASSERT_NE(maskItem(), nullptr) << c.type;
        maskItem()->setMaskRotation(30);
        written.clear();
        panel->emitMaskChange(false);
        ASSERT_EQ(written.size(), 1u) << c.type;
        const SVxMaskRegion& region = written.back().regions.front();
        EXPECT_EQ(region.regionType, c.regionType) << c.type;
        if (c.points)
            EXPECT_EQ(region.points.size(), c.points) << c.type;
        if (c.type == CTNGraphicsMaskItem::Line) {
            EXPECT_GE(region.points.size(), 6u);
            for (float v : region.points) {
                EXPECT_GE(v, -1.0001f);
                EXPECT_LE(v, 1.0001f);
            }
        }
        if (c.type == CTNGraphicsMaskItem::Mirror)
            EXPECT_FLOAT_EQ(region.mirror.theta, -30);
        if (c.type == CTNGraphicsMaskItem::Ellipse)
            EXPECT_FLOAT_EQ(region.rotation, -30);
        saveScreenshot(panel.get(), QStringLiteral("type-%1").arg(c.type));
    }
}

// The clip panel leaving its mask tab without a mask item changes nothing; without a user mask no
// item is made and nothing is written.
TEST_F(MaskEditingTest, NoMaskItemWithoutMaskModeOrUserMask)
{
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(qobject_cast<CTNGraphicsRectItem*>(panel->graphicsItem()), nullptr);
    panel->onClipMaskChangebyEditPanel(0, false);
    EXPECT_FALSE(panel->maskMode());
    EXPECT_NE(qobject_cast<CTNGraphicsRectItem*>(panel->graphicsItem()), nullptr);

    clip->setAttachment(QStringLiteral("mask"), QStringLiteral("3"));
    panel->onClipMaskChangebyEditPanel(3, false);
    panel->updateGraphicsItem(clipView, true);
    EXPECT_EQ(panel->graphicsItem(), nullptr) << "no user mask";
    panel->emitMaskChange(false);
    EXPECT_TRUE(written.empty());
}

// Wired as the main window wires it, the clip panel's mask tab turns mask mode on and its reverse
// button writes the mask again, reversed.
TEST_F(MaskEditingTest, TheClipPanelDrivesMaskModeThroughTheWiring)
{
    CTimelinePanelStandIn timelinePanel(list.get());
    CEditPanelStandIn editPanel;
    ASSERT_TRUE(connectPlayerPanel(panel.get(), &timelinePanel, &editPanel));
    maskOf(CTNGraphicsMaskItem::Star);
    panel->onClipMaskChangebyEditPanel(0, false);
    EXPECT_FALSE(panel->maskMode());
    emit CTNEditPanelWidgetManager::getInstance()->signalMaskchange(CTNGraphicsMaskItem::Star, false);
    EXPECT_TRUE(panel->maskMode());
    panel->updateGraphicsItem(clipView, false);
    ASSERT_NE(maskItem(), nullptr);
    written.clear();
    emit editPanel.signalMaskReverse();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written.back().reverse);
}

// A value typed on the clip panel's mask page (the description changed, then the panel's bound
// change) reaches the mask item, which writes the region and the feather of the new values.
TEST_F(MaskEditingTest, TheMaskPagesTypedValuesReachTheRegionAndFeather)
{
    CTimelinePanelStandIn timelinePanel(list.get());
    CEditPanelStandIn editPanel;
    ASSERT_TRUE(connectPlayerPanel(panel.get(), &timelinePanel, &editPanel));
    CTNVideoClipFilter* mask = maskOf(CTNGraphicsMaskItem::Ellipse);
    ASSERT_NE(maskItem(), nullptr);
    // The region the panel keeps, as it keeps the monitor's.
    ASSERT_FALSE(written.empty());
    CVxRefPtr<CVxMaskGeneratorRegionInfo> kept(new CVxMaskGeneratorRegionInfo());
    kept->regions() = written.back().regions;
    mask->setArbDataVal("Region Info", kept.get());
    const struct {
        const char* what;
        EDITOPERATION op;
        float width;
        float feather;
    } typed[] = { { "size", 25, 0.5f, 0 }, { "feather", 26, 0.5f, 300 } };
    for (const auto& value : typed) {
        SCOPED_TRACE(value.what);
        STNMaskInfo desc = mask->getMaskInfo();
        desc.width = value.width;
        desc.setFeather(value.feather);
        mask->setMaskInfo(desc);
        written.clear();
        emit editPanel.signalClipBoundChange(clip, value.op);
        ASSERT_EQ(written.size(), 1u);
        ASSERT_EQ(written.back().regions.size(), 1u);
        EXPECT_NEAR(written.back().regions.front().ellipse.a, value.width, 1e-3);
        EXPECT_FLOAT_EQ(written.back().feather, value.feather);
    }
}

// Transforms and descriptions read from a project may hold anything: the item and the region stay
// finite or are not made.
TEST_F(MaskEditingTest, NonFiniteTransformsAndDescriptionsMakeNoBrokenMask)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double v : { nan, inf, -inf, 1e30, 0.0, -3.0 }) {
        for (const char* name : { "Trans X", "Scale X", "Rotation" }) {
            clip->getPropertyVideoFx()->setFloatVal(name, v);
            written.clear();
            maskOf(CTNGraphicsMaskItem::Line, QPointF(v, v));
            if (CTNGraphicsMaskItem* item = maskItem()) {
                EXPECT_TRUE(std::isfinite(item->scenePos().x()) && std::isfinite(item->size().width())) << name << v;
                panel->emitMaskChange(false);
            }
            for (const SWritten& w : written)
                for (const SVxMaskRegion& region : w.regions)
                    for (float p : region.points)
                        EXPECT_TRUE(std::isfinite(p)) << name << " " << v;
            clip->getPropertyVideoFx()->setFloatVal(name, std::string(name) == "Scale X" ? 1 : 0);
        }
    }
}

} // namespace
