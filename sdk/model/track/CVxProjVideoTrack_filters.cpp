#include "CVxProjVideoTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxVideoFxAssetPackage.h"
#include "VxCreateCaption_p.h"
#include "VxPackagedVideoFx.h"

#include <limits>
#include <mutex>

bool CVxProjVideoTrack::admitsFilterRange(
    std::int64_t inPoint, std::int64_t duration, std::int64_t bound, const char* boundMessage) const
{
    if (isDetached() || !getTimeline() || inPoint < 0 || duration <= 0)
        return false;
    if (inPoint >= bound) {
        CVxMessageLogger().error("%s", boundMessage);
        return false;
    }
    return true;
}

bool CVxProjVideoTrack::insertVideoFx(CVxRefPtr<CVxProjTrackVideoFx> fx, std::int64_t inPoint, std::int64_t duration,
    CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    CVxAppFxInstance* instance = fx->effectInstance();
    // The engine copies the files an effect names, so such an effect needs a new copy.
    if (instance->hasFilePath() > 0)
        notifyTimelineChanged(getTimeline());
    fx->setRange(inPoint, inPoint + duration);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_videoFxLane.insert(fx.get())) {
        fx->detach(timelineContext());
        return false;
    }
    m_videoFxIds[instance->itemId()] = fx.get();
    if (out)
        *out = fx;
    return true;
}

bool CVxProjVideoTrack::addBuiltinTrackVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxByteArray& name, CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    if (out)
        out->reset();
    if (name.isEmpty()
        || !admitsFilterRange(inPoint, duration, getDuration(), "Track video Fx go beyond timeline duration!"))
        return false;
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(name);
    if (!instance)
        return false;
    instance->setItemId(m_nextItemId++);
    instance->setSequenceNumber(m_nextVideoFxSequence++);
    return insertVideoFx(CVxRefPtr<CVxProjTrackVideoFx>(new CVxProjTrackVideoFx(this, 0, instance.get(), contextResources())),
        inPoint, duration, out);
}

bool CVxProjVideoTrack::addPackagedTrackVideoFx(
    std::int64_t inPoint, std::int64_t duration, const CVxString& packageId, CVxRefPtr<CVxProjTrackVideoFx>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, getDuration(), "Track video Fx go beyond track duration!"))
        return false;
    CVxVideoFxAssetPackage* package = VxFindPackagedVideoFx(contextResources(), packageId);
    if (!package)
        return false;
    CVxRefPtr<CVxAppFxInstance> instance
        = VxCreatePackagedVideoFxInstance(contextResources(), *package, getTimeline()->aspectRatioCode());
    if (!instance)
        return false;
    instance->setItemId(m_nextItemId++);
    instance->setSequenceNumber(m_nextVideoFxSequence++);
    CVxRefPtr<CVxProjTrackVideoFx> fx(new CVxProjTrackVideoFx(this, 1, instance.get(), contextResources()));
    std::map<std::int32_t, CVxString> files;
    for (std::int32_t index = 0; index <= 12; ++index)
        files[index] = package->descriptionFilePath(1 << index);
    fx->setPackage(packageId, std::move(files));
    return insertVideoFx(fx, inPoint, duration, out);
}

bool CVxProjVideoTrack::addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
    const CVxString& captionStylePackageId, CVxRefPtr<CVxProjTrackCaption>* out)
{
    if (out)
        out->reset();
    const std::int64_t bound = getTimeline() ? getTimeline()->getDuration() : 0;
    if (!admitsFilterRange(inPoint, duration, bound, "Timeline caption go beyond timeline duration!"))
        return false;
    return createCaption(text, inPoint, duration, captionStylePackageId, false, isPanoramic, out);
}

bool CVxProjVideoTrack::addModularCaption(
    const CVxString& text, std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjTrackCaption>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, std::numeric_limits<std::int64_t>::max(), ""))
        return false;
    return createCaption(text, inPoint, duration, CVxString(), true, false, out);
}

bool CVxProjVideoTrack::createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
    const CVxString& styleId, bool isModular, bool isPanoramic, CVxRefPtr<CVxProjTrackCaption>* out)
{
    CVxRefPtr<CVxProjTrackCaption> caption = VxCreateCaption<CVxProjTrackCaption>(
        this, text, inPoint, inPoint + duration, styleId, isModular, isPanoramic);
    if (!caption)
        return false;
    CVxAppFxInstance* instance = caption->effectInstance();
    instance->setItemId(m_nextItemId++);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    if (!m_captionLane.insert(caption.get())) {
        caption->detach(timelineContext());
        return false;
    }
    m_captionIds[instance->itemId()] = caption.get();
    if (out)
        *out = caption;
    return true;
}

CVxProjTrackCaption* CVxProjVideoTrack::removeTrackCaption(CVxProjTrackCaption* caption)
{
    if (!caption || isDetached() || !caption->effectInstance() || caption->lane() != &m_captionLane)
        return nullptr;
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_captionIds.erase(caption->effectInstance()->itemId());
    return static_cast<CVxProjTrackCaption*>(m_captionLane.remove(caption));
}

CVxProjTrackVideoFx* CVxProjVideoTrack::getFirstTrackVideoFx() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackVideoFx*>(m_videoFxLane.first());
}

CVxProjTrackVideoFx* CVxProjVideoTrack::getNextTrackVideoFx(const CVxProjTrackVideoFx* fx) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackVideoFx*>(m_videoFxLane.next(fx));
}

CVxProjTrackCaption* CVxProjVideoTrack::getFirstTrackCaption() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCaption*>(m_captionLane.first());
}

CVxProjTrackCaption* CVxProjVideoTrack::getNextTrackCaption(const CVxProjTrackCaption* caption) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTrackCaption*>(m_captionLane.next(caption));
}

void CVxProjVideoTrack::getCaptionsByTimelinePosition(std::int64_t time, std::vector<CVxProjTrackCaption*>* out) const
{
    if (isDetached() || !out)
        return;
    std::vector<CVxProjTrackFilter*> found;
    m_captionLane.filtersAt(time, &found);
    for (CVxProjTrackFilter* filter : found)
        out->push_back(static_cast<CVxProjTrackCaption*>(filter));
}

void CVxProjVideoTrack::onAspectRatioChanged(int aspectRatioCode)
{
    for (CVxProjTrackFilter* fx = m_videoFxLane.first(); fx; fx = fx->next())
        fx->onAspectRatioChanged(aspectRatioCode);
    for (CVxProjTrackFilter* filter = m_captionLane.first(); filter; filter = filter->next()) {
        auto* caption = static_cast<CVxProjTrackCaption*>(filter);
        // A theme caption is laid out again when the theme is.
        if (caption->getStyleKind() != 2)
            caption->onAspectRatioChanged(aspectRatioCode);
    }
}

void CVxProjVideoTrack::clearFilterLanes()
{
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_videoFxIds.clear();
    m_captionIds.clear();
    m_videoFxLane.clear();
    m_captionLane.clear();
}
