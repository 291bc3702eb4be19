/*
 * Blurs by building a pyramid of ever smaller copies and combining them with weights that depend
 * on the radius. RenderEffect ensures both pipelines and their buffers, which RenderPyramid needs;
 * RenderPyramid then draws each level from the one before, and Composite brings the weighted
 * levels together in one pass to the output. IsPassThrough and GetOutputGeometry test the scaled
 * radius against the same limit, so a radius near zero neither renders nor grows the frame.
 */
#include "CVxFastBlur_p.h"

#include "CQelContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrame.h"
#include "IVxVideoFrameAllocator.h"
#include "QelTextureFormat.h"
#include "SVxInputGeometry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFastBlurWeights_p.h"
#include "VxFirstInputGeometry_p.h"
#include "VxPixelFormat.h"
#include "VxProxyFactor_p.h"
#include "VxRectF.h"
#include "VxUndrawnOutput_p.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <cmath>

namespace {

// Two floats, the horizontal and vertical steps for one level.
constexpr std::int32_t kLevelUniformBytes = 8;
// Room for five floats, since std140 packs scalars without padding.
constexpr std::int32_t kCompositeUniformBytes = 20;
// Four corners of six floats each, 96 bytes in all.
constexpr std::int32_t kCompositeVertexBytes = 4 * 6 * sizeof(float);
constexpr float kPassThroughLimit = 0.00001f;
// Together with the division by 32 in RenderPyramidLevel this holds the tap reach to 2 pixels of a
// level.
constexpr float kMaxScaledRadius = 64;

float radiusOf(IVxEffectSettings* settings)
{
    return float(settings->GetFloatParam(100));
}

SQelVertexLayout compositeLayout()
{
    SQelVertexLayout layout;
    // 24 bytes per vertex: the position at offset 0 and the two texture coordinates at 8 and 16,
    // in the order in which Composite fills a row.
    const SQelVertexBinding binding { kCompositeVertexBytes / 4, QelStepPerVertex, 1 };
    const SQelVertexAttribute attributes[] = { { 1, 0, 0, 0, -1 }, { 1, 8, 0, 1, -1 }, { 1, 16, 0, 2, -1 } };
    layout.SetBindings(&binding, &binding + 1);
    layout.SetAttributes(std::begin(attributes), std::end(attributes));
    return layout;
}

} // namespace

SVxGpuPassProgram CVxFastBlur::LevelProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "FastBlur1stPass.vert.zvc";
    program.fragmentShader = "FastBlur1stPass.frag.zvc";
    program.vertexLayout = VxStandardQuadLayout();
    return program;
}

SVxGpuPassProgram CVxFastBlur::CompositeProgram()
{
    SVxGpuPassProgram program;
    program.vertexShader = "FastBlur2ndPass.vert.zvc";
    program.fragmentShader = "FastBlur2ndPass.frag.zvc";
    program.vertexLayout = compositeLayout();
    return program;
}

bool CVxFastBlur::IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // The radius counts after proxy scaling, in pixels of the frame at hand. A value exactly at
    // the limit is still passed through.
    if (std::fabs(radiusOf(settings) * VxProxyFactorOf(inputs[0])) > kPassThroughLimit)
        return false;
    *passIndex = 0;
    return true;
}

VxResult CVxFastBlur::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    const float radius = radiusOf(settings);
    const auto grow = [radius](const SVxInputGeometry& input, SVxRectF& grown) {
        // Tested on the scaled radius, as in IsPassThrough, but the rectangle is moved by the
        // radius as set.
        if (std::fabs(radius * VxProxyFactor(input.proxyScale)) <= kPassThroughLimit)
            return false;
        VxOffsetRectF(input.displayRect, -radius, radius, -radius, radius, grown);
        return true;
    };
    // When the first input yields no geometry here, the base class decides.
    if (VxFirstInputGeometry(inputs, settings, position, pixelAspectRatio, proxyScale, grow))
        return VxResultSuccess;
    return CVxBuiltinGpuEffect::GetOutputGeometry(
        inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
}

// Readies variant 0 early; a half-float output has its own variant ensured in RenderEffect.
void CVxFastBlur::PrepareRenderObjects()
{
    EnsureDownscalePipeline(0);
    EnsureCompositePipeline(0);
}

VxResult CVxFastBlur::InitGpuObjects(CQelContext& context)
{
    m_nearestSampler = VxTakeClampSampler(0, QelFilterNearest);
    for (std::uint32_t slot = 0; slot < m_linearSamplers.size(); ++slot)
        m_linearSamplers[slot] = VxTakeClampSampler(slot, QelFilterLinear);
    // One opaque black pixel, bound by Composite to the slots it does not fill.
    m_filler.reset(context.CreateTexture(QelFormatRGBA8, { 1, 1 }, 1, 0));
    const std::uint8_t black[4] = { 0, 0, 0, 255 };
    if (m_filler)
        context.UploadTextureImage(m_filler.get(), black, 4, 0, 0, 1, 1, 0, 0);
    return VxResultSuccess;
}

void CVxFastBlur::ReleaseRenderer()
{
    m_levelPipelines.Release();
    m_compositePipelines.Release();
    m_nearestSampler.reset();
    for (CVxRefPtr<CQelSampler>& sampler : m_linearSamplers)
        sampler.reset();
    m_levelUniforms.reset();
    m_compositeUniforms.reset();
    m_compositeVertices.reset();
    m_filler.reset();
}

// The buffer is made at first need and shared by both variants; if that fails, the next call tries
// again. The result speaks for the pipeline only, and RenderPyramid tests the buffer.
bool CVxFastBlur::EnsureDownscalePipeline(std::uint32_t variant)
{
    if (!m_levelUniforms)
        m_levelUniforms = VxCreateDynamicBuffer(QelBufferUniform, kLevelUniformBytes);
    return m_levelPipelines.Ensure(variant);
}

bool CVxFastBlur::EnsureCompositePipeline(std::uint32_t variant)
{
    if (!m_compositeUniforms)
        m_compositeUniforms = VxCreateDynamicBuffer(QelBufferUniform, kCompositeUniformBytes);
    if (!m_compositeVertices)
        m_compositeVertices = VxCreateDynamicBuffer(QelBufferVertex, kCompositeVertexBytes);
    return m_compositePipelines.Ensure(variant);
}

VxResult CVxFastBlur::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext*, std::int32_t)
{
    const std::uint32_t variant = std::uint32_t(IsHalfFloatGpuFrame(output));
    EnsureDownscalePipeline(variant);
    EnsureCompositePipeline(variant);
    // Without both pipelines the input is copied and the pyramid is not started. A pyramid that
    // breaks off shows the input as well, and both cases count as a failed render.
    if (!m_levelPipelines.Get(variant) || !m_compositePipelines.Get(variant)) {
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
        return VxResultFailure;
    }
    if (RenderPyramid(variant, inputs[0], output, settings))
        return VxResultSuccess;
    VxShowInputInstead(inputs[0], output, resourceManager());
    return VxResultFailure;
}

bool CVxFastBlur::RenderPyramid(
    std::uint32_t variant, IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings)
{
    IVxVideoEffectResourceManager* manager = resourceManager();
    // The shared buffers and the filler are tested once here, and RenderPyramidLevel and Composite
    // then use them without a test of their own.
    if (!CQelContext::GetCurrent() || !manager || !manager->GetDrawingPrograms() || !m_levelUniforms
        || !m_compositeUniforms || !m_compositeVertices || !m_filler)
        return false;
    IVxVideoFrameAllocator* madeAllocator = nullptr;
    if (manager->GetGpuFrameAllocator(&madeAllocator) < 0 || !madeAllocator)
        return false;
    const CVxComPtr<IVxVideoFrameAllocator> allocator(madeAllocator);
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    output->GetPixelAspectRatio(&pixelAspectRatio);
    output->GetProxyScale(&proxyScale);
    // Scaled first and capped afterwards: a radius of 200 at a proxy factor of 0.5 becomes 100 and
    // then 64.
    const float radius = std::min(radiusOf(settings) * VxProxyFactor(proxyScale), kMaxScaledRadius);

    // The levels are released when the render ends, whether or not it finished.
    std::array<CVxComPtr<IVxVideoFrame>, kLevels> made;
    // Entry 0 is the input and entry k is level k. These pointers only borrow: made holds the
    // levels and has to live until Composite returns.
    std::array<IVxVideoFrame*, kLevels + 1> levels { input };
    for (int k = 1; k <= kLevels; ++k) {
        made[std::size_t(k - 1)] = RenderPyramidLevel(
            variant, levels[std::size_t(k - 1)], pixelAspectRatio, proxyScale, allocator.get(), radius);
        levels[std::size_t(k)] = made[std::size_t(k - 1)].get();
        // Each level is the source of the next, so a single missing one ends the render.
        if (!levels[std::size_t(k)])
            return false;
    }
    return Composite(variant, levels, radius, output);
}

CVxComPtr<IVxVideoFrame> CVxFastBlur::RenderPyramidLevel(std::uint32_t variant, IVxVideoFrame* previous,
    const SVxRational& pixelAspectRatio, const SVxRational& proxyScale, IVxVideoFrameAllocator* allocator, float radius)
{
    SVxImagePosition position {};
    previous->GetImagePosition(&position);
    // 1920 x 1080 gives 960 x 540 and then 480 x 270. Odd sizes round down, a side stops at 1, and
    // the centre stays as it was.
    position.width = std::max(position.width / 2, 1u);
    position.height = std::max(position.height / 2, 1u);
    // The levels take the output's format: their pipelines are built for it.
    const int format = variant ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    IVxVideoFrame* madeFrame = nullptr;
    if (allocator->AllocateVideoFrame(format, position, pixelAspectRatio, proxyScale, 0, &madeFrame) < 0 || !madeFrame)
        return {};
    CVxComPtr<IVxVideoFrame> level(madeFrame);
    CQelTexture* source = previous->GetTexture();
    CQelBuffer* quad = VxStandardQuad(resourceManager()->GetDrawingPrograms(), variant, source);
    if (!source || !level->GetTexture() || !quad)
        return {};

    // Measured in pixels of the level being drawn: a radius of 32 gives 1 pixel, and the cap of 64
    // gives 2. The same reach covers about twice the distance in the picture at each further
    // level.
    const float reach = radius / 32.0f;
    const float xStep = reach / float(position.width);
    const float yStep = reach / float(position.height);
    // The taps keep their turn in the picture whichever way the source stores its rows.
    const bool bottomUp = source->IsFlipped() == 1;
    // One buffer serves all levels, so it has to be rewritten before each level's pass is
    // recorded.
    VxWriteUniforms(m_levelUniforms.get(), [&](CQelStd140Writer& writer) {
        writer.WriteFloat(xStep);
        writer.WriteFloat(bottomUp ? yStep : -yStep);
    });
    const SVxGpuDraw draw { m_levelPipelines.Get(variant), quad,
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, m_levelUniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, m_linearSamplers[0].get()),
        } };
    if (!VxRecordGpuPass(level->GetTexture(), position.width, position.height, { draw }, false))
        return {};
    return level;
}

// Gathers the levels that carry weight into the first texture slots and draws them together. The
// slots that stay empty keep weight 0.
bool CVxFastBlur::Composite(
    std::uint32_t variant, const std::array<IVxVideoFrame*, kLevels + 1>& levels, float radius, IVxVideoFrame* output)
{
    // There are six weights and one is read for each entry of levels, so kLevels must not go above
    // five.
    const std::array<float, 6> weights = VxFastBlurLevelWeights(radius);
    std::array<CQelTexture*, kLevels> slotTextures {};
    std::array<float, kLevels> slotWeights {};
    std::size_t used = 0;
    for (std::size_t k = 0; k < levels.size() && used < slotTextures.size(); ++k) {
        // Weights of 0, 0.4, 0.6 and then zeros put level 1 into the first slot and level 2 into
        // the second. Because the order is kept, the input, when it has weight, lands in the first
        // slot, the only one with a texture coordinate to itself.
        if (!(weights[k] > 0))
            continue;
        slotTextures[used] = levels[k]->GetTexture();
        slotWeights[used] = weights[k];
        ++used;
    }

    // Slot 1 reads at texCoord1, the others at texCoord2; the drawn levels all lie bottom-up, the
    // input as it came.
    const auto vOf = [](const CQelTexture* texture, int vertex) {
        const bool bottomUp = texture && texture->IsFlipped() == 1;
        const bool top = vertex % 2 == 0;
        // Even vertices are the top corners: the top is v = 1 on a bottom-up texture and v = 0
        // otherwise.
        return top == bottomUp ? 1.0f : 0.0f;
    };
    CQelContext* context = CQelContext::GetCurrent();
    float vertices[4][6];
    for (int vertex = 0; vertex < 4; ++vertex) {
        const float* corner = context->GetQuadCorner(std::uint32_t(vertex));
        const float u = vertex < 2 ? 0.0f : 1.0f;
        // The second coordinate is worked out from the second slot and serves all later ones,
        // which hold drawn levels only. With just one slot in use that texture is null, which vOf
        // treats as top-down.
        const float row[6] = { corner[0], corner[1], u, vOf(slotTextures[0], vertex), u, vOf(slotTextures[1], vertex) };
        std::copy(std::begin(row), std::end(row), vertices[vertex]);
    }
    if (!m_compositeVertices->UploadData(0, vertices, kCompositeVertexBytes))
        return false;
    VxWriteUniforms(m_compositeUniforms.get(), [&](CQelStd140Writer& writer) {
        for (const float weight : slotWeights)
            writer.WriteFloat(weight);
    });

    SVxGpuDraw draw { m_compositePipelines.Get(variant), m_compositeVertices.get(),
        { SQelResourceBinding::UniformBuffer(0, QelStageMaskFragment, m_compositeUniforms.get()) } };
    // All slots are bound whatever the radius, so the draw has the same set of bindings each time.
    for (std::size_t slot = 0; slot < slotTextures.size(); ++slot) {
        const bool filled = slot < used;
        draw.bindings.push_back(SQelResourceBinding::SampledTexture(std::int32_t(slot + 1), QelStageMaskFragment,
            filled ? slotTextures[slot] : m_filler.get(),
            filled ? m_linearSamplers[slot].get() : m_nearestSampler.get()));
    }
    SVxImagePosition position {};
    output->GetImagePosition(&position);
    return VxRecordGpuPass(output->GetTexture(), position.width, position.height, { draw }, false);
}
