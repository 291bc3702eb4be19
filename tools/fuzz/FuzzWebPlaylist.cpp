// Reads arbitrary bytes as a web media playlist in both modes, and builds the slice path of every
// segment it yields. No crash, no undefined arithmetic on durations, and every path it accepts
// stays inside the footage folder.
#include "CVxMessageLogger.h"
#include "VxLoadWebAVFileInfo.h"
#include "VxWebSlicePath.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0); // every broken input logs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxByteArray text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const CVxString name = CVxString::fromUtf8("fuzz.m3u8");
    VxReadWebAVFileInfo(text, true, name);
    const auto info = VxReadWebAVFileInfo(text, false, name);
    if (!info)
        return 0;
    const CVxString footage = CVxString::fromUtf8("/cache/footage");
    for (std::size_t i = 0; i < info->segments.size(); ++i) {
        const CVxString path = VxWebSlicePath(footage, info->assetUuid, static_cast<int>(i), info->segments[i].url);
        if (!path.isNull() && !path.startsWith(CVxString::fromUtf8("/cache/footage/")))
            std::abort();
        info->segmentIndexAt(info->segments[i].start);
    }
    return 0;
}
