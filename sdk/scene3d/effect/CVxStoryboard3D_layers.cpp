/*
 * Supplies what a layer needs to be drawn: its geometry, and the texture of its image source,
 * filtered if the source asks for it. CreateLayerInfo runs while the draw list is being built and
 * may fetch a texture just to learn its size. PrepareLayerTextures later walks the finished list,
 * fetches each source through SourceTexture, passes it through FilterSourceTexture and stores the
 * result in the render state, keyed by source, so layers sharing a source share one texture.
 * Failure is reported by false or an empty pointer, without a message.
 */
#include "CVxStoryboard3D.h"

#include "CVx3DGeometryBufferCache.h"
#include "CVxCafTextureCache.h"
#include "CVxImageTextureCache.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DGeometryLoaderLayerInfo.h"
#include "CVxStoryboard3DImageCache.h"
#include "CVxStoryboard3DImageSource.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DSceneLayerInfo.h"
#include "CVxStoryboard3DShapeLayerInfos.h"
#include "CVxStoryboard3DSurfaceLayerInfos.h"
#include "CVxStoryboardFilterManager.h"
#include "CVxStoryboardParamSet.h"
#include "IVxVideoFrame.h"
#include "QelRetain.h"
#include "QelTextureFormat.h"
#include "SVxStoryboard3DRenderState.h"
#include "VxResolveStoryboardResource.h"

#include <cmath>

namespace {

constexpr std::int32_t kStoryboard3DSourceSizeFlag = 0x20000000;

// The input index whose image rectangle measures the source: its own for an input, else 0.
std::size_t storyboard3DMeasureIndex(const CVxStoryboard3DImageSource& source)
{
    // An index at or past the output entry would pick a rectangle that is not an input's, so it
    // falls back to entry 0, as image files and animations do.
    return source.type() == CVxStoryboard3DImageSource::EffectInput && source.inputIndex() >= 0
            && std::size_t(source.inputIndex()) < SVxStoryboard3DRenderState::kOutputEntry
        ? std::size_t(source.inputIndex())
        : 0;
}

// Creates the given kind of layer info and runs its Build with the remaining arguments. A failed
// Build yields an empty pointer, which EvaluateScene takes as a layer to leave out.
template<typename Info, typename... Arguments>
std::unique_ptr<CVxStoryboard3DLayerInfo> storyboard3DBuilt(
    CVxStoryboard3DLayer* layer, double time, Arguments&&... arguments)
{
    auto info = std::make_unique<Info>(layer, time);
    if (!info->Build(std::forward<Arguments>(arguments)...))
        return {};
    return info;
}

} // namespace

// Fetches the source's unfiltered texture for the current scene time. True is returned only with a
// texture in hand, so callers may use it without a further check.
bool CVxStoryboard3D::SourceTexture(const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context,
    const CVxStoryboard3DImageSource& source, CVxRefPtr<CQelTexture>* texture)
{
    switch (source.type()) {
    case CVxStoryboard3DImageSource::ImageFile: {
        const CVxString path = VxResolveStoryboardResource(state.resourceFolder, source.path());
        if (path.isEmpty() || !m_imageTextures)
            return false;
        int orientation = 0;
        IVxVideoFrame* decoded = nullptr;
        // A frame already held by the context's image cache is turned into a texture under the
        // same path; otherwise the texture cache is asked for the path alone.
        if (context->imageCache() && context->imageCache()->find(path, &decoded)) {
            const CVxComPtr<IVxVideoFrame> frame(decoded);
            return m_imageTextures->GetTextureForFrame(path, frame.get(), texture, &orientation) && *texture;
        }
        return m_imageTextures->GetTexture(path, texture, &orientation) && *texture;
    }
    case CVxStoryboard3DImageSource::CafAnimation: {
        const CVxString path = VxResolveStoryboardResource(state.resourceFolder, source.path());
        if (path.isEmpty() || !m_cafTextures)
            return false;
        SVxCafFrameTexture frame;
        const std::int64_t microseconds = std::int64_t(std::floor(state.sceneTime)) * 1000;
        if (!m_cafTextures->GetFrameTextureFrom(context->cafFrames(), path, microseconds, source.cafLoopMode(), &frame)
            || !frame.texture)
            return false;
        *texture = frame.texture;
        return true;
    }
    case CVxStoryboard3DImageSource::EffectInput: {
        // The index, the array and the entry are all checked before the input is used.
        // FilterSourceTexture indexes the same array without checks and relies on this having
        // succeeded.
        if (source.inputIndex() < 0 || std::uint32_t(source.inputIndex()) >= state.inputCount || !state.inputs
            || !state.inputs[source.inputIndex()])
            return false;
        *texture = QelRetain(state.inputs[source.inputIndex()]->GetTexture());
        return bool(*texture);
    }
    default:
        return false;
    }
}

// Builds the geometry for one layer that is not a model scene; those go through
// EvaluateModelLayer. An empty result means that the layer is not drawn this frame.
std::unique_ptr<CVxStoryboard3DLayerInfo> CVxStoryboard3D::CreateLayerInfo(
    const SVxStoryboard3DRenderState& state, CVxStoryboard3DEffectContext* context, CVxStoryboard3DLayer* layer)
{
    if (!m_geometryCache)
        return {};
    const double time = state.sceneTime;
    CVxExpressionVarCtx* variables = context->expressionVariables();
    CVxStoryboardParamSet* geometry = layer->geometryParamSet();
    switch (layer->geometryType()) {
    case CVxStoryboard3DLayer::Plane: {
        const CVxStoryboard3DImageSource* source = layer->imageSource();
        if (!source)
            return {};
        float width = 0;
        float height = 0;
        // An effect input is measured by its image rectangle, so its texture is not needed here.
        // Other sources must load their texture to learn their size, and the layer is dropped if
        // that fails.
        if (source->type() == CVxStoryboard3DImageSource::EffectInput) {
            if (source->inputIndex() < 0 || std::uint32_t(source->inputIndex()) >= state.inputCount
                || std::size_t(source->inputIndex()) >= SVxStoryboard3DRenderState::kOutputEntry)
                return {};
            const SVxRectF& rect = state.imageRects[std::size_t(source->inputIndex())];
            width = rect.right - rect.left;
            height = rect.top - rect.bottom;
        } else {
            CVxRefPtr<CQelTexture> texture;
            if (!SourceTexture(state, context, *source, &texture))
                return {};
            width = float(texture->GetSize().width);
            height = float(texture->GetSize().height);
        }
        // Also protects the division by height further down.
        if (width <= 0 || height <= 0)
            return {};
        // Without the flag the plane is scaled so that the measuring rectangle's height fills the
        // scene height. With scene height 2 and a measure of 1080, a 960 by 540 picture becomes 1
        // high and about 1.78 wide. An input is measured against itself and so fills the full
        // height.
        if (!(state.renderFlags & kStoryboard3DSourceSizeFlag)) {
            const SVxRectF& measure = state.imageRects[storyboard3DMeasureIndex(*source)];
            const float measureHeight = measure.top - measure.bottom;
            if (measureHeight > 0) {
                const float planeHeight = state.sceneHeight / measureHeight * height;
                // Uses the old height for the proportions, so it has to come before the height is
                // replaced.
                width = planeHeight * width / height;
                height = planeHeight;
            }
        }
        return storyboard3DBuilt<CVxStoryboard3DPlaneLayerInfo>(layer, time, m_geometryCache.get(), width, height);
    }
    case CVxStoryboard3DLayer::BilinearSurface:
        return storyboard3DBuilt<CVxStoryboard3DBilinearSurfaceLayerInfo>(
            layer, time, m_geometryCache.get(), variables);
    case CVxStoryboard3DLayer::BicubicSurface:
        return storyboard3DBuilt<CVxStoryboard3DBicubicSurfaceLayerInfo>(layer, time, m_geometryCache.get(), variables);
    case CVxStoryboard3DLayer::Cube:
        return storyboard3DBuilt<CVxStoryboard3DCubeLayerInfo>(layer, time, m_geometryCache.get(), variables);
    case CVxStoryboard3DLayer::Sphere: {
        // Without a geometry parameter set the radius is 0, and it is left to Build to accept or
        // refuse that.
        const float radius = geometry ? float(geometry->GetFloat(CVxString("radius"), time, variables)) : 0;
        return storyboard3DBuilt<CVxStoryboard3DSphereLayerInfo>(layer, time, m_geometryCache.get(), radius);
    }
    case CVxStoryboard3DLayer::GeometryFile: {
        const CVxString file = geometry ? geometry->GetString(CVxString("modelFile"), time, variables) : CVxString();
        // An empty file name is passed on as an empty path instead of being resolved against the
        // resource folder.
        const CVxString path = file.isEmpty() ? CVxString() : VxResolveStoryboardResource(state.resourceFolder, file);
        return storyboard3DBuilt<CVxStoryboard3DGeometryLoaderLayerInfo>(layer, time, m_geometryCache.get(), path);
    }
    default:
        return {};
    }
}

// Needs the final draw list. A layer whose source gives no texture stays in the list, but no entry
// is stored for it and its gain is not changed.
void CVxStoryboard3D::PrepareLayerTextures(SVxStoryboard3DRenderState* state, CVxStoryboard3DEffectContext* context)
{
    // With HDR output the gain is set on the layer info and not on the shared texture. Textures in
    // half-float format are left at their own level.
    const bool halfFloatOutput = state->hdrOutput;
    for (const std::unique_ptr<CVxStoryboard3DLayerInfo>& info : state->drawList) {
        if (info->GetType() == CVxStoryboard3DLayerInfo::ModelMeshKind) {
            // Model meshes have their own textures, so they bypass the single image source handled
            // below.
            PrepareDrawItemTextures(state, context, static_cast<const CVxStoryboard3DSceneLayerInfo&>(*info));
            continue;
        }
        const CVxStoryboard3DImageSource* source = info->layer()->imageSource();
        if (!source)
            continue;
        // The key is the source object, not its path: two sources naming the same file get
        // separate entries, since their filters may differ.
        auto found = state->sourceTextures.find(source);
        if (found == state->sourceTextures.end()) {
            SVxStoryboard3DRenderState::SSourceTexture entry { source->path(), {}, {} };
            // The order matters, because filtering reads the texture that SourceTexture has just
            // put in the entry. A source that fails is not remembered, so a later layer using it
            // tries again.
            if (!SourceTexture(*state, context, *source, &entry.texture) || !FilterSourceTexture(*state, context, *source, &entry))
                continue;
            found = state->sourceTextures.emplace(source, std::move(entry)).first;
        }
        // Pictures of standard range are brought up to the HDR output's level.
        if (halfFloatOutput && found->second.texture->GetFormat() != QelFormatRGBA16F)
            info->setRgbGain(state->sdrGain);
    }
}

// A rectangle of the texture's size centred on the origin with Y pointing up: 1920 by 1080 gives
// left -960, top 540, right 960 and bottom -540. Dividing as floats keeps the half of an odd size,
// so 5 gives 2.5.
SVxRectF CVxStoryboard3D::TextureBounding(const CQelTexture& texture)
{
    const SQelSize size = texture.GetSize();
    return { -size.width / 2.0f, size.height / 2.0f, size.width / 2.0f, -size.height / 2.0f };
}

// Runs the source's filters and replaces the entry's texture with their result. Expects the entry
// to hold a texture already. With no filters or no filter manager the entry stays as it is and
// counts as a success.
bool CVxStoryboard3D::FilterSourceTexture(const SVxStoryboard3DRenderState& state,
    CVxStoryboard3DEffectContext* context, const CVxStoryboard3DImageSource& source,
    SVxStoryboard3DRenderState::SSourceTexture* entry)
{
    if (source.filters().empty() || !m_filterManager)
        return true;
    // The manager takes plain pointers; the source keeps ownership of the parameter sets, which
    // must outlive the call.
    std::vector<CVxStoryboardParamSet*> filters;
    for (const std::unique_ptr<CVxStoryboardParamSet>& filter : source.filters())
        filters.push_back(filter.get());
    const SVxRectF bounding = TextureBounding(*entry->texture);
    // An effect input goes to the filters as a video frame, while image files and animations exist
    // only as textures and take the other entry point.
    IVxVideoFrame* input = source.type() == CVxStoryboard3DImageSource::EffectInput
        ? state.inputs[source.inputIndex()]
        : nullptr;
    if (input)
        m_filterManager->ApplyFilters(filters, context->filterContext(), state.sceneTime, state.sdrGain, 1.0f,
            state.resourceFolder, input, bounding, nullptr, &entry->filtered);
    else
        m_filterManager->ApplyInputFilters(filters, context->filterContext(), state.sceneTime, state.sdrGain, 1.0f,
            state.resourceFolder, entry->texture.get(), bounding, nullptr, nullptr, &entry->filtered);
    // A chain that gives no picture leaves the source without a texture this frame.
    if (!entry->filtered || !entry->filtered->GetTexture())
        return false;
    // From here on the entry's texture is the filtered picture, so the format check in
    // PrepareLayerTextures looks at the filters' output. The filtered frame stays in the entry
    // beside it.
    entry->texture = QelRetain(entry->filtered->GetTexture());
    return true;
}
