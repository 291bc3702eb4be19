#pragma once

#include "CVxString.h"

class CVxProjTimeline;
class CVxXmlStreamWriter;

// The template document of a timeline: "template" with its kind ("project", or "theme" for a
// timeline marked as a theme package, else "normal"), the timeline's settings, its tracks with
// their clips, transitions, effects, captions, compound captions and stickers, the timeline's
// graph compositors, video effects, watermark and its own captions, compound captions and
// stickers, and the footages the clips name. Timeline clips have their own timeline written as a
// nested template into a folder of outputFolder named after the clip. GUI thread, while the model
// is not edited.
void VxGenerateTemplateXml(
    CVxXmlStreamWriter& writer, CVxProjTimeline& timeline, const CVxString& outputFolder, bool isProject);

// Saves the document into folder (made when missing) under the file name of the ratio flag,
// atomically; false (logged) when it cannot be saved.
bool VxSaveTemplateXml(CVxProjTimeline& timeline, const CVxString& folder, int aspectRatio, bool isProject);
