// The browser's lists as the panels reach them: installed by the browser's start-up, tiles picked
// by clicks and given other covers, a material list of the server's materials handing the chosen
// record back.
#include "ITNBrowserLists.h"
#include "AnimationMaterialServer.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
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

    // A material list of the kind shown in the window and asked for its materials as its page
    // asks; its chosen records go to applied, its finished loads are counted.
    QWidget* showMaterialList(ETNMaterialListType kind)
    {
        QWidget* list = lists->createMaterialList(
            kind, &m_window, [this](const STNAssetItemInfo& info) { applied << info; }, [this] { ++loads; }, true);
        m_window.layout()->addWidget(list);
        m_window.resize(400, 300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        lists->refreshMaterialList(list);
        return list;
    }
    // The grid's tile of the row, once the grid has placed it.
    static CTNBaseItem* placedTile(QListWidget* grid, int row)
    {
        auto* tile = qobject_cast<CTNBaseItem*>(grid->itemWidget(grid->item(row)));
        EXPECT_NE(tile, nullptr) << row;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return tile && tile->isVisible() && tile->geometry() == grid->visualItemRect(grid->item(row));
        })) << row;
        return tile;
    }

    const ITNBrowserLists* lists = nullptr;
    QList<STNAssetItemInfo> applied;
    int loads = 0;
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

// The server's materials of the list's kind, behind a "none" tile: a chosen one is downloaded and
// its record, naming the package, handed to the panel.
TEST_F(ITNBrowserListsTest, AMaterialListShowsTheServersMaterialsAndHandsTheChosenOneToThePanel)
{
    QTemporaryDir folder;
    const QString package = folder.filePath("fade.pkg");
    {
        QFile file(package);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("fade in package");
    }
    CAnimationMaterialServer materials;
    materials.serve({ { "M-FADE-IN", "fade in", 1, Qt::darkGreen, package },
        { "M-FADE-OUT", "fade out", 2, Qt::darkBlue, package } });
    QWidget* list = showMaterialList(MaterialListClipInAnimation);
    auto* grid = list->findChild<QListWidget*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads > 0 && grid->count() == 2; }, 20000));
    const QList<STNRecordedRequest> asked = materials.server().requestsTo(CAnimationMaterialServer::kListPath);
    ASSERT_EQ(asked.size(), 1) << "one request, however often the list is shown";
    for (auto [key, value] : { std::pair("type", "2"), std::pair("category", "3"), std::pair("kind", "1") })
        EXPECT_EQ(asked.first().query.queryItemValue(key), value) << key;

    CTNBaseItem* none = placedTile(grid, 0);
    CTNBaseItem* fadeIn = placedTile(grid, 1);
    ASSERT_TRUE(none && fadeIn);
    EXPECT_EQ(fadeIn->itemInfo().fileName, "fade in");
    clickAsUser(fadeIn, QPoint(30, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !applied.isEmpty(); }, 20000));
    QFile downloaded(applied.first().filePath);
    ASSERT_TRUE(downloaded.open(QIODevice::ReadOnly)) << qPrintable(applied.first().filePath);
    EXPECT_EQ(downloaded.readAll(), "fade in package");
    EXPECT_EQ(qobject_cast<CTNListWidget*>(grid)->selectedItemWidget(), fadeIn);
    EXPECT_EQ(fadeIn->grab().toImage().pixelColor(0, 45), QColor(0x48, 0x48, 0xD8))
        << "the chosen tile keeps its highlight when its package and cover have come";
    saveScreenshot(&m_window, QStringLiteral("fade-in-chosen"));

    clickAsUser(none, QPoint(30, 30));
    ASSERT_EQ(applied.size(), 2);
    EXPECT_TRUE(applied.last().filePath.isEmpty());
    lists->refreshMaterialList(list);
    EXPECT_EQ(materials.server().requestsTo(CAnimationMaterialServer::kListPath).size(), 1);
}

// Without a server the list still offers its "none" tile.
TEST_F(ITNBrowserListsTest, AMaterialListWithoutServerOffersItsNoneTile)
{
    auto* grid = showMaterialList(MaterialListClipOutAnimation)->findChild<QListWidget*>();
    ASSERT_EQ(grid->count(), 1);
    CTNBaseItem* none = placedTile(grid, 0);
    ASSERT_NE(none, nullptr);
    clickAsUser(none, QPoint(30, 30));
    ASSERT_EQ(applied.size(), 1);
    EXPECT_TRUE(applied.first().filePath.isEmpty());
}

} // namespace
