// Reads arbitrary text as the AR scene's "Detection ROI" over a 1920 x 1080 output. Whatever it
// holds, every rectangle it keeps has finite edges inside the output and their number stays bounded.
#include "CVxARScene_p.h"
#include "CVxMessageLogger.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    VxSetLogLevel(0);
    if (size > 1 << 16)
        return 0;
    SVxARSceneFrameState state;
    state.imagePosition = { 1920, 1080, 0, 0 };
    CVxARScene::ParseRegions(CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size)), &state);
    if (state.regions.size() > 64)
        std::abort();
    for (const std::array<float, 4>& region : state.regions) {
        for (std::size_t k = 0; k < 4; ++k) {
            const float limit = k % 2 == 0 ? 1920.0f : 1080.0f;
            if (!std::isfinite(region[k]) || region[k] < 0 || region[k] > limit)
                std::abort();
        }
    }
    return 0;
}
