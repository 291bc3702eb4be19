/*
 * Builds the parameter list of one effect and answers lookups in it. Each declaring method first
 * asks CanDeclareParam, then fills only the fields of its type and hands the definition to add(),
 * which stores it and indexes it by name. Both lookups return pointers into that storage, valid as
 * long as the effect definition lives.
 */
#include "CVxStoryboardEffectDef.h"

#include "CVxMessageLogger.h"
#include "VxStringHash.h"

#include <utility>

CVxStoryboardEffectDef::CVxStoryboardEffectDef(
    std::int32_t index, std::int32_t category, const CVxString& name, bool singleInstance)
    : m_index(index)
    , m_category(category)
    , m_name(name)
    , m_singleInstance(singleInstance)
{
}

bool CVxStoryboardEffectDef::CanDeclareParam(const CVxString& name) const
{
    if (name.isEmpty())
        return false;
    if (m_paramIndex.count(name)) {
        CVxMessageLogger().error() << "Effect " << name << " already existed!";
        return false;
    }
    return true;
}

void CVxStoryboardEffectDef::DeclareFloatParam(
    const CVxString& name, double defaultValue, double minValue, double maxValue)
{
    if (!CanDeclareParam(name))
        return;
    // Equal bounds pass, and so does a default on a bound: 1 in 1 to 10 is accepted. A rejected
    // range leaves no log entry, unlike a repeated name.
    if (minValue > maxValue || minValue > defaultValue || defaultValue > maxValue)
        return;
    SVxStoryboardParamDef def;
    def.name = name;
    def.type = VxStoryboardParamFloat;
    def.defaultValue = defaultValue;
    def.minValue = minValue;
    def.maxValue = maxValue;
    add(std::move(def));
}

void CVxStoryboardEffectDef::DeclareBooleanParam(const CVxString& name, bool defaultValue)
{
    if (!CanDeclareParam(name))
        return;
    SVxStoryboardParamDef def;
    def.name = name;
    def.type = VxStoryboardParamBoolean;
    def.defaultBool = defaultValue;
    add(std::move(def));
}

void CVxStoryboardEffectDef::DeclareColorParam(const CVxString& name, const SVxColor& defaultValue)
{
    if (!CanDeclareParam(name))
        return;
    SVxStoryboardParamDef def;
    def.name = name;
    def.type = VxStoryboardParamColor;
    def.defaultColor = defaultValue;
    add(std::move(def));
}

void CVxStoryboardEffectDef::DeclareStringParam(const CVxString& name, std::int32_t kind, const CVxString& defaultText)
{
    if (!CanDeclareParam(name))
        return;
    SVxStoryboardParamDef def;
    def.name = name;
    def.type = VxStoryboardParamString;
    def.stringKind = kind;
    def.defaultString = defaultText;
    add(std::move(def));
}

void CVxStoryboardEffectDef::DeclareObjectParam(
    const CVxString& name, CVxRefPtr<CVxFxArbitraryData> defaultObject, VxStoryboardObjectParser parser)
{
    // The parser is tested first, so a missing one returns before a repeated name could be logged.
    if (!parser || !CanDeclareParam(name))
        return;
    SVxStoryboardParamDef def;
    def.name = name;
    def.type = VxStoryboardParamArbitrary;
    def.defaultObject = std::move(defaultObject);
    def.parser = parser;
    add(std::move(def));
}

const SVxStoryboardParamDef* CVxStoryboardEffectDef::FindParamDef(const CVxString& name) const
{
    const auto found = m_paramIndex.find(name);
    return found == m_paramIndex.end() ? nullptr : found->second;
}

const SVxStoryboardParamDef* CVxStoryboardEffectDef::FindParamDef(const CVxStringRef& name) const
{
    // Up to this many, comparing the names in turn costs less than the copy a hash lookup needs.
    constexpr std::size_t kSearchedInTurn = 8;
    // Eight definitions are still scanned; nine are hashed.
    if (m_paramDefs.size() > kSearchedInTurn)
        return FindParamDef(name.toString());
    for (const SVxStoryboardParamDef& def : m_paramDefs) {
        // The length test rejects a name cheaply before the characters are compared.
        if (def.name.size() == name.size() && def.name == name)
            return &def;
    }
    return nullptr;
}

void CVxStoryboardEffectDef::add(SVxStoryboardParamDef def)
{
    // The definition must be stored before it is indexed: the map keeps the address of the element
    // in the deque, which push_back leaves in place, whereas the address of the argument would
    // dangle after the return.
    m_paramDefs.push_back(std::move(def));
    const SVxStoryboardParamDef& added = m_paramDefs.back();
    m_paramIndex.emplace(added.name, &added);
}
