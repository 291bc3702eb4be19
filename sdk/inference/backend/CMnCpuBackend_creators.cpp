/*
 * Keeps the one map from op type to creator, built on first use so that registration also works
 * during static initialization.
 */
#include "CMnCpuBackend.h"

#include "VxcLog.h"

bool CMnCpuBackend::addCreator(int opType, std::unique_ptr<Creator> creator)
{
    if (!creatorMap().emplace(opType, std::move(creator)).second)
        VxcLogf("Error: %d type has been added!", opType);
    return true;
}

const CMnCpuBackend::CreatorMap& CMnCpuBackend::creators()
{
    return creatorMap();
}

CMnCpuBackend::CreatorMap& CMnCpuBackend::creatorMap()
{
    static CreatorMap map;
    return map;
}
