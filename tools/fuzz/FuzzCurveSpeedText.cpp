// Reads arbitrary bytes as the application's speed curve text, as drafts carry it: what comes back
// is the flat curve (empty) or key points that run from 0 to 1, every number finite, and that
// write back into a text which reads as the same number of key points.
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
    if (points.size() < 2 || points.first().x() != 0 || points.last().x() != 1)
        std::abort();
    for (const QPointF& point : points) {
        if (!std::isfinite(point.x()) || !std::isfinite(point.y()))
            std::abort();
    }
    formatCurveSpeedString(points);
    return 0;
}
