/*
 * Fills the name-to-template map on construction and answers lookups from it. Built-in kinds go in
 * before the plug-in templates, and since the first template stored under a name stays, a plug-in
 * can't replace a built-in one.
 */
#include "CVxGraphParamRegistry.h"

namespace {

// Kind 9 has no template.
constexpr int kGraphRegistryKinds[] = { 0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, 13, 14, 15, 16, 18, 17, 7, 19 };

} // namespace

CVxGraphParamRegistry::CVxGraphParamRegistry()
{
    for (const int kind : kGraphRegistryKinds)
        RegisterKind(kind);
    RegisterPluginTemplates();
}

CVxGraphParamRegistry::~CVxGraphParamRegistry() = default;

const CVxGraphParamTemplate* CVxGraphParamRegistry::FindTemplate(const CVxString& name) const
{
    const auto found = m_templates.find(name);
    return found == m_templates.end() ? nullptr : found->second.get();
}

void CVxGraphParamRegistry::RegisterTemplate(std::unique_ptr<CVxGraphParamTemplate> graphTemplate)
{
    if (!graphTemplate)
        return;
    const CVxString name = graphTemplate->name();
    // On a duplicate name emplace inserts nothing, and the refused template is freed by the time
    // the call returns.
    m_templates.emplace(name, std::move(graphTemplate));
}

void CVxGraphParamRegistry::RegisterKind(int kind)
{
    // The unique_ptr takes over the raw pointer; a null from an unknown kind is dropped by
    // RegisterTemplate.
    RegisterTemplate(std::unique_ptr<CVxGraphParamTemplate>(CreateGraphParamTemplate(kind)));
}
