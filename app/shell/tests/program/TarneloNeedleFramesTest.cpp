// The frame the monitor shows at the needle is the one every edit at the needle acts on, as a user
// drives the program through its entry function: arrow steps keep to whole frames, a paused
// picture is the needle's frame, and "[", "]" and the split button cut the main row where the
// monitor shows, at the zooms a user has, over a clip of 30 fps (whose frames the needle's grid of
// thirtieths meets) and one of 25 fps (whose frames it falls between). The monitor's frame is read
// by the number each generated frame carries, the cut from the clip's in and out points in the
// model, as the draft saves them.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineNeedle.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "TNEditorSteps.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QAbstractButton>
#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QSize kClipSize(640, 360);
// The streaming engine's state while it plays.
constexpr std::int32_t kEnginePlaying = 3;

struct SSource {
    const char* name;
    int rate;
    int frames;

    STestVideoSpec videoOf() const
    {
        STestVideoSpec media;
        media.width = kClipSize.width();
        media.height = kClipSize.height();
        media.frameRateNum = rate;
        media.frameCount = frames;
        return media;
    }
};

// On the main row in this order: 0 to 5 s, then 5 s to 9 s.
const SSource kSources[] = { { "thirty.mp4", 30, 150 }, { "twentyfive.mp4", 25, 100 } };

// The editor's grid: frame n starts at n thirtieths of a second, truncated to whole milliseconds.
std::int64_t gridStart(std::int64_t frame)
{
    return std::int64_t(std::trunc(double(frame) * CTNTimelineWidgetManager::kFrameMs));
}

std::int64_t gridFrameAt(std::int64_t ms)
{
    std::int64_t frame = std::int64_t(std::floor(double(ms) / CTNTimelineWidgetManager::kFrameMs));
    return gridStart(frame + 1) <= ms ? frame + 1 : frame;
}

CTNVideoTrack* mainTrack()
{
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    return timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
}

// The number of the source's frame that covers a source time, as the engine shows it: the last
// frame starting no later than the time and the millisecond after it.
int coveringFrame(const SSource& source, std::int64_t sourceTime)
{
    const STestVideoSpec media = source.videoOf();
    int frame = 0;
    while (frame + 1 < media.frameCount && VxTestFrameTime(media, frame + 1) <= sourceTime + 999)
        ++frame;
    return frame;
}

// The frame the monitor settles on: the same number read three times over 200 ms.
int settledFrame(CTNMainEditWindow* editor)
{
    int last = -2;
    int same = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            const int shown = monitorFrameNumber(editor, kClipSize);
            same = shown >= 0 && shown == last ? same + 1 : 0;
            last = shown;
            QTest::qWait(100);
            return same >= 2;
        },
        15000);
    return settled ? last : -1;
}

class CNeedleSession {
public:
    explicit CNeedleSession(CTNMainEditWindow* editor)
        : m_editor(editor)
        , m_panel(editor->timelineWidget())
        , m_rows(m_panel->trackListWidget())
        , m_state(CTNTimelineWidgetManager::getInstance())
    {
    }

    std::int64_t needleMs() const { return m_panel->needleTime() / 1000; }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        typeKeyAsUser(m_editor, key, modifiers);
    }
    // A click on the ruler at time 0, where the whole ruler and every zoom the tests reach from it
    // show it; first one away from the needle when its head stands over that place.
    void needleToStart()
    {
        auto* ruler = m_panel->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
        const auto clickRulerAt = [&](int panelX) {
            clickAsUser(ruler, QPoint(ruler->mapFrom(m_panel, QPoint(panelX, 0)).x(), ruler->height() / 2));
        };
        const int x = m_state->timeToX(0);
        if (std::abs(m_panel->needle()->x() + 5 - x) < 12)
            clickRulerAt(x + 60);
        clickRulerAt(x);
        EXPECT_TRUE(QTest::qWaitFor([&] { return needleMs() == 0; }, 5000)) << needleMs();
    }
    // Arrow steps from where the needle stands.
    void step(int frames)
    {
        for (int i = 0; i < std::abs(frames); ++i)
            press(frames > 0 ? Qt::Key_Right : Qt::Key_Left);
    }
    // Arrow steps to the frame of the editor's grid, from the needle on a frame or between two (where
    // an edit that shortened the timeline left it, at the end).
    void stepTo(int frame)
    {
        if (gridStart(gridFrameAt(needleMs())) != needleMs())
            step(-1);
        step(frame - int(gridFrameAt(needleMs())));
        ASSERT_EQ(needleMs(), gridStart(frame));
    }
    // The main row's clip of the source as the model holds it, and its index.
    CTNClip* clipOf(const SSource& source, int* index = nullptr) const
    {
        CTNVideoTrack* track = mainTrack();
        for (int i = 0; track && i < track->getClipCount(); ++i) {
            CTNClip* clip = track->getClipByIndex(i);
            if (clip->getFilePath().endsWith(QLatin1String(source.name))) {
                if (index)
                    *index = i;
                return clip;
            }
        }
        return nullptr;
    }
    // The frame of the main row at the needle's time, as the model places the clips there.
    int frameAtNeedle() const
    {
        const std::int64_t needle = m_panel->needleTime();
        for (const SSource& source : kSources) {
            const CTNClip* clip = clipOf(source);
            if (clip && clip->getInPoint() <= needle && needle < clip->getOutPoint())
                return coveringFrame(source, clip->getTrimIn() + needle - clip->getInPoint());
        }
        return -1;
    }
    // A click on the clip's view, away from the needle, which selects it; the rows scrolled first
    // when the view is out of sight, as with the scroll bar.
    void select(const SSource& source)
    {
        int index = -1;
        ASSERT_TRUE(clipOf(source, &index));
        CTNTrackWidget* row = m_rows->mainTrackWidget();
        const auto shownPart = [&] {
            const QRect onRow = CTNTrackWidget::clipRect(row->getClipDataByIndex(index));
            return QRect(row->mapTo(m_rows->viewport(), onRow.topLeft()), onRow.size())
                .intersected(m_rows->viewport()->rect().adjusted(0, 0, 0, -1));
        };
        if (shownPart().width() < 40) {
            auto* bar = m_panel->findChild<QScrollBar*>(QStringLiteral("scrollBar"));
            bar->setValue(
                bar->value() + m_state->timeToX(clipOf(source)->getInPoint() / 1000) - m_rows->viewport()->width() / 3);
        }
        const QRect shown = shownPart();
        ASSERT_GE(shown.width(), 40) << source.name << " is out of view";
        const int needleX = m_rows->viewport()->mapFromGlobal(m_panel->needle()->mapToGlobal(QPoint(5, 0))).x();
        const int x = std::abs(shown.left() + 15 - needleX) > 20 ? shown.left() + 15 : shown.right() - 15;
        clickAsUser(m_rows->viewport(), QPoint(x, shown.center().y()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return m_state->getSelectedClipData(nullptr) == row->getClipDataByIndex(index); }, 5000));
    }
    // The playing engine stopped by Space, as the monitor's pause.
    void playFor(int milliseconds)
    {
        CTNPlayerPanel* player = m_editor->playerPanel();
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->isPlaying(); }, 10000));
        QTest::qWait(milliseconds);
        press(Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !player->isPlaying()
                    && CTNEngineManager::instance()->getStreamingEngineState() != kEnginePlaying;
            },
            10000));
    }
    // The main row's clips as the model holds them: in and out points and trims.
    static std::vector<std::int64_t> rowShape()
    {
        std::vector<std::int64_t> shape;
        CTNVideoTrack* track = mainTrack();
        for (int i = 0; track && i < track->getClipCount(); ++i) {
            const CTNClip* clip = track->getClipByIndex(i);
            shape.insert(
                shape.end(), { clip->getInPoint(), clip->getOutPoint(), clip->getTrimIn(), clip->getTrimOut() });
        }
        return shape;
    }
    // An edit, its check and Ctrl+Z.
    void editAndUndo(const char* what, const std::function<void()>& edit, const std::function<void()>& check)
    {
        SCOPED_TRACE(what);
        const std::vector<std::int64_t> before = rowShape();
        edit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowShape() != before; }, 5000)) << "the edit was made";
        check();
        press(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowShape() == before; }, 5000)) << "the edit was undone";
    }
    QAbstractButton* button(const char* name) const
    {
        auto* found = m_panel->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    CTNMainEditWindow* m_editor;
    CTNTimeLineWidget* m_panel;
    CTNTrackListWidget* m_rows;
    CTNTimelineWidgetManager* m_state;
};

void editAtTheNeedle()
{
    QPointer<CTNMainEditWindow> editor = startNewProject();
    ASSERT_TRUE(editor);
    const QString folder = userClipsFolder();
    QStringList names;
    for (const SSource& source : kSources) {
        names << QString::fromLatin1(source.name);
        ASSERT_TRUE(VxWriteTestVideo(QDir(folder).filePath(names.last()).toStdString(), source.videoOf()));
    }
    ASSERT_TRUE(importAsUser(editor, folder, names, QStringLiteral("01-import-dialog")));
    for (const QString& name : names)
        ASSERT_TRUE(dropAtMainRowEnd(editor, QDir(folder).filePath(name)));
    ASSERT_TRUE(restPointerOnPlayer(editor));
    CNeedleSession session(editor);

    {
        SCOPED_TRACE("arrow steps");
        session.needleToStart();
        session.step(90);
        EXPECT_EQ(session.needleMs(), 3000) << "90 steps are 90 frames";
        EXPECT_EQ(settledFrame(editor), 90);
        session.step(-45);
        EXPECT_EQ(session.needleMs(), 1500);
        EXPECT_EQ(settledFrame(editor), 45);
        saveScreenshot(editor, QStringLiteral("02-stepped"));
    }

    for (const int played : { 450, 700, 950, 1200 }) {
        SCOPED_TRACE(::testing::Message() << "paused after " << played << " ms");
        session.needleToStart();
        ASSERT_NO_FATAL_FAILURE(session.playFor(played));
        const int paused = settledFrame(editor);
        EXPECT_EQ(paused, session.frameAtNeedle()) << "the needle at " << session.needleMs() << " ms";
        const std::int64_t needle = session.needleMs();
        session.step(1);
        session.step(-1);
        EXPECT_EQ(session.needleMs(), needle);
        EXPECT_EQ(settledFrame(editor), paused) << "a step on and back";
    }
    saveScreenshot(editor, QStringLiteral("03-paused"));

    // The zooms reached from the whole ruler with the zoom-in button.
    const struct {
        const char* name;
        int zoomSteps;
    } zooms[] = { { "the whole ruler", 0 }, { "5 steps in", 5 }, { "12 steps in", 7 }, { "the closest", 100 } };
    // Frames of the editor's grid on each clip, from time 0.
    const int needleFrames[] = { 37, 101, 167, 229 };
    int shot = 4;
    for (const auto& zoom : zooms) {
        SCOPED_TRACE(zoom.name);
        ASSERT_NO_FATAL_FAILURE(session.stepTo(0));
        for (int click = 0; click < zoom.zoomSteps && session.button("smallSlider")->isEnabled(); ++click)
            clickAsUser(session.button("smallSlider"));
        for (const int frame : needleFrames) {
            const SSource& source = frame < 150 ? kSources[0] : kSources[1];
            SCOPED_TRACE(::testing::Message() << "frame " << frame << " of the grid, on " << source.name);
            ASSERT_NO_FATAL_FAILURE(session.stepTo(frame));
            const int shown = settledFrame(editor);
            ASSERT_GE(shown, 0);
            EXPECT_EQ(shown, session.frameAtNeedle());
            ASSERT_NO_FATAL_FAILURE(session.select(source));
            session.editAndUndo(
                "[", [&] { session.press(Qt::Key_BracketLeft); },
                [&] {
                    const CTNClip* clip = session.clipOf(source);
                    EXPECT_EQ(coveringFrame(source, clip->getTrimIn()), shown) << "the clip's first frame";
                });
            // "[" shortened the timeline, and its end held the needle.
            ASSERT_NO_FATAL_FAILURE(session.stepTo(frame));
            session.editAndUndo(
                "]", [&] { session.press(Qt::Key_BracketRight); },
                [&] {
                    const CTNClip* clip = session.clipOf(source);
                    EXPECT_EQ(clip->getOutPoint(), session.m_panel->needleTime());
                    EXPECT_EQ(coveringFrame(source, clip->getTrimOut()), shown) << "the first frame cut away";
                });
            ASSERT_NO_FATAL_FAILURE(session.stepTo(frame));
            session.editAndUndo(
                "the split button", [&] { clickAsUser(session.button("btn_splite")); },
                [&] {
                    int index = -1;
                    session.clipOf(source, &index);
                    const CTNClip* second = mainTrack()->getClipByIndex(index + 1);
                    ASSERT_TRUE(second);
                    EXPECT_EQ(second->getInPoint(), session.m_panel->needleTime());
                    EXPECT_EQ(coveringFrame(source, second->getTrimIn()), shown) << "the second piece's first frame";
                });
        }
        saveScreenshot(editor,
            QStringLiteral("%1-%2")
                .arg(shot++, 2, 10, QLatin1Char('0'))
                .arg(QString::fromLatin1(zoom.name).replace(' ', '-')));
    }
}

TEST(TarneloNeedleFramesTest, EditsAtTheNeedleActOnTheFrameTheMonitorShows)
{
    EXPECT_EQ(runProgramSession(editAtTheNeedle), 0);
}

} // namespace
