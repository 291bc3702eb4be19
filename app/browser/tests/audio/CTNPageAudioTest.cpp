// The audio page over generated files: import through the dialog (each file once, the folder
// remembered), tiles of unreadable and missing files, a click that plays in the preview bar, the
// delete of the tile menu, the audio list a draft keeps, files still probed on the workers, and
// the clicks that the multi-selection keeps from playing or importing.
#include "CTNPageAudio.h"
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNMusicPreviewPanel.h"
#include "TNAppSettings.h"
#include "TNChosenFiles.h"
#include "TNMediaProbePool.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Row 0 of the page's list is the import tile, so sounds start at row 1 and list()->count() is one
// more than records().size(). File dialogs are answered by m_dialog, which hands out the paths a
// test puts in it and keeps the filter it was asked with.
class CTNPageAudioTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        m_look.emplace();
        // The previous provider is kept so that TearDown can put it back; m_dialog dies with the
        // fixture and must not stay installed.
        m_previousDialogs = setFileDialogProvider(&m_dialog);
        m_page = std::make_unique<CTNPageAudio>(nullptr);
        m_page->resize(420, 400);
        m_page->show();
        // Several tests send mouse events to the page's window handle, which needs a window that
        // is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void TearDown() override
    {
        // The page goes before the dialog provider and the engine it may use.
        m_page.reset();
        setFileDialogProvider(m_previousDialogs);
        m_look.reset();
        BridgeTest::TearDown();
    }
    QString sound(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        // ASSERT_TRUE needs a function that returns void, so a failed write is only recorded here
        // and the path is returned all the same.
        EXPECT_TRUE(VxWriteTestAudio(path.toStdString(), 48000, 2, 1500));
        return path;
    }
    // Makes a file that exists but holds no sound, whatever its extension says. The QFile closes
    // when the function returns, so the text is on disk before a probe reads it.
    QString textFile(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no sound here");
        return path;
    }
    QListWidget* list() const { return m_page->getCurrentListWidget(); }
    CTNListWidget* tiles() const { return static_cast<CTNListWidget*>(list()); }
    // Files are probed on workers: their tiles come once the GUI thread hears the answers.
    static void waitForTiles(const CTNPageAudio* page)
    {
        // qWaitFor runs the event loop while it waits, and the answers need that to reach the
        // page. The 20 seconds are only a ceiling. The page is a parameter because one test also
        // waits for a second page.
        ASSERT_TRUE(QTest::qWaitFor([page] { return !page->hasPendingProbes(); }, 20000));
    }
    void addAndWait(const QStringList& paths)
    {
        for (const QString& path : paths)
            m_page->addAudioItem(path, true);
        waitForTiles(m_page.get());
    }
    // Every probe asked for so far has answered, and the answer was heard.
    static void settleProbes()
    {
        // The order matters: once the workers are done all answers have been posted, and the
        // events run next deliver them. Unlike waitForTiles this needs no page, so it also serves
        // for pages already deleted and for a relink.
        mediaProbePool()->waitForDone();
        QCoreApplication::processEvents();
    }
    // The point is in the viewport's coordinates; clicks sent to the window handle must map it to
    // the page first.
    QPoint centreOfRow(int row) const { return list()->visualItemRect(list()->item(row)).center(); }

    QTemporaryDir m_folder;
    std::optional<TNProgramLook> m_look;
    CTNChosenFiles m_dialog;
    ITNFileDialogProvider* m_previousDialogs = nullptr;
    std::unique_ptr<CTNPageAudio> m_page;
};

TEST_F(CTNPageAudioTest, ImportedFilesBecomeTilesOnceAndTheirFolderIsRemembered)
{
    QSignalSpy imported(m_page.get(), &CTNPageAudio::importAudioItem);
    const QString first = sound(QStringLiteral("first.wav"));
    const QString second = sound(QStringLiteral("second.wav"));
    m_dialog.files = QStringList { first, second };
    clickAsUser(m_page->importTile());
    waitForTiles(m_page.get());
    ASSERT_EQ(m_page->records().size(), 2);
    EXPECT_EQ(imported.count(), 2);
    EXPECT_TRUE(m_dialog.askedFilter.contains(QStringLiteral("*.mp3")));
    // AAC files can be chosen.
    EXPECT_TRUE(m_dialog.askedFilter.contains(QStringLiteral(" *.aac ")));
    const STNAssetItemInfo record = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.type, ITEM_AUDIO);
    EXPECT_EQ(record.fileName, QStringLiteral("first.wav"));
    EXPECT_EQ(record.duration % 30, 0);
    // The written length of 1500000 is itself a multiple of 30, so an exact reading passes; the
    // bound also accepts one that is a little shorter.
    EXPECT_GT(record.duration, 1400000);
    EXPECT_EQ(record.durationText, QStringLiteral("00:00:01"));

    QTemporaryDir other;
    const QString elsewhere = other.filePath(QStringLiteral("again.wav"));
    ASSERT_TRUE(VxWriteTestAudio(elsewhere.toStdString(), 48000, 2, 500));
    // One file is on the page already and one is new, so two tiles become three. The new one lies
    // in another folder, which shows that the remembered path moves with the later import.
    m_dialog.files = QStringList { second, elsewhere };
    clickAsUser(m_page->importTile());
    waitForTiles(m_page.get());
    EXPECT_EQ(m_page->records().size(), 3);
    EXPECT_EQ(getSettingValue(QStringLiteral("AudioLastPath"), QString()).toString(), other.path());
    saveScreenshot(m_page.get(), QStringLiteral("imported"));
}

TEST_F(CTNPageAudioTest, UnreadableAndMissingFilesGetTilesThatDoNotPlay)
{
    const QString words = textFile(QStringLiteral("words.mp3"));
    addAndWait({ words, m_folder.filePath(QStringLiteral("gone.mp3")) });
    ASSERT_EQ(m_page->records().size(), 2);
    const STNAssetItemInfo unreadable = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(unreadable.duration, 0);
    EXPECT_EQ(unreadable.durationText, QStringLiteral("00:00:00"));
    const STNAssetItemInfo missing = m_page->musicItemAt(2)->itemInfo();
    EXPECT_TRUE(missing.missing);
    // A missing file's tile does not carry the audio type even on this page, so the type alone
    // does not tell which tiles are the page's own; the missing flag does.
    EXPECT_EQ(missing.type, ITEM_IMAGE);

    // Row 1 exists but has no length, row 2 has no file; a click on either must leave the preview
    // bar closed.
    for (int row : { 1, 2 }) {
        clickAsUser(list()->viewport(), centreOfRow(row));
        EXPECT_FALSE(m_page->isPreviewOpen()) << row;
    }
}

TEST_F(CTNPageAudioTest, AClickedTilePlaysInTheBarUntilTheSelectionIsCleared)
{
    addAndWait({ sound(QStringLiteral("tune.wav")) });
    clickAsUser(list()->viewport(), centreOfRow(1));
    ASSERT_TRUE(m_page->isPreviewOpen());
    EXPECT_TRUE(m_page->previewPanel()->isPlaying());
    // Runs events for a moment so that the bar can be painted before the screenshot.
    QTest::qWait(50);
    saveScreenshot(m_page.get(), QStringLiteral("previewing"));

    // As the main edit window does on a press outside the browser.
    m_page->on_clearSelected();
    EXPECT_TRUE(list()->selectedItems().isEmpty());
    EXPECT_FALSE(m_page->isPreviewOpen());
    EXPECT_FALSE(m_page->previewPanel()->isPlaying());
}

TEST_F(CTNPageAudioTest, DeletingATileAsksFirstAndTellsTheMediaPage)
{
    const QString tune = sound(QStringLiteral("tune.wav"));
    addAndWait({ tune });
    QSignalSpy deleted(m_page.get(), &CTNPageAudio::deleteAudioItem);
    list()->setCurrentRow(1);

    // The answer is set up before the call, because the question is modal and has to be answered
    // while deleteSelectedTile is still running.
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    m_page->deleteSelectedTile();
    EXPECT_EQ(m_page->records().size(), 1);
    EXPECT_TRUE(deleted.isEmpty());

    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    m_page->deleteSelectedTile();
    EXPECT_TRUE(m_page->records().isEmpty());
    // What is left is the import tile, which is not a record and is not deleted.
    EXPECT_EQ(list()->count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.first().first().toString(), tune);
}

TEST_F(CTNPageAudioTest, AMissingFileIsRelinkedFromTheTileMenuToASoundFileOnly)
{
    const QString gone = m_folder.filePath(QStringLiteral("gone.mp3"));
    addAndWait({ gone });
    QSignalSpy reloaded(m_page.get(), &CTNPageAudio::reloadAsset);
    QSignalSpy imported(m_page.get(), &CTNPageAudio::importAudioItem);
    // Right clicks through the window, where the menu is asked for as on a desktop.
    const auto chooseReload = [this](const QString& step) {
        bool offered = false;
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            // The menu opened on the press; the user lets the button go before choosing, so that a
            // box the choice opens at once is clicked with no other button held.
            QTest::mouseRelease(menu->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
            saveScreenshot(screenWith({ m_page.get(), menu }), step);
            for (QAction* action : menu->actions())
                if (action->isVisible() && action->text() == QStringLiteral("Reload")) {
                    offered = true;
                    clickAsUser(menu, menu->actionGeometry(action).center());
                }
        });
        // The page is the top-level widget, so a point in its coordinates is also one in its
        // window.
        const QPoint at = list()->viewport()->mapTo(m_page.get(), centreOfRow(1));
        QTest::mouseClick(m_page->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QTest::qWait(50);
        // Without this check a menu that lacked Reload would look the same as a file that was
        // refused.
        EXPECT_TRUE(offered);
        settleProbes();
    };

    m_dialog.file = textFile(QStringLiteral("not a sound.mp3"));
    QString told;
    // Set up before the menu is opened, since the refusal box comes up as a result of the choice
    // and blocks until it is answered. The text is copied out while the box still exists.
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_page.get(), box }), QStringLiteral("refused"));
        clickAsUser(box->findChild<QWidget*>(QStringLiteral("btn_msg_ok")));
    });
    chooseReload(QStringLiteral("menu"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_EQ(told,
        QStringLiteral("\"not a sound.mp3\" is not used: it is no sound that this program can read. Choose a sound "
                       "file that plays in a media player."));
    // A refused file changes nothing: no signal is sent and the tile stays missing, so Reload can
    // be tried again.
    EXPECT_TRUE(reloaded.isEmpty());
    EXPECT_TRUE(m_page->musicItemAt(1)->itemInfo().missing);

    const QString found = sound(QStringLiteral("found.wav"));
    m_dialog.file = found;
    chooseReload(QStringLiteral("menu again"));
    ASSERT_EQ(reloaded.count(), 1);
    // The signal's second argument is the path that was replaced. The new file is announced
    // through importAudioItem as well, so a listener gets both for one relink.
    EXPECT_EQ(reloaded.first().at(1).toString(), gone);
    EXPECT_EQ(imported.count(), 1);
    const STNAssetItemInfo record = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.type, ITEM_AUDIO);
    EXPECT_EQ(record.filePath, found);
    EXPECT_FALSE(record.missing);
    EXPECT_EQ(record.durationText, QStringLiteral("00:00:01"));
    // The page's knowledge of its paths moves along with the tile; if the old path stayed, a file
    // could no longer be added under it.
    EXPECT_TRUE(m_page->containsAudio(found));
    EXPECT_FALSE(m_page->containsAudio(gone));
    EXPECT_TRUE(m_dialog.askedFilter.startsWith(QStringLiteral("Media Files (*.aac *.m4a")));
}

TEST_F(CTNPageAudioTest, TheDraftsAudioListBringsBackTheTilesWithTheirNames)
{
    const QString tune = sound(QStringLiteral("tune.wav"));
    STNFootageResInfo entry;
    entry.path = tune;
    entry.publicPath = QStringLiteral("https://media.example/tune.wav");
    entry.displayName = QStringLiteral("Our tune");
    m_page->addFootageItem(entry);
    waitForTiles(m_page.get());
    const QStringList saved = m_page->audioListJson();
    ASSERT_EQ(saved.size(), 1);

    // A local page is destroyed at the end of the test body, before TearDown stops the engine.
    CTNPageAudio reopened(nullptr);
    QSignalSpy imported(&reopened, &CTNPageAudio::importAudioItem);
    reopened.addDraftFootages(saved);
    // The second call comes before any probe of the first has been heard, so the duplicate has to
    // be recognised among the pending files, not among the tiles.
    reopened.addDraftFootages(saved);
    waitForTiles(&reopened);
    ASSERT_EQ(reopened.records().size(), 1);
    EXPECT_EQ(imported.count(), 1);
    const STNAssetItemInfo record = reopened.musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.publicPath, entry.publicPath);
    EXPECT_EQ(record.displayName, entry.displayName);
    EXPECT_EQ(record.fileName, QStringLiteral("tune.wav"));
    // Saving what was loaded gives the same text again, with the public path and display name
    // kept.
    EXPECT_EQ(reopened.audioListJson(), saved);
    // A page without sounds saves an empty list, not a list that holds an empty entry.
    EXPECT_TRUE(CTNPageAudio(nullptr).audioListJson().isEmpty());
}

TEST_F(CTNPageAudioTest, MirroredRemovalsAndRefreshesKeepOneTilePerFile)
{
    const QString tune = sound(QStringLiteral("tune.wav"));
    addAndWait({ tune, sound(QStringLiteral("other.wav")) });
    m_page->refreshAudioItem(tune);
    waitForTiles(m_page.get());
    ASSERT_EQ(m_page->records().size(), 2);
    // A refresh takes the tile away and adds the file again at the end: tune.wav goes from row 1
    // to row 2 and other.wav moves up.
    EXPECT_EQ(m_page->musicItemAt(2)->itemInfo().filePath, tune);
    m_page->removeAudioItem(tune);
    EXPECT_FALSE(m_page->containsAudio(tune));
    EXPECT_EQ(list()->count(), 2);
    // An empty path and a path already removed are both ignored, so a removal mirrored back from
    // the other page does no harm.
    m_page->removeAudioItem(QString());
    m_page->removeAudioItem(tune);
    EXPECT_EQ(list()->count(), 2);
}

TEST_F(CTNPageAudioTest, FilesStillProbedCountAsThePagesAndComeInTheOrderAskedFor)
{
    // A sound, an unreadable file, another sound and a missing file, whose probes need not take
    // equally long. The order of the tiles therefore cannot come from the order of the answers.
    const QStringList files { sound(QStringLiteral("a.wav")), textFile(QStringLiteral("b.mp3")),
        sound(QStringLiteral("c.wav")), m_folder.filePath(QStringLiteral("d.mp3")) };
    QSignalSpy imported(m_page.get(), &CTNPageAudio::importAudioItem);
    QSignalSpy finished(m_page.get(), &CTNPageAudio::probesFinished);
    for (const QString& path : files)
        m_page->addAudioItem(path, false);
    // Nothing has been heard from the workers yet: the GUI thread has not run its events.
    ASSERT_TRUE(m_page->hasPendingProbes());
    EXPECT_TRUE(m_page->records().isEmpty());
    EXPECT_TRUE(m_page->containsAudio(files[2]));
    // A draft saved now keeps every file.
    const QStringList saved = m_page->audioListJson();
    // The list holds one string for all four files, not one string per file.
    ASSERT_EQ(saved.size(), 1);
    for (const QString& path : files)
        EXPECT_TRUE(saved.first().contains(QFileInfo(path).fileName())) << path.toStdString();
    // The media page deleted one while it was probed: it never gets a tile.
    m_page->removeAudioItem(files[1]);
    EXPECT_FALSE(m_page->containsAudio(files[1]));

    waitForTiles(m_page.get());
    QStringList shown;
    for (const STNAssetItemInfo* record : m_page->records())
        shown.append(record->filePath);
    // Of the four files, index 1 was removed while pending, so 0, 2 and 3 remain in the order
    // asked for. The missing d.mp3 still gets its tile.
    EXPECT_EQ(shown, (QStringList { files[0], files[2], files[3] }));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(m_page->musicItemAt(row)->itemInfo().filePath, shown[row - 1]);
    ASSERT_EQ(imported.count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(imported[i].first().toString(), shown[i]);
    // probesFinished is sent once when the last pending file is settled, not once per file.
    EXPECT_EQ(finished.count(), 1);
    EXPECT_GT(m_page->musicItemAt(1)->itemInfo().duration, 0);
    EXPECT_TRUE(m_page->musicItemAt(3)->itemInfo().missing);
}

TEST_F(CTNPageAudioTest, APageOrTileThatGoesWhileItsFilesAreProbedHearsNothing)
{
    // Run under ThreadSanitizer: the workers' answers race the page's and the tile's destruction.
    QStringList files;
    for (int i = 0; i < 8; ++i)
        files.append(sound(QStringLiteral("tune %1.wav").arg(i)));
    // Each round deletes a page right after it has asked for eight probes, and repeating it gives
    // the race more chances to show.
    for (int round = 0; round < 3; ++round) {
        auto page = std::make_unique<CTNPageAudio>(nullptr);
        for (const QString& path : files)
            page->addAudioItem(path, false);
        page.reset();
    }
    // Lets the answers meant for the deleted pages arrive now, so that the second half starts with
    // no probe under way.
    settleProbes();

    // Reload asked for a tile that is deleted before the probe answers.
    const QString gone = m_folder.filePath(QStringLiteral("gone.mp3"));
    addAndWait({ gone });
    list()->setCurrentRow(1);
    m_dialog.file = files.first();
    QSignalSpy reloaded(m_page.get(), &CTNPageAudio::reloadAsset);
    // Triggering the action directly opens no menu and runs no event loop here, so the probe's
    // answer cannot be heard before the tile is removed below.
    for (QAction* action : m_page->findChildren<QAction*>())
        if (action->text() == QStringLiteral("Reload"))
            action->trigger();
    // Proves that Reload got as far as asking for a file; otherwise the missing signal at the end
    // would say nothing.
    ASSERT_FALSE(m_dialog.askedFilter.isEmpty());
    m_page->removeAudioItem(gone);
    settleProbes();
    EXPECT_TRUE(reloaded.isEmpty());
    // The late answer must not bring the tile back either: only the import tile is left.
    EXPECT_EQ(list()->count(), 1);
}

TEST_F(CTNPageAudioTest, TheMultiSelectionKeepsClicksFromPlayingOrImporting)
{
    const QString first = sound(QStringLiteral("first.wav"));
    const QString second = sound(QStringLiteral("second.wav"));
    addAndWait({ first, second });
    clickAsUser(list()->viewport(), centreOfRow(1));
    ASSERT_TRUE(m_page->isPreviewOpen());
    m_page->on_clearSelected();

    // Control held, as the main edit window reports it: the clicks gather tiles.
    tiles()->setMultiSelectMode(true);
    for (int row : { 1, 2 })
        QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
            list()->viewport()->mapTo(m_page.get(), centreOfRow(row)));
    ASSERT_EQ(tiles()->multiSelectedTiles().size(), 2);
    EXPECT_FALSE(m_page->isPreviewOpen());
    for (CTNBaseItem* tile : tiles()->multiSelectedTiles())
        EXPECT_TRUE(tile->styleSheet().contains(QStringLiteral("#4848D8"))) << tile->itemInfo().fileName.toStdString();
    saveScreenshot(m_page.get(), QStringLiteral("multi-selected"));
    // While Control is held an import asks for no files.
    m_page->on_assetImport();
    // The filter is still empty because the files of this test were added directly, so any dialog
    // would show here.
    EXPECT_TRUE(m_dialog.askedFilter.isEmpty());

    // As on a press outside the browser: the gathered tiles are let go, and a click plays again.
    m_page->on_clearSelected();
    EXPECT_FALSE(tiles()->hasMultiSelection());
    for (CTNBaseItem* tile : { m_page->musicItemAt(1), m_page->musicItemAt(2) })
        EXPECT_TRUE(tile->styleSheet().contains(QStringLiteral("transparent")));
    // The multi-selection mode was not switched off by hand, so clearing the selection has to be
    // enough for a plain click to play.
    clickAsUser(list()->viewport(), centreOfRow(2));
    EXPECT_TRUE(m_page->isPreviewOpen());
}

TEST_F(CTNPageAudioTest, AMultiDeleteLetsTheListForgetItsSelectedTileFirst)
{
    const QString first = sound(QStringLiteral("first.wav"));
    const QString second = sound(QStringLiteral("second.wav"));
    const QString third = sound(QStringLiteral("third.wav"));
    addAndWait({ first, second, third });
    // The first tile is the list's selected one when the multi-selection takes it and another.
    clickAsUser(list()->viewport(), centreOfRow(1));
    // The case depends on this: row 1 is at once the list's selected tile and, after the clicks
    // below, one of the gathered ones.
    ASSERT_EQ(tiles()->selectedItemWidget(), m_page->musicItemAt(1));
    tiles()->setMultiSelectMode(true);
    for (int row : { 1, 2 })
        QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, Qt::ControlModifier,
            list()->viewport()->mapTo(m_page.get(), centreOfRow(row)));
    // Letting the key go keeps the gathered tiles, so the delete below still takes both.
    tiles()->setMultiSelectMode(false);
    QSignalSpy deleted(m_page.get(), &CTNPageAudio::deleteAudioItem);
    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    m_page->deleteSelectedTile();
    ASSERT_EQ(deleted.size(), 2);
    // The list keeps a pointer to its selected tile. It has to drop it before the tile is deleted,
    // or the next clear or click would use a tile that no longer exists.
    EXPECT_EQ(tiles()->selectedItemWidget(), nullptr);
    EXPECT_FALSE(m_page->containsAudio(first));
    EXPECT_TRUE(m_page->containsAudio(third));
    // The list touches no tile that is gone when its selection is cleared and a tile clicked.
    m_page->on_clearSelected();
    // With the first two gone, third.wav has moved up to row 1.
    clickAsUser(list()->viewport(), centreOfRow(1));
    EXPECT_EQ(tiles()->selectedItemWidget(), m_page->musicItemAt(1));
}

} // namespace
