#include "CTNGraphicsMaskItem.h"
#include "CTNEditPanelWidgetManager.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A mask over a 200 x 100 picture in the middle of a 400 x 300 view whose pixels are the scene's.
class CTNGraphicsMaskItemTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        scene.setSceneRect(0, 0, 400, 300);
        scene.setBackgroundBrush(Qt::darkGray);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(400, 300);
        item = new CTNGraphicsMaskItem(nullptr, QSizeF(200, 100), 200, 150);
        scene.addItem(item);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QPoint onView(QPointF itemPoint) const { return view.mapFromScene(item->mapToScene(itemPoint)); }

    QGraphicsScene scene;
    QGraphicsView view { &m_window };
    CTNGraphicsMaskItem* item = nullptr;
};

// Each type derives its shape from the reference size; only the rectangle shows the corner handle.
TEST_F(CTNGraphicsMaskItemTest, EachTypeDerivesItsShape)
{
    struct Case {
        int type;
        QSizeF size;
        int points;
        bool cornerHandle;
        const char* name;
    };
    const Case cases[] = {
        { CTNGraphicsMaskItem::Line, QSizeF(1920, 2), 0, false, "line" },
        { CTNGraphicsMaskItem::Mirror, QSizeF(1920, 100), 0, false, "mirror" },
        { CTNGraphicsMaskItem::Ellipse, QSizeF(200, 100), 0, false, "ellipse" },
        { CTNGraphicsMaskItem::Rectangle, QSizeF(200, 100), 24, true, "rectangle" },
        { CTNGraphicsMaskItem::Star, QSizeF(100, 100), 10, false, "star" },
        { CTNGraphicsMaskItem::Heart, QSizeF(100, 100), 6, false, "heart" },
    };
    for (const Case& c : cases) {
        QSignalSpy changes(item, &CTNGraphicsMaskItem::signalMaskRectChange);
        item->setMaskType(c.type, true);
        EXPECT_EQ(item->size(), c.size) << c.name;
        EXPECT_EQ(item->points().size(), c.points) << c.name;
        EXPECT_EQ(item->cornerHandleVisible(), c.cornerHandle) << c.name;
        EXPECT_EQ(changes.count(), 1) << c.name;
        saveScreenshot(&view, QString::fromLatin1(c.name));
    }
    // The star's first point is at the top, the next outer one to its left.
    item->setMaskType(CTNGraphicsMaskItem::Star, false);
    EXPECT_NEAR(item->points().at(0).x(), 0, 1e-4);
    EXPECT_NEAR(item->points().at(0).y(), -50, 1e-4);
    EXPECT_LT(item->points().at(2).x(), 0);
    EXPECT_NEAR(QLineF(QPointF(), item->points().at(1)).length(), 25, 1e-4);
}

// A line has no resize points: a press where another shape's top edge point would be moves it.
TEST_F(CTNGraphicsMaskItemTest, ALineHasNoResizePoints)
{
    item->setMaskType(CTNGraphicsMaskItem::Line, false);
    QSignalSpy arrows(item, &CTNGraphicsMaskItem::signalUpdateMaskArrow);
    moveMouseAsUser(view.viewport(), onView(QPointF(0, -1)));
    ASSERT_GE(arrows.count(), 1);
    EXPECT_TRUE(arrows.last().at(0).toBool());
    dragAsUser(view.viewport(), onView(QPointF(0, -1)), QPoint(0, 30));
    EXPECT_EQ(item->size(), QSizeF(1920, 2));
    EXPECT_EQ(item->pos(), QPointF(200, 180));
}

// A star's edge point moves it; its corner resizes it as a square and its reference keeps the
// reference aspect.
TEST_F(CTNGraphicsMaskItemTest, AStarResizesOnlyAtItsCornersAsASquare)
{
    item->setMaskType(CTNGraphicsMaskItem::Star, false);
    dragAsUser(view.viewport(), onView(QPointF(0, -50)), QPoint(0, -20));
    EXPECT_EQ(item->size(), QSizeF(100, 100));
    EXPECT_EQ(item->pos(), QPointF(200, 130));

    QSignalSpy arrows(item, &CTNGraphicsMaskItem::signalUpdateMaskArrow);
    moveMouseAsUser(view.viewport(), onView(QPointF(-50, -50)));
    ASSERT_GE(arrows.count(), 1);
    EXPECT_FALSE(arrows.last().at(0).toBool()) << "the resize cursor over a corner";
    dragAsUser(view.viewport(), onView(QPointF(-50, -50)), QPoint(-20, -10));
    EXPECT_EQ(item->size(), QSizeF(140, 140));
    EXPECT_EQ(item->referenceSize(), QSizeF(280, 140));
    EXPECT_EQ(item->points().size(), 10);
    EXPECT_NEAR(item->points().at(0).y(), -70, 1e-3);
    saveScreenshot(&view, QStringLiteral("star-resized"));
}

// A rectangle's corner keeps the reference aspect, and after the release its size is the
// reference; an edge point changes one side.
TEST_F(CTNGraphicsMaskItemTest, ARectangleCornerKeepsTheAspect)
{
    item->setMaskType(CTNGraphicsMaskItem::Rectangle, false);
    QSignalSpy ends(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalMaskChangeEnd);
    dragAsUser(view.viewport(), onView(QPointF(100, 50)), QPoint(40, 0));
    EXPECT_EQ(item->size(), QSizeF(280, 140));
    EXPECT_EQ(item->referenceSize(), QSizeF(280, 140));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_FALSE(ends.last().at(0).toBool());

    dragAsUser(view.viewport(), onView(QPointF(140, 0)), QPoint(-40, 0));
    EXPECT_EQ(item->size(), QSizeF(200, 140));
    EXPECT_EQ(item->points().at(0), QPointF(-100, -70));
    saveScreenshot(&view, QStringLiteral("rectangle-resized"));
}

// Up widens the feather; a step above 50 pixels is ignored and a drag down past 0 leaves 0.
TEST_F(CTNGraphicsMaskItemTest, TheFeatherHandleStaysWithinItsBounds)
{
    item->setMaskType(CTNGraphicsMaskItem::Ellipse, false);
    QSignalSpy ends(CTNEditPanelWidgetManager::getInstance(), &CTNEditPanelWidgetManager::signalMaskChangeEnd);
    dragAsUser(view.viewport(), onView(item->featherHandlePos()), QPoint(0, -30));
    EXPECT_FLOAT_EQ(item->featherValue(), 600);
    ASSERT_EQ(ends.count(), 1);
    EXPECT_TRUE(ends.last().at(0).toBool());
    saveScreenshot(&view, QStringLiteral("feathered"));

    dragAsUser(view.viewport(), onView(item->featherHandlePos()), QPoint(0, -30));
    EXPECT_FLOAT_EQ(item->featherValue(), 600) << "above the bound";
    dragAsUser(view.viewport(), onView(item->featherHandlePos()), QPoint(0, 40));
    EXPECT_FLOAT_EQ(item->featherValue(), 0);

    item->setFeatherValue(1000);
    EXPECT_FLOAT_EQ(item->featherValue(), 1000);
    EXPECT_EQ(item->featherHandlePos(), QPointF(0, -50 - 20 - 50));
}

// The corner handle rounds a rectangle's corners within 0 and 50.
TEST_F(CTNGraphicsMaskItemTest, TheCornerHandleRoundsTheRectangle)
{
    item->setMaskType(CTNGraphicsMaskItem::Rectangle, false);
    dragAsUser(view.viewport(), onView(item->cornerHandlePos()), QPoint(0, -25));
    EXPECT_FLOAT_EQ(item->cornerRadius(), 25);
    // Drawn radius 25 / 50 of half the shorter side: the first segment starts 25 below the top.
    EXPECT_EQ(item->points().at(0), QPointF(-100, -25));
    saveScreenshot(&view, QStringLiteral("rounded"));
    dragAsUser(view.viewport(), onView(item->cornerHandlePos()), QPoint(0, 40));
    EXPECT_FLOAT_EQ(item->cornerRadius(), 25) << "below 0";
}

// The rotation handle turns the mask within one turn, even from a rotation far beyond it.
TEST_F(CTNGraphicsMaskItemTest, TheHandleRotatesWithinOneTurn)
{
    item->setMaskType(CTNGraphicsMaskItem::Ellipse, false);
    QSignalSpy changes(item, &CTNGraphicsMaskItem::signalMaskRectChange);
    const QPointF handle = item->rotateHandlePos();
    dragAsUser(view.viewport(), onView(handle), QPoint(static_cast<int>(handle.y()), -static_cast<int>(handle.y())));
    EXPECT_DOUBLE_EQ(item->maskRotation(), 270);
    EXPECT_DOUBLE_EQ(item->rotation(), 270);
    EXPECT_GE(changes.count(), 2);
    saveScreenshot(&view, QStringLiteral("turned"));

    item->setMaskRotation(1e12f);
    EXPECT_GT(item->maskRotation(), -360);
    EXPECT_LT(item->maskRotation(), 360);
}

// A click without a drag still reports the geometry on release.
TEST_F(CTNGraphicsMaskItemTest, AClickReportsTheGeometry)
{
    item->setMaskType(CTNGraphicsMaskItem::Heart, false);
    QSignalSpy changes(item, &CTNGraphicsMaskItem::signalMaskRectChange);
    clickAsUser(view.viewport(), onView(QPointF(0, 0)));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(item->pos(), QPointF(200, 150));
}

// Mask descriptions read from a project may hold anything: the item's geometry stays finite.
TEST(CTNGraphicsMaskItemInput, NonFiniteValuesNeverReachTheGeometry)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = { nan, inf, -inf, 1e30f, -1e30f, 0, -5 };
    for (const float v : values) {
        CTNGraphicsMaskItem item(nullptr, QSizeF(v, v), v, v);
        for (int type = 0; type <= 7; ++type) {
            item.setItemRect(v, v, v, v, v);
            item.setFeatherValue(v);
            item.setCornerRadius(v);
            item.setMaskRotation(v);
            item.setMaskType(type, true);
            const QRectF bounds = item.boundingRect();
            EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height())) << v << " " << type;
            EXPECT_TRUE(std::isfinite(item.featherValue()) && std::isfinite(item.maskRotation())) << v;
            EXPECT_TRUE(std::isfinite(item.pos().x()) && std::isfinite(item.pos().y())) << v;
            for (const QPointF& p : item.points())
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << v << " " << type;
            for (const QPointF& p : item.sceneQuad())
                EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y())) << v << " " << type;
        }
    }
}

} // namespace
