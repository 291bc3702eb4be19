// Media and import tiles as a user meets them in a grid: what each kind shows, the use mark, the
// add button that appears under the pointer, clicks and presses, selection, the shortened name and
// the play line of a preview.
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

STNAssetItemInfo mediaRecord(TNItemType type, const QString& name)
{
    STNAssetItemInfo info;
    info.type = type;
    info.fileName = name;
    info.displayName = name;
    info.filePath = QStringLiteral("/nowhere/") + name;
    info.durationText = QStringLiteral("00:00:02");
    if (type == ITEM_IMAGE) {
        QPixmap picture(160, 100);
        picture.fill(QColor(200, 120, 40));
        info.cover = picture;
    }
    return info;
}

class CTNIconItemTest : public TNProgramLookTest {
protected:
    CTNIconItem* addTile(const STNAssetItemInfo& info)
    {
        auto* tile = new CTNIconItem(nullptr, info, &m_window);
        tile->setFixedSize(130, 110);
        m_row->addWidget(tile);
        return tile;
    }
    void show()
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    static QLabel* badgeOf(CTNIconItem* tile)
    {
        const auto labels = tile->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5"));
        return labels.isEmpty() ? nullptr : labels.first();
    }
    static CTNIconToolBtn* addButtonOf(CTNIconItem* tile) { return tile->findChild<CTNIconToolBtn*>(); }

    QWidget m_window;
    QHBoxLayout* m_row = new QHBoxLayout(&m_window);
};

TEST_F(CTNIconItemTest, EachMediaKindShowsItsCoverDurationAndTheUseMarkWhileTheTimelineUsesIt)
{
    CTNIconItem* import = addTile(STNAssetItemInfo {});
    CTNIconItem* video = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    CTNIconItem* audio = addTile(mediaRecord(ITEM_AUDIO, QStringLiteral("song.mp3")));
    CTNIconItem* image = addTile(mediaRecord(ITEM_IMAGE, QStringLiteral("sunset.png")));
    show();

    EXPECT_NE(import->findChild<QWidget*>(QStringLiteral("item_btn_container_0")), nullptr);
    EXPECT_EQ(import->findChild<QLabel*>(QStringLiteral("label_11px_FFFFFF30"))->text(), QStringLiteral("Video Audio Img"));
    for (CTNIconItem* tile : { video, audio, image })
        EXPECT_NE(tile->findChild<QWidget*>(QStringLiteral("item_cover_asset")), nullptr);
    // Stills have no length to show.
    EXPECT_EQ(video->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).size(), 2);
    EXPECT_EQ(audio->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).last()->text(), QStringLiteral("00:00:02"));
    EXPECT_EQ(image->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).size(), 1);

    QLabel* badge = badgeOf(video);
    EXPECT_TRUE(badge->isHidden());
    video->changeAddedCount(true);
    video->changeAddedCount(true);
    EXPECT_TRUE(badge->isVisible());
    saveScreenshot(&m_window, QStringLiteral("tiles"));
    video->changeAddedCount(false);
    EXPECT_TRUE(badge->isVisible());
    video->changeAddedCount(false);
    EXPECT_TRUE(badge->isHidden());
    video->changeAddedCount(false);
    EXPECT_EQ(video->addedCount(), 0);
    video->changeAddedCount(true);
    EXPECT_TRUE(badge->isVisible()) << "a removal below none must not be owed by the next add";
}

TEST_F(CTNIconItemTest, TheAddButtonAppearsUnderThePointerAndAddsOnlyWhileAddingIsEnabled)
{
    CTNIconItem* away = addTile(mediaRecord(ITEM_AUDIO, QStringLiteral("elsewhere.mp3")));
    CTNIconItem* tile = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    show();
    QSignalSpy adds(tile, &CTNIconItem::signalbtnAddClicked);
    QSignalSpy clicks(tile, &CTNIconItem::itemClicked);
    CTNIconToolBtn* add = addButtonOf(tile);
    ASSERT_NE(add, nullptr);

    moveMouseAsUser(tile, tile->rect().center());
    ASSERT_TRUE(add->isVisible());
    const QImage hovered = add->grab().toImage();
    saveScreenshot(&m_window, QStringLiteral("hovered"));
    clickAsUser(add);
    EXPECT_EQ(adds.count(), 1);

    moveMouseAsUser(away, away->rect().center());
    EXPECT_NE(add->grab().toImage(), hovered) << "the add button keeps its picture after the pointer left";

    tile->setAddEnabled(false);
    EXPECT_TRUE(add->isHidden());
    moveMouseAsUser(tile, tile->rect().center());
    clickAsUser(tile);
    EXPECT_EQ(adds.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(CTNIconItemTest, APressReleaseClicksTheTileAndOnlyTheImportTileReportsThePress)
{
    CTNIconItem* import = addTile(STNAssetItemInfo {});
    CTNIconItem* video = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    show();
    QSignalSpy importPresses(import, &CTNIconItem::itemPressed);
    QSignalSpy importClicks(import, &CTNIconItem::itemClicked);
    QSignalSpy videoPresses(video, &CTNIconItem::itemPressed);
    QSignalSpy videoClicks(video, &CTNIconItem::itemClicked);
    clickAsUser(import);
    clickAsUser(video, QPoint(20, 20));
    EXPECT_EQ(importPresses.count(), 1);
    EXPECT_EQ(importClicks.count(), 1);
    EXPECT_EQ(videoPresses.count(), 0);
    EXPECT_EQ(videoClicks.count(), 1);
    // A right click is no pick.
    QTest::mouseClick(m_window.windowHandle(), Qt::RightButton, Qt::NoModifier, video->mapTo(&m_window, QPoint(20, 20)));
    EXPECT_EQ(videoClicks.count(), 1);
}

TEST_F(CTNIconItemTest, SelectingAMediaTileSelectsItsGridItemAndReportsUnlessSilent)
{
    QListWidget grid;
    auto* item = new QListWidgetItem(&grid);
    CTNIconItem tile(item, mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")), nullptr);
    QSignalSpy reports(&tile, &CTNIconItem::itemSelected);
    tile.setSelected(true, false);
    EXPECT_TRUE(item->isSelected());
    tile.setSelected(false, true);
    EXPECT_FALSE(item->isSelected());
    ASSERT_EQ(reports.count(), 1);
    EXPECT_TRUE(reports.first().first().toBool());
}

TEST_F(CTNIconItemTest, ALongNameIsShortenedKeepingItsExtensionAndShownWholeAsTheTooltip)
{
    const QString name = QStringLiteral("our long summer holiday at the seaside, part two.mov");
    CTNIconItem* tile = addTile(mediaRecord(ITEM_VIDEO, name));
    CTNIconItem* shortName = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("a.mov")));
    show();
    const auto* label = tile->findChildren<QLabel*>().last();
    for (QLabel* candidate : tile->findChildren<QLabel*>())
        if (candidate->toolTip() == name)
            label = candidate;
    ASSERT_EQ(label->toolTip(), name);
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("o.mov"))) << qPrintable(label->text());
    EXPECT_LT(label->text().size(), name.size());
    bool shownWhole = false;
    for (QLabel* candidate : shortName->findChildren<QLabel*>())
        shownWhole = shownWhole || candidate->text() == QStringLiteral("a.mov");
    EXPECT_TRUE(shownWhole);
}

TEST_F(CTNIconItemTest, ThePlayLineKeepsOutOfTheEdgesOfThePreviewRangeAndFollowsThePosition)
{
    CTNIconItem* tile = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    show();
    tile->setPreviewStart(1000000);
    const struct {
        qint64 position;
        bool shown;
    } cases[] = { { 1000000, false }, { 1080000, false }, { 1080001, true }, { 2000000, true }, { 2920000, false },
        { 3000000, false } };
    QFrame* line = nullptr;
    for (const auto& c : cases) {
        tile->showPreviewPosition(c.position, 3000000);
        for (QFrame* frame : tile->findChildren<QFrame*>())
            if (frame->styleSheet().contains(QStringLiteral("#FFBA39")))
                line = frame;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->isVisible(), c.shown) << c.position;
    }
    tile->showPreviewPosition(2000000, 3000000);
    EXPECT_EQ(line->x(), tile->width() / 2);
    tile->setSelected(true, true);
    EXPECT_TRUE(line->isHidden());
}

} // namespace
