#pragma once

#include "CVxSettingsMap.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

class CVxProjTimeline;
class CVxStreamingContext;

// What the export rows share: one encoder set-up for us and every peer, our compile through the
// streaming context and a peer's command line, each timed into a figure of the run.

constexpr const char kBenchExportPreset[] = "faster";
constexpr std::int64_t kBenchExportBitrate = 8000000;

// The process as our export rows run it: the Qt application made, the engine's log quiet and its
// sound output the null one.
void benchPrepareExport();

// The compile settings of that set-up: the preset, average bitrate.
CVxSettingsMap benchExportSettings();

struct SBenchCompile {
    CVxProjTimeline* timeline = nullptr;
    std::int64_t end = 0;
    std::string output;
    // 256: the context's custom compile height.
    std::int32_t resolutionGrade = 256;
    std::int32_t flags = 0;
    CVxSettingsMap settings = benchExportSettings();
};

// Compiles once per iteration and records the mean seconds under figure; counters: the cores kept
// busy, the first progress notice of the process's first compile ("start") and the longest time
// without a progress notice ("stall").
void timeOurExport(
    benchmark::State& state, CVxStreamingContext& context, const SBenchCompile& compile, const std::string& figure);

// Runs the peer's command once per iteration, which writes output, and records the mean seconds
// under figure.
void timePeerExport(benchmark::State& state, const std::string& peer, const std::vector<std::string>& command,
    const std::string& output, const std::string& figure);

// melt rendering the edit its arguments describe (producers and mixes, or an MLT XML file) under
// the profile to output with the same encoder set-up, on the cores this process may use.
std::vector<std::string> benchMeltCommand(
    const std::string& profile, const std::vector<std::string>& edit, const std::string& output);
