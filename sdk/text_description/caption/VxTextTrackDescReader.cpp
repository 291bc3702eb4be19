/*
 * Fills an SVxTextTrackDesc from a caption description in several passes over the same text. The
 * attributes of the storyboard and textTrack start tags are gathered into maps and read through
 * CTagValues, which leaves a field as it is when its attribute is missing or empty. The track's
 * own complexRender child and the span list are then read from the elements below. Some steps
 * depend on earlier ones: frameCaption selects the placement that is read, and the height must be
 * final before the spans are.
 */
#include "VxTextTrackDescReader.h"

#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "VxCaptionSpanList.h"
#include "VxCaptionXml_p.h"
#include "VxComplexRenderReader.h"
#include "VxDescriptionValues.h"
#include "VxFontWeight.h"
#include "VxStartTag.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// The attribute names requested for the textTrack tag. A name that readTextTrackValues or its
// helpers look up belongs in this list too. The set is built once, on first use.
const std::unordered_set<CVxString>& textTrackKeys()
{
    static const std::unordered_set<CVxString> kKeys = [] {
        static const char* const kNames[] = { "charAnimation", "fontFamily", "disableElegantTextHeight",
            "hasConstraint", "useTypographicConstraint", "frameBounding", "frameCaption", "height", "posX", "posY",
            "alignX", "alignY", "frameLeft", "frameRight", "frameBottom", "frameTop", "textFrameLeft", "textFrameRight",
            "textFrameBottom", "textFrameTop", "bold", "weight", "italic", "underline", "letterSpacingType",
            "letterSpacing", "lineSpacing", "verticalLayout", "textAlign", "textVertAlign", "innerTextAlign",
            "lockTextAlign", "posSensitive", "paddingFontSizeRatio" };
        std::unordered_set<CVxString> keys;
        for (const char* name : kNames)
            keys.insert(CVxString::fromLatin1(name));
        return keys;
    }();
    return kKeys;
}

// The attributes of a tag; one counts only when present with a non-empty value.
class CTagValues {
public:
    explicit CTagValues(std::unordered_map<CVxString, CVxString> values)
        : m_values(std::move(values))
    {
    }

    const CVxString* find(const char* name) const
    {
        // The pointer returned leads into m_values, so it must not outlive this object.
        const auto found = m_values.find(CVxString::fromLatin1(name));
        return found == m_values.end() || found->second.isEmpty() ? nullptr : &found->second;
    }
    void readBool(const char* name, bool& field) const
    {
        if (const CVxString* value = find(name))
            field = ParseBooleanString(*value);
    }
    void readFloat(const char* name, float& field) const
    {
        // Text that is present but not a number still replaces the field, with whatever toFloat
        // gives for it; only a missing or empty attribute keeps the default.
        if (const CVxString* value = find(name))
            field = value->toFloat();
    }
    void readText(const char* name, CVxString& field) const
    {
        if (const CVxString* value = find(name))
            field = *value;
    }
    bool is(const char* name, const char* word) const
    {
        // A missing attribute matches no word, so the callers' chains of choices end in their last
        // branch for it.
        const CVxString* value = find(name);
        return value && *value == CVxLatin1String(word);
    }
    // left 0, center 1, right 2; another word keeps the field.
    void readHorizontalAlignment(const char* name, std::int32_t& field) const
    {
        if (is(name, "left"))
            field = VxTextAlignLeft;
        else if (is(name, "right"))
            field = VxTextAlignRight;
        else if (is(name, "center"))
            field = VxTextAlignCenter;
    }

private:
    std::unordered_map<CVxString, CVxString> m_values;
};

CVxString tagOf(const CVxString& description, const char* name)
{
    return VxExtractStartTag(description, CVxString::fromLatin1(name));
}

void readFrame(
    const CTagValues& values, const char* left, const char* top, const char* right, const char* bottom, SVxRectF& frame)
{
    // The sides are read independently: a tag that gives only the left one leaves the other three
    // at their defaults.
    values.readFloat(left, frame.left);
    values.readFloat(right, frame.right);
    values.readFloat(bottom, frame.bottom);
    values.readFloat(top, frame.top);
}

void readPlacement(const CTagValues& values, SVxTextTrackDesc& desc)
{
    // A frame caption is placed by its two rectangles and the vertical alignment, and leaves posX,
    // posY, alignX and alignY at their defaults. Other captions use those four and keep the
    // default rectangles and textVertAlign.
    if (desc.frameCaption) {
        readFrame(values, "frameLeft", "frameTop", "frameRight", "frameBottom", desc.frame);
        readFrame(values, "textFrameLeft", "textFrameTop", "textFrameRight", "textFrameBottom", desc.textFrame);
        // Any word but top and bottom, or no word at all, gives vcenter.
        desc.textVertAlign = values.is("textVertAlign", "top") ? VxTextAlignTop
            : values.is("textVertAlign", "bottom")             ? VxTextAlignBottom
                                                               : VxTextAlignVCenter;
        return;
    }
    values.readFloat("posX", desc.posX);
    values.readFloat("posY", desc.posY);
    desc.alignX = values.is("alignX", "left") ? 1 : values.is("alignX", "right") ? 2 : 0;
    desc.alignY = values.is("alignY", "bottom") ? 1 : values.is("alignY", "top") ? 2 : 0;
}

void readFontStyle(const CTagValues& values, SVxTextTrackDesc& desc)
{
    values.readFloat("height", desc.height);
    // Rounds to a whole number: 71.5 becomes 72 and 71.4 becomes 71.
    desc.height = std::trunc(desc.height + 0.5f);
    // A weight attribute wins over bold, which is looked at only without one. The 75 and 50 for
    // bold are already on the 0-99 scale of the field and need no conversion.
    if (const CVxString* weight = values.find("weight")) {
        desc.weight = VxCssWeightToQtWeight(weight->toInt(nullptr, 10));
    } else {
        bool bold = false;
        values.readBool("bold", bold);
        desc.weight = bold ? 75 : 50;
    }
    values.readBool("italic", desc.italic);
    values.readBool("underline", desc.underline);
    desc.letterSpacingAbsolute = values.is("letterSpacingType", "absolute") ? 1 : 0;
    // The default depends on the unit, so the unit is settled first: without a letterSpacing
    // attribute an absolute spacing is 0 and a percentage is 100.
    desc.letterSpacing = desc.letterSpacingAbsolute ? 0.0f : 100.0f;
    values.readFloat("letterSpacing", desc.letterSpacing);
    values.readFloat("lineSpacing", desc.lineSpacing);
    values.readBool("verticalLayout", desc.verticalLayout);
}

void readTextTrackValues(const CTagValues& values, SVxTextTrackDesc& desc)
{
    values.readBool("charAnimation", desc.charAnimation);
    values.readText("fontFamily", desc.fontFamily);
    values.readBool("disableElegantTextHeight", desc.disableElegantTextHeight);
    values.readBool("hasConstraint", desc.hasConstraint);
    values.readBool("useTypographicConstraint", desc.useTypographicConstraint);
    values.readText("frameBounding", desc.frameBounding);
    // Must come before readPlacement, which branches on it.
    values.readBool("frameCaption", desc.frameCaption);
    readPlacement(values, desc);
    readFontStyle(values, desc);
    values.readHorizontalAlignment("textAlign", desc.textAlign);
    // Starts from the textAlign just read, so a tag with only textAlign "right" gives 2 for both;
    // an innerTextAlign of its own then overrides it.
    desc.innerTextAlign = desc.textAlign;
    values.readHorizontalAlignment("innerTextAlign", desc.innerTextAlign);
    values.readBool("lockTextAlign", desc.lockTextAlign);
    values.readBool("posSensitive", desc.posSensitive);
    values.readFloat("paddingFontSizeRatio", desc.paddingFontSizeRatio);
}

// The "complexRender" child of the first textTrack element itself, not one of its spans'.
CVxRefPtr<CVxStoryboardCaptionComplexRender> readOwnComplexRender(const CVxString& description)
{
    const SVxStartTagPlace place = VxFindStartTag(description, CVxString::fromLatin1("textTrack"));
    if (place.start < 0)
        return nullptr;
    // Cutting the text at the tag makes textTrack the first element the reader meets, whatever
    // encloses it in the description.
    CVxXmlStreamReader reader(description.mid(place.start));
    if (!VxReadToFirstStartElement(reader))
        return nullptr;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Children are consumed whole further down, so the first end tag seen here is textTrack's
        // own and the search is over.
        if (token == CVxXmlStreamReader::EndElement)
            return nullptr;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("complexRender"))
            return ParseComplexRenderElement(reader);
        // Stepping over whole children, the span list among them, is what keeps a span's
        // complexRender from being taken for the track's.
        reader.skipCurrentElement();
    }
    return nullptr;
}

} // namespace

void readTextTrackDesc(const CVxString& description, SVxTextTrackDesc& desc)
{
    // Clears what an earlier description left, including the spans, which readCaptionSpanList only
    // appends to. When either tag is missing the caller gets these defaults.
    desc = SVxTextTrackDesc();
    const CVxString storyboardTag = tagOf(description, "storyboard");
    const CVxString textTrackTag = tagOf(description, "textTrack");
    if (storyboardTag.isNull() || textTrackTag.isNull())
        return;
    static const std::unordered_set<CVxString> kSceneKeys
        = { CVxString::fromLatin1("sceneWidth"), CVxString::fromLatin1("sceneHeight") };
    const CTagValues scene(VxReadStartTagAttributes(storyboardTag, kSceneKeys));
    if (const CVxString* width = scene.find("sceneWidth"))
        desc.sceneWidth = width->toInt(nullptr, 10);
    if (const CVxString* height = scene.find("sceneHeight"))
        desc.sceneHeight = height->toInt(nullptr, 10);
    readTextTrackValues(CTagValues(VxReadStartTagAttributes(textTrackTag, textTrackKeys())), desc);
    // Stored as parsed: unlike the renders of the spans, it is not prepared for the font height
    // here.
    desc.complexRender = readOwnComplexRender(description);
    // Comes after readTextTrackValues because the renders of the spans are prepared for the
    // rounded height.
    readCaptionSpanList(description, desc.height, desc.spans);
}
