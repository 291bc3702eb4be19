#pragma once

#include "CVxGraphBaseEffect.h"
#include "CVxGraphEffectInstanceContextSet.h"
#include "VxStringHash.h"

#include <memory>
#include <unordered_map>

class CVxGraphParamRegistry;
class CVxGraphParamSet;

// One graph effect object per graph effect name of one renderer, each using the renderer's
// sub-effects, and the node calls dispatched to them. Used by the renderer's thread.
class CVxGraphEffectManager {
public:
    // The nineteen built-in graph effects, then one per filter plug-in of the host.
    static std::unique_ptr<CVxGraphEffectManager> Create(
        IVxVideoEffect* renderer, CVxGraphParamRegistry* registry, IVxVideoEffectResourceManager* hostObject);
    ~CVxGraphEffectManager();
    CVxGraphEffectManager(const CVxGraphEffectManager&) = delete;
    CVxGraphEffectManager& operator=(const CVxGraphEffectManager&) = delete;

    // Null for a name without an object.
    CVxGraphBaseEffect* FindGraphEffect(const CVxString& name) const;
    // The information of the built-in effect that the node's graph effect wraps; false without.
    bool GetNodeEffectInfo(CVxGraphParamSet* paramSet, SVxEffectInfo* info) const;

    void PrepareNode(CVxGraphParamSet* paramSet, CVxGraphEffectInstanceContextSet* contextSet,
        IVxEffectSettings* rendererSettings, const SVxGraphNodeRenderInfo* info);
    // A new frame; the first input with a reference added when the node passes it through, or
    // when the node, the context set or the record is missing. Null when the node cannot render.
    CVxComPtr<IVxVideoFrame> RenderNode(CVxGraphParamSet* paramSet, IVxVideoFrame* const* inputs,
        std::uint32_t count, CVxGraphEffectInstanceContextSet* contextSet, const SVxGraphNodeRenderInfo* info);
    // Into the given frame; a pass-through copies the first input.
    void RenderNodeToFrame(CVxGraphParamSet* paramSet, IVxVideoFrame* const* inputs, std::uint32_t count,
        IVxVideoFrame* output, CVxGraphEffectInstanceContextSet* contextSet, const SVxGraphNodeRenderInfo* info);
    void ReleaseCachedResources();

private:
    explicit CVxGraphEffectManager(IVxVideoEffectResourceManager* hostObject);

    // The node's instance context and graph effect, logged when either is missing.
    bool FindNodeEffect(CVxGraphParamSet* paramSet, CVxGraphEffectInstanceContextSet* contextSet,
        const char* missingEffectMessage, CVxGraphEffectInstanceContext** context, CVxGraphBaseEffect** effect) const;

    CVxComPtr<IVxVideoEffectResourceManager> m_hostObject;
    std::unordered_map<CVxString, std::unique_ptr<CVxGraphBaseEffect>> m_effects;
};
