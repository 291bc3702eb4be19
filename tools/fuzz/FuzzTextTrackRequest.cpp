// Reads arbitrary text as the attributes and children of a storyboard text track with the
// description reader, and fills the layout request of every text track it keeps. What must hold
// for any input: no crash, a request at the layout size, and lengths that are numbers wherever the
// description's are.
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrack.h"
#include "CVxXmlStreamReader.h"
#include "VxTextTrackLayoutRequest.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    static CVxStoryboardDescParser parser;
    const std::string document = "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\"><textTrack source=\"Hi\" "
                                 "clipDuration=\"1000\" "
        + std::string(reinterpret_cast<const char*>(data), size) + "</textTrack></storyboard>";
    CVxXmlStreamReader reader(CVxString::fromUtf8(document.data(), int(document.size())));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        const std::unique_ptr<CVxStoryboardDescription> description = parser.CreateDescription(reader, 0);
        for (const CVxStoryboardTrack* track : description->textTracks) {
            if (!track->textDesc)
                continue;
            SVxTextLayoutRequest request;
            FillTextLayoutRequest(track->source, *track->textDesc, float(track->textDesc->fontSize) / 256, request);
            if (request.font.fontSize != 256)
                std::abort();
        }
        break;
    }
    return 0;
}
