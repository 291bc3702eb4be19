/*
 * Picks the set of row functions that the kernels call. The first use selects the best form the
 * processor runs, and VxcUseKernelForm can replace it later for the whole process.
 */
#include "VxcRowKernels_p.h"

#include <atomic>
#include <initializer_list>

namespace {

const SVxcRowKernels* tableOf(EVxcKernelForm form)
{
    switch (form) {
    case EVxcKernelForm::Sse41:
        return &kVxcRowKernelsSse41;
    case EVxcKernelForm::Avx2:
        return &kVxcRowKernelsAvx2;
    case EVxcKernelForm::Scalar:
        break;
    }
    return &kVxcRowKernelsScalar;
}

std::atomic<const SVxcRowKernels*>& activeTable()
{
    // A function-local static is initialised once, on first use, even when several threads arrive
    // together.
    static std::atomic<const SVxcRowKernels*> table { tableOf(VxcBestKernelForm()) };
    return table;
}

} // namespace

bool VxcProcessorRuns(EVxcKernelForm form)
{
    __builtin_cpu_init();
    switch (form) {
    case EVxcKernelForm::Sse41:
        return __builtin_cpu_supports("sse4.1");
    case EVxcKernelForm::Avx2:
        return __builtin_cpu_supports("avx2");
    case EVxcKernelForm::Scalar:
        break;
    }
    return true;
}

EVxcKernelForm VxcBestKernelForm()
{
    // The order is the preference: AVX2 is tried before SSE4.1.
    for (EVxcKernelForm form : { EVxcKernelForm::Avx2, EVxcKernelForm::Sse41 }) {
        if (VxcProcessorRuns(form))
            return form;
    }
    return EVxcKernelForm::Scalar;
}

const SVxcRowKernels& VxcRowKernels()
{
    // Relaxed order is enough, because only the pointer changes and the tables it points to are
    // constant.
    return *activeTable().load(std::memory_order_relaxed);
}

bool VxcUseKernelForm(EVxcKernelForm form)
{
    // A refused form leaves the active table unchanged.
    if (!VxcProcessorRuns(form))
        return false;
    activeTable().store(tableOf(form), std::memory_order_relaxed);
    return true;
}

const SVxcRowKernels kVxcRowKernelsScalar = { &kVxcYuvToRgbRowsScalar, &kVxcRgbToYuvRowsScalar,
    &kVxcRearrangeRowsScalar, &kVxcScaleRowsScalar, &kVxcTurnRowsScalar };
