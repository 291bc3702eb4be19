#pragma once

#include <cstdint>

class CTNFilter;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CTNTrackCaption;
class CTNTrackCompoundCaption;
class CTNTrackSticker;
class CTNVideoTrack;
class CVxXmlStreamAttributes;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The timeline's captions, compound captions and stickers: "timelineCaptions" of "caption",
// "timelineCompoundCaptions" of "compoundCaption" and "timelineStickers" of "sticker", each list
// written only when the timeline holds one of its kind, in the timeline's order. The elements hold
// what the application set on the object (texts, look, packages, transform, z value, clip
// affinity, attachments of captions) and the keyframes of its own effect ("fxParams").
//
// The list readers stand on the list's start and read to its end: each element adds its object
// through the timeline and applies its attributes and children to it. An element the timeline
// refuses (a time out of range, a package not installed) is passed over with its content, and so
// is any other element; a value that does not parse applies 0 and a colour that is not four parts
// is left alone. The single writers and appliers serve the snapshots of the edit commands too; a
// null or unbound object writes nothing and an applier does nothing for a null one.
void writeTimelineCaptions(CVxXmlStreamWriter& writer, const CTNTimeline& timeline);
void writeTimelineCompoundCaptions(CVxXmlStreamWriter& writer, const CTNTimeline& timeline);
void writeTimelineStickers(CVxXmlStreamWriter& writer, const CTNTimeline& timeline);
void readTimelineCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline);
void readTimelineCompoundCaptions(CVxXmlStreamReader& reader, CTNTimeline& timeline);
void readTimelineStickers(CVxXmlStreamReader& reader, CTNTimeline& timeline);

void writeTimelineCaption(CVxXmlStreamWriter& writer, const CTNTimelineCaption* caption);
void writeTimelineCompoundCaption(CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption* caption);
void writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker* sticker);

// The attributes alone; the caller hands the children on ("attachments", "fxParams").
void applyTimelineCaptionAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineCaption* caption);
void applyTimelineStickerAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineSticker* sticker);
// The reader stands on "compoundCaption": its attributes, then its "captionItem" and "fxParams"
// children up to its end. The reader is left where it is for a null caption.
void applyTimelineCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CTNTimelineCompoundCaption* caption);
// The reader stands on "caption": the timeline adds the caption it describes, which then gets the
// element's attributes and children; null, the element passed over, when the timeline refuses it.
CTNTimelineCaption* readTimelineCaption(CVxXmlStreamReader& reader, CTNTimeline& timeline);
// The children of a "caption" or "sticker" the reader stands on, up to its end.
void readTimelineCaptionChildren(CVxXmlStreamReader& reader, CTNTimelineCaption& caption);
void readTimelineStickerChildren(CVxXmlStreamReader& reader, CTNTimelineSticker& sticker);
// The children of an item's element the reader stands on, up to its end: only "fxParams" goes to
// the item's own effect (a sticker's children, a caption's snapshot), whose keyframes become
// exactly those listed, none when it lists none.
void readTimelineItemFxParams(CVxXmlStreamReader& reader, CTNFilter* filter);

// The captions an older draft keeps on a video track: "trackCaptions" of "caption", the element of
// the timeline's captions without its row, kind and keyframes, its font read back through its file
// only and its colour written only when the user changed it; read like the timeline's list.
void writeTrackCaptions(CVxXmlStreamWriter& writer, const CTNVideoTrack& track);
void readTrackCaptions(CVxXmlStreamReader& reader, CTNVideoTrack& track);
void writeTrackCaption(CVxXmlStreamWriter& writer, const CTNTrackCaption* caption);
void applyTrackCaptionAttributes(const CVxXmlStreamAttributes& attributes, CTNTrackCaption* caption);
// The stickers an older draft keeps on a video track: "trackStickers" of "sticker", the element of
// the timeline's stickers without row and keyframes, in the SDK track's order; an animation is
// applied only when the element names one.
void writeTrackStickers(CVxXmlStreamWriter& writer, const CTNVideoTrack& track);
void readTrackStickers(CVxXmlStreamReader& reader, CTNVideoTrack& track);
void writeTrackSticker(CVxXmlStreamWriter& writer, const CTNTrackSticker* sticker);
void applyTrackStickerAttributes(const CVxXmlStreamAttributes& attributes, CTNTrackSticker* sticker);
// The compound captions an older draft keeps on a video track: "trackCompoundCaptions" of
// "compoundCaption", the timeline's element without row and keyframes, with the z value in the
// float form, in the SDK track's order.
void writeTrackCompoundCaptions(CVxXmlStreamWriter& writer, const CTNVideoTrack& track);
void readTrackCompoundCaptions(CVxXmlStreamReader& reader, CTNVideoTrack& track);
void writeTrackCompoundCaption(CVxXmlStreamWriter& writer, const CTNTrackCompoundCaption* caption);
// The attributes, then the "captionItem" children up to the element's end.
void applyTrackCompoundCaptionElement(
    CVxXmlStreamReader& reader, const CVxXmlStreamAttributes& attributes, CTNTrackCompoundCaption* caption);
// A track's caption, compound caption or sticker made again on the target track at the in point
// from its track element (its duration, packages, look and items); null when the target refuses.
CTNTrackCaption* copyTrackCaption(const CTNTrackCaption& caption, CTNVideoTrack& target, std::int64_t inPoint);
CTNTrackCompoundCaption* copyTrackCompoundCaption(
    const CTNTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint);
CTNTrackSticker* copyTrackSticker(const CTNTrackSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint);
