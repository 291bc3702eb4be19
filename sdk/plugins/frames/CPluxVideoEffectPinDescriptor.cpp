/*
 * Publishes a declared pin's name, label and direction as properties, defined in the constructor
 * from the values the accessors use.
 */
#include "CPluxVideoEffectPinDescriptor.h"

#include "VxPluxDefinitionTables.h"

CPluxVideoEffectPinDescriptor::CPluxVideoEffectPinDescriptor(const CVxByteArray& name, std::int32_t inputFlag)
    : CPluxObject(kPluxObjectPinDescriptor)
    , m_properties(this)
    , m_name(name)
    , m_inputFlag(inputFlag)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    m_properties.defineValue(kPluxPropName, kPluxValueString, true, 1, { CVxVariant(name) });
    m_properties.defineValue(kPluxPropLabel, kPluxValueString, false, 1, { CVxVariant(name) });
    // Only the low byte counts, as in isInput(): a flag of 0x100 reads 0, and 0x101 reads 1.
    m_properties.defineValue(kPluxPropPinIsInput, kPluxValueInt, true, 1, { CVxVariant(int(inputFlag & 0xFF)) });
}

const CPluxPropertyDefinitionTable* CPluxVideoEffectPinDescriptor::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}
