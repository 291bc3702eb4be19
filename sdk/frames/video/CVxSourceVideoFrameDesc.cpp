/*
 * Packs three booleans into the low flag bits; true, false, true gives 1 | 0 | 4 = 5.
 */
#include "CVxSourceVideoFrameDesc.h"

CVxSourceVideoFrameDesc::CVxSourceVideoFrameDesc(
    bool flag0, bool flag1, bool flag2, std::int32_t sourceIndex, std::int32_t value2, std::int64_t value3)
    : flags(std::uint32_t(flag0) | std::uint32_t(flag1) << 1 | std::uint32_t(flag2) << 2)
    , sourceIndex(sourceIndex)
    , value2(value2)
    , value3(value3)
{
}
