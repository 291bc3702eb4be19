#include "CTNClip.h"

#include "CTNAudioClipFilter.h"
#include "CTNTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"
#include "TNAttachmentText.h"

CTNClip::CTNClip(int clipKind, const QString& path, CTNTrack* track)
    : m_clipKind(clipKind)
    , m_track(track)
    , m_filePath(path)
{
}

CTNClip::~CTNClip() = default;

CTNTrack* CTNClip::getTrack() const
{
    return m_track.data();
}

CVxProjClip* CTNClip::getVxsProjClip() const
{
    const CTNTrack* owner = m_track.data();
    if (!owner)
        return nullptr;
    // The reader's setters and the save look the clip up many times in a row; looking at the last
    // index first keeps that from walking the track each time.
    const int index = owner->indexOfClip(this, m_lastIndex);
    m_lastIndex = index;
    const CVxProjTrack* track = owner->vxsTrack();
    if (index < 0 || !track)
        return nullptr;
    return track->getClipByIndex(std::uint32_t(index));
}

void CTNClip::getVxsProjClipRef(CVxRefPtr<CVxProjClip>* out) const
{
    CVxProjClip* clip = getVxsProjClip();
    if (out && clip) {
        clip->addRef();
        out->reset(clip);
    }
}

void CTNClip::takePathsOf(const CTNClip& source)
{
    m_oriPath = source.m_oriPath;
    m_reversePath = source.m_reversePath;
    m_publicPath = source.m_publicPath;
    m_displayName = source.m_displayName;
}

template <typename T, typename Value> T CTNClip::sdkValueOr(Value (CVxProjClip::*get)() const, T kept) const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? T((clip->*get)()) : kept;
}

std::int64_t CTNClip::getInPoint() const
{
    return sdkValueOr(&CVxProjClip::getInPoint, m_inPoint);
}

std::int64_t CTNClip::getOutPoint() const
{
    return sdkValueOr(&CVxProjClip::getOutPoint, m_outPoint);
}

std::int64_t CTNClip::getTrimIn() const
{
    return sdkValueOr(&CVxProjClip::getTrimIn, m_trimIn);
}

std::int64_t CTNClip::getTrimOut() const
{
    return sdkValueOr(&CVxProjClip::getTrimOut, m_trimOut);
}

float CTNClip::getSpeed() const
{
    return sdkValueOr(&CVxProjClip::getSpeed, m_speed);
}

QString CTNClip::getCurvesVariableSpeedString() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getCurvesVariableSpeedString().toQString() : m_curvesSpeedString;
}

bool CTNClip::isCurvesVariableSpeed() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip && clip->isCurvesVariableSpeed();
}

bool CTNClip::isKeepAudioPitch() const
{
    return sdkValueOr(&CVxProjClip::getKeepAudioPitch, m_keepAudioPitch);
}

float CTNClip::getVolumeGain() const
{
    const CVxProjClip* clip = getVxsProjClip();
    if (!clip)
        return m_volumeGain;
    float left = 0.0f;
    float right = 0.0f;
    clip->getVolumeGain(&left, &right);
    return left;
}

std::int64_t CTNClip::getAudioFadeInDuration() const
{
    return sdkValueOr(&CVxProjClip::getAudioFadeInDuration, m_fadeInDuration);
}

std::int64_t CTNClip::getAudioFadeOutDuration() const
{
    return sdkValueOr(&CVxProjClip::getAudioFadeOutDuration, m_fadeOutDuration);
}

int CTNClip::getIndex() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? int(clip->getIndex()) : 0;
}

int CTNClip::getTrackIndex() const
{
    return m_track ? m_track->getTrackIndex() : 0;
}

std::int64_t CTNClip::getClipPosByTimelinePos(std::int64_t position) const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getClipPosByTimelinePos(position) : position;
}

std::int64_t CTNClip::getTimelinePosByClipPos(std::int64_t position) const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getTimelinePosByClipPos(position) : position;
}

QString CTNClip::getAttachment(const QString& key) const
{
    return attachmentText(getVxsProjClip(), key);
}

void CTNClip::refreshFromVxs()
{
    const CVxProjClip* clip = getVxsProjClip();
    if (clip)
        keepTrimsOf(*clip, false);
}

void CTNClip::loadFromVxsClip(const CVxProjClip* clip)
{
    if (!clip)
        return;
    keepTrimsOf(*clip, false);
    float right = 0.0f;
    clip->getVolumeGain(&m_volumeGain, &right);
    m_speed = float(clip->getSpeed());
    m_curvesSpeedString = clip->getCurvesVariableSpeedString().toQString();
    m_keepAudioPitch = clip->getKeepAudioPitch();
    m_fadeInDuration = clip->getAudioFadeInDuration();
    m_fadeOutDuration = clip->getAudioFadeOutDuration();
}
