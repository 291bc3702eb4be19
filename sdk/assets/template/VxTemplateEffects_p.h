#pragma once

#include "SVxTemplateFxDesc.h"

#include <vector>

class CVxString;
class CVxXmlStreamReader;

// Readers of a template's effect elements; each stands on its element's start tag and consumes
// the element whole.

// "fxParams": values, keyframes, masks, emitter paths and expression variables, appended.
void VxReadTemplateFxParams(CVxXmlStreamReader& reader, VxTemplateFxParams& params);
// "videoFxs" or "rawVideoFxs" of a clip, into its one list, the raw ones marked.
void VxReadTemplateClipVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list, bool isRaw);
void VxReadTemplateTrackVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list);
void VxReadTemplateTimelineVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list);
// "timelineGraphCompositors": each description is the side file its "descXmlName" names inside
// the template folder (empty when it cannot be read or leaves the folder).
void VxReadTemplateGraphCompositors(
    CVxXmlStreamReader& reader, std::vector<SVxTemplateCompositorDesc>& list, const CVxString& templateFolder);
