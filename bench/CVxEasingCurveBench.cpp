// Easing evaluation beside QEasingCurve: one curve evaluated over 1024 progress values.
#include "CVxEasingCurve.h"

#include <QEasingCurve>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kSamples = 1024;

struct SCurveCase {
    const char* name;
    int type;
    QEasingCurve::Type qtType;
};

const SCurveCase kCases[] = {
    { "InOutQuad", 3, QEasingCurve::InOutQuad },
    { "OutInCubic", 8, QEasingCurve::OutInCubic },
    { "InOutSine", 19, QEasingCurve::InOutSine },
    { "OutExpo", 22, QEasingCurve::OutExpo },
    { "InOutCirc", 27, QEasingCurve::InOutCirc },
    { "OutElastic", 30, QEasingCurve::OutElastic },
    { "InOutBack", 35, QEasingCurve::InOutBack },
    { "OutBounce", 38, QEasingCurve::OutBounce },
};

// Each side in its own precision, as its callers use it; results go to memory, so that no chain
// of additions sets the pace.
template <typename Real, typename Curve, typename Evaluate>
void ease(benchmark::State& state, const Curve& curve, Evaluate evaluate)
{
    std::vector<Real> progress(kSamples);
    for (int i = 0; i < kSamples; ++i)
        progress[i] = Real(i) / kSamples;
    std::vector<Real> values(kSamples);
    for (auto _ : state) {
        for (int i = 0; i < kSamples; ++i)
            values[i] = evaluate(curve, progress[i]);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSamples);
}

void easeVx(benchmark::State& state, SCurveCase c)
{
    ease<float>(state, CVxEasingCurve(c.type), [](const CVxEasingCurve& curve, float t) { return curve.valueAt(t); });
}

void easeQt(benchmark::State& state, SCurveCase c)
{
    ease<qreal>(
        state, QEasingCurve(c.qtType), [](const QEasingCurve& curve, qreal t) { return curve.valueForProgress(t); });
}

const bool kRegistered = [] {
    for (const SCurveCase& c : kCases) {
        const std::string name = std::string("BM_Easing_") + c.name;
        benchmark::RegisterBenchmark((name + "/Vx").c_str(), easeVx, c);
        benchmark::RegisterBenchmark((name + "/Qt").c_str(), easeQt, c);
    }
    return true;
}();

} // namespace
