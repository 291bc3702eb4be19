/*
 * Answers the engine's questions about one video clip, mostly by forwarding to the clip and
 * turning its values into the shapes the engine takes. The effect side works by item id:
 * appendVideoFilterIds lists the ids in drawing order, and findVideoFilter and
 * applyVideoFilterSettings resolve one through the shared search in findLocked. The clip's effect
 * lists and id maps are read under its video mutex, because the GUI thread changes them.
 * Attributes go through a table of readers first and fall back to the base class.
 */
#include "CVxProjVideoClipCallback.h"

#include "CVxMessageLogger.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCaption.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxRenderItemStack_p.h"
#include "VxCompoundCaptionRenderItems_p.h"
#include "IVxProjContextResources.h"
#include "SVxEffectQueryInfo.h"
#include "VxStringHash.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

namespace {

// Logged when a question meant for image clips reaches a clip that isn't one; the caller then
// returns a neutral answer.
void logUnreachableForVideo()
{
    CVxMessageLogger().error("Shouldn't reach here!");
}

// Copies the whole region, so out needs room for all of its elements; a null out is skipped.
void copyRegion(const CVxProjVideoClip::SVxRegion& region, float* out)
{
    if (out)
        std::copy(region.begin(), region.end(), out);
}

} // namespace

CVxProjVideoClipCallback::CVxProjVideoClipCallback(CVxProjVideoClip* clip)
    : CVxProjClipCallback(clip)
    , m_videoClip(clip)
{
}

// Gives 0 when the clip has no context resources to ask.
std::int32_t CVxProjVideoClipCallback::getGopSize()
{
    IVxProjContextResources* resources = m_videoClip->contextResources();
    return resources ? resources->getGopSize(m_videoClip->getFilePath()) : 0;
}

bool CVxProjVideoClipCallback::getAVFileExtraInfo(bool refresh, IVxAVFileExtraInfo** out)
{
    IVxProjContextResources* resources = m_videoClip->contextResources();
    if (!out || !resources)
        return false;
    return resources->getEngineFileExtraInfo(m_videoClip->getFilePath(), refresh, out);
}

std::uint64_t* CVxProjVideoClipCallback::getReferenceSize(std::uint64_t* out)
{
    if (!out)
        return out;
    std::int32_t size[2] = { 0, 0 };
    m_videoClip->getReferenceSize(&size[0], &size[1]);
    // Packs two 32-bit values into the one 64-bit result, the first at the lower address. On a
    // little-endian machine it is the low half: 1920 and 1080 become 1080 * 2^32 + 1920.
    std::memcpy(out, size, sizeof(size));
    return out;
}

// Either output may be null and is then skipped; the fill mode is returned in any case. The colour
// and blur radius are written whatever the mode is, so the caller picks the one that applies.
std::int32_t CVxProjVideoClipCallback::getReferenceFill(float* rgba, float* blurRadius)
{
    if (rgba)
        m_videoClip->getReferenceBackgroundColor(rgba);
    if (blurRadius)
        *blurRadius = m_videoClip->getReferenceBackgroundBlurRadius();
    return m_videoClip->getReferenceFillMode();
}

std::int32_t CVxProjVideoClipCallback::getImageMotionMode()
{
    if (!m_videoClip->isImage()) {
        logUnreachableForVideo();
        return 0;
    }
    return m_videoClip->getImageMotionMode();
}

bool CVxProjVideoClipCallback::isImageMotionDisabled()
{
    if (!m_videoClip->isImage()) {
        logUnreachableForVideo();
        return false;
    }
    // The engine asks the opposite of what the clip stores, hence the negation. For a clip that
    // isn't an image the answer above is false, the same as for an image with its animation
    // enabled.
    return !m_videoClip->isImageMotionAnimationEnabled();
}

// Both regions are fetched into locals first, so the caller may pass null for either one. Unlike
// the other image questions, this one is passed on without testing that the clip is an image.
void CVxProjVideoClipCallback::getImageMotionROI(float* start, float* end)
{
    CVxProjVideoClip::SVxRegion from;
    CVxProjVideoClip::SVxRegion to;
    m_videoClip->getImageMotionROI(&from, &to);
    copyRegion(from, start);
    copyRegion(to, end);
}

void CVxProjVideoClipCallback::getImageRegion(float* rect)
{
    if (!m_videoClip->isImage()) {
        logUnreachableForVideo();
        return;
    }
    // An image is reported as the full square from -1 to 1 on both axes, given by the corners (-1,
    // 1) and (1, -1), whatever the image's own size.
    copyRegion({ -1.0f, 1.0f, 1.0f, -1.0f }, rect);
}

std::int32_t CVxProjVideoClipCallback::getExtraRotation()
{
    return m_videoClip->getExtraRotation();
}

bool CVxProjVideoClipCallback::getPlacementOffset(float* x, float* y)
{
    // No operation places a clip by offset yet: the stored flag is off and the offset zero.
    if (x)
        *x = 0.0f;
    if (y)
        *y = 0.0f;
    return false;
}

// Reports mode 0 with all four components zero; rgba must have room for four floats unless it is
// null.
std::int32_t CVxProjVideoClipCallback::getPlacementBackground(float* rgba)
{
    if (rgba)
        std::fill(rgba, rgba + 4, 0.0f);
    return 0;
}

// There are three outcomes: false with -1 when the property effect is disabled, true with -1 when
// it is enabled but the clip holds none, and true with the item id otherwise. A true result alone
// therefore doesn't mean the id is usable.
bool CVxProjVideoClipCallback::getPropertyFxId(std::int64_t* out)
{
    if (out)
        *out = -1;
    if (!m_videoClip->isPropertyVideoFxEnabled())
        return false;
    std::lock_guard<std::mutex> hold(m_videoClip->videoMutex());
    if (out && m_videoClip->m_propertyEffect)
        *out = m_videoClip->m_propertyEffect->effectInstance()->itemId();
    return true;
}

CVxVariant* CVxProjVideoClipCallback::getAttribute(CVxVariant* out, const CVxString& key)
{
    using Reader = std::function<CVxVariant(const CVxProjVideoClip&)>;
    // Built once, on the first call, and shared by all clips. That is why each reader takes the
    // clip as its argument and captures nothing: a captured pointer would tie the table to the
    // first clip that asked.
    static const std::unordered_map<CVxString, Reader> readers {
        { "decode-Temporal-Layer", [](const CVxProjVideoClip& c) { return CVxVariant(c.getDecodeTemporalLayer()); } },
        { "videoclip-decode-software-used",
            [](const CVxProjVideoClip& c) { return CVxVariant(c.isSoftwareDecodingUsed()); } },
        { "videoclip-disable-ambiguous-crop",
            [](const CVxProjVideoClip& c) { return CVxVariant(c.isAmbiguousCropDisabled()); } },
        { "clip-start-speed", [](const CVxProjVideoClip& c) { return CVxVariant(c.getStartSpeed()); } },
        { "clip-end-speed", [](const CVxProjVideoClip& c) { return CVxVariant(c.getEndSpeed()); } },
        { "videoclip-enable-roi", [](const CVxProjVideoClip&) { return CVxVariant(false); } },
        { "videoclip-enable-blend-slow-motion", [](const CVxProjVideoClip&) { return CVxVariant(false); } },
        { "videoclip-blending-mode", [](const CVxProjVideoClip& c) { return CVxVariant(c.getBlendingMode()); } },
        { "videoclip-opacity", [](const CVxProjVideoClip& c) { return CVxVariant(c.getOpacity()); } },
        { "videoclip-original-render", [](const CVxProjVideoClip& c) { return CVxVariant(c.isOriginalRender()); } },
        { "enable-video-freeze-frame", [](const CVxProjVideoClip& c) { return CVxVariant(c.isFreezeFrameEnabled()); } },
        { "video-freeze-frame-pos",
            [](const CVxProjVideoClip& c) { return CVxVariant(static_cast<long long>(c.getFreezeFrameTrimPos())); } },
        { "videoclip-proxy-scale",
            [](const CVxProjVideoClip& c) {
                // A clip that isn't on a track reports a packed scale of 1. The cast relies on a
                // video clip's track being a video track.
                const auto* track = static_cast<const CVxProjVideoTrack*>(c.getTrack());
                return CVxVariant(static_cast<unsigned long long>(track ? track->getPackedProxyScale() : 1));
            } },
        { "videoclip-has-raw-filter",
            [](const CVxProjVideoClip& c) {
                // The mutex isn't recursive, so getAttribute must not be called for this key by
                // code that already holds the video mutex.
                std::lock_guard<std::mutex> hold(c.videoMutex());
                return CVxVariant(!c.m_rawVideoEffects.empty());
            } },
    };
    if (!out)
        return out;
    const auto reader = readers.find(key);
    // Keys the table doesn't have go to the base class, so an entry here overrides a base
    // attribute of the same name.
    if (reader == readers.end())
        return CVxProjClipCallback::getAttribute(out, key);
    *out = reader->second(*m_videoClip);
    return out;
}

// Raw effects come first, then the other video effects, then the theme effects, each in list order
// and never sorted by zValue. The property effect isn't listed; its id is handed out by
// getPropertyFxId. Ids are appended, so whatever out already holds stays in front.
void CVxProjVideoClipCallback::appendVideoFilterIds(std::vector<std::int64_t>* out)
{
    std::lock_guard<std::mutex> hold(m_videoClip->videoMutex());
    for (const auto* list : { &m_videoClip->m_rawVideoEffects, &m_videoClip->m_videoEffects }) {
        for (const auto& effect : *list)
            out->push_back(effect->effectInstance()->itemId());
    }
    for (const auto& instance : m_videoClip->m_themeEffects)
        out->push_back(instance->itemId());
    // Drawn over the effects, kind by kind, or by zValue alone under the timeline's z-order.
    const CVxProjTimeline* timeline = m_videoClip->getTimeline();
    // A clip without a timeline is stacked as if z-order were off. The stack gets only the items
    // drawn over the effects, so even a negative zValue can't move a sticker beneath a video
    // effect.
    CVxRenderItemStack stack(timeline && timeline->isZOrderEnabled());
    std::vector<SVxStackedItem> stickers;
    // The sequence number is left at 0 in these groups because addGroup and appendTo compare
    // zValues alone; equal values keep lane order.
    for (const CVxProjClipFilter* sticker = m_videoClip->m_stickers.getFirst(); sticker; sticker = sticker->next())
        stickers.push_back({ sticker->zValueLocked(), 0, sticker->effectInstance()->itemId() });
    std::vector<SVxStackedItem> captions;
    for (const CVxProjClipFilter* caption = m_videoClip->m_captions.getFirst(); caption; caption = caption->next())
        captions.push_back({ caption->zValueLocked(), 0, caption->effectInstance()->itemId() });
    std::vector<SVxStackedItem> compoundItems;
    for (const CVxProjClipFilter* filter = m_videoClip->m_compoundCaptions.getFirst(); filter; filter = filter->next())
        VxAppendCompoundCaptionItems(
            *static_cast<const CVxProjClipCompoundCaption*>(filter), filter->zValueLocked(), &compoundItems);
    stack.addGroup(stickers);
    stack.addGroup(captions);
    stack.addGroup(compoundItems);
    stack.appendTo(out);
}

// Returns a plain pointer that is good only while the caller holds the video mutex. out must not
// be null. It is filled according to where the id was found, and fields that don't apply keep the
// values the caller gave them, so a fresh struct should be passed.
CVxAppFxInstance* CVxProjVideoClipCallback::findLocked(std::int64_t itemId, SVxEffectQueryInfo* out) const
{
    for (const auto* list : { &m_videoClip->m_rawVideoEffects, &m_videoClip->m_videoEffects }) {
        for (const auto& effect : *list) {
            if (effect->effectInstance()->itemId() != itemId)
                continue;
            // Which of the two lists is being walked decides the raw flag, so it is set by
            // comparing addresses.
            out->raw = list == &m_videoClip->m_rawVideoEffects;
            out->inPoint = effect->getInPoint();
            out->outPoint = effect->getOutPoint();
            return effect->effectInstance();
        }
    }
    // Theme effects and the property effect below carry no range here: inPoint and outPoint stay
    // as the caller set them.
    for (const auto& instance : m_videoClip->m_themeEffects) {
        if (instance->itemId() == itemId)
            return instance.get();
    }
    const CVxProjVideoFx* property = m_videoClip->m_propertyEffect.get();
    if (property && property->effectInstance()->itemId() == itemId)
        return property->effectInstance();
    const auto caption = m_videoClip->m_captionIds.find(itemId);
    if (caption != m_videoClip->m_captionIds.end()) {
        out->caption = true;
        out->inPoint = caption->second->getInPoint();
        out->outPoint = caption->second->getOutPoint();
        return caption->second->effectInstance();
    }
    // An item inside a compound caption has its own instance but no range of its own, so it
    // reports the range of the caption that owns it.
    const CVxProjClipCompoundCaption* compound = nullptr;
    if (CVxAppFxInstance* item = VxCompoundCaptionItemOf(m_videoClip->m_compoundCaptionIds, itemId, &compound)) {
        out->caption = true;
        out->inPoint = compound->getInPoint();
        out->outPoint = compound->getOutPoint();
        return item;
    }
    const auto sticker = m_videoClip->m_stickerIds.find(itemId);
    if (sticker != m_videoClip->m_stickerIds.end()) {
        out->sticker = true;
        out->inPoint = sticker->second->getInPoint();
        out->outPoint = sticker->second->getOutPoint();
        return sticker->second->effectInstance();
    }
    return nullptr;
}

// For use after the mutex is released, which is why it returns a counted reference where
// findLocked gives a plain pointer. Null means that no effect, caption or sticker of the clip has
// the id.
CVxRefPtr<CVxAppFxInstance> CVxProjVideoClipCallback::findVideoFilter(std::int64_t itemId, SVxEffectQueryInfo* out)
{
    std::lock_guard<std::mutex> hold(m_videoClip->videoMutex());
    CVxAppFxInstance* found = findLocked(itemId, out);
    if (!found)
        return nullptr;
    // The reference is taken under the mutex, so the instance outlives a removal that follows.
    found->addRef();
    return CVxRefPtr<CVxAppFxInstance>(found);
}

bool CVxProjVideoClipCallback::applyVideoFilterSettings(std::int64_t itemId, IVxEffectSettings* settings)
{
    // One hold over the whole search: every list and map the GUI thread changes under the video
    // mutex is read under it too.
    std::lock_guard<std::mutex> hold(m_videoClip->videoMutex());
    SVxEffectQueryInfo unused;
    CVxAppFxInstance* found = findLocked(itemId, &unused);
    if (!found)
        return false;
    // Applied while the mutex is still held, since found carries no reference and a removal could
    // otherwise free it midway.
    found->applyToSettings(settings);
    return true;
}
