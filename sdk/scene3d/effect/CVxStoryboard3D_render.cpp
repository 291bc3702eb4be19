/*
 * Draws one frame of a 3D storyboard: RenderEffect lets EvaluateFrame fill a per-call render
 * state, and all drawing then reads from that state. One command buffer takes up to three kinds of
 * pass in a fixed order: input 0 as background, the shadow maps, then the layers in the main pass.
 * Background and main pass share their colour storage, so the main pass loads what the background
 * left and clears only when none was drawn. While a realtime scene is still loading, a short path
 * draws input 0 alone.
 */
#include "CVxStoryboard3D.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelGraphicsRenderTarget.h"
#include "CQelShaderResourceBindings.h"
#include "CQelStd140Writer.h"
#include "CVxExpressionVarCtx.h"
#include "CVxMatrix4x4.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"
#include "SQelResourceBinding.h"
#include "SVxStoryboard3DRenderState.h"
#include "VxVideoEffectHelpers.h"

#include <algorithm>
#include <climits>

namespace {

// Bit 30 marks a transition. The sign bit, tested as renderFlags < 0, asks for evaluation without
// drawing.
constexpr std::int32_t kStoryboard3DTransitionFlag = 0x40000000;
constexpr std::uint32_t kStoryboard3DMaxInputIndex = 31;

// Compares where and at what scale an input and the output lie, not the size of their textures.
// Both entries must have been recorded first.
bool storyboard3DSameGeometry(const SVxStoryboard3DRenderState& state, std::size_t entry)
{
    const std::size_t output = SVxStoryboard3DRenderState::kOutputEntry;
    const SVxImagePosition& a = state.imagePositions[entry];
    const SVxImagePosition& b = state.imagePositions[output];
    return a.width == b.width && a.height == b.height && a.centerX == b.centerX && a.centerY == b.centerY
        && VxRationalEquals(state.pixelAspectRatios[entry], state.pixelAspectRatios[output])
        && VxRationalEquals(state.proxyScales[entry], state.proxyScales[output]);
}

// The rectangle is worked out from the three values read just before it, so the getters must run
// first. The frame must not be null; EvaluateFrame tests that before each call.
void storyboard3DRecordGeometry(IVxVideoFrame* frame, std::size_t entry, SVxStoryboard3DRenderState* state)
{
    frame->GetImagePosition(&state->imagePositions[entry]);
    frame->GetPixelAspectRatio(&state->pixelAspectRatios[entry]);
    frame->GetProxyScale(&state->proxyScales[entry]);
    state->imageRects[entry] = VxImageRectWithAspect(
        state->imagePositions[entry], state->pixelAspectRatios[entry], state->proxyScales[entry]);
}

// The clear happens when a pass on the target begins, so this has to be called before
// BeginGraphicsPass.
void storyboard3DClearTo(CQelGraphicsRenderTarget* target, const float rgba[4])
{
    target->colorLoadAction = QelLoadClear;
    std::copy(rgba, rgba + 4, target->clearColor);
}

} // namespace

// Fills the state in stages and returns early when a stage lacks its input. Without settings or
// context the state still holds the GPU context, the flags and the frame geometry, which
// DrawSrcImage needs to show an input.
void CVxStoryboard3D::EvaluateFrame(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context, std::int32_t renderFlags,
    SVxStoryboard3DRenderState* state)
{
    state->gpuContext = CQelContext::GetCurrent();
    state->transition = (renderFlags & kStoryboard3DTransitionFlag) != 0;
    state->renderFlags = renderFlags;
    state->inputs = inputs;
    state->inputCount = count;
    // Null inputs are skipped and their entries keep their initial values. With 40 inputs the loop
    // ends after index 31.
    for (std::uint32_t i = 0; inputs && i < count && i <= kStoryboard3DMaxInputIndex; ++i) {
        if (inputs[i])
            storyboard3DRecordGeometry(inputs[i], i, state);
    }
    if (output) {
        state->outputPixelFormat = output->GetPixelFormat();
        storyboard3DRecordGeometry(output, SVxStoryboard3DRenderState::kOutputEntry, state);
        state->hdrOutput = IsHalfFloatGpuFrame(output) != 0;
    }
    if (!settings || !context)
        return;
    context->setExpressionVariables(dynamic_cast<CVxExpressionVarCtx*>(settings->GetExpressionVarContext()));
    LoadDescription(settings, context);
    // Must follow LoadDescription, because ResourceFolder may fall back to the folder of the
    // description just loaded.
    state->resourceFolder = ResourceFolder(settings, context);
    context->setResourceFolder(state->resourceFolder);

    // A realtime use shows its input until everything its scene names is loaded.
    if (context->GetCreationFlag() && !context->isPreloaded()) {
        state->passThrough = true;
        // The request is made in the NotPreloaded state alone; in any other unfinished state the
        // frame just passes its input through. The three setters run first because requestPreload
        // is handed nothing but the context.
        if (context->preloadState() == CVxStoryboard3DEffectContext::NotPreloaded) {
            context->setLargeIndexSupport(m_caps.largeIndices);
            context->setDetectorSelector(creationFlag() != 0);
            context->setFaceModelSlots(&m_faceModels);
            m_preloader->requestPreload(context);
        }
        return;
    }
    CVxStoryboard3DSceneDescription* description = context->description();
    // A negative flag word stops here, after the description was loaded and any preload requested,
    // since nothing will be drawn from this state.
    if (renderFlags < 0 || !description || description->IsNotRenderable())
        return;
    state->sceneHeight = float(description->sceneHeight());
    // Views other than RenderCamera test depth whatever the description says; RenderEffect also
    // stores their depth after the main pass.
    state->depthTest = description->depthBuffering()
        || description->viewFrom() != CVxStoryboard3DSceneDescription::RenderCamera;
    state->multisample = description->antiAliasing() && !m_caps.multisampleUnsupported;
    if (state->hdrOutput)
        state->sdrGain = settings->GetSdrToHdrRgbGain();
    EvaluateScene(settings, context, description, state);
}

// A non-empty file name in parameter 100 wins; the inline text in parameter 125 is read only when
// that name is empty.
void CVxStoryboard3D::LoadDescription(IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context)
{
    std::int64_t current = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    settings->GetTimes(&current, &start, &end);
    // An end of INT64_MIN means there is no end and gives -1; testing it first also keeps end -
    // start from overflowing on that value. Otherwise a start of 2000 and an end of 5000 give 3.0.
    const double duration = end == INT64_MIN ? -1.0 : double(end - start) * 0.001;
    const bool releaseAll = settings->GetBooleanParam(2100);
    const CVxString file = settings->GetStringParam(100);
    if (!file.isEmpty())
        context->loadDescriptionFile(m_sceneStore.get(), file, duration, releaseAll);
    else
        context->loadDescriptionText(m_sceneStore.get(), settings->GetStringParam(125), duration, releaseAll);
}

SVxStoryboardResourceFolder CVxStoryboard3D::ResourceFolder(
    IVxEffectSettings* settings, CVxStoryboard3DEffectContext* context)
{
    // Parameter 2000 marks a description the application wrote: its names stand as written.
    if (settings->GetBooleanParam(2000))
        return { CVxString(), true };
    // A folder named in parameter 150 wins over the one the description came from.
    const CVxString folder = settings->GetStringParam(150);
    return { folder.isEmpty() ? context->descriptionFolder() : folder, false };
}

VxResult CVxStoryboard3D::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* effectContext, std::int32_t renderFlags)
{
    auto* context = dynamic_cast<CVxStoryboard3DEffectContext*>(effectContext);
    SVxStoryboard3DRenderState state;
    EvaluateFrame(inputs, count, output, settings, context, renderFlags, &state);
    // With evaluation only, no output or no current GPU context there is nothing to draw, and that
    // counts as success because the evaluation has been done.
    if (renderFlags < 0 || !output || !state.gpuContext)
        return VxResultSuccess;
    float clearColor[4] = { 0, 0, 0, 1 };
    if (settings)
        settings->GetColorParam(200, clearColor);
    IVxVideoFrame* background = inputs && count > 0 ? inputs[0] : nullptr;

    // Input 0 goes straight into the output texture, without render buffers, shadows or layers. If
    // there is no input 0, the ordinary path below runs and clears the output.
    if (state.passThrough && background) {
        const CVxRefPtr<CQelGraphicsRenderTarget> target(
            CQelGraphicsRenderTarget::Create(SQelColorAttachment(output->GetTexture()), nullptr, 0));
        const CVxRefPtr<CQelCommandBuffer> commands(state.gpuContext->CreateCommandBuffer());
        if (!target || !commands)
            return VxResultFailure;
        storyboard3DClearTo(target.get(), clearColor);
        DrawSrcImage(state, background, 0, target.get(), commands.get());
        commands->Commit();
        return VxResultSuccess;
    }

    // Parameter 250 has a say only when a description is loaded; without one the background is
    // drawn.
    const bool drawBackground
        = context && context->description() && settings ? settings->GetBooleanParam(250) : true;
    CVxRefPtr<CQelRenderBuffer> colorBuffer;
    CVxRefPtr<CQelRenderBuffer> depthBuffer;
    // Success may leave both pointers null: the passes then draw directly into the output texture,
    // without depth.
    if (!AllocateRenderBuffers(state, &colorBuffer, &depthBuffer))
        return VxResultOutOfMemory;
    const CVxRefPtr<CQelCommandBuffer> commands(state.gpuContext->CreateCommandBuffer());
    if (!commands)
        return VxResultFailure;
    // Both passes keep their targets until the commands have run.
    CVxRefPtr<CQelGraphicsRenderTarget> backgroundTarget;
    bool backgroundDrawn = false;
    // This target has neither depth nor a resolve texture: its pixels wait in the shared colour
    // storage for the main pass. A failure here is not returned; backgroundDrawn stays false and
    // the main pass clears instead.
    if (drawBackground && background
        && CreateOutputTarget(state, output, colorBuffer.get(), nullptr, false, &backgroundTarget)) {
        storyboard3DClearTo(backgroundTarget.get(), clearColor);
        backgroundDrawn = DrawSrcImage(state, background, 0, backgroundTarget.get(), commands.get());
    }
    // Shadow maps are passes of their own, so they are recorded after DrawSrcImage has closed the
    // background pass and before the main pass opens. Their matrices and textures are written into
    // the state for the layers to use.
    RenderShadowMaps(&state, context, settings, commands.get());
    CVxRefPtr<CQelGraphicsRenderTarget> mainTarget;
    if (!CreateOutputTarget(state, output, colorBuffer.get(), depthBuffer.get(), true, &mainTarget)) {
        // The background and shadow passes recorded so far are still submitted.
        commands->Commit();
        return VxResultFailure;
    }
    // Clearing after a drawn background would wipe it; loading without one would show whatever the
    // storage held before.
    if (backgroundDrawn)
        mainTarget->colorLoadAction = QelLoadLoad;
    else
        storyboard3DClearTo(mainTarget.get(), clearColor);
    // 1.0 is the far end of the viewport's 0 to 1 depth range, so nothing starts out hidden.
    if (depthBuffer) {
        mainTarget->depthLoadAction = QelLoadClear;
        mainTarget->clearDepth = 1.0f;
        const CVxStoryboard3DSceneDescription* description = context ? context->description() : nullptr;
        const bool keepDepth
            = description && description->viewFrom() != CVxStoryboard3DSceneDescription::RenderCamera;
        mainTarget->depthStoreAction = keepDepth ? QelStoreStore : QelStoreDontCare;
    }
    commands->BeginGraphicsPass(mainTarget.get(), 0);
    const SVxImagePosition& size = state.imagePositions[SVxStoryboard3DRenderState::kOutputEntry];
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    // The back end resolves after a pass whose pipeline samples as its target does; without a
    // layer an unshaded pipeline of the frame's target stands in.
    if (state.multisample) {
        SVxStoryboard3DProgramKey key;
        key.multisample = true;
        key.depthTest = state.depthTest;
        key.colorFormat = state.hdrOutput ? QelFormatRGBA16F : QelFormatRGBA8;
        commands->SetGraphicsPipelineState(GetProgram(VxStoryboard3DNoShading, key).pipelines[0].get());
    }
    for (const std::unique_ptr<CVxStoryboard3DLayerInfo>& info : state.drawList)
        DrawLayer(state, context, info.get(), commands.get());
    commands->EndGraphicsPass();
    commands->Commit();
    // Called after the commit, when no draw of this frame still has to fill a uniform buffer.
    m_uniformBuffers.EndFrame();
    return VxResultSuccess;
}

// Builds one of three layouts. With a colour buffer, both passes draw into it and the main pass
// resolves it into the output. Where multisampling works directly on textures, the output is
// attached with m_sampleCount samples. Otherwise the output texture is attached as it is.
bool CVxStoryboard3D::CreateOutputTarget(const SVxStoryboard3DRenderState& state, IVxVideoFrame* output,
    CQelRenderBuffer* colorBuffer, CQelRenderBuffer* depthBuffer, bool mainPass,
    CVxRefPtr<CQelGraphicsRenderTarget>* target)
{
    SQelColorAttachment attachment;
    if (colorBuffer) {
        attachment = SQelColorAttachment(colorBuffer);
        if (mainPass)
            attachment.SetResolveTexture(output->GetTexture());
    } else {
        attachment = SQelColorAttachment(output->GetTexture());
        if (state.multisample && m_caps.multisampleToTexture)
            attachment.samples = std::uint8_t(m_sampleCount);
    }
    target->reset(CQelGraphicsRenderTarget::Create(
        attachment, depthBuffer, state.multisample ? m_caps.multisampleTargetFlag() : 0u));
    if (!*target)
        return false;
    // The main pass's multisample buffer is left behind: only the resolved picture counts.
    if (colorBuffer && mainPass)
        (*target)->colorStoreAction = QelStoreDontCare;
    return true;
}

// All checks, uploads and the binding set come before BeginGraphicsPass, so a return of false
// never leaves a pass open. The input must not be null, and its geometry must already be recorded
// under the given index.
bool CVxStoryboard3D::DrawSrcImage(const SVxStoryboard3DRenderState& state, IVxVideoFrame* input,
    std::uint32_t index, CQelGraphicsRenderTarget* target, CQelCommandBuffer* commands)
{
    if (index > kStoryboard3DMaxInputIndex) {
        CVxMessageLogger().error("CVxStoryboard3D::DrawSrcImage source input index %u is invalid.", index);
        return false;
    }
    CQelTexture* texture = input->GetTexture();
    CQelGraphicsPipelineState* pipeline = GetSrcImageProgram(state.hdrOutput, state.multisample);
    // With equal geometry the input covers the output exactly and nearest sampling avoids blurring
    // it. An input placed at 1280 by 720 over a 1920 by 1080 output takes the linear sampler.
    CQelSampler* sampler = storyboard3DSameGeometry(state, index) ? m_defaults.nearest.get() : m_defaults.linear.get();
    CQelBuffer* vertexBlock = m_defaults.srcImageVertexBlock.get();
    CQelBuffer* fragmentBlock = m_defaults.srcImageFragmentBlock.get();
    CQelBuffer* vertices = m_defaults.srcImageVertices.get();
    if (!texture || !pipeline || !sampler || !vertexBlock || !fragmentBlock || !vertices)
        return false;

    const SVxRectF& outputRect = state.imageRects[SVxStoryboard3DRenderState::kOutputEntry];
    CVxMatrix4x4 mvp;
    // The projection is built on top of the correction matrix; assigning the correction after
    // ortho would discard the projection.
    if (const CVxMatrix4x4* correction = state.gpuContext->GetCorrectionMatrix())
        mvp = *correction;
    mvp.ortho(outputRect.left, outputRect.right, outputRect.bottom, outputRect.top, -1, 1);
    static const float kIdentity3x3[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    // In std140 a mat4 takes 64 bytes and a mat3 three columns padded to 16, together 112. The
    // fragment block below is a vec4 and a float, 16 + 4 = 20.
    std::uint8_t vertexBytes[112] = {};
    CQelStd140Writer vertexWriter(vertexBytes);
    vertexWriter.WriteMat4(mvp.constData());
    vertexWriter.WriteMat3(kIdentity3x3);
    static const float kWhite[4] = { 1, 1, 1, 1 };
    // The gain applies to an input that is not half float going into a half-float output; other
    // pairings use a factor of 1.
    const bool sdrIntoHdr = state.hdrOutput && !IsHalfFloatGpuFrame(input);
    std::uint8_t fragmentBytes[20] = {};
    CQelStd140Writer fragmentWriter(fragmentBytes);
    fragmentWriter.WriteVec4(kWhite);
    fragmentWriter.WriteFloat(sdrIntoHdr ? state.sdrGain : 1.0f);
    // Textures whose rows run bottom-up are read the other way round.
    const float a = texture->IsFlipped() ? 1.0f : 0.0f;
    // a is the row coordinate at the top edge and b the one at the bottom: 0 and 1 for an
    // unflipped texture, 1 and 0 for a flipped one.
    const float b = 1.0f - a;
    const SVxRectF& r = state.imageRects[index];
    // Four vertices of x, y, z, u, v in the zigzag order of a triangle strip: top left, bottom
    // left, top right, bottom right.
    const float quad[20] = { r.left, r.top, 0, 0, a, r.left, r.bottom, 0, 0, b, r.right, r.top, 0, 1, a, r.right,
        r.bottom, 0, 1, b };
    if (!vertexBlock->UploadData(0, vertexBytes, sizeof(vertexBytes))
        || !fragmentBlock->UploadData(0, fragmentBytes, sizeof(fragmentBytes))
        || !vertices->UploadData(0, quad, sizeof(quad))) {
        CVxMessageLogger().error(" Can't map ubo buffer, when draw src image in storyboard3d!");
        return false;
    }
    const SQelResourceBinding bindings[] = {
        SQelResourceBinding::UniformBuffer(0, QelStageMaskVertex, vertexBlock),
        SQelResourceBinding::UniformBuffer(1, QelStageMaskFragment, fragmentBlock),
        SQelResourceBinding::SampledTexture(8, QelStageMaskFragment, texture, sampler),
    };
    const CVxRefPtr<CQelShaderResourceBindings> resources(
        state.gpuContext->CreateShaderResourceBindings(std::begin(bindings), std::end(bindings)));
    if (!resources)
        return false;
    commands->BeginGraphicsPass(target, 0);
    commands->SetGraphicsPipelineState(pipeline);
    const SVxImagePosition& size = state.imagePositions[SVxStoryboard3DRenderState::kOutputEntry];
    // The viewport spans the whole output; the input's placement comes from the quad and the
    // projection.
    const float viewport[6] = { 0, 0, float(size.width), float(size.height), 0, 1 };
    commands->SetViewport(viewport);
    const SQelVertexBufferEntry entry { vertices, 0 };
    commands->SetVertexBuffers(&entry, 1, nullptr, 0, false);
    commands->SetShaderResourceBindings(resources.get());
    commands->Draw(4, 0, 1, 0);
    commands->EndGraphicsPass();
    return true;
}
