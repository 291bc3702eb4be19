#include "QelOglRowLayout_p.h"

namespace {

constexpr std::int32_t kAlignments[] = { 4, 8, 2, 1 };

} // namespace

SQelOglRowLayout QelOglChooseRowLayout(
    std::uintptr_t address, std::int32_t stride, std::int32_t rowSize, std::int32_t pixelSize, bool hasRowLength)
{
    if (stride < 0)
        return {};
    for (const std::int32_t a : kAlignments) {
        const std::int32_t padded = (rowSize + a - 1) / a * a;
        if (stride == padded && address % std::uintptr_t(a) == 0)
            return { true, a, 0 };
    }
    if (!hasRowLength || pixelSize <= 0)
        return {};
    for (const std::int32_t a : kAlignments) {
        if (stride % a == 0 && stride % pixelSize == 0 && address % std::uintptr_t(a) == 0)
            return { true, a, stride / pixelSize };
    }
    return {};
}
