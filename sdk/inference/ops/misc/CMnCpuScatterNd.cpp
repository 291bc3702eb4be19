#include "CMnCpuScatterNd.h"

#include "CMnTensor.h"
#include "VxcLog.h"

#include <cstring>

namespace {

constexpr CMnElementType kScatterInt32 { CMnElementType::SignedInt, 32, 1 };
constexpr CMnElementType kScatterFloat { CMnElementType::Float, 32, 1 };

// Tuples of `depth` indices, each naming a slice of `slice` elements.
struct SScatterGeometry {
    int depth = 0;
    std::int64_t tuples = 0;
    std::int64_t slice = 1;
};

SScatterGeometry scatterGeometry(const CMnTensor& indices, const CMnTensor& updates)
{
    SScatterGeometry geometry;
    const int dimensions = indices.dimensions();
    geometry.depth = dimensions > 0 ? indices.extent(dimensions - 1) : 0;
    geometry.tuples = geometry.depth > 0 ? indices.elementCount() / geometry.depth : 0;
    for (int i = dimensions - 1; i < updates.dimensions(); ++i)
        geometry.slice *= i >= 0 ? updates.extent(i) : 1;
    return geometry;
}

template <typename T> std::int64_t scatterAdd(const CMnTensor& indices, const CMnTensor& updates, CMnTensor& output)
{
    const SScatterGeometry g = scatterGeometry(indices, updates);
    const std::int64_t total = output.elementCount();
    std::int64_t strides[CMnTensor::kMaxDimensions] = {};
    std::int64_t remaining = total;
    for (int i = 0; i < g.depth; ++i) {
        remaining /= output.extent(i);
        strides[i] = remaining;
    }
    const std::int32_t* index = indices.host<std::int32_t>();
    const T* source = updates.host<T>();
    T* destination = output.host<T>();
    std::int64_t skipped = 0;
    for (std::int64_t n = 0; n < g.tuples; ++n) {
        std::int64_t offset = 0;
        bool inside = true;
        for (int i = 0; i < g.depth; ++i) {
            const std::int32_t value = index[n * g.depth + i];
            inside = inside && value >= 0 && value < output.extent(i);
            offset += value * strides[i];
        }
        if (!inside || offset + g.slice > total) {
            ++skipped;
            continue;
        }
        for (std::int64_t j = 0; j < g.slice; ++j)
            destination[offset + j] += source[n * g.slice + j];
    }
    return skipped;
}

} // namespace

CMnErrorCode CMnCpuScatterNd::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty() || inputs[0]->elementType() != kScatterInt32) {
        VxcLogf("ScatterNd needs int32 indices, updates and an output!");
        return CMnErrorCode::SizeError;
    }
    const CMnTensor& output = *outputs[0];
    const SScatterGeometry g = scatterGeometry(*inputs[0], *inputs[1]);
    if (g.depth < 1 || g.depth > output.dimensions() || inputs[1]->elementCount() < g.tuples * g.slice
        || output.elementType() != inputs[1]->elementType()) {
        VxcLogf("ScatterNd tuples of depth %d do not fit an output of rank %d, or the updates are short!", g.depth,
            output.dimensions());
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuScatterNd::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnTensor& output = *outputs[0];
    std::memset(output.host(), 0, static_cast<std::size_t>(output.size()));
    const CMnElementType type = inputs[1]->elementType();
    if (type != kScatterInt32 && type != kScatterFloat) {
        VxcLogLine* line = nullptr;
        VxcLogLineAppendInt(VxcLogLineAppend(VxcLogLineError(&line), "ScatterNd support data type: "), type.code);
        VxcLogLineAppend(&line, "\n");
        VxcReleaseLogLine(&line);
        return CMnErrorCode::NotSupported;
    }
    if (output.elementCount() == 0)
        return CMnErrorCode::NoError;
    const std::int64_t skipped = type == kScatterFloat ? scatterAdd<float>(*inputs[0], *inputs[1], output)
                                                       : scatterAdd<std::int32_t>(*inputs[0], *inputs[1], output);
    if (skipped > 0)
        VxcLogf("ScatterNd skipped %lld index tuples outside the output!", static_cast<long long>(skipped));
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuScatterNdCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op*, CMnBackend* backend) const
{
    return new CMnCpuScatterNd(backend);
}
