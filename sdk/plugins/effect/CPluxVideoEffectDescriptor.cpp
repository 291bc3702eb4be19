#include "CPluxVideoEffectDescriptor.h"

#include "VxPluxDefinitionTables.h"

CPluxVideoEffectDescriptor::CPluxVideoEffectDescriptor(const PluxPlugin* record, const CVxString& bundlePath)
    : CPluxObject(kPluxObjectEffectDescriptor)
    , m_record(record)
    , m_bundlePath(bundlePath)
    , m_properties(this)
    , m_parameterSet(new CPluxParameterSetDescriptor)
{
    m_properties.defineValue(kPluxPropObjectType, kPluxValueInt, true, 1, { CVxVariant(int(objectType())) });
}

const CPluxPropertyDefinitionTable* CPluxVideoEffectDescriptor::definitionTable() const
{
    return VxPluxObjectDefinitionTable(objectType());
}

CPluxVideoEffectPinDescriptor* CPluxVideoEffectDescriptor::definePin(const char* name, std::int32_t inputFlag)
{
    if (!name || !*name)
        return nullptr;
    const CVxByteArray bytes(name);
    if (m_pinsByName.count(bytes))
        return nullptr;
    CVxRefPtr<CPluxVideoEffectPinDescriptor> pin(new CPluxVideoEffectPinDescriptor(bytes, inputFlag));
    m_pinsByName.emplace(bytes, pin);
    m_pinList.push_back(pin);
    return pin.get();
}

CPluxVideoEffectPinDescriptor* CPluxVideoEffectDescriptor::pinByName(const CVxByteArray& name) const
{
    const auto found = m_pinsByName.find(name);
    return found != m_pinsByName.end() ? found->second.get() : nullptr;
}

std::int32_t CPluxVideoEffectDescriptor::issueAction(
    std::int32_t action, CPluxObject* object, CPluxPropertySet* in, CPluxPropertySet* out) const
{
    return m_record->entry(
        action, object ? object->handle() : nullptr, in ? in->handle() : nullptr, out ? out->handle() : nullptr);
}
