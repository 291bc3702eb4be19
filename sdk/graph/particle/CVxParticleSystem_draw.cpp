// One context's frame: its emitters advanced and filled, the input copied, the particles drawn.
#include "CVxParticleSystem_p.h"

#include "CQelContext.h"
#include "CVxImageTextureCache.h"
#include "CVxParticleSystemEffectDesc.h"
#include "CVxSharedDrawPrograms.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxDrawProgramEntry.h"
#include "SVxInputGeometry.h"
#include "VxGpuPass_p.h"
#include "VxIntermediateFrame_p.h"
#include "VxParticleIndexPlan.h"
#include "VxRescaleTime.h"
#include "VxSdrWhiteGain_p.h"
#include "VxSpriteAtlas.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <limits>

namespace {

// The scene (width x height units) covering the rectangle, centred, its aspect kept.
SVxRectF coverRect(const SVxRectF& rect, float width, float height)
{
    // Top is the larger y here, so the height is top minus bottom and growing the rectangle raises
    // top and lowers bottom.
    const float rectWidth = rect.right - rect.left;
    const float rectHeight = rect.top - rect.bottom;
    SVxRectF fit = rect;
    // Compares the two aspect ratios by cross-multiplying. A 1920 x 1080 rectangle with a 1000 x
    // 1000 scene is the wider one, so the height grows to 1920: 420 more at the top and 420 more
    // at the bottom.
    if (rectWidth * height > rectHeight * width) {
        const float overflow = (rectWidth * height / width - rectHeight) / 2;
        fit.top += overflow;
        fit.bottom -= overflow;
    } else {
        const float overflow = (rectHeight * width / height - rectWidth) / 2;
        fit.left -= overflow;
        fit.right += overflow;
    }
    return fit;
}

CVxMatrix4x4 adjusted(const CVxMatrix4x4& projection)
{
    const CQelContext* context = CQelContext::GetCurrent();
    const CVxMatrix4x4* correction = context ? context->GetCorrectionMatrix() : nullptr;
    if (!correction || correction->isIdentity())
        return projection;
    // Multiplied from the left, so the correction acts on coordinates that are already projected.
    return *correction * projection;
}

// The tail fade's opacity at the settings' time.
float tailOpacity(IVxEffectSettings* settings)
{
    const float duration = float(settings->GetFloatParam(CVxParticleSystemEffectDesc::kTailFadingDuration));
    // Written as a negated test so that a NaN duration also means no fade.
    if (!(duration > 0))
        return 1;
    std::int64_t current = 0;
    std::int64_t start = 0;
    // The minimum value marks an end that is not known; without an end there is nothing to fade
    // towards.
    std::int64_t end = std::numeric_limits<std::int64_t>::min();
    settings->GetTimes(&current, &start, &end);
    if (end == std::numeric_limits<std::int64_t>::min())
        return 1;
    // Times are in microseconds. With an end at 10 s and a duration of 2 s the fade starts at 8 s,
    // and at 9 s the opacity is 0.5. An effect shorter than the duration fades from its start.
    const std::int64_t fadeStart = std::max(start, end - std::int64_t(duration * 1000000.0f));
    // The second test also keeps the division below from having a zero or negative divisor.
    if (current <= fadeStart || end <= fadeStart)
        return 1;
    const double opacity = 1.0 - double(current - fadeStart) / double(end - fadeStart);
    return float(std::clamp(opacity, 0.0, 1.0));
}

// Decides which sampler DrawInput uses, so the sizes and centres are compared exactly, without a
// tolerance.
bool sameGeometry(const SVxInputGeometry& a, const SVxInputGeometry& b)
{
    return a.imagePosition.width == b.imagePosition.width && a.imagePosition.height == b.imagePosition.height
        && a.imagePosition.centerX == b.imagePosition.centerX && a.imagePosition.centerY == b.imagePosition.centerY
        && VxRationalEquals(a.pixelAspectRatio, b.pixelAspectRatio) && VxRationalEquals(a.proxyScale, b.proxyScale);
}

} // namespace

// The folder parameter comes first, then the description file's own folder, then the fixed prefix.
// Each result ends in a slash, since DrawEmitter appends the sprite's name directly.
CVxString CVxParticleSystem::ResourceFolder(IVxEffectSettings* settings, const CVxParticleSystemContext& context) const
{
    const CVxString folder = settings->GetStringParam(CVxParticleSystemEffectDesc::kResourceDir);
    if (!folder.isEmpty())
        return folder + CVxChar('/');
    if (context.loadedFromFile())
        return context.descriptionFolder() + CVxChar('/');
    return CVxString(":/");
}

VxResult CVxParticleSystem::RenderSystem(
    IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings, CVxParticleSystemContext& context)
{
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    // Microseconds to milliseconds: 1500000 becomes 1500. The value is negative when the current
    // time lies before the start.
    const std::int64_t elapsed = VxRescaleTime(current - start, SVxRational { 1, 1000000 }, SVxRational { 1, 1000 });
    // Clamped while still 64 bits wide, so that a very long time cannot wrap when narrowed.
    const std::int32_t elapsedMs = std::int32_t(std::clamp<std::int64_t>(
        elapsed, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    const SFrameState frame = PrepareRenderState(elapsedMs, input, output, settings, context);
    // When both are the same frame the picture is already in place. The copy comes before the
    // description check, so an effect without particles still passes its input on.
    if (input != output)
        DrawInput(input, output, frame);
    if (!context.description())
        return VxResultSuccess;
    // Written once and shared by all the draws below. The order of the writes must match the
    // layout of the shader's uniform block.
    VxWriteUniforms(m_frameUniforms.get(), [&frame](CQelStd140Writer& writer) {
        writer.WriteMat4(frame.projection.constData());
        writer.WriteFloat(frame.time);
        writer.WriteFloat(frame.opacity);
        writer.WriteFloat(frame.gain);
    });
    // Drawing follows the description's order, each emitter before its own sub-emitter groups.
    for (const std::unique_ptr<CVxParticleEmitter>& emitter : context.emitters()) {
        DrawEmitter(output, frame, emitter->renderState());
        for (const std::unique_ptr<SVxSubEmitterGroup>& group : emitter->subEmitterGroups())
            DrawEmitter(output, frame, group->renderState);
    }
    return VxResultSuccess;
}

// Gathers what the draw calls need. The settings are committed and the description loaded before
// the particles advance, and the vertices are filled last, from the advanced particles.
CVxParticleSystem::SFrameState CVxParticleSystem::PrepareRenderState(std::int32_t elapsedMs, IVxVideoFrame* input,
    IVxVideoFrame* output, IVxEffectSettings* settings, CVxParticleSystemContext& context)
{
    SFrameState frame;
    frame.time = float(elapsedMs) / 1000.0f;
    context.CommitSettings();
    Load(context, settings);
    frame.outputKind = IsHalfFloatGpuFrame(output) ? 1 : 0;
    const SVxInputGeometry in = VxInputGeometryOfFrame(input);
    const SVxInputGeometry out = VxInputGeometryOfFrame(output);
    // Set before the return for a missing description, because DrawInput needs the rectangles and
    // the geometry flag in that case too.
    frame.inputRect = in.displayRect;
    frame.outputRect = out.displayRect;
    frame.sameGeometry = sameGeometry(in, out);
    const SVxParticleSystemDesc* description = context.description();
    if (!description)
        return frame;
    frame.resourceFolder = ResourceFolder(settings, context);
    context.AdvanceAll(elapsedMs, frame.resourceFolder);
    if (m_imageCache)
        VxAcquireParticleTextures(
            context, *m_imageCache, m_atlasCache, m_maxTextureSize, resourceManager(), frame.resourceFolder);
    context.FillAllVertices(elapsedMs);
    const float w = description->sceneWidth;
    const float h = description->sceneHeight;
    // Fitted to the input's rectangle, not the output's, so the scene stays in place relative to
    // the picture when the two differ.
    const SVxRectF fit = coverRect(frame.inputRect, w, h);
    const float fw = fit.right - fit.left;
    const float fh = fit.top - fit.bottom;
    const SVxRectF& o = frame.outputRect;
    CVxMatrix4x4 projection;
    // Expresses the output's edges in scene units around the scene's centre. With input and output
    // both 1920 x 1080 and a scene of 1000 x 1000, x runs from -500 to 500 and y from -281.25 to
    // 281.25; the rest of the scene falls outside the frame.
    projection.ortho((o.left - fit.left) / fw * w - w / 2, (o.right - fit.left) / fw * w - w / 2,
        (o.bottom - fit.bottom) / fh * h - h / 2, (o.top - fit.bottom) / fh * h - h / 2, -1, 1);
    frame.projection = adjusted(projection);
    frame.opacity = tailOpacity(settings);
    frame.gain = VxSdrWhiteGain(output, settings);
    return frame;
}

void CVxParticleSystem::DrawInput(IVxVideoFrame* input, IVxVideoFrame* output, const SFrameState& frame)
{
    IVxVideoEffectResourceManager* manager = resourceManager();
    CVxSharedDrawPrograms* programs = manager ? manager->GetDrawingPrograms() : nullptr;
    SVxDrawProgramEntry* plain = programs ? programs->GetPlainProgram(frame.outputKind == 1 ? 2 : 0) : nullptr;
    CQelTexture* source = input->GetTexture();
    CQelTexture* target = output->GetTexture();
    // If a resource is missing the copy is left out without an error, and RenderSystem goes on to
    // the particles.
    if (!plain || !plain->pipeline || !source || !target || !m_quadVertices)
        return;
    const CVxRefPtr<CQelBuffer> uniforms = CVxSharedDrawPrograms::NewUniformBuffer(*plain);
    if (!uniforms)
        return;
    const SVxRectF& o = frame.outputRect;
    CVxMatrix4x4 projection;
    // Maps the output's rectangle to the whole target, so the input's rectangle keeps its place
    // within it.
    projection.ortho(o.left, o.right, o.bottom, o.top, -1, 1);
    const CVxMatrix4x4 mvp = adjusted(projection);
    VxWriteUniforms(uniforms.get(), [&mvp](CQelStd140Writer& writer) {
        writer.WriteMat4(mvp.constData());
        writer.WriteFloat(1.0f);
    });
    const SVxRectF& in = frame.inputRect;
    // The texture row for the top edge: rendered textures are read with v from 1 down to 0, others
    // from 0 up to 1.
    const float v = VxIsRendered(source) ? 1.0f : 0.0f;
    // Four corners of x, y, u, v each: top left, bottom left, top right, bottom right.
    const float vertices[16]
        = { in.left, in.top, 0, v, in.left, in.bottom, 0, 1 - v, in.right, in.top, 1, v, in.right, in.bottom, 1, 1 - v };
    if (!m_quadVertices->UploadData(0, vertices, sizeof(vertices)))
        return;
    // With equal geometry each input pixel meets one output pixel, so nearest sampling copies it
    // without blurring; otherwise the picture is scaled or shifted and needs filtering.
    CQelSampler* sampler = frame.sameGeometry ? m_nearestSampler.get() : m_linearSampler.get();
    const SVxGpuDraw draw { plain->pipeline.get(), m_quadVertices.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms.get()),
            SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, source, sampler),
        } };
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPassOver(target, position.width, position.height, { draw });
}

// Keeps one buffer for each index width and replaces it only when more indices are needed. The
// contents depend on nothing but the position, so a larger buffer also serves smaller draws.
CQelBuffer* CVxParticleSystem::Indices(std::uint32_t count, bool shortIndices)
{
    CVxRefPtr<CQelBuffer>& buffer = shortIndices ? m_shortIndices : m_longIndices;
    std::uint32_t& capacity = shortIndices ? m_shortIndexCapacity : m_longIndexCapacity;
    if (buffer && capacity >= count)
        return buffer.get();
    const std::uint32_t size = shortIndices ? 2 : 4;
    CVxRefPtr<CQelBuffer> grown = VxCreateDynamicBuffer(QelBufferIndex, std::int32_t(count * size));
    if (!grown)
        return nullptr;
    {
        // The inner block ends the mapping before the buffer is stored and handed out.
        SQelBufferMapping mapping(grown.get(), 0, std::int32_t(count * size));
        if (!mapping.Data())
            return nullptr;
        // Six indices make two triangles from four vertices: quad 1 gives 4, 5, 6 and 6, 5, 7.
        // Short indices reach 16384 quads, as the last one then ends at 16383 * 4 + 3 = 65535.
        for (std::uint32_t quad = 0; quad < count / 6; ++quad) {
            const std::uint32_t base = quad * 4;
            const std::uint32_t corners[6] = { base, base + 1, base + 2, base + 2, base + 1, base + 3 };
            for (std::uint32_t k = 0; k < 6; ++k) {
                if (shortIndices)
                    static_cast<std::uint16_t*>(static_cast<void*>(mapping.Data()))[quad * 6 + k]
                        = std::uint16_t(corners[k]);
                else
                    static_cast<std::uint32_t*>(static_cast<void*>(mapping.Data()))[quad * 6 + k] = corners[k];
            }
        }
    }
    // Stored only once filled, so after a failure the old buffer and its capacity still belong
    // together.
    buffer = grown;
    capacity = count;
    return buffer.get();
}

void CVxParticleSystem::DrawEmitter(IVxVideoFrame* output, const SFrameState& frame, SVxParticleRenderState& state)
{
    const SVxParticleEmitterDesc& description = *state.description;
    // The check for sources also covers the call to front() further down.
    if (!state.vertexBuffer || state.vertexCount == 0 || description.sources.empty())
        return;
    CVxGpuPipelineVariants& pipelines = m_pipelines[std::size_t(state.renderMode)];
    // Ensure comes before Get so that the variant for this kind of output has been requested by
    // the time it is looked up.
    pipelines.Ensure(frame.outputKind);
    CQelGraphicsPipelineState* pipeline = pipelines.Get(frame.outputKind);
    CQelTexture* target = output->GetTexture();
    if (!pipeline || !target || !m_emitterUniforms || !m_frameUniforms)
        return;
    // The atlas texture is the starting value; an emitter without an atlas looks up its first
    // source instead. The key is built from the same folder that was passed when the textures were
    // acquired.
    CVxRefPtr<CQelTexture> sprite = state.atlas.texture;
    if (!description.usesAtlas && m_imageCache)
        m_imageCache->Lookup(frame.resourceFolder + description.sources.front(), &sprite, nullptr, nullptr);
    if (!sprite)
        return;
    const bool tables = state.renderMode != SVxParticleRenderState::Simple;
    // The white texture fills the colour slot of an emitter that has tables but no colour
    // animation, since the slot is bound in either case.
    CVxRefPtr<CQelTexture> colorTable = m_whiteTexture;
    if (tables && description.colorAnimation)
        colorTable = state.GetColorTexture();
    if (tables && !colorTable)
        return;
    VxWriteUniforms(m_emitterUniforms.get(), [&](CQelStd140Writer& writer) {
        // This value comes first in the block, so the Simple mode can leave the tables out and
        // bind just the start.
        writer.WriteInt(description.entryEffect);
        if (!tables)
            return;
        writer.WriteFloatArray(state.sizeTable, SVxParticleRenderState::kTableSize);
        writer.WriteFloatArray(state.opacityTable, SVxParticleRenderState::kTableSize);
    });
    // The buffer is requested by the plan's capacity while the draw uses its count, so the buffer
    // may hold more indices than are drawn.
    const SVxParticleIndexPlan plan = VxPlanParticleIndices(state.vertexCount, m_uint32Indices);
    CQelBuffer* indices = Indices(plan.capacity, plan.shortIndices);
    if (!indices)
        return;
    // Without tables only 16 bytes of the emitter block are bound: in std140 a float array starts
    // on a 16-byte boundary, so these hold entryEffect and its padding.
    SVxGpuDraw draw { pipeline, state.vertexBuffer.get(),
        {
            SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, m_frameUniforms.get()),
            SQelResourceBinding::UniformBuffer(1, QelStageMaskVertex | QelStageMaskFragment, m_emitterUniforms.get(),
                0, tables ? m_emitterUniforms->GetSize() : 16),
            SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, sprite.get(), m_linearSampler.get()),
        },
        indices, plan.count, plan.shortIndices };
    // The colour table is bound only in the modes that use tables; the Simple mode ends with the
    // sprite at slot 2.
    if (tables)
        draw.bindings.push_back(
            SQelResourceBinding::SampledTexture(3, QelStageMaskFragment, colorTable.get(), m_tableSampler.get()));
    const SVxImagePosition position = VxFramePosition(output);
    VxRecordGpuPassOver(target, position.width, position.height, { draw });
}
