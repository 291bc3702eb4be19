/*
 * Checks which values a graph node's effect writes to its settings, under which ids and in which
 * order. Apply makes the effect from the node's template, lets it write to a recording settings
 * object and returns the log as text such as "float 100 7", in call order, ending with the times.
 * Objects are logged by id only, and their pointers go into a member that the next Apply replaces.
 * Several tests pick entries by position, so a setter added or moved in an effect shifts their
 * indices.
 */
#include "CVxGraphEffectInstanceContext.h"
#include "GraphNodeTest.h"
#include "StoryboardMappingTesting.h"
#include "VxCreateGraphEffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class GraphImageEffectsTest : public GraphNodeTest {
protected:
    // What the node's graph effect sets on fresh settings at the time.
    Calls Apply(CVxGraphParamSet* node, double time, const char* prefix = "")
    {
        const std::unique_ptr<CVxGraphBaseEffect> effect = CreateGraphEffect(node->graphTemplate(), nullptr);
        EXPECT_NE(effect, nullptr) << node->EffectName().toUtf8().constData();
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // above and this return avoids using the null effect.
        if (!effect)
            return {};
        CVxGraphEffectInstanceContext context(node, nullptr, nullptr);
        SVxGraphNodeRenderInfo info;
        info.localTime = time;
        info.floatFactor = 0.5f;
        info.resourceDirPrefix = CVxString(prefix);
        // The settings write into this log through a pointer. It is declared before them and is
        // therefore destroyed after them.
        SMappingLog log;
        IVxEffectSettings* made = nullptr;
        CMappingDescriptor::create("recording", &log)->CreateEffectSettings(&made);
        const CVxComPtr<IVxEffectSettings> settings(made);
        effect->ApplyParams(&context, info, settings.get());
        // The gain has no entry in the expected lists, so it is checked here for each node; it has
        // to equal the floatFactor set above.
        EXPECT_EQ(settings->GetSdrToHdrRgbGain(), 0.5f);
        objects = log.objects;
        return log.values;
    }
    // The default time has a fraction on purpose: 12.7 milliseconds is cut to 12 and appears as
    // "times 12000 0 0" in microseconds.
    Calls Apply(const std::string& element, double time = 12.7, const char* prefix = "")
    {
        const auto node = Node(element);
        return Apply(node.get(), time, prefix);
    }

    // The objects of the last Apply, in order.
    std::vector<CVxRefPtr<CVxRefCountedObjBase>> objects;
};

TEST_F(GraphImageEffectsTest, EveryClassSetsItsBuiltinIdsInOrder)
{
    // Each element sets one or two parameters at most, and the other expected values are defaults.
    // The order is that of the effect's own calls, not of the ids: pageCurl writes 1300 straight
    // after 100, and motionTile writes 800 before 700. Whole-number parameters drop their
    // fraction, so a detectInterval of 59.9 becomes 59. A lut without a file keeps an empty string
    // instead of the bare folder prefix.
    const struct {
        const char* element;
        Calls calls;
    } cases[] = {
        { R"(<effectNode effectName="gaussianBlur"><param name="radius" value="7"/></effectNode>)",
            { "float 100 7", "times 12000 0 0" } },
        { R"(<effectNode effectName="setSolidAlpha"><param name="alpha" value="0.25"/></effectNode>)",
            { "float 100 0.25", "times 12000 0 0" } },
        { R"(<effectNode effectName="luminanceTransition"><param name="inverse" value="true"/></effectNode>)",
            { "float 100 0", "float 200 0.1", "float 300 0", "bool 400 true", "times 12000 0 0" } },
        { R"(<effectNode effectName="blendWithMask"><param name="backgroundColor" value="1,0,0.5,1"/></effectNode>)",
            { "bool 100 false", "bool 200 false", "color 300 1 0 0.5 1", "times 12000 0 0" } },
        { R"(<effectNode effectName="setAlpha"><param name="srcColorGreen" value="0.5"/></effectNode>)",
            { "bool 300 false", "bool 400 false", "bool 500 false", "float 600 1", "float 700 0.5", "float 800 1", "float 900 1",
                "times 12000 0 0" } },
        { R"(<effectNode effectName="pageCurl"><param name="curlMode" value="turning"/></effectNode>)",
            { "menu 100 0", "float 1300 0", "float 300 70", "float 400 0.5", "bool 1200 true", "float 500 1",
                "float 600 1", "float 700 1", "float 800 0.4", "float 900 0", "float 1000 0", "float 1100 0",
                "times 12000 0 0" } },
        { R"(<effectNode effectName="segmentation"><param name="segmentType" value="halfBody"/>
             <param name="detectInterval" value="59.9"/></effectNode>)",
            { "menu 100 2", "bool 200 false", "bool 300 false", "int 400 59", "times 12000 0 0" } },
        { R"(<effectNode effectName="transform"><param name="rotationX" value="30"/></effectNode>)",
            { "float 100 1", "float 200 1", "float 300 0", "float 310 30", "float 320 0", "float 400 0",
                "float 500 0", "float 600 0", "float 700 0", "float 800 1", "bool 2400 false", "times 12000 0 0" } },
        { R"(<effectNode effectName="outerGlow"><param name="blendingMode" value="ADD"/></effectNode>)",
            { "float 100 100", "float 200 1", "float 300 0.5", "color 400 1 1 1 1", "menu 500 0",
                "times 12000 0 0" } },
        { R"(<effectNode effectName="motionTile"><param name="phase" value="3"/></effectNode>)",
            { "float 100 0", "float 200 0", "float 300 100", "float 400 100", "float 500 100", "float 600 100",
                "float 800 3", "bool 700 false", "bool 900 false", "times 12000 0 0" } },
        { R"(<effectNode effectName="lut"><param name="dataFilePath" value="looks/warm.cube"/></effectNode>)",
            { "string 100 /res/looks/warm.cube", "float 200 1", "times 12000 0 0" } },
        { R"(<effectNode effectName="lut"/>)", { "string 100 ", "float 200 1", "times 12000 0 0" } },
    };
    // The prefix goes to every case but shows only in the lut path, the one file path among them.
    for (const auto& c : cases)
        EXPECT_EQ(Apply(c.element, 12.7, "/res/"), c.calls) << c.element;
}

TEST_F(GraphImageEffectsTest, MenuWordsMatchExactlyUnlessTheGlowBlendIsNamed)
{
    // A word that differs in case falls back to the effect's default entry: "Turning" gives 1,
    // "Vertical" and "Sky" give 0. The glow blend ignores case, so "aDd" still gives 0. Both
    // spellings, "horizental" and "horizontal", are accepted and give 2.
    const struct {
        const char* effect;
        const char* param;
        const char* word;
        std::string menu;
    } cases[] = {
        { "pageCurl", "curlMode", "turning", "menu 100 0" },
        { "pageCurl", "curlMode", "Turning", "menu 100 1" },
        { "pageCurl", "curlMode", "curling", "menu 100 1" },
        { "boxBlur", "orientation", "vertical", "menu 300 1" },
        { "boxBlur", "orientation", "Vertical", "menu 300 0" },
        { "boxBlur", "orientation", "horizental", "menu 300 2" },
        { "boxBlur", "orientation", "horizontal", "menu 300 2" },
        { "segmentation", "segmentType", "sky", "menu 100 1" },
        { "segmentation", "segmentType", "Sky", "menu 100 0" },
        { "outerGlow", "blendingMode", "aDd", "menu 500 0" },
        { "outerGlow", "blendingMode", "screen", "menu 500 1" },
    };
    for (const auto& c : cases) {
        const Calls calls = Apply(std::string("<effectNode effectName=\"") + c.effect + "\"><param name=\"" + c.param
            + "\" value=\"" + c.word + "\"/></effectNode>");
        // Searches the whole list because the menu entry's position depends on the effect: first
        // for pageCurl, fifth for outerGlow.
        EXPECT_NE(std::find(calls.begin(), calls.end(), c.menu), calls.end()) << c.effect << " " << c.word;
    }
}

TEST_F(GraphImageEffectsTest, CompositorsPassTheirBlendListsAndValueLists)
{
    // Empty items in a blend list are dropped, while an unknown word stays in place as -1, logged
    // unsigned as 4294967295. So "multiply,screen,,nonsense" gives 1, 3 and 4294967295. Case and
    // spaces count, which makes both words of "Multiply, screen" unknown. A list of nothing but
    // commas is still written, as an empty one, whereas a missing parameter writes nothing.
    const struct {
        const char* element;
        Calls calls;
    } cases[] = {
        { R"(<effectNode effectName="compositor"><param name="blendMode" value="multiply,screen,,nonsense"/>
             </effectNode>)",
            { "ints -100 1 3 4294967295", "times 12000 0 0" } },
        { R"(<effectNode effectName="compositor"><param name="blendMode" value="Multiply, screen"/>
             <param name="opacity" value="0.5,1"/></effectNode>)",
            { "ints -100 4294967295 4294967295", "floats -200 0.5 1", "times 12000 0 0" } },
        { R"(<effectNode effectName="compositor"><param name="blendMode" value=",,"/></effectNode>)",
            { "ints -100", "times 12000 0 0" } },
        { R"(<effectNode effectName="compositor"/>)", { "times 12000 0 0" } },
        { R"(<effectNode effectName="maskCompositor"><param name="blendMode" value="intersection,darken,add"/>
             </effectNode>)",
            { "ints -100 2 4 0", "object 100", "times 12000 0 0" } },
        { R"(<effectNode effectName="maskCompositor"><param name="alpha" value="1,0.5"/></effectNode>)",
            { "object 100", "times 12000 0 0" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(c.element), c.calls) << c.element;
    // Without "alpha" the mask compositor still sets its object, to none.
    ASSERT_EQ(objects.size(), 1u);
    // These are the objects of the loop's last case, the one with "alpha", so adding a case after
    // it would change what is checked here.
    EXPECT_NE(objects[0].get(), nullptr);
    // Case 4 has a blend list but no "alpha".
    Apply(cases[4].element);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].get(), nullptr);
}

TEST_F(GraphImageEffectsTest, CornerPinSetsHandlesOnlyWhenItUsesThem)
{
    // Without handles there are 15 entries: twelve coordinates, two bools and the times. The moved
    // corner shows as 600 under id 2300.
    const Calls plain = Apply(R"(<effectNode effectName="cornerPin"><param name="topRightX" value="600"/>
        <param name="antialiasing" value="true"/></effectNode>)");
    EXPECT_EQ(plain,
        (Calls { "float 100 -640", "float 200 640", "float 300 -360", "float 400 360", "float 500 -640",
            "float 600 360", "float 1100 -640", "float 1200 -360", "float 2300 600", "float 2400 360",
            "float 1700 640", "float 1800 -360", "bool 3100 true", "bool 2900 false", "times 12000 0 0" }));

    const Calls curved = Apply(R"(<effectNode effectName="cornerPin"><param name="useBezierHandle" value="true"/>
        <param name="topRightFwdHandleY" value="300"/></effectNode>)");
    // The 16 handle coordinates are inserted after the two bools and before the times, so they
    // take indices 14 to 29. The first one defaults to -213.333, which is -640 + 1280 / 3, a third
    // of the way from -640 to 640.
    ASSERT_EQ(curved.size(), 15u + 16u);
    EXPECT_EQ(curved[14], "float 700 -213.333");
    EXPECT_EQ(curved[29], "float 2800 300");
    EXPECT_EQ(curved.back(), "times 12000 0 0");
}

TEST_F(GraphImageEffectsTest, PixelMotionBlurSamplesOneFrameEarlierOrMirrorsTheNextOne)
{
    // transX rises by 1 per millisecond, so the value read is also the time at which it was
    // sampled.
    const auto node = Node(R"(<effectNode effectName="pixelMotionBlur"><param name="framerate" value="25"/>
        <animation paramName="transX"><key time="0" value="0"/><key time="1000" value="1000"/></animation>
        </effectNode>)");
    // Entry 6 is transX at the current time and entry 14 the same parameter for the earlier
    // sample. Near the start that sample would fall before 0, so the later one is reflected about
    // the current value: at 0.01 the next sample is 0.05, and 2 * 0.01 - 0.05 gives -0.03.
    const auto transX = [](const Calls& calls) {
        return std::vector<std::string> { calls[6], calls[14] };
    };
    // 1/f = 0.04 milliseconds: at 10 the earlier sample is read at 9.96.
    EXPECT_EQ(transX(Apply(node.get(), 10)), (std::vector<std::string> { "float 700 10", "float 1500 9.96" }));
    // Before the start it is mirrored from 0.05.
    EXPECT_EQ(transX(Apply(node.get(), 0.01)), (std::vector<std::string> { "float 700 0.01", "float 1500 -0.03" }));
    const Calls calls = Apply(node.get(), 10);
    ASSERT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls[0], "float 100 25");
    EXPECT_EQ(calls[3], "bool 400 false");
    EXPECT_EQ(calls[11], "float 1200 1");
    EXPECT_EQ(calls[19], "times 10000 0 0");
}

TEST_F(GraphImageEffectsTest, BasicColorCorrectionGroupsSkipTwoThousandAndTwentyOneHundred)
{
    const Calls calls = Apply(R"(<effectNode effectName="basicCC"><param name="processTones" value="true"/>
        <param name="shadowBlueGain" value="2"/><param name="highlightBlueOffset" value="-1"/></effectNode>)");
    // One bool, 48 floats in groups of twelve, then the times.
    ASSERT_EQ(calls.size(), 1u + 48u + 1u);
    EXPECT_EQ(calls[0], "bool 6000 true");
    EXPECT_EQ(calls[1], "float 100 1");
    // Ids rise by 100 per entry, so entry 20 would have id 2000; the two skipped ids make it 2200.
    // The same shift of 200 gives entry 48 the id 5000.
    EXPECT_EQ(calls[1 + 12 + 7], "float 2200 2");
    EXPECT_EQ(calls[48], "float 5000 -1");
    // rfind from position 0 tests for a prefix, and the space after the number keeps a longer id
    // such as 20000 from matching.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                  [](const std::string& call) { return call.rfind("float 2000 ", 0) == 0 || call.rfind("float 2100 ", 0) == 0; }),
        0);
}

TEST_F(GraphImageEffectsTest, APluginNodeSetsOnlyItsTimeToTheMicrosecond)
{
    // Declared before the node, which holds only a pointer to it. No plug-in has to be loaded,
    // since applying parameters here needs just the template's kind.
    CVxGraphParamTemplate pluginTemplate(CVxGraphParamTemplate::kPluginKind, CVxString("plugin:com.test.filter"));
    CVxGraphParamSet node(registry.get());
    node.SetEffectDef(&pluginTemplate);
    // The time keeps its microseconds here: 12.3456 milliseconds becomes 12345, where other nodes
    // would give 12000. The last time is INT64_MIN instead of 0. No parameter is written, as a
    // plug-in instance asks for its values through its callback.
    EXPECT_EQ(Apply(&node, 12.3456), Calls { "times 12345 0 " + std::to_string(INT64_MIN) });
}

TEST_F(GraphImageEffectsTest, StoryboardNodesPrefixTheirPathsAndMapTheirWords)
{
    // Two equal keys hold captionInDuration at 499.9 at any time between them, so the test covers
    // an animated whole-number parameter without depending on interpolation.
    const Calls calls = Apply(R"(<effectNode effectName="storyboard"><param name="descFilePath" value="desc.xml"/>
        <param name="resourceDirPath" value="assets/"/><param name="fillMode" value="LetterBox"/>
        <param name="backgroundMode" value="ColorSolid"/><param name="externalSourceImage1Path" value="a.png"/>
        <animation paramName="captionInDuration"><key time="0" value="499.9"/><key time="100" value="499.9"/>
        </animation></effectNode>)",
        12.7, "D:/g/");
    ASSERT_EQ(calls.size(), 3u + 60u + 1u);
    EXPECT_EQ(calls[0], "string 100 D:/g/desc.xml");
    // A path that was not set stays empty and gets no prefix.
    EXPECT_EQ(calls[1], "string 110 ");
    // The folder gets the prefix and loses its trailing slash.
    EXPECT_EQ(calls[2], "string 120 D:/g/assets");
    EXPECT_EQ(calls[5], "menu 200 1");
    EXPECT_EQ(calls[7], "menu 310 1");
    // 499.9 is cut to 499, not rounded to 500.
    EXPECT_EQ(calls[14], "int 530 499");
    // Unlike the description file and the folder, an external source image is passed on without
    // the prefix.
    EXPECT_EQ(calls[59], "string 2000 a.png");
    EXPECT_EQ(calls.back(), "times 12000 0 0");

    // Fill words match by exact case, and "letterbox" falls back to 0. "PanAndScan" gives 0 as
    // well, so the result alone cannot tell it from an unknown word.
    const struct {
        const char* word;
        std::string menu;
    } fills[] = { { "LetterBox", "menu 200 1" }, { "letterbox", "menu 200 0" }, { "Stretch", "menu 200 2" },
        { "PanAndScan", "menu 200 0" } };
    for (const auto& fill : fills) {
        const Calls filled = Apply(std::string("<effectNode effectName=\"storyboard\"><param name=\"fillMode\" value=\"")
            + fill.word + "\"/></effectNode>");
        // Guards the index below: a shorter list ends the test here instead of being read past its
        // end.
        ASSERT_GT(filled.size(), 5u);
        EXPECT_EQ(filled[5], fill.menu) << fill.word;
    }
    // An empty file stays empty; an empty folder is the graph's own without its slash.
    const Calls text = Apply(R"(<effectNode effectName="storyboard3D"><param name="descString" value="&lt;scene/&gt;"/>
        </effectNode>)", 7.9, ":/");
    // The folder was not set, so the prefix ":/" alone becomes ":". The XML entities in descString
    // arrive decoded as "<scene/>", and 7.9 milliseconds is cut to 7000 microseconds.
    EXPECT_EQ(text, (Calls { "string 100 ", "string 125 <scene/>", "string 150 :", "color 200 0 0 0 0",
                        "bool 250 false", "bool 400 false", "float 300 0", "times 7000 0 0" }));
}

} // namespace
