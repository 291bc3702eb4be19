// A clip's speed changed on the clip page as a user changes it, through the program's entry
// function: typed into the speed box, slid and picked from a curve preset. Each change is one undo
// step: Ctrl+Z gives back the clip's length, its label, its cut's (+), its selection frame, the place
// of the clip after it and the frame the monitor shows at the needle, and Ctrl+Y gives the change back;
// the page stays the Speed page throughout.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNDoubleSpinBox.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNMainEditWindow.h"
#include "CTNSlider.h"
#include "CTNSpeedEditPanel.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr int kRate = 25;
// The needle stands here, inside the first clip at every speed the test gives it.
constexpr std::int64_t kNeedleMs = 1000;
const QSize kClipSize(640, 360);

// The main row as the user sees it and as the model holds it, in milliseconds.
struct SRowShape {
    std::int64_t modelLength = 0;
    std::int64_t viewLength = 0;
    int frameWidth = 0;
    QString label;
    std::int64_t cutCentre = -1;
    std::int64_t secondViewIn = 0;
    std::int64_t secondModelIn = 0;
    int clipCount = 0;
};

CTNVideoTrack* mainTrack()
{
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    return timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
}

SRowShape shapeOf(CTNTrackWidget* row)
{
    SRowShape shape;
    const CTNClipData* first = row->getClipDataByIndex(0);
    const CTNClipData* second = row->getClipDataByIndex(1);
    CTNVideoTrack* track = mainTrack();
    if (!first || !second || !track || track->getClipCount() < 2)
        return shape;
    shape.modelLength = (track->getClipByIndex(0)->getOutPoint() - track->getClipByIndex(0)->getInPoint()) / 1000;
    shape.viewLength = first->length();
    shape.frameWidth = CTNTrackWidget::clipRect(first).width();
    shape.label = CTNTrackWidget::durationLabelOf(first);
    if (const QSharedPointer<CTNClipData> cut = row->getTransitionAfterIndex(0))
        shape.cutCentre = (cut->inPoint + cut->outPoint) / 2;
    shape.secondViewIn = second->inPoint;
    shape.secondModelIn = track->getClipByIndex(1)->getInPoint() / 1000;
    shape.clipCount = row->getClipCount();
    return shape;
}

std::ostream& operator<<(std::ostream& out, const SRowShape& shape)
{
    return out << "clip " << shape.modelLength << " ms in the model, " << shape.viewLength << " ms and "
               << shape.frameWidth << " px on the row, label " << shape.label.toStdString() << ", cut at "
               << shape.cutCentre << ", next clip at " << shape.secondViewIn << " / " << shape.secondModelIn << ", "
               << shape.clipCount << " clips";
}

// The row shows what the model holds: the first clip's view, label and frame of its length, its cut
// and the next clip at its end.
void expectRowFollowsModel(const SRowShape& shape, const char* when)
{
    const int frameForLength = CTNTimelineWidgetManager::getInstance()->timeToRowX(shape.modelLength)
        - CTNTimelineWidgetManager::getInstance()->timeToRowX(0);
    EXPECT_EQ(shape.clipCount, 2) << when << ": " << shape;
    EXPECT_NEAR(double(shape.viewLength), double(shape.modelLength), 1.0) << when << ": " << shape;
    EXPECT_NEAR(shape.frameWidth, frameForLength, 2) << when << ": the selection frame, " << shape;
    EXPECT_NEAR(double(shape.cutCentre), double(shape.modelLength), 1.0) << when << ": the cut's (+), " << shape;
    EXPECT_NEAR(double(shape.secondViewIn), double(shape.modelLength), 1.0) << when << ": " << shape;
    EXPECT_NEAR(double(shape.secondModelIn), double(shape.modelLength), 1.0) << when << ": " << shape;
}

QStringList makeClips(const QString& folder)
{
    QStringList paths;
    for (const auto& [name, seconds] : { std::pair { "four.mp4", 4 }, std::pair { "two.mp4", 2 } }) {
        STestVideoSpec media;
        media.width = kClipSize.width();
        media.height = kClipSize.height();
        media.frameCount = seconds * kRate;
        media.frameRateNum = kRate;
        paths << QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(VxWriteTestVideo(paths.last().toStdString(), media)) << name;
    }
    return paths;
}

struct SSpeedGesture {
    const char* what;
    std::function<void()> act;
    // The label the 4 s clip shows after the change; empty where the curve decides.
    QString label;
};

void changeSpeedsAndUndoThem()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const QStringList clips = makeClips(folder);
    ASSERT_TRUE(importAsUser(editor, folder, { "four.mp4", "two.mp4" }, QStringLiteral("01-import-dialog")));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clips[0]));
    ASSERT_TRUE(dropAtMainRowEnd(editor, clips[1]));
    ASSERT_TRUE(restPointerOnPlayer(editor));

    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    auto* ruler = editor->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    const QPoint needleAt = ruler->mapFromGlobal(row->mapToGlobal(QPoint(state->timeToRowX(kNeedleMs), 0)));
    clickAsUser(ruler, QPoint(needleAt.x(), ruler->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::abs(editor->timelineWidget()->needleTime() / 1000 - kNeedleMs) < 100; }, 5000));
    clickAsUser(
        list->viewport(), row->mapTo(list->viewport(), QPoint(state->timeToRowX(kNeedleMs / 2), row->height() / 2)));
    ASSERT_EQ(state->getSelectedClipData(nullptr), row->getClipDataByIndex(0));

    CTNClipEditPanel* clipPage = editor->editPanel()->clipEditPanel();
    CTNSpeedEditPanel* speedPage = clipPage->pageSpeed();
    QToolButton* speedTab = clipPanelTab(clipPage, "Speed");
    ASSERT_TRUE(speedTab);
    clickAsUser(speedTab);
    auto* multiple = speedPage->findChild<CTNDoubleSpinBox*>(QStringLiteral("spinBox_multiple"));
    auto* slider = speedPage->findChild<CTNSlider*>(QStringLiteral("slider_multiple"));
    auto* presets = speedPage->findChild<QListWidget*>(QStringLiteral("listWidget_Speed"));
    ASSERT_TRUE(multiple && slider && presets);
    ASSERT_TRUE(QTest::qWaitFor([&] { return multiple->isVisible(); }, 5000));

    const auto onSpeedPage = [&] {
        QObject* page = nullptr;
        QObject* subPage = nullptr;
        clipPage->getCurrentPages(&page, &subPage);
        return page == speedPage;
    };
    // The frame of the first clip that the needle stands on, as the model places it, and the one
    // the monitor shows: the number each frame carries, read from the picture scaled back to the
    // clip's size.
    const auto needleFrame = [&] {
        CTNVideoTrack* track = mainTrack();
        CTNClip* first = track ? track->getClipByIndex(0) : nullptr;
        const std::int64_t needle = editor->timelineWidget()->needleTime();
        return first ? int(first->getClipPosByTimelinePos(needle) * kRate / 1000000) : -1;
    };
    const auto shownFrame = [&] { return monitorFrameNumber(editor, kClipSize); };
    const auto monitorShowsNeedleFrame = [&] {
        int shown = -1;
        const bool found = QTest::qWaitFor(
            [&] {
                shown = shownFrame();
                return shown >= 0 && std::abs(shown - needleFrame()) <= 1;
            },
            10000);
        EXPECT_TRUE(found) << "the monitor shows frame " << shown << ", the needle stands on " << needleFrame();
        return shown;
    };
    const auto pressKeys = [&](Qt::Key key) { typeKeyAsUser(list->viewport(), key, Qt::ControlModifier); };

    const SSpeedGesture gestures[] = {
        { "typed", [&] { typeNumberAsUser(multiple, QStringLiteral("2")); }, QStringLiteral("00:00:02") },
        { "slid",
            [&] {
                // From 2x (slider 400) to about 3.5x; the press lands on the handle.
                const QPoint from(slider->width() * 399 / 999, slider->height() / 2);
                dragAsUser(slider, from, QPoint(slider->width() / 10, 0));
            },
            QStringLiteral("00:00:01") },
        { "a curve preset picked",
            [&] {
                clickAsUser(speedPage->findChild<QPushButton*>(QStringLiteral("btn_CurveSpeed")));
                ASSERT_TRUE(QTest::qWaitFor([&] { return presets->isVisible(); }, 5000));
                clickAsUser(presets->itemWidget(presets->item(2)));
            },
            QString() },
    };
    int step = 2;
    for (const SSpeedGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const SRowShape before = shapeOf(row);
        const int frameBefore = monitorShowsNeedleFrame();
        expectRowFollowsModel(before, "before");

        gesture.act();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shapeOf(row).modelLength != before.modelLength; }, 5000))
            << "the speed changed the clip's length";
        const SRowShape after = shapeOf(row);
        expectRowFollowsModel(after, "changed");
        if (!gesture.label.isEmpty())
            EXPECT_EQ(after.label, gesture.label);
        EXPECT_TRUE(onSpeedPage()) << "the panel stays on the page the user is on";
        EXPECT_NE(monitorShowsNeedleFrame(), frameBefore) << "the needle stands on another frame of the clip";
        saveScreenshot(editor, QStringLiteral("%1-changed-%2").arg(step, 2, 10, QLatin1Char('0')).arg(gesture.what));

        // Ctrl+Z and then Ctrl+Y, each giving the row and the monitor their state from the side.
        const auto stepTo = [&](Qt::Key key, const SRowShape& expected, const char* when) {
            SCOPED_TRACE(when);
            pressKeys(key);
            ASSERT_TRUE(QTest::qWaitFor([&] { return shapeOf(row).modelLength == expected.modelLength; }, 5000))
                << when << " in one step, not the edit beside it: " << shapeOf(row);
            const SRowShape shown = shapeOf(row);
            expectRowFollowsModel(shown, when);
            EXPECT_EQ(shown.label, expected.label) << when;
            EXPECT_EQ(shown.frameWidth, expected.frameWidth) << when;
            monitorShowsNeedleFrame();
            EXPECT_TRUE(onSpeedPage()) << when;
        };
        stepTo(Qt::Key_Z, before, "undone");
        saveScreenshot(editor, QStringLiteral("%1-undone-%2").arg(step, 2, 10, QLatin1Char('0')).arg(gesture.what));
        stepTo(Qt::Key_Y, after, "redone");
        ++step;
    }
}

TEST(TarneloSpeedUndoTest, EverySpeedChangeIsOneUndoStepOfTheRowAndTheMonitor)
{
    EXPECT_EQ(runProgramSession(changeSpeedsAndUndoThem), 0);
}

} // namespace
