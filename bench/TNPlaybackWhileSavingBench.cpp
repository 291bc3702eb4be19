// The mixed edit on the editor's timeline played paced through the bridge to its end, as the monitor
// plays it, into a window that counts the frames it is handed: alone, and with the draft saved
// meanwhile as the auto-save saves it while the monitor plays (no cover; the bytes made on the GUI
// thread, the files written on a thread of their own), once a second instead of every 15 s so that
// the 27 s of the edit meet 27 saves. The counters: the frames that never reached the window
// (dropped), the late frames the engine reported (delays), and for the saving row the saves written
// and how long each held the GUI thread, where the monitor paints (median and longest; a frame
// lasts 40 ms). A save that costs the monitor frames shows as drops above the row without saves.
#include "CBenchCountingLiveWindow.h"
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNSaveDraftThread.h"
#include "CTNTimeline.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "TNBenchEditorEdit.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxBenchFigures.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kEditRate = 25;
constexpr int kEditFrames = int(kMixedEditDuration / 1000000) * kEditRate;
// A paced playback may run this long past its duration before it counts as stuck.
constexpr int kGraceMs = 20 * 1000;
constexpr int kSaveEveryMs = 1000;
constexpr int kStopDeadlineMs = 30 * 1000;

// The drafts of these rows go into a folder of their own: the documents folder that Qt reads from
// the user-dirs file of the configuration folder.
class CBenchDocuments {
public:
    CBenchDocuments()
        : m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        QFile dirs(QString::fromStdString(m_folder.path()) + QStringLiteral("/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DOCUMENTS_DIR=\"" + QByteArray::fromStdString(m_folder.path()) + "/Documents\"\n");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(m_folder.path()));
    }
    ~CBenchDocuments() { qputenv("XDG_CONFIG_HOME", m_config); }
    CBenchDocuments(const CBenchDocuments&) = delete;
    CBenchDocuments& operator=(const CBenchDocuments&) = delete;

private:
    CBenchFolder m_folder { "tarnelo-bench-playback-saving-" };
    QByteArray m_config;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void playWhileSaving(benchmark::State& state, bool saving)
{
    benchApplication();
    VxSetLogLevel(1);
    setenv("VX_AUDIO_OUTPUT", "null", 1);
    const SMixedEditMedia* media = mixedEditMedia();
    if (!media) {
        state.SkipWithError("the media cannot be written");
        return;
    }
    const CBenchDocuments documents;
    const CBenchInstalledLiveWindows installed(false);
    CTNEngineManager* bridge = CTNEngineManager::instance();
    const QSharedPointer<CTNTimeline> timeline = benchFreshMainTimeline(*bridge);
    QWidget monitor;
    if (!timeline || !buildEditorEdit(*timeline, *media)
        || !bridge->connectTimelineWithLiveWindow(timeline.data(), &monitor)) {
        state.SkipWithError("the edit cannot be made or connected");
        return;
    }
    CBenchPlaybackNotices notices;
    bridge->setStreamingContextCallback(&notices);
    STNDraftSaveRequest request;
    request.projectName = QStringLiteral("Bench");
    request.timeline = timeline.data();
    request.rulerDuration = kMixedEditDuration;
    // As the auto-save saves while the monitor plays: the bytes made on the GUI thread, the files
    // written on a thread of their own, one save at a time.
    std::vector<double> heldMs;
    std::atomic<int> written { 0 };
    std::atomic<int> failed { 0 };
    QPointer<CTNSaveDraftThread> running;
    QTimer saves;
    saves.setInterval(kSaveEveryMs);
    QObject::connect(&saves, &QTimer::timeout, [&] {
        if (running)
            return;
        QElapsedTimer held;
        held.start();
        auto* save = new CTNSaveDraftThread(*bridge, request);
        QObject::connect(
            save, &CTNSaveDraftThread::signale_saveFinished, save,
            [&](bool success) { ++(success ? written : failed); }, Qt::DirectConnection);
        QObject::connect(save, &QThread::finished, save, &QObject::deleteLater);
        running = save;
        save->start();
        heldMs.push_back(double(held.nsecsElapsed()) / 1e6);
    });
    const int deadline = kEditFrames * 1000 / kEditRate + kGraceMs;
    for (auto _ : state) {
        installed.factory->resetFrames();
        notices.reset();
        heldMs.clear();
        written = 0;
        failed = 0;
        if (saving)
            saves.start();
        const bool ended = bridge->playbackTimeline(timeline.data(), 0, kMixedEditDuration, 0, 0, 0)
            && benchPumpUntil([&] { return notices.ended; }, deadline);
        saves.stop();
        benchPumpUntil([&] { return !running; }, kStopDeadlineMs);
        state.counters["dropped"] = kEditFrames - installed.factory->frames();
        state.counters["delays"] = notices.videoDelays;
        if (saving) {
            state.counters["saves"] = written.load();
            state.counters["failed_saves"] = failed.load();
            state.counters["gui_ms_median"] = median(heldMs);
            state.counters["gui_ms_max"] = heldMs.empty() ? 0.0 : *std::max_element(heldMs.begin(), heldMs.end());
        }
        bridge->stop(0);
        benchPumpUntil([&] { return bridge->getStreamingEngineState() == 0; }, kStopDeadlineMs);
        if (!ended) {
            state.SkipWithError("the playback did not end");
            break;
        }
    }
    // The bridge takes no null callback: the context is told directly that this one goes.
    CVxStreamingContext::getInstance()->setStreamingContextCallback(nullptr);
    bridge->disconnectLiveWindow(&monitor);
}

void BM_PacedPlaybackMixedEdit(benchmark::State& state)
{
    playWhileSaving(state, false);
}

void BM_PacedPlaybackMixedEditWhileSaving(benchmark::State& state)
{
    playWhileSaving(state, true);
}

} // namespace

BENCHMARK(BM_PacedPlaybackMixedEdit)
    ->Name("PlaybackMixedEdit/EditorPaced")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_PacedPlaybackMixedEditWhileSaving)
    ->Name("PlaybackMixedEdit/EditorPacedWhileSaving")
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
