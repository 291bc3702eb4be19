/*
 * Paints the selected layer sets over the input as two nested chains, one over the sets and one
 * over the layers of each set. Every pass reads the previous result and must fill its own target,
 * so a layer that cannot be drawn copies its source instead of leaving the frame unwritten. The
 * context's shared lock covers the whole drawing. A negative result comes from a failed frame
 * allocation, which has already put a picture into the output, and ends both chains.
 */
#include "CVxMakeup_p.h"

#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxIntermediateFrame_p.h"
#include "VxMakeupLayerSettings.h"
#include "VxMakeupLayerTypes.h"
#include "VxMakeupPackagePath.h"
#include "VxPixelFormat.h"
#include "VxVideoEffectHelpers.h"

#include <cmath>
#include <mutex>

namespace {

constexpr float kMakeupRenderNoValue = 0.00001f;

// Only distortion and highlight layers are dropped for want of intensity; a 2D or 3D package layer
// with intensity 0 is still drawn.
bool makeupLayerIsEmpty(const SVxMakeupPackageLayer& layer)
{
    return (layer.kind == VxMakeupLayerDistortion || layer.kind == VxMakeupLayerHighlight)
        && !(std::fabs(layer.intensity) > kMakeupRenderNoValue);
}

// Here zero intensity drops a layer of whatever kind, and a 3D layer also needs a source. As in
// the package overload, NaN counts as zero.
bool makeupLayerIsEmpty(const SVxCustomMakeupLayer& layer)
{
    return !(std::fabs(layer.intensity) > kMakeupRenderNoValue)
        || (layer.kind == VxCustomMakeupLayer3D && layer.source.isEmpty());
}

} // namespace

VxResult CVxMakeup::RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
    IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t)
{
    IVxMakeupContext* makeup = VxMakeupContextOf(context);
    if (!makeup) {
        Copy(inputs[0], output);
        return VxResultSuccess;
    }
    // The update needs the lock exclusively, so it comes before the shared lock. That lock is then
    // held until the last pass is drawn, because the entries refer to layer sets and sub-contexts
    // that an update from another thread could replace.
    makeup->UpdateFromSettings(this, settings);
    const std::shared_lock<std::shared_mutex> lock(makeup->Lock());
    const SVxMakeupFrameState state = VxReadMakeupFrameState(settings, inputs[0], output, makeup);
    const std::vector<SVxMakeupLayerSetEntry> entries = VxSelectMakeupLayerSets(makeup, state.customMask);
    // Chain writes nothing for a count of 0, so the output has to be filled here.
    if (entries.empty()) {
        Copy(inputs[0], output);
        return VxResultSuccess;
    }
    return Chain(
        state, entries.size(), inputs[0], output,
        [&](std::size_t i) {
            const SVxMakeupLayerSetEntry& entry = entries[i];
            // Only a custom set has an intensity of its own to silence it as a whole. The type
            // with index 0 is also left out while the context reports the lips hidden; IsLipHidden
            // is asked for that type alone, and not when its set is already silent.
            const bool silent = entry.custom && !(std::fabs(entry.customSet->intensity) > kMakeupRenderNoValue);
            return silent || (entry.type->index == 0 && makeup->IsLipHidden(state.lipHiding));
        },
        [&](std::size_t i, IVxVideoFrame* from, IVxVideoFrame* to) { return DrawEntry(state, entries[i], from, to); });
}

VxResult CVxMakeup::DrawEntry(const SVxMakeupFrameState& state, const SVxMakeupLayerSetEntry& entry,
    IVxVideoFrame* source, IVxVideoFrame* target)
{
    const std::size_t count = entry.custom ? entry.customSet->layers.size() : entry.packageSet->layers.size();
    // As in RenderEffect, an empty chain would leave the target unwritten.
    if (count == 0) {
        Copy(source, target);
        return VxResultSuccess;
    }
    return Chain(
        state, count, source, target,
        [&](std::size_t j) {
            return entry.custom ? makeupLayerIsEmpty(entry.customSet->layers[j])
                                : makeupLayerIsEmpty(entry.packageSet->layers[j]);
        },
        [&](std::size_t j, IVxVideoFrame* from, IVxVideoFrame* to) {
            return entry.custom ? DrawCustomLayer(state, *entry.customSet, entry.customSet->layers[j], from, to)
                                : DrawPackageLayer(state, *entry.packageSet, entry.packageSet->layers[j], from, to);
        });
}

// Runs the passes so that the target is written once, by the last one. With three passes and the
// middle one skipped, pass 0 draws source into a new frame A, pass 1 leaves A as the current
// frame, and pass 2 draws A into target; if pass 2 is skipped too, A is copied there. A count of 0
// writes nothing, so callers handle it first.
template <typename Skipped, typename Draw>
VxResult CVxMakeup::Chain(const SVxMakeupFrameState& state, std::size_t count, IVxVideoFrame* source,
    IVxVideoFrame* target, Skipped skipped, Draw draw)
{
    CVxComPtr<IVxVideoFrame> current = VxHeldFrame(source);
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (skipped(i)) {
            if (last)
                Copy(current.get(), target);
            continue;
        }
        CVxComPtr<IVxVideoFrame> next;
        // The last pass draws straight into target and needs no frame of its own. On failure
        // nothing more is copied, since AllocateLike has already filled the final output.
        VxResult result = last ? VxResultSuccess : AllocateLike(state, target, current.get(), &next);
        if (result < 0)
            return result;
        IVxVideoFrame* drawn = last ? target : next.get();
        if ((result = draw(i, current.get(), drawn)) < 0)
            return result;
        // Keeps the new frame alive after next goes out of scope, as the following pass reads it.
        current = VxHeldFrame(drawn);
    }
    return VxResultSuccess;
}

VxResult CVxMakeup::DrawPackageLayer(const SVxMakeupFrameState& state, const SVxMakeupPackageLayerSet& set,
    const SVxMakeupPackageLayer& layer, IVxVideoFrame* source, IVxVideoFrame* target)
{
    // Highlight layers come before the path lookup because they use no package file. The chain's
    // source must be the last input, since RenderOrCopy falls back to that one.
    if (layer.kind == VxMakeupLayerHighlight) {
        RenderOrCopy(LocalHighlight, VxMakeupHighlightSettings(m_subEffects[LocalHighlight].get(), layer, state),
            { state.input.get(), source }, target, nullptr);
        return VxResultSuccess;
    }
    CVxString path;
    if (!VxResolveMakeupPackageFile(set.folder, layer.source, layer.id, &path)) {
        Copy(source, target);
        return VxResultSuccess;
    }
    IVxEffectContext* sub = state.context->LayerContext(layer);
    switch (layer.kind) {
    case VxMakeupLayer3D:
        // A 3D layer is not rendered without its sub-context, whereas 2D and distortion layers
        // pass on whatever LayerContext gave.
        if (!sub) {
            CVxMessageLogger().error("No context found for layer: %d", layer.id);
            Copy(source, target);
            break;
        }
        RenderOrCopy(Scene3D,
            VxMakeupPackage3DSettings(m_subEffects[Scene3D].get(), path, set, layer, &state, state.faceId), { source },
            target, sub);
        break;
    case VxMakeupLayer2D: {
        const CVxComPtr<IVxEffectSettings> settings
            = VxMakeup2DSettings(m_subEffects[Storyboard].get(), path, set.typeName, &state);
        // A layer free to paint the whole frame, or one without settings, needs no mask;
        // RenderOrCopy deals with both.
        if (!layer.regional || !settings) {
            RenderOrCopy(Storyboard, settings, { source }, target, sub);
            break;
        }
        // Types without a region have nowhere to draw a regional layer.
        if (VxMakeupRegionPolygons(set.typeName, state.landmarks240).empty()) {
            Copy(source, target);
            break;
        }
        CVxComPtr<IVxVideoFrame> drawn;
        // The layer is drawn into a frame of its own, because the composite still needs the
        // untouched source next to it while it writes target.
        const VxResult result = AllocateLike(state, target, source, &drawn);
        if (result < 0)
            return result;
        RenderOrCopy(Storyboard, settings, { source }, drawn.get(), sub);
        return CompositeRegion(state, set.typeName, source, drawn.get(), target);
    }
    case VxMakeupLayerDistortion:
        RenderOrCopy(GeneralWarp, VxMakeupDistortionSettings(m_subEffects[GeneralWarp].get(), path, layer, &state),
            { source }, target, sub);
        break;
    default:
        Copy(source, target);
        break;
    }
    return VxResultSuccess;
}

VxResult CVxMakeup::DrawCustomLayer(const SVxMakeupFrameState& state, const SVxCustomMakeupLayerSet& set,
    const SVxCustomMakeupLayer& layer, IVxVideoFrame* source, IVxVideoFrame* target)
{
    if (layer.kind == VxCustomMakeupLayer3D) {
        RenderOrCopy(Scene3D,
            VxMakeupCustom3DSettings(m_subEffects[Scene3D].get(), set, layer, &state, state.faceId), { source },
            target, state.context->CustomLayerContext(set.typeName));
        return VxResultSuccess;
    }
    CVxString path;
    // A colour lookup changes the whole frame, so it is used only for types whose region can
    // confine it. Other layer kinds and unresolved files leave the picture as it was.
    if (layer.kind != VxCustomMakeupLayerLut || VxMakeupRegionPolygons(set.typeName, state.landmarks240).empty()
        || !VxResolveMakeupPackageFile(set.folder, layer.source, layer.id, &path)) {
        Copy(source, target);
        return VxResultSuccess;
    }
    const CVxComPtr<IVxEffectSettings> settings
        = VxMakeupLutSettings(m_subEffects[Lut].get(), path, set, layer, state);
    // Tested before the allocation, so a layer without settings costs neither a frame nor a
    // composite.
    if (!settings) {
        Copy(source, target);
        return VxResultSuccess;
    }
    CVxComPtr<IVxVideoFrame> looked;
    const VxResult result = AllocateLike(state, target, source, &looked);
    if (result < 0)
        return result;
    RenderOrCopy(Lut, settings, { source }, looked.get(), nullptr);
    return CompositeRegion(state, set.typeName, source, looked.get(), target);
}

// Builds a mask from the type's polygons and blends with it. The mask has to be rendered before
// the blend, which reads it as its third input.
VxResult CVxMakeup::CompositeRegion(const SVxMakeupFrameState& state, const CVxString& typeName,
    IVxVideoFrame* source, IVxVideoFrame* processed, IVxVideoFrame* target)
{
    CVxComPtr<IVxVideoFrame> mask;
    const VxResult result = AllocateLike(state, target, source, &mask);
    if (result < 0)
        return result;
    CVxRefPtr<CVxMaskGeneratorRegionInfo> regions(new CVxMaskGeneratorRegionInfo());
    for (const VxMakeupPolygon& polygon : VxMakeupRegionPolygons(typeName, state.landmarks240)) {
        SVxMaskRegion region;
        for (const auto& [set, index] : polygon) {
            const std::vector<CVxPointF>& points = state.projectedPoints[std::size_t(set)];
            // Each polygon corner names a point set and an index in it, and corners beyond the
            // set's end are dropped. The rest are stored flat as x, y: five corners with one out
            // of range give 4 points, or 8 values.
            if (std::size_t(index) < points.size())
                region.points.insert(region.points.end(), { points[std::size_t(index)].x,
                                                               points[std::size_t(index)].y });
        }
        regions->regions().push_back(region);
    }
    IVxEffectSettings* madeMask = nullptr;
    m_subEffects[ShapeMask]->CreateEffectSettings(&madeMask);
    const CVxComPtr<IVxEffectSettings> maskSettings(madeMask);
    IVxEffectSettings* madeBlend = nullptr;
    m_subEffects[BlendWithMask]->CreateEffectSettings(&madeBlend);
    const CVxComPtr<IVxEffectSettings> blendSettings(madeBlend);
    // Without both settings the layer is given up and target shows the source unchanged.
    if (!maskSettings || !blendSettings) {
        Copy(source, target);
        return VxResultSuccess;
    }
    maskSettings->SetObjectParam(200, regions.get());
    maskSettings->SetFloatParam(100, 20.0);
    IVxVideoFrame* maskInputs[] = { processed };
    m_subEffects[ShapeMask]->Render(maskInputs, 1, mask.get(), maskSettings.get(), nullptr, 0);
    blendSettings->SetBooleanParam(100, false);
    // The order matters: source shows outside the region, processed inside it, and the mask
    // decides between them.
    IVxVideoFrame* blendInputs[] = { source, processed, mask.get() };
    m_subEffects[BlendWithMask]->Render(blendInputs, 3, target, blendSettings.get(), nullptr, 0);
    return VxResultSuccess;
}

VxResult CVxMakeup::AllocateLike(
    const SVxMakeupFrameState& state, IVxVideoFrame* like, IVxVideoFrame* source, CVxComPtr<IVxVideoFrame>* frame)
{
    // Follows the target's format, so a half-float output is not squeezed through 8-bit frames
    // between passes.
    const int format = IsHalfFloatGpuFrame(like) ? VxPixelFormatTextureRGBA16F : VxPixelFormatTextureRGBA8;
    const VxResult result
        = VxAllocateGpuFrame(resourceManager(), format, state.geometry, state.pixelAspectRatio, state.proxyScale, frame);
    // Copies to the effect's final output and not to the caller's target, which may be an
    // intermediate frame that nobody reads once the chain stops.
    if (result < 0)
        Copy(source, state.output);
    return result;
}

void CVxMakeup::RenderOrCopy(ESubEffect effect, const CVxComPtr<IVxEffectSettings>& settings,
    const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* target, IVxEffectContext* context)
{
    // The inputs must not be empty, since the fallback copies the last of them.
    if (!settings) {
        Copy(inputs.back(), target);
        return;
    }
    m_subEffects[effect]->Render(inputs.data(), std::uint32_t(inputs.size()), target, settings.get(), context, 0);
}

void CVxMakeup::Copy(IVxVideoFrame* source, IVxVideoFrame* target)
{
    CopyGpuVideoFrame(source, target, resourceManager());
}
