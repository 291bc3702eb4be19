#pragma once

#include "CMnExecution.h"

// A binary operation on two signed 32-bit tensors by the element loop, on the calling thread.
// Arithmetic wraps around; a division by 0 gives 0 (quotient and remainder alike) and the quotient of
// -2147483648 by -1 gives -2147483648, where C++ would trap.
class CMnCpuBinaryInt : public CMnExecution {
public:
    CMnCpuBinaryInt(CMnBackend* backend, int code);

    // 3 (size error), after a log line, when the operands are not int32 or do not line up with the
    // output.
    CMnErrorCode OnResize(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;
    // A code without an integer operation leaves the output as it was and succeeds.
    CMnErrorCode OnExecute(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs) override;

private:
    const int m_code;
};
