/*
 * Covers sticker constraints on three levels: parsing text into items, evaluating one item against
 * a box, and applying constraints throughout an XML fragment. The evaluate helper chains the first
 * two for a single item, and the rewrite helper runs the third. Both use the same default box,
 * from which the expected numbers are derived.
 */
#include "VxStickerConstraint.h"

#include <gtest/gtest.h>

namespace {

// The order is left, top, right, bottom, with top above bottom in value: width is 30 - 10 = 20,
// height 50 - 20 = 30, and the centre is (20, 35).
const SVxRectF kBox { 10, 50, 30, 20 };

float evaluate(const char* text, const SVxRectF& box = kBox)
{
    std::vector<SVxStickerConstraintItem> items;
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. The -1 below keeps a failed parse from indexing an empty vector.
    EXPECT_TRUE(parseStickerConstraint(CVxString::fromLatin1(text), 1, items)) << text;
    return items.empty() ? -1 : evaluateStickerConstraint(items[0], box);
}

CVxString rewrite(const char* fragment, const SVxRectF& box = kBox)
{
    return applyStickerConstraint(CVxString::fromLatin1(fragment), box);
}

TEST(VxStickerConstraintTest, ItemsEvaluateAgainstTheBox)
{
    struct SCase {
        const char* text;
        float value;
    };
    // An operator applies to the box's value, as in shc-2 = 20 - 2 = 18. The operand "x" is no
    // number and leaves sw at 20.
    const SCase cases[] = {
        { "sl", 10 }, { "sr", 30 }, { "sb", 20 }, { "st", 50 }, { "sw", 20 }, { "sh", 30 }, { "shc", 20 },
        { "svc", 35 }, { "sl+5", 15 }, { "sr*2", 60 }, { "shc-2", 18 }, { "sh/3", 10 }, { "sw+x", 20 },
    };
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(evaluate(c.text), c.value) << c.text;
}

TEST(VxStickerConstraintTest, MalformedTextIsRefused)
{
    std::vector<SVxStickerConstraintItem> items;
    // "sl:sr" is well formed but holds two items where one is asked for. The count must match
    // exactly, as the three-for-four case below shows too.
    for (const char* text : { "", "sx", "sl%2", "sl:sr", ":", "q" })
        EXPECT_FALSE(parseStickerConstraint(CVxString::fromLatin1(text), 1, items)) << text;
    EXPECT_FALSE(parseStickerConstraint(CVxString::fromLatin1("sl:sr:sb"), 4, items));
    EXPECT_TRUE(parseStickerConstraint(CVxString::fromLatin1("sl:sr:sb:st"), 4, items));
    // The vector went through the refused parses above, and nothing of them may remain in it.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].type, VxStickerTop);
}

TEST(VxStickerConstraintTest, TracksTakeTheirPlaceFromTheBox)
{
    // The old centerX and width give way to values from the box: centerX (10 + 30) / 2 = 20,
    // centerY (50 + 20) / 2 = 35.
    const CVxString out = rewrite("<track stickerConstraint=\"sl:sr:sb:st\" centerX=\"1\" width=\"9\" a=\"b\"/>");
    EXPECT_EQ(out,
        CVxString::fromLatin1("<track stickerConstraint=\"sl:sr:sb:st\" a=\"b\" centerX=\"20\" centerY=\"35\" "
                              "height=\"30\" width=\"20\"/>"));
    // Three items, or an unknown one among four, leave the track's own width in place.
    for (const char* kept : { "<track stickerConstraint=\"sl:sr:sb\" width=\"9\"/>",
             "<track stickerConstraint=\"sl:sr:sb:sx\" width=\"9\"/>" })
        EXPECT_TRUE(rewrite(kept).contains(CVxString::fromLatin1("width=\"9\""))) << kept;
}

TEST(VxStickerConstraintTest, BoxIsAtLeastOneUnitWide)
{
    EXPECT_FLOAT_EQ(evaluate("sw", SVxRectF { 5, 50, 5, 20 }), 0); // the raw box, unbounded
    // Both sides of this box measure 0 and are raised to 1 when written to a track.
    const CVxString out = rewrite("<track stickerConstraint=\"sl:sr:sb:st\"/>", SVxRectF { 5, 20, 5, 20 });
    EXPECT_TRUE(out.contains(CVxString::fromLatin1("height=\"1\" width=\"1\""))) << out.toStdString();
}

TEST(VxStickerConstraintTest, KeysAreValuedOnlyInsideAConstrainedTransform)
{
    // Inside the marked effect the constraint is replaced by a value: sl+5 gives 10 + 5 = 15, and
    // the plain number 0.5 is taken over as it is. The later keys show that this ends with the
    // effect and needs hasConstraint, not just the name.
    const CVxString out = rewrite("<fragment>"
                                  "<effect name=\"transform\" hasConstraint=\"1\">"
                                  "<key time=\"0\" stickerConstraint=\"sl+5\"/>"
                                  "<param name=\"p\" stickerConstraint=\"0.5\"/></effect>"
                                  "<effect name=\"transform\"><key stickerConstraint=\"sr\"/></effect>"
                                  "<key stickerConstraint=\"sr\"/>text</fragment><key stickerConstraint=\"sl\"/>");
    EXPECT_EQ(out.toStdString(),
        "<fragment><effect name=\"transform\" hasConstraint=\"1\">"
        "<key time=\"0\" value=\"15\"/><param name=\"p\" value=\"0.5\"/></effect>"
        "<effect name=\"transform\"><key stickerConstraint=\"sr\"/></effect>"
        "<key stickerConstraint=\"sr\"/>text</fragment><key stickerConstraint=\"sl\"/>");
}

TEST(VxStickerConstraintTest, UnreadableFragmentIsCutWhereReadingStops)
{
    // The </a> does not match the open c, so reading stops there. What was read is kept, c and a
    // are closed, and the comment is dropped.
    const CVxString out = rewrite("<a><b x=\"1\"/><c><!-- note --></a>");
    EXPECT_EQ(out.toStdString(), "<a><b x=\"1\"/><c/></a>\n");
}

} // namespace
