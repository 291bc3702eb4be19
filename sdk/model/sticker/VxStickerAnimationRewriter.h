#pragma once

#include "CVxString.h"
#include "VxRewriteXmlElements.h"

#include <cstdint>

// How one animation package's storyboard fragment is fitted to a sticker: key times scaled to the
// sticker's durations and shifted, resource paths made valid from the sticker's own folder. Sources
// the package names must stay inside the packages' root; one that leaves it is dropped with an
// error, and the element draws without it.
struct SVxStickerAnimationRewriter {
    bool rescaleTimes = false;
    double timeScale = 1;
    std::int32_t timeOffset = 0; // milliseconds, added after scaling
    CVxString pathPrefix; // from the sticker's folder to the package's
    CVxString packageFolder;
    CVxString rootFolder;
};

// A rewriter for a package of referenceDuration milliseconds played over duration milliseconds. A
// reference duration of 0 or less gives no scale: times are not rescaled (one error logged). out
// animations are always retimed, so that their offset applies.
SVxStickerAnimationRewriter VxMakeStickerAnimationRewriter(std::int32_t duration, std::int32_t referenceDuration,
    bool alwaysRetime, std::int32_t timeOffset, const CVxString& packageFolder, const CVxString& rootFolder);

// The fragment with the rewriter applied to its "key", "track" and "param" elements.
CVxString VxRewriteStickerAnimation(const CVxString& fragment, const SVxStickerAnimationRewriter& rewriter);

// "../../" and the package folder below the root, ending with "/": packages lie one folder deep
// under a folder per asset type, so this leads from any package folder to that one.
CVxString VxMakeRelativePackagePath(const CVxString& folder, const CVxString& root);

// Wraps the body of the first storyboard element in a "trackGroup"; false (with a warning) when the
// storyboard's start tag or "</storyboard>" is missing, leaving text unchanged.
bool VxWrapStoryboardInTrackGroup(CVxString& text);
