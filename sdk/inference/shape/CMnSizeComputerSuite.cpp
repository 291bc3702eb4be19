#include "CMnSizeComputerSuite.h"

void CMnSizeComputerSuite::insert(std::unique_ptr<CMnSizeComputer> computer, int opType)
{
    rules().emplace(opType, std::move(computer));
}

const CMnSizeComputerSuite::Map& CMnSizeComputerSuite::get()
{
    return rules();
}

CMnSizeComputerSuite::Map& CMnSizeComputerSuite::rules()
{
    static Map map;
    return map;
}
