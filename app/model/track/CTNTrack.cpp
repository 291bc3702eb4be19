#include "CTNTrack.h"

#include "CTNAudioClip.h"
#include "CTNVideoClip.h"
#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"

namespace {

constexpr char kMissingTrack[] = "VxsTrack is null";

} // namespace

CTNTrack::CTNTrack(std::uint32_t trackType)
    : m_trackType(trackType)
{
}

// The clips go before the SDK track they belong to.
CTNTrack::~CTNTrack()
{
    m_clips.clear();
}

void CTNTrack::attachVxsTrack(const CVxRefPtr<CVxProjTrack>& track)
{
    m_track = track;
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

int CTNTrack::getClipCount() const
{
    return m_track ? int(m_track->getClipCount()) : m_clips.size();
}

CTNClip* CTNTrack::getClipByIndex(int index) const
{
    return index >= 0 && index < m_clips.size() ? m_clips[index].data() : nullptr;
}

int CTNTrack::indexOfClip(const CTNClip* clip) const
{
    for (int index = 0; index < m_clips.size(); ++index) {
        if (m_clips[index].data() == clip)
            return index;
    }
    return -1;
}

CTNClip* CTNTrack::appendClip(const QString& path)
{
    if (!m_track) {
        CVxMessageLogger().error(kMissingTrack);
        return nullptr;
    }
    CVxRefPtr<CVxProjClip> clip;
    const int appended = m_track->appendClip(CVxString::fromQString(path), &clip);
    return wrapAppendedClip(path, appended, clip);
}

CTNClip* CTNTrack::appendClip(const QString& path, std::int64_t trimIn, std::int64_t trimOut)
{
    if (!m_track) {
        CVxMessageLogger().error(kMissingTrack);
        return nullptr;
    }
    CVxRefPtr<CVxProjClip> clip;
    const int appended = m_track->appendClipTrimmed(CVxString::fromQString(path), trimIn, trimOut, &clip);
    return wrapAppendedClip(path, appended, clip);
}

CTNClip* CTNTrack::wrapAppendedClip(const QString& path, int appended, const CVxRefPtr<CVxProjClip>& clip)
{
    if (appended < 0 || !clip)
        return nullptr;
    QSharedPointer<CTNClip> wrapper(m_trackType == kVideoTrack ? static_cast<CTNClip*>(new CTNVideoClip(path, this))
                                                               : new CTNAudioClip(path, this));
    m_clips.append(wrapper);
    wrapper->loadFromVxsClip(clip.get());
    return wrapper.data();
}
