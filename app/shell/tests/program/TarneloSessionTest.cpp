// A user's session with the program started through its entry function, on a display of its own,
// a home of its own and servers that do not answer: Start, the editor's four panels, keys after a
// button click, home again with the draft saved; the hover line after drops the user moved on
// from; the monitor full screen and back; and the end of the program while a material server's
// covers are still to come.
#include "CTNBrowserPanel.h"
#include "CTNCommandManager.h"
#include "CTNEditPanel.h"
#include "CTNGlobalApp.h"
#include "CTNHttpThreadManager.h"
#include "CTNIconPushBtn.h"
#include "CTNIconToolBtn.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNMainEditWindow.h"
#include "CTNPageTemplate.h"
#include "CTNPlayerPanel.h"
#include "CTNReminderWidget.h"
#include "CTNStartWindow.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplateListWidget.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimelinePreviewLine.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CVxLiveWindowWidget.h"
#include "TNAppSettings.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNHeapArenas.h"
#include "TNNetworkTestSupport.h"
#include "TNPictureDifference.h"
#include "TNPointerArrival.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNShownToasts.h"
#include "TNTimeTexts.h"
#include "TNUserInput.h"
#include "VxPlatformHeap.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

void openEditorAndGoHome()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    CTNStartWindow* start = topLevel<CTNStartWindow>();
    EXPECT_FALSE(start->isVisible());
    for (QWidget* panel : std::initializer_list<QWidget*> {
             editor->browserPanel(), editor->playerPanel(), editor->editPanel(), editor->timelineWidget() }) {
        ASSERT_TRUE(panel);
        EXPECT_TRUE(panel->isVisible());
    }
    // The servers do not answer: the editor says so once and works on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->findChild<CTNReminderWidget*>() != nullptr; }, 10000));
    EXPECT_FALSE(saveScreenshot(editor.data(), QStringLiteral("editor")).isEmpty());

    // Keys reach the window, not the button the user clicked last.
    auto* application = static_cast<CTNGlobalApp*>(QCoreApplication::instance());
    int keysHeard = 0;
    const QMetaObject::Connection hook = QObject::connect(application, &CTNGlobalApp::globalMousePressed, editor,
        [&](QEvent* event) { keysHeard += event->type() == QEvent::KeyPress; });
    clickAsUser(editor->playerPanel()->playButton());
    typeKeyAsUser(editor.data(), Qt::Key_Space);
    typeKeyAsUser(editor.data(), Qt::Key_Right);
    QObject::disconnect(hook);
    EXPECT_EQ(keysHeard, 2);
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(QApplication::focusWidget()));

    // The frameless frame moves by its title on the display as it does offscreen.
    editor->showNormal();
    editor->setGeometry(60, 50, 1000, 760);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isMaximized() && editor->pos() == QPoint(60, 50); }, 5000));
    dragAsUser(editor->titleWidget(), QPoint(500, 20), QPoint(70, 40));
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->pos() == QPoint(130, 90); }, 5000))
        << editor->pos().x() << "," << editor->pos().y();

    // Something done in the project, then home: the draft is saved and listed, and its tile opens
    // it again, into the editor's views.
    clickAsUser(editor->timelineWidget());
    EXPECT_TRUE(editor->userActed());
    editor = reopenTheDraftFromHome(editor, QStringLiteral("home"));
    ASSERT_TRUE(editor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->timelineWidget()->currentTimeline(); }, 20000))
        << "the views take the draft";
    auto* drafts = start->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    ASSERT_TRUE(drafts && drafts->count() == 1);
    const QString draftName = drafts->item(0)->data(Qt::UserRole).toString();
    EXPECT_EQ(editor->projectNameLabel()->text(), draftName);
    EXPECT_FALSE(saveScreenshot(editor, QStringLiteral("draft_reopened")).isEmpty());
    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000));
}

TEST(TarneloSessionTest, StartOpensTheEditorThatGoesHomeWithTheDraftSaved)
{
    EXPECT_EQ(runProgramSession(openEditorAndGoHome), 0);
}

// A tile dropped past the main row's last clip while the user already moves on to the monitor:
// the pointer goes there while the drop is still handled (as when the first clip shapes the
// timeline), after the drag let go of it, so the window system reports the pointer over the row
// it has left. The hover line never shows while the pointer is off the rows and the ruler, and
// the monitor stays at the needle; over the rows again, the line shows. Onto the empty row and
// onto the row with that clip.
void dropWhileTheUserMovesOn()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const QString clip = QDir(folder).filePath(QStringLiteral("bars.mp4"));
    ASSERT_TRUE(
        runFfmpeg({ "-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=4", "-pix_fmt", "yuv420p", clip }));
    ASSERT_TRUE(importAsUser(editor, folder, { QStringLiteral("bars.mp4") }, QStringLiteral("hover-import")));

    CTNTimeLineWidget* timeline = editor->timelineWidget();
    CTNTrackListWidget* rows = timeline->trackListWidget();
    QWidget* ruler = timeline->findChild<QWidget*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    const auto overRowsOrRuler = [&](QPoint global) {
        return rows->rect().contains(rows->mapFromGlobal(global))
            || ruler->rect().contains(ruler->mapFromGlobal(global));
    };
    // Wherever the display's pointer is while the line shows.
    QList<QPoint> shownOffTheRows;
    QObject::connect(timeline, &CTNTimeLineWidget::previewLineVisibleChanged, editor, [&](bool visible) {
        if (visible && !overRowsOrRuler(QCursor::pos()))
            shownOffTheRows << QCursor::pos();
    });
    const QPoint onPlayer = editor->playerPanel()->mapToGlobal(QPoint(20, 10));
    bool moveOnDuringTheDrop = false;
    QObject::connect(CTNCommandManager::instance(), &CTNCommandManager::signal_saveCurrentOperation, editor, [&] {
        if (!std::exchange(moveOnDuringTheDrop, false))
            return;
        // A round trip: the display has let the pointer go from the drag before it moves.
        QCursor::pos();
        EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                      { "mousemove", "--sync", QString::number(onPlayer.x()), QString::number(onPlayer.y()) }),
            0);
    });

    for (const int clips : { 1, 2 }) {
        SCOPED_TRACE(clips);
        CPointerArrival arrival(onPlayer);
        moveOnDuringTheDrop = true;
        ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
        ASSERT_EQ(rows->mainTrackWidget()->getClipCount(), clips);
        EXPECT_FALSE(moveOnDuringTheDrop) << "the pointer moved on while the drop was handled";
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrival.arrived(); }, 10000)) << "the move reached no window";
        EXPECT_TRUE(shownOffTheRows.isEmpty()) << "the hover line showed with the pointer at "
                                               << shownOffTheRows.value(0).x() << "," << shownOffTheRows.value(0).y();
        shownOffTheRows.clear();
        EXPECT_FALSE(timeline->previewLine()->isVisible());
        EXPECT_EQ(editor->playerPanel()->currentTime(), timeline->needleTime())
            << "the monitor shows the needle's frame";
        saveScreenshot(editor.data(), QStringLiteral("moved-on-after-drop-%1").arg(clips));

        // Over the last clip the line shows; off the rows again it goes.
        CTNTrackWidget* mainRow = rows->mainTrackWidget();
        const QRect last = CTNTrackWidget::clipRect(mainRow->getClipDataByIndex(clips - 1));
        ASSERT_TRUE(movePointerOnDisplay(mainRow->mapToGlobal(QPoint(last.center().x(), mainRow->height() / 2))));
        EXPECT_TRUE(QTest::qWaitFor([&] { return timeline->previewLine()->isVisible(); }, 5000));
        ASSERT_TRUE(restPointerOnPlayer(editor));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !timeline->previewLine()->isVisible(); }, 5000));
    }
}

TEST(TarneloSessionTest, TheHoverLineShowsOnlyWhileThePointerIsOverTheRowsAfterADrop)
{
    EXPECT_EQ(runProgramSession(dropWhileTheUserMovesOn), 0);
}

constexpr int kCounterRate = 25;
// Where no picture lies, the monitor shows its background.
const QColor kMonitorBackground(27, 27, 29);

// Ten seconds of the test pattern: its counter and its band move from frame to frame.
QString writeCounterClip()
{
    const QString clip = QDir(userClipsFolder()).filePath(QStringLiteral("counter.mp4"));
    const bool written = runFfmpeg({ "-f", "lavfi", "-i",
        QStringLiteral("testsrc=size=640x360:rate=%1:duration=10").arg(kCounterRate), "-pix_fmt", "yuv420p", clip });
    return written ? clip : QString();
}

// The clip's frame shown at the time (microseconds), as ffmpeg decodes it, fitted into a picture
// of that size on the monitor's background.
QImage clipFrameFitted(const QString& clip, std::int64_t time, QSize size)
{
    const QString file = QDir::home().filePath(QStringLiteral("expected.png"));
    const std::int64_t index = time * kCounterRate / 1000000;
    if (!runFfmpeg({ "-i", clip, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(index), "-frames:v", "1", file }))
        return {};
    const QImage frame = QImage(file).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(kMonitorBackground);
    QPainter(&fitted).drawImage((size.width() - frame.width()) / 2, (size.height() - frame.height()) / 2, frame);
    return fitted;
}

// The full-screen copy as the screen shows it, and its picture.
QImage fullScreenShown(CTNPlayerPanel* copy)
{
    return copy->screen()->grabWindow(copy->winId()).toImage();
}
QImage fullScreenPicture(CTNPlayerPanel* copy)
{
    const QWidget* live = copy->liveWindow();
    return fullScreenShown(copy).copy(QRect(live->mapTo(copy, QPoint(0, 0)), live->size()));
}

// Whether a third of the picture has the clip's bright colours, neither black nor the monitor's
// background: the clip fills the 16:9 canvas, which fills the monitor's width.
bool showsTheClip(const QImage& shown)
{
    if (shown.isNull())
        return false;
    int bright = 0;
    int all = 0;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2, ++all) {
            const QColor pixel = shown.pixelColor(x, y);
            bright += std::max({ pixel.red(), pixel.green(), pixel.blue() }) > 128;
        }
    return bright * 3 > all;
}

// The monitor full screen and back, paused by Escape and playing by the copy's normal-size button:
// the copy fills the screen with the picture, its bar at the bottom centre; back, the monitor shows
// the frame at the needle again and plays on, and a click on the ruler shows the frame there. A
// seek with the copy's slider takes its counter and, back, the needle along.
void monitorFullScreenAndBack()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString clip = writeCounterClip();
    ASSERT_FALSE(clip.isEmpty());
    ASSERT_TRUE(importAsUser(
        editor, QFileInfo(clip).path(), { QFileInfo(clip).fileName() }, QStringLiteral("fullscreen-import")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clip));
    CTNPlayerPanel* monitor = editor->playerPanel();
    CTNTimeLineWidget* timeline = editor->timelineWidget();
    QWidget* ruler = timeline->findChild<QWidget*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    // The pointer then rests on the player: over the timeline the monitor shows the hovered time.
    const auto clickRulerAt = [&](std::int64_t ms) {
        const QWidget* row = timeline->trackListWidget()->mainTrackWidget();
        const QPoint onRow(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), 0);
        clickAsUser(ruler, QPoint(ruler->mapFromGlobal(row->mapToGlobal(onRow)).x(), ruler->height() / 2));
        ASSERT_TRUE(restPointerOnPlayer(editor));
    };
    QImage shown;
    // The frame at the monitor's time, within what scaling and the selected clip's frame change.
    const auto showsTheFrameAtItsTime = [&](CTNPlayerPanel* panel, const std::function<QImage()>& picture) {
        const QImage expected = clipFrameFitted(clip, panel->currentTime(), panel->liveWindow()->size());
        const bool alike = QTest::qWaitFor(
            [&] {
                shown = picture();
                return meanChannelDifference(shown, expected) < 8;
            },
            5000);
        EXPECT_TRUE(alike) << "the picture differs from the frame at " << panel->currentTime() << " by "
                           << meanChannelDifference(shown, expected);
        return alike;
    };
    const auto monitorShowsTheFrameAtTheNeedle = [&] {
        EXPECT_EQ(monitor->currentTime(), timeline->needleTime());
        return showsTheFrameAtItsTime(monitor, [&] { return monitorPicture(editor); });
    };
    const QRect screen = editor->screen()->geometry();
    const auto openFullScreen = [&](const QString& step) -> CTNPlayerPanel* {
        clickAsUser(monitor->findChild<QWidget*>(QStringLiteral("btnFullScreen")));
        CTNPlayerPanel* copy = editor->fullScreenPlayer();
        if (!copy || !QTest::qWaitForWindowExposed(copy)) {
            ADD_FAILURE() << "no full-screen copy";
            return nullptr;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return copy->geometry() == screen; }, 5000))
            << copy->width() << "x" << copy->height() << " on a screen of " << screen.width() << "x" << screen.height();
        EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheClip(fullScreenPicture(copy)); }, 5000))
            << "the full-screen copy shows no picture";
        const QWidget* bar = copy->findChild<QWidget*>(QStringLiteral("container_fs_btns"));
        EXPECT_TRUE(bar && std::abs(bar->geometry().center().x() - screen.width() / 2) <= 2
            && bar->geometry().top() > screen.height() * 3 / 4)
            << "the control bar is not at the bottom centre";
        saveScreenshot(fullScreenShown(copy), step);
        return copy;
    };
    // The playback the panel took over stops first: its notice may come after the panel played on.
    const auto playsOn = [](CTNPlayerPanel* panel) {
        const std::int64_t from = panel->currentTime();
        return QTest::qWaitFor([&] { return panel->isPlaying() && panel->currentTime() > from + 300000; }, 10000);
    };
    const auto playsWithThePicture = [&](const QString& step) {
        EXPECT_TRUE(playsOn(monitor)) << "the monitor does not play";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = monitorPicture(editor);
                return showsTheClip(shown);
            },
            5000))
            << "the monitor plays without the picture";
        saveScreenshot(shown, step);
    };

    // Paused, back by Escape: the same frame at the same needle.
    ASSERT_NO_FATAL_FAILURE(clickRulerAt(1500));
    ASSERT_TRUE(monitorShowsTheFrameAtTheNeedle()) << "before full screen";
    saveScreenshot(shown, QStringLiteral("fullscreen-before"));
    const std::int64_t needle = monitor->currentTime();
    QPointer<CTNPlayerPanel> copy = openFullScreen(QStringLiteral("fullscreen-paused"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->currentTime(), needle);
    EXPECT_TRUE(showsTheFrameAtItsTime(copy, [&] { return fullScreenPicture(copy); })) << "in full screen";
    typeKeyAsUser(copy.data(), Qt::Key_Escape);
    ASSERT_EQ(editor->fullScreenPlayer(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy; }, 5000));
    EXPECT_EQ(monitor->currentTime(), needle);
    EXPECT_TRUE(monitorShowsTheFrameAtTheNeedle()) << "back from full screen";
    saveScreenshot(shown, QStringLiteral("fullscreen-back"));

    // Paused in full screen, its slider seeks: the counter follows the picture, and back the needle
    // is where the picture is, also once a hover over the rows has ended.
    copy = openFullScreen(QStringLiteral("fullscreen-before-seek"));
    ASSERT_TRUE(copy);
    QWidget* bar = copy->fullScreenControls();
    auto* slider = bar->findChild<QSlider*>(QStringLiteral("slider_prograss"));
    ASSERT_TRUE(slider);
    clickAsUser(slider, QPoint(slider->width() * 3 / 4, slider->height() / 2));
    const std::int64_t sought = copy->currentTime();
    EXPECT_GT(sought, needle + 3000000) << "the slider did not seek";
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("label_text_color"))->text(), formatTimeHHMMSS(sought))
        << "the counter does not follow the slider";
    // Nearer the frame sought than the one it left: a frame a whole number of seconds away differs in
    // its counter alone.
    const auto showsTheSoughtFrame = [&](CTNPlayerPanel* panel, const std::function<QImage()>& picture) {
        const QSize size = panel->liveWindow()->size();
        const QImage soughtFrame = clipFrameFitted(clip, sought, size);
        const QImage leftFrame = clipFrameFitted(clip, needle, size);
        const bool nearer = QTest::qWaitFor(
            [&] {
                shown = picture();
                return meanChannelDifference(shown, soughtFrame) < meanChannelDifference(shown, leftFrame);
            },
            5000);
        EXPECT_TRUE(nearer) << "the picture is nearer the frame at " << needle << " than the one at " << sought;
        return nearer;
    };
    EXPECT_TRUE(showsTheSoughtFrame(copy, [&] { return fullScreenPicture(copy); })) << "sought in full screen";
    saveScreenshot(fullScreenShown(copy), QStringLiteral("fullscreen-sought"));
    typeKeyAsUser(copy.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !copy; }, 5000));
    EXPECT_EQ(monitor->currentTime(), sought);
    // Within the pixel of the needle's line.
    EXPECT_NEAR(double(timeline->needleTime()), double(sought), 1000000.0 / kCounterRate) << "the needle stayed";
    EXPECT_TRUE(showsTheSoughtFrame(monitor, [&] { return monitorPicture(editor); })) << "back after the seek";
    CTNTrackWidget* mainRow = timeline->trackListWidget()->mainTrackWidget();
    const QPoint overTheClip(CTNTimelineWidgetManager::getInstance()->timeToRowX(2000), mainRow->height() / 2);
    ASSERT_TRUE(movePointerOnDisplay(mainRow->mapToGlobal(overTheClip)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return timeline->previewLine()->isVisible(); }, 5000));
    ASSERT_TRUE(restPointerOnPlayer(editor));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timeline->previewLine()->isVisible(); }, 5000));
    EXPECT_NEAR(double(monitor->currentTime()), double(sought), 1000000.0 / kCounterRate) << "the hover's end";
    EXPECT_TRUE(showsTheSoughtFrame(monitor, [&] { return monitorPicture(editor); })) << "after a hover";
    saveScreenshot(shown, QStringLiteral("fullscreen-sought-back"));
    ASSERT_NO_FATAL_FAILURE(clickRulerAt(1500));

    // It plays from there; full screen while playing plays on, and so does the monitor once the bar's
    // button brings it back.
    clickAsUser(monitor->playButton());
    playsWithThePicture(QStringLiteral("fullscreen-back-playing"));
    copy = openFullScreen(QStringLiteral("fullscreen-playing"));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(playsOn(copy)) << "the copy does not play on";
    clickAsUser(copy->normalButton());
    ASSERT_EQ(editor->fullScreenPlayer(), nullptr);
    playsWithThePicture(QStringLiteral("fullscreen-back-from-playing"));
    clickAsUser(monitor->playButton());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !monitor->isPlaying(); }, 5000));

    // A click on the ruler shows the frame there.
    ASSERT_NO_FATAL_FAILURE(clickRulerAt(500));
    EXPECT_NEAR(double(timeline->needleTime()), 500000.0, 40000.0);
    EXPECT_TRUE(monitorShowsTheFrameAtTheNeedle()) << "after a click on the ruler";
    saveScreenshot(shown, QStringLiteral("fullscreen-ruler-click"));
}

TEST(TarneloSessionTest, TheMonitorComesBackFromFullScreenAtTheNeedleAndPlays)
{
    EXPECT_EQ(runProgramSession(monitorFullScreenAndBack), 0);
}

// With no server at all, as the program ships: the first editor says in one toast that it works
// offline; the Sticker page's list says its own failure, and neither it nor the next editor says
// the first one again.
void sayOfflineOnce()
{
    for (const char* server : { "Network/CloudServer", "Network/MaterialServer", "Network/MallServer" })
        setSettingValue(QString::fromLatin1(server), QString());
    const QString offline = QStringLiteral("No server can be reached: working offline");
    TNShownToasts toasts;
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(toasts.waitForToastOver(editor, QStringLiteral("offline_editor")));
    EXPECT_EQ(toasts.texts(), QStringList { offline });
    clickAsUser(editor->browserPanel()->tabButton(QStringLiteral("Sticker")));
    const QString listFailure = QStringLiteral(" Network exception please try again ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.texts().contains(listFailure); }, 10000))
        << toasts.texts().join('|').toStdString();
    QTest::qWait(1000);
    saveScreenshot(editor, QStringLiteral("offline_stickers"));
    EXPECT_EQ(toasts.texts().count(offline), 1) << toasts.texts().join('|').toStdString();

    CTNStartWindow* start = topLevel<CTNStartWindow>();
    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000));
    editor = startNewProject();
    ASSERT_TRUE(editor);
    QTest::qWait(3000);
    EXPECT_EQ(toasts.texts().count(offline), 1) << "the next editor said it again";
    clickAsUser(editor->findChild<QPushButton*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return start->isVisible() && !editor; }, 10000));
}

TEST(TarneloSessionTest, WithoutServersTheProgramSaysOnceThatItWorksOffline)
{
    EXPECT_EQ(runProgramSession(sayOfflineOnce), 0);
}

// Every thread that allocates would take an arena of its own, which keeps what the thread freed: the
// program's threads share a few, however many allocate at once.
TEST(TarneloSessionTest, ThreadsThatAllocateAtOnceShareTheProgramsFewHeapArenas)
{
    if (!cLibraryServesTheHeap())
        GTEST_SKIP() << "a sanitizer's allocator stands in for the C library's";
    constexpr int kThreads = 16;
    EXPECT_EQ(runProgramSession([] {
        CTNStartWindow* start = topLevel<CTNStartWindow>();
        ASSERT_TRUE(start && QTest::qWaitForWindowExposed(start));
        std::atomic<int> holding { 0 };
        std::atomic<bool> release { false };
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i)
            threads.emplace_back([&] {
                void* volatile block = std::malloc(4096);
                ++holding;
                while (!release)
                    std::this_thread::yield();
                std::free(block);
            });
        while (holding < kThreads)
            std::this_thread::yield();
        const int arenas = heapArenaCount();
        release = true;
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_GE(arenas, 1);
        EXPECT_LE(arenas, kVxPlatformHeapArenas);
    }),
        0);
}

// The online templates' covers never come: the program ends with every worker on one and the rest
// waiting. Unlike the widget tests' binaries, the program takes its application object with it,
// so a request whose answer was never handed over is a leak that this run reports.
TEST(TarneloSessionTest, TheProgramEndsWhileCoversAreStillComingWithoutARequestLeftBehind)
{
    constexpr int kTemplates = 40;
    const QString cover = QStringLiteral("/c/cover.png");
    CTNLoopbackHttpsServer server;
    QStringList entries;
    for (int i = 1; i <= kTemplates; ++i)
        entries << QStringLiteral(R"({"uuid":"T%1","displayName":"Beach %1","supportedAspectRatio":1,"coverUrl":"%2"})")
                       .arg(i)
                       .arg(server.url(cover.mid(1)));
    server.answer(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        STNScriptedReply::withBody(QStringLiteral(R"({"code":0,"data":{"total":%1,"elements":[%2]}})")
                                       .arg(kTemplates)
                                       .arg(entries.join(QLatin1Char(',')))
                                       .toUtf8()));
    STNScriptedReply never = STNScriptedReply::withBody(QByteArray(4096, 'x'), "image/png");
    never.delayMs = 10 * 60 * 1000;
    server.answer(cover, never);

    EXPECT_EQ(runProgramSession([&] {
        // The session's home is new: the server is trusted and named there.
        trustTestAuthority(server);
        setSettingValue(QStringLiteral("Network/MaterialServer"), server.baseUrl());
        setSettingValue(QStringLiteral("Network/MallServer"), server.baseUrl());
        CTNStartWindow* start = topLevel<CTNStartWindow>();
        ASSERT_TRUE(start && QTest::qWaitForWindowExposed(start));
        clickAsUser(start->findChild<QWidget*>(QStringLiteral("btnTemplateNew")));
        QPointer<CTNTemplateEditWindow> templates = start->templateEditWindow();
        ASSERT_TRUE(templates);
        ASSERT_TRUE(QTest::qWaitFor([&] { return templates && templates->isVisible(); }, 10000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(templates.data()));
        CTNTemplateListWidget* online = templates->previewPanel()->page()->onlineList();
        ASSERT_TRUE(QTest::qWaitFor([&] { return online->tileOf(QStringLiteral("T%1").arg(kTemplates)); }, 30000));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server.requestsTo(cover).size() == CTNHttpThreadManager::WorkerCount; }, 30000));
        EXPECT_FALSE(saveScreenshot(templates.data(), QStringLiteral("covers_pending")).isEmpty());
    }),
        0);
    // None was sent again on the way out.
    EXPECT_EQ(server.requestsTo(cover).size(), CTNHttpThreadManager::WorkerCount);
}

} // namespace
