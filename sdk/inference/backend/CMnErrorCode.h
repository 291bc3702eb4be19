#pragma once

#include <cstdint>

// The result of every execution, pipeline unit, pipeline and session step. A session never returns
// the two retry codes: its pipeline consumes them by retrying the unit on the CPU backend.
enum class CMnErrorCode : std::int32_t {
    NoError = 0,
    // A backend refused a buffer.
    OutOfMemory = 1,
    // No backend could create an execution for the op.
    NotSupported = 2,
    // Shapes cannot be computed, an input is not ready, or a tensor would be too large.
    SizeError = 3,
    // A unit is run without an execution.
    NoExecution = 4,
    InvalidValue = 5,
    // An index outside its tensor, or an operation type outside an operator's table.
    InputDataError = 10,
    RetryOnCpu = 20,
    RetryOnCpuAgain = 21,
};
