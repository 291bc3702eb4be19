#pragma once

#include "CVxString.h"
#include "SVxTemplateFootageDesc.h"

#include <map>

class CVxProjClip;
class CVxProjVideoClip;
class CVxXmlStreamWriter;

// The footages a generation meets, by id; the first clip that names an id defines its footage.
using VxTemplateFootageRegistry = std::map<CVxString, SVxTemplateFootageDesc>;

// The footage id of a clip from its "ZVTemplate-FootageId" bookkeeping, registered with the
// footage the clip's other "ZVTemplate-Footage" attachments describe; empty (logged) when the clip
// carries none.
CVxString VxTemplateFootageId(const CVxProjClip& clip, VxTemplateFootageRegistry& footages);

// One "video" element: its attributes, effects, positioner and audio children. timelineClipId is
// the nested template's folder name for a clip that plays a timeline, else empty; aspectRatio
// that template's ratio flag. Reference image settings go only into timelines made with creation
// flag 0x8. GUI thread.
void VxWriteTemplateVideoClip(CVxXmlStreamWriter& writer, CVxProjVideoClip& clip, const CVxString& timelineClipId,
    int aspectRatio, std::int32_t creationFlags, VxTemplateFootageRegistry& footages);
// One "audio" element.
void VxWriteTemplateAudioClip(CVxXmlStreamWriter& writer, CVxProjClip& clip, VxTemplateFootageRegistry& footages);
