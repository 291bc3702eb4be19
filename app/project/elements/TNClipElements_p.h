#pragma once

#include <QString>

class CTNClip;
class CTNTrack;
class CTNVideoClip;
class CVxProjClip;
class CVxProjVideoClip;
class CVxXmlStreamAttributes;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The "video" and "audio" elements of one clip: the SDK clip's values, and what only the
// application keeps when the track holds a wrapper of the clip; their effect lists, the video
// clip's positioner, the clip's attachments and its volume effect inside them.

// The track's wrapper of the SDK clip; null when it holds none.
CTNClip* wrapperOf(const CVxProjClip& clip, const CTNTrack& track);

// The attachment holding a stand-in clip's lost path.
inline constexpr char kLostPathAttachment[] = "oriPath";

// The path a clip element names: the file the clip plays, or, in a document, the file a clip
// standing in with a placeholder lost (its "oriPath" attachment), so that a later open finds the
// file again once it is back.
enum class ETNClipPath { InUse, Lost };
QString clipPathText(const CVxProjClip& clip, ETNClipPath path);

// A snapshot's "video" element (undo and paste) also holds the clip's "propertyFx"; a document's
// and a track's keep to the positioner.
enum class ETNClipForm { Document, Snapshot };
void writeVideoClip(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip, const CTNTrack& track, ETNClipPath path,
    ETNClipForm form);
// How a clip element's effects reach the clip: made anew in place of all those the lists of the
// element describe (a clip given another's settings), or the clip's wrappers bound to those its
// SDK clip already holds (a track's compact form read over its SDK track).
enum class ETNClipEffects { Replace, Rebind };

// The reader stands on "video": applies its attributes, effects and attachments to the clip and
// reads to its end element. keepTiming leaves the clip's speed, speed curve and freeze frame as
// they are.
void readVideoClipProperties(CVxXmlStreamReader& reader, CTNVideoClip& clip, bool keepTiming, ETNClipEffects effects);

void writeAudioClip(CVxXmlStreamWriter& writer, const CVxProjClip& clip, const CTNTrack& track, ETNClipPath path);
// The reader stands on "audio" (or on the "video" element of another clip, of which it takes what
// every clip has).
void readAudioClipProperties(CVxXmlStreamReader& reader, CTNClip& clip, bool keepTiming, ETNClipEffects effects);

// The reader stands on a child of a clip element that both kinds hold ("audioFxs", "attachments",
// "volumeFx"): applies it to the clip; any other child is passed over.
void readClipChild(CVxXmlStreamReader& reader, CTNClip& clip, ETNClipEffects effects);
// Before a clip's audio effects are made anew.
void removeAudioEffects(CTNClip& clip);

// The children both elements end with: the clip's attachments, then, with a wrapper, its volume
// effect.
void writeClipTail(CVxXmlStreamWriter& writer, const CVxProjClip& clip, CTNClip* wrapper);

// Volume, speed, speed curve and fades, which both elements hold; keepTiming leaves the speed and
// its curve alone.
void writeSoundAndSpeed(CVxXmlStreamWriter& writer, const CVxProjClip& clip);
void readSoundAndSpeed(const CVxXmlStreamAttributes& attributes, CTNClip& clip, bool keepTiming);
