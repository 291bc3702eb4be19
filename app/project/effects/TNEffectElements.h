#pragma once

class CTNAudioClipFilter;
class CTNClip;
class CTNFilter;
class CTNTimeline;
class CTNTimelineFilter;
class CTNVideoClip;
class CVxXmlStreamAttributes;
class CVxXmlStreamReader;
class CVxXmlStreamWriter;

// The effect elements: "timelineVideoFxs" of the timeline, "videoFxs" and "rawVideoFxs" of a video
// clip, "audioFxs" and "volumeFx" of a clip. Each element says how the effect is made again
// ("builtin" by name, "plugin" as a built-in effect under its "plugin:" name, "package" by its
// package id), carries the settings every effect has and holds the effect's "fxParams" and
// "attachments".
//
// The list writers write nothing for an empty list and leave out, with an error record, an effect
// that has no SDK effect. The readers stand on their list element and read to its end; an effect
// that cannot be made again is passed over with its children. With rebind, the clip's SDK effects
// already exist and the elements apply to the wrappers the clip holds for them, in order, made
// where it holds none (a track's compact form read over its SDK track).

void writeTimelineVideoFxs(CVxXmlStreamWriter& writer, const CTNTimeline& timeline);
void readTimelineVideoFxs(CVxXmlStreamReader& reader, CTNTimeline& timeline);
// The attributes of a "timelineVideoFx" that a snapshot carries: its row kind and the settings
// every effect has, each only when present. Nothing for a null filter.
void applyTimelineVideoFxAttributes(const CVxXmlStreamAttributes& attributes, CTNTimelineFilter* filter);

// "videoFxs", then "rawVideoFxs".
void writeVideoFxs(CVxXmlStreamWriter& writer, const CTNVideoClip& clip);
void readVideoFxs(CVxXmlStreamReader& reader, CTNVideoClip& clip, bool raw, bool rebind);
void writeAudioFxs(CVxXmlStreamWriter& writer, const CTNClip& clip);
void readAudioFxs(CVxXmlStreamReader& reader, CTNClip& clip, bool rebind);
// The clip's "Audio Volume" effect; nothing while the clip holds none.
void writeVolumeFx(CVxXmlStreamWriter& writer, CTNClip& clip);
// Reads to the end element; sets nothing for a null wrapper.
void readVolumeFx(CVxXmlStreamReader& reader, CTNAudioClipFilter* volumeFilter);
