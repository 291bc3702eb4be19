#include "CMnCpuPermute.h"

#include "CMnCpuWrapPermute.h"
#include "CMnTensor.h"
#include "MnElementSize_p.h"
#include "MnOpParameters_p.h"
#include "MnPermutation_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include <xmmintrin.h>

namespace {

constexpr int kPermuteMaxRank = 5;

// Element offsets into the packed input of output coordinate x of an output dimension that takes
// input dimension p.
std::int64_t permuteOffset(const CMnTensor& input, int p, std::int64_t x)
{
    const std::int64_t stride = input.stride(p);
    if (p == 0)
        return x * stride;
    if (p == 1)
        return x / 4 * 4 * stride + x % 4;
    return x * 4 * stride;
}

// Four output units whose positions read 4 consecutive input channels: each lane's 4 values are one
// input unit, so the units are a 4 x 4 transpose of the lanes' units.
void transposeUnits(unsigned int* dst, const unsigned int* const lane[4], std::int64_t position)
{
    __m128 r0 = _mm_loadu_ps(reinterpret_cast<const float*>(lane[0] + position));
    __m128 r1 = _mm_loadu_ps(reinterpret_cast<const float*>(lane[1] + position));
    __m128 r2 = _mm_loadu_ps(reinterpret_cast<const float*>(lane[2] + position));
    __m128 r3 = _mm_loadu_ps(reinterpret_cast<const float*>(lane[3] + position));
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
    float* out = reinterpret_cast<float*>(dst);
    _mm_storeu_ps(out, r0);
    _mm_storeu_ps(out + 4, r1);
    _mm_storeu_ps(out + 8, r2);
    _mm_storeu_ps(out + 12, r3);
}

} // namespace

// One block of 4 output channels over an output plane, every lane present, row by row.
template <typename T> T* CMnCpuPermute::permuteFullBlock(T* dst, const T* const lane[4]) const
{
    const std::size_t positions = m_plane.size();
    const std::size_t row = m_channelRow > 0 ? m_channelRow : positions;
    for (std::size_t start = 0; start < positions; start += row) {
        std::size_t j = start;
        if constexpr (sizeof(T) == 4) {
            for (; m_channelRow > 0 && j + 4 <= start + row; j += 4, dst += 16)
                transposeUnits(dst, lane, m_plane[j]);
        }
        for (; j < start + row; ++j, dst += 4) {
            const std::int64_t position = m_plane[j];
            dst[0] = lane[0][position];
            dst[1] = lane[1][position];
            dst[2] = lane[2][position];
            dst[3] = lane[3][position];
        }
    }
    return dst;
}

template <typename T> void CMnCpuPermute::permutePacked(const CMnTensor& input, CMnTensor& output) const
{
    const T* src = input.host<T>();
    T* dst = output.host<T>();
    const std::int64_t channels = static_cast<std::int64_t>(m_channel.size());
    for (const std::int64_t o0 : m_batch) {
        for (std::int64_t block = 0; block < channels; block += 4) {
            const std::int64_t lanes = std::min<std::int64_t>(4, channels - block);
            const T* lane[4] = { src, src, src, src };
            for (std::int64_t l = 0; l < lanes; ++l)
                lane[l] = src + o0 + m_channel[static_cast<std::size_t>(block + l)];
            if (lanes == 4) {
                dst = permuteFullBlock(dst, lane);
                continue;
            }
            for (const std::int64_t position : m_plane) {
                for (std::int64_t l = 0; l < 4; ++l)
                    dst[l] = l < lanes ? lane[l][position] : T {};
                dst += 4;
            }
        }
    }
}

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
    // Dimensions past the rank have extent 1.
    std::vector<std::int64_t> offsets[kPermuteMaxRank];
    for (int k = 0; k < kPermuteMaxRank; ++k) {
        if (k >= static_cast<int>(m_perm.size())) {
            offsets[k].assign(1, 0);
            continue;
        }
        for (std::int64_t x = 0; x < output.extent(k); ++x)
            offsets[k].push_back(permuteOffset(input, m_perm[static_cast<std::size_t>(k)], x));
    }
    m_batch = std::move(offsets[0]);
    m_channel = std::move(offsets[1]);
    m_plane.clear();
    for (const std::int64_t o2 : offsets[2])
        for (const std::int64_t o3 : offsets[3])
            for (const std::int64_t o4 : offsets[4])
                m_plane.push_back(o2 + o3 + o4);
    m_channelRow = m_perm.back() == 1 && m_perm.size() > 2
        ? static_cast<std::size_t>(output.extent(output.dimensions() - 1))
        : 0;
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
        [&](auto* element) { permutePacked<std::remove_pointer_t<decltype(element)>>(input, output); });
    return moved ? CMnErrorCode::NoError : CMnErrorCode::NotSupported;
}

CMnExecution* CMnCpuPermuteCreator::OnCreate(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>&,
    const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::Permute>(op);
    if (!table || inputs.empty() || !hasValues(op, table->dims(), inputs[0]->dimensions(), "dims"))
        return nullptr;
    // A table without dims reorders no dimensions, as its shape rule reads it.
    const auto* dims = table->dims();
    std::vector<int> perm = dims ? std::vector<int>(dims->begin(), dims->end()) : std::vector<int>();
    if (static_cast<int>(perm.size()) != inputs[0]->dimensions() || !isPermutation(perm)) {
        VxcLogf("Op %s: its dims do not reorder %d dimensions!", modelOpName(op), inputs[0]->dimensions());
        return nullptr;
    }
    const int rank = static_cast<int>(perm.size());
    if (inputs[0]->format() != CMnDimensionFormat::NC4HW4 || rank < 2 || rank > kPermuteMaxRank)
        return new CMnCpuWrapPermute(backend, perm);
    return new CMnCpuPermute(backend, std::move(perm));
}
