// Reads arbitrary bytes as the application's speed curve text, as drafts carry it: what comes back
// is the flat curve (empty) or key points that run from 0 to 1, every number finite, which write
// back into a text.
#include "TNSpeedCurveText.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVector<QPointF> points = parseCurveSpeedString(text);
    if (points.isEmpty())
        return 0;
    // The span is a float, as the SDK reads it: the end lies at 1 within a float's precision.
    if (points.size() < 2 || points.first().x() != 0 || std::abs(points.last().x() - 1) > 1e-6)
        std::abort();
    for (const QPointF& point : points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            std::abort();
    }
    formatCurveSpeedString(points);
    return 0;
}
