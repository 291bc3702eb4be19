#include "CTNVideoTrack.h"

#include "CTNEngineManager.h"
#include "CTNTrackCaption.h"
#include "CTNVideoClip.h"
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

void CTNVideoTrack::removeCaption(CTNTrackCaption* caption)
{
    for (int index = 0; index < m_captions.size(); ++index) {
        if (m_captions[index].data() != caption)
            continue;
        CVxRefPtr<CVxProjTrackCaption> sdkCaption;
        caption->getVxsCaption(&sdkCaption);
        CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
        if (track && sdkCaption)
            track->removeTrackCaption(sdkCaption.get());
        m_captions.removeAt(index);
        return;
    }
}

void CTNVideoTrack::rebuildVideoTrack(std::int64_t contentEnd, bool forProject)
{
    rebuildTrack(forProject);
    m_captions.clear();
    CVxProjVideoTrack* track = sdkVideoTrackOf(*this);
    if (!track)
        return;
    const QString transparent = CTNEngineManager::getDefaultTransparentImagePath();
    const std::int64_t placeholderLength = contentEnd >= 1 ? contentEnd : CTNEngineManager::kLongClipTrimOut;
    for (CVxProjTrackCaption* sdk = track->getFirstTrackCaption(); sdk; sdk = track->getNextTrackCaption(sdk)) {
        if (!forProject && getClipCount() == 0)
            appendClip(transparent, 0, placeholderLength);
        const std::int64_t inPoint = sdk->getInPoint();
        const std::int64_t outPoint = sdk->getOutPoint();
        appendCaption(sdk->getText().toQString(), inPoint, outPoint - inPoint, sdk);
        if (!forProject)
            continue;
        auto* carrier = qobject_cast<CTNVideoClip*>(
            addClip(transparent, inPoint, inPoint, outPoint, QString(), QString(), QString(), QString()));
        if (carrier)
            carrier->setClipType(kCarriedCaption);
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
