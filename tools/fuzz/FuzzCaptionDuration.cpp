// Reads arbitrary text as a caption description and rewrites it for a few durations, ordinary and
// extreme. What must hold for any input: the description comes back unchanged, or as a whole
// well-formed document; never half of one.
#include "CVxXmlStreamReader.h"
#include "VxCaptionDuration.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// An empty description is written as the declaration alone, which holds no element to read.
bool wellFormed(const CVxString& text)
{
    CVxXmlStreamReader reader(text);
    bool anyElement = false;
    while (!reader.atEnd())
        anyElement = reader.readNext() == CVxXmlStreamReader::StartElement || anyElement;
    return reader.error() == CVxXmlStreamReader::NoError
        || (!anyElement && reader.error() == CVxXmlStreamReader::PrematureEndOfDocumentError);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString description = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    for (const int duration : { 1, 3000, 250000, -5, std::numeric_limits<int>::max() }) {
        const CVxString changed = changeCaptionDescriptionDuration(description, duration);
        if (!(changed == description) && !wellFormed(changed))
            std::abort();
    }
    return 0;
}
