#pragma once

#include "CMnSizeComputer.h"

#include <map>
#include <memory>

// The shape rules by op type, made on first use so that start-up registrations find it whatever
// their order; filled before the first session and only read afterwards.
class CMnSizeComputerSuite {
public:
    using Map = std::map<int, std::unique_ptr<CMnSizeComputer>>;

    // A type that has a rule keeps it.
    static void insert(std::unique_ptr<CMnSizeComputer> computer, int opType);
    static const Map& get();

private:
    static Map& rules();
};
