#pragma once

#include "CVxLatin1String.h"

class CTNTimeline;
class CTNTrack;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The element names of a track's kind: "videoTrack", "videos", "video" or their audio forms.
struct STNTrackElementNames {
    CVxLatin1String track;
    CVxLatin1String clips;
    CVxLatin1String clip;
};
bool isVideoTrack(const CTNTrack& track);
const STNTrackElementNames& trackElementNames(const CTNTrack& track);

// How much of a track its element holds: the whole track as a document saves it, or the compact
// form (attributes, clips and transitions), through which the model makes its wrappers again.
enum class ETNTrackForm { Document, Compact };

// "videoTrack" or "audioTrack" with its volume and row, its clips and transitions and, in the
// document form, the SDK track's attachments. Nothing without an SDK track.
void writeTrack(CVxXmlStreamWriter& writer, const CTNTrack& track, ETNTrackForm form);

// The reader stands on "videoTracks" or "audioTracks": a track appended to the timeline for each
// track element, its clips added at their in points (a lost local file by its placeholder, the
// lost path kept in the clip's "oriPath" attachment), its transitions set and its attachments
// read; what the model refuses is passed over.
void readVideoTracks(CVxXmlStreamReader& reader, CTNTimeline& timeline);
void readAudioTracks(CVxXmlStreamReader& reader, CTNTimeline& timeline);
