#include "VxTemplateClips_p.h"

#include "CVxMessageLogger.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateCaptions_p.h"
#include "VxTemplateFiles.h"
#include "VxTemplateList_p.h"

#include <cstddef>

namespace {

// The index of name in names, or fallback when it is none of them.
template <std::size_t N> int indexOf(const CVxString& name, const char* const (&names)[N], int fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == CVxLatin1String(names[i]))
            return int(i);
    }
    return fallback;
}

const char* const kBlendingModes[] = { "normal", "multiply", "subtract", "screen", "add", "exclusion", "darken",
    "burn", "linearBurn", "lighten", "dodge", "overlay", "softLight", "hardLight", "vividLight", "pinLight",
    "linearLight", "hardMix", "difference" };
const char* const kMotionModes[] = { "zoomIn", "zoomOut", "ROI" };
const char* const kWrapModes[] = { "last", "first", "repeat", "none" };

template <std::size_t N>
void readNamed(const CVxTemplateAttributes& values, CVxLatin1String name, const char* const (&names)[N], int& field)
{
    if (values.has(name))
        field = indexOf(values.text(name), names, field);
}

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

// The nested template's footages become the sub-footages of a footage named after the clip.
void loadTimelineClip(const SVxTemplateClipDesc& clip, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    const CVxString folder = VxResolveTemplateFile(desc.templateFolder, clip.source);
    if (folder.isEmpty())
        return;
    SVxTemplateDesc nested;
    nested.setResourceDir(desc.resourceDir);
    if (!nested.loadTemplateForAspectRatio(folder, clip.timelineClipAR, context)) {
        CVxMessageLogger().error() << "Failed to parse timeline clip xml " << folder;
        return;
    }
    SVxTemplateFootageDesc footage;
    footage.id = clip.source;
    for (const CVxString& id : nested.footageIds) {
        const auto found = nested.footageMap.find(id);
        if (found == nested.footageMap.end()) {
            CVxMessageLogger().error() << "can not find footage id by vec " << id;
            continue;
        }
        footage.subFootages.push_back(found->second);
    }
    desc.footageMap.emplace(footage.id, std::move(footage));
}

// What video and audio clips share.
template <typename Clip> void readMediaClipAttributes(const CVxTemplateAttributes& values, Clip& clip)
{
    values.readText(CVxLatin1String("source"), clip.source);
    values.readTime(CVxLatin1String("trimIn"), clip.trimIn);
    values.readTime(CVxLatin1String("trimOut"), clip.trimOut);
    clip.inPoint = values.time(CVxLatin1String("inPoint"));
    clip.outPoint = values.time(CVxLatin1String("outPoint"));
    values.readBoolean(CVxLatin1String("canReplace"), clip.canReplace);
    values.readText(CVxLatin1String("displayName"), clip.displayName);
    values.readText(CVxLatin1String("clipGroup"), clip.clipGroup);
    values.readReal(CVxLatin1String("volume"), clip.volume);
    if (!values.text(CVxLatin1String("volumeType")).isEmpty())
        clip.volumeType = values.integer(CVxLatin1String("volumeType"));
    values.readReal(CVxLatin1String("speed"), clip.speed);
    values.readText(CVxLatin1String("curvesSpeedString"), clip.curvesSpeedString);
    values.readBoolean(CVxLatin1String("keepAudioPitch"), clip.keepAudioPitch);
}

void readClipAttributes(
    const CVxTemplateAttributes& values, SVxTemplateClipDesc& clip, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    readMediaClipAttributes(values, clip);
    values.readInteger(CVxLatin1String("timelineClipAR"), clip.timelineClipAR);
    values.readBoolean(CVxLatin1String("isTimelineClip"), clip.isTimelineClip);
    if (clip.isTimelineClip)
        loadTimelineClip(clip, desc, context);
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
    if (values.has(CVxLatin1String("themeTitle")))
        clip.themeRole = SVxTemplateClipDesc::ThemeRoleTitle;
    else if (values.has(CVxLatin1String("themeTail")))
        clip.themeRole = SVxTemplateClipDesc::ThemeRoleTail;
    values.readInteger(CVxLatin1String("rawImgWidth"), clip.rawImgWidth);
    values.readInteger(CVxLatin1String("rawImgHeight"), clip.rawImgHeight);
    values.readBoolean(CVxLatin1String("reverse"), clip.reverse);
}

SVxTemplateClipDesc readClip(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    SVxTemplateClipDesc clip;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        readClipAttributes(CVxTemplateAttributes(attributes), clip, desc, context);
    }
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("audioFxs"))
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
        readMediaClipAttributes(values, clip);
        values.readTime(CVxLatin1String("fadeInDuration"), clip.fadeInDuration);
        values.readTime(CVxLatin1String("fadeOutDuration"), clip.fadeOutDuration);
    }
    VxWalkTemplateElement(reader, "audio", [&] {
        if (reader.name() == CVxLatin1String("audioFxs"))
            VxReadTemplateList(reader, "audioFx", [&] { clip.audioFxs.push_back(readAudioFx(reader)); });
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
    VxReadTemplateList(reader, "video", [&] { track.clips.push_back(readClip(reader, desc, context)); });
}
