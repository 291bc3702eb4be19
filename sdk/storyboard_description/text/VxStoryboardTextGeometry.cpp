#include "VxStoryboardTextGeometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The minimal standard generator as the expressions' random functions step it.
void nextRandom(std::int32_t& state)
{
    constexpr std::uint64_t modulus = 2147483647;
    const std::uint64_t product = std::uint64_t(std::uint32_t(state)) * 16807u;
    std::uint64_t next = (product & 0x7fffffffu) + (product >> 31);
    if (next > modulus)
        next -= modulus;
    state = std::int32_t(next);
}

} // namespace

SVxRectF MapStoryboardTextRect(const CVxRectF& rect, const CVxRectF& reference, const SVxRectF& target)
{
    SVxRectF mapped;
    if (!(reference.width > 0) || !(reference.height > 0)) {
        mapped.left = target.left + rect.x - reference.x;
        mapped.right = rect.x + rect.width + target.left - reference.x;
        mapped.top = target.top - rect.y + reference.y;
        mapped.bottom = target.top - (rect.y + rect.height) + reference.y;
        return mapped;
    }
    const float width = target.right - target.left;
    const float height = target.top - target.bottom;
    mapped.left = (rect.x - reference.x) / reference.width * width + target.left;
    mapped.right = (rect.x + rect.width - reference.x) / reference.width * width + target.left;
    mapped.top = (1 - (rect.y - reference.y) / reference.height) * height + target.bottom;
    mapped.bottom = (1 - (rect.y + rect.height - reference.y) / reference.height) * height + target.bottom;
    return mapped;
}

void BuildStoryboardRandomOrder(int count, std::vector<std::int32_t>& order, std::int32_t& seed)
{
    const std::size_t size = count > 0 ? std::size_t(count) : 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> keyed(size); // (random value, index)
    for (std::size_t i = 0; i < size; ++i) {
        nextRandom(seed);
        keyed[i] = { seed, std::int32_t(i) };
    }
    // Equal values keep their index order, so the order never depends on the sort's whims.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    order.assign(size, 0);
    for (std::size_t rank = 0; rank < size; ++rank)
        order[std::size_t(keyed[rank].second)] = std::int32_t(rank);
}
