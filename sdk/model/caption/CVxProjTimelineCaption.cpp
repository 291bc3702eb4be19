/*
 * Ties the shared caption logic to a timeline filter by answering the caption's questions from the
 * filter's side. Range, owner timeline and context resources come from the filter base, while text
 * and style handling sit in the caption base; both are built on the same effect instance. Style
 * and package lookups are passed on to shared helpers together with the owner and the current
 * effect.
 */
#include "CVxProjTimelineCaption.h"

#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

CVxProjTimelineCaption::CVxProjTimelineCaption(CVxProjTimeline* timeline, CVxAppFxInstance* instance,
    const CVxString& text, bool isModular, bool isPanoramic, IVxProjContextResources* resources)
    : CVxProjTimelineFilter(timeline, instance, resources, VxProjTimelineCaptionType)
    , CVxProjCaption(instance, text, isModular, isPanoramic)
{
    if (timeline)
        setVideoResolution(timeline->videoSettings());
}

void CVxProjTimelineCaption::onAspectRatioChanged(int)
{
    if (!ownerTimeline())
        return;
    // The new video size goes in before the style is re-applied, so that the style meets the new
    // size and not the old one.
    setVideoResolution(ownerTimeline()->videoSettings());
    reapplyCaptionStyle();
}

void CVxProjTimelineCaption::notifyChanged()
{
    // A detached caption, or one without an owner, changes silently.
    if (!isDetached() && ownerTimeline())
        notifyTimelineChanged(ownerTimeline());
}

CVxString CVxProjTimelineCaption::getFontFamilyOfFile(const CVxString& path)
{
    return contextResources() ? contextResources()->getFontFamily(path) : CVxString();
}

std::int32_t CVxProjTimelineCaption::getDurationMs() const
{
    return VxCaptionDurationMs(getOutPoint() - getInPoint());
}

bool CVxProjTimelineCaption::resolveCaptionStyle(
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind)
{
    return VxResolveCaptionStyle(contextResources(), ownerTimeline(), captionEffect().get(), packageId, description,
        resourceFolder, styleKind);
}

CVxString CVxProjTimelineCaption::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

CVxString CVxProjTimelineCaption::getDefaultDescription()
{
    return VxDefaultCaptionDescription(contextResources(), isModular());
}

bool CVxProjTimelineCaption::resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    return VxResolveCaptionPackage(contextResources(), ownerTimeline(), captionEffect().get(), packageId, assetType, out);
}
