// Caption constraints evaluated into the tracks and transform parameters they govern.
#include "VxCaptionConstraints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kDeclaration = "<?xml version=\"1.0\"?>";
const SVxRectF kCaption { -100, 40, 100, -40 };

std::string apply(const std::string& description, const SVxRectF& own = kCaption, const SVxRectF& container = kCaption)
{
    return applyCaptionConstraints(CVxString::fromUtf8(description.c_str()), own, container).toStdString();
}

std::string wrapped(const std::string& body)
{
    return "<storyboard>" + body + "</storyboard>";
}

} // namespace

TEST(VxCaptionConstraintsTest, ATrackTakesItsPlaceAndSizeFromFourExpressions)
{
    const struct {
        std::string track;
        std::string expected; // the rewritten track
    } cases[] = {
        { "<track source=\"a.png\" centerX=\"9\" captionConstraint=\"cl:cr:cb:ct\" width=\"1\"/>",
            "<track source=\"a.png\" captionConstraint=\"cl:cr:cb:ct\" centerX=\"0\" centerY=\"0\" width=\"200\" "
            "height=\"80\"/>" },
        // Around the compound caption, with a margin of 10.
        { "<track captionConstraint=\"ccl-10:ccr+10:ccb-10:cct+10\"/>",
            "<track captionConstraint=\"ccl-10:ccr+10:ccb-10:cct+10\" centerX=\"50\" centerY=\"0\" width=\"420\" "
            "height=\"100\"/>" },
        { "<track captionConstraint=\"chc-cw/4:chc+cw/4:cvc:cvc+ch/3\"/>",
            "<track captionConstraint=\"chc-cw/4:chc+cw/4:cvc:cvc+ch/3\" centerX=\"0\" centerY=\"13.3333\" "
            "width=\"100\" height=\"26.6667\"/>" },
        // Three parts, an empty fourth, a part that does not compile: unchanged.
        { "<track centerX=\"9\" captionConstraint=\"cl:cr:cb\"/>",
            "<track centerX=\"9\" captionConstraint=\"cl:cr:cb\"/>" },
        { "<track centerX=\"9\" captionConstraint=\"cl:cr:cb:\"/>",
            "<track centerX=\"9\" captionConstraint=\"cl:cr:cb:\"/>" },
        { "<track centerX=\"9\" captionConstraint=\"cl:cr:cb:(ct\"/>",
            "<track centerX=\"9\" captionConstraint=\"cl:cr:cb:(ct\"/>" },
    };
    const SVxRectF container { -150, 40, 250, -40 };
    for (const auto& c : cases)
        EXPECT_EQ(apply(wrapped(c.track), kCaption, container), kDeclaration + wrapped(c.expected) + "\n") << c.track;
}

TEST(VxCaptionConstraintsTest, TransformParametersFollowOnlyOnceAConstrainedTransformWasSeen)
{
    const std::string param = "<param name=\"transX\" value=\"1\" captionConstraint=\"cw\"/>";
    const std::string evaluated = "<param name=\"transX\" captionConstraint=\"cw\" value=\"200\"/>";
    const std::string key = "<key time=\"0\" value=\"1\" captionConstraint=\"ch/2\"/>";
    const std::string keyEvaluated = "<key time=\"0\" captionConstraint=\"ch/2\" value=\"40\"/>";
    const struct {
        std::string body;
        std::string expected;
    } cases[] = {
        { "<effect name=\"transform\" hasConstraint=\"1\">" + param + "<animation>" + key + "</animation></effect>",
            "<effect name=\"transform\" hasConstraint=\"1\">" + evaluated + "<animation>" + keyEvaluated
                + "</animation></effect>" },
        { "<effect name=\"transform\">" + param + "</effect>", "<effect name=\"transform\">" + param + "</effect>" },
        // An earlier constrained transform counts for the later ones; outside an effect nothing does.
        { "<effect name=\"transform\" hasConstraint=\"true\"/>" + param + "<effect name=\"transform\">" + param
                + "</effect>",
            "<effect name=\"transform\" hasConstraint=\"true\"/>" + param + "<effect name=\"transform\">" + evaluated
                + "</effect>" },
        { "<effect name=\"Transform\" hasConstraint=\"1\">" + param + "</effect>",
            "<effect name=\"Transform\" hasConstraint=\"1\">" + param + "</effect>" },
        // A parameter holds one expression.
        { "<effect name=\"transform\" hasConstraint=\"1\"><param value=\"1\" captionConstraint=\"cw:ch\"/></effect>",
            "<effect name=\"transform\" hasConstraint=\"1\"><param value=\"1\" "
            "captionConstraint=\"cw:ch\"/></effect>" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(apply(wrapped(c.body)), kDeclaration + wrapped(c.expected) + "\n") << c.body;
}

TEST(VxCaptionConstraintsTest, RectanglesAreAtLeastOneUnitAndBrokenDescriptionsComeBackUnchanged)
{
    // A caption of no width is one unit wide.
    EXPECT_EQ(apply(wrapped("<track captionConstraint=\"cl:cl+cw:cb:cb+ch\"/>"), { 5, 3, 5, 3 }),
        kDeclaration
            + wrapped("<track captionConstraint=\"cl:cl+cw:cb:cb+ch\" centerX=\"5.5\" centerY=\"3.5\" "
                      "width=\"1\" height=\"1\"/>")
            + "\n");
    EXPECT_EQ(apply(""), kDeclaration + "\n");
    for (const std::string& broken : { std::string("<storyboard><track captionConstraint=\"cl:cr:cb:ct\"/>"),
             std::string("<storyboard><track></storyboard>"), std::string("not xml") })
        EXPECT_EQ(apply(broken), broken);

    VxConstraintExpressions expressions;
    EXPECT_TRUE(parseConstraintExpressions(CVxString::fromUtf8("1:2"), 2, expressions));
    EXPECT_EQ(expressions.size(), 2u);
    EXPECT_EQ(evaluateConstraint(expressions[1].get(), kCaption, kCaption), 2);
    EXPECT_EQ(evaluateConstraint(nullptr, kCaption, kCaption), 0);
}
