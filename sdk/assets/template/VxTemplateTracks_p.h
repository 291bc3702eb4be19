#pragma once

class CVxXmlStreamReader;
struct SVxTemplateDesc;
struct SVxTemplateReadContext;

// The readers of a timeline's track lists, each given the reader on its list's start tag.
void VxReadTemplateVideoTracks(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context);
void VxReadTemplateAudioTracks(CVxXmlStreamReader& reader, SVxTemplateDesc& desc);
