/*
 * Decides whether the makeup has anything to paint, attaches the sub-effects that draw its layers,
 * and prepares their contexts before rendering. InitGpuObjects fills the sub-effect array that
 * preparation and rendering index by ESubEffect, and ReleaseRenderer empties it again. Preparation
 * first lets the makeup context follow the settings and then walks the selected layer sets under
 * the context's shared lock.
 */
#include "CVxMakeup_p.h"

#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "IVxEffectSettings.h"
#include "VxBuiltinSubEffect_p.h"
#include "VxMakeupLayerSettings.h"
#include "VxMakeupLayerTypes.h"
#include "VxMakeupPackagePath.h"

#include <cmath>
#include <mutex>

namespace {

// The order must match ESubEffect, since InitGpuObjects uses one index for both: name 2, "general
// warp", becomes m_subEffects[GeneralWarp].
constexpr const char* kMakeupSubEffectNames[]
    = { "storyboard3d", "storyboard", "general warp", "local highlight", "lut", "shape mask", "blend with mask" };
constexpr float kMakeupNoIntensity = 0.00001f;

bool makeupHasPackageIds(IVxEffectSettings* settings)
{
    if (!settings->GetStringParam(800).isEmpty())
        return true;
    for (const SVxMakeupType& type : VxMakeupTypes()) {
        if (!settings->GetStringParam(type.packageIdParam).isEmpty())
            return true;
    }
    return false;
}

// Whether the parameters place a face to paint on: its 106 landmarks, or the pose its 3D layers
// follow.
bool makeupHasFace(IVxEffectSettings* settings)
{
    // Only the number of values is checked, and 16 or more settle the answer without a look at the
    // landmarks.
    if (settings->GetFloatArrayCount(-1100) >= 16)
        return true;
    CVxRefCountedObjBase* object = nullptr;
    settings->GetObjectParam(600, &object);
    const CVxRefPtr<CVxRefCountedObjBase> held(object);
    // The cast gives null both for a missing object and for one of another class, so either counts
    // as no landmarks.
    const auto* landmarks = dynamic_cast<const CVxStoryboard3DFakeFaceLandmarks*>(object);
    return landmarks && landmarks->pointSets()[0].size() == 106;
}

} // namespace

void CVxMakeup::ClearSceneCaches()
{
    // The slot is null before InitGpuObjects and after ReleaseRenderer, and then there is nothing
    // to empty.
    if (m_subEffects[Scene3D])
        m_subEffects[Scene3D]->ReleaseCachedResources();
}

void CVxMakeup::ReleaseCachedResources()
{
    ClearSceneCaches();
}

bool CVxMakeup::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings, IVxEffectContext*,
    std::int32_t, std::uint32_t* passIndex)
{
    // A set bit hands its type to the custom makeup, a clear one leaves it to the packages. With
    // no bits set a custom makeup therefore has no effect, and with all of them set the package
    // ids have none; the input passes through when neither source is left.
    const std::int32_t mask = settings->GetIntParam(200) & kVxMakeupTypeBits;
    CVxRefCountedObjBase* custom = nullptr;
    settings->GetObjectParam(100, &custom);
    const CVxRefPtr<CVxRefCountedObjBase> held(custom);
    const bool noCustom = !custom || mask == 0;
    const bool noPackages = !makeupHasPackageIds(settings) || mask == kVxMakeupTypeBits;
    // Without a face in the parameters the makeup needs a face model to have found one.
    const bool faceless
        = !makeupHasFace(settings) && !m_modelNotice.modelLoaded(name(), creationFlag() != 0, VxDetectionModel::Faces);
    // The negated comparison also catches a NaN intensity, which counts as none. A negative one
    // such as -0.5 still counts as makeup because of fabs.
    const bool through
        = faceless || !(std::fabs(settings->GetFloatParam(300)) > kMakeupNoIntensity) || (noCustom && noPackages);
    if (through)
        *passIndex = 0;
    return through;
}

IVxVideoEffect* CVxMakeup::SubEffect(const char* name)
{
    // The effect keeps what it attached, so the pointer outlives the reference.
    return VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), name).get();
}

std::shared_ptr<IVxMakeupSharedState> CVxMakeup::SharedState(
    const std::function<std::shared_ptr<IVxMakeupSharedState>()>& make)
{
    // The lock is held while make runs, so contexts updated from several threads get the same
    // state. make must not call SharedState itself, as the mutex is not recursive. A null result
    // is not kept: the next call runs make again.
    const std::lock_guard<std::mutex> lock(m_sharedStateMutex);
    if (!m_sharedState)
        m_sharedState = make();
    return m_sharedState;
}

VxResult CVxMakeup::InitGpuObjects(CQelContext&)
{
    for (std::size_t i = 0; i < m_subEffects.size(); ++i) {
        m_subEffects[i]
            = VxBuiltinSubEffect(videoEffect(), resourceManager(), creationFlag(), kMakeupSubEffectNames[i]);
        // Success means that every slot is filled, which CompositeRegion relies on when it uses
        // the mask and blend sub-effects without a test.
        if (!m_subEffects[i])
            return VxResultFailure;
    }
    return VxResultSuccess;
}

void CVxMakeup::ReleaseRenderer()
{
    for (CVxComPtr<IVxVideoEffect>& effect : m_subEffects)
        effect.reset();
}

void CVxMakeup::InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag)
{
    IVxMakeupContext* makeup = VxMakeupContextOf(context);
    if (!makeup || !settings)
        return;
    // UpdateFromSettings takes the context's lock exclusively, so it has to finish before the
    // shared lock below is taken; the other order would deadlock.
    makeup->UpdateFromSettings(this, settings);
    const std::shared_lock<std::shared_mutex> lock(makeup->Lock());
    for (const SVxMakeupLayerSetEntry& entry : VxSelectMakeupLayerSets(makeup, settings->GetIntParam(200)))
        PrepareEntry(makeup, entry, settings, value, flag);
}

void CVxMakeup::PrepareEntry(
    IVxMakeupContext* context, const SVxMakeupLayerSetEntry& entry, IVxEffectSettings*, void* value, bool flag)
{
    // Skips a layer for which no settings could be made, so one bad layer does not stop the others
    // from being prepared.
    const auto prepare = [&](ESubEffect effect, const CVxComPtr<IVxEffectSettings>& settings, IVxEffectContext* sub) {
        if (settings && m_subEffects[effect])
            m_subEffects[effect]->InitEffectContext(sub, settings.get(), value, flag);
    };
    if (entry.custom) {
        // Only 3D layers of a custom makeup have a sub-context to prepare. The nullptr and -1
        // stand where rendering passes its frame state and face id, which do not exist yet.
        for (const SVxCustomMakeupLayer& layer : entry.customSet->layers) {
            if (layer.kind == VxCustomMakeupLayer3D)
                prepare(Scene3D,
                    VxMakeupCustom3DSettings(m_subEffects[Scene3D].get(), *entry.customSet, layer, nullptr, -1),
                    context->CustomLayerContext(entry.customSet->typeName));
        }
        return;
    }
    const SVxMakeupPackageLayerSet& set = *entry.packageSet;
    for (const SVxMakeupPackageLayer& layer : set.layers) {
        CVxString path;
        // Highlight layers have no package file to load, and a layer whose file cannot be resolved
        // is left out here, just as rendering copies its source instead.
        if (layer.kind == VxMakeupLayerHighlight
            || !VxResolveMakeupPackageFile(set.folder, layer.source, layer.id, &path))
            continue;
        IVxEffectContext* sub = context->LayerContext(layer);
        switch (layer.kind) {
        case VxMakeupLayer3D:
            prepare(
                Scene3D, VxMakeupPackage3DSettings(m_subEffects[Scene3D].get(), path, set, layer, nullptr, -1), sub);
            break;
        case VxMakeupLayer2D:
            prepare(Storyboard, VxMakeup2DSettings(m_subEffects[Storyboard].get(), path, set.typeName, nullptr), sub);
            break;
        case VxMakeupLayerDistortion:
            prepare(
                GeneralWarp, VxMakeupDistortionSettings(m_subEffects[GeneralWarp].get(), path, layer, nullptr), sub);
            break;
        default:
            break;
        }
    }
}
