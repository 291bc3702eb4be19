#pragma once

#include <vector>

// True when the values are 0 .. size - 1, each once.
inline bool isPermutation(const std::vector<int>& values)
{
    std::vector<bool> seen(values.size(), false);
    for (int value : values) {
        if (value < 0 || value >= static_cast<int>(values.size()) || seen[static_cast<std::size_t>(value)])
            return false;
        seen[static_cast<std::size_t>(value)] = true;
    }
    return true;
}
