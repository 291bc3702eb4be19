/*
 * Builds a rewriter from two durations, an out flag, a time offset and the package's folder and
 * root, then runs XML fragments through it and compares the resulting text. Because whole strings
 * are compared, attribute order matters: a rewritten attribute is expected behind the ones left
 * alone. The same rewriter carries both the time scaling and the source prefix, so cases about one
 * use neutral values for the other.
 */
#include "VxStickerAnimationRewriter.h"

#include <gtest/gtest.h>

namespace {

const CVxString kAnimationRoot = CVxString::fromLatin1("/r");
const CVxString kAnimationFolder = CVxString::fromLatin1("/r/animatedstickeranimation/U1");

CVxString rewrite(const char* fragment, const SVxStickerAnimationRewriter& rewriter)
{
    return VxRewriteStickerAnimation(CVxString::fromLatin1(fragment), rewriter);
}

TEST(VxStickerAnimationRewriterTest, PackagePathLeadsBackToTheRoot)
{
    // The folder lies two levels below /r, hence two "../" before the package's own path. A
    // trailing slash on the root must not change the count.
    const CVxString expected = CVxString::fromLatin1("../../animatedstickeranimation/U1/");
    EXPECT_EQ(VxMakeRelativePackagePath(kAnimationFolder, CVxString::fromLatin1("/r/")), expected);
    EXPECT_EQ(VxMakeRelativePackagePath(kAnimationFolder, kAnimationRoot), expected);
}

TEST(VxStickerAnimationRewriterTest, KeyTimesAreScaledAndShifted)
{
    // An out-animation of scale 1 still moves to the sticker's end.
    const auto out = VxMakeStickerAnimationRewriter(1000, 1000, true, 4000, kAnimationFolder, kAnimationRoot);
    // The scale is 1000/1000, so 250 becomes 250 + 4000 = 4250. "1.5" is not a whole number and
    // counts as 0, which gives 4000, while the empty forwardTime stays empty and keeps its place.
    EXPECT_EQ(rewrite("<key time=\"250\" forwardTime=\"\" backwardTime=\"1.5\" v=\"x\"/>", out),
        CVxString::fromLatin1("<key forwardTime=\"\" v=\"x\" backwardTime=\"4000\" time=\"4250\"/>"));

    const auto same = VxMakeStickerAnimationRewriter(1000, 1000, false, 0, kAnimationFolder, kAnimationRoot);
    // With scale 1 and no shift there is nothing to compute, so times pass through as they are.
    EXPECT_FALSE(same.rescaleTimes);
    EXPECT_EQ(rewrite("<key time=\"250\"/>", same), CVxString::fromLatin1("<key time=\"250\"/>"));

    const auto doubled = VxMakeStickerAnimationRewriter(2000, 1000, false, 0, kAnimationFolder, kAnimationRoot);
    // The scale is 2000/1000 = 2, applied to nested and top-level keys alike and to negative
    // times: 250 gives 500 and -3 gives -6.
    EXPECT_EQ(rewrite("<a><key time=\"250\"/></a><key time=\"-3\"/>", doubled),
        CVxString::fromLatin1("<a><key time=\"500\"/></a><key time=\"-6\"/>"));
}

TEST(VxStickerAnimationRewriterTest, BadReferenceDurationsAndHugeTimesAreContained)
{
    // A reference of zero or less gives no usable scale, so rescaling is off altogether. The shift
    // of 100 is dropped too: the key stays at 250 and does not become 350.
    for (std::int32_t reference : { 0, -5 }) {
        const auto rewriter = VxMakeStickerAnimationRewriter(1000, reference, true, 100, kAnimationFolder, kAnimationRoot);
        EXPECT_FALSE(rewriter.rescaleTimes) << reference;
        EXPECT_EQ(rewrite("<key time=\"250\"/>", rewriter), CVxString::fromLatin1("<key time=\"250\"/>"));
    }
    // The products reach 4e18 in size, far beyond 32 bits, and must end at the int32 limits
    // instead of wrapping round.
    const auto huge = VxMakeStickerAnimationRewriter(2000000000, 1, false, 2000000000, kAnimationFolder, kAnimationRoot);
    EXPECT_EQ(rewrite("<key time=\"2000000000\"/><key time=\"-2000000000\"/>", huge),
        CVxString::fromLatin1("<key time=\"2147483647\"/><key time=\"-2147483648\"/>"));
}

TEST(VxStickerAnimationRewriterTest, SourcesArePrefixedAndConfinedToTheRoot)
{
    const auto rewriter = VxMakeStickerAnimationRewriter(1000, 1000, false, 0, kAnimationFolder, kAnimationRoot);
    // A param is chosen by its name, so "other" keeps its value. An empty value still receives the
    // prefix.
    EXPECT_EQ(rewrite("<track source=\"a.png\" x=\"1\"/><param name=\"alphaChannelSource\" value=\"\"/>"
                      "<param name=\"other\" value=\"b.png\"/>",
                  rewriter),
        CVxString::fromLatin1("<track x=\"1\" source=\"../../animatedstickeranimation/U1/a.png\"/>"
                              "<param name=\"alphaChannelSource\" value=\"../../animatedstickeranimation/U1/\"/>"
                              "<param name=\"other\" value=\"b.png\"/>"));
    // Three steps up from /r/animatedstickeranimation/U1 leave /r. The attribute is then removed,
    // but its element and the other attributes stay.
    EXPECT_EQ(rewrite("<track source=\"../../../etc/passwd\" x=\"1\"/>"
                      "<param name=\"source\" value=\"../../../x.png\"/>",
                  rewriter),
        CVxString::fromLatin1("<track x=\"1\"/><param name=\"source\"/>"));
    // Another package of the root is still within reach.
    EXPECT_TRUE(rewrite("<track source=\"../../sticker/U2/a.png\"/>", rewriter)
                    .contains(CVxString::fromLatin1("U1/../../sticker/U2/a.png")));
}

TEST(VxStickerAnimationRewriterTest, FragmentsLoseCommentsAndAreClosedWhenCut)
{
    const auto rewriter = VxMakeStickerAnimationRewriter(1000, 1000, false, 0, kAnimationFolder, kAnimationRoot);
    // The comment and the processing instruction vanish, while the text's ampersand has to come
    // out escaped again.
    EXPECT_EQ(rewrite("<a><!-- c --><?pi x?>t&amp;<b/></a>", rewriter), CVxString::fromLatin1("<a>t&amp;<b/></a>"));
    const CVxString cut = rewrite("<a><b>text</c>", rewriter);
    // The stray </c> ends the reading, and the elements still open, b and then a, are closed. Just
    // the beginning is compared, so the test does not fix what follows.
    EXPECT_TRUE(cut.startsWith(CVxString::fromLatin1("<a><b>text</b></a>"))) << cut.toStdString();
}

TEST(VxStickerAnimationRewriterTest, StoryboardBodyIsWrappedInATrackGroup)
{
    CVxString text = CVxString::fromLatin1("<storyboard a=\"1\"><track/></storyboard>");
    ASSERT_TRUE(VxWrapStoryboardInTrackGroup(text));
    EXPECT_EQ(text, CVxString::fromLatin1("<storyboard a=\"1\"><trackGroup><track/></trackGroup></storyboard>"));
    // One text has no storyboard and the other never closes it. The function edits its argument in
    // place, so a refusal must leave the text as it was.
    for (const char* bad : { "<scene/>", "<storyboard><track/>" }) {
        CVxString unchanged = CVxString::fromLatin1(bad);
        EXPECT_FALSE(VxWrapStoryboardInTrackGroup(unchanged)) << bad;
        EXPECT_EQ(unchanged, CVxString::fromLatin1(bad));
    }
}

} // namespace
