/*
 * Draws a caption or sticker onto a panorama in two passes. RenderReplaced reads the item's
 * placement from the filled settings and rejects values that are not finite. RenderPanoramic then
 * has the item's own effect draw into a flat frame sized for the view, and the "panoramic mapping"
 * effect lays that frame over input 0. The item's angles are in degrees, while the view is set up
 * in radians, so values are converted on the way in and out.
 */
#include "CVxStreamingTimelineFilterNode_p.h"

#include "CVxMessageLogger.h"
#include "CVxStreamingVideoGraph.h"
#include "IVxVideoFrameAllocator.h"
#include "IVxVideoGraphProcessor.h"
#include "SVxFrameGeometry.h"
#include "VxGraphEffectCalls_p.h"
#include "VxPanoramaView_p.h"
#include "VxPixelFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

// How a caption or sticker is drawn into a panorama, in the item's own values (angles in degrees).
struct SVxPanoramicItem {
    double yaw = 0.0;
    double pitch = 0.0;
    double fieldOfView = 0.0;
    // Handed to the flat render as they are; the view's aspect never divides by less than 1.
    double viewWidth = 0.0;
    double viewHeight = 0.0;
    double h = 0.0;
    double l = 0.0;
    double m = 0.0;
};

namespace {

constexpr double kRadiansPerDegree = 0.017453292;
constexpr double kDegreesPerRadian = 57.29578;

// Parameters of the flat render.
constexpr std::int32_t kFlatWidthParam = 130;
constexpr std::int32_t kFlatHeightParam = 140;
constexpr std::int32_t kFlatRenderParam = 300;

// Parameters of "panoramic mapping".
constexpr std::int32_t kMappingLeftParam = 100;
constexpr std::int32_t kMappingBottomParam = 200;
constexpr std::int32_t kMappingRightParam = 300;
constexpr std::int32_t kMappingTopParam = 400;
constexpr std::int32_t kMappingYawParam = 500;
constexpr std::int32_t kMappingPitchParam = 600;
constexpr std::int32_t kMappingVerticalExtentParam = 700;
constexpr std::int32_t kMappingHorizontalExtentParam = 800;
constexpr std::int32_t kMappingHParam = 900;
constexpr std::int32_t kMappingLParam = 1000;
constexpr std::int32_t kMappingMParam = 1100;

// Captions use the 900 range of parameter ids. Both sizes are raised to at least 1 here, so a
// caption with width 0 is drawn with width 1.
SVxPanoramicItem readCaption(IVxEffectSettings* settings)
{
    SVxPanoramicItem item;
    item.yaw = settings->GetFloatParam(920);
    item.pitch = settings->GetFloatParam(930);
    item.fieldOfView = settings->GetFloatParam(940);
    item.viewWidth = std::max(settings->GetFloatParam(950), 1.0);
    item.viewHeight = std::max(settings->GetFloatParam(960), 1.0);
    item.h = settings->GetFloatParam(970);
    item.l = settings->GetFloatParam(980);
    item.m = settings->GetFloatParam(990);
    return item;
}

// Stickers have their own ids and give one value for both h and l. Their sizes are kept as read,
// which is why the view's aspect limits its divisor again.
SVxPanoramicItem readSticker(IVxEffectSettings* settings)
{
    SVxPanoramicItem item;
    item.yaw = settings->GetFloatParam(1920);
    item.pitch = settings->GetFloatParam(1930);
    item.fieldOfView = settings->GetFloatParam(1940);
    item.viewWidth = settings->GetFloatParam(1950);
    item.viewHeight = settings->GetFloatParam(1960);
    item.h = settings->GetFloatParam(1970);
    item.l = item.h;
    item.m = settings->GetFloatParam(1980);
    return item;
}

// std::max with NaN keeps whichever comes first, so NaN would slip into the sizes.
bool isFinite(const SVxPanoramicItem& item)
{
    // Infinities are rejected along with NaN, since these values go on into casts to integer sizes
    // and into trigonometry.
    for (double value :
        { item.yaw, item.pitch, item.fieldOfView, item.viewWidth, item.viewHeight, item.h, item.l, item.m }) {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}

} // namespace

// False leaves output untouched and means the item is not drawn here. True means output has been
// set, and it may be null when a step of RenderPanoramic failed.
bool CVxStreamingTimelineFilterNode::RenderReplaced(IVxVideoEffect* effect, IVxEffectSettings* settings,
    const SVxFilterRenderPlan& plan, CVxComPtr<IVxVideoFrame>* output)
{
    if (!m_panoramic || !settings)
        return false;
    const SVxPanoramicItem item = plan.info.caption ? readCaption(settings) : readSticker(settings);
    if (!isFinite(item)) {
        CVxMessageLogger().error("Panoramic item %lld has a value that is not a number!", (long long)FilterId());
        *output = PassThrough();
        return true;
    }
    Graph()->CommitInPlaceGroup();
    *output = RenderPanoramic(effect, settings, plan.info.effectObject.get(), item);
    return true;
}

// Draws the item flat in its view, then maps that onto input 0, the panorama.
CVxComPtr<IVxVideoFrame> CVxStreamingTimelineFilterNode::RenderPanoramic(
    IVxVideoEffect* effect, IVxEffectSettings* settings, IVxEffectContext* effectObject, const SVxPanoramicItem& item)
{
    IVxVideoFrame* panorama = InputFrame(0);
    const SVxFrameGeometry shape = VxFrameGeometryOf(panorama);
    // Pitch comes first and yaw second, both in radians: a yaw of 90 degrees becomes about 1.5708
    // in direction[1].
    const float direction[2] = { float(item.pitch * kRadiansPerDegree), float(item.yaw * kRadiansPerDegree) };
    SVxPanoramaView view;
    VxSetupPanoramaView(direction, float(item.fieldOfView * kRadiansPerDegree),
        float(item.viewWidth / std::max(item.viewHeight, 1.0)), view);
    // The larger magnitude of h and l, but at least 1, so small values do not shrink the flat
    // frame and signs do not matter: h = -2 and l = 0.5 give 2.
    const double grown = std::max({ std::fabs(item.h), std::fabs(item.l), 1.0 });
    const SVxPlanarSize planarSize
        = VxPlanarSizeForPanorama(view, std::int32_t(shape.position.width), std::int32_t(shape.position.height), grown);

    const CVxComPtr<IVxVideoFrameAllocator> allocator = VxEffectGpuAllocator(effect);
    const int format = VxGpuFormatLike(panorama);
    // The flat frame has its own size with its origin at 0,0; only pixel aspect ratio and proxy
    // scale are taken from the panorama.
    const SVxImagePosition planarPosition { std::uint32_t(planarSize.width), std::uint32_t(planarSize.height), 0, 0 };
    CVxComPtr<IVxVideoFrame> planar
        = VxNewGpuFrame(allocator.get(), format, planarPosition, shape.pixelAspectRatio, shape.proxyScale);
    if (!planar)
        return nullptr;
    // The width is widened by the cosine of half the vertical angle: a width of 1000 at 60 degrees
    // is divided by about 0.866 and becomes about 1155. The height is passed unchanged. These
    // writes go into the item's own settings, so they must precede its render.
    settings->SetFloatParam(kFlatWidthParam, item.viewWidth / std::cos(double(view.verticalAngle) / 2.0));
    settings->SetFloatParam(kFlatHeightParam, item.viewHeight);
    settings->SetBooleanParam(kFlatRenderParam, true);
    // A copy of the graph's resolution with only width and height replaced, so its other fields
    // still apply to the flat render.
    SVxVideoResolution flatResolution = Graph()->Resolution();
    flatResolution.width = planarSize.width;
    flatResolution.height = planarSize.height;
    // The new frame is the effect's only input, so the item is drawn apart from the panorama,
    // which joins in the mapping pass.
    IVxVideoFrame* flatInput = planar.get();
    const CVxComPtr<IVxVideoFrame> flat = VxRenderEffectFrame(
        effect, &flatInput, 1, settings, effectObject, 0, flatResolution, kVxGeometryOfResolution);
    if (!flat)
        return nullptr;

    IVxVideoGraphProcessor* processor = Graph()->Processor();
    const CVxComPtr<IVxVideoEffect> mapping = processor->getOrCreateEffect("panoramic mapping");
    const CVxComPtr<IVxEffectSettings> mappingSettings = VxNewEffectSettings(mapping.get());
    if (!mappingSettings)
        return nullptr;
    // The array is ordered left, top, right, bottom, while the parameters are written left,
    // bottom, right, top; hence the indices 0, 3, 2, 1.
    const std::array<double, 4> rect = VxMappingRect(item.h, item.l, item.m);
    mappingSettings->SetFloatParam(kMappingLeftParam, rect[0]);
    mappingSettings->SetFloatParam(kMappingBottomParam, rect[3]);
    mappingSettings->SetFloatParam(kMappingRightParam, rect[2]);
    mappingSettings->SetFloatParam(kMappingTopParam, rect[1]);
    // Yaw and pitch go in as degrees, just as the item holds them. The two view angles below are
    // in radians and are converted first: 1.0472 becomes about 60.
    mappingSettings->SetFloatParam(kMappingYawParam, item.yaw);
    mappingSettings->SetFloatParam(kMappingPitchParam, item.pitch);
    mappingSettings->SetFloatParam(kMappingVerticalExtentParam, double(view.verticalAngle) * kDegreesPerRadian);
    mappingSettings->SetFloatParam(kMappingHorizontalExtentParam, double(view.horizontalAngle) * kDegreesPerRadian);
    mappingSettings->SetFloatParam(kMappingHParam, item.h);
    mappingSettings->SetFloatParam(kMappingLParam, item.l);
    mappingSettings->SetFloatParam(kMappingMParam, item.m);

    // The mapping works on the GPU copy, while the format and shape of the result still come from
    // the original panorama frame.
    const CVxComPtr<IVxVideoFrame> gpuPanorama = VxFrameOnGpu(panorama, processor->effectResourceManager());
    if (!gpuPanorama)
        return nullptr;
    CVxComPtr<IVxVideoFrame> output;
    if (VxAllocateFrame(allocator.get(), format, shape, &output) < 0)
        return nullptr;
    // The gain is set only when the output is a half-float texture, the format that was chosen to
    // match the panorama.
    if (format == VxPixelFormatTextureRGBA16F)
        mappingSettings->SetSdrToHdrRgbGain(Graph()->SdrToHdrGain());
    // The order matters to the mapping: the panorama is the first layer and the flat drawing the
    // second.
    IVxVideoFrame* layers[2] = { gpuPanorama.get(), flat.get() };
    if (mapping->Render(layers, 2, output.get(), mappingSettings.get(), nullptr, 0) < 0)
        return nullptr;
    return output;
}
