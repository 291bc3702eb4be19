// Reads arbitrary bytes as the path text and, after the first line break, the gradient text of
// "shape", and builds its rectangle and ellipse outlines from floats of the same bytes: every point
// and gradient value finite. The same floats place the outlines, a matrix of six of them as they
// are, however large or not finite: a placement that passes the shape's check maps every point to
// finite coordinates through finite elements.
#include "CVxMessageLogger.h"
#include "CVxShape_p.h"
#include "CVxTransform.h"
#include "IVxEffectDescriptor.h"
#include "IVxEffectSettings.h"
#include "VxBuiltinEffects.h"
#include "VxShapeDescriptions_p.h"
#include "VxShapePlacement_p.h"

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

// The float of the bytes at the index, wrapping, exactly as stored.
float rawFloatAt(const std::uint8_t* data, std::size_t size, std::size_t index)
{
    float value = 0;
    if (size >= sizeof(float))
        std::memcpy(&value, data + (index * sizeof(float)) % (size - sizeof(float) + 1), sizeof(float));
    return value;
}

IVxEffectSettings* shapeSettings()
{
    static const CVxComPtr<IVxEffectSettings> settings = [] {
        IVxEffectDescriptor* descriptor = nullptr;
        if (CreateBuiltinVideoEffectDescriptor("shape", &descriptor) < 0)
            std::abort();
        const CVxComPtr<IVxEffectDescriptor> held(descriptor);
        IVxEffectSettings* made = nullptr;
        if (held->CreateEffectSettings(&made) < 0)
            std::abort();
        return CVxComPtr<IVxEffectSettings>(made);
    }();
    return settings.get();
}

void requirePlacedFinite(const CVxTransform& placement, const CVxGraphicsPath& path)
{
    if (!VxShapePlacementFits(placement, path))
        return;
    for (const float element : { placement.m11(), placement.m12(), placement.m13(), placement.m21(), placement.m22(),
             placement.m23(), placement.dx(), placement.dy(), placement.m33() })
        requireFinite(element);
    for (const CVxPointF& p : path.points()) {
        requireFinite(placement.m11() * p.x + placement.m21() * p.y + placement.dx());
        requireFinite(placement.m12() * p.x + placement.m22() * p.y + placement.dy());
        requireFinite(placement.m13() * p.x + placement.m23() * p.y + placement.m33());
    }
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

    IVxEffectSettings* settings = shapeSettings();
    float matrix[6];
    for (std::size_t i = 0; i < 6; ++i)
        matrix[i] = rawFloatAt(data, size, 5 + i);
    settings->SetFloatArrayParam(-100, matrix, 6);
    for (std::int32_t id = 200; id <= 800; id += 100)
        settings->SetFloatParam(id, floatAt(data, size, 11 + std::size_t(id / 100)));
    const CVxTransform placement = VxShapeTransform(settings);
    requirePlacedFinite(placement, *path);
    requirePlacedFinite(placement, *rectangle);
    requirePlacedFinite(placement, *ellipse);
    return 0;
}
