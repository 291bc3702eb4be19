#pragma once

#include "CMnErrorCode.h"
#include "CMnPipelineUnit.h"
#include "CMnRefCountedObjBase.h"

#include <memory>
#include <vector>

class CMnBackend;
struct CMnUnitInfo;

// The scheduled operators of one session on one backend, in schedule order: a resize plans every
// unit once, a run only executes them. The backends belong to the session; the pipeline runs on the
// session's thread, and executions may spread their work over the backend's pool.
class CMnPipeline : public CMnRefCountedObjBase {
public:
    CMnPipeline(const std::vector<CMnUnitInfo>& units, CMnBackend* backend, CMnBackend* cpuBackend);

    // The first failing unit's code, after "Resize error for %s! code=%d" when its op has a name.
    CMnErrorCode resize();
    // 4 when a unit has no execution; a failing execution's code, after "Execute Error for %s!, code=%d".
    CMnErrorCode execute();

    const std::vector<std::unique_ptr<CMnPipelineUnit>>& units() const { return m_units; }

protected:
    ~CMnPipeline() override;

private:
    CMnBackend* const m_backend;
    CMnBackend* const m_cpuBackend;
    std::vector<std::unique_ptr<CMnPipelineUnit>> m_units;
};
