#pragma once

#include "CVxAppFxInstance.h"
#include "SVxTimelineCallback.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

class CVxAppFxInstance;
class CVxProjTimeline;

// An effect of the timeline itself over a span, for one engine copy: a theme effect, or an overlay
// laid over the whole picture above every filter.
struct SVxTimelineSpanEffect {
    CVxRefPtr<CVxAppFxInstance> instance;
    std::int64_t inPoint;
    std::int64_t outPoint;
};

// The engine's view of a timeline's own filters, owned by the timeline and living as long as it.
// Engine threads call it for every frame while the GUI thread may add, remove, move or re-stack
// timeline video fx: the lane, the id map, the ranges and zValues are read under the timeline's
// filter mutex and references are taken before it is let go; the graph compositor lane is read
// without it, since every change there stops the engine first. The cache cell has its own mutex.
class CVxProjTimelineCallback : public SVxTimelineCallback {
public:
    explicit CVxProjTimelineCallback(CVxProjTimeline* timeline)
        : m_timeline(timeline)
    {
    }

    void collectRenderItems(std::vector<std::int64_t>* out) override;
    bool getItemInfo(std::int64_t itemId, SVxEffectQueryInfo* out) override;
    bool applyItemSettings(std::int64_t itemId, IVxEffectSettings* settings) override;
    bool getGraphCompositorAt(std::int64_t time, SVxGraphCompositorInfo* out) override;
    std::int64_t getCachedObject(
        std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object) override;
    void setCachedObject(std::int64_t id, CVxRefCountedObjBase* object) override;

    // Empties the cache cell; the timeline does it when it leaves the model.
    void resetCache();
    // Made with each engine copy while the engine is stopped, and read without a lock.
    void setThemeEffects(std::vector<SVxTimelineSpanEffect> effects) { m_themeEffects = std::move(effects); }
    void setOverlays(std::vector<SVxTimelineSpanEffect> overlays) { m_overlays = std::move(overlays); }
    // Empties it when it holds what the item made (the item is leaving).
    void forgetCachedItem(std::int64_t itemId);

private:
    void resetCacheLocked();
    // Where the engine's ids live, in the order they are looked up: video fx, theme effects,
    // stickers, captions, compound caption items, overlays. The item kind goes to found with the range.
    CVxRefPtr<CVxAppFxInstance> findInstance(std::int64_t itemId, SVxEffectQueryInfo* found) const;
    // The instance of the caption with the item id and its range, the same way.
    CVxRefPtr<CVxAppFxInstance> findCaptionInstance(std::int64_t itemId, SVxEffectQueryInfo* range) const;
    // Through their id maps, the same way.
    CVxRefPtr<CVxAppFxInstance> findStickerInstance(std::int64_t itemId, SVxEffectQueryInfo* range) const;
    CVxRefPtr<CVxAppFxInstance> findCompoundCaptionItem(std::int64_t itemId, SVxEffectQueryInfo* range) const;
    // The instance of the video fx with the item id, with a new reference taken under the filter
    // mutex, and the fx's range; null when the id names none.
    CVxRefPtr<CVxAppFxInstance> findVideoFxInstance(std::int64_t itemId, SVxEffectQueryInfo* range) const;

    // The effect of the list with the item id, with a new reference and its range; null when none
    // has it.
    static CVxRefPtr<CVxAppFxInstance> findSpanEffect(
        const std::vector<SVxTimelineSpanEffect>& effects, std::int64_t itemId, SVxEffectQueryInfo* range);

    CVxProjTimeline* const m_timeline;
    std::vector<SVxTimelineSpanEffect> m_themeEffects;
    std::vector<SVxTimelineSpanEffect> m_overlays;
    std::mutex m_cacheMutex;
    std::int64_t m_cacheId = -1;
    std::int64_t m_cacheItemId = -1;
    std::int64_t m_cacheTime = std::numeric_limits<std::int64_t>::min();
    CVxRefPtr<CVxRefCountedObjBase> m_cacheObject;
};
