#pragma once

#include "CVxString.h"

#include <cstdint>

class CVxAppFxInstance;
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
struct SVxTemplateFxDesc;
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
// carry 0x8), rotation, freeze frame, speed curve, motion, blending, video and audio effects, the
// property effect, the captions, compound captions and stickers that sit on the clip and the
// volume effect's parameters. False (logged) when the property effect cannot be had; the clip's
// items are then not added.
bool VxApplyTemplateVideoClipProperties(
    CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc, std::int32_t callerFlags);
void VxApplyTemplateAudioClipProperties(CVxProjClip& clip, const SVxTemplateAudioClipDesc& record, const SVxTemplateDesc& desc);

// The look and placement of a caption, compound caption or sticker, with the parameters of its
// effect instance; translations are multiplied by the description's position scale.
void VxApplyTemplateCaptionProperties(CVxProjCaption& caption, CVxAppFxInstance* instance,
    const SVxTemplateCaptionDesc& record, const SVxTemplateDesc& desc);
void VxApplyTemplateCompoundCaptionProperties(CVxProjCompoundCaption& caption, CVxAppFxInstance* instance,
    const SVxTemplateCompoundCaptionDesc& record, const SVxTemplateDesc& desc);
void VxApplyTemplateStickerProperties(CVxProjAnimatedSticker& sticker, CVxAppFxInstance* instance,
    const SVxTemplateStickerDesc& record, const SVxTemplateDesc& desc);

// What every video effect of a clip, a track or the timeline takes onto its instance: intensity,
// region settings and parameters.
void VxApplyTemplateFxAttributes(CVxAppFxInstance& instance, const SVxTemplateFxDesc& record, const SVxTemplateDesc& desc);
