/*
 * Builds one graph effect object per known name and sends each node of a graph to the object its
 * parameter set names. Create gathers the names, resolves them to templates and fills the map;
 * afterwards the node calls only look up. PrepareNode, RenderNode and RenderNodeToFrame share
 * FindNodeEffect, which pairs the effect, shared by the nodes of that name, with the instance
 * context that the caller's context set keeps for the node. Both render calls ask for a
 * pass-through first, so a node without effect costs no rendering.
 */
#include "CVxGraphEffectManager.h"

#include "CPluxHost.h"
#include "CVxGraphParamSet.h"
#include "CVxMessageLogger.h"
#include "SPluxPluginEntry.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxCreateGraphEffect.h"

namespace {

// Each name must match a template in the registry; one without a match is logged by Create and
// left out.
const char* const kGraphEffectManagerNames[] = { "storyboard", "storyboard3D", "pageCurl", "luminanceTransition",
    "blendWithMask", "segmentation", "compositor", "setAlpha", "gaussianBlur", "setSolidAlpha", "boxBlur",
    "transform", "cornerPin", "outerGlow", "basicCC", "lut", "pixelMotionBlur", "maskCompositor", "motionTile" };

std::vector<CVxString> graphEffectManagerNames()
{
    std::vector<CVxString> names;
    for (const char* name : kGraphEffectManagerNames)
        names.push_back(CVxString::fromLatin1(name));
    // Without a plug-in host the list is just the built-in names. The prefix keeps plug-ins apart
    // from those: a filter identified as "lut" becomes "plugin:lut".
    if (CPluxHost* host = CPluxHost::instance()) {
        for (std::uint32_t index = 0; index < host->pluginCount(); ++index) {
            const SPluxPluginEntry* plugin = host->pluginAt(index);
            if (plugin->descriptor->kind() == kPluxEffectFilter)
                names.push_back(CVxString::fromLatin1("plugin:") + CVxString::fromLatin1(plugin->record->identifier));
        }
    }
    return names;
}

} // namespace

CVxGraphEffectManager::CVxGraphEffectManager(IVxVideoEffectResourceManager* hostObject)
    : m_hostObject(VxComRetain(hostObject))
{
}

CVxGraphEffectManager::~CVxGraphEffectManager() = default;

std::unique_ptr<CVxGraphEffectManager> CVxGraphEffectManager::Create(
    IVxVideoEffect* renderer, CVxGraphParamRegistry* registry, IVxVideoEffectResourceManager* hostObject)
{
    std::vector<const CVxGraphParamTemplate*> templates;
    for (const CVxString& name : graphEffectManagerNames()) {
        if (const CVxGraphParamTemplate* graphTemplate = registry->FindTemplate(name))
            templates.push_back(graphTemplate);
        else
            CVxMessageLogger().error() << "Invalid effect name " << name;
    }
    // A name or effect that fails is skipped, so the manager is returned even when incomplete, and
    // the gap shows up later as a failed lookup.
    std::unique_ptr<CVxGraphEffectManager> manager(new CVxGraphEffectManager(hostObject));
    for (const CVxGraphParamTemplate* graphTemplate : templates) {
        std::unique_ptr<CVxGraphBaseEffect> effect = CreateGraphEffect(graphTemplate, hostObject);
        if (!effect) {
            CVxMessageLogger().error() << "Failed to create effect " << graphTemplate->name();
            continue;
        }
        effect->SetOwnerEffect(renderer);
        // The key is the template's own name, and emplace keeps the first effect if two templates
        // share one.
        manager->m_effects.emplace(graphTemplate->name(), std::move(effect));
    }
    return manager;
}

CVxGraphBaseEffect* CVxGraphEffectManager::FindGraphEffect(const CVxString& name) const
{
    const auto found = m_effects.find(name);
    return found == m_effects.end() ? nullptr : found->second.get();
}

bool CVxGraphEffectManager::GetNodeEffectInfo(CVxGraphParamSet* paramSet, SVxEffectInfo* info) const
{
    // A null parameter set and an unknown name both give a null effect, and so false, with info
    // left alone.
    const CVxGraphBaseEffect* effect = paramSet ? FindGraphEffect(paramSet->EffectName()) : nullptr;
    return effect && effect->GetSubEffectInfo(info);
}

bool CVxGraphEffectManager::FindNodeEffect(CVxGraphParamSet* paramSet, CVxGraphEffectInstanceContextSet* contextSet,
    const char* missingEffectMessage, CVxGraphEffectInstanceContext** context, CVxGraphBaseEffect** effect) const
{
    *context = contextSet->GetOrCreateContext(paramSet);
    // The context is fetched before the effect, so it may already be created and stored in
    // *context when the effect turns out to be missing. Callers should use the two outputs only
    // after true.
    if (!*context) {
        CVxMessageLogger().error("Missing Graph effect instance context!");
        return false;
    }
    *effect = FindGraphEffect(paramSet->EffectName());
    if (!*effect) {
        // The message is the caller's own text ending in a space, with the effect name appended,
        // so the log tells RenderNode's failures from the others.
        CVxMessageLogger().warning() << missingEffectMessage << paramSet->EffectName();
        return false;
    }
    return true;
}

void CVxGraphEffectManager::PrepareNode(CVxGraphParamSet* paramSet, CVxGraphEffectInstanceContextSet* contextSet,
    IVxEffectSettings* rendererSettings, const SVxGraphNodeRenderInfo* info)
{
    CVxGraphEffectInstanceContext* context = nullptr;
    CVxGraphBaseEffect* effect = nullptr;
    // FindNodeEffect uses the parameter and context sets unchecked, so the null tests have to
    // stand before it in this condition.
    if (paramSet && contextSet && rendererSettings && info
        && FindNodeEffect(paramSet, contextSet, "Failed to find effect ", &context, &effect))
        effect->PrepareResources(context, rendererSettings, *info);
}

CVxComPtr<IVxVideoFrame> CVxGraphEffectManager::RenderNode(CVxGraphParamSet* paramSet, IVxVideoFrame* const* inputs,
    std::uint32_t count, CVxGraphEffectInstanceContextSet* contextSet, const SVxGraphNodeRenderInfo* info)
{
    // With no inputs, first is null, and the paths that hand back the first input then return null
    // too.
    IVxVideoFrame* first = count && inputs ? inputs[0] : nullptr;
    if (!paramSet || !contextSet || !info)
        return VxComRetain(first);
    CVxGraphEffectInstanceContext* context = nullptr;
    CVxGraphBaseEffect* effect = nullptr;
    if (!FindNodeEffect(paramSet, contextSet, "Failed to find filter effect ", &context, &effect))
        return nullptr;
    // The input belongs to the caller, so the result needs a reference of its own.
    if (effect->IsPassThrough(inputs, count, context, *info))
        return VxComRetain(first);
    IVxVideoFrame* rendered = nullptr;
    effect->Render(inputs, count, &rendered, context, info);
    // Render hands over a reference with the frame, so none is added here, unlike in the
    // pass-through. If it sets no frame, the result is null.
    return CVxComPtr<IVxVideoFrame>(rendered);
}

void CVxGraphEffectManager::RenderNodeToFrame(CVxGraphParamSet* paramSet, IVxVideoFrame* const* inputs,
    std::uint32_t count, IVxVideoFrame* output, CVxGraphEffectInstanceContextSet* contextSet,
    const SVxGraphNodeRenderInfo* info)
{
    if (!paramSet || !contextSet || !info)
        return;
    CVxGraphEffectInstanceContext* context = nullptr;
    CVxGraphBaseEffect* effect = nullptr;
    if (!FindNodeEffect(paramSet, contextSet, "Failed to find effect ", &context, &effect))
        return;
    // The caller expects the picture in its own frame, so a pass-through has to copy rather than
    // share. Without a first input the output stays as it was.
    if (effect->IsPassThrough(inputs, count, context, *info)) {
        if (count && inputs && inputs[0])
            CopyGpuVideoFrame(inputs[0], output, m_hostObject.get());
        return;
    }
    effect->RenderToFrame(inputs, count, output, context, info);
}

void CVxGraphEffectManager::ReleaseCachedResources()
{
    // Only the caches go; the effects stay in the map, and lookups by name still find them.
    for (const auto& entry : m_effects)
        entry.second->ReleaseCachedResources();
}
