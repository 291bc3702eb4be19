#pragma once

#include "CMnCpuBackend.h"
#include "CMnErrorCode.h"
#include "CMnRefCountedObjBase.h"
#include "CMnTensor.h"
#include "SMnPackedMatrix.h"

#include <array>
#include <functional>
#include <vector>

// C = A x B over packed matrices, with an optional bias and clamp, split by Strassen's scheme in
// Winograd's form while a cost rule says it pays. encode plans at resize: it takes the scratch memory
// from the backend's dynamic pool and records every step; execute replays them on the worker pool.
class CMnStrassenMatrixComputer : public CMnRefCountedObjBase {
public:
    enum class EWork { Combine, Direct, Post };
    struct SWorkItem {
        std::function<void(int)> function;
        int taskCount = 1;
        EWork kind = EWork::Direct;
    };

    // Without the multi-thread flag every step runs on the calling thread.
    CMnStrassenMatrixComputer(CMnCpuBackend* backend, bool multiThread, int depthLimit);

    // Forgets the plan; an encode without it appends a second plan to the first.
    void OnReset() { m_workList.clear(); }
    // inputs {A, B} or {A, B, bias}, outputs {C}, dense tensors: A {(l + 3) / 4, e, 4}, B
    // {(h + hP - 1) / hP, l, hP} as packMatMulB packs it, C {(h + 3) / 4, e, 4}, the bias 4 floats per
    // block of C. postParameters, with a bias only, are {1, beta, lower, upper}, or empty. The
    // tensors' memory must stay in place until the next encode.
    CMnErrorCode OnEncode(const std::vector<CMnTensor*>& inputs, const std::vector<CMnTensor*>& outputs,
        const std::vector<float>& postParameters);
    // The same over blocks addressed in place, which may have a pitch of their own; bias and post may
    // be null. Out of memory when the scratch memory cannot be acquired.
    CMnErrorCode encodeBlocks(const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c,
        const float* bias, const float* post);
    void OnExecute() const;

    // The plan, in the order it runs.
    const std::vector<SWorkItem>& workList() const { return m_workList; }

private:
    CMnErrorCode encodeLevel(const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c,
        const float* bias, int depth, const float* post);
    CMnErrorCode encodeDirect(const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c,
        const float* bias, const float* post);
    void record(EWork kind, std::function<void(int)> function);
    int taskCount() const;

    std::vector<SWorkItem> m_workList;
    const int m_depthLimit;
    const bool m_multiThread;
    CMnCpuBackend* const m_backend;
};
