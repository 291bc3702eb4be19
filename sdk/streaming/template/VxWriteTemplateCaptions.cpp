/*
 * Writes the captions, compound captions and stickers of a timeline, a video track or a video clip
 * as XML lists. Each entry function hands its owner's first/next getters to writeItems, which runs
 * writeList once for each kind; every matching item then gets its own element, filled by
 * writeHeader and after it by a body writer. All of them share one streaming writer, so the order
 * of calls is the order of the output. An element's attributes have to be written before its first
 * child, and the owner's own attributes before the entry function is called.
 */
#include "VxWriteTemplateCaptions.h"

#include "CVxAppFxInstance.h"
#include "CVxFileInfo.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCaption.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "SVxColor.h"
#include "CVxXmlStreamWriter.h"
#include "VxTemplateWriting_p.h"
#include "VxWriteTemplateFxParams.h"

#include <tuple>
#include <type_traits>

namespace {

// Tells writeHeader which attributes apply. It is passed beside the item, so it has to agree with
// the item type that the entry function names.
enum EPlace { TimelinePlace, TrackPlace, ClipPlace };

// The components go out in the order red, green, blue, alpha: 1, 0, 0 and 0.5 become "1,0,0,0.5".
CVxString colorOf(const SVxColor& color)
{
    const float rgba[4] = { color.red, color.green, color.blue, color.alpha };
    return VxTemplateFour(rgba);
}

// Writes the attribute even when the value is empty, unlike VxWriteTemplateAttributeIfSet, which
// leaves it out.
void writeAttribute(CVxXmlStreamWriter& writer, const char* name, const CVxString& value)
{
    writer.writeAttribute(CVxLatin1String(name), value);
}

// Floats are widened to double on the way in; the six significant digits hide the widening, so
// 0.1f is written as 0.1 and not as 0.100000001.
void writeReal(CVxXmlStreamWriter& writer, const char* name, double value)
{
    writeAttribute(writer, name, VxTemplateReal(value));
}

// The header of an item at its place: clip items count from the clip's start and follow it;
// captions keep a group on tracks too, compound captions and stickers only on the timeline.
template <typename Filter>
void writeHeader(CVxXmlStreamWriter& writer, const Filter& filter, EPlace place, bool trackGroup)
{
    // The attachments tested in this function work as flags: any text that is not empty counts as
    // set, even "false", and the attribute written is the fixed word "true".
    if (place == ClipPlace && !VxTemplateAttachment(filter, "ZVTemplate-FillClipDuration").isEmpty())
        writeAttribute(writer, "fillClip", CVxString("true"));
    writeAttribute(writer, "inPoint", VxTemplateInteger(filter.getInPoint()));
    // Templates carry a length instead of an out point: in 2000000 and out 5000000 give the
    // duration 3000000.
    writeAttribute(writer, "duration", VxTemplateInteger(filter.getOutPoint() - filter.getInPoint()));
    writeReal(writer, "zValue", filter.getZValue());
    // Decided at compile time, so item types derived from CVxProjClipFilter need no
    // isClipAffinityEnabled and their elements carry no clipAffinity.
    if constexpr (!std::is_base_of_v<CVxProjClipFilter, Filter>)
        writeAttribute(writer, "clipAffinity", VxTemplateBoolean(filter.isClipAffinityEnabled()));
    // Present on every item, as an empty attribute when no id is attached; displayName, fxGroup
    // and bestSeekTime are dropped instead.
    writeAttribute(writer, "replaceId", VxTemplateAttachment(filter, "ZVTemplate-ReplaceId"));
    VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(filter, "ZVTemplate-DisplayName"));
    // At most one of the three roles is written. The tail wins over the title and the title over
    // filling the timeline, so an item with both ThemeTail and FillTimelineDuration attached gets
    // only themeTail.
    if (place == TimelinePlace) {
        if (!VxTemplateAttachment(filter, "ZVTemplate-ThemeTail").isEmpty())
            writeAttribute(writer, "themeTail", CVxString("true"));
        else if (!VxTemplateAttachment(filter, "ZVTemplate-ThemeTitle").isEmpty())
            writeAttribute(writer, "themeTitle", CVxString("true"));
        else if (!VxTemplateAttachment(filter, "ZVTemplate-FillTimelineDuration").isEmpty())
            writeAttribute(writer, "fillTimeline", CVxString("true"));
    }
    if (place == TimelinePlace || (place == TrackPlace && trackGroup))
        VxWriteTemplateAttributeIfSet(writer, "fxGroup", VxTemplateAttachment(filter, "ZVTemplate-FxGroup"));
    VxWriteTemplateAttributeIfSet(writer, "bestSeekTime", VxTemplateAttachment(filter, "ZVTemplate-BestSeekTime"));
}

// Captions and compound captions place themselves alike.
template <typename Caption> void writeTransform(CVxXmlStreamWriter& writer, const Caption& caption)
{
    // The same two variables serve the anchor and then the translation, so the anchor has to be
    // written before getCaptionTranslation overwrites them.
    float x = 0;
    float y = 0;
    caption.getAnchorPoint(&x, &y);
    writeReal(writer, "anchorX", x);
    writeReal(writer, "anchorY", y);
    writeReal(writer, "scaleX", caption.getScaleX());
    writeReal(writer, "scaleY", caption.getScaleY());
    writeReal(writer, "rotation", caption.getRotationZ());
    caption.getCaptionTranslation(&x, &y);
    writeReal(writer, "tx", x);
    writeReal(writer, "ty", y);
}

// Modular and style captions share most attributes; isModular picks defType here and, further
// down, the package ids that go with it. The instance is used only for the effect parameters at
// the end.
void writeCaptionBody(CVxXmlStreamWriter& writer, const CVxProjCaption& caption, CVxAppFxInstance* instance)
{
    const bool modular = caption.isModular();
    writeAttribute(writer, "defType", CVxString(modular ? "modular" : "style"));
    writeAttribute(writer, "text", caption.getText());
    writeTransform(writer, caption);
    const CVxString fontName = caption.getFontDisplayName();
    // The display name is preferred; the family stands in when there is none, so the attribute is
    // empty only if both are.
    writeAttribute(writer, "font", fontName.isEmpty() ? caption.getFontFamily() : fontName);
    writeReal(writer, "fontSize", caption.getFontSize());
    // A caption whose text colour was not changed carries no color attribute at all, which keeps
    // it apart from one set to a particular colour.
    if (caption.isTextColorChanged())
        writeAttribute(writer, "color", colorOf(caption.getTextColor()));
    writeAttribute(writer, "bold", VxTemplateBoolean(caption.isBold()));
    writeAttribute(writer, "italic", VxTemplateBoolean(caption.isItalic()));
    writeAttribute(writer, "underline", VxTemplateBoolean(caption.isUnderline()));
    writeAttribute(writer, "verticalLayout", VxTemplateBoolean(caption.isVerticalLayout()));
    writeAttribute(writer, "refImgCenter", VxTemplateBoolean(caption.isRefImageCenter()));
    static const char* const kAlignments[] = { "left", "center", "right" };
    const int alignment = caption.getTextAlignment();
    // The number indexes the table, so the range check keeps the access inside it; a value such as
    // -1 or 3 is written as "center".
    writeAttribute(writer, "align", CVxString(kAlignments[alignment >= 0 && alignment <= 2 ? alignment : 1]));
    writeAttribute(writer, "shadow", VxTemplateBoolean(caption.isDrawShadow()));
    writeAttribute(writer, "shadowColor", colorOf(caption.getShadowColor()));
    float x = 0;
    float y = 0;
    caption.getShadowOffset(&x, &y);
    writeReal(writer, "shadowOffsetX", x);
    writeReal(writer, "shadowOffsetY", y);
    writeReal(writer, "shadowFeather", caption.getShadowFeather());
    writeAttribute(writer, "outline", VxTemplateBoolean(caption.isDrawOutline()));
    writeAttribute(writer, "outlineColor", colorOf(caption.getOutlineColor()));
    writeReal(writer, "outlineWidth", caption.getOutlineWidth());
    writeAttribute(writer, "secondaryOutlineColor", colorOf(caption.getSecondaryOutlineColor()));
    // The type has to go with the number below it: a letterSpacing of 10 means different things as
    // "absolute" and as "percentage".
    writeAttribute(
        writer, "letterSpacingType", CVxString(caption.isLetterSpacingAbsolute() ? "absolute" : "percentage"));
    writeReal(writer, "letterSpacing", caption.getLetterSpacing());
    writeReal(writer, "lineSpacing", caption.getLineSpacing());
    const SVxCaptionPackageIds& packages = caption.captionPackageIds();
    // Both kinds carry the renderer id; the other ids depend on the kind.
    writeAttribute(writer, "defRendererId", packages.renderer);
    // A modular caption is described by its context and animation packages with their timing, a
    // style caption by one style package. The ids are written even when empty. Attribute names,
    // animationPeroid included, are part of the file format, so changing their text changes the
    // files.
    if (modular) {
        writeAttribute(writer, "defContextId", packages.context);
        writeAttribute(writer, "defAnimationId", packages.animation);
        writeAttribute(writer, "defInAnimationId", packages.inAnimation);
        writeAttribute(writer, "defOutAnimationId", packages.outAnimation);
        writeAttribute(writer, "animationPeroid", VxTemplateInteger(caption.getAnimationPeriod()));
        writeAttribute(writer, "inAnimationDuration", VxTemplateInteger(caption.getInAnimationDuration()));
        writeAttribute(writer, "outAnimationDuration", VxTemplateInteger(caption.getOutAnimationDuration()));
    } else {
        writeAttribute(writer, "defStyleId", caption.getCaptionStylePackageId());
    }
    writeReal(writer, "opacity", caption.getOpacity());
    writeAttribute(writer, "bgColor", colorOf(caption.getBackgroundColor()));
    writeReal(writer, "bgRadius", caption.getBackgroundRadius());
    // Comes after the last attribute, because an attribute can't be added once a child element has
    // been opened.
    VxWriteTemplateFxParams(writer, instance, false, true);
}

void writeCompoundBody(CVxXmlStreamWriter& writer, const CVxProjCompoundCaption& caption, CVxAppFxInstance* instance)
{
    // The transform, style id and opacity belong to the compound caption as a whole and must
    // precede the loop, whose child elements end its attributes.
    writeTransform(writer, caption);
    writeAttribute(writer, "defStyleId", caption.packageId());
    writeReal(writer, "opacity", caption.getOpacity());
    // One child for each text, from index 0 upwards. The index itself is not written, so the
    // position among the captionItem elements is what tells the items apart. With a count of 0
    // there are none.
    for (int i = 0; i < caption.getCaptionCount(); ++i) {
        writer.writeStartElement(CVxLatin1String("captionItem"));
        writeAttribute(writer, "text", caption.getItemText(i));
        writeAttribute(writer, "font", caption.getItemFontFamily(i));
        writeAttribute(writer, "color", colorOf(caption.getItemTextColor(i)));
        writer.writeEndElement();
    }
    VxWriteTemplateFxParams(writer, instance, false, true);
}

// Sticker and filter parts read through the sticker's own mixin, which the filter wrappers hide.
void writeStickerBody(CVxXmlStreamWriter& writer, const CVxProjAnimatedSticker& sticker, CVxAppFxInstance* instance)
{
    // The image parameter decides the kind of sticker: a path makes it "custom", none makes it
    // "general". Without an instance there is nothing to ask, so the sticker counts as general.
    const CVxString image = instance ? instance->getStringParam("Ext Image1") : CVxString();
    writeAttribute(writer, "defType", CVxString(image.isEmpty() ? "general" : "custom"));
    writeReal(writer, "scale", sticker.getScale());
    writeReal(writer, "seperatedScaleX", sticker.getSeparatedScaleX());
    writeReal(writer, "seperatedScaleY", sticker.getSeparatedScaleY());
    writeReal(writer, "rotation", sticker.getRotationZ());
    float x = 0;
    float y = 0;
    sticker.getTranslation(&x, &y);
    writeReal(writer, "tx", x);
    writeReal(writer, "ty", y);
    writeAttribute(writer, "horizontalFlip", VxTemplateBoolean(sticker.isHorizontalFlip()));
    writeAttribute(writer, "verticalFlip", VxTemplateBoolean(sticker.isVerticalFlip()));
    writeAttribute(writer, "defPackageId", sticker.getPackageId());
    // Only the file name is kept, so a path ending in images/star.png becomes star.png. The folder
    // is lost on purpose of the format: a template's custom image is looked up inside its base
    // folder.
    if (!image.isEmpty())
        writeAttribute(writer, "customSource", CVxFileInfo(image).fileName());
    // The getter fills two channels while the element has a single volume, taken from the left
    // one: gains of 0.5 and 0.5 give 0.5.
    float left = 1;
    float right = 1;
    sticker.getVolumeGain(&left, &right);
    writeReal(writer, "volume", left);
    writeReal(writer, "opacity", sticker.getOpacity());
    // The three animation ids are written even when empty, and their timing always follows, so a
    // sticker's attributes don't vary with the animations it has.
    writeAttribute(writer, "defAnimationId", sticker.periodAnimationId());
    writeAttribute(writer, "defInAnimationId", sticker.inAnimationId());
    writeAttribute(writer, "defOutAnimationId", sticker.outAnimationId());
    writeAttribute(writer, "animationPeroid", VxTemplateInteger(sticker.getAnimationPeriod()));
    writeAttribute(writer, "inAnimationDuration", VxTemplateInteger(sticker.getInAnimationDuration()));
    writeAttribute(writer, "outAnimationDuration", VxTemplateInteger(sticker.getOutAnimationDuration()));
    VxWriteTemplateFxParams(writer, instance, false, true);
}

template <typename Item> void writeCaption(CVxXmlStreamWriter& writer, const Item& item, EPlace place)
{
    // Start and end element are paired here, so the header and body writers must leave every
    // element they open closed. The last argument of writeHeader lets captions keep their fxGroup
    // on a track.
    writer.writeStartElement(CVxLatin1String("caption"));
    writeHeader(writer, item, place, true);
    writeCaptionBody(writer, item, item.effectInstance());
    writer.writeEndElement();
}

template <typename Item> void writeCompoundCaption(CVxXmlStreamWriter& writer, const Item& item, EPlace place)
{
    writer.writeStartElement(CVxLatin1String("compoundCaption"));
    writeHeader(writer, item, place, false);
    writeCompoundBody(writer, item, item.effectInstance());
    writer.writeEndElement();
}

template <typename Item> void writeSticker(CVxXmlStreamWriter& writer, const Item& item, EPlace place)
{
    writer.writeStartElement(CVxLatin1String("sticker"));
    writeHeader(writer, item, place, false);
    // The body sees only the sticker base, so the effect instance is fetched from the full item
    // type here and passed along.
    writeStickerBody(writer, static_cast<const CVxProjAnimatedSticker&>(item), item.effectInstance());
    writer.writeEndElement();
}

// One list: the owner's items from first to last, each found as the kind it is.
template <typename Item, typename Owner, typename First, typename Next>
void writeList(CVxXmlStreamWriter& writer, const char* listName, const Owner& owner, First first, Next next,
    void (*write)(CVxXmlStreamWriter&, const Item&, EPlace), EPlace place)
{
    // An owner without entries gets no list element at all, not an empty one. The getters are
    // member pointers, so one walk serves all owners and kinds.
    auto* entry = (owner.*first)();
    if (!entry)
        return;
    writer.writeStartElement(CVxLatin1String(listName));
    // Entries of another kind are skipped, but the walk still goes on from them. If none matches,
    // the list element is written empty. Item is deduced from the write function, so the cast and
    // the writer can't disagree on the type.
    for (; entry; entry = (owner.*next)(entry)) {
        if (const auto* item = dynamic_cast<const Item*>(entry))
            write(writer, *item, place);
    }
    writer.writeEndElement();
}

// The three lists of one owner, in the order templates carry them.
template <typename Caption, typename Compound, typename Sticker, typename Owner, typename... Walks>
void writeItems(CVxXmlStreamWriter& writer, const Owner& owner, EPlace place, Walks... walks)
{
    // The six getters are told apart by position alone: first and next for captions, then for
    // compound captions, then for stickers. Any other number of them does not compile.
    const auto [firstCaption, nextCaption, firstCompound, nextCompound, firstSticker, nextSticker]
        = std::make_tuple(walks...);
    // Naming the writer's specialization also fixes the type writeList casts to, so the three
    // template arguments of writeItems choose the items that are written.
    writeList(writer, "captions", owner, firstCaption, nextCaption, &writeCaption<Caption>, place);
    writeList(writer, "compoundCaptions", owner, firstCompound, nextCompound, &writeCompoundCaption<Compound>, place);
    writeList(writer, "stickers", owner, firstSticker, nextSticker, &writeSticker<Sticker>, place);
}

} // namespace

// Adds up to three list elements inside whatever element is open in the writer, and nothing for a
// timeline without items. Only here can the theme and fillTimeline attributes appear.
void VxWriteTemplateTimelineItems(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline)
{
    using T = CVxProjTimeline;
    // Only the three item types are spelled out; the owner and getter types are deduced from the
    // arguments.
    writeItems<CVxProjTimelineCaption, CVxProjTimelineCompoundCaption, CVxProjTimelineAnimatedSticker>(writer,
        timeline, TimelinePlace, &T::getFirstCaption, &T::getNextCaption, &T::getFirstCompoundCaption,
        &T::getNextCompoundCaption, &T::getFirstAnimatedSticker, &T::getNextAnimatedSticker);
}

// Track items go through the same walk with the track's own getters. Of the attributes that depend
// on the place, only a caption's fxGroup can appear here.
void VxWriteTemplateTrackItems(CVxXmlStreamWriter& writer, const CVxProjVideoTrack& track)
{
    using T = CVxProjVideoTrack;
    writeItems<CVxProjTrackCaption, CVxProjTrackCompoundCaption, CVxProjTrackAnimatedSticker>(writer, track,
        TrackPlace, &T::getFirstTrackCaption, &T::getNextTrackCaption, &T::getFirstTrackCompoundCaption,
        &T::getNextTrackCompoundCaption, &T::getFirstTrackAnimatedSticker, &T::getNextTrackAnimatedSticker);
}

// Clip items may carry fillClip, but no theme role, fillTimeline or fxGroup.
void VxWriteTemplateClipItems(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    using T = CVxProjVideoClip;
    writeItems<CVxProjClipCaption, CVxProjClipCompoundCaption, CVxProjClipAnimatedSticker>(writer, clip, ClipPlace,
        &T::getFirstCaption, &T::getNextCaption, &T::getFirstCompoundCaption, &T::getNextCompoundCaption,
        &T::getFirstAnimatedSticker, &T::getNextAnimatedSticker);
}
