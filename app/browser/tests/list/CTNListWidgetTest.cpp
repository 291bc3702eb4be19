// The tile list as a user meets it: clicks pick one tile (never the import tile), clicks while
// Control is held gather a multi-selection that a plain release ends, select-all, the menus of a
// right click, double clicks, the add button's relay and the scroll bar under the pointer.
#include "CTNIconItem.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNReminderWidget.h"
#include "TNAppRegistries.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QSize kSlot(130, 100);

// Fills in just the fields these tests need. An empty path makes a tile whose material has no file
// yet.
STNAssetItemInfo record(TNItemType type, const QString& name, const QString& path)
{
    STNAssetItemInfo info;
    info.type = type;
    info.fileName = name;
    info.filePath = path;
    return info;
}

// A record with a cover. Nothing is written at its path: the right-click test gets the menu of a
// present file from such a record as long as its missing flag is false.
STNAssetItemInfo media(const QString& name)
{
    STNAssetItemInfo info = record(ITEM_IMAGE, name, QStringLiteral("/media/") + name);
    QPixmap picture(160, 100);
    // The hue follows from the name, so tiles can be told apart in a screenshot. The remainder is
    // taken before the cast, which keeps it within 0 to 359; a large hash cast first could turn
    // negative, and that is no valid hue.
    picture.fill(QColor::fromHsv(int(qHash(name) % 360), 140, 200));
    info.cover = picture;
    return info;
}

// Adds one icon list to the window of the base class. Tests fill the list, then call show(), and
// only then click, since positions are not settled before.
class CTNListWidgetTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        // The base class prepares first, because the lines below already build on its window.
        TNWindowTest::SetUp();
        auto* layout = new QVBoxLayout(&m_window);
        m_list = new CTNListWidget(&m_window);
        m_list->setViewMode(QListView::IconMode);
        m_list->setSpacing(10);
        layout->addWidget(m_list);
    }
    // Row 0 is the import tile, as on the media page.
    void addImportTile() { m_import = m_list->addIconItem(kSlot, STNAssetItemInfo {}, true, false); }
    // Makes the same call as for the import tile; the two differ only in the record that is
    // passed.
    CTNIconItem* add(const STNAssetItemInfo& info) { return m_list->addIconItem(kSlot, info, true, false); }
    // Shown, and laid out: an icon list places its tiles a moment after it is shown.
    void show()
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        // Each tile's widget has to reach the place that the list gives its item. A click is aimed
        // through the widget, so one sent earlier would land where the tile no longer is.
        for (int row = 0; row < m_list->count(); ++row) {
            QWidget* tile = m_list->itemWidget(m_list->item(row));
            // Used for the failure message only. The wait asks for the item's place anew on every
            // try, since the layout may still move it.
            const QRect slot = m_list->visualItemRect(m_list->item(row));
            ASSERT_TRUE(QTest::qWaitFor([&] { return tile->geometry().topLeft() == m_list->visualItemRect(m_list->item(row)).topLeft(); }))
                << row << " " << slot.x();
        }
        // The pointer comes into the window before the first click, as a user's does.
        QTest::mouseMove(m_window.windowHandle(), QPoint(1, 1));
    }
    // The key is held for this one click alone. It doesn't switch the list's mode, which a test
    // does with setMultiSelectMode().
    void controlClick(QWidget* tile)
    {
        QTest::mouseClick(m_window.windowHandle(), Qt::LeftButton, Qt::ControlModifier, tile->mapTo(&m_window, QPoint(30, 30)));
    }
    static QPoint inTile(CTNIconItem* tile, CTNListWidget* list)
    {
        // In the viewport's coordinates, because right clicks and double clicks are sent to the
        // viewport and not to the tile.
        return tile->mapTo(list->viewport(), QPoint(30, 30));
    }

    CTNListWidget* m_list = nullptr;
    CTNIconItem* m_import = nullptr;
};

TEST_F(CTNListWidgetTest, AClickPicksOneTileButNeverTheImportTile)
{
    addImportTile();
    CTNIconItem* first = add(media(QStringLiteral("a.png")));
    CTNIconItem* second = add(media(QStringLiteral("b.png")));
    show();
    // Listens from before the first click, so the count of 2 at the end also shows that neither
    // the click on the import tile nor the change from one tile to another reports a clearing.
    QSignalSpy cleared(m_list, &CTNListWidget::noItemSelected);

    clickAsUser(m_import, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), nullptr);
    clickAsUser(first, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), first);
    clickAsUser(second, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), second);
    // The items' own selected flags have to follow the list's pick: the old tile loses its mark
    // when the new one gets it.
    EXPECT_FALSE(first->listItem()->isSelected());
    EXPECT_TRUE(second->listItem()->isSelected());
    saveScreenshot(&m_window, QStringLiteral("picked"));

    m_list->setSelectedItemWidget(m_import);
    EXPECT_EQ(m_list->selectedItemWidget(), second) << "the import tile is no pick, even when asked";
    m_list->clearSelectedItemWidget();
    EXPECT_EQ(m_list->selectedItemWidget(), nullptr);
    EXPECT_FALSE(second->listItem()->isSelected());
    m_list->clearSelectedItemWidget();
    EXPECT_EQ(cleared.count(), 2) << "clearing reports even when nothing was picked";
}

// Music tiles join at the end and are picked by a click; template tiles go where they are asked
// and are never picked.
TEST_F(CTNListWidgetTest, MusicTilesArePickedAtTheEndAndTemplateTilesAreNeverPicked)
{
    addImportTile();
    CTNListWidgetItemMusic* song = m_list->addMusicItem(
        QSize(180, 80), record(ITEM_AUDIO, QStringLiteral("song.mp3"), QStringLiteral("/media/song.mp3")));
    // With false the template goes to the end, with true to the place right after the import tile.
    // Step by step: import, song; then import, song, last; then import, first, song, last; and the
    // tune joins at the end.
    CTNListWdigetItemTemplate* last = m_list->addTemplateItem(QSize(260, 146), false);
    CTNListWdigetItemTemplate* first = m_list->addTemplateItem(QSize(260, 146), true);
    CTNListWidgetItemMusic* tune = m_list->addMusicItem(
        QSize(180, 80), record(ITEM_AUDIO, QStringLiteral("tune.mp3"), QStringLiteral("/media/tune.mp3")));
    show();

    const QList<QWidget*> rows { m_import, first, song, last, tune };
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(m_list->itemWidget(m_list->item(row)), rows[row]) << row;
    EXPECT_EQ(song->objectName(), QStringLiteral("CTNListWidgetItemMusic"));
    EXPECT_EQ(song->itemInfo().fileName, QStringLiteral("song.mp3"));
    // Row 1 holds the template, which keeps its own size among music tiles of 180 x 80.
    EXPECT_EQ(m_list->visualItemRect(m_list->item(1)).size(), QSize(260, 146));

    clickAsUser(song, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), song);
    // A click on a template changes nothing: the song picked before stays picked.
    clickAsUser(first, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), song) << "a template is never picked";
    saveScreenshot(&m_window, QStringLiteral("music-and-templates"));
    // The last tile may lie outside the visible part, where a click can't reach it. The check
    // compares the two directly, since the tile's geometry is in the viewport's coordinates.
    m_list->scrollToItem(tune->listItem());
    QTRY_VERIFY(m_list->viewport()->rect().contains(tune->geometry()));
    clickAsUser(tune, QPoint(30, 30));
    EXPECT_EQ(m_list->selectedItemWidget(), tune);
}

TEST_F(CTNListWidgetTest, ClicksWhileControlIsHeldGatherTilesOnceAndAPlainReleaseEndsTheSelection)
{
    addImportTile();
    CTNIconItem* first = add(media(QStringLiteral("a.png")));
    CTNIconItem* second = add(media(QStringLiteral("b.png")));
    CTNIconItem* third = add(media(QStringLiteral("c.png")));
    show();
    // Both signals write into one list, which keeps the order between them; two separate spies
    // would give counts but not which came first.
    QStringList heard;
    QObject::connect(m_list, &CTNListWidget::multiItemSelected, &m_window,
        [&heard](bool selected) { heard.append(selected ? QStringLiteral("gathered") : QStringLiteral("ended")); });
    QObject::connect(m_list, &CTNListWidget::noItemSelected, &m_window, [&heard] { heard.append(QStringLiteral("cleared")); });
    QSignalSpy stops(m_list, &CTNListWidget::stopPreview);

    // Picked with the mode still off, so that the test can see this tile join the selection later.
    clickAsUser(first, QPoint(30, 30));
    // Control goes down: the main window turns the mode on, and the clicks carry the key.
    m_list->setMultiSelectMode(true);
    controlClick(second);
    controlClick(second);
    controlClick(m_import);
    EXPECT_EQ(m_list->multiSelectedTiles(), (QList<CTNBaseItem*> { first, second }))
        << "the tile picked before Control went down joins; a second click keeps a tile once; the import tile never joins";
    // Two reports come out of four clicks: the repeated click and the one on the import tile add
    // none.
    EXPECT_EQ(heard, (QStringList { QStringLiteral("gathered"), QStringLiteral("gathered") }));
    EXPECT_EQ(stops.count(), 3);
    saveScreenshot(&m_window, QStringLiteral("gathered"));

    heard.clear();
    // Stands for Control going up again; the click that follows carries no key.
    m_list->setMultiSelectMode(false);
    clickAsUser(third, QPoint(30, 30));
    EXPECT_FALSE(m_list->hasMultiSelection());
    // Only the first two reports are compared, so whatever follows them is left open. The end of
    // the selection has to be told before the clearing of the pick.
    EXPECT_EQ(heard.mid(0, 2), (QStringList { QStringLiteral("ended"), QStringLiteral("cleared") }));
    EXPECT_EQ(m_list->selectedItemWidget(), third);
}

TEST_F(CTNListWidgetTest, SelectAllTakesEveryTileButTheImportTileAndDoesNothingWhenThereIsNothingNew)
{
    addImportTile();
    QSignalSpy gathered(m_list, &CTNListWidget::multiItemSelected);
    // Runs before the list is shown and with the import tile alone. It must not report either,
    // since the count below expects a single report in all.
    m_list->selectAllItems();
    EXPECT_FALSE(m_list->hasMultiSelection()) << "only the import tile";
    CTNIconItem* first = add(media(QStringLiteral("a.png")));
    CTNIconItem* second = add(media(QStringLiteral("b.png")));
    show();
    m_list->selectAllItems();
    EXPECT_EQ(m_list->multiSelectedTiles(), (QList<CTNBaseItem*> { first, second }));
    EXPECT_EQ(m_list->multiSelectedItems().size(), 2);
    // One report for the whole list, not one for each tile.
    EXPECT_EQ(gathered.count(), 1);
    m_list->selectAllItems();
    EXPECT_EQ(gathered.count(), 1) << "a fully selected list stays as it is";
    m_list->clearMultiSelection(false);
    // The end of the selection is told through the same signal as its start.
    EXPECT_EQ(gathered.count(), 2);
    EXPECT_FALSE(first->listItem()->isSelected());
}

// The item menu offers its first action always, the second for a missing file and the third for a
// present file that is not a playlist; empty space offers the blank menu, but only over tiles.
TEST_F(CTNListWidgetTest, ARightClickOffersTheActionsThatFitTheTile)
{
    // The flag is set by hand, as nothing here looks at the disk.
    STNAssetItemInfo missing = media(QStringLiteral("gone.png"));
    missing.missing = true;
    CTNIconItem* present = add(media(QStringLiteral("here.png")));
    CTNIconItem* gone = add(missing);
    // The ending is in capitals on purpose: a playlist has to be recognised whatever the case of
    // its suffix, or Upload would be offered for it.
    CTNIconItem* playlist = add(record(ITEM_VIDEO, QStringLiteral("cloud"), QStringLiteral("/media/cloud.M3U8")));
    QMenu itemMenu;
    QAction remove(QStringLiteral("Delete"));
    QAction reload(QStringLiteral("Reload"));
    QAction upload(QStringLiteral("Upload"));
    // The place of an action in this list decides when it is offered, so the order is part of the
    // call. The actions live in this function and the menu merely borrows them.
    m_list->setItemMenu(&itemMenu, { &remove, &reload, &upload });
    QMenu blankMenu;
    blankMenu.addAction(QStringLiteral("Import"));
    m_list->setBlankMenu(&blankMenu);
    show();

    const struct {
        CTNIconItem* tile;
        QStringList offered;
    } cases[] = {
        { present, { QStringLiteral("Delete"), QStringLiteral("Upload") } },
        { gone, { QStringLiteral("Delete"), QStringLiteral("Reload") } },
        { playlist, { QStringLiteral("Delete") } },
    };
    for (const auto& c : cases) {
        QStringList shown;
        // A menu holds up the code that opens it until it closes. The answer is therefore arranged
        // before the right click, and the texts have been collected by the time the click returns.
        answerNextPopup([this, &shown, &c](QWidget* popup) {
            for (QAction* action : popup->actions())
                shown.append(action->text());
            saveScreenshot(screenWith({ &m_window, popup }), QStringLiteral("menu-") + QFileInfo(c.tile->assetInfo().filePath).baseName());
            popup->close();
        });
        rightClickAsUser(m_list->viewport(), inTile(c.tile, m_list));
        EXPECT_EQ(shown, c.offered) << qPrintable(c.tile->assetInfo().fileName);
    }
    // An action taken over as a child would be deleted by its new parent, though it belongs to
    // this function.
    EXPECT_EQ(remove.parent(), nullptr) << "rebuilding the menu must not take the actions";

    bool blankShown = false;
    answerNextPopup([&blankShown, &blankMenu](QWidget* popup) {
        // Compared by address, so that the tile menu popping up here would not pass for the blank
        // one.
        blankShown = popup == &blankMenu;
        popup->close();
    });
    // Five pixels in from the lower right corner, beyond the three tiles.
    rightClickAsUser(m_list->viewport(), QPoint(m_list->viewport()->width() - 5, m_list->viewport()->height() - 5));
    EXPECT_TRUE(blankShown);

    // Deletes the tiles, so the pointers to them from above must not be used any more.
    m_list->clear();
    rightClickAsUser(m_list->viewport(), QPoint(20, 20));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "an empty list offers no menu";
}

TEST_F(CTNListWidgetTest, DoubleClicksReportMediaTilesAndEmptySpaceButNotMaterials)
{
    CTNIconItem* picture = add(media(QStringLiteral("a.png")));
    CTNIconItem* sticker = add(record(ITEM_STICKER, QStringLiteral("star"), QStringLiteral("/packages/star")));
    show();
    QList<QListWidgetItem*> onTiles;
    // This signal is the base class's own. The list lets it out for the picture and holds it back
    // for the sticker, hence the single entry expected below.
    QObject::connect(m_list, &QListWidget::itemDoubleClicked, &m_window, [&onTiles](QListWidgetItem* item) { onTiles.append(item); });
    QSignalSpy onSpace(m_list, &CTNListWidget::doubleClickedSpace);
    doubleClickAsUser(m_list->viewport(), inTile(picture, m_list));
    doubleClickAsUser(m_list->viewport(), inTile(sticker, m_list));
    ASSERT_EQ(onTiles.count(), 1);
    EXPECT_EQ(onTiles.first(), picture->listItem());
    // Empty space has a signal of its own, because there is no item that could be handed over.
    doubleClickAsUser(m_list->viewport(), QPoint(m_list->viewport()->width() - 5, m_list->viewport()->height() - 5));
    EXPECT_EQ(onSpace.count(), 1);
}

TEST_F(CTNListWidgetTest, TheAddButtonHandsOnTheTilesOwnRecordOrSaysThereIsNothingToAdd)
{
    CTNIconItem* picture = add(media(QStringLiteral("a.png")));
    // Has a type and a name but an empty path, which is the case that has nothing to add.
    STNAssetItemInfo notDownloaded = record(ITEM_STICKER, QStringLiteral("star"), QString());
    // A material's cover and name need a taller slot than a media file's.
    CTNIconItem* sticker = m_list->addIconItem(QSize(130, 130), notDownloaded, true, false);
    // Though it has no file, the tile is marked usable. Its add button then shows under the
    // pointer, as asserted below, and the click gets as far as the notice.
    sticker->setUsable(true);
    show();
    QList<const STNAssetItemInfo*> added;
    QObject::connect(m_list, &CTNListWidget::signalAssetAdd, &m_window, [&added](const STNAssetItemInfo* info) { added.append(info); });

    for (CTNIconItem* tile : { picture, sticker }) {
        // The pointer rests on the tile first, as the button is looked for while the tile is
        // hovered.
        moveMouseAsUser(tile, QPoint(30, 30));
        auto* button = tile->findChildren<QWidget*>(QStringLiteral("CTNIconToolBtn")).first();
        ASSERT_TRUE(button->isVisible()) << qPrintable(tile->assetInfo().fileName);
        clickAsUser(button);
    }
    ASSERT_EQ(added.size(), 1);
    // The signal hands over the address of the tile's own record, not a copy, so a receiver must
    // not keep it longer than the tile lives.
    EXPECT_EQ(added.first(), &picture->assetInfo());
    // The sticker's click ends in this one notice and adds nothing to the list above.
    ASSERT_EQ(openReminders().size(), 1);
    EXPECT_EQ(openReminders().first()->findChild<QLabel*>()->text(), QStringLiteral("asset is empty!"));
    saveScreenshot(screenWith({ &m_window, openReminders().first() }), QStringLiteral("empty"));
}

TEST_F(CTNListWidgetTest, TheScrollBarShowsOnlyWhileThePointerIsOverTheList)
{
    // Thirty tiles are more than the window can show, so there is something to scroll.
    for (int i = 0; i < 30; ++i)
        add(media(QStringLiteral("%1.png").arg(i)));
    // Gives the pointer somewhere to go that is inside the window but off the list.
    auto* outside = new QWidget(&m_window);
    outside->setFixedHeight(40);
    m_window.layout()->addWidget(outside);
    show();
    moveMouseAsUser(m_list, QPoint(50, 50));
    QTRY_VERIFY(m_list->verticalScrollBar()->isVisible());
    saveScreenshot(&m_window, QStringLiteral("hovered"));
    moveMouseAsUser(outside, QPoint(20, 20));
    // The bar goes away through events that follow the pointer's move, so the check is repeated
    // for a while instead of made once.
    QTRY_VERIFY(!m_list->verticalScrollBar()->isVisible());
}

} // namespace
