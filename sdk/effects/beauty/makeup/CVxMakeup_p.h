#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "IVxMakeupContext.h"
#include "SVxMakeupFrameState.h"
#include "VxMakeupLayerSets.h"

#include <array>
#include <mutex>

// "makeup": up to nine types of makeup layers painted over one tracked face, from makeup packages
// or a custom makeup that the makeup context holds. Each layer is drawn by a sub-effect (a 3D scene,
// a storyboard, the general warp, the local highlight or a colour lookup); lip layers that must
// stay inside the lips are composited through a polygon mask. The face comes in as parameters.
//
// Lives on its resource manager's rendering thread, like every effect; the context may be updated
// from other threads under its lock.
class CVxMakeup : public CVxBuiltinGpuEffect, public IVxMakeupEffectHost {
public:
    // Empties the 3D scene sub-effect's caches; the context calls it after a package slot changed.
    void ClearSceneCaches() override;
    IVxVideoEffect* SubEffect(const char* name) override;
    std::shared_ptr<IVxMakeupSharedState> SharedState(
        const std::function<std::shared_ptr<IVxMakeupSharedState>()>& make) override;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Fails at the first of the seven sub-effects that cannot be had.
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    // What the layers' 3D scene cached goes with ClearSceneCaches.
    void ReleaseCachedResources() override;
    // The prepare step: the context follows the settings, then the layers' sub-effects load their
    // descriptions.
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum ESubEffect { Scene3D, Storyboard, GeneralWarp, LocalHighlight, Lut, ShapeMask, BlendWithMask, SubEffectCount };

    void PrepareEntry(IVxMakeupContext* context, const SVxMakeupLayerSetEntry& entry, IVxEffectSettings* settings,
        void* value, bool flag);

    // The render chain: each drawing reads source and writes target; the result of a draw is the
    // next source. A negative answer is the allocator's, with the output already written.
    // count passes one after another, each from the previous result, the last into target; a skipped
    // last pass copies its source there instead.
    template <typename Skipped, typename Draw>
    VxResult Chain(const SVxMakeupFrameState& state, std::size_t count, IVxVideoFrame* source, IVxVideoFrame* target,
        Skipped skipped, Draw draw);
    VxResult DrawEntry(const SVxMakeupFrameState& state, const SVxMakeupLayerSetEntry& entry, IVxVideoFrame* source,
        IVxVideoFrame* target);
    VxResult DrawPackageLayer(const SVxMakeupFrameState& state, const SVxMakeupPackageLayerSet& set,
        const SVxMakeupPackageLayer& layer, IVxVideoFrame* source, IVxVideoFrame* target);
    VxResult DrawCustomLayer(const SVxMakeupFrameState& state, const SVxCustomMakeupLayerSet& set,
        const SVxCustomMakeupLayer& layer, IVxVideoFrame* source, IVxVideoFrame* target);
    // target shows processed inside the type's region polygons and source elsewhere.
    VxResult CompositeRegion(const SVxMakeupFrameState& state, const CVxString& typeName, IVxVideoFrame* source,
        IVxVideoFrame* processed, IVxVideoFrame* target);
    // A frame of like's format class (half-float or 8-bit) and the frame's geometry; when the allocator
    // gives none, source is copied into the output and the allocator's answer returned.
    VxResult AllocateLike(
        const SVxMakeupFrameState& state, IVxVideoFrame* like, IVxVideoFrame* source, CVxComPtr<IVxVideoFrame>* frame);
    // Renders the sub-effect from the inputs, the last of them the chain's source, or copies that
    // source when the sub-effect gave no settings.
    void RenderOrCopy(ESubEffect effect, const CVxComPtr<IVxEffectSettings>& settings,
        const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* target, IVxEffectContext* context);
    void Copy(IVxVideoFrame* source, IVxVideoFrame* target);

    std::array<CVxComPtr<IVxVideoEffect>, SubEffectCount> m_subEffects;
    // Contexts may be updated from their drivers' threads.
    std::mutex m_sharedStateMutex;
    std::shared_ptr<IVxMakeupSharedState> m_sharedState;
    CVxModelNotLoadedNotice m_modelNotice;
};
