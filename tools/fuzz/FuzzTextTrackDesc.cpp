// Reads arbitrary text as a caption's storyboard description. What must hold for any input: span
// types are known words or -1, exactly the complexRender spans carry a render, and a second read
// of the same text gives the same style.
#include "VxTextTrackDescReader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kComplexRenderSpanType = 13;

void checkSpans(const std::vector<SVxCaptionTextSpan>& spans)
{
    for (const SVxCaptionTextSpan& span : spans) {
        if (span.type < -1 || span.type > kComplexRenderSpanType)
            std::abort();
        if ((span.type == kComplexRenderSpanType) != bool(span.complexRender))
            std::abort();
    }
}

bool sameFloat(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    SVxTextTrackDesc first;
    readTextTrackDesc(text, first);
    checkSpans(first.spans);
    SVxTextTrackDesc second;
    readTextTrackDesc(text, second);
    if (first.spans.size() != second.spans.size() || !sameFloat(first.height, second.height)
        || first.fontFamily != second.fontFamily || bool(first.complexRender) != bool(second.complexRender))
        std::abort();
    return 0;
}
