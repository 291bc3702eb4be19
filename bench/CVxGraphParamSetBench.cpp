// A graph node's float parameter over 100 eased keys read at 10^4 times spread over its span:
//   GraphParamSet/GetFloat/Vx        CVxGraphParamSet::GetFloat, the keys read from a description;
//   GraphParamSet/GetFloat/QtEasing  the same keys in a sorted vector, the segment found by binary
//                                    search and shaped by QEasingCurve::valueForProgress.
#include "VxGraphEffectElementReader.h"

#include <QEasingCurve>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kGraphBenchKeys = 100;
constexpr int kGraphBenchReads = 10000;
constexpr double kGraphBenchKeyStep = 40;

// 37 shares no factor with 100, so the hundred keys take each hundredth from 0.00 to 0.99 once, in
// jumping order: keys 0 to 3 give 0, 0.37, 0.74 and 0.11.
double graphBenchKeyValue(int key)
{
    return (key * 37 % 100) / 100.0;
}

// The keys span 40 * 99 = 3960, so reads lie 0.396 apart; the last, read 9999, falls at 3959.604,
// short of the final key.
double graphBenchTime(int read)
{
    return read * (kGraphBenchKeyStep * (kGraphBenchKeys - 1)) / kGraphBenchReads;
}

void BM_GraphParamSetGetFloat(benchmark::State& state)
{
    std::string document = R"(<effectNode effectName="transform"><animation paramName="opacity">)";
    for (int key = 0; key < kGraphBenchKeys; ++key)
        document += "<key time=\"" + std::to_string(int(key * kGraphBenchKeyStep)) + "\" value=\""
            + std::to_string(graphBenchKeyValue(key)) + "\" curveMode=\"inOutCubic\"/>";
    document += "</animation></effectNode>";
    CVxGraphParamRegistry registry;
    CVxGraphParamSet set(&registry);
    CVxXmlStreamReader reader(CVxString::fromUtf8(document.c_str()));
    reader.readNext();
    reader.readNext();
    ParseGraphEffectElement(&set, reader, 10000);
    const CVxString name("opacity");
    // Summed across all iterations and handed to DoNotOptimize after the loop, so that the reads
    // can't be discarded as unused.
    double sum = 0;
    for (auto _ : state) {
        for (int read = 0; read < kGraphBenchReads; ++read)
            sum += set.GetFloat(name, graphBenchTime(read), nullptr);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kGraphBenchReads);
}

void BM_GraphParamSetQtEasing(benchmark::State& state)
{
    std::vector<double> times;
    std::vector<double> values;
    for (int key = 0; key < kGraphBenchKeys; ++key) {
        times.push_back(key * kGraphBenchKeyStep);
        // Going through text rounds to the six decimals that std::to_string also writes into the
        // other row's description, so both start from the same decimal values.
        values.push_back(std::stod(std::to_string(graphBenchKeyValue(key))));
    }
    const QEasingCurve curve(QEasingCurve::InOutCubic);
    double sum = 0;
    for (auto _ : state) {
        for (int read = 0; read < kGraphBenchReads; ++read) {
            const double time = graphBenchTime(read);
            // upper_bound finds the first key later than the time. Time 0 gives index 1, so
            // previous can't wrap below zero; the min keeps a time at or past the last key in the
            // final segment. Read 102, at 40.392, gives next 2 and previous 1, hence a progress of
            // 0.392 / 40 = 0.0098.
            const std::size_t next = std::min<std::size_t>(
                std::size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin()), times.size() - 1);
            const std::size_t previous = next - 1;
            const double progress = (time - times[previous]) / (times[next] - times[previous]);
            sum += values[previous] + (values[next] - values[previous]) * curve.valueForProgress(progress);
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kGraphBenchReads);
}

} // namespace

BENCHMARK(BM_GraphParamSetGetFloat)->Name("GraphParamSet/GetFloat/Vx")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GraphParamSetQtEasing)->Name("GraphParamSet/GetFloat/QtEasing")->Unit(benchmark::kMicrosecond);
