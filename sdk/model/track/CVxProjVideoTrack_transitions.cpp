// The transitions a video track's user sets at its cuts.
#include "CVxProjVideoTrack.h"

#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTransition.h"
#include "IVxProjContextResources.h"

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

bool CVxProjVideoTrack::setPackagedTransition(
    std::uint32_t sourceClipIndex, const CVxString& packageId, CVxRefPtr<CVxProjVideoTransition>* out)
{
    if (out)
        out->reset();
    if (refusesCut(sourceClipIndex))
        return false;
    notifyTimelineChanged(getTimeline());
    // A timeline has no theme to choose a transition for the cut.
    if (packageId.isEmpty() || packageId == CVxString(CVxLatin1String("theme"))) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    // No transition package is reachable from the model, so every other id names none.
    CVxMessageLogger().error() << "Invalid video transition package id " << packageId;
    return false;
}
