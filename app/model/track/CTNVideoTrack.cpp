#include "CTNVideoTrack.h"

#include "CTNTrackCaption.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjVideoTrack.h"

namespace {

// A video track's wrapper holds a video track of the SDK.
CVxProjVideoTrack* sdkVideoTrackOf(const CTNVideoTrack& track)
{
    CVxRefPtr<CVxProjTrack> held;
    track.getVxsTrack(&held);
    return static_cast<CVxProjVideoTrack*>(held.get());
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

QList<CTNTrackCaption*> CTNVideoTrack::getCaptions() const
{
    QList<CTNTrackCaption*> captions;
    for (const QSharedPointer<CTNTrackCaption>& caption : m_captions)
        captions.append(caption.data());
    return captions;
}

void CTNVideoTrack::rebuildTrackCaptions()
{
    m_captions.clear();
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    for (CVxProjTrackCaption* sdk = track ? track->getFirstTrackCaption() : nullptr; sdk;
         sdk = track->getNextTrackCaption(sdk))
        appendCaption(sdk->getText().toQString(), sdk->getInPoint(), sdk->getOutPoint() - sdk->getInPoint(), sdk);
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
