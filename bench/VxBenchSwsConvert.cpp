#include "VxBenchSwsConvert.h"

#include "VxcBenchImage.h"

extern "C" {
#include <libswscale/swscale.h>
}

#include <benchmark/benchmark.h>

void VxBenchSwsConvert(
    benchmark::State& state, int fromVx, AVPixelFormat fromAv, int toVx, AVPixelFormat toAv, int width, int height)
{
    const SBenchImage source(fromVx, width, height);
    SBenchImage target(toVx, width, height);
    SwsContext* context
        = sws_getContext(width, height, fromAv, width, height, toAv, SWS_POINT, nullptr, nullptr, nullptr);
    if (!context) {
        state.SkipWithError("no sws context");
        return;
    }
    for (auto _ : state) {
        sws_scale(
            context, source.planes.data, source.planes.lineSize, 0, height, target.planes.data, target.planes.lineSize);
        benchmark::ClobberMemory();
    }
    sws_freeContext(context);
    state.SetItemsProcessed(state.iterations() * std::int64_t(width) * height);
}
