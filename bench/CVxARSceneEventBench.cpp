// One frame of an AR scene's event manager over ten tracked faces: 100 events (face actions rising
// and falling on each of the detector's actions, faces coming and going, late timers) carrying 30
// triggers, on frames where nothing fires. Prints microseconds per frame and the heap allocations
// per frame, which must be none; the budget is 50 microseconds on two pinned cores:
//   taskset -c 0,1 build/bench/bench/tarnelo_bench --benchmark_filter=ARSceneEventFrame
#include "AllocationCounter.h"
#include "CVxARSceneAudioPlayer.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "IVxARSceneEffectHost.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kEvents = 100;
constexpr int kTriggers = 30;
constexpr int kFaces = 10;

class CBenchSceneHost final : public IVxARSceneEffectHost {
public:
    CVxARSceneAudioPlayer* audioPlayer() override { return &m_player; }
    CVxARSceneRegistry* registry() override { return &m_registry; }
    IVxVideoEffect* subEffect(const char*) override { return nullptr; }

private:
    CVxARSceneRegistry m_registry;
    CVxARSceneAudioPlayer m_player;
};

std::string sceneText()
{
    const char* const actions[] = { "blink", "lipsPart", "jawDrop", "headYaw", "headPitch", "lipStretcher" };
    std::string events;
    for (int i = 0; i < kEvents; ++i) {
        std::string event;
        if (i % 10 == 8)
            event = "<event type='" + std::string(i % 20 < 10 ? "faceEmerging" : "faceVanishing") + "'>";
        else if (i % 10 == 9)
            event = "<event type='timer' time='100000000' period='1000'>";
        else
            event = "<event type='" + std::string(i % 2 ? "actDec" : "actInc") + "' actType='"
                + actions[i % (sizeof actions / sizeof *actions)] + "' threshold='0.5'>";
        if (i < kTriggers)
            event += i % 2 ? "<trigger type='playSound' target='s'/>" : "<trigger type='fxOn' target='e'/>";
        events += event + "</event>";
    }
    return "<arscene><effect2D name='e' source='e.xml'/><sound name='s' source='s.wav'/><eventTable>" + events
        + "</eventTable></arscene>";
}

void arSceneEventFrame(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("scene.arscene");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no scene file");
        return;
    }
    const std::string text = sceneText();
    file.write(text.data(), qint64(text.size()));
    file.close();

    CBenchSceneHost host;
    CVxComPtr<CVxARSceneContext> context(new CVxARSceneContext(nullptr));
    context->loadDescription(&host, CVxString::fromUtf8(path.toUtf8()));
    SVxHumanDetectionData detection;
    std::vector<std::int32_t> posed;
    detection.faces.resize(kFaces);
    for (int i = 0; i < kFaces; ++i) {
        detection.faces[std::size_t(i)].id = i;
        detection.faces[std::size_t(i)].faceActions.fill(0.1f);
        posed.push_back(i);
    }
    // The first frames meet the faces and fire their emerging events.
    std::int32_t time = 1;
    for (; time < 3; ++time)
        context->evaluateEvents({ time, &detection, &posed });

    std::size_t allocations = 0;
    for (auto _ : state) {
        const AllocationCounter counter;
        context->evaluateEvents({ time++, &detection, &posed });
        allocations += counter.count();
    }
    state.counters["allocations_per_frame"]
        = benchmark::Counter(double(allocations), benchmark::Counter::kAvgIterations);
    context->Cleanup(nullptr, nullptr, nullptr);
}

[[maybe_unused]] const bool kRegistered = [] {
    benchmark::RegisterBenchmark("ARSceneEventFrame", arSceneEventFrame)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
