#include "CTNTrack.h"

#include "CTNClip.h"
#include "CTNTransition.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"
#include "TNAttachmentText.h"

CTNTrack::CTNTrack(std::uint32_t trackType)
    : m_trackType(trackType)
{
}

// The wrappers go before the SDK track they belong to.
CTNTrack::~CTNTrack()
{
    m_transitions.clear();
    m_clips.clear();
}

void CTNTrack::attachVxsTrack(const CVxRefPtr<CVxProjTrack>& track)
{
    m_track = track;
    if (!m_track)
        return;
    float right = 0.0f;
    m_track->getVolumeGain(&m_volume, &right);
}

void CTNTrack::getVxsTrack(CVxRefPtr<CVxProjTrack>* out) const
{
    if (out && m_track)
        *out = m_track;
}

int CTNTrack::getTrackIndex() const
{
    return m_track ? int(m_track->trackIndex()) : 0;
}

std::int64_t CTNTrack::getDuration() const
{
    return m_track ? m_track->getDuration() : 0;
}

float CTNTrack::getVolume() const
{
    if (!m_track)
        return m_volume;
    float left = 0.0f;
    float right = 0.0f;
    m_track->getVolumeGain(&left, &right);
    return left;
}

void CTNTrack::setVolume(float volume)
{
    if (m_track)
        m_track->setVolumeGain(volume, volume);
    m_volume = volume;
}

void CTNTrack::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_track.get(), key, value);
}

int CTNTrack::getClipCount() const
{
    return m_track ? int(m_track->getClipCount()) : m_clips.size();
}

CTNClip* CTNTrack::getClipByIndex(int index) const
{
    return index >= 0 && index < m_clips.size() ? m_clips[index].data() : nullptr;
}

CTNClip* CTNTrack::getClipByPosition(std::int64_t time) const
{
    for (const QSharedPointer<CTNClip>& clip : m_clips) {
        if (clip->getInPoint() <= time && time < clip->getOutPoint())
            return clip.data();
    }
    return nullptr;
}

CTNClip* CTNTrack::getClipEndingNearest(std::int64_t time) const
{
    CTNClip* clip = getClipByPosition(time);
    if (!clip)
        return nullptr;
    const int index = indexOfClip(clip);
    if (index == 0 || clip->getOutPoint() - time < time - clip->getInPoint())
        return clip;
    return m_clips[index - 1].data();
}

int CTNTrack::indexOfClip(const CTNClip* clip, int expected) const
{
    if (expected >= 0 && expected < m_clips.size() && m_clips[expected].data() == clip)
        return expected;
    for (int index = 0; index < m_clips.size(); ++index) {
        if (m_clips[index].data() == clip)
            return index;
    }
    return -1;
}

void CTNTrack::getClips(QList<CTNClip*>& clips) const
{
    for (const QSharedPointer<CTNClip>& clip : m_clips)
        clips.append(clip.data());
}

void CTNTrack::getClips(QVector<QSharedPointer<CTNClip>>& clips) const
{
    clips.clear();
    for (const QSharedPointer<CTNClip>& clip : m_clips)
        clips.append(clip);
}

void CTNTrack::updateCarriedObjects()
{
    for (const QSharedPointer<CTNClip>& clip : m_clips)
        clip->refreshFromVxs();
}
