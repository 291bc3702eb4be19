// The auto-save as a user lives with it, through the program's entry function, its timer made to
// tick every second: edits made while the timeline plays, and before it is exported while the
// timer ticks. A save during the playback is written on time, one that waits for the export once it
// is done, none fails, the status label says so, and the draft reopened from home holds every edit.
#include "BridgeTesting.h"
#include "CTNBrowserPanel.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNDoubleSlider.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconItem.h"
#include "CTNIconPushBtn.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNDisplayPointer.h"
#include "TNDraftFiles.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Limits only the last wait, for the reopened draft's tile and picture; the waits before it in
// this function have shorter limits of their own.
constexpr int kWaitMs = 30000;
// 100 frames at 25 a second make each clip 4 s long, so the two end to end leave up to 8 s of
// playback, room for several one-second ticks.
constexpr int kClipFrames = 100;
constexpr int kClipRate = 25;

// Returns the paths in the order they are written, so index 1 is the second clip. A failed write
// is reported by the expectation, but its path is still returned.
QStringList writeClips(const QString& folder)
{
    QStringList paths;
    for (const char* name : { "first.mp4", "second.mp4" }) {
        STestVideoSpec media;
        media.width = 640;
        media.height = 360;
        media.frameCount = kClipFrames;
        media.frameRateNum = kClipRate;
        media.withAudio = true;
        paths << QDir(folder).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(VxWriteTestVideo(paths.last().toStdString(), media)) << name;
    }
    return paths;
}

// Gives null while the timeline, the track or a video clip is not there, so it can be polled
// during a load. The main row is the engine's video track 1.
CTNVideoClipFilter* transformOfMainClip(int index)
{
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
    auto* clip = track ? qobject_cast<CTNVideoClip*>(track->getClipByIndex(index)) : nullptr;
    return clip ? clip->getPropertyVideoFx() : nullptr;
}

// The value goes to the picked clip, so click the clip first. The assertion here leaves only this
// helper; the caller stops by checking the clip's value right after.
void typeIntoSlider(CTNMainEditWindow* editor, const char* slider, const QString& value)
{
    auto* control = editor->editPanel()->clipEditPanel()->findChild<CTNDoubleSlider*>(QLatin1String(slider));
    ASSERT_TRUE(control);
    typeNumberAsUser(control->findChild<QDoubleSpinBox*>(), value);
}

// Returns void because the ASSERT macros need it; a failed one ends the steps there.
void driveTheAutoSave()
{
    // Installed before the editor opens, so both later checks for the error message cover
    // everything logged since the start.
    CLogRecords log;
    log.install();
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    const QStringList clips = writeClips(folder);
    ASSERT_TRUE(importAsUser(editor, folder, { "first.mp4", "second.mp4" }, QStringLiteral("01-import-dialog")));
    CTNPageAsset* media = editor->browserPanel()->assetPage();

    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    CTNTrackListWidget* list = editor->timelineWidget()->trackListWidget();
    CTNTrackWidget* row = list->mainTrackWidget();
    // Turns a time on the row into a point at the row's mid-height, in the viewport's coordinates,
    // since the clicks and drops are sent to the viewport.
    const auto onRow = [&](std::int64_t ms) {
        return row->mapTo(list->viewport(), QPoint(state->timeToRowX(ms), row->height() / 2));
    };
    // A drag runs its own event loop, where timers still fire. One that never gets its drop is
    // cancelled here, so the test fails instead of hanging.
    QTimer::singleShot(40000, [] { QDrag::cancel(); });
    for (const QString& clip : clips) {
        const int count = row->getClipCount();
        // An empty row gives 0. After the first 4 s clip this is about 4000 ms, and the second
        // drop lands 30 pixels beyond it.
        const std::int64_t end = count ? row->getClipDataByIndex(count - 1)->outPoint : 0;
        CTNIconItem* tile = mediaTile(media, clip);
        ASSERT_TRUE(dragOnDisplay(
            tile->mapToGlobal(tile->rect().center()), list->viewport()->mapToGlobal(onRow(end) + QPoint(30, 0))));
        // The next round reads the end of the last clip, so the clip must have arrived by then.
        ASSERT_TRUE(QTest::qWaitFor([&] { return row->getClipCount() == count + 1; }, 5000));
    }

    // ---- The first clip turned, then the timeline played at once while the timer ticks: the
    // draft on disk is written again before the playback ends, and has the turn ----
    clickAsUser(list->viewport(), onRow(row->getClipDataByIndex(0)->length() / 2));
    typeIntoSlider(editor, "slider_rotation", QStringLiteral("30"));
    ASSERT_DOUBLE_EQ(transformOfMainClip(0)->getFloatVal("Rotation"), 30.0);
    clickAsUser(editor->playerPanel()->playButton());
    const auto playing = [] { return CTNEngineManager::instance()->getStreamingEngineState() == 3; };
    ASSERT_TRUE(QTest::qWaitFor(playing, 5000));
    QFile document(draftFolder(CTNEngineManager::instance()->getDraftId()) + QStringLiteral("/project.xml"));
    // Reads the whole document afresh at each call and closes it, because the same QFile is opened
    // again by the next poll. A file that cannot be opened reads as empty.
    const auto saved = [&] {
        const QByteArray bytes = document.open(QIODevice::ReadOnly) ? document.readAll() : QByteArray();
        document.close();
        return bytes;
    };
    // Taken once the timeline is playing, so a save made between the typing and the start does not
    // count as one made during playback.
    const QByteArray atPlay = saved();
    QByteArray during;
    // The wait ends on a changed document or on the end of playback; the last playing() rules out
    // the second. The bytes that ended it stay in `during`.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (during = saved()) != atPlay || !playing(); }, 5000) && playing())
        << "nothing was saved while the timeline played";
    // A changed document could differ in something else, so the typed turn itself is looked for.
    EXPECT_TRUE(during.contains(R"(key="Rotation" value="30")"));
    saveScreenshot(editor, QStringLiteral("02-playing"));
    clickAsUser(editor->playerPanel()->playButton());
    ASSERT_TRUE(QTest::qWaitFor([] { return CTNEngineManager::instance()->getStreamingEngineState() != 3; }, 5000));
    // Only the end of the label's text is compared; whatever stands before it is left open.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 5000))
        << editor->saveStatusLabel()->text().toStdString();
    EXPECT_FALSE(log.contains("auto save draft error!")) << "a save during the playback fails not";

    // ---- The second clip zoomed, then exported while the timer ticks ----
    clickAsUser(
        list->viewport(), onRow((row->getClipDataByIndex(1)->inPoint + row->getClipDataByIndex(1)->outPoint) / 2));
    // Another property on another clip than the turn, so neither edit can stand in for the other
    // in the reopened draft.
    typeIntoSlider(editor, "slider_zoom", QStringLiteral("0.5"));
    ASSERT_DOUBLE_EQ(transformOfMainClip(1)->getFloatVal("Scale X"), 0.5);
    // Started right after the typing, with no wait for a save in between, so the zoom may still be
    // unsaved when the export begins.
    const QString exported = exportThroughDialog(editor, 0, QStringLiteral("03-export"));
    EXPECT_FALSE(exported.isEmpty());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return editor->saveStatusLabel()->text().endsWith(QStringLiteral("auto saved")); }, 5000))
        << editor->saveStatusLabel()->text().toStdString();
    saveScreenshot(editor, QStringLiteral("04-exported-and-saved"));
    EXPECT_FALSE(log.contains("auto save draft error!")) << "a save waits for the export, and fails not";

    // ---- The draft reopened from home: both edits ----
    editor = reopenTheDraftFromHome(editor, QStringLiteral("05-home"));
    ASSERT_TRUE(editor);
    // Once the second clip has its effect the first is there too, so both lookups below can be
    // dereferenced.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transformOfMainClip(1) != nullptr; }, 20000));
    EXPECT_DOUBLE_EQ(transformOfMainClip(0)->getFloatVal("Rotation"), 30.0);
    EXPECT_DOUBLE_EQ(transformOfMainClip(1)->getFloatVal("Scale X"), 0.5);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return mediaTile(editor->browserPanel()->assetPage(), clips[1]) && monitorShowsAPicture(editor); },
        kWaitMs));
    QTest::qWait(500);
    saveScreenshot(editor, QStringLiteral("06-reopened"));
    log.uninstall();
}

TEST(TarneloAutoSaveRoadTest, EditsPlayedAndExportedWhileTheTimerTicksAreAllInTheReopenedDraft)
{
    // Set before the session starts, so the program finds it whenever it sets up its timer, and
    // removed afterwards so that later tests in this process do not inherit it.
    qputenv("TARNELO_AUTOSAVE_INTERVAL_MS", "1000");
    EXPECT_EQ(runProgramSession(driveTheAutoSave), 0);
    qunsetenv("TARNELO_AUTOSAVE_INTERVAL_MS");
}

} // namespace
