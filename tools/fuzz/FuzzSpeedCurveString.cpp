// Reads arbitrary UTF-8 as a clip's speed curve and runs the time maps over it: whatever the text
// holds, an accepted curve has a finite, positive area, and its maps and string form run cleanly.
#include "CVxMessageLogger.h"
#include "CVxString.h"
#include "SVxCurvesInfo.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return 0;
    VxSetLogLevel(1);
    const CVxString text = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    std::unique_ptr<SVxCurvesInfo> info = VxMakeCurvesInfo(VxSpeedCurveFromString(text));
    if (!info)
        return 0;
    const double area = info->totalArea();
    if (!std::isfinite(area) || area <= 0)
        std::abort();
    for (double share : { 0.0, 0.3, 0.5, 0.99, 1.0 }) {
        info->areaTo(info->xStart + share * info->extent());
        info->offsetForArea(share * area);
    }
    VxBuildTempoKeyframes(*info, 10000000);
    VxMakeCurvesInfo(VxSpeedCurveFromString(VxSpeedCurveToString(*info)));
    return 0;
}
