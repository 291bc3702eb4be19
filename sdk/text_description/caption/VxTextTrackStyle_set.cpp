// The setters: each names its attributes, in the order they are appended, and their texts.
#include "VxTextTrackStyle.h"

#include "VxDescriptionValues.h"
#include "VxFontWeight.h"
#include "VxTextTrackTag.h"

namespace {

// Latin-1 is enough here, as the attribute names and fixed words passed in are plain ASCII
// literals.
CVxString name(const char* text)
{
    return CVxString::fromLatin1(text);
}

CVxString boolText(bool value)
{
    return CVxString::fromLatin1(value ? "1" : "0");
}

// Six digits hide the noise of widening a float: 0.1f becomes 0.10000000149 as a double and is
// written "0.1". Large values lose digits and take an exponent, so 1234567 is written
// "1.23457e+06".
CVxString floatText(float value)
{
    return CVxString::number(double(value), 'g', 6);
}

CVxString colorText(const SVxColor& color)
{
    // The array order is the order of the numbers in the text: red, green, blue, alpha.
    const float components[4] = { color.red, color.green, color.blue, color.alpha };
    return FormatFloat4String(components);
}

// Each call parses and rewrites the tag, so setters with several attributes pass one list instead
// of chaining this.
CVxString setOne(const CVxString& description, const char* attribute, const CVxString& value)
{
    return setTextTrackAttribute(description, name(attribute), value);
}

} // namespace

CVxString setTextTrackColor(const CVxString& description, const SVxColor& color)
{
    return setOne(description, "color", colorText(color));
}

CVxString setTextTrackColorExplicitlySet(const CVxString& description, bool set)
{
    // The attribute is named after the text colour, unlike plain "color". setTextTrackColor does
    // not touch this flag; a caller that wants both makes both calls.
    return setOne(description, "textColorExplicitlySet", boolText(set));
}

CVxString setTextTrackOutline(const CVxString& description, bool draw, const SVxColor& color, float width)
{
    // All three attributes are written even when draw is false, so the colour and width stay in
    // the description for when the outline is turned on again.
    return setTextTrackAttributeList(description,
        { { name("drawOutline"), boolText(draw) }, { name("outlineColor"), colorText(color) },
            { name("outlineWidth"), floatText(width) } });
}

CVxString setTextTrackOutlineColorExplicitlySet(const CVxString& description, bool set)
{
    return setOne(description, "outlineColorExplicitlySet", boolText(set));
}

CVxString setTextTrackSecondaryColor(const CVxString& description, const SVxColor& color)
{
    return setOne(description, "secondaryColor", colorText(color));
}

CVxString setTextTrackSecondaryOutlineColor(const CVxString& description, const SVxColor& color)
{
    return setOne(description, "secondaryOutlineColor", colorText(color));
}

CVxString setTextTrackShadow(
    const CVxString& description, bool draw, const SVxColor& color, float offsetX, float offsetY, float feather)
{
    // The list order, not the parameter order, decides the order in the tag: feather comes before
    // the colour and the offsets.
    return setTextTrackAttributeList(description,
        { { name("drawShadow"), boolText(draw) }, { name("shadowFeather"), floatText(feather) },
            { name("shadowColor"), colorText(color) }, { name("shadowOffsetX"), floatText(offsetX) },
            { name("shadowOffsetY"), floatText(offsetY) } });
}

CVxString setTextTrackBackgroundColor(const CVxString& description, const SVxColor& color)
{
    return setOne(description, "backgroundColor", colorText(color));
}

CVxString setTextTrackBackgroundRadius(const CVxString& description, float radius)
{
    return setOne(description, "backgroundRadius", floatText(radius));
}

CVxString setTextTrackFontFamily(const CVxString& description, const CVxString& family)
{
    // The text is passed on raw, since the tag writer escapes it; escaping it here would do so
    // twice. An empty family writes an empty attribute and does not remove it.
    return setOne(description, "fontFamily", family);
}

CVxString setTextTrackHeight(const CVxString& description, float height)
{
    return setOne(description, "height", floatText(height));
}

CVxString setTextTrackWeight(const CVxString& description, int weight)
{
    // The weight is converted before it is written, so the tag never holds the number the caller
    // passed on Qt's scale as such.
    return setOne(description, "weight", CVxString::number(VxQtWeightToCssWeight(weight)));
}

CVxString setTextTrackItalic(const CVxString& description, bool italic)
{
    return setOne(description, "italic", boolText(italic));
}

CVxString setTextTrackLetterSpacing(const CVxString& description, float spacing)
{
    // Only the number changes; letterSpacingType keeps its old value, so a change of unit needs
    // setTextTrackLetterSpacingType as well.
    return setOne(description, "letterSpacing", floatText(spacing));
}

CVxString setTextTrackLetterSpacingType(const CVxString& description, bool absolute)
{
    // The type also decides what getTextTrackLetterSpacing gives when no spacing is set: 0 after
    // true, 100 after false.
    return setOne(description, "letterSpacingType", letterSpacingTypeWord(absolute));
}

CVxString setTextTrackLineSpacing(const CVxString& description, float spacing)
{
    return setOne(description, "lineSpacing", floatText(spacing));
}

CVxString setTextTrackTextAlign(const CVxString& description, int alignment)
{
    // Values outside 1 to 5 are written as "left", so 0 needs no case of its own.
    return setOne(description, "textAlign", alignmentWord(alignment));
}

CVxString setTextTrackTextVertAlign(const CVxString& description, int alignment)
{
    // The word table is shared by both directions and does not check which one is meant; 3, 4 and
    // 5 give "top", "bottom" and "vcenter".
    return setOne(description, "textVertAlign", alignmentWord(alignment));
}

CVxString setTextTrackInnerTextAlign(const CVxString& description, int alignment)
{
    return setOne(description, "innerTextAlign", alignmentWord(alignment));
}

CVxString setTextTrackPaddingFontSizeRatio(const CVxString& description, float ratio)
{
    return setOne(description, "paddingFontSizeRatio", floatText(ratio));
}

CVxString setTextTrackSource(const CVxString& description, const CVxString& source)
{
    // An empty source leaves source="" in the tag, which getTextTrackSource reads back as empty
    // text, just like an absent one.
    return setOne(description, "source", source);
}
