#pragma once

#include "CPluxParameterDescriptor.h"

#include <unordered_map>
#include <vector>

// The parameters of one plug-in effect, by name and in the order of their definition. Filled while
// the plug-in is described; read by any thread afterwards.
class CPluxParameterSetDescriptor : public CPluxObject {
public:
    CPluxParameterSetDescriptor();

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    // Null for a null or empty name, a name the set holds already and a type outside 0-5. The set
    // keeps the parameter.
    CPluxParameterDescriptor* defineParameter(const char* name, std::int32_t type);
    // Names compare byte for byte.
    CPluxParameterDescriptor* parameterByName(const CVxByteArray& name) const;
    // In definition order; null past the end.
    CPluxParameterDescriptor* parameterAt(std::uint32_t index) const;
    std::uint32_t parameterCount() const { return std::uint32_t(m_byName.size()); }

private:
    CPluxPropertySet m_properties;
    std::unordered_map<CVxByteArray, CVxRefPtr<CPluxParameterDescriptor>> m_byName;
    std::vector<CVxRefPtr<CPluxParameterDescriptor>> m_inOrder;
};
