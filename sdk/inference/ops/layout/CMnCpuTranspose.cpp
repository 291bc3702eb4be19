#include "CMnCpuTranspose.h"

#include "CMnTensor.h"
#include "MnElementSize_p.h"
#include "MnPermutation_p.h"
#include "VxcLog.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr int kTransposeMaxRank = 5;

// True when the reorder leaves the memory order as it is: identity, or only extent-1 dimensions move.
bool keepsMemoryOrder(const std::vector<int>& perm, const CMnTensor& input)
{
    int last = -1;
    for (int p : perm) {
        if (input.extent(p) == 1)
            continue;
        if (p < last)
            return false;
        last = p;
    }
    return true;
}

template <typename T> void transposeElements(const CMnTensor& input, CMnTensor& output, const std::vector<int>& perm)
{
    int extent[kTransposeMaxRank] = { 1, 1, 1, 1, 1 };
    std::int64_t from[kTransposeMaxRank] = {};
    // Leading dimensions of extent 1 pad the rank to 5.
    const int pad = kTransposeMaxRank - static_cast<int>(perm.size());
    std::int64_t dense = 1;
    std::int64_t to[kTransposeMaxRank] = {};
    for (int k = static_cast<int>(perm.size()) - 1; k >= 0; --k) {
        extent[pad + k] = output.extent(k);
        from[pad + k] = input.stride(perm[static_cast<std::size_t>(k)]);
        to[pad + k] = dense;
        dense *= output.extent(k);
    }
    const T* src = input.host<T>();
    T* dst = output.host<T>();
    for (int i0 = 0; i0 < extent[0]; ++i0)
        for (int i1 = 0; i1 < extent[1]; ++i1)
            for (int i2 = 0; i2 < extent[2]; ++i2)
                for (int i3 = 0; i3 < extent[3]; ++i3) {
                    const T* s = src + i0 * from[0] + i1 * from[1] + i2 * from[2] + i3 * from[3];
                    T* d = dst + i0 * to[0] + i1 * to[1] + i2 * to[2] + i3 * to[3];
                    for (int i4 = 0; i4 < extent[4]; ++i4)
                        d[i4] = s[i4 * from[4]];
                }
}

} // namespace

CMnErrorCode CMnCpuTranspose::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    const int rank = input.dimensions();
    m_perm.clear();
    if (inputs.size() < 2 || inputs[1]->elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 }
        || inputs[1]->elementCount() < rank) {
        VxcLogf("Transpose needs %d int32 permutation values!", rank);
        return CMnErrorCode::SizeError;
    }
    m_perm.assign(inputs[1]->host<std::int32_t>(), inputs[1]->host<std::int32_t>() + rank);
    bool follows = isPermutation(m_perm) && output.dimensions() == rank
        && output.elementType().bytes() == input.elementType().bytes();
    for (int k = 0; follows && k < rank; ++k)
        follows = output.extent(k) == input.extent(m_perm[static_cast<std::size_t>(k)]);
    if (!follows) {
        VxcLogf("Transpose permutation or output does not fit a tensor of %d dimensions!", rank);
        return CMnErrorCode::SizeError;
    }
    if (input.format() == CMnDimensionFormat::NC4HW4 || output.format() == CMnDimensionFormat::NC4HW4) {
        VxcLogf("Transpose reorders dense tensors, not packed ones!");
        return CMnErrorCode::NotSupported;
    }
    m_copy = rank < 2 || keepsMemoryOrder(m_perm, input);
    if (m_copy)
        return CMnErrorCode::NoError;
    if (rank > kTransposeMaxRank) {
        VxcLogf("Transpose only support dimension <= 5!");
        return CMnErrorCode::NotSupported;
    }
    if (!withElementOfSize(input.elementType().bytes(), [](auto) {})) {
        VxcLogf("Transpose moves elements of 1, 2 or 4 bytes, not %d!", input.elementType().bytes());
        return CMnErrorCode::NotSupported;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuTranspose::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    if (m_copy) {
        std::memcpy(output.host(), input.host(), static_cast<std::size_t>(input.size()));
        return CMnErrorCode::NoError;
    }
    withElementOfSize(input.elementType().bytes(),
        [&](auto* element) { transposeElements<std::remove_pointer_t<decltype(element)>>(input, output, m_perm); });
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuTransposeeCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuTranspose(backend);
}
