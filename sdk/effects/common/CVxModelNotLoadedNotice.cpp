#include "CVxModelNotLoadedNotice_p.h"

#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "IVxHumanDetectionRegistry.h"

bool VxDetectionModelLoaded(bool selector, std::uint64_t modelTypes)
{
    IVxHumanDetectionRegistry* registry = VxHumanDetectionRegistry();
    return registry && registry->isHumanDetectionModelLoaded(selector, modelTypes);
}

bool CVxModelNotLoadedNotice::modelLoaded(const CVxByteArray& effectName, bool selector, std::uint64_t modelTypes)
{
    if (VxDetectionModelLoaded(selector, modelTypes))
        return true;
    report(effectName);
    return false;
}

void CVxModelNotLoadedNotice::report(const CVxByteArray& effectName)
{
    if (!m_told.test_and_set(std::memory_order_acq_rel))
        CVxMessageLogger().warning(
            "Detection model not loaded: %s draws nothing that needs it", effectName.constData());
}
