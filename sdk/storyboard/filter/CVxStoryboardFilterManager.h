#pragma once

#include "CVxStoryboardBaseFilter.h"
#include "CVxStoryboardInstanceContextCache.h"
#include "CVxStoryboardParamRegistry.h"
#include "IVxTextTrackEffectStage.h"
#include "SVxStoryboardImageMotion.h"
#include "VxStringHash.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CQelTexture;

// The filters of one storyboard effect instance, one object per kind of its filter table and per
// plug-in filter, and the ways they run: chains over a track's frame (keeping its geometry, or
// letting each filter change it), the image of an external-image track with its rotation and
// pan-and-zoom, and the blending of track images through the built-in compositor.
//
// In a chain, elements are a track's "effect" elements in description order, cache the storyboard
// effect context's instance contexts, time the track time in milliseconds, and out receives the
// result frame with one reference (null when the chain produced nothing). A filter that reports
// identity costs nothing; one that fails stops its chain, which keeps the image made before it.
//
// Made, used and deleted on the storyboard effect's rendering thread; nothing here is locked.
class CVxStoryboardFilterManager final : public IVxTextTrackEffectStage {
public:
    ~CVxStoryboardFilterManager();
    CVxStoryboardFilterManager(const CVxStoryboardFilterManager&) = delete;
    CVxStoryboardFilterManager& operator=(const CVxStoryboardFilterManager&) = delete;

    // The filter of a definition name, or null.
    CVxStoryboardBaseFilter* FindFilter(const CVxString& name) const;
    // The filters whose drawing programs the storyboard effect builds with its own.
    const std::vector<CVxString>& warmUpList() const { return m_warmUpList; }
    void PrepareResources();
    void ReleaseCachedResources();

    // The compositor mode of a storyboard blending mode 0-18; others log and give 0.
    int MapBlendingMode(int mode);
    // The inputs laid over each other into output at full opacity, each with its mode; false when
    // the compositor or its settings are missing or its render fails.
    bool Composite(IVxVideoFrame* const* inputs, std::uint32_t count, double time, const std::vector<int>& modes,
        IVxVideoFrame* output);

    // The chain that keeps the image's geometry. sceneBounding is the frame's rectangle in scene
    // units; secondRect, when given, stands for it as the filters' input rectangle.
    void ApplyFilters(const std::vector<CVxStoryboardParamSet*>& elements, CVxStoryboardInstanceContextCache* cache,
        double time, float hdrGain, float pixelsPerUnit, const SVxStoryboardResourceFolder& resourceFolder,
        IVxVideoFrame* input, const SVxRectF& sceneBounding, const SVxRectF* secondRect, CVxComPtr<IVxVideoFrame>* out);
    // The chain in which each filter may change the geometry (text tracks); it ends with no image
    // when a filter's geometry cannot be worked out or a needed resize fails.
    void ApplyFiltersWithGeometry(const std::vector<CVxStoryboardParamSet*>& elements,
        CVxStoryboardInstanceContextCache* cache, double time, float hdrGain, float pixelsPerUnit,
        const SVxStoryboardResourceFolder& resourceFolder, int maxTextureSize, IVxVideoFrame* input,
        CVxComPtr<IVxVideoFrame>* out);
    // The image of an external-image track: the texture as a frame, turned upright and panned and
    // zoomed by imageMotion when given, then through ApplyFilters with the bounding moved along.
    void ApplyInputFilters(const std::vector<CVxStoryboardParamSet*>& elements,
        CVxStoryboardInstanceContextCache* cache, double time, float hdrGain, float pixelsPerUnit,
        const SVxStoryboardResourceFolder& resourceFolder, CQelTexture* texture, const SVxRectF& sceneBounding,
        const SVxRectF* secondRect, const SVxStoryboardImageMotion* imageMotion, CVxComPtr<IVxVideoFrame>* out);
    // The frame turned upright by its display rotation: itself without one, null when the turned
    // frame cannot be made or drawn.
    void ApplyDisplayRotation(IVxVideoFrame* frame, CVxComPtr<IVxVideoFrame>* out);

    // The track effect stage of text tracks: ApplyFiltersWithGeometry with the instance contexts of
    // the storyboard effect context.
    void RunTrackEffects(const std::vector<CVxStoryboardParamSet*>& effects, IVxEffectContext* effectContext,
        double time, float hdrGain, float pixelsPerUnit, const SVxStoryboardResourceFolder& packageFolder,
        int maxTextureSize, IVxVideoFrame* input, CVxComPtr<IVxVideoFrame>* out) override;

private:
    friend std::unique_ptr<CVxStoryboardFilterManager> CreateStoryboardFilterManager(
        IVxVideoEffect* effect, CVxStoryboardParamRegistry& registry, IVxVideoEffectResourceManager* resourceManager);

    explicit CVxStoryboardFilterManager(IVxVideoEffectResourceManager* resourceManager);

    // The filter of an element with its instance context, each logged when missing.
    CVxStoryboardBaseFilter* filterFor(CVxStoryboardParamSet* element, CVxStoryboardInstanceContextCache* cache,
        CVxStoryboardEffectInstanceContext** ctx) const;
    // The allocator of a filter's output: the alternative one for plug-in filters on device type 1.
    CVxComPtr<IVxVideoFrameAllocator> allocatorFor(const CVxStoryboardBaseFilter& filter) const;
    CVxComPtr<IVxVideoFrame> allocate(IVxVideoFrameAllocator* allocator, int pixelFormat,
        const SVxImagePosition& position, const SVxRational& aspect, const SVxRational& proxyScale) const;
    // What one filter's call of a chain draws with.
    struct SStep {
        double time;
        float hdrGain;
        float pixelsPerUnit;
        SVxRectF outputRect;
        SVxRectF inputRect;
        SVxImagePosition position;
        SVxRational aspect;
        SVxRational proxyScale;
    };
    // The filter's output of the step's geometry drawn from current, with its scene bounding; null,
    // which stops the chain, when the output cannot be made or the filter fails.
    CVxComPtr<IVxVideoFrame> renderStep(CVxStoryboardBaseFilter& filter, CVxStoryboardEffectInstanceContext* ctx,
        const SStep& step, IVxVideoFrame* current, const SVxRectF& bounding);
    // The frame of current brought to position through the resizer; null when that fails.
    CVxComPtr<IVxVideoFrame> resized(IVxVideoFrame* current, const SVxImagePosition& position, int maxTextureSize);
    // The frame panned and zoomed by the motion at time; null when it cannot be drawn.
    CVxComPtr<IVxVideoFrame> moved(IVxVideoFrame* current, const SVxStoryboardImageMotion& motion, double time);

    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    CVxComPtr<IVxVideoFrameAllocator> m_frameAllocator;
    std::unordered_map<CVxString, std::unique_ptr<CVxStoryboardBaseFilter>> m_filters;
    std::vector<CVxString> m_warmUpList;
    bool m_blendMapFilled = false;
    std::map<int, int> m_blendMap;
};

// The manager of a storyboard effect: a filter of every filter-table name and plug-in filter that
// the registry defines as a filter, made by the factory, owned by effect and initialised. What
// cannot be made is logged and left out.
std::unique_ptr<CVxStoryboardFilterManager> CreateStoryboardFilterManager(
    IVxVideoEffect* effect, CVxStoryboardParamRegistry& registry, IVxVideoEffectResourceManager* resourceManager);

// Whether two lists of elements read the same at their two times, pair by pair in order (the 3D
// storyboard reuses a frame when they do).
bool EffectListsHaveSameState(const std::vector<CVxStoryboardParamSet*>& listA, double timeA,
    const std::vector<CVxStoryboardParamSet*>& listB, double timeB, CVxExpressionVarCtx* vars);
