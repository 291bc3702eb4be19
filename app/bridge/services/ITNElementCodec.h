#pragma once

#include <QList>
#include <QMap>
#include <QSharedPointer>

#include <cstdint>

class CTNClip;
class CTNTimeline;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineFilter;
class CTNTimelineSticker;
class CTNTrack;
class CTNTrackCaption;
class CTNTrackCompoundCaption;
class CTNTrackSticker;
class CTNTransition;
class CTNVideoTrack;
class CVxProjClip;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// What the timeline model and the bridge's snapshots ask of the project document, which lives
// above them: the element of one clip, through which one clip's settings reach another, the
// compact form of a track (its clips and transitions), through which a track's wrappers are made
// again over an SDK track that already holds its clips, the element of a timeline effect in the
// bridge's snapshots, those of captions, compound captions and stickers in the bridge's snapshots,
// that of a caption, which the clip commands keep of a caption that left with its clip, and those
// of a track's captions, compound captions and stickers, through which a moved carrier clip takes
// its object along. The
// project document implements it and installs it before main.
class ITNElementCodec {
public:
    virtual ~ITNElementCodec() = default;

    // "video" for a clip of a video track, "audio" for one of an audio track, with all a clip's
    // settings (a video clip's property effect and its keyframes too); what only the application
    // keeps comes from the track's wrapper of the clip, when the track holds one.
    virtual void writeClip(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track) const = 0;
    // The reader stands on a clip element: applies it to the clip, reading to its end element.
    // keepTiming leaves a video clip's speed, speed curve and freeze frame as they are.
    virtual void readClipProperties(CVxXmlStreamReader& reader, CTNClip& clip, bool keepTiming) const = 0;
    // "videoTrack" or "audioTrack" with the track's attributes, clips and transitions only.
    virtual void writeTrackSnapshot(CVxXmlStreamWriter& writer, CTNTrack& track) const = 0;
    // The reader stands on such an element of the track's kind: a wrapper for each clip element,
    // bound to the SDK clip at its in point, is appended to clips, and one for each transition
    // element, bound to the SDK transition at its index, put into transitions. Elements that find
    // no SDK object are passed over.
    virtual void readTrackSnapshot(CVxXmlStreamReader& reader, CTNTrack& track, QList<QSharedPointer<CTNClip>>& clips,
        QMap<int, QSharedPointer<CTNTransition>>& transitions) const = 0;

    // The clip's element of the kind asked for, whatever its track: "video" (video), only for a
    // video clip, else "audio" with what every clip has. False, writing nothing, for "video" of
    // another clip.
    virtual bool writeClipElement(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track, bool video) const = 0;
    // The reader stands on "video" or "audio": applies it to the clip, reading to its end element;
    // of a "video" element an audio clip takes what every clip has.
    virtual void readClipElement(CVxXmlStreamReader& reader, CTNClip& clip) const = 0;
    // The bridge's "timelineVideoFx" element of a snapshot: the effect's row kind, length, how it
    // is made again, the settings every effect has, its parameters and attachments. False, writing
    // nothing, for an effect without SDK effect.
    virtual bool writeTimelineFxSnapshot(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx) const = 0;
    // The reader stands on such an element: its row kind, settings and parameters go to the effect
    // (its attachments stay), reading to its end element.
    virtual void readTimelineFxSnapshot(CVxXmlStreamReader& reader, CTNTimelineFilter& fx) const = 0;
    // The "caption" element of a timeline caption, all a caption needs to be made again: its
    // kind, text, times, look, packages, attachments and keyframes. Nothing for one without its
    // SDK caption.
    virtual void writeTimelineCaption(CVxXmlStreamWriter& writer, const CTNTimelineCaption& caption) const = 0;
    // The reader stands on such an element: the caption it describes is added to the timeline and
    // given the element, reading to its end; null, the element passed over, when the timeline
    // refuses it.
    virtual CTNTimelineCaption* readTimelineCaption(CVxXmlStreamReader& reader, CTNTimeline& timeline) const = 0;
    // The "compoundCaption" and "sticker" elements of the project document; nothing for one
    // without its SDK object.
    virtual void writeTimelineCompoundCaption(
        CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption& compoundCaption) const = 0;
    virtual void writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker& sticker) const = 0;
    // The reader stands on a "caption", "compoundCaption" or "sticker" element, which a snapshot
    // gives to an item made anew: its attributes (the caption's look, never its text or times),
    // a compound caption's items, and the parameters of the item's own effect go to the item;
    // attachments stay. Reads to the element's end.
    virtual void applyTimelineCaption(CVxXmlStreamReader& reader, CTNTimelineCaption& caption) const = 0;
    virtual void applyTimelineCompoundCaption(
        CVxXmlStreamReader& reader, CTNTimelineCompoundCaption& compoundCaption) const = 0;
    virtual void applyTimelineSticker(CVxXmlStreamReader& reader, CTNTimelineSticker& sticker) const = 0;
    // A track's caption, compound caption or sticker made again on the target track at the in
    // point through its track element (its duration, packages, look and items); false when the
    // target refuses it.
    virtual bool copyTrackCaption(
        const CTNTrackCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const = 0;
    virtual bool copyTrackCompoundCaption(
        const CTNTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const = 0;
    virtual bool copyTrackSticker(
        const CTNTrackSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint) const = 0;
};

// Installed once, before main, by the project document; null until then.
void installElementCodec(const ITNElementCodec* codec);
const ITNElementCodec* elementCodec();
