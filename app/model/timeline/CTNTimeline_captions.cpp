// The timeline's captions, compound captions and stickers.
#include "CTNTimeline.h"

#include "CTNClip.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "TNItemWrappers.h"

#include <algorithm>

namespace {

// The output is emptied first, so anything the caller had in it is gone. The pointers put in are
// borrowed: the shared pointers in the list keep ownership, and the order is that of the list, not
// of time.
template <typename Wrapper> void listAll(const QList<QSharedPointer<Wrapper>>& list, QList<Wrapper*>& out)
{
    out.clear();
    for (const QSharedPointer<Wrapper>& wrapper : list)
        out.append(wrapper.data());
}

// Appends without clearing, which lets getObjectsByZValue run it over three lists and gather one
// result. The wrapper type must derive from CTNTimelineObj for the append to compile.
template <typename Wrapper>
void appendWithZValue(const QList<QSharedPointer<Wrapper>>& list, int zValue, QList<CTNTimelineObj*>& out)
{
    for (const QSharedPointer<Wrapper>& wrapper : list)
        if (wrapper->getZValue() == zValue)
            out.append(wrapper.data());
}

// The start value is a floor as well as the answer for an empty list, so calls can be chained:
// with start 4 and z values 1 and 3 the result stays 4.
template <typename Wrapper> int maxZValueOf(const QList<QSharedPointer<Wrapper>>& list, int start)
{
    int zValue = start;
    for (const QSharedPointer<Wrapper>& wrapper : list)
        zValue = std::max(zValue, wrapper->getZValue());
    return zValue;
}

// Tests the timeline and logs the given message when there is none. The add methods and the
// queries that return SDK objects use it; the remove, first/next and wrapper queries test
// m_timeline themselves and stay silent.
bool timelineHeld(const CVxRefPtr<CVxProjTimeline>& timeline, const char* missing)
{
    if (!timeline)
        CVxMessageLogger().error("%s", missing);
    return bool(timeline);
}

} // namespace

// Text or style may be empty, but not both. The SDK caption is made first and the wrapper only
// once that worked, so a failed call leaves m_captions as it was.
CTNTimelineCaption* CTNTimeline::addCaption(
    const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic, const QString& captionStyleId)
{
    if (text.isEmpty() && captionStyleId.isEmpty())
        return nullptr;
    if (!timelineHeld(m_timeline, "addCaption::VxsTimeline is null"))
        return nullptr;
    CVxRefPtr<CVxProjTimelineCaption> sdkCaption;
    // Success takes both a true result and a filled pointer, because the wrapper is attached to
    // that object next.
    if (!m_timeline->addCaption(CVxString::fromQString(text), inPoint, duration, panoramic,
            CVxString::fromQString(captionStyleId), &sdkCaption)
        || !sdkCaption)
        return nullptr;
    // The wrapper gets the in point and duration that were asked for; they are not read back from
    // the SDK caption, as rebuildCaptionsAndStickers does.
    QSharedPointer<CTNTimelineCaption> caption(new CTNTimelineCaption(text, inPoint, duration));
    caption->setVxsCaption(sdkCaption.get());
    // Switched off for objects added through this class's add methods; rebuildCaptionsAndStickers
    // leaves the setting alone on the SDK objects it wraps.
    caption->setClipAffinityEnabled(false);
    // The list holds the owning pointer. The caller gets a bare one, which does not keep the
    // caption alive after a removal or a rebuild.
    m_captions.append(caption);
    return caption.data();
}

// Unlike addCaption it takes no style and does not turn empty text away, so an empty string
// reaches the SDK and the SDK decides.
CTNTimelineCaption* CTNTimeline::addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
{
    if (!timelineHeld(m_timeline, "addCaption::VxsTimeline is null"))
        return nullptr;
    CVxRefPtr<CVxProjTimelineCaption> sdkCaption;
    if (!m_timeline->addModularCaption(CVxString::fromQString(text), inPoint, duration, &sdkCaption) || !sdkCaption)
        return nullptr;
    QSharedPointer<CTNTimelineCaption> caption(new CTNTimelineCaption(text, inPoint, duration));
    caption->setVxsCaption(sdkCaption.get());
    caption->setClipAffinityEnabled(false);
    m_captions.append(caption);
    // Only modular captions take this step, and it comes after the SDK caption has been attached
    // to the wrapper.
    caption->convertLetterSpacing();
    return caption.data();
}

// An empty package id returns before the timeline is tested, so that case logs nothing.
CTNTimelineCompoundCaption* CTNTimeline::addCompoundCaption(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId)
{
    if (packageId.isEmpty() || !timelineHeld(m_timeline, "addCompoundCaption::VxsTimeline is null"))
        return nullptr;
    CVxRefPtr<CVxProjTimelineCompoundCaption> sdkCaption;
    if (!m_timeline->addCompoundCaption(inPoint, duration, CVxString::fromQString(packageId), &sdkCaption)
        || !sdkCaption)
        return nullptr;
    QSharedPointer<CTNTimelineCompoundCaption> caption(new CTNTimelineCompoundCaption(inPoint, duration, packageId));
    caption->setVxsCompoundCaption(sdkCaption.get());
    caption->setClipAffinityEnabled(false);
    m_compoundCaptions.append(caption);
    return caption.data();
}

// The panoramic and custom flags and the image path go to the SDK unchecked; the wrapper is built
// from the in point, duration and package id alone.
CTNTimelineSticker* CTNTimeline::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration,
    const QString& packageId, bool panoramic, bool custom, const QString& customImagePath)
{
    if (packageId.isEmpty() || !timelineHeld(m_timeline, "addAnimatedSticker::VxsTimeline is null"))
        return nullptr;
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sdkSticker;
    if (!m_timeline->addAnimatedSticker(inPoint, duration, CVxString::fromQString(packageId), panoramic, custom,
            CVxString::fromQString(customImagePath), &sdkSticker)
        || !sdkSticker)
        return nullptr;
    QSharedPointer<CTNTimelineSticker> sticker(new CTNTimelineSticker(inPoint, duration, packageId));
    sticker->setVxsSticker(sdkSticker.get());
    sticker->setClipAffinityEnabled(false);
    m_stickers.append(sticker);
    return sticker.data();
}

// Without a timeline nothing is removed, not even the wrapper. A wrapper that has no SDK caption
// is still taken out of the list.
CTNTimelineCaption* CTNTimeline::removeCaption(CTNTimelineCaption* caption)
{
    if (!m_timeline || !caption)
        return nullptr;
    // The SDK caption has to go first: it is reached through the wrapper, and erasing the wrapper
    // from the list may destroy it.
    if (CVxProjTimelineCaption* sdkCaption = sdkOf(*caption))
        m_timeline->removeCaption(sdkCaption);
    return eraseWrapper(m_captions, caption);
}

CTNTimelineCompoundCaption* CTNTimeline::removeCompoundCaption(CTNTimelineCompoundCaption* compoundCaption)
{
    if (!m_timeline || !compoundCaption)
        return nullptr;
    if (CVxProjTimelineCompoundCaption* sdkCaption = sdkOf(*compoundCaption))
        m_timeline->removeCompoundCaption(sdkCaption);
    return eraseWrapper(m_compoundCaptions, compoundCaption);
}

CTNTimelineSticker* CTNTimeline::removeAnimatedSticker(CTNTimelineSticker* sticker)
{
    if (!m_timeline || !sticker)
        return nullptr;
    if (CVxProjTimelineAnimatedSticker* sdkSticker = sdkOf(*sticker))
        m_timeline->removeAnimatedSticker(sdkSticker);
    return eraseWrapper(m_stickers, sticker);
}

// The SDK timeline decides which caption comes first; m_captions only serves to find the wrapper
// for it. With no wrappers the SDK is not asked at all.
CTNTimelineCaption* CTNTimeline::getFirstCaption() const
{
    return m_timeline && !m_captions.isEmpty() ? wrapperOfSdk(m_captions, m_timeline->getFirstCaption()) : nullptr;
}

// Continues a walk begun with getFirstCaption. The given caption is dereferenced to reach its SDK
// object, so a loop that removes captions must fetch the next one before removing the current one.
// A wrapper without an SDK caption ends the walk with null.
CTNTimelineCaption* CTNTimeline::getNextCaption(const CTNTimelineCaption* caption) const
{
    if (!m_timeline || !caption || m_captions.isEmpty())
        return nullptr;
    const CVxProjTimelineCaption* sdkCaption = sdkOf(*caption);
    return sdkCaption ? wrapperOfSdk(m_captions, m_timeline->getNextCaption(sdkCaption)) : nullptr;
}

CTNTimelineCompoundCaption* CTNTimeline::getFirstCompoundCaption() const
{
    return m_timeline && !m_compoundCaptions.isEmpty()
        ? wrapperOfSdk(m_compoundCaptions, m_timeline->getFirstCompoundCaption())
        : nullptr;
}

CTNTimelineCompoundCaption* CTNTimeline::getNextCompoundCaption(const CTNTimelineCompoundCaption* compoundCaption) const
{
    if (!m_timeline || !compoundCaption || m_compoundCaptions.isEmpty())
        return nullptr;
    const CVxProjTimelineCompoundCaption* sdkCaption = sdkOf(*compoundCaption);
    return sdkCaption ? wrapperOfSdk(m_compoundCaptions, m_timeline->getNextCompoundCaption(sdkCaption)) : nullptr;
}

CTNTimelineSticker* CTNTimeline::getFirstAnimatedSticker() const
{
    return m_timeline && !m_stickers.isEmpty() ? wrapperOfSdk(m_stickers, m_timeline->getFirstAnimatedSticker())
                                               : nullptr;
}

CTNTimelineSticker* CTNTimeline::getNextAnimatedSticker(const CTNTimelineSticker* sticker) const
{
    if (!m_timeline || !sticker || m_stickers.isEmpty())
        return nullptr;
    const CVxProjTimelineAnimatedSticker* sdkSticker = sdkOf(*sticker);
    return sdkSticker ? wrapperOfSdk(m_stickers, m_timeline->getNextAnimatedSticker(sdkSticker)) : nullptr;
}

// Hands out the SDK's own objects and always clears the output first, so a missing timeline gives
// an empty result. The overload that returns wrappers does not clear its list.
void CTNTimeline::getCaptionByPosition(std::int64_t position, std::vector<CVxProjTimelineCaption*>& sdkCaptions) const
{
    sdkCaptions.clear();
    if (timelineHeld(m_timeline, "getCaptionByPosition::VxsTimeline is null"))
        m_timeline->getCaptionByPosition(position, &sdkCaptions);
}

void CTNTimeline::getCompoundCaptionsByPosition(
    std::int64_t position, std::vector<CVxProjTimelineCompoundCaption*>& sdkCompoundCaptions) const
{
    sdkCompoundCaptions.clear();
    if (timelineHeld(m_timeline, "getCompoundCaptionsByPosition::VxsTimeline is null"))
        m_timeline->getCompoundCaptionsByPosition(position, &sdkCompoundCaptions);
}

// Asks the SDK which captions cover the position, then maps them to wrappers. The early return
// leaves the caller's list untouched, so old entries in it survive; pass an empty list to get only
// this position's captions.
void CTNTimeline::getCaptionByPosition(std::int64_t position, QList<CTNTimelineCaption*>& captions) const
{
    if (!m_timeline || m_captions.isEmpty())
        return;
    std::vector<CVxProjTimelineCaption*> covering;
    m_timeline->getCaptionByPosition(position, &covering);
    appendWrappersOf(m_captions, covering, captions);
}

void CTNTimeline::getCompoundCaptionsByPosition(
    std::int64_t position, QList<CTNTimelineCompoundCaption*>& compoundCaptions) const
{
    if (!m_timeline || m_compoundCaptions.isEmpty())
        return;
    std::vector<CVxProjTimelineCompoundCaption*> covering;
    m_timeline->getCompoundCaptionsByPosition(position, &covering);
    appendWrappersOf(m_compoundCaptions, covering, compoundCaptions);
}

void CTNTimeline::getAnimatedStickersByPosition(std::int64_t position, QList<CTNTimelineSticker*>& stickers) const
{
    if (!m_timeline || m_stickers.isEmpty())
        return;
    std::vector<CVxProjTimelineAnimatedSticker*> covering;
    m_timeline->getAnimatedStickersByPosition(position, &covering);
    appendWrappersOf(m_stickers, covering, stickers);
}

void CTNTimeline::getAllCaptions(QList<CTNTimelineCaption*>& captions) const
{
    listAll(m_captions, captions);
}

void CTNTimeline::getAllCompoundCaptions(QList<CTNTimelineCompoundCaption*>& compoundCaptions) const
{
    listAll(m_compoundCaptions, compoundCaptions);
}

void CTNTimeline::getAllAnimatedStickers(QList<CTNTimelineSticker*>& stickers) const
{
    listAll(m_stickers, stickers);
}

// Each inner result is the floor for the next list. With captions at 0 and 2, a compound caption
// at 5 and a sticker at 3 the steps give 2, 5 and 5. If all three lists are empty the result is
// -1.
int CTNTimeline::getMaxZValue() const
{
    return maxZValueOf(m_stickers, maxZValueOf(m_compoundCaptions, maxZValueOf(m_captions, -1)));
}

// Captions come first, then compound captions, then stickers, each group in list order. The
// pointers are borrowed from the lists.
QList<CTNTimelineObj*> CTNTimeline::getObjectsByZValue(int zValue) const
{
    QList<CTNTimelineObj*> objects;
    appendWithZValue(m_captions, zValue, objects);
    appendWithZValue(m_compoundCaptions, zValue, objects);
    appendWithZValue(m_stickers, zValue, objects);
    return objects;
}

// Resolves the z value and in point pairs kept by a video or audio clip to captions. Both numbers
// must match: the pair 2, 40000 does not find a caption at z value 2 that starts at 41000. Pairs
// with a negative in point or no match are dropped, so the result can be shorter than the clip's
// list.
QList<CTNTimelineCaption*> CTNTimeline::getBoundCaptions(const CTNClip* clip) const
{
    QList<CTNTimelineCaption*> bound;
    if (!clip || (clip->getClipKind() != CTNClip::kVideoClip && clip->getClipKind() != CTNClip::kAudioClip))
        return bound;
    for (const auto& [zValue, inPoint] : clip->getAutoCaptionList()) {
        if (inPoint < 0)
            continue;
        // The captures are written as copies because a C++17 lambda cannot capture structured
        // bindings by name. The first match in list order wins.
        const auto match = std::find_if(m_captions.begin(), m_captions.end(),
            [zValue = zValue, inPoint = inPoint](const QSharedPointer<CTNTimelineCaption>& caption) {
                return caption->getZValue() == zValue && caption->getInPoint() == inPoint;
            });
        if (match != m_captions.end())
            bound.append(match->data());
    }
    return bound;
}

// Replaces the wrappers with new ones made from what the SDK timeline holds. Pointers handed out
// earlier must not be used afterwards. The caller must make sure m_timeline is set, since it is
// used here without a test.
void CTNTimeline::rebuildCaptionsAndStickers()
{
    m_captions.clear();
    // The SDK gives in and out points while the wrapper takes a duration: in 1000 and out 4000
    // become 3000. The list ends up in the SDK's walking order, whereas the add methods append at
    // the end.
    for (CVxProjTimelineCaption* sdk = m_timeline->getFirstCaption(); sdk; sdk = m_timeline->getNextCaption(sdk)) {
        QSharedPointer<CTNTimelineCaption> caption(
            new CTNTimelineCaption(sdk->getText().toQString(), sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint()));
        caption->setVxsCaption(sdk);
        m_captions.append(caption);
    }
    m_compoundCaptions.clear();
    for (CVxProjTimelineCompoundCaption* sdk = m_timeline->getFirstCompoundCaption(); sdk;
         sdk = m_timeline->getNextCompoundCaption(sdk)) {
        QSharedPointer<CTNTimelineCompoundCaption> caption(new CTNTimelineCompoundCaption(
            sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk->packageId().toQString()));
        caption->setVxsCompoundCaption(sdk);
        m_compoundCaptions.append(caption);
    }
    m_stickers.clear();
    for (CVxProjTimelineAnimatedSticker* sdk = m_timeline->getFirstAnimatedSticker(); sdk;
         sdk = m_timeline->getNextAnimatedSticker(sdk)) {
        QSharedPointer<CTNTimelineSticker> sticker(new CTNTimelineSticker(
            sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk->getPackageId().toQString()));
        sticker->setVxsSticker(sdk);
        m_stickers.append(sticker);
    }
}
