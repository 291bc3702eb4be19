#pragma once

#include "CVxGraphParamTemplate.h"
#include "IVxStoryboardParamSchema.h"
#include "VxStringHash.h"

#include <memory>
#include <unordered_map>

// The templates of the graph effects by name, with the easing curves their animations share: one
// per graph renderer. Complete when the constructor returns and only read afterwards, apart from
// the easing curves, which the animations make on first use on the rendering thread.
class CVxGraphParamRegistry final : public IVxStoryboardParamSchema {
public:
    // Every built-in kind, then the plug-in templates.
    CVxGraphParamRegistry();
    ~CVxGraphParamRegistry();
    CVxGraphParamRegistry(const CVxGraphParamRegistry&) = delete;
    CVxGraphParamRegistry& operator=(const CVxGraphParamRegistry&) = delete;

    // Null for a name without a template.
    const CVxGraphParamTemplate* FindTemplate(const CVxString& name) const;
    const CVxStoryboardEffectDef* FindEffectDef(const CVxString& name) const override { return FindTemplate(name); }
    CVxStoryboardEasingCurves& easingCurves() override { return m_easingCurves; }

    // Stores the template under its name unless one is stored there already, which then stays.
    void RegisterTemplate(std::unique_ptr<CVxGraphParamTemplate> graphTemplate);
    // The built-in template of the kind, when it has one.
    void RegisterKind(int kind);

private:
    // One template per filter plug-in loaded now, named "plugin:" + its identifier.
    void RegisterPluginTemplates();

    std::unordered_map<CVxString, std::unique_ptr<CVxGraphParamTemplate>> m_templates;
    CVxStoryboardEasingCurves m_easingCurves;
};
