#include "CTNTimelineCompoundCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "TNAttachmentText.h"

CTNTimelineCompoundCaption::CTNTimelineCompoundCaption(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTimelineObj(inPoint, duration)
    , CTNCompoundCaptionLook(packageId)
{
}

CTNTimelineCompoundCaption::~CTNTimelineCompoundCaption() = default;

void CTNTimelineCompoundCaption::setVxsCompoundCaption(CVxProjTimelineCompoundCaption* caption)
{
    m_caption = VxShareRef(caption);
    bindLook(caption);
    bindFilter(caption);
    if (caption)
        bindInstance(caption->effectInstance());
}

void CTNTimelineCompoundCaption::getVxsCompoundCaption(CVxRefPtr<CVxProjTimelineCompoundCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}

void CTNTimelineCompoundCaption::rotateCaption(float degrees, const CVxPointF& pivot)
{
    if (!m_caption)
        return;
    m_caption->rotateCaption(degrees, pivot);
    keepTransform();
}

void CTNTimelineCompoundCaption::scaleCaption(float factor, const CVxPointF& pivot)
{
    if (!m_caption)
        return;
    m_caption->scaleCaption(factor, pivot);
    keepTransform();
}

void CTNTimelineCompoundCaption::translateCaption(const CVxPointF& offset)
{
    if (!m_caption)
        return;
    m_caption->translateCaption(offset.x, offset.y);
    keepTransform();
}

bool CTNTimelineCompoundCaption::removeKeyframeAtTime(const char* name, std::int64_t time)
{
    return name && m_caption && m_caption->removeParamKeyframeAtTime(CVxByteArray(name), time);
}

QString CTNTimelineCompoundCaption::getAttachment(const QString& key) const
{
    return key.isEmpty() ? QString() : attachmentText(m_caption.get(), key);
}

void CTNTimelineCompoundCaption::setAttachment(const QString& key, const QString& value)
{
    if (!key.isEmpty() && !value.isEmpty())
        setAttachmentText(m_caption.get(), key, value);
}
