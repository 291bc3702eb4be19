// The edit panel host over a main track of 500 clips, the first one selected:
// - PanelKeyframeStep/Tn: one needle step in playback over the selected clip with 150 keyframes on
//   each of six transform parameters: the host's keyframe refresh (the relay's buttons lit from the
//   clip's keyframe table, the clip page reading its values at the needle into its controls);
//   /Peer: the six values read straight from the SDK effect at that time and the nearest keyframe
//   found by std::map::lower_bound. The step is to take at most 1 ms, and at most 1.5 times the
//   peer.
// - PanelBaseApplyAll/Tn: the clip base apply-to-all from the selected clip over the other 499
//   (each clip's settings recorded for undo, the writes, the rows' marks and the step);
//   /Peer: the same writes made directly on the SDK clips: the disable-ambiguous-crop flag and the
//   six of their transform effects. At most 1.3 times the peer.
#include "CBenchFolder.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNCommandManager.h"
#include "CTNEditPanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNReminderWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxAppFxInstance.h"
#include "CVxProjVideoClip.h"
#include "TNAppRegistries.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxTestMedia.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kClips = 500;
constexpr std::int64_t kClipUs = 2000000;
constexpr int kKeyframes = 150;
const char* const kParams[] = { "Opacity", "Rotation", "Scale X", "Scale Y", "Trans X", "Trans Y" };

class CPanelFixture {
public:
    static CPanelFixture& instance()
    {
        // Kept past the end of the run: the engine the apply-all starts registers Qt's GL state
        // after this fixture, so that a destroyed fixture's windows would outlive it.
        static CPanelFixture* const fixture = new CPanelFixture;
        return *fixture;
    }

    CBenchFolder folder { "edit-panel" };
    QSharedPointer<CTNTimeline> timeline;
    std::unique_ptr<CTNTrackListWidget> list;
    std::unique_ptr<CTNEditPanel> host;
    CTNClipData* selected = nullptr;
    CTNVideoClip* source = nullptr;
    std::map<std::int64_t, int> keyframeTimes;
    bool ready = false;

private:
    CPanelFixture()
    {
        benchEnsureApplication();
        STestVideoSpec media;
        media.width = 320;
        media.height = 240;
        media.frameCount = 25;
        const std::string file = folder.path() + "/clip.mp4";
        if (!VxWriteTestVideo(file, media))
            return;
        // The host's walks go over the main timeline, which must hold this fixture's clips alone.
        timeline = benchFreshMainTimeline(*CTNEngineManager::instance());
        CTNVideoTrack* main = timeline ? timeline->appendVideoTrack() : nullptr;
        if (!main)
            return;
        for (int clip = 0; clip < kClips; ++clip)
            if (!main->appendClip(QString::fromStdString(file), 0, kClipUs))
                return;
        source = qobject_cast<CTNVideoClip*>(main->getClipByIndex(0));
        CTNVideoClipFilter* transform = source ? source->getPropertyVideoFx() : nullptr;
        if (!transform)
            return;
        // Keyframes spread over the clip, the same times on every parameter.
        for (int key = 0; key < kKeyframes; ++key) {
            const std::int64_t at = key * (kClipUs / kKeyframes);
            keyframeTimes.emplace(at, key);
            for (const char* name : kParams)
                transform->setFloatValAtTime(name, 0.5 + 0.001 * key, at);
        }
        list = std::make_unique<CTNTrackListWidget>();
        list->resize(1920, 600);
        list->loadTimeline(timeline.data(), true);
        selected = list->mainTrackWidget()->getClipDataByIndex(0);
        if (!selected)
            return;
        list->refreshKeyframes(selected);
        host = std::make_unique<CTNEditPanel>();
        host->resize(400, 640);
        host->show();
        CTNTimelineWidgetManager::getInstance()->addSelectedClipData(selected);
        host->onClipClicked(selected);
        ready = host->currentPanel() == host->clipEditPanel() && selected->getModelClip() == source
            && timeline->getVideoTrackCount() == 2;
    }
};

void PanelKeyframeStepTn(benchmark::State& state)
{
    CPanelFixture& fixture = CPanelFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("no timeline");
        return;
    }
    CTNTimelineWidgetManager* editor = CTNTimelineWidgetManager::getInstance();
    std::int64_t step = 0;
    for (auto _ : state) {
        // A frame further on, as playback moves the needle.
        editor->m_needleTime = (step++ * 40) % (kClipUs / 1000);
        fixture.host->updateKeyframeUI();
    }
}

void PanelKeyframeStepPeer(benchmark::State& state)
{
    CPanelFixture& fixture = CPanelFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("no timeline");
        return;
    }
    CVxAppFxInstance* effect = fixture.source->getPropertyVideoFx()->getInstance();
    std::int64_t step = 0;
    double sum = 0;
    for (auto _ : state) {
        const std::int64_t at = ((step++ * 40) % (kClipUs / 1000)) * 1000;
        for (const char* name : kParams)
            sum += effect->getFloatParamAtTime(name, at);
        const auto nearest = fixture.keyframeTimes.lower_bound(at);
        benchmark::DoNotOptimize(nearest);
    }
    benchmark::DoNotOptimize(sum);
}

void PanelBaseApplyAllTn(benchmark::State& state)
{
    CPanelFixture& fixture = CPanelFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("no timeline");
        return;
    }
    for (auto _ : state) {
        fixture.host->onClipBaseApplyall(fixture.source);
        state.PauseTiming();
        CTNCommandManager::instance()->clear();
        // The toast closes itself after two seconds of the event loop, which the loop never runs:
        // without this, every run would leave one more window open over the host.
        for (CTNReminderWidget* toast : QList<CTNReminderWidget*>(openReminders()))
            toast->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

void PanelBaseApplyAllPeer(benchmark::State& state)
{
    CPanelFixture& fixture = CPanelFixture::instance();
    if (!fixture.ready) {
        state.SkipWithError("no timeline");
        return;
    }
    CTNTrack* main = fixture.timeline->getVideoTrackByIndex(1);
    std::vector<std::pair<CVxProjVideoClip*, CVxAppFxInstance*>> targets;
    for (int clip = 1; clip < main->getClipCount(); ++clip)
        if (auto* video = qobject_cast<CTNVideoClip*>(main->getClipByIndex(clip)))
            targets.emplace_back(static_cast<CVxProjVideoClip*>(video->getVxsProjClip()),
                video->getPropertyVideoFx()->getInstance());
    for (auto _ : state)
        for (const auto& [clip, effect] : targets) {
            clip->setDisableAmbiguousCrop(true);
            effect->setFloatParam("Opacity", 0.8);
            effect->setFloatParam("Rotation", 10);
            effect->setFloatParam("Scale X", 1.2);
            effect->setFloatParam("Scale Y", 1.2);
            effect->setFloatParam("Trans X", 5);
            effect->setFloatParam("Trans Y", -5);
        }
}

} // namespace

BENCHMARK(PanelKeyframeStepTn)->Name("PanelKeyframeStep/Tn")->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelKeyframeStepPeer)->Name("PanelKeyframeStep/Peer")->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelBaseApplyAllTn)->Name("PanelBaseApplyAll/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(PanelBaseApplyAllPeer)->Name("PanelBaseApplyAll/Peer")->Unit(benchmark::kMillisecond);
