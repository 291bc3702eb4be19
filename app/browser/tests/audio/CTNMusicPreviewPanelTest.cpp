// The music preview over a generated sound in the engine (into the silent device): loading plays,
// the same record toggles, the end notice rewinds, closing stops and resets, long files keep their
// whole length on the slider; and the music tile's names keep their extension when shortened.
#include "BridgeTesting.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNListWidgetItemMusic.h"
#include "CTNMusicPreviewPanel.h"
#include "CTNPrograssSlider.h"
#include "CTNTimeline.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lets the tests ask the engine itself, beside the panel's own isPlaying.
constexpr std::int32_t kEnginePlayback = 3;

// Each test gets a fresh panel and a record of a real 1.5 second file. The engine's notices are
// mostly given by calling showPosition, showPaused or showEnded directly, so the tests need not
// wait for the sound to run.
class CTNMusicPreviewPanelTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        m_look.emplace();
        m_song.filePath = m_folder.filePath(QStringLiteral("a song with a long name.wav"));
        ASSERT_TRUE(VxWriteTestAudio(m_song.filePath.toStdString(), 48000, 2, 1500));
        m_song.fileName = QStringLiteral("a song with a long name.wav");
        m_song.type = ITEM_AUDIO;
        // Microseconds: the 1500 milliseconds written above. The panel takes the length from this
        // record, so the two must agree.
        m_song.duration = 1500000;
        m_panel = std::make_unique<CTNMusicPreviewPanel>();
        m_panel->resize(400, 60);
        m_panel->show();
    }
    void TearDown() override
    {
        // The panel goes first, while the engine that plays its timeline is still up.
        m_panel.reset();
        m_look.reset();
        BridgeTest::TearDown();
    }
    QString text(const char* name) const { return m_panel->findChild<QLabel*>(QLatin1String(name))->text(); }
    // Takes the first icon button that is not the close button, so another button added to the bar
    // could be found in its place.
    CTNIconPushBtn* playButton() const
    {
        for (CTNIconPushBtn* button : m_panel->findChildren<CTNIconPushBtn*>())
            if (button->objectName() != QLatin1String("btn_preview_close"))
                return button;
        return nullptr;
    }
    bool enginePlays() const { return bridge()->getStreamingEngineState() == kEnginePlayback; }

    QTemporaryDir m_folder;
    std::optional<TNProgramLook> m_look;
    STNAssetItemInfo m_song;
    std::unique_ptr<CTNMusicPreviewPanel> m_panel;
};

TEST_F(CTNMusicPreviewPanelTest, ARecordPlaysAndTheSameRecordAgainPausesIt)
{
    m_panel->previewAsset(m_song);
    ASSERT_TRUE(m_panel->previewTimeline());
    EXPECT_EQ(m_panel->previewTimeline(), bridge()->getMusicPreviewTimeline());
    EXPECT_TRUE(m_panel->isPlaying());
    EXPECT_TRUE(enginePlays());
    // Times are cut to whole seconds, not rounded: 1500000 microseconds show as 00:00:01 and
    // 700000 as 00:00:00. The slider counts milliseconds, so the same 700000 gives 700.
    EXPECT_EQ(text("label_10px_D4D4D4"), QStringLiteral("00:00:01"));
    m_panel->showPosition(700000);
    EXPECT_EQ(text("label_10px_4848D8"), QStringLiteral("00:00:00"));
    EXPECT_EQ(m_panel->findChild<CTNPrograssSlider*>()->value(), 700);
    saveScreenshot(m_panel.get(), QStringLiteral("playing"));

    m_panel->previewAsset(m_song);
    EXPECT_FALSE(m_panel->isPlaying());
    EXPECT_FALSE(enginePlays());
    // The button of the bar toggles too, as the user clicks it.
    clickAsUser(playButton());
    EXPECT_TRUE(m_panel->isPlaying());
}

TEST_F(CTNMusicPreviewPanelTest, AfterTheEndThePlayButtonStartsFromTheBeginning)
{
    m_panel->previewAsset(m_song);
    m_panel->showPosition(1400000);
    m_panel->showEnded();
    EXPECT_FALSE(m_panel->isPlaying());
    EXPECT_EQ(text("label_10px_4848D8"), QStringLiteral("00:00:01"));
    // The end notice moves the slider from 1400 to the full 1500, not back to zero; the rewind
    // happens on the next play.
    EXPECT_EQ(m_panel->findChild<CTNPrograssSlider*>()->value(), 1500);
    clickAsUser(playButton());
    ASSERT_TRUE(m_panel->isPlaying());
    EXPECT_TRUE(enginePlays());
    // A play resumed at the end would stand near 1500000. The limit of 1000000 leaves the engine
    // time to run on from zero before it is asked.
    EXPECT_LT(bridge()->getTimelineCurrentPos(m_panel->previewTimeline().data()), 1000000);
}

TEST_F(CTNMusicPreviewPanelTest, ClosingWhilePlayingStopsTheEngineAndResetsTheBar)
{
    QSignalSpy cancelled(m_panel.get(), &CTNMusicPreviewPanel::cancelItemSelected);
    m_panel->previewAsset(m_song);
    m_panel->showPosition(500000);
    clickAsUser(m_panel->findChild<CTNIconPushBtn*>(QStringLiteral("btn_preview_close")));
    EXPECT_FALSE(enginePlays());
    EXPECT_FALSE(m_panel->isPlaying());
    EXPECT_TRUE(m_panel->isHidden());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(text("label_10px_4848D8"), QStringLiteral("00:00:00"));
    EXPECT_EQ(text("label_10px_D4D4D4"), QStringLiteral("00:00:00"));
    EXPECT_TRUE(m_panel->currentPath().isEmpty());
    // Closed already: nothing more.
    m_panel->on_btn_preview_close_clicked();
    EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(CTNMusicPreviewPanelTest, TheSliderCoversAFileLongerThanAnIntOfMicroseconds)
{
    STNAssetItemInfo longSong = m_song;
    // Just above 2147483647, the largest 32-bit int, while its 2148000 milliseconds fit easily.
    // Only the record claims this length; the file is still the short one. The position below is
    // 2147.999 seconds, which is 35 minutes and 47 whole seconds.
    longSong.duration = 2148000000;
    m_panel->previewAsset(longSong);
    auto* slider = m_panel->findChild<CTNPrograssSlider*>();
    EXPECT_EQ(slider->maximum(), 2148000);
    m_panel->showPosition(2147999000);
    EXPECT_EQ(slider->value(), 2147999);
    EXPECT_EQ(text("label_10px_4848D8"), QStringLiteral("00:35:47"));
}

TEST_F(CTNMusicPreviewPanelTest, AStopNoticeShowsPausedAndAPositionNoticeShowsPlayingAgain)
{
    m_panel->previewAsset(m_song);
    m_panel->showPaused();
    EXPECT_FALSE(m_panel->isPlaying());
    // A position notice counts as proof of playing, so it alone turns the state back without
    // another previewAsset.
    m_panel->showPosition(100000);
    EXPECT_TRUE(m_panel->isPlaying());
}

TEST(CTNListWidgetItemMusicTest, AShortenedNameKeepsTheLastLetterOfItsBaseAndItsExtension)
{
    STNAssetItemInfo song;
    song.type = ITEM_AUDIO;
    song.fileName = QStringLiteral("abcdefghijklmnopqrstuvwxyz.mp3");
    song.filePath = QStringLiteral("/music/") + song.fileName;
    song.durationText = QStringLiteral("00:01:05");
    QListWidget list;
    auto* item = new QListWidgetItem(&list);
    // The tile is declared after the list that owns its item, so it is destroyed while the item
    // still exists.
    CTNListWidgetItemMusic tile(item, song, nullptr);
    tile.resize(180, 80);
    const QLabel* name = tile.findChild<QLabel*>(QStringLiteral("label_12px"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->text().endsWith(QStringLiteral("z.mp3"))) << name->text().toStdString();
    EXPECT_LT(name->text().size(), song.fileName.size());
    EXPECT_EQ(name->toolTip(), song.fileName);

    // The item's selection follows the first argument. The two calls pass opposite flags, and
    // together they emit itemSelected once.
    QSignalSpy selected(&tile, &CTNListWidgetItemMusic::itemSelected);
    tile.setSelected(true, false);
    EXPECT_TRUE(item->isSelected());
    tile.setSelected(false, true);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(selected.count(), 1);
}

} // namespace
