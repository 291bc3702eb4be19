// The transitions a video track's user sets at its cuts.
#include "CVxProjVideoTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTransition.h"
#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "SVxThemeDescription.h"
#include "VxCreateThemeFxInstance.h"

bool CVxProjVideoTrack::refusesCut(std::uint32_t sourceClipIndex) const
{
    if (isDetached() || getClipCount() < 2 || sourceClipIndex >= getClipCount() - 1)
        return true;
    if (getClipByIndex(sourceClipIndex)->getOutPoint() == getClipByIndex(sourceClipIndex + 1)->getInPoint())
        return false;
    CVxMessageLogger().error("This is not a valid cut point!");
    return true;
}

bool CVxProjVideoTrack::setBuiltinTransition(
    std::uint32_t sourceClipIndex, const CVxByteArray& name, CVxRefPtr<CVxProjVideoTransition>* out)
{
    if (out)
        out->reset();
    if (refusesCut(sourceClipIndex))
        return false;
    notifyTimelineChanged(getTimeline());
    if (name.isEmpty()) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(name);
    if (!instance)
        return false;
    // The context's default transition counts as made by default, so that a theme may replace it.
    const std::int32_t origin = name == contextResources()->getDefaultVideoTransitionName() ? 0 : 1;
    CVxRefPtr<CVxProjVideoTransition> transition(new CVxProjVideoTransition(
        this, false, origin, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
    replaceTransition(sourceClipIndex, transition);
    if (out)
        *out = transition;
    return true;
}

bool CVxProjVideoTrack::setThemeTransition(std::uint32_t sourceClipIndex, CVxRefPtr<CVxProjVideoTransition>* out)
{
    CVxProjTimeline* timeline = getTimeline();
    const SVxThemeDescription* theme = timeline ? timeline->findThemePackage(timeline->themePackageId()) : nullptr;
    const SVxThemeFxDescription* chosen = theme ? theme->transitionFor(getClipCount() - 1, sourceClipIndex) : nullptr;
    CVxRefPtr<CVxAppFxInstance> instance = chosen ? VxCreateThemeFxInstance(contextResources(), *chosen) : nullptr;
    if (!instance) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    CVxRefPtr<CVxProjVideoTransition> transition(new CVxProjVideoTransition(
        this, true, 2, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
    replaceTransition(sourceClipIndex, transition);
    if (out)
        *out = transition;
    return true;
}

bool CVxProjVideoTrack::setPackagedTransition(
    std::uint32_t sourceClipIndex, const CVxString& packageId, CVxRefPtr<CVxProjVideoTransition>* out)
{
    if (out)
        out->reset();
    if (refusesCut(sourceClipIndex))
        return false;
    notifyTimelineChanged(getTimeline());
    if (packageId.isEmpty()) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    if (packageId == CVxString(CVxLatin1String("theme")))
        return setThemeTransition(sourceClipIndex, out);
    // No transition package is reachable from the model, so every other id names none.
    CVxMessageLogger().error() << "Invalid video transition package id " << packageId;
    return false;
}
