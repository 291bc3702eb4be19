/*
 * Applies parsed template records to model objects that already exist: clips, captions, compound
 * captions, stickers and effect instances. The two clip functions run a fixed sequence of setters
 * and append effects; a video clip also gets its captions and stickers, each made, marked and then
 * passed to the property function for its kind. Effect parameters end in VxApplyTemplateFxParams,
 * with VxTemplateBaseFolder giving the folder for their files. In many fields -1 means not set and
 * is skipped, so the object keeps what it has. A caption, sticker or video effect that cannot be
 * made is logged and passed over.
 */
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
#include "CVxProjVideoFx.h"
#include "CVxAppFxInstance.h"
#include "SVxColor.h"
#include "VxApplyTemplateFxParams.h"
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
    // A volume of 0.8 with type 1 gives the gains 0.8 and 0.
    if (volumeType == 0)
        clip.setVolumeGain(volume, volume);
    else if (volumeType == 1)
        clip.setVolumeGain(volume, 0);
    else if (volumeType == 2)
        clip.setVolumeGain(0, volume);
    // The type is attached whatever its value, also when it set no gain.
    VxSetTemplateAttachment(clip, "ZVTemplate-VolumeType", CVxString::number(volumeType));
}

void applyAudioFxs(CVxProjClip& clip, const std::vector<SVxTemplateAudioFxDesc>& fxs)
{
    for (const SVxTemplateAudioFxDesc& fx : fxs) {
        // Records of another kind are passed over without a log entry. Both accepted kinds go
        // through the same call, with defName as the effect's name.
        if (fx.defType != CVxLatin1String("builtin") && fx.defType != CVxLatin1String("package"))
            continue;
        CVxRefPtr<CVxProjAudioFx> added;
        // Needs both a true result and an object, as the attachment is written through the latter.
        // A failed append is skipped silently and the next record is tried.
        if (clip.appendAudioFx(fx.defName.toUtf8(), &added) && added)
            VxSetTemplateAttachment(*added, "ZVTemplate-DisplayName", fx.displayName);
    }
}

// Clip-level items span the whole clip when they fill it.
template <typename Record> std::pair<std::int64_t, std::int64_t> clipRange(const CVxProjClip& clip, const Record& record)
{
    // A clip trimmed from 2000 to 5000 gives the start 0 and the duration 3000. The second number
    // is a duration and not an end point, as it is for the record's own range below.
    if (record.fillClip)
        return { 0, clip.getTrimOut() - clip.getTrimIn() };
    return { record.inPoint, record.duration };
}

void applyVideoFxs(CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc)
{
    for (const SVxTemplateFxDesc& fx : record.videoFxs) {
        // Stays null when no branch below fits the record as well as when the clip refuses the
        // effect; both end in the same log entry.
        CVxRefPtr<CVxProjVideoFx> made;
        // Plugin effects are made the same way as builtin ones, and isRaw chooses between the two
        // makers.
        if (fx.defType == CVxLatin1String("builtin") || fx.defType == CVxLatin1String("plugin")) {
            if (fx.isRaw)
                clip.appendRawBuiltinFx(fx.defName.toUtf8(), &made);
            else
                clip.appendBuiltinFx(fx.defName.toUtf8(), &made);
        } else if (fx.defType == CVxLatin1String("package") && !fx.isRaw) {
            // Raw packaged effects have no maker in the model yet: they are logged as not added.
            clip.appendPackagedFx(fx.defName, &made);
        }
        // The raw size belongs to the clip and not to the effect, so it is attached even when the
        // effect could not be made. Both numbers must be given: a width of 1920 with a height of
        // -1 attaches neither.
        if (fx.isRaw && fx.rawImgWidth != -1 && fx.rawImgHeight != -1) {
            VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawWidth", CVxString::number(fx.rawImgWidth));
            VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawHeight", CVxString::number(fx.rawImgHeight));
        }
        if (!made) {
            CVxMessageLogger().error() << "Failed to add video fx: " << fx.defName;
            continue;
        }
        // VxApplyTemplateVideoFx dereferences the instance without a check, so an effect lacking
        // one has to be stopped here. It has been appended by then and stays on the clip.
        if (!made->effectInstance()) {
            CVxMessageLogger().error("fx->FxInstance() is null");
            continue;
        }
        VxApplyTemplateVideoFx(*made, fx, desc);
    }
}

void setUnlessUnset(CVxAppFxInstance& instance, const char* name, float value)
{
    // -1 is the mark for a value not given; the parameter then keeps what it has.
    if (value != -1)
        instance.setFloatParam(name, value);
}

// False (logged) when the clip's property effect cannot be had.
bool applyPositioner(CVxProjVideoClip& clip, const SVxTemplatePositionerDesc& positioner, const SVxTemplateDesc& desc)
{
    // Enabling comes before the fetch below, which asks for the effect being switched on here. A
    // record without a positioner switches it off, and that counts as success.
    clip.enablePropertyVideoFx(positioner.present);
    if (!positioner.present)
        return true;
    CVxProjVideoFx* fx = clip.getPropertyVideoFx();
    CVxAppFxInstance* instance = fx ? fx->effectInstance() : nullptr;
    if (!instance) {
        CVxMessageLogger().error("positioner fx is null");
        return false;
    }
    // Package ids and their in and out values apply to the advanced kind only. The ids are written
    // even when empty, the in and out values only when set.
    if (positioner.defType == CVxLatin1String("advanced")) {
        instance->setStringParam("Package Id", positioner.packageId);
        instance->setStringParam("Post Package Id", positioner.postPackageId);
        setUnlessUnset(*instance, "Package Effect In", positioner.packageEffectIn);
        setUnlessUnset(*instance, "Package Effect Out", positioner.packageEffectOut);
        instance->setStringParam("Package2 Id", positioner.package2Id);
        instance->setStringParam("Post Package2 Id", positioner.postPackage2Id);
        setUnlessUnset(*instance, "Package2 Effect In", positioner.package2EffectIn);
        setUnlessUnset(*instance, "Package2 Effect Out", positioner.package2EffectOut);
    }
    const CVxString& folder = VxTemplateBaseFolder(desc);
    // The free parameters go first and the named fields after them. Where both carry a static
    // value for one parameter, such as Scale X, the field is thus the one written last.
    VxApplyTemplateFxParams(instance, positioner.params, folder);
    // Here the mark for not set is -2, so -1 is a value that gets written. One of the two is
    // enough to put Fill Mode to 0: with pan 0.5 and scan -2, Fill Mode and Pan Value are set and
    // Scan Value is left alone.
    if (positioner.pan != -2 || positioner.scan != -2) {
        instance->setMenuParamIndex("Fill Mode", 0);
        if (positioner.scan != -2)
            instance->setFloatParam("Scan Value", positioner.scan);
        if (positioner.pan != -2)
            instance->setFloatParam("Pan Value", positioner.pan);
    }
    instance->setFloatParam("Scale X", positioner.scaleX);
    instance->setFloatParam("Scale Y", positioner.scaleY);
    instance->setFloatParam("Trans X", positioner.tx);
    instance->setFloatParam("Trans Y", positioner.ty);
    instance->setFloatParam("Rotation", positioner.rotation);
    instance->setFloatParam("Opacity", positioner.opacity);
    instance->setFloatParam("Anchor X", positioner.anchorX);
    instance->setFloatParam("Anchor Y", positioner.anchorY);
    // Blur gives 1 and image gives 2; any other text, an empty one included, gives 0. Colour and
    // blur radius below are written in each of the modes.
    const int mode = positioner.bgMode == CVxLatin1String("blur") ? 1
        : positioner.bgMode == CVxLatin1String("image")             ? 2
                                                                    : 0;
    instance->setMenuParamIndex("Background Mode", mode);
    instance->setColorParam("Background Color", positioner.bgColor);
    instance->setFloatParam("Background Blur Radius", positioner.bgBlurRadius);
    if (!positioner.bgImageName.isEmpty()) {
        const CVxString image = VxResolveTemplateFile(folder, positioner.bgImageName);
        // When the file cannot be resolved, neither the image nor its pan is written, while the
        // background mode set above stays.
        if (!image.isEmpty()) {
            instance->setStringParam("Background Image", image);
            instance->setFloatParam("Background Image Pan", positioner.bgImagePan);
        }
    }
    return true;
}

// The clip's volume effect is made only for parameters to set.
void applyVolumeFx(CVxProjClip& clip, const VxTemplateFxParams& params, const SVxTemplateDesc& desc)
{
    if (params.empty())
        return;
    CVxProjAudioFx* volume = clip.getAudioVolumeFx();
    // A clip that yields no volume effect passes null, which VxApplyTemplateFxParams logs and
    // otherwise ignores.
    VxApplyTemplateFxParams(volume ? volume->effectInstance() : nullptr, params, VxTemplateBaseFolder(desc));
}

void addClipItems(CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc)
{
    for (const SVxTemplateCaptionDesc& caption : record.captions) {
        const auto [inPoint, duration] = clipRange(clip, caption);
        const CVxRefPtr<CVxProjClipCaption> added = VxAddTemplateCaption<CVxProjClipCaption>(clip, caption, inPoint, duration);
        // A failed item is logged and skipped, and the rest of the list still gets its turn. The
        // check has to precede the marking, which dereferences the caption.
        if (!added) {
            CVxMessageLogger().error() << "Failed to add clip caption: " << caption.text;
            continue;
        }
        VxMarkTemplateFilter(*added, caption);
        VxApplyTemplateCaptionProperties(*added, added->effectInstance(), caption, desc);
    }
    for (const SVxTemplateCompoundCaptionDesc& caption : record.compoundCaptions) {
        const auto [inPoint, duration] = clipRange(clip, caption);
        const CVxRefPtr<CVxProjClipCompoundCaption> added
            = VxAddTemplateCompoundCaption<CVxProjClipCompoundCaption>(clip, caption, inPoint, duration);
        // Compound captions have no kind to choose by, so null here means that the clip itself did
        // not make one.
        if (!added) {
            CVxMessageLogger().error("Failed to add clip compound caption");
            continue;
        }
        VxMarkTemplateFilter(*added, caption);
        VxApplyTemplateCompoundCaptionProperties(*added, added->effectInstance(), caption, desc);
    }
    for (const SVxTemplateStickerDesc& sticker : record.stickers) {
        const auto [inPoint, duration] = clipRange(clip, sticker);
        // A custom sticker whose image cannot be resolved comes in with an empty path.
        // VxAddTemplateSticker then makes nothing, and the case ends in the log entry below.
        const CVxRefPtr<CVxProjClipAnimatedSticker> added = VxAddTemplateSticker<CVxProjClipAnimatedSticker>(
            clip, sticker, inPoint, duration, VxTemplateCustomStickerImage(desc, sticker));
        if (!added) {
            CVxMessageLogger().error("Failed to add clip sticker");
            continue;
        }
        VxMarkTemplateFilter(*added, sticker);
        VxApplyTemplateStickerProperties(*added, added->effectInstance(), sticker, desc);
    }
}

} // namespace

// The resource folder wins over the template's own folder when it is given. The result refers into
// desc and must not outlive it.
const CVxString& VxTemplateBaseFolder(const SVxTemplateDesc& desc)
{
    return desc.resourceDir.isEmpty() ? desc.templateFolder : desc.resourceDir;
}

CVxString VxTemplateCustomStickerImage(const SVxTemplateDesc& desc, const SVxTemplateStickerDesc& record)
{
    // Other kinds have no image of their own, so customSource is not even looked at.
    if (record.defType != CVxLatin1String("custom"))
        return CVxString();
    return VxResolveTemplateFile(VxTemplateBaseFolder(desc), record.customSource);
}

void VxSetTemplateAttachment(CVxProjObject& object, const char* key, const CVxString& value)
{
    // An empty value leaves an attachment that is already there untouched, so this function cannot
    // be used to clear one.
    if (!value.isEmpty())
        object.setTemplateAttachment(CVxString(key), value);
}

// False means that the positioner's property effect could not be had. The clip then keeps all that
// was set up to that point, but gets no captions, stickers or volume parameters.
bool VxApplyTemplateVideoClipProperties(
    CVxProjVideoClip& clip, const SVxTemplateClipDesc& record, const SVxTemplateDesc& desc, std::int32_t callerFlags)
{
    VxSetTemplateAttachment(clip, "ZVTemplate-DisplayName", record.displayName);
    clip.setWrapMode(record.wrapMode);
    clip.changeSpeed(record.speed, record.keepAudioPitch);
    applyVolume(clip, record.volume, record.volumeType);
    clip.setAudioFadeInDuration(record.audioFadeInDuration);
    clip.setAudioFadeOutDuration(record.audioFadeOutDuration);
    // The reference settings apply when either side sets the bit 0x8. Flags 0x1 and 0x8 combine to
    // 0x9, which has it; 0x1 and 0x4 give 0x5, which has not, and the clip's reference settings
    // stay as they are.
    if ((callerFlags | desc.creationFlags) & 0x8) {
        clip.setReferenceSize(record.refImgWidth, record.refImgHeight);
        clip.setReferenceBackgroundBlurRadius(record.refImgBgBlurRadius);
        clip.setReferenceBackgroundColor(record.refImgBgColor);
        clip.setReferenceFillMode(record.refImgFillMode);
    }
    // Images and clips with a timeline of their own take neither the extra rotation nor a freeze
    // frame.
    if (!clip.isImage() && !clip.hasChildTimeline()) {
        clip.setExtraRotation(record.extraRotation);
        // Only -1 means no freeze frame; 0 is a position like any other and freezes the clip
        // there.
        if (record.freezeFrame != -1) {
            clip.setFreezeFrameEnabled(true);
            clip.setFreezeFrameTrimPos(record.freezeFrame);
        }
    }
    // The curve follows the constant speed set further up, so it is the later of the two when a
    // record has both. With an empty string the constant speed stands alone.
    if (!record.curvesSpeedString.isEmpty())
        clip.changeCurvesVariableSpeed(record.curvesSpeedString, record.keepAudioPitch);
    VxSetTemplateAttachment(clip, "ZVTemplate-CurveSpeedType", record.curveSpeedType);
    // Both sizes are needed here too. A raw effect with a size of its own writes to the same two
    // keys later, in applyVideoFxs.
    if (record.rawImgWidth != -1 && record.rawImgHeight != -1) {
        VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawWidth", CVxString::number(record.rawImgWidth));
        VxSetTemplateAttachment(clip, "ZVTemplate-ClipRawHeight", CVxString::number(record.rawImgHeight));
    }
    clip.setImageMotionAnimationEnabled(record.motionAnimationEnabled);
    clip.setImageMotionMode(record.motionMode);
    clip.setBlendingMode(record.blendingMode);
    applyVideoFxs(clip, record, desc);
    applyAudioFxs(clip, record.audioFxs);
    if (!applyPositioner(clip, record.positioner, desc))
        return false;
    addClipItems(clip, record, desc);
    applyVolumeFx(clip, record.volumeFxParams, desc);
    return true;
}

// Unlike its video counterpart this has no result, since no step here ends the sequence early.
void VxApplyTemplateAudioClipProperties(CVxProjClip& clip, const SVxTemplateAudioClipDesc& record, const SVxTemplateDesc& desc)
{
    clip.changeSpeed(record.speed, record.keepAudioPitch);
    VxSetTemplateAttachment(clip, "ZVTemplate-DisplayName", record.displayName);
    applyVolume(clip, record.volume, record.volumeType);
    clip.setAudioFadeInDuration(record.fadeInDuration);
    clip.setAudioFadeOutDuration(record.fadeOutDuration);
    if (!record.curvesSpeedString.isEmpty())
        clip.changeCurvesVariableSpeed(record.curvesSpeedString, record.keepAudioPitch);
    applyAudioFxs(clip, record.audioFxs);
    applyVolumeFx(clip, record.volumeFxParams, desc);
}

void VxApplyTemplateFxAttributes(CVxAppFxInstance& instance, const SVxTemplateFxDesc& record, const SVxTemplateDesc& desc)
{
    instance.setFilterIntensity(record.intensity);
    instance.setRegional(record.isRegional);
    instance.setIgnoreBackground(record.isIgnoreBackground);
    instance.setInverseRegion(record.isInverseRegion);
    instance.setRegionalFeatherWidth(record.regionalFeatherWidth);
    // Any text other than NDC, an empty one included, gives type 1.
    instance.setRegionCoordinateSystemType(record.regionCoordinateSystemType == CVxLatin1String("NDC") ? 0 : 1);
    VxApplyTemplateFxParams(&instance, record.params, VxTemplateBaseFolder(desc));
}

void VxApplyTemplateCaptionProperties(
    CVxProjCaption& caption, CVxAppFxInstance* instance, const SVxTemplateCaptionDesc& record, const SVxTemplateDesc& desc)
{
    // Only the translation is multiplied by this: a tx of 100 at a scale of 0.5 is set as 50.
    // Anchor, scale and rotation go in as recorded.
    const float positionScale = desc.positionScale;
    // The template's look is the caption's own, not a change of the user's over its style.
    caption.setRecordStyleChanges(false);
    caption.setRefImageCenter(record.refImgCenter);
    // Renderer, context and animations go on before the single fields, so a font or colour given
    // in the record is written after the packaged look.
    if (!record.defRendererId.isEmpty())
        caption.applyCaptionRenderer(record.defRendererId);
    if (record.defType == CVxLatin1String("modular")) {
        // Within a modular caption the ids are applied even when empty, unlike the renderer above.
        caption.applyCaptionContext(record.defContextId);
        caption.applyCaptionAnimation(record.defAnimationId);
        caption.applyCaptionInAnimation(record.defInAnimationId);
        caption.applyCaptionOutAnimation(record.defOutAnimationId);
        caption.setAnimationPeriod(record.animationPeroid);
        // Each duration is capped by the other, so both go twice.
        caption.setInAnimationDuration(record.inAnimationDuration);
        caption.setOutAnimationDuration(record.outAnimationDuration);
        // Suppose the two may fill 3000 together, out stands at 2500, and the record wants 2000 in
        // and 800 out. The first pass cuts in to 500 and sets out to 800; this second one then has
        // room for the full 2000.
        caption.setInAnimationDuration(record.inAnimationDuration);
        caption.setOutAnimationDuration(record.outAnimationDuration);
    }
    // With a null instance only the parameters are lost, with a log entry; the caption's own
    // setters below still run.
    VxApplyTemplateFxParams(instance, record.params, VxTemplateBaseFolder(desc));
    caption.setAnchorPoint(record.anchorX, record.anchorY);
    caption.setScaleX(record.scaleX);
    caption.setScaleY(record.scaleY);
    caption.setRotationZ(record.rotation);
    caption.setCaptionTranslation(record.tx * positionScale, record.ty * positionScale);
    if (!record.font.isEmpty())
        caption.setFontFamily(record.font);
    if (record.fontSize != -1)
        caption.setFontSize(record.fontSize);
    // The first component speaks for the whole colour: -1 there means that none was given, and the
    // caption keeps its own.
    if (record.color[0] != -1)
        caption.setTextColor(colorOf(record.color));
    // These flags have no mark for not set, so false is written too and switches off what the
    // caption's style had on.
    caption.setBold(record.bold);
    caption.setItalic(record.italic);
    caption.setUnderline(record.underline);
    caption.setVerticalLayout(record.verticalLayout);
    if (record.align != -1)
        caption.setTextAlignment(record.align);
    caption.setDrawShadow(record.shadow);
    caption.setShadowColor(colorOf(record.shadowColor));
    // Both offsets have to be given; a -1 in one leaves the old offset on both axes.
    if (record.shadowOffsetX != -1 && record.shadowOffsetY != -1)
        caption.setShadowOffset(record.shadowOffsetX, record.shadowOffsetY);
    if (record.shadowFeather != -1)
        caption.setShadowFeather(record.shadowFeather);
    caption.setDrawOutline(record.outline);
    caption.setOutlineColor(colorOf(record.outlineColor));
    caption.setSecondaryOutlineColor(colorOf(record.secondaryOutlineColor));
    if (record.outlineWidth != -1)
        caption.setOutlineWidth(record.outlineWidth);
    // Three cases in one number: -1 leaves the type alone, 1 passes true and anything else passes
    // false.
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
    // Recording goes back on once the whole look is in place. Nothing returns between the two
    // calls, and an early return put there would leave recording off for this caption.
    caption.setRecordStyleChanges(true);
}

void VxApplyTemplateCompoundCaptionProperties(CVxProjCompoundCaption& caption, CVxAppFxInstance* instance,
    const SVxTemplateCompoundCaptionDesc& record, const SVxTemplateDesc& desc)
{
    const float positionScale = desc.positionScale;
    VxApplyTemplateFxParams(instance, record.params, VxTemplateBaseFolder(desc));
    caption.setAnchorPoint(record.anchorX, record.anchorY);
    caption.setScaleX(record.scaleX);
    caption.setScaleY(record.scaleY);
    caption.setRotationZ(record.rotation);
    caption.setCaptionTranslation(record.tx * positionScale, record.ty * positionScale);
    caption.setOpacity(record.opacity);
    // Records and caption items are paired by index alone, so their order has to match. Text,
    // colour and font are written for each record, an empty font included.
    for (std::size_t i = 0; i < record.captionItems.size(); ++i) {
        const SVxTemplateCaptionItemDesc& item = record.captionItems[i];
        caption.setItemText(int(i), item.text);
        caption.setItemTextColor(int(i), colorOf(item.color));
        caption.setItemFontFamily(int(i), item.font);
    }
}

void VxApplyTemplateStickerProperties(CVxProjAnimatedSticker& sticker, CVxAppFxInstance* instance,
    const SVxTemplateStickerDesc& record, const SVxTemplateDesc& desc)
{
    // As with captions, only the translation is multiplied by this.
    const float positionScale = desc.positionScale;
    VxApplyTemplateFxParams(instance, record.params, VxTemplateBaseFolder(desc));
    sticker.setScale(record.scale);
    sticker.setSeparatedScaleX(record.seperatedScaleX);
    sticker.setSeparatedScaleY(record.seperatedScaleY);
    sticker.setRotationZ(record.rotation);
    sticker.setTranslation(record.tx * positionScale, record.ty * positionScale);
    sticker.setHorizontalFlip(record.horizontalFlip);
    sticker.setVerticalFlip(record.verticalFlip);
    // The record holds one volume, which goes to both channels.
    sticker.setVolumeGain(record.volume, record.volume);
    sticker.setOpacity(record.opacity);
    // The animations and the period go on before the durations. The ids are passed on without a
    // test for empty text.
    sticker.applyPeriodAnimation(record.defAnimationId);
    sticker.applyInAnimation(record.defInAnimationId);
    sticker.applyOutAnimation(record.defOutAnimationId);
    sticker.setAnimationPeriod(record.animationPeroid);
    // Each duration is capped by the other, so both go twice.
    sticker.setInAnimationDuration(record.inAnimationDuration);
    sticker.setOutAnimationDuration(record.outAnimationDuration);
    // The first pass was limited by the durations the sticker had before. In this one each is
    // limited only by the other's new value.
    sticker.setInAnimationDuration(record.inAnimationDuration);
    sticker.setOutAnimationDuration(record.outAnimationDuration);
}
