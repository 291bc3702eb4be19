#pragma once

#include "CPluxParameterDescriptor.h"

class CPluxParameterSetInstance;

// One parameter of a live effect instance: the descriptor's declaration shown through read-only
// links, with copies of the label and the extra text that the instance owns. Built with its effect
// instance; its values are not kept here but asked of the instance's callback.
class CPluxParameterInstance : public CPluxObject {
public:
    // The owning set is not counted: it owns the parameter.
    CPluxParameterInstance(CPluxParameterDescriptor* descriptor, CPluxParameterSetInstance* ownerSet);

    const CPluxPropertyDefinitionTable* definitionTable() const override { return m_definitions; }
    CPluxPropertySet* properties() override { return &m_properties; }

    CPluxParameterDescriptor* descriptor() const { return m_descriptor.get(); }
    CPluxParameterSetInstance* ownerSet() const { return m_ownerSet; }

private:
    const CPluxPropertyDefinitionTable* const m_definitions;
    const CVxRefPtr<CPluxParameterDescriptor> m_descriptor;
    CPluxParameterSetInstance* const m_ownerSet;
    CPluxPropertySet m_properties;
};
