#pragma once

#include <cstddef>
#include <vector>

// Closed polygons in a mask's pixels, rows down, as the rasterizer tests draw them.
struct SPoint {
    double x;
    double y;
};
using Polygon = std::vector<SPoint>;

// The winding number of the polygons around the point, counted as a scan line does.
inline int windingAt(const std::vector<Polygon>& polygons, double x, double y)
{
    int winding = 0;
    for (const Polygon& polygon : polygons) {
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const SPoint& a = polygon[i];
            const SPoint& b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= y) == (b.y <= y))
                continue;
            const double crossing = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (crossing < x)
                winding += b.y > a.y ? 1 : -1;
        }
    }
    return winding;
}
