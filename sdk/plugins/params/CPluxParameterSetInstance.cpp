/*
 * Makes one live parameter for each parameter of the set descriptor and keeps them by name. The
 * map is filled only in the constructor, so later look-ups need no lock.
 */
#include "CPluxParameterSetInstance.h"

#include "VxPluxDefinitionTables.h"

CPluxParameterSetInstance::CPluxParameterSetInstance(
    CPluxParameterSetDescriptor* setDescriptor, CPluxVideoEffectInstance* effectInstance)
    : CPluxObject(kPluxObjectParameterSetInstance)
    , m_setDescriptor(VxPluxRetain(setDescriptor))
    , m_effectInstance(effectInstance)
    , m_properties(this)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    // The index stays below the count, so parameterAt is not null here, and the descriptor's
    // unique names mean that emplace drops nothing.
    for (std::uint32_t index = 0; index < setDescriptor->parameterCount(); ++index) {
        CPluxParameterDescriptor* parameter = setDescriptor->parameterAt(index);
        m_byName.emplace(parameter->name(), CVxRefPtr<CPluxParameterInstance>(new CPluxParameterInstance(parameter, this)));
    }
}

const CPluxPropertyDefinitionTable* CPluxParameterSetInstance::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

CPluxParameterInstance* CPluxParameterSetInstance::parameterByName(const CVxByteArray& name) const
{
    const auto found = m_byName.find(name);
    return found != m_byName.end() ? found->second.get() : nullptr;
}
