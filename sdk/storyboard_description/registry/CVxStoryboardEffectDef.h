#pragma once

#include "CVxStringRef.h"
#include "SVxStoryboardParamDef.h"
#include "VxStringHash.h"

#include <cstdint>
#include <deque>
#include <unordered_map>

// Where an effect of a description may be attached.
enum EVxStoryboardEffectCategory : std::int32_t {
    VxStoryboardTrackEffect = 0,
    VxStoryboardTextAnimatorPart = 1,
    VxStoryboardSceneObject3D = 2,
    VxStoryboardGeometry3D = 3,
    VxStoryboardFilter = 4,
};

// The schema of one effect name of the description language: its parameters by name, in the order
// they were declared. Built once by its registry and only read afterwards, so that the parameter
// sets made against it may keep pointers to its parameter definitions.
class CVxStoryboardEffectDef {
public:
    // The number of the built-in table's entry; plug-in filters have this one.
    static constexpr std::int32_t kPluginIndex = 10000;

    CVxStoryboardEffectDef(std::int32_t index, std::int32_t category, const CVxString& name, bool singleInstance);

    std::int32_t index() const { return m_index; }
    std::int32_t category() const { return m_category; }
    const CVxString& name() const { return m_name; }
    // A track accepts at most one effect of this definition.
    bool singleInstance() const { return m_singleInstance; }

    // Each declaration is dropped when the name is empty or taken (the first one stays, with an
    // error for the repeat); a float also when its default lies outside its range.
    void DeclareFloatParam(const CVxString& name, double defaultValue, double minValue, double maxValue);
    void DeclareBooleanParam(const CVxString& name, bool defaultValue);
    void DeclareColorParam(const CVxString& name, const SVxColor& defaultValue);
    void DeclareStringParam(const CVxString& name, std::int32_t kind, const CVxString& defaultText);
    // Nothing at all without a parser.
    void DeclareObjectParam(
        const CVxString& name, CVxRefPtr<CVxFxArbitraryData> defaultObject, VxStoryboardObjectParser parser);

    const SVxStoryboardParamDef* FindParamDef(const CVxString& name) const;
    // The same for a name in a reader's text, which a definition of a few parameters finds without
    // making a string of it.
    const SVxStoryboardParamDef* FindParamDef(const CVxStringRef& name) const;
    bool CanDeclareParam(const CVxString& name) const;
    // In declaration order.
    const std::deque<SVxStoryboardParamDef>& paramDefs() const { return m_paramDefs; }

private:
    void add(SVxStoryboardParamDef def);

    std::int32_t m_index;
    std::int32_t m_category;
    CVxString m_name;
    bool m_singleInstance;
    // A deque keeps the definitions where they are while later ones are declared.
    std::deque<SVxStoryboardParamDef> m_paramDefs;
    std::unordered_map<CVxString, const SVxStoryboardParamDef*> m_paramIndex;
};
