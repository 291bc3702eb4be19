/*
 * Declares the effect side of the bridge interface as a class without fields, so a single const
 * instance can serve every caller. The first group of methods takes timeline effects or the filter
 * base, the second takes video clips and their effects.
 */
#pragma once

#include "ITNEffectWrappers.h"

// The engine bridge's way to the effect wrappers of this library, installed before main
// (startup/TNModelStartup.cpp).
class CTNEffectWrappers : public ITNEffectWrappers {
public:
    // Returns a counted reference, where the clip effect overload below returns a plain pointer.
    CVxRefPtr<CVxProjTimelineFilter> vxsFx(const CTNTimelineFilter& fx) const override;
    QString effectName(const CTNTimelineFilter& fx) const override;
    QString displayName(const CTNTimelineFilter& fx) const override;
    void setDisplayName(CTNTimelineFilter& fx, const QString& name) const override;
    void setUiType(CTNTimelineFilter& fx, int uiType) const override;
    int uiIndex(const CTNTimelineFilter& fx) const override;
    void setUiIndex(CTNTimelineFilter& fx, int uiIndex) const override;
    int zValue(const CTNTimelineFilter& fx) const override;
    void setZValue(CTNTimelineFilter& fx, int zValue) const override;
    std::int64_t inPoint(const CTNTimelineFilter& fx) const override;
    bool hasKeyframes(const CTNFilter& fx, const char* name) const override;
    // A time of -1 reads the value without a time. Null when the parameter holds no region data.
    CVxRefPtr<CVxMaskGeneratorRegionInfo> regionInfo(
        const CTNFilter& fx, const char* name, std::int64_t time) const override;

    // raw picks the list that is counted; pass the same value to clipFx, as an index belongs to
    // one list only.
    int clipFxCount(const CTNVideoClip& clip, bool raw) const override;
    CTNVideoClipFilter* clipFx(const CTNVideoClip& clip, int index, bool raw) const override;
    CTNVideoClipFilter* insertRawBuiltinFx(CTNVideoClip& clip, const QString& name, int index) const override;
    // May change the clip: true also sets its crop flag.
    CTNVideoClipFilter* propertyFx(CTNVideoClip& clip, bool disableAmbiguousCrop) const override;
    CVxProjVideoFx* vxsFx(const CTNVideoClipFilter& fx) const override;
    QString effectName(const CTNVideoClipFilter& fx) const override;
    STNMaskInfo maskInfo(const CTNVideoClipFilter& fx) const override;
};
