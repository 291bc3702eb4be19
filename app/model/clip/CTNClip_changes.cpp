// Changes of a clip: each goes to the SDK clip first, and the kept values follow what it took.
#include "CTNClip.h"

#include "CTNTrack.h"
#include "CVxProjClip.h"
#include "TNAttachmentText.h"

void CTNClip::keepTrimsOf(const CVxProjClip& clip, bool ripple)
{
    m_trimIn = clip.getTrimIn();
    m_trimOut = clip.getTrimOut();
    m_inPoint = clip.getInPoint();
    m_outPoint = clip.getOutPoint();
    if (ripple)
        m_track->updateCarriedObjects();
}

std::int64_t CTNClip::changeTrimInPoint(std::int64_t trimIn, bool ripple)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip)
        return -1;
    clip->changeTrimInPoint(trimIn, ripple);
    keepTrimsOf(*clip, ripple);
    return m_trimIn;
}

std::int64_t CTNClip::changeTrimOutPoint(std::int64_t trimOut, bool ripple)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip)
        return -1;
    clip->changeTrimOutPoint(trimOut, ripple);
    keepTrimsOf(*clip, ripple);
    return m_trimOut;
}

void CTNClip::keepOutPointOf(const CVxProjClip& clip, std::int64_t before)
{
    m_outPoint = clip.getOutPoint();
    // The clips after it moved only when its length changed. A draft being read sets the speed of
    // every clip, mostly to what it was; refreshing the whole track each time would walk it once
    // per clip.
    if (m_outPoint != before)
        m_track->updateCarriedObjects();
}

void CTNClip::changeSpeed(float speed, bool keepAudioPitch)
{
    if (!m_track)
        return;
    m_speed = speed;
    m_keepAudioPitch = keepAudioPitch;
    if (CVxProjClip* clip = getVxsProjClip()) {
        const std::int64_t outPoint = clip->getOutPoint();
        clip->changeSpeed(speed, keepAudioPitch);
        keepOutPointOf(*clip, outPoint);
    }
}

bool CTNClip::changeCurvesVariableSpeed(const QString& curve, bool keepAudioPitch)
{
    CVxProjClip* clip = getVxsProjClip();
    const std::int64_t outPoint = clip ? clip->getOutPoint() : 0;
    if (!clip || !clip->changeCurvesVariableSpeed(CVxString::fromQString(curve), keepAudioPitch))
        return false;
    m_curvesSpeedString = clip->getCurvesVariableSpeedString().toQString();
    m_keepAudioPitch = keepAudioPitch;
    keepOutPointOf(*clip, outPoint);
    return true;
}

void CTNClip::moveTrimPoint(std::int64_t offset)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip || !clip->moveTrimPoint(offset))
        return;
    m_trimIn = clip->getTrimIn();
    m_trimOut = clip->getTrimOut();
}

bool CTNClip::changeFilePath(const QString& path, bool isReverse, bool clearReverse)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip || !clip->changeFilePath(CVxString::fromQString(path)))
        return false;
    m_filePath = path;
    if (isReverse) {
        m_reversePath = path;
        return true;
    }
    m_oriPath = path;
    if (clearReverse)
        m_reversePath.clear();
    return true;
}

void CTNClip::setVolumeGain(float gain)
{
    CVxProjClip* clip = getVxsProjClip();
    if (!clip)
        return;
    clip->setVolumeGain(gain, gain);
    m_volumeGain = gain;
}

void CTNClip::setAudioFadeInDuration(std::int64_t duration)
{
    setOnSdk(&CVxProjClip::setAudioFadeInDuration, duration, m_fadeInDuration);
}

void CTNClip::setAudioFadeOutDuration(std::int64_t duration)
{
    setOnSdk(&CVxProjClip::setAudioFadeOutDuration, duration, m_fadeOutDuration);
}

void CTNClip::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(getVxsProjClip(), key, value);
}

void CTNClip::removeAttachment(const QString& key)
{
    if (CVxProjClip* clip = getVxsProjClip())
        clip->removeTemplateAttachment(CVxString::fromQString(key));
}
