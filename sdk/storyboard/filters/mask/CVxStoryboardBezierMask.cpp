/*
 * Registers the "bezierMask" filter, which converts a path from scene units to the frame and gives
 * it to the wrapped "bezier mask" effect with the remaining mask parameters.
 */
#include "CVxBezierPathInfo.h"
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "SVxStoryboardMaskOffsets.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A mask of one Bezier path in scene units, moved with the output rectangle. Without a path
// nothing is set and the effect keeps all its defaults.
class CVxStoryboardBezierMask final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardBezierMask(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "bezier mask", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        CVxRefPtr<CVxFxArbitraryData> data;
        ctx->GetArbitrary(CVxString("pathInfo"), info->time, &data);
        // The cast gives null both for missing data and for data of another type, and either ends
        // the method before a setting is written.
        const auto* given = dynamic_cast<const CVxBezierPathInfo*>(data.get());
        if (!given)
            return;
        // The nodes are changed in a copy; scaling the parameter's own path would add up from one
        // render to the next.
        CVxRefPtr<CVxBezierPathInfo> path(new CVxBezierPathInfo);
        path->assignNodes(*given);
        const SVxStoryboardMaskOffsets offsets(*info);
        // Scale first, then move: if 100 scales to 200 and dx is 30, the result is 230.
        const auto x = [&](float& value) { value = ScaleLength(value, info) + offsets.dx; };
        const auto y = [&](float& value) { value = ScaleLength(value, info) + offsets.dy; };
        for (SVxBezierPoint& node : path->nodes()) {
            x(node.endPtX);
            y(node.endPtY);
            // Control points are positions too, not distances from the end point, so they need the
            // same offset to keep the curve's shape.
            x(node.bwdCtlPtX);
            y(node.bwdCtlPtY);
            x(node.fwdCtlPtX);
            y(node.fwdCtlPtY);
        }

        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        settings->SetObjectParam(100, path.get());
        values.setBool(200, "applyMask");
        values.setBool(300, "inverse");
        values.setBool(350, "disableAntialiasing");
        values.setReal(400, "featherWidthX");
        values.setReal(500, "featherWidthY");
        values.setReal(600, "expansionWidth");
        values.setReal(700, "alpha");
    }
};

const CVxStoryboardFilterRegistration kBezierMaskRegistration(
    "bezierMask", VxMakeStoryboardFilter<CVxStoryboardBezierMask>);

} // namespace
