/*
 * Writes one video or audio clip of the model as a template element and collects the footages
 * those clips name. A video clip takes its source either from the nested template it plays or from
 * VxTemplateFootageId, which also enters the footage in the caller's registry; an audio clip takes
 * the second way only. Small helpers then add groups of attributes, some read from the clip and
 * some from its "ZVTemplate-" attachments. All attributes have to be out before the first child
 * element, because XML holds them in the start tag, so the effect, positioner, caption and audio
 * children come last. The registry is the only state shared between calls.
 */
#include "VxWriteTemplateClips.h"

#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioFx.h"
#include "CVxProjVideoClip.h"
#include "CVxStreamingContext.h"
#include "CVxStringList.h"
#include "CVxXmlStreamWriter.h"
#include "SVxAVFileInfo.h"
#include "VxDescriptionValues.h"
#include "VxTemplateWriting_p.h"
#include "VxWriteTemplateCaptions.h"
#include "VxWriteTemplateEffects.h"
#include "VxWriteTemplateFxParams.h"
#include "VxWriteTemplatePositioner.h"

#include <array>
#include <cstddef>

namespace {

// The index is the clip's mode number, from 0 "normal" to 18 "difference", so the order of the
// names must not change and a new mode goes at the end. The two tables below work the same way.
const char* const kBlendingModes[] = { "normal", "multiply", "subtract", "screen", "add", "exclusion", "darken",
    "burn", "linearBurn", "lighten", "dodge", "overlay", "softLight", "hardLight", "vividLight", "pinLight",
    "linearLight", "hardMix", "difference" };
const char* const kMotionModes[] = { "zoomIn", "zoomOut", "ROI" };
const char* const kWrapModes[] = { "last", "first", "repeat", "none" };

// A value outside the table gives the fallback's name: mode 5 in the three motion modes with
// fallback 2 gives "ROI". The negative test comes before the cast, which would turn -1 into a huge
// index. The fallback itself is not checked and must be below N.
template <std::size_t N> CVxString nameOf(const char* const (&names)[N], int value, int fallback)
{
    return CVxString(names[value >= 0 && std::size_t(value) < N ? std::size_t(value) : std::size_t(fallback)]);
}

// A trim the application keeps as bookkeeping wins over the clip's own.
std::int64_t trimOf(const CVxProjClip& clip, const char* key, std::int64_t own)
{
    // Presence decides, not the value: a kept "0" replaces an own trim of 500 with 0.
    const CVxString kept = VxTemplateAttachment(clip, key);
    return kept.isEmpty() ? own : kept.toLongLong();
}

// The attributes both kinds of clip write, from "trimIn" to "outPoint".
void writePlacement(CVxXmlStreamWriter& writer, const CVxProjClip& clip)
{
    // Only the trims have a kept form; the in and out points below are the model's own.
    writer.writeAttribute(CVxLatin1String("trimIn"), VxTemplateInteger(trimOf(clip, "ZVTemplate-TrimIn", clip.getTrimIn())));
    writer.writeAttribute(CVxLatin1String("trimOut"), VxTemplateInteger(trimOf(clip, "ZVTemplate-TrimOut", clip.getTrimOut())));
    writer.writeAttribute(CVxLatin1String("inPoint"), VxTemplateInteger(clip.getInPoint()));
    writer.writeAttribute(CVxLatin1String("outPoint"), VxTemplateInteger(clip.getOutPoint()));
}

// The right gain stands for a clip that plays on the right only.
void writeVolume(CVxXmlStreamWriter& writer, const CVxProjClip& clip)
{
    // Both gains start at 1, so full volume is written for a channel the clip leaves unset.
    float left = 1;
    float right = 1;
    clip.getVolumeGain(&left, &right);
    const CVxString type = VxTemplateAttachment(clip, "ZVTemplate-VolumeType");
    // Type 2 selects the right gain and any other number the left. The type is written as kept,
    // even when it is empty.
    writer.writeAttribute(CVxLatin1String("volume"), VxTemplateReal(type.toInt() == 2 ? right : left));
    writer.writeAttribute(CVxLatin1String("volumeType"), type);
}

// Shared by both kinds of clip; only video passes withCurveType. The curve type goes out under its
// attachment key, and only when it is set.
void writeSpeed(CVxXmlStreamWriter& writer, const CVxProjClip& clip, bool withCurveType)
{
    writer.writeAttribute(CVxLatin1String("speed"), VxTemplateReal(clip.getSpeed()));
    writer.writeAttribute(CVxLatin1String("curvesSpeedString"), clip.getCurvesVariableSpeedString());
    if (withCurveType)
        VxWriteTemplateAttributeIfSet(writer, "ZVTemplate-CurveSpeedType", VxTemplateAttachment(clip, "ZVTemplate-CurveSpeedType"));
    writer.writeAttribute(CVxLatin1String("keepAudioPitch"), VxTemplateBoolean(clip.getKeepAudioPitch()));
}

// The caller names the attributes because the two elements differ: "audioFadeInDuration" in
// "video", but "fadeInDuration" in "audio".
void writeFades(CVxXmlStreamWriter& writer, const CVxProjClip& clip, const char* fadeIn, const char* fadeOut)
{
    writer.writeAttribute(CVxLatin1String(fadeIn), VxTemplateInteger(clip.getAudioFadeInDuration()));
    writer.writeAttribute(CVxLatin1String(fadeOut), VxTemplateInteger(clip.getAudioFadeOutDuration()));
}

// Used for a clip that plays a file, in a timeline created with flag 0x8; these are still
// attributes of the open "video" element.
void writeReferenceImage(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    clip.getReferenceSize(&width, &height);
    writer.writeAttribute(CVxLatin1String("refImgWidth"), VxTemplateInteger(width));
    writer.writeAttribute(CVxLatin1String("refImgHeight"), VxTemplateInteger(height));
    writer.writeAttribute(CVxLatin1String("refImgFillMode"), VxTemplateInteger(clip.getReferenceFillMode()));
    writer.writeAttribute(CVxLatin1String("refImgBgBlurRadius"), VxTemplateReal(clip.getReferenceBackgroundBlurRadius()));
    float rgba[4] = {};
    clip.getReferenceBackgroundColor(rgba);
    writer.writeAttribute(CVxLatin1String("refImgBgColor"), VxTemplateFour(rgba));
}

// Called for image clips only. An unknown motion mode is written as "ROI", the fallback at index
// 2.
void writeImageMotion(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    CVxProjVideoClip::SVxRegion start {};
    CVxProjVideoClip::SVxRegion end {};
    clip.getImageMotionROI(&start, &end);
    writer.writeAttribute(CVxLatin1String("startROI"), VxTemplateFour(start.data()));
    writer.writeAttribute(CVxLatin1String("endROI"), VxTemplateFour(end.data()));
    writer.writeAttribute(
        CVxLatin1String("motionAnimationEnabled"), VxTemplateBoolean(clip.isImageMotionAnimationEnabled()));
    writer.writeAttribute(CVxLatin1String("motionMode"), nameOf(kMotionModes, clip.getImageMotionMode(), 2));
}

// The probed picture size of the clip's file, upright; nothing when it cannot be probed.
void writeRawSize(CVxXmlStreamWriter& writer, const CVxProjClip& clip)
{
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    SVxAVFileInfo info {};
    // The order matters: the context is tested before it is used, and a clip that plays a child
    // timeline is turned away before any file is probed. Both size attributes are then absent, not
    // zero.
    if (!context || clip.hasChildTimeline() || !context->getAVFileInfo(clip.getFilePath(), &info, 0))
        return;
    // An odd rotation lays the picture on its side, so width and height change places: 1920x1080
    // with rotation 1 is written as 1080x1920, with rotation 2 unchanged.
    const bool turned = info.videoStreamInfo.displayRotation % 2 == 1;
    writer.writeAttribute(CVxLatin1String("rawImgWidth"),
        VxTemplateInteger(turned ? info.videoStreamInfo.height : info.videoStreamInfo.width));
    writer.writeAttribute(CVxLatin1String("rawImgHeight"),
        VxTemplateInteger(turned ? info.videoStreamInfo.width : info.videoStreamInfo.height));
}

// Child elements of the clip, so no attribute of the clip may follow this call. The volume effect
// is a sibling of the "audioFxs" list, not an entry in it, and is written even when that list is
// absent.
void writeAudioChildren(CVxXmlStreamWriter& writer, CVxProjClip& clip)
{
    const std::int32_t count = clip.getAudioFxCount();
    if (count > 0) {
        writer.writeStartElement(CVxLatin1String("audioFxs"));
        for (std::int32_t i = 0; i < count; ++i) {
            CVxProjAudioFx* fx = clip.getAudioFxByIndex(i);
            // Skipped before "audioFx" is opened, so starts and ends stay paired. The list was
            // opened on the count and may therefore end up empty.
            if (!fx) {
                CVxMessageLogger().error() << "audio clip fx is null, index: " << i;
                continue;
            }
            writer.writeStartElement(CVxLatin1String("audioFx"));
            writer.writeAttribute(CVxLatin1String("defType"), CVxString("builtin"));
            writer.writeAttribute(CVxLatin1String("defName"), CVxString::fromUtf8(fx->getFxName().constData()));
            writer.writeAttribute(CVxLatin1String("replaceId"), VxTemplateAttachment(*fx, "ZVTemplate-ReplaceId"));
            VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(*fx, "ZVTemplate-DisplayName"));
            // Neither packaged nor basic: the effect's plain values are written as well as its
            // keyframes.
            VxWriteTemplateFxParams(writer, fx->effectInstance(), false, false);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    if (CVxProjAudioFx* volume = clip.getAudioVolumeFx()) {
        writer.writeStartElement(CVxLatin1String("volumeFx"));
        VxWriteTemplateFxParams(writer, volume->effectInstance(), false, false);
        writer.writeEndElement();
    }
}

} // namespace

// Both clip writers call this for their "source" attribute, so writing a clip is also what fills
// the registry.
CVxString VxTemplateFootageId(const CVxProjClip& clip, VxTemplateFootageRegistry& footages)
{
    const CVxString id = VxTemplateAttachment(clip, "ZVTemplate-FootageId");
    // An empty id is returned but never registered, and the caller goes on to write an empty
    // source.
    if (id.isEmpty()) {
        CVxMessageLogger().error("footage id is empty");
        return id;
    }
    // A later clip with the same id returns here and its own footage attachments are not read,
    // even when they differ from the first clip's.
    if (footages.count(id))
        return id;
    SVxTemplateFootageDesc footage;
    footage.id = id;
    footage.canReplace = ParseBooleanString(VxTemplateAttachment(clip, "ZVTemplate-FootageCanReplace"));
    footage.name = VxTemplateAttachment(clip, "ZVTemplate-FootageName");
    // Taken before the stream name can replace the name below. A footage "a.mp4" with stream name
    // "a.m3u8" that cannot be replaced ends with name "a.m3u8" and realFileName "a.mp4"; a
    // replaceable one keeps "a.mp4" in both.
    footage.realFileName = footage.name;
    const CVxString streamName = VxTemplateAttachment(clip, "ZVTemplate-FootageM3U8Name");
    if (!footage.canReplace && !streamName.isEmpty())
        footage.name = streamName;
    const CVxString type = VxTemplateAttachment(clip, "ZVTemplate-FootageType");
    // The position in the table is the type number. A text that matches no entry leaves the type
    // the description was created with.
    for (std::size_t i = 0; i < std::size(kVxTemplateFootageTypes); ++i) {
        if (type == CVxLatin1String(kVxTemplateFootageTypes[i]))
            footage.type = int(i);
    }
    const CVxString tags = VxTemplateAttachment(clip, "ZVTemplate-FootageTags");
    if (!tags.isEmpty()) {
        const CVxStringList parts = tags.split(CVxChar(','));
        footage.tags.assign(parts.begin(), parts.end());
    }
    // Registered only when complete. The footage is moved from, but id is a separate string and
    // can still be returned.
    footages.emplace(id, std::move(footage));
    return id;
}

void VxWriteTemplateVideoClip(CVxXmlStreamWriter& writer, CVxProjVideoClip& clip, const CVxString& timelineClipId,
    int aspectRatio, std::int32_t creationFlags, VxTemplateFootageRegistry& footages)
{
    const bool isTimelineClip = !timelineClipId.isEmpty();
    writer.writeStartElement(CVxLatin1String("video"));
    // The footage lookup runs only for a clip that plays a file, so a timeline clip registers no
    // footage here.
    writer.writeAttribute(
        CVxLatin1String("source"), isTimelineClip ? timelineClipId : VxTemplateFootageId(clip, footages));
    writer.writeAttribute(CVxLatin1String("isTimelineClip"), VxTemplateBoolean(isTimelineClip));
    // Either the nested template's ratio or the reference image settings, never both, whatever the
    // creation flags say.
    if (isTimelineClip)
        writer.writeAttribute(CVxLatin1String("timelineClipAR"), VxTemplateInteger(aspectRatio));
    else if (creationFlags & 0x8)
        writeReferenceImage(writer, clip);
    writePlacement(writer, clip);
    // These two are written even when empty, unlike the three optional attributes after them.
    writer.writeAttribute(CVxLatin1String("needReverse"), VxTemplateAttachment(clip, "ZVTemplate-FootageNeedReverse"));
    writer.writeAttribute(CVxLatin1String("canReplace"), VxTemplateAttachment(clip, "ZVTemplate-FootageCanReplace"));
    VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(clip, "ZVTemplate-DisplayName"));
    VxWriteTemplateAttributeIfSet(writer, "clipGroup", VxTemplateAttachment(clip, "ZVTemplate-FxGroup"));
    VxWriteTemplateAttributeIfSet(writer, "bestSeekTime", VxTemplateAttachment(clip, "ZVTemplate-BestSeekTime"));
    writeVolume(writer, clip);
    writeSpeed(writer, clip, true);
    writeFades(writer, clip, "audioFadeInDuration", "audioFadeOutDuration");
    // The model counts quarter turns and the template degrees: 3 becomes 270.
    writer.writeAttribute(CVxLatin1String("extraRotation"), VxTemplateInteger(clip.getExtraRotation() * 90));
    if (clip.isFreezeFrameEnabled())
        writer.writeAttribute(CVxLatin1String("freezeFrame"), VxTemplateInteger(clip.getFreezeFrameTrimPos()));
    if (clip.isImage())
        writeImageMotion(writer, clip);
    writer.writeAttribute(CVxLatin1String("blendingMode"), nameOf(kBlendingModes, clip.getBlendingMode(), 0));
    writer.writeAttribute(CVxLatin1String("wrapMode"), nameOf(kWrapModes, clip.getWrapMode(), 0));
    // Tells in advance whether a "rawVideoFxs" list follows; writeClipList opens that list on the
    // same count.
    writer.writeAttribute(CVxLatin1String("rawVideoFx"), VxTemplateBoolean(clip.getRawFxCount() > 0));
    // Only the presence of the attachment counts, not its text. A title wins over a trailer here,
    // the reverse of the order used for timeline effects.
    if (!VxTemplateAttachment(clip, "ZVTemplate-ThemeTitle").isEmpty())
        writer.writeAttribute(CVxLatin1String("themeTitle"), CVxString("true"));
    else if (!VxTemplateAttachment(clip, "ZVTemplate-ThemeTail").isEmpty())
        writer.writeAttribute(CVxLatin1String("themeTail"), CVxString("true"));
    // The last attributes of the element; everything from the next call on may open children.
    writeRawSize(writer, clip);
    VxWriteTemplateClipVideoFxs(writer, clip);
    VxWriteTemplatePositioner(writer, clip);
    VxWriteTemplateClipItems(writer, clip);
    writeAudioChildren(writer, clip);
    writer.writeEndElement();
}

// Follows the order of the video element with fewer attributes: no reverse flag, curve type,
// rotation or picture settings, and audio effects as the only children.
void VxWriteTemplateAudioClip(CVxXmlStreamWriter& writer, CVxProjClip& clip, VxTemplateFootageRegistry& footages)
{
    writer.writeStartElement(CVxLatin1String("audio"));
    writer.writeAttribute(CVxLatin1String("source"), VxTemplateFootageId(clip, footages));
    writePlacement(writer, clip);
    writer.writeAttribute(CVxLatin1String("canReplace"), VxTemplateAttachment(clip, "ZVTemplate-FootageCanReplace"));
    VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(clip, "ZVTemplate-DisplayName"));
    VxWriteTemplateAttributeIfSet(writer, "clipGroup", VxTemplateAttachment(clip, "ZVTemplate-FxGroup"));
    writeVolume(writer, clip);
    writeSpeed(writer, clip, false);
    writeFades(writer, clip, "fadeInDuration", "fadeOutDuration");
    writeAudioChildren(writer, clip);
    writer.writeEndElement();
}
