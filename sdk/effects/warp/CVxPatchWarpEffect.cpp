#include "CVxPatchWarpEffect_p.h"

#include "IVxVideoFrame.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

CVxPatchWarpEffect::CVxPatchWarpEffect(std::uint32_t cells, std::int32_t uniformSize, std::vector<const char*> stages)
    : m_mesh(cells, uniformSize)
    , m_stages(std::move(stages))
{
}

VxResult CVxPatchWarpEffect::InitGpuObjects(CQelContext& context)
{
    // What cannot be made shows at the first render.
    m_mesh.Init(context);
    return VxResultSuccess;
}

void CVxPatchWarpEffect::PrepareRenderObjects()
{
    for (const char* stage : m_stages) {
        for (const bool cullFront : { false, true }) {
            for (const bool antialias : { false, true })
                m_mesh.Pipeline(stage, false, cullFront, antialias);
        }
    }
}

void CVxPatchWarpEffect::ReleaseRenderer()
{
    m_mesh.Release();
}

void CVxPatchWarpEffect::ReleaseCachedResources()
{
    m_mesh.ReleaseBuffers();
}

VxResult CVxPatchWarpEffect::DrawPatch(const char* stage, IVxVideoFrame* input, IVxVideoFrame* output,
    bool antialias, const std::function<void(unsigned char* block)>& write)
{
    const bool sampled = antialias && m_mesh.CanMultisample();
    const bool halfFloat = IsHalfFloatGpuFrame(output);
    CQelTexture* texture = input->GetTexture();
    if (!texture || !m_mesh.Uniforms() || !m_mesh.Pipeline(stage, halfFloat, false, sampled)
        || !m_mesh.Pipeline(stage, halfFloat, true, sampled)) {
        VxShowInputInstead(input, output, resourceManager());
        return VxResultFailure;
    }
    {
        SQelBufferMapping mapping(m_mesh.Uniforms(), 0, m_mesh.Uniforms()->GetSize());
        if (mapping.Data())
            write(static_cast<unsigned char*>(mapping.Data()));
    }
    m_mesh.Draw(stage, texture, output, sampled);
    return VxResultSuccess;
}
