#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// A mesh over the face, described by a file or a text.
class CVxStoryboardFaceMesh final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardFaceMesh(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(
            definition, resourceManager, "face mesh external", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPath(100, "descFilePath");
        values.setText(200, "descString");
        values.setReal(400, "pitch");
        values.setReal(500, "yaw");
        values.setReal(600, "roll");
    }
};

const CVxStoryboardFilterRegistration kFaceMeshRegistration("faceMesh", VxMakeStoryboardFilter<CVxStoryboardFaceMesh>);

} // namespace
