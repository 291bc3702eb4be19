// The browser beside the timeline panel on a display of its own, driven as a user drives them:
// generated clips imported through the import dialog become tiles, the sound plays from the audio
// tab, and the video tile dragged onto the main row (the window system's drag, with the pointer
// moved by xdotool) becomes a clip whose tile then carries the use mark. The other tabs' own
// tiles go the same way: the adjustment and the default caption dragged onto the track list, a
// built-in transition clicked in between two clips; an effect tile of the material server, clicked
// to download and dragged onto the track list, puts its package's effect over the timeline; and a
// material list whose server cannot be reached says so while the local tabs go on working.
#include "CTNBrowserPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelCover.h"
#include "CTNListWidget.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNMusicPreviewPanel.h"
#include "CTNPageAdjust.h"
#include "CTNPageAsset.h"
#include "CTNPageAudio.h"
#include "CTNPageCaption.h"
#include "CTNPageEffect.h"
#include "CTNReminderWidget.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNApplicationLook.h"
#include "TNChosenFiles.h"
#include "TNNetworkTestSupport.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr std::int32_t kEnginePlayback = 3;

class BrowserRoadTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NE(bridge(), nullptr);
        m_font = QApplication::font();
        m_styleSheet = qApp->styleSheet();
        setApplicationFont();
        loadApplicationStyleSheet();
        m_previousDialogs = setFileDialogProvider(&m_dialog);

        m_window = std::make_unique<QWidget>();
        m_window->resize(1100, 860);
        auto* column = new QVBoxLayout(m_window.get());
        column->setContentsMargins(0, 0, 0, 0);
        m_browser = new CTNBrowserPanel(m_window.get());
        m_browser->setMinimumHeight(520);
        m_timelinePanel = new CTNTimeLineWidget(m_window.get(), nullptr);
        column->addWidget(m_browser);
        column->addWidget(m_timelinePanel);
        // The window owns the panel and its list; the fixture only borrows the list.
        list.reset(m_timelinePanel->trackListWidget());
        m_browser->setTimelineWidget(m_timelinePanel);
        QObject::connect(m_timelinePanel, &CTNTimeLineWidget::signalAssetRefCountChanged, m_browser,
            &CTNBrowserPanel::on_AssetRefCountChanged);
        QObject::connect(CTNTimelineWidgetManager::getInstance(), &CTNTimelineWidgetManager::signalClipClicked,
            m_browser, &CTNBrowserPanel::on_ClipClickedbyTimeline);

        createEmptyTimeline();
        list->loadTimeline(timeline.data());
        m_timelinePanel->setTimeline(timeline.data());
        m_timelinePanel->setScrollLengthFromDuration(6000000);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // The zoom fits the rows' shown width, which a panel has only once it is laid out.
        m_timelinePanel->resetZoom();
    }
    void TearDown() override
    {
        list.release();
        m_window.reset();
        setFileDialogProvider(m_previousDialogs);
        qApp->setStyleSheet(m_styleSheet);
        QApplication::setFont(m_font);
        TimelineEditorTest::TearDown();
    }
    // Presses at `from`, moves to `to` in steps and releases there, as xdotool moves the pointer of
    // the display; the pointer moves while this program runs the drag.
    static void dragOnDisplay(QPoint from, QPoint to)
    {
        QStringList steps { "mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1" };
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = from + (to - from) * step / 8;
            steps << "sleep"
                  << "0.1"
                  << "mousemove" << QString::number(at.x()) << QString::number(at.y());
        }
        steps << "sleep"
              << "0.3"
              << "mouseup"
              << "1";
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), steps);
        ASSERT_TRUE(xdotool.waitForStarted());
        // The drag runs its own loop inside the wait for the pointer's steps.
        QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, 15000);
        QTest::qWait(100);
    }
    // Drags the tile onto the main row of the track list, at x of the row.
    void dragToMainRow(QWidget* tile, int x)
    {
        CTNTrackWidget* main = list->mainTrackWidget();
        const QPoint from = tile->mapToGlobal(tile->rect().center());
        const QPoint to = main->mapToGlobal(QPoint(x, main->height() / 2));
        // Never longer than this, whatever the display does.
        QTimer::singleShot(20000, [] { QDrag::cancel(); });
        ASSERT_NO_FATAL_FAILURE(dragOnDisplay(from, to));
    }
    template <class TPage> TPage* openTab(const char* label)
    {
        clickAsUser(m_browser->tabButton(QString::fromLatin1(label)));
        QTest::qWait(50);
        // The page the stack shows (the panel offers no adjust page as its shown page).
        return qobject_cast<TPage*>(
            m_browser->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget());
    }
    CTNIconItem* mediaTile(const QString& path) const
    {
        auto* grid = static_cast<CTNListWidget*>(m_browser->assetPage()->getCurrentListWidget());
        for (int row = 1; row < grid->count(); ++row)
            if (CTNIconItem* tile = grid->iconItemAt(row); tile && tile->itemInfo().filePath == path)
                return tile;
        return nullptr;
    }

    std::unique_ptr<QWidget> m_window;
    CTNBrowserPanel* m_browser = nullptr;
    CTNTimeLineWidget* m_timelinePanel = nullptr;
    CTNChosenFiles m_dialog;
    ITNFileDialogProvider* m_previousDialogs = nullptr;
    QFont m_font;
    QString m_styleSheet;
};

TEST_F(BrowserRoadTest, ImportedClipsBecomeTilesThatPlayAndThatTheTimelineTakesAndMarks)
{
    const QString clip = generatedVideo(QStringLiteral("holiday.mp4"), 640, 360, true);
    const QString song = soundPath();
    m_dialog.files = QStringList { clip, song };
    clickAsUser(m_browser->assetPage()->importTile());
    QTRY_VERIFY_WITH_TIMEOUT(!m_browser->assetPage()->hasPendingProbes(), 30000);
    ASSERT_NE(mediaTile(clip), nullptr);
    ASSERT_NE(mediaTile(song), nullptr);
    EXPECT_EQ(mediaTile(clip)->itemInfo().type, ITEM_VIDEO);
    // The sound file is on the audio page too.
    ASSERT_TRUE(m_browser->audioPage()->containsAudio(song));
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("imported"));

    clickAsUser(m_browser->tabButton(QStringLiteral("Audio")));
    QListWidget* sounds = m_browser->audioPage()->getCurrentListWidget();
    clickAsUser(sounds->viewport(), sounds->visualItemRect(sounds->item(1)).center());
    CTNMusicPreviewPanel* preview = m_browser->musicPreviewPanel();
    ASSERT_TRUE(preview->isPlaying());
    EXPECT_EQ(bridge()->getStreamingEngineState(), kEnginePlayback);
    QTRY_VERIFY_WITH_TIMEOUT(bridge()->getTimelineCurrentPos(preview->previewTimeline().data()) > 0, 5000);
    saveScreenshot(m_window.get(), QStringLiteral("playing"));
    // Nothing of the page lies over its strip: a menu that lost its popup flag would.
    for (QPushButton* button : m_browser->audioPage()->getNavigationWidget()->findChildren<QPushButton*>())
        EXPECT_EQ(m_window->childAt(button->mapTo(m_window.get(), button->rect().center())), button)
            << qPrintable(button->text());

    clickAsUser(m_browser->tabButton(QStringLiteral("Asset")));
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_NE(bridge()->getStreamingEngineState(), kEnginePlayback);

    CTNIconItem* tile = mediaTile(clip);
    EXPECT_EQ(tile->addedCount(), 0);
    CTNTrackWidget* main = list->mainTrackWidget();
    const QPoint from = tile->mapToGlobal(tile->rect().center());
    const QPoint to = main->mapToGlobal(QPoint(40, main->height() / 2));
    // Never longer than this, whatever the display does.
    QTimer::singleShot(20000, [] { QDrag::cancel(); });
    ASSERT_NO_FATAL_FAILURE(dragOnDisplay(from, to));
    ASSERT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 1);
    EXPECT_EQ(timeline->getVideoTrackByIndex(1)->getClipByIndex(0)->getFilePath(), clip);
    EXPECT_EQ(mediaTile(clip)->addedCount(), 1);
    EXPECT_EQ(mediaTile(song)->addedCount(), 0);
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("dropped"));
}

TEST_F(BrowserRoadTest, TheOtherTabsTilesReachTheTimelineWhileTheMaterialServerIsAway)
{
    // Nothing listens on port 1 of this machine.
    setSettingValue(QStringLiteral("Network/MaterialServer"), QStringLiteral("https://127.0.0.1:1/"));
    setSettingValue(QStringLiteral("Network/MallServer"), QStringLiteral("https://127.0.0.1:1/"));
    const QString first = generatedVideo(QStringLiteral("first.mp4"), 640, 360, false);
    const QString second = generatedVideo(QStringLiteral("second.mp4"), 640, 360, false);
    m_dialog.files = QStringList { first, second };
    clickAsUser(m_browser->assetPage()->importTile());
    QTRY_VERIFY_WITH_TIMEOUT(!m_browser->assetPage()->hasPendingProbes(), 30000);
    ASSERT_NO_FATAL_FAILURE(dragToMainRow(mediaTile(first), 40));
    ASSERT_NO_FATAL_FAILURE(dragToMainRow(mediaTile(second), list->mainTrackWidget()->width() - 20));
    CTNVideoTrack* mainRow = timeline->getVideoTrackByIndex(1);
    ASSERT_EQ(mainRow->getClipCount(), 2);

    // The filter tab's list cannot reach its server: a toast over it, no tiles.
    auto* filters = openTab<CTNBasePagePanel>("Filter");
    ASSERT_NE(filters, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(filters->findChild<CTNReminderWidget*>() != nullptr, 30000);
    EXPECT_EQ(filters->getCurrentListWidget()->count(), 0);
    saveScreenshot(m_window.get(), QStringLiteral("server away"));

    auto* transitions = openTab<CTNBasePagePanel>("Transition");
    ASSERT_NE(transitions, nullptr);
    QListWidget* builtIn = transitions->getCurrentListWidget();
    ASSERT_NE(builtIn, nullptr);
    ASSERT_EQ(builtIn->count(), 12);
    clickAsUser(builtIn->viewport(), builtIn->visualItemRect(builtIn->item(0)).center());
    QTRY_VERIFY_WITH_TIMEOUT(mainRow->getTransitionBySourceClipIndex(0) != nullptr, 5000);

    auto* adjust = openTab<CTNPageAdjust>("Adjust");
    ASSERT_NE(adjust, nullptr);
    ASSERT_NO_FATAL_FAILURE(dragToMainRow(adjust->adjustTile(), 60));
    EXPECT_NE(timeline->getFirstTimelineVideoFx(), nullptr);

    auto* caption = openTab<CTNPageCaption>("Caption");
    ASSERT_NE(caption, nullptr);
    // The default caption's tile shows its picture, and its add button wherever the display's
    // pointer rests on it.
    CTNIconItem* captionTile = caption->defaultCaptionTile();
    auto* captionCover = captionTile->findChild<CTNLabelCover*>();
    ASSERT_NE(captionCover, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !captionCover->coverSize().isEmpty(); }, 10000));
    auto* captionAdd = captionTile->findChild<CTNIconToolBtn*>();
    ASSERT_NE(captionAdd, nullptr);
    const QRect onCover(captionCover->mapToGlobal(QPoint(0, 0)), captionCover->size());
    for (const QPoint& at :
        { onCover.center(), onCover.topLeft() + QPoint(5, 5), onCover.bottomLeft() + QPoint(5, -5) }) {
        moveMouseAsUser(m_window.get(), QPoint(5, 5));
        moveMouseAsUser(m_window.get(), m_window->mapFromGlobal(at));
        EXPECT_TRUE(QTest::qWaitFor([&] { return captionAdd->isVisible(); }, 2000)) << at.x() << "," << at.y();
    }
    saveScreenshot(caption, QStringLiteral("default caption under the pointer"));
    ASSERT_NO_FATAL_FAILURE(dragToMainRow(captionTile, 60));
    ASSERT_NE(timeline->getFirstCaption(), nullptr);
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("adjustment and caption"));

    // The local tabs went on working all along.
    openTab<CTNPageAsset>("Asset");
    EXPECT_EQ(mediaTile(first)->addedCount(), 1);
    setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
    setSettingValue(QStringLiteral("Network/MallServer"), QString());
}

// The server's one effect material is the red square package: its tile, clicked, downloads and
// previews it; dragged above the main row, it becomes a timeline effect of that package on a row
// of its own, and the timeline's frames show the square.
TEST_F(BrowserRoadTest, AnEffectTileOfTheServerDraggedOntoTheTimelineShowsItsPackage)
{
    CTNLoopbackHttpsServer server;
    trustTestAuthority(server);
    setSettingValue(QStringLiteral("Network/MaterialServer"), server.baseUrl());
    setSettingValue(QStringLiteral("Network/MallServer"), server.baseUrl());
    QFile package(writeRedSquareEffect(folder.path()));
    ASSERT_TRUE(package.open(QIODevice::ReadOnly));
    const QString id = QLatin1String(kRedSquareEffectId);
    const QString packagePath = QStringLiteral("/p/%1.videofx").arg(id);
    server.answer(packagePath, STNScriptedReply::withBody(package.readAll(), "application/octet-stream"));
    server.answer(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        STNScriptedReply::withBody(QStringLiteral(R"({"code":0,"data":{"total":1,"elements":[{"uuid":"%1",)"
                                                  R"("displayName":"Red Square","displayNameZhCn":"Red Square",)"
                                                  R"("version":1,"packageUrl":"%2"}]}})")
                                       .arg(id, server.url(packagePath.mid(1)))
                                       .toUtf8()));
    const QString clip = generatedVideo(QStringLiteral("clip.mp4"), 640, 360, false);
    m_dialog.files = QStringList { clip };
    clickAsUser(m_browser->assetPage()->importTile());
    QTRY_VERIFY_WITH_TIMEOUT(!m_browser->assetPage()->hasPendingProbes(), 30000);
    ASSERT_NO_FATAL_FAILURE(dragToMainRow(mediaTile(clip), 40));
    ASSERT_EQ(timeline->getVideoTrackByIndex(1)->getClipCount(), 1);

    auto* effects = openTab<CTNPageEffect>("Effect");
    QTRY_VERIFY_WITH_TIMEOUT(
        (effects = qobject_cast<CTNPageEffect*>(
             m_browser->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))->currentWidget())),
        5000);
    auto* grid = static_cast<CTNListWidget*>(effects->getCurrentListWidget());
    QTRY_VERIFY_WITH_TIMEOUT(grid->count() == 1 && grid->iconItemAt(0), 20000);
    CTNIconItem* tile = grid->iconItemAt(0);
    EXPECT_EQ(tile->itemType(), ITEM_EFFECT);
    clickAsUser(tile);
    QTRY_VERIFY_WITH_TIMEOUT(tile->isUsable(), 20000);
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("effect tile"));

    CTNTrackWidget* main = list->mainTrackWidget();
    const QPoint from = tile->mapToGlobal(tile->rect().center());
    const QPoint to = main->mapToGlobal(QPoint(60, -6));
    QTimer::singleShot(20000, [] { QDrag::cancel(); });
    ASSERT_NO_FATAL_FAILURE(dragOnDisplay(from, to));
    bridge()->stop(0);
    const auto placed = [&]() -> CTNTimelineFilter* {
        QList<CTNTimelineFilter*> fxs;
        timeline->getAllTimelineVideoFx(fxs);
        for (CTNTimelineFilter* fx : qAsConst(fxs))
            if (!fx->isPreview())
                return fx;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(placed() != nullptr, 5000);
    const CTNTimelineFilter* fx = placed();
    EXPECT_EQ(fx->getFxType(), 1);
    EXPECT_EQ(fx->getFxNameOrPackageId(), id);
    timeline->setPreviewMode(false);
    const QImage frame = grabTimelinePatiently(*bridge(), timeline.data(), fx->getInPoint() + 100000);
    ASSERT_FALSE(frame.isNull());
    saveScreenshot(frame, QStringLiteral("effect frame"));
    const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
    EXPECT_TRUE(centre.red() > 230 && centre.green() < 25 && centre.blue() < 25) << qPrintable(centre.name());
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("effect on the timeline"));
    setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
    setSettingValue(QStringLiteral("Network/MallServer"), QString());
    forgetTestAuthority();
}

} // namespace
