/*
 * Checks the text functions that adapt a caption package's description XML and splice it into a
 * storyboard. A fragment and its package paths go in, and the result is compared as a whole
 * string, so attribute order, dropped attributes and closing tags are all part of what is checked.
 * Several functions also report through an output argument: marks filled from the fragment, the
 * two halves of a split, or a map of renders. The inputs are literals and no file is opened here,
 * so a change to how the XML is written shows up directly in the expected strings.
 */
#include "VxCaptionPackageDescriptions.h"
#include "CVxXmlStreamWriter.h"
#include "VxCaptionDescriptionXml.h"
#include "VxCaptionSpanListWriter.h"
#include "VxPackagePaths.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

CVxString latin(const char* latin1)
{
    return CVxString::fromLatin1(latin1);
}

std::string str(const CVxString& value)
{
    return value.toStdString();
}

// The members are the prefix written before a package's file names, the package folder, and the
// root that a resolved path must stay under. All three must describe the same package, because the
// prefix is what gets written while the other two decide whether a path is kept.
const SVxPackagePaths kPaths { latin("captionanimation/A1/"), latin("/r/captionanimation/A1"), latin("/r") };

// The loop period is fixed at 600, so with a reference of 1000 a looping animation is scaled by
// 0.6, while the in and out scales come from the arguments.
SVxCaptionAnimationLengths timing(std::int32_t reference, std::int32_t caption, std::int32_t in, std::int32_t out)
{
    SVxCaptionAnimationLengths value;
    value.referenceDuration = reference;
    value.captionDuration = caption;
    value.period = 600;
    value.inDuration = in;
    value.outDuration = out;
    return value;
}

TEST(VxCaptionPackageDescriptions, AnimationKeysFollowTheirLengthAndRole)
{
    // The forwardTime of 3 and clipDuration of 1 are small on purpose, since they show rounding:
    // at scale 0.5 the 3 becomes 1.5 and is written as 1.
    const char* fragment = "<effect name=\"transform\"><key time=\"1000\" forwardTime=\"3\"/></effect>"
                           "<track hasGlyphMotion=\"true\" clipDuration=\"1\" source=\"m.caf\"/>";
    struct SCase {
        int kind;
        SVxCaptionAnimationLengths timing;
        const char* expected;
    };
    // The scale is the role's own duration over the reference duration. A retimed attribute is
    // taken out and appended again, which is why clipDuration comes after captionRole in the
    // scaled cases and before it where nothing is retimed. In the out case the scale is 1000 /
    // 1000 and the shift is 3000 - 1000 = 2000, so time 1000 becomes 3000 and forwardTime 3
    // becomes 2003.
    const SCase cases[] = {
        // Half the reference: times halved, the clip kept at 1 at least.
        { VxCaptionAnimationIn, timing(1000, 3000, 500, 500),
            "<effect name=\"transform\" captionRole=\"in\"><key forwardTime=\"1\" time=\"500\"/></effect>"
            "<track hasGlyphMotion=\"true\" captionRole=\"in\" clipDuration=\"1\" "
            "source=\"captionanimation/A1/m.caf\"/>" },
        // Its own length: nothing retimed.
        { VxCaptionAnimationIn, timing(1000, 3000, 1000, 500),
            "<effect name=\"transform\" captionRole=\"in\"><key time=\"1000\" forwardTime=\"3\"/></effect>"
            "<track hasGlyphMotion=\"true\" clipDuration=\"1\" captionRole=\"in\" "
            "source=\"captionanimation/A1/m.caf\"/>" },
        // An out-animation at scale 1 is still moved to end with the caption.
        { VxCaptionAnimationOut, timing(1000, 3000, 500, 1000),
            "<effect name=\"transform\" captionRole=\"out\"><key forwardTime=\"2003\" time=\"3000\"/></effect>"
            "<track hasGlyphMotion=\"true\" captionRole=\"out\" clipDuration=\"1\" "
            "source=\"captionanimation/A1/m.caf\"/>" },
        // A looping animation is not tagged.
        { VxCaptionAnimationPeriod, timing(1000, 3000, 500, 500),
            "<effect name=\"transform\"><key forwardTime=\"1\" time=\"600\"/></effect>"
            "<track hasGlyphMotion=\"true\" clipDuration=\"1\" source=\"captionanimation/A1/m.caf\"/>" },
        // No reference duration: no scale at all, the paths still fitted.
        { VxCaptionAnimationOut, timing(0, 3000, 500, 1000),
            "<effect name=\"transform\" captionRole=\"out\"><key time=\"1000\" forwardTime=\"3\"/></effect>"
            "<track hasGlyphMotion=\"true\" clipDuration=\"1\" captionRole=\"out\" "
            "source=\"captionanimation/A1/m.caf\"/>" },
    };
    for (const SCase& c : cases) {
        SVxCaptionAnimationMarks marks;
        EXPECT_EQ(str(VxAdaptAnimationDescription(latin(fragment), c.kind, kPaths, c.timing, marks)), c.expected)
            << "kind " << c.kind << " reference " << c.timing.referenceDuration;
    }
}

TEST(VxCaptionPackageDescriptions, SingleCharacterAnimationsKeepTheirKeys)
{
    // With applyMode "single" only phaseTime is scaled: 100 * 1000 / 500 = 200. The key and the
    // reference duration keep their values, and the shift to the caption's end that other
    // out-animations get is not applied either.
    const char* fragment = "<charAnimationDesc applyMode=\"single\" phaseTime=\"100\" animationRefDuration=\"500\"/>"
                           "<key time=\"250\"/>";
    SVxCaptionAnimationMarks marks;
    const CVxString adapted = VxAdaptAnimationDescription(
        latin(fragment), VxCaptionAnimationOut, kPaths, timing(500, 3000, 0, 1000), marks);
    EXPECT_EQ(str(adapted),
        "<charAnimationDesc applyMode=\"single\" animationRefDuration=\"500\" captionRole=\"out\" phaseTime=\"200\"/>"
        "<key time=\"250\"/>");
    EXPECT_TRUE(marks.charAnimation);
}

TEST(VxCaptionPackageDescriptions, ScaledTimesSaturate)
{
    SVxCaptionAnimationMarks marks;
    // The scale is 3000 / 1, so the product is 6000000000000, far beyond 32 bits. It must stop at
    // the largest 32-bit value, as a wrapped result could turn into a negative or early time.
    const CVxString adapted = VxAdaptAnimationDescription(
        latin("<key time=\"2000000000\"/>"), VxCaptionAnimationIn, kPaths, timing(1, 3000, 3000, 0), marks);
    EXPECT_EQ(str(adapted), "<key time=\"2147483647\"/>");
}

TEST(VxCaptionPackageDescriptions, CommentsMarkConstraintAndKaraoke)
{
    struct SCase {
        const char* comments;
        bool constraint, karaoke;
        const char* mode;
    };
    // The hasKaraoke comment only raises its flag and is never taken as the mode, whichever side
    // of the other comment it stands on. The hasConstraint comment does both: it raises its flag
    // and becomes the mode. Any other text is just the mode, with the blanks around it trimmed, so
    // " wipe " gives "wipe".
    const SCase cases[] = {
        { "<!-- hasKaraoke --><!-- wipe -->", false, true, "wipe" },
        { "<!-- hasKaraoke --><!-- hasConstraint -->", true, true, "hasConstraint" },
        { "<!-- hasConstraint --><!-- hasKaraoke -->", true, true, "hasConstraint" },
        { "<!-- hasConstraint -->", true, false, "hasConstraint" },
        { "<!--fade-->", false, false, "fade" },
    };
    for (const SCase& c : cases) {
        SVxCaptionAnimationMarks marks;
        // The returned text is ignored because only the marks matter here. A new marks object is
        // made for each case, so no flag carries over from the case before.
        VxAdaptAnimationDescription(latin(c.comments) + latin("<key time=\"1\"/>"), VxCaptionAnimationIn, kPaths,
            timing(1000, 3000, 1000, 0), marks);
        EXPECT_EQ(marks.hasConstraint, c.constraint) << c.comments;
        EXPECT_EQ(marks.hasKaraoke, c.karaoke) << c.comments;
        EXPECT_EQ(str(marks.karaokeMode), c.mode) << c.comments;
    }
}

TEST(VxCaptionPackageDescriptions, PathsStayInsideThePackages)
{
    // The root may come with or without a trailing slash, and the result ends in one either way,
    // so that a file name can be appended directly.
    EXPECT_EQ(str(VxPackageRelativePath(latin("/r/captionrenderer/x"), latin("/r"))), "captionrenderer/x/");
    EXPECT_EQ(str(VxPackageRelativePath(latin("/r/captionrenderer/x"), latin("/r/"))), "captionrenderer/x/");
    const SVxPackagePaths renderer { latin("captionrenderer/x/"), latin("/r/captionrenderer/x"), latin("/r") };
    const CVxString kList1 = latin("a.png, b.png");
    // Three steps up from /r/captionrenderer/x reach /, so the first entry resolves to
    // /etc/passwd, outside the root /r, and is dropped. The rest of the list survives.
    const CVxString kList2 = latin("../../../etc/passwd,b.png");
    EXPECT_EQ(str(VxPrefixPathList(kList1, renderer)), "captionrenderer/x/a.png,captionrenderer/x/b.png");
    EXPECT_EQ(str(VxPrefixPathList(kList2, renderer)), "captionrenderer/x/b.png");

    // A single path that leaves the root loses its whole attribute, hence the bare track element.
    // The alpha path only climbs to /r/captionrenderer/y, still under the root, so it is kept with
    // its ".." unresolved. The extra attribute pair is written on the textTrack element.
    const CVxString context
        = VxAdaptContextDescription(latin("<storyboard><track source=\"../../../../home/u/secret.png\"/>"
                                          "<param name=\"alphaChannelSource\" value=\"../y/alpha.png\"/>"
                                          "<textTrack glyphBGImages=\"g.png\"/></storyboard>"),
            renderer, { { latin("charAnimation"), latin("1") } });
    EXPECT_EQ(str(context),
        "<?xml version=\"1.0\"?><storyboard><track/>"
        "<param name=\"alphaChannelSource\" value=\"captionrenderer/x/../y/alpha.png\"/>"
        "<textTrack charAnimation=\"1\" glyphBGImages=\"captionrenderer/x/g.png\"/></storyboard>\n");

    // For a path list the attribute stays even when no entry survives, so masks is written empty,
    // unlike the source attribute above. The result is a bare fragment without an XML declaration,
    // ready to be placed inside another document.
    EXPECT_EQ(str(VxAdaptRendererDescription(
                  latin("<complexRender><layer images=\"i.png\" masks=\"../../../../m.png\"/></complexRender>"),
                  renderer, 72)),
        "<complexRender refFontHeight=\"72\"><layer images=\"captionrenderer/x/i.png\" masks=\"\"/></complexRender>");
}

TEST(VxCaptionPackageDescriptions, ANulEndsThePackageText)
{
    // The reader would take "sou\0rce" for a name the writer then writes as "source", unprefixed.
    const char16_t units[] = u"<track a=\"1\"/><track sou\0rce=\"../../../../x\"/>";
    // The length is passed explicitly so that the embedded NUL becomes part of the string, and the
    // subtracted one leaves out the literal's own terminator. Adapting must then stop at the NUL,
    // which discards the unfinished second track.
    const CVxString fragment(reinterpret_cast<const CVxChar*>(units), int(std::size(units)) - 1);
    SVxCaptionAnimationMarks marks;
    EXPECT_EQ(
        str(VxAdaptAnimationDescription(fragment, VxCaptionAnimationIn, kPaths, timing(1000, 3000, 1000, 0), marks)),
        "<track a=\"1\"/>");
}

TEST(VxCaptionDescriptionXml, ReplacingAnElementKeepsOneCopyOfTheFragment)
{
    const CVxString fragment = latin("<complexRender refFontHeight=\"36\"><layer/></complexRender>");
    // The fragment takes the place of the first complexRender and the second is removed, so
    // running the replacement again cannot pile up copies. The spanList between them keeps its
    // place.
    EXPECT_EQ(str(VxReplaceComplexRender(latin("<storyboard><textTrack><complexRender/><spanList/>"
                                               "<complexRender><layer/></complexRender></textTrack></storyboard>"),
                  fragment, false)),
        "<storyboard><textTrack><complexRender refFontHeight=\"36\"><layer/></complexRender><spanList/>"
        "</textTrack></storyboard>");
    // Without an element to replace, the fragment is added inside the textTrack, which has to be
    // reopened from its self-closed form.
    EXPECT_EQ(
        str(VxReplaceComplexRender(latin("<storyboard><textTrack a=\"1\"/><track/></storyboard>"), fragment, false)),
        "<storyboard><textTrack a=\"1\"><complexRender refFontHeight=\"36\"><layer/></complexRender></textTrack>"
        "<track/></storyboard>");
    // An empty fragment means removal: the old spanList disappears with its children and nothing
    // is put in its place.
    EXPECT_EQ(
        str(VxReplaceSpanList(
            latin("<storyboard><textTrack><spanList><span/></spanList></textTrack></storyboard>"), CVxString(), false)),
        "<storyboard><textTrack/></storyboard>");
    // A fragment cut short is closed where it stops.
    EXPECT_EQ(str(VxReplaceComplexRender(
                  latin("<storyboard><textTrack/></storyboard>"), latin("<complexRender><layer>"), false)),
        "<storyboard><textTrack><complexRender><layer/></complexRender></textTrack></storyboard>");
}

TEST(VxCaptionDescriptionXml, TracksSplitFromTheRest)
{
    CVxString tracks;
    CVxString rest;
    VxSplitTrackElements(
        latin("<effect a=\"1\"/><track b=\"2\"><key/><!--note--></track><charAnimationDesc/>"), tracks, rest);
    // A comment found inside a track goes to the rest, not with the track. Marks such as the
    // karaoke mode are carried by comments, so they must not be lost in the split.
    EXPECT_EQ(str(tracks), "<track b=\"2\"><key/></track>");
    EXPECT_EQ(str(rest), "<effect a=\"1\"/><!--note--><charAnimationDesc/>");
    // When the element occurs twice the later one decides, so "single" wins over "a".
    EXPECT_EQ(str(VxReadCharAnimationDescAttribute(
                  latin("<charAnimationDesc applyMode=\"a\"/><charAnimationDesc applyMode=\"single\"/>"), "applyMode")),
        "single");
}

TEST(VxCaptionSpanListWriter, SpansAreWrittenWithTheirValueAttributes)
{
    std::vector<SVxCaptionTextSpan> spans(4);
    spans[0] = { 1, 0, 3, CVxVariant(SVxColor { 1, 0, 0, 1 }), nullptr };
    spans[1] = { 12, 1, 2, CVxVariant(0.5f), nullptr };
    spans[2] = { 13, 0, 5, CVxVariant(latin("SDK:internalComplexRender7")), nullptr };
    spans[3] = { 13, 2, 4, CVxVariant(latin("SDK:internalComplexRender0")), nullptr };
    // The callback turns a render's name into its XML. An empty answer, as for the name ending in
    // 7, still writes the span, only without a child element.
    const CVxString written = VxWriteSpanListFragment(spans, [](const CVxString& value) {
        return value == latin("SDK:internalComplexRender0") ? latin("<complexRender><layer/></complexRender>")
                                                            : CVxString();
    });
    EXPECT_EQ(str(written),
        "<spanList><span type=\"color\" start=\"0\" end=\"3\" color=\"1,0,0,1\"/>"
        "<span type=\"normalText\" start=\"1\" end=\"2\" outlineWidth=\"0.5\"/>"
        "<span type=\"complexRender\" start=\"0\" end=\"5\"/>"
        "<span type=\"complexRender\" start=\"2\" end=\"4\"><complexRender><layer/></complexRender></span></spanList>");
    // No spans gives an empty string instead of an empty spanList element, and the callback may
    // then be null because it is not needed.
    EXPECT_TRUE(VxWriteSpanListFragment(std::vector<SVxCaptionTextSpan>(), nullptr).isEmpty());

    // Names are numbered from 0 over the complexRender spans alone, so the color span uses up no
    // number. An entry already in the map is not overwritten: a="1" would be number 1, but "kept"
    // stays.
    VxComplexRenderMap map { { latin("SDK:internalComplexRender1"), latin("kept") } };
    VxCollectComplexRenders(
        latin("<textTrack><spanList><span type=\"color\"/>"
              "<span type=\"complexRender\"><complexRender a=\"0\"/></span>"
              "<span type=\"complexRender\"><complexRender a=\"1\"/></span></spanList></textTrack>"),
        map);
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(str(map[latin("SDK:internalComplexRender0")]), "<complexRender a=\"0\"/>");
    EXPECT_EQ(str(map[latin("SDK:internalComplexRender1")]), "kept");
}

} // namespace
