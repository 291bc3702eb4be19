// The audio page over generated files: import through the dialog (each file once, the folder
// remembered), tiles of unreadable and missing files, a click that plays in the preview bar, the
// delete of the tile menu, and the audio list a draft keeps.
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNMusicPreviewPanel.h"
#include "CTNPageAudio.h"
#include "TNAppSettings.h"
#include "TNChosenFiles.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class CTNPageAudioTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        m_look.emplace();
        m_previousDialogs = setFileDialogProvider(&m_dialog);
        m_page = std::make_unique<CTNPageAudio>(nullptr);
        m_page->resize(420, 400);
        m_page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void TearDown() override
    {
        m_page.reset();
        setFileDialogProvider(m_previousDialogs);
        m_look.reset();
        BridgeTest::TearDown();
    }
    QString sound(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(VxWriteTestAudio(path.toStdString(), 48000, 2, 1500));
        return path;
    }
    QString textFile(const QString& name)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no sound here");
        return path;
    }
    QListWidget* list() const { return m_page->getCurrentListWidget(); }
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
    ASSERT_EQ(m_page->records().size(), 2);
    EXPECT_EQ(imported.count(), 2);
    EXPECT_TRUE(m_dialog.askedFilter.contains(QStringLiteral("*.mp3")));
    const STNAssetItemInfo record = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.type, ITEM_AUDIO);
    EXPECT_EQ(record.fileName, QStringLiteral("first.wav"));
    EXPECT_EQ(record.duration % 30, 0);
    EXPECT_GT(record.duration, 1400000);
    EXPECT_EQ(record.durationText, QStringLiteral("00:00:01"));

    QTemporaryDir other;
    const QString elsewhere = other.filePath(QStringLiteral("again.wav"));
    ASSERT_TRUE(VxWriteTestAudio(elsewhere.toStdString(), 48000, 2, 500));
    m_dialog.files = QStringList { second, elsewhere };
    clickAsUser(m_page->importTile());
    EXPECT_EQ(m_page->records().size(), 3);
    EXPECT_EQ(getSettingValue(QStringLiteral("AudioLastPath"), QString()).toString(), other.path());
    saveScreenshot(m_page.get(), QStringLiteral("imported"));
}

TEST_F(CTNPageAudioTest, UnreadableAndMissingFilesGetTilesThatDoNotPlay)
{
    const QString words = textFile(QStringLiteral("words.mp3"));
    m_page->addAudioItem(words, true);
    m_page->addAudioItem(m_folder.filePath(QStringLiteral("gone.mp3")), true);
    ASSERT_EQ(m_page->records().size(), 2);
    const STNAssetItemInfo unreadable = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(unreadable.duration, 0);
    EXPECT_EQ(unreadable.durationText, QStringLiteral("00:00:00"));
    const STNAssetItemInfo missing = m_page->musicItemAt(2)->itemInfo();
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.type, ITEM_IMAGE);

    for (int row : { 1, 2 }) {
        clickAsUser(list()->viewport(), centreOfRow(row));
        EXPECT_FALSE(m_page->isPreviewOpen()) << row;
    }
}

TEST_F(CTNPageAudioTest, AClickedTilePlaysInTheBarUntilTheSelectionIsCleared)
{
    m_page->addAudioItem(sound(QStringLiteral("tune.wav")), true);
    clickAsUser(list()->viewport(), centreOfRow(1));
    ASSERT_TRUE(m_page->isPreviewOpen());
    EXPECT_TRUE(m_page->previewPanel()->isPlaying());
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
    m_page->addAudioItem(tune, true);
    QSignalSpy deleted(m_page.get(), &CTNPageAudio::deleteAudioItem);
    list()->setCurrentRow(1);

    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    m_page->deleteSelectedTile();
    EXPECT_EQ(m_page->records().size(), 1);
    EXPECT_TRUE(deleted.isEmpty());

    answerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    m_page->deleteSelectedTile();
    EXPECT_TRUE(m_page->records().isEmpty());
    EXPECT_EQ(list()->count(), 1);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.first().first().toString(), tune);
}

TEST_F(CTNPageAudioTest, AMissingFileIsRelinkedFromTheTileMenuToASoundFileOnly)
{
    const QString gone = m_folder.filePath(QStringLiteral("gone.mp3"));
    m_page->addAudioItem(gone, true);
    QSignalSpy reloaded(m_page.get(), &CTNPageAudio::reloadAsset);
    QSignalSpy imported(m_page.get(), &CTNPageAudio::importAudioItem);
    // Right clicks through the window, where the menu is asked for as on a desktop.
    const auto chooseReload = [this](const QString& step) {
        bool offered = false;
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            saveScreenshot(screenWith({ m_page.get(), menu }), step);
            for (QAction* action : menu->actions())
                if (action->isVisible() && action->text() == QStringLiteral("Reload")) {
                    offered = true;
                    clickAsUser(menu, menu->actionGeometry(action).center());
                }
        });
        const QPoint at = list()->viewport()->mapTo(m_page.get(), centreOfRow(1));
        QTest::mouseClick(m_page->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QTest::qWait(50);
        EXPECT_TRUE(offered);
    };

    m_dialog.file = textFile(QStringLiteral("not a sound.mp3"));
    chooseReload(QStringLiteral("menu"));
    EXPECT_TRUE(reloaded.isEmpty());
    EXPECT_TRUE(m_page->musicItemAt(1)->itemInfo().missing);

    const QString found = sound(QStringLiteral("found.wav"));
    m_dialog.file = found;
    chooseReload(QStringLiteral("menu again"));
    ASSERT_EQ(reloaded.count(), 1);
    EXPECT_EQ(reloaded.first().at(1).toString(), gone);
    EXPECT_EQ(imported.count(), 1);
    const STNAssetItemInfo record = m_page->musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.type, ITEM_AUDIO);
    EXPECT_EQ(record.filePath, found);
    EXPECT_FALSE(record.missing);
    EXPECT_EQ(record.durationText, QStringLiteral("00:00:01"));
    EXPECT_TRUE(m_page->containsAudio(found));
    EXPECT_FALSE(m_page->containsAudio(gone));
    EXPECT_TRUE(m_dialog.askedFilter.startsWith(QStringLiteral("Media Files (*.acc *.m4a")));
}

TEST_F(CTNPageAudioTest, TheDraftsAudioListBringsBackTheTilesWithTheirNames)
{
    const QString tune = sound(QStringLiteral("tune.wav"));
    SFootageInfo entry;
    entry.path = tune;
    entry.publicPath = QStringLiteral("https://media.example/tune.wav");
    entry.displayName = QStringLiteral("Our tune");
    m_page->addFootageItem(entry);
    const QStringList saved = m_page->audioListJson();
    ASSERT_EQ(saved.size(), 1);

    CTNPageAudio reopened(nullptr);
    QSignalSpy imported(&reopened, &CTNPageAudio::importAudioItem);
    reopened.addDraftFootages(saved);
    reopened.addDraftFootages(saved);
    ASSERT_EQ(reopened.records().size(), 1);
    EXPECT_EQ(imported.count(), 1);
    const STNAssetItemInfo record = reopened.musicItemAt(1)->itemInfo();
    EXPECT_EQ(record.publicPath, entry.publicPath);
    EXPECT_EQ(record.displayName, entry.displayName);
    EXPECT_EQ(record.fileName, QStringLiteral("tune.wav"));
    EXPECT_EQ(reopened.audioListJson(), saved);
    EXPECT_TRUE(CTNPageAudio(nullptr).audioListJson().isEmpty());
}

TEST_F(CTNPageAudioTest, MirroredRemovalsAndRefreshesKeepOneTilePerFile)
{
    const QString tune = sound(QStringLiteral("tune.wav"));
    m_page->addAudioItem(tune, true);
    m_page->addAudioItem(sound(QStringLiteral("other.wav")), true);
    m_page->refreshAudioItem(tune);
    ASSERT_EQ(m_page->records().size(), 2);
    EXPECT_EQ(m_page->musicItemAt(2)->itemInfo().filePath, tune);
    m_page->removeAudioItem(tune);
    EXPECT_FALSE(m_page->containsAudio(tune));
    EXPECT_EQ(list()->count(), 2);
    m_page->removeAudioItem(QString());
    m_page->removeAudioItem(tune);
    EXPECT_EQ(list()->count(), 2);
}

} // namespace
