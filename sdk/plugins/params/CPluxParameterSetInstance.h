#pragma once

#include "CPluxParameterInstance.h"
#include "CPluxParameterSetDescriptor.h"

#include <unordered_map>

class CPluxVideoEffectInstance;

// The parameters of one live effect instance, one per declared parameter, by name. Built with the
// instance and unchanged afterwards, so any thread may look parameters up.
class CPluxParameterSetInstance : public CPluxObject {
public:
    // The effect instance is not counted: it owns the set.
    CPluxParameterSetInstance(CPluxParameterSetDescriptor* setDescriptor, CPluxVideoEffectInstance* effectInstance);

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    CPluxParameterInstance* parameterByName(const CVxByteArray& name) const;
    CPluxVideoEffectInstance* effectInstance() const { return m_effectInstance; }

private:
    const CVxRefPtr<CPluxParameterSetDescriptor> m_setDescriptor;
    CPluxVideoEffectInstance* const m_effectInstance;
    CPluxPropertySet m_properties;
    std::unordered_map<CVxByteArray, CVxRefPtr<CPluxParameterInstance>> m_byName;
};
