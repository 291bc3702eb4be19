/*
 * Writes the video effects of clips, tracks and timelines, and the timeline's graph compositors,
 * as lists of XML elements. Each list function finds its effects, opens an element for each and
 * writes what is particular to that level; writeFxBody then adds the common attributes and the
 * parameters and closes the element. Graph compositors do not go through writeFxBody: their
 * description is saved in a side file and the element only names it. Within an element all
 * attributes must precede the parameters, which are child elements. The counter that numbers the
 * side files is the only state kept between calls.
 */
#include "VxWriteTemplateEffects.h"

#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxDir.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "CVxProjTimelineGraphCompositor.h"
#include "CVxProjTimelineVideoFx.h"
#include "CVxProjTrackVideoFx.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "CVxSaveFile.h"
#include "CVxXmlStreamWriter.h"
#include "VxTemplateWriting_p.h"
#include "VxWriteTemplateFxParams.h"

#include <atomic>
#include <cstdint>

namespace {

// Selects what differs between levels in writeFxBody: RawClipFx has no z value, and TimelineFx
// writes its group where the others write their display name.
enum EFxPlace { ClipFx, RawClipFx, TrackFx, TimelineFx };

// Effects store a start and a length, where clips store both ends: a range from 1000 to 4000 gives
// inPoint 1000 and duration 3000.
void writeRange(CVxXmlStreamWriter& writer, std::int64_t inPoint, std::int64_t outPoint)
{
    writer.writeAttribute(CVxLatin1String("inPoint"), CVxString::number(static_cast<long long>(inPoint)));
    writer.writeAttribute(CVxLatin1String("duration"), CVxString::number(static_cast<long long>(outPoint - inPoint)));
}

// At most one: a trailer's, else a title's, else one that lasts as long as the timeline.
void writeThemeRole(CVxXmlStreamWriter& writer, const CVxProjObject& object)
{
    // The text of the attachment is not looked at; any that is not empty counts as set.
    if (!VxTemplateAttachment(object, "ZVTemplate-ThemeTail").isEmpty())
        writer.writeAttribute(CVxLatin1String("themeTail"), CVxString("true"));
    else if (!VxTemplateAttachment(object, "ZVTemplate-ThemeTitle").isEmpty())
        writer.writeAttribute(CVxLatin1String("themeTitle"), CVxString("true"));
    else if (!VxTemplateAttachment(object, "ZVTemplate-FillTimelineDuration").isEmpty())
        writer.writeAttribute(CVxLatin1String("fillTimeline"), CVxString("true"));
}

// A packaged effect by its package id; otherwise by name, "plugin" for a plug-in's.
void writeKind(CVxXmlStreamWriter& writer, const CVxProjAppFx& fx, bool packaged, const CVxString& packageId)
{
    if (packaged) {
        writer.writeAttribute(CVxLatin1String("defType"), CVxString("package"));
        writer.writeAttribute(CVxLatin1String("defName"), packageId);
        return;
    }
    // The "plugin:" prefix stays in defName; it is only tested here, not removed.
    const CVxString name = CVxString::fromUtf8(fx.getFxName());
    writer.writeAttribute(CVxLatin1String("defType"),
        CVxString(name.startsWith(CVxLatin1String("plugin:")) ? "plugin" : "builtin"));
    writer.writeAttribute(CVxLatin1String("defName"), name);
}

// Takes a reference because it cannot work without an instance; the list functions drop effects
// that have none. The intensity is one value here, while keyframes of "Filter Intensity" go into
// the parameter list.
void writeRegionSettings(CVxXmlStreamWriter& writer, const CVxAppFxInstance& instance)
{
    writer.writeAttribute(CVxLatin1String("intensity"), VxTemplateReal(instance.getFilterIntensity()));
    writer.writeAttribute(CVxLatin1String("isRegional"), VxTemplateBoolean(instance.isRegional()));
    writer.writeAttribute(CVxLatin1String("isIgnoreBackground"), VxTemplateBoolean(instance.isIgnoreBackground()));
    writer.writeAttribute(CVxLatin1String("isInverseRegion"), VxTemplateBoolean(instance.isInverseRegion()));
    writer.writeAttribute(CVxLatin1String("regionalFeatherWidth"), VxTemplateReal(instance.getRegionalFeatherWidth()));
    // Any type other than 0 is written as "timeline".
    writer.writeAttribute(CVxLatin1String("regionCoordinateSystemType"),
        CVxString(instance.getRegionCoordinateSystemType() != 0 ? "timeline" : "NDC"));
}

// Mask Generator effects get the attribute even when the attachment is empty; other effects never
// do. An instance without a descriptor counts as one of the others.
void writeMaskType(CVxXmlStreamWriter& writer, const CVxProjAppFx& fx)
{
    const CVxAppFxInstance* instance = fx.effectInstance();
    if (instance && instance->descriptor() && instance->descriptor()->getName() == "Mask Generator")
        writer.writeAttribute(CVxLatin1String("ZVTemplate-MaskType"), VxTemplateAttachment(fx, "ZVTemplate-MaskType"));
}

// One effect element of any level; the caller has opened it and written what comes first.
template <typename Fx>
void writeFxBody(CVxXmlStreamWriter& writer, const Fx& fx, EFxPlace place, bool packaged, const CVxString& packageId)
{
    // Dereferenced below without a test: the caller must have checked it before opening the
    // element.
    CVxAppFxInstance* instance = fx.effectInstance();
    writeKind(writer, fx, packaged, packageId);
    writeRegionSettings(writer, *instance);
    if (place != RawClipFx)
        writer.writeAttribute(CVxLatin1String("zValue"), VxTemplateReal(fx.getZValue()));
    writer.writeAttribute(CVxLatin1String("replaceId"), VxTemplateAttachment(fx, "ZVTemplate-ReplaceId"));
    // A timeline effect's display name was already written by its list function, ahead of the
    // theme role. Writing it here too would repeat an attribute, which XML forbids.
    if (place == TimelineFx) {
        VxWriteTemplateAttributeIfSet(writer, "fxGroup", VxTemplateAttachment(fx, "ZVTemplate-FxGroup"));
    } else {
        VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(fx, "ZVTemplate-DisplayName"));
    }
    writeMaskType(writer, fx);
    // From here on children are written, so a new attribute has to go above this call. The end
    // element after it closes what the caller opened.
    VxWriteTemplateFxParams(writer, instance, packaged, false);
    writer.writeEndElement();
}

// One walk for both lists of a clip; raw must choose the count and the getter together, since the
// two lists are indexed separately.
void writeClipList(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip, bool raw)
{
    const std::int32_t count = raw ? clip.getRawFxCount() : clip.getFxCount();
    if (count <= 0)
        return;
    writer.writeStartElement(CVxLatin1String(raw ? "rawVideoFxs" : "videoFxs"));
    for (std::int32_t i = 0; i < count; ++i) {
        const CVxProjVideoFx* fx = raw ? clip.getRawVideoFxByIndex(i) : clip.getVideoFxByIndex(i);
        // Logged and skipped before "videoFx" is opened, because only writeFxBody would close it.
        if (!fx || !fx->effectInstance()) {
            CVxMessageLogger().error() << (raw ? "video clip raw fx is null, index: " : "video clip fx is null, index: ")
                                       << i;
            continue;
        }
        writer.writeStartElement(CVxLatin1String("videoFx"));
        // Kind 1 means an effect from a package; it is then named by its package id and writes far
        // fewer parameters.
        writeFxBody(writer, *fx, raw ? RawClipFx : ClipFx, fx->fxKind() == 1, fx->packageId());
    }
    writer.writeEndElement();
}

// Process-wide, so that a nested template written inside another goes on counting.
std::atomic<std::uint64_t> g_compositorFiles { 0 };

// True only when the open, the whole write and the commit all succeed; a short write returns
// before the commit.
bool saveDescription(const CVxString& path, const CVxString& description)
{
    CVxSaveFile file(path);
    if (!file.open(CVxIODevice::WriteOnly))
        return false;
    const CVxByteArray bytes = description.toUtf8();
    // Compared with the size of the UTF-8 bytes, which exceeds the character count once the text
    // leaves ASCII.
    if (file.write(bytes.constData(), bytes.size()) != bytes.size())
        return false;
    return file.commit();
}

} // namespace

void VxWriteTemplateClipVideoFxs(CVxXmlStreamWriter& writer, const CVxProjVideoClip& clip)
{
    writeClipList(writer, clip, false);
    writeClipList(writer, clip, true);
}

void VxWriteTemplateTrackVideoFxs(CVxXmlStreamWriter& writer, const CVxProjVideoTrack& track)
{
    // The first effect is fetched before the list is opened, so a track without effects writes no
    // empty element.
    const CVxProjTrackVideoFx* fx = track.getFirstTrackVideoFx();
    if (!fx)
        return;
    writer.writeStartElement(CVxLatin1String("trackVideoFxs"));
    for (; fx; fx = track.getNextTrackVideoFx(fx)) {
        // Skipped without a log entry, unlike in the clip lists; the loop still steps on to the
        // next effect.
        if (!fx->effectInstance())
            continue;
        writer.writeStartElement(CVxLatin1String("trackVideoFx"));
        writeRange(writer, fx->getInPoint(), fx->getOutPoint());
        writeFxBody(writer, *fx, TrackFx, fx->kind() == 1, fx->packageId());
    }
    writer.writeEndElement();
}

void VxWriteTemplateTimelineVideoFxs(CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline)
{
    const CVxProjTimelineVideoFx* fx = timeline.getFirstTimelineVideoFx();
    if (!fx)
        return;
    writer.writeStartElement(CVxLatin1String("timelineVideoFxs"));
    for (; fx; fx = timeline.getNextTimelineVideoFx(fx)) {
        if (!fx->effectInstance())
            continue;
        writer.writeStartElement(CVxLatin1String("timelineVideoFx"));
        writeRange(writer, fx->getInPoint(), fx->getOutPoint());
        // The name and the theme role come before the common attributes, which is why writeFxBody
        // leaves the name out for this level.
        VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(*fx, "ZVTemplate-DisplayName"));
        writeThemeRole(writer, *fx);
        writeFxBody(writer, *fx, TimelineFx, fx->kind() == 1, fx->packageId());
    }
    writer.writeEndElement();
}

void VxWriteTemplateGraphCompositors(
    CVxXmlStreamWriter& writer, const CVxProjTimeline& timeline, const CVxString& outputFolder)
{
    const CVxProjTimelineGraphCompositor* compositor = timeline.getFirstGraphCompositor();
    if (!compositor)
        return;
    // The folder is made only once there is a compositor to save, and before the first side file
    // needs it.
    const CVxString folder = outputFolder + CVxLatin1String("/graphCompositor");
    CVxDir::mkpath(folder);
    writer.writeStartElement(CVxLatin1String("timelineGraphCompositors"));
    for (; compositor; compositor = timeline.getNextGraphCompositor(compositor)) {
        writer.writeStartElement(CVxLatin1String("graphCompositor"));
        writeRange(writer, compositor->getInPoint(), compositor->getOutPoint());
        VxWriteTemplateAttributeIfSet(writer, "displayName", VxTemplateAttachment(*compositor, "ZVTemplate-DisplayName"));
        writeThemeRole(writer, *compositor);
        // The number is taken and advanced in one atomic step, and it is used up even if saving
        // fails. With the counter at 3 the file is "3.xml" and the element names
        // "graphCompositor/3.xml", relative to the output folder.
        const CVxString name = CVxString::number(static_cast<unsigned long long>(g_compositorFiles++))
            + CVxLatin1String(".xml");
        writer.writeAttribute(CVxLatin1String("descXmlName"), CVxLatin1String("graphCompositor/") + name);
        CVxAppFxInstance* instance = compositor->effectInstance();
        // A compositor without an instance still gets its side file, with an empty description;
        // the parameter writer accepts the null instance and adds nothing.
        const CVxString description = instance ? instance->getStringParam("Description String") : CVxString();
        // A failed save does not stop the template: the element stays and still names the file.
        if (!saveDescription(folder + CVxChar('/') + name, description))
            CVxMessageLogger().error() << "Failed to save graph compositor description: " << folder << '/' << name;
        VxWriteTemplateFxParams(writer, instance, false, false);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}
