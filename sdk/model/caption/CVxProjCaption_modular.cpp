// Modular captions: the description assembled from a context, a renderer and animation packages,
// and the operations that choose those packages and the animations' durations.
#include "CVxProjCaption.h"

#include "CVxMessageLogger.h"
#include "VxCaptionDescriptionXml.h"
#include "VxTextTrackTag.h"

#include <algorithm>
#include <cstdint>

namespace {

// Types handed to resolveCaptionPackage() for contexts and renderers; animation pieces pass their
// animation kind instead.
constexpr int kContextAssetType = 8;
constexpr int kRendererAssetType = 9;

CVxString modularWord(const char* text)
{
    return CVxString::fromLatin1(text);
}

// Inserts the text at the first "</textTrack>" (after it, or before it); warns when there is none.
void insertAtTextTrackEnd(CVxString& description, const CVxString& text, bool after)
{
    if (text.isEmpty())
        return;
    const CVxString end = modularWord("</textTrack>");
    const int at = description.indexOf(end);
    if (at < 0) {
        CVxMessageLogger().warning() << "Failed to find text track xml insertion point!";
        return;
    }
    // The closing tag is 12 characters long, so with the tag at 40 the text goes in at 40 when
    // placed before it and at 52 when placed after it.
    description.insert(after ? at + end.size() : at, text);
}

// A package's paths as the assembled description names them: relative to the packages' root.
SVxPackagePaths rootRelativePaths(const SVxCaptionPackage& package, const CVxString& root)
{
    return SVxPackagePaths { VxPackageRelativePath(package.folder, root), package.folder, root };
}

} // namespace

// Shortens the animations to fit the caption and never lengthens them. The effect is used
// unchecked, so callers must have one.
void CVxProjCaption::fitAnimationDurations()
{
    const std::int32_t duration = getDurationMs();
    if (duration < m_effect->getIntParam("Caption Anim Period"))
        m_effect->setIntParam("Caption Anim Period", duration);
    // Added as 64-bit values, so two large durations cannot overflow the sum.
    const std::int64_t in = m_effect->getIntParam("Caption In Duration");
    const std::int64_t out = m_effect->getIntParam("Caption Out Duration");
    if (duration >= in + out)
        return;
    // Both parts shrink by the same fraction. A 1000 ms caption with 900 in and 600 out gets 600
    // and 400. The sum is above zero here for any non-negative duration, since shorter sums have
    // already returned.
    const float fraction = float(duration) / float(in + out);
    std::int32_t fittedIn = std::int32_t(float(in) * fraction + 0.5f);
    std::int32_t fittedOut = std::int32_t(float(out) * fraction + 0.5f);
    // The in part leaves at least one millisecond, and the out part takes no more than what
    // remains. This absorbs rounding: 5 ms with 5 in and 5 out rounds to 3 and 3, and the second
    // becomes 2.
    fittedIn = std::min(fittedIn, duration - 1);
    fittedOut = std::min(fittedOut, duration - fittedIn);
    m_effect->setIntParam("Caption In Duration", fittedIn);
    m_effect->setIntParam("Caption Out Duration", fittedOut);
}

// Resolves one animation package and adapts its description to the caption's present durations. On
// failure it logs, returns false and leaves piece and marks as they were.
bool CVxProjCaption::modularAnimationPiece(
    const CVxString& id, int kind, const CVxString& root, CVxString& piece, SVxCaptionAnimationMarks& marks)
{
    SVxCaptionPackage package;
    if (!resolveCaptionPackage(id, kind, package)) {
        const char* message = kind == VxCaptionAnimationPeriod ? "Invalid caption animation package id "
            : kind == VxCaptionAnimationIn                     ? "Invalid caption animation in package id "
                                                               : "Invalid caption animation out package id ";
        CVxMessageLogger().error() << message << id;
        return false;
    }
    SVxCaptionAnimationLengths timing;
    timing.referenceDuration = package.referenceDuration;
    timing.captionDuration = getDurationMs();
    timing.period = getAnimationPeriod();
    timing.inDuration = getInAnimationDuration();
    timing.outDuration = getOutAnimationDuration();
    SVxCaptionAnimationMarks own;
    piece = VxAdaptAnimationDescription(package.description, kind, rootRelativePaths(package, root), timing, own);
    // The flags add up over the pieces, while the karaoke mode is that of the piece adapted last.
    marks.charAnimation = marks.charAnimation || own.charAnimation;
    marks.hasConstraint = marks.hasConstraint || own.hasConstraint;
    marks.hasKaraoke = marks.hasKaraoke || own.hasKaraoke;
    marks.karaokeMode = own.karaokeMode;
    return true;
}

// Builds the description for a candidate set of packages without recording it in m_packages; that
// is the caller's part. Every package is resolved before anything is applied, so an unknown id
// leaves the present description in place, though the durations may already have been fitted.
bool CVxProjCaption::rebuildModularDescription(const SVxCaptionPackageIds& ids)
{
    if (!m_effect)
        return false;
    // Must come first: the animation pieces and the poster time below are made from the durations
    // this may shorten.
    fitAnimationDurations();
    const CVxString root = getAssetPackageRootPath();

    CVxString rendererPiece;
    if (!ids.renderer.isEmpty()) {
        SVxCaptionPackage renderer;
        if (!resolveCaptionPackage(ids.renderer, kRendererAssetType, renderer)) {
            CVxMessageLogger().error() << "Invalid caption render package id " << ids.renderer;
            return false;
        }
        rendererPiece = VxAdaptRendererDescription(
            renderer.description, rootRelativePaths(renderer, root), float(renderer.referenceFontSize));
    }

    SVxCaptionAnimationMarks marks;
    CVxString animationPieces;
    CVxString afterTrack;
    // A period animation excludes the in and out animations: when its id is set, theirs are not
    // looked at.
    if (!ids.animation.isEmpty()) {
        if (!modularAnimationPiece(ids.animation, VxCaptionAnimationPeriod, root, animationPieces, marks))
            return false;
    } else {
        for (const auto& [id, kind] : { std::make_pair(ids.inAnimation, int(VxCaptionAnimationIn)),
                 std::make_pair(ids.outAnimation, int(VxCaptionAnimationOut)) }) {
            if (id.isEmpty())
                continue;
            CVxString adapted;
            if (!modularAnimationPiece(id, kind, root, adapted, marks))
                return false;
            CVxString tracks;
            CVxString rest;
            // Whole track elements in an in or out piece belong behind the caption's own track,
            // and the rest goes inside it. The in piece comes before the out piece in both
            // strings.
            VxSplitTrackElements(adapted, tracks, rest);
            afterTrack += tracks;
            animationPieces += rest;
        }
    }

    std::map<CVxString, CVxString> extra;
    if (marks.charAnimation)
        extra[modularWord("charAnimation")] = modularWord("1");
    if (marks.hasConstraint)
        extra[modularWord("hasConstraint")] = modularWord("1");
    if (marks.hasKaraoke) {
        extra[modularWord("hasKaraoke")] = modularWord("1");
        if (!marks.karaokeMode.isEmpty())
            extra[modularWord("karaokeMode")] = marks.karaokeMode;
    }
    // The poster hint is the period of a period animation or the length of an in animation: an in
    // duration of 500 writes "500". With only an out animation it is 0 and no attribute is
    // written.
    const std::int32_t posterTime = !ids.animation.isEmpty() ? getAnimationPeriod()
        : !ids.inAnimation.isEmpty()                         ? getInAnimationDuration()
                                                             : 0;
    if (posterTime > 0)
        extra[modularWord("posterTimeHint")] = CVxString::number(posterTime);

    CVxString working;
    if (!ids.context.isEmpty()) {
        SVxCaptionPackage context;
        if (!resolveCaptionPackage(ids.context, kContextAssetType, context)) {
            CVxMessageLogger().error() << "Invalid caption context package id " << ids.context;
            return false;
        }
        working = VxAdaptContextDescription(context.description, rootRelativePaths(context, root), extra);
    }
    // Reached without a context id, or when the adapted context is empty. The extra attributes
    // went into the context's adaptation above, so the default description needs them set here.
    if (working.isEmpty()) {
        working = getDefaultDescription();
        if (working.isEmpty())
            return false;
        working = setTextTrackAttributes(working, extra);
    }
    // The tracks go in behind the first closing tag, so the next call still finds the caption's
    // own tag first. In the reverse order, a closing tag inside an inserted piece could be taken
    // for it.
    insertAtTextTrackEnd(working, afterTrack, true);
    insertAtTextTrackEnd(working, rendererPiece + animationPieces, false);
    // The packages' root becomes the resource folder, because the adapted pieces name their files
    // relative to it. User changes are kept.
    return applyCaptionStyleDescription(1, CVxString(), working, root, true);
}

// Shared by the operations that swap one package; slot selects the member to change. An empty id
// takes that piece out. Choosing the id already in use succeeds without a rebuild.
bool CVxProjCaption::applyModularPackage(
    CVxString SVxCaptionPackageIds::*slot, const CVxString& id, const char* refusal)
{
    if (!m_isModular) {
        CVxMessageLogger().warning() << refusal;
        return false;
    }
    if (!m_effect)
        return false;
    if (m_packages.*slot == id)
        return true;
    // The change is tried on a copy and recorded only after the rebuild succeeds, so a bad id does
    // not disturb the current selection.
    SVxCaptionPackageIds ids = m_packages;
    ids.*slot = id;
    if (!rebuildModularDescription(ids))
        return false;
    m_packages.*slot = id;
    return true;
}

bool CVxProjCaption::applyCaptionContext(const CVxString& id)
{
    return applyModularPackage(
        &SVxCaptionPackageIds::context, id, "You can't apply caption context to a style caption!");
}

bool CVxProjCaption::applyCaptionAnimation(const CVxString& id)
{
    return applyModularPackage(
        &SVxCaptionPackageIds::animation, id, "You can't apply caption animation to a style caption!");
}

// While a period animation is set, the id chosen here is recorded but adds nothing to the
// description. It takes effect once that animation is removed with an empty id.
bool CVxProjCaption::applyCaptionInAnimation(const CVxString& id)
{
    return applyModularPackage(
        &SVxCaptionPackageIds::inAnimation, id, "You can't apply caption in animation to a style caption!");
}

bool CVxProjCaption::applyCaptionOutAnimation(const CVxString& id)
{
    return applyModularPackage(
        &SVxCaptionPackageIds::outAnimation, id, "You can't apply caption out animation to a style caption!");
}

bool CVxProjCaption::applyCaptionRenderer(const CVxString& id)
{
    if (!m_effect)
        return false;
    if (id == m_packages.renderer)
        return true;
    // The refusal text can be empty, as the modular check inside has already been passed here.
    if (m_isModular)
        return applyModularPackage(&SVxCaptionPackageIds::renderer, id, "");
    const CVxString previous = m_packages.renderer;
    // Set before the style is applied, because applyCaptionStyleDescription() reads the renderer
    // from m_packages. The previous id comes back if the style cannot be applied.
    m_packages.renderer = id;
    const bool applied = applyCaptionStyle(m_captionStylePackageId, true);
    if (!applied)
        m_packages.renderer = previous;
    return applied;
}

std::int32_t CVxProjCaption::getAnimationPeriod() const
{
    return m_effect ? m_effect->getIntParam("Caption Anim Period") : 0;
}

std::int32_t CVxProjCaption::getInAnimationDuration() const
{
    return m_effect ? m_effect->getIntParam("Caption In Duration") : 0;
}

std::int32_t CVxProjCaption::getOutAnimationDuration() const
{
    return m_effect ? m_effect->getIntParam("Caption Out Duration") : 0;
}

// Clamped to between 1 ms and the caption's duration: for a 3000 ms caption, 5000 becomes 3000 and
// 0 becomes 1. The rebuild is needed because the timing is worked into the description's text, not
// just read from the parameter.
void CVxProjCaption::setAnimationPeriod(std::int32_t milliseconds)
{
    if (!m_effect || !m_isModular)
        return;
    m_effect->setIntParam("Caption Anim Period", std::min(getDurationMs(), std::max(1, milliseconds)));
    rebuildModularDescription(m_packages);
}

// Limited to the time the out animation leaves: in a 3000 ms caption with 1000 out, a request for
// 2500 gives 2000. The out duration is not changed, so shorten it first to make more room.
void CVxProjCaption::setInAnimationDuration(std::int32_t milliseconds)
{
    if (!m_effect || !m_isModular)
        return;
    m_effect->setIntParam(
        "Caption In Duration", std::min(getDurationMs() - getOutAnimationDuration(), std::max(0, milliseconds)));
    rebuildModularDescription(m_packages);
}

// The mirror of the in duration: it gets at most what the in animation leaves, and negative values
// become 0.
void CVxProjCaption::setOutAnimationDuration(std::int32_t milliseconds)
{
    if (!m_effect || !m_isModular)
        return;
    m_effect->setIntParam(
        "Caption Out Duration", std::min(getDurationMs() - getInAnimationDuration(), std::max(0, milliseconds)));
    rebuildModularDescription(m_packages);
}
