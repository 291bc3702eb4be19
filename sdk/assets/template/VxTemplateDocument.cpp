/*
 * Fills the template description from an XML document by handing the reader down level by level.
 * The top-level walk finds the template element, which passes its footages and timeline on, and
 * the timeline sends each list it knows to the reader of that list. All of them share one reader,
 * whose position is the real state: a function starts on its element's start tag and normally
 * returns with the element consumed. Attributes therefore have to be taken before the children are
 * walked. Results go straight into desc, so a document cut short leaves there what was read before
 * the cut.
 */
#include "VxTemplateDocument_p.h"

#include "CVxStringList.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateCaptions_p.h"
#include "VxTemplateEffects_p.h"
#include "VxTemplateList_p.h"
#include "VxTemplateTracks_p.h"
#include "VxXmlChildElements_p.h"

namespace {

// A text that matches none of the four names, an empty one included, gives
// VxTemplateFootageVideoImage, so an unknown kind of footage does not stop the reading.
int footageType(const CVxString& name)
{
    if (name == CVxLatin1String("video"))
        return VxTemplateFootageVideo;
    if (name == CVxLatin1String("image"))
        return VxTemplateFootageImage;
    if (name == CVxLatin1String("audio"))
        return VxTemplateFootageAudio;
    if (name == CVxLatin1String("freezeFrame"))
        return VxTemplateFootageFreezeFrame;
    return VxTemplateFootageVideoImage;
}

// Builds one footage from the attributes alone. Whatever children the element has are passed over
// at the end.
void readFootage(CVxXmlStreamReader& reader, SVxTemplateDesc& desc)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateFootageDesc footage;
    footage.id = values.text(CVxLatin1String("id"));
    values.readBoolean(CVxLatin1String("canReplace"), footage.canReplace);
    // The name doubles as the path. Without the attribute both fields keep their defaults, so
    // neither is overwritten with an empty text.
    if (values.has(CVxLatin1String("name"))) {
        footage.name = values.text(CVxLatin1String("name"));
        footage.path = footage.name;
    }
    values.readText(CVxLatin1String("realFileName"), footage.realFileName);
    // An absent type and an unknown type differ: the first keeps the default of the footage
    // record, the second becomes VxTemplateFootageVideoImage through footageType.
    if (values.has(CVxLatin1String("type")))
        footage.type = footageType(values.text(CVxLatin1String("type")));
    values.readList(CVxLatin1String("tags"), footage.tags);
    // The first footage of an id stays.
    desc.footageMap.emplace(footage.id, std::move(footage));
    // Moves past the footage's end tag. The list walk that called expects the element consumed and
    // would otherwise go on from inside it.
    reader.skipCurrentElement();
}

// Takes the rate as a fraction: "30000/1001" sets the numerator to 30000 and the denominator to
// 1001. A plain "25" splits into one part, not two, and leaves both fields of desc as they were.
void readFrameRate(const CVxTemplateAttributes& values, SVxTemplateDesc& desc)
{
    if (!values.has(CVxLatin1String("fps")))
        return;
    const CVxStringList parts = values.text(CVxLatin1String("fps")).split(CVxChar('/'));
    if (parts.size() != 2)
        return;
    desc.fpsNumerator = parts[0].toInt();
    desc.fpsDenominator = parts[1].toInt();
}

} // namespace

void VxReadTemplateDocument(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    // An XML error also makes atEnd true, so broken input ends the loop instead of repeating it.
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        // Skipping other elements whole keeps the search at the top level: a template element
        // inside one of them is not found.
        if (reader.name() == CVxLatin1String("template"))
            VxReadTemplateElement(reader, desc, context);
        else
            reader.skipCurrentElement();
    }
}

// Sets the template type, then takes the children in the order the file has them. A type other
// than "theme" or "project" leaves desc.templateType untouched.
void VxReadTemplateElement(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxString type = CVxTemplateAttributes(attributes).text(CVxLatin1String("type"));
    if (type == CVxLatin1String("theme"))
        desc.templateType = SVxTemplateDesc::TypeTheme;
    else if (type == CVxLatin1String("project"))
        desc.templateType = SVxTemplateDesc::TypeProject;
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("footages"))
            VxReadTemplateFootages(reader, desc);
        else if (reader.name() == CVxLatin1String("timeline"))
            VxReadTemplateTimeline(reader, desc, context);
        else
            reader.skipCurrentElement();
        return true;
    });
}

void VxReadTemplateTimeline(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    // Taken while the reader still stands on the start tag; the walk over the children below moves
    // it on.
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    // Width and height are assigned in every case, whether or not the attributes are there. The
    // frame rate is different: readFrameRate returns early and keeps the old values.
    desc.width = values.integer(CVxLatin1String("width"));
    desc.height = values.integer(CVxLatin1String("height"));
    readFrameRate(values, desc);
    values.readInteger(CVxLatin1String("sampleRate"), desc.sampleRate);
    values.readInteger(CVxLatin1String("creationFlags"), desc.creationFlags);
    values.readBoolean(CVxLatin1String("enableZOrder"), desc.enableZOrder);
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("videoTracks")) {
            VxReadTemplateVideoTracks(reader, desc, context);
            return true;
        }
        if (reader.name() == CVxLatin1String("audioTracks")) {
            VxReadTemplateAudioTracks(reader, desc);
            return true;
        }
        if (reader.name() == CVxLatin1String("captions")) {
            VxReadTemplateCaptions(reader, desc.captions);
            return true;
        }
        if (reader.name() == CVxLatin1String("compoundCaptions")) {
            VxReadTemplateCompoundCaptions(reader, desc.compoundCaptions);
            return true;
        }
        if (reader.name() == CVxLatin1String("stickers")) {
            VxReadTemplateStickers(reader, desc.stickers);
            return true;
        }
        if (reader.name() == CVxLatin1String("timelineVideoFxs")) {
            VxReadTemplateTimelineVideoFxs(reader, desc.timelineVideoFxs);
            return true;
        }
        // The compositors load side files while they are read, so desc.templateFolder has to be
        // set before the timeline is reached; nothing here sets it.
        if (reader.name() == CVxLatin1String("timelineGraphCompositors")) {
            VxReadTemplateGraphCompositors(reader, desc.graphCompositors, desc.templateFolder);
            return true;
        }
        // The one branch without a return. The watermark reader takes attributes and leaves the
        // reader on the start tag, so the element still needs the skip below, which unknown
        // elements share. The other branches must return: their readers have already consumed the
        // element, and a further skip would run on to the end of the timeline and lose the
        // remaining lists.
        if (reader.name() == CVxLatin1String("watermark"))
            VxReadTemplateWatermark(reader, desc);
        reader.skipCurrentElement();
        return true;
    });
}

void VxReadTemplateFootages(CVxXmlStreamReader& reader, SVxTemplateDesc& desc)
{
    VxReadTemplateList(reader, "footage", [&] { readFootage(reader, desc); });
}

void VxReadTemplateWatermark(CVxXmlStreamReader& reader, SVxTemplateDesc& desc)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    // Writes into desc directly, so when a timeline holds several watermarks, the fields assigned
    // below end with the values of the last one.
    SVxTemplateDesc::SWatermark& watermark = desc.watermark;
    watermark.sceneWidth = values.integer(CVxLatin1String("sceneWidth"));
    watermark.sceneHeight = values.integer(CVxLatin1String("sceneHeight"));
    watermark.imageName = values.text(CVxLatin1String("imageName"));
    watermark.imageWidth = values.integer(CVxLatin1String("imgWidth"));
    watermark.imageHeight = values.integer(CVxLatin1String("imgHeight"));
    watermark.tx = values.real(CVxLatin1String("tx"));
    watermark.ty = values.real(CVxLatin1String("ty"));
    values.readReal(CVxLatin1String("opacity"), watermark.opacity);
}
