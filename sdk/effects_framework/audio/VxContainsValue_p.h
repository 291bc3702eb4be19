#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

// Whether a list of sample formats or channel counts holds the value.
inline bool VxContainsValue(const std::vector<std::int32_t>& values, std::int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
