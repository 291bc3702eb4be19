#include "CMnPipeline.h"

#include "CMnBackendRegistry.h"
#include "CMnSchedule.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

CMnPipeline::CMnPipeline(const std::vector<CMnUnitInfo>& units, CMnBackend* backend, CMnBackend* cpuBackend)
    : m_backend(backend)
    , m_cpuBackend(cpuBackend)
{
    // The first lookup sets the built-in backends up.
    getBackendCreator(CMnForwardType::Cpu);
    for (const CMnUnitInfo& unit : units)
        m_units.push_back(std::make_unique<CMnPipelineUnit>(unit));
}

CMnPipeline::~CMnPipeline() = default;

CMnErrorCode CMnPipeline::resize()
{
    m_backend->OnResizeBegin();
    for (const auto& unit : m_units) {
        const CMnErrorCode code = unit->resize(m_backend, m_cpuBackend);
        if (code == CMnErrorCode::NoError)
            continue;
        if (unit->op()->name())
            VxcLogf("Resize error for %s! code=%d", unit->content().name.c_str(), static_cast<int>(code));
        return code;
    }
    m_backend->OnResizeEnd();
    return CMnErrorCode::NoError;
}

CMnErrorCode CMnPipeline::execute()
{
    m_backend->OnExecuteBegin();
    CMnErrorCode result = CMnErrorCode::NoError;
    for (const auto& unit : m_units) {
        if (!unit->hasExecution()) {
            result = CMnErrorCode::NoExecution;
            break;
        }
        if (unit->isConstant())
            continue;
        const CMnErrorCode code = unit->execute();
        if (code != CMnErrorCode::NoError) {
            VxcLogf("Execute Error for %s!, code=%d", unit->content().name.c_str(), static_cast<int>(code));
            m_backend->OnExecuteEnd();
            return code;
        }
    }
    m_backend->OnExecuteEnd();
    return result;
}
