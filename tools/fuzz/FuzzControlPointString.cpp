// Parses arbitrary UTF-8 as a curve of control points; a curve that comes back holds at most one
// key per three groups of the text and can be evaluated anywhere.
#include "CVxCubicBezierCurve.h"
#include "CVxMessageLogger.h"
#include "CVxString.h"
#include "VxParseControlPointString.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    // Warnings of bad groups would flood the run.
    VxSetLogLevel(1);
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    CVxCubicBezierCurve* curve = VxParseControlPointString(text);
    if (!curve)
        return 0;
    if (VxBezierCurveKeyCount(curve) > text.count(CVxChar('(')) / 3)
        std::abort();
    for (double x : { -1.0, 0.0, 0.25, 0.5, 1.0, 2.0 })
        VxBezierCurveValue(curve, x);
    VxBezierCurveDestroy(curve);
    return 0;
}
