#include "ARSceneEffectTest.h"

#include "CVxARSceneContext_p.h"
#include "IVxEffectContext.h"
#include "IVxEffectDescriptor.h"
#include "VxBuiltinEffects.h"

#include <algorithm>
#include <fstream>

namespace {

// MakeScene puts effects in under these names alone, and they are also the keys of standInsByName.
const char* const kSubEffectNames[] = { "beauty", "specific warp", "skin color", "advanced beauty", "human mask",
    "storyboard3d", "storyboard", "lut", "particle", "general warp", "shape mask", "blend with mask", "makeup",
    "custom avatar", "face mesh internal", "face mesh external" };

} // namespace

void ARSceneEffectTest::SetUp()
{
    GpuEffectTest::SetUp();
}

void ARSceneEffectTest::TearDown()
{
    // Null when the test made no context of its own. The pointer is borrowed from effectContext,
    // so it must be used before the reset below.
    if (context)
        context->Cleanup(nullptr, nullptr, nullptr);
    effectContext.reset();
    // With an error code, a folder that can't be removed doesn't throw out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    arSettings.reset();
    sceneEffect.reset();
    // The map's plain pointers go before the vector that owns their targets.
    standInsByName.clear();
    standIns.clear();
    GpuEffectTest::TearDown();
}

void ARSceneEffectTest::MakeScene(const char* skipped, VxResult* result)
{
    IVxEffectDescriptor* made = nullptr;
    ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("ar scene", &made), VxResultSuccess);
    const CVxComPtr<IVxEffectDescriptor> descriptor(made);
    scene = new CVxARScene();
    scene->InitEffect(descriptor.get(), manager.get(), 0);
    sceneEffect.reset(scene->videoEffect());
    for (const char* name : kSubEffectNames) {
        // A name listed as real wins even if it is also the skipped one. Real effects join
        // standIns to stay held but get no entry in standInsByName.
        if (std::find(realSubEffects.begin(), realSubEffects.end(), name) != realSubEffects.end()) {
            const CVxComPtr<IVxVideoEffect> real = CreateEffect(name);
            sceneEffect->SetSubEffect(name, real.get());
            standIns.push_back(real);
        } else if (!skipped || std::string(name) != skipped) {
            standInsByName[name] = CStandInEffect::Attach(sceneEffect.get(), manager.get(), name, &standIns);
        }
    }
    arSettings = CreateSettings(sceneEffect.get());
    // This local hides the member of the same name, which stays null until MakeContext, so
    // TearDown doesn't clean up the first render's context.
    IVxEffectContext* context = nullptr;
    ASSERT_EQ(sceneEffect->CreateEffectContext(false, &context), VxResultSuccess);
    const CVxComPtr<IVxEffectContext> held(context);
    // A small frame is enough, as this render is there to make the scene fetch its sub-effects.
    const CVxComPtr<IVxVideoFrame> input = NewFrame(false, { 8, 8, 0, 0 });
    VxResult rendered = VxResultFailure;
    RenderNew(sceneEffect.get(), { input.get() }, arSettings.get(), &rendered, held.get());
    if (result)
        *result = rendered;
}

void ARSceneEffectTest::MakeSceneInContext()
{
    MakeScene();
    // MakeScene's own hold on its context ended when it returned, so the prune comes after it and
    // before the new context exists.
    scene->PruneContexts();
    MakeContext();
}

void ARSceneEffectTest::MakeContext()
{
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(sceneEffect->CreateEffectContext(false, &made), VxResultSuccess);
    effectContext.reset(made);
    // Only a borrowed view of what effectContext holds; the cast gives null for another context
    // type, which the next check reports.
    context = dynamic_cast<CVxARSceneContext*>(made);
    ASSERT_NE(context, nullptr);
}

CVxString ARSceneEffectTest::WriteScene(
    const std::string& children, const std::string& rootAttributes, const std::string& name)
{
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(path) << "<arscene " << rootAttributes << ">" << children << "</arscene>";
    return CVxString(path.string().c_str());
}

SVxARSceneFrameState ARSceneEffectTest::FrameState(unsigned width, unsigned height) const
{
    SVxARSceneFrameState state;
    state.imagePosition = { width, height, 0, 0 };
    state.detectionImagePosition = state.imagePosition;
    // Borrowed from arSettings, so a state must not be used after TearDown.
    state.settings = arSettings.get();
    return state;
}
