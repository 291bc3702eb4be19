#include "VxTemplateTracks_p.h"

#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "SVxTemplateDesc.h"
#include "VxTemplateClips_p.h"
#include "VxTemplateList_p.h"
#include "VxXmlChildElements_p.h"

namespace {

SVxTemplateTransitionDesc readTransition(CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    const CVxTemplateAttributes values(attributes);
    SVxTemplateTransitionDesc transition;
    transition.srcIndex = values.integer(CVxLatin1String("srcIndex"));
    values.readText(CVxLatin1String("defType"), transition.defType);
    values.readText(CVxLatin1String("defName"), transition.defName);
    values.readTime(CVxLatin1String("duration"), transition.duration);
    values.readInteger(CVxLatin1String("matchMode"), transition.matchMode);
    values.readText(CVxLatin1String("replaceId"), transition.replaceId);
    values.readText(CVxLatin1String("displayName"), transition.displayName);
    reader.skipCurrentElement();
    return transition;
}

void readVideoTrack(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    SVxTemplateTrackDesc track;
    CVxTemplateAttributes(attributes).readReal(CVxLatin1String("volume"), track.volume);
    VxForEachChildElement(reader, [&] {
        if (reader.name() == CVxLatin1String("videos"))
            VxReadTemplateVideoClips(reader, track, desc, context);
        else if (reader.name() == CVxLatin1String("transitions"))
            VxReadTemplateList(reader, "transition", [&] { track.transitions.push_back(readTransition(reader)); });
        else
            reader.skipCurrentElement();
        return true;
    });
    // A track cut off by the end of the file keeps what was read of it.
    desc.videoTracks.push_back(std::move(track));
}

} // namespace

void VxReadTemplateVideoTracks(CVxXmlStreamReader& reader, SVxTemplateDesc& desc, SVxTemplateReadContext& context)
{
    // Other elements are walked into rather than skipped: a track inside one still counts.
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String("videoTracks"))
            return;
        if (token == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String("videoTrack"))
            readVideoTrack(reader, desc, context);
    }
}
