#pragma once

#include <cstdint>
#include <vector>

// One of a mesh's three lists by its number (0, 1 or 2); an empty list for any other number.
inline const std::vector<std::uint16_t>& VxFaceMeshList(int which, const std::vector<std::uint16_t>& first,
    const std::vector<std::uint16_t>& second, const std::vector<std::uint16_t>& third)
{
    static const std::vector<std::uint16_t> none;
    return which == 0 ? first : which == 1 ? second : which == 2 ? third : none;
}
