// The mixed edit exported through the editor's own road beside the streaming context's export of
// the same edit, by turns in one process: the editor's timeline as its rows build it (the black
// background track, each clip's default colour effects), the export dialog's choices at their
// defaults for a new user (1080P, Medium, 30 fps, the start window's settings) and the bridge's
// compile, followed as the main window follows it. The streaming context encodes the stream the
// dialog asks for (the quality's bitrate is the user's choice, not a step of the road), so the
// ratio is what the road adds. The median of the turns' times and of their ratios are the row's
// counters; melt's figure, when its row ran before, gives one more ratio. A second row exports the
// editor's road with the face page switched on for every clip, without a face model, and counts
// the records of the missing model per export.
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNExportCompileFollower.h"
#include "CTNExportDialog.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "IVxStreamingContextCallback.h"
#include "TNAppSettings.h"
#include "TNBenchEditorEdit.h"
#include "TNBenchMainTimeline.h"
#include "TNExportChoices.h"
#include "VxBenchApplication.h"
#include "VxBenchExport.h"
#include "VxBenchFigures.h"
#include "VxBenchMixedEdit.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kExportDeadlineMs = 10 * 60 * 1000;
// 1080P at "Medium", the dialog's choices for a new user.
const int kEditorBitrate = exportBitrate(2, 1, nullptr);

// What the main window does with the engine's compile notices.
class CEditorNotices final : public CVxDummyStreamingContextCallback {
public:
    explicit CEditorNotices(CTNExportCompileFollower& follower)
        : m_follower(follower)
    {
    }
    void onCompileFloatProgress(CVxProjTimeline*, float percent) override { m_follower.postProgress(percent); }
    void onCompileCompleted(CVxProjTimeline*, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t) override
    {
        m_follower.postCompleted(hardwareEncoder, completionCode, outputPath.toQString());
    }

private:
    CTNExportCompileFollower& m_follower;
};

// Both roads, made once per run on the bridge's context.
struct SExportRoads {
    SExportRoads()
        : settingsFolder("tarnelo-editor-export-bench-")
        , follower(
              [this] {
                  return std::make_pair(editorTimeline.data(),
                      editorTimeline ? editorTimeline->getMaxOutPointExceptBackgroundTrack() : std::int64_t(0));
              },
              nullptr)
        , notices(follower)
    {
        // The dialog keeps its folder and reads its encoder choice in the settings: never the user's.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(settingsFolder.path()));
        benchPrepareExport();
        media = mixedEditMedia();
        if (!media)
            return;
        bridge = CTNEngineManager::instance();
        editorTimeline = benchFreshMainTimeline(*bridge);
        sdkTimeline = mixedEditTimeline(CVxStreamingContext::getInstance(), *media);
        if (!editorTimeline || !sdkTimeline || !buildEditorEdit(*editorTimeline, *media)) {
            editorTimeline.reset();
            return;
        }
        // A new user's settings, as the start window fills them.
        setHardEncoding(true);
        setHardDecode(true);
        editorOutput = QString::fromStdString(media->folder.path()) + QStringLiteral("/editor.mp4");
        setExportPath(QString::fromStdString(media->folder.path()));
        QObject::connect(
            &follower, &CTNExportCompileFollower::compileFinished, &follower, [this](int code) { lastCode = code; });
        bridge->setStreamingContextCallback(&notices);
    }

    CBenchFolder settingsFolder;
    const SMixedEditMedia* media = nullptr;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> editorTimeline;
    CVxRefPtr<CVxProjTimeline> sdkTimeline;
    QString editorOutput;
    CTNExportCompileFollower follower;
    CEditorNotices notices;
    int lastCode = -1;
};

SExportRoads* exportRoads()
{
    static auto* made = new SExportRoads;
    return made->editorTimeline ? made : nullptr;
}

// The dialog opened on the editor's timeline and its Export pressed, to the end it shows.
double timeEditorRoad(SExportRoads& roads)
{
    QFile::remove(roads.editorOutput);
    roads.lastCode = -1;
    const CBenchClock clock;
    QPointer<CTNExportDialog> dialog
        = new CTNExportDialog(QImage(), roads.editorTimeline.data(), nullptr, QStringLiteral("editor"));
    roads.follower.follow(dialog);
    dialog->show();
    dialog->on_btn_Export_clicked();
    const bool ended = benchPumpUntil([&] { return roads.lastCode >= 0; }, kExportDeadlineMs);
    const double seconds = clock.wallSeconds();
    delete dialog.data();
    return ended && roads.lastCode == 0 && QFile::exists(roads.editorOutput) ? seconds : -1.0;
}

// The streaming context's compile of the same edit, as the ExportMixedEdit row runs it but for the
// dialog's bitrates.
double timeSdkRoad(SExportRoads& roads)
{
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    const std::string output = roads.media->output;
    QFile::remove(QString::fromStdString(output));
    context->setCompileCustomHeight(kMixedEditHeight);
    // The stream the dialog asks for at its defaults, so that the two roads encode alike.
    CVxSettingsMap settings = benchExportSettings();
    settings.insert_or_assign(CVxString::fromLatin1("video-bitrate"), CVxVariant(kEditorBitrate));
    settings.emplace(CVxString::fromLatin1("audio-bitrate"), CVxVariant(kExportAudioBitrate));
    settings.emplace(CVxString::fromLatin1("fps-num"), CVxVariant(kMixedEditFrameRate));
    settings.emplace(CVxString::fromLatin1("fps-den"), CVxVariant(1));
    // The editor's follower hears only the editor's exports.
    context->setStreamingContextCallback(nullptr);
    const CBenchClock clock;
    const auto inState = [&](std::int32_t state) {
        return benchPumpUntil([&] { return context->getStreamingEngineState() == state; }, kExportDeadlineMs);
    };
    const bool ran = context->compileTimeline(roads.sdkTimeline.get(), 0, kMixedEditDuration,
                         CVxString::fromUtf8(output.c_str()), 256, 1, 1.0f, settings, kMixedEditCompileFlags)
        && inState(5) && inState(0);
    context->setStreamingContextCallback(&roads.notices);
    if (!ran)
        return -1.0;
    return clock.wallSeconds();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void BM_ExportMixedEdit_EditorRoad(benchmark::State& state)
{
    SExportRoads* roads = exportRoads();
    if (!roads) {
        state.SkipWithError("the edit cannot be made");
        return;
    }
    std::vector<double> editor;
    std::vector<double> sdk;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double sdkSeconds = timeSdkRoad(*roads);
        const double editorSeconds = timeEditorRoad(*roads);
        if (sdkSeconds <= 0 || editorSeconds <= 0) {
            state.SkipWithError("an export did not run to its end");
            return;
        }
        sdk.push_back(sdkSeconds);
        editor.push_back(editorSeconds);
        ratios.push_back(editorSeconds / sdkSeconds);
    }
    state.counters["editor_s"] = median(editor);
    state.counters["sdk_s"] = median(sdk);
    state.counters["editor/sdk"] = median(ratios);
    benchRecordFigure("mixed-export/editor", median(editor));
    benchReportRatio(state, "editor/melt", "mixed-export/editor", "mixed-export/melt");
}

// The records the logger meant for its file while a face export ran, counted by what they say.
struct SLogCount {
    static void count(const char* text)
    {
        const std::string record(text);
        failedOpens += record.find("Failed to open file") != std::string::npos;
        failedRenders += record.find("Failed to render effect!") != std::string::npos;
    }
    static inline std::atomic<int> failedOpens { 0 };
    static inline std::atomic<int> failedRenders { 0 };
};

// What the face page's switch does to a clip: the face effect, set to detect faces, beauty and
// shape on.
void switchTheFacePageOn(CTNVideoClip& clip)
{
    CTNVideoClipFilter* face = clip.appendBuiltinFx(QStringLiteral("AR Scene"));
    if (!face)
        return;
    face->setAttachment(QStringLiteral("default_face"), QStringLiteral("true"));
    face->setEffectControlFlags(0x8000);
    face->setBoolVal("Beauty Effect", true);
    face->setBoolVal("Beauty Shape", true);
}

template <typename Change> void changeEveryClip(CTNVideoTrack& pictures, Change change)
{
    for (int index = 0; index < pictures.getClipCount(); ++index)
        if (auto* clip = qobject_cast<CTNVideoClip*>(pictures.getClipByIndex(index)))
            change(*clip);
}

// The editor's road once more with the face page switched on for every clip of the main row, beside
// the same road without it: the time and the records of a missing face model per export.
void BM_ExportMixedEdit_EditorRoadFacePage(benchmark::State& state)
{
    SExportRoads* roads = exportRoads();
    CTNVideoTrack* pictures = roads ? roads->editorTimeline->getVideoTrackByIndex(1) : nullptr;
    if (!pictures) {
        state.SkipWithError("the edit cannot be made");
        return;
    }
    double plain = 0;
    double face = 0;
    for (auto _ : state) {
        plain = timeEditorRoad(*roads);
        changeEveryClip(*pictures, switchTheFacePageOn);
        SLogCount::failedOpens = 0;
        SLogCount::failedRenders = 0;
        const VxLogFileSink fileSink = VxSetLogFileSink(&SLogCount::count);
        face = timeEditorRoad(*roads);
        VxSetLogFileSink(fileSink);
        changeEveryClip(*pictures, [](CTNVideoClip& clip) { clip.removeFx(clip.getFxCount() - 1); });
        if (plain <= 0 || face <= 0) {
            state.SkipWithError("an export did not run to its end");
            return;
        }
    }
    state.counters["plain_s"] = plain;
    state.counters["face_s"] = face;
    state.counters["face/plain"] = face / plain;
    state.counters["failed_opens"] = SLogCount::failedOpens.load();
    state.counters["failed_renders"] = SLogCount::failedRenders.load();
}

} // namespace

BENCHMARK(BM_ExportMixedEdit_EditorRoad)
    ->Name("ExportMixedEdit/EditorRoad")
    ->Unit(benchmark::kSecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_ExportMixedEdit_EditorRoadFacePage)
    ->Name("ExportMixedEdit/EditorRoadFacePage")
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();
