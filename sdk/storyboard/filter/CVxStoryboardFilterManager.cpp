/*
 * Chooses filter definitions from the registry, turns them into owned and initialised filters, and
 * keeps these in a map by definition name. The chains reach that map through filterFor, which
 * pairs an element with its instance context, and get output frames through allocatorFor and
 * allocate. Composite is a separate path that hands several images to the built-in compositor,
 * with their modes passed through MapBlendingMode. Both paths share the resource manager, and a
 * missing service shows up as a null frame or false. CreateStoryboardFilterManager has to run
 * first, as it fills the map; the constructor alone leaves it empty.
 */
#include "CVxStoryboardFilterManager.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboardEffectContext.h"
#include "VxStoryboardFilterFactory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// The array parameters of "gpu_compositor": a mode and an opacity per input.
constexpr std::int32_t kCompositorModes = -100;
constexpr std::int32_t kCompositorOpacities = -200;
constexpr int kBlendingModeCount = 19;

const char* const kWarmUpFilters[]
    = { "lut", "gaussianBlur", "wrapping", "fastBlur", "dirBlur", "spiralBlur", "chromaticAberration", "zoomBlur" };

// The definitions the manager makes filters of: the table's filters, then every plug-in filter.
std::vector<const CVxStoryboardEffectDef*> filterDefinitions(const CVxStoryboardParamRegistry& registry)
{
    // The pointers are borrowed from the registry, which must outlive their use. A table name that
    // is unknown or of another category is logged and skipped, and the names after it are still
    // tried.
    std::vector<const CVxStoryboardEffectDef*> definitions;
    for (const CVxString& name : StoryboardFilterTableNames()) {
        const CVxStoryboardEffectDef* definition = registry.FindEffectDef(name);
        if (!definition)
            CVxMessageLogger().error() << "Invalid effect name " << name;
        else if (definition->category() != VxStoryboardFilter)
            CVxMessageLogger().error() << "Effect " << name << " is not a filter!";
        else
            definitions.push_back(definition);
    }
    // Plug-in filters are picked by their index, with no need for a table entry.
    for (const auto& definition : registry.effectDefs()) {
        if (definition->index() == CVxStoryboardEffectDef::kPluginIndex)
            definitions.push_back(definition.get());
    }
    return definitions;
}

// Casting NaN or a double outside the 64-bit range to an integer is undefined in C++, so those
// cases are answered before the cast. 12.9 gives 12, 1e300 gives INT64_MAX and NaN gives 0.
std::int64_t compositorTime(double time)
{
    // A negated comparison, because NaN fails every ordering test and so lands here with the
    // values that are too small.
    if (!(time > double(INT64_MIN)))
        return std::isnan(time) ? 0 : INT64_MIN;
    // double(INT64_MAX) rounds up to 2^63, which no longer fits, so the test has to be strictly
    // less.
    return time < double(INT64_MAX) ? std::int64_t(time) : INT64_MAX;
}

} // namespace

CVxStoryboardFilterManager::CVxStoryboardFilterManager(IVxVideoEffectResourceManager* resourceManager)
    : m_resourceManager(VxComRetain(resourceManager))
{
    // Without a resource manager the allocator stays null, and allocate and Composite then answer
    // null and false.
    if (!resourceManager)
        return;
    IVxVideoFrameAllocator* allocator = nullptr;
    resourceManager->GetGpuFrameAllocator(&allocator);
    m_frameAllocator.reset(allocator);
}

std::unique_ptr<CVxStoryboardFilterManager> CreateStoryboardFilterManager(
    IVxVideoEffect* effect, CVxStoryboardParamRegistry& registry, IVxVideoEffectResourceManager* resourceManager)
{
    const std::vector<const CVxStoryboardEffectDef*> definitions = filterDefinitions(registry);
    std::unique_ptr<CVxStoryboardFilterManager> manager(new CVxStoryboardFilterManager(resourceManager));
    // A filter that fails is dropped alone and the loop goes on, so one bad definition does not
    // cost the effect its other filters. The chains later pass over elements that name it, since
    // FindFilter gives null.
    for (const CVxStoryboardEffectDef* definition : definitions) {
        std::unique_ptr<CVxStoryboardBaseFilter> filter = CreateStoryboardFilter(definition, resourceManager);
        if (!filter) {
            CVxMessageLogger().error() << "Failed to create effect " << definition->name();
            continue;
        }
        // The owner is set first, so that it is already known while the filter initialises.
        filter->SetOwner(effect);
        if (!filter->InitResources()) {
            CVxMessageLogger().error() << "Failed to init effect " << definition->name();
            continue;
        }
        manager->m_filters.emplace(definition->name(), std::move(filter));
    }
    manager->m_warmUpList.assign(std::begin(kWarmUpFilters), std::end(kWarmUpFilters));
    return manager;
}

CVxStoryboardFilterManager::~CVxStoryboardFilterManager()
{
    // Resources are released while the manager and allocator are still held. Members die in
    // reverse order of declaration, so m_filters also goes before those two; keep that order in
    // the class.
    for (auto& entry : m_filters)
        entry.second->ReleaseResources();
}

CVxStoryboardBaseFilter* CVxStoryboardFilterManager::FindFilter(const CVxString& name) const
{
    const auto found = m_filters.find(name);
    return found == m_filters.end() ? nullptr : found->second.get();
}

void CVxStoryboardFilterManager::PrepareResources()
{
    // The list holds names whether or not a filter was made for them, hence the null test.
    for (const CVxString& name : m_warmUpList) {
        if (CVxStoryboardBaseFilter* filter = FindFilter(name))
            filter->PrepareResources();
    }
}

void CVxStoryboardFilterManager::ReleaseCachedResources()
{
    for (auto& entry : m_filters)
        entry.second->ReleaseCachedResources();
}

int CVxStoryboardFilterManager::MapBlendingMode(int mode)
{
    // Filled on the first call, each mode mapping to itself: 5 gives 5, while 19 or -1 is not
    // found and ends in the log and 0.
    if (!m_blendMapFilled) {
        for (int k = 0; k < kBlendingModeCount; ++k)
            m_blendMap.emplace(k, k);
        m_blendMapFilled = true;
    }
    const auto found = m_blendMap.find(mode);
    if (found != m_blendMap.end())
        return found->second;
    CVxMessageLogger().error() << "Invalid storyboard blending mode " << mode;
    return 0;
}

bool CVxStoryboardFilterManager::Composite(IVxVideoFrame* const* inputs, std::uint32_t count, double time,
    const std::vector<int>& modes, IVxVideoFrame* output)
{
    IVxVideoEffect* found = nullptr;
    if (m_resourceManager)
        m_resourceManager->GetGpuCompositor(&found);
    const CVxComPtr<IVxVideoEffect> compositor(found);
    if (!compositor)
        return false;
    IVxEffectSettings* made = nullptr;
    compositor->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return false;
    std::vector<std::uint32_t> compositorModes;
    for (int mode : modes)
        compositorModes.push_back(std::uint32_t(MapBlendingMode(mode)));
    // Both arrays take their length from modes, not from count, so the caller has to give one mode
    // per input, in input order.
    const std::vector<float> opacities(modes.size(), 1.0f);
    settings->SetTimes(compositorTime(time), 0, INT64_MAX);
    settings->SetIntArrayParam(kCompositorModes, compositorModes.data(), std::uint32_t(compositorModes.size()));
    settings->SetFloatArrayParam(kCompositorOpacities, opacities.data(), std::uint32_t(opacities.size()));
    return compositor->Render(inputs, count, output, settings.get(), nullptr, 0) >= 0;
}

// The context is looked up before the filter, so *ctx can be set although the result is null;
// callers go by the returned filter. The cache is used unchecked, because the chains return early
// on a null one.
CVxStoryboardBaseFilter* CVxStoryboardFilterManager::filterFor(CVxStoryboardParamSet* element,
    CVxStoryboardInstanceContextCache* cache, CVxStoryboardEffectInstanceContext** ctx) const
{
    *ctx = cache->GetInstanceContext(element);
    if (!*ctx) {
        CVxMessageLogger().error("Missing storyboard effect instance context!");
        return nullptr;
    }
    CVxStoryboardBaseFilter* filter = FindFilter(element->GetEffectName());
    if (!filter)
        CVxMessageLogger().warning() << "Failed to find filter effect " << element->GetEffectName();
    return filter;
}

CVxComPtr<IVxVideoFrameAllocator> CVxStoryboardFilterManager::allocatorFor(const CVxStoryboardBaseFilter& filter) const
{
    // The alternative allocator is used only when all the conditions hold and it exists. Otherwise
    // the common one is returned, which may itself be null. Either way the caller gets its own
    // reference.
    const CQelContext* context = CQelContext::GetCurrent();
    if (filter.definition()->index() == CVxStoryboardEffectDef::kPluginIndex && context && context->GetDeviceType() == 1
        && m_resourceManager) {
        IVxVideoFrameAllocator* alternative = nullptr;
        m_resourceManager->GetAltGpuFrameAllocator(&alternative);
        if (alternative)
            return CVxComPtr<IVxVideoFrameAllocator>(alternative);
    }
    return VxComRetain(m_frameAllocator.get());
}

CVxComPtr<IVxVideoFrame> CVxStoryboardFilterManager::allocate(IVxVideoFrameAllocator* allocator, int pixelFormat,
    const SVxImagePosition& position, const SVxRational& aspect, const SVxRational& proxyScale) const
{
    if (!allocator)
        return nullptr;
    IVxVideoFrame* frame = nullptr;
    // A failed call may still have set frame; that reference is released by hand because no smart
    // pointer holds it yet.
    if (allocator->AllocateVideoFrame(pixelFormat, position, aspect, proxyScale, 0, &frame) < 0) {
        if (frame)
            frame->Release();
        return nullptr;
    }
    return CVxComPtr<IVxVideoFrame>(frame);
}

void CVxStoryboardFilterManager::RunTrackEffects(const std::vector<CVxStoryboardParamSet*>& effects,
    IVxEffectContext* effectContext, double time, float hdrGain, float pixelsPerUnit,
    const SVxStoryboardResourceFolder& packageFolder, int maxTextureSize, IVxVideoFrame* input,
    CVxComPtr<IVxVideoFrame>* out)
{
    // The local reference keeps the context alive while the chain uses its cache. Without a
    // context the cache is null and the input comes back unfiltered.
    const CVxComPtr<CVxStoryboardEffectContext> context = CVxStoryboardEffectContext::FromEffectContext(effectContext);
    ApplyFiltersWithGeometry(effects, context ? context->instanceContexts() : nullptr, time, hdrGain, pixelsPerUnit,
        packageFolder, maxTextureSize, input, out);
}

bool EffectListsHaveSameState(const std::vector<CVxStoryboardParamSet*>& listA, double timeA,
    const std::vector<CVxStoryboardParamSet*>& listB, double timeB, CVxExpressionVarCtx* vars)
{
    // Two empty lists match whatever the times, and lists of different length never do.
    if (listA.size() != listB.size())
        return false;
    for (std::size_t i = 0; i < listA.size(); ++i) {
        if (!listA[i]->HasSameState(timeA, listB[i], timeB, vars))
            return false;
    }
    return true;
}
