#include "MnOpParameters_p.h"

#include "VxcLog.h"

#include <limits>

void logMissingParameters(const MnNet::Op* op, const char* table)
{
    VxcLogf("Op %s has no %s parameters!", modelOpName(op), table);
}

void logShortValues(const MnNet::Op* op, std::int64_t held, std::int64_t needed, const char* field)
{
    VxcLogf("Op %s has %lld %s values where %lld are needed!", modelOpName(op), static_cast<long long>(held), field,
        static_cast<long long>(needed));
}

std::int64_t valueCount(std::initializer_list<std::int64_t> factors)
{
    std::int64_t count = 1;
    for (std::int64_t factor : factors) {
        if (__builtin_mul_overflow(count, factor, &count))
            return std::numeric_limits<std::int64_t>::max();
    }
    return count;
}
