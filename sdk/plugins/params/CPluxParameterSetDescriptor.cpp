/*
 * Collects the parameters a plug-in declares in two containers that share them: a map for look-up
 * by name and a vector for the order of definition. defineParameter fills both together, so their
 * sizes agree and the count also bounds parameterAt.
 */
#include "CPluxParameterSetDescriptor.h"

#include "VxPluxDefinitionTables.h"

CPluxParameterSetDescriptor::CPluxParameterSetDescriptor()
    : CPluxObject(kPluxObjectParameterSetDescriptor)
    , m_properties(this)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
}

const CPluxPropertyDefinitionTable* CPluxParameterSetDescriptor::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

CPluxParameterDescriptor* CPluxParameterSetDescriptor::defineParameter(const char* name, std::int32_t type)
{
    if (!name || !*name || type < kPluxParamInteger || type > kPluxParamString)
        return nullptr;
    const CVxByteArray bytes(name);
    // Refusing a duplicate before anything is made keeps the first parameter and stops the vector
    // from outgrowing the map.
    if (m_byName.count(bytes))
        return nullptr;
    CVxRefPtr<CPluxParameterDescriptor> parameter(new CPluxParameterDescriptor(bytes, type));
    m_byName.emplace(bytes, parameter);
    m_inOrder.push_back(parameter);
    // The caller gets a borrowed pointer; the two containers hold the counts.
    return parameter.get();
}

CPluxParameterDescriptor* CPluxParameterSetDescriptor::parameterByName(const CVxByteArray& name) const
{
    const auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second.get() : nullptr;
}

CPluxParameterDescriptor* CPluxParameterSetDescriptor::parameterAt(std::uint32_t index) const
{
    return index < m_inOrder.size() ? m_inOrder[index].get() : nullptr;
}
