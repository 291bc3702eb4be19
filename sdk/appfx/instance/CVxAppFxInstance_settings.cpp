/*
 * Writes the state of an instance into an effect settings object. The order decides which value
 * wins: the descriptor's presets come first, then the stored values, then the keyframed values at
 * the current time. Stored and keyframed values of a common parameter go to its dedicated setter,
 * the others by id through SetParamValue. Package ids are resolved last, after the lock is
 * released.
 */
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "CVxExpressionVarCtx.h"
#include "IVxEffectSettings.h"
#include "VxMakeAspectRatioPath.h"

#include <mutex>

namespace {

// Hands a common parameter to its own settings operation; false for any other id.
bool applyCommonParamToSettings(IVxEffectSettings* settings, std::int32_t id, const SVxFxParamVal& value)
{
    // The id alone decides which field is read, so the value must already have the type that
    // belongs to its id. The result tells the caller whether a generic write is still needed.
    switch (id) {
    case VxAppFxFilterIntensityId:
        settings->SetFilterIntensity(static_cast<float>(value.value.floatValue));
        return true;
    case VxAppFxRegionDataId:
        settings->SetRegionInfo(value.objectValue.get());
        return true;
    case VxAppFxEnableRegionId:
        settings->SetRegionEnabled(value.value.booleanValue != 0);
        return true;
    case VxAppFxRegionFeatherWidthId:
        settings->SetRegionFeatherWidth(static_cast<float>(value.value.floatValue));
        return true;
    case VxAppFxIgnoreRegionBackgroundId:
        settings->SetIgnoreBackground(value.value.booleanValue != 0);
        return true;
    case VxAppFxReverseRegionId:
        settings->SetInverseRegion(value.value.booleanValue != 0);
        return true;
    case VxAppFxRegionCoordinateSystemTypeId:
        settings->SetRegionCoordinateSystem(value.value.intValue);
        return true;
    case VxAppFxRegionStoryboardDescriptionId:
        settings->SetRegionStoryboardDescription(value.stringValue);
        return true;
    case VxAppFxRegionStoryboardResourceDirId:
        settings->SetRegionStoryboardResourceDir(value.stringValue);
        return true;
    case VxAppFxForceIdenticalPositionId:
        settings->SetForceIdenticalPosition(value.value.booleanValue != 0);
        return true;
    default:
        return false;
    }
}

} // namespace

void CVxAppFxInstance::applyToSettings(IVxEffectSettings* settings)
{
    if (!settings)
        return;
    applyValuesToSettings(settings);
    // Outside the lock: each id read takes it on its own.
    m_descriptor->resolvePackageIds(*this, settings);
}

void CVxAppFxInstance::applyValuesToSettings(IVxEffectSettings* settings) const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    // The context gets its own copy of the variables, so a later setExprVar doesn't reach settings
    // already filled. Without variables, the context of the settings is left alone.
    if (!m_exprVars.empty()) {
        CVxRefPtr<CVxExpressionVarCtx> context(new CVxExpressionVarCtx);
        context->variables() = CVxExpressionVarCtx::Variables(m_exprVars.begin(), m_exprVars.end());
        settings->SetExpressionVarContext(context.get());
    }
    for (const SVxAppFxPresetValue& preset : m_descriptor->presets()) {
        if (!preset.aspectRatioPath) {
            settings->SetParamValue(preset.paramId, preset.value);
            continue;
        }
        // The preset belongs to the descriptor and must not change, so the path is put into a
        // copy. It is built on each call because it depends on the aspect ratio of these settings.
        SVxFxParamVal path = preset.value;
        path.stringValue = makeAspectRatioPath(preset.value.stringValue, settings->GetAspectRatioKind());
        settings->SetParamValue(preset.paramId, path);
    }
    // A stored value overrides a preset of its id: the settings keep the last value set.
    for (const auto& entry : m_values) {
        const SStoredValue& stored = entry.second;
        // The common ids are tried first; an id below zero that is none of them is not passed on.
        if (!applyCommonParamToSettings(settings, stored.paramId, stored.value) && stored.paramId >= 0)
            settings->SetParamValue(stored.paramId, stored.value);
    }
    applyKeyframesToSettings(settings);
}

// Takes no lock of its own and relies on the shared one held by applyValuesToSettings.
void CVxAppFxInstance::applyKeyframesToSettings(IVxEffectSettings* settings) const
{
    if (m_tracks.empty())
        return;
    std::int64_t current = 0, start = 0;
    settings->GetTimes(&current, &start, nullptr);
    for (const auto& entry : m_tracks) {
        SVxFxParamVal value;
        // Keyframe times count from the start of the effect: with a current time of 1500 and a
        // start of 1000, the tracks are read at 500. Where interpolation fails, the value applied
        // earlier stays in force.
        if (!interpolateKeyframeTrack(*entry.second, current - start, &value))
            continue;
        if (!applyCommonParamToSettings(settings, entry.second->paramId, value))
            settings->SetParamValue(entry.second->paramId, value);
    }
}
