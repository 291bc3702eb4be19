// The editor's keys as a user presses them in the main edit window, over a draft of one clip with
// a caption: "+", "=" and "-" zoom the ruler by a step that shows, and a click on an edit panel
// takes the keys from the timeline, whether the field under the pointer is greyed or not.
#include "BridgeTesting.h"
#include "CTNBlankPanel.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNEditWindowTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractSpinBox>
#include <QSignalSpy>
#include <QTextEdit>

#include <cmath>
#include <functional>

namespace {

constexpr std::int64_t kCaptionStart = 1000;

class CTNMainEditWindowKeysTest : public TNEditWindowTest {
protected:
    // The window over a draft of a two-second clip and a caption over its second second, shown at
    // the zoom of its length once the window's first show has set up its views.
    CTNMainEditWindow* showDraft()
    {
        m_window = new CTNMainEditWindow(nullptr);
        QSignalSpy shown(m_window.data(), &CTNMainEditWindow::signalOpenDraft);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        // Wider than the test screen, so that the edit panel shows its pages' fields.
        m_window->showNormal();
        m_window->setGeometry(0, 0, 1440, 900);
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        const QString clip = m_folder.filePath(QStringLiteral("clip.mp4"));
        EXPECT_TRUE(writeQuarterClip(clip, 50));
        CTNVideoTrack* track = main->appendVideoTrack();
        EXPECT_TRUE(track && track->appendClip(clip));
        EXPECT_NE(main->addModularCaption(QStringLiteral("words"), kCaptionStart * 1000, 1000000), nullptr);
        m_window->timelineWidget()->setScrollLengthFromDuration(main->getMaxOutPointExceptBackgroundTrack());
        m_window->loadTimelineIntoViews(main.data());
        m_window->timelineWidget()->resetZoom();
        EXPECT_TRUE(focusWindowAsWindowManager(m_window.data()));
        QTest::qWait(50);
        return m_window.data();
    }
    CTNTrackListWidget* rows() const { return m_window->timelineWidget()->trackListWidget(); }
    CTNTrackWidget* rowOfKind(int kind) const
    {
        // The main row, or its frozen copy where that shows in its place.
        if (kind == CTNTrackWidget::kMainRow)
            return rows()->frozenTrackWidget()->isVisible() ? rows()->frozenTrackWidget() : rows()->mainTrackWidget();
        for (int index = 0; index < rows()->rowCount(); ++index)
            if (CTNTrackWidget* row = rows()->trackWidgetAt(index); row && row->getTrackType() == kind)
                return row;
        ADD_FAILURE() << "no row of kind " << kind;
        return nullptr;
    }
    // A click on the row at the time, as on the item there or on the empty space: the rows pass
    // the mouse to the list under them.
    static void clickRow(CTNTrackWidget* row, std::int64_t ms)
    {
        if (!row)
            return;
        clickAsUser(row, QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), row->height() / 2));
    }
    void clickRuler(std::int64_t ms)
    {
        auto* ruler = m_window->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
        clickAsUser(ruler, QPoint(CTNTimelineWidgetManager::getInstance()->timeToX(ms), ruler->height() / 2));
    }
    static int captionCount()
    {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        int captions = 0;
        for (const CTNTimelineCaption* at = main->getFirstCaption(); at; at = main->getNextCaption(at))
            ++captions;
        return captions;
    }
    static int clipCount()
    {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        int clips = 0;
        for (int index = 0; index < main->getVideoTrackCount(); ++index)
            clips += main->getVideoTrackByIndex(index)->getClipCount();
        return clips;
    }
};

TEST_F(CTNMainEditWindowKeysTest, PlusEqualsAndMinusZoomTheRulerByAStepThatShows)
{
    CTNMainEditWindow* window = showDraft();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), 3000);
    // Fully zoomed out, where a step of the slider's range showed nothing.
    const double outermost = state->getScale();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        int steps;
        const char* what;
    } presses[] = {
        { Qt::Key_Plus, Qt::ShiftModifier, 1, "+" },
        { Qt::Key_Equal, Qt::NoModifier, 2, "=" },
        { Qt::Key_Plus, Qt::KeypadModifier, 3, "the keypad's +" },
        { Qt::Key_Minus, Qt::NoModifier, 2, "-" },
    };
    for (const auto& press : presses) {
        typeKeyAsUser(window, press.key, press.held);
        EXPECT_NEAR(state->getScale() / outermost, std::pow(1.2, press.steps), 0.03) << press.what;
    }
    EXPECT_FALSE(saveScreenshot(window->timelineWidget(), QStringLiteral("zoomed-by-keys")).isEmpty());

    window->timelineWidget()->resetZoom();
    ASSERT_DOUBLE_EQ(state->getScale(), outermost);
    clickAsUser(window->timelineWidget()->findChild<CTNIconPushBtn*>(QStringLiteral("smallSlider")));
    EXPECT_NEAR(state->getScale() / outermost, 1.2, 0.03) << "the toolbar's zoom-in button";
}

TEST_F(CTNMainEditWindowKeysTest, AClickOnAPanelTakesTheKeysFromTheTimelineWhetherTheFieldIsGreyedOrNot)
{
    CTNMainEditWindow* window = showDraft();
    CTNEditPanel* panels = window->editPanel();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const int captions = captionCount();
    const int clips = clipCount();
    const struct {
        const char* what;
        // Picks the item the panel shows, as the user does; none picks nothing.
        int pickedRow;
        std::int64_t pickedAt;
        std::function<QWidget*()> field;
        bool greyed;
    } cases[] = {
        { "the caption page's greyed blend slider", CTNTrackWidget::kCaptionRow, 1500,
            [&] { return panels->captionEditPanel()->findChild<QWidget*>(QStringLiteral("slider_mixture_Opacity")); },
            true },
        { "the caption page's greyed blend box", CTNTrackWidget::kCaptionRow, 1500,
            [&] {
                auto* blend = panels->captionEditPanel()->findChild<QWidget*>(QStringLiteral("slider_mixture_Opacity"));
                return blend ? blend->findChild<QAbstractSpinBox*>() : nullptr;
            },
            true },
        { "the clip page's opacity", CTNTrackWidget::kMainRow, 1500,
            [&] { return panels->clipEditPanel()->findChild<QWidget*>(QStringLiteral("slider_opacity")); }, false },
        { "the draft page", -1, 3000, [&] { return panels->blankPanel(); }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The item picked on its row and the needle put before the caption: the rows hold the keys.
        clickRow(rowOfKind(c.pickedRow >= 0 ? c.pickedRow : CTNTrackWidget::kCaptionRow), c.pickedAt);
        clickRuler(kCaptionStart / 2);
        const CTNClipData* picked = state->getSelectedClipData(nullptr);
        EXPECT_EQ(picked != nullptr, c.pickedRow >= 0);
        QWidget* field = c.field();
        EXPECT_FALSE(saveScreenshot(window, QStringLiteral("picked for %1").arg(QLatin1String(c.what))).isEmpty());
        ASSERT_NE(field, nullptr);
        ASSERT_FALSE(field->visibleRegion().isEmpty()) << "the field shows";
        EXPECT_EQ(!field->isEnabled(), c.greyed);

        clickAsUser(field);
        EXPECT_FALSE(saveScreenshot(window, QStringLiteral("clicked %1").arg(QLatin1String(c.what))).isEmpty());
        typeKeyAsUser(window, Qt::Key_Space);
        typeKeyAsUser(window, Qt::Key_A, Qt::ControlModifier);
        typeKeyAsUser(window, Qt::Key_Delete);
        QTest::qWait(100);
        EXPECT_FALSE(window->playerPanel()->isPlaying());
        EXPECT_EQ(captionCount(), captions);
        EXPECT_EQ(clipCount(), clips);
        EXPECT_EQ(state->getSelectedClipData(nullptr), picked);
        EXPECT_FALSE(state->hasMultipleSelection());
    }

    // Back on the rows the keys are the timeline's again.
    clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), 3000);
    typeKeyAsUser(window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->playerPanel()->isPlaying(); }, 3000));
    typeKeyAsUser(window, Qt::Key_Space);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->playerPanel()->isPlaying(); }, 3000));
}

TEST_F(CTNMainEditWindowKeysTest, TypingIntoAPanelsBoxEditsTheBoxOnly)
{
    CTNMainEditWindow* window = showDraft();
    clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), 1500);
    auto* text = window->editPanel()->captionEditPanel()->findChild<QTextEdit*>(QStringLiteral("captionEdit"));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    clickAsUser(text);
    typeKeyAsUser(window, Qt::Key_End);
    typeKeyAsUser(window, Qt::Key_Space);
    typeTextAsUser(window, QStringLiteral("ok"));
    typeKeyAsUser(window, Qt::Key_Home);
    typeKeyAsUser(window, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ords ok"));
    EXPECT_FALSE(window->playerPanel()->isPlaying());
    EXPECT_EQ(captionCount(), 1);
    EXPECT_FALSE(saveScreenshot(window, QStringLiteral("typed")).isEmpty());
}

} // namespace
