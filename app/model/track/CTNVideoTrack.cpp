#include "CTNVideoTrack.h"

#include "CTNEngineManager.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNTrackSticker.h"
#include "CTNVideoClip.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoTrack.h"
#include "TNItemWrappers.h"

#include <vector>

namespace {

// A video track's wrapper holds a video track of the SDK.
CVxProjVideoTrack* sdkVideoTrackOf(const CTNVideoTrack& track)
{
    CVxRefPtr<CVxProjTrack> held;
    track.getVxsTrack(&held);
    return static_cast<CVxProjVideoTrack*>(held.get());
}

// Only a wrapper of the list answers: one of another track has no next.
template <typename Wrapper, typename Sdk>
Wrapper* nextOnTrack(const CVxProjVideoTrack* track, const QList<QSharedPointer<Wrapper>>& list, const Wrapper* wrapper,
    Sdk* (CVxProjVideoTrack::*next)(const Sdk*) const)
{
    const Sdk* sdk = wrapper ? sdkOf(*wrapper) : nullptr;
    return track && sdk && wrapperOfSdk(list, sdk) == wrapper ? wrapperOfSdk(list, (track->*next)(sdk)) : nullptr;
}

template <typename Wrapper, typename Sdk>
void appendOverTime(const CVxProjVideoTrack* track, const QList<QSharedPointer<Wrapper>>& list, std::int64_t time,
    void (CVxProjVideoTrack::*over)(std::int64_t, std::vector<Sdk*>*) const, QList<Wrapper*>& out)
{
    if (!track)
        return;
    std::vector<Sdk*> objects;
    (track->*over)(time, &objects);
    appendWrappersOf(list, objects, out);
}

// Only a wrapper of the list takes its SDK object off the SDK track.
template <typename Wrapper, typename Sdk>
Wrapper* removeFromTrack(CVxProjVideoTrack* track, QList<QSharedPointer<Wrapper>>& list, Wrapper* wrapper,
    Sdk* (CVxProjVideoTrack::*remove)(Sdk*))
{
    Sdk* sdk = wrapper ? sdkOf(*wrapper) : nullptr;
    if (!track || !sdk || wrapperOfSdk(list, sdk) != wrapper)
        return nullptr;
    (track->*remove)(sdk);
    return eraseWrapper(list, wrapper);
}

} // namespace

CTNVideoTrack::CTNVideoTrack()
    : CTNTrack(kVideoTrack)
{
}

CTNVideoTrack::~CTNVideoTrack() = default;

CTNTrackCaption* CTNVideoTrack::addCaption(
    const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic, const QString& captionStyleId)
{
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    CVxRefPtr<CVxProjTrackCaption> sdkCaption;
    if ((text.isEmpty() && captionStyleId.isEmpty()) || !track
        || !track->addCaption(CVxString::fromQString(text), inPoint, duration, panoramic,
            CVxString::fromQString(captionStyleId), &sdkCaption))
        return nullptr;
    return appendCaption(text, inPoint, duration, sdkCaption.get());
}

CTNTrackCaption* CTNVideoTrack::addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
{
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    CVxRefPtr<CVxProjTrackCaption> sdkCaption;
    if (!track || !track->addModularCaption(CVxString::fromQString(text), inPoint, duration, &sdkCaption))
        return nullptr;
    return appendCaption(text, inPoint, duration, sdkCaption.get());
}

CTNTrackCompoundCaption* CTNVideoTrack::addCompoundCaption(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId)
{
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    CVxRefPtr<CVxProjTrackCompoundCaption> sdkCaption;
    if (!track || !track->addCompoundCaption(inPoint, duration, CVxString::fromQString(packageId), &sdkCaption))
        return nullptr;
    return appendCompoundCaption(inPoint, duration, packageId, sdkCaption.get());
}

CTNTrackSticker* CTNVideoTrack::addAnimatedSticker(std::int64_t inPoint, std::int64_t duration,
    const QString& packageId, bool custom, const QString& customImagePath, bool panoramic)
{
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    CVxRefPtr<CVxProjTrackAnimatedSticker> sdkSticker;
    if (!track
        || !track->addAnimatedSticker(inPoint, duration, CVxString::fromQString(packageId), panoramic, custom,
            CVxString::fromQString(customImagePath), &sdkSticker))
        return nullptr;
    return appendSticker(inPoint, duration, packageId, sdkSticker.get());
}

QList<CTNTrackCaption*> CTNVideoTrack::getCaptions() const
{
    QList<CTNTrackCaption*> captions;
    for (const QSharedPointer<CTNTrackCaption>& caption : m_captions)
        captions.append(caption.data());
    return captions;
}

CTNTrackCompoundCaption* CTNVideoTrack::getFirstCompoundCaption() const
{
    const CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    return track ? wrapperOfSdk(m_compoundCaptions, track->getFirstTrackCompoundCaption()) : nullptr;
}

CTNTrackCompoundCaption* CTNVideoTrack::getNextCompoundCaption(const CTNTrackCompoundCaption* caption) const
{
    return nextOnTrack(
        sdkVideoTrackOf(*this), m_compoundCaptions, caption, &CVxProjVideoTrack::getNextTrackCompoundCaption);
}

CTNTrackSticker* CTNVideoTrack::getFirstSticker() const
{
    const CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    return track ? wrapperOfSdk(m_stickers, track->getFirstTrackAnimatedSticker()) : nullptr;
}

CTNTrackSticker* CTNVideoTrack::getNextSticker(const CTNTrackSticker* sticker) const
{
    return nextOnTrack(sdkVideoTrackOf(*this), m_stickers, sticker, &CVxProjVideoTrack::getNextTrackAnimatedSticker);
}

void CTNVideoTrack::getCaptionsByPosition(std::int64_t time, QList<CTNTrackCaption*>& out) const
{
    for (const QSharedPointer<CTNTrackCaption>& caption : m_captions)
        if (caption->getInPoint() <= time && time < caption->getInPoint() + caption->getDuration())
            out.append(caption.data());
}

void CTNVideoTrack::getCompoundCaptionsByPosition(std::int64_t time, QList<CTNTrackCompoundCaption*>& out) const
{
    appendOverTime(sdkVideoTrackOf(*this), m_compoundCaptions, time,
        &CVxProjVideoTrack::getCompoundCaptionsByTimelinePosition, out);
}

void CTNVideoTrack::getAnimatedStickersByPosition(std::int64_t time, QList<CTNTrackSticker*>& out) const
{
    appendOverTime(
        sdkVideoTrackOf(*this), m_stickers, time, &CVxProjVideoTrack::getAnimatedStickersByTimelinePosition, out);
}

CTNTrackCaption* CTNVideoTrack::removeCaption(CTNTrackCaption* caption)
{
    return removeFromTrack(sdkVideoTrackOf(*this), m_captions, caption, &CVxProjVideoTrack::removeTrackCaption);
}

CTNTrackCompoundCaption* CTNVideoTrack::removeCompoundCaption(CTNTrackCompoundCaption* caption)
{
    return removeFromTrack(
        sdkVideoTrackOf(*this), m_compoundCaptions, caption, &CVxProjVideoTrack::removeTrackCompoundCaption);
}

CTNTrackSticker* CTNVideoTrack::removeAnimatedSticker(CTNTrackSticker* sticker)
{
    return removeFromTrack(sdkVideoTrackOf(*this), m_stickers, sticker, &CVxProjVideoTrack::removeTrackAnimatedSticker);
}

void CTNVideoTrack::rebuildVideoTrack(std::int64_t contentEnd, bool forProject)
{
    rebuildTrack(forProject);
    m_captions.clear();
    m_compoundCaptions.clear();
    m_stickers.clear();
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    if (!track)
        return;
    const QString transparent = CTNEngineManager::getDefaultTransparentImagePath();
    const std::int64_t placeholderLength = contentEnd >= 1 ? contentEnd : CTNEngineManager::kLongClipTrimOut;
    const auto placeOver = [&](const CVxProjTrackFilter& object, int carriedKind) {
        if (!forProject) {
            if (getClipCount() == 0)
                appendClip(transparent, 0, placeholderLength);
            return;
        }
        auto* carrier = qobject_cast<CTNVideoClip*>(addClip(transparent, object.getInPoint(), object.getInPoint(),
            object.getOutPoint(), QString(), QString(), QString(), QString()));
        if (carrier)
            carrier->setClipType(carriedKind);
    };
    for (CVxProjTrackCaption* sdk = track->getFirstTrackCaption(); sdk; sdk = track->getNextTrackCaption(sdk)) {
        appendCaption(sdk->getText().toQString(), sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk);
        placeOver(*sdk, kCarriedCaption);
    }
    for (CVxProjTrackCompoundCaption* sdk = track->getFirstTrackCompoundCaption(); sdk;
         sdk = track->getNextTrackCompoundCaption(sdk)) {
        appendCompoundCaption(
            sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk->packageId().toQString(), sdk);
        placeOver(*sdk, kCarriedCompoundCaption);
    }
    for (CVxProjTrackAnimatedSticker* sdk = track->getFirstTrackAnimatedSticker(); sdk;
         sdk = track->getNextTrackAnimatedSticker(sdk)) {
        appendSticker(sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk->getPackageId().toQString(), sdk);
        placeOver(*sdk, kCarriedSticker);
    }
}

CTNTrackCaption* CTNVideoTrack::appendCaption(
    const QString& text, std::int64_t inPoint, std::int64_t duration, CVxProjTrackCaption* sdkCaption)
{
    if (!sdkCaption)
        return nullptr;
    QSharedPointer<CTNTrackCaption> caption(new CTNTrackCaption(text, inPoint, duration));
    caption->setVxsCaption(sdkCaption);
    caption->setClipAffinityEnabled(false);
    m_captions.append(caption);
    return caption.data();
}

CTNTrackCompoundCaption* CTNVideoTrack::appendCompoundCaption(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId, CVxProjTrackCompoundCaption* sdkCaption)
{
    if (!sdkCaption)
        return nullptr;
    QSharedPointer<CTNTrackCompoundCaption> caption(new CTNTrackCompoundCaption(inPoint, duration, packageId));
    caption->setVxsCompoundCaption(sdkCaption);
    caption->setClipAffinityEnabled(false);
    m_compoundCaptions.append(caption);
    return caption.data();
}

CTNTrackSticker* CTNVideoTrack::appendSticker(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId, CVxProjTrackAnimatedSticker* sdkSticker)
{
    if (!sdkSticker)
        return nullptr;
    QSharedPointer<CTNTrackSticker> sticker(new CTNTrackSticker(inPoint, duration, packageId));
    sticker->setVxsSticker(sdkSticker);
    sticker->setClipAffinityEnabled(false);
    m_stickers.append(sticker);
    return sticker.data();
}
