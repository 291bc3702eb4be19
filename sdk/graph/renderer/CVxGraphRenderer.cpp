/*
 * Draws one frame of a node graph into an output frame, and prepares and budgets the effects and
 * animations this takes. The methods that use the graph go through Load first, because
 * ResourcePrefix and the time mapping read what the context then holds. For a frame, RenderEffect
 * fills a state, StartFrame adds reader counts and source pictures to it, and the pin evaluation
 * pulls frames backwards from the output pin. A frame that cannot be started falls back to the
 * first input, then to a cleared output. The effect manager and the pictures live from
 * InitRenderer to ReleaseRenderer; the blank frame is made on demand.
 */
#include "CVxGraphRenderer.h"

#include "CVxGraph.h"
#include "CVxGraphEffectNode.h"
#include "CVxGraphRendererContext.h"
#include "CVxGraphSourceNode.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "SVxGraphRenderState.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxPixelFormat.h"
#include "VxRenderVideoEffect.h"
#include "VxUndrawnOutput_p.h"

#include <limits>

namespace {

constexpr std::int32_t kDescriptionFileParam = 100;
constexpr std::int32_t kDescriptionStringParam = 200;
constexpr std::int32_t kResourceDirParam = 300;
constexpr std::int32_t kNodeDerivedGeometry = 1;
constexpr std::int32_t kSkipCafFrames = 1;

// Null for a null context as well as for one of another class, so callers need a single check.
CVxGraphRendererContext* graphContextOf(IVxEffectContext* context)
{
    return dynamic_cast<CVxGraphRendererContext*>(context);
}

// The test subtracts from the maximum instead of adding, since the sum itself could already have
// wrapped. With sum 5 below the maximum, adding 5 reaches it exactly and adding 6 is held there.
std::uint64_t saturatingAdd(std::uint64_t sum, std::uint64_t value)
{
    return value > std::numeric_limits<std::uint64_t>::max() - sum ? std::numeric_limits<std::uint64_t>::max()
                                                                   : sum + value;
}

} // namespace

CVxGraphRenderer::CVxGraphRenderer()
    : m_data(new CVxGraphRendererData)
{
}

CVxGraphRenderer::~CVxGraphRenderer() = default;

bool CVxGraphRenderer::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    // Both descriptions must be empty; either one alone is enough to render. passIndex is optional
    // and stays untouched when the effect does not pass through.
    const bool passes = settings->GetStringParam(kDescriptionFileParam).isEmpty()
        && settings->GetStringParam(kDescriptionStringParam).isEmpty();
    if (passes && passIndex)
        *passIndex = 0;
    return passes;
}

VxResult CVxGraphRenderer::GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
    IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
    SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale)
{
    // The graph draws at the size it is asked for; its sources are fitted by their nodes.
    if (!defaultGeometry)
        return CVxBaseGPUVideoEffect::GetOutputGeometry(
            inputs, settings, context, renderFlags, defaultGeometry, position, pixelAspectRatio, proxyScale);
    *position = { unsigned(defaultGeometry->width), unsigned(defaultGeometry->height), 0, 0 };
    *pixelAspectRatio = defaultGeometry->pixelAspectRatio;
    *proxyScale = defaultGeometry->proxyScale;
    return VxResultSuccess;
}

CVxGraph* CVxGraphRenderer::Load(CVxGraphRendererContext& context, IVxEffectSettings& settings, bool* changed)
{
    // The file wins when both parameters are set; the string is read only for an empty path. The
    // context holds the graph and a later load may replace it, so the returned pointer is not for
    // keeping.
    const CVxString path = settings.GetStringParam(kDescriptionFileParam);
    if (!path.isEmpty())
        context.LoadFromFile(m_data.get(), path, changed);
    else
        context.LoadFromString(m_data.get(), settings.GetStringParam(kDescriptionStringParam), changed);
    return context.graph();
}

// Chooses what goes in front of source names: the folder parameter, else the folder of a graph
// that came from a file, else the Qt resource root. Call it after Load, since the answer depends
// on the graph the context holds. A parameter of "/data/fx" and a source "a.png" make
// "/data/fx/a.png".
CVxString CVxGraphRenderer::ResourcePrefix(const CVxGraphRendererContext& context, IVxEffectSettings& settings) const
{
    const CVxString folder = settings.GetStringParam(kResourceDirParam);
    if (!folder.isEmpty())
        return folder + CVxString("/");
    if (!context.graphFromString() && !context.resourceDir().isEmpty())
        return context.resourceDir() + CVxString("/");
    return CVxString(":/");
}

void CVxGraphRenderer::InitEffectContext(
    IVxEffectContext* effectContext, IVxEffectSettings* settings, void* value, bool)
{
    CVxGraphRendererContext* context = graphContextOf(effectContext);
    if (!context || !settings || !m_effects)
        return;
    CVxGraph* graph = Load(*context, *settings, nullptr);
    if (!graph)
        return;
    const std::optional<SVxGraphTime> time = VxGraphTimeOf(*settings, graph->duration());
    if (!time)
        return;
    // One info serves all nodes: gain and prefix are shared, and only localTime changes in the
    // loop. Nodes outside their time span are prepared too, with a localTime of -1.
    SVxGraphNodeRenderInfo info;
    info.floatFactor = settings->GetSdrToHdrRgbGain();
    info.resourceDirPrefix = ResourcePrefix(*context, *settings);
    for (CVxGraphEffectNode* node : graph->effectNodes()) {
        info.localTime = VxMapGraphNodeTime(*node, *time);
        // A cast from void* checks nothing, so value must have been an IVxEffectSettings pointer
        // when the caller passed it.
        m_effects->PrepareNode(
            node->paramSet(), context->instanceContexts(), static_cast<IVxEffectSettings*>(value), &info);
    }
}

std::int32_t CVxGraphRenderer::EstimateResourceMemory(
    IVxEffectContext* effectContext, IVxEffectSettings* settings, std::int32_t flags)
{
    CVxGraphRendererContext* context = graphContextOf(effectContext);
    // A null graph also stands for a missing context or missing settings, so the one check below
    // covers the dereferences after it.
    CVxGraph* graph = context && settings ? Load(*context, *settings, nullptr) : nullptr;
    CVxCafTextureCache* animations = m_pictures ? m_pictures->animations() : nullptr;
    if (!graph || !animations || (flags & kSkipCafFrames))
        return 0;
    const CVxString prefix = ResourcePrefix(*context, *settings);
    std::uint64_t bytes = 0;
    for (const CVxGraphSourceNode* node : graph->sourceNodes()) {
        // Only the lower-case suffix counts: other spellings are drawn but not budgeted.
        if (!node->source().endsWith(CVxLatin1String(".caf")))
            continue;
        const CVxString path = prefix + node->source();
        const QSize size = animations->ImageSize(path);
        // Four bytes a pixel: 100 by 50 with 10 frames adds 200000. The casts come before the
        // first multiplication, so it is not done in 32 bits. An animation without a positive size
        // adds nothing.
        if (size.width() > 0 && size.height() > 0)
            bytes = saturatingAdd(
                bytes, std::uint64_t(size.width()) * std::uint64_t(size.height()) * animations->FrameCount(path) * 4);
        // Stopping here leaves out only the animations that follow; the bytes of this one are
        // already in the sum.
        if (!animations->IsFullyCached(path) && animations->Preload(nullptr, path) == 1)
            break;
    }
    return std::int32_t(std::min<std::uint64_t>(bytes, std::uint64_t(std::numeric_limits<std::int32_t>::max())));
}

VxResult CVxGraphRenderer::InitRenderer()
{
    // The base goes first, and a negative result from it stops before anything is created here.
    const VxResult result = CVxBaseGPUVideoEffect::InitRenderer();
    if (result < 0)
        return result;
    // Objects that already exist are kept, so a repeated call does not throw away what they have
    // cached.
    if (!m_effects)
        m_effects = CVxGraphEffectManager::Create(videoEffect(), m_data->paramRegistry(), resourceManager());
    if (!m_pictures)
        m_pictures = std::make_unique<CVxGraphSourcePictures>(resourceManager());
    return result;
}

void CVxGraphRenderer::ReleaseRenderer()
{
    m_pictures.reset();
    m_effects.reset();
    // BlankFrame allocates again when next needed. m_blankFormat can keep its old value, as it is
    // read only while a frame is held.
    m_blankFrame.reset();
}

void CVxGraphRenderer::ReleaseCachedResources()
{
    if (m_pictures)
        m_pictures->Clear();
    if (m_effects)
        m_effects->ReleaseCachedResources();
}

VxResult CVxGraphRenderer::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* effectContext, std::int32_t renderFlags)
{
    SVxGraphRenderState state;
    const SVxInputGeometry geometry = VxInputGeometryOfFrame(output);
    state.outputPosition = geometry.imagePosition;
    state.nodeGeometry = { std::int32_t(geometry.imagePosition.width), std::int32_t(geometry.imagePosition.height),
        geometry.pixelAspectRatio, geometry.proxyScale };
    state.pixelFormat = output->GetPixelFormat();
    state.context = graphContextOf(effectContext);
    bool changed = false;
    state.graph = state.context ? Load(*state.context, *settings, &changed) : nullptr;
    // changed can become true only inside Load, which runs only with a graph context, so
    // effectContext is not null when it is dereferenced here.
    if (changed && effectContext->GetCreationFlag() && m_effects)
        m_effects->ReleaseCachedResources();
    if (renderFlags & kVxRenderFlagDerivedGeometry)
        state.nodeFlags |= kNodeDerivedGeometry;

    // The order matters: StartFrame needs the graph, and it must have filled pinFrames before
    // RenderDefaultPin looks there. When a condition fails, the first input is copied, or the
    // output cleared if there is none, and the call still reports success.
    if (state.graph && m_effects && StartFrame(state, *settings, inputs, count) && state.graph->defaultOutputPin())
        RenderDefaultPin(state, output);
    else if (count > 0 && inputs[0])
        CopyGpuVideoFrame(inputs[0], output, resourceManager());
    else
        VxClearGpuFrame(output);
    return VxResultSuccess;
}

bool CVxGraphRenderer::StartFrame(
    SVxGraphRenderState& state, IVxEffectSettings& settings, IVxVideoFrame* const* inputs, std::uint32_t count)
{
    const std::optional<SVxGraphTime> time = VxGraphTimeOf(settings, state.graph->duration());
    if (!time)
        return false;
    state.time = *time;
    state.resourcePrefix = ResourcePrefix(*state.context, settings);
    const float scale = settings.GetSdrToHdrRgbGain();
    // The gain applies only to the half-float format. For other formats, or a gain of 1 or less,
    // the scale keeps its default of 1.
    if (state.pixelFormat == VxPixelFormatTextureRGBA16F && scale > 1)
        state.scale = scale;

    for (const CVxGraphEffectNode* node : state.graph->effectNodes()) {
        for (int number = 1; number <= node->inputPinCount(); ++number) {
            const SVxGraphPin* pin = node->InputPinAt(number);
            if (!pin) {
                CVxMessageLogger().warning() << "Invalid input pin of node: " << node->id();
            } else if (!pin->connection) {
                CVxMessageLogger().warning() << "Failed to find " << pin->name << "'s source pin.";
            } else {
                // The lookup creates the entry at first sight, and each connected input pin adds
                // one reader: an output pin feeding two input pins ends at 2. Nodes the output
                // does not depend on are counted too, so a pin they read never counts down to zero
                // and its frame stays as long as the state.
                SVxGraphRenderState::SPinFrame& entry = state.pinFrames[pin->connection];
                ++entry.consumers;
                entry.fromSource = pin->connection->owner->kind() == CVxGraphNode::Source;
            }
        }
    }
    // A source pin that is the output shows its picture, read or not.
    const SVxGraphPin* output = state.graph->defaultOutputPin();
    if (output && output->owner->kind() == CVxGraphNode::Source)
        state.pinFrames[output].fromSource = true;

    for (const CVxGraphSourceNode* node : state.graph->sourceNodes()) {
        const SVxGraphPin* first = node->OutputPinAt(1);
        if (!first)
            continue;
        CVxComPtr<IVxVideoFrame> picture;
        // One source that fails to open fails the whole frame, even when no node reads it. Sources
        // get the plain time, without the stretch factor.
        if (!m_pictures->Open(*node, state.resourcePrefix, state.time.time, inputs, count, &picture))
            return false;
        // A search that adds nothing: a picture no one reads gets no entry and is let go with the
        // local pointer. Only the first output pin of a source node receives the picture.
        const auto entry = state.pinFrames.find(first);
        if (entry != state.pinFrames.end())
            entry->second.frame = std::move(picture);
    }
    return true;
}

IVxVideoFrame* CVxGraphRenderer::BlankFrame(const SVxGraphRenderState& state)
{
    // A held frame is reused while width, height and format all match; a change in one of them,
    // such as a new output size, drops it.
    if (m_blankFrame) {
        const SVxImagePosition held = VxFramePosition(m_blankFrame.get());
        if (held.width != state.outputPosition.width || held.height != state.outputPosition.height
            || m_blankFormat != state.pixelFormat)
            m_blankFrame.reset();
    }
    if (!m_blankFrame) {
        if (VxAllocateGpuFrame(resourceManager(), state.pixelFormat, state.outputPosition,
                state.nodeGeometry.pixelAspectRatio, state.nodeGeometry.proxyScale, &m_blankFrame)
            < 0)
            return nullptr;
        // Cleared once, at creation, and not on reuse, so whoever gets this frame must only read
        // it. m_blankFrame stays the owner of the returned pointer.
        VxClearGpuFrame(m_blankFrame.get());
        m_blankFormat = state.pixelFormat;
    }
    return m_blankFrame.get();
}
