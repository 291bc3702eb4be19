// The clip page as a user meets it through the program's entry function: values typed for a GIF
// overlay while the needle stands past it reach the clip, the monitor and the reopened draft; a
// keyframed value off the needle says why it waits; a speed change shows the clip's new length
// and moves the cut's (+) to the clip's new end.
#include "CTNBrowserPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNDoubleSlider.h"
#include "CTNDoubleSpinBox.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNGraphicsRectItem.h"
#include "CTNIconItem.h"
#include "CTNKeyFrameButton.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNSpeedEditPanel.h"
#include "CTNSpinBox.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNDisplayPointer.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractButton>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

// A 6 s and a 4 s clip for the main row and a 3 s GIF for the overlay.
QStringList makeMedia(const QString& folder)
{
    // The driver picks files by position: 0 is the long clip, 1 the short one and 2 the GIF.
    const auto path = [&](const char* name) { return QDir(folder).filePath(QString::fromLatin1(name)); };
    QStringList paths;
    for (const auto& [name, seconds] : { std::pair { "long.mp4", 6 }, std::pair { "short.mp4", 4 } }) {
        paths << path(name);
        // The lavfi input makes ffmpeg draw the test pattern itself, so no media file has to be
        // supplied. The output path comes last, as ffmpeg expects.
        runFfmpeg({ "-f", "lavfi", "-i", QStringLiteral("testsrc2=size=640x360:rate=25:duration=%1").arg(seconds),
            "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", paths.last() });
    }
    paths << path("loop.gif");
    runFfmpeg({ "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10:duration=3", paths.last() });
    return paths;
}

// Null without a timeline. Index 1 is the main row's track, and 2 is the one the GIF's drop
// creates.
CTNVideoTrack* videoTrack(int index)
{
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    return timeline ? timeline->getVideoTrackByIndex(index) : nullptr;
}

// The first clip of the track, with its property effect.
CTNVideoClipFilter* transformOf(int track)
{
    CTNVideoTrack* found = videoTrack(track);
    auto* clip = found ? qobject_cast<CTNVideoClip*>(found->getClipByIndex(0)) : nullptr;
    return clip ? clip->getPropertyVideoFx() : nullptr;
}

void driveTheClipPage()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const QStringList media = makeMedia(folder);
    ASSERT_TRUE(
        importAsUser(editor, folder, { "long.mp4", "short.mp4", "loop.gif" }, QStringLiteral("01-import-dialog")));
    CTNPageAsset* page = editor->browserPanel()->assetPage();

    // ---- Two clips on the main row, the GIF over the first ----
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    // One guard for all three drags: a drag still waiting for its drop after 60 s is cancelled, so
    // its nested event loop ends and the test can fail.
    QTimer::singleShot(60000, [] { QDrag::cancel(); });
    // A failed assertion in here leaves only the lambda. The wait for the clip count after each
    // call is what stops the test.
    const auto dropAt = [&](const QString& file, QPoint inList) {
        CTNIconItem* tile = mediaTile(page, file);
        ASSERT_TRUE(dragOnDisplay(tile->mapToGlobal(tile->rect().center()), list->viewport()->mapToGlobal(inList)));
    };
    CTNTrackWidget* mainRow = list->mainTrackWidget();
    // Takes the row as an argument because both the main row and the overlay row are clicked. The
    // point is in the viewport's coordinates, at the row's mid-height.
    const auto onRow = [&](CTNTrackWidget* row, std::int64_t ms) {
        return row->mapTo(list->viewport(), QPoint(state->timeToRowX(ms), row->height() / 2));
    };
    dropAt(media[0], onRow(mainRow, 0) + QPoint(30, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainRow->getClipCount() == 1; }, 5000));
    // Kept until the draft is reopened: after the speed change the new length and end are read
    // through this same pointer.
    const CTNClipData* first = mainRow->getClipDataByIndex(0);
    dropAt(media[1], onRow(mainRow, first->outPoint) + QPoint(30, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainRow->getClipCount() == 2; }, 5000));
    // The y of -12 is counted from the main row's top, so the drop lands 12 pixels above it, at
    // about half a second.
    dropAt(media[2], mainRow->mapTo(list->viewport(), QPoint(state->timeToRowX(500), -12)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return videoTrack(2) && videoTrack(2)->getClipCount() == 1; }, 5000))
        << "the GIF dropped above the main row gets a row of its own";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("02-dropped"));

    // ---- The GIF picked, the needle put past it, values typed into its Base page ----
    CTNTrackWidget* overlayRow = nullptr;
    // The main row holds two clips by now, so a video row with exactly one clip is the GIF's.
    for (CTNTrackWidget* row : list->findChildren<CTNTrackWidget*>())
        if (row->getTrackType() == CTNTrackWidget::kVideoRow && row->getClipCount() == 1)
            overlayRow = row;
    ASSERT_TRUE(overlayRow);
    const CTNClipData* gif = overlayRow->getClipDataByIndex(0);
    clickAsUser(list->viewport(), onRow(overlayRow, (gif->inPoint + gif->outPoint) / 2));
    // Compares pointers, so the pick must be this very clip and not just one with equal data.
    ASSERT_EQ(state->getSelectedClipData(nullptr), gif);
    auto* ruler = editor->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
    ASSERT_TRUE(ruler);
    // The ruler and the track list have different origins, so the point goes through global
    // coordinates. Only its x is kept; the y is the middle of the ruler.
    const auto moveNeedleTo = [&](std::int64_t ms) {
        const QPoint inList = onRow(mainRow, ms);
        clickAsUser(
            ruler, QPoint(ruler->mapFromGlobal(list->viewport()->mapToGlobal(inList)).x(), ruler->height() / 2));
        // The needle's time is divided by 1000 to compare it with the row's milliseconds. A click
        // hits whole pixels, so up to 100 ms of difference is accepted.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return std::abs(editor->timelineWidget()->needleTime() / 1000 - ms) < 100; }, 5000));
    };
    // With the GIF lying from about 0.5 s to 3.5 s this is about 5.5 s: off the GIF, yet still on
    // the 6 s clip below it.
    const std::int64_t pastTheGif = gif->outPoint + 2000;
    moveNeedleTo(pastTheGif);
    ASSERT_EQ(state->getSelectedClipData(nullptr), gif) << "a click on the ruler keeps the pick";
    CTNClipEditPanel* clipPage = editor->editPanel()->clipEditPanel();
    const auto control = [&](const char* name) { return clipPage->findChild<QWidget*>(QLatin1String(name)); };
    // A slider is a compound control whose number field is a child. The X and Y boxes are spin
    // boxes themselves, so they are cast instead of searched.
    const auto numberOf = [&](const char* slider) { return control(slider)->findChild<QDoubleSpinBox*>(); };
    CTNVideoClipFilter* transform = transformOf(2);
    ASSERT_TRUE(transform);
    // The position is checked as a change from this value, so the test need not assume that the
    // GIF starts at 0.
    const double xBefore = transform->getFloatVal("Trans X");
    typeNumberAsUser(numberOf("slider_zoom"), QStringLiteral("2"));
    typeNumberAsUser(numberOf("slider_rotation"), QStringLiteral("45"));
    typeNumberAsUser(qobject_cast<QAbstractSpinBox*>(control("spinbox_X")), QStringLiteral("120"));
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Scale X"), 2.0) << "the zoom typed with the needle off the clip";
    // The single zoom field must set both axes, or the picture would be stretched.
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Scale Y"), 2.0);
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Rotation"), 45.0);
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Trans X") - xBefore, 120.0);
    auto* note = clipPage->findChild<QLabel*>(QStringLiteral("label_needleNote"));
    ASSERT_TRUE(note);
    EXPECT_FALSE(note->isVisible()) << "nothing waits while no value has keyframes";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("03-typed-past-the-gif"));

    // ---- On the GIF again, the monitor shows it as typed ----
    const QImage withoutTheGif = monitorPicture(editor);
    // The needle must be on the GIF for the rest of this step and for the keyframe click that
    // follows, which needs the position button enabled.
    moveNeedleTo((gif->inPoint + gif->outPoint) / 2);
    CTNPlayerPanel* monitor = editor->playerPanel();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Fetched again at each poll, since the monitor's item can be absent or of another
            // type. Qt counts positive angles clockwise, so a typed 45, which turns anticlockwise,
            // reads as -45.
            auto* frame = qobject_cast<CTNGraphicsRectItem*>(monitor->graphicsItem());
            return frame && frame->rotation() == -45;
        },
        5000))
        << "the GIF's frame in the monitor is turned as typed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return monitorPicture(editor) != withoutTheGif; }, 5000))
        << "the monitor shows the needle's frame, with the GIF";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("04-on-the-gif"));

    // ---- A keyframed position waits for the needle, and says why ----
    auto* positionKey = qobject_cast<CTNKeyFrameButton*>(control("btn_keyFrame_position"));
    ASSERT_TRUE(positionKey);
    clickAsUser(positionKey);
    // The position has a single key button: its click must give Trans X keyframes, and both X and
    // Y are then locked off the clip.
    ASSERT_TRUE(transform->hasKeyframes("Trans X"));
    // The same time as for the first typed values, so the keyframes are what makes the position
    // wait now.
    moveNeedleTo(pastTheGif);
    EXPECT_FALSE(control("spinbox_X")->isEnabled()) << "a keyframed value off the clip waits";
    EXPECT_FALSE(control("spinbox_Y")->isEnabled());
    EXPECT_FALSE(positionKey->isEnabled());
    EXPECT_FALSE(control("spinbox_X")->toolTip().isEmpty()) << "its tip says why";
    EXPECT_TRUE(note->isVisible()) << "the page says why";
    // The note and the tip must give the same reason, word for word.
    EXPECT_EQ(note->text(), control("spinbox_X")->toolTip());
    EXPECT_TRUE(control("slider_zoom")->isEnabled()) << "a plain value still applies";
    // Replaces the earlier 2, so the reopened draft must hold 1.5; finding 2 there would mean that
    // this later edit was lost.
    typeNumberAsUser(numberOf("slider_zoom"), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Scale X"), 1.5);
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("05-keyframed-position-waits"));

    // ---- The first clip twice as fast: its label and its cut's (+) follow ----
    clickAsUser(list->viewport(), onRow(mainRow, first->length() / 2));
    // The speed page edits the picked clip, so the pick must have moved from the GIF to the first
    // clip before anything is typed.
    ASSERT_EQ(state->getSelectedClipData(nullptr), first);
    QToolButton* speedTab = clipPanelTab(clipPage, "Speed");
    ASSERT_TRUE(speedTab);
    clickAsUser(speedTab);
    auto* multiple = clipPage->pageSpeed()->findChild<CTNDoubleSpinBox*>(QStringLiteral("spinBox_multiple"));
    ASSERT_TRUE(multiple);
    // The field exists before its tab is shown, so finding it is not enough; typing as a user
    // needs it visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return multiple->isVisible(); }, 5000));
    // Copied before the edit, because `first` reports the new length afterwards.
    const std::int64_t lengthBefore = first->length();
    typeNumberAsUser(multiple, QStringLiteral("2"));
    // About 6000 ms becomes 3000. Dividing by 2.0 keeps the half of an odd length, and 1 ms is
    // left for rounding.
    EXPECT_NEAR(double(first->length()), lengthBefore / 2.0, 1.0);
    EXPECT_EQ(mainRow->durationLabelOf(first), QStringLiteral("00:00:03")) << "a 6 s clip at twice its speed";
    const QSharedPointer<CTNClipData> cut = mainRow->getTransitionAfterIndex(0);
    ASSERT_TRUE(cut);
    // The mark spans the cut, so its middle is compared: it must have moved from about 6000 ms to
    // about 3000.
    EXPECT_NEAR(double(cut->inPoint + cut->outPoint) / 2, double(first->outPoint), 1.0)
        << "the cut's (+) stands at the clip's new end";
    // Compared exactly, with no tolerance: the second clip has to move up by all the time that the
    // first one gave back.
    EXPECT_EQ(mainRow->getClipDataByIndex(1)->inPoint, first->outPoint) << "the main row stays gapless";
    QTest::qWait(300);
    saveScreenshot(editor, QStringLiteral("06-twice-as-fast"));
    // Picked, the clip's frame covers its cut; the (+) shows once the pick goes elsewhere.
    clickAsUser(list->viewport(), onRow(overlayRow, (gif->inPoint + gif->outPoint) / 2));
    QTest::qWait(300);
    saveScreenshot(mainRow, QStringLiteral("07-cut-at-the-new-end"));

    // ---- Saved, and every edit there in the reopened draft ----
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 10000));
    // The pointers taken from the old window, such as `first`, `gif` and `clipPage`, are not used
    // past this point; rows, clips and effects are looked up again.
    editor = reopenTheDraftFromHome(editor, QStringLiteral("08-home"));
    ASSERT_TRUE(editor);
    // The editor is tested at each poll because a QPointer turns null if its window is destroyed
    // during the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->timelineWidget()->currentTimeline(); }, 20000));
    transform = transformOf(2);
    ASSERT_TRUE(transform);
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Scale X"), 1.5);
    EXPECT_DOUBLE_EQ(transform->getFloatVal("Rotation"), 45.0);
    EXPECT_TRUE(transform->hasKeyframes("Trans X"));
    CTNClip* reopenedFirst = videoTrack(1)->getClipByIndex(0);
    // The engine's speed and the row's label are checked apart, since the right speed could be
    // loaded while the row still showed 6 s.
    EXPECT_DOUBLE_EQ(reopenedFirst->getSpeed(), 2.0);
    CTNTrackWidget* reopenedRow = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    EXPECT_EQ(reopenedRow->durationLabelOf(reopenedRow->getClipDataByIndex(0)), QStringLiteral("00:00:03"));
    // The GIF's tile must be back in the media page as well, not only its clip on the timeline.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mediaTile(editor->browserPanel()->assetPage(), media[2]) && monitorShowsAPicture(editor); },
        kWaitMs));
    // Lets the window finish painting for the screenshot; no check depends on this pause.
    QTest::qWait(500);
    saveScreenshot(editor, QStringLiteral("09-reopened"));
}

TEST(TarneloClipPageEditsTest, TypedValuesSpeedLabelAndCutMark)
{
    // The exit code covers the program's own run; the checks inside the driver report their
    // failures to the test by themselves.
    EXPECT_EQ(runProgramSession(driveTheClipPage), 0);
}

} // namespace
