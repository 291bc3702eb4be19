#include "CTNVideoClip.h"

#include "CTNEngineManager.h"
#include "CTNVideoClipFilter.h"
#include "CVxProjVideoClip.h"
#include "STNTransformParamNames.h"
#include "SVxAVFileInfo.h"
#include "TNAppSettings.h"

CTNVideoClip::CTNVideoClip(const QString& path, CTNTrack* track)
    : CTNClip(kVideoClip, path, track)
{
    setOriPath(path);
}

CTNVideoClip::~CTNVideoClip() = default;

// Only a video track holds this clip, so its SDK clip is a video clip.
CVxProjVideoClip* CTNVideoClip::videoClip() const
{
    return static_cast<CVxProjVideoClip*>(getVxsProjClip());
}

bool CTNVideoClip::isDisableAmbiguousCrop() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? clip->isPropertyVideoFxEnabled() : m_disableAmbiguousCrop;
}

void CTNVideoClip::setDisableAmbiguousCrop(bool disable)
{
    CVxProjVideoClip* clip = videoClip();
    if (!clip)
        return;
    // The engine places a clip through its property effect only while the effect is enabled:
    // without this, every transform, background and animation the panels set would stay unseen.
    clip->enablePropertyVideoFx(disable);
    clip->setDisableAmbiguousCrop(disable);
    m_disableAmbiguousCrop = disable;
    // The panels set the flag before each edit: a property effect that has it keeps it unwritten.
    if (disable && m_propertyFx && !m_propertyFx->getBoolVal(STNTransformParamNames::get().disableAmbiguousCrop))
        m_propertyFx->setBoolVal("Disable Ambiguous Crop", true);
}

bool CTNVideoClip::isFreezeFrameEnabled() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? clip->isFreezeFrameEnabled() : m_freezeFrameEnabled;
}

void CTNVideoClip::setFreezeFrameEnabled(bool enabled)
{
    setOnSdk(&CVxProjVideoClip::setFreezeFrameEnabled, enabled, m_freezeFrameEnabled);
}

void CTNVideoClip::setFreezeFrameTrimPos(std::int64_t position)
{
    setOnSdk(&CVxProjVideoClip::setFreezeFrameTrimPos, position, m_freezeFrameTrimPos);
}

int CTNVideoClip::getBlendingMode() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip ? clip->getBlendingMode() : m_blendingMode;
}

void CTNVideoClip::setBlendingMode(int mode)
{
    setOnSdk(&CVxProjVideoClip::setBlendingMode, mode, m_blendingMode);
}

void CTNVideoClip::setImageMotionAnimationEnabled(bool enabled)
{
    setOnSdk(&CVxProjVideoClip::setImageMotionAnimationEnabled, enabled, m_imageMotionEnabled);
}

void CTNVideoClip::setImageMotionMode(int mode)
{
    setOnSdk(&CVxProjVideoClip::setImageMotionMode, mode, m_imageMotionMode);
}

void CTNVideoClip::getImageMotionROI(Region* start, Region* end) const
{
    if (const CVxProjVideoClip* clip = videoClip()) {
        clip->getImageMotionROI(start, end);
        return;
    }
    if (start)
        *start = m_startRegion;
    if (end)
        *end = m_endRegion;
}

void CTNVideoClip::setImageMotionROI(const Region& start, const Region& end)
{
    if (CVxProjVideoClip* clip = videoClip())
        clip->setImageMotionROI(start, end);
    m_startRegion = start;
    m_endRegion = end;
}

void CTNVideoClip::setRawVideoFx(bool raw)
{
    if (CVxProjVideoClip* clip = videoClip())
        clip->setRenderGate(raw);
    m_rawVideoFx = raw;
}

void CTNVideoClip::setExtraRotation(int quarterTurns)
{
    if (CVxProjVideoClip* clip = videoClip())
        clip->setExtraRotation(quarterTurns);
    m_extraRotation = quarterTurns;
}

bool CTNVideoClip::isInTimeline() const
{
    const CVxProjVideoClip* clip = videoClip();
    return clip && clip->getTimeline();
}

QSize CTNVideoClip::getPictureSize() const
{
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(getFilePath(), &info) || info.videoStreamCount < 1)
        return QSize();
    const QSize size(info.videoStreamInfo.width, info.videoStreamInfo.height);
    return info.videoStreamInfo.displayRotation % 2 == 1 ? size.transposed() : size;
}

void CTNVideoClip::setCropInfo(const QPointF& translation, float scale)
{
    m_cropTranslation = translation;
    m_cropScale = scale;
}

void CTNVideoClip::loadFromVxsClip(CVxProjVideoClip* clip)
{
    if (!clip)
        return;
    CTNClip::loadFromVxsClip(clip);
    m_extraRotation = clip->getExtraRotation();
    m_imageMotionEnabled = clip->isImageMotionAnimationEnabled();
    m_imageMotionMode = clip->getImageMotionMode();
    clip->getImageMotionROI(&m_startRegion, &m_endRegion);
    m_blendingMode = clip->getBlendingMode();
    m_rawVideoFx = clip->isOriginalRender();
    m_disableAmbiguousCrop = clip->isPropertyVideoFxEnabled();
    m_freezeFrameEnabled = clip->isFreezeFrameEnabled();
    m_freezeFrameTrimPos = clip->getFreezeFrameTrimPos();
    clip->setSoftwareDecodingUsed(!isHardDecode());
}
