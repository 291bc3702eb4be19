// The fixed footage of a template gathered into the export's work folder: the template export run
// over a draft of large files used whole (each copied into "tmp"), timed until its packing starts,
// beside std::filesystem::copy_file copying the same files, in one run. The run should cost no
// more than the copies.
#include "CBenchFolder.h"
#include "CTNClip.h"
#include "CTNEngineManager.h"
#include "CTNTemplateExportDialog.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "SVxAVFileInfo.h"
#include "VxBenchApplication.h"
#include "VxBenchFigures.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGatherFiles = 3;
constexpr qint64 kGatherFileBytes = 192ll * 1024 * 1024;
constexpr int kGatherPackingDeadlineMs = 5 * 60 * 1000;
const QString kGatherRatio = QStringLiteral("16v9");

// A short generated clip made large: zeros after its last box read as one empty box to the end.
// Read once, so that both rows copy from the page cache.
bool writeLargeClip(const std::string& path)
{
    STestVideoSpec media;
    media.frameCount = 25;
    if (!VxWriteTestVideo(path, media))
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.resize(kGatherFileBytes) || !file.open(QIODevice::ReadOnly))
        return false;
    while (!file.read(1 << 20).isEmpty()) { }
    return true;
}

// The draft's clips, fixed footage used whole, made once per run. The drafts folder is the
// benchmark's own while a row runs.
struct STemplateGathering {
    STemplateGathering()
        : home("tarnelo-template-gather-bench-")
    {
        benchApplication();
        VxSetLogLevel(1);
        for (int index = 0; index < kGatherFiles; ++index) {
            files.push_back(home.path() + "/footage" + std::to_string(index) + ".mp4");
            if (!writeLargeClip(files.back()))
                return;
        }
        ready = true;
    }

    CBenchFolder home;
    std::vector<std::string> files;
    bool ready = false;
};

STemplateGathering* templateGathering()
{
    static STemplateGathering* made = new STemplateGathering;
    return made->ready ? made : nullptr;
}

// Points the home folder, and so the drafts folder, at the benchmark's while it lives.
class CBenchHome {
public:
    explicit CBenchHome(const std::string& home)
        : m_previous(qgetenv("HOME"))
    {
        qputenv("HOME", QByteArray::fromStdString(home));
    }
    ~CBenchHome() { qputenv("HOME", m_previous); }

private:
    QByteArray m_previous;
};

// The draft of the files, one after another on its track, saved as its one ratio.
bool makeDraft(CTNEngineManager& bridge, const std::vector<std::string>& files)
{
    const QSharedPointer<CTNTimeline> timeline = bridge.createMainTimeline(true);
    CTNTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
    if (!track)
        return false;
    for (const std::string& file : files) {
        const QString path = QString::fromStdString(file);
        CTNClip* clip = track->appendClip(path);
        SVxAVFileInfo info {};
        if (!clip || !bridge.getAVFileInfo(path, &info))
            return false;
        clip->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("false"));
        clip->changeTrimOutPoint(info.duration - 1, true);
    }
    bridge.setDefaultRatio(kGatherRatio);
    bridge.saveRatioTimelineData(kGatherRatio, timeline.data(), 0, {}, {});
    return true;
}

void BM_TemplateExportGather_Run(benchmark::State& state)
{
    STemplateGathering* gathering = templateGathering();
    if (!gathering) {
        state.SkipWithError("the footage cannot be made");
        return;
    }
    const CBenchHome home(gathering->home.path());
    CTNEngineManager* bridge = CTNEngineManager::instance();
    if (!makeDraft(*bridge, gathering->files)) {
        state.SkipWithError("the draft cannot be made");
        return;
    }
    const CTNTemplateExportDialog::ExportForm form { QStringLiteral("Bench"), QStringLiteral("Bench"),
        QStringLiteral("Gathering"), QStringLiteral("Gathering"), { kGatherRatio } };
    double seconds = 0.0;
    for (auto _ : state) {
        auto dialog = std::make_unique<CTNTemplateExportDialog>(nullptr, QString());
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        // The compile of a preview would wait for the opener's notice, which this run has not.
        dialog->releasePreviewTimeline();
        // The last packing's writes would slow this run's copies down.
        ::sync();
        const CBenchClock clock;
        const bool started = dialog->runTemplateExport(form);
        seconds += clock.wallSeconds();
        // Without a preview the run ends once the package is packed, which is not timed; its end
        // takes the export's files away again.
        if (!started || !benchPumpUntil([&] { return dialog->taskResult() == CTNTemplateExportDialog::TaskFailed; }, kGatherPackingDeadlineMs)) {
            state.SkipWithError("the export did not run");
            break;
        }
    }
    bridge->clearRatioTimelineData();
    bridge->releaseMainTimeline();
    benchRecordFigure("templategather/run", seconds / double(state.iterations()));
}

void BM_TemplateExportGather_CopyFile(benchmark::State& state)
{
    STemplateGathering* gathering = templateGathering();
    if (!gathering) {
        state.SkipWithError("the footage cannot be made");
        return;
    }
    const std::string target = gathering->home.path() + "/copies";
    double seconds = 0.0;
    for (auto _ : state) {
        CBenchFolder::removeTree(target);
        std::filesystem::create_directories(target);
        ::sync();
        const CBenchClock clock;
        for (const std::string& file : gathering->files)
            std::filesystem::copy_file(file, target + "/" + std::filesystem::path(file).filename().string());
        seconds += clock.wallSeconds();
    }
    CBenchFolder::removeTree(target);
    benchRecordFigure("templategather/copy_file", seconds / double(state.iterations()));
}

// The run's time over the copies', from the rows above in this run.
void BM_TemplateExportGather_Ratio(benchmark::State& state)
{
    for (auto _ : state) { }
    benchReportRatio(state, "run/copy_file", "templategather/run", "templategather/copy_file");
}

} // namespace

BENCHMARK(BM_TemplateExportGather_Run)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TemplateExportGather_CopyFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_TemplateExportGather_Ratio)->Iterations(1);
