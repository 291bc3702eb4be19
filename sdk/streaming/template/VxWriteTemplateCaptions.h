#pragma once

class CVxProjTimeline;
class CVxProjVideoClip;
class CVxProjVideoTrack;
class CVxXmlStreamWriter;

// The "captions", "compoundCaptions" and "stickers" lists of the timeline, a video track or a video
// clip, each item with the header attributes of its place, its look and its keyframed parameters;
// an empty list writes nothing. Caption text spans and the lyrics flag are not written: the model
// keeps neither for others to read. GUI thread, while the model is not edited.
void VxWriteTemplateTimelineItems(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline);
void VxWriteTemplateTrackItems(CVxXmlStreamWriter& writer, const CVxProjVideoTrack& track);
void VxWriteTemplateClipItems(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip);
