/*
 * Passes the bridge's calls about effects on to the wrapper given as an argument and keeps nothing
 * between calls. Clip effects are obtained through clipFx, insertRawBuiltinFx or propertyFx, and
 * the resulting wrapper is then handed back in to ask for its name, SDK effect or mask. Masks have
 * two sources: regionInfo reads a parameter of the effect, while maskInfo returns the record kept
 * on the wrapper.
 */
#include "CTNEffectWrappers.h"

#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxFxArbitraryData.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxProjTimelineFilter.h"
#include "CVxProjVideoFx.h"

CVxRefPtr<CVxProjTimelineFilter> CTNEffectWrappers::vxsFx(const CTNTimelineFilter& fx) const
{
    // The SDK effect arrives through an out argument, so an empty holder goes in and is returned,
    // which leaves the caller with a count of its own.
    CVxRefPtr<CVxProjTimelineFilter> held;
    fx.getVxsFx(&held);
    return held;
}

QString CTNEffectWrappers::effectName(const CTNTimelineFilter& fx) const
{
    return fx.getFxNameOrPackageId();
}

QString CTNEffectWrappers::displayName(const CTNTimelineFilter& fx) const
{
    return fx.getDisplayName();
}

void CTNEffectWrappers::setDisplayName(CTNTimelineFilter& fx, const QString& name) const
{
    fx.setDisplayName(name);
}

void CTNEffectWrappers::setUiType(CTNTimelineFilter& fx, int uiType) const
{
    fx.setUiType(uiType);
}

int CTNEffectWrappers::uiIndex(const CTNTimelineFilter& fx) const
{
    return fx.getUiIndex();
}

void CTNEffectWrappers::setUiIndex(CTNTimelineFilter& fx, int uiIndex) const
{
    fx.setUiIndex(uiIndex);
}

int CTNEffectWrappers::zValue(const CTNTimelineFilter& fx) const
{
    return fx.getZValue();
}

void CTNEffectWrappers::setZValue(CTNTimelineFilter& fx, int zValue) const
{
    fx.setZValue(zValue);
}

std::int64_t CTNEffectWrappers::inPoint(const CTNTimelineFilter& fx) const
{
    return fx.getInPoint();
}

bool CTNEffectWrappers::hasKeyframes(const CTNFilter& fx, const char* name) const
{
    return fx.hasKeyframes(name);
}

CVxRefPtr<CVxMaskGeneratorRegionInfo> CTNEffectWrappers::regionInfo(
    const CTNFilter& fx, const char* name, std::int64_t time) const
{
    CVxRefPtr<CVxFxArbitraryData> value;
    // Exactly -1 selects the read without a time; every other value, 0 included, is a time to read
    // the parameter at.
    if (time == -1)
        fx.getArbDataVal(name, &value);
    else
        fx.getArbDataValAtTime(name, &value, time);
    // The cast gives null when nothing was read or the data is of another kind. The local holder
    // drops its count on return, so the result has to carry its own.
    return VxShareRef(dynamic_cast<CVxMaskGeneratorRegionInfo*>(value.get()));
}

int CTNEffectWrappers::clipFxCount(const CTNVideoClip& clip, bool raw) const
{
    return raw ? clip.getRawFxCount() : clip.getFxCount();
}

CTNVideoClipFilter* CTNEffectWrappers::clipFx(const CTNVideoClip& clip, int index, bool raw) const
{
    return raw ? clip.getRawFxByIndex(index) : clip.getFxByIndex(index);
}

CTNVideoClipFilter* CTNEffectWrappers::insertRawBuiltinFx(CTNVideoClip& clip, const QString& name, int index) const
{
    return clip.insertRawBuiltinFx(name, index);
}

CTNVideoClipFilter* CTNEffectWrappers::propertyFx(CTNVideoClip& clip, bool disableAmbiguousCrop) const
{
    // False leaves the clip's crop setting as it is; it doesn't switch the setting back. The flag
    // is set before the property effect is fetched.
    if (disableAmbiguousCrop)
        clip.setDisableAmbiguousCrop(true);
    return clip.getPropertyVideoFx();
}

CVxProjVideoFx* CTNEffectWrappers::vxsFx(const CTNVideoClipFilter& fx) const
{
    // Borrowed from the wrapper without a count, unlike the timeline effect overload; it must not
    // be kept beyond the wrapper's hold on the effect.
    return fx.getVxsFx();
}

QString CTNEffectWrappers::effectName(const CTNVideoClipFilter& fx) const
{
    const CVxProjVideoFx* effect = fx.getVxsFx();
    // The SDK's name wins while an effect is attached; the wrapper's own name answers otherwise.
    return effect ? QString::fromUtf8(effect->getFxName().toQByteArray()) : fx.getName();
}

STNMaskInfo CTNEffectWrappers::maskInfo(const CTNVideoClipFilter& fx) const
{
    return fx.getMaskInfo();
}
