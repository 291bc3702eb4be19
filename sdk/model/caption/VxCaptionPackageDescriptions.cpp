/*
 * Fits the XML of caption packages to one caption, each description in a single rewriting pass.
 * Every entry point hands VxRewriteXmlElements a callback that sees an element's name and
 * attributes and puts just the attributes to change into a replacement map. Path helpers fill that
 * map with prefixed file names, while timeScale works out before the pass how an animation's times
 * change. The animation pass also reports what it met through the marks, partly from the callback
 * and partly through the comment targets in its options.
 */
#include "VxCaptionPackageDescriptions.h"

#include "CVxMessageLogger.h"
#include "VxCaptionDescriptionXml.h"
#include "VxDescriptionValues.h"
#include "VxRewriteXmlElements.h"
#include "VxTruncateToInt32.h"

#include <algorithm>
#include <cmath>

namespace {

CVxString word(const char* text)
{
    return CVxString::fromLatin1(text);
}

bool is(const CVxStringRef& name, const char* text)
{
    return name == CVxLatin1String(text);
}

CVxStringRef attribute(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(CVxLatin1String(name));
}

// Package params that name files: their value is a path.
void prefixParamSource(
    const CVxXmlStreamAttributes& attributes, const SVxPackagePaths& paths, VxXmlAttributeReplacements& out)
{
    const CVxStringRef name = attribute(attributes, "name");
    if (is(name, "source") || is(name, "alphaChannelSource"))
        out[word("value")] = VxPrefixPackagePath(attribute(attributes, "value"), paths);
}

// An empty source gets no replacement, so a track that names no file does not gain a source
// attribute.
void prefixTrackSource(
    const CVxXmlStreamAttributes& attributes, const SVxPackagePaths& paths, VxXmlAttributeReplacements& out)
{
    const CVxStringRef source = attribute(attributes, "source");
    if (!source.isEmpty())
        out[word("source")] = VxPrefixPackagePath(source, paths);
}

void prefixList(const CVxXmlStreamAttributes& attributes, const char* name, const SVxPackagePaths& paths,
    VxXmlAttributeReplacements& out)
{
    const CVxStringRef list = attribute(attributes, name);
    if (!list.isEmpty())
        out[word(name)] = VxPrefixPathList(list.toString(), paths);
}

// How an animation's times change.
struct STimeScale {
    // Gates clipDuration and phaseTime; scaleKeys is never true without it.
    bool rescale = false;
    // Gates the key times and animationRefDuration, which must keep a common time base.
    bool scaleKeys = false;
    double factor = 1;
    // Milliseconds added to key times after scaling; set for out-animations alone.
    std::int32_t offset = 0;
};

// The target length follows the kind, and its ratio to the reference duration is the factor. For
// an out-animation with reference 1000, outDuration 500 and captionDuration 3000, the factor is
// 0.5 and the offset 2500, so a key at 1000 lands on 3000, the caption's end.
STimeScale timeScale(const CVxString& description, int kind, const SVxCaptionAnimationLengths& timing)
{
    STimeScale scale;
    std::int32_t target = timing.period;
    if (kind == VxCaptionAnimationIn) {
        target = timing.inDuration;
    } else if (kind == VxCaptionAnimationOut) {
        target = timing.outDuration;
        scale.offset = VxTruncateToInt32(double(timing.captionDuration) - double(timing.outDuration));
    }
    // Tested before the division. The scale returned here may already hold an offset, but it has
    // no effect because scaleKeys is still false.
    if (timing.referenceDuration <= 0) {
        CVxMessageLogger().error() << "Invalid caption animation reference duration " << timing.referenceDuration;
        return scale;
    }
    scale.factor = double(target) / double(timing.referenceDuration);
    // An out-animation counts as rescaled even at factor 1, since its keys still need the offset.
    // For the other kinds a factor within 0.00001 of 1 leaves the times as written.
    scale.rescale = kind == VxCaptionAnimationOut || std::fabs(scale.factor - 1) > double(1e-5f);
    const bool single = VxReadCharAnimationDescAttribute(description, "applyMode") == word("single");
    scale.scaleKeys = scale.rescale && !single;
    return scale;
}

// A numeric attribute read as an integer (text that is not one reads as 0), scaled and truncated.
std::int32_t scaled(const CVxStringRef& value, double factor)
{
    // Fractions are cut toward zero: 333 at factor 0.5 gives 166.
    return VxTruncateToInt32(std::trunc(double(value.toInt(nullptr, 10)) * factor));
}

} // namespace

CVxString VxAdaptRendererDescription(
    const CVxString& description, const SVxPackagePaths& paths, float referenceFontHeight)
{
    return VxRewriteXmlElements(description, false,
        [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements& out) {
            if (is(name, "layer")) {
                prefixList(attributes, "images", paths, out);
                prefixList(attributes, "masks", paths, out);
            } else if (is(name, "complexRender") && referenceFontHeight > 0) {
                out[word("refFontHeight")] = CVxString::number(double(referenceFontHeight), 'g', 6);
            }
        });
}

CVxString VxAdaptContextDescription(const CVxString& description, const SVxPackagePaths& paths,
    const std::map<CVxString, CVxString>& textTrackAttributes)
{
    SVxXmlRewriteOptions options;
    options.writeDocument = true;
    return VxRewriteXmlElements(
        description, true,
        [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes, VxXmlAttributeReplacements& out) {
            if (is(name, "param")) {
                prefixParamSource(attributes, paths, out);
            } else if (is(name, "track")) {
                prefixTrackSource(attributes, paths, out);
            } else if (is(name, "textTrack")) {
                // These go into the map first, so a non-empty "glyphBGImages" of the element
                // itself, prefixed below, wins over an extra attribute of that name.
                for (const auto& extra : textTrackAttributes)
                    out[extra.first] = extra.second;
                prefixList(attributes, "glyphBGImages", paths, out);
            }
        },
        options);
}

CVxString VxAdaptAnimationDescription(const CVxString& description, int kind, const SVxPackagePaths& paths,
    const SVxCaptionAnimationLengths& timing, SVxCaptionAnimationMarks& marks)
{
    const STimeScale scale = timeScale(description, kind, timing);
    // Looping animations get no role; the "out" that role then holds is not used.
    const bool tagged = kind != VxCaptionAnimationPeriod;
    const CVxString role = word(kind == VxCaptionAnimationIn ? "in" : "out");
    // The callback can only turn this mark on, so it is cleared here for a marks object used
    // before.
    marks.charAnimation = false;
    SVxXmlRewriteOptions options;
    options.comments = { &marks.hasConstraint, &marks.hasKaraoke, &marks.karaokeMode };
    const auto rule = [&](const CVxStringRef& name, const CVxXmlStreamAttributes& attributes,
                          VxXmlAttributeReplacements& out) {
        if (is(name, "key")) {
            if (!scale.scaleKeys)
                return;
            // Absent times stay absent. The offset is added in double to the already truncated
            // time, so the sum cannot overflow before it is narrowed.
            for (const char* time : { "time", "forwardTime", "backwardTime" }) {
                const CVxStringRef value = attribute(attributes, time);
                if (!value.isEmpty())
                    out[word(time)] = CVxString::number(
                        VxTruncateToInt32(double(scaled(value, scale.factor)) + double(scale.offset)));
            }
        } else if (is(name, "track")) {
            prefixTrackSource(attributes, paths, out);
            if (tagged && ParseBooleanString(attribute(attributes, "hasGlyphMotion"))) {
                out[word("captionRole")] = role;
                const CVxStringRef duration = attribute(attributes, "clipDuration");
                // A clip lasts at least 1: a duration of 1 at factor 0.4 truncates to 0 and is
                // raised.
                if (scale.rescale && !duration.isEmpty())
                    out[word("clipDuration")] = CVxString::number(std::max(1, scaled(duration, scale.factor)));
            }
        } else if (is(name, "param")) {
            prefixParamSource(attributes, paths, out);
        } else if (is(name, "effect")) {
            const CVxStringRef effect = attribute(attributes, "name");
            if (tagged && (is(effect, "transform") || is(effect, "alphaPattern")))
                out[word("captionRole")] = role;
        } else if (is(name, "charAnimationDesc")) {
            marks.charAnimation = true;
            if (tagged)
                out[word("captionRole")] = role;
            // The role is set before this return, so an animation whose times stay as they are is
            // still tagged.
            if (!scale.rescale)
                return;
            const CVxStringRef phase = attribute(attributes, "phaseTime");
            if (!phase.isEmpty())
                out[word("phaseTime")] = CVxString::number(std::max(1, scaled(phase, scale.factor)));
            // Follows the keys and not phaseTime: with applyMode "single" both the keys and this
            // reference stay unscaled while phaseTime changes.
            const CVxStringRef reference = attribute(attributes, "animationRefDuration");
            if (scale.scaleKeys && !reference.isEmpty())
                out[word("animationRefDuration")] = CVxString::number(std::max(1, scaled(reference, scale.factor)));
        } else if (is(name, "textAnimatorDesc")) {
            marks.charAnimation = true;
            if (tagged)
                out[word("captionRole")] = role;
        }
    };
    return VxRewriteXmlElements(description, false, rule, options);
}
