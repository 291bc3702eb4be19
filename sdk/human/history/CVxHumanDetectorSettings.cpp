/*
 * Looks up an option by key; a null value pointer just tests whether it is present.
 */
#include "CVxHumanDetectorSettings.h"

bool CVxHumanDetectorSettings::intValue(const char* key, int* value) const
{
    const auto found = m_values.find(key ? CVxString::fromUtf8(key) : CVxString());
    if (found == m_values.end())
        return false;
    if (value)
        *value = found->second;
    return true;
}
