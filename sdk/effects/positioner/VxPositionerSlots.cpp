#include "VxPositionerSlots_p.h"

#include "CVxGpuPositionerContext_p.h"
#include "CVxMessageLogger.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoFrame.h"
#include "SVxInputGeometry.h"
#include "VxPositionerFrames_p.h"
#include "VxPositionerImageBackground_p.h"

#include <limits>

namespace {

struct SSlotParams {
    std::int32_t file;
    std::int32_t text;
    std::int32_t is3D;
    std::int32_t windowStart;
    std::int32_t windowEnd;
};

// Slot 5 has no parameters of its own but its window.
const SSlotParams kSlotParams[] = {
    { 1900, 2000, 2100, 2600, 2700 },
    { 2300, 2400, 2500, 2600, 2700 },
    { 2900, 3000, 3100, 3600, 3700 },
    { 3300, 3400, 3500, 3600, 3700 },
    { 0, 0, 0, 2600, 2700 },
};
constexpr std::int32_t kResourceFolderParam = 1700;
constexpr std::int32_t kBackgroundColorParam = 1400;

// Storyboard parameters.
constexpr std::int32_t kFileParam = 100;
constexpr std::int32_t kTextParam = 110;
constexpr std::int32_t kFolderParam = 120;
constexpr std::int32_t kShowClipParam = 300;
constexpr std::int32_t kFillModeParam = 310;
constexpr std::int32_t kFillColorParam = 320;
// 3D storyboard parameters.
constexpr std::int32_t k3DFolderParam = 150;
constexpr std::int32_t k3DFlagParam = 250;
constexpr std::int32_t k3DColorParam = 200;

// A time moved by an offset that may be as large as any double: out-of-range sums saturate.
std::int64_t offsetTime(std::int64_t time, double offset)
{
    const double moved = double(time) + offset;
    if (moved >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (moved <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(moved);
}

} // namespace

SVxPositionerSlotTimes VxPositionerSlotTimes(IVxEffectSettings* settings, int slot)
{
    constexpr std::int64_t unset = std::numeric_limits<std::int64_t>::min();
    std::int64_t current = unset;
    std::int64_t start = unset;
    std::int64_t end = unset;
    settings->GetTimes(&current, &start, &end);
    SVxPositionerSlotTimes times;
    if (current != unset)
        times.current = current;
    if (start != unset)
        times.start = start;
    if (end != unset)
        times.end = end;
    const SSlotParams& params = kSlotParams[slot - 1];
    const double startOffset = settings->GetFloatParam(params.windowStart);
    const double endOffset = settings->GetFloatParam(params.windowEnd);
    if (endOffset > startOffset)
        times.end = offsetTime(times.start, endOffset);
    if (startOffset > 0)
        times.start = offsetTime(times.start, startOffset);
    return times;
}

bool VxPositionerSlotActive(IVxEffectSettings* settings, int slot, SVxPositionerSlotSource* source)
{
    const SVxPositionerSlotTimes times = VxPositionerSlotTimes(settings, slot);
    if (times.current < times.start || times.current >= times.end)
        return false;
    const SSlotParams& params = kSlotParams[slot - 1];
    const CVxString file = settings->GetStringParam(params.file);
    const CVxString text = settings->GetStringParam(params.text);
    if (file.isEmpty() && text.isEmpty())
        return false;
    if (source) {
        source->file = file;
        source->text = text;
        source->folder = settings->GetStringParam(kResourceFolderParam);
        source->is3D = settings->GetBooleanParam(params.is3D);
    }
    return true;
}

CVxPositionerSlots::CVxPositionerSlots(const FVxPositionerSubEffect& subEffect, IVxVideoEffectResourceManager* manager,
    IVxEffectSettings* settings, IVxEffectContext* context)
    : m_subEffect(subEffect)
    , m_manager(manager)
    , m_settings(settings)
    , m_context(context)
{
    for (int slot = VxPositionerSlotIn1; slot <= VxPositionerSlotOut2; ++slot)
        m_active[slot - 1] = VxPositionerSlotActive(settings, slot, nullptr);
}

VxResult CVxPositionerSlots::Render(int slot, IVxVideoFrame* source, IVxVideoFrame* target, bool fillWithColor)
{
    SVxPositionerSlotTimes times = VxPositionerSlotTimes(m_settings, slot);
    SVxPositionerSlotSource slotSource;
    if (slot == VxPositionerSlotBackgroundImage) {
        if (!backgroundImageSource(target, &slotSource))
            return VxResultFailure;
        fillWithColor = false;
        times.current = times.start;
        // The image is drawn over its own target: outside its window nothing is drawn.
        if (times.start >= times.end)
            return VxResultSuccess;
    } else if (!VxPositionerSlotActive(m_settings, slot, &slotSource)) {
        return VxResultSlotNotActive;
    }

    const CVxComPtr<IVxVideoEffect> effect = storyboard(slotSource);
    const CVxComPtr<IVxEffectSettings> settings = effect ? storyboardSettings(effect.get(), slotSource) : nullptr;
    if (!settings)
        return VxResultFailure;
    settings->SetTimes(times.current, times.start, times.end);
    settings->SetAspectRatioKind(m_settings->GetAspectRatioKind());
    settings->SetSdrToHdrRgbGain(m_settings->GetSdrToHdrRgbGain());
    if (CVxRefCountedObjBase* variables = m_settings->GetExpressionVarContext())
        settings->SetExpressionVarContext(variables);
    if (fillWithColor) {
        float color[4] = {};
        m_settings->GetColorParam(kBackgroundColorParam, color);
        if (slotSource.is3D) {
            settings->SetColorParam(k3DColorParam, color);
        } else {
            settings->SetBooleanParam(kShowClipParam, false);
            settings->SetMenuParam(kFillModeParam, 1);
            settings->SetColorParam(kFillColorParam, color);
        }
    }
    IVxEffectContext* context = slotContext(slot, slotSource);
    if (!context)
        return VxResultFailure;
    IVxVideoFrame* inputs[] = { source };
    return effect->Render(inputs, 1, target, settings.get(), context, 0);
}

VxResult CVxPositionerSlots::RenderBeforeTransform(int slot, IVxVideoFrame* output, CVxComPtr<IVxVideoFrame>* current)
{
    if (!Active(slot))
        return VxResultSuccess;
    CVxComPtr<IVxVideoFrame> animated;
    if (VxNewPositionerFrame(m_manager, (*current)->GetPixelFormat(), output, &animated) < 0)
        return VxResultFailure;
    const VxResult result = Render(slot, current->get(), animated.get(), false);
    if (result == VxResultSlotNotActive)
        return VxResultSuccess;
    if (result < 0) {
        CVxMessageLogger().error("Render storyborad failed!");
        return result;
    }
    *current = animated;
    return VxResultSuccess;
}

VxResult CVxPositionerSlots::RenderAfterTransform(
    IVxVideoFrame* output, bool separateBackground, bool fillWithColor, CVxComPtr<IVxVideoFrame>* foreground)
{
    for (const int slot : { VxPositionerSlotOut1, VxPositionerSlotOut2 }) {
        if (!Active(slot))
            continue;
        const bool intoOutput = !separateBackground && !(slot == VxPositionerSlotOut1 && Active(VxPositionerSlotOut2));
        CVxComPtr<IVxVideoFrame> target;
        if (intoOutput) {
            output->AddRef();
            target.reset(output);
        } else if (VxNewPositionerFrame(m_manager, (*foreground)->GetPixelFormat(), output, &target) < 0) {
            return VxResultFailure;
        }
        const VxResult result = Render(slot, foreground->get(), target.get(), intoOutput && fillWithColor);
        if (result < 0) {
            CVxMessageLogger().error("Render storyborad failed!");
            return result;
        }
        *foreground = target;
    }
    return VxResultSuccess;
}

void CVxPositionerSlots::Prepare(void* value)
{
    for (int slot = VxPositionerSlotIn1; slot <= VxPositionerSlotOut2; ++slot) {
        SVxPositionerSlotSource slotSource;
        if (!VxPositionerSlotActive(m_settings, slot, &slotSource))
            continue;
        const CVxComPtr<IVxVideoEffect> effect = storyboard(slotSource);
        const CVxComPtr<IVxEffectSettings> settings = effect ? storyboardSettings(effect.get(), slotSource) : nullptr;
        IVxEffectContext* context = settings ? slotContext(slot, slotSource) : nullptr;
        if (context)
            effect->InitEffectContext(context, settings.get(), value, false);
    }
}

CVxComPtr<IVxVideoEffect> CVxPositionerSlots::storyboard(const SVxPositionerSlotSource& source) const
{
    return m_subEffect(source.is3D ? "storyboard3d" : "storyboard");
}

CVxComPtr<IVxEffectSettings> CVxPositionerSlots::storyboardSettings(
    IVxVideoEffect* storyboard, const SVxPositionerSlotSource& source) const
{
    if (source.file.isEmpty() && source.text.isEmpty())
        return {};
    IVxEffectSettings* made = nullptr;
    if (storyboard->CreateEffectSettings(&made) < 0 || !made)
        return {};
    const CVxComPtr<IVxEffectSettings> settings(made);
    if (source.is3D) {
        // The 3D storyboard reads descriptions from files only.
        settings->SetStringParam(k3DFolderParam, source.folder);
        if (!source.file.isEmpty())
            settings->SetStringParam(kFileParam, source.file);
        else
            CVxMessageLogger().error("Stroyboard 3D effect can not support 'description string'!");
        const float transparent[4] = {};
        settings->SetBooleanParam(k3DFlagParam, false);
        settings->SetColorParam(k3DColorParam, transparent);
        return settings;
    }
    settings->SetStringParam(kFolderParam, source.folder);
    if (!source.file.isEmpty())
        settings->SetStringParam(kFileParam, source.file);
    else
        settings->SetStringParam(kTextParam, source.text);
    settings->SetBooleanParam(kShowClipParam, true);
    return settings;
}

IVxEffectContext* CVxPositionerSlots::slotContext(int slot, const SVxPositionerSlotSource& source) const
{
    auto* positionerContext = dynamic_cast<CVxGpuPositionerContext*>(m_context);
    if (!positionerContext)
        return nullptr;
    return positionerContext->SlotContext(slot, source.is3D ? "storyboard3d" : "storyboard");
}

bool CVxPositionerSlots::backgroundImageSource(IVxVideoFrame* target, SVxPositionerSlotSource* source) const
{
    const CVxString path = m_settings->GetStringParam(1410);
    if (path.isEmpty()) {
        CVxMessageLogger().error("RenderStoryBoard input image path is empty!");
        return false;
    }
    const SVxRectF scene = VxInputGeometryOfFrame(target).displayRect;
    auto* positionerContext = dynamic_cast<CVxGpuPositionerContext*>(m_context);
    CVxGpuPositionerContext::SImageSize uncached;
    CVxGpuPositionerContext::SImageSize& known = positionerContext ? positionerContext->BackgroundImage() : uncached;
    const SVxImageBackground background = VxImageBackground(
        known, path, int(scene.right - scene.left), int(scene.top - scene.bottom), m_settings->GetFloatParam(1420));
    if (background.description.isEmpty())
        return false;
    source->text = background.description;
    source->folder = background.folder;
    source->is3D = false;
    return true;
}
