// Reads arbitrary bytes as the path text and, after the first line break, the gradient text of
// "shape", and builds its rectangle and ellipse outlines from floats of the same bytes: every point
// and gradient value finite.
#include "CVxMessageLogger.h"
#include "VxShapeDescriptions_p.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void requireFinite(float value)
{
    if (!std::isfinite(value))
        std::abort();
}

void requireFinitePath(const CVxGraphicsPath& path)
{
    for (const CVxPointF& p : path.points()) {
        requireFinite(p.x);
        requireFinite(p.y);
    }
}

// The next float of the bytes, wrapping; non-finite ones as 0, as the effect's parameters cannot
// hold them.
float floatAt(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    float value = 0;
    if (size >= sizeof(float))
        std::memcpy(&value, data + (index * sizeof(float)) % (size - sizeof(float) + 1), sizeof(float));
    return std::isfinite(value) ? std::fmod(value, 100000.0f) : 0.0f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    VxSetLogLevel(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 13)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    const char* lineBreak = static_cast<const char*>(std::memchr(text, '\n', size));
    const int pathSize = lineBreak ? int(lineBreak - text) : int(size);
    const CVxString pathText = CVxString::fromUtf8(text, pathSize);
    const CVxString gradientText
        = lineBreak ? CVxString::fromUtf8(lineBreak + 1, int(size) - pathSize - 1) : CVxString();

    CVxRefPtr<CVxGraphicsPath> path(new CVxGraphicsPath);
    VxReadShapePath(pathText, *path);
    requireFinitePath(*path);

    SVxPathPaint paint;
    VxReadShapeGradient(gradientText, paint);
    requireFinite(paint.gradientStart.x);
    requireFinite(paint.gradientStart.y);
    requireFinite(paint.gradientEnd.x);
    requireFinite(paint.gradientEnd.y);
    for (const SVxGradientStop& stop : paint.stops) {
        for (const float value : { stop.color.red, stop.color.green, stop.color.blue, stop.color.alpha, stop.position })
            requireFinite(value);
    }

    const float width = std::fabs(floatAt(data, size, 2));
    const float height = std::fabs(floatAt(data, size, 3));
    CVxRefPtr<CVxGraphicsPath> rectangle(new CVxGraphicsPath);
    VxBuildShapeRectangle(
        floatAt(data, size, 0), floatAt(data, size, 1), width, height, std::fabs(floatAt(data, size, 4)), *rectangle);
    requireFinitePath(*rectangle);
    CVxRefPtr<CVxGraphicsPath> ellipse(new CVxGraphicsPath);
    VxBuildShapeEllipse(floatAt(data, size, 0), floatAt(data, size, 1), width, height, *ellipse);
    requireFinitePath(*ellipse);
    return 0;
}
