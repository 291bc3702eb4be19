// The getters: the first textTrack start tag is cut out and only the attributes asked for are read.
#include "VxTextTrackStyle.h"

#include "CVxLatin1String.h"
#include "VxCaptionXml_p.h"
#include "VxDescriptionValues.h"
#include "VxStartTag.h"

#include <initializer_list>
#include <unordered_map>
#include <unordered_set>

namespace {

using CValues = std::unordered_map<CVxString, CVxString>;

// Cuts out the tag and parses it once for all the names asked for, so a getter with several
// outputs makes a single call. Without a tag the map is empty, find() misses every name and the
// caller's defaults stand.
CValues readAttributes(const CVxString& description, std::initializer_list<const char*> names)
{
    const CVxString tag = VxExtractStartTag(description, CVxString::fromLatin1("textTrack"));
    if (tag.isNull())
        return {};
    std::unordered_set<CVxString> wanted;
    for (const char* name : names)
        wanted.insert(CVxString::fromLatin1(name));
    return VxReadStartTagAttributes(tag, wanted);
}

// Null when absent; present values may be empty.
const CVxString* find(const CValues& values, const char* name)
{
    // The pointer goes into the map itself, so it is good only while that map lives.
    const auto found = values.find(CVxString::fromLatin1(name));
    return found == values.end() ? nullptr : &found->second;
}

// One attribute, which counts only when it is not empty.
CVxString readOne(const CVxString& description, const char* name)
{
    // The map is kept in a local because find() returns a pointer into it; the text is copied out
    // before the map goes.
    const CValues values = readAttributes(description, { name });
    const CVxString* value = find(values, name);
    return value ? *value : CVxString();
}

SVxColor readColor(const CVxString& description, const char* name, const SVxColor& fallback)
{
    const CVxString text = readOne(description, name);
    // A missing tag, a missing attribute and color="" all arrive here as empty text, so the three
    // give the same fallback.
    return text.isEmpty() ? fallback : VxParseColorText(text);
}

// The output is left alone when the attribute is absent, so the caller must have stored the
// default in it first. An empty value counts as present and replaces that default.
void fillBool(const CValues& values, const char* name, bool* out)
{
    if (!out)
        return;
    if (const CVxString* value = find(values, name))
        *out = ParseBooleanString(*value);
}

void fillColor(const CValues& values, const char* name, SVxColor* out)
{
    if (!out)
        return;
    if (const CVxString* value = find(values, name))
        *out = VxParseColorText(*value);
}

void fillFloat(const CValues& values, const char* name, float* out)
{
    if (!out)
        return;
    if (const CVxString* value = find(values, name))
        *out = value->toFloat();
}

// Value is deduced from both arguments, so the default must have exactly the type of the output:
// with a float pointer, 2.0f compiles and 2 does not.
template <typename Value> void assign(Value* out, const Value& value)
{
    if (out)
        *out = value;
}

} // namespace

SVxColor getTextTrackColor(const CVxString& description)
{
    return readColor(description, "color", { 1, 1, 1, 1 });
}

SVxColor getTextTrackBackgroundColor(const CVxString& description)
{
    return readColor(description, "backgroundColor", { 0, 0, 0, 0 });
}

float getTextTrackBackgroundRadius(const CVxString& description)
{
    const CVxString text = readOne(description, "backgroundRadius");
    // The empty test comes before the conversion, because empty text would convert to 0 and hide
    // the default of 10.
    return text.isEmpty() ? 10.0f : text.toFloat();
}

SVxColor getTextTrackSecondaryColor(const CVxString& description)
{
    return readColor(description, "secondaryColor", { 0, 0, 1, 1 });
}

CVxString getTextTrackSource(const CVxString& description)
{
    return readOne(description, "source");
}

float getTextTrackLetterSpacing(const CVxString& description)
{
    const CValues values = readAttributes(description, { "letterSpacing", "letterSpacingType" });
    const CVxString* spacing = find(values, "letterSpacing");
    // An explicit "0" is not empty and is returned as 0; the type is looked at only when there is
    // no spacing text.
    if (spacing && !spacing->isEmpty())
        return spacing->toFloat();
    const CVxString* type = find(values, "letterSpacingType");
    if (!type || type->isEmpty() || *type == CVxLatin1String("percentage"))
        return 100.0f;
    // For example, letterSpacingType="absolute" without a spacing gives 0.
    return 0.0f;
}

void getTextTrackOutline(const CVxString& description, bool* draw, SVxColor* color, float* width)
{
    // Defaults go in before the tag is read, as the fill functions write only what they find.
    assign(draw, false);
    assign(color, SVxColor { 0, 0, 0, 1 });
    assign(width, 2.0f);
    const CValues values = readAttributes(description, { "drawOutline", "outlineColor", "outlineWidth" });
    fillBool(values, "drawOutline", draw);
    fillColor(values, "outlineColor", color);
    fillFloat(values, "outlineWidth", width);
}

void getTextTrackSecondaryOutlineColor(const CVxString& description, SVxColor* color)
{
    assign(color, SVxColor { 0, 0, 0, 0 });
    // The temporary map lives until the whole statement ends, which outlasts the pointer that
    // fillColor takes into it.
    fillColor(readAttributes(description, { "secondaryOutlineColor" }), "secondaryOutlineColor", color);
}

void getTextTrackShadow(
    const CVxString& description, bool* draw, SVxColor* color, float* offsetX, float* offsetY, float* feather)
{
    assign(draw, false);
    assign(color, SVxColor { 0.5f, 0.5f, 0.5f, 0.5f });
    assign(offsetX, 10.0f);
    // The default offset is negative in y only.
    assign(offsetY, -10.0f);
    assign(feather, 5.0f);
    const CValues values = readAttributes(
        description, { "drawShadow", "shadowColor", "shadowOffsetX", "shadowOffsetY", "shadowFeather" });
    // Each output is filled on its own: with only shadowColor in the tag, the colour changes and
    // the other four keep their defaults.
    fillBool(values, "drawShadow", draw);
    fillColor(values, "shadowColor", color);
    fillFloat(values, "shadowOffsetX", offsetX);
    fillFloat(values, "shadowOffsetY", offsetY);
    fillFloat(values, "shadowFeather", feather);
}
