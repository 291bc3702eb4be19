/*
 * Checks a model's convolution op and picks the algorithm that will run it.
 * createConvolutionExecution refuses unsupported or inconsistent ops with null, so that
 * createConvolutionUnit can choose by kernel, memory mode and estimated gain without checking
 * again. A process-wide override can take the place of that choice, but only after the checks have
 * passed.
 */
#include "MnConvolutionChooser.h"

#include "CMnConvolution1x1Strassen.h"
#include "CMnConvolutionTiledExecutor.h"
#include "CMnConvolutionWinograd.h"
#include "CMnCpuBackend.h"
#include "CMnTensor.h"
#include "MnConvolutionChecks_p.h"
#include "MnInputTypes_p.h"
#include "MnOpParameters_p.h"
#include "VxcLog.h"

#include <algorithm>
#include <atomic>

namespace {

// Atomic, so it can be set while another thread creates executions; null means the normal choice.
std::atomic<CMnConvolutionAlgorithmMaker> gConvolutionAlgorithm { nullptr };

} // namespace

CMnExecution* createConvolutionUnit(const CMnTensor& input, const CMnTensor& output, CMnBackend* backend,
    const MnNet::Convolution2DCommon* common, const float* weights, std::size_t weightCount, const float* bias,
    std::size_t biasCount)
{
    if (common->kernelX() == 1 && common->kernelY() == 1)
        return new CMnConvolution1x1Strassen(common, backend, weights, weightCount, bias, biasCount);
    // The cast is not checked at run time, so the backend must be a CPU backend.
    const auto* cpu = static_cast<const CMnCpuBackend*>(backend);
    if (isWinogradEligible(*common) && cpu->memoryMode() != CMnCpuBackend::kLowMemoryMode) {
        const int m = selectWinogradUnit(*common, input, output, backend, cpu->threadCount());
        // selectWinogradUnit returns 0 when no block size pays, and the tiled convolution then
        // takes over.
        if (m > 1)
            return new CMnConvolutionWinograd(common, input, output, backend, weights, weightCount, bias, biasCount, m);
    }
    return new CMnConvolutionTiledExecutor(common, backend, weights, weightCount, bias, biasCount);
}

CMnExecution* createConvolutionExecution(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
    const MnNet::Op* op, CMnBackend* backend)
{
    const auto* convolution = opParameters<MnNet::Convolution2D>(op);
    // The order matters: the later checks dereference the convolution, and common is used freely
    // below.
    if (!convolution || !hasConvolutionCommon(op, *convolution) || !hasInputOfType(op, inputs, kOperatorFloat))
        return nullptr;
    const MnNet::Convolution2DCommon* common = convolution->common();
    if (inputs.size() > 1) {
        VxcLogf("Convolution with multiplie inputs is not supported!");
        return nullptr;
    }
    if (convolution->quanParameter()) {
        VxcLogf("Internal quantization is not supported!");
        return nullptr;
    }
    if (!convolution->weight() || !convolution->bias()) {
        VxcLogf("%s has no weight or bias!", modelOpName(op));
        return nullptr;
    }
    if (common->group() != 1) {
        VxcLogf("Convolution with more than one group is not supported!");
        return nullptr;
    }
    // The executions divide by all six.
    if (std::min({ common->kernelX(), common->kernelY(), common->strideX(), common->strideY(), common->dilateX(),
            common->dilateY(), common->outputCount() })
        < 1) {
        VxcLogf("Convolution with invalid kernel, stride or dilation!");
        return nullptr;
    }
    // Counted in 64 bits and compared as such: 64 outputs, 32 inputs and a 3 x 3 kernel need 18432
    // weights.
    const std::int64_t weightCount
        = valueCount({ common->outputCount(), inputs[0]->extent(1), common->kernelX(), common->kernelY() });
    if (!hasValues(op, convolution->weight(), weightCount, "weight")
        || !hasValues(op, convolution->bias(), common->outputCount(), "bias"))
        return nullptr;
    // The executions take the input's channel count from the weight count.
    if (static_cast<std::int64_t>(convolution->weight()->size()) != weightCount
        || static_cast<int>(convolution->bias()->size()) != common->outputCount()) {
        VxcLogf("%s has wrong weight or bias size!", modelOpName(op));
        return nullptr;
    }
    const float* weights = convolution->weight()->data();
    const float* bias = convolution->bias()->data();
    // Loaded once into a local, so a concurrent reset cannot turn the tested pointer into null
    // before the call. A set maker replaces the 1x1 case too.
    if (const CMnConvolutionAlgorithmMaker maker = gConvolutionAlgorithm.load())
        return maker(common, backend, weights, convolution->weight()->size(), bias, convolution->bias()->size());
    return createConvolutionUnit(*inputs[0], *outputs[0], backend, common, weights, convolution->weight()->size(), bias,
        convolution->bias()->size());
}

// Affects executions created afterwards; existing ones keep their algorithm.
void setConvolutionAlgorithmForTesting(CMnConvolutionAlgorithmMaker maker)
{
    gConvolutionAlgorithm.store(maker);
}
