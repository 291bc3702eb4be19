/*
 * Draws a gradient by setting up the given shape effect as a rectangle filling the target and
 * rendering it over the input. Settings are built anew on each call, while the shape's context is
 * kept in the caller's context for later calls. Missing settings or a negative render result give
 * false.
 */
#include "VxShapeGradient_p.h"

#include "CVxShapeGradientContext_p.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxVideoEffectHelpers.h"

bool VxDrawShapeGradient(IVxVideoEffect* shape, IVxVideoFrame* input, IVxVideoFrame* target,
    const CVxString& gradientDesc, CVxShapeGradientContext* context)
{
    if (context && !context->shapeContextMade) {
        IVxEffectContext* made = nullptr;
        shape->CreateEffectContext(false, &made);
        context->shapeContext.reset(made);
        // Set only on success, so a failed creation is tried again at the next draw; meanwhile the
        // shape renders with a null context.
        context->shapeContextMade = made != nullptr;
    }
    IVxEffectSettings* made = nullptr;
    shape->CreateEffectSettings(&made);
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (!settings)
        return false;
    // The rectangle covers the frame's display rectangle, whatever its proxy scale.
    SVxRational aspect { 1, 1 };
    SVxRational proxy { 1, 1 };
    target->GetPixelAspectRatio(&aspect);
    target->GetProxyScale(&proxy);
    const SVxRectF rect = VxImageRectWithAspect(VxFramePosition(target), aspect, proxy);
    // The size and centre come from the edges, with top above bottom: left -2 and right 2 give
    // width 4 and centre 0.
    settings->SetFloatParam(1100, double(rect.right - rect.left));
    settings->SetFloatParam(1200, double(rect.top - rect.bottom));
    settings->SetFloatParam(900, double(rect.left + rect.right) / 2);
    settings->SetFloatParam(1000, double(rect.bottom + rect.top) / 2);
    settings->SetMenuParam(1500, 1);
    settings->SetStringParam(1700, gradientDesc);
    IVxVideoFrame* const inputs[] = { input };
    return shape->Render(inputs, 1, target, settings.get(), context ? context->shapeContext.get() : nullptr, 0) >= 0;
}
