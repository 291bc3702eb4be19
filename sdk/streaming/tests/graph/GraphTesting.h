#pragma once

// What the tests of video graphs share: a processor over the test's worker GPU equipment (or over
// none, for graphs that are only looked at), model callbacks with what the model cannot give yet,
// effects of the test's own under built-in names, the request for one frame, and a compact text
// of a graph's shape.

#include "CTestEffectDescriptor.h"
#include "CVxAppFxInstance.h"
#include "CVxBaseGPUVideoEffect.h"
#include "CVxEngineTimelineBuilder.h"
#include "CVxOnceLog.h"
#include "CVxStreamingVideoGraph.h"
#include "CVxVideoEffectCache.h"
#include "CVxVideoEffectContext.h"
#include "EngineTimelineFakes.h"
#include "IVxVideoGraphProcessor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

inline constexpr std::int64_t kSecond = 1000000;

// Effects come from the cache; without one every effect is missing, so nodes render nothing.
class CTestGraphProcessor : public IVxVideoGraphProcessor {
public:
    explicit CTestGraphProcessor(CVxVideoEffectContext* gpu = nullptr, CVxVideoEffectCache* effects = nullptr);

    CVxComPtr<IVxVideoEffect> getOrCreateEffect(const CVxByteArray& name) override;
    CVxComPtr<IVxVideoEffect> getOrCreateEffectOf(const void* owner, const CVxByteArray& name) override;
    void logOnceFor(const void* owner, const std::string& message) override { m_onceLog.error(owner, message); }
    CVxComPtr<IVxVideoFrame> makeBlackFrame(const SVxVideoResolution& resolution, int pixelFormat) override;
    bool admitCaptionContext(std::int64_t captionId, SVxTimelineCallback* owner) override;
    IVxVideoEffectResourceManager* effectResourceManager() override;
    IVxVideoFrameAllocator* gpuFrameAllocator() override;

    // Every name asked for, in order.
    std::vector<std::string> requested;
    std::vector<std::int64_t> admittedCaptions;
    int blackFrames = 0;

private:
    CVxVideoEffectContext* m_gpu;
    CVxVideoEffectCache* m_effects;
    CVxOnceLog m_onceLog;
};

// At the timeline's resolution.
SVxStreamingOperation GraphRequest(const CVxRefPtr<CVxEngineTimeline>& timeline, std::int64_t streamTime);

// The clips the timeline shows at the request's time, and the graph built for them.
std::unique_ptr<CVxStreamingVideoGraph> BuildGraphAt(
    IVxVideoGraphProcessor* processor, const SVxStreamingOperation& request);

// The living part of the graph from its roots down, e.g. "comp[0,3](source#0,filter:fast blur(source#2))":
// source#n, aux#n (an auxiliary source), nested#n (a nested timeline), filter:<effect>, positioner,
// transition:<effect>, extra:<effect>, track:<effect>, item:<effect>, comp[blend modes],
// graph[track numbers]; an input that holds a delivered frame or none is "-", one still waiting
// without a node is "?". Several roots are separated by " | ".
std::string DescribeGraph(const CVxStreamingVideoGraph& graph);

using CSettingsFill = std::function<void(std::int64_t itemId, IVxEffectSettings* settings)>;

// Track and timeline items with the flags, attributes and values the model cannot give yet, a
// cache cell and a graph compositor.
struct CFlaggedItemCallback : CFakeItemCallback {
    std::set<std::int64_t> compositeStage;
    std::set<std::int64_t> captions;
    std::set<std::int64_t> stickers;
    std::map<std::string, CVxVariant> attributes;
    CSettingsFill fill;
    std::optional<SVxGraphCompositorInfo> graphCompositor;
    std::int64_t cacheKey = -1;
    std::int64_t cacheItem = -1;
    std::int64_t cacheTime = 0;
    CVxRefPtr<CVxRefCountedObjBase> cached;
    // Every object stored in the cell, null for a drop.
    std::vector<CVxRefPtr<CVxRefCountedObjBase>> cacheWrites;

    bool getItemInfo(std::int64_t id, SVxEffectQueryInfo* info) override;
    bool applyItemSettings(std::int64_t id, IVxEffectSettings* settings) override;
    CVxVariant getAttribute(const CVxString& key) override;
    bool getGraphCompositorAt(std::int64_t time, SVxGraphCompositorInfo* out) override;
    std::int64_t getCachedObject(
        std::int64_t* itemId, std::int64_t* time, CVxRefPtr<CVxRefCountedObjBase>* object) override;
    void setCachedObject(std::int64_t id, CVxRefCountedObjBase* object) override;
};

// Clip filters of either stage, captions among them, with values the test fills and the model's
// effect instances the test gives them.
struct CStagedClipCallback : CFakeClipCallback {
    std::set<std::int64_t> raw;
    std::set<std::int64_t> captions;
    CSettingsFill fill;
    std::map<std::int64_t, CVxRefPtr<CVxAppFxInstance>> instances;

    bool getFilterInfo(std::int64_t id, SVxEffectQueryInfo* info, bool video) override;
    bool applyFilterSettings(std::int64_t id, IVxEffectSettings* settings, bool video) override;
};

SFakeItem NamedItem(std::int64_t id, const char* name, std::int64_t in = 0, std::int64_t out = 10 * kSecond,
    std::vector<CVxString> paths = {});

// An engine timeline of 16 x 16 made straight through the builder.
CVxRefPtr<CVxEngineTimeline> FakeTimeline(SVxTimelineCallback* items,
    const std::function<void(CVxEngineTimelineBuilder&)>& fill, std::int32_t flags = 0, int width = 16,
    int height = 16);

// A GPU effect of the test's own: what it draws is the test's function, and it counts its calls.
class CStandInEffect : public CVxBaseGPUVideoEffect {
public:
    using CDraw = std::function<void(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context)>;

    explicit CStandInEffect(CDraw draw);

    // Every render fails.
    bool fails = false;
    int renders = 0;
    int preRenders = 0;
    int postRenders = 0;

protected:
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;
    void PreRender(IVxEffectSettings* settings, IVxEffectContext* context) override;
    void PostRender(IVxEffectSettings* settings, IVxEffectContext* context) override;

private:
    CDraw m_draw;
};

// A GPU effect that takes settings, of one to inputs inputs; declare adds its parameters.
STestEffectShape StandInShape(
    std::int32_t inputs = 1, std::function<void(CTestEffectDescriptor&)> declare = {}, std::uint32_t moreFlags = 0);
// Puts a new stand-in into the cache under name; the cache keeps it alive.
CStandInEffect* InstallStandIn(CVxVideoEffectCache& cache, IVxVideoEffectResourceManager* manager, const char* name,
    STestEffectShape shape, CStandInEffect::CDraw draw);
