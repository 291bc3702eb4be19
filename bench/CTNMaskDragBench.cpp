// A drag of a mask on the monitor rebuilds the mask at every mouse move:
// - MaskDragStep/<type>: one step of the item of each mask type (line, mirror, ellipse, rounded
//   rectangle, star, heart): its centre and size placed again, turned by a degree, its shape
//   points and handles made again, and the area it keeps taken as a quadrilateral; the line's area
//   is clipped to the turned picture as the monitor does for its region. No peer: the whole step
//   beside the clip alone.
// - MaskQuadClip/Qt: that clip of one convex quadrilateral by another through QPolygonF, which the
//   monitor uses; /BoostGeometry: boost::geometry::intersection of the same pairs. area_sum adds
//   the areas of the results, alike for both; the target is a ratio of 1.0.
#include "CTNGraphicsMaskItem.h"
#include "VxBenchApplication.h"

#include <QPolygonF>
#include <QTransform>

#include <benchmark/benchmark.h>
// The intersection in plain floating point, without the integer rescaling that later Boost
// releases drop; with it GCC warns falsely inside Boost.
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

constexpr int kPairs = 64;
const QSizeF kReference(1280, 720);

// A 1280 x 720 picture on a 1920 x 1080 view, turned about the view's centre.
QPolygonF turnedPicture(double degrees)
{
    QTransform turn;
    turn.translate(960, 540);
    turn.rotate(degrees);
    return turn.map(QPolygonF({ QPointF(-640, -360), QPointF(-640, 360), QPointF(640, 360), QPointF(640, -360) }));
}

// The line mask's half plane at the angle through a point inside the picture, as the item gives it.
QPolygonF lineQuad(double degrees, QPointF at)
{
    CTNGraphicsMaskItem item(nullptr, kReference, at.x(), at.y());
    item.setMaskType(CTNGraphicsMaskItem::Line, false);
    item.setMaskRotation(float(degrees));
    return item.sceneQuad();
}

struct SQuadPair {
    QPolygonF mask;
    QPolygonF picture;
};

const std::vector<SQuadPair>& quadPairs()
{
    static const std::vector<SQuadPair> pairs = [] {
        benchEnsureApplication();
        std::vector<SQuadPair> made;
        for (int i = 0; i < kPairs; ++i) {
            const double t = double(i) / kPairs;
            made.push_back({ lineQuad(360 * t, QPointF(960 + 300 * std::cos(7 * t), 540 + 200 * std::sin(5 * t))),
                turnedPicture(45 * std::sin(3 * t)) });
        }
        return made;
    }();
    return pairs;
}

BoostPolygon toBoost(const QPolygonF& quad)
{
    BoostPolygon polygon;
    for (const QPointF& p : quad)
        bg::append(polygon.outer(), BoostPoint(p.x(), p.y()));
    bg::correct(polygon);
    return polygon;
}

double areaOf(const QPolygonF& polygon)
{
    double twice = 0;
    for (int i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return std::abs(twice) / 2;
}

void MaskQuadClipQt(benchmark::State& state)
{
    const std::vector<SQuadPair>& pairs = quadPairs();
    double areaSum = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const SQuadPair& pair = pairs[next++ % pairs.size()];
        const QPolygonF kept = pair.mask.intersected(pair.picture);
        benchmark::DoNotOptimize(kept.constData());
        if (next <= pairs.size())
            areaSum += areaOf(kept);
    }
    state.counters["area_sum"] = areaSum;
}

void MaskQuadClipBoost(benchmark::State& state)
{
    std::vector<std::pair<BoostPolygon, BoostPolygon>> pairs;
    for (const SQuadPair& pair : quadPairs())
        pairs.emplace_back(toBoost(pair.mask), toBoost(pair.picture));
    double areaSum = 0;
    std::size_t next = 0;
    std::vector<BoostPolygon> kept;
    for (auto _ : state) {
        const auto& pair = pairs[next++ % pairs.size()];
        kept.clear();
        bg::intersection(pair.first, pair.second, kept);
        benchmark::DoNotOptimize(kept.data());
        if (next <= pairs.size()) {
            for (const BoostPolygon& polygon : kept)
                areaSum += bg::area(polygon);
        }
    }
    state.counters["area_sum"] = areaSum;
}

void MaskDragStep(benchmark::State& state)
{
    benchEnsureApplication();
    const int type = int(state.range(0));
    CTNGraphicsMaskItem item(nullptr, kReference, 960, 540);
    item.setMaskType(type, false);
    const QPolygonF picture = turnedPicture(12);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 100 moves, a pixel and a degree each.
        const int offset = step % 200 < 100 ? step % 100 : 100 - step % 100;
        ++step;
        item.setItemRect(float(900 + offset), float(500 + offset / 2), float(640 + offset), float(360 + offset), 1);
        item.setMaskRotation(float(offset));
        const QPolygonF quad = item.sceneQuad();
        if (type == CTNGraphicsMaskItem::Line) {
            const QPolygonF kept = quad.intersected(picture);
            benchmark::DoNotOptimize(kept.constData());
        }
        benchmark::DoNotOptimize(quad.constData());
    }
}

BENCHMARK(MaskQuadClipQt)->Name("MaskQuadClip/Qt");
BENCHMARK(MaskQuadClipBoost)->Name("MaskQuadClip/BoostGeometry");
BENCHMARK(MaskDragStep)
    ->Name("MaskDragStep")
    ->ArgName("type")
    ->Arg(CTNGraphicsMaskItem::Line)
    ->Arg(CTNGraphicsMaskItem::Mirror)
    ->Arg(CTNGraphicsMaskItem::Ellipse)
    ->Arg(CTNGraphicsMaskItem::Rectangle)
    ->Arg(CTNGraphicsMaskItem::Star)
    ->Arg(CTNGraphicsMaskItem::Heart);

} // namespace
