#pragma once

#include "CPluxParameterSetDescriptor.h"
#include "CPluxVideoEffectPinDescriptor.h"
#include "CVxString.h"

#include <unordered_map>
#include <vector>

// What a plug-in declared about its effect during Describe: properties, pins and parameters. Made
// and filled on the thread that loads plug-ins; read by any thread once the plug-in is registered.
// Every action on the effect goes through the record's entry function.
class CPluxVideoEffectDescriptor : public CPluxObject {
public:
    // The record belongs to the library at bundlePath, which outlives the descriptor's use.
    CPluxVideoEffectDescriptor(const PluxPlugin* record, const CVxString& bundlePath);

    const CPluxPropertyDefinitionTable* definitionTable() const override;
    CPluxPropertySet* properties() override { return &m_properties; }

    const PluxPlugin* record() const { return m_record; }
    const CVxString& bundlePath() const { return m_bundlePath; }
    // -1 until the host has checked the description, then 0 filter or 1 transition.
    std::int32_t kind() const { return m_kind; }
    void setKind(std::int32_t kind) { m_kind = kind; }

    // Null for a null, empty or repeated name.
    CPluxVideoEffectPinDescriptor* definePin(const char* name, std::int32_t inputFlag);
    CPluxVideoEffectPinDescriptor* pinByName(const CVxByteArray& name) const;
    // In definition order.
    const std::vector<CVxRefPtr<CPluxVideoEffectPinDescriptor>>& pins() const { return m_pinList; }
    CPluxParameterSetDescriptor* parameterSet() const { return m_parameterSet.get(); }

    // The plug-in's answer to the action.
    std::int32_t issueAction(
        std::int32_t action, CPluxObject* object, CPluxPropertySet* in = nullptr, CPluxPropertySet* out = nullptr) const;

private:
    const PluxPlugin* const m_record;
    const CVxString m_bundlePath;
    CPluxPropertySet m_properties;
    std::int32_t m_kind = -1;
    std::unordered_map<CVxByteArray, CVxRefPtr<CPluxVideoEffectPinDescriptor>> m_pinsByName;
    std::vector<CVxRefPtr<CPluxVideoEffectPinDescriptor>> m_pinList;
    const CVxRefPtr<CPluxParameterSetDescriptor> m_parameterSet;
};
