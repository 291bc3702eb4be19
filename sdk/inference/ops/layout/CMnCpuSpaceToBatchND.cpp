#include "CMnCpuSpaceToBatchND_p.h"

#include "CMnTensor.h"
#include "SMnCoreKernels.h"

#include <algorithm>
#include <cstring>

CMnCpuSpaceToBatchND::CMnCpuSpaceToBatchND(CMnBackend* backend, const SSpaceBatchShape& shape)
    : CMnExecution(backend)
    , m_shape(shape)
{
}

CMnErrorCode CMnCpuSpaceToBatchND::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    return checkSpaceBatch("SpaceToBatchND", m_shape, *inputs[0], *outputs[0]);
}

CMnErrorCode CMnCpuSpaceToBatchND::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const CMnTensor& input = *inputs[0];
    CMnTensor& output = *outputs[0];
    const SMnCoreKernels& kernels = *static_cast<CMnCpuBackend*>(backend())->floatKernels();
    const SPlaneGeometry in = planeGeometry(input);
    const SPlaneGeometry out = planeGeometry(output);
    const int blocks = (in.channels + 3) / 4;
    const int bh = m_shape.blockHeight;
    const int bw = m_shape.blockWidth;
    std::memset(output.host(), 0, static_cast<std::size_t>(output.size()));
    for (int b = 0; b < out.batch; ++b) {
        const int n = b % in.batch;
        const int r = b / in.batch / bw;
        const int c = b / in.batch % bw;
        const int y0 = std::max(0, spaceBatchCeil(m_shape.top - r, bh));
        const int y1 = std::min(out.height, spaceBatchCeil(in.height + m_shape.top - r, bh));
        const int x0 = std::max(0, spaceBatchCeil(m_shape.left - c, bw));
        const int x1 = std::min(out.width, spaceBatchCeil(in.width + m_shape.left - c, bw));
        if (x1 <= x0)
            continue;
        for (int z = 0; z < blocks; ++z) {
            const float* srcPlane = input.host<float>() + (static_cast<std::int64_t>(n) * blocks + z) * in.height * in.width * 4;
            float* dstPlane = output.host<float>() + (static_cast<std::int64_t>(b) * blocks + z) * out.height * out.width * 4;
            for (int j = y0; j < y1; ++j) {
                const int sy = j * bh + r - m_shape.top;
                const int sx = x0 * bw + c - m_shape.left;
                kernels.copyC4(srcPlane + (static_cast<std::int64_t>(sy) * in.width + sx) * 4,
                    dstPlane + (static_cast<std::int64_t>(j) * out.width + x0) * 4, static_cast<std::size_t>(bw) * 4, 4,
                    static_cast<std::size_t>(x1 - x0));
            }
        }
    }
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuSpaceToBatchNDCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    SSpaceBatchShape shape;
    if (!readSpaceBatchShape(op, shape))
        return nullptr;
    return new CMnCpuSpaceToBatchND(backend, shape);
}
