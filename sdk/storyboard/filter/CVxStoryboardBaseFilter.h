#pragma once

#include "CVxStoryboardEffectDef.h"
#include "CVxLightUnknown.h"
#include "CVxStoryboardFilterBase.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxInputGeometry.h"
#include "SVxStoryboardFilterRenderInfo.h"
#include "VxResolveStoryboardResource.h"

class CVxStoryboardEffectInstanceContext;

// What every storyboard filter shares: its registry definition, the rendering thread's resource
// manager and frame allocator, the resource folder of the element it is called for, the storyboard
// effect whose sub-effects it may drive, the operations the chains call, with their default bodies,
// and the call wrappers through which the chains reach them.
//
// One filter of each kind exists per storyboard effect instance, made and used only by its filter
// manager on that instance's rendering thread. A filter keeps no per-element state: what differs
// between two uses lives in the element's instance context, which every call receives.
class CVxStoryboardBaseFilter : public CVxStoryboardFilterBase {
public:
    CVxStoryboardBaseFilter(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager);
    ~CVxStoryboardBaseFilter() override;

    const CVxStoryboardEffectDef* definition() const { return m_definition; }
    // The storyboard effect, without a reference; set by the manager before InitResources.
    IVxVideoEffect* owner() const { return m_owner; }
    void SetOwner(IVxVideoEffect* owner) { m_owner = owner; }
    // Set by the chains just before the calls for one element and cleared right after.
    const SVxStoryboardResourceFolder& resourceFolder() const { return m_resourceFolder; }
    void SetResourceFolder(const SVxStoryboardResourceFolder& folder) { m_resourceFolder = folder; }
    void ClearResourceFolder() { m_resourceFolder = SVxStoryboardResourceFolder(); }
    // A file the element names, as the resource folder resolves it (VxResolveStoryboardResource).
    CVxString ResolveResource(const CVxString& name) const;

    // Creates the filter's own GPU objects, once, right after the filter is made; false drops it.
    virtual bool InitResources();
    // Releases them just before the filter is deleted.
    virtual void ReleaseResources();
    // Warms up shared drawing programs; only the filters on the manager's warm-up list.
    virtual void PrepareResources();
    // Whether the filter would hand its input on unchanged at the time; the chain then skips it.
    virtual bool IsIdentity(
        CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* input);
    // Draws the filtered input into output; false is a failure, which stops the chain.
    virtual bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output)
        = 0;
    // The output geometry for the input geometry of info; the base keeps the input's.
    virtual bool CalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale);
    virtual void ReleaseCachedResources();
    // Copies the element's values into the wrapped effect's settings (ApplyParams).
    virtual void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings);

    // The owner's sub-effect of that internal name; null without an owner or such a sub-effect.
    CVxComPtr<IVxVideoEffect> GetSubEffect(const char* name) const;
    // The HDR gain into the settings' per-render gain, then FillSettings; nothing when any is null.
    void ApplyParams(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings);
    // A length in scene units as pixels of the input frame: times the scene scale and the proxy
    // scale, in single precision; the aspect ratio plays no part.
    static float ScaleLength(float value, const SVxStoryboardFilterRenderInfo* info);

    // The chains' ways in: each builds the record of the call and refuses null arguments.
    bool CallCalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx, double time, float pixelsPerUnit,
        const SVxInputGeometry& inputGeometry, const SVxRectF& inputRect, SVxImagePosition* position,
        SVxRational* aspect, SVxRational* proxyScale);
    bool CallIsIdentity(CVxStoryboardEffectInstanceContext* ctx, double time, float pixelsPerUnit,
        const SVxRectF& outputRect, const SVxRectF& inputRect, IVxVideoFrame* frame);
    // Also refuses, logged, frames whose position or aspect differ where the wrapped effect needs
    // them equal.
    bool CallRender(CVxStoryboardEffectInstanceContext* ctx, double time, float hdrGain, float pixelsPerUnit,
        const SVxRectF& outputRect, const SVxRectF& inputRect, IVxVideoFrame* input, IVxVideoFrame* output);

    // Whether the owner's sub-effect of this filter's own name demands equal input and output
    // positions (aspect ratios); true when there is no such sub-effect.
    bool RequiresSamePosition() const;
    bool RequiresSameAspect() const;

protected:
    IVxVideoEffectResourceManager* resourceManager() const { return m_resourceManager.get(); }
    IVxVideoFrameAllocator* frameAllocator() const { return m_frameAllocator.get(); }

private:
    bool ownEffectDemands(std::uint32_t flag) const;

    const CVxStoryboardEffectDef* m_definition;
    CVxComPtr<IVxVideoEffectResourceManager> m_resourceManager;
    CVxComPtr<IVxVideoFrameAllocator> m_frameAllocator;
    SVxStoryboardResourceFolder m_resourceFolder;
    IVxVideoEffect* m_owner = nullptr;
};
