#pragma once

#include "CVxVariant.h"
#include "SPluxPropertyDefinition.h"

#include <vector>

// The process-wide definition tables: one per object type 0-6 and 9, and one per parameter type
// for parameter descriptors and for parameter instances. The host fills them when it is made and
// empties them when it goes; no lock: they change only while no plug-in runs. The tables
// themselves stay in place, so an object may keep the table it found.

// Null for an object type without a table of its own (7, 8 and any unknown code).
CPluxPropertyDefinitionTable* VxPluxObjectDefinitionTable(std::int32_t objectType);
// Null for a parameter type outside 0-5.
CPluxPropertyDefinitionTable* VxPluxParameterDescriptorTable(std::int32_t parameterType);
CPluxPropertyDefinitionTable* VxPluxParameterInstanceTable(std::int32_t parameterType);

// Refuses a negative id, a count of 0 and, with defaults, a type outside 0-3. An id that is
// defined already keeps its first definition (true all the same).
bool registerPropertyDefinition(CPluxPropertyDefinitionTable& table, std::int32_t id, std::int32_t type,
    bool readOnly, std::int32_t count, const std::vector<CVxVariant>& defaults = {});

void VxPluxClearDefinitionTables();
