// Media and import tiles as a user meets them in a grid: what each kind shows, the use mark, the
// add button that appears under the pointer, clicks and presses, selection, the shortened name and
// the play line of a preview.
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelCover.h"
#include "CTNListWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Builds the record of a media file that need not exist, as its path is only a string under
// /nowhere. All kinds get the same duration, stills too, so a test can show that an image tile
// leaves it out. Only an image gets a cover picture here; video and audio come without one.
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

// The tiles are children of m_window and lie in its row layout, so Qt deletes them with the window
// and the tests may keep plain pointers to them. m_window must stay declared before m_row: members
// are built in order of declaration, and the layout's initializer already installs it on the
// window.
class CTNIconItemTest : public TNProgramLookTest {
protected:
    // Adds a tile that has no list item behind it, as the null first argument says; the test of
    // selection builds its own tile with one. The 130 by 110 size suits media tiles, and the
    // material tests set another size on the returned tile afterwards.
    CTNIconItem* addTile(const STNAssetItemInfo& info)
    {
        auto* tile = new CTNIconItem(nullptr, info, &m_window);
        tile->setFixedSize(130, 110);
        m_row->addWidget(tile);
        return tile;
    }
    // Has to run before any check of isVisible(), which stays false for a child as long as its
    // window is hidden. The ASSERT leaves only this helper when it fails: the test is marked as
    // failed, but its body goes on.
    void show()
    {
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // The use mark and the duration carry the same object name, so the mark is told apart by being
    // the first of them among the tile's children. The duration, where there is one, is the last.
    // A change in the order in which the tile creates the two would swap them here.
    static QLabel* badgeOf(CTNIconItem* tile)
    {
        const auto labels = tile->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5"));
        return labels.isEmpty() ? nullptr : labels.first();
    }
    // Gives the first tool button of the tile, which is enough for a media tile. A material tile
    // has a download button as well, so the download test takes its buttons by index instead.
    static CTNIconToolBtn* addButtonOf(CTNIconItem* tile) { return tile->findChild<CTNIconToolBtn*>(); }

    QWidget m_window;
    QHBoxLayout* m_row = new QHBoxLayout(&m_window);
};

TEST_F(CTNIconItemTest, EachMediaKindShowsItsCoverDurationAndTheUseMarkWhileTheTimelineUsesIt)
{
    // A record left at its defaults makes the import tile, which has a button container and a line
    // of accepted kinds where the media tiles have a cover.
    CTNIconItem* import = addTile(STNAssetItemInfo {});
    CTNIconItem* video = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    CTNIconItem* audio = addTile(mediaRecord(ITEM_AUDIO, QStringLiteral("song.mp3")));
    CTNIconItem* image = addTile(mediaRecord(ITEM_IMAGE, QStringLiteral("sunset.png")));
    show();

    EXPECT_NE(import->findChild<QWidget*>(QStringLiteral("item_btn_container_0")), nullptr);
    EXPECT_EQ(
        import->findChild<QLabel*>(QStringLiteral("label_11px_FFFFFF30"))->text(), QStringLiteral("Video Audio Img"));
    for (CTNIconItem* tile : { video, audio, image })
        EXPECT_NE(tile->findChild<QWidget*>(QStringLiteral("item_cover_asset")), nullptr);
    // Stills have no length to show.
    EXPECT_EQ(video->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).size(), 2);
    // The duration is the last label of the shared name, after the use mark.
    EXPECT_EQ(audio->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).last()->text(),
        QStringLiteral("00:00:02"));
    EXPECT_EQ(image->findChildren<QLabel*>(QStringLiteral("label_10px_bk_AC22F5")).size(), 1);

    QLabel* badge = badgeOf(video);
    EXPECT_TRUE(badge->isHidden());
    // The tile counts its uses instead of keeping a flag. Two adds give 2, the first removal
    // leaves 1 and the mark stays, the second leaves 0 and hides it. A third removal stays at 0,
    // so the next add gives 1 and shows the mark; a count of -1 would have come to 0 there and
    // left it hidden.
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
    // A second tile gives the pointer somewhere to go, so that the first one is left as it would
    // be in a grid.
    CTNIconItem* away = addTile(mediaRecord(ITEM_AUDIO, QStringLiteral("elsewhere.mp3")));
    CTNIconItem* tile = addTile(mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")));
    show();
    QSignalSpy adds(tile, &CTNIconItem::signalbtnAddClicked);
    QSignalSpy clicks(tile, &CTNIconItem::itemClicked);
    CTNIconToolBtn* add = addButtonOf(tile);
    ASSERT_NE(add, nullptr);

    moveMouseAsUser(tile, tile->rect().center());
    ASSERT_TRUE(add->isVisible());
    // The button's picture while the pointer is on the tile, kept for comparison. grab() renders
    // the widget itself, so the later grab works whether the button is still visible or not.
    const QImage hovered = add->grab().toImage();
    saveScreenshot(&m_window, QStringLiteral("hovered"));
    clickAsUser(add);
    EXPECT_EQ(adds.count(), 1);

    moveMouseAsUser(away, away->rect().center());
    EXPECT_NE(add->grab().toImage(), hovered) << "the add button keeps its picture after the pointer left";

    // Disabling hides the button at once, and coming back with the pointer must not bring it up
    // again. The click then goes to the tile: the adds stay at 1, and the single tile click
    // counted is this one, which also shows that the earlier click on the add button was not
    // passed on as a click of the tile.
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
    // Both signals are watched on both tiles, so the test also sees what is not sent: the import
    // tile reports press and click, the video tile the click alone.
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
    QTest::mouseClick(
        m_window.windowHandle(), Qt::RightButton, Qt::NoModifier, video->mapTo(&m_window, QPoint(20, 20)));
    // Still the 1 of the left click above. The right click was given to the window in window
    // coordinates, so Qt itself found the widget under the point, as it does for a real click.
    EXPECT_EQ(videoClicks.count(), 1);
}

TEST_F(CTNIconItemTest, SelectingAMediaTileSelectsItsGridItemAndReportsUnlessSilent)
{
    // The item has to belong to a list, because a QListWidgetItem keeps its selection in the view.
    // The tile is declared after the list and so destroyed before it, which means that its item
    // outlives it.
    QListWidget grid;
    auto* item = new QListWidgetItem(&grid);
    CTNIconItem tile(item, mediaRecord(ITEM_VIDEO, QStringLiteral("beach.mp4")), nullptr);
    QSignalSpy reports(&tile, &CTNIconItem::itemSelected);
    // The first argument is the new state, the second asks for silence. The first call selects and
    // reports true, the second deselects without a report, so exactly one report with true is left
    // at the end.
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
    // The name label is recognised by its tooltip, which holds the whole name. Starting from the
    // last label keeps the pointer valid when none matches, so that the assertion below fails with
    // a readable message instead of a crash.
    const auto* label = tile->findChildren<QLabel*>().last();
    for (QLabel* candidate : tile->findChildren<QLabel*>())
        if (candidate->toolTip() == name)
            label = candidate;
    ASSERT_EQ(label->toolTip(), name);
    // The cut falls inside the name, not at its end: the last letter before the dot, the o of
    // "two", is still there in front of the extension.
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("o.mov"))) << qPrintable(label->text());
    EXPECT_LT(label->text().size(), name.size());
    // A name that fits is shown unchanged. Any label of the tile with that exact text will do,
    // since a short name is not looked up by its tooltip here.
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
    // The range runs from 1000000 to 3000000, and the line keeps out of 80000 at either end,
    // limits included: 1080000 is still hidden and 1080001 is shown, while 2920000, exactly 80000
    // before the end, is hidden again.
    const struct {
        qint64 position;
        bool shown;
    } cases[] = { { 1000000, false }, { 1080000, false }, { 1080001, true }, { 2000000, true }, { 2920000, false },
        { 3000000, false } };
    QFrame* line = nullptr;
    for (const auto& c : cases) {
        tile->showPreviewPosition(c.position, 3000000);
        // The line is found by the colour in its style sheet. It is searched again after each
        // position, and the pointer keeps its last find, so the assertion can fail only while no
        // such frame has turned up yet.
        for (QFrame* frame : tile->findChildren<QFrame*>())
            if (frame->styleSheet().contains(QStringLiteral("#FFBA39")))
                line = frame;
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->isVisible(), c.shown) << c.position;
    }
    tile->showPreviewPosition(2000000, 3000000);
    // Halfway through the range: (2000000 - 1000000) / (3000000 - 1000000) is 0.5, which on a tile
    // 130 wide puts the line at x = 65. A position measured from 0 instead of the preview start
    // would land at two thirds of the width.
    EXPECT_EQ(line->x(), tile->width() / 2);
    // Selecting hides the line even when the selection is silent.
    tile->setSelected(true, true);
    EXPECT_TRUE(line->isHidden());
}

// Every material gets a square 90 by 90 cover whatever its kind, so differences between the tiles
// come from the type alone. Path, display name and duration stay at their defaults.
STNAssetItemInfo materialRecord(TNItemType type, const QString& name)
{
    STNAssetItemInfo info;
    info.type = type;
    info.fileName = name;
    QPixmap picture(90, 90);
    picture.fill(QColor(60, 120, 200));
    info.cover = picture;
    return info;
}

// Each kind of tile shows its own parts: the option tile its picture, a material its buy mark and
// download button, the default caption a material's cover with its add button there (clear until
// the pointer comes) and nothing to download, a built-in transition no button.
TEST_F(CTNIconItemTest, EachKindOfMaterialTileShowsItsOwnParts)
{
    // The cover column is the object name of the cover widget, which differs for a filter. The
    // button column says whether some button shows without the pointer on the tile; the last two
    // columns say whether the caption label and the buy mark exist at all, shown or not.
    const struct {
        TNItemType type;
        const char* cover;
        bool button;
        bool caption;
        bool material;
    } cases[] = {
        { ITEM_OPTION, "item_cover", false, false, false },
        { ITEM_DEFAULT_CAPTION, "item_cover", true, false, true },
        { ITEM_STICKER, "item_cover", true, false, true },
        { ITEM_FILTER, "effect_item_cover", true, false, true },
        { ITEM_COMPOUND_CAPTION, "item_cover", true, false, true },
        { ITEM_BUILTIN_TRANSITION, "item_cover", false, false, true },
    };
    QList<CTNIconItem*> tiles;
    for (const auto& c : cases) {
        CTNIconItem* tile = addTile(materialRecord(c.type, QStringLiteral("kind %1").arg(int(c.type))));
        tile->setFixedSize(100, 130);
        tiles.append(tile);
    }
    show();
    for (int i = 0; i < tiles.size(); ++i) {
        const auto& c = cases[i];
        CTNIconItem* tile = tiles.at(i);
        EXPECT_NE(tile->findChild<QWidget*>(QString::fromLatin1(c.cover)), nullptr) << c.type;
        const QList<CTNIconToolBtn*> buttons = tile->findChildren<CTNIconToolBtn*>();
        // Which of the buttons shows depends on the kind, so it is enough that one of them is
        // visible. For a built-in transition none may be.
        const bool buttonShown
            = std::any_of(buttons.begin(), buttons.end(), [](CTNIconToolBtn* b) { return b->isVisible(); });
        EXPECT_EQ(buttonShown, c.button) << c.type;
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("label_12px_FFFFFF80")) != nullptr, c.caption) << c.type;
        EXPECT_EQ(tile->findChild<QLabel*>(QStringLiteral("label_buy")) != nullptr, c.material) << c.type;
    }
    // Index 4 is the compound caption's row in the table, the one kind checked for a wide cover of
    // 90 by 50. A row put in above it would shift the index.
    EXPECT_EQ(tiles.at(4)->findChild<QWidget*>(QStringLiteral("item_cover"))->size(), QSize(90, 50));
    saveScreenshot(&m_window, QStringLiteral("kinds"));
}

// In the slots that the material lists and the panels give each kind, a tile keeps its cover,
// name and buttons inside the slot, the buttons on its cover, and its selection frame around it.
TEST_F(CTNIconItemTest, MaterialTilesFitTheirSlotsWithTheirButtonsOnTheirCovers)
{
    // The second option row is the same type in a smaller slot, told apart only by maskPreset; the
    // rows that leave it out get false.
    const struct {
        TNItemType type;
        QSize slot;
        bool named;
        bool maskPreset = false;
    } cases[] = {
        { ITEM_OPTION, QSize(90, 115), true },
        { ITEM_OPTION, QSize(65, 85), true, true },
        { ITEM_CAPTION_STYLE, QSize(90, 115), true },
        { ITEM_EFFECT, QSize(90, 115), true },
        { ITEM_FILTER, QSize(90, 115), true },
        { ITEM_TRANSITION, QSize(90, 115), true },
        { ITEM_ANIMATION, QSize(90, 115), true },
        { ITEM_BUILTIN_TRANSITION, QSize(90, 115), true },
        { ITEM_CAPTION_RENDERER, QSize(90, 90), false },
        { ITEM_STICKER, QSize(90, 90), false },
        { ITEM_COMPOUND_CAPTION, QSize(90, 75), true },
    };
    // The grid lives on the stack although the window is its parent. It is destroyed when the test
    // body ends, before the fixture's window, and takes itself off the window's children, so it is
    // not deleted twice.
    CTNListWidget grid(&m_window);
    grid.setViewMode(QListView::IconMode);
    grid.setSpacing(6);
    grid.setFixedSize(560, 280);
    m_row->addWidget(&grid);
    QList<CTNIconItem*> tiles;
    for (const auto& c : cases) {
        STNAssetItemInfo record = materialRecord(c.type, QStringLiteral("kind %1").arg(int(c.type)));
        record.maskPreset = c.maskPreset;
        CTNIconItem* tile = grid.addIconItem(c.slot, record, true, false);
        // The two square 90 by 90 slots show no name, and the check of the name label below is
        // skipped for them.
        tile->setNameVisible(c.named);
        tiles.append(tile);
    }
    show();
    for (int i = 0; i < tiles.size(); ++i) {
        const auto& c = cases[i];
        CTNIconItem* tile = tiles.at(i);
        // The cover, the name and the buttons are laid out within the slot, not cut off by it.
        EXPECT_LE(tile->minimumSizeHint().height(), c.slot.height()) << c.type;
        EXPECT_LE(tile->minimumSizeHint().width(), c.slot.width()) << c.type;
        EXPECT_EQ(tile->size(), c.slot) << c.type;
        const QWidget* cover = tile->findChild<CTNLabelCover*>();
        ASSERT_NE(cover, nullptr) << c.type;
        // The cover may sit several widgets deep, so its corner is mapped to the tile. Its own
        // geometry() is relative to its direct parent and could not be compared with the slot.
        const QRect coverRect(cover->mapTo(tile, QPoint(0, 0)), cover->size());
        EXPECT_TRUE(tile->rect().contains(coverRect)) << c.type;
        if (c.named) {
            // Only direct children are searched, so that a label lying deeper in the tile is not
            // taken for the name.
            const QLabel* name = tile->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(name, nullptr) << c.type;
            EXPECT_TRUE(tile->rect().contains(QRect(name->mapTo(tile, QPoint(0, 0)), name->size()))) << c.type;
        }
        for (CTNIconToolBtn* button : tile->findChildren<CTNIconToolBtn*>()) {
            if (button->isHidden())
                continue;
            EXPECT_TRUE(coverRect.contains(QRect(button->mapTo(tile, QPoint(0, 0)), button->size()))) << c.type;
        }
        // The frame is checked at the middle of the left, right and bottom edges. QRect::right()
        // and bottom() name the last pixel inside, so a cover 90 wide starting at x = 0 is read at
        // x = 89. Widget and image coordinates agree as long as the device pixel ratio is 1.
        tile->setSelected(true, false);
        const QImage shown = tile->grab().toImage();
        for (const QPoint& edge :
            { QPoint(coverRect.left(), coverRect.center().y()), QPoint(coverRect.right(), coverRect.center().y()),
                QPoint(coverRect.center().x(), coverRect.bottom()) })
            EXPECT_EQ(shown.pixelColor(edge), QColor(0x48, 0x48, 0xD8))
                << c.type << " frame at " << edge.x() << "," << edge.y();
    }
    saveScreenshot(&m_window, QStringLiteral("slots"));
}

// A material goes from its download button through the loading animation to usable (the add
// button under the pointer) or to the reload picture after a failure.
TEST_F(CTNIconItemTest, AMaterialTileFollowsItsDownload)
{
    CTNIconItem* tile = addTile(materialRecord(ITEM_STICKER, QStringLiteral("star")));
    tile->setFixedSize(100, 130);
    show();
    QSignalSpy downloads(tile, &CTNIconItem::signalbtnDownLoadClicked);
    // The buttons come in the order of the tile's children, add first and download second. The
    // count is asserted before they are indexed, so a tile that gains or loses a button stops the
    // test here.
    const QList<CTNIconToolBtn*> buttons = tile->findChildren<CTNIconToolBtn*>();
    ASSERT_EQ(buttons.size(), 2);
    CTNIconToolBtn* add = buttons.at(0);
    CTNIconToolBtn* download = buttons.at(1);
    EXPECT_FALSE(tile->isUsable());
    ASSERT_TRUE(download->isVisible());
    clickAsUser(download);
    EXPECT_EQ(downloads.count(), 1);

    tile->setDownloading(true);
    EXPECT_FALSE(download->isVisible());
    QLabel* loading = nullptr;
    // The loading label is the one that has a movie set. It is looked for once the download has
    // started, as it need not have its movie earlier.
    for (QLabel* label : tile->findChildren<QLabel*>())
        if (label->movie())
            loading = label;
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->movie()->state(), QMovie::Running);
    // The download button is hidden at this moment, but grab() still renders it, which gives the
    // picture from before the failure.
    const QImage before = download->grab().toImage();
    // The failure ends the loading state by itself: setDownloading(false) is not called first. The
    // button comes back with another picture and sends the same signal as before, which brings the
    // count to 2.
    tile->showDownloadFailed();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(download->isVisible());
    EXPECT_NE(download->grab().toImage(), before) << "the download button offers a new try";
    clickAsUser(download);
    EXPECT_EQ(downloads.count(), 2);

    // Usable is set straight after the failed state, with no new loading phase between. The
    // download button goes at once, while the add button is checked only after the pointer has
    // come.
    tile->setUsable(true);
    EXPECT_FALSE(download->isVisible());
    moveMouseAsUser(tile, QPoint(20, 20));
    EXPECT_TRUE(add->isVisible());
    saveScreenshot(&m_window, QStringLiteral("usable"));
}

// A cover file is shown as a still; an animated one (GIF or WebP) plays under the pointer only.
TEST_F(CTNIconItemTest, ACoverFileIsShownAndAnAnimatedOnePlaysOnlyUnderThePointer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage frame(90, 90, QImage::Format_ARGB32);
    frame.fill(QColor(220, 90, 40));
    const QString still = folder.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(frame.save(still));
    const QString webp = folder.filePath(QStringLiteral("cover.webp"));
    ASSERT_TRUE(frame.save(webp, "WEBP")) << "Qt's WebP plug-in is installed";
    // Qt reads GIF files but does not write them, so the animated sample is taken from the
    // program's resources instead of being saved from the frame above.
    QFile::copy(QStringLiteral(":/res/images/common/loading.gif"), folder.filePath(QStringLiteral("cover.gif")));

    CTNIconItem* plain = addTile(materialRecord(ITEM_STICKER, QStringLiteral("plain")));
    CTNIconItem* moving = addTile(materialRecord(ITEM_STICKER, QStringLiteral("moving")));
    CTNIconItem* pictureOfWebp = addTile(materialRecord(ITEM_STICKER, QStringLiteral("webp")));
    for (CTNIconItem* tile : { plain, moving, pictureOfWebp })
        tile->setFixedSize(100, 130);
    show();
    plain->setCoverFile(folder.filePath(QStringLiteral("none.png")));
    EXPECT_TRUE(plain->coverPath().isEmpty()) << "a file that is not there changes nothing";
    plain->setCoverFile(still);
    EXPECT_EQ(plain->coverPath(), still);
    pictureOfWebp->setCoverFile(webp);
    moving->setCoverFile(folder.filePath(QStringLiteral("cover.gif")));
    QMovie* movie = moving->findChild<QMovie*>();
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(movie->isValid());
    // Compared with Running and not with one resting state, so a paused movie and a stopped one
    // both pass.
    EXPECT_NE(movie->state(), QMovie::Running) << "at rest the cover shows its still";
    ASSERT_NE(pictureOfWebp->findChild<QMovie*>(), nullptr);
    EXPECT_TRUE(pictureOfWebp->findChild<QMovie*>()->isValid()) << "WebP covers are read";
    moveMouseAsUser(moving, QPoint(20, 20));
    EXPECT_EQ(movie->state(), QMovie::Running);
    saveScreenshot(&m_window, QStringLiteral("covers"));
    // The pointer goes on to a neighbouring tile, which makes the animated one see it leave.
    moveMouseAsUser(plain, QPoint(20, 20));
    EXPECT_NE(movie->state(), QMovie::Running);
}

// A chosen material's cover usually arrives with its package, after the click: the highlight
// stays on the new cover until the tile is no longer chosen.
TEST_F(CTNIconItemTest, AChosenTileKeepsItsHighlightWhenItsCoverArrives)
{
    QTemporaryDir folder;
    QImage frame(90, 90, QImage::Format_ARGB32);
    frame.fill(QColor(220, 90, 40));
    const QString still = folder.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(frame.save(still));
    CTNIconItem* tile = addTile(materialRecord(ITEM_EFFECT, QStringLiteral("glow")));
    tile->setFixedSize(90, 115);
    show();
    auto* cover = tile->findChild<CTNLabelCover*>();
    ASSERT_NE(cover, nullptr);
    // Reads the leftmost pixel at half the cover's height, where a selected tile has its frame.
    // The cover is grabbed anew on each call, so every check sees the state after the step before
    // it.
    const auto highlighted
        = [cover] { return cover->grab().toImage().pixelColor(0, cover->height() / 2) == QColor(0x48, 0x48, 0xD8); };
    tile->setSelected(true, false);
    // A cover can arrive as a file or as a ready picture, and each way replaces what the cover
    // shows. Both therefore have to draw the frame again. After deselecting, another cover is set
    // to show that the highlight does not return with it.
    tile->setCoverFile(still);
    EXPECT_TRUE(highlighted());
    tile->setThumbnail(QPixmap::fromImage(frame));
    EXPECT_TRUE(highlighted());
    tile->setSelected(false, false);
    tile->setCoverFile(still);
    EXPECT_FALSE(highlighted());
}

// A tile given a new cover shows and plays the new file, whether the old one was animated or not.
TEST_F(CTNIconItemTest, ANewCoverReplacesAnAnimatedOneAtRestAndUnderThePointer)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Saves a cover of one colour in the format that the file name's ending asks for. EXPECT is
    // used because the lambda returns a value, and gtest's ASSERT macros need a function returning
    // void.
    auto coverOf = [&folder](const QString& name, QColor colour) {
        QImage frame(90, 90, QImage::Format_ARGB32);
        frame.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(frame.save(path));
        return path;
    };
    const QColor red(220, 40, 40), blue(40, 60, 220), green(40, 200, 60);
    const QString first = coverOf(QStringLiteral("first.webp"), red);
    struct Change {
        QString next;
        QColor shown;
    };
    // Both changes start from the red WebP: one goes to another WebP, the other to a plain PNG,
    // where the old movie has to give way to a still.
    const Change changes[] = {
        { coverOf(QStringLiteral("second.webp"), blue), blue },
        { coverOf(QStringLiteral("still.png"), green), green },
    };
    for (const Change& change : changes) {
        CTNIconItem* tile = addTile(materialRecord(ITEM_STICKER, QStringLiteral("sticker")));
        tile->setFixedSize(100, 130);
        show();
        tile->setCoverFile(first);
        tile->setCoverFile(change.next);
        auto* cover = tile->findChild<CTNLabelCover*>();
        ASSERT_NE(cover, nullptr);
        // WebP is lossy: a few steps off per channel is the same colour.
        auto showsColour = [cover](QColor expected) {
            // Lets pending events, such as those of a movie that has just started, take effect
            // before the cover is grabbed.
            QCoreApplication::processEvents();
            const QColor shown = cover->grab().toImage().pixelColor(cover->width() / 2, cover->height() / 2);
            return std::abs(shown.red() - expected.red()) < 12 && std::abs(shown.green() - expected.green()) < 12
                && std::abs(shown.blue() - expected.blue()) < 12;
        };
        EXPECT_TRUE(showsColour(change.shown)) << qPrintable(change.next) << " at rest";
        // The colour is checked again because under the pointer a movie supplies the picture: an
        // old one left in place would turn the cover red. The tolerance cannot hide that, as red
        // and blue differ by 180 in the red channel, and red and green do too.
        moveMouseAsUser(tile, QPoint(20, 20));
        EXPECT_TRUE(showsColour(change.shown)) << qPrintable(change.next) << " under the pointer";
        // Takes the tile out of the window and its layout, so the next change is tried with a
        // single tile again.
        delete tile;
    }
}

} // namespace
