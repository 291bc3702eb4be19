/*
 * Gives both gathers one capacity test, made in bytes and not by comparing shapes.
 */
#include "MnGatherChecks_p.h"

#include "VxcLog.h"

bool gatherTensorsFit(const CMnTensor& params, const CMnTensor& indices, const CMnTensor& output, std::int64_t slices,
    std::int64_t sliceElements)
{
    if (indices.elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 }) {
        VxcLogf("Gather indices must be int32, not %d bits of code %d!", indices.elementType().bits,
            indices.elementType().code);
        return false;
    }
    // Five slices of three floats need 60 bytes; a larger output also passes.
    const std::int64_t needed = slices * sliceElements * params.elementType().bytes();
    // Only the element width is compared, so a 32-bit integer output passes for float params.
    if (output.elementType().bytes() != params.elementType().bytes() || output.size() < needed) {
        VxcLogf("Gather output of %lld bytes cannot hold %lld!", static_cast<long long>(output.size()),
            static_cast<long long>(needed));
        return false;
    }
    return true;
}
