/*
 * Builds the live counterpart of a declared parameter. Most properties become links to the
 * descriptor's set, while the label and the extra text are copied so that the instance can change
 * its own. The retained descriptor keeps the linked set alive as long as the instance.
 */
#include "CPluxParameterInstance.h"

#include "VxPluxDefinitionTables.h"

namespace {

// The descriptor's current text of the id, read through its links as the property suite would.
CVxVariant parameterInstanceCopiedText(CPluxPropertySet& descriptorSet, std::int32_t id)
{
    CVxVariant text;
    // A failed read, such as one of an id the descriptor's type does not support, yields empty
    // text, so construction goes on.
    if (descriptorSet.answeringSet(id)->getValue(id, 0, kPluxValueString, &text) != kPluxResultOk)
        return CVxVariant(CVxByteArray());
    return text;
}

} // namespace

CPluxParameterInstance::CPluxParameterInstance(
    CPluxParameterDescriptor* descriptor, CPluxParameterSetInstance* ownerSet)
    : CPluxObject(kPluxObjectParameterInstance)
    , m_definitions(VxPluxParameterInstanceTable(descriptor->type()))
    , m_descriptor(VxPluxRetain(descriptor))
    , m_ownerSet(ownerSet)
    , m_properties(this)
{
    CPluxPropertySet& declared = *descriptor->properties();
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
    m_properties.link(kPluxPropName, &declared);
    m_properties.defineValue(
        kPluxPropLabel, kPluxValueString, false, 1, { parameterInstanceCopiedText(declared, kPluxPropLabel) });
    m_properties.link(kPluxPropParamType, &declared);
    m_properties.link(kPluxPropParamExtraInt, &declared);
    m_properties.defineValue(kPluxPropParamExtraText, kPluxValueString, false, 1,
        { parameterInstanceCopiedText(declared, kPluxPropParamExtraText) });
    m_properties.link(kPluxPropParamDefault, &declared);
    const std::int32_t type = descriptor->type();
    // Bounds are linked for types other than string, which has a string kind in their place.
    if (type != kPluxParamString) {
        m_properties.link(kPluxPropParamMin, &declared);
        m_properties.link(kPluxPropParamMax, &declared);
    } else {
        m_properties.link(kPluxPropParamStringKind, &declared);
    }
    if (type == kPluxParamMenu)
        m_properties.link(kPluxPropParamMenuItems, &declared);
}
