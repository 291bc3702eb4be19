#include "VxVideoPipelineDepth.h"

std::int32_t VxVideoPipelineDepth(
    std::int32_t width, std::int32_t height, bool compile, bool shallow, std::uint32_t engineFlags)
{
    const bool small = static_cast<std::int64_t>(width) * height <= 1920 * 1080;
    const std::int32_t base = small ? 6 : 4;
    if (compile)
        return shallow ? 1 : base / 2;
    if (shallow)
        return 2;
    return (engineFlags & 0x8) ? 3 : base;
}
