#include "VxHevcNalUnits_p.h"

std::size_t VxFindStartCode(const std::uint8_t* data, std::size_t size, std::size_t from)
{
    for (std::size_t i = from; i + 3 <= size; ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i;
    }
    return size;
}

std::size_t VxNalUnitSize(const std::uint8_t* data, std::size_t size, std::size_t begin)
{
    std::size_t end = VxFindStartCode(data, size, begin);
    if (end < size && end > begin && data[end - 1] == 0)
        --end;
    return end - begin;
}

std::vector<std::uint8_t> VxExtractRbsp(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> rbsp;
    rbsp.reserve(size);
    int zeros = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (zeros >= 2 && data[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = data[i] == 0 ? zeros + 1 : 0;
        rbsp.push_back(data[i]);
    }
    return rbsp;
}
