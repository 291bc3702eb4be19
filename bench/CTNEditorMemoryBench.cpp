// What the program keeps once its editor has closed, counted in the program's own process
// (tarnelo_memory_probe, through the entry function) on the X display (xvfb-run -a scripts/bench), in
// a home of its own with a saved draft of three 10 s 1280x720 clips with sound; each row starts the
// program afresh:
// - EditorMemory/plays: the draft opened from its tile, played 20 times through, the editor closed;
// - EditorMemory/cycles: the draft opened and the editor closed 15 times.
// Counters, resident memory in MiB: the start window's (start_MiB) and, above it, with the draft open
// (opened_MiB), after its last play (played_MiB), once the editor has closed (closed_MiB; the
// cycles' highest close) and 10 s after the last close (idle_MiB); and the C library's heap then, in
// use and free (heap_used_MiB, heap_free_MiB) in how many arenas.
#include "CBenchProgramProbe.h"

#include <QList>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr int kPlays = 20;
constexpr int kCycles = 15;
constexpr double kKiBPerMiB = 1024.0;
constexpr double kBytesPerMiB = 1024.0 * 1024.0;

struct SMemorySample {
    double rssMiB = 0;
    double heapUsedMiB = 0;
    double heapFreeMiB = 0;
    int arenas = 0;
};

// The probe's lines: the step's words, then VmRSS, RssAnon and RssFile in KiB, the heap in use and
// free in bytes and the arenas.
std::map<std::string, SMemorySample> samples(const QByteArray& output)
{
    constexpr int kFigures = 6;
    std::map<std::string, SMemorySample> steps;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() <= kFigures)
            continue;
        const int figures = words.size() - kFigures;
        SMemorySample sample;
        sample.rssMiB = words[figures].toDouble() / kKiBPerMiB;
        sample.heapUsedMiB = words[figures + 3].toDouble() / kBytesPerMiB;
        sample.heapFreeMiB = words[figures + 4].toDouble() / kBytesPerMiB;
        sample.arenas = words[figures + 5].toInt();
        steps[words.mid(0, figures).join(' ').toStdString()] = sample;
    }
    return steps;
}

// The probe's home with its draft, written by a probe run of its own.
const CBenchProgramProbe* probeWithDraft()
{
    static CBenchProgramProbe probe(TARNELO_MEMORY_PROBE, "tarnelo-bench-memory-");
    static const bool written = [] {
        QByteArray output;
        return probe.run({ QStringLiteral("draft") }, 120000, &output);
    }();
    return written ? &probe : nullptr;
}

bool runSession(benchmark::State& state, const QStringList& arguments, std::map<std::string, SMemorySample>* steps)
{
    const CBenchProgramProbe* probe = probeWithDraft();
    QByteArray output;
    if (!probe) {
        state.SkipWithError("the draft could not be made");
        return false;
    }
    // Each play takes the draft's 30 s; the rest takes seconds.
    constexpr int kDeadlineMs = 30 * 60 * 1000;
    if (!probe->run(arguments, kDeadlineMs, &output)) {
        state.SkipWithError("the program did not reach the end of its session");
        return false;
    }
    *steps = samples(output);
    if (!steps->count("start-window") || !steps->count("idle")) {
        state.SkipWithError("the program's session left out a step");
        return false;
    }
    return true;
}

void reportClosed(
    benchmark::State& state, const std::map<std::string, SMemorySample>& steps, const SMemorySample& closed)
{
    const double start = steps.at("start-window").rssMiB;
    state.counters["start_MiB"] = start;
    state.counters["closed_MiB"] = closed.rssMiB - start;
    state.counters["idle_MiB"] = steps.at("idle").rssMiB - start;
    state.counters["heap_used_MiB"] = closed.heapUsedMiB;
    state.counters["heap_free_MiB"] = closed.heapFreeMiB;
    state.counters["arenas"] = closed.arenas;
}

void EditorMemoryAfterPlays(benchmark::State& state)
{
    std::map<std::string, SMemorySample> steps;
    for (auto _ : state) {
        if (!runSession(state, { QStringLiteral("plays"), QString::number(kPlays) }, &steps))
            return;
    }
    const std::string last = "play " + std::to_string(kPlays);
    if (!steps.count("opened") || !steps.count(last) || !steps.count("closed")) {
        state.SkipWithError("the program's session left out a step");
        return;
    }
    const double start = steps.at("start-window").rssMiB;
    state.counters["opened_MiB"] = steps.at("opened").rssMiB - start;
    state.counters["played_MiB"] = steps.at(last).rssMiB - start;
    reportClosed(state, steps, steps.at("closed"));
}

void EditorMemoryCycles(benchmark::State& state)
{
    std::map<std::string, SMemorySample> steps;
    for (auto _ : state) {
        if (!runSession(state, { QStringLiteral("cycles"), QString::number(kCycles) }, &steps))
            return;
    }
    const SMemorySample* highest = nullptr;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        const auto step = steps.find("closed " + std::to_string(cycle));
        if (step == steps.end()) {
            state.SkipWithError("the program's session left out a step");
            return;
        }
        if (!highest || step->second.rssMiB > highest->rssMiB)
            highest = &step->second;
    }
    reportClosed(state, steps, *highest);
}

} // namespace

BENCHMARK(EditorMemoryAfterPlays)->Name("EditorMemory/plays")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(EditorMemoryCycles)->Name("EditorMemory/cycles")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
