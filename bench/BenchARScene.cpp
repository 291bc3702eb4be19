// "ar scene" at 1920 x 1080 beside the same work done without it, both waited for:
//   ARSceneFixed1080p/Vx       the fixed pipeline of the parameters on a face of the scripted
//                              detection core: beauty kept to the face through "human mask" and
//                              "blend with mask", then "lut"; the detection included; prints ms;
//   ARSceneFixed1080p/Direct   the same four sub-effects rendered one after another on frames made
//                              once, the face's landmarks given; prints ms and vx/direct, and of
//                              one frame the pixels that differ between the two ("differing"),
//                              and the median ratio of frames drawn by turns ("alternating");
//   ARSceneInPlace1080p/Vx     a scene of five particle entries without particles, which draw in
//                              place on one copy of the input; prints ms;
//   ARSceneInPlace1080p/Copies the input copied into five frames; prints ms, vx/copies and the
//                              median ratio of frames drawn by turns ("alternating").
// Run pinned to two idle cores with llvmpipe on two threads, for example
//   taskset -c 0,1 env LP_NUM_THREADS=2 build/bench/bench/tarnelo_bench --benchmark_filter=ARScene
#include "BenchTexelCompare.h"
#include "CBenchEffectRenderer.h"
#include "CBenchFolder.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxOpenGLFunctionTable.h"
#include "IVxARSceneContext.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "SBenchRgbaPicture.h"
#include "VxBenchFigures.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxCoreFaceRecords.h"
#include "VxHumanDetectionRegistration.h"
#include "VxPixelFormat.h"
#include "VxScriptedDetectionCore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSceneWidth = 1920;
constexpr int kSceneHeight = 1080;
constexpr const char* kSceneLook = ":/videoeffect/assets/beauty_redden.zvlut";
constexpr double kSceneLookIntensity = 0.8;
constexpr int kInPlaceEntries = 5;

// Texture for the smoothing to flatten and colour for the tables to move.
const SBenchRgbaPicture& scenePicture()
{
    static const SBenchRgbaPicture picture
        = SBenchRgbaPicture::generate(kSceneWidth, kSceneHeight, [](int x, int y, std::uint8_t rgba[4]) {
              const int grain = ((x / 3 + y / 3) % 2) ? 20 : 0;
              rgba[0] = std::uint8_t(60 + x % 160 + grain);
              rgba[1] = std::uint8_t(90 + y % 120);
              rgba[2] = std::uint8_t(115 - grain);
              rgba[3] = 255;
          });
    return picture;
}

// The scripted detection core with the face model registered; the camera's frame, on which the
// core finds one frontal face, is a host frame of the size the core's faces are placed in.
class CSceneDetection {
public:
    CSceneDetection()
        : m_folder("tarnelo-arscene")
    {
        // The scripted core loads any file; only the flags choose the model type.
        const std::string model = m_folder.path() + "/face.model";
        std::ofstream(model) << "face";
        m_registered = registerHumanDetectionModel(true, CVxString(model.c_str()), CVxString(), 43, nullptr);
        IVxVideoFrameAllocator* allocator = nullptr;
        if (VxCreateHostVideoFrameAllocator(nullptr, 64, &allocator) != VxResultSuccess)
            return;
        const CVxComPtr<IVxVideoFrameAllocator> held(allocator);
        IVxVideoFrame* frame = nullptr;
        allocator->AllocateVideoFrame(
            VxPixelFormatNV12, { kFitImageSize[0], kFitImageSize[1], 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame);
        m_frame.reset(frame);
    }
    ~CSceneDetection() { closeHumanDetection(true); }
    CSceneDetection(const CSceneDetection&) = delete;
    CSceneDetection& operator=(const CSceneDetection&) = delete;

    bool ready() const { return m_registered && m_frame; }
    IVxVideoFrame* frame() const { return m_frame.get(); }
    const SVxcFaceResult& face() const { return m_face; }
    // The face for the next detection to find.
    void scriptFrame() { m_scope.core.faceRuns.push_back({ m_face }); }

private:
    CBenchFolder m_folder;
    SVxScriptedCoreScope m_scope;
    SVxcFaceResult m_face = coreFace(7, 0);
    CVxComPtr<IVxVideoFrame> m_frame;
    bool m_registered = false;
};

void setFixedPipeline(IVxEffectSettings& settings)
{
    settings.SetBooleanParam(300, true); // "Beauty Effect"
    settings.SetFloatParam(400, 0.9); // "Beauty Strength"
    settings.SetFloatParam(500, 0.4); // "Beauty Whitening"
    settings.SetBooleanParam(700, true); // "Default Beauty Enabled"
    settings.SetBooleanParam(4200, true); // "Beauty Face Only"
    settings.SetStringParam(3400, CVxString(kSceneLook));
    settings.SetFloatParam(3500, kSceneLookIntensity);
}

// "ar scene" with every sub-effect its descriptor names, as the engine's effect cache gives them;
// error() is set when one cannot be made.
class CSceneRenderer {
public:
    explicit CSceneRenderer(const std::function<void(IVxEffectSettings&)>& configure)
        : m_renderer("ar scene", { &scenePicture() }, configure)
    {
        IVxEffectDescriptor* descriptor = nullptr;
        if (CreateBuiltinVideoEffectDescriptor("ar scene", &descriptor) != VxResultSuccess || !descriptor)
            return;
        const CVxComPtr<IVxEffectDescriptor> held(descriptor);
        std::vector<CVxByteArray> names;
        descriptor->GetSubEffectNames(&names);
        for (const CVxByteArray& name : names)
            if (!m_renderer.addSubEffect(name.constData()))
                return;
    }
    CBenchEffectRenderer& renderer() { return m_renderer; }
    // Hands the camera's frame over as the video graph does; false when the context takes none.
    bool handOver(IVxVideoFrame* frame)
    {
        IVxEffectContext* context = m_renderer.effectContext();
        IVxARSceneContext* scene = nullptr;
        if (!context || context->QueryInterface(IID_IVxARSceneContext, reinterpret_cast<void**>(&scene)) < 0 || !scene)
            return false;
        scene->SetDetectionFrame(frame);
        scene->Release();
        return true;
    }

private:
    CBenchEffectRenderer m_renderer;
};

// Runs frame once untimed, which builds the pipelines, then once on every iteration; the clock
// returned started after the first. frame answers null, or what failed, which skips the row and
// leaves the result empty.
std::optional<CBenchClock> timeFrames(benchmark::State& state, const std::function<const char*()>& frame)
{
    if (const char* failed = frame()) {
        state.SkipWithError(failed);
        return std::nullopt;
    }
    std::optional<CBenchClock> clock(std::in_place);
    for (auto _ : state) {
        if (const char* failed = frame()) {
            state.SkipWithError(failed);
            return std::nullopt;
        }
    }
    return clock;
}

// The median over frames drawn by turns of ours' time to the peer's: on a shared machine a load
// that comes and goes between two rows weighs on both sides alike.
double alternatingRatio(const std::function<void()>& ours, const std::function<void()>& peer)
{
    constexpr int kPairs = 9;
    std::vector<double> ratios;
    for (int i = 0; i < kPairs; ++i) {
        const CBenchClock oursClock;
        ours();
        const double oursSeconds = oursClock.wallSeconds();
        const CBenchClock peerClock;
        peer();
        ratios.push_back(oursSeconds / peerClock.wallSeconds());
    }
    std::nth_element(ratios.begin(), ratios.begin() + kPairs / 2, ratios.end());
    return ratios[kPairs / 2];
}

// One frame of the fixed pipeline through the scene, on which the core finds the face.
const char* renderFixedPipeline(CSceneRenderer& scene, CSceneDetection& detection)
{
    detection.scriptFrame();
    return scene.renderer().render() ? nullptr : scene.renderer().error().c_str();
}

void fixedPipelineOurs(benchmark::State& state)
{
    CSceneDetection detection;
    CSceneRenderer scene(setFixedPipeline);
    if (!detection.ready() || !scene.handOver(detection.frame())) {
        state.SkipWithError("no scripted detection");
        return;
    }
    if (const std::optional<CBenchClock> clock
        = timeFrames(state, [&scene, &detection] { return renderFixedPipeline(scene, detection); }))
        benchFinishFrameRow(state, *clock, "ARSceneFixed1080p/Vx");
}

// The face's landmarks in the camera frame's pixels, as the scene hands them to "human mask".
CVxRefPtr<CVxHumanMaskLandmarks> faceLandmarks(const SVxcFaceResult& face)
{
    CVxRefPtr<CVxHumanMaskLandmarks> set(new CVxHumanMaskLandmarks);
    set->detection() = { std::int32_t(kFitImageSize[0]), std::int32_t(kFitImageSize[1]), 0, 0 };
    set->groups()[1].code = 1;
    SVxHumanMaskPerson person;
    for (const auto& point : face.points)
        person.landmarks2D.insert(person.landmarks2D.end(), { point.x, point.y });
    person.landmarks3D.assign(318, 0.0f);
    person.groups = { CVxVector4D { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 }, { 0, 0, 0, 1 } };
    set->groups()[0].people.push_back(person);
    return set;
}

// A GPU frame like the scene's output; null when none can be made.
CVxComPtr<IVxVideoFrame> sceneFrame(IVxVideoEffectResourceManager* manager)
{
    IVxVideoFrameAllocator* allocator = nullptr;
    if (manager->GetGpuFrameAllocator(&allocator) < 0 || !allocator)
        return {};
    const CVxComPtr<IVxVideoFrameAllocator> held(allocator);
    IVxVideoFrame* frame = nullptr;
    allocator->AllocateVideoFrame(
        VxPixelFormatTextureRGBA8, { kSceneWidth, kSceneHeight, 0, 0 }, { 1, 1 }, { 1, 1 }, 0, &frame);
    return CVxComPtr<IVxVideoFrame>(frame);
}

// One built-in effect with its settings and its output, a frame like the scene's output.
class CDirectStep {
public:
    CDirectStep(IVxVideoEffectResourceManager* manager, const char* name, std::vector<IVxVideoFrame*> inputs,
        const std::function<void(IVxEffectSettings&)>& configure)
        : m_inputs(std::move(inputs))
    {
        IVxVideoEffect* effect = nullptr;
        IVxEffectSettings* settings = nullptr;
        if (CreateBuiltinVideoEffect(name, manager, 1, &effect) != VxResultSuccess)
            return;
        m_effect.reset(effect);
        m_effect->CreateEffectSettings(&settings);
        m_settings.reset(settings);
        if (!m_settings)
            return;
        configure(*m_settings);
        m_output = sceneFrame(manager);
    }
    bool ready() const { return bool(m_output); }
    IVxVideoFrame* output() const { return m_output.get(); }
    bool render()
    {
        return m_effect->Render(
                   m_inputs.data(), std::uint32_t(m_inputs.size()), m_output.get(), m_settings.get(), nullptr, 0)
            >= 0;
    }

private:
    std::vector<IVxVideoFrame*> m_inputs;
    CVxComPtr<IVxVideoEffect> m_effect;
    CVxComPtr<IVxEffectSettings> m_settings;
    CVxComPtr<IVxVideoFrame> m_output;
};

void fixedPipelineDirect(benchmark::State& state)
{
    // One frame of the scene, whose picture the direct steps are held to, over the same uploaded input.
    CSceneDetection detection;
    CSceneRenderer scene(setFixedPipeline);
    if (!detection.ready() || !scene.handOver(detection.frame()) || renderFixedPipeline(scene, detection)) {
        state.SkipWithError("no frame of the scene to draw beside");
        return;
    }
    IVxVideoEffectResourceManager* manager = scene.renderer().manager();
    IVxVideoFrame* input = scene.renderer().input(0);
    CDirectStep beauty(manager, "beauty", { input }, [](IVxEffectSettings& s) {
        s.SetFloatParam(100, 0.9);
        s.SetFloatParam(200, 0.4);
        s.SetBooleanParam(400, true);
    });
    CDirectStep mask(manager, "human mask", { input }, [&detection](IVxEffectSettings& s) {
        s.SetObjectParam(200, faceLandmarks(detection.face()).get());
        s.SetMenuParam(100, 11);
        s.SetFloatParam(400, 1.0);
    });
    CDirectStep blend(manager, "blend with mask", { input, beauty.output(), mask.output() }, [](IVxEffectSettings&) {});
    CDirectStep look(manager, "lut", { blend.output() }, [](IVxEffectSettings& s) {
        s.SetStringParam(100, CVxString(kSceneLook));
        s.SetFloatParam(200, kSceneLookIntensity);
    });
    std::array<CDirectStep*, 4> steps { &beauty, &mask, &blend, &look };
    const auto renderSteps = [&steps]() -> const char* {
        for (CDirectStep* step : steps)
            if (!step->ready() || !step->render())
                return "a direct step failed";
        QelBenchContext()->GL()->glFinish();
        return nullptr;
    };
    if (const char* failed = renderSteps()) {
        state.SkipWithError(failed);
        return;
    }
    if (!QelBenchBeginExternalGL(state))
        return;
    state.counters["differing"] = benchDifferingPixels(
        benchReadTexels(benchTextureName(scene.renderer().output()->GetTexture()), kSceneWidth, kSceneHeight),
        benchReadTexels(benchTextureName(look.output()->GetTexture()), kSceneWidth, kSceneHeight));
    QelBenchContext()->EndExternalGL();
    const std::optional<CBenchClock> clock = timeFrames(state, renderSteps);
    if (!clock)
        return;
    benchFinishFrameRow(state, *clock, "ARSceneFixed1080p/Direct");
    benchReportRatio(state, "vx/direct", "ARSceneFixed1080p/Direct", "ARSceneFixed1080p/Vx");
    state.counters["alternating"] = alternatingRatio(
        [&scene, &detection] { renderFixedPipeline(scene, detection); }, [&renderSteps] { renderSteps(); });
}

// A scene of particle entries that find no description: each draws nothing onto the frame it is
// given, in place.
class CInPlaceScene {
public:
    CInPlaceScene()
        : m_folder("tarnelo-arscene-inplace")
        , m_path(m_folder.path() + "/scene.arscene")
    {
        std::ofstream scene(m_path);
        scene << "<arscene>";
        for (int i = 0; i < kInPlaceEntries; ++i)
            scene << "<particle name=\"p" << i << "\"/>";
        scene << "</arscene>";
    }
    void set(IVxEffectSettings& settings) const { settings.SetStringParam(200, CVxString(m_path.c_str())); }

private:
    CBenchFolder m_folder;
    std::string m_path;
};

void inPlaceOurs(benchmark::State& state)
{
    const CInPlaceScene description;
    CSceneRenderer scene([&description](IVxEffectSettings& settings) { description.set(settings); });
    if (const std::optional<CBenchClock> clock = benchTimeRenders(state, scene.renderer()))
        benchFinishFrameRow(state, *clock, "ARSceneInPlace1080p/Vx");
}

// What the five entries would copy if each drew on a frame of its own: the input copied into five
// frames. (Copies into one target are merged by llvmpipe's binning, and a copy of a frame that was
// drawn costs a fraction of one of an uploaded frame, so neither stands for five entries' copies.)
void inPlaceCopies(benchmark::State& state)
{
    // The scene's frames, and the scene drawn by turns with the copies.
    const CInPlaceScene description;
    CSceneRenderer scene([&description](IVxEffectSettings& settings) { description.set(settings); });
    CBenchEffectRenderer& frames = scene.renderer();
    std::vector<CVxComPtr<IVxVideoFrame>> others;
    for (int i = 1; i < kInPlaceEntries && frames.error().empty(); ++i)
        others.push_back(sceneFrame(frames.manager()));
    std::vector<IVxVideoFrame*> targets { frames.output() };
    for (const CVxComPtr<IVxVideoFrame>& other : others)
        targets.push_back(other.get());
    if (!frames.error().empty() || std::find(targets.begin(), targets.end(), nullptr) != targets.end()) {
        state.SkipWithError("no frames to copy into");
        return;
    }
    const auto copy = [&frames, &targets]() -> const char* {
        for (IVxVideoFrame* target : targets)
            CopyGpuVideoFrame(frames.input(0), target, frames.manager());
        QelBenchContext()->GL()->glFinish();
        return nullptr;
    };
    const std::optional<CBenchClock> clock = timeFrames(state, copy);
    if (!clock)
        return;
    benchFinishFrameRow(state, *clock, "ARSceneInPlace1080p/Copies");
    benchReportRatio(state, "vx/copies", "ARSceneInPlace1080p/Copies", "ARSceneInPlace1080p/Vx");
    state.counters["alternating"] = alternatingRatio([&frames] { frames.render(); }, [&copy] { copy(); });
}

[[maybe_unused]] const bool kRegistered = [] {
    const std::pair<const char*, void (*)(benchmark::State&)> rows[] = {
        { "ARSceneFixed1080p/Vx", fixedPipelineOurs },
        { "ARSceneFixed1080p/Direct", fixedPipelineDirect },
        { "ARSceneInPlace1080p/Vx", inPlaceOurs },
        { "ARSceneInPlace1080p/Copies", inPlaceCopies },
    };
    for (const auto& [name, run] : rows)
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseRealTime();
    return true;
}();

} // namespace
