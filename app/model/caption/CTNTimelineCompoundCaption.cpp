#include "CTNTimelineCompoundCaption.h"

#include "CVxFxArbitraryData.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "TNAttachmentText.h"

namespace {

QVector<CVxPointF> toVector(const std::vector<CVxPointF>& points)
{
    return QVector<CVxPointF>(points.begin(), points.end());
}

} // namespace

CTNTimelineCompoundCaption::CTNTimelineCompoundCaption(
    std::int64_t inPoint, std::int64_t duration, const QString& packageId)
    : CTNTimelineObj(inPoint, duration)
    , m_createdPackageId(packageId)
{
}

CTNTimelineCompoundCaption::~CTNTimelineCompoundCaption() = default;

void CTNTimelineCompoundCaption::setVxsCompoundCaption(CVxProjTimelineCompoundCaption* caption)
{
    m_caption = VxShareRef(caption);
    if (!caption) {
        bindFilter(nullptr);
        return;
    }
    for (int index = 0; index < caption->getCaptionCount(); ++index) {
        if (m_items.contains(index))
            continue;
        m_items.insert(index,
            Item { caption->getItemText(index).toQString(), caption->getItemFontFamily(index).toQString(),
                caption->getItemTextColor(index) });
    }
    bindFilter(caption);
    m_anchor = getAnchorPoint();
    m_scaleX = caption->getScaleX();
    m_scaleY = caption->getScaleY();
    m_rotation = caption->getRotationZ();
    m_translation = getCaptionTranslation();
    m_packageId = caption->packageId().toQString();
    m_opacity = caption->getOpacity();
    bindInstance(caption->effectInstance());
}

void CTNTimelineCompoundCaption::getVxsCompoundCaption(CVxRefPtr<CVxProjTimelineCompoundCaption>* out) const
{
    if (out && m_caption)
        *out = m_caption;
}

QString CTNTimelineCompoundCaption::getPackageId() const
{
    return m_caption ? m_caption->packageId().toQString() : m_packageId;
}

int CTNTimelineCompoundCaption::getItemCount() const
{
    return m_caption ? m_caption->getCaptionCount() : m_items.size();
}

QString CTNTimelineCompoundCaption::getItemText(int index) const
{
    return m_caption ? m_caption->getItemText(index).toQString() : m_items.value(index).text;
}

QString CTNTimelineCompoundCaption::getItemFontFamily(int index) const
{
    return m_caption ? m_caption->getItemFontFamily(index).toQString() : m_items.value(index).fontFamily;
}

SVxColor CTNTimelineCompoundCaption::getItemTextColor(int index) const
{
    return m_caption ? m_caption->getItemTextColor(index) : m_items.value(index).textColor;
}

bool CTNTimelineCompoundCaption::setItemText(int index, const QString& text)
{
    if (!m_caption || !m_caption->setItemText(index, CVxString::fromQString(text)))
        return false;
    if (m_items.contains(index))
        m_items[index].text = text;
    return true;
}

bool CTNTimelineCompoundCaption::setItemFontFamily(int index, const QString& family)
{
    if (!m_caption || !m_caption->setItemFontFamily(index, CVxString::fromQString(family)))
        return false;
    if (m_items.contains(index))
        m_items[index].fontFamily = family;
    return true;
}

bool CTNTimelineCompoundCaption::setItemTextColor(int index, const SVxColor& color)
{
    if (!m_caption || !m_caption->setItemTextColor(index, color))
        return false;
    if (m_items.contains(index))
        m_items[index].textColor = color;
    return true;
}

CVxPointF CTNTimelineCompoundCaption::getAnchorPoint() const
{
    if (!m_caption)
        return m_anchor;
    CVxPointF anchor;
    m_caption->getAnchorPoint(&anchor.x, &anchor.y);
    return anchor;
}

void CTNTimelineCompoundCaption::setAnchorPoint(const CVxPointF& anchor)
{
    if (!m_caption)
        return;
    m_caption->setAnchorPoint(anchor.x, anchor.y);
    m_anchor = anchor;
}

float CTNTimelineCompoundCaption::getScaleX() const
{
    return m_caption ? m_caption->getScaleX() : m_scaleX;
}

void CTNTimelineCompoundCaption::setScaleX(float scale)
{
    if (!m_caption)
        return;
    m_caption->setScaleX(scale);
    m_scaleX = scale;
}

float CTNTimelineCompoundCaption::getScaleY() const
{
    return m_caption ? m_caption->getScaleY() : m_scaleY;
}

void CTNTimelineCompoundCaption::setScaleY(float scale)
{
    if (!m_caption)
        return;
    m_caption->setScaleY(scale);
    m_scaleY = scale;
}

float CTNTimelineCompoundCaption::getRotationZ() const
{
    return m_caption ? m_caption->getRotationZ() : m_rotation;
}

void CTNTimelineCompoundCaption::setRotationZ(float degrees)
{
    if (!m_caption)
        return;
    m_caption->setRotationZ(degrees);
    m_rotation = degrees;
}

void CTNTimelineCompoundCaption::rotateCaption(float degrees, const CVxPointF& pivot)
{
    if (!m_caption)
        return;
    m_caption->rotateCaption(degrees, pivot);
    m_rotation = m_caption->getRotationZ();
}

void CTNTimelineCompoundCaption::scaleCaption(float factor, const CVxPointF& pivot)
{
    if (!m_caption)
        return;
    m_caption->scaleCaption(factor, pivot);
    m_scaleX = m_caption->getScaleX();
    m_scaleY = m_caption->getScaleY();
}

CVxPointF CTNTimelineCompoundCaption::getCaptionTranslation() const
{
    if (!m_caption)
        return m_translation;
    CVxPointF translation;
    m_caption->getCaptionTranslation(&translation.x, &translation.y);
    return translation;
}

void CTNTimelineCompoundCaption::setCaptionTranslation(const CVxPointF& translation)
{
    if (!m_caption)
        return;
    m_caption->setCaptionTranslation(translation.x, translation.y);
    m_translation = getCaptionTranslation();
}

void CTNTimelineCompoundCaption::translateCaption(const CVxPointF& offset)
{
    if (!m_caption)
        return;
    m_caption->translateCaption(offset.x, offset.y);
    m_translation = getCaptionTranslation();
}

float CTNTimelineCompoundCaption::getOpacity() const
{
    return m_caption ? m_caption->getOpacity() : m_opacity;
}

void CTNTimelineCompoundCaption::setOpacity(float opacity)
{
    if (!m_caption)
        return;
    m_caption->setOpacity(opacity);
    m_opacity = opacity;
}

void CTNTimelineCompoundCaption::setCurrentKeyFrameTime(std::int64_t time)
{
    if (m_caption)
        m_caption->setCurrentKeyFrameTime(time);
}

void CTNTimelineCompoundCaption::getBoundingVertices(int kind, QVector<CVxPointF>* points) const
{
    if (!m_caption || !points)
        return;
    std::vector<CVxPointF> corners;
    m_caption->getCompoundBoundingVertices(kind, nullptr, corners);
    *points = toVector(corners);
}

void CTNTimelineCompoundCaption::getItemBoundingVertices(int index, int kind, QVector<CVxPointF>* points) const
{
    if (!m_caption || !points)
        return;
    std::vector<CVxPointF> corners;
    m_caption->getItemBoundingVertices(index, kind, nullptr, corners);
    *points = toVector(corners);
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
