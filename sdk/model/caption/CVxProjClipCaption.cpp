/*
 * Ties a caption to its clip by answering the caption base's questions from the clip, its timeline
 * and the context's resources. The timeline is looked up through the owner clip on each call and
 * may be null, so the methods that dereference it test it first. The video size is taken at
 * construction and again when the aspect ratio changes, while changes to the clip are passed on as
 * changes of duration. Style and package look-ups are forwarded to shared functions.
 */
#include "CVxProjClipCaption.h"

#include "CVxProjClip.h"
#include "CVxProjTimeline.h"
#include "IVxProjContextResources.h"
#include "VxResolveCaptionStyle.h"

CVxProjClipCaption::CVxProjClipCaption(CVxProjClip* clip, CVxAppFxInstance* instance, const CVxString& text,
    bool isModular, bool isPanoramic, IVxProjContextResources* resources)
    : CVxProjClipFilter(clip, 0, instance, resources, VxProjClipCaptionType)
    , CVxProjCaption(instance, text, isModular, isPanoramic)
{
    // A clip without a timeline gives no video size yet; onAspectRatioChanged can supply it later.
    if (CVxProjTimeline* owner = timeline())
        setVideoResolution(owner->videoSettings());
}

CVxProjTimeline* CVxProjClipCaption::timeline() const
{
    return ownerClip() ? ownerClip()->getTimeline() : nullptr;
}

std::int64_t CVxProjClipCaption::rangeLength() const
{
    // The caption's points count from the clip's start. A clip from 2 s to 10 s with a caption in
    // point of 3 s and an open end leaves 10 - 2 - 3 = 5 s.
    if (getOutPoint() == -1 && ownerClip())
        return ownerClip()->getOutPoint() - ownerClip()->getInPoint() - getInPoint();
    return getOutPoint() - getInPoint();
}

void CVxProjClipCaption::onAspectRatioChanged(int)
{
    CVxProjTimeline* owner = timeline();
    if (!owner)
        return;
    // The new size goes in before the style is applied again, so that the style is laid out for
    // it. The size comes from the timeline's settings, not from the code passed in.
    setVideoResolution(owner->videoSettings());
    reapplyCaptionStyle();
}

void CVxProjClipCaption::onClipChanged()
{
    // Trimming the clip to or before the caption's in point leaves a range of 0 or less; no
    // duration change is reported then.
    if (rangeLength() > 0)
        onDurationChanged();
}

void CVxProjClipCaption::notifyChanged()
{
    if (!isDetached() && timeline())
        notifyTimelineChanged(timeline());
}

CVxString CVxProjClipCaption::getFontFamilyOfFile(const CVxString& path)
{
    return contextResources() ? contextResources()->getFontFamily(path) : CVxString();
}

std::int32_t CVxProjClipCaption::getDurationMs() const
{
    return VxCaptionDurationMs(rangeLength());
}

bool CVxProjClipCaption::resolveCaptionStyle(
    const CVxString& packageId, CVxString* description, CVxString* resourceFolder, std::int32_t* styleKind)
{
    return VxResolveCaptionStyle(contextResources(), timeline(), captionEffect().get(), packageId, description,
        resourceFolder, styleKind);
}

CVxString CVxProjClipCaption::getAssetPackageRootPath() const
{
    return VxAssetPackageRootPath(contextResources());
}

CVxString CVxProjClipCaption::getDefaultDescription()
{
    return VxDefaultCaptionDescription(contextResources(), isModular());
}

bool CVxProjClipCaption::resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out)
{
    return VxResolveCaptionPackage(contextResources(), timeline(), captionEffect().get(), packageId, assetType, out);
}
