/*
 * Applies a theme package to the timeline and takes it off again. Applying runs from the package
 * lookup through removal of the old theme to the captions, the video tracks, the timeline effects
 * and, for a theme without a trailer, an ending effect. A non-empty m_themePackageId marks a theme
 * as applied; removing and reapplying do nothing without it. Reapplying saves the looks of the
 * title and trailer captions first, because removal deletes them.
 */
#include "CVxProjTimeline.h"

#include "CVxAssetPackageManager.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStringRef.h"
#include "CVxThemeAssetPackage.h"
#include "IVxProjContextResources.h"
#include "IVxProjTimelineHost.h"
#include "VxCreateThemeFxInstance.h"
#include "VxPackagePaths.h"
#include "VxResolveCaptionStyle.h"

// Returns null for an empty id, missing resources or an unknown package; just the last is logged.
// The description is picked for the timeline's current aspect ratio code, and the callback lets
// the package look up effects by name.
const SVxThemeDescription* CVxProjTimeline::findThemePackage(const CVxString& packageId) const
{
    if (packageId.isEmpty() || !contextResources())
        return nullptr;
    CVxAssetPackageManager* manager = contextResources()->assetPackageManager();
    CVxThemeAssetPackage* package = manager ? manager->getThemePackage(packageId) : nullptr;
    if (!package) {
        CVxMessageLogger().error() << "Couldn't find theme package " << packageId;
        return nullptr;
    }
    IVxProjContextResources* resources = contextResources();
    return package->getThemeDescription(
        m_aspectRatioCode, [resources](const CVxByteArray& name) { return resources->findVideoAppFxDesc(name); });
}

CVxString CVxProjTimeline::themeFilePath(const SVxThemeDescription& theme, const CVxString& name) const
{
    const SVxPackagePaths paths { theme.folder, theme.folder, VxAssetPackageRootPath(contextResources()) };
    return VxPrefixPackagePath(name.midRef(0), paths);
}

// Finds the track whose own clips start earliest and the one whose own clips end latest. With
// clips over 0 to 5 on track 0 and 0 to 8 on track 1, first is 0 by the tie and last is 1. Both
// stay 0 if no track has such a clip. It relies on a track's clips being indexed in time order.
void CVxProjTimeline::chooseThemeTracks(std::uint32_t* first, std::uint32_t* last) const
{
    *first = 0;
    *last = 0;
    bool found = false;
    std::int64_t earliest = 0;
    std::int64_t latest = 0;
    for (std::uint32_t t = 0; t < m_videoTracks.size(); ++t) {
        const CVxProjVideoTrack& track = *m_videoTracks[t];
        const CVxProjClip* head = nullptr;
        const CVxProjClip* tail = nullptr;
        for (std::uint32_t i = 0; i < track.getClipCount(); ++i) {
            const auto* clip = static_cast<const CVxProjVideoClip*>(track.getClipByIndex(i));
            // Clips with a theme role don't count, so the theme's own clips can't decide where it
            // begins or ends.
            if (clip->themeRole() != 0)
                continue;
            if (!head)
                head = clip;
            tail = clip;
        }
        if (!head)
            continue;
        // Ties keep the lower track.
        if (!found || head->getInPoint() < earliest) {
            earliest = head->getInPoint();
            *first = t;
        }
        if (!found || tail->getOutPoint() > latest) {
            latest = tail->getOutPoint();
            *last = t;
        }
        found = true;
    }
}

// An empty id just removes the current theme and succeeds.
bool CVxProjTimeline::applyTheme(const CVxString& packageId, bool keepThemeCaptionEdits)
{
    if (isDetached())
        return false;
    if (m_videoTracks.empty()) {
        CVxMessageLogger().error("To apply theme the timeline must have exactly one video track!");
        return false;
    }
    const SVxThemeDescription* theme = nullptr;
    if (!packageId.isEmpty()) {
        // Looked up before anything is changed, so an unknown package leaves the present theme in
        // place.
        theme = findThemePackage(packageId);
        if (!theme)
            return false;
    }
    // Needed although removeTheme gives the same notice: that method returns early, without one,
    // when no theme was applied.
    notifyTimelineChanged(this);
    removeTheme();
    if (!theme)
        return true;
    m_themePackageId = packageId;
    for (CVxProjTimelineCaption* caption = getFirstCaption(); caption; caption = getNextCaption(caption)) {
        // Captions of another style kind keep their look; those of kind 0 switch to the theme's.
        if (caption->getStyleKind() == 0)
            caption->applyCaptionStylePackage(CVxString::fromLatin1("theme"), true);
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    chooseThemeTracks(&first, &last);
    // One track can be both first and last, as on a timeline with a single video track, and then
    // gets both flags.
    for (std::uint32_t t = 0; t < m_videoTracks.size(); ++t)
        m_videoTracks[t]->applyTheme(*theme, t == first, t == last, keepThemeCaptionEdits);
    m_themeEffects = VxCreateThemeFxInstances(contextResources(), theme->folder, theme->timelineFilters);
    for (auto& instance : m_themeEffects)
        instance->setItemId(takeItemId());
    if (theme->hasTrailer)
        return true;
    // Without a trailer of its own the theme ends the timeline with its ending effect.
    m_themeEnding = createVideoFxInstance("Storyboard");
    if (m_themeEnding) {
        m_themeEnding->setItemId(takeItemId());
        m_themeEnding->setStringParam("Description String", contextResources()->getThemeEndingDesc());
    }
    return true;
}

void CVxProjTimeline::removeTheme()
{
    if (isDetached() || m_themePackageId.isEmpty())
        return;
    notifyTimelineChanged(this);
    for (const auto& track : m_videoTracks)
        track->removeTheme();
    for (CVxProjTimelineCaption* caption = getFirstCaption(); caption;) {
        if (caption->getCaptionRole() == 1 || caption->getCaptionRole() == 2) {
            // The walk goes on from what removeCaption returns, since a removed caption can't be
            // asked for its successor.
            caption = removeCaption(caption);
            continue;
        }
        if (caption->getStyleKind() == 2)
            caption->applyCaptionStylePackage(CVxString(), true);
        caption = getNextCaption(caption);
    }
    // The id is cleared last, as it is what tells this method that there is a theme to remove.
    releaseThemeEffects(m_context);
    m_themeMusic.clear();
    m_themePackageId = CVxString();
}

// Effects are detached from the context before their references are dropped. The context is a
// parameter, so the caller decides which one they leave.
void CVxProjTimeline::releaseThemeEffects(IVxProjTimelineHost* context)
{
    for (auto& instance : m_themeEffects)
        instance->detachEffect(context);
    m_themeEffects.clear();
    if (m_themeEnding)
        m_themeEnding->detachEffect(context);
    m_themeEnding.reset();
}

namespace {

void saveLook(const CVxProjTimelineCaption& caption, SVxThemeCaptionLook* look)
{
    look->saved = true;
    look->text = caption.getText();
    look->fontFamily = caption.getFontFamily();
    look->fontSize = caption.getFontSize();
    look->textColor = caption.getTextColor();
}

} // namespace

void CVxProjTimeline::saveThemeCaptionLook()
{
    if (isDetached())
        return;
    const CVxProjTimelineCaption* first = getFirstCaption();
    // The title is looked for at the first caption alone and the trailer at the last. If another
    // caption stands there, the look saved earlier stays.
    if (first && first->getCaptionRole() == 1)
        saveLook(*first, &m_savedTitleLook);
    const auto* last = static_cast<const CVxProjTimelineCaption*>(m_captionLane.last());
    if (last && last->getCaptionRole() == 2)
        saveLook(*last, &m_savedTrailerLook);
}

void CVxProjTimeline::reapplyTheme()
{
    if (m_themePackageId.isEmpty())
        return;
    // A copy is needed: removeTheme empties m_themePackageId, and applyTheme must still get the
    // id.
    const CVxString id = m_themePackageId;
    saveThemeCaptionLook();
    removeTheme();
    applyTheme(id, true);
}

void CVxProjTimeline::shiftThemeTrailerCaption(std::int64_t offset)
{
    if (isDetached())
        return;
    // Walks back from the end and moves just the first caption found with role 2.
    for (CVxProjTimelineFilter* filter = m_captionLane.last(); filter; filter = filter->previous()) {
        auto* caption = static_cast<CVxProjTimelineCaption*>(filter);
        if (caption->getCaptionRole() != 2)
            continue;
        std::lock_guard<std::mutex> hold(m_filterMutex);
        // Rekeyed while the caption still has its old range. With in point 100 and offset 20 both
        // calls use 120; setting the range first would rekey to 140.
        m_captionLane.rekey(caption, caption->getInPoint() + offset);
        caption->setRange(caption->getInPoint() + offset, caption->getOutPoint() + offset);
        return;
    }
}
