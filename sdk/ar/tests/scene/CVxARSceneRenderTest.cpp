// The AR scene's frame: the fixed pipeline of its parameters, the per-face chains of its steps,
// the entries that draw on one shared copy, and the emitters that follow faces. The sub-effects
// are recording stand-ins, so the tests check which frames and settings each pass receives.
#include "ARSceneEffectTest.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneEffect3D.h"
#include "CVxARSceneEffectParticle.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "FrontalFace.h"
#include "RecordingHumanDetector.h"
#include "RecordingParticleEffect.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxEffectSettingsValues.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// Renders through a scene and a context built afresh for each test and reads back what the
// recording sub-effects were given. Tests either call one render step of the scene directly with a
// hand-made frame state, or go through the whole effect with arSettings.
class ARSceneRenderTest : public ARSceneEffectTest {
protected:
    void SetUp() override
    {
        // The base set-up and the scene come first, since they supply the recorders and the
        // context. The recorded calls are cleared last, so a test counts only the passes it causes
        // itself.
        ARSceneEffectTest::SetUp();
        MakeSceneInContext();
        for (auto& standIn : standInsByName)
            standIn.second->calls.clear();
    }

    // A frame state over the context with faces of these ids.
    SVxARSceneFrameState FacesState(const std::vector<std::int32_t>& ids)
    {
        // The 212 floats are 106 x and y pairs, all at 4: enough for a face to count, while the
        // tests that use it tell faces apart by id alone.
        SVxARSceneFrameState state = FrameState(16, 16);
        state.sceneContext = context;
        for (std::int32_t id : ids) {
            SVxFaceDetection face;
            face.id = id;
            face.landmarks.assign(212, 4.0f);
            state.detection.faces.push_back(face);
        }
        return state;
    }

    // For tests that compare frame pointers or settings. Where pixels are read back, the source is
    // made with FrameOf, which sets a known colour.
    CVxComPtr<IVxVideoFrame> Frame() { return NewFrame(false, { 16, 16, 0, 0 }); }

    // The context's built-in makeup entry, with its makeup contexts.
    const CVxARSceneEffect* MakeupEntry()
    {
        // The entry and its contexts are made on demand, so a test that calls a makeup step
        // directly has to go through here first. Until something asks for them, internalContexts
        // returns null, as the preloading test shows.
        context->ensureDefaultEffect(CVxARSceneContext::kMakeup);
        context->ensureInternalContexts(scene, CVxARSceneContext::kMakeup);
        return context->defaultEffect(CVxARSceneContext::kMakeup);
    }

    // The stand-in's passes form one chain from source to target.
    static void ExpectChain(const std::vector<SStandInCall>& calls, IVxVideoFrame* source, IVxVideoFrame* target)
    {
        // Guards front() and back(), which are undefined on an empty vector. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().input, source);
        // Every later pass must read what the one before it wrote, and none may write over the
        // source. Three passes give source to A, A to B, B to target.
        for (std::size_t i = 1; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].input, calls[i - 1].output) << "pass " << i;
            EXPECT_NE(calls[i].output, source) << "pass " << i;
        }
        EXPECT_EQ(calls.back().output, target);
    }
};

TEST_F(ARSceneRenderTest, MakeupRunsOnePassPerFaceEndingInTheTarget)
{
    const CVxARSceneEffect* entry = MakeupEntry();
    ASSERT_NE(entry, nullptr);
    const CVxComPtr<IVxVideoFrame> source = Frame();
    const CVxComPtr<IVxVideoFrame> target = Frame();
    // One face needs no frame in between, since its pass goes straight from source to target. Two
    // and three faces need intermediate frames.
    for (const std::vector<std::int32_t>& faces : { std::vector<std::int32_t> { 4 }, { 4, 9 }, { 4, 9, 12 } }) {
        // The reference stays bound to the recorder's own list, so clearing it here resets the
        // count for each round of faces.
        std::vector<SStandInCall>& calls = standInsByName["makeup"]->calls;
        calls.clear();
        scene->RenderMakeup(FacesState(faces), *entry, source.get(), target.get());
        ASSERT_EQ(calls.size(), faces.size());
        ExpectChain(calls, source.get(), target.get());
        for (const SStandInCall& call : calls)
            EXPECT_NE(call.context, nullptr) << "the makeup's own context";
    }
}

TEST_F(ARSceneRenderTest, AChainWhoseLastTargetHasNoSettingsStillFillsItsEnd)
{
    const CVxARSceneEffect* entry = MakeupEntry();
    const SVxARSceneFrameState state = FacesState({ 1, 2 });
    // Red source and blue target: channel 0 at 1 and channel 2 at 0 in the target can then only
    // mean that the source's pixels arrived.
    const CVxComPtr<IVxVideoFrame> source = FrameOf(SCpuImage(16, 16, { 1, 0, 0, 1 }));
    const CVxComPtr<IVxVideoFrame> target = FrameOf(SCpuImage(16, 16, { 0, 0, 1, 1 }));
    std::vector<SStandInCall>& calls = standInsByName["makeup"]->calls;
    // The recorder has to really copy pixels here, or the intermediate frame would hold nothing to
    // recognise at the end.
    standInsByName["makeup"]->draw = [&](IVxVideoFrame* input, IVxVideoFrame* output) {
        CopyGpuVideoFrame(input, output, manager.get());
        return VxResultSuccess;
    };
    // The chain is called directly so that the settings callback can refuse a face. Two ids are
    // passed, but only the first gets settings.
    scene->RenderTargetChain(
        state, *entry, CVxARScene::Makeup, context->internalContexts(CVxARSceneContext::kMakeup)->front().get(),
        { 1, 2 },
        [&](std::int32_t id) {
            CVxComPtr<IVxEffectSettings> settings;
            // For id 2 the pointer stays null, which the chain must take as a face without a pass,
            // not as the end of its work.
            if (id == 1)
                scene->SetupMakeupSettings(state, id, &settings);
            return settings;
        },
        source.get(), target.get());
    // The pass for id 1 is not the last in the list, so it cannot take the target as its output.
    // With the second pass skipped, nothing else would write the target, so its result has to be
    // carried over.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].output, target.get()) << "the first of two passes draws into a frame of its own";
    const SCpuImage end = Read(target.get());
    EXPECT_FLOAT_EQ(end.pixels[0][0], 1) << "the end holds the first pass, not what it held before";
    EXPECT_FLOAT_EQ(end.pixels[0][2], 0);
}

TEST_F(ARSceneRenderTest, APassThatFailsHandsItsInputOnToTheChainsEnd)
{
    const CVxARSceneEffect* entry = MakeupEntry();
    const SVxARSceneFrameState state = FacesState({ 1, 2 });
    const CVxComPtr<IVxVideoFrame> source = FrameOf(SCpuImage(16, 16, { 1, 0, 0, 1 }));
    const CVxComPtr<IVxVideoFrame> target = FrameOf(SCpuImage(16, 16, { 0, 0, 1, 1 }));
    // Fails without writing anything, so an output frame used by either pass never holds a valid
    // picture.
    standInsByName["makeup"]->draw = [](IVxVideoFrame*, IVxVideoFrame*) { return VxResultFailure; };
    scene->RenderMakeup(state, *entry, source.get(), target.get());
    // A failed pass does not stop the chain: the second face is still tried, with the first pass's
    // input as its own.
    ASSERT_EQ(standInsByName["makeup"]->calls.size(), 2u);
    const SCpuImage end = Read(target.get());
    EXPECT_FLOAT_EQ(end.pixels[0][0], 1) << "the source reaches the end through both failed passes";
    EXPECT_FLOAT_EQ(end.pixels[0][2], 0);
}

TEST_F(ARSceneRenderTest, ShapeWarpsChainOverEveryFaceInAFreshContext)
{
    const CVxComPtr<IVxVideoFrame> source = Frame();
    const CVxComPtr<IVxVideoFrame> target = Frame();
    scene->RenderShapeBeautification(FacesState({ 1, 2, 3 }), source.get(), target.get());
    const std::vector<SStandInCall>& calls = standInsByName["specific warp"]->calls;
    // The warp also records calls made to prepare it. Only calls without the prepared flag are
    // passes, and there must be one for each of the three faces.
    const auto rendered = std::count_if(calls.begin(), calls.end(), [](const SStandInCall& c) { return !c.prepared; });
    EXPECT_EQ(rendered, 3);
    std::vector<SStandInCall> passes;
    for (const SStandInCall& call : calls)
        if (!call.prepared)
            passes.push_back(call);
    // Preparation calls are filtered out above because their frames are not links of the chain and
    // would break the comparison of neighbours.
    ExpectChain(passes, source.get(), target.get());

    standInsByName["specific warp"]->calls.clear();
    scene->RenderShapeBeautification(FacesState({}), source.get(), target.get());
    EXPECT_TRUE(standInsByName["specific warp"]->calls.empty()) << "no face: a copy";
}

TEST_F(ARSceneRenderTest, TheFixedPipelineRunsBeautyThenTheLookUpTableIntoTheOutput)
{
    // Parameters 300 and 400 switch beauty on with a strength. Parameters 3400 and 3500 give the
    // look-up table's file and intensity. The intensity starts exactly on the limit, which must
    // still count as off.
    arSettings->SetBooleanParam(300, true);
    arSettings->SetFloatParam(400, 0.5);
    arSettings->SetStringParam(3400, CVxString("look.cube"));
    arSettings->SetFloatParam(3500, 0.001);
    const CVxComPtr<IVxVideoFrame> input = Frame();
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output
        = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_EQ(standInsByName["lut"]->calls.size(), 0u) << "an intensity of 0.001 is not applied";

    // Just over the limit, so the table now joins the pipeline. Nothing else changes between the
    // two renders.
    arSettings->SetFloatParam(3500, 0.0011);
    // The first render already recorded a beauty pass, which would make the count below two. The
    // table's list needs no clearing, as it was just found empty.
    standInsByName["beauty"]->calls.clear();
    const CVxComPtr<IVxVideoFrame> second
        = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    const std::vector<SStandInCall>& beauty = standInsByName["beauty"]->calls;
    const std::vector<SStandInCall>& lut = standInsByName["lut"]->calls;
    ASSERT_EQ(beauty.size(), 1u);
    ASSERT_EQ(lut.size(), 1u);
    // The links of the pipeline: beauty reads the input, and the table reads the very frame beauty
    // wrote. The table gets its file under 100 and its intensity under 200.
    EXPECT_EQ(beauty[0].input, input.get());
    EXPECT_EQ(lut[0].input, beauty[0].output);
    EXPECT_EQ(lut[0].settings->GetStringParam(100), CVxString("look.cube"));
    EXPECT_NEAR(lut[0].settings->GetFloatParam(200), 0.0011, 1e-9);
    // Two renders with the same context must not add it to the scene's list twice.
    EXPECT_EQ(scene->contextCount(), 1u) << "the context is kept once";
}

TEST_F(ARSceneRenderTest, SingleBufferModeWithoutAHostFrameCopiesTheInput)
{
    // Parameter 250 selects the single buffer mode. Beauty is switched on as well, so that an
    // empty call list shows the mode held it back and not the settings.
    arSettings->SetBooleanParam(250, true);
    arSettings->SetBooleanParam(300, true);
    arSettings->SetFloatParam(400, 0.5);
    const CVxComPtr<IVxVideoFrame> input = FrameOf(SCpuImage(16, 16, { 0, 1, 0, 1 }));
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output
        = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    EXPECT_EQ(result, VxResultSuccess);
    EXPECT_TRUE(standInsByName["beauty"]->calls.empty());
    // The green of the input, in channel 1, reaches the output unchanged.
    EXPECT_FLOAT_EQ(Read(output.get()).pixels[0][1], 1);

    const CVxComPtr<IVxVideoFrame> host = FrameOf(SCpuImage(16, 16, { 1, 0, 0, 1 }));
    // With a host frame set on the context, the same settings and the same input now do run
    // beauty. The host frame is red, so the two possible sources stay distinguishable.
    context->SetDetectionFrame(host.get());
    // Copies its input so that the colour read from the output tells which frame beauty worked on.
    standInsByName["beauty"]->draw = [&](IVxVideoFrame* from, IVxVideoFrame* to) {
        CopyGpuVideoFrame(from, to, manager.get());
        return VxResultSuccess;
    };
    const CVxComPtr<IVxVideoFrame> drawn
        = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    ASSERT_EQ(standInsByName["beauty"]->calls.size(), 1u);
    EXPECT_NE(standInsByName["beauty"]->calls[0].input, input.get()) << "the host frame is the working image";
    // Red in channel 0 comes from the host frame; the green input would give 0 here.
    EXPECT_FLOAT_EQ(Read(drawn.get()).pixels[0][0], 1);
}

TEST_F(ARSceneRenderTest, EntriesThatDrawInPlaceShareOneCopyOfTheInput)
{
    std::string entries;
    // Five particle entries, p0 to p4, which differ only in name.
    for (int i = 0; i < 5; ++i)
        entries += "<particle name='p" + std::to_string(i) + "' source='p.xml'/>";
    arSettings->SetStringParam(200, WriteScene(entries));
    const CVxComPtr<IVxVideoFrame> input = Frame();
    VxResult result = VxResultFailure;
    const CVxComPtr<IVxVideoFrame> output
        = RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
    const std::vector<SStandInCall>& calls = standInsByName["particle"]->calls;
    std::vector<SStandInCall> passes;
    for (const SStandInCall& call : calls)
        if (!call.prepared)
            passes.push_back(call);
    // One pass for each entry. Input and output must both be the final output frame, so the input
    // is copied into it once beforehand and each entry draws over what the earlier ones left
    // there.
    ASSERT_EQ(passes.size(), 5u);
    for (const SStandInCall& pass : passes) {
        EXPECT_EQ(pass.input, output.get());
        EXPECT_EQ(pass.output, output.get());
        EXPECT_EQ(pass.renderFlags, 1) << "drawn in place";
    }
}

TEST_F(ARSceneRenderTest, PointsMapOntoTheParticleCanvas)
{
    // Canvas coordinates start at the centre with y pointing up, while pixels start at the top
    // left with y pointing down.
    struct SCase {
        std::array<float, 2> pixel;
        std::int32_t width, height;
        float canvasWidth, canvasHeight;
        std::array<float, 2> expected;
    };
    // The picture is fitted inside the canvas. In the third case a 1920 by 1080 picture fills the
    // canvas width of 1080 and is 607.5 high, so its top edge lies at 303.75. In the fourth the
    // upright picture fills the height of 1080 and its top lies at 540. A picture without a size
    // cannot be scaled, so only y changes sign: (7, 3) gives (7, -3).
    const SCase cases[] = {
        { { 960, 540 }, 1920, 1080, 1080, 1920, { 0, 0 } },
        { { 1920, 540 }, 1920, 1080, 1080, 1920, { 540, 0 } },
        { { 960, 0 }, 1920, 1080, 1080, 1920, { 0, 1920 * (0.5625f / (1920.0f / 1080)) * 0.5f } },
        { { 540, 0 }, 1080, 1920, 1920, 1080, { 0, 540 } },
        { { 7, 3 }, 0, 0, 100, 100, { 7, -3 } },
    };
    for (const SCase& c : cases) {
        const std::array<float, 2> mapped
            = CVxARScene::MapToCanvas(c.pixel, c.width, c.height, c.canvasWidth, c.canvasHeight);
        EXPECT_NEAR(mapped[0], c.expected[0], 1e-3) << c.pixel[0] << "," << c.pixel[1];
        EXPECT_NEAR(mapped[1], c.expected[1], 1e-3) << c.pixel[0] << "," << c.pixel[1];
    }
}

TEST_F(ARSceneRenderTest, EmittersFollowEachFaceInItsOwnChildAndStopWhenItsFaceGoes)
{
    std::vector<std::string> log;
    const CVxComPtr<IVxVideoEffect> particles = RecordingParticleEffect(log);
    IVxEffectContext* made = nullptr;
    // CreateEffectContext and QueryInterface hand out raw pointers. Each is wrapped at once so
    // that it is released even when a later ASSERT ends the test.
    ASSERT_EQ(particles->CreateEffectContext(false, &made), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> held(made);
    IVxParticleSystemEffectContext* emitterContext = nullptr;
    held->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&emitterContext));
    const CVxComPtr<IVxParticleSystemEffectContext> particleContext(emitterContext);
    ASSERT_TRUE(particleContext);

    CVxARSceneEffectParticle entry(nullptr);
    entry.particleType = 1;
    entry.emitters = { { CVxString("left"), 1, true, 0.5f, 1, 2, 1 }, { CVxString("right"), 2, true, 0.5f, 1, 2, 2 } };
    // The context starts on face 4, the first of the two in the frame. Face 8 then needs an
    // emitter set that does not disturb this one.
    particleContext->SetId(4);
    scene->FollowFaces(particleContext.get(), entry, FacesState({ 4, 8 }));
    EXPECT_EQ(particleContext->GetId(), 4) << "the context keeps following its face";
    IVxParticleSystemEffectContext* child = nullptr;
    ASSERT_TRUE(particleContext->FindChild(8, &child)) << "the second face has a child of its own";
    CVxComPtr<IVxParticleSystemEffectContext>(child).reset();

    // Lines logged while both faces were present are dropped, so the search below sees only what
    // the second call does.
    log.clear();
    // Face 8 stays and already has its child, so the parent must not move over to it. It gives up
    // its id and turns both of its emitters off.
    scene->FollowFaces(particleContext.get(), entry, FacesState({ 8 }));
    EXPECT_EQ(particleContext->GetId(), -1) << "its face has gone";
    // The search only asks that a line for each emitter is present; it does not fix their order.
    EXPECT_NE(std::find(log.begin(), log.end(), "-1 left off"), log.end()) << ::testing::PrintToString(log);
    EXPECT_NE(std::find(log.begin(), log.end(), "-1 right off"), log.end()) << ::testing::PrintToString(log);
}

TEST_F(ARSceneRenderTest, OnlyParametersThatDrawNothingPassThroughAndUnloadTheScene)
{
    const CVxComPtr<IVxVideoFrame> input = Frame();
    IVxVideoFrame* inputs[] = { input.get() };
    // The scene is loaded straight into the context and the settings do not name it. The query
    // below therefore finds a scene held that its parameters no longer ask for.
    context->loadDescription(scene, WriteScene("<particle name='p' source='p.xml'/>"));
    ASSERT_NE(context->description(), nullptr);
    // Starts at a value other than zero so that the write of 0 can be seen.
    std::uint32_t hint = 7;
    EXPECT_TRUE(sceneEffect->IsPassThrough(inputs, 1, arSettings.get(), effectContext.get(), 0, &hint));
    EXPECT_EQ(hint, 0u);
    EXPECT_EQ(context->description(), nullptr) << "the held scene is unloaded";

    struct SCase {
        const char* what;
        std::function<void(IVxEffectSettings*)> set;
        bool passes;
    };
    // A value counts only together with what makes it draw. The table needs an intensity above
    // 0.001, a warp needs its switch, and makeup needs a layer besides its intensity. Forced
    // detection blocks the shortcut even with nothing to draw.
    const SCase cases[] = {
        { "a look-up table at 0.001",
            [](IVxEffectSettings* s) {
                s->SetStringParam(3400, CVxString("a.cube"));
                s->SetFloatParam(3500, 0.001);
            },
            true },
        { "a look-up table at 0.0011",
            [](IVxEffectSettings* s) {
                s->SetStringParam(3400, CVxString("a.cube"));
                s->SetFloatParam(3500, 0.0011);
            },
            false },
        { "beauty with a value",
            [](IVxEffectSettings* s) {
                s->SetBooleanParam(300, true);
                s->SetFloatParam(500, 0.2);
            },
            false },
        { "a warp value with warps off", [](IVxEffectSettings* s) { s->SetFloatParam(3270, 0.4); }, true },
        { "makeup without layers", [](IVxEffectSettings* s) { s->SetFloatParam(11500, 1); }, true },
        { "makeup with a layer",
            [](IVxEffectSettings* s) {
                s->SetFloatParam(11500, 1);
                s->SetStringParam(12500, CVxString("l.png"));
            },
            false },
        { "forced detection", [](IVxEffectSettings* s) { s->SetBooleanParam(3600, true); }, false },
    };
    for (const SCase& c : cases) {
        // Fresh settings for each case, or values set by an earlier case would decide a later one.
        const CVxComPtr<IVxEffectSettings> settings = CreateSettings(sceneEffect.get());
        c.set(settings.get());
        EXPECT_EQ(sceneEffect->IsPassThrough(inputs, 1, settings.get(), effectContext.get(), 0, &hint), c.passes)
            << c.what;
    }
}

TEST_F(ARSceneRenderTest, ANewSceneDropsTheDrawingSubEffectsCachesOnlyInARealtimeContext)
{
    // The sub-effects expected to drop caches. All others registered in standInsByName must stay
    // at zero in both rounds.
    const std::vector<std::string> dropping = { "storyboard", "storyboard3d", "particle", "makeup", "custom avatar" };
    // The files need different names, since the path is what changes between the renders below.
    const CVxString first = WriteScene("<particle name='p' source='p.xml'/>", "", "first.arscene");
    const CVxString second = WriteScene("<particle name='q' source='q.xml'/>", "", "second.arscene");
    const CVxComPtr<IVxVideoFrame> input = Frame();
    for (const bool realtime : { false, true }) {
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(sceneEffect->CreateEffectContext(realtime, &made), VxResultSuccess);
        CVxComPtr<IVxEffectContext> use(made);
        // The recorders live through both rounds, so their counters are compared as differences
        // from here.
        std::map<std::string, int> before;
        for (const auto& standIn : standInsByName)
            before[standIn.first] = standIn.second->cacheDrops;
        // Three renders but two new scenes: nothing to first, then first to second. The repeated
        // first path must cause no drop, so a realtime context ends at 2 and not 3.
        for (const CVxString& path : { first, first, second }) {
            arSettings->SetStringParam(200, path);
            VxResult result = VxResultFailure;
            RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, use.get());
            EXPECT_EQ(result, VxResultSuccess);
        }
        for (const auto& standIn : standInsByName) {
            const bool drops = realtime && std::find(dropping.begin(), dropping.end(), standIn.first) != dropping.end();
            EXPECT_EQ(standIn.second->cacheDrops - before[standIn.first], drops ? 2 : 0)
                << standIn.first << (realtime ? " in a realtime context" : "") << ": once per new scene";
        }
        // The context is cleaned up and released before the prune, so that the scene's list is its
        // last holder and the prune can drop it before the next round.
        use->Cleanup(nullptr, nullptr, nullptr);
        use.reset();
        scene->PruneContexts();
    }
}

TEST_F(ARSceneRenderTest, PreloadingMakeupGivesTheContextItsMakeupContexts)
{
    // Only the makeup intensity is set, with no layer and no scene. That is enough for preloading
    // to build the entry and its contexts.
    arSettings->SetFloatParam(11500, 0.5);
    EXPECT_EQ(context->internalContexts(CVxARSceneContext::kMakeup), nullptr);
    sceneEffect->LoadContextResources(effectContext.get(), arSettings.get(), nullptr);
    ASSERT_NE(context->internalContexts(CVxARSceneContext::kMakeup), nullptr);
    EXPECT_NE(context->defaultEffect(CVxARSceneContext::kMakeup), nullptr) << "made without a scene";
}

TEST_F(ARSceneRenderTest, PruningRacesTheRendererReleaseWithoutLosingAContext)
{
    // Contexts held only by the list are dropped; one still held elsewhere is reset and kept.
    scene->RememberContext(context);
    IVxEffectContext* other = nullptr;
    ASSERT_EQ(sceneEffect->CreateEffectContext(false, &other), VxResultSuccess);
    scene->RememberContext(dynamic_cast<CVxARSceneContext*>(other));
    // Gives up the test's own reference, which leaves the scene's list as the only holder. The
    // prune must then take the count from 2 to 1, while the fixture's own context stays.
    other->Release();
    EXPECT_EQ(scene->contextCount(), 2u);
    scene->PruneContexts();
    EXPECT_EQ(scene->contextCount(), 1u);

    // Each round renders (no pruning meanwhile, as the engine prunes between uses), then the
    // renderer's release and a prune run at once.
    std::mutex lock;
    std::condition_variable changed;
    int released = 0; // rounds whose prune may run
    int pruned = 0;
    const int rounds = 50;
    std::thread pruner([&] {
        for (int round = 1; round <= rounds; ++round) {
            {
                std::unique_lock<std::mutex> guard(lock);
                // The wait is bounded, so the thread ends by itself if the main loop stops before
                // reaching this round.
                if (!changed.wait_for(guard, std::chrono::minutes(1), [&] { return released >= round; }))
                    return;
            }
            // The lock is no longer held at this point. The prune can therefore really overlap the
            // renderer's release in the main thread.
            scene->PruneContexts();
            const std::lock_guard<std::mutex> guard(lock);
            pruned = round;
            changed.notify_all();
        }
    });
    const CVxComPtr<IVxVideoFrame> input = Frame();
    for (int round = 1; round <= rounds; ++round) {
        VxResult result = VxResultFailure;
        RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &result, effectContext.get());
        EXPECT_EQ(result, VxResultSuccess);
        {
            const std::lock_guard<std::mutex> guard(lock);
            // Announced before the release is called, not after it, so that both run in the same
            // span of time.
            released = round;
            changed.notify_all();
        }
        sceneEffect->ReleaseRenderer();
        std::unique_lock<std::mutex> guard(lock);
        // Holds back the next render until this round's prune is over, which keeps pruning out of
        // rendering.
        const bool prunedInTime = changed.wait_for(guard, std::chrono::minutes(1), [&] { return pruned >= round; });
        ASSERT_TRUE(prunedInTime) << "round " << round;
    }
    pruner.join();
    // The list ends empty although the fixture still holds its context. A prune alone kept that
    // context above, so here the renderer's release has to play its part.
    EXPECT_EQ(scene->contextCount(), 0u);
}

} // namespace

// Follows a 3D entry from its attributes in the scene file, through the needs noted in the frame
// state and the detector's request, to the placement matrix in the storyboard's settings.
TEST_F(ARSceneRenderTest, ThreeDEntriesAskDetectionForTheVerticesTheirPlacementReads)
{
    CRecordingHumanDetector detector;
    SVxFaceDetection face;
    face.id = 3;
    face.landmarks.assign(212, 4.0f);
    // The mesh is a flat frontal face with z at 0. Vertices are stored as x, y, z in a row, so
    // vertex n starts at float 3n.
    for (const auto& point : kFrontalFace)
        face.meshVertices.insert(face.meshVertices.end(), { point[0], point[1], 0.0f });
    face.pose = { 0, 0, -50, 0, 0, 0 };
    detector.found.faces.push_back(face);
    SVxHandDetection hand;
    hand.id = 5;
    // Three keypoints, (1, 2, 3), (4, 5, 6) and (7, 8, 9), so index 2 is the last one that can be
    // bound.
    hand.keypoints3D = { 1, 2, 3, 4, 5, 6, 7, 8, 9 };
    detector.found.hands.push_back(hand);
    detector.meanQuad = { 0, 0, 0, 3, 0, 0, 0, 3, 0 };

    struct SCase {
        const char* attributes;
        bool faceVertices, faceMesh, handPose, handVertices;
    };
    // Binding to a face landmark needs the fitted mesh, while a triangle or a fake face needs only
    // the vertices. A hand bound to a landmark needs pose and vertices; a hand with a triangle
    // asks for neither.
    const SCase cases[] = {
        { "", false, false, false, false },
        { "fakeFace='1'", true, false, false, false },
        { "bindLandmarkId='46'", true, true, false, false },
        { "alignmentTriangleIds='52,58,46'", true, false, false, false },
        { "targetObjectType='humanHand' bindLandmarkId='2'", false, false, true, true },
        { "targetObjectType='humanHand' alignmentTriangleIds='0,1,2'", false, false, false, false },
    };
    int n = 0;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The running number gives each case a path of its own, so the context sees a new scene
        // instead of the one it already holds.
        arSettings->SetStringParam(200,
            WriteScene(std::string("<effect3D name='e' source='s.xml' ") + c.attributes + "/>",
                "faceDetection='1' handDetection='1'", "scene" + std::to_string(n++) + ".arscene"));
        const CVxComPtr<IVxVideoFrame> output = Frame();
        SVxARSceneFrameState state;
        // Must run first: it loads the scene named in the settings into the context and derives
        // the needs from its entries. The description read below and the detection both depend on
        // it.
        scene->PrepareFrameState(output.get(), arSettings.get(), context, &state);
        EXPECT_EQ(state.faceVerticesNeeded, c.faceVertices);
        EXPECT_EQ(state.faceMeshNeeded, c.faceMesh);
        EXPECT_EQ(state.handPoseNeeded, c.handPose);
        EXPECT_EQ(state.handVerticesNeeded, c.handVertices);

        SVxARSceneDetectionSetup setup;
        setup.detector = &detector;
        setup.description = context->description();
        scene->DetectHumans(output.get(), &state, setup);
        ASSERT_FALSE(detector.requests.empty());
        // The face and hand bits are the same in every case, since both detections are on in the
        // scene. Only the face action bits follow the entry's needs.
        EXPECT_EQ(detector.requests.back().faceBits, 3u);
        EXPECT_EQ(detector.requests.back().handBits, 3u);
        EXPECT_EQ(detector.requests.back().faceActionBits, c.faceVertices ? 2u : 0u) << "the mouth for the fake face";

        // What the detection kept places the scene on its target.
        const auto* entry = dynamic_cast<const CVxARSceneEffect3D*>(setup.description->findEffect(CVxString("e")));
        ASSERT_NE(entry, nullptr);
        // Type 1 is the hand here. The settings have to be asked for with an id of the same kind,
        // 5 for the hand or 3 for the face.
        const bool onHand = entry->targetObjectType() == 1;
        CVxComPtr<IVxEffectSettings> settings;
        scene->SetupStoryboard3DSettings(
            setup.description, *entry, &state, onHand ? hand.id : face.id, state.scenePath, &settings);
        // The placement matrix, 16 floats under -1000. An empty array means that the entry found
        // no target.
        const std::vector<float> model = floatArray(settings.get(), -1000);
        ASSERT_EQ(model.size(), 16u) << "no placement";
        EXPECT_EQ(
            objectParam<CVxStoryboard3DFakeFaceLandmarks>(settings.get(), 1350) != nullptr, c.faceVertices && !onHand);
        // Holds only for the case that binds landmark 2, the one whose numbers can be worked out
        // by hand: (7, 8, 9) less (1, 1, 0) is (6, 7, 9).
        if (onHand && entry->meshIndex() == 2) {
            // The third keypoint less the mean hand's centre (1, 1, 0), in the last column of rows.
            EXPECT_FLOAT_EQ(model[3], 6);
            EXPECT_FLOAT_EQ(model[7], 7);
            EXPECT_FLOAT_EQ(model[11], 9);
        }
    }
}
