#include "CVxExpressionVariables.h"

#include <atomic>

std::uint64_t CVxExpressionVariables::nextToken()
{
    // 64 bits never wrap in practice, so a token is never seen twice.
    static std::atomic<std::uint64_t> last { 0 };
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}
