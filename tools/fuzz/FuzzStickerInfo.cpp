// Reads arbitrary bytes as a sticker description; a sound it names must stay under the root.
#include "VxReadAnimatedStickerInfo.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxString description = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    SVxAnimatedStickerInfo info;
    VxReadAnimatedStickerInfo(description, CVxString::fromLatin1("/root/pkg"), CVxString::fromLatin1("/root"), info);
    if (!info.audioSourcePath.isEmpty() && !info.audioSourcePath.startsWith(CVxString::fromLatin1("/root/pkg/")))
        std::abort();
    if (info.audioSourcePath.isEmpty() && info.audioRepeat)
        std::abort();
    return 0;
}
