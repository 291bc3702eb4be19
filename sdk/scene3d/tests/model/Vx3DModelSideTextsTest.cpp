/*
 * Checks the parsers of the short texts that accompany a model: wrap modes, reflectivities,
 * curves, vectors and colours. Lists are split at colons and their entries at commas. An
 * unreadable entry or number is dropped or read as zero without spoiling the rest, and the curve
 * parser also logs what it leaves out.
 */
#include "Vx3DModelSideTexts.h"

#include "Model3DSceneTest.h"

#include <gtest/gtest.h>

namespace {

// The shared fixture is used for its log capture, which the curve test reads.
class Vx3DModelSideTextsTest : public Model3DSceneTest { };

TEST_F(Vx3DModelSideTextsTest, WrapModeEntriesGiveModeAndRange)
{
    struct SCase {
        const char* text;
        const char* name;
        int mode;
        double start;
        double end;
        int count;
    };
    // Mode names ignore case and names are trimmed. In "500;100;-1" the end does not lie after the
    // start and becomes 500 + 1, and the count rises to 0. A range of two numbers is ignored as a
    // whole. For a repeated name the first entry wins. In "-5;x;3" the start rises to 0 and x
    // reads as 0, so the end becomes 1.
    const SCase cases[] = {
        { "walk,mirror(0;1000;2):run,linear", "walk", SVx3DModelWrapMode::Mirror, 0, 1000, 2 },
        { "walk,mirror(0;1000;2):run,linear", "run", SVx3DModelWrapMode::Linear, 0, 0, 0 },
        { "walk,mirror(500;100;-1)", "walk", SVx3DModelWrapMode::Mirror, 500, 501, 0 },
        { "walk,Repeat", "walk", SVx3DModelWrapMode::Repeat, 0, 0, 0 },
        { "walk,repeat(1;2)", "walk", SVx3DModelWrapMode::Repeat, 0, 0, 0 },
        { " walk ,constant:walk,linear", "walk", SVx3DModelWrapMode::Constant, 0, 0, 0 },
        { "walk,repeat(-5;x;3)", "walk", SVx3DModelWrapMode::Repeat, 0, 1, 3 },
    };
    for (const SCase& c : cases) {
        const auto modes = Vx3DParseWrapModeText(CVxString(c.text));
        const auto found = modes.find(CVxString(c.name));
        ASSERT_NE(found, modes.end()) << c.text;
        EXPECT_EQ(found->second.mode, c.mode) << c.text;
        EXPECT_EQ(found->second.start, c.start) << c.text;
        EXPECT_EQ(found->second.end, c.end) << c.text;
        EXPECT_EQ(found->second.count, c.count) << c.text;
    }
}

TEST_F(Vx3DModelSideTextsTest, UnreadableEntriesAreDroppedOneByOne)
{
    // Dropped in turn: no mode, no name, a blank name, an empty mode, and an entry of three parts.
    EXPECT_EQ(Vx3DParseWrapModeText(CVxString("walk:,linear: ,linear:run,:jump,repeat,x")).size(), 0u);
    // "gold.png" falls to its unreadable value, " ,1" to its blank name and "a,b,c" to its three
    // parts. The second "chrome.png" does not replace the first.
    const auto reflectivity
        = Vx3DParseReflectivityText(CVxString(":chrome.png,0.8::  gold.png ,x: ,1:a,b,c:chrome.png,0.1"));
    ASSERT_EQ(reflectivity.size(), 1u);
    EXPECT_FLOAT_EQ(reflectivity.at(CVxString("chrome.png")), 0.8f);
}

TEST_F(Vx3DModelSideTextsTest, CurvePointsAreTakenInThrees)
{
    // "(x,1)" and "(1,2,3)" are refused with a message each. Of the seven points left, six make
    // two keys and the seventh, (2,2), is left over, which gives the third message.
    const CVx3DBezierCurvePtr curve
        = Vx3DParseCurveText(CVxString("(0,0)(0,0)(0.3,0)(1,1)(0.7,1)(1,1)(2,2)(x,1)(1,2,3)"));
    ASSERT_TRUE(curve);
    EXPECT_EQ(VxBezierCurveKeyCount(curve.get()), 2);
    EXPECT_NEAR(VxBezierCurveValue(curve.get(), 1), 1, 1e-9);
    EXPECT_EQ(TakeLogged(), "Invalid coordinates!\nInvalid coordinates!\nCoordinates count is not multiple of 3!\n");
    // An empty text means no curve at all, while a text without any points gives a curve with no
    // keys.
    EXPECT_FALSE(Vx3DParseCurveText(CVxString()));
    const CVx3DBezierCurvePtr empty = Vx3DParseCurveText(CVxString("no points"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(VxBezierCurveKeyCount(empty.get()), 0);
}

TEST_F(Vx3DModelSideTextsTest, VectorTextFillsMissingPartsWithZero)
{
    // Empty parts are skipped, not read as zero: after "1" the next value is -2.5, which therefore
    // lands in y.
    const CVxVector3D full = Vx3DParseVectorText(CVxString("1,,-2.5,7"));
    EXPECT_EQ(full.x, 1);
    EXPECT_EQ(full.y, -2.5f);
    EXPECT_EQ(full.z, 7);
    const CVxVector3D partial = Vx3DParseVectorText(CVxString("3"));
    EXPECT_EQ(partial.x, 3);
    EXPECT_EQ(partial.y, 0);
    EXPECT_EQ(partial.z, 0);
}

TEST_F(Vx3DModelSideTextsTest, ColourTextReadsFourPartsAndZeroForTheRest)
{
    const struct {
        const char* text;
        float red;
        float alpha;
    } cases[] = { { "0.5,0.25,1,0.75", 0.5f, 0.75f }, { "1,0.5,0.25", 1, 0 }, { "x,,1,1,9", 0, 9 }, { "", 0, 0 } };
    for (const auto& c : cases) {
        const CVxVector4D colour = Vx3DParseColourText(CVxString(c.text));
        EXPECT_EQ(colour.x, c.red) << c.text;
        EXPECT_EQ(colour.w, c.alpha) << c.text;
    }
}

} // namespace
