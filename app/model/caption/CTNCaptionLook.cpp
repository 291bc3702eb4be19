#include "CTNCaptionLook.h"

#include "CVxProjCaption.h"
#include "TNTransformControlPoints.h"

#include <optional>

CTNCaptionLook::CTNCaptionLook(const QString& text, bool quietStyle)
    : m_quietStyle(quietStyle)
    , m_text(text)
{
}

void CTNCaptionLook::bindLook(CVxProjCaption* caption)
{
    m_look = caption;
    if (!caption)
        return;
    m_modular = caption->isModular();
    m_text = caption->getText().toQString();
    caption->getAnchorPoint(&m_anchor.x, &m_anchor.y);
    m_scaleX = caption->getScaleX();
    m_scaleY = caption->getScaleY();
    m_rotation = caption->getRotationZ();
    caption->getCaptionTranslation(&m_translation.x, &m_translation.y);
    m_fontFilePath = caption->getFontFilePath().toQString();
    m_fontFamily = caption->getFontFamily().toQString();
    m_fontSize = caption->getFontSize();
    m_textColor = caption->getTextColor();
    m_bold = caption->isBold();
    m_italic = caption->isItalic();
    m_underline = caption->isUnderline();
    m_verticalLayout = caption->isVerticalLayout();
    m_textAlignment = caption->getTextAlignment();
    m_verticalAlignment = caption->getTextVerticalAlignment();
    m_drawShadow = caption->isDrawShadow();
    m_shadowColor = caption->getShadowColor();
    caption->getShadowOffset(&m_shadowOffset.x, &m_shadowOffset.y);
    m_shadowFeather = caption->getShadowFeather();
    m_drawOutline = caption->isDrawOutline();
    m_outlineColor = caption->getOutlineColor();
    m_outlineWidth = caption->getOutlineWidth();
    m_letterSpacingType = caption->isLetterSpacingAbsolute() ? 1 : 0;
    m_letterSpacing = caption->getLetterSpacing();
    m_lineSpacing = caption->getLineSpacing();
    m_captionStyleId = getCaptionStyleId();
    m_contextId = getCaptionContextId();
    m_rendererId = getCaptionRendererId();
    m_animationId = getCaptionAnimationId();
    m_inAnimationId = getCaptionInAnimationId();
    m_outAnimationId = getCaptionOutAnimationId();
    m_animationPeriod = caption->getAnimationPeriod();
    m_inAnimationDuration = caption->getInAnimationDuration();
    m_outAnimationDuration = caption->getOutAnimationDuration();
    m_opacity = caption->getOpacity();
    m_backgroundColor = caption->getBackgroundColor();
    m_backgroundRadius = caption->getBackgroundRadius();
}

bool CTNCaptionLook::applyCaptionAnimation(const QString& id)
{
    if (!m_look || !m_look->applyCaptionAnimation(CVxString::fromQString(id)))
        return false;
    m_animationId = getCaptionAnimationId();
    return true;
}

bool CTNCaptionLook::applyCaptionContext(const QString& id)
{
    if (!m_look)
        return false;
    const bool applied = m_look->applyCaptionContext(CVxString::fromQString(id));
    if (applied)
        m_contextId = getCaptionContextId();
    if (m_quietStyle)
        convertLetterSpacing();
    return applied;
}

bool CTNCaptionLook::applyCaptionInAnimation(const QString& id)
{
    if (!m_look || !m_look->applyCaptionInAnimation(CVxString::fromQString(id)))
        return false;
    m_inAnimationId = getCaptionInAnimationId();
    return true;
}

bool CTNCaptionLook::applyCaptionOutAnimation(const QString& id)
{
    if (!m_look || !m_look->applyCaptionOutAnimation(CVxString::fromQString(id)))
        return false;
    m_outAnimationId = getCaptionOutAnimationId();
    return true;
}

bool CTNCaptionLook::applyCaptionRenderer(const QString& id)
{
    if (!m_look)
        return false;
    const bool applied = m_look->applyCaptionRenderer(CVxString::fromQString(id));
    if (applied)
        m_rendererId = getCaptionRendererId();
    if (m_quietStyle)
        convertLetterSpacing();
    return applied;
}

bool CTNCaptionLook::applyCaptionStyle(const QString& id)
{
    if (!m_look)
        return false;
    const bool applied = m_look->applyCaptionStyle(CVxString::fromQString(id), false);
    if (applied)
        m_captionStyleId = getCaptionStyleId();
    if (m_quietStyle)
        convertLetterSpacing();
    return applied;
}

QString CTNCaptionLook::getCaptionAnimationId() const
{
    return m_look ? m_look->captionPackageIds().animation.toQString() : m_animationId;
}

QString CTNCaptionLook::getCaptionContextId() const
{
    return m_look ? m_look->captionPackageIds().context.toQString() : m_contextId;
}

QString CTNCaptionLook::getCaptionInAnimationId() const
{
    return m_look ? m_look->captionPackageIds().inAnimation.toQString() : m_inAnimationId;
}

QString CTNCaptionLook::getCaptionOutAnimationId() const
{
    return m_look ? m_look->captionPackageIds().outAnimation.toQString() : m_outAnimationId;
}

QString CTNCaptionLook::getCaptionRendererId() const
{
    return m_look ? m_look->captionPackageIds().renderer.toQString() : m_rendererId;
}

QString CTNCaptionLook::getCaptionStyleId() const
{
    return m_look ? m_look->getCaptionStylePackageId().toQString() : m_captionStyleId;
}

void CTNCaptionLook::convertLetterSpacing()
{
    if (!m_look || m_look->isLetterSpacingAbsolute())
        return;
    const float percent = m_look->getLetterSpacing();
    const float lineSpacing = m_look->getLineSpacing();
    quietly([&] {
        m_look->setLetterSpacingType(true);
        m_look->setLetterSpacing(float((double(percent) - 100.0) / 100.0 * 60.0));
        m_look->setLineSpacing(lineSpacing);
    });
}

void CTNCaptionLook::setRecordStyleChanges(bool record)
{
    if (!m_look)
        return;
    m_recordStyleChanges = record;
    m_look->setRecordStyleChanges(record);
}

void CTNCaptionLook::setCurrentKeyFrameTime(std::int64_t time)
{
    if (m_look)
        m_look->setCurrentKeyFrameTime(time);
}

bool CTNCaptionLook::getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const
{
    return name && m_look && readTransformControlPoints(*m_look, name, first, second);
}

bool CTNCaptionLook::setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second)
{
    return name && m_look && writeTransformControlPoints(*m_look, name, first, second);
}

void CTNCaptionLook::getBoundingVertices(QVector<CVxPointF>* points) const
{
    if (!m_look || !points)
        return;
    std::vector<CVxPointF> corners;
    m_look->getCaptionBoundingVertices(0, nullptr, corners);
    *points = QVector<CVxPointF>(corners.begin(), corners.end());
}

void CTNCaptionLook::quietly(const std::function<void()>& change)
{
    if (m_quietStyle)
        m_look->setRecordStyleChanges(false);
    change();
    if (m_quietStyle)
        m_look->setRecordStyleChanges(true);
}

QString CTNCaptionLook::getText() const
{
    return m_look ? m_look->getText().toQString() : m_text;
}

void CTNCaptionLook::setText(const QString& text)
{
    if (!m_look)
        return;
    m_look->setText(CVxString::fromQString(text));
    m_text = m_look->getText().toQString();
}

bool CTNCaptionLook::isModular() const
{
    return m_look ? m_look->isModular() : m_modular;
}

QString CTNCaptionLook::getFontFamily() const
{
    return m_look ? m_look->getFontFamily().toQString() : m_fontFamily;
}

void CTNCaptionLook::setFontFamily(const QString& family)
{
    if (!m_look)
        return;
    m_look->setFontFamily(CVxString::fromQString(family));
    m_fontFamily = m_look->getFontFamily().toQString();
}

QString CTNCaptionLook::getFontFilePath() const
{
    return m_look ? m_look->getFontFilePath().toQString() : m_fontFilePath;
}

void CTNCaptionLook::setFontFilePath(const QString& path)
{
    if (!m_look)
        return;
    m_look->setFontFilePath(CVxString::fromQString(path));
    m_fontFilePath = path;
}

void CTNCaptionLook::setFontSize(float size)
{
    if (!m_look)
        return;
    m_look->setFontSize(size);
    m_fontSize = size;
}

SVxColor CTNCaptionLook::getTextColor() const
{
    return m_look ? m_look->getTextColor() : m_textColor;
}

void CTNCaptionLook::setTextColor(const SVxColor& color)
{
    if (!m_look)
        return;
    m_look->setTextColor(color);
    m_textColor = m_look->getTextColor();
}

void CTNCaptionLook::clearTextColor()
{
    if (!m_look)
        return;
    m_look->changeTextColor(std::nullopt, false);
    m_textColor = m_look->getTextColor();
}

bool CTNCaptionLook::isBold() const
{
    return m_look ? m_look->isBold() : m_bold;
}

void CTNCaptionLook::setBold(bool bold)
{
    if (!m_look)
        return;
    m_look->setBold(bold);
    m_bold = bold;
}

bool CTNCaptionLook::isItalic() const
{
    return m_look ? m_look->isItalic() : m_italic;
}

void CTNCaptionLook::setItalic(bool italic)
{
    if (!m_look)
        return;
    m_look->setItalic(italic);
    m_italic = italic;
}

bool CTNCaptionLook::isUnderline() const
{
    return m_look ? m_look->isUnderline() : m_underline;
}

void CTNCaptionLook::setUnderline(bool underline)
{
    if (!m_look)
        return;
    m_look->setUnderline(underline);
    m_underline = underline;
}

bool CTNCaptionLook::isVerticalLayout() const
{
    return m_look ? m_look->isVerticalLayout() : m_verticalLayout;
}

void CTNCaptionLook::setVerticalLayout(bool vertical)
{
    if (!m_look)
        return;
    m_look->setVerticalLayout(vertical);
    m_verticalLayout = m_look->isVerticalLayout();
}

int CTNCaptionLook::getTextAlignment() const
{
    return m_look ? m_look->getTextAlignment() : m_textAlignment;
}

void CTNCaptionLook::setTextAlignment(int alignment)
{
    if (!m_look)
        return;
    m_look->setTextAlignment(alignment);
    m_textAlignment = m_look->getTextAlignment();
}

void CTNCaptionLook::setDrawShadow(bool draw)
{
    if (!m_look)
        return;
    m_look->setDrawShadow(draw);
    m_drawShadow = m_look->isDrawShadow();
}

void CTNCaptionLook::setShadowColor(const SVxColor& color)
{
    if (!m_look)
        return;
    m_look->setShadowColor(color);
    m_shadowColor = m_look->getShadowColor();
}

void CTNCaptionLook::setShadowOffset(const CVxPointF& offset)
{
    if (!m_look)
        return;
    m_look->setShadowOffset(offset.x, offset.y);
    m_shadowOffset = offset;
}

void CTNCaptionLook::setShadowFeather(float feather)
{
    if (!m_look)
        return;
    m_look->setShadowFeather(feather);
    m_shadowFeather = m_look->getShadowFeather();
}

bool CTNCaptionLook::isDrawOutline() const
{
    return m_look ? m_look->isDrawOutline() : m_drawOutline;
}

void CTNCaptionLook::setDrawOutline(bool draw)
{
    if (!m_look)
        return;
    quietly([&] { m_look->setDrawOutline(draw); });
    m_drawOutline = m_look->isDrawOutline();
}

SVxColor CTNCaptionLook::getOutlineColor() const
{
    return m_look ? m_look->getOutlineColor() : m_outlineColor;
}

void CTNCaptionLook::setOutlineColor(const SVxColor& color)
{
    if (!m_look)
        return;
    quietly([&] { m_look->setOutlineColor(color); });
    m_outlineColor = color;
}

void CTNCaptionLook::setOutlineColorEx(const SVxColor* color, bool markOnly)
{
    if (!m_look)
        return;
    quietly([&] { m_look->changeOutlineColor(color ? std::optional<SVxColor>(*color) : std::nullopt, markOnly); });
    m_outlineColor = m_look->getOutlineColor();
}

float CTNCaptionLook::getOutlineWidth() const
{
    return m_look ? m_look->getOutlineWidth() : m_outlineWidth;
}

void CTNCaptionLook::setOutlineWidth(float width)
{
    if (!m_look)
        return;
    quietly([&] { m_look->setOutlineWidth(width); });
    m_outlineWidth = m_look->getOutlineWidth();
}

int CTNCaptionLook::getLetterSpacingType() const
{
    if (m_look)
        return m_look->isLetterSpacingAbsolute() ? 1 : 0;
    return m_letterSpacingType;
}

void CTNCaptionLook::setLetterSpacingType(int type)
{
    if (!m_look)
        return;
    quietly([&] { m_look->setLetterSpacingType(type == 1); });
    m_letterSpacingType = type;
}

float CTNCaptionLook::getLetterSpacing() const
{
    return m_look ? m_look->getLetterSpacing() : m_letterSpacing;
}

void CTNCaptionLook::setLetterSpacing(float spacing)
{
    if (!m_look)
        return;
    quietly([&] { m_look->setLetterSpacing(spacing); });
    m_letterSpacing = spacing;
}

float CTNCaptionLook::getLineSpacing() const
{
    return m_look ? m_look->getLineSpacing() : m_lineSpacing;
}

void CTNCaptionLook::setLineSpacing(float spacing)
{
    if (!m_look)
        return;
    m_look->setLineSpacing(spacing);
    m_lineSpacing = spacing;
}

float CTNCaptionLook::getOpacity() const
{
    return m_look ? m_look->getOpacity() : m_opacity;
}

void CTNCaptionLook::setOpacity(float opacity)
{
    if (!m_look)
        return;
    m_look->setOpacity(opacity);
    m_opacity = opacity;
}

SVxColor CTNCaptionLook::getBackgroundColor() const
{
    return m_look ? m_look->getBackgroundColor() : m_backgroundColor;
}

void CTNCaptionLook::setBackgroundColor(const SVxColor& color)
{
    if (!m_look)
        return;
    m_look->setBackgroundColor(color);
    m_backgroundColor = m_look->getBackgroundColor();
}

float CTNCaptionLook::getBackgroundRadius() const
{
    return m_look ? m_look->getBackgroundRadius() : m_backgroundRadius;
}

void CTNCaptionLook::setBackgroundRadius(float radius)
{
    if (!m_look)
        return;
    m_look->setBackgroundRadius(radius);
    m_backgroundRadius = m_look->getBackgroundRadius();
}

void CTNCaptionLook::setAnchorPoint(const CVxPointF& anchor)
{
    if (!m_look)
        return;
    m_look->setAnchorPoint(anchor.x, anchor.y);
    m_anchor = anchor;
}

float CTNCaptionLook::getScaleX() const
{
    return m_look ? m_look->getScaleX() : m_scaleX;
}

void CTNCaptionLook::setScaleX(float scale)
{
    if (!m_look)
        return;
    m_look->setScaleX(scale);
    m_scaleX = scale;
}

float CTNCaptionLook::getScaleY() const
{
    return m_look ? m_look->getScaleY() : m_scaleY;
}

void CTNCaptionLook::setScaleY(float scale)
{
    if (!m_look)
        return;
    m_look->setScaleY(scale);
    m_scaleY = scale;
}

float CTNCaptionLook::getRotationZ() const
{
    return m_look ? m_look->getRotationZ() : m_rotation;
}

void CTNCaptionLook::setRotationZ(float degrees)
{
    if (!m_look)
        return;
    m_look->setRotationZ(degrees);
    m_rotation = degrees;
}

CVxPointF CTNCaptionLook::getCaptionTranslation() const
{
    if (!m_look)
        return m_translation;
    CVxPointF translation;
    m_look->getCaptionTranslation(&translation.x, &translation.y);
    return translation;
}

void CTNCaptionLook::setCaptionTranslation(const CVxPointF& translation)
{
    if (!m_look)
        return;
    m_look->setCaptionTranslation(translation.x, translation.y);
    m_translation = getCaptionTranslation();
}

void CTNCaptionLook::translateCaption(const CVxPointF& offset)
{
    if (!m_look)
        return;
    m_look->translateCaption(offset.x, offset.y);
    m_translation = getCaptionTranslation();
}

int CTNCaptionLook::getAnimationPeriod() const
{
    return m_look ? m_look->getAnimationPeriod() : m_animationPeriod;
}

void CTNCaptionLook::setAnimationPeriod(int milliseconds)
{
    if (!m_look)
        return;
    m_look->setAnimationPeriod(milliseconds);
    m_animationPeriod = m_look->getAnimationPeriod();
}

int CTNCaptionLook::getInAnimationDuration() const
{
    return m_look ? m_look->getInAnimationDuration() : m_inAnimationDuration;
}

void CTNCaptionLook::setInAnimationDuration(int milliseconds)
{
    if (!m_look)
        return;
    m_look->setInAnimationDuration(milliseconds);
    m_inAnimationDuration = m_look->getInAnimationDuration();
}

int CTNCaptionLook::getOutAnimationDuration() const
{
    return m_look ? m_look->getOutAnimationDuration() : m_outAnimationDuration;
}

void CTNCaptionLook::setOutAnimationDuration(int milliseconds)
{
    if (!m_look)
        return;
    m_look->setOutAnimationDuration(milliseconds);
    m_outAnimationDuration = m_look->getOutAnimationDuration();
}
