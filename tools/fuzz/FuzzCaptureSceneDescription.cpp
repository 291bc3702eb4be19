// Reads arbitrary bytes as a capture scene document and walks every list it gave.
#include "SVxCaptureSceneDescription.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SVxCaptureSceneDescription description;
    description.folder = CVxString("/scene/");
    description.readDocument(CVxByteArray(reinterpret_cast<const char*>(data), int(size)));
    for (const auto* clips : { &description.backgroundClips, &description.foregroundClips }) {
        for (const SVxCaptureSceneClip& clip : *clips) {
            if (!clip.file.startsWith(description.folder))
                std::abort();
        }
    }
    if (!description.backgroundClips.empty() && !description.backgroundClips[0].alpha.isEmpty())
        std::abort();
    return 0;
}
