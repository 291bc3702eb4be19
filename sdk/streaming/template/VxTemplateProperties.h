#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxProjAnimatedSticker;
class CVxProjCaption;
class CVxProjClip;
class CVxProjCompoundCaption;
class CVxProjObject;
class CVxProjVideoClip;
struct SVxTemplateAudioClipDesc;
struct SVxTemplateCaptionDesc;
struct SVxTemplateClipDesc;
struct SVxTemplateCompoundCaptionDesc;
struct SVxTemplateDesc;
struct SVxTemplateStickerDesc;

// The settings of a template's records copied onto the model objects made from them. GUI thread.

// The folder a template's relative files are found in: its resource folder when set, else its own.
const CVxString& VxTemplateBaseFolder(const SVxTemplateDesc& desc);
// The image of a "custom" sticker inside the base folder; empty for other stickers and, logged,
// for a name that leaves the folder.
CVxString VxTemplateCustomStickerImage(const SVxTemplateDesc& desc, const SVxTemplateStickerDesc& record);

// Writes the bookkeeping attachment unless the value is empty.
void VxSetTemplateAttachment(CVxProjObject& object, const char* key, const CVxString& value);

// Speed, volume, fades, reference image (when callerFlags or the description's creation flags
// carry 0x8), rotation, freeze frame, speed curve, motion, blending, audio effects, the property
// effect and the captions, compound captions and stickers that sit on the clip.
void VxApplyTemplateVideoClipProperties(
    CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc, std::int32_t callerFlags);
void VxApplyTemplateAudioClipProperties(CVxProjClip& clip, const SVxTemplateAudioClipDesc& record);

// Translations are multiplied by the description's position scale.
void VxApplyTemplateCaptionProperties(CVxProjCaption& caption, const SVxTemplateCaptionDesc& record, float positionScale);
void VxApplyTemplateCompoundCaptionProperties(CVxProjCompoundCaption& caption, const SVxTemplateCompoundCaptionDesc& record,
    float positionScale);
void VxApplyTemplateStickerProperties(CVxProjAnimatedSticker& sticker, const SVxTemplateStickerDesc& record, float positionScale);
