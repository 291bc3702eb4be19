// The timeline's "timelineCaptions" element.
#include "TNTimelineItemElements.h"

#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackCaption.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTrackCaption.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "TNAttachmentsElement_p.h"
#include "TNElementValues_p.h"
#include "TNFxParamsElement.h"
#include "TNItemFillMode_p.h"
#include "TNItemTransformElement_p.h"
#include "TNItemWrappers.h"
#include "TNReadChanges_p.h"
#include "TNTimelineItemLists_p.h"
#include "TNXmlText_p.h"

#include <array>
#include <type_traits>

namespace {

// The SDK's text alignments by number.
const std::array<const char*, 6> kAlignments { "left", "center", "right", "top", "bottom", "vcenter" };

// A number outside the table is written as "center": 3 gives "top", while -1 and 6 give "center".
QString alignmentText(int alignment)
{
    return QLatin1String(alignment >= 0 && alignment < int(kAlignments.size()) ? kAlignments[alignment] : "center");
}

// The reverse of alignmentText, by position in the same table. Unknown text gives 1, the index of
// "center", so both directions fall back to the same alignment.
int alignmentOf(QStringView text)
{
    for (int index = 0; index < int(kAlignments.size()); ++index) {
        if (text == QLatin1String(kAlignments[index]))
            return index;
    }
    return 1;
}

void writePoint(CVxXmlStreamWriter& writer, const char* x, const char* y, float valueX, float valueY)
{
    writeAttribute(writer, x, numberText(valueX));
    writeAttribute(writer, y, numberText(valueY));
}

// The ids come from the wrapper, the modular flag and the durations from the SDK caption. Both
// kinds write the renderer; after that a general caption has just its style, and a modular one its
// context and animations.
void writePackages(CVxXmlStreamWriter& writer, const CTNCaptionLook& caption, const CVxProjCaption& look)
{
    writeAttribute(writer, "rendererId", caption.getCaptionRendererId());
    if (!look.isModular()) {
        writeAttribute(writer, "styleId", caption.getCaptionStyleId());
        return;
    }
    writeAttribute(writer, "contextId", caption.getCaptionContextId());
    writeAttribute(writer, "animationId", caption.getCaptionAnimationId());
    writeAttribute(writer, "inAnimationId", caption.getCaptionInAnimationId());
    writeAttribute(writer, "outAnimationId", caption.getCaptionOutAnimationId());
    // These names are matched letter for letter in applyPackages. A name changed on one side alone
    // would lose its value on reading.
    writeAttribute(writer, "animationPeroid", QString::number(look.getAnimationPeriod()));
    writeAttribute(writer, "inAnimationDuration", QString::number(look.getInAnimationDuration()));
    writeAttribute(writer, "outAnimationDuration", QString::number(look.getOutAnimationDuration()));
}

// Packages first, so that the saved values are set over what a package brings.
template <typename Caption> void applyPackages(const CVxXmlStreamAttributes& attributes, Caption& caption)
{
    // Shared by all the lookups below. A package is applied only if its own lookup succeeds, so an
    // id left from an earlier one is not used again.
    QString id;
    if (packageIdAttribute(attributes, "styleId", &id))
        caption.applyCaptionStyle(id);
    if (packageIdAttribute(attributes, "contextId", &id))
        caption.applyCaptionContext(id);
    if (packageIdAttribute(attributes, "rendererId", &id))
        caption.applyCaptionRenderer(id);
    if (packageIdAttribute(attributes, "animationId", &id))
        caption.applyCaptionAnimation(id);
    if (packageIdAttribute(attributes, "inAnimationId", &id))
        caption.applyCaptionInAnimation(id);
    if (packageIdAttribute(attributes, "outAnimationId", &id))
        caption.applyCaptionOutAnimation(id);
    // The in duration before the out one: each is cut against the other's current value.
    if (hasAttribute(attributes, "animationPeroid"))
        caption.setAnimationPeriod(integerAttribute(attributes, "animationPeroid"));
    if (hasAttribute(attributes, "inAnimationDuration"))
        caption.setInAnimationDuration(integerAttribute(attributes, "inAnimationDuration"));
    if (hasAttribute(attributes, "outAnimationDuration"))
        caption.setOutAnimationDuration(integerAttribute(attributes, "outAnimationDuration"));
}

// A track caption's family comes back through its font file only.
template <typename Caption> void applyText(const CVxXmlStreamAttributes& attributes, Caption& caption)
{
    // The type test is a plain if, not if constexpr, so setFontFamily has to compile for
    // CTNTrackCaption as well, although it is never called there.
    if (std::is_same_v<Caption, CTNTimelineCaption> && hasAttribute(attributes, "font"))
        caption.setFontFamily(textAttribute(attributes, "font"));
    if (hasAttribute(attributes, "fontPath"))
        caption.setFontFilePath(textAttribute(attributes, "fontPath"));
    // Here and below, a missing attribute means no call, which leaves in place what the packages
    // or the new caption brought.
    if (hasAttribute(attributes, "fontSize"))
        caption.setFontSize(numberAttribute(attributes, "fontSize"));
    SVxColor color;
    if (colorAttribute(attributes, "color", &color))
        caption.setTextColor(color);
    if (hasAttribute(attributes, "bold"))
        caption.setBold(flagAttribute(attributes, "bold"));
    if (hasAttribute(attributes, "italic"))
        caption.setItalic(flagAttribute(attributes, "italic"));
    if (hasAttribute(attributes, "underLine"))
        caption.setUnderline(flagAttribute(attributes, "underLine"));
    if (hasAttribute(attributes, "verticalLayout"))
        caption.setVerticalLayout(flagAttribute(attributes, "verticalLayout"));
    // Text that names no known alignment still sets one: alignmentOf turns it into 1, centre.
    if (hasAttribute(attributes, "align"))
        caption.setTextAlignment(alignmentOf(attributeText(attributes, "align")));
}

template <typename Caption> void applyDecoration(const CVxXmlStreamAttributes& attributes, Caption& caption)
{
    if (hasAttribute(attributes, "shadow"))
        caption.setDrawShadow(flagAttribute(attributes, "shadow"));
    // Reused for the shadow, outline and background colours; each setter waits for its own lookup
    // to succeed, so one colour cannot slip into another.
    SVxColor color;
    if (colorAttribute(attributes, "shadowColor", &color))
        caption.setShadowColor(color);
    CVxPointF offset;
    // The two coordinates are looked up together and set in one call, since the caption takes the
    // offset as a point.
    if (pointAttribute(attributes, "shadowOffsetX", "shadowOffsetY", &offset))
        caption.setShadowOffset(offset);
    if (hasAttribute(attributes, "shadowFeather"))
        caption.setShadowFeather(numberAttribute(attributes, "shadowFeather"));
    if (hasAttribute(attributes, "outline"))
        caption.setDrawOutline(flagAttribute(attributes, "outline"));
    if (colorAttribute(attributes, "outlineColor", &color))
        caption.setOutlineColor(color);
    if (hasAttribute(attributes, "outlineWidth"))
        caption.setOutlineWidth(numberAttribute(attributes, "outlineWidth"));
    // Just the exact word "absolute" gives 1. Any other text, "percentage" included, gives 0.
    if (hasAttribute(attributes, "letterSpacingType"))
        caption.setLetterSpacingType(
            attributeText(attributes, "letterSpacingType") == QLatin1String("absolute") ? 1 : 0);
    if (hasAttribute(attributes, "letterSpacing"))
        caption.setLetterSpacing(numberAttribute(attributes, "letterSpacing"));
    if (hasAttribute(attributes, "lineSpacing"))
        caption.setLineSpacing(numberAttribute(attributes, "lineSpacing"));
    if (hasAttribute(attributes, "opacity"))
        caption.setOpacity(numberAttribute(attributes, "opacity"));
    if (colorAttribute(attributes, "bgColor", &color))
        caption.setBackgroundColor(color);
    if (hasAttribute(attributes, "bgRadius"))
        caption.setBackgroundRadius(numberAttribute(attributes, "bgRadius"));
    if (hasAttribute(attributes, "clipAffinity"))
        caption.setClipAffinityEnabled(flagAttribute(attributes, "clipAffinity"));
}

// What the two forms keep apart from the look.
struct SCaptionPlace {
    // The writers fill this struct by position in a braced list. Start and duration have the same
    // type, so swapping these fields would still compile and would exchange the two times in the
    // document.
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    // A float for both forms; the timeline caption's writer converts its value to fit.
    float zValue = 0.0f;
    // The timeline form asks its wrapper for this flag, the track form asks the SDK caption.
    bool clipAffinity = false;
    // False leaves "color" out of the element. On reading, applyText then sets no colour, and the
    // caption keeps the one its style gives.
    bool writeColor = true;
};

// The attributes both forms write, from "type" to "clipAffinity".
void writeCaptionAttributes(
    CVxXmlStreamWriter& writer, const CTNCaptionLook& caption, const CVxProjCaption& look, const SCaptionPlace& place)
{
    // Decides on reading which kind of caption recreateCaption adds, and here it follows the same
    // flag that writePackages branches on.
    writeAttribute(writer, "type", QLatin1String(look.isModular() ? "modular" : "general"));
    writeAttribute(writer, "text", look.getText().toQString());
    writeAttribute(writer, "inPoint", timeText(place.inPoint));
    writeAttribute(writer, "duration", timeText(place.duration));
    // Scratch values for the anchor, the translation and the shadow offset in turn. Each pair must
    // be written before the next getter overwrites it.
    float x = 0.0f;
    float y = 0.0f;
    look.getAnchorPoint(&x, &y);
    writePoint(writer, "anchorX", "anchorY", x, y);
    writeAttribute(writer, "scaleX", numberText(look.getScaleX()));
    writeAttribute(writer, "scaleY", numberText(look.getScaleY()));
    writeAttribute(writer, "rotation", numberText(look.getRotationZ()));
    look.getCaptionTranslation(&x, &y);
    writePoint(writer, "translationX", "translationY", x, y);
    writeAttribute(writer, "zValue", numberText(place.zValue));
    writeAttribute(writer, "font", look.getFontFamily().toQString());
    writeAttribute(writer, "fontPath", look.getFontFilePath().toQString());
    writeAttribute(writer, "fontSize", numberText(look.getFontSize()));
    if (place.writeColor)
        writeAttribute(writer, "color", colorText(look.getTextColor()));
    writeAttribute(writer, "bold", flagText(look.isBold()));
    writeAttribute(writer, "italic", flagText(look.isItalic()));
    writeAttribute(writer, "underLine", flagText(look.isUnderline()));
    writeAttribute(writer, "verticalLayout", flagText(look.isVerticalLayout()));
    writeAttribute(writer, "align", alignmentText(look.getTextAlignment()));
    writeAttribute(writer, "shadow", flagText(look.isDrawShadow()));
    writeAttribute(writer, "shadowColor", colorText(look.getShadowColor()));
    look.getShadowOffset(&x, &y);
    writePoint(writer, "shadowOffsetX", "shadowOffsetY", x, y);
    writeAttribute(writer, "shadowFeather", numberText(look.getShadowFeather()));
    writeAttribute(writer, "outline", flagText(look.isDrawOutline()));
    writeAttribute(writer, "outlineColor", colorText(look.getOutlineColor()));
    writeAttribute(writer, "outlineWidth", numberText(look.getOutlineWidth()));
    writeAttribute(
        writer, "letterSpacingType", QLatin1String(look.isLetterSpacingAbsolute() ? "absolute" : "percentage"));
    writeAttribute(writer, "letterSpacing", numberText(look.getLetterSpacing()));
    writeAttribute(writer, "lineSpacing", numberText(look.getLineSpacing()));
    // The place among the attributes does not matter for reading: values are looked up by name,
    // and the apply functions set their own order.
    writePackages(writer, caption, look);
    writeAttribute(writer, "opacity", numberText(look.getOpacity()));
    writeAttribute(writer, "bgColor", colorText(look.getBackgroundColor()));
    writeAttribute(writer, "bgRadius", numberText(look.getBackgroundRadius()));
    writeAttribute(writer, "clipAffinity", flagText(place.clipAffinity));
    // The fill mode is read back from the caption's attributes, so this has to run before the
    // caller opens the first child element.
    writeItemFillMode(writer, look.captionEffect().get());
}

// The timeline or a video track adds the caption the attributes describe.
template <typename Owner>
auto* recreateCaption(Owner& owner, const CVxXmlStreamAttributes& attributes, std::int64_t inPoint)
{
    // The owner decides the result type: a timeline gives a CTNTimelineCaption, a video track a
    // CTNTrackCaption. The result can be null, which callers must allow for. The start is a
    // parameter of its own, not read from the attributes here, so that copyTrackCaption can place
    // the same caption elsewhere.
    const QString text = textAttribute(attributes, "text");
    const std::int64_t duration = timeAttribute(attributes, "duration");
    // The style comes with "styleId" among the attributes.
    if (attributeText(attributes, "type") == QLatin1String("modular"))
        return owner.addModularCaption(text, inPoint, duration);
    return owner.addCaption(text, inPoint, duration, false, QString());
}

} // namespace

void writeTimelineCaption(CVxXmlStreamWriter& writer, const CTNTimelineCaption* caption)
{
    CVxRefPtr<CVxProjTimelineCaption> sdkCaption;
    if (caption)
        caption->getVxsCaption(&sdkCaption);
    // Covers a null caption and one without an SDK caption alike: nothing is written, not even an
    // empty element.
    if (!sdkCaption)
        return;
    writer.writeStartElement(CVxLatin1String("caption"));
    // The two ui values exist for timeline captions; a track caption's element does not carry
    // them.
    writeAttribute(writer, "uiIndex", QString::number(caption->uiIndex));
    writeAttribute(writer, "uiType", QString::number(caption->uiType));
    writeCaptionAttributes(writer, *caption, *sdkCaption,
        { caption->getInPoint(), caption->getDuration(), float(caption->getZValue()), caption->isClipAffinityEnabled(),
            true });
    // From here on children are written, so any new attribute has to go above this line.
    writeAttachments(writer, sdkCaption.get());
    writeFxParams(writer, caption->getFilter()->getInstance(), false, true);
    writer.writeEndElement();
}

void writeTrackCaption(CVxXmlStreamWriter& writer, const CTNTrackCaption* caption)
{
    CVxRefPtr<CVxProjTrackCaption> sdkCaption;
    if (caption)
        caption->getVxsCaption(&sdkCaption);
    // As for a timeline caption, a missing wrapper or SDK caption writes nothing. copyTrackCaption
    // relies on this to notice that there is nothing to copy.
    if (!sdkCaption)
        return;
    writer.writeStartElement(CVxLatin1String("caption"));
    // A track caption's colour is its style's until the user changes it.
    writeCaptionAttributes(writer, *caption, *sdkCaption,
        { caption->getInPoint(), caption->getDuration(), caption->getZValue(), sdkCaption->isClipAffinityEnabled(),
            sdkCaption->isTextColorChanged() });
    writeAttachments(writer, sdkCaption.get());
    writer.writeEndElement();
}

void applyTimelineCaptionAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineCaption* caption)
{
    if (!caption)
        return;
    // The ui values stand apart from the look, so their place before the steps below is free; the
    // order of those steps is not.
    if (hasAttribute(attributes, "uiIndex"))
        caption->uiIndex = integerAttribute(attributes, "uiIndex");
    if (hasAttribute(attributes, "uiType"))
        caption->uiType = integerAttribute(attributes, "uiType");
    // Before the packages: a style takes the scale of the caption's fill.
    applyItemFillMode(attributes, sdkOf(*caption));
    applyPackages(attributes, *caption);
    // Transform, text and decoration follow the packages so that saved values win. If a style
    // brings font size 40 and the element says "fontSize" 60, applyText runs last and the caption
    // ends with 60.
    applyItemTransform(attributes, *caption);
    applyText(attributes, *caption);
    applyDecoration(attributes, *caption);
}

void readTimelineCaptionChildren(CVxXmlStreamReader& reader, CTNTimelineCaption& caption)
{
    // Expects the reader on the caption's start element and leaves it on the end element, with
    // unknown children skipped whole.
    while (reader.readNextStartElement()) {
        if (isElement(reader, "attachments")) {
            CVxRefPtr<CVxProjTimelineCaption> sdkCaption;
            caption.getVxsCaption(&sdkCaption);
            readAttachments(reader, sdkCaption.get());
        } else if (isElement(reader, "fxParams")) {
            // Parameters go through the caption's filter, the same object writeTimelineCaption
            // takes the instance from.
            readFxParams(reader, caption.getFilter());
        } else {
            reader.skipCurrentElement();
        }
    }
}

void writeTimelineCaptions(CVxXmlStreamWriter& writer, const CTNTimeline& timeline)
{
    // The timeline hands out its captions as a chain, first and then next, so the list writer gets
    // the first one and a function for the step to the following one.
    writeItemList<CTNTimelineCaption>(
        writer, "timelineCaptions", timeline.getFirstCaption(),
        [&timeline](const CTNTimelineCaption* caption) { return timeline.getNextCaption(caption); },
        writeTimelineCaption);
}

CTNTimelineCaption* readTimelineCaption(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    // Kept as a copy, because the values are still needed for creation and for applying, and
    // reading the children moves the reader on.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CTNTimelineCaption* caption = recreateCaption(timeline, attributes, timeAttribute(attributes, "inPoint"));
    // The element must be consumed even though no caption came of it; otherwise the caller's loop
    // would go on inside it.
    if (!caption) {
        leaveOutElement(reader, "timelineCaptions");
        return nullptr;
    }
    // Attributes before children: the attributes bring packages and the look, and the saved
    // parameters and attachments are then set on the finished caption.
    applyTimelineCaptionAttributes(attributes, caption);
    readTimelineCaptionChildren(reader, *caption);
    return caption;
}

void readTimelineCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline)
{
    // A caption that cannot be made returns null and has already been consumed, so the loop
    // carries on with the next one.
    while (reader.readNextStartElement()) {
        if (isElement(reader, "caption"))
            readTimelineCaption(reader, timeline);
        else
            leaveOutElement(reader, "timelineCaptions");
    }
}

void applyTrackCaptionAttributes(const CVxXmlStreamAttributes& attributes, CTNTrackCaption* caption)
{
    if (!caption)
        return;
    // Same order as for a timeline caption, and for the same reason: the fill before the packages,
    // the saved look after them.
    applyItemFillMode(attributes, sdkOf(*caption));
    applyPackages(attributes, *caption);
    applyItemTransform(attributes, *caption);
    applyText(attributes, *caption);
    applyDecoration(attributes, *caption);
}

void writeTrackCaptions(CVxXmlStreamWriter& writer, const CTNVideoTrack& track)
{
    const QList<CTNTrackCaption*> captions = track.getCaptions();
    // No captions, no element. A caption that lacks its SDK caption is dropped by
    // writeTrackCaption without affecting its neighbours.
    if (captions.isEmpty())
        return;
    writer.writeStartElement(CVxLatin1String("trackCaptions"));
    for (const CTNTrackCaption* caption : captions)
        writeTrackCaption(writer, caption);
    writer.writeEndElement();
}

void readTrackCaptions(CVxXmlStreamReader& reader, CTNVideoTrack& track)
{
    // The list reader gets two functions: the first creates a caption from the attributes of a
    // "caption" element, the second fills it in and reads its children.
    readItemList<CTNTrackCaption>(
        reader, "caption",
        [&track](const CVxXmlStreamAttributes& attributes) { return recreateCaption(track, attributes, timeAttribute(attributes, "inPoint")); },
        [&reader](const CVxXmlStreamAttributes& attributes, CTNTrackCaption& caption) {
            // Applied before the loop below, which moves the reader off the caption's start
            // element.
            applyTrackCaptionAttributes(attributes, &caption);
            CVxRefPtr<CVxProjTrackCaption> sdkCaption;
            caption.getVxsCaption(&sdkCaption);
            // Has to run up to the caption's end element, so that the list reader finds the next
            // caption as a sibling.
            while (reader.readNextStartElement()) {
                if (isElement(reader, "attachments"))
                    readAttachments(reader, sdkCaption.get());
                else
                    reader.skipCurrentElement();
            }
        });
}

// Copies by a round trip through XML: the caption is written as an element, read back, and added
// to the target track from its attributes. The copy therefore takes the look that saving and
// loading would give, with inPoint in place of the saved start. A caption at 200 lasting 50,
// copied to 500, starts at 500 and is again created with duration 50.
CTNTrackCaption* copyTrackCaption(const CTNTrackCaption& caption, CTNVideoTrack& target, std::int64_t inPoint)
{
    const CVxByteArray element = writtenElement([&caption](CVxXmlStreamWriter& writer) { writeTrackCaption(writer, &caption); });
    CVxXmlStreamReader reader(element);
    // There is no start element if the source has no SDK caption, since writeTrackCaption then
    // writes nothing; the result is null.
    if (!reader.readNextStartElement())
        return nullptr;
    const CVxXmlStreamAttributes attributes = reader.attributes();
    CTNTrackCaption* copy = recreateCaption(target, attributes, inPoint);
    // The track may have refused the caption. The apply function returns at once on null, so no
    // test is needed here and the null goes back to the caller.
    applyTrackCaptionAttributes(attributes, copy);
    return copy;
}
