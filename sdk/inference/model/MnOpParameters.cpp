#include "MnOpParameters.h"

#include "VxcLog.h"

void logMissingParameters(const MnNet::Op* op, const char* table)
{
    VxcLogf("Op %s has no %s parameters!", modelOpName(op), table);
}

void logShortValues(const MnNet::Op* op, std::int64_t held, std::int64_t needed, const char* field)
{
    VxcLogf("Op %s has %lld %s values where %lld are needed!", modelOpName(op), static_cast<long long>(held), field,
        static_cast<long long>(needed));
}
