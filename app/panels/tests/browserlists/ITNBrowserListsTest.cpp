// The browser's lists as the panels reach them: installed by the browser's start-up, tiles picked
// by clicks and given other covers, a material list handing the chosen record back.
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "ITNBrowserLists.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QListWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QSize kSlot(65, 85);

STNAssetItemInfo option(const QString& name, const QColor& colour)
{
    STNAssetItemInfo info;
    info.type = ITEM_OPTION;
    info.fileName = name;
    QPixmap cover(65, 65);
    cover.fill(colour);
    info.cover = cover;
    // As the mask shapes are shown.
    info.maskPreset = true;
    return info;
}

class ITNBrowserListsTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        lists = browserLists();
        ASSERT_NE(lists, nullptr) << "a program that links the browser has its lists installed";
        new QVBoxLayout(&m_window);
    }
    void show(QListWidget* list)
    {
        m_window.layout()->addWidget(list);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        for (int row = 0; row < list->count(); ++row)
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return list->itemWidget(list->item(row))->geometry() == list->visualItemRect(list->item(row));
            })) << row;
        QTest::mouseMove(m_window.windowHandle(), QPoint(1, 1));
    }

    const ITNBrowserLists* lists = nullptr;
};

TEST_F(ITNBrowserListsTest, ClickedTilesArePickedAndTheirCoversChange)
{
    QListWidget* list = lists->createTileList(&m_window);
    CTNBaseItem* none = lists->addIconItem(list, kSlot, option("none", Qt::darkGray), true, false);
    CTNBaseItem* round = lists->addIconItem(list, kSlot, option("round", Qt::darkCyan), true, false);
    CTNBaseItem* first = lists->addIconItem(list, kSlot, option("line", Qt::darkRed), true, true);
    ASSERT_TRUE(none && round && first);
    EXPECT_EQ(list->itemWidget(list->item(1)), first) << "at the front, behind the leading tile, when asked";
    show(list);
    auto* tiles = qobject_cast<CTNListWidget*>(list);
    ASSERT_NE(tiles, nullptr);

    clickAsUser(round, QPoint(30, 30));
    EXPECT_EQ(tiles->selectedItemWidget(), round);
    lists->setSelectedItemWidget(list, none);
    EXPECT_EQ(tiles->selectedItemWidget(), none);
    QPixmap disabled(65, 65);
    disabled.fill(Qt::black);
    lists->setCoverPixmap(round, disabled);
    const QImage shown = round->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 3), QColor(Qt::black));
    saveScreenshot(&m_window, QStringLiteral("none-picked-round-dark"));
    lists->setSelectedItemWidget(list, nullptr);
    EXPECT_EQ(tiles->selectedItemWidget(), nullptr);

    // A list the browser did not make takes no tile.
    QListWidget foreign;
    EXPECT_EQ(lists->addIconItem(&foreign, kSlot, option("star", Qt::yellow), true, false), nullptr);
    EXPECT_EQ(foreign.count(), 0);
}

TEST_F(ITNBrowserListsTest, AMaterialListHandsTheChosenRecordToThePanel)
{
    QStringList applied;
    QListWidget* list = lists->createMaterialList(
        24, &m_window, [&applied](const STNAssetItemInfo& info) { applied << info.fileName; });
    CTNBaseItem* fadeIn = lists->addIconItem(list, kSlot, option("fade in", Qt::darkGreen), true, false);
    CTNBaseItem* zoomIn = lists->addIconItem(list, kSlot, option("zoom in", Qt::darkBlue), true, false);
    show(list);
    clickAsUser(zoomIn, QPoint(30, 30));
    clickAsUser(fadeIn, QPoint(30, 30));
    EXPECT_EQ(applied, (QStringList { "zoom in", "fade in" }));
    EXPECT_EQ(qobject_cast<CTNListWidget*>(list)->selectedItemWidget(), fadeIn);
    // Shown again with its materials there, the list stays as it is.
    lists->refreshMaterialList(list);
    EXPECT_EQ(list->count(), 2);
}

} // namespace
