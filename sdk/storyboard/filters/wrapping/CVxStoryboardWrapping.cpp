#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxSharedDrawPrograms.h"
#include "CVxStoryboardEffectInstanceContext.h"
#include "VxMakeStoryboardFilter.h"
#include "VxPixelFormat.h"
#include "VxStoryboardWrappingTransform.h"

#include <cmath>

namespace {

const CVxString kAnchorX("anchorX");
const CVxString kAnchorY("anchorY");
const CVxString kScaleX("scaleX");
const CVxString kScaleY("scaleY");
const CVxString kRotationZ("rotationZ");
const CVxString kTransX("transX");
const CVxString kTransY("transY");
const CVxString kWrapMode("wrapMode");

constexpr std::int32_t kVertexBytes = 64;

// Moves, scales and rotates a track's image inside its own frame, filling what the image leaves
// uncovered by stretching its edges, tiling it or tiling it mirrored. Draws itself with the shared
// identity program.
class CVxStoryboardWrapping final : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    bool InitResources() override
    {
        CQelContext* context = CQelContext::GetCurrent();
        if (!context)
            return true;
        m_vertexBuffer.reset(context->CreateBuffer(QelBufferVertex, QelMemoryDynamic, kVertexBytes));
        m_clampSampler = samplerOf(context, QelWrapClampToEdge);
        // Without full non-power-of-two support textures only clamp.
        if (context->IsFeatureSupported(QelFeatureFullNonPowerOfTwo)) {
            m_repeatSampler = samplerOf(context, QelWrapRepeat);
            m_mirroredRepeatSampler = samplerOf(context, QelWrapMirroredRepeat);
        }
        return true;
    }

    void ReleaseResources() override
    {
        m_vertexBuffer.reset();
        m_uniformBuffer.reset();
        m_clampSampler.reset();
        m_repeatSampler.reset();
        m_mirroredRepeatSampler.reset();
    }

    void PrepareResources() override
    {
        if (CVxSharedDrawPrograms* programs = drawPrograms())
            programs->GetIdentityProgram(0);
    }

    bool IsIdentity(
        CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame*) override
    {
        const auto near = [&](const CVxString& name, float value) {
            return std::fabs(float(ctx->GetFloat(name, info->time)) - value) < 0.001f;
        };
        return near(kScaleX, 1) && near(kScaleY, 1) && near(kRotationZ, 0) && near(kTransX, 0) && near(kTransY, 0);
    }

    // False, and the output undrawn, when any GPU object is missing: the chain then keeps the
    // image made before this filter.
    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override
    {
        CQelContext* context = CQelContext::GetCurrent();
        CVxSharedDrawPrograms* programs = drawPrograms();
        CQelTexture* source = input->GetTexture();
        CQelTexture* target = output->GetTexture();
        if (!context || !programs || !source || !target || !m_vertexBuffer || !m_clampSampler)
            return false;
        const SVxDrawProgramEntry* program
            = programs->GetIdentityProgram(output->GetPixelFormat() == VxPixelFormatTextureRGBA16F ? 2 : 0);
        if (!program || !program->pipeline || !uniformsFor(*program))
            return false;

        const SVxStoryboardWrapping wrapping = wrappingAt(ctx, info->time);
        const SVxImagePosition& position = info->inputPosition;
        const float aspect = float(info->inputAspect.num) / float(info->inputAspect.den) * float(position.width)
            / float(position.height);
        const auto uv = VxStoryboardWrappingCorners(wrapping, aspect, source->IsFlipped() != 0);
        float vertices[16];
        for (std::uint32_t i = 0; i < 4; ++i) {
            const float* corner = context->GetQuadCorner(i);
            vertices[i * 4] = corner[0];
            vertices[i * 4 + 1] = corner[1];
            vertices[i * 4 + 2] = uv[i][0];
            vertices[i * 4 + 3] = uv[i][1];
        }
        if (!m_vertexBuffer->UploadData(0, vertices, kVertexBytes))
            return false;

        const std::vector<SQelResourceBinding> bindings {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniformBuffer.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, samplerFor(ctx->GetString(kWrapMode)))
        };
        const CVxRefPtr<CQelShaderResourceBindings> set(context->CreateShaderResourceBindings(bindings));
        const CVxRefPtr<CQelCommandBuffer> commands(context->CreateCommandBuffer());
        const CVxRefPtr<CQelGraphicsRenderTarget> renderTarget(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(target), nullptr, 0));
        if (!set || !set->IsValid() || !commands || !renderTarget)
            return false;
        commands->BeginGraphicsPass(renderTarget.get(), 0);
        commands->SetGraphicsPipelineState(program->pipeline.get());
        const float viewport[6] = { 0, 0, float(position.width), float(position.height), 0, 1 };
        commands->SetViewport(viewport);
        const SQelVertexBufferEntry entry { m_vertexBuffer.get(), 0 };
        commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
        commands->SetShaderResourceBindings(set.get());
        commands->Draw(4, 0, 1, 0);
        commands->EndGraphicsPass();
        commands->Commit();
        return true;
    }

private:
    static CVxRefPtr<CQelSampler> samplerOf(CQelContext* context, std::int32_t wrap)
    {
        return CVxRefPtr<CQelSampler>(context->GetSampler(
            0, QelFilterLinear, QelFilterLinear, QelMipNone, wrap, wrap, QelWrapClampToEdge, QelCompareNever));
    }

    CVxSharedDrawPrograms* drawPrograms() const
    {
        return resourceManager() ? resourceManager()->GetDrawingPrograms() : nullptr;
    }

    // The program's one uniform, the opacity, is always 1.
    bool uniformsFor(const SVxDrawProgramEntry& program)
    {
        if (m_uniformBuffer)
            return true;
        m_uniformBuffer = CVxSharedDrawPrograms::NewUniformBuffer(program);
        const float opacity = 1;
        if (!m_uniformBuffer || !m_uniformBuffer->UploadData(0, &opacity, sizeof(opacity)))
            m_uniformBuffer.reset();
        return bool(m_uniformBuffer);
    }

    CQelSampler* samplerFor(const CVxString& wrapMode) const
    {
        CQelSampler* chosen = nullptr;
        if (wrapMode == "repeat")
            chosen = m_repeatSampler.get();
        else if (wrapMode == "mirroredRepeat")
            chosen = m_mirroredRepeatSampler.get();
        return chosen ? chosen : m_clampSampler.get();
    }

    static SVxStoryboardWrapping wrappingAt(CVxStoryboardEffectInstanceContext* ctx, double time)
    {
        const auto at = [&](const CVxString& name) { return float(ctx->GetFloat(name, time)); };
        return { at(kAnchorX), at(kAnchorY), at(kScaleX), at(kScaleY), at(kRotationZ), at(kTransX), at(kTransY) };
    }

    CVxRefPtr<CQelBuffer> m_vertexBuffer;
    CVxRefPtr<CQelBuffer> m_uniformBuffer;
    CVxRefPtr<CQelSampler> m_clampSampler;
    CVxRefPtr<CQelSampler> m_repeatSampler;
    CVxRefPtr<CQelSampler> m_mirroredRepeatSampler;
};

const CVxStoryboardFilterRegistration kWrappingRegistration("wrapping", VxMakeStoryboardFilter<CVxStoryboardWrapping>);

} // namespace
