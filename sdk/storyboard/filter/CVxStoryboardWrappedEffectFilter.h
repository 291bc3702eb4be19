#pragma once

#include "CVxStoryboardBaseFilter.h"

// The filters that drive one built-in effect, the storyboard effect's sub-effect of its internal
// name: each call makes a new settings object of that effect, so that every parameter the filter's
// FillSettings does not write keeps its declared default, and hands the effect the frames. A
// missing effect or settings object makes the identity test answer true (the chain skips the
// filter) and the render and the geometry answer false.
class CVxStoryboardWrappedEffectFilter : public CVxStoryboardBaseFilter {
public:
    // The calls that hand the element's effect context to the wrapped effect; others give none.
    enum EContextUse : unsigned {
        NoContext = 0,
        IdentityWithContext = 1,
        RenderWithContext = 2,
        GeometryWithContext = 4,
    };
    // Where a filter departs from the plain pattern.
    enum EBehaviour : unsigned {
        PlainPattern = 0,
        KeepsInputGeometry = 1, // the base's geometry instead of the wrapped effect's
        NeverIdentity = 2, // the base's identity test
        NotIdentityWithoutEffect = 4, // the identity test answers false without effect or settings
    };

    CVxStoryboardWrappedEffectFilter(const CVxStoryboardEffectDef* definition,
        IVxVideoEffectResourceManager* resourceManager, const char* effectName, unsigned contextUse = NoContext,
        unsigned behaviour = PlainPattern);

    const CVxByteArray& wrappedEffectName() const { return m_effectName; }

    bool IsIdentity(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxVideoFrame* input) override;
    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override;
    bool CalcOutputGeometry(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        SVxImagePosition* position, SVxRational* aspect, SVxRational* proxyScale) override;

private:
    // The wrapped effect with fresh settings holding the element's values, and the effect context
    // the call hands on; false without effect or settings.
    struct SCall {
        CVxComPtr<IVxVideoEffect> effect;
        CVxComPtr<IVxEffectSettings> settings;
        CVxComPtr<IVxEffectContext> context;
    };
    bool prepare(
        CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info, unsigned use, SCall& call);

    CVxByteArray m_effectName;
    unsigned m_contextUse;
    unsigned m_behaviour;
};
