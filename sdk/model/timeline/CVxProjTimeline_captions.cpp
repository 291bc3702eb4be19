/*
 * Adds, walks and removes the timeline's captions. The adders check their arguments and leave the
 * work to createCaption, which makes the filter, gives its effect an item id and enters it in the
 * caption lane and the id map under one hold of the filter mutex. removeCaption takes both entries
 * out again, after the callback has dropped what it cached for the id. The walkers read the lane
 * without the mutex.
 */
#include "CVxProjTimeline.h"

#include "CVxProjTimelineCallback.h"
#include "CVxProjTimelineCaption.h"
#include "VxCreateCaption_p.h"

bool CVxProjTimeline::addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration, bool isPanoramic,
    const CVxString& captionStylePackageId, CVxRefPtr<CVxProjTimelineCaption>* out)
{
    if (out)
        out->reset();
    if (!admitsFilterRange(inPoint, duration, "Timeline caption go beyond timeline duration!"))
        return false;
    return createCaption(text, inPoint, duration, 0, captionStylePackageId, false, isPanoramic, out);
}

bool CVxProjTimeline::addModularCaption(
    const CVxString& text, std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjTimelineCaption>* out)
{
    if (out)
        out->reset();
    if (isDetached() || inPoint < 0 || duration <= 0)
        return false;
    return createCaption(text, inPoint, duration, 0, CVxString(), true, false, out);
}

bool CVxProjTimeline::createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
    std::int32_t role, const CVxString& captionStylePackageId, bool isModular, bool isPanoramic,
    CVxRefPtr<CVxProjTimelineCaption>* out)
{
    if (out)
        out->reset();
    CVxRefPtr<CVxProjTimelineCaption> caption = VxCreateCaption<CVxProjTimelineCaption>(
        this, text, inPoint, inPoint + duration, captionStylePackageId, isModular, isPanoramic);
    if (!caption)
        return false;
    caption->setCaptionRole(role);
    CVxAppFxInstance* instance = caption->effectInstance();
    // The id has to be set before the map entry below is keyed by it. An insert that fails still
    // uses the id up, so ids may have gaps.
    instance->setItemId(takeItemId());
    std::lock_guard<std::mutex> hold(m_filterMutex);
    // A caption the lane refuses is detached again and gets no map entry; out stays null.
    if (!m_captionLane.insert(caption.get())) {
        caption->detach(m_context);
        return false;
    }
    m_captionIds[instance->itemId()] = caption.get();
    if (out)
        *out = caption;
    return true;
}

CVxProjTimelineCaption* CVxProjTimeline::getFirstCaption() const
{
    return isDetached() ? nullptr : static_cast<CVxProjTimelineCaption*>(m_captionLane.first());
}

CVxProjTimelineCaption* CVxProjTimeline::getNextCaption(const CVxProjTimelineCaption* caption) const
{
    return isDetached() ? nullptr : static_cast<CVxProjTimelineCaption*>(m_captionLane.next(caption));
}

void CVxProjTimeline::getCaptionByPosition(std::int64_t time, std::vector<CVxProjTimelineCaption*>* out) const
{
    if (isDetached() || !out)
        return;
    std::vector<CVxProjTimelineFilter*> found;
    m_captionLane.filtersAt(time, &found);
    for (CVxProjTimelineFilter* filter : found)
        out->push_back(static_cast<CVxProjTimelineCaption*>(filter));
}

CVxProjTimelineCaption* CVxProjTimeline::removeCaption(CVxProjTimelineCaption* caption)
{
    // The lane check also turns away a caption of another timeline, whose item id could equal one
    // in this map, since each timeline counts from 0.
    if (!caption || isDetached() || !caption->effectInstance() || caption->lane() != &m_captionLane)
        return nullptr;
    // Read ahead of the removal, after which the caption may be gone with the lane's reference.
    const std::int64_t itemId = caption->effectInstance()->itemId();
    m_callback->forgetCachedItem(itemId);
    std::lock_guard<std::mutex> hold(m_filterMutex);
    m_captionIds.erase(itemId);
    return static_cast<CVxProjTimelineCaption*>(m_captionLane.remove(caption));
}
