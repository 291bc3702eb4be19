/*
 * Serves a compound caption's items and transform from the bound SDK object, and keeps a mirror of
 * them in members so that reads still work once the object is let go. bindLook fills the mirror,
 * getters choose between object and mirror by m_caption alone, and setters write to the SDK first
 * and to the mirror second. The pointer is not counted here, so the owner must keep the object
 * alive until it binds another or null. Bounding shapes and the keyframe time have no mirror.
 */
#include "CTNCompoundCaptionLook.h"

#include "CVxProjCompoundCaption.h"

#include <vector>

CTNCompoundCaptionLook::CTNCompoundCaptionLook(const QString& packageId)
    : m_createdPackageId(packageId)
{
}

CTNCompoundCaptionLook::~CTNCompoundCaptionLook() = default;

void CTNCompoundCaptionLook::bindLook(CVxProjCompoundCaption* caption)
{
    // Set before anything is read, because keepTransform goes through the getters, which answer
    // from the old copy while this is null.
    m_caption = caption;
    if (!caption)
        return;
    for (int index = 0; index < caption->getCaptionCount(); ++index) {
        // Items already kept are not refreshed. After a first binding with 2 items, a later one
        // with 3 adds only index 2, and 0 and 1 keep their earlier values.
        if (m_items.contains(index))
            continue;
        m_items.insert(index,
            Item { caption->getItemText(index).toQString(), caption->getItemFontFamily(index).toQString(),
                caption->getItemTextColor(index) });
    }
    keepTransform();
    m_packageId = caption->packageId().toQString();
    m_opacity = caption->getOpacity();
}

void CTNCompoundCaptionLook::keepTransform()
{
    // With no object bound the getters return these same members, so the call changes nothing.
    m_anchor = getAnchorPoint();
    m_scaleX = getScaleX();
    m_scaleY = getScaleY();
    m_rotation = getRotationZ();
    m_translation = getCaptionTranslation();
}

QString CTNCompoundCaptionLook::getPackageId() const
{
    return m_caption ? m_caption->packageId().toQString() : m_packageId;
}

int CTNCompoundCaptionLook::getItemCount() const
{
    // Kept keys run from 0 without gaps, so the map's size is the largest item count seen at any
    // binding.
    return m_caption ? m_caption->getCaptionCount() : m_items.size();
}

QString CTNCompoundCaptionLook::getItemText(int index) const
{
    // value() yields an empty Item for an unknown index without inserting it, which keeps the
    // unbound item count right.
    return m_caption ? m_caption->getItemText(index).toQString() : m_items.value(index).text;
}

QString CTNCompoundCaptionLook::getItemFontFamily(int index) const
{
    return m_caption ? m_caption->getItemFontFamily(index).toQString() : m_items.value(index).fontFamily;
}

SVxColor CTNCompoundCaptionLook::getItemTextColor(int index) const
{
    return m_caption ? m_caption->getItemTextColor(index) : m_items.value(index).textColor;
}

bool CTNCompoundCaptionLook::setItemText(int index, const QString& text)
{
    // The null test comes first, so a missing object and a refused value both end in false with
    // the copy untouched.
    if (!m_caption || !m_caption->setItemText(index, CVxString::fromQString(text)))
        return false;
    // Indexing a QMap with a missing key would insert it and raise the unbound item count, hence
    // the test. The result is true even when no copy was there to change.
    if (m_items.contains(index))
        m_items[index].text = text;
    return true;
}

bool CTNCompoundCaptionLook::setItemFontFamily(int index, const QString& family)
{
    if (!m_caption || !m_caption->setItemFontFamily(index, CVxString::fromQString(family)))
        return false;
    if (m_items.contains(index))
        m_items[index].fontFamily = family;
    return true;
}

bool CTNCompoundCaptionLook::setItemTextColor(int index, const SVxColor& color)
{
    if (!m_caption || !m_caption->setItemTextColor(index, color))
        return false;
    if (m_items.contains(index))
        m_items[index].textColor = color;
    return true;
}

CVxPointF CTNCompoundCaptionLook::getAnchorPoint() const
{
    if (!m_caption)
        return m_anchor;
    CVxPointF anchor;
    m_caption->getAnchorPoint(&anchor.x, &anchor.y);
    return anchor;
}

void CTNCompoundCaptionLook::setAnchorPoint(const CVxPointF& anchor)
{
    if (!m_caption)
        return;
    m_caption->setAnchorPoint(anchor.x, anchor.y);
    m_anchor = anchor;
}

float CTNCompoundCaptionLook::getScaleX() const
{
    return m_caption ? m_caption->getScaleX() : m_scaleX;
}

void CTNCompoundCaptionLook::setScaleX(float scale)
{
    if (!m_caption)
        return;
    m_caption->setScaleX(scale);
    m_scaleX = scale;
}

float CTNCompoundCaptionLook::getScaleY() const
{
    return m_caption ? m_caption->getScaleY() : m_scaleY;
}

void CTNCompoundCaptionLook::setScaleY(float scale)
{
    if (!m_caption)
        return;
    m_caption->setScaleY(scale);
    m_scaleY = scale;
}

float CTNCompoundCaptionLook::getRotationZ() const
{
    return m_caption ? m_caption->getRotationZ() : m_rotation;
}

void CTNCompoundCaptionLook::setRotationZ(float degrees)
{
    if (!m_caption)
        return;
    m_caption->setRotationZ(degrees);
    m_rotation = degrees;
}

CVxPointF CTNCompoundCaptionLook::getCaptionTranslation() const
{
    if (!m_caption)
        return m_translation;
    CVxPointF translation;
    m_caption->getCaptionTranslation(&translation.x, &translation.y);
    return translation;
}

void CTNCompoundCaptionLook::setCaptionTranslation(const CVxPointF& translation)
{
    if (!m_caption)
        return;
    m_caption->setCaptionTranslation(translation.x, translation.y);
    // Read back, so the copy holds the position the SDK reports and not the argument.
    m_translation = getCaptionTranslation();
}

float CTNCompoundCaptionLook::getOpacity() const
{
    // Answers 0 until the first binding has read the real value.
    return m_caption ? m_caption->getOpacity() : m_opacity;
}

void CTNCompoundCaptionLook::setOpacity(float opacity)
{
    if (!m_caption)
        return;
    m_caption->setOpacity(opacity);
    m_opacity = opacity;
}

void CTNCompoundCaptionLook::getBoundingVertices(int kind, QVector<CVxPointF>* points) const
{
    // Without an object the caller's points keep their old contents; otherwise they are replaced,
    // not appended to.
    if (!m_caption || !points)
        return;
    std::vector<CVxPointF> corners;
    m_caption->getCompoundBoundingVertices(kind, nullptr, corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
}

void CTNCompoundCaptionLook::getItemBoundingVertices(int index, int kind, QVector<CVxPointF>* points) const
{
    if (!m_caption || !points)
        return;
    std::vector<CVxPointF> corners;
    m_caption->getItemBoundingVertices(index, kind, nullptr, corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
}

void CTNCompoundCaptionLook::setCurrentKeyFrameTime(std::int64_t time)
{
    // Moves only the SDK object's time; the kept transform stays as last read until keepTransform
    // or a setter runs.
    if (m_caption)
        m_caption->setCurrentKeyFrameTime(time);
}
