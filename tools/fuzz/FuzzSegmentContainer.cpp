// Hands arbitrary bytes to VxcSegmentCreate as a segmentation model file reaches it: one network or
// a bundle of three is verified, descrambled, unzipped and loaded, or refused with a code. A model
// that loads runs once on a small frame and its mask is rotated. No crash, no read outside the
// buffer.
#include "SegmentContext.h"
#include "VxPixelFormat.h"
#include "VxcSegmentFacade.h"

#include <cstdint>
#include <vector>

namespace {

// Larger networks are valid too, only slow to run for every input the fuzzer tries.
constexpr int kFuzzMaxNetworkSide = 128;

bool smallNetworks(const SegmentContext& context)
{
    for (const auto& model : context.models())
        if (model->inputWidth() > kFuzzMaxNetworkSide || model->inputHeight() > kFuzzMaxNetworkSide)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SegmentContext* slot = nullptr;
    if (VxcSegmentCreate(&slot, data, size, 1) == 0 && smallNetworks(*slot)) {
        std::vector<std::uint8_t> pixels(64 * 48 * 4, 90);
        SVxImagePlanes frame;
        frame.data[0] = pixels.data();
        frame.lineSize[0] = 64 * 4;
        SVxcSegmentResult result;
        SVxcSegmentResult rotated;
        if (VxcSegmentRun(&slot, &frame, 64, 48, VxPixelFormatRGBA, 1, &result, true, false, true, false) == 0)
            VxcSegmentRotate(&slot, &result, &rotated, 3, true, false);
    }
    VxcSegmentDestroy(&slot);
    return 0;
}
