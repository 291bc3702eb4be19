// How the storyboard draws one entry of its render list: the item's content, its filters, the
// quad with its edges, pattern and alpha image, the blending, and groups in frames of their own.
#include "CQelCommandBuffer.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxMessageLogger.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "CVxStoryboard.h"
#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTrackItem.h"
#include "IVxEffectSettings.h"
#include "VxExactTextureCopy.h"
#include "VxResolveStoryboardResource.h"
#include "VxStoryboardItemGeometry.h"
#include "VxStoryboardScene.h"

#include <cmath>

namespace {

// Transparent black, so pixels that no item covers stay see-through in a group's or a temporary
// frame.
constexpr float kClearColor[4] = { 0, 0, 0, 0 };

std::int64_t cafMicroseconds(double milliseconds)
{
    // Rounds to the nearest microsecond: 33.3333 ms becomes 33333.3, and with 0.5 added and
    // floored it is 33333. Floor also rounds negative times the same way, where a bare cast would
    // go toward zero.
    return std::int64_t(std::floor(milliseconds * 1000 + 0.5));
}

bool isCafPath(const CVxString& path)
{
    // Lower-cased first, so "CLIP.CAF" counts too. External images need this test because their
    // kind does not tell a still from an animation.
    return path.toLower().endsWith(CVxString(".caf"));
}

double aspectOf(const CQelTexture& texture)
{
    const SQelSize size = texture.GetSize();
    // 1920 by 1080 gives about 1.78; a texture without height gives 0 rather than a division by
    // zero.
    return size.height > 0 ? double(size.width) / size.height : 0;
}

// A rectangle without width or height takes the missing side from its content's aspect.
bool lacksSide(const SVxRectF& rect)
{
    // The y axis points up, so a usable rectangle has top above bottom. Equal sides count as
    // missing, so an all-zero rectangle lacks both.
    return rect.left >= rect.right || rect.bottom >= rect.top;
}

// Items of these kinds carry pictures in the effect's working range and take its HDR gain.
bool takesGain(std::int32_t kind, bool plainImage)
{
    if (plainImage)
        return kind == 0 || kind == 1 || kind == 2 || kind == 6 || kind == 7;
    return kind != 3 && kind != 4;
}

} // namespace

// Makes a frame with the output's format, position, pixel aspect and proxy scale. drawQuad uses
// the projection and viewport of the output whatever frame it draws into, so group and temporary
// frames must share that geometry. An empty pointer means the allocator or the frame could not be
// had.
CVxComPtr<IVxVideoFrame> CVxStoryboard::allocateFrame(const CVxStoryboardRenderState& state)
{
    CVxComPtr<IVxVideoFrameAllocator> allocator;
    IVxVideoFrameAllocator* raw = nullptr;
    if (!resourceManager() || resourceManager()->GetGpuFrameAllocator(&raw) < 0 || !raw)
        return {};
    // The smart pointer takes over the reference just handed out, so the allocator is released on
    // each way out below.
    allocator.reset(raw);
    IVxVideoFrame* frame = nullptr;
    if (allocator->AllocateVideoFrame(
            state.outputFormat, state.outputPosition, state.outputAspect, state.outputProxy, 0, &frame)
            < 0
        || !frame)
        return {};
    return CVxComPtr<IVxVideoFrame>(frame);
}

// Fetches a pattern or alpha texture while a quad is being drawn. Stills are looked up by key and
// not loaded here, so they must already be in the cache under this same resolved path. Null makes
// drawQuad leave the quad out.
CVxRefPtr<CQelTexture> CVxStoryboard::sourceTexture(const CVxString& path, bool isCaf, double time)
{
    CVxRefPtr<CQelTexture> texture;
    if (path.isEmpty())
        return texture;
    if (isCaf) {
        SVxCafFrameTexture frame;
        if (m_cafCache && m_cafCache->GetFrameTexture(path, cafMicroseconds(time), -1, &frame))
            texture = frame.texture;
    } else if (m_imageCache) {
        m_imageCache->FindByKey(path, &texture);
    }
    return texture;
}

// Returns a frame the caller holds a reference to: the input itself when there is nothing to
// filter, else what the filter manager made. If the filters yield no frame the pointer stays
// empty, and drawItem then skips the item.
CVxComPtr<IVxVideoFrame> CVxStoryboard::applyItemFilters(CVxStoryboardEffectContext& context,
    CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item, IVxVideoFrame* frame)
{
    if (item.filters.empty() || !m_filterManager) {
        // The returned pointer takes over a reference while frame is merely borrowed, so without
        // this the frame would be released once too often.
        frame->AddRef();
        return CVxComPtr<IVxVideoFrame>(frame);
    }
    // The open pass is ended and the recorded work flushed before the filter manager takes over.
    // Afterwards a command buffer is ensured again, because drawQuad gives up when it finds none.
    state.target->EndPass();
    state.target->Flush();
    CVxComPtr<IVxVideoFrame> out;
    m_filterManager->ApplyFilters(item.filters, context.instanceContexts(), item.localTime, state.hdrGain,
        state.inputPixelsPerUnit, state.resourceFolder, frame, item.rect, nullptr, &out);
    state.target->EnsureCommandBuffer();
    return out;
}

// Does for a bare texture what applyItemFilters does for a frame. An unfiltered texture is wrapped
// as a frame with square pixels, so that images and videos both reach drawItemContent as video
// frames.
CVxComPtr<IVxVideoFrame> CVxStoryboard::applyItemInputFilters(CVxStoryboardEffectContext& context,
    CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item, CQelTexture* texture)
{
    if (item.filters.empty() || !m_filterManager) {
        const CVxComPtr<CVxQelTextureVideoFrameWrapper> wrapped = WrapQelTextureAsVideoFrame(texture, { 1, 1 });
        if (!wrapped)
            return {};
        // wrapped lets go of its own reference at the end of this block, so the returned pointer
        // needs a second one.
        wrapped->AddRef();
        return CVxComPtr<IVxVideoFrame>(wrapped.get());
    }
    state.target->EndPass();
    state.target->Flush();
    CVxComPtr<IVxVideoFrame> out;
    m_filterManager->ApplyInputFilters(item.filters, context.instanceContexts(), item.localTime, state.hdrGain,
        state.inputPixelsPerUnit, state.resourceFolder, texture, item.rect, nullptr, nullptr, &out);
    state.target->EnsureCommandBuffer();
    return out;
}

// Finds or makes the frame an item shows and completes the item on the way: missing sides of
// item.rect are filled in, alpha paths are resolved and the sticker transform is applied. All this
// is written into the item, so call it once per item and frame; a second call would apply the
// sticker transform twice. An empty result means there is nothing to draw.
CVxComPtr<IVxVideoFrame> CVxStoryboard::prepareItemContent(IVxVideoFrame* input0, IVxVideoFrame* input1,
    IVxEffectSettings& settings, CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
    CVxStoryboardTrackItem& item, CVxStoryboardGroupFrameMap& groups)
{
    CVxComPtr<IVxVideoFrame> content;
    CVxRefPtr<CQelTexture> texture;
    switch (item.sourceKind) {
    case VxStoryboardSourceImage: {
        const CVxString path = VxResolveStoryboardResource(state.resourceFolder, item.source);
        if (!path.isEmpty() && m_imageCache && m_imageCache->GetTexture(path, &texture, nullptr)) {
            // Completed before the filters run, because they are given item.rect.
            if (lacksSide(item.rect))
                item.rect = VxFitRectToAspect(item.rect, aspectOf(*texture));
            content = applyItemInputFilters(context, state, item, texture.get());
        }
        break;
    }
    case VxStoryboardSourceExternalImage:
    case VxStoryboardSourceCaf: {
        // External images read their path from string parameter 2000, 2100 or 2200 for index 0, 1
        // or 2. Another index leaves the path empty and the item undrawn.
        CVxString path;
        if (item.sourceKind == VxStoryboardSourceCaf)
            path = VxResolveStoryboardResource(state.resourceFolder, item.source);
        else if (item.externalIndex >= 0 && item.externalIndex <= 2)
            path = settings.GetStringParam(2000 + 100 * item.externalIndex);
        if (path.isEmpty())
            break;
        if (item.sourceKind == VxStoryboardSourceCaf || isCafPath(path)) {
            SVxCafFrameTexture frame;
            // cafLoopMode applies to CAF items; an external image that is a CAF file uses -1, as
            // the pattern and alpha animations do.
            const std::int32_t loop = item.sourceKind == VxStoryboardSourceCaf ? item.cafLoopMode : -1;
            std::int64_t time = cafMicroseconds(item.localTime);
            if (item.sourceKind == VxStoryboardSourceCaf && item.glyphMotion.hasGlyphMotion)
                time = glyphCafMicroseconds(state, settings, context, item, path, loop, time);
            if (m_cafCache && m_cafCache->GetFrameTexture(path, time, loop, &frame))
                texture = frame.texture;
        } else if (m_imageCache) {
            m_imageCache->GetTexture(path, &texture, nullptr);
        }
        if (texture) {
            if (lacksSide(item.rect))
                item.rect = VxFitRectToAspect(item.rect, aspectOf(*texture));
            content = applyItemInputFilters(context, state, item, texture.get());
        }
        break;
    }
    case VxStoryboardSourceInputVideo: {
        // Items with the same source group name share one frame. The first one filters the input
        // and stores the result; later ones take that frame and their own filters are not run.
        // Each still gets its own rectangle below.
        const auto group = item.sourceGroupName.isEmpty() ? groups.end() : groups.find(item.sourceGroupName);
        if (group != groups.end()) {
            group->second->AddRef();
            content.reset(group->second.get());
        }
        // Height is top minus bottom, as y points up. An input rectangle without height counts as
        // square, which avoids dividing by zero.
        const double inputAspect = state.inputRect.top > state.inputRect.bottom
            ? double(state.inputRect.right - state.inputRect.left) / (state.inputRect.top - state.inputRect.bottom)
            : 1.0;
        const bool noWidth = item.rect.left >= item.rect.right;
        const bool noHeight = item.rect.bottom >= item.rect.top;
        if (noWidth && noHeight) {
            if (state.flags & kVxStoryboardInputRectItems) {
                item.rect = VxGroupRect(state);
            } else {
                // The scene is centred on the origin: 1920 by 1080 gives left -960, top 540, right
                // 960 and bottom -540.
                const SVxRectF scene { float(-state.sceneWidth / 2), float(state.sceneHeight / 2),
                    float(state.sceneWidth / 2), float(-state.sceneHeight / 2) };
                const std::uint32_t fill = settings.GetMenuParam(200);
                item.rect = fill == 2 ? scene : VxAspectRectInBox(scene, inputAspect, fill == 1);
            }
        } else if (noWidth || noHeight) {
            item.rect = VxFitRectToAspect(item.rect, inputAspect);
        }
        // Content is already set here when a shared frame was found, and the input is then not
        // filtered again.
        if (!content && input0)
            content = applyItemFilters(context, state, item, input0);
        // emplace leaves an existing entry alone, so the frame stored first stays the shared one.
        if (content && !item.sourceGroupName.isEmpty())
            groups.emplace(item.sourceGroupName, content);
        break;
    }
    case VxStoryboardSourceExternalInputVideo:
        if (input1) {
            if (lacksSide(item.rect)) {
                SVxImagePosition position;
                SVxRational aspect { 1, 1 };
                input1->GetImagePosition(&position);
                input1->GetPixelAspectRatio(&aspect);
                // Display aspect is width times pixel aspect over height: 1440 by 1080 with 4/3
                // pixels gives 1440 * 4 / 3 / 1080, about 1.78. Starting from a double keeps the
                // divisions from being cut to whole numbers.
                if (position.height > 0 && aspect.den != 0)
                    item.rect = VxFitRectToAspect(
                        item.rect, double(position.width) * aspect.num / aspect.den / position.height);
            }
            content = applyItemFilters(context, state, item, input1);
        }
        break;
    default:
        break;
    }
    if (item.alphaPattern) {
        const double time = item.localTime;
        // The resolved path replaces the one in the item, since drawQuad later looks the texture
        // up by that string. The texture is requested now, before the item's pass begins.
        const auto preload = [&](CVxString& source, bool isCaf) {
            if (source.isEmpty() || source == CVxString(":1"))
                return;
            source = VxResolveStoryboardResource(state.resourceFolder, source);
            CVxRefPtr<CQelTexture> loaded;
            if (isCaf) {
                SVxCafFrameTexture frame;
                if (m_cafCache)
                    m_cafCache->GetFrameTexture(source, cafMicroseconds(time), -1, &frame);
            } else if (m_imageCache) {
                m_imageCache->GetTexture(source, &loaded, nullptr);
            }
        };
        preload(item.alphaSource, item.alphaSourceIsCaf);
        preload(item.alphaChannelSource, item.alphaChannelIsCaf);
    }
    // Text items do not come through here; drawItem applies the sticker transform to them itself,
    // so an item gets it once on either path.
    if (state.sticker)
        item.transform = item.transform * state.stickerTransform;
    return content;
}

// Takes one track item from content to drawn quad. On the early ways out here the target has not
// been touched, so a caller such as renderGroup can keep its pending clear for the next item.
bool CVxStoryboard::drawItem(IVxVideoFrame* input0, IVxVideoFrame* input1, IVxVideoFrame* target, bool clear,
    IVxEffectSettings& settings, CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
    CVxStoryboardTrackItem& item, CVxStoryboardGroupFrameMap& groups)
{
    // In place, the output frame is the input frame, so an item showing the input would read the
    // very frame it is drawn into.
    if ((state.flags & kVxStoryboardInPlace)
        && (item.sourceKind == VxStoryboardSourceInputVideo || item.sourceKind == 4)) {
        CVxMessageLogger().warning("Storyboard: Drawing input video is not permitted for in-place rendering!");
        return false;
    }
    // On an 8-bit target at gain 1 such an item adds less than 255 * 0.00001 = 0.00255 of a level,
    // so its content is not even prepared.
    if (item.opacity < double(1e-5f))
        return false;
    if (item.textDesc) {
        if (state.sticker)
            item.transform = item.transform * state.stickerTransform;
        return drawTextItem(target, clear, settings, context, state, item);
    }
    // Content comes before glyph motion because the placement uses item.rect, which may have been
    // completed just now.
    const CVxComPtr<IVxVideoFrame> content
        = prepareItemContent(input0, input1, settings, context, state, item, groups);
    if (!content || (item.glyphMotion.hasGlyphMotion && !ApplyGlyphMotion(state, item, settings, context)))
        return false;
    return drawItemContent(target, clear, state, item, content.get());
}

// Serves track items as well as group frames, which drawGroupFrame presents as an item. drawQuad
// is handed over as a callback, so the choice of blending path stays in drawBlended.
bool CVxStoryboard::drawItemContent(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
    CVxStoryboardTrackItem& item, IVxVideoFrame* content)
{
    return drawBlended(target, clear, state, item,
        [&](std::int32_t formatIndex) { drawQuad(state, item, content, formatIndex); });
}

// Runs draw inside a pass and gets the result onto target in one of two ways. Where the pipeline
// can do the blending mode, draw goes straight to target; otherwise it goes to a cleared temporary
// frame, which the compositor then blends over target. False means the temporary frame could not
// be made, and draw was not called.
bool CVxStoryboard::drawBlended(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
    const CVxStoryboardTrackItem& item, const std::function<void(std::int32_t formatIndex)>& draw)
{
    const std::int32_t formatIndex = target->GetPixelFormat() == 14 ? 1 : 0;
    // drawQuad asks with the same context, mode and format index, so the two agree: when this is
    // false its variant is 0 and the quad is written unblended into the temporary frame.
    const bool hardware = VxCanBlendInPipeline(state.context, item.blendingMode, formatIndex);
    CVxComPtr<IVxVideoFrame> temporary;
    if (hardware) {
        state.target->BeginDrawing(target, clear ? QelLoadClear : QelLoadLoad, kClearColor);
    } else {
        temporary = allocateFrame(state);
        if (!temporary)
            return false;
        state.target->BeginDrawing(temporary.get(), QelLoadClear, kClearColor);
    }
    draw(formatIndex);
    if (!hardware && m_filterManager) {
        state.target->EndPass();
        state.target->Flush();
        // The target is the lower layer with mode 0, the item's frame lies above it with the
        // item's mode, and the result goes back into target. The flush comes first because the
        // compositor reads the frame just drawn.
        IVxVideoFrame* layers[2] = { target, temporary.get() };
        m_filterManager->Composite(layers, 2, item.localTime, { 0, item.blendingMode }, target);
        state.target->EnsureCommandBuffer();
    }
    return true;
}

// Records one item quad into the pass that drawBlended has begun. Textures, pipeline and buffers
// are gathered first and the draw is recorded last, so a missing piece returns before any draw
// command is recorded.
void CVxStoryboard::drawQuad(
    CVxStoryboardRenderState& state, CVxStoryboardTrackItem& item, IVxVideoFrame* content, std::int32_t formatIndex)
{
    CQelCommandBuffer* commands = state.target->commandBuffer();
    CQelTexture* contentTexture = content->GetTexture();
    if (!commands || !contentTexture || !m_uniforms || !m_vertices || !m_quadIndices)
        return;
    CVxRefPtr<CQelTexture> pattern;
    CVxRefPtr<CQelTexture> alpha;
    // The program follows from which textures exist: none gives the plain image, a pattern the
    // masked one, an alpha image the alpha one, and both the masked alpha one. A texture that is
    // named but not found drops the quad rather than showing it unmasked.
    EVxStoryboardProgram program = VxStoryboardDrawImage;
    if (item.alphaPattern) {
        if (!item.alphaSource.isEmpty()) {
            pattern = sourceTexture(item.alphaSource, item.alphaSourceIsCaf, item.localTime);
            if (!pattern)
                return;
            program = VxStoryboardDrawMaskedImage;
        }
        if (!item.alphaChannelSource.isEmpty()) {
            alpha = sourceTexture(item.alphaChannelSource, item.alphaChannelIsCaf, item.localTime);
            if (!alpha)
                return;
            program = pattern ? VxStoryboardDrawMaskedAlphaImage : VxStoryboardDrawAlphaImage;
        }
        // An item that has an alpha pattern but names neither source is not drawn.
        if (!pattern && !alpha)
            return;
    }
    const std::int32_t variant = VxSelectBlendProgramVariant(state.context, item.blendingMode, formatIndex);
    CQelGraphicsPipelineState* pipeline = m_programs.Pipeline(program, variant, formatIndex);
    CQelBuffer* uniforms = m_uniforms->Acquire();
    CQelBuffer* vertices = m_vertices->Acquire();
    if (!pipeline || !uniforms || !vertices)
        return;

    SVxStoryboardPatternBlock patternBlock;
    if (pattern)
        patternBlock = VxStoryboardPatternBlock(*item.alphaPattern, item.localTime, nullptr);
    const float gain = takesGain(item.sourceKind, program == VxStoryboardDrawImage) ? state.hdrGain : 1.0f;
    {
        SQelBufferMapping mapping(uniforms, 0, uniforms->GetSize());
        if (!mapping.Data())
            return;
        // The order of the writes is the layout of the shader's uniform block. By std140 the
        // matrix takes bytes 0 to 63, the step 64 to 71, and the three floats start at 72, 76 and
        // 80; the pattern block follows if there is one.
        CQelStd140Writer writer(mapping.Data());
        const CVxMatrix4x4 mvp = state.projection * CVxMatrix4x4(item.transform);
        writer.WriteMat4(mvp.constData());
        // Clip space is 2 units wide, so 2 / width is one output pixel: at 1920 pixels, about
        // 0.00104.
        const float texelStep[2] = { 2.0f / float(state.outputPosition.width), 2.0f / float(state.outputPosition.height) };
        writer.WriteVec2(texelStep);
        writer.WriteFloat(item.disableAntiAliasing ? 0.0f : 0.5f);
        writer.WriteFloat(float(item.opacity));
        writer.WriteFloat(gain);
        if (pattern)
            VxWriteStoryboardPatternBlock(patternBlock, writer);
    }
    // Flipped textures are handled in the texture coordinates, each by its own flag. Without a
    // pattern its eight coordinates are zeros, passed just to fill the argument.
    const std::vector<float> data = VxStoryboardQuadVertices(item.rect, program, contentTexture->IsFlipped() == 1,
        pattern ? VxStoryboardPatternCoords(*item.alphaPattern, item.localTime, pattern->IsFlipped() == 1)
                : std::array<float, 8> {},
        alpha && alpha->IsFlipped() == 1);
    {
        // The size must match the program's stride: 12 vertices of 24 bytes make 288 for the plain
        // image. The inner scope ends the mapping before the buffer is bound.
        SQelBufferMapping mapping(vertices, 0, std::int32_t(data.size() * sizeof(float)));
        if (!mapping.Data())
            return;
        std::copy(data.begin(), data.end(), static_cast<float*>(mapping.Data()));
    }
    std::vector<SQelResourceBinding> bindings { SQelResourceBinding::UniformBuffer(
                                                    0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, contentTexture, m_samplers[3].get()) };
    if (pattern)
        bindings.push_back(SQelResourceBinding::SampledTexture(2, QelStageMaskFragment, pattern.get(), m_samplers[4].get()));
    // The alpha image takes the slot after the last one used: 3 with sampler 5 behind a pattern,
    // or 2 with sampler 4 without one. The binding numbers must match what each shader declares.
    if (alpha)
        bindings.push_back(SQelResourceBinding::SampledTexture(
            pattern ? 3 : 2, QelStageMaskFragment, alpha.get(), m_samplers[pattern ? 5 : 4].get()));
    CVxRefPtr<CQelShaderResourceBindings> set(state.context->CreateShaderResourceBindings(bindings));
    if (!set || !set->IsValid())
        return;
    const float viewport[6]
        = { 0, 0, float(state.outputPosition.width), float(state.outputPosition.height), 0, 1 };
    commands->SetGraphicsPipelineState(pipeline);
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, m_quadIndices.get(), 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->DrawIndexed(kVxStoryboardQuadIndexCount, 0, 0, 1, 0);
}

// Copies or blends one frame onto another. When geometry, size and formats allow it and no
// blending is asked for, the texture is copied directly; otherwise a quad is drawn from the
// source's rectangle into the target's.
void CVxStoryboard::drawFrame(
    CVxStoryboardRenderState& state, IVxVideoFrame* source, std::int32_t variant, IVxVideoFrame* target)
{
    CQelTexture* texture = source->GetTexture();
    const std::int32_t formatIndex = target->GetPixelFormat() == 14 ? 1 : 0;
    CQelGraphicsPipelineState* pipeline = m_programs.Pipeline(VxStoryboardDrawTexture2D, variant, formatIndex);
    if (!texture || !pipeline || !m_uniforms || !m_vertices)
        return;
    SVxImagePosition sourcePosition, targetPosition;
    SVxRational sourceAspect { 1, 1 }, targetAspect { 1, 1 }, sourceProxy { 1, 1 }, targetProxy { 1, 1 };
    source->GetImagePosition(&sourcePosition);
    source->GetPixelAspectRatio(&sourceAspect);
    source->GetProxyScale(&sourceProxy);
    target->GetImagePosition(&targetPosition);
    target->GetPixelAspectRatio(&targetAspect);
    target->GetProxyScale(&targetProxy);
    const SVxRectF from = VxImageRectWithAspect(sourcePosition, sourceAspect, sourceProxy);
    const SVxRectF to = VxImageRectWithAspect(targetPosition, targetAspect, targetProxy);
    // Exact means that source and target pixels coincide: same size, centre, pixel aspect and
    // proxy scale.
    const bool exact = sourcePosition.width == targetPosition.width && sourcePosition.height == targetPosition.height
        && sourcePosition.centerX == targetPosition.centerX && sourcePosition.centerY == targetPosition.centerY
        && VxRationalEquals(sourceAspect, targetAspect) && VxRationalEquals(sourceProxy, targetProxy);
    CQelTexture* targetTexture = target->GetTexture();
    // Variant 0 is required because a copy replaces pixels and cannot blend. The frame must also
    // span its whole texture, or the copy would not match the frame's area.
    if (exact && variant == 0 && targetTexture && state.target->commandBuffer()
        && std::int64_t(targetPosition.width) == targetTexture->GetSize().width
        && std::int64_t(targetPosition.height) == targetTexture->GetSize().height
        && VxCanCopyTextureExactly(texture, targetTexture)) {
        state.target->BeginWholeCopy(targetTexture);
        VxRecordExactTextureCopy(state.target->commandBuffer(), texture, targetTexture);
        return;
    }

    CQelBuffer* uniforms = m_uniforms->Acquire();
    CQelBuffer* vertices = m_vertices->Acquire();
    if (!uniforms || !vertices)
        return;
    CVxMatrix4x4 projection;
    projection.ortho(to.left, to.right, to.bottom, to.top, -1, 1);
    // Put in front, so it acts on the clip-space result of the projection; an identity matrix is
    // left out as it changes nothing.
    const CVxMatrix4x4* correction = state.context->GetCorrectionMatrix();
    if (correction && !correction->isIdentity())
        projection = *correction * projection;
    {
        SQelBufferMapping mapping(uniforms, 0, uniforms->GetSize());
        if (!mapping.Data())
            return;
        CQelStd140Writer writer(mapping.Data());
        writer.WriteMat4(projection.constData());
        writer.WriteFloat(1.0f);
    }
    // The top edge reads row 0, or row 1 of the texture's range when the texture is flipped; the
    // bottom takes the other end.
    const float top = texture->IsFlipped() != 0 ? 1.0f : 0.0f;
    const float bottom = 1.0f - top;
    // Four strip vertices in the order top left, bottom left, top right, bottom right. Each is x,
    // y, u, v: 16 bytes, the stride of the two-attribute program.
    const float data[16] = { from.left, from.top, 0, top, from.left, from.bottom, 0, bottom, from.right, from.top, 1,
        top, from.right, from.bottom, 1, bottom };
    {
        SQelBufferMapping mapping(vertices, 0, std::int32_t(sizeof(data)));
        if (!mapping.Data())
            return;
        std::copy(std::begin(data), std::end(data), static_cast<float*>(mapping.Data()));
    }
    // An exact, unblended quad covers the whole target, so the old pixels need not be loaded. In
    // the other cases they can show through or around the quad and must be kept.
    state.target->BeginDrawing(target, exact && variant == 0 ? QelLoadDontCare : QelLoadLoad, kClearColor);
    CQelCommandBuffer* commands = state.target->commandBuffer();
    const std::vector<SQelResourceBinding> bindings {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex | QelStageMaskFragment, uniforms),
        SQelResourceBinding::SampledTexture(1, QelStageMaskFragment, texture, m_samplers[exact ? 0 : 3].get())
    };
    CVxRefPtr<CQelShaderResourceBindings> set(state.context->CreateShaderResourceBindings(bindings));
    if (!commands || !set || !set->IsValid())
        return;
    const float viewport[6] = { 0, 0, float(targetPosition.width), float(targetPosition.height), 0, 1 };
    commands->SetGraphicsPipelineState(pipeline);
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(set.get());
    commands->Draw(4, 0, 1, 0);
}

// Draws a finished group frame as if it were a track item, so that groups get the same opacity,
// transform and alpha handling. The wrapper is a local copy, which leaves the const group
// unchanged.
bool CVxStoryboard::drawGroupFrame(IVxVideoFrame* target, bool clear, CVxStoryboardRenderState& state,
    const CVxStoryboardGroupItem& group, IVxVideoFrame* frame)
{
    CVxStoryboardTrackItem wrapper;
    wrapper.localTime = group.time;
    wrapper.transform = group.transform;
    wrapper.opacity = group.opacity;
    wrapper.alphaPattern = group.alphaPattern;
    wrapper.alphaSource = group.alphaSource;
    wrapper.alphaChannelSource = group.alphaChannelSource;
    wrapper.alphaSourceIsCaf = group.alphaSourceIsCaf;
    wrapper.alphaChannelIsCaf = group.alphaChannelIsCaf;
    // The group's frame spans the output, so the quad gets the rectangle of the whole group area
    // and the group's transform moves it from there.
    wrapper.rect = VxGroupRect(state);
    // No track kind is -1, so a plain group frame is drawn at gain 1; its children have had their
    // gain when they were drawn into it.
    wrapper.sourceKind = -1;
    if (wrapper.opacity < double(1e-5f))
        return false;
    if (wrapper.alphaPattern) {
        const auto resolve = [&](CVxString& source) {
            if (!source.isEmpty() && source != CVxString(":1"))
                source = VxResolveStoryboardResource(state.resourceFolder, source);
        };
        resolve(wrapper.alphaSource);
        resolve(wrapper.alphaChannelSource);
    }
    return drawItemContent(target, clear, state, wrapper, frame);
}

// Draws a group's children into a frame of their own, then filters that frame as a whole. Nested
// groups recurse and are drawn into this frame when done. The children are changed on the way, so
// a group must be rendered once per frame.
CVxComPtr<IVxVideoFrame> CVxStoryboard::renderGroup(IVxVideoFrame* input0, IVxVideoFrame* input1,
    IVxEffectSettings& settings, CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state,
    CVxStoryboardGroupItem& group, CVxStoryboardGroupFrameMap& groups)
{
    CVxComPtr<IVxVideoFrame> frame = allocateFrame(state);
    if (!frame)
        return {};
    // Stays false until a child has been drawn, and its opposite is passed as the clear request.
    // Later children then load the frame and keep what is there, even if passes on other frames
    // came between.
    bool drawn = false;
    for (SVxStoryboardItemEntry& child : group.children) {
        if (child.isGroup()) {
            const CVxComPtr<IVxVideoFrame> inner
                = renderGroup(input0, input1, settings, context, state, *child.group, groups);
            if (inner && drawGroupFrame(frame.get(), !drawn, state, *child.group, inner.get()))
                drawn = true;
        } else {
            // Scaled in place: with a time scale of 2, a child at 500 ms is drawn at 1000 ms.
            // Running this twice on the same entries would scale the time twice.
            child.track->localTime *= group.timeScale;
            if (drawItem(input0, input1, frame.get(), !drawn, settings, context, state, *child.track, groups))
                drawn = true;
        }
    }
    if (!drawn) {
        // A group with nothing visible is a transparent layer.
        state.target->BeginDrawing(frame.get(), QelLoadClear, kClearColor);
        // The pass has no draws; beginning it with a clear and ending it is what empties the
        // frame.
        state.target->EndPass();
    }
    if (!group.filters.empty() && m_filterManager) {
        state.target->EndPass();
        state.target->Flush();
        CVxComPtr<IVxVideoFrame> filtered;
        m_filterManager->ApplyFilters(group.filters, context.instanceContexts(), group.time, state.hdrGain,
            state.inputPixelsPerUnit, state.resourceFolder, frame.get(), VxGroupRect(state), nullptr, &filtered);
        state.target->EnsureCommandBuffer();
        // Unlike an item, a group whose filters yield no frame is kept and shown unfiltered.
        if (filtered)
            frame = std::move(filtered);
    }
    return frame;
}
