// Colours, outline, shadow and background: colours are written unconditionally, the rest only when
// the value changes.
#include "CVxProjCaption.h"

#include "VxTextTrackStyle.h"

// Callers mark the change first, because the explicitly-set flag is asked for here, at the time of
// writing.
void CVxProjCaption::writeTextColor()
{
    CVxString text = setTextTrackColor(description(), m_textColor);
    storeDescription(setTextTrackColorExplicitlySet(text, isTextColorChanged()));
}

void CVxProjCaption::writeOutline()
{
    CVxString text = setTextTrackOutline(description(), m_drawOutline, m_outlineColor, m_outlineWidth);
    // The flag mirrors bit 0x2000, so that bit has to be set or cleared before this is called.
    storeDescription(setTextTrackOutlineColorExplicitlySet(text, (m_styleChangeMask & 0x2000) != 0));
}

// Writes the whole shadow from the fields, so a setter needs to update only its own field before
// calling it.
void CVxProjCaption::writeShadow()
{
    storeDescription(setTextTrackShadow(
        description(), m_drawShadow, m_shadowColor, m_shadowOffsetX, m_shadowOffsetY, m_shadowFeather));
}

void CVxProjCaption::setTextColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_textColor = color;
    markChanged(0x100);
    writeTextColor();
}

void CVxProjCaption::setSecondaryColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_secondaryColor = color;
    markChanged(0x200);
    storeDescription(setTextTrackSecondaryColor(description(), color));
}

void CVxProjCaption::setDrawOutline(bool draw)
{
    if (!m_effect || draw == m_drawOutline)
        return;
    m_drawOutline = draw;
    markChanged(0x1000);
    writeOutline();
    // The outline's width counts in the text rectangles, so switching it on or off makes them
    // stale. Changing only its colour does not.
    invalidateLayout();
}

void CVxProjCaption::setOutlineColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_outlineColor = color;
    markChanged(0x2000);
    writeOutline();
}

// With a colour this is the plain setter. Without one it withdraws the user's claim on the
// outline: markOnly keeps the current colour and clears just the explicit flag, otherwise the
// colour also returns to its default.
void CVxProjCaption::changeOutlineColor(const std::optional<SVxColor>& color, bool markOnly)
{
    if (!m_effect)
        return;
    if (color) {
        setOutlineColor(*color);
        return;
    }
    // These are the bits the draw, colour and width setters mark. Clearing all three lets the next
    // style bring its own outline, because any one of them left set would have the whole outline
    // written back.
    m_styleChangeMask &= ~std::uint32_t(0x1000 | 0x2000 | 0x4000);
    if (markOnly) {
        storeDescription(setTextTrackOutlineColorExplicitlySet(description(), false));
        return;
    }
    m_outlineColor = SVxColor();
    writeOutline();
}

void CVxProjCaption::setOutlineWidth(float width)
{
    // The width arrives in canvas units and is kept in scene units: 6 at a scale factor of 2 is
    // stored as 3. The comparison below is made on the stored value, so equal canvas widths at
    // different factors count as a change.
    const float stored = width / m_scaleFactor;
    if (!m_effect || stored == m_outlineWidth)
        return;
    m_outlineWidth = stored;
    markChanged(0x4000);
    writeOutline();
    invalidateLayout();
}

void CVxProjCaption::setSecondaryOutlineColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_secondaryOutlineColor = color;
    markChanged(0x8000);
    storeDescription(setTextTrackSecondaryOutlineColor(description(), color));
}

// The layout stays valid, because the text rectangles are measured with the outline but not with
// the shadow.
void CVxProjCaption::setDrawShadow(bool draw)
{
    if (!m_effect || draw == m_drawShadow)
        return;
    m_drawShadow = draw;
    markChanged(0x10000);
    writeShadow();
}

void CVxProjCaption::setShadowColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_shadowColor = color;
    markChanged(0x20000);
    writeShadow();
}

// Either pointer may be null when the caller wants one axis only. This is the inverse of
// setShadowOffset(): a stored 3 at a scale factor of 2 is reported as 6.
void CVxProjCaption::getShadowOffset(float* x, float* y) const
{
    if (x)
        *x = m_shadowOffsetX * m_scaleFactor;
    if (y)
        *y = m_shadowOffsetY * m_scaleFactor;
}

void CVxProjCaption::setShadowOffset(float x, float y)
{
    if (!m_effect)
        return;
    m_shadowOffsetX = x / m_scaleFactor;
    m_shadowOffsetY = y / m_scaleFactor;
    markChanged(0x40000);
    writeShadow();
}

void CVxProjCaption::setShadowFeather(float feather)
{
    if (!m_effect)
        return;
    m_shadowFeather = feather;
    markChanged(0x80000);
    writeShadow();
}

void CVxProjCaption::setBackgroundColor(const SVxColor& color)
{
    if (!m_effect)
        return;
    m_backgroundColor = color;
    markChanged(0x400);
    storeDescription(setTextTrackBackgroundColor(description(), color));
}

// Like the outline width, the radius is divided by the scale factor before it is compared and
// stored.
void CVxProjCaption::setBackgroundRadius(float radius)
{
    const float stored = radius / m_scaleFactor;
    if (!m_effect || stored == m_backgroundRadius)
        return;
    m_backgroundRadius = stored;
    markChanged(0x800);
    storeDescription(setTextTrackBackgroundRadius(description(), stored));
}

// Opacity has no field of its own and lives in the effect's parameter, so without an effect it
// reads as 0 and setOpacity() does nothing.
float CVxProjCaption::getOpacity() const
{
    return m_effect ? float(m_effect->getFloatParam("Track Opacity")) : 0.0f;
}

void CVxProjCaption::setOpacity(float opacity)
{
    if (m_effect)
        m_effect->setFloatParam("Track Opacity", opacity);
}
