#pragma once

#include "CVxStoryboardWrappedEffectFilter.h"

// A blur of a radius in scene units; the gaussian blur is the same filter over another effect.
class CVxStoryboardFastBlur : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardFastBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager);

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override;

protected:
    CVxStoryboardFastBlur(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager,
        const char* effectName, unsigned behaviour);
};
