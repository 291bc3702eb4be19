// The reference edit's two clips exported at 1080p through the export dialog, driven offscreen as
// its opener drives it (progress and result forwarded), and through the bridge's compileTimeline
// directly with the same configuration, in one run: the dialog should add only its progress
// handling. Its pacing row tells how long the bar and the remaining time stand still while frames
// are written, beside the longest gap between the engine's progress reports in the same export.
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "IVxStreamingContextCallback.h"
#include "TNAppSettings.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxBenchFigures.h"
#include "VxBenchReferenceEdit.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

constexpr int kDialogCompileDeadlineMs = 10 * 60 * 1000;
// How often the pacing row looks at the page, as a user's eye would.
constexpr int kPageSampleMs = 50;

// The opener's side: the engine's notices go to the open dialog, its reports in fractions of a
// percent as the editor's windows pass them on.
class CDialogOpener final : public CVxDummyStreamingContextCallback {
public:
    void onCompileFloatProgress(CVxProjTimeline*, float percent) override
    {
        reportTimes.push_back(std::chrono::steady_clock::now());
        if (dialog)
            dialog->updateCompileProgress(percent);
    }
    void onCompileCompleted(
        CVxProjTimeline*, bool, std::int32_t completionCode, const CVxString&, std::int32_t) override
    {
        ++completions;
        lastCode = completionCode;
        if (dialog)
            dialog->compileFinished(completionCode == 0);
    }

    // The longest time between two progress reports since reportTimes was last cleared.
    double longestReportGapMs() const
    {
        double longest = 0.0;
        for (std::size_t index = 1; index < reportTimes.size(); ++index)
            longest = std::max(longest,
                std::chrono::duration<double, std::milli>(reportTimes[index] - reportTimes[index - 1]).count());
        return longest;
    }

    QPointer<CTNExportDialog> dialog;
    int completions = 0;
    std::int32_t lastCode = -1;
    std::vector<std::chrono::steady_clock::time_point> reportTimes;
};

// What the progress page shows at a moment of the export.
struct SPageSample {
    qint64 ms;
    int bar;
    QString remains;
};

// The longest time the part of the page stayed as it was among the samples.
template <typename Part> double longestStandstillMs(const std::vector<SPageSample>& samples, Part part)
{
    qint64 longest = 0;
    for (std::size_t since = 0, index = 1; index < samples.size(); ++index) {
        if (part(samples[index]) != part(samples[since]))
            since = index;
        longest = std::max(longest, samples[index].ms - samples[since].ms);
    }
    return double(longest);
}

// The bridge's main timeline with the reference clips one after the other, made once per run.
struct SDialogExport {
    SDialogExport()
        : settingsFolder("tarnelo-export-dialog-bench-")
    {
        // The dialog remembers its folder in the settings: never the user's own.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settingsFolder.path()));
        benchApplication();
        VxSetLogLevel(1);
        setenv("VX_AUDIO_OUTPUT", "null", 1);
        media = referenceMedia();
        if (!media)
            return;
        bridge = CTNEngineManager::instance();
        timeline = benchFreshMainTimeline(*bridge);
        CTNTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        if (!track || !track->appendClip(QString::fromStdString(media->first))
            || !track->appendClip(QString::fromStdString(media->second))) {
            timeline.reset();
            return;
        }
        folder = QString::fromStdString(media->folder.path());
        output = folder + QStringLiteral("/dialog.mp4");
        setExportPath(folder);
        setHardEncoding(false);
        bridge->setStreamingContextCallback(&opener);
    }

    CBenchFolder settingsFolder;
    const SReferenceMedia* media = nullptr;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> timeline;
    QString folder;
    QString output;
    CDialogOpener opener;
};

SDialogExport* dialogExport()
{
    static SDialogExport* made = new SDialogExport;
    return made->timeline ? made : nullptr;
}

// Times the export the step starts, to its completion notice.
void timeExport(benchmark::State& state, const char* figure, const std::function<bool(SDialogExport&)>& start)
{
    SDialogExport* exported = dialogExport();
    if (!exported) {
        state.SkipWithError("the reference timeline cannot be made");
        return;
    }
    double seconds = 0.0;
    for (auto _ : state) {
        QFile::remove(exported->output);
        const int before = exported->opener.completions;
        const CBenchClock clock;
        if (!start(*exported)
            || !benchPumpUntil([&] { return exported->opener.completions > before; }, kDialogCompileDeadlineMs)
            || exported->opener.lastCode != 0) {
            state.SkipWithError("the compile did not run");
            break;
        }
        seconds += clock.wallSeconds();
        state.counters["cores"] = clock.busyCores();
        delete exported->opener.dialog.data();
    }
    if (!QFile::exists(exported->output))
        state.SkipWithError("the compile wrote nothing");
    else
        benchRecordFigure(figure, seconds / double(state.iterations()));
}

// A dialog shown for the export and its compile started as its button starts it.
CTNExportDialog* startDialogExport(SDialogExport& exported)
{
    exported.opener.dialog = new CTNExportDialog(QImage(), exported.timeline.data(), nullptr, QStringLiteral("dialog"));
    exported.opener.dialog->show();
    exported.opener.dialog->on_btn_Export_clicked();
    return exported.opener.dialog;
}

void BM_ExportDialog_Dialog(benchmark::State& state)
{
    timeExport(state, "exportdialog/dialog", [](SDialogExport& exported) { return startDialogExport(exported); });
}

// While frames are written (the bar between its ends), the longest standstill of the bar and of
// the remaining time (until it reads nothing left), and the longest gap between the engine's
// reports, in milliseconds.
void BM_ExportDialog_Pacing(benchmark::State& state)
{
    std::vector<SPageSample> samples;
    QElapsedTimer clock;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        CTNExportDialog* dialog = dialogExport() ? dialogExport()->opener.dialog.data() : nullptr;
        auto* bar = dialog ? dialog->findChild<QProgressBar*>(QStringLiteral("progressBar")) : nullptr;
        auto* remains = dialog ? dialog->findChild<QLabel*>(QStringLiteral("label_remains")) : nullptr;
        if (bar && remains && bar->value() > 0 && bar->value() < bar->maximum())
            samples.push_back({ clock.elapsed(), bar->value(), remains->text() });
    });
    timeExport(state, "exportdialog/pacing", [&](SDialogExport& exported) {
        samples.clear();
        exported.opener.reportTimes.clear();
        clock.start();
        sampler.start(kPageSampleMs);
        return startDialogExport(exported);
    });
    sampler.stop();
    std::vector<SPageSample> estimating;
    std::copy_if(samples.begin(), samples.end(), std::back_inserter(estimating),
        [](const SPageSample& at) { return at.remains != QStringLiteral("00:00:00"); });
    state.counters["bar_still_ms"] = longestStandstillMs(samples, [](const SPageSample& at) { return at.bar; });
    state.counters["remains_still_ms"]
        = longestStandstillMs(estimating, [](const SPageSample& at) { return at.remains; });
    if (const SDialogExport* exported = dialogExport())
        state.counters["report_gap_ms"] = exported->opener.longestReportGapMs();
}

void BM_ExportDialog_CompileTimeline(benchmark::State& state)
{
    timeExport(state, "exportdialog/bridge", [](SDialogExport& exported) {
        // What the dialog hands the bridge at its defaults: 1080P, Medium, 30 fps, software.
        CVxSettingsMap configuration;
        configuration.insert({ CVxString("fps-num"), CVxVariant(30) });
        configuration.insert({ CVxString("fps-den"), CVxVariant(1) });
        configuration.insert({ CVxString("video-bitrate"), CVxVariant(16000000) });
        return exported.bridge->compileTimeline(exported.timeline.data(), 0,
            exported.timeline->getMaxOutPointExceptBackgroundTrack(), exported.output, 1080, configuration, 2081);
    });
}

// The dialog's time over the direct compile's, from the rows above in this run.
void BM_ExportDialog_Ratio(benchmark::State& state)
{
    for (auto _ : state) { }
    benchReportRatio(state, "dialog/bridge", "exportdialog/dialog", "exportdialog/bridge");
}

} // namespace

BENCHMARK(BM_ExportDialog_Dialog)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExportDialog_CompileTimeline)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ExportDialog_Ratio)->Iterations(1);
BENCHMARK(BM_ExportDialog_Pacing)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
