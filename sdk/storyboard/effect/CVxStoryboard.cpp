#include "CVxStoryboard.h"

#include "CQelContext.h"
#include "CVxInnerInterface.h"
#include "CQelSampler.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardPassRecorder.h"
#include "CVxStoryboardTrackItem.h"
#include "IVxEffectSettings.h"
#include "QelTextureFormat.h"
#include "VxResolveStoryboardResource.h"
#include "VxStoryboardDocumentReader.h"
#include "VxStoryboardEvaluation.h"
#include "VxStoryboardScene.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace {

constexpr std::uint32_t kImageCacheLimit = 50;
constexpr std::uint32_t kCafFrameLimit = 192;
constexpr std::uint64_t kCafBudgetThreshold = 10000000;
constexpr std::int32_t kUniformBytes = 120;
constexpr std::int32_t kVertexBytes = 480;
constexpr std::int32_t kKeptBuffers = 16;
constexpr std::size_t kPendingUsesLimit = 64;
// Glyphs of this many pixels or more are left to the frame that draws them.
constexpr std::int32_t kPreparedGlyphAreaLimit = 160000;

std::uint64_t saturatingAdd(std::uint64_t a, std::uint64_t b)
{
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

} // namespace

// The engine's preloading entry: the uses prepared since the last preload, in order, each loaded
// when its turn comes.
class CVxStoryboard::CPreloader final : public CVxInnerInterface<IVxVideoEffectPreloader> {
public:
    explicit CPreloader(CVxStoryboard& effect)
        : CVxInnerInterface(effect)
        , m_effect(effect)
    {
    }

    void SetCafCacheBudget(std::uint64_t bytes, std::int32_t) override { m_effect.SetCafCacheMemorySize(bytes); }

    std::int64_t PreloadFrames(std::int64_t, std::int64_t, bool stop) override
    {
        while (!m_uses.empty()) {
            const SUse use = m_uses.front();
            m_uses.pop_front();
            m_effect.PreloadResources(use.context.get(), use.settings.get());
            const std::uint64_t bytes = m_effect.PreloadCafFrames(use.context.get(), use.settings.get(), stop ? 1 : 0);
            if (bytes > 0 || stop)
                return std::int64_t(std::min<std::uint64_t>(bytes, std::numeric_limits<std::int64_t>::max()));
        }
        return 0;
    }

    void AddUse(IVxEffectContext* context, IVxEffectSettings* settings)
    {
        if (!context || !settings)
            return;
        if (m_uses.size() == kPendingUsesLimit)
            m_uses.pop_front();
        context->AddRef();
        settings->AddRef();
        m_uses.push_back({ CVxComPtr<IVxEffectContext>(context), CVxComPtr<IVxEffectSettings>(settings) });
    }

private:
    struct SUse {
        CVxComPtr<IVxEffectContext> context;
        CVxComPtr<IVxEffectSettings> settings;
    };
    CVxStoryboard& m_effect;
    std::deque<SUse> m_uses;
};

CVxStoryboard::CVxStoryboard()
    : m_preloader(new CPreloader(*this))
{
}

CVxStoryboard::~CVxStoryboard()
{
    m_programs.Release();
    m_filterManager.reset();
    m_text.reset();
}

VxResult CVxStoryboard::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    if (VxIsEqualIID(iid, IID_IVxVideoEffectPreloader))
        return VxGetInterface(static_cast<IVxVideoEffectPreloader*>(m_preloader.get()), out);
    return CVxBaseGPUVideoEffect::nonDelegatingQueryInterface(iid, out);
}

bool CVxStoryboard::IsPassThrough(
    IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*, std::int32_t, std::uint32_t*)
{
    return settings && settings->GetStringParam(100).isEmpty() && settings->GetStringParam(110).isEmpty();
}

VxResult CVxStoryboard::GetOutputGeometry(const std::vector<SVxInputGeometry>&, IVxEffectSettings*,
    IVxEffectContext*, std::int32_t, const SVxDefaultGeometry* defaultGeometry, SVxImagePosition* position,
    SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    if (!defaultGeometry)
        return VxResultNullPointer;
    *position = { unsigned(defaultGeometry->width), unsigned(defaultGeometry->height), 0, 0 };
    *pixelAspectRatio = defaultGeometry->pixelAspectRatio;
    *proxyScale = defaultGeometry->proxyScale;
    return VxResultSuccess;
}

void CVxStoryboard::SetCafCacheMemorySize(std::uint64_t bytes)
{
    m_cafByteBudget = bytes > kCafBudgetThreshold ? bytes : 0;
    if (!m_cafCache)
        return;
    if (m_cafByteBudget)
        m_cafCache->SetByteLimit(m_cafByteBudget);
    else
        m_cafCache->SetCountLimit(kCafFrameLimit);
}

void CVxStoryboard::EnsureFilterManager()
{
    if (!m_filterManager)
        m_filterManager = CreateStoryboardFilterManager(videoEffect(), m_parser.registry(), resourceManager());
}

void CVxStoryboard::ClearTextureCaches()
{
    if (m_cafCache) {
        m_cafCache->Clear();
        m_cafCache->SetCountLimit(kCafFrameLimit);
    }
    if (m_imageCache)
        m_imageCache->Clear();
}

bool CVxStoryboard::ShouldPrepareSubEffect(const CVxByteArray& name)
{
    if (!m_filterManager)
        return false;
    const CVxString wanted = CVxString::fromUtf8(name.constData());
    const std::vector<CVxString>& list = m_filterManager->warmUpList();
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

VxResult CVxStoryboard::InitRenderer()
{
    const VxResult result = CVxBaseGPUVideoEffect::InitRenderer();
    if (result < 0)
        return result;
    CQelContext* context = CQelContext::GetCurrent();
    if (!context)
        return VxResultFailure;
    m_maxTextureSize = context->GetLimit(QelLimitMaxTextureSize);
    m_imageCache.reset(new CVxImageTextureCache(resourceManager(), kImageCacheLimit));
    m_cafCache.reset(new CVxCafTextureCache(resourceManager(), kCafFrameLimit));
    SetCafCacheMemorySize(m_cafByteBudget);
    m_uniforms.reset(new CVxBufferRecycler(kUniformBytes, QelBufferUniform, kKeptBuffers));
    m_vertices.reset(new CVxBufferRecycler(kVertexBytes, QelBufferVertex, kKeptBuffers));
    const auto& indices = VxStoryboardQuadIndices();
    m_quadIndices.reset(context->CreateBuffer(QelBufferIndex, QelMemoryStatic, std::int32_t(sizeof(indices))));
    if (m_quadIndices && m_quadIndices->IsValid()) {
        SQelBufferMapping mapping(m_quadIndices.get(), 0, m_quadIndices->GetSize());
        if (mapping.Data())
            std::copy(indices.begin(), indices.end(), static_cast<std::uint16_t*>(mapping.Data()));
    }
    for (std::uint32_t k = 0; k < 6; ++k) {
        const std::int32_t filter = k < 3 ? QelFilterNearest : QelFilterLinear;
        m_samplers[k].reset(context->GetSampler(k % 3, filter, filter, QelMipNone, QelWrapClampToEdge,
            QelWrapClampToEdge, QelWrapClampToEdge, 0));
    }
    EnsureFilterManager();
    m_text = CVxTextTrackDrawResources::Create(resourceManager(), std::min(m_maxTextureSize, 2048));
    return VxResultSuccess;
}

void CVxStoryboard::PrepareResources()
{
    for (const EVxStoryboardProgram program : { VxStoryboardDrawTexture2D, VxStoryboardDrawImage,
             VxStoryboardDrawMaskedImage, VxStoryboardDrawAlphaImage, VxStoryboardDrawMaskedAlphaImage }) {
        m_programs.Pipeline(program, 0, 0);
        m_programs.Pipeline(program, 0, 1);
    }
    if (m_filterManager)
        m_filterManager->PrepareResources();
    if (m_text)
        m_text->PrecompilePipelines();
}

void CVxStoryboard::ReleaseRenderer()
{
    m_programs.Release();
    m_uniforms.reset();
    m_vertices.reset();
    m_quadIndices.reset();
    for (CVxRefPtr<CQelSampler>& sampler : m_samplers)
        sampler.reset();
    m_filterManager.reset();
    m_cafCache.reset();
    m_imageCache.reset();
    m_text.reset();
    m_captionLayouts.Clear();
}

void CVxStoryboard::ReleaseCachedResources()
{
    if (m_uniforms)
        m_uniforms->Trim();
    if (m_vertices)
        m_vertices->Trim();
    ClearTextureCaches();
    if (m_filterManager)
        m_filterManager->ReleaseCachedResources();
    if (m_text) {
        for (CVxBufferRecycler* recycler : m_text->recyclers())
            recycler->Trim();
    }
    m_captionLayouts.Clear();
}

void CVxStoryboard::InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void*, bool)
{
    m_preloader->AddUse(context, settings);
}

bool CVxStoryboard::loadDescription(CVxStoryboardEffectContext& context, IVxEffectSettings& settings)
{
    const CVxString path = settings.GetStringParam(100);
    if (!path.isEmpty())
        context.LoadStoryboardDescriptionFile(&m_parser, path);
    else
        context.LoadStoryboardDescriptionString(&m_parser, settings.GetStringParam(110));
    return context.description() != nullptr;
}

SVxStoryboardResourceFolder CVxStoryboard::resourceFolder(
    CVxStoryboardEffectContext& context, IVxEffectSettings& settings) const
{
    // Descriptions the application hands over as text (captions, stickers over the user's media) may
    // name files anywhere; a description file of a package stays inside its folder.
    SVxStoryboardResourceFolder folder;
    folder.allowsAbsolutePaths = !context.descriptionSlot().fileMode();
    const CVxString dir = settings.GetStringParam(120);
    if (!dir.isEmpty())
        folder.folder = dir;
    else if (context.descriptionSlot().fileMode())
        folder.folder = context.descriptionSlot().descriptionFolder();
    else
        folder.folder = CVxString(":");
    return folder;
}

void CVxStoryboard::PreloadResources(IVxEffectContext* effectContext, IVxEffectSettings* settings)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = CVxStoryboardEffectContext::FromEffectContext(effectContext);
    if (!context || !settings || !m_imageCache || !loadDescription(*context, *settings))
        return;
    const SVxStoryboardResourceFolder folder = resourceFolder(*context, *settings);
    CVxRefPtr<CQelTexture> texture;
    for (const CVxString& name : context->description()->imageFiles) {
        const CVxString path = VxResolveStoryboardResource(folder, name);
        if (!path.isEmpty())
            m_imageCache->GetTexture(path, &texture, nullptr);
    }
    for (const std::int64_t number : context->description()->externalImages) {
        if (number < 1 || number > 3)
            continue;
        const CVxString path = settings->GetStringParam(std::int32_t(1900 + 100 * number));
        if (!path.isEmpty())
            m_imageCache->GetTexture(path, &texture, nullptr);
    }
    if (settings->GetBooleanParam(500) && m_lastOutput)
        prepareCaptionLayouts(*context, *settings);
}

std::uint64_t CVxStoryboard::PreloadCafFrames(
    IVxEffectContext* effectContext, IVxEffectSettings* settings, std::int32_t flags)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = CVxStoryboardEffectContext::FromEffectContext(effectContext);
    if (!context || !settings || !m_cafCache || (flags & 1) || !loadDescription(*context, *settings))
        return 0;
    const SVxStoryboardResourceFolder folder = resourceFolder(*context, *settings);
    std::vector<SVxStoryboardCafSource> sources;
    CollectStoryboardCafSources(*context->description(), sources);
    std::uint64_t bytes = 0;
    for (const SVxStoryboardCafSource& source : sources) {
        const CVxString path = VxResolveStoryboardResource(folder, source.fileName);
        if (path.isEmpty() || m_cafCache->IsFullyCached(path))
            continue;
        // The header is read with the first frame; the size is then known.
        SVxCafFrameTexture first;
        m_cafCache->GetFrameTextureByIndex(nullptr, path, 0, &first);
        const QSize size = m_cafCache->ImageSize(path);
        const std::uint64_t frames = m_cafCache->FrameCount(path);
        if (size.width() > 0 && size.height() > 0)
            bytes = saturatingAdd(bytes, std::uint64_t(size.width()) * std::uint64_t(size.height()) * frames * 4);
        if (m_cafCache->Preload(nullptr, path) != 0)
            break;
    }
    return bytes;
}

void CVxStoryboard::applySceneSize(CVxStoryboardDescription& description, IVxEffectSettings& settings)
{
    const double overrideWidth = settings.GetFloatParam(130);
    const double overrideHeight = settings.GetFloatParam(140);
    description.overrideSize = overrideWidth != 0 && overrideHeight != 0;
    description.overrideWidth = description.overrideSize ? overrideWidth : 0;
    description.overrideHeight = description.overrideSize ? overrideHeight : 0;
}

void CVxStoryboard::prepareCaptionLayouts(CVxStoryboardEffectContext& context, IVxEffectSettings& settings)
{
    CVxStoryboardDescription& description = *context.description();
    applySceneSize(description, settings);
    const SVxRectF visible = VxStoryboardVisibleScene(m_lastOutput->rect,
        description.overrideSize ? description.overrideWidth : description.sceneWidth,
        description.overrideSize ? description.overrideHeight : description.sceneHeight,
        std::int32_t(settings.GetMenuParam(200)));
    const float visibleHeight = visible.top - visible.bottom;
    if (visibleHeight <= 0)
        return;
    // The text host answers for the use being prepared, as during its frames.
    m_frameSettings = &settings;
    m_frameContext = &context;
    context.textLayouts().Update(
        &description, *this, &settings, m_lastOutput->height / visibleHeight, true, kPreparedGlyphAreaLimit);
    m_frameSettings = nullptr;
    m_frameContext = nullptr;
}

bool CVxStoryboard::buildRenderState(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings& settings,
    CVxStoryboardEffectContext& context, CVxStoryboardRenderState& state)
{
    state.context = CQelContext::GetCurrent();
    if (input) {
        input->GetImagePosition(&state.inputPosition);
        input->GetPixelAspectRatio(&state.inputAspect);
        input->GetProxyScale(&state.inputProxy);
    }
    output->GetImagePosition(&state.outputPosition);
    output->GetPixelAspectRatio(&state.outputAspect);
    output->GetProxyScale(&state.outputProxy);
    state.inputRect = VxImageRectWithAspect(state.inputPosition, state.inputAspect, state.inputProxy);
    state.outputRect = VxImageRectWithAspect(state.outputPosition, state.outputAspect, state.outputProxy);
    state.outputFormat = output->GetPixelFormat();
    state.formatIndex = state.outputFormat == 14 ? 1 : 0;
    state.globalOpacity = float(settings.GetFloatParam(450));
    context.SnapshotNamedValues();
    if (!loadDescription(context, settings))
        return false;
    CVxStoryboardDescription& description = *context.description();

    applySceneSize(description, settings);
    state.sceneWidth = description.overrideSize ? description.overrideWidth : description.sceneWidth;
    state.sceneHeight = description.overrideSize ? description.overrideHeight : description.sceneHeight;

    state.visibleScene = VxStoryboardVisibleScene(
        state.outputRect, state.sceneWidth, state.sceneHeight, std::int32_t(settings.GetMenuParam(200)));
    m_lastOutput = SOutputGeometry { state.outputRect, float(state.outputPosition.height) };
    const float visibleHeight = state.visibleScene.top - state.visibleScene.bottom;
    if (visibleHeight > 0) {
        state.outputPixelsPerUnit = float(state.outputPosition.height) / visibleHeight;
        state.inputPixelsPerUnit = float(state.inputPosition.height) / visibleHeight;
    }
    state.sticker = settings.GetBooleanParam(1000);
    if (state.sticker)
        state.stickerTransform
            = VxStoryboardStickerTransform(settings, description.stickerCenterX, description.stickerCenterY);

    std::int64_t current = kVxUnsetTime;
    std::int64_t start = kVxUnsetTime;
    std::int64_t end = kVxUnsetTime;
    settings.GetTimes(&current, &start, &end);
    if (current == kVxUnsetTime || start == kVxUnsetTime) {
        CVxMessageLogger().error("Current time or start time is invalid!");
        return true;
    }
    const SVxStoryboardTimes times = VxStoryboardFrameTimes(
        settings, current, start, end, description.duration, description.posterTime, description.stickerPosterTime);
    state.time = times.time;
    const bool caption = settings.GetBooleanParam(500);
    if (caption && end != kVxUnsetTime)
        state.captionTiming = { double(end - start) * 0.001, double(settings.GetIntParam(530)),
            double(settings.GetIntParam(540)) };
    description.Evaluate(state.time, caption ? &state.captionTiming : nullptr, state.globalOpacity, times.stretch,
        context.exprVars(), state.items);
    if (state.formatIndex == 1 && settings.GetSdrToHdrRgbGain() > 1)
        state.hdrGain = settings.GetSdrToHdrRgbGain();
    if (caption) {
        const CVxTransform captionTransform = VxStoryboardCaptionTransform(settings);
        if (!captionTransform.isIdentity())
            ApplyStoryboardGroupTransform(state.items, captionTransform, 1.0);
    }
    context.textLayouts().Update(&description, *this, &settings, state.outputPixelsPerUnit, false, 0);
    if (state.sceneHeight > 0)
        state.inputToScene = float((state.inputRect.top - state.inputRect.bottom) / state.sceneHeight);
    state.resourceFolder = resourceFolder(context, settings);
    if (!state.items.empty()) {
        CVxMatrix4x4 ortho;
        ortho.ortho(state.visibleScene.left, state.visibleScene.right, state.visibleScene.bottom,
            state.visibleScene.top, -1, 1);
        const CVxMatrix4x4* correction = state.context ? state.context->GetCorrectionMatrix() : nullptr;
        state.projection = correction && !correction->isIdentity() ? *correction * ortho : ortho;
    }
    return true;
}

VxResult CVxStoryboard::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* effectContext, std::int32_t renderFlags)
{
    const CVxComPtr<CVxStoryboardEffectContext> context = CVxStoryboardEffectContext::FromEffectContext(effectContext);
    if (!context || !settings || !output)
        return VxResultSuccess;
    IVxVideoFrame* input0 = count > 0 ? inputs[0] : nullptr;
    context->UpdateExpressionVars(dynamic_cast<CVxExpressionVarCtx*>(settings->GetExpressionVarContext()));
    m_frameSettings = settings;
    m_frameContext = context.get();
    CVxStoryboardRenderState state;
    const bool described = buildRenderState(input0, output, *settings, *context, state);
    state.flags = renderFlags;
    const bool inPlace = renderFlags & kVxStoryboardInPlace;

    float clear[4] = { 0, 0, 0, 0 };
    if (described && !settings->GetBooleanParam(300) && settings->GetMenuParam(310) != 0)
        settings->GetColorParam(320, clear);
    const std::array<CVxBufferRecycler*, 3> text
        = m_text ? m_text->recyclers() : std::array<CVxBufferRecycler*, 3> { nullptr, nullptr, nullptr };
    const CVxStoryboardPassRecorder::Recyclers recyclers { m_uniforms.get(), m_vertices.get(), text[0], text[1],
        text[2] };
    std::unique_ptr<CVxStoryboardPassRecorder> recorder = CVxStoryboardPassRecorder::Create(
        state.context, output, inPlace ? QelLoadLoad : QelLoadClear, clear, recyclers);
    state.target = recorder.get();

    if (!described) {
        if (!inPlace && input0)
            drawFrame(state, input0, 0, output);
    } else {
        if (!inPlace && input0 && !settings->GetBooleanParam(300) && settings->GetMenuParam(310) == 0)
            drawFrame(state, input0, 0, output);
        IVxVideoFrame* input1 = count >= 2 ? inputs[1] : nullptr;
        prepareTextTracks(*context, state);
        CVxStoryboardGroupFrameMap groups;
        for (SVxStoryboardItemEntry& entry : state.items) {
            if (entry.isGroup()) {
                const CVxComPtr<IVxVideoFrame> frame
                    = renderGroup(input0, input1, *settings, *context, state, *entry.group, groups);
                if (!frame)
                    continue;
                drawGroupFrame(output, false, state, *entry.group, frame.get());
            } else {
                drawItem(input0, input1, output, false, *settings, *context, state, *entry.track, groups);
            }
        }
    }
    recorder->Finish();
    m_frameSettings = nullptr;
    m_frameContext = nullptr;
    return VxResultSuccess;
}
