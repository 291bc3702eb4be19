/*
 * Draws the input through a displacement map, with an earlier pass when the map is first reduced
 * to grey. RenderEffect gets the map for the current render time from m_maps, lets GrayMap replace
 * it if asked, then uploads vertices and uniforms and records the draw. InitGpuObjects makes the
 * map store and the buffers this needs, and ReleaseRenderer drops them. Both pipelines have a
 * variant 1 for half-float targets and 0 for the rest, chosen by the frame drawn into. When
 * something needed is absent, the input is copied to the output and a failure returned.
 */
#include "CVxDisplace_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "QelTextureFormat.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMapQuad_p.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"
#include "VxWarpTime_p.h"
#include "VxWarpWrap_p.h"

#include <cmath>

namespace {

// Two 4-byte floats, the scale across and the scale along.
constexpr std::int32_t kDisplaceUniformBytes = 8;
constexpr std::uint32_t kMapLimit = 16;
// The sampler slots: the map in the grey pass and in the displacement, then the input per wrap.
constexpr std::uint32_t kGrayMapSlot = 0;
constexpr std::uint32_t kMapSlot = 1;
// The wrap's value is added to this, so it has to stay the last slot: one placed after it could
// collide with an input sampler.
constexpr std::uint32_t kFirstInputSlot = 2;

SVxGpuPassProgram GrayProgram()
{
    SVxGpuPassProgram program;
    program.fragmentShader = "DisplaceGray.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

SVxGpuPassProgram DisplaceProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "SetAlphaCommon.vert.zvc";
    program.fragmentShader = "Displace.frag.zvc";
    program.vertexLayout = VxMapQuadLayout();
    return program;
}

// "Wrap Mode" 0 clamps, 1 repeats, 2 mirrors; other values clamp.
std::int32_t InputWrap(std::uint32_t menu)
{
    const std::int32_t wrap = menu == 1 ? QelWrapRepeat : menu == 2 ? QelWrapMirroredRepeat : QelWrapClampToEdge;
    return VxSupportedWrap(wrap);
}

} // namespace

CVxDisplace::CVxDisplace()
    : m_grayPipelines(GrayProgram())
    , m_displacePipelines(DisplaceProgram())
{
}

bool CVxDisplace::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    // One scale is enough to render: 0 and 10 draws, 0.00001 and 0 passes through. The absolute
    // value lets negative scales count like positive ones.
    return settings->GetStringParam(100).isEmpty()
        || (std::fabs(float(settings->GetFloatParam(300))) <= 1e-5f
            && std::fabs(float(settings->GetFloatParam(400))) <= 1e-5f);
}

VxResult CVxDisplace::InitGpuObjects(CQelContext&)
{
    m_maps = std::make_unique<CVxWarpMapTextures>(resourceManager(), kMapLimit, kMapLimit);
    m_uniforms = VxCreateDynamicBuffer(QelBufferUniform, kDisplaceUniformBytes);
    m_vertices = VxCreateDynamicBuffer(QelBufferVertex, std::int32_t(sizeof(float) * 24));
    // Success is answered even if a buffer is null; RenderEffect tests both before using them.
    return VxResultSuccess;
}

void CVxDisplace::PrepareRenderObjects()
{
    // Only variant 0 is prepared ahead. GrayMap and RenderEffect call Ensure again for the variant
    // they need, so a half-float pipeline waits for its first use.
    m_grayPipelines.Ensure(0);
    m_displacePipelines.Ensure(0);
}

void CVxDisplace::ReleaseRenderer()
{
    m_grayPipelines.Release();
    m_displacePipelines.Release();
    m_maps.reset();
    m_uniforms.reset();
    m_vertices.reset();
}

void CVxDisplace::ReleaseCachedResources()
{
    // Empties the store but keeps it for the next render. It is null before InitGpuObjects and
    // after ReleaseRenderer, hence the test.
    if (m_maps)
        m_maps->Clear();
}

// Draws the map into a newly allocated frame of the same pixel size, handed back through gray.
// After a late failure gray may already hold an undrawn frame, so the caller has to test the
// result before using it.
VxResult CVxDisplace::GrayMap(CQelTexture* map, CVxComPtr<IVxVideoFrame>* gray)
{
    // A half-float map keeps its precision; a map of another format becomes RGBA8.
    const bool halfFloat = map->GetFormat() == QelFormatRGBA16F;
    const SQelSize size = map->GetSize();
    const SVxImagePosition position { std::uint32_t(size.width), std::uint32_t(size.height), 0, 0 };
    const VxResult result = VxAllocateGpuFrame(resourceManager(),
        halfFloat ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8, position, { 1, 1 }, { 1, 1 }, gray);
    if (result < 0)
        return result;
    // The pass draws into the grey frame, so its pipeline follows that frame's format.
    const std::uint32_t variant = halfFloat ? 1 : 0;
    m_grayPipelines.Ensure(variant);
    CVxSharedDrawPrograms* programs = resourceManager()->GetDrawingPrograms();
    CQelTexture* target = (*gray)->GetTexture();
    if (!m_grayPipelines.Get(variant) || !programs || !target)
        return VxResultFailure;
    // The frame is as large as the map, so each pixel reads one texel and nearest filtering loses
    // nothing.
    const CVxRefPtr<CQelSampler> sampler = VxTakeClampSampler(kGrayMapSlot, QelFilterNearest);
    SVxGpuDraw draw { m_grayPipelines.Get(variant), VxStandardQuad(programs, variant, map), {} };
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(0, QelStageMaskFragment, map, sampler.get()));
    return VxRecordGpuPass(target, position.width, position.height, { draw }, false) ? VxResultSuccess
                                                                                     : VxResultFailure;
}

VxResult CVxDisplace::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    m_displacePipelines.Ensure(variant);
    CQelTexture* input = inputs[0]->GetTexture();
    CQelTexture* target = output->GetTexture();
    const std::int64_t current = VxCurrentRenderTime(settings);
    const CVxRefPtr<CQelTexture> loaded = m_maps ? m_maps->Get(settings->GetStringParam(100), current) : nullptr;
    if (!m_displacePipelines.Get(variant) || !loaded || !input || !target || !m_uniforms || !m_vertices) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    // This is a bare pointer: loaded, and after the grey step gray, hold the references behind it.
    // That is why gray is declared outside the block below.
    CQelTexture* map = loaded.get();
    CVxComPtr<IVxVideoFrame> gray;
    if (settings->GetBooleanParam(200)) {
        const VxResult result = GrayMap(map, &gray);
        if (result < 0) {
            CopyGpuVideoFrame(inputs[0], output, resourceManager());
            return result;
        }
        map = gray->GetTexture();
    }

    const SVxImagePosition position = VxFramePosition(output);
    // Asked after the grey step, because the grey frame and the loaded map may answer VxIsRendered
    // differently and the vertices must suit the texture really sampled.
    const std::array<float, 24> vertices = VxMapQuadVertices(VxIsRendered(input), VxIsRendered(map));
    m_vertices->UploadData(0, vertices.data(), std::int32_t(sizeof(vertices)));
    VxWriteUniforms(m_uniforms.get(), [&](CQelStd140Writer& writer) {
        // The scales become fractions of the output's size: 10 on an output 1000 wide gives 10 *
        // 0.01 / 1000 = 0.0001.
        writer.WriteFloat(float(settings->GetFloatParam(300)) * 0.01f / float(position.width));
        writer.WriteFloat(float(settings->GetFloatParam(400)) * 0.01f / float(position.height));
    });
    const std::int32_t wrap = InputWrap(settings->GetMenuParam(500));
    const CVxRefPtr<CQelSampler> inputSampler
        = VxTakeSampler(kFirstInputSlot + std::uint32_t(wrap), QelFilterLinear, wrap, wrap);
    // Over a map of the output's size each pixel reads one texel's centre, where the nearest texel is
    // exact and cheaper; other maps are stretched, smoothly.
    const SQelSize mapSize = map->GetSize();
    const bool texelPerPixel
        = std::uint32_t(mapSize.width) == position.width && std::uint32_t(mapSize.height) == position.height;
    const CVxRefPtr<CQelSampler> mapSampler
        = VxTakeClampSampler(kMapSlot, texelPerPixel ? QelFilterNearest : QelFilterLinear);
    SVxGpuDraw draw { m_displacePipelines.Get(variant), m_vertices.get(), {} };
    // These binding numbers are separate from the sampler slots: the map is binding 2 but uses
    // slot 1.
    draw.bindings.push_back(SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_uniforms.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, input, inputSampler.get()));
    draw.bindings.push_back(SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, map, mapSampler.get()));
    VxRecordGpuPass(target, position.width, position.height, { draw }, false);
    return VxResultSuccess;
}
