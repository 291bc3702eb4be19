#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Paints lines described by a file or a text; it moves by itself.
class CVxStoryboardLinePainting final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardLinePainting(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "line painting", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setPath(100, "texFilePath");
        values.setChoice(200, "wrapMode", { { "repeat", 1 }, { "mirror", 2 } }, 0);
        values.setPath(300, "descFilePath");
        values.setText(400, "descString");
        values.setBool(500, "noDescFileCache");
        values.stampWholeMilliseconds();
    }
};

const CVxStoryboardFilterRegistration kLinePaintingRegistration(
    "linePainting", VxMakeStoryboardFilter<CVxStoryboardLinePainting>);

} // namespace
