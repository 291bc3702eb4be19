// The CPU backend's SSE kernels beside their peers, on one thread (run pinned: taskset -c A):
// - the packed product of the float table (A packed tile by tile, B once a run) for the shapes of two
//   1x1 convolutions over a 56x56 picture, 3136x576x64 and 3136x64x256, beside OpenBLAS's sgemm on
//   one thread. Run with OPENBLAS_CORETYPE=NEHALEM so that OpenBLAS too runs SSE kernels; the label
//   of its rows names the kernel it chose;
// - expNegative over 1M floats beside a loop of glibc's expf, with the largest distance from expf in
//   units in the last place over arguments in [-80, 80];
// - the int8 tile of the matrix table over 576 input and 64 output channels, in GOPS.
#include "CMnKernels.h"
#include "SeededValues.h"
#include "VxBenchFigures.h"

#include <benchmark/benchmark.h>
#include <cblas.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kSseExpCount = 1 << 20;

// Runs the body once per iteration and records its mean wall time under the figure's name.
template <typename Body> void sseBenchTimed(benchmark::State& state, const std::string& figure, Body body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        benchmark::ClobberMemory();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchRecordFigure(figure, seconds / double(state.iterations()));
}

struct SSseGemmShape {
    std::size_t e;
    std::size_t l;
    std::size_t h;

    explicit SSseGemmShape(const benchmark::State& state)
        : e(static_cast<std::size_t>(state.range(0)))
        , l(static_cast<std::size_t>(state.range(1)))
        , h(static_cast<std::size_t>(state.range(2)))
    {
    }

    std::string figure(const char* who) const
    {
        return std::string("ssegemm/") + who + "/" + std::to_string(e) + "x" + std::to_string(l) + "x"
            + std::to_string(h);
    }

    void reportFlops(benchmark::State& state) const
    {
        state.counters["GFLOPS"] = benchmark::Counter(2e-9 * double(e * l * h), benchmark::Counter::kIsIterationInvariantRate);
    }
};

void SseGemmMn(benchmark::State& state)
{
    CMnKernels::initTables();
    const SMnCoreKernels& k = *CMnKernels::floatTable();
    const SSseGemmShape shape(state);
    int eP = 0;
    int lP = 0;
    int hP = 0;
    k.matMulTileSizes(&eP, &lP, &hP);
    const std::size_t tileRows = static_cast<std::size_t>(eP);
    const std::size_t blocks = (shape.h + 3) / 4;
    // A in the 4-lane layout (blocks of 4 depths of e rows), B as l rows of h.
    const std::vector<float> a = seededFloats((shape.l + 3) / 4 * shape.e * 4, 1, -1.0f, 1.0f);
    const std::vector<float> b = seededFloats(shape.l * shape.h, 2, -1.0f, 1.0f);
    std::vector<float> packedA(tileRows * shape.l);
    std::vector<float> packedB(blocks * 4 * shape.l);
    std::vector<float> c(blocks * shape.e * 4);
    const std::size_t tail = shape.e % tileRows;
    const std::size_t parameters[] = { 4 * tail, shape.l, shape.h, shape.e * 4 * sizeof(float), 0, 0 };
    sseBenchTimed(state, shape.figure("mn"), [&] {
        k.packMatMulB(packedB.data(), b.data(), shape.h, shape.l, false);
        std::size_t row = 0;
        for (; row + tileRows <= shape.e; row += tileRows) {
            k.packMatMulA(packedA.data(), a.data() + 4 * row, tileRows, shape.l, shape.e);
            k.packedMatMul(c.data() + 4 * row, packedA.data(), packedB.data(), parameters, nullptr, nullptr, nullptr);
        }
        if (tail != 0) {
            k.packMatMulA(packedA.data(), a.data() + 4 * row, tail, shape.l, shape.e);
            k.packedMatMulRemain(
                c.data() + 4 * row, packedA.data(), packedB.data(), tail, parameters, nullptr, nullptr, nullptr);
        }
        benchmark::DoNotOptimize(c.data());
    });
    shape.reportFlops(state);
}

void SseGemmOpenBlas(benchmark::State& state)
{
    openblas_set_num_threads(1);
    const SSseGemmShape shape(state);
    const std::vector<float> a = seededFloats(shape.e * shape.l, 1, -1.0f, 1.0f);
    const std::vector<float> b = seededFloats(shape.l * shape.h, 2, -1.0f, 1.0f);
    std::vector<float> c(shape.e * shape.h);
    const int m = static_cast<int>(shape.e);
    const int n = static_cast<int>(shape.h);
    const int depth = static_cast<int>(shape.l);
    sseBenchTimed(state, shape.figure("openblas"), [&] {
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, n, depth, 1.0f, a.data(), depth, b.data(), n, 0.0f,
            c.data(), n);
        benchmark::DoNotOptimize(c.data());
    });
    state.SetLabel(openblas_get_corename());
    shape.reportFlops(state);
}

void SseGemmRatio(benchmark::State& state)
{
    const SSseGemmShape shape(state);
    for (auto _ : state) { }
    benchReportRatio(state, "mn/openblas", shape.figure("mn"), shape.figure("openblas"));
}

std::int64_t sseUlpDistance(float a, float b)
{
    std::int32_t ia;
    std::int32_t ib;
    std::memcpy(&ia, &a, sizeof ia);
    std::memcpy(&ib, &b, sizeof ib);
    return std::llabs(static_cast<std::int64_t>(ia) - ib);
}

void SseExpNegativeMn(benchmark::State& state)
{
    CMnKernels::initTables();
    const SMnCoreKernels& k = *CMnKernels::floatTable();
    const std::vector<float> src = seededFloats(kSseExpCount, 3, -80.0f, 80.0f);
    std::vector<float> dst(src.size());
    sseBenchTimed(state, "sseexp/mn", [&] {
        k.expNegative(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    });
    std::int64_t worst = 0;
    for (std::size_t i = 0; i < src.size(); ++i)
        worst = std::max(worst, sseUlpDistance(dst[i], std::exp(-src[i])));
    state.counters["max_ulp"] = double(worst);
    state.SetItemsProcessed(state.iterations() * std::int64_t(src.size()));
}

void SseExpNegativeGlibc(benchmark::State& state)
{
    const std::vector<float> src = seededFloats(kSseExpCount, 3, -80.0f, 80.0f);
    std::vector<float> dst(src.size());
    sseBenchTimed(state, "sseexp/glibc", [&] {
        for (std::size_t i = 0; i < src.size(); ++i)
            dst[i] = expf(-src[i]);
        benchmark::DoNotOptimize(dst.data());
    });
    state.SetItemsProcessed(state.iterations() * std::int64_t(src.size()));
}

void SseExpNegativeRatio(benchmark::State& state)
{
    for (auto _ : state) { }
    benchReportRatio(state, "mn/glibc", "sseexp/mn", "sseexp/glibc");
}

// 784 tiles of 4 pixels, as for a 56x56 picture.
void SseInt8TileMn(benchmark::State& state)
{
    CMnKernels::initTables();
    const SMnMatrixKernels& k = *CMnKernels::matrixTable();
    const std::size_t tiles = 784;
    const std::size_t srcUnits = 576 / 16;
    const std::size_t dstUnits = 64 / 4;
    const std::vector<std::int8_t> src = seededInt8(tiles * srcUnits * 64, 4);
    const std::vector<std::int8_t> weight = seededInt8(dstUnits * srcUnits * 64, 5);
    const std::vector<std::int32_t> bias(4 * dstUnits, 7);
    const std::vector<float> scales(4 * dstUnits, 0.001f);
    std::vector<std::int8_t> dst(tiles * dstUnits * 16);
    for (auto _ : state) {
        for (std::size_t t = 0; t < tiles; ++t)
            k.gemmInt8Tile(dst.data() + 16 * t, src.data() + 64 * srcUnits * t, weight.data(), bias.data(),
                scales.data(), srcUnits, 16 * tiles, dstUnits);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    const double operations = 2.0 * double(tiles * 4) * double(srcUnits * 16) * double(dstUnits * 4);
    state.counters["GOPS"] = benchmark::Counter(1e-9 * operations, benchmark::Counter::kIsIterationInvariantRate);
}

void sseGemmShapes(benchmark::internal::Benchmark* row)
{
    row->Args({ 3136, 576, 64 })->Args({ 3136, 64, 256 })->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(SseGemmMn)->Name("SseGemm/Mn")->Apply(sseGemmShapes);
BENCHMARK(SseGemmOpenBlas)->Name("SseGemm/OpenBLAS")->Apply(sseGemmShapes);
BENCHMARK(SseGemmRatio)->Name("SseGemm/Ratio")->Apply(sseGemmShapes);
BENCHMARK(SseExpNegativeMn)->Name("SseExpNegative/Mn")->Unit(benchmark::kMicrosecond);
BENCHMARK(SseExpNegativeGlibc)->Name("SseExpNegative/glibc")->Unit(benchmark::kMicrosecond);
BENCHMARK(SseExpNegativeRatio)->Name("SseExpNegative/Ratio");
BENCHMARK(SseInt8TileMn)->Name("SseInt8Tile/Mn")->Unit(benchmark::kMillisecond);
