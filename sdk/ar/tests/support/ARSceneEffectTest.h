#pragma once

#include "CStandInEffect.h"
#include "CVxARScene_p.h"
#include "GpuEffectTest.h"

#include <map>
#include <string>
#include <vector>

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
    // A frame state of an output of that size over the scene's settings.
    SVxARSceneFrameState FrameState(unsigned width = 1920, unsigned height = 1080) const;

    CVxARScene* scene = nullptr; // held by sceneEffect
    CVxComPtr<IVxVideoEffect> sceneEffect;
    CVxComPtr<IVxEffectSettings> arSettings;
    CVxComPtr<IVxEffectContext> effectContext;
    CVxARSceneContext* context = nullptr; // held by effectContext
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::map<std::string, CStandInEffect*> standInsByName; // held by standIns
};
