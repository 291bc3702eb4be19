// Reads arbitrary text as a caption description's "spanList". What must hold for any input: span
// types are known words or -1, exactly the complexRender spans carry a render, every known type's
// word maps back to its code, and reading appends to what the list held.
#include "VxCaptionSpanList.h"

#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kComplexRenderSpanType = 13;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    std::vector<SVxCaptionTextSpan> spans(1);
    readCaptionSpanList(text, 72, spans);
    if (spans.front().type != -1 || spans.front().complexRender)
        std::abort();
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const SVxCaptionTextSpan& span = spans[i];
        if (span.type < -1 || span.type > kComplexRenderSpanType)
            std::abort();
        if ((span.type == kComplexRenderSpanType) != bool(span.complexRender))
            std::abort();
        if (span.type >= 0 && captionSpanTypeFromName(captionSpanTypeName(span.type)) != span.type)
            std::abort();
    }
    return 0;
}
