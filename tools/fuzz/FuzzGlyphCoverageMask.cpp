// Reads arbitrary bytes as a glyph outline, as a font may give one (any coordinates, infinite and
// NaN ones too), and rasterises it, or its round-joined stroke, into a coverage mask the way the
// glyph mask generator does. What must hold for any input: every pixel's four bytes are equal and
// nothing is written outside the mask.
#include "CVxAreaCoverageRasterizer.h"
#include "CVxGraphicsPath.h"
#include "CVxMessageLogger.h"
#include "VxAddPathLines.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

class CReader {
public:
    CReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool atEnd() const { return m_offset >= m_size; }
    std::uint8_t byte() { return atEnd() ? 0 : m_data[m_offset++]; }
    float number()
    {
        std::uint8_t bytes[4] = {};
        for (std::uint8_t& b : bytes)
            b = byte();
        float value = 0;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    CVxPointF point()
    {
        const float x = number();
        return { x, number() };
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The stroker reports curves it gives up on; thousands of such lines only slow the run.
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A glyph's outline is short; longer inputs only take longer.
    if (size > 4096)
        return 0;
    CReader reader(data, size);
    const std::int32_t width = reader.byte() % 200;
    const std::int32_t height = reader.byte() % 200;
    const std::uint8_t flags = reader.byte();
    const float strokeWidth = reader.number();
    const CVxPointF origin = reader.point();
    const float scaleX = reader.number();
    const float scaleY = reader.number();
    CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    while (!reader.atEnd()) {
        switch (reader.byte() % 4) {
        case 0:
            path->moveTo(reader.point());
            break;
        case 1:
            path->lineTo(reader.point());
            break;
        case 2: {
            const CVxPointF control = reader.point();
            path->quadTo(control, reader.point());
            break;
        }
        default: {
            const CVxPointF first = reader.point();
            const CVxPointF second = reader.point();
            path->cubicTo(first, second, reader.point());
            break;
        }
        }
    }
    if (flags & 4)
        path = path->stroke(strokeWidth, VxStrokeRoundJoin);
    CVxAreaCoverageRasterizer rasterizer;
    rasterizer.Reset(width, height);
    VxAddPathLines(*path, origin, scaleX, scaleY, rasterizer);
    // A guard row after the mask.
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> pixels(stride * std::size_t(height + 1), 0x5a);
    rasterizer.WriteWhiteRgba((flags & 1) ? VxFillEvenOdd : VxFillNonZero, (flags & 2) != 0, pixels.data(),
        std::ptrdiff_t(stride));
    for (std::size_t i = 0; i < stride * std::size_t(height); i += 4) {
        if (pixels[i] != pixels[i + 1] || pixels[i] != pixels[i + 2] || pixels[i] != pixels[i + 3])
            std::abort();
    }
    for (std::size_t i = stride * std::size_t(height); i < pixels.size(); ++i) {
        if (pixels[i] != 0x5a)
            std::abort();
    }
    return 0;
}
