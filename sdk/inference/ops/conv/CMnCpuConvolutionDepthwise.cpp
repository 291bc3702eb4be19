/*
 * Filters float planes four channels at a time and ends each group with the bias and activation
 * step. The creator checks the op and picks a separate 3 x 3 execution or the general one, which
 * passes its calls to a FloatExecution owning the packed weights and bias, and through it to a
 * BasicFloatExecution doing the arithmetic. Resize stores geometry, weight pointers and post step
 * in one task; execute only supplies the source and destination of a batch item. A resize must
 * therefore come before the first execute.
 */
#include "CMnCpuConvolutionDepthwise.h"

#include "CMnConvolutionDepthwise3x3.h"
#include "CMnThreadPool.h"
#include "MnConvolutionChecks_p.h"
#include "MnInputTypes_p.h"
#include "MnOpParameters_p.h"
#include "NetModel_generated.h"
#include "SMnCoreKernels.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstring>

namespace {

using Geometry = SDepthwiseGeometry;

// One output unit from the taps of the window that lie inside the input.
void depthwiseBorderUnit(float* dst, const float* src, const float* weight, const Geometry& g, int x, int y)
{
    // Input column of the window's first tap, negative in the padding: x = 0 with padX 1 gives -1,
    // so a kernel 3 wide with dilation 1 starts at tap 1.
    const int sx = x * g.strideX - g.padX;
    const int sy = y * g.strideY - g.padY;
    const STapRange rows = insideTaps(sy, g.dilateY, g.kernelY, g.inH);
    const STapRange columns = insideTaps(sx, g.dilateX, g.kernelX, g.inW);
    // Stays zero when no tap lies inside the input, so the unit then holds just what the post step
    // makes of the bias.
    float sum[4] = {};
    for (int ky = rows.first; ky < rows.end; ++ky) {
        for (int kx = columns.first; kx < columns.end; ++kx) {
            const float* s = src + (static_cast<std::ptrdiff_t>(sy + ky * g.dilateY) * g.inW + sx + kx * g.dilateX) * 4;
            const float* w = weight + (ky * g.kernelX + kx) * 4;
            for (int l = 0; l < 4; ++l)
                sum[l] += s[l] * w[l];
        }
    }
    std::memcpy(dst + (static_cast<std::ptrdiff_t>(y) * g.outW + x) * 4, sum, sizeof(sum));
}

// `count` neighbouring interior units of one row (count at most 4), their accumulators kept side
// by side so that the lanes of all of them are in flight at once.
template <int count>
void depthwiseInteriorUnits(float* dst, const float* window, const float* weight, const Geometry& g)
{
    // Steps are in floats, four lanes to a position: strideX 2 moves the next unit's window by 8,
    // and dilateY 2 on an input 10 wide moves the next kernel row by 80.
    const std::ptrdiff_t unitStep = static_cast<std::ptrdiff_t>(g.strideX) * 4;
    const std::ptrdiff_t tapStep = static_cast<std::ptrdiff_t>(g.dilateX) * 4;
    const std::ptrdiff_t rowStep = static_cast<std::ptrdiff_t>(g.dilateY) * g.inW * 4;
    float sum[count][4] = {};
    for (int ky = 0; ky < g.kernelY; ++ky) {
        const float* row = window + ky * rowStep;
        const float* w = weight + ky * g.kernelX * 4;
        for (int kx = 0; kx < g.kernelX; ++kx) {
            const float* s = row + kx * tapStep;
            for (int u = 0; u < count; ++u)
                for (int l = 0; l < 4; ++l)
                    sum[u][l] += s[u * unitStep + l] * w[kx * 4 + l];
        }
    }
    std::memcpy(dst, sum, sizeof(sum));
}

// The interior units of one row, every tap inside the input: four at a time, then one by one.
void depthwiseInteriorRow(float* dst, const float* src, const float* weight, const Geometry& g, int y)
{
    const int sy = y * g.strideY - g.padY;
    const auto window = [&](int x) {
        return src + (static_cast<std::ptrdiff_t>(sy) * g.inW + x * g.strideX - g.padX) * 4;
    };
    float* out = dst + static_cast<std::ptrdiff_t>(y) * g.outW * 4;
    int x = g.left;
    // With left 1 and right 10 the blocks start at x = 1 and x = 5, and x = 9 is left to the
    // single-unit loop.
    for (; x + 4 <= g.right; x += 4)
        depthwiseInteriorUnits<4>(out + x * 4, window(x), weight, g);
    for (; x < g.right; ++x)
        depthwiseInteriorUnits<1>(out + x * 4, window(x), weight, g);
}

} // namespace

CMnErrorCode CMnCpuConvolutionDepthwise::BasicFloatExecution::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    // Must run first: it computes the padX() and padY() that the geometry below is built from.
    CMnCpuConvolution::OnResize(inputs, outputs);
    // The group count comes from the output channels, so an input with fewer groups would be read
    // past its last plane.
    if (!channelsMatch(*common(), *inputs[0]))
        return CMnErrorCode::InvalidValue;
    m_geometry = depthwiseGeometry(*common(), padX(), padY(), *inputs[0], *outputs[0]);
    // A share beyond the group count would have no plane to filter: 3 groups on 8 threads give 3
    // shares. The lower bound of 1 keeps the step of the task's loop positive.
    m_shares = std::max(1, std::min(m_geometry.groups, cpuBackend()->threadCount()));
    const Geometry g = m_geometry;
    const float* weights = inputs[1]->host<float>();
    const float* bias = inputs[2]->host<float>();
    const PostFunction post = getPostFunction();
    const int shares = m_shares;
    // Captures copies, so a run doesn't depend on the members. The weight and bias addresses are
    // fixed here, and their tensors must keep that storage until the next resize.
    m_task = [g, weights, bias, post, shares](const float* source, float* destination, int share) {
        const std::ptrdiff_t sourcePlane = static_cast<std::ptrdiff_t>(g.inW) * g.inH * 4;
        const std::ptrdiff_t destinationPlane = static_cast<std::ptrdiff_t>(g.outW) * g.outH * 4;
        // Share 1 of 4 takes groups 1, 5 and 9 of 10. No group belongs to two shares, so the
        // shares write separate planes.
        for (int z = share; z < g.groups; z += shares) {
            float* dst = destination + z * destinationPlane;
            const float* src = source + z * sourcePlane;
            const float* weight = weights + z * g.kernelX * g.kernelY * 4;
            forEachBorderUnit(g, [&](int x, int y) { depthwiseBorderUnit(dst, src, weight, g, x, y); });
            // Without interior columns the border walk has already written the whole plane.
            if (g.left < g.right) {
                for (int y = g.top; y < g.bottom; ++y)
                    depthwiseInteriorRow(dst, src, weight, g, y);
            }
            // Works in place on the plane, so it has to follow both the border and the interior;
            // the plane count of 1 goes with the four bias values of group z.
            post(dst, bias + 4 * z, static_cast<std::size_t>(g.outW) * g.outH, 1);
        }
    };
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuConvolutionDepthwise::BasicFloatExecution::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    for (int n = 0; n < input.extent(0); ++n) {
        const float* source = input.host<float>() + static_cast<std::ptrdiff_t>(n) * input.stride(0);
        float* destination = output.host<float>() + static_cast<std::ptrdiff_t>(n) * output.stride(0);
        cpuBackend()->pool().runTask({ [&](int share) { m_task(source, destination, share); }, m_shares });
    }
    return CMnErrorCode::NoError;
}

// Channels are rounded up to whole groups of four: 6 channels with a 3 x 3 kernel give weights of
// 2 x 36 and 8 bias places.
CMnCpuConvolutionDepthwise::FloatExecution::FloatExecution(const MnNet::Convolution2DCommon* common,
    CMnBackend* backend, const float* weights, std::size_t /*weightCount*/, const float* bias, std::size_t /*biasCount*/)
    : CMnCpuConvolution(common, backend)
    , m_weights(backend, { (common->outputCount() + 3) / 4, common->kernelY() * common->kernelX() * 4 }, {})
    , m_bias(backend, { (common->outputCount() + 3) / 4 * 4 }, {})
    , m_basic(new BasicFloatExecution(common, backend))
{
    if (!m_weights.valid() || !m_bias.valid()) {
        setInvalid();
        return;
    }
    const int outputCount = common->outputCount();
    std::copy(bias, bias + outputCount, m_bias.host<float>());
    const SMnCoreKernels& kernels = *cpuBackend()->floatKernels();
    kernels.packC4(m_weights.host<float>(), weights, static_cast<std::size_t>(common->kernelX() * common->kernelY()),
        static_cast<std::size_t>(outputCount));
}

CMnErrorCode CMnCpuConvolutionDepthwise::FloatExecution::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    CMnCpuConvolution::OnResize(inputs, outputs);
    // The inner execution expects weights and bias as inputs 1 and 2, and its resize stores their
    // addresses in the task.
    m_inputs = { inputs[0], m_weights.get(), m_bias.get() };
    return m_basic->OnResize(m_inputs, outputs);
}

CMnErrorCode CMnCpuConvolutionDepthwise::FloatExecution::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    // Only input 0 is replaced between runs; the resize filled the list, so this element exists
    // only after it.
    m_inputs[0] = inputs[0];
    return m_basic->OnExecute(m_inputs, outputs);
}

// The inner execution was given the common table too, so both have to let go of it.
CMnErrorCode CMnCpuConvolutionDepthwise::FloatExecution::OnReleaseModel()
{
    m_basic->OnReleaseModel();
    return CMnCpuConvolution::OnReleaseModel();
}

CMnCpuConvolutionDepthwise::CMnCpuConvolutionDepthwise(CMnBackend* backend, const MnNet::Op* op)
    : CMnExecution(backend)
{
    const auto* convolution = op->main_as_Convolution2D();
    // Returns with m_execution still empty, which OnReleaseModel allows for; resize and execute
    // need a valid object.
    if (convolution->quanParameter()) {
        VxcLogf("Internal quantization is not supported!");
        setInvalid();
        return;
    }
    m_execution.reset(new FloatExecution(convolution->common(), backend, convolution->weight()->data(),
        convolution->weight()->size(), convolution->bias()->data(), convolution->bias()->size()));
    if (!m_execution->valid())
        setInvalid();
}

CMnErrorCode CMnCpuConvolutionDepthwise::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    return m_execution->OnResize(inputs, outputs);
}

CMnErrorCode CMnCpuConvolutionDepthwise::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    return m_execution->OnExecute(inputs, outputs);
}

CMnErrorCode CMnCpuConvolutionDepthwise::OnReleaseModel()
{
    return m_execution ? m_execution->OnReleaseModel() : CMnErrorCode::NoError;
}

CMnExecution* CMnCpuConvolutionDepthwiseCreator::OnCreate(const std::vector<CMnTensor*>& inputs,
    const std::vector<CMnTensor*>& /*outputs*/, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* convolution = opParameters<MnNet::Convolution2D>(op);
    if (!convolution || !hasConvolutionCommon(op, *convolution) || !hasInputOfType(op, inputs, kOperatorFloat))
        return nullptr;
    if (inputs.size() > 1) {
        VxcLogf("Depthwise convolution with multiplie inputs is not supported!");
        return nullptr;
    }
    const MnNet::Convolution2DCommon& common = *convolution->common();
    // A quantized op skips these array checks and goes on to the general execution, whose
    // constructor logs the refusal and marks itself invalid.
    if (!convolution->quanParameter()
        && !(hasValues(op, convolution->weight(), depthwiseWeightCount(common), "weight")
            && hasValues(op, convolution->bias(), common.outputCount(), "bias")
            && inputChannelsMatch(op, common, inputs)))
        return nullptr;
    if (!convolution->quanParameter() && common.kernelX() == 3 && common.kernelY() == 3 && common.strideX() == 1
        && common.strideY() == 1 && common.dilateX() == 1 && common.dilateY() == 1)
        return new CMnConvolutionDepthwise3x3(&common, backend, convolution->weight()->data(),
            convolution->weight()->size(), convolution->bias()->data(), convolution->bias()->size());
    return new CMnCpuConvolutionDepthwise(backend, op);
}
