#pragma once

#include "CVxGraphicsPath.h"
#include "TextTestFonts.h"

#include <QFont>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <vector>

inline std::ostream& operator<<(std::ostream& out, const CVxPointF& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

inline CVxRefPtr<CVxGraphicsPath> newPath()
{
    return CVxRefPtr<CVxGraphicsPath>(new CVxGraphicsPath);
}

// A closed polygon through the points (the path closes it itself).
inline CVxRefPtr<CVxGraphicsPath> polygon(std::initializer_list<CVxPointF> points)
{
    CVxRefPtr<CVxGraphicsPath> path = newPath();
    bool first = true;
    for (const CVxPointF& p : points) {
        if (first)
            path->moveTo(p);
        else
            path->lineTo(p);
        first = false;
    }
    return path;
}

inline ::testing::AssertionResult pointNear(const CVxPointF& actual, const CVxPointF& expected, float tolerance = 1e-4f)
{
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << ", expected " << expected;
}

// The elements of a path with their points.
struct SPathElement {
    std::uint8_t kind;
    std::vector<CVxPointF> points;
};

inline std::vector<SPathElement> elementsOf(const CVxGraphicsPath& path)
{
    std::vector<SPathElement> out;
    const CVxPointF* p = path.points().data();
    for (const std::uint8_t kind : path.elements()) {
        const int count = kind == VxPathMoveTo || kind == VxPathLineTo ? 1 : kind == VxPathQuadTo ? 2 : 3;
        out.push_back({ kind, std::vector<CVxPointF>(p, p + count) });
        p += count;
    }
    return out;
}

inline float distance(const CVxPointF& a, const CVxPointF& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The outlines of the text in DejaVu Sans at the pixel size, from (x, baseline).
inline CVxRefPtr<CVxGraphicsPath> glyphOutlines(const char* text, int pixelSize, float x, float baseline)
{
    QPainterPath qt;
    QFont font(kLatinFamily);
    font.setPixelSize(pixelSize);
    qt.addText(x, baseline, font, text);
    return CVxGraphicsPath::fromQPainterPath(qt);
}
