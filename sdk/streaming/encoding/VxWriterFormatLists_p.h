#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Choosing among the formats, channel counts and rates a file writer lists as supported.

inline bool VxFormatListed(const std::vector<std::int32_t>& listed, std::int32_t value)
{
    return std::find(listed.begin(), listed.end(), value) != listed.end();
}

// The value when listed, else the first listed; -1 for an empty list.
inline std::int32_t VxListedOrFirst(const std::vector<std::int32_t>& listed, std::int32_t value)
{
    if (VxFormatListed(listed, value))
        return value;
    return listed.empty() ? -1 : listed.front();
}
