#pragma once

#include "CVxString.h"

class CVxAssetPackageManager;
class CVxProjTimeline;
class CVxXmlStreamWriter;

// The template document of a timeline: "template" with its kind ("project", or "theme" for a
// timeline marked as a theme package, else "normal"), the timeline's settings, its tracks with
// their clips, transitions, effects, captions, compound captions and stickers, the timeline's
// graph compositors, video effects, watermark and its own captions, compound captions and
// stickers, and the footages the clips name. Timeline clips have their own timeline exported
// through the manager as a nested template into a folder of outputFolder named after the clip.
// GUI thread, while the model is not edited.
void VxGenerateTemplateXml(CVxAssetPackageManager& manager, CVxXmlStreamWriter& writer, CVxProjTimeline& timeline,
    const CVxString& outputFolder, bool isProject);
