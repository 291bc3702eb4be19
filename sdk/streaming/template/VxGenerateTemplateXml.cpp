/*
 * Walks a timeline from the outside in and streams it out as one XML document. The entry point
 * opens the template and timeline elements and hands each track to a writer, which emits clips,
 * then transitions, and for video also effects and items. One SGeneration travels by reference
 * through the track writers; the clip writers are given its footage registry, which is written out
 * last, once the timeline element is closed. A clip with a timeline of its own has that exported
 * through the manager before the clip itself is written. Each writer must close what it opens, so
 * an early return belongs before the start element.
 */
#include "VxGenerateTemplateXml.h"

#include "CVxAppFxInstance.h"
#include "CVxAssetPackageManager.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjAudioTrack.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjVideoTransition.h"
#include "CVxXmlStreamReader.h"
#include "CVxXmlStreamWriter.h"
#include "VxTemplateWriting_p.h"
#include "VxWriteTemplateCaptions.h"
#include "VxWriteTemplateClips.h"
#include "VxWriteTemplateEffects.h"

namespace {


// What one generation carries down to its element writers.
struct SGeneration {
    // Held by reference, so this struct must not outlive the call that makes it.
    CVxAssetPackageManager& manager;
    CVxString outputFolder;
    std::int32_t creationFlags = 0;
    // Handed to the clip writers and read by writeFootages after them. That order has to stay, or
    // the list would miss footages.
    VxTemplateFootageRegistry footages;
};

void writeTransition(CVxXmlStreamWriter& writer, std::uint32_t index, const CVxProjTransition& transition,
    bool isVideo)
{
    writer.writeStartElement(CVxLatin1String("transition"));
    writer.writeAttribute(CVxLatin1String("srcIndex"), VxTemplateInteger(index));
    // Only a video transition can count as packaged, and only with a package id that is not empty.
    // The rest, audio transitions included, go out as builtin under their effect name.
    const auto* video = isVideo ? dynamic_cast<const CVxProjVideoTransition*>(&transition) : nullptr;
    const bool packaged = video && !video->packageId().isEmpty();
    writer.writeAttribute(CVxLatin1String("defType"), CVxString(packaged ? "package" : "builtin"));
    writer.writeAttribute(
        CVxLatin1String("defName"), packaged ? video->packageId() : CVxString::fromUtf8(transition.getFxName()));
    writer.writeAttribute(CVxLatin1String("duration"), VxTemplateInteger(transition.getDuration()));
    if (isVideo)
        writer.writeAttribute(CVxLatin1String("matchMode"), VxTemplateInteger(transition.getMatchMode()));
    // The replace id is written even when empty, whereas the display name below is left out when
    // empty and for audio.
    writer.writeAttribute(CVxLatin1String("replaceId"), VxTemplateAttachment(transition, "ZVTemplate-ReplaceId"));
    const CVxString displayName = VxTemplateAttachment(transition, "ZVTemplate-DisplayName");
    if (isVideo && !displayName.isEmpty())
        writer.writeAttribute(CVxLatin1String("displayName"), displayName);
    writer.writeEndElement();
}

// Written even when no cut has a transition, once the track has a cut.
void writeTransitions(CVxXmlStreamWriter& writer, const CVxProjTrack& track, bool isVideo)
{
    // With no clip or a single one there is no cut, and the element is left out altogether.
    if (track.getClipCount() < 2)
        return;
    writer.writeStartElement(CVxLatin1String("transitions"));
    // There is one cut less than there are clips: three clips give the source indices 0 and 1,
    // each naming the clip before the cut. Adding on the left avoids count - 1, which would wrap
    // around for an unsigned zero.
    for (std::uint32_t i = 0; i + 1 < track.getClipCount(); ++i) {
        if (const CVxProjTransition* transition = track.getTransitionBySourceClipIndex(i))
            writeTransition(writer, i, *transition, isVideo);
    }
    writer.writeEndElement();
}

// The document holds one volume per track, and the left channel stands for it: gains of 0.5 and
// 0.8 are written as 0.5.
float leftGain(const CVxProjTrack& track)
{
    float left = 1;
    float right = 1;
    track.getVolumeGain(&left, &right);
    return left;
}

// A timeline clip's own timeline becomes a nested template in a folder named after the clip.
CVxString exportTimelineClip(const CVxProjVideoTrack& track, std::uint32_t index, CVxProjClip& clip,
    const SGeneration& generation, int* aspectRatio)
{
    // Clip 2 on track 1 gives timelineClip-1-2. The track index keeps clips with equal indices on
    // different tracks from sharing a folder.
    const CVxString id = CVxLatin1String("timelineClip-") + VxTemplateInteger(track.trackIndex()) + CVxChar('-') + VxTemplateInteger(index);
    // The caller has checked hasChildTimeline, which this dereference relies on. The nested
    // timeline's aspect ratio goes back to the caller as well, to be written with the clip.
    CVxProjTimeline& nested = *clip.childTimeline();
    *aspectRatio = nested.aspectRatioCode();
    // Its result is not needed: the clip names its folder either way.
    generation.manager.exportTemplateInfo(&nested, *aspectRatio, generation.outputFolder + CVxChar('/') + id);
    return id;
}

void writeVideoTrack(CVxXmlStreamWriter& writer, CVxProjVideoTrack& track, SGeneration& generation)
{
    writer.writeStartElement(CVxLatin1String("videoTrack"));
    writer.writeAttribute(CVxLatin1String("volume"), VxTemplateReal(leftGain(track)));
    // A track without clips gets no videos element, but its effects and items are still written.
    if (track.getClipCount() > 0) {
        writer.writeStartElement(CVxLatin1String("videos"));
        for (std::uint32_t i = 0; i < track.getClipCount(); ++i) {
            // The cast gives null for a missing clip and for one of another class; either is
            // logged and skipped. Folder names and transition indices count the track's clips,
            // skipped ones included.
            auto* clip = dynamic_cast<CVxProjVideoClip*>(track.getClipByIndex(i));
            if (!clip) {
                CVxMessageLogger().error() << "clip is null, index: " << i;
                continue;
            }
            // Stays -1, with an empty id, for a clip that has no timeline of its own.
            int aspectRatio = -1;
            // The nested export is not given this writer, so its output cannot end up in the
            // middle of this document.
            const CVxString id
                = clip->hasChildTimeline() ? exportTimelineClip(track, i, *clip, generation, &aspectRatio) : CVxString();
            VxWriteTemplateVideoClip(writer, *clip, id, aspectRatio, generation.creationFlags, generation.footages);
        }
        writer.writeEndElement();
    }
    writeTransitions(writer, track, true);
    VxWriteTemplateTrackVideoFxs(writer, track);
    VxWriteTemplateTrackItems(writer, track);
    writer.writeEndElement();
}

void writeAudioTrack(CVxXmlStreamWriter& writer, CVxProjAudioTrack& track, SGeneration& generation)
{
    writer.writeStartElement(CVxLatin1String("audioTrack"));
    writer.writeAttribute(CVxLatin1String("volume"), VxTemplateReal(leftGain(track)));
    if (track.getClipCount() > 0) {
        writer.writeStartElement(CVxLatin1String("audios"));
        for (std::uint32_t i = 0; i < track.getClipCount(); ++i) {
            CVxProjClip* clip = track.getClipByIndex(i);
            if (!clip) {
                CVxMessageLogger().error() << "clip is null, index: " << i;
                continue;
            }
            // The registry is the same one the video tracks use, so footages of both kinds end up
            // in one list.
            VxWriteTemplateAudioClip(writer, *clip, generation.footages);
        }
        writer.writeEndElement();
    }
    // Passing false keeps match mode, display name and package ids out of audio transitions.
    writeTransitions(writer, track, false);
    writer.writeEndElement();
}

// The watermark's image, size and offset come from the storyboard the timeline made for it.
void writeWatermark(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline)
{
    // Without a watermark no element is written. The counted reference keeps the effect alive
    // while its description is read.
    const CVxRefPtr<CVxAppFxInstance> watermark = timeline.getWatermarkEffect();
    if (!watermark)
        return;
    int sceneWidth = 0;
    int sceneHeight = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    CVxString imageName;
    float tx = 0;
    float ty = 0;
    CVxXmlStreamReader reader(watermark->getStringParam("Description String"));
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Whatever follows the closing storyboard tag is not read; without that tag the loop runs
        // to the end of the text.
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String("storyboard"))
            break;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        const CVxXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == CVxLatin1String("storyboard")) {
            sceneWidth = attributes.value(CVxLatin1String("sceneWidth")).toInt();
            sceneHeight = attributes.value(CVxLatin1String("sceneHeight")).toInt();
        } else if (reader.name() == CVxLatin1String("track")) {
            // Each track element overwrites the values of the one before, so with several the last
            // one counts.
            imageName = attributes.value(CVxLatin1String("source")).toString();
            imageWidth = attributes.value(CVxLatin1String("width")).toInt();
            imageHeight = attributes.value(CVxLatin1String("height")).toInt();
        } else if (reader.name() == CVxLatin1String("param")) {
            // Only transX and transY are picked out, at whatever depth the param element stands. A
            // value missing from the storyboard stays 0.
            const CVxString name = attributes.value(CVxLatin1String("name")).toString();
            if (name == CVxLatin1String("transX"))
                tx = attributes.value(CVxLatin1String("value")).toFloat();
            else if (name == CVxLatin1String("transY"))
                ty = attributes.value(CVxLatin1String("value")).toFloat();
        }
    }
    // Writing starts only after the parsing, because the attributes of this one element are
    // gathered from several elements of the storyboard.
    writer.writeStartElement(CVxLatin1String("watermark"));
    writer.writeAttribute(CVxLatin1String("sceneWidth"), VxTemplateInteger(sceneWidth));
    writer.writeAttribute(CVxLatin1String("sceneHeight"), VxTemplateInteger(sceneHeight));
    writer.writeAttribute(CVxLatin1String("imageName"), imageName);
    writer.writeAttribute(CVxLatin1String("imgWidth"), VxTemplateInteger(imageWidth));
    writer.writeAttribute(CVxLatin1String("imgHeight"), VxTemplateInteger(imageHeight));
    writer.writeAttribute(CVxLatin1String("tx"), VxTemplateReal(tx));
    writer.writeAttribute(CVxLatin1String("ty"), VxTemplateReal(ty));
    // Opacity is asked of the effect itself and not taken from the storyboard text.
    writer.writeAttribute(CVxLatin1String("opacity"), VxTemplateReal(watermark->getFloatParam("Track Opacity")));
    writer.writeEndElement();
}

void writeFootages(CVxXmlStreamWriter& writer, const VxTemplateFootageRegistry& footages)
{
    // Leaves out the element instead of writing an empty one.
    if (footages.empty())
        return;
    writer.writeStartElement(CVxLatin1String("footages"));
    for (const auto& [id, footage] : footages) {
        writer.writeStartElement(CVxLatin1String("footage"));
        writer.writeAttribute(CVxLatin1String("id"), id);
        writer.writeAttribute(CVxLatin1String("canReplace"), VxTemplateBoolean(footage.canReplace));
        writer.writeAttribute(CVxLatin1String("name"), footage.name);
        writer.writeAttribute(CVxLatin1String("realFileName"), footage.realFileName);
        // The type indexes the name table, so a value outside 0 to 4 is replaced by 0 first: 3
        // stays 3, while 7 and -1 become 0.
        const int type = footage.type >= 0 && footage.type <= 4 ? footage.type : 0;
        writer.writeAttribute(CVxLatin1String("type"), CVxString(kVxTemplateFootageTypes[type]));
        CVxString tags;
        // The comma goes in front of each tag but the first: tags a and b give "a,b", and no tags
        // give an empty attribute.
        for (std::size_t i = 0; i < footage.tags.size(); ++i)
            tags += (i ? CVxString(",") : CVxString()) + footage.tags[i];
        writer.writeAttribute(CVxLatin1String("tags"), tags);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

void writeTimelineAttributes(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline)
{
    writer.writeAttribute(CVxLatin1String("width"), VxTemplateInteger(timeline.videoSettings().width));
    writer.writeAttribute(CVxLatin1String("height"), VxTemplateInteger(timeline.videoSettings().height));
    // The rate stays a fraction, so that 30000/1001 is written without rounding.
    writer.writeAttribute(CVxLatin1String("fps"),
        VxTemplateInteger(timeline.frameRate().num) + CVxChar('/') + VxTemplateInteger(timeline.frameRate().den));
    writer.writeAttribute(CVxLatin1String("sampleRate"), VxTemplateInteger(timeline.audioSettings().sampleRate));
    writer.writeAttribute(CVxLatin1String("creationFlags"), VxTemplateInteger(timeline.creationFlags()));
    writer.writeAttribute(CVxLatin1String("enableZOrder"), VxTemplateBoolean(timeline.isZOrderEnabled()));
}

} // namespace

void VxGenerateTemplateXml(CVxAssetPackageManager& manager, CVxXmlStreamWriter& writer, CVxProjTimeline& timeline,
    const CVxString& outputFolder, bool isProject)
{
    // Each call starts with an empty registry, so footages do not carry over from one generation
    // to the next.
    SGeneration generation { manager, outputFolder, timeline.creationFlags(), {} };
    writer.writeStartElement(CVxLatin1String("template"));
    // isProject comes first: with it set, a timeline marked as a theme package still goes out as a
    // project. For the theme mark any text counts, as only its being empty is tested.
    const char* type = isProject ? "project"
        : VxTemplateAttachment(timeline, "ZVTemplate-isThemePackage").isEmpty() ? "normal"
                                                                      : "theme";
    writer.writeAttribute(CVxLatin1String("type"), CVxString(type));
    writer.writeStartElement(CVxLatin1String("timeline"));
    writeTimelineAttributes(writer, timeline);
    if (timeline.videoTrackCount() > 0) {
        writer.writeStartElement(CVxLatin1String("videoTracks"));
        for (std::uint32_t i = 0; i < timeline.videoTrackCount(); ++i) {
            if (CVxProjVideoTrack* track = timeline.getVideoTrackByIndex(i))
                writeVideoTrack(writer, *track, generation);
            else
                CVxMessageLogger().error() << "video track is null, index: " << i;
        }
        writer.writeEndElement();
    }
    if (timeline.audioTrackCount() > 0) {
        writer.writeStartElement(CVxLatin1String("audioTracks"));
        for (std::uint32_t i = 0; i < timeline.audioTrackCount(); ++i) {
            if (CVxProjAudioTrack* track = timeline.getAudioTrackByIndex(i))
                writeAudioTrack(writer, *track, generation);
            else
                CVxMessageLogger().error() << "audio track is null, index: " << i;
        }
        writer.writeEndElement();
    }
    VxWriteTemplateGraphCompositors(writer, timeline, outputFolder);
    VxWriteTemplateTimelineVideoFxs(writer, timeline);
    writeWatermark(writer, timeline);
    VxWriteTemplateTimelineItems(writer, timeline);
    // Closes the timeline element, which makes the footages its sibling within the template
    // element and not its child.
    writer.writeEndElement();
    writeFootages(writer, generation.footages);
    writer.writeEndElement();
}
