/*
 * Builds a parameter's declaration by choosing the definition table for its type and then storing
 * the four properties known from the start.
 */
#include "CPluxParameterDescriptor.h"

#include "VxPluxDefinitionTables.h"

CPluxParameterDescriptor::CPluxParameterDescriptor(const CVxByteArray& name, std::int32_t type)
    : CPluxObject(kPluxObjectParameterDescriptor)
    , m_definitions(VxPluxParameterDescriptorTable(type))
    , m_properties(this)
    , m_name(name)
    , m_type(type)
{
    // The table must be set by now, because defineValue refuses an id that the owner's table
    // lacks.
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    m_properties.defineValue(kPluxPropName, kPluxValueString, true, 1, { CVxVariant(name) });
    m_properties.defineValue(kPluxPropLabel, kPluxValueString, false, 1, { CVxVariant(name) });
    m_properties.defineValue(kPluxPropParamType, kPluxValueInt, true, 1, { CVxVariant(int(type)) });
}
