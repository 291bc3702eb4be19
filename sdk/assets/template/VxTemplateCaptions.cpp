/*
 * Turns the caption, compound caption and sticker elements of a template's XML into descriptions.
 * Each public function walks one list and appends a finished description per element. An element
 * is read in two steps: its attributes while the reader is still on the start tag, then its
 * children, which move the reader on. Header attributes are read by one template for all three
 * kinds, and the transform by another for the two caption kinds, so a change there reaches each
 * type that uses it.
 */
#include "VxTemplateCaptions_p.h"

#include "CVxMessageLogger.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "VxTemplateEffects_p.h"
#include "VxTemplateList_p.h"

namespace {

// The span's type decides how its one value attribute is parsed and so which kind of value is
// stored: a weight is read as an integer, an opacity as a real number, a colour as plain text. A
// new span type has to be added to the group that fits its value.
SVxTemplateSpanDesc::Value spanValue(const CVxTemplateAttributes& values, const CVxString& type)
{
    const CVxLatin1String value("value");
    if (type == CVxLatin1String("sizeRatio") || type == CVxLatin1String("outlineWidth")
        || type == CVxLatin1String("opacity"))
        return values.real(value);
    if (type == CVxLatin1String("weight"))
        return values.integer(value);
    if (type == CVxLatin1String("italic") || type == CVxLatin1String("underline"))
        return values.boolean(value);
    if (type == CVxLatin1String("family") || type == CVxLatin1String("color")
        || type == CVxLatin1String("outlineColor") || type == CVxLatin1String("rendererId")
        || type == CVxLatin1String("normalText"))
        return values.text(value);
    // An unknown type is logged but does not stop the reading: the span still goes into the
    // caption's list, with its type text, its range and a default value.
    CVxMessageLogger().error("invalid span type!");
    return {};
}

SVxTemplateSpanDesc readSpan(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateSpanDesc span;
    span.type = values.text(CVxLatin1String("type"));
    span.start = values.integer(CVxLatin1String("start"));
    span.end = values.integer(CVxLatin1String("end"));
    // The type has to be read before this, since it selects the parser for the value.
    span.value = spanValue(values, span.type);
    // A span is made of attributes alone. This moves the reader past its end tag, so that the list
    // walk goes on with the next span.
    reader.skipCurrentElement();
    return span;
}

// A word of names gives its index; another word leaves the field.
template <std::size_t N>
void readWord(const CVxTemplateAttributes& values, CVxLatin1String name, const char* const (&names)[N], int& field)
{
    // Takes the table's length from its type, so a table can grow without a change here. With the
    // alignment words, "right" stores 2, while a word such as "justify" matches nothing and leaves
    // the field's earlier value. The loop runs on after a match, which changes nothing as long as
    // the words in a table differ.
    const CVxString word = values.text(name);
    for (std::size_t i = 0; i < N; ++i) {
        if (word == CVxLatin1String(names[i]))
            field = int(i);
    }
}

// The position of a word is the number stored: left 0, center 1, right 2. Reordering the words or
// inserting one before the end would change the meaning of stored numbers.
const char* const kAlignments[] = { "left", "center", "right" };
// Stored in the same way: percentage 0, absolute 1.
const char* const kLetterSpacingTypes[] = { "percentage", "absolute" };

// Where a caption, compound caption or sticker stands, and its role.
template <typename Caption> void readHeader(const CVxTemplateAttributes& values, Caption& caption)
{
    // A flag by presence: the attribute being there sets it, whatever its text says.
    caption.fillClip = values.has(CVxLatin1String("fillClip"));
    // These two are assigned outright, so a default in the description does not outlast this,
    // whereas the read calls below are handed the field itself.
    caption.inPoint = values.time(CVxLatin1String("inPoint"));
    caption.duration = values.time(CVxLatin1String("duration"));
    values.readText(CVxLatin1String("displayName"), caption.displayName);
    values.readTime(CVxLatin1String("bestSeekTime"), caption.bestSeekTime);
    // The tail role wins when both theme attributes are present. fillTimeline is looked at when
    // there is no theme role; beside themeTitle or themeTail it is ignored and the field keeps its
    // default. The enum of the caption type serves compound captions and stickers as well, so
    // their roles have to use the same numbers.
    if (values.has(CVxLatin1String("themeTail")))
        caption.themeRole = SVxTemplateCaptionDesc::ThemeRoleTail;
    else if (values.has(CVxLatin1String("themeTitle")))
        caption.themeRole = SVxTemplateCaptionDesc::ThemeRoleTitle;
    else
        caption.fillTimeline = values.has(CVxLatin1String("fillTimeline"));
    values.readInteger(CVxLatin1String("zValue"), caption.zValue);
    values.readBoolean(CVxLatin1String("clipAffinity"), caption.clipAffinity);
    values.readText(CVxLatin1String("replaceId"), caption.replaceId);
    values.readText(CVxLatin1String("fxGroup"), caption.fxGroup);
}

// The transform that captions and compound captions share.
template <typename Caption> void readPlacement(const CVxTemplateAttributes& values, Caption& caption)
{
    // Stickers do not come through here: they read no anchor, and they have a common scale beside
    // the two per-axis ones.
    values.readReal(CVxLatin1String("anchorX"), caption.anchorX);
    values.readReal(CVxLatin1String("anchorY"), caption.anchorY);
    values.readReal(CVxLatin1String("scaleX"), caption.scaleX);
    values.readReal(CVxLatin1String("scaleY"), caption.scaleY);
    values.readReal(CVxLatin1String("rotation"), caption.rotation);
    values.readReal(CVxLatin1String("tx"), caption.tx);
    values.readReal(CVxLatin1String("ty"), caption.ty);
}

void readBody(const CVxTemplateAttributes& values, SVxTemplateCaptionDesc& caption)
{
    // Reads what a plain caption has beyond the shared header. Apart from the text, which is
    // assigned directly, each field is passed with its present value, so the defaults in the
    // description matter.
    values.readBoolean(CVxLatin1String("refImgCenter"), caption.refImgCenter);
    values.readText(CVxLatin1String("defType"), caption.defType);
    caption.text = values.text(CVxLatin1String("text"));
    readPlacement(values, caption);
    values.readText(CVxLatin1String("font"), caption.font);
    values.readReal(CVxLatin1String("fontSize"), caption.fontSize);
    values.readBoolean(CVxLatin1String("isLyrics"), caption.isLyrics);
    values.readFour(CVxLatin1String("color"), caption.color);
    values.readBoolean(CVxLatin1String("bold"), caption.bold);
    values.readBoolean(CVxLatin1String("italic"), caption.italic);
    values.readBoolean(CVxLatin1String("underline"), caption.underline);
    values.readBoolean(CVxLatin1String("verticalLayout"), caption.verticalLayout);
    readWord(values, CVxLatin1String("align"), kAlignments, caption.align);
    values.readBoolean(CVxLatin1String("shadow"), caption.shadow);
    values.readFour(CVxLatin1String("shadowColor"), caption.shadowColor);
    values.readReal(CVxLatin1String("shadowOffsetX"), caption.shadowOffsetX);
    values.readReal(CVxLatin1String("shadowOffsetY"), caption.shadowOffsetY);
    values.readReal(CVxLatin1String("shadowFeather"), caption.shadowFeather);
    values.readBoolean(CVxLatin1String("outline"), caption.outline);
    values.readFour(CVxLatin1String("outlineColor"), caption.outlineColor);
    values.readReal(CVxLatin1String("outlineWidth"), caption.outlineWidth);
    values.readFour(CVxLatin1String("secondaryOutlineColor"), caption.secondaryOutlineColor);
    readWord(values, CVxLatin1String("letterSpacingType"), kLetterSpacingTypes, caption.letterSpacingType);
    values.readReal(CVxLatin1String("letterSpacing"), caption.letterSpacing);
    values.readReal(CVxLatin1String("lineSpacing"), caption.lineSpacing);
    values.readText(CVxLatin1String("defRendererId"), caption.defRendererId);
    values.readText(CVxLatin1String("defContextId"), caption.defContextId);
    values.readText(CVxLatin1String("defAnimationId"), caption.defAnimationId);
    values.readText(CVxLatin1String("defInAnimationId"), caption.defInAnimationId);
    values.readText(CVxLatin1String("defOutAnimationId"), caption.defOutAnimationId);
    // Attribute names are matched exactly as spelled here and in the sticker reader. With another
    // spelling, the value would no longer be found in templates that carry this name.
    values.readInteger(CVxLatin1String("animationPeroid"), caption.animationPeroid);
    values.readInteger(CVxLatin1String("inAnimationDuration"), caption.inAnimationDuration);
    values.readInteger(CVxLatin1String("outAnimationDuration"), caption.outAnimationDuration);
    values.readText(CVxLatin1String("defStyleId"), caption.defStyleId);
    values.readReal(CVxLatin1String("opacity"), caption.opacity);
    values.readFour(CVxLatin1String("bgColor"), caption.bgColor);
    values.readReal(CVxLatin1String("bgRadius"), caption.bgRadius);
}

SVxTemplateCaptionDesc readCaption(CVxXmlStreamReader& reader)
{
    SVxTemplateCaptionDesc caption;
    {
        // The block ends the attribute objects before the children are read; they describe the
        // start tag the reader is about to leave.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        readHeader(values, caption);
        readBody(values, caption);
    }
    // The walk needs no branch for other elements, unlike the child loop of compound captions,
    // where the callback itself skips what it does not know.
    VxWalkTemplateElement(reader, "caption", [&] {
        if (reader.name() == CVxLatin1String("spanList"))
            VxReadTemplateList(reader, "span", [&] { caption.spans.push_back(readSpan(reader)); });
        else if (reader.name() == CVxLatin1String("fxParams"))
            VxReadTemplateFxParams(reader, caption.params);
    });
    return caption;
}

SVxTemplateCaptionItemDesc readCaptionItem(CVxXmlStreamReader& reader)
{
    // Text, font and colour are all that is kept of an item; anything nested in it is skipped.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateCaptionItemDesc item;
    values.readText(CVxLatin1String("text"), item.text);
    values.readText(CVxLatin1String("font"), item.font);
    values.readFour(CVxLatin1String("color"), item.color);
    reader.skipCurrentElement();
    return item;
}

SVxTemplateCompoundCaptionDesc readCompoundCaption(CVxXmlStreamReader& reader)
{
    SVxTemplateCompoundCaptionDesc caption;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        readHeader(values, caption);
        readPlacement(values, caption);
        values.readText(CVxLatin1String("defStyleId"), caption.defStyleId);
        values.readReal(CVxLatin1String("opacity"), caption.opacity);
    }
    // Items are direct children, with no list element around them, and keep their document order.
    // Each branch has to take the reader past the child it was called for, hence the skip for
    // unknown names.
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("captionItem"))
            caption.captionItems.push_back(readCaptionItem(reader));
        else if (reader.name() == CVxLatin1String("fxParams"))
            VxReadTemplateFxParams(reader, caption.params);
        else
            reader.skipCurrentElement();
        return true;
    });
    return caption;
}

SVxTemplateStickerDesc readSticker(CVxXmlStreamReader& reader)
{
    SVxTemplateStickerDesc sticker;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        readHeader(values, sticker);
        values.readText(CVxLatin1String("defType"), sticker.defType);
        values.readReal(CVxLatin1String("scale"), sticker.scale);
        // scale and the two separate factors are stored side by side as given; they are not
        // multiplied together here.
        values.readReal(CVxLatin1String("seperatedScaleX"), sticker.seperatedScaleX);
        values.readReal(CVxLatin1String("seperatedScaleY"), sticker.seperatedScaleY);
        values.readReal(CVxLatin1String("rotation"), sticker.rotation);
        values.readReal(CVxLatin1String("tx"), sticker.tx);
        values.readReal(CVxLatin1String("ty"), sticker.ty);
        values.readBoolean(CVxLatin1String("horizontalFlip"), sticker.horizontalFlip);
        values.readBoolean(CVxLatin1String("verticalFlip"), sticker.verticalFlip);
        values.readText(CVxLatin1String("defPackageId"), sticker.defPackageId);
        values.readText(CVxLatin1String("customSource"), sticker.customSource);
        values.readReal(CVxLatin1String("volume"), sticker.volume);
        values.readReal(CVxLatin1String("opacity"), sticker.opacity);
        values.readText(CVxLatin1String("defAnimationId"), sticker.defAnimationId);
        values.readText(CVxLatin1String("defInAnimationId"), sticker.defInAnimationId);
        values.readText(CVxLatin1String("defOutAnimationId"), sticker.defOutAnimationId);
        values.readInteger(CVxLatin1String("animationPeroid"), sticker.animationPeroid);
        values.readInteger(CVxLatin1String("inAnimationDuration"), sticker.inAnimationDuration);
        values.readInteger(CVxLatin1String("outAnimationDuration"), sticker.outAnimationDuration);
    }
    // The sticker element itself is treated as the list, with its fxParams children as the items.
    VxReadTemplateList(reader, "fxParams", [&] { VxReadTemplateFxParams(reader, sticker.params); });
    return sticker;
}

} // namespace

// Entries already in the list stay in place and new ones follow in document order. The same holds
// for the two functions below, so one list can be filled from several places, as the timeline's
// lists are when nested templates add their captions.
void VxReadTemplateStickers(CVxXmlStreamReader& reader, std::vector<SVxTemplateStickerDesc>& list)
{
    VxReadTemplateList(reader, "sticker", [&] { list.push_back(readSticker(reader)); });
}

void VxReadTemplateCompoundCaptions(CVxXmlStreamReader& reader, std::vector<SVxTemplateCompoundCaptionDesc>& list)
{
    VxReadTemplateList(reader, "compoundCaption", [&] { list.push_back(readCompoundCaption(reader)); });
}

void VxReadTemplateCaptions(CVxXmlStreamReader& reader, std::vector<SVxTemplateCaptionDesc>& list)
{
    VxReadTemplateList(reader, "caption", [&] { list.push_back(readCaption(reader)); });
}
