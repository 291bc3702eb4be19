#include "GraphTesting.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingCompositorNode_p.h"
#include "CVxStreamingEffectNode_p.h"
#include "CVxStreamingGraphCompositorNode_p.h"
#include "CVxStreamingPositionerNode_p.h"
#include "CVxStreamingSourceNode_p.h"
#include "IVxVideoFrameAllocator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

// Both pointers may be null: without effects, requests for effects fail, and without gpu, black
// frames, the resource manager and the allocator come back null. Neither is owned, so both must
// outlive the processor.
CTestGraphProcessor::CTestGraphProcessor(CVxVideoEffectContext* gpu, CVxVideoEffectCache* effects)
    : m_gpu(gpu)
    , m_effects(effects)
{
}

CVxComPtr<IVxVideoEffect> CTestGraphProcessor::getOrCreateEffect(const CVxByteArray& name)
{
    // Recorded before the lookup, so requested also lists names that fail and repeats a name that
    // is asked for again.
    requested.emplace_back(name.constData());
    CVxComPtr<IVxVideoEffect> effect = m_effects ? m_effects->effect(name) : nullptr;
    if (!effect)
        CVxMessageLogger().error("Failed to create video effect %s", name.constData());
    return effect;
}

CVxComPtr<IVxVideoEffect> CTestGraphProcessor::getOrCreateEffectOf(const void* owner, const CVxByteArray& name)
{
    requested.emplace_back(name.constData());
    CVxComPtr<IVxVideoEffect> effect = m_effects ? m_effects->effect(name) : nullptr;
    // Differs from getOrCreateEffect only in how a failure is reported: the message goes to
    // m_onceLog under the owner.
    if (!effect)
        m_onceLog.error(owner, std::string("Failed to create video effect ") + name.constData());
    return effect;
}

CVxComPtr<IVxVideoFrame> CTestGraphProcessor::makeBlackFrame(const SVxVideoResolution& resolution, int pixelFormat)
{
    // Counted before the GPU check, so a test without a GPU can still see that a black frame was
    // asked for.
    ++blackFrames;
    if (!m_gpu)
        return nullptr;
    IVxVideoFrame* made = nullptr;
    const SVxImagePosition position { unsigned(resolution.width), unsigned(resolution.height), 0, 0 };
    if (m_gpu->gpuAllocator()->AllocateVideoFrame(
            pixelFormat, position, resolution.pixelAspectRatio, resolution.proxyScale, 0, &made)
        < 0)
        return nullptr;
    CVxComPtr<IVxVideoFrame> frame(made);
    // Four zero bytes a pixel clear alpha as well as colour, so the frame is transparent black.
    const std::vector<std::uint8_t> zeros(std::size_t(resolution.width * resolution.height * 4), 0);
    m_gpu->qelContext()->UploadTextureImage(frame->GetTexture(), zeros.data(), resolution.width * 4, 0, 0,
        unsigned(resolution.width), unsigned(resolution.height), 0, 0);
    return frame;
}

bool CTestGraphProcessor::admitCaptionContext(std::int64_t captionId, SVxTimelineCallback*)
{
    // Admits any caption and notes its id, so a test can check which ones were asked about and in
    // what order.
    admittedCaptions.push_back(captionId);
    return true;
}

IVxVideoEffectResourceManager* CTestGraphProcessor::effectResourceManager()
{
    return m_gpu ? m_gpu->resourceManager() : nullptr;
}

IVxVideoFrameAllocator* CTestGraphProcessor::gpuFrameAllocator()
{
    return m_gpu ? m_gpu->gpuAllocator() : nullptr;
}

SVxStreamingOperation GraphRequest(const CVxRefPtr<CVxEngineTimeline>& timeline, std::int64_t streamTime)
{
    SVxStreamingOperation request;
    request.timeline = timeline;
    request.streamTime = streamTime;
    // The request asks for the timeline's own resolution; fields not set here keep their defaults.
    request.resolution = timeline->videoResolution();
    return request;
}

std::unique_ptr<CVxStreamingVideoGraph> BuildGraphAt(
    IVxVideoGraphProcessor* processor, const SVxStreamingOperation& request)
{
    std::vector<CVxEngineClip*> clips;
    std::uint8_t transitionMode = 0;
    // Fills in both the clips at that time and the transition mode; any mode other than 0 tells
    // Create that a transition is running.
    request.timeline->videoClipsAt(request.streamTime, &clips, &transitionMode);
    return CVxStreamingVideoGraph::Create(processor, request, clips, transitionMode != 0);
}

namespace {

std::string listOf(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

std::string labelOf(const CVxBaseStreamingGraphNode& node)
{
    // The casts below check nothing at run time: a node outside the effect category must be a
    // CVxStreamingSourceNode, and the others a CVxStreamingEffectNode.
    if (node.GetCategory() != VxGraphNodeEffect) {
        const auto& source = static_cast<const CVxStreamingSourceNode&>(node);
        const char* prefix
            = node.GetCategory() == VxGraphNodeTimelineSource ? "nested#" : (source.IsAuxiliary() ? "aux#" : "source#");
        return prefix + std::to_string(source.TrackIndex());
    }
    const auto& effect = static_cast<const CVxStreamingEffectNode&>(node);
    const std::string name = effect.EffectName().constData();
    switch (node.GetKind()) {
    case VxGraphNodeKindClipFilter:
        // A positioner has the same kind as an ordinary clip filter, so only its dynamic type
        // tells them apart.
        return dynamic_cast<const CVxStreamingPositionerNode*>(&node) ? "positioner" : "filter:" + name;
    case VxGraphNodeKindTransition:
        return "transition:" + name;
    case VxGraphNodeKindTransitionFilter:
        return "extra:" + name;
    case VxGraphNodeKindTrackFilter:
        return "track:" + name;
    case VxGraphNodeKindTimelineFilter:
        return "item:" + name;
    case VxGraphNodeKindCompositor:
        return "comp[" + listOf(static_cast<const CVxStreamingCompositorNode&>(node).BlendModes()) + "]";
    case VxGraphNodeKindGraphCompositor:
        return "graph[" + listOf(static_cast<const CVxStreamingGraphCompositorNode&>(node).TrackNumbers()) + "]";
    default:
        return "?" + name;
    }
}

// Writes a node as its label followed by its inputs in brackets, going upstream until it reaches
// sources. A compositor with blend modes 0 and 0 over two positioned clips reads
// comp[0,0](positioner(source#0),positioner(source#1)).
std::string describe(const CVxBaseStreamingGraphNode& node)
{
    std::string text = labelOf(node);
    // A source's one input is fed from outside the graph.
    if (node.GetCategory() != VxGraphNodeEffect)
        return text;
    text += "(";
    for (std::uint32_t i = 0; i < node.InputCount(); ++i) {
        const SVxGraphInputSlot& slot = node.Input(i);
        text += i ? "," : "";
        // An input without an upstream node shows as "-" when it is marked ready and as "?" when
        // it is not, so a slot left unconnected stands out in the text.
        text += slot.upstream ? describe(*slot.upstream) : (slot.ready ? "-" : "?");
    }
    return text + ")";
}

} // namespace

std::string DescribeGraph(const CVxStreamingVideoGraph& graph)
{
    std::vector<std::string> roots;
    for (const CVxBaseStreamingGraphNode* node : graph.Nodes()) {
        // A node that feeds no other is the end of a chain. Starting from these alone keeps
        // upstream nodes from being listed a second time on their own.
        if (!node->Downstream())
            roots.push_back(describe(*node));
    }
    // Sorted so that the text does not depend on the order in which the graph holds its nodes. A
    // graph without nodes gives an empty string.
    std::sort(roots.begin(), roots.end());
    std::string text;
    for (std::size_t i = 0; i < roots.size(); ++i)
        text += (i ? " | " : "") + roots[i];
    return text;
}

bool CFlaggedItemCallback::getItemInfo(std::int64_t id, SVxEffectQueryInfo* info)
{
    // The base must know the id first. After that the three flags are overwritten, so an id that
    // is in none of the sets gets them all false.
    if (!CFakeItemCallback::getItemInfo(id, info))
        return false;
    info->compositeStage = compositeStage.count(id) != 0;
    info->caption = captions.count(id) != 0;
    info->sticker = stickers.count(id) != 0;
    return true;
}

bool CFlaggedItemCallback::applyItemSettings(std::int64_t id, IVxEffectSettings* settings)
{
    if (!CFakeItemCallback::applyItemSettings(id, settings))
        return false;
    // Runs after the base has applied its settings, so a test's fill can override them.
    if (fill)
        fill(id, settings);
    return true;
}

CVxVariant CFlaggedItemCallback::getAttribute(const CVxString& key)
{
    const auto found = attributes.find(key.toStdString());
    return found == attributes.end() ? CVxVariant() : found->second;
}

bool CFlaggedItemCallback::getGraphCompositorAt(std::int64_t, SVxGraphCompositorInfo* out)
{
    // The time is ignored: the one compositor set by the test answers for the whole timeline, and
    // out is left untouched when there is none.
    if (!graphCompositor)
        return false;
    *out = *graphCompositor;
    return true;
}

std::int64_t CFlaggedItemCallback::getCachedObject(
    std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object)
{
    // Each output is optional, and the key is returned even while cached is null.
    if (itemId)
        *itemId = cacheItem;
    if (time)
        *time = cacheTime;
    if (object)
        *object = cached;
    return cacheKey;
}

void CFlaggedItemCallback::setCachedObject(std::int64_t id, CVxRefCountedObjBase* object)
{
    // Writes under another key are dropped and do not appear in cacheWrites.
    if (id != cacheKey)
        return;
    // The count is raised before the raw pointer is wrapped. A null object skips this, empties the
    // cache and is still recorded as a write.
    if (object)
        object->addRef();
    cached = CVxRefPtr<CVxRefCountedObjBase>(object);
    cacheWrites.push_back(cached);
}

bool CStagedClipCallback::getFilterInfo(std::int64_t id, SVxEffectQueryInfo* info, bool video)
{
    if (!CFakeClipCallback::getFilterInfo(id, info, video))
        return false;
    info->raw = raw.count(id) != 0;
    info->caption = captions.count(id) != 0;
    const auto instance = instances.find(id);
    // Unlike raw and caption, the instance is changed only for ids listed in the map; others keep
    // what the base filled in.
    if (instance != instances.end())
        info->instance = instance->second;
    return true;
}

bool CStagedClipCallback::applyFilterSettings(std::int64_t id, IVxEffectSettings* settings, bool video)
{
    if (!CFakeClipCallback::applyFilterSettings(id, settings, video))
        return false;
    if (fill)
        fill(id, settings);
    return true;
}

SFakeItem NamedItem(std::int64_t id, const char* name, std::int64_t in, std::int64_t out, std::vector<CVxString> paths)
{
    // Note the order: fakeMediaItem takes the paths before in and out, while this function takes
    // them last.
    SFakeItem item = fakeMediaItem(id, std::move(paths), in, out);
    item.name = name;
    return item;
}

CVxRefPtr<CVxEngineTimeline> FakeTimeline(SVxTimelineCallback* items,
    const std::function<void(CVxEngineTimelineBuilder&)>& fill, std::int32_t flags, int width, int height)
{
    CVxEngineTimelineBuilder builder({ width, height, { 1, 1 }, { 1, 1 }, 0 }, { 25, 1 }, 1, 48000, 2, items, flags);
    // The test adds its content to the builder here, before create turns it into a timeline; fill
    // is called unchecked, so it must not be empty.
    fill(builder);
    return CVxEngineTimeline::create(&builder);
}

CStandInEffect::CStandInEffect(CDraw draw)
    : m_draw(std::move(draw))
{
}

VxResult CStandInEffect::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    // Counted before the failure check, so failed renders are included. A failing effect skips the
    // draw function, and one without a draw function succeeds and leaves the output as it was.
    ++renders;
    if (fails)
        return VxResultFailure;
    if (m_draw)
        m_draw(inputs, count, output, settings, context);
    return VxResultSuccess;
}

void CStandInEffect::PreRender(IVxEffectSettings*, IVxEffectContext*)
{
    ++preRenders;
}

void CStandInEffect::PostRender(IVxEffectSettings*, IVxEffectContext*)
{
    ++postRenders;
}

STestEffectShape StandInShape(
    std::int32_t inputs, std::function<void(CTestEffectDescriptor&)> declare, std::uint32_t moreFlags)
{
    STestEffectShape shape;
    // The two fixed flags are always present; moreFlags can add to them but not take them away.
    shape.flags = VxVideoEffectGpu | VxVideoEffectNeedsSettings | moreFlags;
    shape.maxInputCount = inputs;
    shape.declare = std::move(declare);
    return shape;
}

CStandInEffect* InstallStandIn(CVxVideoEffectCache& cache, IVxVideoEffectResourceManager* manager, const char* name,
    STestEffectShape shape, CStandInEffect::CDraw draw)
{
    const auto descriptor = CTestEffectDescriptor::create(name, std::move(shape));
    auto* effect = new CStandInEffect(std::move(draw));
    effect->InitEffect(descriptor.get(), manager, 0);
    cache.insert(name, effect->videoEffect());
    // Gives up the creator's reference, and only after insert, so that the cache holds the effect
    // by then. The returned pointer carries no reference for the caller: use it to set fails or
    // read the counters while the cache still keeps the effect.
    effect->Release();
    return effect;
}
