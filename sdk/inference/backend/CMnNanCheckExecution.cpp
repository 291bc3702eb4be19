/*
 * Guards a wrapped execution with a scan of its float tensors: bad inputs stop the run before it
 * starts, and outputs are scanned only after a run that succeeded. Resizing and releasing the
 * model pass straight through.
 */
#include "CMnNanCheckExecution_p.h"

#include "CMnTensor.h"

#include <algorithm>
#include <cmath>

namespace {

bool holdsNonFinite(const std::vector<CMnTensor*>& tensors)
{
    for (const CMnTensor* tensor : tensors) {
        const CMnElementType type = tensor->elementType();
        // Other element types, floats of another width and tensors without a host buffer are
        // passed over, so they count as finite.
        if (type.code != CMnElementType::Float || type.bits != 32 || !tensor->host())
            continue;
        const float* values = tensor->host<float>();
        // The size is in bytes: 400 bytes are 100 floats. A tensor of size 0 gives an empty range
        // and passes.
        const std::int64_t count = tensor->size() / 4;
        if (std::any_of(values, values + count, [](float x) { return !std::isfinite(x); }))
            return true;
    }
    return false;
}

} // namespace

CMnNanCheckExecution::CMnNanCheckExecution(CMnExecution* wrapped)
    : CMnExecution(wrapped->backend())
    , m_wrapped(wrapped)
{
    if (!wrapped->valid())
        setInvalid();
}

CMnErrorCode CMnNanCheckExecution::OnResize(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    return m_wrapped->OnResize(inputs, outputs);
}

CMnErrorCode CMnNanCheckExecution::OnReleaseModel()
{
    return m_wrapped->OnReleaseModel();
}

CMnErrorCode CMnNanCheckExecution::OnExecute(
    const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs)
{
    if (holdsNonFinite(inputs))
        return CMnErrorCode::InvalidValue;
    const CMnErrorCode code = m_wrapped->OnExecute(inputs, outputs);
    // The wrapped execution's own error goes out unchanged, and its outputs, perhaps half written,
    // are not examined.
    if (code != CMnErrorCode::NoError)
        return code;
    return holdsNonFinite(outputs) ? CMnErrorCode::InvalidValue : CMnErrorCode::NoError;
}
