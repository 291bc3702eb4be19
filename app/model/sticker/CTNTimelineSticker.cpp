#include "CTNTimelineSticker.h"

#include "CVxAppFxInstance.h"
#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "TNAttachmentText.h"
#include "TNTransformControlPoints.h"

CTNTimelineSticker::CTNTimelineSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTimelineObj(inPoint, duration)
    , m_packageId(packageId)
{
}

CTNTimelineSticker::~CTNTimelineSticker() = default;

void CTNTimelineSticker::setVxsSticker(CVxProjTimelineAnimatedSticker* sticker)
{
    m_sticker = VxShareRef(sticker);
    bindFilter(sticker);
    if (!sticker)
        return;
    m_scale = sticker->getScale();
    m_rotation = sticker->getRotationZ();
    m_translation = getTranslation();
    m_horizontalFlip = sticker->isHorizontalFlip();
    CVxAppFxInstance* instance = sticker->effectInstance();
    m_customImage = instance ? instance->getStringParam("Ext Image1").toQString() : QString();
    m_volume = getVolume();
    bindInstance(instance);
}

void CTNTimelineSticker::getVxsSticker(CVxRefPtr<CVxProjTimelineAnimatedSticker>* out) const
{
    if (out && m_sticker)
        *out = m_sticker;
}

bool CTNTimelineSticker::applyStickerInAnimation(const QString& id)
{
    if (!m_sticker || !m_sticker->applyInAnimation(CVxString::fromQString(id)))
        return false;
    m_inAnimationId = id;
    return true;
}

bool CTNTimelineSticker::applyStickerOutAnimation(const QString& id)
{
    if (!m_sticker || !m_sticker->applyOutAnimation(CVxString::fromQString(id)))
        return false;
    m_outAnimationId = id;
    return true;
}

bool CTNTimelineSticker::applyStickerPeriodAnimation(const QString& id)
{
    if (!m_sticker || !m_sticker->applyPeriodAnimation(CVxString::fromQString(id)))
        return false;
    m_periodAnimationId = id;
    return true;
}

QString CTNTimelineSticker::getInAnimationId() const
{
    return m_sticker ? m_sticker->inAnimationId().toQString() : m_inAnimationId;
}

QString CTNTimelineSticker::getOutAnimationId() const
{
    return m_sticker ? m_sticker->outAnimationId().toQString() : m_outAnimationId;
}

QString CTNTimelineSticker::getPeriodAnimationId() const
{
    return m_sticker ? m_sticker->periodAnimationId().toQString() : m_periodAnimationId;
}

int CTNTimelineSticker::getAnimationPeriod() const
{
    return m_sticker ? m_sticker->getAnimationPeriod() : m_animationPeriod;
}

void CTNTimelineSticker::setAnimationPeriod(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setAnimationPeriod(milliseconds);
    m_animationPeriod = milliseconds;
}

int CTNTimelineSticker::getInAnimationDuration() const
{
    return m_sticker ? m_sticker->getInAnimationDuration() : m_inAnimationDuration;
}

void CTNTimelineSticker::setInAnimationDuration(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setInAnimationDuration(milliseconds);
    m_inAnimationDuration = milliseconds;
}

int CTNTimelineSticker::getOutAnimationDuration() const
{
    return m_sticker ? m_sticker->getOutAnimationDuration() : m_outAnimationDuration;
}

void CTNTimelineSticker::setOutAnimationDuration(int milliseconds)
{
    if (!m_sticker)
        return;
    m_sticker->setOutAnimationDuration(milliseconds);
    m_outAnimationDuration = milliseconds;
}

float CTNTimelineSticker::getScale() const
{
    return m_sticker ? m_sticker->getScale() : m_scale;
}

void CTNTimelineSticker::setScale(float scale)
{
    if (!m_sticker)
        return;
    m_sticker->setScale(scale);
    m_scale = scale;
}

float CTNTimelineSticker::getRotationZ() const
{
    return m_sticker ? m_sticker->getRotationZ() : m_rotation;
}

void CTNTimelineSticker::setRotationZ(float degrees)
{
    if (!m_sticker)
        return;
    m_sticker->setRotationZ(degrees);
    m_rotation = degrees;
}

CVxPointF CTNTimelineSticker::getTranslation() const
{
    if (!m_sticker)
        return m_translation;
    CVxPointF translation;
    m_sticker->getTranslation(&translation.x, &translation.y);
    return translation;
}

void CTNTimelineSticker::setTranslation(const CVxPointF& translation)
{
    if (!m_sticker)
        return;
    m_sticker->setTranslation(translation.x, translation.y);
    m_translation = getTranslation();
}

bool CTNTimelineSticker::isHorizontalFlip() const
{
    return m_sticker ? m_sticker->isHorizontalFlip() : m_horizontalFlip;
}

void CTNTimelineSticker::setHorizontalFlip(bool flip)
{
    if (!m_sticker)
        return;
    m_sticker->setHorizontalFlip(flip);
    m_horizontalFlip = flip;
}

void CTNTimelineSticker::setVerticalFlip(bool flip)
{
    if (!m_sticker)
        return;
    m_sticker->setVerticalFlip(flip);
}

void CTNTimelineSticker::setOpacity(float opacity)
{
    if (!m_sticker)
        return;
    m_sticker->setOpacity(opacity);
}

float CTNTimelineSticker::getVolume() const
{
    if (!m_sticker)
        return m_volume;
    float left = 0;
    float right = 0;
    m_sticker->getVolumeGain(&left, &right);
    return left;
}

void CTNTimelineSticker::setVolume(float volume)
{
    if (m_sticker)
        m_sticker->setVolumeGain(volume, volume);
    m_volume = volume;
}

bool CTNTimelineSticker::hasAudio() const
{
    return m_sticker && !m_sticker->stickerInfo().audioSourcePath.isEmpty();
}

void CTNTimelineSticker::setCurrentKeyFrameTime(std::int64_t time)
{
    if (m_sticker)
        m_sticker->setCurrentKeyFrameTime(time);
}

bool CTNTimelineSticker::getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const
{
    return name && m_sticker && readTransformControlPoints(*m_sticker, name, first, second);
}

bool CTNTimelineSticker::setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second)
{
    return name && m_sticker && writeTransformControlPoints(*m_sticker, name, first, second);
}

void CTNTimelineSticker::getBoundingVertices(QVector<CVxPointF>* points) const
{
    if (!m_sticker || !points)
        return;
    std::vector<CVxPointF> corners;
    m_sticker->getStickerBoundingVertices(corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
}

QString CTNTimelineSticker::getAttachment(const QString& key) const
{
    return attachmentText(m_sticker.get(), key);
}

void CTNTimelineSticker::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_sticker.get(), key, value);
}
