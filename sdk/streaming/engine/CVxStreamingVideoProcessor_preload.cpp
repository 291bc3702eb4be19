#include "CVxStreamingVideoProcessor.h"

#include "CQelContext.h"
#include "CVxMessageLogger.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "CVxStreamingEngine.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffectPreloader.h"
#include "SVxPreparedEffect.h"
#include "VxStreamingComponentEvents.h"

#include <cstdlib>

namespace {

// The CAF frame caches may hold this much unless the environment says otherwise.
constexpr std::int64_t kDefaultCafBudget = 734003200;
constexpr std::int64_t kSmallestCafBudget = 1048577;
// Of more uses than this, the first third preload their frames.
constexpr std::size_t kLeadingUses = 10;
// The playback flag that turns CAF preloading on.
constexpr std::int32_t kPlaybackPreloadsCaf = 0x80;

const CVxByteArray kStoryboard("storyboard");
const CVxByteArray kGraphRenderer("graph renderer");

std::int64_t cafBudgetFromEnvironment()
{
    const char* text = std::getenv("VX_MAX_CAF_CACHE_MEMORY_SIZE");
    if (!text)
        return kDefaultCafBudget;
    const long long value = std::strtoll(text, nullptr, 10);
    return value < kSmallestCafBudget ? kDefaultCafBudget : value;
}

CVxComPtr<IVxVideoEffectPreloader> preloaderOf(IVxVideoEffect* effect)
{
    IVxVideoEffectPreloader* preloader = nullptr;
    if (!effect || effect->QueryInterface(IID_IVxVideoEffectPreloader, reinterpret_cast<void**>(&preloader)) < 0)
        return nullptr;
    return CVxComPtr<IVxVideoEffectPreloader>(preloader);
}

// A storyboard caption keeps a layout context, of which only so many may live.
bool isStoryboardCaption(const SVxPreparedEffect& use)
{
    return use.instance && use.effectName == kStoryboard && use.instance->getBoolParam("Is Caption");
}

bool drawsCafFrames(const SVxPreparedEffect& use)
{
    return use.effectName == kStoryboard || use.effectName == kGraphRenderer;
}

// The window the timeline gave the use's settings; the whole timeline for an effect without them.
void windowOf(const SVxPreparedEffect& use, std::int64_t duration, std::int64_t* start, std::int64_t* end)
{
    *start = 0;
    *end = duration;
    std::int64_t current = 0;
    if (use.settings)
        use.settings->GetTimes(&current, start, end);
}

void finishGpuWork()
{
    CQelContext* context = CQelContext::GetCurrent();
    if (!context || context->GetDeviceType() != QelDeviceOpenGL)
        return;
    CVxOpenGLContext* gl = CVxOpenGLContext::currentContext();
    if (CVxOpenGLFunctionTable* table = gl ? gl->functions()->table() : nullptr)
        table->glFinish();
}

} // namespace

void CVxStreamingVideoProcessor::preloadPlayback(const SVxPlaybackStartInfo& info)
{
    const CVxRefPtr<CVxEngineTimeline> timeline = m_engine->timelineById(info.timelineId);
    if (!timeline) {
        CVxMessageLogger().error("Invalid timeline id=%d", info.timelineId);
        return;
    }
    SVxEffectPreparationList list;
    timeline->collectEffectsToPrepare(&list);
    for (const CVxByteArray& name : list.effectNames) {
        if (const CVxComPtr<IVxVideoEffect> effect = getOrCreateEffect(name))
            effect->PrepareResources();
    }

    SVxVideoResolution resolution = info.resolution;
    std::vector<CVxComPtr<IVxVideoEffect>> useEffects;
    useEffects.reserve(list.effects.size());
    for (const SVxPreparedEffect& use : list.effects) {
        CVxComPtr<IVxVideoEffect> effect = getOrCreateEffect(use.effectName);
        // Storyboard captions that no longer fit among the kept contexts are not prepared.
        const bool admitted = !isStoryboardCaption(use) || admitCaptionContext(use.instance->itemId(), nullptr);
        if (effect && admitted)
            effect->InitEffectContext(use.effectContext.get(), use.settings.get(), &resolution, use.transition != 0);
        useEffects.push_back(std::move(effect));
    }

    const bool preloadsCaf = info.flags & kPlaybackPreloadsCaf;
    const std::int64_t budget = preloadsCaf ? cafBudgetFromEnvironment() : 0;
    if (const CVxComPtr<IVxVideoEffectPreloader> storyboard = preloaderOf(m_effects->find(kStoryboard).get()))
        storyboard->SetCafCacheBudget(std::uint64_t(budget), 0);
    if (preloadsCaf) {
        const std::size_t uses = list.effects.size();
        const std::size_t leading = uses <= kLeadingUses ? kLeadingUses : uses / 3;
        std::int64_t loaded = 0;
        for (std::size_t k = 0; k < uses; ++k) {
            const CVxComPtr<IVxVideoEffectPreloader> preloader
                = drawsCafFrames(list.effects[k]) ? preloaderOf(useEffects[k].get()) : nullptr;
            if (!preloader)
                continue;
            std::int64_t start = 0;
            std::int64_t end = 0;
            windowOf(list.effects[k], timeline->duration(), &start, &end);
            const bool stop = !(k < leading && loaded < budget);
            loaded += preloader->PreloadFrames(start, end, stop);
        }
    }
    // The completion that follows promises that the preloading work is done.
    finishGpuWork();
}
