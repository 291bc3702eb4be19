#include "CTNGraphicsRectItem.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>

namespace {

// A frame of 200 x 100 in the middle of a 400 x 300 view whose pixels are the scene's.
class CTNGraphicsRectItemTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        qRegisterMetaType<ClipType>("ClipType");
        scene.setSceneRect(0, 0, 400, 300);
        view.setScene(&scene);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFixedSize(400, 300);
        item = new CTNGraphicsRectItem(nullptr, QSizeF(200, 100), 200, 150);
        item->setItemRect(200, 150, 200, 100, 1.0);
        scene.addItem(item);
        item->setSelected(true);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    QGraphicsScene scene;
    QGraphicsView view { &m_window };
    CTNGraphicsRectItem* item = nullptr;
};

// A drag of the top-right corner scales against the size at scale 1, keeping the aspect; a drag
// to the centre, below 1%, changes nothing.
TEST_F(CTNGraphicsRectItemTest, ACornerDragScalesUniformly)
{
    QSignalSpy scales(item, &CTNGraphicsRectItem::signalRectScaleChange);
    dragAsUser(view.viewport(), QPoint(300, 100), QPoint(50, 0));
    ASSERT_GE(scales.count(), 1);
    EXPECT_FLOAT_EQ(scales.last().at(0).toFloat(), 1.5f);
    EXPECT_FLOAT_EQ(scales.last().at(1).toFloat(), 1.5f);
    EXPECT_EQ(item->size(), QSizeF(300, 150));
    saveScreenshot(&view, QStringLiteral("scaled"));

    scales.clear();
    dragAsUser(view.viewport(), QPoint(350, 75), QPoint(-150, 0));
    EXPECT_EQ(scales.count(), 0) << "a frame of no size";
    EXPECT_EQ(item->size(), QSizeF(300, 150));
}

// The handle below the bottom edge turns the frame; the reported angle runs the other way from
// Qt's and stays in range, even from a rotation far beyond a turn.
TEST_F(CTNGraphicsRectItemTest, TheHandleRotatesWithinOneTurn)
{
    QSignalSpy turns(item, &CTNGraphicsRectItem::signalRectRotateChange);
    const QPoint handle = view.mapFromScene(item->mapToScene(item->rotateHandlePos()));
    dragAsUser(view.viewport(), handle, QPoint(60, -50));
    ASSERT_GE(turns.count(), 1);
    EXPECT_EQ(turns.last().at(0).toInt(), 90);
    EXPECT_DOUBLE_EQ(item->rotation(), 270);
    saveScreenshot(&view, QStringLiteral("rotated"));

    item->setRotation(0);
    item->setRotation(1e12);
    turns.clear();
    const QPoint turned = view.mapFromScene(item->mapToScene(item->rotateHandlePos()));
    dragAsUser(view.viewport(), turned, QPoint(3, 3));
    ASSERT_GE(turns.count(), 1);
    EXPECT_GE(item->rotation(), 0);
    EXPECT_LT(item->rotation(), 360);
}

// A drag inside moves the frame and reports each step's scene position.
TEST_F(CTNGraphicsRectItemTest, ADragInsideMovesTheFrame)
{
    QSignalSpy moves(item, &CTNGraphicsRectItem::signalRectTranslationChange);
    dragAsUser(view.viewport(), QPoint(200, 150), QPoint(30, 20));
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(0).toPointF(), QPointF(230, 170));
    EXPECT_EQ(item->pos(), QPointF(230, 170));
}

} // namespace
