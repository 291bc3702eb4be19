#include "CTNTrackCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTrackCaption.h"
#include "TNAttachmentText.h"

CTNTrackCaption::CTNTrackCaption(const QString& text, std::int64_t inPoint, std::int64_t duration)
    : CTNCaptionLook(text, false)
    , m_inPoint(inPoint)
    , m_duration(duration)
{
}

CTNTrackCaption::~CTNTrackCaption() = default;

void CTNTrackCaption::setVxsCaption(CVxProjTrackCaption* caption)
{
    m_caption = VxShareRef(caption);
    bindLook(caption);
    if (!caption)
        return;
    m_inPoint = caption->getInPoint();
    m_duration = caption->getOutPoint() - m_inPoint;
    m_zValue = int(caption->getZValue());
    m_clipAffinity = caption->isClipAffinityEnabled();
}

void CTNTrackCaption::getVxsCaption(CVxRefPtr<CVxProjTrackCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}

std::int64_t CTNTrackCaption::getInPoint() const
{
    return m_caption ? m_caption->getInPoint() : m_inPoint;
}

std::int64_t CTNTrackCaption::getDuration() const
{
    return m_caption ? m_caption->getOutPoint() - m_caption->getInPoint() : m_duration;
}

void CTNTrackCaption::movePosition(std::int64_t offset)
{
    if (!m_caption)
        return;
    m_caption->movePosition(offset);
    m_inPoint = m_caption->getInPoint();
}

void CTNTrackCaption::setZValue(float zValue)
{
    if (!m_caption)
        return;
    m_caption->setZValue(zValue);
    m_zValue = int(zValue);
}

float CTNTrackCaption::getZValue() const
{
    return m_caption ? m_caption->getZValue() : float(m_zValue);
}

void CTNTrackCaption::setClipAffinityEnabled(bool enabled)
{
    if (!m_caption)
        return;
    m_caption->setClipAffinityEnabled(enabled);
    m_clipAffinity = enabled;
}

void CTNTrackCaption::setAttachment(const QString& key, const QString& value)
{
    setAttachmentText(m_caption.get(), key, value);
}
