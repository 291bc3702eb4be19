// What the edit panels show as the needle moves in the main edit window: every keyframed value at
// the needle's time, whether a ruler click, an arrow key or the end of playback put it there.
#include "BridgeTesting.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNDoubleSlider.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIntSlider.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNSpinBox.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNEditWindowTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

constexpr std::int64_t kSecond = 1000000;

class CTNMainEditWindowNeedleTest : public TNEditWindowTest {
protected:
    // A 10 s clip on the main row, in the views as an opened draft is, with its keyframes.
    void SetUp() override
    {
        TNEditWindowTest::SetUp();
        showWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->timelineWidget()->currentTimeline(); }, 10000));
        const QString path = m_folder.filePath(QStringLiteral("ten-seconds.mp4"));
        ASSERT_TRUE(writeQuarterClip(path, 250));
        CTNTimeline* main = CTNEngineManager::instance()->getMainTimeline().data();
        CTNVideoTrack* track = main->getVideoTrackByIndex(1) ? main->getVideoTrackByIndex(1) : main->appendVideoTrack();
        ASSERT_TRUE(track && track->appendClip(path));
        clip = qobject_cast<CTNVideoClip*>(track->getClipByIndex(0));
        ASSERT_TRUE(clip && clip->getPropertyVideoFx());
        CTNVideoClipFilter* transform = clip->getPropertyVideoFx();
        transform->setFloatValAtTime("Opacity", 1.0, 4870000);
        transform->setFloatValAtTime("Opacity", 0.2, 7330000);
        transform->setFloatValAtTime("Rotation", 0, 3 * kSecond);
        transform->setFloatValAtTime("Rotation", 90, 9 * kSecond);
        caption = main->addCaption(QStringLiteral("Keyframed"), 0, 10 * kSecond, false, QString());
        ASSERT_TRUE(caption);
        caption->getFilter()->setFloatValAtTime("Track Opacity", 1.0, 2 * kSecond);
        caption->getFilter()->setFloatValAtTime("Track Opacity", 0.0, 8 * kSecond);
        timeline()->setScrollLengthFromDuration(main->getMaxOutPointExceptBackgroundTrack());
        m_window->loadTimelineIntoViews(main);
        timeline()->resetZoom();
        m_window->activateWindow();
        QApplication::setActiveWindow(m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    CTNTimeLineWidget* timeline() const { return m_window->timelineWidget(); }
    CTNTrackListWidget* rows() const { return timeline()->trackListWidget(); }
    CTNTimelineWidgetManager* state() const { return CTNTimelineWidgetManager::getInstance(); }
    CTNClipEditPanel* clipPage() const { return m_window->editPanel()->clipEditPanel(); }
    // The needle's time as the editor keeps it; its pixel stands for a span at this zoom.
    std::int64_t needleUs() const { return state()->m_needleTime * 1000; }

    // A click on the row's item at the time, as a user picks it.
    void pick(CTNTrackWidget* row, std::int64_t ms)
    {
        const QRect place = rows()->visualItemRect(rows()->item(rows()->rowOfTrackWidget(row)));
        clickAsUser(rows()->viewport(), place.topLeft() + QPoint(state()->timeToRowX(ms), place.height() / 2));
    }
    CTNTrackWidget* rowOfKind(int kind) const
    {
        for (int index = 0; index < rows()->rowCount(); ++index)
            if (CTNTrackWidget* row = rows()->trackWidgetAt(index); row && row->getTrackType() == kind)
                return row;
        return nullptr;
    }
    // A click on the ruler over the time; the needle goes to the nearest thirtieth of a second.
    void clickRulerAt(std::int64_t ms)
    {
        auto* ruler = timeline()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
        ASSERT_TRUE(ruler);
        const int x = ruler->mapFrom(timeline(), QPoint(state()->timeToX(ms), 0)).x();
        clickAsUser(ruler, QPoint(x, ruler->height() / 2));
        ASSERT_LT(std::abs(needleUs() / 1000 - ms), 40) << "the needle went to the click";
    }
    void pressKey(Qt::Key key) { QTest::keyClick(m_window->windowHandle(), key); }

    // The value of the keyframed parameter at the needle, as the model holds it.
    double clipValueAtNeedle(const char* name) const
    {
        return clip->getPropertyVideoFx()->getFloatValAtTime(name, needleUs() - clip->getInPoint());
    }
    double shownOnClipPage(const char* slider) const
    {
        return clipPage()->findChild<CTNDoubleSlider*>(QLatin1String(slider))->value();
    }
    void expectClipPageAtNeedle(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_NEAR(shownOnClipPage("slider_opacity"), clipValueAtNeedle("Opacity"), 0.011)
            << "needle at " << needleUs() << " us";
        EXPECT_NEAR(shownOnClipPage("slider_rotation"), clipValueAtNeedle("Rotation"), 0.6)
            << "needle at " << needleUs() << " us";
    }

    CTNVideoClip* clip = nullptr;
    CTNTimelineCaption* caption = nullptr;
};

TEST_F(CTNMainEditWindowNeedleTest, TheClipPagesKeyframedValuesFollowTheNeedle)
{
    pick(rows()->mainTrackWidget(), 1000);
    ASSERT_EQ(m_window->editPanel()->currentPanel(), clipPage());

    // The values of the issue: 1 at 4.87 s, then on the way to 0.2 at 7.33 s.
    clickRulerAt(4870);
    EXPECT_NEAR(shownOnClipPage("slider_opacity"), 1.0, 0.011);
    expectClipPageAtNeedle("a ruler click on the first keyframe");
    clickRulerAt(6000);
    EXPECT_NEAR(shownOnClipPage("slider_opacity"), 0.63, 0.02);
    expectClipPageAtNeedle("a ruler click between the keyframes");
    saveScreenshot(m_window.data(), QStringLiteral("between-keyframes"));
    clickRulerAt(7330);
    EXPECT_NEAR(shownOnClipPage("slider_opacity"), 0.2, 0.011);
    expectClipPageAtNeedle("a ruler click on the second keyframe");

    // Frame steps, back from the last keyframe.
    for (int step = 0; step < 10; ++step)
        pressKey(Qt::Key_Left);
    EXPECT_GT(shownOnClipPage("slider_opacity"), 0.25) << "ten frames before the last keyframe";
    expectClipPageAtNeedle("ten steps back");
    pressKey(Qt::Key_Right);
    expectClipPageAtNeedle("one step on");

    // Played from 1 s and stopped past the second keyframe: the page shows where it stopped.
    clickRulerAt(1000);
    CTNPlayerPanel* player = m_window->playerPanel();
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return needleUs() > 5500000; }, 30000));
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CTNEngineManager::instance()->getStreamingEngineState() != 3; }, 5000));
    QTest::qWait(0);
    expectClipPageAtNeedle("after playback stopped");
    saveScreenshot(m_window.data(), QStringLiteral("after-playback"));
}

// Play backwards mirrors the clip's keyframes: the clip page shows the mirrored values at the
// needle at once, and again after the undo and the redo, without the needle moving.
TEST_F(CTNMainEditWindowNeedleTest, TheClipPageShowsTheMirroredValuesAfterPlayBackwards)
{
    pick(rows()->mainTrackWidget(), 1000);
    ASSERT_EQ(m_window->editPanel()->currentPanel(), clipPage());
    clickRulerAt(3000);
    EXPECT_NEAR(shownOnClipPage("slider_opacity"), 1.0, 0.011);
    auto* upend = timeline()->findChild<QWidget*>(QStringLiteral("btn_upend"));
    ASSERT_TRUE(upend && upend->isEnabled());
    clickAsUser(upend);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clip->getFilePath() == clip->getReversePath(); }, 60000));
    QTest::qWait(0);
    // 0.2 at 10 - 7.33 s, 1 at 10 - 4.87 s.
    EXPECT_LT(shownOnClipPage("slider_opacity"), 0.5);
    expectClipPageAtNeedle("reversed");
    saveScreenshot(m_window.data(), QStringLiteral("reversed"));
    for (const char* button : { "btn_undo", "btn_redo" }) {
        clickAsUser(timeline()->findChild<QWidget*>(QLatin1String(button)));
        expectClipPageAtNeedle(button);
    }
    EXPECT_EQ(clip->getFilePath(), clip->getReversePath());
}

// The caption page follows the ruler as it did: its opacity fades from 100 at 2 s to 0 at 8 s.
TEST_F(CTNMainEditWindowNeedleTest, TheCaptionPageStillFollowsTheRuler)
{
    CTNTrackWidget* captions = rowOfKind(CTNTrackWidget::kCaptionRow);
    ASSERT_TRUE(captions);
    pick(captions, 1000);
    CTNCaptionEditPanel* page = m_window->editPanel()->captionEditPanel();
    ASSERT_EQ(m_window->editPanel()->currentPanel(), page);
    auto* opacity = page->findChild<CTNIntSlider*>(QStringLiteral("slider_mixture_Opacity"));
    ASSERT_TRUE(opacity);
    for (const std::int64_t ms : { 2000, 5000, 8000 }) {
        clickRulerAt(ms);
        const double expected
            = caption->getFilter()->getFloatValAtTime("Track Opacity", needleUs() - caption->getInPoint()) * 100;
        EXPECT_NEAR(opacity->value(), expected, 1.1) << ms << " ms";
    }
    saveScreenshot(m_window.data(), QStringLiteral("caption-at-8s"));
}

} // namespace
