/*
 * Checks what a parsed storyboard shows at a given time: which items appear, with what local time,
 * transform and opacity. Most tests build XML in a string, pass it to load(), which replaces the
 * fixture's description, and then read the entries that evaluate() collects, so load() must come
 * before evaluate() or localTimeAt(). The transform test skips the description and reads single
 * effects through the parser's registry. The empty-scene test reads its own storyboard element,
 * and the wipe test asks the description for its source and destination directly.
 */
#include "VxStoryboardEvaluation.h"

#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardDescription.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTrackItem.h"
#include "StoryboardDocuments.h"
#include "StoryboardLogTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class VxStoryboardEvaluationTest : public StoryboardLogTest {
protected:
    // Wraps the children in a 1280 by 720 scene, the size on which the off-scene cases of the
    // pruning test depend. A second call in one test drops the earlier description.
    void load(const std::string& children, int flags = 0)
    {
        m_description = ReadDescription(
            m_parser, "<storyboard sceneWidth=\"1280\" sceneHeight=\"720\">" + children + "</storyboard>", flags);
    }

    // The defaults mean no caption timing, full opacity and no stretch, so a test names just what
    // it varies.
    std::vector<SVxStoryboardItemEntry> evaluate(
        double time, const SVxStoryboardCaptionTiming* timing = nullptr, float opacity = 1, double stretch = 1)
    {
        std::vector<SVxStoryboardItemEntry> items;
        m_description->Evaluate(time, timing, opacity, stretch, nullptr, items);
        return items;
    }

    // The local time of the one item at time, or -1 when nothing is shown.
    double localTimeAt(double time, double stretch = 1)
    {
        const std::vector<SVxStoryboardItemEntry> items = evaluate(time, nullptr, 1, stretch);
        if (items.empty())
            return -1;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_EQ(items.size(), 1u);
        return items[0].track->localTime;
    }

    // Declared before the description, so it is destroyed after it.
    CVxStoryboardDescParser m_parser;
    std::unique_ptr<CVxStoryboardDescription> m_description;
};

// Attributes without the element around them, so that each test can add its own clip, blending or
// effects. The first literal joined to it must become a std::string, since two char pointers can't
// be added.
const char* const kPlacedImage = "source=\"a.png\" width=\"100\" height=\"100\"";

CVxPointF mapped(const CVxTransform& transform, float x, float y)
{
    return transform.map(CVxPointF { x, y });
}

TEST_F(VxStoryboardEvaluationTest, ClipsRepetitionsAndStretchGiveTheLocalTime)
{
    // The clip is half open: 1000 is its first moment, with local time 0, and 1500 already shows
    // nothing.
    load(std::string("<track ") + kPlacedImage + " clipStart=\"1000\" clipDuration=\"500\"/>");
    const struct {
        double time;
        double local;
    } plain[] = { { 999.9, -1 }, { 1000, 0 }, { 1499.999, 499.999 }, { 1500, -1 } };
    for (const auto& p : plain)
        EXPECT_NEAR(localTimeAt(p.time), p.local, 1e-9) << p.time;

    // One repeat means two plays. The second starts after the clip and the interval, at 1000 + 500
    // + 250 = 1750, so 1600 falls in the gap and 2249.5 gives 2249.5 - 1750 = 499.5.
    load(std::string("<track ") + kPlacedImage
        + " clipStart=\"1000\" clipDuration=\"500\" repeat=\"1\" "
          "repeatInterval=\"250\"/>");
    const struct {
        double time;
        double local;
    } repeated[] = { { 900, -1 }, { 1200, 200 }, { 1600, -1 }, { 1749.9, -1 }, { 1750, 0 }, { 2249.5, 499.5 } };
    for (const auto& r : repeated)
        EXPECT_NEAR(localTimeAt(r.time), r.local, 1e-9) << r.time;

    // At stretch 2 the time counts double: 600 becomes 1200, which is 200 into the clip, and 1200
    // becomes 2400, past its end at 1500.
    load(std::string("<track ") + kPlacedImage + " clipStart=\"1000\" clipDuration=\"500\" stretch=\"1\"/>");
    EXPECT_NEAR(localTimeAt(600, 2), 200, 1e-9);
    EXPECT_EQ(localTimeAt(1200, 2), -1);
}

TEST_F(VxStoryboardEvaluationTest, OnlyTheFirstTimeRemapScalesTheLocalTime)
{
    // The keys make transX equal to the time at which the animation is read, so dx shows which
    // clock the transform used.
    const std::string moving = "<effect name=\"transform\"><animation paramName=\"transX\"><key time=\"0\" "
                               "value=\"0\"/><key time=\"1000\" value=\"1000\"/></animation></effect>";
    // 300 * 2 = 600. If the second remap counted as well, the result would be 3000, and if it
    // replaced the first, 1500.
    load(std::string("<track ") + kPlacedImage
        + " clipDuration=\"1000\"><effect name=\"timeRemap\"><param name=\"scale\" "
          "value=\"2\"/></effect><effect name=\"timeRemap\"><param name=\"scale\" value=\"5\"/></effect>"
        + moving + "</track>");
    std::vector<SVxStoryboardItemEntry> items = evaluate(300);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].track->localTime, 600);
    // The transforms keep the clip's own time.
    EXPECT_FLOAT_EQ(items[0].track->transform.dx(), 300);

    // A scale of -2 is ignored and the clip's own time stays.
    load(std::string("<track ") + kPlacedImage
        + " clipDuration=\"1000\"><effect name=\"timeRemap\"><param name=\"scale\" "
          "value=\"expr:-2\"/></effect></track>");
    items = evaluate(300);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_DOUBLE_EQ(items[0].track->localTime, 300);
}

TEST_F(VxStoryboardEvaluationTest, CaptionRolesLimitEffectsToTheInAndOutTimes)
{
    // The "in" effect moves x and the "out" effect moves y, so each role can be read off the one
    // transform.
    load(std::string("<track ") + kPlacedImage
        + " clipDuration=\"3000\"><effect name=\"transform\" captionRole=\"in\">"
          "<param name=\"transX\" value=\"1\"/></effect><effect name=\"transform\" captionRole=\"out\">"
          "<param name=\"transY\" value=\"1\"/></effect></track>");
    // With a duration of 3000, the in part covers times below 500 and the out part starts at 3000
    // - 800 = 2200, that moment included. Between them neither effect applies.
    const SVxStoryboardCaptionTiming timing { 3000, 500, 800 };
    const struct {
        double time;
        float x;
        float y;
    } cases[] = { { 499, 1, 0 }, { 500, 0, 0 }, { 2199, 0, 0 }, { 2200, 0, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const std::vector<SVxStoryboardItemEntry> items = evaluate(c.time, &timing);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].track->transform.dx(), c.x);
        EXPECT_EQ(items[0].track->transform.dy(), c.y);
    }
    // Without timing the roles don't limit anything: both effects apply at 1000, a time at which
    // the timing above would switch both off.
    const std::vector<SVxStoryboardItemEntry> untimed = evaluate(1000);
    EXPECT_EQ(untimed[0].track->transform.dx(), 1);
    EXPECT_EQ(untimed[0].track->transform.dy(), 1);
}

TEST_F(VxStoryboardEvaluationTest, TransformsTurnAndScaleAboutTheirAnchor)
{
    CVxStoryboardParamRegistry& registry = m_parser.registry();
    // A scale this close to 1 counts as none. Were it applied, the anchor at 500 would add 500 *
    // (1 - 1.0005) = -0.25 to dx, and the result would not be a pure translation.
    const auto nearlyNeutral = ReadEffect(registry, "transform",
        "<param name=\"scaleX\" value=\"1.0005\"/><param name=\"anchorX\" value=\"500\"/>"
        "<param name=\"transX\" value=\"3\"/>");
    const CVxTransform translation = EvaluateStoryboardTransform(*nearlyNeutral, 0, nullptr);
    EXPECT_EQ(translation.type(), CVxTransform::Translate);
    EXPECT_EQ(translation.dx(), 3);

    const auto turned = ReadEffect(registry, "transform",
        "<param name=\"rotationZ\" value=\"90\"/><param name=\"anchorX\" value=\"10\"/>"
        "<param name=\"transX\" value=\"5\"/><param name=\"transY\" value=\"7\"/>"
        "<param name=\"scaleX\" value=\"2\"/>");
    const CVxTransform turn = EvaluateStoryboardTransform(*turned, 0, nullptr);
    // The anchor is the fixed point of the turn and the scale, so it moves by the translation
    // alone: (10 + 5, 0 + 7).
    const CVxPointF anchor = mapped(turn, 10, 0);
    EXPECT_NEAR(anchor.x, 15, 1e-4);
    EXPECT_NEAR(anchor.y, 7, 1e-4);
    // One unit right of the anchor: scaled to two, then turned a quarter anticlockwise.
    const CVxPointF right = mapped(turn, 11, 0);
    EXPECT_NEAR(right.x, 15, 1e-4);
    EXPECT_NEAR(right.y, 9, 1e-4);

    // A turn about the x axis shortens the distance from the anchor line: y = 30 is 20 away, and
    // 20 * cos(60°) = 10 puts it at 20. The unchanged x of 40 shows that no perspective is
    // applied.
    const auto tilted = ReadEffect(
        registry, "transform", "<param name=\"rotationX\" value=\"60\"/><param name=\"anchorY\" value=\"10\"/>");
    const CVxTransform tilt = EvaluateStoryboardTransform(*tilted, 0, nullptr);
    EXPECT_NEAR(mapped(tilt, 0, 10).y, 10, 1e-4);
    EXPECT_NEAR(mapped(tilt, 0, 30).y, 10 + 20 * std::cos(60 * M_PI / 180), 1e-4);
    EXPECT_NEAR(mapped(tilt, 40, 30).x, 40, 1e-4);
}

TEST_F(VxStoryboardEvaluationTest, PlainGroupsFoldIntoTheirTracksAndGroupsWithFiltersStay)
{
    // Shift, opacity and time scale can all be handed down to the tracks, so these effects alone
    // don't keep a group.
    const std::string groupEffects = "<effect name=\"transform\"><param name=\"transX\" value=\"10\"/>"
                                     "<param name=\"opacity\" value=\"0.5\"/></effect>"
                                     "<effect name=\"timeRemap\"><param name=\"scale\" value=\"2\"/></effect>";
    // The first track has a shift of its own, to show that it is combined with the group's. The
    // second has none, so any transform found on it came from the group.
    const std::string tracks = std::string("<track ") + kPlacedImage
        + " clipDuration=\"1000\"><effect name=\"transform\">"
        + "<param name=\"transY\" value=\"4\"/></effect></track><track " + kPlacedImage + " clipDuration=\"1000\"/>";
    load("<trackGroup>" + groupEffects + tracks + "</trackGroup>");
    std::vector<SVxStoryboardItemEntry> items = evaluate(100, nullptr, 0.8f);
    ASSERT_EQ(items.size(), 2u);
    for (const SVxStoryboardItemEntry& item : items) {
        ASSERT_FALSE(item.isGroup());
        EXPECT_FLOAT_EQ(item.track->transform.dx(), 10);
        // The caller's opacity is a float, so the expected product starts from the widened 0.8f,
        // which differs from the double 0.8.
        EXPECT_DOUBLE_EQ(item.track->opacity, double(0.8f) * 0.5);
        EXPECT_DOUBLE_EQ(item.track->localTime, 200);
    }
    EXPECT_FLOAT_EQ(items[0].track->transform.dy(), 4);

    // Effects that work on the group's combined picture. The alpha pattern must stay last, because
    // the check after the loop reads the items left by the final round.
    const char* const layered[] = {
        "<effect name=\"fastBlur\"/>",
        "<effect name=\"alphaPattern\"><param name=\"source\" value=\"m.CAF\"/></effect>",
    };
    for (const char* effect : layered) {
        SCOPED_TRACE(effect);
        load("<trackGroup>" + groupEffects + effect + tracks + "</trackGroup>");
        items = evaluate(100);
        ASSERT_EQ(items.size(), 1u);
        ASSERT_TRUE(items[0].isGroup());
        const CVxStoryboardGroupItem& group = *items[0].group;
        EXPECT_EQ(group.children.size(), 2u);
        EXPECT_DOUBLE_EQ(group.time, 200);
        EXPECT_DOUBLE_EQ(group.opacity, 0.5);
        // A group that stays keeps its shift to itself. Handing it to the children as well would
        // apply it twice.
        EXPECT_EQ(group.children[1].track->transform.type(), CVxTransform::None);
    }
    // The source is "m.CAF", so the extension is recognised in capitals.
    EXPECT_TRUE(items[0].group->alphaSourceIsCaf);

    // No filter here: the group stays although its only setting is disableAntiAliasing, which one
    // of its tracks has and the other lacks.
    load(std::string("<trackGroup disableAntiAliasing=\"1\"><track ") + kPlacedImage
        + " disableAntiAliasing=\"1\"/><track " + kPlacedImage + "/></trackGroup>");
    items = evaluate(0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].isGroup());
}

TEST_F(VxStoryboardEvaluationTest, InvisibleItemsArePruned)
{
    const std::string hidden = "<effect name=\"transform\"><param name=\"opacity\" value=\"0\"/></effect>";
    // For the image placed by centerX, the limit is half the scene plus half the width: 640 + 50 =
    // 690. At -690 it only touches the left edge and goes, at -689 one unit still shows. A caption
    // constraint, a width of 0 or being a text track keeps an item even at -5000.
    const struct {
        std::string track;
        // At opacity 0 an image is dropped with normal or "add" blending but kept with "multiply"
        // and "darken".
        bool kept;
    } cases[] = {
        { std::string("<track ") + kPlacedImage + " blendingMode=\"multiply\">" + hidden + "</track>", true },
        { std::string("<track ") + kPlacedImage + ">" + hidden + "</track>", false },
        { std::string("<track ") + kPlacedImage + " blendingMode=\"add\">" + hidden + "</track>", false },
        { std::string("<track ") + kPlacedImage + " blendingMode=\"darken\">" + hidden + "</track>", true },
        { "<track source=\"a.png\" width=\"100\" height=\"100\" centerX=\"-690\"/>", false },
        { "<track source=\"a.png\" width=\"100\" height=\"100\" centerX=\"-689\"/>", true },
        { "<track source=\"a.png\" width=\"100\" height=\"100\" centerX=\"-5000\" captionConstraint=\"x\"/>", true },
        { "<track source=\"a.png\" width=\"0\" height=\"100\" centerX=\"-5000\"/>", true },
        { "<textTrack source=\"x\" height=\"10\">" + hidden + "</textTrack>", false },
        { "<textTrack source=\"x\" height=\"10\" centerX=\"-5000\"/>", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        load(c.track);
        EXPECT_EQ(evaluate(0).size(), c.kept ? 1u : 0u);
    }
    // With caption timing a transparent text stays for its animations.
    load("<textTrack source=\"x\" height=\"10\">" + hidden + "</textTrack>");
    const SVxStoryboardCaptionTiming timing { 1000, 0, 0 };
    EXPECT_EQ(evaluate(0, &timing).size(), 1u);

    // The blur would keep this group, but its only track lies outside the scene, and a group left
    // without children goes too.
    load("<trackGroup><effect name=\"fastBlur\"/><track source=\"a.png\" width=\"10\" height=\"10\" "
         "centerX=\"-5000\"/></trackGroup>");
    EXPECT_TRUE(evaluate(0).empty());
}

TEST_F(VxStoryboardEvaluationTest, AnEmptySceneGivesNothingAndKeepsItsOpacity)
{
    m_description = ReadDescription(
        m_parser, std::string("<storyboard sceneWidth=\"0\"><track ") + kPlacedImage + "/></storyboard>");
    // Differs from the 0.5 passed to the evaluation, so a value left behind on the early way out
    // would be noticed.
    m_description->globalOpacity = 0.25;
    EXPECT_TRUE(evaluate(0, nullptr, 0.5f).empty());
    EXPECT_EQ(m_description->globalOpacity, 0.25);
}

TEST_F(VxStoryboardEvaluationTest, WipeTracksGiveTheProductOfTheirTransforms)
{
    load("<wipeSrcTrack><effect name=\"transform\"><param name=\"transX\" value=\"2\"/>"
         "<param name=\"opacity\" value=\"0.5\"/></effect><effect name=\"transform\"><param name=\"transX\" "
         "value=\"3\"/><param name=\"opacity\" value=\"0.5\"/></effect></wipeSrcTrack>",
        VxStoryboardParseWipe);
    // The shifts add up, 2 + 3 = 5, and the opacities multiply, 0.5 * 0.5 = 0.25. These values are
    // exact in binary, so they are compared without tolerance. The document has no destination
    // track, hence the null below.
    const std::unique_ptr<CVxStoryboardTrackItem> source = m_description->EvaluateWipeSource(0, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->transform.dx(), 5);
    EXPECT_EQ(source->opacity, 0.25);
    EXPECT_EQ(m_description->EvaluateWipeDestination(0, nullptr), nullptr);
}

} // namespace
