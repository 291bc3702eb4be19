#include "CMnCpuTensorConverter.h"

#include "CMnKernels.h"
#include "CMnTensor.h"
#include "CMnThreadPool.h"
#include "MnChannelPacking_p.h"
#include "VxcLog.h"

#include <atomic>
#include <cstring>
#include <functional>

namespace {

using Format = CMnDimensionFormat;

// Taken from the source: batches of `channels` channels over `plane` pixels.
struct SGeometry {
    std::size_t batch = 1;
    std::size_t channels = 1;
    std::size_t plane = 1;
    std::size_t elementSize = 4;
};

SGeometry geometryOf(const CMnTensor& source)
{
    SGeometry geometry;
    const int n = source.dimensions();
    geometry.batch = static_cast<std::size_t>(source.extent(0));
    geometry.elementSize = static_cast<std::size_t>(source.elementType().bytes());
    const bool channelLast = isChannelLast(source.format());
    geometry.channels = static_cast<std::size_t>(source.extent(channelLast ? n - 1 : 1));
    for (int i = channelLast ? 1 : 2; i < (channelLast ? n - 1 : n); ++i)
        geometry.plane *= static_cast<std::size_t>(source.extent(i));
    return geometry;
}

// Elements of one batch in the format.
std::size_t batchElements(const SGeometry& geometry, Format format)
{
    const std::size_t channels = format == Format::NC4HW4 ? (geometry.channels + 3) / 4 * 4 : geometry.channels;
    return channels * geometry.plane;
}

template <typename T> CMnErrorCode convertBytes(T* dst, const T* src, Format from, Format to, const SGeometry& g)
{
    if (from == Format::NC4HW4 && to == Format::NCHW)
        unpackC4ToPlanar(dst, src, g.plane, g.channels);
    else if (from == Format::NC4HW4 && to == Format::NHWC)
        unpackC4ToInterleaved(dst, src, g.plane, g.channels);
    else if (from == Format::NCHW && to == Format::NC4HW4)
        packPlanarToGroups<4>(dst, src, g.plane, g.channels);
    else if (from == Format::NHWC && to == Format::NC4HW4)
        packInterleavedToC4(dst, src, g.plane, g.channels);
    else
        return CMnErrorCode::NotSupported;
    return CMnErrorCode::NoError;
}

CMnErrorCode convertFloats(
    float* dst, const float* src, Format from, Format to, const SGeometry& g, const SMnCoreKernels& kernels)
{
    if (from == Format::NC4HW4 && to == Format::NCHW)
        kernels.unpackC4(dst, src, g.plane, g.channels);
    else if (from == Format::NC4HW4 && to == Format::NHWC)
        CMnKernels::unpackC4ToNhwc(dst, src, g.plane, g.channels);
    else if (from == Format::NCHW && to == Format::NC4HW4)
        kernels.packC4(dst, src, g.plane, g.channels);
    else if (from == Format::NCHW && to == Format::NHWC)
        CMnKernels::nchwToNhwc(src, dst, 1, g.channels, g.plane);
    else if (from == Format::NHWC && to == Format::NC4HW4)
        CMnKernels::packNhwcToC4(dst, src, g.plane, g.channels);
    else if (from == Format::NHWC && to == Format::NCHW)
        CMnKernels::nhwcToNchw(src, dst, 1, g.channels, g.plane);
    else
        return CMnErrorCode::NotSupported;
    return CMnErrorCode::NoError;
}

// One batch. Between NCHW and NC4HW4 an element size the conversion cannot take is an invalid value;
// every other refusal is "not supported".
CMnErrorCode convertBatch(std::uint8_t* dst, const std::uint8_t* src, Format from, Format to, const SGeometry& g,
    const SMnCoreKernels& kernels)
{
    if (g.elementSize == 4)
        return convertFloats(reinterpret_cast<float*>(dst), reinterpret_cast<const float*>(src), from, to, g, kernels);
    if (g.elementSize == 1)
        return convertBytes(dst, src, from, to, g);
    const bool betweenPlanarAndPacked
        = (from == Format::NCHW && to == Format::NC4HW4) || (from == Format::NC4HW4 && to == Format::NCHW);
    return betweenPlanarAndPacked ? CMnErrorCode::InvalidValue : CMnErrorCode::NotSupported;
}

// The steps both forms share before converting: a plain copy, or the refusal of an unknown format.
// False when the caller has nothing left to do, with the result in code.
bool needsConversion(const CMnTensor& source, CMnTensor& destination, CMnErrorCode& code)
{
    code = CMnErrorCode::NoError;
    if (source.dimensions() < 2 || source.format() == destination.format()) {
        std::memcpy(destination.host(), source.host(), static_cast<std::size_t>(source.size()));
        return false;
    }
    if (source.format() == Format::Unknown || destination.format() == Format::Unknown) {
        VxcLogf("Unknown data format!");
        code = CMnErrorCode::InvalidValue;
        return false;
    }
    return true;
}

} // namespace

CMnErrorCode CMnCpuTensorConverter::Convert(
    const CMnTensor& source, CMnTensor& destination, const SMnCoreKernels& kernels)
{
    CMnErrorCode code;
    if (!needsConversion(source, destination, code))
        return code;
    const SGeometry g = geometryOf(source);
    const std::size_t sourceStep = batchElements(g, source.format()) * g.elementSize;
    const std::size_t destinationStep = batchElements(g, destination.format()) * g.elementSize;
    for (std::size_t b = 0; b < g.batch; ++b) {
        code = convertBatch(destination.host() + b * destinationStep, source.host() + b * sourceStep, source.format(),
            destination.format(), g, kernels);
        if (code != CMnErrorCode::NoError) {
            VxcLogf("Error in CPUTensorConvert");
            return code;
        }
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuTensorConverter::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& source = *inputs[0];
    CMnTensor& destination = *outputs[0];
    CMnErrorCode code;
    if (!needsConversion(source, destination, code))
        return code;
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnCoreKernels& kernels = *cpu.floatKernels();
    const int shares = cpu.threadCount();
    const SGeometry g = geometryOf(source);
    const std::size_t sourceStep = static_cast<std::size_t>(source.stride(0)) * g.elementSize;
    const std::size_t destinationStep = static_cast<std::size_t>(destination.stride(0)) * g.elementSize;
    // Every batch fails alike (the code follows the formats alone), so one code serves all shares;
    // the task is handed over by reference, as a copy of this closure would cost an allocation each
    // run.
    std::atomic<CMnErrorCode> failure { CMnErrorCode::NoError };
    const auto convertShare = [&](int share) {
        for (std::size_t b = static_cast<std::size_t>(share); b < g.batch; b += static_cast<std::size_t>(shares)) {
            const CMnErrorCode batchCode = convertBatch(destination.host() + b * destinationStep,
                source.host() + b * sourceStep, source.format(), destination.format(), g, kernels);
            if (batchCode != CMnErrorCode::NoError) {
                VxcLogf("Error for convert");
                failure.store(batchCode, std::memory_order_relaxed);
                return;
            }
        }
    };
    cpu.pool().runTask({ std::ref(convertShare), shares });
    return failure.load(std::memory_order_relaxed);
}

CMnExecution* CMnCpuTensorConverterFactory::OnCreate(const std::vector<CMnTensor*>& /*inputs*/,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* /*op*/, CMnBackend* backend) const
{
    return new CMnCpuTensorConverter(backend);
}
