/*
 * Adapts an animation package's XML fragment to the sticker that plays it, by retiming its keys
 * and redirecting its resource paths. A rewriter is made once from the durations and folders, then
 * applied to a fragment, where each element's name decides which attributes are replaced. A
 * separate step wraps a storyboard's body in a track group by plain text search, without parsing
 * the XML.
 */
#include "VxStickerAnimationRewriter.h"

#include "CVxMessageLogger.h"
#include "VxPackagePaths.h"
#include "VxTruncateToInt32.h"

#include <cmath>

namespace {

CVxString text(const char* latin1)
{
    return CVxString::fromLatin1(latin1);
}

CVxString retimed(const CVxStringRef& value, const SVxStickerAnimationRewriter& rewriter)
{
    // The scaled time loses its fraction before the offset is added: 333 at scale 0.5 with offset
    // 1000 gives 166 + 1000 = 1166.
    const double scaled = std::trunc(double(value.toInt()) * rewriter.timeScale);
    return CVxString::number(VxTruncateToInt32(scaled + double(rewriter.timeOffset)));
}

// The prefixed source, or a null string when it would resolve outside the root.
CVxString prefixedSource(const CVxStringRef& source, const SVxStickerAnimationRewriter& rewriter)
{
    return VxPrefixPackagePath(source, { rewriter.pathPrefix, rewriter.packageFolder, rewriter.rootFolder });
}

void rewriteElement(const CVxStringRef& name, const CVxXmlStreamAttributes& attributes,
    const SVxStickerAnimationRewriter& rewriter, VxXmlAttributeReplacements& out)
{
    if (name == CVxLatin1String("key") && rewriter.rescaleTimes) {
        for (const char* attribute : { "time", "forwardTime", "backwardTime" }) {
            const CVxStringRef value = attributes.value(CVxLatin1String(attribute));
            // Skipping absent attributes keeps a key from gaining times it never had.
            if (!value.isEmpty())
                out[text(attribute)] = retimed(value, rewriter);
        }
    } else if (name == CVxLatin1String("track")) {
        const CVxStringRef source = attributes.value(CVxLatin1String("source"));
        if (!source.isEmpty())
            out[text("source")] = prefixedSource(source, rewriter);
    } else if (name == CVxLatin1String("param")) {
        const CVxStringRef param = attributes.value(CVxLatin1String("name"));
        // Just these two parameters carry a path in their value; prefixing the value of another
        // one would corrupt it.
        if (param == CVxLatin1String("source") || param == CVxLatin1String("alphaChannelSource"))
            out[text("value")] = prefixedSource(attributes.value(CVxLatin1String("value")), rewriter);
    }
}

} // namespace

SVxStickerAnimationRewriter VxMakeStickerAnimationRewriter(std::int32_t duration, std::int32_t referenceDuration,
    bool alwaysRetime, std::int32_t timeOffset, const CVxString& packageFolder, const CVxString& rootFolder)
{
    SVxStickerAnimationRewriter rewriter;
    rewriter.pathPrefix = VxMakeRelativePackagePath(packageFolder, rootFolder);
    rewriter.packageFolder = packageFolder;
    rewriter.rootFolder = rootFolder;
    // The paths are already set by now, so a rewriter returned early still redirects resources
    // while key times stay as they are.
    if (referenceDuration <= 0) {
        CVxMessageLogger().error() << "Invalid reference duration " << referenceDuration << " of " << packageFolder;
        return rewriter;
    }
    // A 1000 ms package played over 500 ms has scale 0.5, which moves a key at 800 to 400 before
    // the offset.
    rewriter.timeScale = double(duration) / double(referenceDuration);
    // Within the tolerance key times are left as written. The offset is applied as part of
    // retiming, so at scale 1 it takes effect only when alwaysRetime is set.
    rewriter.rescaleTimes = alwaysRetime || std::fabs(rewriter.timeScale - 1) > 0.00001;
    rewriter.timeOffset = timeOffset;
    return rewriter;
}

CVxString VxRewriteStickerAnimation(const CVxString& fragment, const SVxStickerAnimationRewriter& rewriter)
{
    return VxRewriteXmlElements(fragment, false,
        [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements& out) {
            rewriteElement(name, attributes, rewriter, out);
        });
}

CVxString VxMakeRelativePackagePath(const CVxString& folder, const CVxString& root)
{
    return text("../../") + VxPackageRelativePath(folder, root);
}

bool VxWrapStoryboardInTrackGroup(CVxString& description)
{
    // The closing bracket is left out of the search text because the start tag may carry
    // attributes; the next '>' then ends the tag.
    const int start = description.indexOf(text("<storyboard"));
    const int close = start < 0 ? -1 : description.indexOf(CVxChar('>'), start);
    if (close < 0) {
        CVxMessageLogger().warning() << "Failed to find '<storyboard>' symbol for insertion point!";
        return false;
    }
    const int end = description.indexOf(text("</storyboard>"), close);
    if (end < 0) {
        CVxMessageLogger().warning() << "Failed to find '</storyboard>' symbol for insertion point!";
        return false;
    }
    // All the pieces are cut from the old text before it is replaced, so close and end stay valid.
    // With close at 20 and end at 50 the body is the 29 characters from 21 to 49.
    description = description.left(close + 1) + text("<trackGroup>") + description.mid(close + 1, end - close - 1)
        + text("</trackGroup>") + description.mid(end);
    return true;
}
