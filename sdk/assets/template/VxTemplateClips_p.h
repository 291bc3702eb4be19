#pragma once

class CVxXmlStreamReader;
struct SVxTemplateDesc;
struct SVxTemplateReadContext;
struct SVxTemplateAudioTrackDesc;
struct SVxTemplateTrackDesc;

// Appends the clips of a "videos" list (the reader on its start tag) to the track. A timeline clip loads its nested template at once, so that the nested footages become
// the clip's footage in desc.
void VxReadTemplateVideoClips(
    CVxXmlStreamReader& reader, SVxTemplateTrackDesc& track, SVxTemplateDesc& desc, SVxTemplateReadContext& context);
// Appends the clips of an "audios" list to the track.
void VxReadTemplateAudioClips(CVxXmlStreamReader& reader, SVxTemplateAudioTrackDesc& track);
