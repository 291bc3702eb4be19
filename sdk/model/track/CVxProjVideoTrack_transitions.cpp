// The transitions a video track's user sets at its cuts.
#include "CVxProjVideoTrack.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "CVxProjVideoTransition.h"
#include "CVxVideoTransitionAssetPackage.h"
#include "IVxProjContextResources.h"
#include "SVxThemeDescription.h"
#include "VxCreateThemeFxInstance.h"
#include "VxPackagedVideoFx.h"
#include "VxResolveCaptionStyle.h"

// Answers whether a transition may not be set at this cut. With 3 clips, indexes 0 and 1 are cuts
// and 2 is refused. Only a gap between the two clips is logged; a bad index or a detached track is
// refused in silence.
bool CVxProjVideoTrack::refusesCut(std::uint32_t sourceClipIndex) const
{
    // The count is tested before 1 is taken from it: on an empty track the unsigned result would
    // wrap to a huge number and let any index through.
    if (isDetached() || getClipCount() < 2 || sourceClipIndex >= getClipCount() - 1)
        return true;
    if (getClipByIndex(sourceClipIndex)->getOutPoint() == getClipByIndex(sourceClipIndex + 1)->getInPoint())
        return false;
    CVxMessageLogger().error("This is not a valid cut point!");
    return true;
}

// An empty name clears the cut and counts as success. When no instance can be made for a name, the
// transition already there is kept.
bool CVxProjVideoTrack::setBuiltinTransition(
    std::uint32_t sourceClipIndex, const CVxByteArray& name, CVxRefPtr<CVxProjVideoTransition>* out)
{
    if (out)
        out->reset();
    if (refusesCut(sourceClipIndex))
        return false;
    // The timeline is told before anything is replaced, and also when the instance then cannot be
    // made.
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

// Reached from setPackagedTransition, which has already checked the cut and emptied out. The
// subtraction below depends on that check, since it needs at least two clips.
bool CVxProjVideoTrack::setThemeTransition(std::uint32_t sourceClipIndex, CVxRefPtr<CVxProjVideoTransition>* out)
{
    CVxProjTimeline* timeline = getTimeline();
    const SVxThemeDescription* theme = timeline ? timeline->findThemePackage(timeline->themePackageId()) : nullptr;
    const SVxThemeFxDescription* chosen = theme ? theme->transitionFor(getClipCount() - 1, sourceClipIndex) : nullptr;
    CVxRefPtr<CVxAppFxInstance> instance
        = chosen ? VxCreateThemeFxInstance(contextResources(), theme->folder, *chosen) : nullptr;
    // Without a theme, or where it offers nothing for this cut, the cut is cleared. That is still
    // a success, so a caller can get true with an empty out pointer.
    if (!instance) {
        replaceTransition(sourceClipIndex, nullptr);
        return true;
    }
    // With origin 2 the transition is treated like those a theme sets itself, so removing or
    // refreshing the theme replaces it.
    CVxRefPtr<CVxProjVideoTransition> transition(new CVxProjVideoTransition(
        this, true, 2, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
    replaceTransition(sourceClipIndex, transition);
    if (out)
        *out = transition;
    return true;
}

// Accepts three kinds of id: an empty one clears the cut, "theme" asks for the current theme's own
// transition, and the rest are looked up as packages. An unknown or unusable package is logged and
// the cut is left as it was.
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
    // The word "theme" is tested before the package lookup, so a package with that id could never
    // be reached from here.
    if (packageId == CVxString(CVxLatin1String("theme")))
        return setThemeTransition(sourceClipIndex, out);
    CVxAssetPackageManager* manager = contextResources()->assetPackageManager();
    CVxVideoTransitionAssetPackage* package = manager ? manager->getVideoTransitionPackage(packageId) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << "Invalid video transition package id " << packageId;
        return false;
    }
    if (!VxIsPackageUsable(*package)) {
        CVxMessageLogger().error() << "Packaged video transiion " << packageId << " was not in an usable status!";
        return false;
    }
    CVxRefPtr<CVxAppFxInstance> instance = createPackagedTransitionInstance(*package);
    if (!instance)
        return false;
    VxSetPackageExpressionVariables(*package, *instance);
    CVxRefPtr<CVxProjVideoTransition> transition(new CVxProjVideoTransition(
        this, true, 1, std::int32_t(sourceClipIndex), instance.get(), contextResources()));
    // The package id is set before the transition is placed, so that the track never holds a
    // packaged transition without it.
    transition->setPackageId(packageId);
    replaceTransition(sourceClipIndex, transition);
    if (out)
        *out = transition;
    return true;
}

// Picks the built-in renderer that fits the package's kind and hands it the files for the
// timeline's aspect ratio. Null means the renderer could not be made or the kind is unknown, and
// the caller then leaves the cut unchanged.
CVxRefPtr<CVxAppFxInstance> CVxProjVideoTrack::createPackagedTransitionInstance(
    const CVxVideoTransitionAssetPackage& package) const
{
    const int ratio = getTimeline()->aspectRatioCode();
    CVxRefPtr<CVxAppFxInstance> instance;
    switch (package.kind()) {
    case CVxVideoTransitionAssetPackage::Kind2DWipe:
        instance = createVideoFxInstance("Storyboard Wipe");
        if (instance) {
            instance->setStringParam("Mask Description File", package.wipeMaskFilePath(ratio));
            // The wipe has no background of its own to leave out.
            instance->setStringParam("Overlay Description File", package.wipeOverlayFilePath(ratio));
        }
        return instance;
    case CVxVideoTransitionAssetPackage::Kind3D:
        instance = createVideoFxInstance("Storyboard 3D");
        if (instance) {
            // The background is black, and its last component is 0 for a package that wants none
            // and 1 otherwise.
            const float background[4] = { 0.0f, 0.0f, 0.0f, package.noBackground() ? 0.0f : 1.0f };
            instance->setStringParam("Description File", package.transition3DFilePath(ratio));
            instance->setColorParam("Background Color", background);
        }
        return instance;
    case CVxVideoTransitionAssetPackage::KindGraph:
        instance = createVideoFxInstance("Graph Renderer");
        if (instance)
            instance->setStringParam("Description File", package.graphFilePath(ratio));
        return instance;
    default:
        // A package of no known kind has nothing to render the cut with.
        CVxMessageLogger().error() << "Packaged video transiion " << package.id() << " has no known kind!";
        return nullptr;
    }
}
