#pragma once

#include "CPluxObject.h"
#include "CPluxPropertySet.h"
#include "CVxByteArray.h"

// A named input or output that a plug-in effect declared while it was described. Unchanged once
// the plug-in is registered.
class CPluxVideoEffectPinDescriptor : public CPluxObject {
public:
    CPluxVideoEffectPinDescriptor(const CVxByteArray& name, std::int32_t inputFlag);

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    const CVxByteArray& name() const { return m_name; }
    bool isInput() const { return (m_inputFlag & 0xFF) != 0; }

private:
    CPluxPropertySet m_properties;
    const CVxByteArray m_name;
    const std::int32_t m_inputFlag;
};
