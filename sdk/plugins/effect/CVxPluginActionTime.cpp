/*
 * Turns the settings' integer times into the millisecond values an instance carries for one
 * action, and zeroes its duration when the scope ends.
 */
#include "CVxPluginActionTime_p.h"

#include "CPluxVideoEffectInstance.h"

#include <limits>

CVxPluginActionTime::CVxPluginActionTime(CPluxVideoEffectInstance* instance, IVxEffectSettings* settings)
    : m_instance(instance)
{
    constexpr std::int64_t unset = std::numeric_limits<std::int64_t>::min();
    std::int64_t current = unset;
    std::int64_t start = unset;
    std::int64_t end = unset;
    if (settings)
        settings->GetTimes(&current, &start, &end);
    // Unset times would overflow the differences; they count as the effect's start.
    if (start == unset)
        start = 0;
    // With start 2000000 and current 2500000 the instance reads 500 ms; an unset current leaves
    // the time at 0.
    if (current != unset)
        m_time = double(current - start) * 0.001;
    instance->setTime(m_time);
    if (end != unset)
        instance->setDuration(double(end - start) * 0.001);
}

CVxPluginActionTime::~CVxPluginActionTime()
{
    m_instance->setDuration(0);
}
