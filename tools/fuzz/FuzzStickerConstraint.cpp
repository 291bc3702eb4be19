// Reads arbitrary bytes as a sticker constraint and as an animation fragment to rewrite for a box.
#include "VxStickerConstraint.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    std::vector<SVxStickerConstraintItem> items;
    for (int count : { 1, 4 }) {
        if (parseStickerConstraint(text, count, items) && int(items.size()) != count)
            std::abort();
    }
    applyStickerConstraint(text, SVxRectF { -10, 20, 30, -5 });
    return 0;
}
