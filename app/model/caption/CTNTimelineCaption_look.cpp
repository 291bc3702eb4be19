// The caption's text, look and transform.
#include "CTNTimelineCaption.h"

#include "CVxProjTimelineCaption.h"

#include <optional>

QString CTNTimelineCaption::getText() const
{
    // The copy is used only while no caption is held, so changes made directly on the SDK caption
    // show here at once.
    return m_caption ? m_caption->getText().toQString() : m_text;
}

void CTNTimelineCaption::setText(const QString& text)
{
    if (!m_caption)
        return;
    m_caption->setText(CVxString::fromQString(text));
    // Read back so that the copy matches what the SDK kept, which need not be the string passed
    // in.
    m_text = m_caption->getText().toQString();
}

bool CTNTimelineCaption::isModular() const
{
    return m_caption ? m_caption->isModular() : m_modular;
}

QString CTNTimelineCaption::getFontFamily() const
{
    return m_caption ? m_caption->getFontFamily().toQString() : m_fontFamily;
}

void CTNTimelineCaption::setFontFamily(const QString& family)
{
    if (!m_caption)
        return;
    m_caption->setFontFamily(CVxString::fromQString(family));
    // The family the SDK reports after the change is kept, so a later unbound read gives the same
    // answer as a bound one did.
    m_fontFamily = m_caption->getFontFamily().toQString();
}

QString CTNTimelineCaption::getFontFilePath() const
{
    return m_caption ? m_caption->getFontFilePath().toQString() : m_fontFilePath;
}

void CTNTimelineCaption::setFontFilePath(const QString& path)
{
    if (!m_caption)
        return;
    m_caption->setFontFilePath(CVxString::fromQString(path));
    // Unlike the family, the path is kept as passed, without asking the SDK again.
    m_fontFilePath = path;
}

void CTNTimelineCaption::setFontSize(float size)
{
    if (!m_caption)
        return;
    m_caption->setFontSize(size);
    m_fontSize = size;
}

SVxColor CTNTimelineCaption::getTextColor() const
{
    return m_caption ? m_caption->getTextColor() : m_textColor;
}

void CTNTimelineCaption::setTextColor(const SVxColor& color)
{
    if (!m_caption)
        return;
    m_caption->setTextColor(color);
    // Kept from the SDK's answer, so any adjustment it makes to the colour reaches the copy too.
    m_textColor = m_caption->getTextColor();
}

bool CTNTimelineCaption::isBold() const
{
    return m_caption ? m_caption->isBold() : m_bold;
}

void CTNTimelineCaption::setBold(bool bold)
{
    if (!m_caption)
        return;
    m_caption->setBold(bold);
    // The flag is kept as passed; italic and underline follow the same pattern.
    m_bold = bold;
}

bool CTNTimelineCaption::isItalic() const
{
    return m_caption ? m_caption->isItalic() : m_italic;
}

void CTNTimelineCaption::setItalic(bool italic)
{
    if (!m_caption)
        return;
    m_caption->setItalic(italic);
    m_italic = italic;
}

bool CTNTimelineCaption::isUnderline() const
{
    return m_caption ? m_caption->isUnderline() : m_underline;
}

void CTNTimelineCaption::setUnderline(bool underline)
{
    if (!m_caption)
        return;
    m_caption->setUnderline(underline);
    m_underline = underline;
}

bool CTNTimelineCaption::isVerticalLayout() const
{
    return m_caption ? m_caption->isVerticalLayout() : m_verticalLayout;
}

void CTNTimelineCaption::setVerticalLayout(bool vertical)
{
    if (!m_caption)
        return;
    m_caption->setVerticalLayout(vertical);
    // Asks the SDK for the resulting layout, so the copy stays true even if the request had no
    // effect.
    m_verticalLayout = m_caption->isVerticalLayout();
}

int CTNTimelineCaption::getTextAlignment() const
{
    return m_caption ? m_caption->getTextAlignment() : m_textAlignment;
}

void CTNTimelineCaption::setTextAlignment(int alignment)
{
    if (!m_caption)
        return;
    m_caption->setTextAlignment(alignment);
    // The value the SDK settled on is kept, so an alignment it does not take never enters the
    // copy.
    m_textAlignment = m_caption->getTextAlignment();
}

void CTNTimelineCaption::setDrawShadow(bool draw)
{
    if (!m_caption)
        return;
    m_caption->setDrawShadow(draw);
    // The shadow's switch, colour and feather are read back after the change, while its offset is
    // kept as passed.
    m_drawShadow = m_caption->isDrawShadow();
}

void CTNTimelineCaption::setShadowColor(const SVxColor& color)
{
    if (!m_caption)
        return;
    m_caption->setShadowColor(color);
    m_shadowColor = m_caption->getShadowColor();
}

void CTNTimelineCaption::setShadowOffset(const CVxPointF& offset)
{
    if (!m_caption)
        return;
    m_caption->setShadowOffset(offset.x, offset.y);
    m_shadowOffset = offset;
}

void CTNTimelineCaption::setShadowFeather(float feather)
{
    if (!m_caption)
        return;
    m_caption->setShadowFeather(feather);
    m_shadowFeather = m_caption->getShadowFeather();
}

bool CTNTimelineCaption::isDrawOutline() const
{
    return m_caption ? m_caption->isDrawOutline() : m_drawOutline;
}

void CTNTimelineCaption::setDrawOutline(bool draw)
{
    if (!m_caption)
        return;
    // The lambda refers to the parameter, and the next line reads the result, so quietly has to
    // run the change before it returns.
    quietly([&] { m_caption->setDrawOutline(draw); });
    m_drawOutline = m_caption->isDrawOutline();
}

SVxColor CTNTimelineCaption::getOutlineColor() const
{
    return m_caption ? m_caption->getOutlineColor() : m_outlineColor;
}

void CTNTimelineCaption::setOutlineColor(const SVxColor& color)
{
    if (!m_caption)
        return;
    quietly([&] { m_caption->setOutlineColor(color); });
    // Holds the requested colour; setOutlineColorEx reads the colour back instead.
    m_outlineColor = color;
}

void CTNTimelineCaption::setOutlineColorEx(const SVxColor* color, bool markOnly)
{
    if (!m_caption)
        return;
    // The pointer is followed only when it is not null, and the colour is copied into the
    // optional. Null travels as an empty optional, which the SDK caption can tell apart from any
    // real colour, including a fully transparent one.
    quietly([&] { m_caption->changeOutlineColor(color ? std::optional<SVxColor>(*color) : std::nullopt, markOnly); });
    // With null there is no argument to keep, and with markOnly the argument need not be the
    // colour in force, so the SDK is asked which one now applies.
    m_outlineColor = m_caption->getOutlineColor();
}

float CTNTimelineCaption::getOutlineWidth() const
{
    return m_caption ? m_caption->getOutlineWidth() : m_outlineWidth;
}

void CTNTimelineCaption::setOutlineWidth(float width)
{
    if (!m_caption)
        return;
    // Goes through quietly like the other outline setters, so a width set here does not count as
    // the user's own change of the style.
    quietly([&] { m_caption->setOutlineWidth(width); });
    m_outlineWidth = m_caption->getOutlineWidth();
}

int CTNTimelineCaption::getLetterSpacingType() const
{
    // The SDK answers with a flag, which is turned into the numbers used by callers: true gives 1,
    // false gives 0.
    if (m_caption)
        return m_caption->isLetterSpacingAbsolute() ? 1 : 0;
    return m_letterSpacingType;
}

void CTNTimelineCaption::setLetterSpacingType(int type)
{
    if (!m_caption)
        return;
    // Only 1 selects absolute spacing; any other number selects percentage.
    quietly([&] { m_caption->setLetterSpacingType(type == 1); });
    m_letterSpacingType = type;
}

float CTNTimelineCaption::getLetterSpacing() const
{
    return m_caption ? m_caption->getLetterSpacing() : m_letterSpacing;
}

void CTNTimelineCaption::setLetterSpacing(float spacing)
{
    if (!m_caption)
        return;
    // The number is read in the unit of the current spacing type, so set the type first when both
    // change.
    quietly([&] { m_caption->setLetterSpacing(spacing); });
    m_letterSpacing = spacing;
}

float CTNTimelineCaption::getLineSpacing() const
{
    return m_caption ? m_caption->getLineSpacing() : m_lineSpacing;
}

void CTNTimelineCaption::setLineSpacing(float spacing)
{
    if (!m_caption)
        return;
    // Called directly and not through quietly, so line spacing is recorded like any ordinary style
    // change, unlike letter spacing.
    m_caption->setLineSpacing(spacing);
    m_lineSpacing = spacing;
}

float CTNTimelineCaption::getOpacity() const
{
    return m_caption ? m_caption->getOpacity() : m_opacity;
}

void CTNTimelineCaption::setOpacity(float opacity)
{
    if (!m_caption)
        return;
    m_caption->setOpacity(opacity);
    // Kept as passed, with no range check here; callers supply the value they want to read back
    // once unbound.
    m_opacity = opacity;
}

SVxColor CTNTimelineCaption::getBackgroundColor() const
{
    return m_caption ? m_caption->getBackgroundColor() : m_backgroundColor;
}

void CTNTimelineCaption::setBackgroundColor(const SVxColor& color)
{
    if (!m_caption)
        return;
    m_caption->setBackgroundColor(color);
    // The background's colour and radius both take their copies from the SDK after the change.
    m_backgroundColor = m_caption->getBackgroundColor();
}

float CTNTimelineCaption::getBackgroundRadius() const
{
    return m_caption ? m_caption->getBackgroundRadius() : m_backgroundRadius;
}

void CTNTimelineCaption::setBackgroundRadius(float radius)
{
    if (!m_caption)
        return;
    m_caption->setBackgroundRadius(radius);
    m_backgroundRadius = m_caption->getBackgroundRadius();
}

void CTNTimelineCaption::setAnchorPoint(const CVxPointF& anchor)
{
    if (!m_caption)
        return;
    m_caption->setAnchorPoint(anchor.x, anchor.y);
    m_anchor = anchor;
}

float CTNTimelineCaption::getScaleX() const
{
    return m_caption ? m_caption->getScaleX() : m_scaleX;
}

void CTNTimelineCaption::setScaleX(float scale)
{
    if (!m_caption)
        return;
    // The two axes are independent, so scaling evenly needs setScaleX and setScaleY with the same
    // factor.
    m_caption->setScaleX(scale);
    m_scaleX = scale;
}

float CTNTimelineCaption::getScaleY() const
{
    return m_caption ? m_caption->getScaleY() : m_scaleY;
}

void CTNTimelineCaption::setScaleY(float scale)
{
    if (!m_caption)
        return;
    m_caption->setScaleY(scale);
    m_scaleY = scale;
}

float CTNTimelineCaption::getRotationZ() const
{
    return m_caption ? m_caption->getRotationZ() : m_rotation;
}

void CTNTimelineCaption::setRotationZ(float degrees)
{
    if (!m_caption)
        return;
    m_caption->setRotationZ(degrees);
    m_rotation = degrees;
}

CVxPointF CTNTimelineCaption::getCaptionTranslation() const
{
    if (!m_caption)
        return m_translation;
    // The SDK fills two separate floats, so a local point collects them before it is returned.
    CVxPointF translation;
    m_caption->getCaptionTranslation(&translation.x, &translation.y);
    return translation;
}

void CTNTimelineCaption::setCaptionTranslation(const CVxPointF& translation)
{
    if (!m_caption)
        return;
    m_caption->setCaptionTranslation(translation.x, translation.y);
    // Goes through the getter, which reads the SDK because a caption is known to be held at this
    // point.
    m_translation = getCaptionTranslation();
}

void CTNTimelineCaption::translateCaption(const CVxPointF& offset)
{
    if (!m_caption)
        return;
    m_caption->translateCaption(offset.x, offset.y);
    // Read back instead of adding the offset to the old copy, which could be out of date if the
    // SDK caption was moved by other means.
    m_translation = getCaptionTranslation();
}

int CTNTimelineCaption::getAnimationPeriod() const
{
    return m_caption ? m_caption->getAnimationPeriod() : m_animationPeriod;
}

void CTNTimelineCaption::setAnimationPeriod(int milliseconds)
{
    if (!m_caption)
        return;
    m_caption->setAnimationPeriod(milliseconds);
    // The period and both durations are read back, so a length the SDK adjusts is kept as
    // adjusted.
    m_animationPeriod = m_caption->getAnimationPeriod();
}

int CTNTimelineCaption::getInAnimationDuration() const
{
    return m_caption ? m_caption->getInAnimationDuration() : m_inAnimationDuration;
}

void CTNTimelineCaption::setInAnimationDuration(int milliseconds)
{
    if (!m_caption)
        return;
    m_caption->setInAnimationDuration(milliseconds);
    // Only this duration's copy is refreshed; the out duration keeps its last known value until
    // its own setter or a binding reads it.
    m_inAnimationDuration = m_caption->getInAnimationDuration();
}

int CTNTimelineCaption::getOutAnimationDuration() const
{
    return m_caption ? m_caption->getOutAnimationDuration() : m_outAnimationDuration;
}

void CTNTimelineCaption::setOutAnimationDuration(int milliseconds)
{
    if (!m_caption)
        return;
    m_caption->setOutAnimationDuration(milliseconds);
    // Taken from the SDK, so callers that need the effective length should use the getter and not
    // the number they passed.
    m_outAnimationDuration = m_caption->getOutAnimationDuration();
}
