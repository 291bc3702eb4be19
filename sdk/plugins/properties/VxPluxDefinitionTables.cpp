#include "VxPluxDefinitionTables.h"

#include "CVxNeverDestroyed.h"
#include "PluxPlugin.h"

#include <array>

namespace {

constexpr int kDefinitionTablesParameterTypes = 6;

struct SPluxDefinitionTableStorage {
    // By object type 0-9; 7 and 8 are never handed out (their tables go by parameter type).
    std::array<CPluxPropertyDefinitionTable, 10> objects;
    std::array<CPluxPropertyDefinitionTable, kDefinitionTablesParameterTypes> parameterDescriptors;
    std::array<CPluxPropertyDefinitionTable, kDefinitionTablesParameterTypes> parameterInstances;
};

// Never destroyed: a host kept in a static may go after this file's statics at exit.
SPluxDefinitionTableStorage& definitionTablesStorage()
{
    static CVxNeverDestroyed<SPluxDefinitionTableStorage> tables;
    return tables.get();
}

bool definitionTablesIsParameterType(std::int32_t type)
{
    return type >= 0 && type < kDefinitionTablesParameterTypes;
}

} // namespace

CPluxPropertyDefinitionTable* VxPluxObjectDefinitionTable(std::int32_t objectType)
{
    if (objectType < kPluxObjectHost || objectType > kPluxObjectVideoFrame
        || objectType == kPluxObjectParameterDescriptor || objectType == kPluxObjectParameterInstance)
        return nullptr;
    return &definitionTablesStorage().objects[std::size_t(objectType)];
}

CPluxPropertyDefinitionTable* VxPluxParameterDescriptorTable(std::int32_t parameterType)
{
    return definitionTablesIsParameterType(parameterType) ? &definitionTablesStorage().parameterDescriptors[std::size_t(parameterType)]
                                          : nullptr;
}

CPluxPropertyDefinitionTable* VxPluxParameterInstanceTable(std::int32_t parameterType)
{
    return definitionTablesIsParameterType(parameterType) ? &definitionTablesStorage().parameterInstances[std::size_t(parameterType)]
                                          : nullptr;
}

bool registerPropertyDefinition(CPluxPropertyDefinitionTable& table, std::int32_t id, std::int32_t type,
    bool readOnly, std::int32_t count, const std::vector<CVxVariant>& defaults)
{
    if (id < 0 || count == 0)
        return false;
    if (!defaults.empty() && (type < kPluxValuePointer || type > kPluxValueInt))
        return false;
    SPluxPropertyDefinition definition;
    definition.type = type;
    definition.count = count;
    definition.readOnly = readOnly;
    definition.hasDefault = !defaults.empty();
    if (count == 1 && definition.hasDefault) {
        definition.defaultSingle = type == kPluxValueString
            ? SPluxPropertySlot::fromVariant(type, CVxVariant(defaults.front().toString().toUtf8()))
            : SPluxPropertySlot::fromVariant(type, defaults.front());
    } else if (count != 1) {
        for (const CVxVariant& value : defaults)
            definition.defaultList.push_back(SPluxPropertySlot::fromVariant(type, value));
    }
    table.insert(id, std::move(definition));
    return true;
}

void VxPluxClearDefinitionTables()
{
    SPluxDefinitionTableStorage& tables = definitionTablesStorage();
    for (CPluxPropertyDefinitionTable& table : tables.objects)
        table.clear();
    for (CPluxPropertyDefinitionTable& table : tables.parameterDescriptors)
        table.clear();
    for (CPluxPropertyDefinitionTable& table : tables.parameterInstances)
        table.clear();
}
