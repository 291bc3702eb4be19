#include "CMnCpuPermute.h"

#include "CMnCpuWrapPermute.h"
#include "CMnTensor.h"
#include "MnOpParameters_p.h"
#include "MnElementSize_p.h"
#include "MnPermutation_p.h"
#include "VxcLog.h"

#include <cstring>
#include <type_traits>

namespace {

constexpr int kPermuteMaxRank = 5;

// Element offsets into the packed input for each coordinate of each output dimension; dimensions
// past the rank have extent 1.
struct SPermuteTables {
    std::vector<std::int64_t> offsets[kPermuteMaxRank];
};

SPermuteTables permuteTables(const CMnTensor& input, const CMnTensor& output, const std::vector<int>& perm)
{
    SPermuteTables tables;
    for (int k = 0; k < kPermuteMaxRank; ++k) {
        std::vector<std::int64_t>& offsets = tables.offsets[k];
        if (k >= static_cast<int>(perm.size())) {
            offsets.assign(1, 0);
            continue;
        }
        const int p = perm[static_cast<std::size_t>(k)];
        const std::int64_t stride = input.stride(p);
        for (std::int64_t x = 0; x < output.extent(k); ++x) {
            if (p == 0)
                offsets.push_back(x * stride);
            else if (p == 1)
                offsets.push_back(x / 4 * 4 * stride + x % 4);
            else
                offsets.push_back(x * 4 * stride);
        }
    }
    return tables;
}

template <typename T> void permutePacked(const CMnTensor& input, CMnTensor& output, const std::vector<int>& perm)
{
    const SPermuteTables tables = permuteTables(input, output, perm);
    const auto& t = tables.offsets;
    // The offsets of every position of an output plane, in its stored order.
    std::vector<std::int64_t> plane;
    for (const std::int64_t o2 : t[2])
        for (const std::int64_t o3 : t[3])
            for (const std::int64_t o4 : t[4])
                plane.push_back(o2 + o3 + o4);
    const std::int64_t channels = static_cast<std::int64_t>(t[1].size());
    const T* src = input.host<T>();
    T* dst = output.host<T>();
    for (const std::int64_t o0 : t[0]) {
        for (std::int64_t block = 0; block < channels; block += 4) {
            const std::int64_t lanes = std::min<std::int64_t>(4, channels - block);
            std::int64_t lane[4] = {};
            for (std::int64_t l = 0; l < lanes; ++l)
                lane[l] = o0 + t[1][static_cast<std::size_t>(block + l)];
            if (lanes == 4) {
                for (const std::int64_t position : plane) {
                    const T* s = src + position;
                    dst[0] = s[lane[0]];
                    dst[1] = s[lane[1]];
                    dst[2] = s[lane[2]];
                    dst[3] = s[lane[3]];
                    dst += 4;
                }
                continue;
            }
            for (const std::int64_t position : plane) {
                for (std::int64_t l = 0; l < 4; ++l)
                    dst[l] = l < lanes ? src[position + lane[l]] : T {};
                dst += 4;
            }
        }
    }
}

} // namespace

CMnCpuPermute::CMnCpuPermute(CMnBackend* backend, std::vector<int> perm)
    : CMnExecution(backend)
    , m_perm(std::move(perm))
{
}

CMnErrorCode CMnCpuPermute::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    const CMnTensor& output = *outputs[0];
    bool follows = output.format() == CMnDimensionFormat::NC4HW4 && output.dimensions() == input.dimensions()
        && output.elementType().bytes() == input.elementType().bytes();
    for (std::size_t k = 0; follows && k < m_perm.size(); ++k)
        follows = output.extent(static_cast<int>(k)) == input.extent(m_perm[k]);
    if (!follows) {
        VxcLogf("Permute output is not the packed reorder of its input!");
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuPermute::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    bool identity = true;
    for (std::size_t k = 0; k < m_perm.size(); ++k)
        identity = identity && m_perm[k] == static_cast<int>(k);
    if (identity) {
        std::memcpy(output.host(), input.host(), static_cast<std::size_t>(input.size()));
        return CMnErrorCode::NoError;
    }
    const bool moved = withElementOfSize(input.elementType().bytes(),
        [&](auto* element) { permutePacked<std::remove_pointer_t<decltype(element)>>(input, output, m_perm); });
    return moved ? CMnErrorCode::NoError : CMnErrorCode::NotSupported;
}

CMnExecution* CMnCpuPermuteCreator::OnCreate(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::Permute>(op);
    if (!table || inputs.empty() || !hasValues(op, table->dims(), inputs[0]->dimensions(), "dims"))
        return nullptr;
    std::vector<int> perm(table->dims()->begin(), table->dims()->end());
    if (static_cast<int>(perm.size()) != inputs[0]->dimensions() || !isPermutation(perm)) {
        VxcLogf("Op %s: its dims do not reorder %d dimensions!", modelOpName(op), inputs[0]->dimensions());
        return nullptr;
    }
    const int rank = static_cast<int>(perm.size());
    if (inputs[0]->format() != CMnDimensionFormat::NC4HW4 || rank < 2 || rank > kPermuteMaxRank)
        return new CMnCpuWrapPermute(backend, perm);
    return new CMnCpuPermute(backend, std::move(perm));
}
