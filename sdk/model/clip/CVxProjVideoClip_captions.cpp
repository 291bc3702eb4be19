/*
 * Creates captions on a clip. Both add calls end in createCaption, which checks the range, builds
 * the caption, gives it an item id and then, under the video mutex, enters it in the caption lane
 * and the id map.
 */
#include "CVxProjVideoClip.h"

#include "CVxProjClipCaption.h"
#include "CVxProjTimeline.h"
#include "VxCreateCaption_p.h"

#include <mutex>

bool CVxProjVideoClip::addCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
    bool isPanoramic, const CVxString& captionStylePackageId, CVxRefPtr<CVxProjClipCaption>* out)
{
    return createCaption(text, inPoint, duration, captionStylePackageId, false, isPanoramic, out);
}

bool CVxProjVideoClip::addModularCaption(
    const CVxString& text, std::int64_t inPoint, std::int64_t duration, CVxRefPtr<CVxProjClipCaption>* out)
{
    return createCaption(text, inPoint, duration, CVxString(), true, false, out);
}

bool CVxProjVideoClip::createCaption(const CVxString& text, std::int64_t inPoint, std::int64_t duration,
    const CVxString& styleId, bool isModular, bool isPanoramic, CVxRefPtr<CVxProjClipCaption>* out)
{
    if (out)
        out->reset();
    if (isDetached() || inPoint < 0 || (duration <= 0 && duration != -1))
        return false;
    // The caption takes an end position and not a length: in point 2000 and duration 3000 give
    // 5000, while -1 is passed on as it is.
    CVxRefPtr<CVxProjClipCaption> caption = VxCreateCaption<CVxProjClipCaption>(
        this, text, inPoint, duration == -1 ? -1 : inPoint + duration, styleId, isModular, isPanoramic);
    if (!caption)
        return false;
    CVxAppFxInstance* instance = caption->effectInstance();
    instance->setItemId(takeItemId());
    std::lock_guard<std::mutex> hold(videoMutex());
    // A caption that the lane refuses reaches neither the id map nor out, which stays null.
    if (!m_captions.insert(caption.get())) {
        caption->detach(getTimeline() ? getTimeline()->streamingContext() : nullptr);
        return false;
    }
    m_captionIds[instance->itemId()] = caption.get();
    if (out)
        *out = caption;
    return true;
}
