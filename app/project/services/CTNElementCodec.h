/*
 * Declares the codec through which callers that know only the interface read and write clips,
 * tracks and timeline items as XML. It has no fields and all its methods are const, so no call
 * prepares another; what changes is the stream and the model object passed in.
 */
#pragma once

#include "ITNElementCodec.h"

// The project document's elements of one clip and the compact form of one track, as the model
// and the bridge's snapshots ask for them (ITNElementCodec of app_bridge).
class CTNElementCodec final : public ITNElementCodec {
public:
    void writeClip(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track) const override;
    // With keepTiming a video clip's freeze frame settings stay as they are, so the look can be
    // taken over without them.
    void readClipProperties(CVxXmlStreamReader& reader, CTNClip& clip, bool keepTiming) const override;
    void writeTrackSnapshot(CVxXmlStreamWriter& writer, CTNTrack& track) const override;
    // Results go into the caller's containers: clips are appended, and a transition already in the
    // map at an index is kept.
    void readTrackSnapshot(CVxXmlStreamReader& reader, CTNTrack& track, QList<QSharedPointer<CTNClip>>& clips,
        QMap<int, QSharedPointer<CTNTransition>>& transitions) const override;
    // The caller says by the flag whether to write a video element; false comes back, with nothing
    // written, when the clip is not a video clip.
    bool writeClipElement(CVxXmlStreamWriter& writer, CVxProjClip& clip, CTNTrack& track, bool video) const override;
    void readClipElement(CVxXmlStreamReader& reader, CTNClip& clip) const override;
    bool writeTimelineFxSnapshot(CVxXmlStreamWriter& writer, const CTNTimelineFilter& fx) const override;
    void readTimelineFxSnapshot(CVxXmlStreamReader& reader, CTNTimelineFilter& fx) const override;
    void writeTimelineCaption(CVxXmlStreamWriter& writer, const CTNTimelineCaption& caption) const override;
    CTNTimelineCaption* readTimelineCaption(CVxXmlStreamReader& reader, CTNTimeline& timeline) const override;
    void writeTimelineCompoundCaption(
        CVxXmlStreamWriter& writer, const CTNTimelineCompoundCaption& compoundCaption) const override;
    void writeTimelineSticker(CVxXmlStreamWriter& writer, const CTNTimelineSticker& sticker) const override;
    void applyTimelineCaption(CVxXmlStreamReader& reader, CTNTimelineCaption& caption) const override;
    void applyTimelineCompoundCaption(
        CVxXmlStreamReader& reader, CTNTimelineCompoundCaption& compoundCaption) const override;
    void applyTimelineSticker(CVxXmlStreamReader& reader, CTNTimelineSticker& sticker) const override;
    // The three copy methods answer only whether a copy was made.
    bool copyTrackCaption(const CTNTrackCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const override;
    bool copyTrackCompoundCaption(
        const CTNTrackCompoundCaption& caption, CTNVideoTrack& target, std::int64_t inPoint) const override;
    bool copyTrackSticker(const CTNTrackSticker& sticker, CTNVideoTrack& target, std::int64_t inPoint) const override;
};
