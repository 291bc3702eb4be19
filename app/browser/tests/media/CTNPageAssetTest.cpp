// The media page over generated files: kinds, lengths and order of the tiles whatever order the
// probes end in, the import tile's two places, use marks from the timeline's clips, the in-use
// question over every audio track, and the footage list a draft keeps.
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNIconItem.h"
#include "CTNLabelCover.h"
#include "CTNListWidget.h"
#include "CTNPageAsset.h"
#include "CTNTimeline.h"
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNVideoTrack.h"
#include "CTNReminderWidget.h"
#include "CTNResourceListWidget.h"
#include "TNAppRegistries.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"
#include "TNFileDialogs.h"
#include "TNMediaFrameGrid.h"
#include "TNMediaProbe.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestHugeMedia.h"
#include "VxTestMedia.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QMimeData>
#include <QUrl>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Answers the import dialog with the files a test chose, and keeps what the dialog was asked.
class CChosenFiles : public ITNFileDialogProvider {
public:
    // Asked by Reload, which takes one file; the import tile asks for several through
    // selectFiles(). Both keep the filter and the start folder for the test to look at.
    QString selectFile(const QString& filter, const QString& dir) override
    {
        askedFilter = filter;
        askedFolder = dir;
        return file;
    }
    QStringList selectFiles(const QString& filter, const QString& dir) override
    {
        askedFilter = filter;
        askedFolder = dir;
        return files;
    }
    QString selectExportPath(const QString&) override { return {}; }

    // The answers stay until a test changes them. An empty list or string acts as a cancelled
    // dialog.
    QStringList files;
    QString file;
    QString askedFilter;
    QString askedFolder;
};

// Clicks the button of a window just shown; the pointer comes in first, as a user's does.
void clickButtonOf(QWidget* window, const QString& name)
{
    // A missing button ends only this helper, since the assertion returns from here and not from
    // the test.
    auto* button = window->findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << qPrintable(name);
    QTest::mouseMove(window->windowHandle(), button->mapTo(window, button->rect().center()));
    clickAsUser(button);

}

// Builds a fresh page on the bridge with the file dialogs replaced. Media files are generated into
// a temporary folder, added to the page, and looked at once the page has no probes left.
class CTNPageAssetTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        ASSERT_TRUE(m_folder.isValid());
        // The program's look is set up before the page is built and taken down after the page is
        // gone, so the page has it for its whole life.
        m_look.emplace();
        m_page = std::make_unique<CTNPageAsset>(0, nullptr);
        m_page->resize(600, 400);
        // The provider is a member of this fixture, so the previous one is kept and put back in
        // TearDown(). Otherwise the program would hold a pointer into a fixture that no longer
        // exists.
        m_previousDialogs = setFileDialogProvider(&m_dialog);
    }
    void TearDown() override
    {
        setFileDialogProvider(m_previousDialogs);
        // Taken down in the reverse order of SetUp(): the page first, then the look, then the
        // bridge. For a test that has closed the page already, this does nothing.
        m_page.reset();
        m_look.reset();
        BridgeTest::TearDown();
    }
    // The clips run at 25 frames a second: the default of 25 frames lasts one second, and 250
    // frames last ten.
    QString video(const QString& name, int frames = 25)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(writeQuarterClip(path, frames));
        return path;
    }
    // The last argument is the length in milliseconds; 1500 gives the 1500000 microseconds that
    // the first test compares with.
    QString sound(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(VxWriteTestAudio(path.toStdString(), 48000, 2, 1500));
        return path;
    }
    QString picture(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(VxWriteTestStill(path.toStdString(), 64, 48));
        return path;
    }
    // Written under whatever name is asked for, so a file can carry a media suffix and hold plain
    // words: it opens, but there is nothing in it to play.
    QString textFile(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("just some words");
        return path;
    }
    void waitForTiles(CTNPageAsset* page)
    {
        // Probes end through the event loop, which this keeps running while it waits.
        QTRY_VERIFY_WITH_TIMEOUT(!page->hasPendingProbes(), 20000);
    }
    // Names in row order, without folders. Counting starts at row 1, since row 0 is the import
    // tile; with no files the list is empty and so is the answer.
    static QStringList tilePaths(CTNPageAsset* page)
    {
        // The cast is not checked at run time, so this holds only while the page's current list is
        // a CTNListWidget.
        auto* list = static_cast<CTNListWidget*>(page->getCurrentListWidget());
        QStringList paths;
        for (int row = 1; row < list->count(); ++row)
            paths.append(QFileInfo(list->iconItemAt(row)->itemInfo().filePath).fileName());
        return paths;
    }
    CTNListWidget* list() const { return static_cast<CTNListWidget*>(m_page->getCurrentListWidget()); }
    void showPage()
    {
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
        // Shown is not yet laid out. Clicks are aimed through the tiles, so each must first have
        // reached the place the list gives its item.
        for (int row = 0; row < list()->count(); ++row)
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return list()->itemWidget(list()->item(row))->geometry().topLeft() == list()->visualItemRect(list()->item(row)).topLeft();
            }));
        // The pointer comes into the window before the first click, as a user's does.
        QTest::mouseMove(m_page->windowHandle(), QPoint(1, 1));
    }
    // Right-clicks the tile (which makes it the current one) and answers with the entries its menu
    // offers. The menu is closed; the entry is then run as the menu runs it once it has closed (a
    // modal window opened from within the menu's own click would not see the test's input).
    QStringList tileMenuOf(CTNIconItem* tile, const QString& step)
    {
        QStringList offered;
        // Must be arranged before the right click, which doesn't return while the menu is open.
        // For the same reason the lambda may refer to the local list.
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            for (QAction* action : menu->actions())
                if (action->isVisible())
                    offered.append(action->text());
            saveScreenshot(screenWith({ m_page.get(), menu }), step);
            menu->close();
        });
        rightClickAsUser(tile, QPoint(30, 30));
        return offered;
    }
    // Finds the entry by its text and runs it for the tile that is current, so tileMenuOf() has to
    // be called for that tile first. A text that matches no action does nothing.
    void runTileMenuEntry(const QString& entry)
    {
        for (QAction* action : m_page->findChildren<QAction*>())
            if (action->text() == entry)
                action->trigger();
    }
    // Whether the video tile's thumbnail came, waiting for it for a while.
    static bool waitForThumbnail(CTNIconItem* tile)
    {
        auto* cover = tile->findChild<CTNLabelCover*>(QStringLiteral("item_cover_asset"));
        // A tile without such a cover answers false at once. An empty cover has no width, so a
        // width above zero means that the picture has come.
        return cover && QTest::qWaitFor([cover] { return cover->coverSize().width() > 0; }, 20000);
    }
    // Gives the first tile with that file name, or null if there is none. Tests ask for it again
    // after each change, since a tile that was deleted must not be used through an older pointer.
    static CTNIconItem* tileOf(CTNPageAsset* page, const QString& name)
    {
        auto* list = static_cast<CTNListWidget*>(page->getCurrentListWidget());
        for (int row = 1; row < list->count(); ++row)
            if (QFileInfo(list->iconItemAt(row)->itemInfo().filePath).fileName() == name)
                return list->iconItemAt(row);
        return nullptr;
    }

    QTemporaryDir m_folder;
    std::optional<TNProgramLook> m_look;
    // Held by pointer so that a test can close the page while its files are still being probed.
    std::unique_ptr<CTNPageAsset> m_page;
    CChosenFiles m_dialog;
    ITNFileDialogProvider* m_previousDialogs = nullptr;
};

TEST_F(CTNPageAssetTest, ImportedFilesComeNewestFirstAfterTheImportTileWithTheirKindsAndLengths)
{
    // Counts the sounds the page announces; of the five files below, one is a sound.
    QSignalSpy audioImports(m_page.get(), &CTNPageAsset::importAudioItem);
    const QString clip = video(QStringLiteral("clip.mp4"), 250);
    const QString song = sound(QStringLiteral("song.m4a"));
    const QString still = picture(QStringLiteral("still.png"));
    const QString words = textFile(QStringLiteral("words.mp4"));
    // Never written, so this path stands for a file that has gone.
    const QString gone = m_folder.filePath(QStringLiteral("gone.mov"));
    QString told;
    // The message opens by itself once the probes have ended, so its answer has to be ready before
    // the first file is added.
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        clickButtonOf(box, QStringLiteral("btn_msg_ok"));
    });
    // With false a new file goes in right behind the import tile, so the last one added ends up in
    // front. With true it would go to the end.
    for (const QString& path : { clip, song, still, words, gone })
        m_page->addAssetItem(path, false);
    EXPECT_TRUE(m_page->containsAsset(still)) << "a file being probed counts as added";
    waitForTiles(m_page.get());

    EXPECT_EQ(tilePaths(m_page.get()),
        (QStringList { "gone.mov", "still.png", "song.m4a", "clip.mp4" }))
        << "a file that cannot be read has no tile";
    // The message may come after the last tile, so it is waited for on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(told.contains(QStringLiteral("\"words.mp4\" is not used: it is damaged"))) << "and is named, with why";
    auto* list = static_cast<CTNListWidget*>(m_page->getCurrentListWidget());
    EXPECT_EQ(list->iconItemAt(0), m_page->importTile());
    // Lengths are in microseconds: 250 frames at 25 a second make 10000000. A picture gets four
    // seconds. The missing file still gets a tile, with no length, an empty text and the missing
    // flag set.
    const struct {
        const char* name;
        TNItemType type;
        std::int64_t duration;
        const char* text;
        bool missing;
    } cases[] = {
        { "clip.mp4", ITEM_VIDEO, 10000000, "00:00:10", false },
        // The sound's length is the encoder's: checked on the frame grid below.
        { "song.m4a", ITEM_AUDIO, 0, "00:00:01", false },
        { "still.png", ITEM_IMAGE, 4000000, "00:00:04", false },
        { "gone.mov", ITEM_IMAGE, 0, "", true },
    };
    for (const auto& c : cases) {
        CTNIconItem* tile = tileOf(m_page.get(), QString::fromLatin1(c.name));
        ASSERT_NE(tile, nullptr) << c.name;
        const STNAssetItemInfo info = tile->itemInfo();
        EXPECT_EQ(info.type, c.type) << c.name;
        if (c.type != ITEM_AUDIO)
            EXPECT_EQ(info.duration, c.duration) << c.name;
        EXPECT_EQ(info.durationText, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(info.missing, c.missing) << c.name;
        EXPECT_EQ(info.displayName, QString::fromLatin1(c.name));
    }
    // The expected value goes through the same frame grid as the page's own, since the sound's
    // length needn't fall on a whole frame.
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("song.m4a"))->itemInfo().duration, mediaDurationOnFrameGrid(1500000));
    ASSERT_EQ(audioImports.count(), 1);
    EXPECT_EQ(audioImports.first().first().toString(), song);
    // Thumbnails come later than the tiles, so the screenshot waits for this one.
    ASSERT_TRUE(waitForThumbnail(tileOf(m_page.get(), QStringLiteral("clip.mp4"))));
    m_page->show();
    saveScreenshot(m_page.get(), QStringLiteral("page"));
}

TEST_F(CTNPageAssetTest, TilesKeepTheOrderTheyWereAskedForWhateverOrderTheirProbesEnd)
{
    // A long clip is probed more slowly than missing files, which answer at once.
    QStringList expected;
    // Files 0, 2 and 4 are clips of ten seconds, files 1, 3 and 5 are missing. The missing ones
    // finish first although each was asked for after a clip, so tiles placed as their probes end
    // would come out in the wrong order.
    for (int i = 0; i < 6; ++i) {
        const QString name = QStringLiteral("file%1.mp4").arg(i);
        const QString path = i % 2 == 0 ? video(name, 250) : m_folder.filePath(name);
        m_page->addAssetItem(path, true);
        expected.append(name);
    }
    waitForTiles(m_page.get());
    EXPECT_EQ(tilePaths(m_page.get()), expected);
}

TEST_F(CTNPageAssetTest, AFileRemovedWhileItIsProbedNeverGetsItsTile)
{
    // As when the audio page deletes a sound file that the media page is still probing.
    const QString first = video(QStringLiteral("first.mp4"), 250);
    const QString second = picture(QStringLiteral("second.png"));
    m_page->addAssetItem(first, true);
    m_page->addAssetItem(second, true);
    // Makes sure that the file is known while its probe is under way; otherwise the removal below
    // would prove nothing.
    ASSERT_TRUE(m_page->containsAsset(first));
    // Takes the file out before it has a tile. The result of its probe arrives later and must then
    // be dropped.
    m_page->removeAssetItem(first);
    EXPECT_FALSE(m_page->containsAsset(first));
    waitForTiles(m_page.get());
    EXPECT_EQ(tilePaths(m_page.get()), QStringList { QStringLiteral("second.png") });
}

TEST_F(CTNPageAssetTest, APageClosedWhileItsFilesAreProbedLeavesTheProbesNothingToWriteTo)
{
    const QString clip = video(QStringLiteral("clip.mp4"), 250);
    // One real clip, which takes a while, and three missing files, which answer quickly, so
    // results can arrive both early and late.
    for (int i = 0; i < 4; ++i)
        m_page->addAssetItem(i == 0 ? clip : m_folder.filePath(QStringLiteral("gone%1.mov").arg(i)), true);
    // Destroys the page with those probes still under way.
    m_page.reset();
    // The probes end and hand over to nobody.
    QTest::qWait(500);
}

TEST_F(CTNPageAssetTest, TheImportTileJoinsTheListWithTheFirstFileAndFloatsCentredAgainAfterTheLast)
{
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The import tile floats in this container as long as the page has no files.
    QWidget* room = m_page->getSubContainer();
    EXPECT_EQ(m_page->importTile()->geometry().center(), room->rect().center());
    const QString clip = video(QStringLiteral("clip.mp4"));
    m_page->addAssetItem(clip, false);
    waitForTiles(m_page.get());
    // Two rows: the import tile and the clip. On joining the list the import tile shrinks from its
    // floating size of 140 x 102 to the 130 x 100 of the other tiles.
    EXPECT_EQ(m_page->getCurrentListWidget()->count(), 2);
    EXPECT_EQ(m_page->importTile()->size(), QSize(130, 100));

    // Removes the only file, which must empty the list completely and take the import tile out of
    // it again.
    m_page->removeAssetItem(clip);
    EXPECT_EQ(m_page->getCurrentListWidget()->count(), 0);
    EXPECT_TRUE(m_page->records().isEmpty());
    ASSERT_NE(m_page->importTile(), nullptr);
    EXPECT_EQ(m_page->importTile()->size(), QSize(140, 102));
    EXPECT_TRUE(m_page->importTile()->isVisible());
    EXPECT_EQ(m_page->importTile()->geometry().center(), room->rect().center());
    // The tile has to follow the middle of the container when the page changes size, not just be
    // placed there once.
    m_page->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_page->importTile()->geometry().center(), room->rect().center());
    // A page without files saves no footage list at all, not a list with no entries.
    EXPECT_TRUE(m_page->getAssetList().isEmpty());
}

TEST_F(CTNPageAssetTest, UseMarksCountTheClipsOfEachFileAndTheInUseQuestionSeesEveryAudioTrack)
{
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = video(QStringLiteral("b.mp4"));
    const QString song = sound(QStringLiteral("song.m4a"));
    for (const QString& path : { a, b, song })
        m_page->addAssetItem(path, true);
    waitForTiles(m_page.get());

    // One entry for each clip: the file named twice is marked 2, the other 1.
    m_page->updateAssetRefCount({ a, a, b }, true);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("a.mp4"))->addedCount(), 2);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("b.mp4"))->addedCount(), 1);
    // With true the marks are counted from nothing. The first file goes to 1 and not to 3, and the
    // second, which is no longer named, falls back to 0.
    m_page->updateAssetRefCount({ a }, true);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("a.mp4"))->addedCount(), 1);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("b.mp4"))->addedCount(), 0);
    m_page->resetAssetRefCount();
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("a.mp4"))->addedCount(), 0);

    // The question is answered from the clips on the timeline and not from the marks, which have
    // just been reset.
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    ASSERT_NE(timeline->appendVideoTrack()->appendClip(a), nullptr);
    ASSERT_NE(timeline->appendAudioTrack()->appendClip(song), nullptr);
    EXPECT_TRUE(m_page->isAssetInTimeline(a));
    EXPECT_TRUE(m_page->isAssetInTimeline(song)) << "a clip on the first audio track is in use too";
    // This file has a tile on the page but no clip on any track.
    EXPECT_FALSE(m_page->isAssetInTimeline(b));
}

TEST_F(CTNPageAssetTest, UseMarksCountedWhileTheFilesAreStillProbedShowOnTheirTilesOnceMade)
{
    // A reopened draft counts its clips as soon as its timeline loads, before its tiles exist.
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = video(QStringLiteral("b.mp4"));
    m_page->addAssetItem(a, true);
    m_page->addAssetItem(b, true);
    // Neither file has a tile yet. The page has to remember the counts and put them on the tiles
    // when they are made.
    m_page->updateAssetRefCount({ a, a }, true);
    waitForTiles(m_page.get());
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("a.mp4"))->addedCount(), 2);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("b.mp4"))->addedCount(), 0);

    // A second tile of the same file leaves the count on the first.
    m_page->addAssetItem(a, true);
    waitForTiles(m_page.get());
    int marked = 0;
    // The sum over all tiles has to stay at 2. Had the second tile been given the count as well,
    // it would be 4.
    for (int row = 1; row < list()->count(); ++row)
        marked += list()->iconItemAt(row)->addedCount();
    EXPECT_EQ(marked, 2);

    // A cleared timeline leaves later tiles unmarked.
    m_page->resetAssetRefCount();
    m_page->addAssetItem(b, false);
    waitForTiles(m_page.get());
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("b.mp4"))->addedCount(), 0);
}

TEST_F(CTNPageAssetTest, TheFootageListOfADraftRebuildsTheSameTilesInItsOrder)
{
    const QString a = video(QStringLiteral("a.mp4"));
    const QString still = picture(QStringLiteral("still.png"));
    const QString gone = m_folder.filePath(QStringLiteral("gone.mov"));
    for (const QString& path : { a, still, gone })
        m_page->addAssetItem(path, false);
    waitForTiles(m_page.get());
    const QStringList saved = m_page->getAssetList();
    // The whole list is kept as one string of JSON, whatever the number of files.
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().startsWith(QStringLiteral("{\"footages\":[")));

    // A second page that knows nothing but the saved list, as when a draft is opened again.
    CTNPageAsset reopened(0, nullptr);
    QSignalSpy audioImports(&reopened, &CTNPageAsset::importAudioItem);
    reopened.loadAssetList(saved);
    // Saved again before its probes end, as by an auto-save soon after the draft opened, the list
    // loses none of its files.
    ASSERT_TRUE(reopened.hasPendingProbes());
    EXPECT_EQ(reopened.getAssetList(), saved);
    // A second load while the first is being probed adds nothing twice.
    reopened.loadAssetList(saved);
    EXPECT_EQ(reopened.getAssetList(), saved);
    waitForTiles(&reopened);
    // The order is that of the first page, where the newest file stood in front. Loading must not
    // turn it round.
    EXPECT_EQ(tilePaths(&reopened), (QStringList { "gone.mov", "still.png", "a.mp4" }));
    // A file that has gone is kept in the draft and comes back marked as missing.
    EXPECT_TRUE(tileOf(&reopened, QStringLiteral("gone.mov"))->itemInfo().missing);
    EXPECT_EQ(reopened.getAssetList(), saved);
    EXPECT_EQ(audioImports.count(), 0);

    // JSON that is cut off and can't be read gives nothing to probe.
    reopened.loadAssetList({ QStringLiteral("{\"footages\": 3") });
    EXPECT_FALSE(reopened.hasPendingProbes());
}

TEST_F(CTNPageAssetTest, ImportingThroughTheImportTileUsesTheChosenFilesWhereTheyAreAndRemembersTheirFolder)
{
    // With true, chosen files are used where they lie; the test of the copying import sets false.
    bridge()->setImportType(true);
    const QString a = video(QStringLiteral("a.mp4"));
    const QString song = sound(QStringLiteral("song.m4a"));
    const QString still = picture(QStringLiteral("still.png"));
    // Already on the page before the import, and chosen again below among the others.
    m_page->addAssetItem(a, true);
    waitForTiles(m_page.get());
    const QString lastFolder = m_folder.filePath(QStringLiteral("last"));
    QDir().mkpath(lastFolder);
    // The folder the last import used; the dialog has to open there.
    setSettingValue(QStringLiteral("MediaLastPath"), lastFolder);
    m_dialog.files = QStringList { a, song, still };
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    clickAsUser(m_page->importTile());
    waitForTiles(m_page.get());

    EXPECT_EQ(m_dialog.askedFolder, lastFolder);
    EXPECT_TRUE(m_dialog.askedFilter.contains(QStringLiteral(" *.aac *.m4a"))) << qPrintable(m_dialog.askedFilter);
    // The song and then the picture go in front of the clip, whose tile stays where it was.
    EXPECT_EQ(tilePaths(m_page.get()), (QStringList { "still.png", "song.m4a", "a.mp4" }))
        << "a file the page shows already keeps its one tile";
    // The setting moves on from the old folder to the one that holds the chosen files.
    EXPECT_EQ(getSettingValue(QStringLiteral("MediaLastPath"), QString()).toString(), m_folder.path());

    m_page->setAllowAudioImport(false);
    // An empty choice is what a cancelled dialog gives back.
    m_dialog.files.clear();
    clickAsUser(m_page->importTile());
    EXPECT_FALSE(m_dialog.askedFilter.contains(QStringLiteral("*.m4a")));
    EXPECT_EQ(getSettingValue(QStringLiteral("MediaLastPath"), QString()).toString(), m_folder.path())
        << "a cancelled dialog leaves the folder";
}

TEST_F(CTNPageAssetTest, ANewDraftThatCopiesItsMediaGetsItsIdAndEachCopyAFreeNameAndFailedCopiesAreNamed)
{
    bridge()->setImportType(false);
    // A draft without an id has no folder yet, so the import has to give it an id before it can
    // copy anything.
    bridge()->setDraftId(QString());
    QDir().mkpath(m_folder.filePath(QStringLiteral("one")));
    QDir().mkpath(m_folder.filePath(QStringLiteral("two")));
    const QString first = video(QStringLiteral("one/clip.mp4"));
    // Has the same name as the first clip but lies in another folder, so the two copies compete
    // for one name.
    const QString second = video(QStringLiteral("two/clip.mp4"), 50);
    const QString unreadable = m_folder.filePath(QStringLiteral("folder.mp4"));
    // A folder with a video's name: it can be chosen but not copied.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    m_dialog.files = QStringList { first, second, unreadable };
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The progress dialog closes itself when the copy is complete.
    m_page->on_assetImport();
    // Both conditions are needed. No probe is pending before the copies are made either, so the
    // second alone would be met at once.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->records().size() == 2 && !m_page->hasPendingProbes(), 20000);

    ASSERT_TRUE(isDraftId(bridge()->getDraftId()));
    const QString assets = draftFolder(bridge()->getDraftId()) + QStringLiteral("/Assets");
    QStringList paths;
    for (const STNAssetItemInfo* record : m_page->records())
        paths.append(record->filePath);
    EXPECT_EQ(paths.size(), 2);
    EXPECT_TRUE(paths.contains(assets + QStringLiteral("/clip.mp4"))) << qPrintable(paths.join(' '));
    EXPECT_TRUE(paths.contains(assets + QStringLiteral("/clip (1).mp4")));
    bool named = false;
    // More than one notice may be open, so the name is looked for in every label of each of them.
    for (CTNReminderWidget* toast : openReminders())
        for (const QLabel* label : toast->findChildren<QLabel*>())
            named = named || label->text().contains(QStringLiteral("folder.mp4"));
    EXPECT_TRUE(named) << "the file that was not copied is named to the user";
    saveScreenshot(m_page.get(), QStringLiteral("copied"));
}

TEST_F(CTNPageAssetTest, FilesDroppedFromTheDesktopAreUsedWhereTheyAre)
{
    // Set to copy on purpose, which shows that a drop doesn't follow this setting.
    bridge()->setImportType(false);
    const QString a = video(QStringLiteral("a.mp4"));
    const QString still = picture(QStringLiteral("still.png"));
    m_page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    // The events below only point to this data, so it has to outlive them.
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(a), QUrl::fromLocalFile(still) });
    // Over the navigation strip the page takes nothing.
    QDragEnterEvent overStrip(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &overStrip);
    EXPECT_FALSE(overStrip.isAccepted());
    const QPoint inside(100, 200);
    // A drag from the desktop can't be produced from within the program, so its events are made by
    // hand and sent straight to the page. This point lies below the strip.
    QDragEnterEvent enter(inside, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(inside, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_page.get(), &drop);
    waitForTiles(m_page.get());
    EXPECT_EQ(tilePaths(m_page.get()), (QStringList { "still.png", "a.mp4" }));
    // The records stand in the order in which the files were added, unlike the tiles, where the
    // newest comes first: the first record belongs to the last tile.
    EXPECT_EQ(m_page->records().first()->filePath, a) << "dropped files are never copied";
}

// Delete from the tile menu asks first, with the in-use text for a file on the timeline, and
// removes only the tile: the file stays on disk.
TEST_F(CTNPageAssetTest, DeletingATileFromItsMenuAsksFirstAndLeavesTheFileAlone)
{
    const QString used = video(QStringLiteral("used.mp4"));
    const QString spare = video(QStringLiteral("spare.mp4"));
    for (const QString& path : { used, spare })
        m_page->addAssetItem(path, true);
    waitForTiles(m_page.get());
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    // Puts the first file in use, which changes the question asked before its tile is deleted.
    ASSERT_NE(timeline->appendVideoTrack()->appendClip(used), nullptr);
    showPage();
    QSignalSpy deletions(m_page.get(), &CTNPageAsset::deleteAudioItem);

    // The cases run on one page and build on each other: cancelling leaves both tiles, accepting
    // removes the used one, and the last case empties the list.
    const struct {
        const char* name;
        bool accept;
        const char* asked;
        QStringList left;
    } cases[] = {
        { "used.mp4", false, "The selected material has been added to the track", { "used.mp4", "spare.mp4" } },
        { "used.mp4", true, "The selected material has been added to the track", { "spare.mp4" } },
        { "spare.mp4", true, "Are you sure to delete the selected material?", {} },
    };
    for (const auto& c : cases) {
        QString asked;
        // The question holds up the action that asks it, so its answer is arranged before that
        // action runs. The menu opened in between is a popup and no dialog, and is answered on its
        // own.
        answerNextModal([&](QWidget* dialog) {
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                asked += label->text();
            saveScreenshot(screenWith({ m_page.get(), dialog }), QStringLiteral("asked"));
            clickButtonOf(dialog, c.accept ? QStringLiteral("btn_msg_ok") : QStringLiteral("btn_msg_cancel"));
        });
        // Opening the menu also makes this the current tile, which is the one the delete action
        // below works on.
        const QStringList offered = tileMenuOf(tileOf(m_page.get(), QString::fromLatin1(c.name)), QStringLiteral("menu"));
        EXPECT_EQ(offered, QStringList { QStringLiteral("Delete") }) << "Upload is not offered, Reload only for a missing file";
        // The browser's Delete key runs the menu's first entry.
        list()->triggerFirstItemAction();
        EXPECT_TRUE(asked.contains(QString::fromLatin1(c.asked))) << qPrintable(asked);
        EXPECT_EQ(tilePaths(m_page.get()), c.left) << c.name;
    }
    // Two for three cases, as the cancelled one reports nothing. The signal goes out for these
    // tiles although both are videos.
    EXPECT_EQ(deletions.count(), 2);
    EXPECT_TRUE(QFile::exists(used));
    // Asked for again, because emptying the list has moved the import tile out of it.
    ASSERT_NE(m_page->importTile(), nullptr);
    EXPECT_TRUE(m_page->importTile()->isVisible()) << "the import tile floats again";
}

// The tile picked before Control went down is part of the multi-selection; deleting the selection
// must leave the list holding none of the deleted tiles, so that the next pick does not reach one.
TEST_F(CTNPageAssetTest, DeletingAMultiSelectionLeavesTheListHoldingNoDeletedTile)
{
    const QString a = video(QStringLiteral("a.mp4"));
    const QString b = picture(QStringLiteral("b.png"));
    const QString c = picture(QStringLiteral("c.png"));
    for (const QString& path : { a, b, c })
        m_page->addAssetItem(path, true);
    waitForTiles(m_page.get());
    showPage();
    QSignalSpy deletions(m_page.get(), &CTNPageAsset::deleteAudioItem);

    // An ordinary click with the mode still off, which makes this tile the single pick.
    clickAsUser(tileOf(m_page.get(), QStringLiteral("a.mp4")), QPoint(30, 30));
    ASSERT_EQ(list()->selectedItemWidget(), tileOf(m_page.get(), QStringLiteral("a.mp4")));
    list()->setMultiSelectMode(true);
    // Sent by hand, since the click has to carry the Control key.
    QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
        tileOf(m_page.get(), QStringLiteral("b.png"))->mapTo(m_page.get(), QPoint(30, 30)));
    // Two tiles after one click with the key: the earlier pick has joined.
    ASSERT_EQ(list()->multiSelectedTiles().size(), 2);
    saveScreenshot(m_page.get(), QStringLiteral("selected"));
    answerNextModal([](QWidget* dialog) { clickButtonOf(dialog, QStringLiteral("btn_msg_ok")); });
    list()->triggerFirstItemAction();
    EXPECT_EQ(tilePaths(m_page.get()), QStringList { QStringLiteral("c.png") });
    // One report for each deleted tile, although the question was asked once.
    EXPECT_EQ(deletions.count(), 2);
    EXPECT_EQ(m_page->records().size(), 1);
    EXPECT_FALSE(list()->hasMultiSelection());
    // The single pick has to be dropped together with the selection. It would otherwise point to a
    // deleted tile, which the next click would try to unmark.
    EXPECT_EQ(list()->selectedItemWidget(), nullptr);

    // The deleted tiles are gone for good before the next pick.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stands for the Control key going up, so that the next click is an ordinary pick.
    list()->setMultiSelectMode(false);
    clickAsUser(tileOf(m_page.get(), QStringLiteral("c.png")), QPoint(30, 30));
    EXPECT_EQ(list()->selectedItemWidget(), tileOf(m_page.get(), QStringLiteral("c.png")));
}

TEST_F(CTNPageAssetTest, ReloadRelinksAMissingFileToTheChosenOneAndTellsTheOldPath)
{
    const QString gone = m_folder.filePath(QStringLiteral("gone.mov"));
    m_page->addAssetItem(gone, true);
    waitForTiles(m_page.get());
    showPage();
    // Written under another name than the lost file, so the tile has to take over a new path and
    // not just find the old one again.
    m_dialog.file = video(QStringLiteral("found.mp4"));
    QStringList relinked;
    // The signal carries the new record and the old path; with both, a listener can find the clips
    // that still name the lost file.
    QObject::connect(m_page.get(), &CTNPageAsset::reloadAsset, m_page.get(),
        [&relinked](const STNAssetItemInfo* info, const QString& oldPath) { relinked << info->filePath << oldPath; });

    const QStringList offered = tileMenuOf(tileOf(m_page.get(), QStringLiteral("gone.mov")), QStringLiteral("menu"));
    EXPECT_EQ(offered, (QStringList { QStringLiteral("Delete"), QStringLiteral("Reload") }));
    runTileMenuEntry(QStringLiteral("Reload"));
    EXPECT_TRUE(m_dialog.askedFilter.startsWith(QStringLiteral("Media Files (*.mov *.mp4 *.avi"))) << qPrintable(m_dialog.askedFilter);
    EXPECT_TRUE(m_dialog.askedFilter.contains(QStringLiteral("*.bmp *.aac *.m4a")));
    // The chosen file is probed before the tile changes, so the relink is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.isEmpty(); }, 20000));
    EXPECT_EQ(relinked, (QStringList { m_dialog.file, gone }));
    CTNIconItem* tile = tileOf(m_page.get(), QStringLiteral("found.mp4"));
    ASSERT_NE(tile, nullptr);
    // The kind is taken from the chosen file, along with its length and the end of the missing
    // mark.
    EXPECT_EQ(tile->itemType(), ITEM_VIDEO);
    EXPECT_FALSE(tile->assetInfo().missing);
    EXPECT_EQ(tile->assetInfo().durationText, QStringLiteral("00:00:01")) << "a clip of one second";
    // The record is changed in place: there is still one, not the old one beside a new one.
    ASSERT_EQ(m_page->records().size(), 1);
    EXPECT_EQ(m_page->records().first()->filePath, m_dialog.file);
    saveScreenshot(m_page.get(), QStringLiteral("relinked"));
}

// What the application's message box said, kept with a screenshot over the page.
struct SToldMessage {
    QString title;
    QString text;
};

// Pictures, a GIF and a video whose headers declare 60000 x 60000 pixels (the PNG whole, 437 KB, as
// a user met it) get no tile: they are refused from their headers, before anything of them is
// decoded, in one message that names each, with why and what to do; a picture beside them gets its
// tile. A tile relinked to such a file says so and stays as it was.
TEST_F(CTNPageAssetTest, FilesThatDeclareAbsurdSizesAreRefusedInOneMessageThatNamesEach)
{
    const QString png = m_folder.filePath(QStringLiteral("huge.png"));
    const QString jpeg = m_folder.filePath(QStringLiteral("huge.jpg"));
    const QString gif = m_folder.filePath(QStringLiteral("huge.gif"));
    const QString mp4 = m_folder.filePath(QStringLiteral("huge.mp4"));
    ASSERT_TRUE(VxWriteDeclaredPng(png.toStdString(), 60000, 60000, 1, 0, true));
    ASSERT_TRUE(VxWriteDeclaredJpeg(jpeg.toStdString(), 60000, 60000));
    ASSERT_TRUE(VxWriteDeclaredGif(gif.toStdString(), 60000, 60000));
    ASSERT_TRUE(VxWriteDeclaredVideo(mp4.toStdString(), 60000, 60000));
    const QString still = picture(QStringLiteral("still.png"));
    showPage();
    // Arranges the answer to the next message and writes its title and text where the caller says.
    // That object has to live until the message has been closed.
    const auto answerTheMessage = [this](SToldMessage* told, const QString& step) {
        answerNextModal([this, told, step](QWidget* modal) {
            told->title = modal->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
            told->text = modal->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
            saveScreenshot(screenWith({ m_page.get(), modal }), step);
            clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        });
    };

    SToldMessage imported;
    answerTheMessage(&imported, QStringLiteral("refused-on-import"));
    // Four files to refuse and one ordinary picture, all in one import.
    m_dialog.files = QStringList { png, jpeg, gif, mp4, still };
    clickAsUser(m_page->importTile());
    // The text is filled in only when the message is answered, so waiting for it also waits for
    // the probes to end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !imported.text.isEmpty(); }, 30000)) << "nothing was said";
    waitForTiles(m_page.get());
    EXPECT_EQ(tilePaths(m_page.get()), QStringList { QStringLiteral("still.png") });
    EXPECT_EQ(imported.title, QStringLiteral("Some files are not used"));
    // A blank line separates the files in the message, so four refused files have to make four
    // parts. The picture that was taken must not add one.
    const QStringList said = imported.text.split(QStringLiteral("\n\n"));
    ASSERT_EQ(said.size(), 4) << imported.text.toStdString();
    // The limit depends on the format: a square PNG may have sides of 16291 pixels, a JPEG 23040
    // and a GIF 5760. The video has its own wording, without such a limit.
    const struct {
        const char* file;
        const char* why;
    } told[] = {
        { "huge.png",
            "it declares a picture of 60000 x 60000 pixels, more than the editor reads (at most 16291 x "
            "16291 of its shape)" },
        { "huge.jpg",
            "it declares a picture of 60000 x 60000 pixels, more than the editor reads (at most 23040 x "
            "23040 of its shape)" },
        { "huge.gif",
            "it declares a picture of 60000 x 60000 pixels, more than the editor reads (at most 5760 x "
            "5760 of its shape)" },
        { "huge.mp4", "its video declares frames of 60000 x 60000 pixels, more than the editor's decoders take" },
    };
    for (const auto& c : told) {
        const QString start = QStringLiteral("\"%1\" is not used: ").arg(QString::fromLatin1(c.file));
        // Each part is found by how it starts, so the order of the files in the message is left
        // open.
        const auto line
            = std::find_if(said.begin(), said.end(), [&](const QString& text) { return text.startsWith(start); });
        ASSERT_NE(line, said.end()) << c.file << " is not named: " << imported.text.toStdString();
        EXPECT_TRUE(line->contains(QString::fromLatin1(c.why))) << line->toStdString();
        EXPECT_TRUE(line->contains(QStringLiteral("smaller"))) << "what to do: " << line->toStdString();
    }

    const QString gone = m_folder.filePath(QStringLiteral("gone.png"));
    // A missing file gives a tile that offers Reload.
    m_page->addAssetItem(gone, true);
    waitForTiles(m_page.get());
    m_dialog.file = png;
    SToldMessage relinked;
    answerTheMessage(&relinked, QStringLiteral("refused-on-reload"));
    // The entries it gives back are not needed here; the call is made to turn the tile into the
    // current one for the Reload that follows.
    tileMenuOf(tileOf(m_page.get(), QStringLiteral("gone.png")), QStringLiteral("reload-menu"));
    runTileMenuEntry(QStringLiteral("Reload"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.text.isEmpty(); }, 30000)) << "nothing was said";
    // One refused file has a title in the singular, several have the one in the plural.
    EXPECT_EQ(relinked.title, QStringLiteral("A file is not used"));
    EXPECT_TRUE(relinked.text.startsWith(QStringLiteral("\"huge.png\" is not used: "))) << relinked.text.toStdString();
    CTNIconItem* tile = tileOf(m_page.get(), QStringLiteral("gone.png"));
    ASSERT_NE(tile, nullptr) << "the tile stays on its old file";
    // Still marked as missing: a refused file must not leave the tile half changed.
    EXPECT_TRUE(tile->assetInfo().missing);
}

// Imports of files that are there but hold no media, beside one that declares too many pixels: no
// tile, and one box that names each file and says why, through the import tile as a user imports
// them.
TEST_F(CTNPageAssetTest, AnImportOfFilesThatCannotBeReadNamesEachAndWhy)
{
    const QString empty = m_folder.filePath(QStringLiteral("empty.mp4"));
    // Opening it for writing creates the file with no bytes in it, and the temporary object closes
    // it again at once.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString words = textFile(QStringLiteral("words.mp4"));
    const QString folder = m_folder.filePath(QStringLiteral("folder.mp4"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = m_folder.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(VxWriteDeclaredPng(huge.toStdString(), 60000, 60000, 1, 0, true));
    const QString clip = video(QStringLiteral("clip.mp4"));
    // Four files that can't be used, each for another reason, and one clip that can.
    m_dialog.files = QStringList { empty, words, folder, huge, clip };
    showPage();
    QString title;
    QString told;
    // A single answer is arranged, so the four refusals have to arrive together in one box.
    answerNextModal([&](QWidget* box) {
        title = box->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_page.get(), box }), QStringLiteral("refused-imports"));
        clickButtonOf(box, QStringLiteral("btn_msg_ok"));
    });
    clickAsUser(m_page->importTile());
    waitForTiles(m_page.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_EQ(tilePaths(m_page.get()), QStringList { QStringLiteral("clip.mp4") });
    EXPECT_EQ(title, QStringLiteral("Some files are not used"));
    for (const QString& line : { QStringLiteral("\"empty.mp4\" is not used: it is empty"),
             QStringLiteral("\"words.mp4\" is not used: it is damaged, or not a picture, video or sound"),
             QStringLiteral("\"folder.mp4\" is not used: it is a folder"),
             QStringLiteral("\"huge.png\" is not used: it declares a picture of 60000 x 60000 pixels") })
        EXPECT_TRUE(told.contains(line)) << line.toStdString() << "\n" << told.toStdString();
}

// A draft's footage entries of files that are there but cannot be used (cut short, no media, a
// folder, a picture that declares too many pixels) keep a tile each, which stands for the file as a
// missing file's does and offers Reload, so that the draft keeps them; the files are named, with
// why, in one box once their probes end, beside a clip's file that no entry names (which gets no
// tile), and the missing one is not (the editor tells it). Reload
// with a file that cannot be read, or whose kind the clips' rows cannot play, is refused in words;
// a file that fits relinks.
TEST_F(CTNPageAssetTest, UnreadableFilesOfADraftKeepTheirTilesAndReloadRefusesWhatCannotTakeTheirPlace)
{
    // Takes the first third of a real clip, so the file starts like a video but ends too soon. The
    // block closes both files, which puts the bytes on disk before anything is probed.
    const QString cut = m_folder.filePath(QStringLiteral("cut.mp4"));
    {
        QFile whole(video(QStringLiteral("whole.mp4")));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        QFile half(cut);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(whole.read(whole.size() / 3));
    }
    const QString words = textFile(QStringLiteral("words.mp4"));
    const QString folder = m_folder.filePath(QStringLiteral("folder.mp4"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString huge = m_folder.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(VxWriteDeclaredPng(huge.toStdString(), 60000, 60000, 1, 0, true));
    const QString gone = m_folder.filePath(QStringLiteral("gone.mp4"));
    // Entries as a draft would have saved them, one for each file, with nothing but a path and a
    // name.
    QList<STNFootageResInfo> entries;
    for (const QString& path : { cut, words, folder, huge, gone }) {
        STNFootageResInfo entry;
        entry.path = path;
        entry.displayName = QFileInfo(path).fileName();
        entries.append(entry);
    }
    const QStringList saved = CTNEngineManager::getJsonStrByFootageInfo(entries, false);
    // An empty sound file that a clip uses but no footage entry names.
    const QString clipOnly = m_folder.filePath(QStringLiteral("silent.wav"));
    QFile(clipOnly).open(QIODevice::WriteOnly);
    QString toldOnLoad;
    answerNextModal([&](QWidget* box) {
        toldOnLoad = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(box, QStringLiteral("refused-draft-files"));
        clickButtonOf(box, QStringLiteral("btn_msg_ok"));
    });
    m_page->loadAssetList(saved);
    // Comes right after loading, while the entries are still being probed, so that what it finds
    // goes into the same box. Of the three files, one also has an entry, one is known from a clip
    // alone, and one is missing.
    m_page->checkClipFiles({ cut, clipOnly, gone });
    waitForTiles(m_page.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toldOnLoad.isEmpty(); }, 10000));
    // Exactly once each. The file cut short is both an entry and a clip's file, and must not be
    // named twice.
    for (const char* name : { "cut.mp4", "words.mp4", "folder.mp4", "huge.png", "silent.wav" })
        EXPECT_EQ(toldOnLoad.count(QStringLiteral("\"%1\" is not used: ").arg(QLatin1String(name))), 1)
            << name << ": " << toldOnLoad.toStdString();
    EXPECT_FALSE(toldOnLoad.contains(QStringLiteral("gone.mp4"))) << toldOnLoad.toStdString();
    // Five tiles in the order of the entries. The clip's own file is not among them.
    EXPECT_EQ(tilePaths(m_page.get()), (QStringList { "cut.mp4", "words.mp4", "folder.mp4", "huge.png", "gone.mp4" }));
    for (const QString& name : tilePaths(m_page.get()))
        EXPECT_TRUE(tileOf(m_page.get(), name)->itemInfo().missing) << name.toStdString();
    EXPECT_EQ(m_page->getAssetList(), saved) << "the next save keeps every entry";

    // The lost video plays on a video row, a placeholder in its place.
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    CTNClip* placeholder = timeline->appendVideoTrack()->appendClip(CTNEngineManager::getDefaultMissingVideoPath());
    ASSERT_TRUE(placeholder);
    // The attachment keeps the lost path, and it is what ties this clip to the tile of that file.
    // The refusal of a sound below speaks of the clips of this very file.
    placeholder->setAttachment(QStringLiteral("oriPath"), words);
    showPage();
    QStringList relinked;
    QObject::connect(m_page.get(), &CTNPageAsset::reloadAsset, m_page.get(),
        [&relinked](const STNAssetItemInfo* info, const QString&) { relinked << info->filePath; });
    const QString empty = m_folder.filePath(QStringLiteral("empty.mov"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString tone = sound(QStringLiteral("tone.wav"));
    // Two files that are refused, then one that fits. The accepted one has to come last, since
    // afterwards no tile has the old name any more. An empty text means that no box is expected.
    const struct {
        const char* what;
        QString chosen;
        QString told;
    } cases[] = {
        { "an empty file", empty,
            QStringLiteral("\"empty.mov\" is not used: it is empty. Choose a picture, video or sound file that plays "
                           "in a media player.") },
        { "a sound for clips on a video row", tone,
            QStringLiteral("\"tone.wav\" is not used: it is a sound, and the clips of words.mp4 are on video rows. "
                           "Choose a video or a picture.") },
        { "a video", video(QStringLiteral("found.mp4")), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialog.file = c.chosen;
        QString told;
        // An answer is arranged only where a box will come, so none is left over in the accepted
        // case.
        if (!c.told.isEmpty()) {
            answerNextModal([&](QWidget* box) {
                told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
                saveScreenshot(screenWith({ m_page.get(), box }),
                    QStringLiteral("reload-refused-%1").arg(QFileInfo(c.chosen).suffix()));
                clickButtonOf(box, QStringLiteral("btn_msg_ok"));
            });
        }
        // Opens the menu anew for every case, which also makes the tile the current one again.
        const QStringList offered
            = tileMenuOf(tileOf(m_page.get(), QStringLiteral("words.mp4")), QStringLiteral("menu"));
        ASSERT_TRUE(offered.contains(QStringLiteral("Reload")));
        runTileMenuEntry(QStringLiteral("Reload"));
        // For the file that fits there is no box to wait for; the relink itself is the sign that
        // it is done.
        if (c.told.isEmpty()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !relinked.isEmpty(); }, 20000));
            EXPECT_EQ(relinked, QStringList { c.chosen });
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 20000));
        EXPECT_EQ(told, c.told);
        // Neither of the refused files may reach the clips.
        EXPECT_TRUE(relinked.isEmpty());
        EXPECT_TRUE(tileOf(m_page.get(), QStringLiteral("words.mp4"))->itemInfo().missing);
    }
}

TEST_F(CTNPageAssetTest, OnlyTheLocalSourceIsOfferedAndAPictureTileTakesTheTimelinesCoverOnce)
{
    QStringList shown;
    for (const QAbstractButton* button : m_page->getNavigationWidget()->findChildren<QAbstractButton*>())
        if (!button->isHidden())
            shown.append(button->text());
    EXPECT_EQ(shown, QStringList { QStringLiteral("Local") });

    const QString still = picture(QStringLiteral("still.png"));
    const QString cover = picture(QStringLiteral("cover.png"));
    const QString otherCover = picture(QStringLiteral("other.png"));
    m_page->addAssetItem(still, true);
    waitForTiles(m_page.get());
    // The tile has no cover path of its own yet, so it takes the first one it is given.
    m_page->on_setItemCover(still, cover);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("still.png"))->coverPath(), cover);
    m_page->on_setItemCover(still, otherCover);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("still.png"))->coverPath(), cover) << "a tile with a cover keeps it";
}

// The two cloud lists wait in the source stack behind their hidden buttons; offline they ask for
// nothing. A clip of a file that only a cloud tile shows counts on that tile, which the footage
// list and the resource pairs then name.
TEST_F(CTNPageAssetTest, TheCloudListsWaitInTheStackAndTheirTilesCountTheClipsTheyPlay)
{
    CTNResourceListWidget* mine = m_page->myResourceList();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(m_page->publicResourceList(), nullptr);
    auto* stack = m_page->findChild<QStackedWidget*>();
    // Index 0 is the local list, followed by the user's own resources and the public ones.
    ASSERT_EQ(stack->count(), 3);
    EXPECT_EQ(stack->indexOf(mine), 1);
    EXPECT_EQ(stack->indexOf(m_page->publicResourceList()), 2);
    showPage();
    // The return type is worked out from the return statements, which must agree, hence the cast
    // on the null pointer. It is given back when no button has that text.
    const auto sourceButton = [this](const QString& text) {
        for (QAbstractButton* button : m_page->getNavigationWidget()->findChildren<QAbstractButton*>())
            if (button->text() == text)
                return button;
        return static_cast<QAbstractButton*>(nullptr);
    };
    // Logged out, the list offers the login dialog; the user cancels it.
    answerNextModal([](QWidget* dialog) {
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_2D2D2D_EDEDED")));
    });
    // Called in code because the button is hidden and the mouse can't reach it. The button still
    // acts as if it had been clicked.
    sourceButton(QStringLiteral("My resources"))->click();
    EXPECT_EQ(stack->currentWidget(), mine);
    // The import tile belongs to the local list and has to step aside while another list shows.
    EXPECT_FALSE(m_page->importTile()->isVisible());
    EXPECT_FALSE(mine->isWaiting()) << "offline nothing is asked for";
    EXPECT_EQ(mine->grid()->count(), 0);
    saveScreenshot(m_page.get(), QStringLiteral("my resources"));
    clickAsUser(sourceButton(QStringLiteral("Local")));
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_TRUE(m_page->importTile()->isVisible());

    // Tiles as a page of resources would make them, behind the list's first row.
    const QString local = picture(QStringLiteral("local.png"));
    m_page->addAssetItem(local, true);
    waitForTiles(m_page.get());
    // The resource and the record below describe the same file: the list entry keeps the address
    // as url, the tile's record as publicPath.
    SResourceInfo resource;
    resource.id = QStringLiteral("c1");
    resource.title = QStringLiteral("harbour");
    resource.filePath = m_folder.filePath(QStringLiteral("harbour.mp4"));
    resource.url = QStringLiteral("https://cloud.example/harbour");
    STNAssetItemInfo record;
    record.type = ITEM_VIDEO;
    record.filePath = resource.filePath;
    record.publicPath = resource.url;
    record.displayName = QStringLiteral("harbour.m3u8");
    record.cloudMedia = true;
    // An empty tile fills row 0, so that the resource comes to stand in row 1.
    mine->grid()->addIconItem(QSize(130, 100), STNAssetItemInfo {}, false, false);
    CTNIconItem* cloudTile = mine->grid()->addIconItem(QSize(130, 100), record, false, false);
    cloudTile->setResourceInfo(resource);

    // Three clips: one on a local tile, one on the cloud tile, and one whose file has no tile
    // anywhere and so leaves no mark.
    m_page->updateAssetRefCount({ local, resource.filePath, QStringLiteral("/elsewhere.mp4") }, true);
    EXPECT_EQ(tileOf(m_page.get(), QStringLiteral("local.png"))->addedCount(), 1);
    EXPECT_EQ(cloudTile->addedCount(), 1);
    // The resource was made without a kind; counting a clip on it fills the kind in from the list
    // it is shown in.
    EXPECT_EQ(cloudTile->resourceInfo().resType, QStringLiteral("myRes"));
    QList<STNFootageResInfo> listed;
    ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(m_page->getAssetList(), listed, true));
    // The local file and the cloud resource, which is listed because a clip uses it.
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(1).path, resource.filePath);
    EXPECT_EQ(listed.at(1).publicPath, resource.url);
    EXPECT_EQ(listed.at(1).displayName, QStringLiteral("harbour.m3u8"));
    EXPECT_EQ(listed.at(1).resType, QStringLiteral("myRes"));
    QStringList pairs;
    m_page->getCloudResourcePairs(pairs);
    // A pair is the file and the address, joined by a bar.
    EXPECT_EQ(pairs, QStringList { resource.filePath + QStringLiteral("|") + resource.url });

    // Counted again from nothing: the clip went, and with it the resource's use.
    m_page->updateAssetRefCount({ local }, true);
    EXPECT_EQ(cloudTile->addedCount(), 0);
    // The list still holds the pair from before, so coming back empty shows that the call clears
    // what it is given.
    m_page->getCloudResourcePairs(pairs);
    EXPECT_TRUE(pairs.isEmpty());
    ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(m_page->getAssetList(), listed, true));
    // Only the local file is left: a cloud resource stays in the footage list no longer than it is
    // used.
    EXPECT_EQ(listed.size(), 1);
}

// The cloud resources the project uses go into the footage list beside the tiles; a resource that
// a reverse made is listed once, and only those with both a file and an address make pairs.
TEST_F(CTNPageAssetTest, ReversedCloudResourcesJoinTheFootageListOnceAndMakePairsWhenComplete)
{
    SResourceInfo reversed;
    reversed.id = QStringLiteral("r1");
    reversed.title = QStringLiteral("beach reversed");
    reversed.filePath = m_folder.filePath(QStringLiteral("beach-reversed.mp4"));
    reversed.url = QStringLiteral("https://cloud.example/beach-reversed");
    reversed.resType = QStringLiteral("myRes");
    // Has a file but neither an address, a title nor a kind, so the page has to fill in what it
    // can.
    SResourceInfo localOnly;
    localOnly.id = QStringLiteral("r2");
    localOnly.filePath = m_folder.filePath(QStringLiteral("local-reversed.mp4"));
    // As the network services report a reverse that the server finished.
    emit CTNHttpGetEffectManager::getInstance()->signalResetFootageInfoAfterReverse(reversed);
    QStringList heard;
    // The pair is there without any direct call to the page, so the page listens to the services
    // by itself.
    m_page->getCloudResourcePairs(heard);
    EXPECT_EQ(heard.size(), 1);
    // Reports the resource a second time, now directly. The list below must still name it once.
    m_page->on_addReverseResItem(reversed);
    m_page->on_addReverseResItem(localOnly);

    QList<STNFootageResInfo> listed;
    ASSERT_TRUE(CTNEngineManager::getFootageInfoByJsonStr(m_page->getAssetList(), listed, true));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed.at(0).path, reversed.filePath);
    EXPECT_EQ(listed.at(0).publicPath, reversed.url);
    // A resource with an address is shown by its title with a playlist ending. The other has no
    // title and is shown by its file name, with its kind given as local.
    EXPECT_EQ(listed.at(0).displayName, QStringLiteral("beach reversed.m3u8"));
    EXPECT_EQ(listed.at(0).resType, QStringLiteral("myRes"));
    EXPECT_EQ(listed.at(1).displayName, QStringLiteral("local-reversed.mp4"));
    EXPECT_EQ(listed.at(1).resType, QStringLiteral("local"));

    // Starts with an entry that doesn't belong, which has to be gone afterwards.
    QStringList pairs { QStringLiteral("stale") };
    m_page->getCloudResourcePairs(pairs);
    // The second resource makes no pair, since it has no address.
    EXPECT_EQ(pairs, QStringList { reversed.filePath + QStringLiteral("|") + reversed.url });
}

// Tiles made while an import is still probed ask for their thumbnails once the probes are done:
// every video tile gets its picture in the end.
TEST_F(CTNPageAssetTest, EveryVideoOfAnImportGetsItsThumbnailAfterTheProbes)
{
    QStringList clips;
    for (int i = 0; i < 4; ++i)
        clips.append(video(QStringLiteral("clip%1.mp4").arg(i)));
    // All four are added before any probe is waited for, so tiles appear while others are still on
    // their way.
    for (const QString& path : clips)
        m_page->addAssetItem(path, false);
    waitForTiles(m_page.get());
    for (int i = 0; i < 4; ++i) {
        CTNIconItem* tile = tileOf(m_page.get(), QStringLiteral("clip%1.mp4").arg(i));
        ASSERT_NE(tile, nullptr);
        // Each tile is waited for in turn, so a request that was put off and then forgotten shows
        // up with the number of its clip.
        ASSERT_TRUE(waitForThumbnail(tile)) << i;
    }
    m_page->show();
    saveScreenshot(m_page.get(), QStringLiteral("thumbnails"));
}

} // namespace
