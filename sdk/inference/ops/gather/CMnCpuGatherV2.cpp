/*
 * Gathers slices along a chosen axis by treating the params as outer blocks, each holding one
 * slice of inner elements per axis position. OnResize settles the axis and stores it in m_axis,
 * and OnExecute reuses it, so a changed axis input takes effect only at the next resize.
 */
#include "CMnCpuGatherV2.h"

#include "CMnTensor.h"
#include "MnGatherChecks_p.h"
#include "VxcLog.h"

#include <cstring>

namespace {

// Elements before and after the axis.
struct SGatherV2Span {
    // Both start at 1, the product of no dimensions, so axis 0 gives one outer block and the last
    // axis gives slices of one element.
    std::int64_t outer = 1;
    std::int64_t inner = 1;
};

// The axis itself goes into neither product: params of 2x3x4 with axis 1 give outer 2 and inner 4.
SGatherV2Span gatherV2Span(const CMnTensor& params, int axis)
{
    SGatherV2Span span;
    for (int i = 0; i < params.dimensions(); ++i) {
        if (i < axis)
            span.outer *= params.extent(i);
        else if (i > axis)
            span.inner *= params.extent(i);
    }
    return span;
}

} // namespace

CMnErrorCode CMnCpuGatherV2::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty()) {
        VxcLogf("GatherV2 needs params, indices and an output!");
        return CMnErrorCode::SizeError;
    }
    const CMnTensor& params = *inputs[0];
    m_axis = 0;
    if (inputs.size() == 3) {
        const CMnTensor& axis = *inputs[2];
        if (axis.elementType() != CMnElementType { CMnElementType::SignedInt, 32, 1 } || axis.elementCount() < 1) {
            VxcLogf("GatherV2 axis input must hold an int32!");
            return CMnErrorCode::SizeError;
        }
        m_axis = axis.host<std::int32_t>()[0];
        // With rank 4, -1 becomes 3, while -5 becomes -1 and is refused below.
        if (m_axis < 0)
            m_axis += params.dimensions();
    }
    // Params of rank 0 fail here too, since even the default axis 0 is not below 0.
    if (m_axis < 0 || m_axis >= params.dimensions()) {
        VxcLogf("GatherV2 axis %d is outside the params' rank %d!", m_axis, params.dimensions());
        return CMnErrorCode::SizeError;
    }
    const SGatherV2Span span = gatherV2Span(params, m_axis);
    return gatherTensorsFit(params, *inputs[1], *outputs[0], span.outer * inputs[1]->elementCount(), span.inner)
        ? CMnErrorCode::NoError
        : CMnErrorCode::SizeError;
}

CMnErrorCode CMnCpuGatherV2::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& params = *inputs[0];
    const std::int32_t* indices = inputs[1]->host<std::int32_t>();
    const std::int64_t count = inputs[1]->elementCount();
    const SGatherV2Span span = gatherV2Span(params, m_axis);
    const int extent = params.extent(m_axis);
    const auto sliceBytes = static_cast<std::size_t>(span.inner * params.elementType().bytes());
    for (std::int64_t o = 0; o < span.outer; ++o) {
        for (std::int64_t j = 0; j < count; ++j) {
            // The indices are read again for each outer block, so a bad one already stops the
            // first block.
            const std::int32_t index = indices[j];
            if (index < 0 || index >= extent)
                return CMnErrorCode::InputDataError;
            // Offsets count slices. With 2x3x4 params, axis 1 and two indices, o = 1, j = 0 and
            // index 2 copy params slice 5 to output slice 2.
            std::memcpy(outputs[0]->host() + (o * count + j) * sliceBytes,
                params.host() + (o * extent + index) * sliceBytes, sliceBytes);
        }
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuGatherV2Creator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuGatherV2(backend);
}
