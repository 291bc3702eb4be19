#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "VxGpuPass_p.h"
#include "VxHumanMaskRegions.h"

#include <array>

// "human mask": a soft mask of parts of the faces in a landmarks object, one of twelve types, each
// one or two layers of face regions drawn by "shape mask"; two layers are combined by their maximum,
// optionally inverted. Type 6 has no regions and draws the empty mask.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxHumanMaskEffect : public CVxBuiltinGpuEffect {
public:
    CVxHumanMaskEffect();

    struct SLayer {
        std::vector<std::int32_t> regions;
        bool inverseRegion = false;
        float featherWidth = 0;
    };
    struct SMaskType {
        bool inverseMask = false;
        std::vector<SLayer> layers;
    };
    // The type's layers; type 6 one layer of no regions. Null outside 0 to 11.
    static const SMaskType* FindMaskType(std::int32_t type);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    struct SRenderState {
        const CVxHumanMaskLandmarks* landmarks = nullptr;
        CVxMatrix4x4 viewProjection;
        double level = 1;
    };
    bool RenderLayer(IVxVideoFrame* input, const SRenderState& state, const SLayer& layer, IVxVideoFrame* target);
    bool MixLayers(IVxVideoFrame* a, IVxVideoFrame* b, bool inverseMask, IVxVideoFrame* output);

    CVxGpuPipelineVariants m_mix;
    CVxRefPtr<CQelBuffer> m_uniforms;
    std::array<CVxRefPtr<CQelSampler>, 2> m_samplers;
    CVxComPtr<IVxVideoEffect> m_shapeMask;
    CVxModelNotLoadedNotice m_modelNotice;
};
