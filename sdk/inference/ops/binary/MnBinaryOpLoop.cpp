#include "MnBinaryOpLoop_p.h"

#include "VxcLog.h"

namespace {

// Every dimension of the operand, right-aligned with the output's, is 1 or the output's extent.
bool binaryLinesUp(const CMnTensor& operand, const CMnTensor& output)
{
    const int offset = output.dimensions() - operand.dimensions();
    if (offset < 0)
        return false;
    for (int i = 0; i < operand.dimensions(); ++i) {
        const int extent = operand.extent(i);
        if (extent != 1 && extent != output.extent(offset + i))
            return false;
    }
    return true;
}

} // namespace

bool binaryOperandsFit(const CMnTensor& a, const CMnTensor& b, const CMnTensor& output)
{
    const std::int64_t na = a.elementCount();
    const std::int64_t nb = b.elementCount();
    const std::int64_t no = output.elementCount();
    bool fits = false;
    if (na == 1)
        fits = no >= nb;
    else if (nb == 1)
        fits = no >= na;
    else if (binarySameShape(a, b))
        fits = no >= na && nb >= na;
    else
        fits = binaryLinesUp(a, output) && binaryLinesUp(b, output);
    if (!fits)
        VxcLogf("Binary operands of %lld and %lld elements do not fit an output of %lld!", static_cast<long long>(na),
            static_cast<long long>(nb), static_cast<long long>(no));
    return fits;
}
