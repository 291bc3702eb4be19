/*
 * Runs graph descriptions through the graph renderer and compares the frames read back with
 * pictures computed on the processor. The fixture builds the renderer, hands it its sub-effects,
 * then makes the context and settings and saves a source picture. Render stores a description in
 * the settings, draws, and reads the output. The folder, time and description live in those shared
 * settings, so a value stays in force until a test replaces it. Node times and the memory estimate
 * are also checked by direct calls.
 */
#include "CVxGraphRenderer.h"
#include "CVxGraph.h"
#include "CVxGraphEffectNode.h"
#include "CVxGraphRendererContext.h"
#include "GpuEffectTest.h"
#include "GraphChains.h"
#include "IVxEffectDescriptor.h"
#include "PluxTestHost.h"
#include "VxBuiltinEffects.h"
#include "VxGraphNodeTime.h"
#include "VxLoadGraphDescription.h"
#include "VxTestCafBytes.h"
#include "VxTestImageFiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The input, the saved pictures and the output share this size, so the picture's two halves meet
// exactly between columns 15 and 16.
constexpr int kWidth = 32;
constexpr int kHeight = 16;

// Premultiplied source-over, the compositor's normal mode.
RgbaF over(const RgbaF& top, const RgbaF& bottom)
{
    // The picture's left half over the input gives (0.5, 0.2, 0, 1) in round numbers: half the
    // red, half of the green showing through, and full alpha.
    RgbaF out;
    for (int c = 0; c < 4; ++c)
        out[c] = top[c] + bottom[c] * (1 - top[3]);
    return out;
}

// The largest difference in any channel of any pixel, on a scale where 1 is full intensity.
// Pictures with different pixel counts give 1, far above the tolerances used here, and the size
// checks report the mismatch without stopping the test.
float worstDifference(const SCpuImage& actual, const SCpuImage& expected)
{
    EXPECT_EQ(actual.width, expected.width);
    EXPECT_EQ(actual.height, expected.height);
    if (actual.pixels.size() != expected.pixels.size())
        return 1;
    float worst = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            worst = std::max(worst, std::fabs(actual.pixels[i][c] - expected.pixels[i][c]));
    }
    return worst;
}

// "graph renderer" as the engine makes it, with every sub-effect its descriptor names, drawing
// graphs over pictures that Qt draws into a resource folder, on the real OpenGL back end. The ok
// test plug-in is loaded, so its filter is a graph effect too.
class CVxGraphRendererTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
        IVxEffectDescriptor* made = nullptr;
        ASSERT_EQ(CreateBuiltinVideoEffectDescriptor("graph renderer", &made), VxResultSuccess);
        const CVxComPtr<IVxEffectDescriptor> descriptor(made);
        // Made as the row's creator makes it, but kept as the class for its memory estimate.
        m_graphRenderer = new CVxGraphRenderer();
        m_graphRenderer->InitEffect(descriptor.get(), manager.get(), 1);
        m_renderer = CVxComPtr<IVxVideoEffect>(m_graphRenderer->videoEffect());
        std::vector<CVxByteArray> names;
        descriptor->GetSubEffectNames(&names);
        for (const CVxByteArray& name : names) {
            IVxVideoEffect* sub = nullptr;
            // A name that cannot be created is skipped without failing the set-up; the lack shows
            // only in a test whose graph uses that effect.
            if (CreateBuiltinVideoEffect(name.constData(), manager.get(), 1, &sub) >= 0 && sub) {
                m_renderer->SetSubEffect(name, sub);
                // Gives up the reference that came with the creation, now that the renderer has
                // been handed the sub-effect.
                sub->Release();
            }
        }
        IVxEffectContext* context = nullptr;
        ASSERT_EQ(m_renderer->CreateEffectContext(false, &context), VxResultSuccess);
        m_context = CVxComPtr<IVxEffectContext>(context);
        m_settings = CreateSettings(m_renderer.get());
        // Parameter 300 is the folder in which relative source names such as pic.png are found.
        m_settings->SetStringParam(300, Folder());
        SetTime(0);

        // Half-transparent red on the left, opaque blue on the right.
        QImage picture(kWidth, kHeight, QImage::Format_RGBA8888);
        picture.fill(QColor(255, 0, 0, 128));
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(kWidth / 2, 0, kWidth / 2, kHeight, Qt::blue);
        // The painter must be finished before the image is saved, since it still works on the
        // image until then.
        painter.end();
        ASSERT_TRUE(picture.save(m_folder.filePath("pic.png")));
    }
    void TearDown() override
    {
        // The order matters: the context is cleaned up while the renderer still exists, the
        // renderer goes before the plug-in host because a graph may have used the plug-in's
        // filter, and the base fixture comes last, once nothing here needs it.
        m_context->Cleanup(nullptr, nullptr, nullptr);
        m_context.reset();
        m_settings.reset();
        m_renderer->ReleaseRenderer();
        m_renderer.reset();
        m_host.reset();
        GpuEffectTest::TearDown();
    }

    CVxString Folder() const { return CVxString::fromUtf8(m_folder.path().toUtf8().constData()); }
    // Milliseconds into the effect, which spans span milliseconds (0: no end).
    void SetTime(double milliseconds, double span = 0)
    {
        // The settings take microseconds, so 150 ms becomes 150000. The start is 0, and the lowest
        // 64-bit value stands for an end that is not set.
        m_settings->SetTimes(std::int64_t(milliseconds * 1000), 0,
            span > 0 ? std::int64_t(span * 1000) : std::numeric_limits<std::int64_t>::min());
    }
    // The picture pic.png holds, premultiplied as its texture is sampled.
    static RgbaF Picture(int x)
    {
        // Premultiplied red equals its alpha, about 0.502, while the opaque blue is unchanged.
        const float alpha = 128 / 255.0f;
        return x < kWidth / 2 ? RgbaF { alpha, 0, 0, alpha } : RgbaF { 0, 0, 1, 1 };
    }

    // The graph's frame over the input, into an output first filled with magenta, so that an
    // output the renderer leaves alone shows.
    SCpuImage Render(const std::string& graph, IVxVideoFrame* input)
    {
        // Parameter 200 holds the description. It is replaced on each call, while the renderer and
        // its context are reused, so a test can draw the same text twice and observe what is kept.
        m_settings->SetStringParam(200, CVxString::fromUtf8(graph.c_str()));
        const CVxComPtr<IVxVideoFrame> output = FrameOf(SCpuImage(kWidth, kHeight, { 1, 0, 1, 1 }));
        IVxVideoFrame* inputs[] = { input };
        // Success is expected for broken graphs as well: a fallback still delivers a frame, and
        // only its pixels and the log tell what happened.
        EXPECT_EQ(m_renderer->Render(inputs, 1, output.get(), m_settings.get(), m_context.get(), 0), VxResultSuccess);
        return Read(output.get());
    }

    // Opaque dark green, unlike the picture's red and blue and the output's magenta, so the pixels
    // show which of them was drawn.
    CVxComPtr<IVxVideoFrame> Input() { return FrameOf(SCpuImage(kWidth, kHeight, { 0, 0.4f, 0, 1 })); }

    QTemporaryDir m_folder;
    CVxRefPtr<CPluxHost> m_host { new CPluxHost };
    // A plain pointer to the object that m_renderer holds through its interface; it must not be
    // used once m_renderer is reset.
    CVxGraphRenderer* m_graphRenderer = nullptr;
    CVxComPtr<IVxVideoEffect> m_renderer;
    CVxComPtr<IVxEffectContext> m_context;
    CVxComPtr<IVxEffectSettings> m_settings;
};

TEST_F(CVxGraphRendererTest, AFileLaidOverTheInputIsTheCompositeOfBoth)
{
    // The source ":1" is this input frame. INPUT2 lies over INPUT1, so the red half lets about
    // half of the green through and the blue half hides it.
    const CVxComPtr<IVxVideoFrame> input = Input();
    const SCpuImage actual = Render(R"(<graph defaultOutputNodePin="mix"><nodeTable>
        <sourceNode id="clip" source=":1"/><sourceNode id="pic" source="pic.png"/>
        <effectNode id="mix" effectName="compositor"/></nodeTable><connectionTable>
        <connection srcNodePin="clip" dstNodePin="mix:INPUT1"/><connection srcNodePin="pic" dstNodePin="mix:INPUT2"/>
        </connectionTable></graph>)",
        input.get());
    const SCpuImage expected = SCpuImage::Generate(kWidth, kHeight, [](int x, int) {
        return over(Picture(x), { 0, 0.4f, 0, 1 });
    });
    // Two 8-bit steps leave room for rounding when the picture is stored and when it is blended.
    EXPECT_LE(worstDifference(actual, expected), 2.0f / 255);
}

TEST_F(CVxGraphRendererTest, APinReadTwiceIsKeptUntilItsLastReaderAndThePluginNodeDraws)
{
    const CVxComPtr<IVxVideoFrame> input = Input();
    // "inv" reads the plug-in's picture first and renders; "mix" reads it again afterwards, so
    // releasing it after its first reader would leave "mix" a blank second layer.
    const SCpuImage actual = Render(R"(<graph defaultOutputNodePin="mix"><nodeTable>
        <sourceNode id="clip" source=":1"/>
        <effectNode id="inv" effectName="plugin:com.test.filter"/>
        <effectNode id="half" effectName="setSolidAlpha"><param name="alpha" value="0.5"/></effectNode>
        <effectNode id="mix" effectName="compositor"/></nodeTable><connectionTable>
        <connection srcNodePin="clip" dstNodePin="inv"/>
        <connection srcNodePin="inv" dstNodePin="half"/>
        <connection srcNodePin="half" dstNodePin="mix:INPUT1"/>
        <connection srcNodePin="inv" dstNodePin="mix:INPUT2"/>
        </connectionTable></graph>)",
        input.get());
    // The filter inverts the colour channels: the opaque inverted clip covers everything.
    const SCpuImage expected = SCpuImage(kWidth, kHeight, { 1, 0.6f, 1, 1 });
    // Inverting (0, 0.4, 0) gives (1, 0.6, 1). With a blank second layer only the layer from
    // setSolidAlpha would remain, and its lower alpha would fail the comparison.
    EXPECT_LE(worstDifference(actual, expected), 2.0f / 255);
}

TEST_F(CVxGraphRendererTest, FallbacksShowTheInputOrAClearedFrameAndSayWhy)
{
    const CVxComPtr<IVxVideoFrame> input = Input();
    // The fallbacks can be told apart by colour: clip means the input was passed on, blank that
    // the output was cleared, picture that a source came through. None is magenta, so an output
    // left untouched fails too.
    const SCpuImage clip(kWidth, kHeight, { 0, 0.4f, 0, 1 });
    const SCpuImage blank(kWidth, kHeight, { 0, 0, 0, 0 });
    const SCpuImage picture = SCpuImage::Generate(kWidth, kHeight, [](int x, int) { return Picture(x); });
    struct SCase {
        const char* what;
        std::string graph;
        // Bound to one of the three pictures above, not copied.
        const SCpuImage& expected;
        // Text that the log must contain. Null means the log is not checked, not that it has to be
        // empty.
        const char* logged;
    };
    // All cases run at time 0, which is why a node with effectStart 1000 has not begun. The source
    // ":7" has no picture because only one input is passed. An unreadable file shows the whole
    // effect's input, whereas a missing source pin gives only the blank frame.
    const SCase cases[] = {
        { "a file that cannot be read fails the frame",
            R"(<graph defaultOutputNodePin="blur"><nodeTable><sourceNode id="gone" source="gone.png"/>
            <effectNode id="blur" effectName="gaussianBlur"/></nodeTable><connectionTable>
            <connection srcNodePin="gone" dstNodePin="blur"/></connectionTable></graph>)",
            clip, "Failed to read source image file: " },
        { "a node before its span passes its input",
            R"(<graph defaultOutputNodePin="blur"><nodeTable><sourceNode id="pic" source="pic.png"/>
            <effectNode id="blur" effectName="compositor" effectStart="1000" effectDuration="500"/></nodeTable>
            <connectionTable><connection srcNodePin="pic" dstNodePin="blur"/></connectionTable></graph>)",
            picture, nullptr },
        { "an unread source pin that is the output shows its picture",
            R"(<graph defaultOutputNodePin="pic"><nodeTable><sourceNode id="pic" source="pic.png"/>
            </nodeTable></graph>)",
            picture, nullptr },
        { "a source without a picture clears the output",
            R"(<graph defaultOutputNodePin="none"><nodeTable><sourceNode id="none" source=":7"/>
            </nodeTable></graph>)",
            blank, nullptr },
        { "an input whose source pin is missing gets the blank frame",
            R"(<graph defaultOutputNodePin="blur"><nodeTable><sourceNode id="pic" source="pic.png"/>
            <effectNode id="blur" effectName="gaussianBlur"/></nodeTable><connectionTable>
            <connection srcNodePin="nowhere" dstNodePin="blur"/></connectionTable></graph>)",
            blank, "'s source pin." },
        { "an output rendered through more nested effect nodes than the renderer allows passes its input",
            GraphBlurChain(20000), clip, "Graph refused: " },
    };
    for (const SCase& c : cases) {
        SCpuImage actual;
        // The log is captured around this one render, so a message from another case cannot
        // satisfy the check.
        const std::string log = debugOutputOf([&] { actual = Render(c.graph, input.get()); });
        EXPECT_LE(worstDifference(actual, c.expected), 2.0f / 255) << c.what;
        if (c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << ": " << log;
    }
    // Without descriptions the effect is a pass-through of its input.
    m_settings->SetStringParam(200, CVxString());
    // Starts at a wrong value so that the 0 expected below must have been written by the call.
    std::uint32_t index = 9;
    IVxVideoFrame* inputs[] = { input.get() };
    EXPECT_TRUE(m_renderer->IsPassThrough(inputs, 1, m_settings.get(), m_context.get(), 0, &index));
    EXPECT_EQ(index, 0u);
}

TEST_F(CVxGraphRendererTest, ACycleGivesANullInputAndIsLoggedOncePerLoad)
{
    // The two blurs read each other, and the picture is connected to neither, so there is no real
    // input to draw from.
    const std::string graph = R"(<graph defaultOutputNodePin="b"><nodeTable><sourceNode id="pic" source="pic.png"/>
        <effectNode id="a" effectName="gaussianBlur"/><effectNode id="b" effectName="gaussianBlur"/></nodeTable>
        <connectionTable><connection srcNodePin="b" dstNodePin="a"/><connection srcNodePin="a" dstNodePin="b"/>
        </connectionTable></graph>)";
    const CVxComPtr<IVxVideoFrame> input = Input();
    SCpuImage first;
    // The same text is drawn twice inside one capture. The second draw reuses the loaded graph, so
    // the cycle must not be reported again.
    const std::string log = debugOutputOf([&] {
        first = Render(graph, input.get());
        Render(graph, input.get());
    });
    EXPECT_LE(worstDifference(first, SCpuImage(kWidth, kHeight, { 0, 0, 0, 0 })), 1.0f / 255);
    const std::size_t at = log.find("Cyclic graph connection: ");
    ASSERT_NE(at, std::string::npos) << log;
    // Searching from one past the first hit finds only a second report.
    EXPECT_EQ(log.find("Cyclic graph connection: ", at + 1), std::string::npos) << log;
    // Another load reports it again.
    const std::string reloaded = debugOutputOf([&] { Render(graph + " ", input.get()); });
    // The added space leaves the graph as it was but changes the text, which is what forces the
    // new load.
    EXPECT_NE(reloaded.find("Cyclic graph connection: "), std::string::npos) << reloaded;
}

TEST_F(CVxGraphRendererTest, NodeTimesFollowTheirSpansRepeatsAndTheStretchedGraph)
{
    CVxRefPtr<CVxGraphRendererData> data(new CVxGraphRendererData);
    const auto graph = LoadGraphDescriptionString(data.get(), CVxString(R"(<graph defaultOutputNodePin="late">
        <nodeTable><sourceNode id="in" source=":1"/>
        <effectNode id="late" effectName="gaussianBlur" effectStart="1000" effectDuration="500"/>
        <effectNode id="loop" effectName="gaussianBlur" repeat="true" effectStart="0" effectDuration="500"
            repeatInterval="250"/>
        <effectNode id="stretch" effectName="gaussianBlur" allowStretch="true" effectStart="2000"
            effectDuration="2000"/>
        <effectNode id="real" effectName="gaussianBlur" effectStart="2000" effectDuration="2000"/>
        </nodeTable></graph>)"));
    ASSERT_NE(graph, nullptr);
    // Only effect nodes are listed, in the order of the description; the source node "in" is not
    // among them.
    ASSERT_EQ(graph->effectNodes().size(), 4u);
    const CVxGraphEffectNode& late = *graph->effectNodes()[0];
    const CVxGraphEffectNode& loop = *graph->effectNodes()[1];
    const CVxGraphEffectNode& stretch = *graph->effectNodes()[2];
    const CVxGraphEffectNode& real = *graph->effectNodes()[3];
    struct SCase {
        const CVxGraphEffectNode& node;
        // The time in milliseconds, then the factor by which the graph is sped up.
        SVxGraphTime time;
        // Milliseconds since the node's current run began, or -1 when the node is not active.
        double local;
    };
    // A span includes its start and excludes its end: 1000 + 500 makes 1500 inactive. The loop
    // repeats every 500 + 250 = 750 ms, so 600 falls in the pause and 850 is 100 into the second
    // run. At a factor of 2 the stretched node starts at 2000 / 2 = 1000, while the node without
    // allowStretch still waits for 2000.
    const SCase cases[] = {
        { late, { 1200, 1 }, 200 },
        { late, { 1500, 1 }, -1 },
        { late, { 999, 1 }, -1 },
        { loop, { 0, 1 }, 0 },
        { loop, { 499, 1 }, 499 },
        { loop, { 600, 1 }, -1 },
        { loop, { 850, 1 }, 100 },
        { loop, { 1249, 1 }, 499 },
        { stretch, { 1000, 2 }, 0 },
        { stretch, { 999, 2 }, -1 },
        { real, { 1000, 2 }, -1 },
        { real, { 2100, 2 }, 100 },
    };
    for (const SCase& c : cases)
        EXPECT_DOUBLE_EQ(VxMapGraphNodeTime(c.node, c.time), c.local)
            << c.node.id().toStdString() << " at " << c.time.time;

    // A 4000 ms graph fitted into a 2000 ms span runs twice as fast; a span of no length changes nothing.
    m_settings->SetBooleanParam(500, true);
    SetTime(500, 2000);
    EXPECT_DOUBLE_EQ(VxGraphTimeOf(*m_settings, 4000)->stretch, 2.0);
    // The time itself is returned unscaled; the factor is applied node by node, since only some
    // nodes allow stretching.
    EXPECT_DOUBLE_EQ(VxGraphTimeOf(*m_settings, 4000)->time, 500.0);
    m_settings->SetTimes(0, 0, 0);
    EXPECT_DOUBLE_EQ(VxGraphTimeOf(*m_settings, 4000)->stretch, 1.0);
    // The lowest 64-bit value as the current time means there is none, so no graph time results
    // and the reason is logged.
    m_settings->SetTimes(std::numeric_limits<std::int64_t>::min(), 0, 0);
    const std::string log = debugOutputOf([&] { EXPECT_FALSE(VxGraphTimeOf(*m_settings, 4000)); });
    EXPECT_NE(log.find("Current time or start time is invalid!"), std::string::npos) << log;
}

TEST_F(CVxGraphRendererTest, ACafSourceShowsItsFrameAndIsBudgetedInSixtyFourBits)
{
    // Red, then green, at 10 frames a second; the header claims a far larger picture and many more
    // frames (records past the payloads repeat the first), whose bytes exceed 32 bits.
    STestCafFile caf;
    caf.frameRateNum = 10;
    caf.width = 4096;
    caf.height = 4096;
    caf.frameCount = 64;
    // The payloads are small pictures despite the size in the header, so the frame is cheap to
    // decode and only the estimate sees the large numbers.
    QImage frame(kWidth, kHeight, QImage::Format_RGBA8888);
    for (const Qt::GlobalColor color : { Qt::red, Qt::green }) {
        frame.fill(color);
        const CVxByteArray png = VxImageFileBytes(frame, "PNG");
        caf.payloads.emplace_back(png.constData(), std::size_t(png.size()));
    }
    const std::string bytes = VxTestCafBytes(caf);
    // Both names get the same bytes, so the test also holds on a file system that ignores case,
    // where the second write replaces the first.
    for (const char* name : { "anim.caf", "anim.CAF" }) {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    const auto graph = [](const char* source) {
        return std::string(R"(<graph defaultOutputNodePin="anim"><nodeTable><sourceNode id="anim" source=")") + source
            + R"("/></nodeTable></graph>)";
    };
    // Nothing is budgeted before the CAF cache exists.
    m_settings->SetStringParam(200, CVxString::fromUtf8(graph("anim.caf").c_str()));
    EXPECT_EQ(m_graphRenderer->EstimateResourceMemory(m_context.get(), m_settings.get(), 0), 0);

    // At 10 frames a second each frame lasts 100 ms, so 150 ms shows the second one, green.
    SetTime(150);
    const CVxComPtr<IVxVideoFrame> input = Input();
    const SCpuImage shown = Render(graph("anim.caf"), input.get());
    // The picture fills the output at its own size, so a single flat colour is expected
    // everywhere.
    EXPECT_LE(worstDifference(shown, SCpuImage(kWidth, kHeight, { 0, 1, 0, 1 })), 1.0f / 255);
    // 4096 x 4096 x 64 x 4 bytes is 2^32, which a 32-bit sum wraps to 0.
    EXPECT_EQ(m_graphRenderer->EstimateResourceMemory(m_context.get(), m_settings.get(), 0),
        std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(m_graphRenderer->EstimateResourceMemory(m_context.get(), m_settings.get(), 1), 0);

    // Another spelling of the suffix is drawn but not budgeted.
    const SCpuImage upper = Render(graph("anim.CAF"), input.get());
    EXPECT_LE(worstDifference(upper, SCpuImage(kWidth, kHeight, { 0, 1, 0, 1 })), 1.0f / 255);
    EXPECT_EQ(m_graphRenderer->EstimateResourceMemory(m_context.get(), m_settings.get(), 0), 0);
}

TEST_F(CVxGraphRendererTest, EveryGraphOfTheFuzzCorpusRendersAFrame)
{
    const QDir corpus(TARNELO_GRAPH_CORPUS);
    const QStringList names = corpus.entryList(QDir::Files);
    // With an empty or wrong folder the loop below would check nothing and still pass.
    ASSERT_FALSE(names.isEmpty());
    const CVxComPtr<IVxVideoFrame> input = Input();
    // Parameter 500 turns on stretching, so graphs that have a duration of their own are fitted to
    // the 3000 ms span set below.
    m_settings->SetBooleanParam(500, true);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        // Forward, a jump far ahead and a seek back.
        for (const double milliseconds : { 0.0, 400.0, 1700.0, 9000.0, 300.0 }) {
            // The span ends at 3000 ms, so the jump to 9000 lands well past its end, and the
            // return to 300 must work from whatever state that left.
            SetTime(milliseconds, 3000);
            // The corpus has no expected pictures: the check is the success that Render itself
            // expects. The log is captured but not examined, as malformed graphs may well report
            // problems.
            debugOutputOf([&] { Render(text, input.get()); });
        }
    }
}

} // namespace
