#include "CMnCpuBatchToSpaceND_p.h"

#include "CMnTensor.h"
#include "SMnCoreKernels.h"

#include <algorithm>

CMnCpuBatchToSpaceND::CMnCpuBatchToSpaceND(CMnBackend* backend, const SSpaceBatchShape& shape)
    : CMnExecution(backend)
    , m_shape(shape)
{
}

CMnErrorCode CMnCpuBatchToSpaceND::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    m_copy = nullptr;
    const CMnErrorCode code = checkSpaceBatch("BatchToSpaceND", m_shape, *outputs[0], *inputs[0]);
    if (code != CMnErrorCode::NoError)
        return code;
    const SPlaneGeometry in = planeGeometry(*inputs[0]);
    const SPlaneGeometry out = planeGeometry(*outputs[0]);
    const float* src = inputs[0]->host<float>();
    float* dst = outputs[0]->host<float>();
    const SMnCoreKernels* kernels = static_cast<CMnCpuBackend*>(backend())->floatKernels();
    m_copy = [in, out, src, dst, kernels, shape = m_shape] {
        const int blocks = (in.channels + 3) / 4;
        for (int i = 0; i < in.batch; ++i) {
            const int n = i % out.batch;
            const int r = i / out.batch / shape.blockWidth;
            const int c = i / out.batch % shape.blockWidth;
            const int y0 = std::max(0, spaceBatchCeil(shape.top - r, shape.blockHeight));
            const int y1 = std::min(in.height, spaceBatchCeil(out.height + shape.top - r, shape.blockHeight));
            const int x0 = std::max(0, spaceBatchCeil(shape.left - c, shape.blockWidth));
            const int x1 = std::min(in.width, spaceBatchCeil(out.width + shape.left - c, shape.blockWidth));
            if (x1 <= x0)
                continue;
            for (int z = 0; z < blocks; ++z) {
                const float* srcPlane = src + (static_cast<std::int64_t>(i) * blocks + z) * in.height * in.width * 4;
                float* dstPlane = dst + (static_cast<std::int64_t>(n) * blocks + z) * out.height * out.width * 4;
                for (int k = y0; k < y1; ++k) {
                    const int dy = k * shape.blockHeight + r - shape.top;
                    const int dx = x0 * shape.blockWidth + c - shape.left;
                    kernels->copyC4(srcPlane + (static_cast<std::int64_t>(k) * in.width + x0) * 4,
                        dstPlane + (static_cast<std::int64_t>(dy) * out.width + dx) * 4, 4,
                        static_cast<std::size_t>(shape.blockWidth) * 4, static_cast<std::size_t>(x1 - x0));
                }
            }
        }
    };
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuBatchToSpaceND::OnExecute(const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&)
{
    if (!m_copy)
        return CMnErrorCode::NoExecution;
    m_copy();
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuBatchToSpaceNDCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    SSpaceBatchShape shape;
    if (!readSpaceBatchShape(op, shape))
        return nullptr;
    return new CMnCpuBatchToSpaceND(backend, shape);
}
