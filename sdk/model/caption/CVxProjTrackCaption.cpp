/*
 * Ties the shared caption logic to a filter on a video track. The filter base knows the track, and
 * the timeline is reached through it on each use, so no second owner pointer has to be kept in
 * step. Video size, change notices and the style and package lookups all go through that one path,
 * while the duration comes from the filter's own range.
 */
#include "CVxProjTrackCaption.h"

#include "CVxProjTimeline.h"
#include "CVxProjVideoTrack.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

CVxProjTrackCaption::CVxProjTrackCaption(CVxProjVideoTrack* track, CVxAppFxInstance* instance, const CVxString& text,
    bool isModular, bool isPanoramic, IVxProjContextResources* resources)
    : CVxProjTrackFilter(track, instance, resources, VxProjTrackCaptionType)
    , CVxProjCaption(instance, text, isModular, isPanoramic)
{
    // Works this early because the filter base, which holds the track, is built before this body
    // runs.
    if (CVxProjTimeline* owner = timeline())
        setVideoResolution(owner->videoSettings());
}

CVxProjTimeline* CVxProjTrackCaption::timeline() const
{
    return ownerTrack() ? ownerTrack()->getTimeline() : nullptr;
}

void CVxProjTrackCaption::onAspectRatioChanged(int)
{
    CVxProjTimeline* owner = timeline();
    if (!owner)
        return;
    // Size first, then style, so that the re-applied style meets the new size.
    setVideoResolution(owner->videoSettings());
    reapplyCaptionStyle();
}

void CVxProjTrackCaption::notifyChanged()
{
    // Nothing is reported once the caption is detached or its track has no timeline.
    if (!isDetached() && timeline())
        notifyTimelineChanged(timeline());
}

CVxString CVxProjTrackCaption::getFontFamilyOfFile(const CVxString& path)
{
    return contextResources() ? contextResources()->getFontFamily(path) : CVxString();
}

std::int32_t CVxProjTrackCaption::getDurationMs() const
{
    return VxCaptionDurationMs(getOutPoint() - getInPoint());
}

bool CVxProjTrackCaption::resolveCaptionStyle(
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind)
{
    return VxResolveCaptionStyle(contextResources(), timeline(), captionEffect().get(), packageId, description,
        resourceFolder, styleKind);
}

CVxString CVxProjTrackCaption::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

CVxString CVxProjTrackCaption::getDefaultDescription()
{
    return VxDefaultCaptionDescription(contextResources(), isModular());
}

bool CVxProjTrackCaption::resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    return VxResolveCaptionPackage(contextResources(), timeline(), captionEffect().get(), packageId, assetType, out);
}
