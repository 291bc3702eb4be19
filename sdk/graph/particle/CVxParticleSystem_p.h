#pragma once

#include "CVxAtlasCache.h"
#include "CVxBuiltinGpuEffect_p.h"
#include "CVxGpuPipelineVariants_p.h"
#include "VxGpuPass_p.h"
#include "CVxMatrix4x4.h"
#include "CVxParticleSystemContext.h"
#include "SVxRect.h"

#include <array>
#include <memory>

class CVxImageTextureCache;

// "particle": draws the particle systems of its context, and then of each attached child context,
// over its one input. The emitters are advanced on the processor; motion, size, fading and turning
// at the frame's time are computed by the particle programs from each particle's birth record.
//
// Lives on its resource manager's rendering thread, like every effect; the caches and GPU objects
// are used there only and take no lock.
class CVxParticleSystem : public CVxBuiltinGpuEffect {
public:
    CVxParticleSystem();
    ~CVxParticleSystem() override;

    // Empties the atlas and image caches (the AR scene calls it when it drops its particles).
    void ClearCaches();

protected:
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // What one context's draw of one frame needs.
    struct SFrameState {
        float time = 0;
        std::uint32_t outputKind = 0;
        SVxRectF inputRect {};
        SVxRectF outputRect {};
        bool sameGeometry = false;
        CVxString resourceFolder;
        CVxMatrix4x4 projection;
        float opacity = 1;
        float gain = 1;
    };

    void Load(CVxParticleSystemContext& context, IVxEffectSettings* settings);
    VxResult RenderSystem(
        IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxParticleSystemContext& context);
    SFrameState PrepareRenderState(std::int32_t elapsedMs, IVxVideoFrame* input, IVxVideoFrame* output,
        IVxEffectSettings* settings, CVxParticleSystemContext& context);
    CVxString ResourceFolder(IVxEffectSettings* settings, const CVxParticleSystemContext& context) const;
    void DrawInput(IVxVideoFrame* input, IVxVideoFrame* output, const SFrameState& frame);
    void DrawEmitter(IVxVideoFrame* output, const SFrameState& frame, SVxParticleRenderState& state);
    // The shared quad indices for count indices, grown in blocks; null when they cannot be made.
    CQelBuffer* Indices(std::uint32_t count, bool shortIndices);

    std::unique_ptr<CVxImageTextureCache> m_imageCache;
    bool m_uint32Indices = false;
    std::int32_t m_maxTextureSize = 0;
    CVxAtlasCache m_atlasCache;
    std::shared_ptr<SVxParticleSystemDesc::Cache> m_descriptionCache;
    CVxRefPtr<CQelTexture> m_whiteTexture;
    CVxRefPtr<CQelBuffer> m_quadVertices;
    std::array<CVxGpuPipelineVariants, 3> m_pipelines;
    CVxRefPtr<CQelBuffer> m_frameUniforms;
    CVxRefPtr<CQelBuffer> m_emitterUniforms;
    CVxRefPtr<CQelBuffer> m_shortIndices;
    CVxRefPtr<CQelBuffer> m_longIndices;
    std::uint32_t m_shortIndexCapacity = 0;
    std::uint32_t m_longIndexCapacity = 0;
    CVxRefPtr<CQelSampler> m_nearestSampler;
    CVxRefPtr<CQelSampler> m_linearSampler;
    CVxRefPtr<CQelSampler> m_tableSampler;
};
