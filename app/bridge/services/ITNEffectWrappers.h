#pragma once

#include "CVxRefCountedObjBase.h"
#include "STNMaskInfo.h"

#include <QString>

#include <cstdint>

class CTNFilter;
class CTNTimelineFilter;
class CTNVideoClip;
class CTNVideoClipFilter;
class CVxMaskGeneratorRegionInfo;
class CVxProjTimelineFilter;
class CVxProjVideoFx;

// What the bridge asks of the application's effect wrappers, which live in the model above it:
// the effects of the timeline and of video clips with what only the wrappers keep of them (rows,
// z values, mask descriptions), and the few changes the bridge's rows and mask helpers make.
// The model implements it and installs it before main.
class ITNEffectWrappers {
public:
    virtual ~ITNEffectWrappers() = default;

    // Timeline effects. The SDK effect with a count of its own; null when the wrapper holds none.
    virtual CVxRefPtr<CVxProjTimelineFilter> vxsFx(const CTNTimelineFilter& fx) const = 0;
    // The display name of a built-in effect, the package id of a packaged one; empty without SDK
    // effect.
    virtual QString effectName(const CTNTimelineFilter& fx) const = 0;
    // The name the user sees, and whether the effect shows as an effect (0) or a filter (1).
    virtual QString displayName(const CTNTimelineFilter& fx) const = 0;
    virtual void setDisplayName(CTNTimelineFilter& fx, const QString& name) const = 0;
    virtual void setUiType(CTNTimelineFilter& fx, int uiType) const = 0;
    virtual int uiIndex(const CTNTimelineFilter& fx) const = 0;
    virtual void setUiIndex(CTNTimelineFilter& fx, int uiIndex) const = 0;
    // The SDK effect's, else the one kept.
    virtual int zValue(const CTNTimelineFilter& fx) const = 0;
    virtual void setZValue(CTNTimelineFilter& fx, int zValue) const = 0;
    virtual std::int64_t inPoint(const CTNTimelineFilter& fx) const = 0;
    // Of a timeline or clip effect's parameter by its display name in the local 8-bit encoding.
    virtual bool hasKeyframes(const CTNFilter& fx, const char* name) const = 0;
    // The parameter's mask regions, at the time (microseconds from the effect's start) unless it
    // is -1; null when it holds none.
    virtual CVxRefPtr<CVxMaskGeneratorRegionInfo> regionInfo(
        const CTNFilter& fx, const char* name, std::int64_t time) const = 0;

    // A video clip's effect list, or its raw list applied before the clip's placement. The wrapper
    // at an index may be missing.
    virtual int clipFxCount(const CTNVideoClip& clip, bool raw) const = 0;
    virtual CTNVideoClipFilter* clipFx(const CTNVideoClip& clip, int index, bool raw) const = 0;
    // Before the index of the raw list, at its end past it; null when the SDK refuses.
    virtual CTNVideoClipFilter* insertRawBuiltinFx(CTNVideoClip& clip, const QString& name, int index) const = 0;
    // The clip's property effect ("Positioner"), made by the SDK on first use; null without an SDK
    // clip. disableAmbiguousCrop first switches the clip's own crop off.
    virtual CTNVideoClipFilter* propertyFx(CTNVideoClip& clip, bool disableAmbiguousCrop) const = 0;
    // Null when the wrapper holds none.
    virtual CVxProjVideoFx* vxsFx(const CTNVideoClipFilter& fx) const = 0;
    // The SDK effect's display name, else the name the wrapper was made with.
    virtual QString effectName(const CTNVideoClipFilter& fx) const = 0;
    virtual STNMaskInfo maskInfo(const CTNVideoClipFilter& fx) const = 0;
};

// Installed once, before main, by the model; null until then.
void installEffectWrappers(const ITNEffectWrappers* wrappers);
const ITNEffectWrappers* effectWrappers();
