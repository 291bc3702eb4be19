/*
 * Passes calls made through the codec interface on to the free functions that read and write the
 * project's elements. What it adds is choice: video or audio by the track's type, the wrapper's
 * kind or the element's name, and fixed modes such as the path in use, the snapshot form and the
 * replacing of effects. It keeps no state, so a call depends only on its arguments and on where
 * the reader or writer stands. Methods that apply an element need the reader on its start tag.
 */
#include "CTNElementCodec.h"

#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrack.h"
#include "CTNVideoClip.h"
#include "CVxProjVideoClip.h"
#include "CVxXmlStreamReader.h"
#include "TNClipElements_p.h"
#include "TNTimelineFxSnapshot_p.h"
#include "TNTimelineItemElements.h"
#include "TNTrackElements_p.h"
#include "TNTrackSnapshot_p.h"
#include "TNXmlText_p.h"

// The answer of writeClipElement is dropped: on a video track, a clip that is not a video clip
// writes nothing and the caller is not told.
void CTNElementCodec::writeClip(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track) const
{
    // A clip given another's settings takes its look whole, as a snapshot holds it: a document's
    // positioner leaves the property effect out of clips that keep their automatic crop. A video
    // track's clips are video clips.
    writeClipElement(writer, clip, track, track.getTrackType() == CTNTrack::kVideoTrack);
}

// The wrapper's kind alone chooses the reader here, while readClipElement looks at the element's
// name as well. The clip's effects are replaced by those of the element, not added to.
void CTNElementCodec::readClipProperties(CVxXmlStreamReader& reader, CTNClip& clip, bool keepTiming) const
{
    if (clip.getClipKind() == CTNClip::kVideoClip)
        readVideoClipProperties(reader, static_cast<CTNVideoClip&>(clip), keepTiming, ETNClipEffects::Replace);
    else
        readAudioClipProperties(reader, clip, keepTiming, ETNClipEffects::Replace);
}

// The compact form has the clips and transitions only, without captions, stickers or attachments.
void CTNElementCodec::writeTrackSnapshot(CVxXmlStreamWriter& writer, CTNTrack& track) const
{
    writeTrack(writer, track, ETNTrackForm::Compact);
}

// The leading :: in the body is needed: without it the name would find this method first, which
// takes the same arguments, and call itself without end.
void CTNElementCodec::readTrackSnapshot(CVxXmlStreamReader& reader, CTNTrack& track,
    QList<QSharedPointer<CTNClip>>& clips, QMap<int, QSharedPointer<CTNTransition>>& transitions) const
{
    ::readTrackSnapshot(reader, track, clips, transitions);
}

// True when an element was written. On false nothing has gone to the writer.
bool CTNElementCodec::writeClipElement(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track, bool video) const
{
    if (!video) {
        writeAudioClip(writer, clip, track, ETNClipPath::InUse);
        return true;
    }
    // The object type is asked before the cast below, which checks nothing itself.
    if (clip.objectType() != VxProjVideoClipType)
        return false;
    writeVideoClip(
        writer, static_cast<const CVxProjVideoClip&>(clip), track, ETNClipPath::InUse, ETNClipForm::Snapshot);
    return true;
}

void CTNElementCodec::readClipElement(CVxXmlStreamReader& reader, CTNClip& clip) const
{
    // Both the name and the kind have to be video. Any other pairing, such as an "audio" element
    // for a video clip, goes to the audio reader, which works on the base class. Timing is applied
    // as well, since keepTiming is false.
    if (isElement(reader, "video") && clip.getClipKind() == CTNClip::kVideoClip)
        readVideoClipProperties(reader, static_cast<CTNVideoClip&>(clip), false, ETNClipEffects::Replace);
    else
        readAudioClipProperties(reader, clip, false, ETNClipEffects::Replace);
}

bool CTNElementCodec::writeTimelineFxSnapshot(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx) const
{
    return ::writeTimelineFxSnapshot(writer, fx);
}

void CTNElementCodec::readTimelineFxSnapshot(CVxXmlStreamReader& reader, CTNTimelineFilter& fx) const
{
    ::readTimelineFxSnapshot(reader, fx);
}

void CTNElementCodec::writeTimelineCaption(CVxXmlStreamWriter& writer, const CTNTimelineCaption& caption) const
{
    ::writeTimelineCaption(writer, &caption);
}

CTNTimelineCaption* CTNElementCodec::readTimelineCaption(CVxXmlStreamReader& reader, CTNTimeline& timeline) const
{
    return ::readTimelineCaption(reader, timeline);
}

void CTNElementCodec::writeTimelineCompoundCaption(
    CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption& compoundCaption) const
{
    ::writeTimelineCompoundCaption(writer, &compoundCaption);
}

void CTNElementCodec::writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker& sticker) const
{
    ::writeTimelineSticker(writer, &sticker);
}

void CTNElementCodec::applyTimelineCaption(CVxXmlStreamReader& reader, CTNTimelineCaption& caption) const
{
    // The attributes come first, because reading the parameters moves the reader into the children
    // and off the start tag.
    applyTimelineCaptionAttributes(reader.attributes(), &caption);
    readTimelineItemFxParams(reader, caption.getFilter());
}

void CTNElementCodec::applyTimelineCompoundCaption(
    CVxXmlStreamReader& reader, CTNTimelineCompoundCaption& compoundCaption) const
{
    applyTimelineCompoundCaptionElement(reader, reader.attributes(), &compoundCaption);
}

void CTNElementCodec::applyTimelineSticker(CVxXmlStreamReader& reader, CTNTimelineSticker& sticker) const
{
    // As for a caption, the attributes are applied while the reader is still on the start tag,
    // then the children are read.
    applyTimelineStickerAttributes(reader.attributes(), &sticker);
    readTimelineStickerChildren(reader, sticker);
}

bool CTNElementCodec::copyTrackCaption(
    const CTNTrackCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const
{
    return ::copyTrackCaption(caption, target, inPoint) != nullptr;
}

bool CTNElementCodec::copyTrackCompoundCaption(
    const CTNTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const
{
    return ::copyTrackCompoundCaption(caption, target, inPoint) != nullptr;
}

bool CTNElementCodec::copyTrackSticker(
    const CTNTrackSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint) const
{
    // False means that no sticker was made, as when the package id cannot be had from the written
    // element; the target track keeps the new sticker, and the caller gets no pointer to it.
    return ::copyTrackSticker(sticker, target, inPoint) != nullptr;
}
