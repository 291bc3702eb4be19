#pragma once

#include "CVxGraphEffectBase.h"
#include "CVxLightUnknown.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "SVxGraphNodeRenderInfo.h"

class CVxGraphEffectInstanceContext;
class CVxGraphParamTemplate;

// A graph effect: drives the built-in effect that its template's name wraps, a sub-effect of the
// graph renderer, with a node's parameters. One object per effect name and renderer; what belongs
// to a node lives in its instance context. Used on the renderer's thread.
class CVxGraphBaseEffect : public CVxGraphEffectBase {
public:
    CVxGraphBaseEffect(const CVxGraphParamTemplate* graphTemplate, IVxVideoEffectResourceManager* hostObject);
    ~CVxGraphBaseEffect() override;

    const CVxGraphParamTemplate* graphTemplate() const { return m_template; }
    void SetOwnerEffect(IVxVideoEffect* owner) { m_owner = owner; }

    // Null when the renderer has no sub-effect of the wrapped name.
    CVxComPtr<IVxVideoEffect> GetSubEffect() const;
    // False without the sub-effect.
    bool GetSubEffectInfo(SVxEffectInfo* out) const;

    // The frame's scale, then the node's values.
    void ApplyParams(
        CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings);
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, CVxGraphEffectInstanceContext* context,
        const SVxGraphNodeRenderInfo& info);
    void PrepareResources(CVxGraphEffectInstanceContext* context, IVxEffectSettings* rendererSettings,
        const SVxGraphNodeRenderInfo& info);
    // True once the render was dispatched, whatever the dispatch answered.
    bool Render(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame** out,
        CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo* info);
    bool RenderToFrame(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo* info);
    void ReleaseCachedResources();

protected:
    // Copies the node's values, read at the record's local time, into the wrapped effect's settings.
    virtual void ApplyParamValues(
        CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, IVxEffectSettings* settings);
    // The wrapped effect keeps the render's target geometry even where it derives its own.
    virtual bool UsesTargetGeometry() const;

private:
    // The wrapped effect with the node's settings (when it uses settings) and effect context (when
    // it uses one), as the pass-through test and the preparation need them.
    struct SPrepared {
        CVxComPtr<IVxVideoEffect> effect;
        CVxComPtr<IVxEffectSettings> settings;
        CVxComPtr<IVxEffectContext> context;
    };
    bool Prepare(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, SPrepared* out);
    // What Render and RenderToFrame share: settings whenever the effect makes them, the node's
    // effect context, the segmentation hand-over. False without the wrapped effect.
    bool PrepareRender(CVxGraphEffectInstanceContext* context, const SVxGraphNodeRenderInfo& info, SPrepared* out);

    const CVxGraphParamTemplate* m_template;
    CVxComPtr<IVxVideoEffectResourceManager> m_hostObject;
    IVxVideoEffect* m_owner = nullptr;
};
