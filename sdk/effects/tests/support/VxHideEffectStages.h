#pragma once

// The effects' own shader collections taken out of the resource bundles while the object lives,
// so that their pipelines cannot be built; the framework's shared programs stay.

int VxRegisterResources_shaders_sdk_effects();
int VxUnregisterResources_shaders_sdk_effects();

class CVxHiddenEffectStages {
public:
    CVxHiddenEffectStages() { VxUnregisterResources_shaders_sdk_effects(); }
    ~CVxHiddenEffectStages() { VxRegisterResources_shaders_sdk_effects(); }
    CVxHiddenEffectStages(const CVxHiddenEffectStages&) = delete;
    CVxHiddenEffectStages& operator=(const CVxHiddenEffectStages&) = delete;
};
