#pragma once

#include "QelBenchContext.h"
#include "VxBenchFigures.h"
#include "VxOpenGL.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

class CQelTexture;

// The GL name of one of the benchmarks' back end textures.
GLuint benchTextureName(const CQelTexture* texture);
// The texture's RGBA8 texels, bottom row first, read through the back end's framebuffer; between
// BeginExternalGL and EndExternalGL.
std::vector<std::uint8_t> benchReadTexels(GLuint texture, int width, int height);
// The pixels whose channels differ by more than two levels; b may be a single pixel, which each
// pixel of a is held to. Every pixel of a when the sizes differ otherwise.
int benchDifferingPixels(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

// A plain GL row held to our frame: raw (which has draw() and target()) drawn once untimed, its
// frame compared with ours ("differing" pixels) and handed to inspect for counters of the row's
// own, then drawn on every iteration inside one bracket of plain GL calls; ms as "<row>/GL" and
// vx/gl against "<row>/Vx".
template <typename Raw, typename Inspect>
void benchTimeMatchedRawDraws(benchmark::State& state, Raw& raw, const CQelTexture* ours, int width, int height,
    const std::string& row, Inspect&& inspect)
{
    if (!QelBenchBeginExternalGL(state))
        return;
    raw.draw();
    const std::vector<std::uint8_t> drawn = benchReadTexels(raw.target(), width, height);
    state.counters["differing"] = benchDifferingPixels(benchReadTexels(benchTextureName(ours), width, height), drawn);
    inspect(drawn);
    const CBenchClock clock;
    for (auto _ : state)
        raw.draw();
    QelBenchContext()->EndExternalGL();
    benchFinishFrameRow(state, clock, row + "/GL");
    benchReportRatio(state, "vx/gl", row + "/GL", row + "/Vx");
}
