// The template edit page on a display of its own: once a slot is filled, the template's player and
// the clip monitor show frames, not black.
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClipPlayerPanel.h"
#include "CTNIconPushBtn.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateEditPanel.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "CVxLiveWindowWidget.h"
#include "IVxStreamingContextCallback.h"
#include "TNScreenshots.h"
#include "TNTimeTexts.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Whether the widget shows the quarter clip: its bright lower right quarter, where no caption of
// the template lies.
bool showsTheClip(const QImage& shot, const QWidget* panel, const QWidget* widget)
{
    // The grab covers the whole panel, so the point is mapped from the widget into the panel's
    // coordinates. In a widget of 400 by 200 it lies at (340, 140), inside the lower right
    // quarter.
    const QPoint at = widget->mapTo(panel, QPoint(widget->width() * 85 / 100, widget->height() * 70 / 100));
    // qGray weighs red, green and blue as 11, 16 and 5 parts of 32. Black gives 0 and pure red
    // only 87, so neither an empty picture nor a red one passes for the bright quarter.
    return qGray(shot.pixel(at)) > 200;
}

// Hands the engine's playback notices to the edit page on the GUI thread, as its window does.
class CEditPageOpener : public CVxDummyStreamingContextCallback {
public:
    void onPlaybackTimelinePosition(CVxProjTimeline*, std::int64_t position) override
    {
        // The lambda is queued to the thread the context object lives in and runs from that
        // thread's event loop, so the page is never touched from inside the engine's call.
        QMetaObject::invokeMethod(
            &context,
            [this, position] {
                // Tested when the queued call runs, not when it was posted: the page may have been
                // destroyed in between, and the QPointer is null by then.
                if (panel)
                    panel->onPlaybackPosition(position);
            },
            Qt::QueuedConnection);
    }
    void onPlaybackEOF(CVxProjTimeline*) override
    {
        QMetaObject::invokeMethod(
            &context,
            [this] {
                if (panel)
                    panel->onPlaybackEOF();
            },
            Qt::QueuedConnection);
    }
    QPointer<CTNTemplateEditPanel> panel;
    // Receiver of the queued calls: it decides the thread they run in, and calls still pending
    // when it is destroyed are dropped.
    QObject context;
};

class EditPageOnDisplayTest : public BridgeTest {
protected:
    void TearDown() override
    {
        // The order matters: playback stops and the engine lets go of the opener while both page
        // and opener still exist. The page goes next, then the two shared instances, and the
        // timelines are released before the base fixture closes down.
        bridge()->stop(0);
        bridge()->setStreamingContextCallback(nullptr);
        panel.reset();
        CTNTemplateWidgetManager::destroyInstance();
        CTNBrowserSignalStation::destroyInstance();
        bridge()->releasePreviewTimeline();
        bridge()->releaseTemplateTimeline();
        BridgeTest::TearDown();
    }

    // The page shown with the fillable template applied and its slot filled with the quarter clip,
    // the engine's playback notices handed to it.
    void applyAndFill()
    {
        // The type needs its registered name before an int64_t signal argument can be carried by a
        // queued connection.
        qRegisterMetaType<int64_t>("int64_t");
        ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
        panel.emplace();
        // The address of the object inside the optional, valid until TearDown resets it.
        opener.panel = &*panel;
        ASSERT_EQ(bridge()->setStreamingContextCallback(&opener), 0);
        panel->resize(1280, 720);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*panel));
        emit CTNTemplateWidgetManager::instance()->signal_templateApply(
            kFillableTemplateId, QStringLiteral("16v9"), QStringLiteral("Fill"), true);
        // The needed slot may appear only after events have run. The clip is added once the
        // timeline has a current item.
        ASSERT_TRUE(QTest::qWaitFor([this] { return panel->timelineWidget()->currentItem() != nullptr; }));
        ASSERT_TRUE(addQuarterClipAsset(downloads.filePath(QStringLiteral("clip.mp4"))));
        ASSERT_TRUE(panel->allFootagesFilled());
    }

    // Outlives the page and the timelines, which TearDown drops first, so the template and clip
    // files stay on disk while those are in use.
    QTemporaryDir downloads;
    std::optional<CTNTemplateEditPanel> panel;
    CEditPageOpener opener;
};

TEST_F(EditPageOnDisplayTest, AFilledSlotShowsInTheTemplatesPlayerAndTheClipMonitor)
{
    // A failed ASSERT in the helper returns from the helper alone; this wrapper ends the test too,
    // before it works on a half-built page.
    ASSERT_NO_FATAL_FAILURE(applyAndFill());
    QImage shot;
    // One grab serves both checks, so the two pictures must be there at the same moment. The grab
    // is stored outside the lambda, which leaves the last one for the screenshot.
    const auto bothShowFrames = [&] {
        shot = shownPicture(&*panel);
        return showsTheClip(shot, &*panel, panel->templatePlayer()->liveWindow())
            && showsTheClip(shot, &*panel, panel->clipPlayer()->findChild<CVxLiveWindowWidget*>());
    };
    // The result is kept rather than asserted here, so the screenshot is saved on failure as well.
    const bool shown = QTest::qWaitFor(bothShowFrames, 5000);
    saveScreenshot(shot, QStringLiteral("filled on display"));
    EXPECT_TRUE(shown);
}

// Full screen fills the display, even without a window manager to size it; back from it, the
// template's player shows the picture at the needle again and plays on.
TEST_F(EditPageOnDisplayTest, TheTemplateComesBackFromFullScreenAtTheNeedleAndPlays)
{
    ASSERT_NO_FATAL_FAILURE(applyAndFill());
    CTNPlayerPanel* player = panel->templatePlayer();
    const auto playerShowsTheClip = [&] {
        const QImage shot = shownPicture(&*panel);
        return showsTheClip(shot, &*panel, player->liveWindow());
    };
    ASSERT_TRUE(QTest::qWaitFor(playerShowsTheClip, 5000));
    // In microseconds, read only after the picture has appeared; the return from full screen and
    // the playback are both measured against it.
    const std::int64_t needle = player->currentTime();

    clickAsUser(player->findChild<QWidget*>(QStringLiteral("btnFullScreen")));
    // A QPointer, because the copy is destroyed during the test and its disappearance is checked
    // at the end.
    QPointer<CTNPlayerPanel> fullScreen = panel->fullScreenPlayer();
    ASSERT_TRUE(fullScreen);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fullScreen.data()));
    const QRect screen = panel->screen()->geometry();
    // Polled, since a window system may apply the new size some time after the window is exposed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fullScreen->geometry() == screen; }, 5000))
        << fullScreen->width() << "x" << fullScreen->height() << " on a screen of " << screen.width() << "x"
        << screen.height();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shot = shownPicture(fullScreen.data());
            return showsTheClip(shot, fullScreen.data(), fullScreen->liveWindow());
        },
        5000))
        << "the full-screen copy shows no picture";
    const QWidget* bar = fullScreen->findChild<QWidget*>(QStringLiteral("container_fs_btns"));
    ASSERT_NE(bar, nullptr);
    // Two pixels of slack for rounding: on a screen 1920 wide, a centre from 958 to 962 passes.
    EXPECT_NEAR(bar->geometry().center().x(), screen.width() / 2, 2) << "the control bar is not at the bottom centre";
    EXPECT_GT(bar->geometry().top(), screen.height() * 3 / 4);
    saveScreenshot(fullScreen.data(), QStringLiteral("full screen"));
    typeKeyAsUser(fullScreen.data(), Qt::Key_Escape);
    // The page must forget the copy as soon as the key is handled. The object itself may live
    // until later events run, hence the separate wait for its deletion.
    ASSERT_EQ(panel->fullScreenPlayer(), nullptr);
    EXPECT_EQ(player->currentTime(), needle);
    EXPECT_TRUE(QTest::qWaitFor(playerShowsTheClip, 5000)) << "the picture did not come back";
    saveScreenshot(&*panel, QStringLiteral("back from full screen"));

    // It plays on from there, with the picture.
    clickAsUser(player->playButton());
    // More than 0.3 s past the needle, so a position notice that merely repeats the starting point
    // does not count as playing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->currentTime() > needle + 300000; }, 10000))
        << "the player does not play";
    EXPECT_TRUE(playerShowsTheClip());
    clickAsUser(player->playButton());
    EXPECT_TRUE(QTest::qWaitFor([&fullScreen] { return fullScreen.isNull(); }));
}

// Paused in full screen, its slider seeks: the counter follows, and back the slots' needle is where
// the picture is.
TEST_F(EditPageOnDisplayTest, ASeekInFullScreenTakesTheNeedleAlong)
{
    ASSERT_NO_FATAL_FAILURE(applyAndFill());
    CTNPlayerPanel* player = panel->templatePlayer();
    clickAsUser(player->findChild<QWidget*>(QStringLiteral("btnFullScreen")));
    QPointer<CTNPlayerPanel> fullScreen = panel->fullScreenPlayer();
    ASSERT_TRUE(fullScreen);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fullScreen.data()));
    QWidget* bar = fullScreen->fullScreenControls();
    auto* slider = bar->findChild<QSlider*>(QStringLiteral("slider_prograss"));
    ASSERT_NE(slider, nullptr);
    clickAsUser(slider, QPoint(slider->width() * 3 / 4, slider->height() / 2));
    // The expected value for all that follows: the counter, the template's player and the slots'
    // needle are compared with this time, not with one computed from the click.
    const std::int64_t sought = fullScreen->currentTime();
    // Into the red logo the template shows from 2 s to 3 s.
    ASSERT_GT(sought, 2000000) << "the slider did not seek";
    ASSERT_LT(sought, 3000000);
    EXPECT_EQ(bar->findChild<QLabel*>(QStringLiteral("label_text_color"))->text(), formatTimeHHMMSS(sought))
        << "the counter does not follow the slider";
    // The centre pixel must be strongly red with little green or blue, which rules out black as
    // well as white, whose red is just as high.
    const auto showsTheLogo = [](QWidget* shownIn, const QWidget* picture) {
        const QImage shot = shownPicture(shownIn);
        const QColor middle = shot.pixelColor(picture->mapTo(shownIn, picture->rect().center()));
        return middle.red() > 200 && middle.green() < 60 && middle.blue() < 60;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheLogo(fullScreen.data(), fullScreen->liveWindow()); }, 5000))
        << "the full-screen picture is not at the sought time";
    saveScreenshot(fullScreen.data(), QStringLiteral("sought in full screen"));

    typeKeyAsUser(fullScreen.data(), Qt::Key_Escape);
    ASSERT_EQ(panel->fullScreenPlayer(), nullptr);
    EXPECT_EQ(player->currentTime(), sought);
    // The slots' timeline counts milliseconds and the player microseconds: 2250000 in the player
    // is 2250 here.
    EXPECT_EQ(panel->timelineWidget()->currentTime(), sought / 1000) << "the needle stayed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsTheLogo(&*panel, player->liveWindow()); }, 5000))
        << "the picture is not at the sought time";
    saveScreenshot(&*panel, QStringLiteral("back from the seek"));
    EXPECT_TRUE(QTest::qWaitFor([&fullScreen] { return fullScreen.isNull(); }));
}

} // namespace
