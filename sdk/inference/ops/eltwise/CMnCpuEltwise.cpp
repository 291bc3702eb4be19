/*
 * Combines two or more float tensors element by element, or copies input 0 when the op carries
 * identity coefficients. Resize checks the types and sizes of the tensors, so execute reads and
 * writes them without further tests. The kernel is looked up from the type at each run and applied
 * in chunks.
 */
#include "CMnCpuEltwise.h"

#include "CMnTensor.h"
#include "MnChunkedTask_p.h"
#include "MnOpParameters_p.h"
#include "SMnMatrixKernels.h"
#include "VxcLog.h"

#include <cstring>

namespace {

constexpr CMnElementType kEltwiseFloat { CMnElementType::Float, 32, 1 };

} // namespace

CMnCpuEltwise::CMnCpuEltwise(CMnBackend* backend, int type, std::vector<float> coefficients)
    : CMnExecution(backend)
    , m_type(type)
    , m_coefficients(std::move(coefficients))
{
}

CMnErrorCode CMnCpuEltwise::OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (inputs.size() < 2 || outputs.empty()) {
        VxcLogf("Eltwise needs two inputs and an output, has %d and %d!", static_cast<int>(inputs.size()),
            static_cast<int>(outputs.size()));
        return CMnErrorCode::SizeError;
    }
    // Input 0 sets the element count. Longer tensors are accepted, and their tail is neither read
    // nor written.
    const std::int64_t count = inputs[0]->elementCount();
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        if (inputs[i]->elementType() != kEltwiseFloat || inputs[i]->elementCount() < count) {
            VxcLogf("Eltwise input %d is not float or has fewer than %lld elements!", static_cast<int>(i),
                static_cast<long long>(count));
            return CMnErrorCode::SizeError;
        }
    }
    if (outputs[0]->elementType() != kEltwiseFloat || outputs[0]->elementCount() < count) {
        VxcLogf("Eltwise output has fewer than %lld elements!", static_cast<long long>(count));
        return CMnErrorCode::SizeError;
    }
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnCpuEltwise::OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    const int count = static_cast<int>(inputs[0]->elementCount());
    float* output = outputs[0]->host<float>();
    // Only the identity (1, 0) of the coefficient form is served: it keeps input 0.
    if (m_coefficients.size() >= 2) {
        // A NaN in either place is refused too, as it equals neither 1 nor 0. The type isn't
        // looked at on this path, and coefficients after the second are ignored.
        if (!(m_coefficients[0] == 1.0f) || m_coefficients[1] != 0.0f)
            return CMnErrorCode::NotSupported;
        std::memcpy(output, inputs[0]->host(), static_cast<std::size_t>(count) * sizeof(float));
        return CMnErrorCode::NoError;
    }
    auto& cpu = static_cast<CMnCpuBackend&>(*backend());
    const SMnMatrixKernels& kernels = *cpu.matrixKernels();
    SMnMatrixKernels::Combine combine = nullptr;
    switch (m_type) {
    case 0:
        combine = kernels.matrixProd;
        break;
    case 1:
        combine = kernels.matrixAdd;
        break;
    case 2:
        combine = kernels.matrixMax;
        break;
    case 3:
        combine = kernels.matrixSub;
        break;
    // An unknown type passes construction and resize and is refused here, before the output is
    // touched.
    default:
        VxcLogf("Don't support %d type for eltwise!", m_type);
        return CMnErrorCode::InputDataError;
    }
    // A chunk runs the whole chain of inputs over its own range of width elements from start, so
    // it needs no result of another chunk.
    runChunked(cpu, count, [&](int start, std::size_t width) {
        float* out = output + start;
        combine(out, inputs[0]->host<float>() + start, inputs[1]->host<float>() + start, width, 0, 0, 0, 1);
        // The output is both result and left operand, so the inputs fold in from left to right:
        // with matrixAdd, the values 1, 2 and 3 leave 3 after the first call and 6 after this
        // loop.
        for (std::size_t i = 2; i < inputs.size(); ++i)
            combine(out, out, inputs[i]->host<float>() + start, width, 0, 0, 0, 1);
    });
    return CMnErrorCode::NoError;
}

CMnExecution* CMnCpuEltwiseCreator::OnCreate(
    const std::vector<CMnTensor*>&, const std::vector<CMnTensor*>&, const MnNet::Op* op, CMnBackend* backend) const
{
    const auto* parameters = opParameters<MnNet::Eltwise>(op);
    if (!parameters)
        return nullptr;
    std::vector<float> coefficients;
    // Without a coefficient array the vector stays empty, which selects the kernel path in
    // OnExecute.
    if (parameters->coeff())
        coefficients.assign(parameters->coeff()->begin(), parameters->coeff()->end());
    return new CMnCpuEltwise(backend, static_cast<int>(parameters->type()), std::move(coefficients));
}
