#include "CMnCpuStridedSlice.h"

#include "CMnTensor.h"
#include "MnOpParameters_p.h"
#include "MnStridedSliceAxis_p.h"
#include "VxcLog.h"

namespace {

constexpr int kStridedSliceMaxRank = 4;
constexpr CMnElementType kStridedSliceIndex { CMnElementType::SignedInt, 32, 1 };

bool isStridedSliceWord(int dataType)
{
    switch (static_cast<MnNet::DataType>(dataType)) {
    case MnNet::DataType::DT_FLOAT:
    case MnNet::DataType::DT_DOUBLE:
    case MnNet::DataType::DT_INT32:
    case MnNet::DataType::DT_INT64:
        return true;
    default:
        return false;
    }
}

} // namespace

CMnCpuStridedSlice::CMnCpuStridedSlice(CMnBackend* backend, int dataType, int beginMask, int endMask, int shrinkMask)
    : CMnExecution(backend)
    , m_dataType(dataType)
    , m_beginMask(beginMask)
    , m_endMask(endMask)
    , m_shrinkMask(shrinkMask)
{
}

CMnErrorCode CMnCpuStridedSlice::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_begin.clear();
    m_steps.clear();
    m_copyShape.clear();
    const CMnTensor& data = *inputs[0];
    const int rank = data.dimensions();
    if (inputs.size() < 4 || rank < 1 || rank > kStridedSliceMaxRank || data.elementType().bytes() != 4
        || (data.format() == CMnDimensionFormat::NC4HW4 && rank > 1)) {
        VxcLogf("StridedSlice needs begin, end and steps for dense data of 1 to 4 dimensions of 4-byte elements!");
        return CMnErrorCode::SizeError;
    }
    const int sliced = inputs[1]->dimensions() >= 1 ? inputs[1]->extent(0) : 0;
    for (int i = 1; i <= 3; ++i) {
        if (inputs[static_cast<std::size_t>(i)]->elementType() != kStridedSliceIndex
            || inputs[static_cast<std::size_t>(i)]->elementCount() < sliced) {
            VxcLogf("StridedSlice input %d must hold %d int32 values!", i, sliced);
            return CMnErrorCode::SizeError;
        }
    }
    if (sliced > rank) {
        VxcLogf("StridedSlice of %d dimensions of data of %d!", sliced, rank);
        return CMnErrorCode::SizeError;
    }
    std::int64_t count = 1;
    for (int d = 0; d < rank; ++d) {
        SStridedSliceAxis axis { 0, data.extent(d), 1, data.extent(d) };
        if (d < sliced) {
            const std::int32_t step = inputs[3]->host<std::int32_t>()[d];
            const auto bit = 1u << d;
            const bool shrink = (static_cast<unsigned>(m_shrinkMask) & bit) != 0;
            if ((step == 0 && !shrink) || data.extent(d) < 1) {
                VxcLogf("StridedSlice step of dimension %d is 0, or its extent!", d);
                return CMnErrorCode::SizeError;
            }
            axis = stridedSliceAxis(data.extent(d), inputs[1]->host<std::int32_t>()[d],
                inputs[2]->host<std::int32_t>()[d], step, (static_cast<unsigned>(m_beginMask) & bit) != 0,
                (static_cast<unsigned>(m_endMask) & bit) != 0, shrink);
        }
        m_begin.push_back(axis.begin);
        m_steps.push_back(axis.step);
        m_copyShape.push_back(axis.count);
        count *= axis.count;
    }
    if (outputs[0]->elementType().bytes() != 4 || outputs[0]->elementCount() < count) {
        VxcLogf("StridedSlice output cannot hold %lld elements!", static_cast<long long>(count));
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuStridedSlice::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (!isStridedSliceWord(m_dataType))
        return CMnErrorCode::NotSupported;
    const CMnTensor& data = *inputs[0];
    // Padded in front to 4 dimensions of extent 1.
    std::int64_t begin[kStridedSliceMaxRank] = {};
    std::int64_t step[kStridedSliceMaxRank] = {};
    std::int32_t shape[kStridedSliceMaxRank] = { 1, 1, 1, 1 };
    const int pad = kStridedSliceMaxRank - static_cast<int>(m_copyShape.size());
    for (std::size_t d = 0; d < m_copyShape.size(); ++d) {
        const std::int64_t stride = data.stride(static_cast<int>(d));
        begin[pad + d] = m_begin[d] * stride;
        step[pad + d] = m_steps[d] * stride;
        shape[pad + d] = m_copyShape[d];
    }
    const std::uint32_t* src = data.host<std::uint32_t>() + begin[0] + begin[1] + begin[2] + begin[3];
    std::uint32_t* dst = outputs[0]->host<std::uint32_t>();
    for (std::int32_t i0 = 0; i0 < shape[0]; ++i0)
        for (std::int32_t i1 = 0; i1 < shape[1]; ++i1)
            for (std::int32_t i2 = 0; i2 < shape[2]; ++i2) {
                const std::uint32_t* row = src + i0 * step[0] + i1 * step[1] + i2 * step[2];
                for (std::int32_t i3 = 0; i3 < shape[3]; ++i3)
                    *dst++ = row[i3 * step[3]];
            }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuStridedSliceCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* table = opParameters<MnNet::StridedSliceParam>(op);
    if (!table)
        return nullptr;
    return new CMnCpuStridedSlice(backend, static_cast<int>(table->T()), table->beginMask(), table->endMask(),
        table->shrinkAxisMask());
}
