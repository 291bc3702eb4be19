/*
 * Reads the video and audio clips of a template's tracks, attributes first and child elements
 * second, and appends them to the track. A video clip can stand for a whole nested template. That
 * template is loaded in the middle of reading the clip's attributes, and its footages and captions
 * are handed to the enclosing description, marked with the clip's place. So reading a clip changes
 * both the track and the description, and the place has to be worked out before the clip is added.
 */
#include "VxTemplateClips_p.h"

#include "CVxMessageLogger.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateCaptions_p.h"
#include "VxTemplateEffects_p.h"
#include "VxTemplateFiles.h"
#include "VxTemplateList_p.h"

#include <cstddef>

namespace {

// The index of name in names, or fallback when it is none of them.
template <std::size_t N> int indexOf(const CVxString& name, const char* const (&names)[N], int fallback)
{
    // The match is exact and case-sensitive as far as the string comparison is, and the first
    // equal word wins.
    for (std::size_t i = 0; i < N; ++i) {
        if (name == CVxLatin1String(names[i]))
            return int(i);
    }
    return fallback;
}

// The position in the table is the stored number, from normal 0 over screen 3 to difference 18.
// New modes belong at the end, or the numbers of the later ones shift.
const char* const kBlendingModes[] = { "normal", "multiply", "subtract", "screen", "add", "exclusion", "darken",
    "burn", "linearBurn", "lighten", "dodge", "overlay", "softLight", "hardLight", "vividLight", "pinLight",
    "linearLight", "hardMix", "difference" };
// Stored as 0, 1 and 2 in this order.
const char* const kMotionModes[] = { "zoomIn", "zoomOut", "ROI" };
// Stored as last 0, first 1, repeat 2, none 3.
const char* const kWrapModes[] = { "last", "first", "repeat", "none" };

// Passes the field as its own fallback, so both a missing attribute and an unknown word leave it
// alone. For example, blendingMode "screen" stores 3, while a word outside the table keeps
// whatever was there, be it the default or a value read earlier.
template <std::size_t N>
void readNamed(const CVxTemplateAttributes& values, CVxLatin1String name, const char* const (&names)[N], int& field)
{
    if (values.has(name))
        field = indexOf(values.text(name), names, field);
}

// An effect is kept by its type, names and replacement id; a field that is not given keeps the
// description's default.
SVxTemplateAudioFxDesc readAudioFx(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateAudioFxDesc fx;
    values.readText(CVxLatin1String("defType"), fx.defType);
    values.readText(CVxLatin1String("defName"), fx.defName);
    values.readText(CVxLatin1String("replaceId"), fx.replaceId);
    values.readText(CVxLatin1String("displayName"), fx.displayName);
    // Its parameters are written for people, not read back.
    reader.skipCurrentElement();
    return fx;
}

// Where a clip stands while it is read: its video track's index and its own in the track.
struct SClipPlace {
    // Index that the track will have in the description's videoTracks once it is added there.
    int trackIndex = 0;
    // Index that the clip will have in its track's clips.
    int clipIndex = 0;
};

// The nested captions of a timeline clip go to the timeline's list in one record that carries
// the clip's place, when there are any.
template <typename Caption, typename Nested>
void addNestedCaptions(std::vector<Caption>& timelineList, const SClipPlace& place, Nested nested,
    std::vector<Caption> captions)
{
    // No record is made for an empty list, so a nested template without captions leaves no trace
    // in the timeline's list.
    if (captions.empty())
        return;
    // The record is a carrier, not a caption to show by itself: apart from the two indices and the
    // nested list, its fields keep their defaults. The nested argument is a pointer to the member
    // that takes the list, which lets one template serve captions and compound captions.
    Caption group;
    group.trackIndex = place.trackIndex;
    group.clipIndex = place.clipIndex;
    group.*nested = std::move(captions);
    timelineList.push_back(std::move(group));
}

// The nested template's footages become the sub-footages of a footage named after the clip; its
// captions and compound captions are listed on the timeline for the replacement lists.
void loadTimelineClip(
    const SVxTemplateClipDesc& clip, const SClipPlace& place, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    // When the source gives no folder, nothing is added to the description and nothing is logged.
    // The clip itself is still read to its end and kept.
    const CVxString folder = VxResolveTemplateFile(desc.templateFolder, clip.source);
    if (folder.isEmpty())
        return;
    // A temporary description: what the enclosing template needs is copied or moved out below, and
    // the rest goes away with it. The resource directory is set before loading, and the caller's
    // context is passed on to the nested load.
    SVxTemplateDesc nested;
    nested.setResourceDir(desc.resourceDir);
    if (!nested.loadTemplateForAspectRatio(folder, clip.timelineClipAR, context)) {
        CVxMessageLogger().error() << "Failed to parse timeline clip xml " << folder;
        return;
    }
    SVxTemplateFootageDesc footage;
    footage.id = clip.source;
    // The id list gives the order of the sub-footages; the map serves for lookup. An id without an
    // entry is logged and left out, and the others are still added.
    for (const CVxString& id : nested.footageIds) {
        const auto found = nested.footageMap.find(id);
        if (found == nested.footageMap.end()) {
            CVxMessageLogger().error() << "can not find footage id by vec " << id;
            continue;
        }
        footage.subFootages.push_back(found->second);
    }
    // emplace keeps an existing entry, so when two clips name the same source, the first one's
    // footage stays. The key is copied from the id before the footage is moved into the map.
    desc.footageMap.emplace(footage.id, std::move(footage));
    // Captions are added per clip, even when the footage entry already existed: a nested template
    // used by clips 0 and 3 of track 1 gives one record for place 1, 0 and another for place 1, 3.
    std::vector<SVxTemplateCaptionDesc> captions;
    nested.getCaptions(captions);
    addNestedCaptions(desc.captions, place, &SVxTemplateCaptionDesc::nestedCaptions, std::move(captions));
    std::vector<SVxTemplateCompoundCaptionDesc> compoundCaptions;
    nested.getCompoundCaptions(compoundCaptions);
    addNestedCaptions(desc.compoundCaptions, place, &SVxTemplateCompoundCaptionDesc::nestedCompoundCaptions,
        std::move(compoundCaptions));
}

// The clip's property effect; also the clip's motion, blending and raw effect settings, which the
// element carries as the clip does.
void readPositioner(CVxXmlStreamReader& reader, SVxTemplateClipDesc& clip)
{
    // Marks the effect as present even if the element has no attributes, which tells a default
    // positioner from none at all.
    SVxTemplatePositionerDesc& positioner = clip.positioner;
    positioner.present = true;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        values.readText(CVxLatin1String("defType"), positioner.defType);
        // If not given, pan and scan stay at -2 and the package effect times below at -1, values
        // that mean "not given" rather than a position or a time.
        values.readReal(CVxLatin1String("pan"), positioner.pan);
        values.readReal(CVxLatin1String("scan"), positioner.scan);
        values.readReal(CVxLatin1String("scaleX"), positioner.scaleX);
        values.readReal(CVxLatin1String("scaleY"), positioner.scaleY);
        values.readReal(CVxLatin1String("tx"), positioner.tx);
        values.readReal(CVxLatin1String("ty"), positioner.ty);
        values.readReal(CVxLatin1String("rotation"), positioner.rotation);
        values.readReal(CVxLatin1String("anchorX"), positioner.anchorX);
        values.readReal(CVxLatin1String("anchorY"), positioner.anchorY);
        values.readText(CVxLatin1String("bgMode"), positioner.bgMode);
        // The mode has to be read first. Its default is "color", so an element without bgMode
        // still has its bgColor read; with another mode the colour keeps its default of four
        // zeros.
        if (positioner.bgMode == CVxLatin1String("color"))
            values.readFour(CVxLatin1String("bgColor"), positioner.bgColor);
        values.readReal(CVxLatin1String("bgBlurRadius"), positioner.bgBlurRadius);
        values.readText(CVxLatin1String("bgImageName"), positioner.bgImageName);
        values.readReal(CVxLatin1String("bgImagePan"), positioner.bgImagePan);
        // From here some values go to the clip, not the positioner. The clip's own attributes were
        // read earlier under the same names, so a value given on this element replaces them, and
        // one left out lets them stand.
        values.readFour(CVxLatin1String("startROI"), clip.startROI);
        values.readFour(CVxLatin1String("endROI"), clip.endROI);
        values.readBoolean(CVxLatin1String("motionAnimationEnabled"), clip.motionAnimationEnabled);
        readNamed(values, CVxLatin1String("motionMode"), kMotionModes, clip.motionMode);
        readNamed(values, CVxLatin1String("blendingMode"), kBlendingModes, clip.blendingMode);
        values.readReal(CVxLatin1String("opacity"), positioner.opacity);
        values.readBoolean(CVxLatin1String("rawVideoFx"), clip.rawVideoFx);
        values.readText(CVxLatin1String("packageId"), positioner.packageId);
        values.readText(CVxLatin1String("postPackageId"), positioner.postPackageId);
        values.readText(CVxLatin1String("package2Id"), positioner.package2Id);
        values.readText(CVxLatin1String("postPackage2Id"), positioner.postPackage2Id);
        values.readReal(CVxLatin1String("packageEffectIn"), positioner.packageEffectIn);
        values.readReal(CVxLatin1String("packageEffectOut"), positioner.packageEffectOut);
        values.readReal(CVxLatin1String("package2EffectIn"), positioner.package2EffectIn);
        values.readReal(CVxLatin1String("package2EffectOut"), positioner.package2EffectOut);
    }
    // The parameters are child elements, so they come after the attributes; the positioner element
    // serves as the list and fxParams as its item.
    VxReadTemplateList(reader, "fxParams", [&] { VxReadTemplateFxParams(reader, positioner.params); });
}

// "volumeFx": its "fxParams" wherever they stand inside it.
void readVolumeFx(CVxXmlStreamReader& reader, VxTemplateFxParams& params)
{
    VxWalkTemplateElement(reader, "volumeFx", [&] {
        if (reader.name() == CVxLatin1String("fxParams"))
            VxReadTemplateFxParams(reader, params);
    });
}

// What video and audio clips share.
template <typename Clip> void readMediaClipAttributes(const CVxTemplateAttributes& values, Clip& clip)
{
    // Works for both clip types through equal field names; a field used here has to exist in both.
    values.readText(CVxLatin1String("source"), clip.source);
    values.readTime(CVxLatin1String("trimIn"), clip.trimIn);
    values.readTime(CVxLatin1String("trimOut"), clip.trimOut);
    // The place on the track is assigned directly, while the trim points above are passed with
    // their present values.
    clip.inPoint = values.time(CVxLatin1String("inPoint"));
    clip.outPoint = values.time(CVxLatin1String("outPoint"));
    values.readBoolean(CVxLatin1String("canReplace"), clip.canReplace);
    values.readText(CVxLatin1String("displayName"), clip.displayName);
    values.readText(CVxLatin1String("clipGroup"), clip.clipGroup);
    values.readReal(CVxLatin1String("volume"), clip.volume);
    // Tests the text instead of presence, so an empty volumeType counts as not given and does not
    // overwrite the default.
    if (!values.text(CVxLatin1String("volumeType")).isEmpty())
        clip.volumeType = values.integer(CVxLatin1String("volumeType"));
    values.readReal(CVxLatin1String("speed"), clip.speed);
    values.readText(CVxLatin1String("curvesSpeedString"), clip.curvesSpeedString);
    values.readBoolean(CVxLatin1String("keepAudioPitch"), clip.keepAudioPitch);
}

void readClipAttributes(const CVxTemplateAttributes& values, const SClipPlace& place, SVxTemplateClipDesc& clip,
    SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    readMediaClipAttributes(values, clip);
    values.readInteger(CVxLatin1String("timelineClipAR"), clip.timelineClipAR);
    values.readBoolean(CVxLatin1String("isTimelineClip"), clip.isTimelineClip);
    // Loading needs the clip's source and timelineClipAR, so it has to stay after the lines that
    // read them. The attributes below have no part in it.
    if (clip.isTimelineClip)
        loadTimelineClip(clip, place, desc, context);
    values.readInteger(CVxLatin1String("refImgWidth"), clip.refImgWidth);
    values.readInteger(CVxLatin1String("refImgHeight"), clip.refImgHeight);
    values.readInteger(CVxLatin1String("refImgFillMode"), clip.refImgFillMode);
    values.readReal(CVxLatin1String("refImgBgBlurRadius"), clip.refImgBgBlurRadius);
    values.readFour(CVxLatin1String("refImgBgColor"), clip.refImgBgColor);
    values.readBoolean(CVxLatin1String("needReverse"), clip.needReverse);
    values.readTime(CVxLatin1String("bestSeekTime"), clip.bestSeekTime);
    values.readText(CVxLatin1String("ZVTemplate-CurveSpeedType"), clip.curveSpeedType);
    values.readTime(CVxLatin1String("audioFadeInDuration"), clip.audioFadeInDuration);
    values.readTime(CVxLatin1String("audioFadeOutDuration"), clip.audioFadeOutDuration);
    if (values.has(CVxLatin1String("extraRotation"))) {
        const int degrees = values.integer(CVxLatin1String("extraRotation"));
        // Stored in quarter turns: 90 gives 1 and 270 gives 3. Anything else, such as 45, 360 or
        // -90, gives 0. The lower bound is needed because -90 % 90 is 0 too and would otherwise
        // store -1.
        clip.extraRotation = degrees % 90 == 0 && degrees >= 0 && degrees <= 270 ? degrees / 90 : 0;
    }
    values.readTime(CVxLatin1String("freezeFrame"), clip.freezeFrame);
    values.readFour(CVxLatin1String("startROI"), clip.startROI);
    values.readFour(CVxLatin1String("endROI"), clip.endROI);
    values.readBoolean(CVxLatin1String("motionAnimationEnabled"), clip.motionAnimationEnabled);
    readNamed(values, CVxLatin1String("motionMode"), kMotionModes, clip.motionMode);
    readNamed(values, CVxLatin1String("blendingMode"), kBlendingModes, clip.blendingMode);
    readNamed(values, CVxLatin1String("wrapMode"), kWrapModes, clip.wrapMode);
    values.readBoolean(CVxLatin1String("rawVideoFx"), clip.rawVideoFx);
    // Title is tested first, so it wins if both are present; the caption reader tests tail first.
    if (values.has(CVxLatin1String("themeTitle")))
        clip.themeRole = SVxTemplateClipDesc::ThemeRoleTitle;
    else if (values.has(CVxLatin1String("themeTail")))
        clip.themeRole = SVxTemplateClipDesc::ThemeRoleTail;
    values.readInteger(CVxLatin1String("rawImgWidth"), clip.rawImgWidth);
    values.readInteger(CVxLatin1String("rawImgHeight"), clip.rawImgHeight);
    values.readBoolean(CVxLatin1String("reverse"), clip.reverse);
}

SVxTemplateClipDesc readClip(
    CVxXmlStreamReader& reader, const SClipPlace& place, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    SVxTemplateClipDesc clip;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        // Has to come before the children: the reader is still on the start tag, and a positioner
        // child may then replace values read here.
        readClipAttributes(CVxTemplateAttributes(attributes), place, clip, desc, context);
    }
    // Both effect elements fill the same videoFxs list, in document order, and the last argument
    // tells raw effects from the others. Each branch consumes its child element; unknown ones are
    // skipped so that their contents are not taken for parts of the clip.
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("videoFxs"))
            VxReadTemplateClipVideoFxs(reader, clip.videoFxs, false);
        else if (reader.name() == CVxLatin1String("rawVideoFxs"))
            VxReadTemplateClipVideoFxs(reader, clip.videoFxs, true);
        else if (reader.name() == CVxLatin1String("positioner"))
            readPositioner(reader, clip);
        else if (reader.name() == CVxLatin1String("volumeFx"))
            readVolumeFx(reader, clip.volumeFxParams);
        else if (reader.name() == CVxLatin1String("audioFxs"))
            VxReadTemplateList(reader, "audioFx", [&] { clip.audioFxs.push_back(readAudioFx(reader)); });
        else if (reader.name() == CVxLatin1String("captions"))
            VxReadTemplateCaptions(reader, clip.captions);
        else if (reader.name() == CVxLatin1String("compoundCaptions"))
            VxReadTemplateCompoundCaptions(reader, clip.compoundCaptions);
        else if (reader.name() == CVxLatin1String("stickers"))
            VxReadTemplateStickers(reader, clip.stickers);
        else
            reader.skipCurrentElement();
        return true;
    });
    return clip;
}

SVxTemplateAudioClipDesc readAudioClip(CVxXmlStreamReader& reader)
{
    SVxTemplateAudioClipDesc clip;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        // The shared attributes come first and the two fades follow; the names of the fades differ
        // from those of a video clip, so they are read here.
        readMediaClipAttributes(values, clip);
        values.readTime(CVxLatin1String("fadeInDuration"), clip.fadeInDuration);
        values.readTime(CVxLatin1String("fadeOutDuration"), clip.fadeOutDuration);
    }
    // Audio clips have no captions, stickers or positioner; the walk picks out the effect list and
    // the volume effect and passes over other elements.
    VxWalkTemplateElement(reader, "audio", [&] {
        if (reader.name() == CVxLatin1String("audioFxs"))
            VxReadTemplateList(reader, "audioFx", [&] { clip.audioFxs.push_back(readAudioFx(reader)); });
        else if (reader.name() == CVxLatin1String("volumeFx"))
            readVolumeFx(reader, clip.volumeFxParams);
    });
    return clip;
}

} // namespace

void VxReadTemplateAudioClips(CVxXmlStreamReader& reader, SVxTemplateAudioTrackDesc& track)
{
    VxReadTemplateList(reader, "audio", [&] { track.clips.push_back(readAudioClip(reader)); });
}

void VxReadTemplateVideoClips(
    CVxXmlStreamReader& reader, SVxTemplateTrackDesc& track, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    VxReadTemplateList(reader, "video", [&] {
        // Taken before the clip is read and appended, so the sizes equal the coming indices: with
        // two tracks finished and four clips in this one, the place is 2, 4. This holds as long as
        // the caller adds the track to videoTracks after its clips are read. A clip is appended
        // even when its nested template fails to load, which keeps later indices in step.
        const SClipPlace place { int(desc.videoTracks.size()), int(track.clips.size()) };
        track.clips.push_back(readClip(reader, place, desc, context));
    });
}
