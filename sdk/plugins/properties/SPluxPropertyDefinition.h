#pragma once

#include "CPluxIdMap.h"
#include "SPluxPropertySlot.h"

#include <cstdint>
#include <vector>

// What an object type allows for one property id: value type, count (-1 for a list of any
// length), write protection and the default that reads of an unset property answer. A definition
// of count N > 1 with a default holds exactly N defaults; a list definition holds none.
struct SPluxPropertyDefinition {
    std::int32_t type = 0;
    std::int32_t count = 1;
    bool readOnly = false;
    bool hasDefault = false;
    SPluxPropertySlot defaultSingle;
    std::vector<SPluxPropertySlot> defaultList;
};

using CPluxPropertyDefinitionTable = CPluxIdMap<SPluxPropertyDefinition>;
