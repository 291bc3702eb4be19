/*
 * Fills in what surrounds the clips: transitions and items of a track, then items and watermark of
 * the timeline. The functions are static and work from the records and the object they are given,
 * so the clips must be on the track before its transitions are set. Items follow one pattern: make
 * the object, test the pointer, log and go on with the next record if it is null, otherwise attach
 * the template's bookkeeping and apply the properties. Nothing is reported back to the caller, so
 * a failed item does not stop the build.
 */
#include "CVxTemplateTimelineBuilder.h"

#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjAudioTransition.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjVideoTransition.h"
#include "SVxTemplateDesc.h"
#include "VxApplyTemplateFxParams.h"
#include "VxTemplateFiles.h"
#include "VxTemplateFilters_p.h"
#include "VxTemplateProperties.h"

namespace {

// The groups of a timeline clip's nested template are listed on the timeline for the replacement
// lists only; the timeline's own have no track, no clip and no nested list.
bool isTimelineOwn(const SVxTemplateCaptionDesc& record)
{
    // A record with trackIndex 0 and clipIndex 2 fails this test, and so does one with both at -1
    // but with entries in nestedCaptions.
    return record.trackIndex == -1 && record.clipIndex == -1 && record.nestedCaptions.empty();
}

// The same test for compound captions, which keep their nested list in a field of another name.
bool isTimelineOwn(const SVxTemplateCompoundCaptionDesc& record)
{
    return record.trackIndex == -1 && record.clipIndex == -1 && record.nestedCompoundCaptions.empty();
}

// Built-in and plug-in effects by name, packaged ones by id; other kinds make nothing.
CVxRefPtr<CVxProjTimelineVideoFx> addTimelineVideoFx(CVxProjTimeline& timeline, const SVxTemplateFxDesc& record)
{
    // Stays null for an unknown kind. The return codes of the calls are not looked at, so callers
    // must test the pointer.
    CVxRefPtr<CVxProjTimelineVideoFx> fx;
    if (record.defType == CVxLatin1String("builtin") || record.defType == CVxLatin1String("plugin"))
        timeline.addBuiltinTimelineVideoFx(record.inPoint, record.duration, record.defName.toUtf8(), &fx);
    else if (record.defType == CVxLatin1String("package"))
        timeline.addPackagedTimelineVideoFx(record.inPoint, record.duration, record.defName, &fx);
    return fx;
}

// The track's counterpart of addTimelineVideoFx, with the same choice by defType and the same null
// result when nothing was made.
CVxRefPtr<CVxProjTrackVideoFx> addTrackVideoFx(CVxProjVideoTrack& track, const SVxTemplateFxDesc& record)
{
    CVxRefPtr<CVxProjTrackVideoFx> fx;
    if (record.defType == CVxLatin1String("builtin") || record.defType == CVxLatin1String("plugin"))
        track.addBuiltinTrackVideoFx(record.inPoint, record.duration, record.defName.toUtf8(), &fx);
    else if (record.defType == CVxLatin1String("package"))
        track.addPackagedTrackVideoFx(record.inPoint, record.duration, record.defName, &fx);
    return fx;
}

} // namespace

void CVxTemplateTimelineBuilder::addVideoTransitions(CVxProjVideoTrack& track, const SVxTemplateTrackDesc& record)
{
    for (const SVxTemplateTransitionDesc& transition : record.transitions) {
        CVxRefPtr<CVxProjVideoTransition> made;
        if (transition.defType == CVxLatin1String("builtin"))
            track.setBuiltinTransition(std::uint32_t(transition.srcIndex), transition.defName.toUtf8(), &made);
        else if (transition.defType == CVxLatin1String("package"))
            track.setPackagedTransition(std::uint32_t(transition.srcIndex), transition.defName, &made);
        // A kind that is neither built-in nor packaged leaves the pointer null and is logged like
        // a failed call. A negative index is refused as well, and the loop goes on with the next
        // transition.
        if (!made || transition.srcIndex < 0) {
            CVxMessageLogger().error() << "Failed to add video transition: " << transition.defName;
            continue;
        }
        // Duration and match mode are set together after creation, as the calls that make the
        // transition take neither.
        made->setDuration(transition.duration, transition.matchMode);
        VxSetTemplateAttachment(*made, "ZVTemplate-DisplayName", transition.displayName);
    }
}

void CVxTemplateTimelineBuilder::addAudioTransitions(CVxProjAudioTrack& track, const SVxTemplateAudioTrackDesc& record)
{
    for (const SVxTemplateTransitionDesc& transition : record.transitions) {
        CVxRefPtr<CVxProjAudioTransition> made;
        // Audio knows built-in transitions only, so a packaged one ends in the log. The index is
        // tested before the cast, which would turn -1 into 4294967295.
        if (transition.defType == CVxLatin1String("builtin") && transition.srcIndex >= 0)
            track.setBuiltinTransition(std::uint32_t(transition.srcIndex), transition.defName.toUtf8(), &made);
        if (!made) {
            CVxMessageLogger().error() << "Failed to add audio transition: " << transition.defName;
            continue;
        }
        // Audio passes a fixed 0 where video passes the record's match mode.
        made->setDuration(transition.duration, 0);
    }
}

void CVxTemplateTimelineBuilder::addTrackItems(
    CVxProjVideoTrack& track, const SVxTemplateDesc& desc, const SVxTemplateTrackDesc& record)
{
    for (const SVxTemplateFxDesc& fx : record.trackVideoFxs) {
        const CVxRefPtr<CVxProjTrackVideoFx> made = addTrackVideoFx(track, fx);
        // An effect object without an instance is treated as a failure too, as there would be
        // nothing to set parameters on.
        if (!made || !made->effectInstance()) {
            CVxMessageLogger().error() << "Failed to add video track fx: " << fx.defName;
            continue;
        }
        VxApplyTemplateVideoFx(*made, fx, desc);
    }
    // These records come from the track's own list, so they need no isTimelineOwn test, unlike the
    // timeline's captions further down.
    for (const SVxTemplateCaptionDesc& caption : record.captions) {
        // The shared helper is told by its template argument which class to make; the timeline's
        // captions use it with their own class, so a change to it affects both.
        const CVxRefPtr<CVxProjTrackCaption> made
            = VxAddTemplateCaption<CVxProjTrackCaption>(track, caption, caption.inPoint, caption.duration);
        if (!made) {
            CVxMessageLogger().error() << "Failed to add track caption: " << caption.text;
            continue;
        }
        VxMarkTemplateLaneFilter(*made, caption);
        VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", caption.fxGroup);
        // Properties go partly to the caption object and partly to its effect instance, so both
        // are handed over, along with the description they belong to.
        VxApplyTemplateCaptionProperties(*made, made->effectInstance(), caption, desc);
    }
    for (const SVxTemplateCompoundCaptionDesc& caption : record.compoundCaptions) {
        // Placed by the record's inPoint and duration, like the plain captions above, but the log
        // line for a failure carries no text.
        const CVxRefPtr<CVxProjTrackCompoundCaption> made = VxAddTemplateCompoundCaption<CVxProjTrackCompoundCaption>(
            track, caption, caption.inPoint, caption.duration);
        if (!made) {
            CVxMessageLogger().error("Failed to add track compound caption");
            continue;
        }
        VxMarkTemplateLaneFilter(*made, caption);
        VxApplyTemplateCompoundCaptionProperties(*made, made->effectInstance(), caption, desc);
    }
    for (const SVxTemplateStickerDesc& sticker : record.stickers) {
        // The custom image is worked out from the description first, because the helper needs it
        // when it makes the sticker.
        const CVxRefPtr<CVxProjTrackAnimatedSticker> made = VxAddTemplateSticker<CVxProjTrackAnimatedSticker>(
            track, sticker, sticker.inPoint, sticker.duration, VxTemplateCustomStickerImage(desc, sticker));
        if (!made) {
            CVxMessageLogger().error("Failed to add track sticker");
            continue;
        }
        VxMarkTemplateLaneFilter(*made, sticker);
        VxApplyTemplateStickerProperties(*made, made->effectInstance(), sticker, desc);
    }
}

void CVxTemplateTimelineBuilder::addTimelineItems(CVxProjTimeline& timeline, const SVxTemplateDesc& desc)
{
    for (const SVxTemplateCompositorDesc& compositor : desc.graphCompositors) {
        CVxRefPtr<CVxProjTimelineGraphCompositor> made;
        // The result code is not used; whether the compositor was made shows in the pointer alone.
        // The tracks are all in place by now, which matters for buddyTrackIndex.
        timeline.addGraphCompositor(
            compositor.inPoint, compositor.duration, compositor.description, compositor.buddyTrackIndex, &made);
        if (!made) {
            CVxMessageLogger().error("Failed to add timeline graph compositor");
            continue;
        }
        VxSetTemplateAttachment(*made, "ZVTemplate-DisplayName", compositor.displayName);
        // Files named by the parameters are looked up from the template's base folder, the same
        // one that templateFile uses for footage.
        VxApplyTemplateFxParams(made->effectInstance(), compositor.params, VxTemplateBaseFolder(desc));
    }
    for (const SVxTemplateFxDesc& fx : desc.timelineVideoFxs) {
        const CVxRefPtr<CVxProjTimelineVideoFx> made = addTimelineVideoFx(timeline, fx);
        // As for track effects, both the object and its instance must be there before attachments
        // and parameters are set.
        if (!made || !made->effectInstance()) {
            CVxMessageLogger().error() << "Failed to add timeline fx: " << fx.defName;
            continue;
        }
        VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", fx.fxGroup);
        // Timeline effects carry a replace id besides their group, so that they can be found again
        // by either.
        VxSetTemplateAttachment(*made, "ZVTemplate-ReplaceId", fx.replaceId);
        VxApplyTemplateVideoFx(*made, fx, desc);
    }
    for (const SVxTemplateCaptionDesc& caption : desc.captions) {
        // Skipped without a log line, since such a record is no failure: it describes a caption
        // that belongs to a clip or to a nested template. Making it here would show that caption a
        // second time.
        if (!isTimelineOwn(caption))
            continue;
        const CVxRefPtr<CVxProjTimelineCaption> made
            = VxAddTemplateCaption<CVxProjTimelineCaption>(timeline, caption, caption.inPoint, caption.duration);
        if (!made) {
            CVxMessageLogger().error() << "Failed to add caption: " << caption.text;
            continue;
        }
        VxMarkTemplateLaneFilter(*made, caption);
        VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", caption.fxGroup);
        VxApplyTemplateCaptionProperties(*made, made->effectInstance(), caption, desc);
    }
    for (const SVxTemplateCompoundCaptionDesc& caption : desc.compoundCaptions) {
        // Filtered like the plain captions, through the overload that looks at
        // nestedCompoundCaptions.
        if (!isTimelineOwn(caption))
            continue;
        const CVxRefPtr<CVxProjTimelineCompoundCaption> made
            = VxAddTemplateCompoundCaption<CVxProjTimelineCompoundCaption>(
                timeline, caption, caption.inPoint, caption.duration);
        if (!made) {
            CVxMessageLogger().error("Failed to add compound caption");
            continue;
        }
        VxMarkTemplateLaneFilter(*made, caption);
        VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", caption.fxGroup);
        VxApplyTemplateCompoundCaptionProperties(*made, made->effectInstance(), caption, desc);
    }
    // Stickers have no such filter: a sticker is attempted for each record in the description's
    // list.
    for (const SVxTemplateStickerDesc& sticker : desc.stickers) {
        const CVxRefPtr<CVxProjTimelineAnimatedSticker> made = VxAddTemplateSticker<CVxProjTimelineAnimatedSticker>(
            timeline, sticker, sticker.inPoint, sticker.duration, VxTemplateCustomStickerImage(desc, sticker));
        if (!made) {
            CVxMessageLogger().error("Failed to add sticker");
            continue;
        }
        // From here on the steps match those for captions: lane filter, group attachment, then
        // properties on the sticker and its effect instance.
        VxMarkTemplateLaneFilter(*made, sticker);
        VxSetTemplateAttachment(*made, "ZVTemplate-FxGroup", sticker.fxGroup);
        VxApplyTemplateStickerProperties(*made, made->effectInstance(), sticker, desc);
    }
}

void CVxTemplateTimelineBuilder::setWatermark(CVxProjTimeline& timeline, const SVxTemplateDesc& desc)
{
    const SVxTemplateDesc::SWatermark& watermark = desc.watermark;
    // No image name means that the template has no watermark, which is not logged.
    if (watermark.imageName.isEmpty())
        return;
    // The model joins the name to the folder; it must stay there.
    if (VxResolveTemplateFile(desc.templateFolder, watermark.imageName).isEmpty())
        return;
    // The resolved path above serves as a check only; the call gets name and folder separately.
    // The folder's last character is cut off, so templateFolder has to end in a slash: "pack/" is
    // passed as "pack".
    timeline.setWatermark(watermark.sceneWidth, watermark.sceneHeight, watermark.imageName, watermark.imageWidth,
        watermark.imageHeight, watermark.tx, watermark.ty, desc.templateFolder.left(desc.templateFolder.size() - 1),
        watermark.opacity);
}
