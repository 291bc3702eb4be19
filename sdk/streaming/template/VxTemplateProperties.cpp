#include "VxTemplateProperties.h"

#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjAnimatedSticker.h"
#include "CVxProjAudioFx.h"
#include "CVxProjCaption.h"
#include "CVxProjClipAnimatedSticker.h"
#include "CVxProjClipCaption.h"
#include "CVxProjClipCompoundCaption.h"
#include "CVxProjCompoundCaption.h"
#include "CVxProjVideoClip.h"
#include "SVxColor.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateFiles.h"
#include "VxTemplateFilters_p.h"

namespace {

SVxColor colorOf(const float rgba[4])
{
    return { rgba[0], rgba[1], rgba[2], rgba[3] };
}

// Volume type 0 plays both channels, 1 the left only, 2 the right only; others leave the gains.
void applyVolume(CVxProjClip& clip, float volume, int volumeType)
{
    if (volumeType == 0)
        clip.setVolumeGain(volume, volume);
    else if (volumeType == 1)
        clip.setVolumeGain(volume, 0);
    else if (volumeType == 2)
        clip.setVolumeGain(0, volume);
    VxSetTemplateAttachment(clip, "ZVTemplate-VolumeType", CVxString::number(volumeType));
}

void applyAudioFxs(CVxProjClip& clip, const std::vector<SVxTemplateAudioFxDesc>& fxs)
{
    for (const SVxTemplateAudioFxDesc& fx : fxs) {
        if (fx.defType != CVxLatin1String("builtin") && fx.defType != CVxLatin1String("package"))
            continue;
        CVxRefPtr<CVxProjAudioFx> added;
        if (clip.appendAudioFx(fx.defName.toUtf8(), &added) && added)
            VxSetTemplateAttachment(*added, "ZVTemplate-DisplayName", fx.displayName);
    }
}

// Clip-level items span the whole clip when they fill it.
template <typename Record> std::pair<std::int64_t, std::int64_t> clipRange(const CVxProjClip& clip, const Record& record)
{
    if (record.fillClip)
        return { 0, clip.getTrimOut() - clip.getTrimIn() };
    return { record.inPoint, record.duration };
}

void addClipItems(CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc)
{
    for (const SVxTemplateCaptionDesc& caption : record.captions) {
        const auto [inPoint, duration] = clipRange(clip, caption);
        const CVxRefPtr<CVxProjClipCaption> added = VxAddTemplateCaption<CVxProjClipCaption>(clip, caption, inPoint, duration);
        if (!added) {
            CVxMessageLogger().error() << "Failed to add clip caption: " << caption.text;
            continue;
        }
        VxMarkTemplateFilter(*added, caption);
        VxApplyTemplateCaptionProperties(*added, caption, desc.positionScale);
    }
    for (const SVxTemplateCompoundCaptionDesc& caption : record.compoundCaptions) {
        const auto [inPoint, duration] = clipRange(clip, caption);
        const CVxRefPtr<CVxProjClipCompoundCaption> added
            = VxAddTemplateCompoundCaption<CVxProjClipCompoundCaption>(clip, caption, inPoint, duration);
        if (!added) {
            CVxMessageLogger().error("Failed to add clip compound caption");
            continue;
        }
        VxMarkTemplateFilter(*added, caption);
        VxApplyTemplateCompoundCaptionProperties(*added, caption, desc.positionScale);
    }
    for (const SVxTemplateStickerDesc& sticker : record.stickers) {
        const auto [inPoint, duration] = clipRange(clip, sticker);
        const CVxRefPtr<CVxProjClipAnimatedSticker> added = VxAddTemplateSticker<CVxProjClipAnimatedSticker>(
            clip, sticker, inPoint, duration, VxTemplateCustomStickerImage(desc, sticker));
        if (!added) {
            CVxMessageLogger().error("Failed to add clip sticker");
            continue;
        }
        VxMarkTemplateFilter(*added, sticker);
        VxApplyTemplateStickerProperties(*added, sticker, desc.positionScale);
    }
}

} // namespace

const CVxString& VxTemplateBaseFolder(const SVxTemplateDesc& desc)
{
    return desc.resourceDir.isEmpty() ? desc.templateFolder : desc.resourceDir;
}

CVxString VxTemplateCustomStickerImage(const SVxTemplateDesc& desc, const SVxTemplateStickerDesc& record)
{
    if (record.defType != CVxLatin1String("custom"))
        return CVxString();
    return VxResolveTemplateFile(VxTemplateBaseFolder(desc), record.customSource);
}

void VxSetTemplateAttachment(CVxProjObject& object, const char* key, const CVxString& value)
{
    if (!value.isEmpty())
        object.setTemplateAttachment(CVxString(key), value);
}

void VxApplyTemplateVideoClipProperties(
    CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc, std::int32_t callerFlags)
{
    VxSetTemplateAttachment(clip, "ZVTemplate-DisplayName", record.displayName);
    clip.setWrapMode(record.wrapMode);
    clip.changeSpeed(record.speed, record.keepAudioPitch);
    applyVolume(clip, record.volume, record.volumeType);
    clip.setAudioFadeInDuration(record.audioFadeInDuration);
    clip.setAudioFadeOutDuration(record.audioFadeOutDuration);
    if ((callerFlags | desc.creationFlags) & 0x8) {
        clip.setReferenceSize(record.refImgWidth, record.refImgHeight);
        clip.setReferenceBackgroundBlurRadius(record.refImgBgBlurRadius);
        clip.setReferenceBackgroundColor(record.refImgBgColor);
        clip.setReferenceFillMode(record.refImgFillMode);
    }
    if (!clip.isImage() && !clip.hasChildTimeline()) {
        clip.setExtraRotation(record.extraRotation);
        if (record.freezeFrame != -1) {
            clip.setFreezeFrameEnabled(true);
            clip.setFreezeFrameTrimPos(record.freezeFrame);
        }
    }
    if (!record.curvesSpeedString.isEmpty())
        clip.changeCurvesVariableSpeed(record.curvesSpeedString, record.keepAudioPitch);
    VxSetTemplateAttachment(clip, "ZVTemplate-CurveSpeedType", record.curveSpeedType);
    if (record.rawImgWidth != -1 && record.rawImgHeight != -1) {
        VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawWidth", CVxString::number(record.rawImgWidth));
        VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawHeight", CVxString::number(record.rawImgHeight));
    }
    clip.setImageMotionAnimationEnabled(record.motionAnimationEnabled);
    clip.setImageMotionMode(record.motionMode);
    clip.setBlendingMode(record.blendingMode);
    applyAudioFxs(clip, record.audioFxs);
    // Without a property effect in the template the clip keeps none.
    clip.enablePropertyVideoFx(false);
    addClipItems(clip, record, desc);
}

void VxApplyTemplateAudioClipProperties(CVxProjClip& clip, const SVxTemplateAudioClipDesc& record)
{
    clip.changeSpeed(record.speed, record.keepAudioPitch);
    VxSetTemplateAttachment(clip, "ZVTemplate-DisplayName", record.displayName);
    applyVolume(clip, record.volume, record.volumeType);
    clip.setAudioFadeInDuration(record.fadeInDuration);
    clip.setAudioFadeOutDuration(record.fadeOutDuration);
    if (!record.curvesSpeedString.isEmpty())
        clip.changeCurvesVariableSpeed(record.curvesSpeedString, record.keepAudioPitch);
    applyAudioFxs(clip, record.audioFxs);
}

void VxApplyTemplateCaptionProperties(CVxProjCaption& caption, const SVxTemplateCaptionDesc& record, float positionScale)
{
    // The template's look is the caption's own, not a change of the user's over its style.
    caption.setRecordStyleChanges(false);
    caption.setRefImageCenter(record.refImgCenter);
    if (!record.defRendererId.isEmpty())
        caption.applyCaptionRenderer(record.defRendererId);
    if (record.defType == CVxLatin1String("modular")) {
        caption.applyCaptionContext(record.defContextId);
        caption.applyCaptionAnimation(record.defAnimationId);
        caption.applyCaptionInAnimation(record.defInAnimationId);
        caption.applyCaptionOutAnimation(record.defOutAnimationId);
        caption.setAnimationPeriod(record.animationPeroid);
        // Each duration is capped by the other, so both go twice.
        caption.setInAnimationDuration(record.inAnimationDuration);
        caption.setOutAnimationDuration(record.outAnimationDuration);
        caption.setInAnimationDuration(record.inAnimationDuration);
        caption.setOutAnimationDuration(record.outAnimationDuration);
    }
    caption.setAnchorPoint(record.anchorX, record.anchorY);
    caption.setScaleX(record.scaleX);
    caption.setScaleY(record.scaleY);
    caption.setRotationZ(record.rotation);
    caption.setCaptionTranslation(record.tx * positionScale, record.ty * positionScale);
    if (!record.font.isEmpty())
        caption.setFontFamily(record.font);
    if (record.fontSize != -1)
        caption.setFontSize(record.fontSize);
    if (record.color[0] != -1)
        caption.setTextColor(colorOf(record.color));
    caption.setBold(record.bold);
    caption.setItalic(record.italic);
    caption.setUnderline(record.underline);
    caption.setVerticalLayout(record.verticalLayout);
    if (record.align != -1)
        caption.setTextAlignment(record.align);
    caption.setDrawShadow(record.shadow);
    caption.setShadowColor(colorOf(record.shadowColor));
    if (record.shadowOffsetX != -1 && record.shadowOffsetY != -1)
        caption.setShadowOffset(record.shadowOffsetX, record.shadowOffsetY);
    if (record.shadowFeather != -1)
        caption.setShadowFeather(record.shadowFeather);
    caption.setDrawOutline(record.outline);
    caption.setOutlineColor(colorOf(record.outlineColor));
    caption.setSecondaryOutlineColor(colorOf(record.secondaryOutlineColor));
    if (record.outlineWidth != -1)
        caption.setOutlineWidth(record.outlineWidth);
    if (record.letterSpacingType != -1)
        caption.setLetterSpacingType(record.letterSpacingType == 1);
    if (record.letterSpacing != -1)
        caption.setLetterSpacing(record.letterSpacing);
    if (record.lineSpacing != -1)
        caption.setLineSpacing(record.lineSpacing);
    caption.setOpacity(record.opacity);
    caption.setBackgroundColor(colorOf(record.bgColor));
    if (record.bgRadius != -1)
        caption.setBackgroundRadius(record.bgRadius);
    caption.setRecordStyleChanges(true);
}

void VxApplyTemplateCompoundCaptionProperties(
    CVxProjCompoundCaption& caption, const SVxTemplateCompoundCaptionDesc& record, float positionScale)
{
    caption.setAnchorPoint(record.anchorX, record.anchorY);
    caption.setScaleX(record.scaleX);
    caption.setScaleY(record.scaleY);
    caption.setRotationZ(record.rotation);
    caption.setCaptionTranslation(record.tx * positionScale, record.ty * positionScale);
    caption.setOpacity(record.opacity);
    for (std::size_t i = 0; i < record.captionItems.size(); ++i) {
        const SVxTemplateCaptionItemDesc& item = record.captionItems[i];
        caption.setItemText(int(i), item.text);
        caption.setItemTextColor(int(i), colorOf(item.color));
        caption.setItemFontFamily(int(i), item.font);
    }
}

void VxApplyTemplateStickerProperties(CVxProjAnimatedSticker& sticker, const SVxTemplateStickerDesc& record, float positionScale)
{
    sticker.setScale(record.scale);
    sticker.setSeparatedScaleX(record.seperatedScaleX);
    sticker.setSeparatedScaleY(record.seperatedScaleY);
    sticker.setRotationZ(record.rotation);
    sticker.setTranslation(record.tx * positionScale, record.ty * positionScale);
    sticker.setHorizontalFlip(record.horizontalFlip);
    sticker.setVerticalFlip(record.verticalFlip);
    sticker.setVolumeGain(record.volume, record.volume);
    sticker.setOpacity(record.opacity);
    sticker.applyPeriodAnimation(record.defAnimationId);
    sticker.applyInAnimation(record.defInAnimationId);
    sticker.applyOutAnimation(record.defOutAnimationId);
    sticker.setAnimationPeriod(record.animationPeroid);
    // Each duration is capped by the other, so both go twice.
    sticker.setInAnimationDuration(record.inAnimationDuration);
    sticker.setOutAnimationDuration(record.outAnimationDuration);
    sticker.setInAnimationDuration(record.inAnimationDuration);
    sticker.setOutAnimationDuration(record.outAnimationDuration);
}
