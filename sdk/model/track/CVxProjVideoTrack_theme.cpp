/*
 * Puts a theme on a video track and takes it off again: title and trailer clips with their
 * captions, effects on the clips, and transitions at the cuts. A transition's origin steers the
 * work: 0 is the default, 1 the user's choice and 2 the theme's, and only the user's is kept when
 * a theme is applied. applyTheme adds the clips before the effects and transitions, because those
 * depend on clip count and position. m_removedTitleDuration carries the length of an empty title
 * place from applyTheme to removeTheme.
 */
#include "CVxProjVideoTrack.h"

#include "CVxProjTimeline.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoTransition.h"
#include "IVxProjContextResources.h"
#include "SVxThemeDescription.h"
#include "VxCreateThemeFxInstance.h"

namespace {

// Gives null where the cut has no transition, which both loops below test for.
CVxProjVideoTransition* videoTransitionAt(const CVxProjTrack& track, std::uint32_t cut)
{
    return static_cast<CVxProjVideoTransition*>(track.getTransitionBySourceClipIndex(cut));
}

// Clip cut + 1 must exist. The caller's loop ensures it by staying below the clip count less one.
bool touches(const CVxProjTrack& track, std::uint32_t cut)
{
    return track.getClipByIndex(cut)->getOutPoint() == track.getClipByIndex(cut + 1)->getInPoint();
}

// One past the last of the cuts up to to; all of them for a negative to.
std::uint32_t cutsEnd(std::uint32_t cuts, std::int64_t to)
{
    // With 4 cuts, a to of 1 gives 2, while -1 and 7 both give 4. The comparison is made in 64
    // bits, so the narrowing cast only sees values below cuts.
    return to < 0 || to >= std::int64_t(cuts) ? cuts : std::uint32_t(to) + 1;
}

} // namespace

// Cut n lies between clips n and n + 1. A cut with no transition, a default one or an earlier
// theme's is open to the theme; a cut whose clips do not touch is passed over.
void CVxProjVideoTrack::applyThemeTransitions(const SVxThemeDescription& theme, std::uint32_t from, std::int64_t to)
{
    // Testing for fewer than two clips first keeps the unsigned subtraction from wrapping on an
    // empty track.
    const std::uint32_t cuts = getClipCount() < 2 ? 0 : getClipCount() - 1;
    for (std::uint32_t cut = from; cut < cutsEnd(cuts, to); ++cut) {
        const CVxProjVideoTransition* current = videoTransitionAt(*this, cut);
        // What the user chose stays.
        if (!touches(*this, cut) || (current && current->origin() == 1))
            continue;
        const SVxThemeFxDescription* chosen = theme.transitionFor(cuts, cut);
        if (!chosen)
            continue;
        CVxRefPtr<CVxAppFxInstance> instance = VxCreateThemeFxInstance(contextResources(), theme.folder, *chosen);
        if (instance) {
            // The new transition is marked with origin 2, by which resetThemeTransitions later
            // finds it.
            replaceTransition(cut,
                CVxRefPtr<CVxProjTransition>(new CVxProjVideoTransition(
                    this, false, 2, std::int32_t(cut), instance.get(), contextResources())));
        } else if (CVxString::fromLatin1(chosen->name).compare(CVxLatin1String("none"), Vx::IgnoreCase) == 0) {
            // A theme can ask for a plain cut by the name "none" in any letter case. If an
            // instance fails under another name, the cut keeps what it had.
            replaceTransition(cut, nullptr);
        }
    }
}

// Puts the context's default transition back where the theme's stood. Cuts with another origin, or
// with no transition, are left alone, and the theme's stays where the default cannot be made.
void CVxProjVideoTrack::resetThemeTransitions(std::uint32_t from, std::int64_t to)
{
    const std::uint32_t cuts = getClipCount() < 2 ? 0 : getClipCount() - 1;
    for (std::uint32_t cut = from; cut < cutsEnd(cuts, to); ++cut) {
        const CVxProjVideoTransition* current = videoTransitionAt(*this, cut);
        if (!current || current->origin() != 2)
            continue;
        CVxRefPtr<CVxAppFxInstance> instance = createVideoFxInstance(contextResources()->getDefaultVideoTransitionName());
        if (!instance)
            continue;
        replaceTransition(cut,
            CVxRefPtr<CVxProjTransition>(new CVxProjVideoTransition(
                this, false, 0, std::int32_t(cut), instance.get(), contextResources())));
    }
}

void CVxProjVideoTrack::applyThemeEffectsFrom(const SVxThemeDescription& theme, std::uint32_t index)
{
    // Without its title on this track the theme still counts the title's place.
    const std::uint32_t offset = theme.hasTitle && !hasThemeTitle() ? 1 : 0;
    for (std::uint32_t i = index; i < getClipCount(); ++i) {
        static_cast<CVxProjVideoClip*>(getClipByIndex(i))
            ->applyThemeEffects(theme, getClipCount() + offset, i + offset);
    }
}

// Role 1 takes the head caption's style and text, and any other role the tail's. A theme with no
// style for the role gets no caption, even if it has a text.
void CVxProjVideoTrack::addThemeCaption(
    const SVxThemeDescription& theme, const CVxProjClip& clip, std::int32_t role, const SVxThemeCaptionLook* look)
{
    const CVxString& style = role == 1 ? theme.headCaptionStyle : theme.tailCaptionStyle;
    if (style.isEmpty())
        return;
    CVxRefPtr<CVxProjTimelineCaption> caption;
    const CVxString& text = role == 1 ? theme.headCaptionText : theme.tailCaptionText;
    // The caption spans exactly the clip's range, so the clip must already be in its final place.
    if (!getTimeline()->createCaption(text, clip.getInPoint(), clip.getOutPoint() - clip.getInPoint(), role,
            CVxString(), false, false, &caption))
        return;
    CVxString folder = theme.folder;
    // One trailing slash is dropped, so "a/b/" is passed on as "a/b".
    if (folder.endsWith(CVxChar('/')))
        folder.chop(1);
    caption->applyCaptionStyleDescription(2, CVxString::fromLatin1("theme"), style, folder, false);
    if (!look || !look->saved)
        return;
    // The saved look goes on after the theme's style, so that the user's font, text, colour and
    // size win over it.
    caption->setFontFamily(look->fontFamily);
    caption->setText(look->text);
    caption->setTextColor(look->textColor);
    caption->setFontSize(look->fontSize);
}

void CVxProjVideoTrack::applyTheme(
    const SVxThemeDescription& theme, bool isTitleTrack, bool isTrailerTrack, bool keepThemeCaptionEdits)
{
    // Cleared before the early return, so that no length from an earlier theme can linger.
    m_removedTitleDuration = 0;
    CVxProjTimeline* timeline = getTimeline();
    if (isDetached() || !timeline)
        return;
    const CVxString titleFile = theme.hasTitle ? timeline->themeFilePath(theme, theme.titleFile) : CVxString();
    CVxRefPtr<CVxProjClip> title;
    // The title is inserted even on a track that will not keep it, because its length is only
    // known from the clip.
    if (!titleFile.isNull() && insertClipUnchecked(titleFile, 0, &title) >= 0) {
        if (!isTitleTrack) {
            // The place stays empty, so that this track's clips keep in step with the title track.
            m_removedTitleDuration = title->getOutPoint() - title->getInPoint();
            removeClip(0, true);
        } else {
            // Inserting by index does not ensure a start at time 0. A title that landed later is
            // removed and added again at 0, and the test for null below covers a failure of that
            // second try.
            if (title->getInPoint() != 0) {
                removeClip(0, true);
                addClipWithSpeed(titleFile, 0, 1.0, false, &title);
            }
            if (title) {
                static_cast<CVxProjVideoClip*>(title.get())->setThemeRole(1);
                addThemeCaption(theme, *title, 1, keepThemeCaptionEdits ? &timeline->savedTitleLook() : nullptr);
            }
        }
    }
    // A track that is not to carry the trailer gets a null path, which skips the block below.
    const CVxString trailerFile
        = isTrailerTrack && theme.hasTrailer ? timeline->themeFilePath(theme, theme.trailerFile) : CVxString();
    CVxRefPtr<CVxProjClip> trailer;
    if (!trailerFile.isNull() && insertClipUnchecked(trailerFile, getClipCount(), &trailer) >= 0) {
        static_cast<CVxProjVideoClip*>(trailer.get())->setThemeRole(2);
        addThemeCaption(theme, *trailer, 2, keepThemeCaptionEdits ? &timeline->savedTrailerLook() : nullptr);
    }
    applyThemeEffectsFrom(theme, 0);
    applyThemeTransitions(theme, 0, -1);
}

// Undoes applyTheme: the title or its empty place goes first, then the trailer, then the effects
// and the transitions. Transitions the user chose remain.
void CVxProjVideoTrack::removeTheme()
{
    if (isDetached())
        return;
    // A theme clip loses its role first, which is what protects it from the user's edits.
    if (hasThemeTitle()) {
        static_cast<CVxProjVideoClip*>(getClipByIndex(0))->setThemeRole(0);
        removeClip(0, false);
    } else if (m_removedTitleDuration > 0) {
        // On a track that gave up its title, the stretch left empty in its place is cut out, so
        // that the clips move with those of the title track.
        removeRange(0, m_removedTitleDuration, false);
    }
    m_removedTitleDuration = 0;
    if (hasThemeTrailer()) {
        static_cast<CVxProjVideoClip*>(getClipByIndex(getClipCount() - 1))->setThemeRole(0);
        removeClip(getClipCount() - 1, false);
    }
    for (std::uint32_t i = 0; i < getClipCount(); ++i)
        static_cast<CVxProjVideoClip*>(getClipByIndex(i))->clearThemeEffects();
    resetThemeTransitions(0, -1);
}

// Call this after clips change from index on. It does nothing when the timeline has no theme that
// can be found.
void CVxProjVideoTrack::refreshThemeFrom(std::uint32_t index)
{
    CVxProjTimeline* timeline = getTimeline();
    const SVxThemeDescription* theme = timeline ? timeline->findThemePackage(timeline->themePackageId()) : nullptr;
    if (!theme)
        return;
    // A change at clip 3 also affects cut 2, which joins clips 2 and 3, so the transitions start
    // one earlier than the effects. Index 0 has no cut before it.
    const std::uint32_t start = index == 0 ? 0 : index - 1;
    // The reset comes first, so that a cut for which the theme now has no transition falls back to
    // the default instead of keeping the old one.
    resetThemeTransitions(start, -1);
    applyThemeTransitions(*theme, start, -1);
    applyThemeEffectsFrom(*theme, index);
}
