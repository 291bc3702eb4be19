#include "CTNFlowLayout.h"
#include "CTNListItem.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNScrollArea.h"
#include "CTNTreeWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using CTNScrollWidgetsTest = TNWindowTest;

// The floating bar shows as soon as the content overflows; dragging it scrolls the list and the
// list's own scrolling moves it.
TEST_F(CTNScrollWidgetsTest, ListHoverBarFollowsTheContent)
{
    auto* list = new CTNListWidgetHoverScrollbar(&m_window);
    list->setGeometry(0, 0, 300, 200);
    list->show();
    list->addItem(QStringLiteral("one"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->hoverScrollBar()->isVisible());
    for (int i = 0; i < 60; ++i)
        list->addItem(QStringLiteral("row %1").arg(i));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hoverScrollBar()->isVisible(); }, 5000));
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    QScrollBar* bar = list->hoverScrollBar();
    dragAsUser(bar, QPoint(bar->width() / 2, 10), QPoint(0, 60));
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bar->value(), list->verticalScrollBar()->value());
    list->verticalScrollBar()->setValue(0);
    EXPECT_EQ(bar->value(), 0);
    saveScreenshot(list, QStringLiteral("list"));
}

TEST_F(CTNScrollWidgetsTest, AreaBarWaitsForThePointer)
{
    auto* area = new CTNScrollArea(&m_window);
    area->setGeometry(0, 0, 200, 100);
    auto* content = new QWidget;
    content->setFixedSize(180, 600);
    area->setWidget(content);
    area->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(area->hoverScrollBar()->isVisible());
    moveMouseAsUser(&m_window, QPoint(400, 300));
    moveMouseAsUser(area, QPoint(50, 50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return area->hoverScrollBar()->isVisible(); }, 5000));
    moveMouseAsUser(&m_window, QPoint(400, 300));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !area->hoverScrollBar()->isVisible(); }, 5000));
}

// 100 pixels, no margins, spacings 10: three items of 40 go at 0 and 50, then 0 on a second row.
TEST_F(CTNScrollWidgetsTest, FlowLayoutWrapsItsRows)
{
    QWidget host;
    auto* flow = new CTNFlowLayout(&host, 0, 10, 10);
    QList<QWidget*> items;
    for (int i = 0; i < 3; ++i) {
        auto* item = new QWidget;
        item->setFixedSize(40, 20);
        flow->addWidget(item);
        items.append(item);
    }
    EXPECT_EQ(flow->heightForWidth(100), 50);
    EXPECT_EQ(items[2]->pos(), QPoint(0, 0)) << "heightForWidth moves nothing";
    flow->setGeometry(QRect(0, 0, 100, 200));
    EXPECT_EQ(items[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(items[1]->pos(), QPoint(50, 0));
    EXPECT_EQ(items[2]->pos(), QPoint(0, 30));
    EXPECT_EQ(flow->itemAt(3), nullptr);
    EXPECT_EQ(flow->takeAt(-1), nullptr);

    QWidget wideHost;
    auto* single = new CTNFlowLayout(&wideHost, 0, 10, 10);
    auto* wide = new QWidget;
    wide->setFixedSize(300, 20);
    single->addWidget(wide);
    single->setGeometry(QRect(0, 0, 100, 100));
    EXPECT_EQ(wide->pos(), QPoint(0, 0));
}

TEST_F(CTNScrollWidgetsTest, TreeMenusAndDoubleClicksOnSpace)
{
    auto* tree = new CTNTreeWidget(&m_window);
    tree->setGeometry(0, 0, 300, 300);
    tree->show();
    QSignalSpy space(tree, &CTNTreeWidget::doubleClickedSpace);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
    EXPECT_EQ(space.size(), 0) << "an empty tree";
    STNAssetItemInfo caption;
    caption.type = ITEM_DEFAULT_CAPTION;
    auto* row = new CTNListItem(caption, tree, { QStringLiteral("caption") });
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
    EXPECT_EQ(space.size(), 1);
    int rows = 0;
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, [&rows] { ++rows; });
    QTest::mouseDClick(
        tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(tree->topLevelItem(0)).center());
    EXPECT_EQ(rows, 1);
    tree->clearItems();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // The tree keeps nothing of the rows it gave up: they are their owner's.
    delete row;
}

} // namespace
