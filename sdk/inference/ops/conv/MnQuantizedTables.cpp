/*
 * Checks an op's symmetric quantization arrays and copies its bias and scale into static storage.
 * The check must pass before the copy, which reads outputCount values from both arrays untested.
 */
#include "MnQuantizedTables.h"

#include "MnOpParameters.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

constexpr CMnElementType kQuantizedBiasElement { CMnElementType::SignedInt, 32, 1 };
constexpr CMnElementType kQuantizedScaleElement { CMnElementType::Float, 32, 1 };

} // namespace

SQuantizedChannelTables::SQuantizedChannelTables(
    CMnBackend* backend, const MnNet::QuantizedFloatParam& quantized, int outputCount)
    : bias(backend, { (outputCount + 3) / 4 * 4 }, kQuantizedBiasElement)
    , scale(backend, { (outputCount + 3) / 4 * 4 }, kQuantizedScaleElement)
{
    // Storage that could not be had is left unwritten; the owner finds out through valid().
    if (!valid())
        return;
    std::copy(quantized.bias()->begin(), quantized.bias()->begin() + outputCount, bias.host<std::int32_t>());
    std::copy(quantized.scale()->begin(), quantized.scale()->begin() + outputCount, scale.host<float>());
}

bool hasQuantizedTables(const MnNet::Op* op, const MnNet::Convolution2D& convolution, std::int64_t weightCount)
{
    const MnNet::QuantizedFloatParam* quantized = convolution.symmetricQuan();
    if (!quantized) {
        VxcLogf("Op %s has no symmetric quantization!", modelOpName(op));
        return false;
    }
    // Dereferences the common table, so hasConvolutionCommon must have passed already.
    const int outputCount = convolution.common()->outputCount();
    return hasValues(op, quantized->weight(), weightCount, "weight")
        && hasValues(op, quantized->bias(), outputCount, "bias") && hasValues(op, quantized->scale(), outputCount, "scale");
}
