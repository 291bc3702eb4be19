#pragma once

#include "CMnCpuBackend.h"
#include "CMnErrorCode.h"
#include "CMnRefCountedObjBase.h"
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

    void clear() { m_workList.clear(); }
    // a is e x l in 4-lane blocks, b l x h in the kernel table's hP blocks, c e x h in 4-lane blocks;
    // bias holds 4 floats per block of c; post, with bias only, is {1, beta, lower, upper}. Both may be
    // null and must outlive the plan. Out of memory when the scratch memory cannot be acquired.
    CMnErrorCode encode(const SMnPackedMatrix& a, const SMnPackedMatrix& b, const SMnPackedMatrix& c, const float* bias,
        const float* post);
    void execute() const;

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
