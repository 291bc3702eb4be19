/*
 * Registers the "maskGenerator" filter, which gives the wrapped "shape mask" effect a list of
 * regions in timeline coordinates. FillSettings copies the region list, or builds one polygon from
 * text, and CRegionMapping converts that copy in place according to the element's coordinate
 * system. The remaining parameters are then copied across by number.
 */
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxStoryboardFilterValues.h"
#include "CVxStoryboardWrappedEffectFilter.h"
#include "CVxStringList.h"
#include "SVxStoryboardMaskOffsets.h"
#include "VxMakeStoryboardFilter.h"

namespace {

// Maps a region's coordinates and lengths into the frame: scene units through the length scale, or
// -1 to 1 over the input rectangle; points then move with the output rectangle.
class CRegionMapping {
public:
    // Keeps the pointer to info, so a mapping must not outlive the render info it was made from.
    CRegionMapping(const SVxStoryboardFilterRenderInfo* info, bool inScene)
        : m_info(info)
        , m_offsets(*info)
        , m_inScene(inScene)
    {
    }

    void point(float& x, float& y) const
    {
        const SVxRectF& in = m_info->inputRect;
        if (m_inScene) {
            x = CVxStoryboardBaseFilter::ScaleLength(x, m_info);
            y = CVxStoryboardBaseFilter::ScaleLength(y, m_info);
        } else {
            // Shifts -1..1 to 0..2 and halves it to get a share of the rectangle: with left 0 and
            // right 1920, x = 0.5 gives 1.5 * 0.5 * 1920 = 1440. For y, -1 is the bottom edge and
            // 1 the top.
            x = in.left + (x + 1) * 0.5f * (in.right - in.left);
            y = in.bottom + (y + 1) * 0.5f * (in.top - in.bottom);
        }
        x += m_offsets.dx;
        y += m_offsets.dy;
    }

    float length(float value) const
    {
        // One factor serves both axes, so an ellipse with equal a and b stays a circle in a frame
        // that is not square. Lengths get no offset, because moving a shape does not change its
        // size.
        return m_inScene ? CVxStoryboardBaseFilter::ScaleLength(value, m_info) : value * m_offsets.halfShorterSide;
    }

    void region(SVxMaskRegion& region) const
    {
        switch (region.regionType) {
        case VxMaskRegionPolygon:
        case VxMaskRegionCubicCurve:
            // A trailing odd value is no point and stays as it is.
            for (std::size_t i = 0; i + 1 < region.points.size(); i += 2)
                point(region.points[i], region.points[i + 1]);
            break;
        case VxMaskRegionEllipse:
            point(region.ellipse.centerX, region.ellipse.centerY);
            region.ellipse.a = length(region.ellipse.a);
            region.ellipse.b = length(region.ellipse.b);
            break;
        case VxMaskRegionMirror:
            point(region.mirror.centerX, region.mirror.centerY);
            region.mirror.distance = length(region.mirror.distance);
            break;
        // Regions of other types pass through unconverted.
        default:
            break;
        }
    }

private:
    const SVxStoryboardFilterRenderInfo* m_info;
    SVxStoryboardMaskOffsets m_offsets;
    bool m_inScene;
};

// A mask of regions, from a region list or from a plain list of polygon coordinates, always handed
// to the effect in the timeline's coordinates.
class CVxStoryboardMaskGenerator final : public CVxStoryboardWrappedEffectFilter {
public:
    CVxStoryboardMaskGenerator(const CVxStoryboardEffectDef* definition, IVxVideoEffectResourceManager* resourceManager)
        : CVxStoryboardWrappedEffectFilter(definition, resourceManager, "shape mask", NoContext, KeepsInputGeometry)
    {
    }

    void FillSettings(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings) override
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        // The converted copy: the parameter's own value is read again at other times.
        CVxRefPtr<CVxMaskGeneratorRegionInfo> regions(new CVxMaskGeneratorRegionInfo);
        CVxRefPtr<CVxFxArbitraryData> data;
        ctx->GetArbitrary(CVxString("regionData"), info->time, &data);
        // Missing data and data of another type both give null and lead to the polygon text
        // instead.
        if (const auto* given = dynamic_cast<const CVxMaskGeneratorRegionInfo*>(data.get()))
            regions->assignRegions(*given);
        else
            regions->regions().push_back(polygonOf(values.textAt("region")));

        const CVxString system = values.text("coordinateSystem");
        // These two exact names select scene units; any other text means coordinates from -1 to 1.
        const CRegionMapping mapping(info, system == "timeline" || system == "scene");
        for (SVxMaskRegion& region : regions->regions())
            mapping.region(region);

        // The regions have been converted by now, so the effect is told "timeline" whatever the
        // element says; passing on the element's own system would contradict the converted
        // coordinates.
        settings->SetStringParam(500, CVxString("timeline"));
        settings->SetObjectParam(200, regions.get());
        values.setReal(100, "featherWidth");
        values.setReal(150, "intensity");
        values.setBool(300, "keepRGB");
        values.setBool(400, "inverseRegion");
        values.setBool(600, "featherCompensation");
        values.setBool(700, "fixedFeatherWidth");
    }

private:
    static SVxMaskRegion polygonOf(const CVxString& text)
    {
        SVxMaskRegion polygon;
        // Coordinates alternate x and y: "0,0,1,0,1,1" becomes six numbers, the three corners of a
        // triangle. The region type is left at its default.
        for (const CVxString& part : text.split(CVxChar(',')))
            polygon.points.push_back(part.toFloat());
        return polygon;
    }
};

const CVxStoryboardFilterRegistration kMaskGeneratorRegistration(
    "maskGenerator", VxMakeStoryboardFilter<CVxStoryboardMaskGenerator>);

} // namespace
