#pragma once

#include "CStandInEffect.h"
#include "CVxARScene_p.h"
#include "GpuEffectTest.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class CVxARSceneContext;

// An "ar scene" effect object on the test's resource manager whose sub-effects are stand-ins on
// their built-in descriptors, fetched by a first render; and the scene's own settings, which the
// tests fill as a host would.
class ARSceneEffectTest : public GpuEffectTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Made on the "ar scene" descriptor, with a stand-in under every sub-effect name but the skipped
    // one; the sub-effects are fetched at once. result gets the first render's answer.
    void MakeScene(const char* skipped = nullptr, VxResult* result = nullptr);
    // A scene context of the effect, held by effectContext until TearDown cleans it up.
    void MakeContext();
    // MakeScene, then a scene context of the test's own in context; the first render's is held by
    // the scene alone and pruned.
    void MakeSceneInContext();
    // A description file in the test's folder; one of a new name is loaded anew.
    CVxString WriteScene(
        const std::string& children, const std::string& rootAttributes = "", const std::string& name = "scene.arscene");
    // A frame state of an output of that size over the scene's settings.
    SVxARSceneFrameState FrameState(unsigned width = 1920, unsigned height = 1080) const;

    // Sub-effects that MakeScene gives their own built-in effect instead of a stand-in.
    std::vector<std::string> realSubEffects;
    CVxARScene* scene = nullptr; // held by sceneEffect
    CVxComPtr<IVxVideoEffect> sceneEffect;
    CVxComPtr<IVxEffectSettings> arSettings;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::map<std::string, CStandInEffect*> standInsByName; // held by standIns
    CVxComPtr<IVxEffectContext> effectContext;
    CVxARSceneContext* context = nullptr; // held by effectContext
    std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("arscene-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};
