#pragma once

#include "CPluxObject.h"
#include "CPluxPropertySet.h"
#include "CVxByteArray.h"

// One parameter a plug-in declared while it was described: its name, type and the properties the
// plug-in fills (bounds, default, menu items). Made and filled on the describing thread; read by
// any thread once the plug-in is registered.
class CPluxParameterDescriptor : public CPluxObject {
public:
    CPluxParameterDescriptor(const CVxByteArray& name, std::int32_t type);

    const CPluxPropertyDefinitionTable* definitionTable() const override { return m_definitions; }
    CPluxPropertySet* properties() override { return &m_properties; }

    const CVxByteArray& name() const { return m_name; }
    std::int32_t type() const { return m_type; }

private:
    const CPluxPropertyDefinitionTable* const m_definitions;
    CPluxPropertySet m_properties;
    const CVxByteArray m_name;
    const std::int32_t m_type;
};
