/*
 * Creates, finds, walks and removes filters that lie over the timeline itself, mainly video fx and
 * graph compositors. An adder checks its arguments, makes the effect instance and wraps it in a
 * filter with an in and an out point, which goes into a lane. Video fx also enter an id map under
 * the filter mutex, through which other threads find them; compositors get no item id here and are
 * added after notifyTimelineChanged. The last methods empty the lanes and pass on a new frame
 * shape.
 */
#include "CVxProjTimeline.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "VxPackagedVideoFx.h"

bool CVxProjTimeline::admitsFilterRange(std::int64_t inPoint, std::int64_t duration, const char* boundMessage) const
{
    if (isDetached() || inPoint < 0 || duration <= 0)
        return false;
    // Only the in point is bounded: with a timeline duration of 5000000, a filter at 4000000
    // lasting 3000000 is accepted and ends at 7000000, while one at 5000000 is refused. An empty
    // timeline refuses every in point.
    if (inPoint >= m_duration) {
        CVxMessageLogger().error("%s", boundMessage);
        return false;
    }
    return true;
}

bool CVxProjTimeline::insertVideoFx(CVxRefPtr<CVxAppFxInstance> instance, std::int32_t kind,
    const CVxString& packageId, std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjTimelineVideoFx>* out)
{
    // Both numbers are used up even when the insert below fails, so neither is given out twice.
    instance->setItemId(takeItemId());
    instance->setSequenceNumber(m_nextVideoFxSequence++);
    // The engine copies the files an effect names, so such an effect needs a new copy.
    if (instance->hasFilePath() > 0)
        notifyTimelineChanged(this);
    // The filter gets its package id and range before the lock is taken, so threads that walk the
    // lane under the mutex do not meet it half made.
    CVxRefPtr<CVxProjTimelineVideoFx> fx(new CVxProjTimelineVideoFx(this, kind, instance.get(), contextResources()));
    fx->setPackageId(packageId);
    fx->setRange(inPoint, inPoint + duration);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_videoFxLane.insert(fx.get())) {
        fx->detach(m_context);
        return false;
    }
    m_videoFxIds[instance->itemId()] = fx.get();
    if (out)
        *out = fx;
    return true;
}

bool CVxProjTimeline::addBuiltinTimelineVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxByteArray& name, CVxRefPtr<CVxProjTimelineVideoFx>* out)
{
    if (out)
        out->reset();
    if (name.isEmpty() || !admitsFilterRange(inPoint, duration, "Timeline video Fx go beyond timeline duration!"))
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(name);
    if (!instance)
        return false;
    return insertVideoFx(instance, 0, CVxString(), inPoint, duration, out);
}

bool CVxProjTimeline::addPackagedTimelineVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, CVxRefPtr<CVxProjTimelineVideoFx>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, "Timeline video Fx go beyond timeline duration!"))
        return false;
    CVxVideoFxAssetPackage* package = VxFindPackagedVideoFx(contextResources(), packageId);
    if (!package)
        return false;
    // Made for the current frame shape; tellFiltersOfAspectRatio passes on later changes.
    CVxRefPtr<CVxAppFxInstance> instance = VxCreatePackagedVideoFxInstance(contextResources(), *package, m_aspectRatioCode);
    if (!instance)
        return false;
    return insertVideoFx(instance, 1, packageId, inPoint, duration, out);
}

bool CVxProjTimeline::addGraphCompositor(std::int64_t inPoint, std::int64_t duration, const CVxString& description,
    std::int32_t parameter, CVxRefPtr<CVxProjTimelineGraphCompositor>* out)
{
    if (out)
        out->reset();
    // A compositor of no length would never draw, and the engine asks for compositors by time.
    if (isDetached() || description.isEmpty() || duration <= 0)
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance("Graph Renderer");
    if (!instance)
        return false;
    instance->setStringParam("Description String", description);
    // The engine is stopped only once the instance exists, so a failed creation leaves it running.
    notifyTimelineChanged(this);
    CVxRefPtr<CVxProjTimelineGraphCompositor> compositor(
        new CVxProjTimelineGraphCompositor(this, instance.get(), contextResources(), parameter));
    compositor->setRange(inPoint, inPoint + duration);
    // The engine is stopped, so the lane changes without the filter mutex.
    if (!m_graphCompositors.insert(compositor.get())) {
        compositor->detach(m_context);
        return false;
    }
    if (out)
        *out = compositor;
    return true;
}

CVxProjTimelineVideoFx* CVxProjTimeline::getFirstTimelineVideoFx() const
{
    if (isDetached())
        return nullptr;
    return static_cast<CVxProjTimelineVideoFx*>(m_videoFxLane.first());
}

CVxProjTimelineVideoFx* CVxProjTimeline::getNextTimelineVideoFx(const CVxProjTimelineVideoFx* fx) const
{
    if (isDetached())
        return nullptr;
    return static_cast<CVxProjTimelineVideoFx*>(m_videoFxLane.next(fx));
}

void CVxProjTimeline::getTimelineVideoFxByPosition(std::int64_t time, std::vector<CVxProjTimelineVideoFx*>* out) const
{
    if (isDetached() || !out)
        return;
    // The lane deals in the base type. The downcast holds because insertVideoFx is what fills this
    // lane.
    std::vector<CVxProjTimelineFilter*> found;
    m_videoFxLane.filtersAt(time, &found);
    for (CVxProjTimelineFilter* filter : found)
        out->push_back(static_cast<CVxProjTimelineVideoFx*>(filter));
}

CVxProjTimelineVideoFx* CVxProjTimeline::removeTimelineVideoFx(CVxProjTimelineVideoFx* fx)
{
    // Without the lane check an fx of another timeline could pass: item ids count from 0 in each
    // timeline, so erasing its id 3 would drop this timeline's own fx 3 from the map.
    if (!fx || isDetached() || !fx->effectInstance() || fx->lane() != &m_videoFxLane)
        return nullptr;
    // The engine's copy holds the files such an effect names, so the engine stops before the fx
    // leaves the lane.
    if (fx->effectInstance()->hasFilePath() > 0)
        notifyTimelineChanged(this);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_videoFxIds.erase(fx->effectInstance()->itemId());
    return static_cast<CVxProjTimelineVideoFx*>(m_videoFxLane.remove(fx));
}

CVxProjTimelineGraphCompositor* CVxProjTimeline::getFirstGraphCompositor() const
{
    if (isDetached())
        return nullptr;
    return static_cast<CVxProjTimelineGraphCompositor*>(m_graphCompositors.first());
}

CVxProjTimelineGraphCompositor* CVxProjTimeline::getNextGraphCompositor(
    const CVxProjTimelineGraphCompositor* compositor) const
{
    if (isDetached())
        return nullptr;
    return static_cast<CVxProjTimelineGraphCompositor*>(m_graphCompositors.next(compositor));
}

CVxRefPtr<CVxProjTimelineVideoFx> CVxProjTimeline::findTimelineVideoFx(std::int64_t itemId) const
{
    // Held until the reference is added: the map has plain pointers, and a removal between the
    // lookup and addRef could otherwise destroy the fx.
    std::lock_guard<std::mutex> hold(m_filterMutex);
    const auto entry = m_videoFxIds.find(itemId);
    if (entry == m_videoFxIds.end())
        return nullptr;
    entry->second->addRef();
    return CVxRefPtr<CVxProjTimelineVideoFx>(entry->second);
}

void CVxProjTimeline::clearFilterLanes()
{
    m_graphCompositors.clear();
    // One hold covers these lanes and maps, so a lookup from another thread does not find an entry
    // whose filter is already released.
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_videoFxLane.clear();
    m_videoFxIds.clear();
    m_stickerIds.clear();
    m_captionIds.clear();
    m_compoundCaptionIds.clear();
    m_stickerLane.clear();
    m_captionLane.clear();
    m_compoundCaptionLane.clear();
}

// m_video and m_aspectRatioCode must already have their new values, since both are read here and
// not passed in.
void CVxProjTimeline::tellFiltersOfAspectRatio()
{
    for (const auto& track : m_videoTracks)
        track->onAspectRatioChanged(m_aspectRatioCode);
    for (CVxProjTimelineFilter* compositor = m_graphCompositors.first(); compositor; compositor = compositor->next())
        compositor->onAspectRatioChanged(m_aspectRatioCode);
    for (CVxProjTimelineFilter* fx = m_videoFxLane.first(); fx; fx = fx->next())
        fx->onAspectRatioChanged(m_aspectRatioCode);
    // These getters give null once the timeline is detached, so captions are then passed over,
    // unlike the lanes walked directly.
    for (CVxProjTimelineCaption* caption = getFirstCaption(); caption; caption = getNextCaption(caption)) {
        // A theme caption is laid out again when the theme is.
        if (caption->getStyleKind() != 2)
            caption->onAspectRatioChanged(m_aspectRatioCode);
    }
    for (CVxProjTimelineFilter* caption = m_compoundCaptionLane.first(); caption; caption = caption->next())
        caption->onAspectRatioChanged(m_aspectRatioCode);
    // Stickers take the whole video settings rather than the shape code, so they see the new size
    // as well.
    for (CVxProjTimelineFilter* sticker = m_stickerLane.first(); sticker; sticker = sticker->next())
        static_cast<CVxProjTimelineAnimatedSticker*>(sticker)->onVideoResolutionChanged(m_video);
}
