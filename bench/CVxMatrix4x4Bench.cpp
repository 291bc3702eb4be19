/*
 * Fills matching arrays of matrices and points for both libraries from one random sequence, then
 * times products or point maps while cycling through them. Registration happens during static
 * initialisation, a /Vx and a /Qt row for each case. Each row fetches its inputs from a shared
 * table, built whole on first use, before its timed loop starts.
 */
#include "CVxMatrix4x4.h"

#include <QMatrix4x4>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

// 10^7 products and point maps of CVxMatrix4x4 beside QMatrix4x4, on the same matrices of three
// kinds: general ones (a perspective view chain) take the full arithmetic; the compositing path's
// translation-scale and z-rotation matrices take the flag short paths.

namespace {

// The loops wrap indexes with & (kCount - 1), which equals a remainder only for a power of two:
// 1024 & 1023 is 0.
constexpr std::size_t kCount = 1024; // a power of two
constexpr benchmark::IterationCount kOperations = 10000000;

// The order must match the array in matrices(), which is indexed by the enumerator's value.
enum class Kind { General, RotationZ, TranslateScale };

struct SMatrices {
    std::vector<CVxMatrix4x4> vx;
    std::vector<QMatrix4x4> qt;
    std::vector<CVxVector3D> vxPoints;
    std::vector<QVector3D> qtPoints;
};

SMatrices makeMatrices(Kind kind)
{
    // The fixed seed, and draws that don't depend on the kind, give all three kinds the same
    // offsets, scales and points.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> value(-2, 2);
    SMatrices m;
    for (std::size_t i = 0; i < kCount; ++i) {
        CVxMatrix4x4 vx;
        QMatrix4x4 qt;
        // From values in [-2, 2), the angle spans -180 to 180 degrees and s runs from 0.5 to 1.5,
        // so no matrix is scaled to zero.
        const float tx = value(random), ty = value(random), angle = value(random) * 90, s = 1 + value(random) / 4;
        if (kind == Kind::General) {
            vx.perspective(45, 1.5f, 0.1f, 100);
            qt.perspective(45, 1.5f, 0.1f, 100);
        }
        // Each call multiplies on the right, so a point is scaled first and projected last. The -5
        // moves point depths from [-2, 2) to [-7, -3), in front of the camera, which keeps the
        // perspective divisor away from zero.
        vx.translate(tx, ty, -5);
        qt.translate(tx, ty, -5);
        if (kind != Kind::TranslateScale) {
            vx.rotate(angle, 0, 0, 1);
            qt.rotate(angle, 0, 0, 1);
        }
        vx.scale(s, s);
        qt.scale(s, s);
        m.vx.push_back(vx);
        m.qt.push_back(qt);
        const float x = value(random), y = value(random), z = value(random);
        m.vxPoints.push_back({ x, y, z });
        m.qtPoints.emplace_back(x, y, z);
    }
    return m;
}

const SMatrices& matrices(Kind kind)
{
    static const SMatrices kinds[]
        = { makeMatrices(Kind::General), makeMatrices(Kind::RotationZ), makeMatrices(Kind::TranslateScale) };
    return kinds[int(kind)];
}

template <class Matrix> void runProducts(benchmark::State& state, const std::vector<Matrix>& input)
{
    std::vector<Matrix> output(kCount);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kCount - 1);
        output[k] = input[k] * input[(k + 1) & (kCount - 1)];
        benchmark::DoNotOptimize(output[k]);
    }
}

template <class Matrix, class Point>
void runMaps(benchmark::State& state, const std::vector<Matrix>& input, const std::vector<Point>& points)
{
    std::vector<Point> output(kCount);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::size_t k = i++ & (kCount - 1);
        output[k] = input[k].map(points[(k + 1) & (kCount - 1)]);
        benchmark::DoNotOptimize(output[k]);
    }
}

void registerPair(const char* what, Kind kind)
{
    const std::string name = std::string("BM_Matrix4x4_") + what;
    // rfind limited to position 0 tests for a prefix: "ProductGeneral" gives 0, "MapGeneral" gives
    // npos and so runs the maps.
    const bool isProduct = std::string(what).rfind("Product", 0) == 0;
    // Captured by value, as the lambda runs after registerPair has returned.
    benchmark::RegisterBenchmark((name + "/Vx").c_str(), [kind, isProduct](benchmark::State& state) {
        const SMatrices& m = matrices(kind);
        isProduct ? runProducts(state, m.vx) : runMaps(state, m.vx, m.vxPoints);
    })->Iterations(kOperations);
    benchmark::RegisterBenchmark((name + "/Qt").c_str(), [kind, isProduct](benchmark::State& state) {
        const SMatrices& m = matrices(kind);
        isProduct ? runProducts(state, m.qt) : runMaps(state, m.qt, m.qtPoints);
    })->Iterations(kOperations);
}

const bool registered = [] {
    registerPair("ProductGeneral", Kind::General);
    registerPair("ProductRotationZ", Kind::RotationZ);
    registerPair("ProductTranslateScale", Kind::TranslateScale);
    registerPair("MapGeneral", Kind::General);
    registerPair("MapRotationZ", Kind::RotationZ);
    registerPair("MapTranslateScale", Kind::TranslateScale);
    return true;
}();

} // namespace
