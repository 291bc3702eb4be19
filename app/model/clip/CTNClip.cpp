#include "CTNClip.h"

#include "CTNTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTrack.h"

CTNClip::CTNClip(int clipKind, const QString& path, CTNTrack* track)
    : m_clipKind(clipKind)
    , m_track(track)
    , m_filePath(path)
{
}

CTNClip::~CTNClip() = default;

CVxProjClip* CTNClip::getVxsProjClip() const
{
    if (!m_track)
        return nullptr;
    const int index = m_track->indexOfClip(this);
    CVxRefPtr<CVxProjTrack> track;
    m_track->getVxsTrack(&track);
    if (index < 0 || !track)
        return nullptr;
    return track->getClipByIndex(std::uint32_t(index));
}

std::int64_t CTNClip::getInPoint() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getInPoint() : m_inPoint;
}

std::int64_t CTNClip::getOutPoint() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getOutPoint() : m_outPoint;
}

std::int64_t CTNClip::getTrimIn() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getTrimIn() : m_trimIn;
}

std::int64_t CTNClip::getTrimOut() const
{
    const CVxProjClip* clip = getVxsProjClip();
    return clip ? clip->getTrimOut() : m_trimOut;
}

void CTNClip::loadFromVxsClip(const CVxProjClip* clip)
{
    if (!clip)
        return;
    m_trimIn = clip->getTrimIn();
    m_trimOut = clip->getTrimOut();
    m_inPoint = clip->getInPoint();
    m_outPoint = clip->getOutPoint();
}
