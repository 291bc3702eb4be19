// Graphs rendered on llvmpipe against CPU references: layers blended, transitions mixed, filters in
// and out of their windows, captions drawn in place and on panoramas, the push protocol with its
// cache and its output conversion. Effects the tests observe are stand-ins under built-in names.
#include "CVxStreamingVideoGraph.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"
#include "CVxCachedVideoFrame_p.h"
#include "CVxInPlaceVideoEffectRenderGroupInfo.h"
#include "CVxMaskGeneratorRegionInfo.h"
#include "CVxStreamingEffectNode_p.h"
#include "CVxStreamingTransitionNode_p.h"
#include "GpuWorkerTest.h"
#include "GraphTesting.h"
#include "IVxEffectSettings.h"
#include "SVxGraphCompositorInfo.h"
#include "VxAppFxRegistry.h"
#include "VxBuiltinEffects.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxGraphEffectCalls_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace {

// The two colours give a product that is easy to check: 200 * 128 / 255 is about 100, 100 * 255 /
// 255 is 100 and 50 * 128 / 255 is about 25.
constexpr SourcePixel kWarm = { 200, 100, 50, 255 };
constexpr SourcePixel kPale = { 128, 255, 128, 255 };

// A transition whose duration ratio the test chooses.
struct CRatioTransitionCallback : CFakeTransitionCallback {
    // At 1 with match mode 0 the transition keeps its own window and is not marked active, so
    // tests that set neither see a plain transition.
    float ratio = 1.0f;
    std::int32_t matchMode = 0;
    float getEngineFloat() const override { return ratio; }
    std::int32_t getMatchMode() const override { return matchMode; }
};

// The settings values a stand-in saw at its last render.
struct SSeenValues {
    std::map<std::int32_t, double> floats;
    std::map<std::int32_t, bool> booleans;
    SVxImagePosition output {};
    // One entry for each input slot, false where the slot was given a null frame. The size
    // therefore also tells how many slots the effect was called with.
    std::vector<bool> presentInputs;
    std::vector<std::uint32_t> intArray;
};

class VideoGraphRenderTest : public GpuWorkerTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the processor is built from the GPU equipment and the
        // effect cache it prepares.
        GpuWorkerTest::SetUp();
        processor = std::make_unique<CTestGraphProcessor>(&gpu, effects.get());
    }
    void TearDown() override
    {
        // The cache cell's frames belong to the GPU equipment that goes now.
        items.cached.reset();
        // The callbacks are fixture members and would otherwise keep their frames until the
        // fixture is destroyed, which is after TearDown.
        items.cacheWrites.clear();
        // The processor was given plain pointers to the equipment and the effect cache, so it goes
        // before the base class takes them down.
        processor.reset();
        GpuWorkerTest::TearDown();
    }

    // Uploads the picture into the frame's RGBA8 texture.
    void Paint(IVxVideoFrame* frame, const SourcePicture& picture)
    {
        const SVxImagePosition position = PositionOf(frame);
        std::vector<std::uint8_t> bytes;
        for (unsigned y = 0; y < position.height; ++y) {
            // The bytes are laid out row by row with four per pixel, which is why the upload below
            // passes width * 4 as the row length. Channel values must lie in 0 to 255, since the
            // cast to a byte would wrap others.
            for (unsigned x = 0; x < position.width; ++x) {
                for (int c : picture(int(x), int(y)))
                    bytes.push_back(std::uint8_t(c));
            }
        }
        gpu.qelContext()->UploadTextureImage(
            frame->GetTexture(), bytes.data(), int(position.width) * 4, 0, 0, position.width, position.height, 0, 0);
    }
    CStandInEffect* Painter(const char* name, SourcePixel colour, STestEffectShape shape = StandInShape())
    {
        return InstallStandIn(*effects, gpu.resourceManager(), name, std::move(shape),
            [this, colour](IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings*,
                IVxEffectContext*) { Paint(output, SourceSolid(colour)); });
    }
    // Records the declared values it is given; copies input 0 unless the shape has no inputs.
    CStandInEffect* Recorder(const char* name, SSeenValues* seen, const std::vector<std::int32_t>& floats,
        const std::vector<std::int32_t>& booleans, STestEffectShape shape)
    {
        // The id lists are copied into the callback because it runs long after the caller's lists
        // may be gone. The shape has to declare the same ids, which Declares does for the tests
        // that read values.
        return InstallStandIn(*effects, gpu.resourceManager(), name, std::move(shape),
            [this, seen, floats, booleans](IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
                IVxEffectSettings* settings, IVxEffectContext*) {
                for (std::int32_t id : floats)
                    seen->floats[id] = settings->GetFloatParam(id);
                for (std::int32_t id : booleans)
                    seen->booleans[id] = settings->GetBooleanParam(id);
                seen->output = PositionOf(output);
                // Emptied at each render so that the lists describe the last one. The two maps are
                // overwritten id by id instead.
                seen->presentInputs.clear();
                for (std::uint32_t i = 0; i < count; ++i)
                    seen->presentInputs.push_back(inputs[i] != nullptr);
                seen->intArray.clear();
                for (std::uint32_t i = 0; i < settings->GetIntArrayCount(-100); ++i)
                    seen->intArray.push_back(settings->GetIntArrayElement(-100, i));
                // Copying input 0 makes the recorder invisible in the picture, so tests can check
                // the effects around it. With input 0 missing nothing is drawn.
                if (count > 0 && inputs[0])
                    CopyGpuVideoFrame(inputs[0], output, gpu.resourceManager());
            });
    }
    static std::function<void(CTestEffectDescriptor&)> Declares(
        const std::vector<std::int32_t>& floats, const std::vector<std::int32_t>& booleans)
    {
        // The lists are captured by value, because the returned function is called later, when the
        // descriptor is made. The wide range of plus or minus 1e9 leaves the values a test passes
        // uncut.
        return [floats, booleans](CTestEffectDescriptor& descriptor) {
            for (std::int32_t id : floats)
                descriptor.DeclareFloatParam(id, 0.0, -1.0e9, 1.0e9);
            for (std::int32_t id : booleans)
                descriptor.DeclareBooleanParam(id, 0);
        };
    }

    // Tracks 0 to count - 1 with a clip over [0, 4 s) unless left empty.
    CVxRefPtr<CVxEngineTimeline> Tracks(
        std::size_t count, const std::set<std::size_t>& empty = {}, int width = 16, int height = 16)
    {
        // Clip i plays on sub-track 2i, so frames for it are fed under 0, 2 or 4. As there are
        // three callbacks of a kind, count must not exceed 3.
        return FakeTimeline(
            &items,
            [&](CVxEngineTimelineBuilder& builder) {
                for (std::size_t i = 0; i < count; ++i) {
                    const std::uint32_t track = builder.addVideoTrack(&tracks[i]);
                    if (!empty.count(i))
                        builder.addImageClip(track, CVxString("clip.png"), 0, 4 * kSecond, &clips[i]);
                }
            },
            0, width, height);
    }
    // Two clips on one track, [0, 2 s) and [2 s, 4 s), and a transition over [1 s, 3 s).
    CVxRefPtr<CVxEngineTimeline> Cut(const char* effect)
    {
        // The outgoing clip is on sub-track 0 and the incoming one on 1, so their frames are fed
        // under those numbers. The transition is centred on the cut at 2 s, and its progress at
        // time t is (t - 1 s) / 2 s when the ratio is 1.
        return FakeTimeline(&items, [&](CVxEngineTimelineBuilder& builder) {
            const std::uint32_t track = builder.addVideoTrack(&tracks[0]);
            builder.addImageClip(track, CVxString("a.png"), 0, 2 * kSecond, &clips[0]);
            builder.addImageClip(track, CVxString("b.png"), 2 * kSecond, 4 * kSecond, &clips[1]);
            builder.addVideoTransition(track, 0, kSecond, 3 * kSecond, effect, &transition, {});
        });
    }
    std::unique_ptr<CVxStreamingVideoGraph> GraphAt(const CVxRefPtr<CVxEngineTimeline>& timeline, std::int64_t t)
    {
        return BuildGraphAt(processor.get(), GraphRequest(timeline, t));
    }
    // Feeds the frames by track; the result once the graph is done.
    static CVxComPtr<IVxVideoFrame> Render(
        CVxStreamingVideoGraph& graph, const std::vector<std::pair<std::uint32_t, IVxVideoFrame*>>& frames)
    {
        // The pairs hold the track first, while the feeding call takes the frame first. A null
        // frame is a valid entry and stands for a source that has nothing to show.
        for (const auto& fed : frames)
            graph.FeedSourceFrame(fed.second, fed.first, false, nullptr);
        // A graph still waiting for a source is reported as a failure but does not stop the test,
        // so callers check the result for null themselves.
        EXPECT_TRUE(graph.IsDone());
        return graph.GetResult();
    }

    // How many records of the log hold the message.
    static std::size_t TimesLogged(const std::string& message)
    {
        // Records are counted, not occurrences: one that held the message twice would count once.
        const std::vector<std::string> records = fileRecordsSoFar();
        return std::size_t(std::count_if(records.begin(), records.end(),
            [&](const std::string& record) { return record.find(message) != std::string::npos; }));
    }

    // A pointer, because the equipment the processor needs is not ready until SetUp.
    std::unique_ptr<CTestGraphProcessor> processor;
    // Builders receive the addresses of these callbacks, and the tests refill them between graphs.
    // A test that loops over cases has to set again whatever the case before it changed.
    CFlaggedItemCallback items;
    CFlaggedItemCallback tracks[3];
    CStagedClipCallback clips[3];
    CRatioTransitionCallback transition;
};

// Mixes alpha like the colour channels and rounds to the nearest whole value. A channel going from
// 255 to 0 at progress 0.25 gives 191.25, so 191. Progress 0 returns from and progress 1 returns
// to.
SourcePixel Mix(SourcePixel from, SourcePixel to, double progress)
{
    SourcePixel mixed {};
    for (std::size_t c = 0; c < 4; ++c)
        mixed[c] = int(std::lround(from[c] * (1.0 - progress) + to[c] * progress));
    return mixed;
}

} // namespace

TEST_F(VideoGraphRenderTest, TwoLayersBlendThroughTheUpperClipsMode)
{
    // The multiply row expects the product of the two colours: 200 * 128 / 255, 100 * 255 / 255
    // and 50 * 128 / 255 round to 100, 100 and 25. The comparison allows a difference of 2 per
    // channel for rounding on the GPU.
    struct SCase {
        std::int32_t mode;
        SourcePixel expected;
    };
    // Opaque layers: normal shows the upper one, multiply the product.
    const SCase cases[] = { { 0, kPale }, { 1, { 100, 100, 25, 255 } } };
    const CVxComPtr<IVxVideoFrame> lower = GpuFrame(16, 16, SourceSolid(kWarm));
    const CVxComPtr<IVxVideoFrame> upper = GpuFrame(16, 16, SourceSolid(kPale));
    for (const SCase& c : cases) {
        // The mode is set on the upper clip alone, since it is the upper layer's mode that decides
        // how it meets what lies below. Its frame is fed under sub-track 2.
        clips[1].attributes["videoclip-blending-mode"] = CVxVariant(c.mode);
        const auto graph = GraphAt(Tracks(2), kSecond);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, lower.get() }, { 2, upper.get() } });
        ASSERT_TRUE(result) << c.mode;
        ExpectPicture(result.get(), SourceSolid(c.expected), 2);
    }
}

TEST_F(VideoGraphRenderTest, ACompositorBlendsOnlyTheLayersThatHaveAFrame)
{
    SSeenValues seen;
    // Made by a function because every installation moves its shape away, and the second one needs
    // a fresh copy to narrow.
    const auto shape = [] {
        STestEffectShape made = StandInShape(128, [](CTestEffectDescriptor& descriptor) {
            descriptor.DeclareIntArrayParam(-100);
            descriptor.DeclareFloatArrayParam(-200);
        });
        return made;
    };
    Recorder("gpu_compositor", &seen, {}, {}, shape());
    // The clips get the modes 1, 3 and 5, all different, so the recorded list tells which layers
    // took part.
    for (std::size_t i = 0; i < 3; ++i)
        clips[i].attributes["videoclip-blending-mode"] = CVxVariant(int(i) * 2 + 1);
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kWarm));
    auto graph = GraphAt(Tracks(3), kSecond);
    ASSERT_TRUE(graph);
    ASSERT_TRUE(Render(*graph, { { 0, frame.get() }, { 2, nullptr }, { 4, frame.get() } }));
    // The middle layer was fed a null frame. It vanishes together with its mode: the compositor
    // sees two filled slots and the modes 1 and 5, not an empty slot in between.
    EXPECT_EQ(seen.presentInputs, (std::vector<bool> { true, true }));
    EXPECT_EQ(seen.intArray, (std::vector<std::uint32_t> { 1, 5 }));

    // One input more than the compositor takes.
    STestEffectShape narrow = shape();
    // Two frames arrive for a compositor that takes one. The limit is held against the layers that
    // have a frame, and going over it gives no result and an error in the log.
    narrow.maxInputCount = 1;
    Recorder("gpu_compositor", &seen, {}, {}, std::move(narrow));
    graph = GraphAt(Tracks(3), kSecond);
    ASSERT_TRUE(graph);
    EXPECT_FALSE(Render(*graph, { { 0, frame.get() }, { 2, frame.get() }, { 4, nullptr } }));
    EXPECT_TRUE(Logged("Exceed input frame count limit of compositor!"));
}

TEST(VxTransitionWindowTest, TheRatioShortensTheWindowAboutItsMiddle)
{
    // No GPU is needed, since the window is computed from the transition's times and two callback
    // values. With ratio 0.5 over 1 s to 3 s, the middle stays at 2 s and the length drops from 2
    // s to 1 s, which gives 1.5 s to 2.5 s.
    struct SCase {
        float ratio;
        std::int32_t matchMode;
        std::int64_t in;
        std::int64_t out;
        SVxTransitionWindow expected;
    };
    // A ratio that is not a number has to leave the full window. Times are in microseconds: the
    // limit of 0.05 on a 2,000,000 long transition leaves 100,000, that is 50,000 on either side
    // of 2,000,000.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SCase cases[] = {
        { 1.0f, 0, kSecond, 3 * kSecond, { kSecond, 3 * kSecond, false } },
        { 1.0f, 3, kSecond, 3 * kSecond, { kSecond, 3 * kSecond, true } },
        { 0.5f, 0, kSecond, 3 * kSecond, { 3 * kSecond / 2, 5 * kSecond / 2, true } },
        // Limited to 0.05 and to 1.
        { 0.01f, 0, kSecond, 3 * kSecond, { 1950000, 2050000, true } },
        { 3.0f, 0, kSecond, 3 * kSecond, { kSecond, 3 * kSecond, true } },
        { nan, 0, kSecond, 3 * kSecond, { kSecond, 3 * kSecond, true } },
        // An empty transition still lasts a microsecond.
        { 0.5f, 0, kSecond, kSecond, { kSecond, kSecond + 1, true } },
    };
    for (const SCase& c : cases) {
        // The transition keeps a plain pointer to this callback, so the callback is declared first
        // and is destroyed last.
        CRatioTransitionCallback callback;
        callback.ratio = c.ratio;
        callback.matchMode = c.matchMode;
        SVxEngineTransition transition;
        transition.effectIn = c.in;
        transition.effectOut = c.out;
        transition.callback = &callback;
        const SVxTransitionWindow window = VxTransitionWindow(transition);
        EXPECT_EQ(window.start, c.expected.start) << c.ratio;
        EXPECT_EQ(window.end, c.expected.end) << c.ratio;
        // In the table active is false for just one combination, ratio 1 with match mode 0. A
        // match mode of 3 sets it although the window itself stays the same.
        EXPECT_EQ(window.active, c.expected.active) << c.ratio;
    }
}

TEST_F(VideoGraphRenderTest, ATransitionMixesByItsProgressInsideItsWindow)
{
    // With ratio 0.5 the window is 1.5 s to 2.5 s. The time 1.25 s lies before it and 2.75 s after
    // it, although both lie inside the transition's own 1 s to 3 s.
    struct SCase {
        float ratio;
        std::int64_t t;
        // Negative: the outgoing frame itself, above 1 the incoming one.
        double progress;
    };
    const SCase cases[] = {
        { 1.0f, 3 * kSecond / 2, 0.25 },
        { 0.5f, 5 * kSecond / 4, -1.0 },
        { 0.5f, 2 * kSecond, 0.5 },
        { 0.5f, 11 * kSecond / 4, 2.0 },
    };
    const CVxComPtr<IVxVideoFrame> outgoing = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const CVxComPtr<IVxVideoFrame> incoming = GpuFrame(16, 16, SourceSolid(kSourceBlue));
    for (const SCase& c : cases) {
        // The ratio is set before the graph is built from a new timeline, so each row sees its own
        // window.
        transition.ratio = c.ratio;
        const auto graph = GraphAt(Cut("video fade"), c.t);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, outgoing.get() }, { 1, incoming.get() } });
        ASSERT_TRUE(result) << c.t;
        // Outside the window the comparison is by pointer: the clip's frame must be handed on
        // itself, not a mixed copy that happens to look the same.
        if (c.progress < 0)
            EXPECT_EQ(result.get(), outgoing.get()) << c.t;
        else if (c.progress > 1)
            EXPECT_EQ(result.get(), incoming.get()) << c.t;
        else
            ExpectPicture(result.get(), SourceSolid(Mix(kSourceRed, kSourceBlue, c.progress)), 2);
    }
}

TEST_F(VideoGraphRenderTest, AClipFilterRendersInItsWindowAtItsStrength)
{
    // The graph is built for 1 s, so a filter that starts at 2 s is not active yet. Each row
    // varies a property of the same green painter over a red input, and progressToPaint tells how
    // much of the green must show.
    struct SCase {
        const char* name;
        const char* effect;
        std::int64_t in;
        float strength;
        bool maskWithoutRegions;
        bool refusesSettings;
        bool caption;
        // Negative: the input frame itself.
        double progressToPaint;
    };
    const SCase cases[] = {
        { "before the window", "paint", 2 * kSecond, 1.0f, false, false, false, -1.0 },
        { "in the window", "paint", 0, 1.0f, false, false, false, 1.0 },
        { "strength 0", "paint", 0, 0.0f, false, false, false, -1.0 },
        { "strength 0.5", "paint", 0, 0.5f, false, false, false, 0.5 },
        { "a mask without regions", "paint", 0, 1.0f, true, false, false, 1.0 },
        { "the model refuses the values", "paint", 0, 1.0f, false, true, false, -1.0 },
        { "an effect object is needed", "paint with object", 0, 1.0f, false, false, false, -1.0 },
        // A caption drawn over its input in place could not be blended with it any more.
        { "a caption at strength 0.5", "paint", 0, 0.5f, false, false, true, 0.5 },
        { "a caption at full strength", "paint", 0, 1.0f, false, false, true, 1.0 },
    };
    // The second painter declares that it uses a context. No row provides one, so the filter has
    // to be passed over.
    Painter("paint", kSourceGreen);
    Painter("paint with object", kSourceGreen, StandInShape(1, {}, VxVideoEffectUsesContext));
    for (const SCase& c : cases) {
        // A caption may draw into the frame it is given.
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
        // The out point of -1 leaves the filter without an end of its own, so the in point alone
        // decides whether it is active.
        SFakeItem filter = NamedItem(1, c.effect, c.in, -1);
        filter.refusesSettings = c.refusesSettings;
        clips[0].videoFilters = { filter };
        clips[0].captions.clear();
        if (c.caption)
            clips[0].captions.insert(1);
        // The row is captured by reference, which holds because the graph is built and rendered
        // within the same pass of the loop. Enabling the region without giving any regions must
        // not hide the effect.
        clips[0].fill = [&c](std::int64_t, IVxEffectSettings* settings) {
            settings->SetFilterIntensity(c.strength);
            settings->SetRegionEnabled(c.maskWithoutRegions);
        };
        const auto graph = GraphAt(Tracks(1), kSecond);
        ASSERT_TRUE(graph) << c.name;
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
        ASSERT_TRUE(result) << c.name;
        // A filter that does not draw must cost nothing: the input frame comes back as the same
        // object. At strength 0.5 the result is half red and half green, also for a caption, which
        // then cannot have drawn into its input.
        if (c.progressToPaint < 0)
            EXPECT_EQ(result.get(), frame.get()) << c.name;
        else
            ExpectPicture(result.get(), SourceSolid(Mix(kSourceRed, kSourceGreen, c.progressToPaint)), 2);
    }
}

// A clip effect that cannot draw leaves the clip as it was, frame after frame, and the log says
// why once for each instance of it.
TEST_F(VideoGraphRenderTest, AnEffectThatCannotDrawLeavesItsInputAndIsLoggedOncePerInstance)
{
    // Three different causes must lead to the same outcome, the input handed on and one message
    // for an instance.
    struct SCase {
        const char* name;
        const char* effect;
        const char* logged;
    };
    const SCase cases[] = {
        { "an effect that cannot be made", "no such effect", "Failed to create video effect no such effect" },
        { "an effect that needs more inputs than a clip gives", "mix of two",
            "Video effect mix of two needs 2 inputs" },
        { "an effect whose render fails", "failing", "Failed to render video effect failing" },
    };
    // The minimum of two inputs is what makes this effect unusable as a clip filter, because a
    // clip provides one.
    STestEffectShape twoInputs = StandInShape(2);
    twoInputs.minInputCount = 2;
    Painter("mix of two", kSourceGreen, twoInputs);
    Painter("failing", kSourceGreen)->fails = true;
    // The instances go before their descriptor.
    const std::unique_ptr<CVxAppFxDesc> desc = createVideoAppFxDesc("Beauty");
    ASSERT_TRUE(desc);
    // Two instances of one model effect. They are declared after the descriptor, so they are
    // destroyed before it.
    const CVxRefPtr<CVxAppFxInstance> instances[2] = { desc->createInstance(), desc->createInstance() };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both filters name the same unusable effect but belong to different instances, which
        // makes two messages the right number: one would mean they are counted by effect name, six
        // that every frame logs.
        SFakeItem first = NamedItem(1, c.effect);
        first.instance = instances[0];
        SFakeItem second = NamedItem(2, c.effect);
        second.instance = instances[1];
        clips[0].videoFilters = { first, second };
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
        // A new graph is built for each of the three times, so the memory of what has been logged
        // has to outlast a graph.
        for (const std::int64_t t : { kSecond, 2 * kSecond, 3 * kSecond }) {
            const auto graph = GraphAt(Tracks(1), t);
            ASSERT_TRUE(graph);
            const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
            // Both filters pass the frame on untouched, so the pointer survives the whole chain.
            EXPECT_EQ(result.get(), frame.get()) << t;
        }
        EXPECT_EQ(TimesLogged(c.logged), 2u);
    }
    // The fixture's callback would hold references to the instances beyond the life of the local
    // descriptor, so the list is emptied and the instances are detached from their effects first.
    clips[0].videoFilters.clear();
    for (const CVxRefPtr<CVxAppFxInstance>& instance : instances)
        instance->detachEffect(nullptr);
}

// A transition that cannot draw is a cut at its middle, logged once.
TEST_F(VideoGraphRenderTest, ATransitionThatCannotDrawIsACutAtItsMiddle)
{
    // The shape is otherwise that of a working transition, with two inputs and a declared progress
    // parameter. That leaves the fails flag as the one cause of the missing picture.
    STestEffectShape mix = StandInShape(2, Declares({ 100 }, {}));
    mix.minInputCount = 2;
    mix.progressParamId = 100;
    Painter("failing mix", kSourceGreen, mix)->fails = true;
    const CVxComPtr<IVxVideoFrame> outgoing = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const CVxComPtr<IVxVideoFrame> incoming = GpuFrame(16, 16, SourceSolid(kSourceBlue));
    // The first name cannot be made into an effect at all and the second is made but fails to
    // render. Both have to end as the same hard cut.
    for (const char* effect : { "no such transition", "failing mix" }) {
        SCOPED_TRACE(effect);
        // The window is [1 s, 3 s).
        for (const std::int64_t t : { 5 * kSecond / 4, 7 * kSecond / 4, 2 * kSecond, 11 * kSecond / 4 }) {
            const auto graph = GraphAt(Cut(effect), t);
            ASSERT_TRUE(graph);
            const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, outgoing.get() }, { 1, incoming.get() } });
            // The middle of the window belongs to the incoming clip: at exactly 2 s the result is
            // already the incoming frame. The times 1.25 s and 1.75 s still show the outgoing one.
            EXPECT_EQ(result.get(), t < 2 * kSecond ? outgoing.get() : incoming.get()) << t;
        }
    }
    // Four graphs were rendered for each effect, and one message must be left of them.
    EXPECT_EQ(TimesLogged("Failed to create video effect no such transition"), 1u);
    EXPECT_EQ(TimesLogged("Failed to render video transition failing mix"), 1u);
}

TEST_F(VideoGraphRenderTest, ATrackFilterOnAnEmptyTrackDrawsOverABlankFrameOfTheOutputSize)
{
    SSeenValues seen;
    int inputFormat = -1;
    SVxImagePosition inputPosition {};
    SourcePixel inputPixel {};
    InstallStandIn(*effects, gpu.resourceManager(), "probe", StandInShape(),
        [&](IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings*, IVxEffectContext*) {
            inputFormat = inputs[0]->GetPixelFormat();
            inputPosition = PositionOf(inputs[0]);
            // Read back inside the draw, because the blank frame is an input of the graph's own
            // making that the test has no other access to.
            inputPixel = Pixels(inputs[0])[0];
            CopyGpuVideoFrame(inputs[0], output, gpu.resourceManager());
        });
    tracks[0].items = { NamedItem(1, "probe") };
    // The empty track is rendered during the build, so no frame is fed before the checks. The
    // output is 24 by 16 so that swapped sides would be noticed.
    const auto graph = GraphAt(Tracks(2, { 0 }, 24, 16), kSecond);
    ASSERT_TRUE(graph);
    EXPECT_EQ(processor->blackFrames, 1);
    EXPECT_EQ(inputFormat, VxPixelFormatTextureRGBA8);
    EXPECT_EQ(inputPosition.width, 24u);
    EXPECT_EQ(inputPosition.height, 16u);
    // The blank frame has to be transparent, or the empty track would cover the layers below it.
    EXPECT_EQ(inputPixel, kSourceClear);
}

TEST_F(VideoGraphRenderTest, ConsecutiveCaptionsDrawIntoTheFrameInOneGroup)
{
    // The draws are kept in order, so the test can compare the group and the target of the first
    // with those of the second afterwards.
    struct SDraw {
        CVxRefPtr<CVxInPlaceVideoEffectRenderGroupInfo> group;
        bool first = false;
        IVxVideoFrame* target = nullptr;
    };
    std::vector<SDraw> draws;
    InstallStandIn(*effects, gpu.resourceManager(), "caption", StandInShape(),
        [&](IVxVideoFrame* const*, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings* settings,
            IVxEffectContext*) {
            SDraw draw;
            // The settings hand out the group through a base type. The cast gives null for a draw
            // that is not part of a group, and the entry then stays without one.
            auto* group = dynamic_cast<CVxInPlaceVideoEffectRenderGroupInfo*>(settings->GetRenderGroupInfo());
            if (group) {
                // The reference added here keeps the group alive beyond the render, as its command
                // buffer is inspected after the graph is done.
                group->addRef();
                draw.group = CVxRefPtr<CVxInPlaceVideoEffectRenderGroupInfo>(group);
                // Asked during the draw, because both draws share one group object, whose answer
                // is true for the first and false for the second.
                draw.first = group->IsFirstOfGroup();
            }
            draw.target = output;
            draws.push_back(draw);
            // Each caption draws one row of its own.
            const int row = int(draws.size()) * 4;
            std::vector<std::uint8_t> line;
            for (int x = 0; x < 16; ++x)
                line.insert(line.end(), kSourceGreen.begin(), kSourceGreen.end());
            gpu.qelContext()->UploadTextureImage(
                output->GetTexture(), line.data(), 16 * 4, 0, unsigned(row), 16, 1, 0, 0);
        });
    items.items = { NamedItem(1, "caption"), NamedItem(2, "caption") };
    // This set marks both items as captions by their ids; otherwise they would be ordinary
    // timeline items with outputs of their own.
    items.captions = { 1, 2 };
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const auto graph = GraphAt(Tracks(1), kSecond);
    ASSERT_TRUE(graph);
    const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
    ASSERT_EQ(draws.size(), 2u);
    // Drawing in place means that the fed frame is also the result, and that both draws had it as
    // their target.
    EXPECT_EQ(result.get(), frame.get());
    EXPECT_EQ(draws[0].target, frame.get());
    EXPECT_EQ(draws[1].target, frame.get());
    ASSERT_TRUE(draws[0].group);
    EXPECT_EQ(draws[0].group.get(), draws[1].group.get());
    EXPECT_TRUE(draws[0].first);
    EXPECT_FALSE(draws[1].first);
    // The captions of a group share one command buffer, which must have been committed by the time
    // the graph is done.
    EXPECT_TRUE(draws[0].group->CommandBuffer()->IsCommitted());
    EXPECT_EQ(processor->admittedCaptions, (std::vector<std::int64_t> { 1, 2 }));
    // Rows 4 and 8 are green and the rest is still the red input, so both captions ended up in the
    // same picture.
    ExpectPicture(result.get(), [](int, int y) { return y == 4 || y == 8 ? kSourceGreen : kSourceRed; });
}

TEST_F(VideoGraphRenderTest, ACaptionReportsItsValuesOnlyWhenItSaysSo)
{
    // The seven float parameters are the reported values and 610 is the switch. All have to be
    // declared before the settings can carry them.
    Painter("caption", kSourceGreen, StandInShape(1, Declares({ 710, 720, 730, 740, 750, 800, 900 }, { 610 })));
    items.items = { NamedItem(1, "caption") };
    items.captions = { 1 };
    for (const bool reports : { false, true }) {
        items.fill = [reports](std::int64_t, IVxEffectSettings* settings) {
            settings->SetBooleanParam(610, reports);
            const std::int32_t ids[] = { 710, 720, 730, 740, 750, 800, 900 };
            // The values 0.5 to 6.5 all differ, so a value read from the wrong parameter shows up
            // in the comparison below.
            for (int i = 0; i < 7; ++i)
                settings->SetFloatParam(ids[i], i + 0.5);
        };
        // The list grows with each render, so it is emptied to count the captions of this pass
        // alone.
        processor->admittedCaptions.clear();
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
        const auto graph = GraphAt(Tracks(1), kSecond);
        ASSERT_TRUE(graph);
        ASSERT_TRUE(Render(*graph, { { 0, frame.get() } }));
        SVxCaptionValues values {};
        // The call returns whether there is something to report, so with the switch off it must
        // answer false even though the seven parameters are set.
        EXPECT_EQ(graph->GetCaptionValues(&values), reports);
        if (reports) {
            EXPECT_EQ(values, (SVxCaptionValues { 0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f }));
        }
        // Admitting a caption does not depend on the switch: it is noted once in either pass.
        EXPECT_EQ(processor->admittedCaptions, std::vector<std::int64_t> { 1 });
    }
}

// Panoramic items are drawn flat in their view and then mapped; zero and non-finite view values
// must neither divide by zero nor reach the sizes.
TEST_F(VideoGraphRenderTest, PanoramicItemsAreDrawnFlatInTheirViewAndMappedOntoThePanorama)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase {
        const char* name;
        // Decides which parameter ids the row uses and whether the item is entered as a sticker or
        // a caption.
        bool sticker;
        // Yaw, pitch, field of view, view width, view height, h, l (captions only), m.
        std::vector<double> values;
        bool drawn;
        SVxImagePosition flat;
        double verticalDegrees;
        std::vector<double> mappingRect; // parameters 100, 200, 300, 400
    };
    // A zero width in the flat size and a mapping rectangle of zeros mean that the row leaves them
    // unchecked. The vertical angle follows the field of view for 60 and 90 degrees but stops at
    // 120 for 150. A view height of zero still gives a flat picture one pixel high.
    const SCase cases[] = {
        { "a caption", false, { 10, 20, 90, 200, 100, 1, 1, 0 }, true, { 45, 16, 0, 0 }, 90, { 0, 0, 0, 0 } },
        { "a field of view of 150 degrees", false, { 0, 0, 150, 100, 100, 1, 1, 1 }, true, { 0, 0, 0, 0 }, 120,
            { 0, 0, 1, 1 } },
        { "a large caption shrinks to fit", false, { 0, 0, 90, 200, 100, 10, 5, 0 }, true, { 64, 23, 0, 0 }, 90,
            { 0, 0.25, 1, 0.75 } },
        { "a sticker of zero height", true, { 0, 0, 60, 100, 0, 1, 0, 0 }, true, { 64, 1, 0, 0 }, 60, { 0, 0, 0, 0 } },
        { "a field of view that is not a number", false, { 0, 0, nan, 100, 100, 1, 1, 0 }, false, {}, 0, {} },
    };
    // The last two ids, 130 and 140, are declared and recorded but not set by the test's fill, so
    // the graph has to supply whatever is seen in them.
    const std::vector<std::int32_t> captionFloats = { 920, 930, 940, 950, 960, 970, 980, 990, 130, 140 };
    const std::vector<std::int32_t> stickerFloats = { 1920, 1930, 1940, 1950, 1960, 1970, 1980, 130, 140 };
    const std::vector<std::int32_t> mappingFloats = { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100 };
    SSeenValues flat;
    SSeenValues mapping;
    Recorder("caption", &flat, captionFloats, { 300 }, StandInShape(1, Declares(captionFloats, { 910, 300 })));
    Recorder("sticker", &flat, stickerFloats, { 300 }, StandInShape(1, Declares(stickerFloats, { 1910, 300 })));
    CStandInEffect* mapper
        = Recorder("panoramic mapping", &mapping, mappingFloats, {}, StandInShape(2, Declares(mappingFloats, {})));
    const CVxComPtr<IVxVideoFrame> panorama = GpuFrame(64, 32, SourceSolid(kSourceRed));
    for (const SCase& c : cases) {
        flat = {};
        mapping = {};
        const int mappings = mapper->renders;
        items.items = { NamedItem(1, c.sticker ? "sticker" : "caption") };
        items.captions.clear();
        items.stickers.clear();
        (c.sticker ? items.stickers : items.captions).insert(1);
        // Values are written by position: the k-th entry of the row goes to the k-th id of the
        // list for its kind.
        items.fill = [&c](std::int64_t, IVxEffectSettings* settings) {
            const std::vector<std::int32_t> captionIds = { 920, 930, 940, 950, 960, 970, 980, 990 };
            const std::vector<std::int32_t> stickerIds = { 1920, 1930, 1940, 1950, 1960, 1970, 1980 };
            settings->SetBooleanParam(c.sticker ? 1910 : 910, true);
            std::vector<double> values = c.values;
            // Entry 6 is the l value, which stickers do not have. Removing it leaves seven values
            // for the seven sticker ids and moves m into the last place.
            if (c.sticker)
                values.erase(values.begin() + 6);
            const auto& ids = c.sticker ? stickerIds : captionIds;
            for (std::size_t i = 0; i < ids.size(); ++i)
                settings->SetFloatParam(ids[i], values[i]);
        };
        const auto graph = GraphAt(Tracks(1, {}, 64, 32), kSecond);
        ASSERT_TRUE(graph) << c.name;
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, panorama.get() } });
        ASSERT_TRUE(result) << c.name;
        // A field of view that is not a number must stop the item before anything is drawn: the
        // panorama comes back as the same object, no mapping runs and the log gives the reason.
        if (!c.drawn) {
            EXPECT_EQ(result.get(), panorama.get()) << c.name;
            EXPECT_EQ(mapper->renders, mappings) << c.name;
            EXPECT_TRUE(Logged("not a number")) << c.name;
            continue;
        }
        EXPECT_EQ(mapper->renders, mappings + 1) << c.name;
        EXPECT_EQ(PositionOf(result.get()).width, 64u) << c.name;
        // The fill does not set parameter 300, so a true value here was put in by the graph for
        // the flat draw.
        EXPECT_TRUE(flat.booleans[300]) << c.name;
        // However large the item is, its flat picture must stay within the 64 by 32 output. The
        // third row reaches the full width.
        EXPECT_LE(flat.output.width, 64u) << c.name;
        EXPECT_LE(flat.output.height, 32u) << c.name;
        if (c.flat.width) {
            EXPECT_EQ(flat.output.width, c.flat.width) << c.name;
            EXPECT_EQ(flat.output.height, c.flat.height) << c.name;
        }
        EXPECT_NEAR(mapping.floats[700], c.verticalDegrees, 0.01) << c.name;
        // Both values are the graph's own results, and a division by a zero view size would show
        // up here as an infinity or as not a number.
        EXPECT_TRUE(std::isfinite(mapping.floats[800])) << c.name;
        EXPECT_TRUE(std::isfinite(flat.floats[130])) << c.name;
        // The rectangle is checked just for the rows that state one. The ids 100 to 400 are
        // compared in the order in which the table lists them.
        if (c.mappingRect.size() == 4 && c.mappingRect != std::vector<double> { 0, 0, 0, 0 }) {
            const std::int32_t ids[] = { 100, 200, 300, 400 };
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_NEAR(mapping.floats[ids[i]], c.mappingRect[i], 1e-6) << c.name << " " << ids[i];
        }
    }
}

TEST_F(VideoGraphRenderTest, ABareSourceHandsOnItsFrameAndARenderedSourceTakesNoMore)
{
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
    auto graph = GraphAt(Tracks(1), kSecond);
    ASSERT_TRUE(graph);
    // With one clip and no filters the source is the root, so the result is the fed frame itself
    // and finishing succeeds at once.
    EXPECT_EQ(Render(*graph, { { 0, frame.get() } }).get(), frame.get());
    EXPECT_TRUE(graph->FinishRendering());

    graph = GraphAt(Tracks(2), kSecond);
    ASSERT_TRUE(graph);
    // Finishing must be refused while sources are still waiting. The three nodes are the two
    // sources and their compositor, and the refusal leaves them in place.
    EXPECT_FALSE(graph->FinishRendering());
    EXPECT_EQ(graph->Nodes().size(), 3u);
    graph->FeedSourceFrame(frame.get(), 0, false, nullptr);
    // The first feed has used up the source of track 0, so a second one finds no source to take
    // it. It is logged and must not count for track 2, which is why the graph is still not done
    // afterwards.
    const std::string log = debugOutputOf([&] { graph->FeedSourceFrame(frame.get(), 0, false, nullptr); });
    EXPECT_NE(log.find("Can't find source node whose track index is 0"), std::string::npos) << log;
    EXPECT_FALSE(graph->IsDone());
    graph->FeedSourceFrame(frame.get(), 2, false, nullptr);
    EXPECT_TRUE(graph->IsDone());
}

TEST_F(VideoGraphRenderTest, TheResultIsRedrawnInHalfFloatWhenItsDepthDiffersAndTheGainCounts)
{
    // A conversion needs two things together: a frame format that does not match the requested
    // depth, and a gain other than 1. Depth 0 goes with RGBA8 and depth 1 with RGBA16F. The gain
    // is applied on the way up, 100 * 1.5 = 150, while the half-float frame requested at depth 0
    // keeps its red of 100.
    struct SCase {
        int format;
        std::int32_t bitDepth;
        float gain;
        bool converted;
        int expectedRed;
    };
    const SCase cases[] = {
        { VxPixelFormatTextureRGBA16F, 0, 1.0f, false, 100 },
        { VxPixelFormatTextureRGBA16F, 0, 1.5f, true, 100 },
        { VxPixelFormatTextureRGBA8, 1, 1.5f, true, 150 },
        { VxPixelFormatTextureRGBA8, 0, 1.5f, false, 100 },
        { VxPixelFormatTextureRGBA16F, 1, 1.5f, false, 100 },
    };
    const auto timeline = Tracks(1);
    for (const SCase& c : cases) {
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid({ 100, 50, 20, 255 }), c.format);
        // The depth and the gain belong to the request, not to the timeline, so one timeline
        // serves all rows and the graphs differ by request alone.
        SVxStreamingOperation request = GraphRequest(timeline, kSecond);
        request.resolution.bitDepth = c.bitDepth;
        request.sdrToHdrGain = c.gain;
        const auto graph = BuildGraphAt(processor.get(), request);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
        ASSERT_TRUE(result);
        // A frame that needs no conversion must come back as the same object, so comparing
        // pointers tells whether a redraw took place.
        EXPECT_EQ(result.get() != frame.get(), c.converted) << c.format << " " << c.bitDepth << " " << c.gain;
        if (!c.converted)
            continue;
        // The target is half float in both converting rows, also in the one whose source was half
        // float already.
        EXPECT_EQ(result->GetPixelFormat(), VxPixelFormatTextureRGBA16F);
        EXPECT_NEAR(Pixels(result.get())[0][0], c.expectedRed, 2);
    }
}

TEST_F(VideoGraphRenderTest, ACachedFrameStandsInForTheChainBelowTheItem)
{
    // Its render count is the evidence of this test: it shows whether the part of the chain below
    // the item was run or replaced by the cached frame.
    CStandInEffect* below = Painter("below", kSourceGreen);
    SSeenValues seen;
    Recorder("item", &seen, {}, {}, StandInShape());
    clips[0].videoFilters = { NamedItem(1, "below") };
    items.items = { NamedItem(2, "item") };
    // The cell is tied to item 2 and to the time 1 s. What it stores is therefore the picture that
    // goes into that item, the clip after the filter "below".
    items.cacheKey = 7;
    items.cacheItem = 2;
    items.cacheTime = kSecond;
    const CVxComPtr<IVxVideoFrame> red = GpuFrame(16, 16, SourceSolid(kSourceRed));

    // The first render at the cell's time fills it with what lies below the item.
    auto graph = GraphAt(Tracks(1), kSecond);
    ASSERT_TRUE(graph);
    // Checked before the first render, while the cell is still empty, so the source needs a real
    // frame.
    EXPECT_FALSE(graph->HasCachedFrame(0));
    ASSERT_TRUE(Render(*graph, { { 0, red.get() } }));
    EXPECT_EQ(below->renders, 1);
    ASSERT_EQ(items.cacheWrites.size(), 1u);
    ASSERT_TRUE(dynamic_cast<CVxCachedVideoFrame*>(items.cached.get()));

    // The next one resumes from a copy of it: the filter below does not render again.
    graph = GraphAt(Tracks(1), kSecond);
    ASSERT_TRUE(graph);
    // The new graph finds the filled cell while it is built and reports it for the source on
    // sub-track 0. A caller asks this before it goes to the trouble of decoding a frame.
    ASSERT_TRUE(graph->HasCachedFrame(0));
    // The true flag tells the graph to continue from its cached frame, which is why the source
    // frame may be null.
    graph->FeedSourceFrame(nullptr, 0, true, nullptr);
    ASSERT_TRUE(graph->IsDone());
    const CVxComPtr<IVxVideoFrame> result = graph->GetResult();
    ASSERT_TRUE(result);
    // The count has not moved, and yet the picture is green. The green can have come from the
    // cached frame alone.
    EXPECT_EQ(below->renders, 1);
    ExpectPicture(result.get(), SourceSolid(kSourceGreen));

    // At another time the cell is dropped.
    graph = GraphAt(Tracks(1), 2 * kSecond);
    ASSERT_TRUE(graph);
    // Nothing has been fed at 2 s, so it is the build that empties the cell. The frame stored for
    // 1 s would be wrong here.
    EXPECT_FALSE(items.cached);
    EXPECT_FALSE(graph->HasCachedFrame(0));
}

TEST_F(VideoGraphRenderTest, AnARSceneFilterStaysUntilTheFrameIsFinished)
{
    CStandInEffect* scene = Painter("ar scene", kSourceGreen);
    clips[0].videoFilters = { NamedItem(1, "ar scene") };
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const auto graph = GraphAt(Tracks(1), kSecond);
    ASSERT_TRUE(graph);
    // The effect's preparation runs while the graph is built, before any frame has arrived.
    EXPECT_EQ(scene->preRenders, 1);
    ASSERT_TRUE(Render(*graph, { { 0, frame.get() } }));
    EXPECT_EQ(scene->renders, 1);
    // The node has rendered but must stay, since its closing step is still to come. It is the one
    // node left in the graph.
    EXPECT_EQ(graph->Nodes().size(), 1u);
    EXPECT_EQ(scene->postRenders, 0);
    // Finishing runs the closing step once and then lets the node go, after which nothing is
    // pending.
    EXPECT_TRUE(graph->FinishRendering());
    EXPECT_EQ(scene->postRenders, 1);
    EXPECT_TRUE(graph->Nodes().empty());
    EXPECT_FALSE(graph->IsPostRenderPending());
}

TEST_F(VideoGraphRenderTest, AGraphCompositorGetsOneEntryPerTrackWithGapsEmpty)
{
    SSeenValues seen;
    Recorder("graph renderer", &seen, {}, {}, StandInShape(128, {}, VxVideoEffectAllowsNullInputs));
    SVxGraphCompositorInfo compositor;
    // The compositor has to be active at the rendered 1 s. This out point covers the full length
    // of the clips.
    compositor.outPoint = 4 * kSecond;
    compositor.description = CVxString("<graph/>");
    items.graphCompositor = compositor;
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const auto graph = GraphAt(Tracks(3, { 1 }), kSecond);
    ASSERT_TRUE(graph);
    ASSERT_TRUE(Render(*graph, { { 0, frame.get() }, { 4, frame.get() } }));
    // Track 1 is empty, and its slot is passed as null rather than closed up, so the position of
    // an input equals its track number. An ordinary compositor leaves such layers out instead.
    EXPECT_EQ(seen.presentInputs, (std::vector<bool> { true, false, true }));
}

TEST_F(VideoGraphRenderTest, DetectionResultsReachTheConsumersBelowTheirTrack)
{
    // Track 0 has a filter that uses detection data and track 1 has one that does not, which makes
    // the answers for sub-tracks 0 and 2 differ.
    clips[0].videoFilters = { NamedItem(1, "segmentation") };
    clips[1].videoFilters = { NamedItem(2, "fast blur") };
    const CVxComPtr<IVxVideoFrame> data = GpuFrame(4, 4, SourceSolid(kSourceRed));
    const auto graph = GraphAt(Tracks(2), kSecond);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(graph->NeedsDetectionData(0));
    EXPECT_FALSE(graph->NeedsDetectionData(2));
    graph->AttachDetectionData(0, data.get());
    // Data is offered to a track that did not ask for it. The call must do no harm, and the blur
    // node must stay without data.
    graph->AttachDetectionData(2, data.get());
    for (const CVxBaseStreamingGraphNode* node : graph->Nodes()) {
        // The category has to be checked before the cast below, because the list holds source and
        // compositor nodes as well.
        if (node->GetCategory() != VxGraphNodeEffect)
            continue;
        const auto* effect = static_cast<const CVxStreamingEffectNode*>(node);
        const bool consumer = std::string(effect->EffectName().constData()) == "segmentation";
        EXPECT_EQ(effect->DetectionData() != nullptr, consumer) << effect->EffectName().constData();
    }
}

TEST_F(VideoGraphRenderTest, APositionerAfterARawFilterPlacesTheClipInTheOutput)
{
    struct SCase {
        const char* name;
        bool image;
        // Image placement keeps the description's clear background; the fit draws over opaque black.
        SourcePixel background;
    };
    const SCase cases[] = { { "an image", true, kSourceClear }, { "a video", false, { 0, 0, 0, 255 } } };
    // The size seen by the recorder tells at which stage the raw filter ran: 8 wide is the clip's
    // own picture, 16 would be the placed one.
    SSeenValues seen;
    Recorder("keep", &seen, {}, {}, StandInShape());
    clips[0].videoFilters = { NamedItem(1, "keep") };
    clips[0].raw = { 1 };
    // Half as wide as the 16 by 16 output and just as high. It fits without scaling and is
    // centred, (16 - 8) / 2 = 4, so it covers the columns 4 to 11.
    const CVxComPtr<IVxVideoFrame> tall = GpuFrame(8, 16, SourceSolid(kSourceRed));
    for (const SCase& c : cases) {
        // The two rows differ in the kind of clip alone. The graph has the same shape for both, so
        // the difference in background comes from the way the positioner places them.
        const auto timeline = FakeTimeline(&items, [&](CVxEngineTimelineBuilder& builder) {
            const std::uint32_t track = builder.addVideoTrack(&tracks[0]);
            if (c.image)
                builder.addImageClip(track, CVxString("a.png"), 0, 4 * kSecond, &clips[0]);
            else
                builder.addVideoClip(track, CVxString("a.mp4"), 0, 4 * kSecond, 0, 4 * kSecond, false, &clips[0], -1);
        });
        const auto graph = GraphAt(timeline, kSecond);
        ASSERT_TRUE(graph);
        ASSERT_EQ(DescribeGraph(*graph), "positioner(filter:keep(source#0))");
        const CVxComPtr<IVxVideoFrame> placed = Render(*graph, { { 0, tall.get() } });
        ASSERT_TRUE(placed) << c.name;
        EXPECT_EQ(PositionOf(placed.get()).width, 16u) << c.name;
        // The raw filter drew at the clip's own size.
        EXPECT_EQ(seen.output.width, 8u) << c.name;
        // Inside the columns 4 to 11 the clip shows, and outside them the background of the row's
        // kind: transparent for an image, opaque black for a video.
        ExpectPicture(placed.get(), [&c](int x, int) { return x >= 4 && x < 12 ? kSourceRed : c.background; });
    }
}

// A raw filter works inside the clip's own picture: a zoom or a turn that grows the picture's
// bounds is cut to the input's size, so the placement after it still fits the picture itself.
TEST_F(VideoGraphRenderTest, ARawTransformKeepsTheInputsSizeSoItsZoomFillsTheOutput)
{
    struct SCase {
        const char* name;
        double scale;
        double rotation;
    };
    // 1.366 = cos 30 + sin 30, what a square needs to cover its frame when turned by 30 degrees.
    const SCase cases[] = { { "zoomed", 2.0, 0.0 }, { "turned and zoomed to cover", 1.366, 30.0 } };
    // A red middle on a thin green border; a zoom of 2 about the centre shows only red.
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(
        16, 16, [](int x, int y) { return x >= 2 && x < 14 && y >= 2 && y < 14 ? kSourceRed : kSourceGreen; });
    clips[0].videoFilters = { NamedItem(1, "gpu_transform2d") };
    // Makes the transform a raw filter, so it runs at the clip's 16 by 16 before the placement
    // scales to the 32 by 32 output.
    clips[0].raw = { 1 };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        clips[0].fill = [&c](std::int64_t, IVxEffectSettings* settings) {
            // Parameters 100 and 200 take the same scale, so the picture keeps its proportions.
            // Parameter 300 takes the angle in degrees.
            settings->SetFloatParam(100, c.scale);
            settings->SetFloatParam(200, c.scale);
            settings->SetFloatParam(300, c.rotation);
        };
        const auto graph = GraphAt(Tracks(1, {}, 32, 32), kSecond);
        ASSERT_TRUE(graph);
        ASSERT_EQ(DescribeGraph(*graph), "positioner(filter:gpu_transform2d(source#0))");
        const CVxComPtr<IVxVideoFrame> placed = Render(*graph, { { 0, frame.get() } });
        ASSERT_TRUE(placed);
        ASSERT_EQ(PositionOf(placed.get()).width, 32u);
        // The pixels are in rows of 32, so the corners are the indices 0, 31, 992 and 1023. Red
        // and green are added because a turned picture may show its green border there, while the
        // background would give a sum of 0.
        const std::vector<SourcePixel> pixels = Pixels(placed.get());
        // No corner of the output is left to the black background.
        for (const std::size_t corner : { 0, 31, 31 * 32, 32 * 32 - 1 })
            EXPECT_GT(pixels[corner][0] + pixels[corner][1], 200) << corner;
        // At a zoom of 2 just the middle 8 by 8 pixels of the clip remain, columns and rows 4 to
        // 11. They lie inside the red area of 2 to 13, so no green may be left. The turned case is
        // not held to this.
        if (c.rotation == 0.0)
            ExpectPicture(placed.get(), SourceSolid(kSourceRed));
    }
}

// Clips keep their own sizes in variant size mode, so the positioner after a raw filter hands
// the frame on as it is rather than dropping the clip.
TEST_F(VideoGraphRenderTest, InVariantSizeModeAPositionerHandsTheFrameOn)
{
    SSeenValues seen;
    Recorder("keep", &seen, {}, {}, StandInShape());
    // The compositor is replaced by a recorder so that the test sees whether the clip's frame
    // reached it.
    SSeenValues composited;
    Recorder("gpu_compositor", &composited, {}, {}, StandInShape(128));
    clips[0].videoFilters = { NamedItem(1, "keep") };
    clips[0].raw = { 1 };
    const auto timeline = FakeTimeline(
        &items,
        [&](CVxEngineTimelineBuilder& builder) {
            builder.addImageClip(builder.addVideoTrack(&tracks[0]), CVxString("a.png"), 0, 4 * kSecond, &clips[0]);
        },
        kVxVariantSizeTimeline);
    const auto graph = GraphAt(timeline, kSecond);
    ASSERT_TRUE(graph);
    // The positioner is still part of the graph, and the compositor is there for a single layer
    // because of the mode.
    ASSERT_EQ(DescribeGraph(*graph), "comp[0](positioner(filter:keep(source#0)))");
    const CVxComPtr<IVxVideoFrame> tall = GpuFrame(8, 16, SourceSolid(kSourceRed));
    EXPECT_TRUE(Render(*graph, { { 0, tall.get() } }));
    // One filled slot shows that the positioner passed the frame on. If it gave nothing, the layer
    // would be missing here.
    EXPECT_EQ(composited.presentInputs, std::vector<bool> { true });
}

TEST_F(VideoGraphRenderTest, ANestedGraphFeedsItsTimelineSourceOnceItIsDone)
{
    // The child and the parent are separate timelines with separate graphs. The test plays the
    // part of the caller that connects the two.
    const auto child = Tracks(1);
    const auto parent = FakeTimeline(&items, [&](CVxEngineTimelineBuilder& builder) {
        builder.addTimelineClipToVideoTrack(
            builder.addVideoTrack(&tracks[1]), 1, 0, 4 * kSecond, 0, 4 * kSecond, false, &clips[1], -1);
    });
    const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
    for (const bool attached : { true, false }) {
        const auto outer = GraphAt(parent, kSecond);
        ASSERT_TRUE(outer);
        ASSERT_EQ(DescribeGraph(*outer), "positioner(nested#0)");
        const auto inner = GraphAt(child, kSecond);
        ASSERT_TRUE(inner);
        if (!attached) {
            // With its nested graph declared missing the source counts as served, so the outer
            // graph finishes without a picture instead of waiting for good.
            EXPECT_TRUE(outer->MarkNestedGraphMissing(0));
            EXPECT_TRUE(outer->RenderPendingSources());
            EXPECT_TRUE(outer->IsDone());
            EXPECT_FALSE(outer->GetResult());
            continue;
        }
        // The outer graph has one nested source, on sub-track 0, so attaching to 2 has to be
        // refused.
        EXPECT_FALSE(outer->AttachNestedGraph(2, inner.get()));
        EXPECT_TRUE(outer->AttachNestedGraph(0, inner.get()));
        // Nothing can be taken over yet, because the inner graph still waits for its own source.
        // The same call succeeds after the inner graph has been fed.
        EXPECT_FALSE(outer->RenderPendingSources());
        inner->FeedSourceFrame(frame.get(), 0, false, nullptr);
        EXPECT_TRUE(outer->RenderPendingSources());
        ASSERT_TRUE(outer->IsDone());
        // The child's frame already has the size of the output, and the positioner hands it on as
        // the same object.
        EXPECT_EQ(outer->GetResult().get(), frame.get());
    }
}

namespace {

// What the mask effects saw at their last render.
struct SMaskSeen {
    int shapeRenders = 0;
    int storyboardRenders = 0;
    // Kept for comparing addresses. It carries no reference, so it must not be dereferenced after
    // the render.
    CVxRefCountedObjBase* regions = nullptr;
    double feather = 0.0;
    std::string coordinates;
    std::string description;
    std::string resourceFolder;
    bool noBackground = false;
    std::int64_t times[3] = { 0, 0, 0 };
    IVxEffectContext* storyboardContext = nullptr;
    IVxVideoFrame* maskSource = nullptr;
    SVxImagePosition mask {};
    bool ignoreBackground = false;
    bool inverse = false;
    // The inputs of the blend in their order: the filter's input, the processed frame and the
    // mask. The pointers are plain ones, and the test compares the first with the frame it fed.
    std::vector<IVxVideoFrame*> blended;
};

class VideoGraphMaskTest : public VideoGraphRenderTest {
protected:
    void TearDown() override
    {
        // The instances go before their descriptor.
        for (auto& instance : clips[0].instances)
            instance.second->detachEffect(nullptr);
        // The clips belong to the base class and would outlive the descriptor, which is a member
        // of this class. Their instances are therefore dropped here, before any member is
        // destroyed.
        clips[0].instances.clear();
        VideoGraphRenderTest::TearDown();
    }

    // Of the model's effect instances given to the filters.
    const std::unique_ptr<CVxAppFxDesc> boxBlur = createVideoAppFxDesc("Box Blur");

    // "shape mask" covers the left half, "storyboard" the top half; "blend with mask" takes the
    // processed pixel where the mask is opaque (the input where it is clear, or the other way round
    // when inverted).
    void InstallMaskEffects(SMaskSeen* seen)
    {
        // The regions travel as an object, the feather as a number and the coordinate system as
        // text. All three have to be declared for the graph to be able to set them.
        STestEffectShape shape = StandInShape(1, [](CTestEffectDescriptor& descriptor) {
            descriptor.DeclareObjectParam(200, nullptr);
            descriptor.DeclareFloatParam(100, 0.0, 0.0, 1.0e6);
            descriptor.DeclareStringParam(500, 0, CVxString());
        });
        InstallStandIn(*effects, gpu.resourceManager(), "shape mask", std::move(shape),
            [this, seen](IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
                IVxEffectSettings* settings, IVxEffectContext*) {
                ++seen->shapeRenders;
                CVxRefCountedObjBase* regions = nullptr;
                settings->GetObjectParam(200, &regions);
                // Takes over the reference the settings handed out and releases it at the end of
                // the draw, while seen keeps the bare address for the comparison.
                const CVxRefPtr<CVxRefCountedObjBase> held(regions);
                seen->regions = regions;
                seen->feather = settings->GetFloatParam(100);
                seen->coordinates = settings->GetStringParam(500).toStdString();
                NoteMaskTarget(seen, inputs[0], output);
                Paint(output, [](int x, int) { return x < 8 ? kSourceRed : kSourceClear; });
            });
        STestEffectShape storyboard = StandInShape(
            1,
            [](CTestEffectDescriptor& descriptor) {
                descriptor.DeclareBooleanParam(300, 0);
                descriptor.DeclareStringParam(110, 0, CVxString());
                descriptor.DeclareStringParam(120, 0, CVxString());
            },
            VxVideoEffectUsesContext);
        // Lets contexts be made for this effect, so that the graph can create one for the filter
        // and pass it to the draw.
        storyboard.hasContexts = true;
        InstallStandIn(*effects, gpu.resourceManager(), "storyboard", std::move(storyboard),
            [this, seen](IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
                IVxEffectSettings* settings, IVxEffectContext* context) {
                ++seen->storyboardRenders;
                seen->storyboardContext = context;
                seen->noBackground = settings->GetBooleanParam(300);
                seen->description = settings->GetStringParam(110).toStdString();
                seen->resourceFolder = settings->GetStringParam(120).toStdString();
                // Stored in the order in which the call returns them. The test compares them with
                // the time of the frame, the start of the filter's window and its end.
                settings->GetTimes(&seen->times[0], &seen->times[1], &seen->times[2]);
                NoteMaskTarget(seen, inputs[0], output);
                Paint(output, [](int, int y) { return y < 8 ? kSourceRed : kSourceClear; });
            });
        STestEffectShape blend = StandInShape(3, [](CTestEffectDescriptor& descriptor) {
            descriptor.DeclareBooleanParam(100, 0);
            descriptor.DeclareBooleanParam(200, 0);
        });
        // All three inputs are required, as the draw below reads each of them without checking for
        // null.
        blend.minInputCount = 3;
        InstallStandIn(*effects, gpu.resourceManager(), "blend with mask", std::move(blend),
            [this, seen](IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
                IVxEffectSettings* settings, IVxEffectContext*) {
                seen->ignoreBackground = settings->GetBooleanParam(100);
                seen->inverse = settings->GetBooleanParam(200);
                // Copied, because the array belongs to the caller and lasts no longer than the
                // call.
                seen->blended.assign(inputs, inputs + count);
                const std::vector<SourcePixel> input = Pixels(inputs[0]);
                const std::vector<SourcePixel> processed = Pixels(inputs[1]);
                const std::vector<SourcePixel> mask = Pixels(inputs[2]);
                const int width = int(PositionOf(output).width);
                Paint(output, [&](int x, int y) {
                    const std::size_t i = std::size_t(y * width + x);
                    // One index is used for all three pictures, so they must have the output's
                    // size. A mask alpha of 255 gives the processed pixel, or the input when
                    // inverted; an alpha of 0 gives the opposite.
                    return (mask[i][3] > 127) != seen->inverse ? processed[i] : input[i];
                });
            });
    }

private:
    static void NoteMaskTarget(SMaskSeen* seen, IVxVideoFrame* source, IVxVideoFrame* mask)
    {
        seen->maskSource = source;
        seen->mask = PositionOf(mask);
    }
};

} // namespace

// The processed frame shows inside the mask drawn from the filter's regions or its storyboard
// description, the input outside it.
TEST_F(VideoGraphMaskTest, AMaskedFilterShowsItsEffectOnlyInsideTheMask)
{
    // The expected pictures follow from the half masks. Regions give green on the left, the
    // inverted row swaps the sides, and a description gives green at the top whether or not
    // regions are present.
    struct SCase {
        const char* name;
        bool regions;
        const char* description;
        std::int32_t coordinates;
        bool inverse;
        SourcePicture expected;
    };
    const SourcePicture left = [](int x, int) { return x < 8 ? kSourceGreen : kSourceRed; };
    const SourcePicture right = [](int x, int) { return x < 8 ? kSourceRed : kSourceGreen; };
    const SourcePicture top = [](int, int y) { return y < 8 ? kSourceGreen : kSourceRed; };
    const SCase cases[] = {
        { "regions in timeline coordinates", true, "", 1, false, left },
        { "regions in NDC, inverted", true, "", 0, true, right },
        // A description wins over regions.
        { "a storyboard description", true, "<storyboard/>", 0, false, top },
        { "a storyboard description alone", false, "<storyboard/>", 0, false, top },
    };
    Painter("paint", kSourceGreen);
    SMaskSeen seen;
    InstallMaskEffects(&seen);
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> regions(new CVxMaskGeneratorRegionInfo);
    regions->regions().emplace_back();
    // The storyboard draws the mask with the filter's own context for it, made once.
    ASSERT_TRUE(boxBlur);
    const CVxRefPtr<CVxAppFxInstance> instance = boxBlur->createInstance();
    // Stored under id 1, the id of the filter below, so the graph finds the instance that is to
    // keep the storyboard context.
    clips[0].instances[1] = instance;
    // Remembers the context of the first storyboard row so that a later row can prove it is used
    // again. The instance outlives the loop.
    IVxEffectContext* firstStoryboardContext = nullptr;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each row, so the counters below read 0 or 1 for this row alone.
        seen = {};
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(16, 16, SourceSolid(kSourceRed));
        clips[0].videoFilters = { NamedItem(1, "paint", 0, -1) };
        // The settings carry the full description of the mask for all rows, including values that
        // the mask type in use does not need. This shows that the graph chooses by the
        // description.
        clips[0].fill = [&](std::int64_t, IVxEffectSettings* settings) {
            settings->SetRegionEnabled(true);
            settings->SetRegionInfo(c.regions ? regions.get() : nullptr);
            settings->SetRegionFeatherWidth(2.5f);
            settings->SetRegionCoordinateSystem(c.coordinates);
            settings->SetIgnoreBackground(true);
            settings->SetInverseRegion(c.inverse);
            settings->SetRegionStoryboardDescription(CVxString(c.description));
            settings->SetRegionStoryboardResourceDir(CVxString("/assets/masks"));
        };
        const auto graph = GraphAt(Tracks(1), kSecond);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
        ASSERT_TRUE(result);
        ExpectPicture(result.get(), c.expected);

        const bool storyboard = *c.description != 0;
        // Exactly one of the two mask effects may run, and a description that is not empty decides
        // for the storyboard even when regions are given.
        EXPECT_EQ(seen.storyboardRenders, storyboard ? 1 : 0);
        EXPECT_EQ(seen.shapeRenders, storyboard ? 0 : 1);
        // The mask is drawn from the filter's input, at the processed frame's size.
        EXPECT_EQ(seen.maskSource, frame.get());
        EXPECT_EQ(seen.mask.width, 16u);
        EXPECT_EQ(seen.mask.height, 16u);
        ASSERT_EQ(seen.blended.size(), 3u);
        // The blend has to get the unprocessed frame first; with the first two inputs swapped, the
        // effect would show outside the mask.
        EXPECT_EQ(seen.blended[0], frame.get());
        EXPECT_TRUE(seen.ignoreBackground);
        EXPECT_EQ(seen.inverse, c.inverse);
        if (storyboard) {
            // The fill does not ask for this parameter, so the graph itself sets it when it uses
            // the storyboard to draw a mask.
            EXPECT_TRUE(seen.noBackground);
            EXPECT_EQ(seen.description, c.description);
            EXPECT_EQ(seen.resourceFolder, "/assets/masks");
            // The frame's time comes first and the filter's start second. The filter has no end of
            // its own, and the end arrives as the lowest 64-bit value.
            EXPECT_EQ(seen.times[0], kSecond);
            EXPECT_EQ(seen.times[1], 0);
            EXPECT_EQ(seen.times[2], std::numeric_limits<std::int64_t>::min());
            CVxComPtr<IVxEffectContext> kept;
            // The instance is asked for the context it holds, which must be the one the draw
            // received.
            instance->getStoryboardEffectContext(nullptr, &kept, false);
            ASSERT_TRUE(kept);
            EXPECT_EQ(seen.storyboardContext, kept.get());
            if (!firstStoryboardContext)
                firstStoryboardContext = kept.get();
            // The second storyboard row gets the same context as the first although its graph is
            // new, because the context lives with the instance.
            EXPECT_EQ(kept.get(), firstStoryboardContext);
        } else {
            EXPECT_EQ(seen.regions, regions.get());
            EXPECT_NEAR(seen.feather, 2.5, 1e-6);
            // The number 1 stands for timeline coordinates and 0 for NDC. The effect receives the
            // choice as text.
            EXPECT_EQ(seen.coordinates, c.coordinates == 1 ? "timeline" : "NDC");
        }
    }
}

// Without the mask's effects, or when the processed frame has another shape than the input, the
// processed frame stays whole.
TEST_F(VideoGraphMaskTest, AMaskThatCannotBeDrawnLeavesTheProcessedFrameWhole)
{
    // Two rows take the mask effects away. The third has them all but feeds an input 8 pixels
    // wide, while the processed frame is 16 wide.
    struct SCase {
        const char* name;
        const char* description;
        int inputWidth;
        bool installMaskEffects;
        const char* logged;
    };
    const SCase cases[] = {
        { "no shape mask", "", 16, false, "Failed to create video effect shape mask" },
        { "no storyboard", "<storyboard/>", 16, false, "Failed to create video effect storyboard" },
        { "an input of another size", "", 8, true, nullptr },
    };
    const CVxRefPtr<CVxMaskGeneratorRegionInfo> regions(new CVxMaskGeneratorRegionInfo);
    regions->regions().emplace_back();
    // The built-in effects but the shape mask and the storyboard, as where they cannot be made.
    const VxVideoEffectMaker withoutShapeMask
        = [](const CVxByteArray& name, IVxVideoEffectResourceManager* manager) -> CVxComPtr<IVxVideoEffect> {
        // Stays null when a name is refused or the creation fails. The name check comes first, so
        // for the two missing effects the built-in factory is not called at all.
        IVxVideoEffect* made = nullptr;
        if (name == CVxByteArray("shape mask") || name == CVxByteArray("storyboard")
            || CreateBuiltinVideoEffect(name.constData(), manager, 0, &made) != VxResultSuccess)
            return nullptr;
        return CVxComPtr<IVxVideoEffect>(made);
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The effects made and missed so far go with the cache.
        effects = std::make_unique<CVxVideoEffectCache>(
            gpu.resourceManager(), c.installMaskEffects ? VxVideoEffectMaker() : withoutShapeMask);
        // The processor of the row before points to the cache that was just replaced, so it is
        // replaced too.
        processor = std::make_unique<CTestGraphProcessor>(&gpu, effects.get());
        Painter("paint", kSourceGreen);
        SMaskSeen seen;
        if (c.installMaskEffects)
            InstallMaskEffects(&seen);
        const CVxComPtr<IVxVideoFrame> frame = GpuFrame(c.inputWidth, 16, SourceSolid(kSourceRed));
        clips[0].videoFilters = { NamedItem(1, "paint", 0, -1) };
        clips[0].fill = [&](std::int64_t, IVxEffectSettings* settings) {
            settings->SetRegionEnabled(true);
            settings->SetRegionInfo(regions.get());
            settings->SetRegionStoryboardDescription(CVxString(c.description));
        };
        const auto graph = GraphAt(Tracks(1), kSecond);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, frame.get() } });
        ASSERT_TRUE(result);
        // The result has the size of the processed frame, not that of the input, which in the last
        // row is 8 wide.
        EXPECT_EQ(PositionOf(result.get()).width, 16u);
        // Green all over means that the effect shows everywhere. A mask that cannot be applied
        // must neither drop the filter nor cut it in half.
        ExpectPicture(result.get(), SourceSolid(kSourceGreen));
        EXPECT_EQ(seen.shapeRenders, 0);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
}

namespace {

// What an extra effect of a transition saw.
struct SExtraSeen {
    // The first pixel of the input, which is enough to tell what the effect was given because the
    // inputs in this test are of one colour.
    SourcePixel input {};
    // Parameter 100 as the effect saw it. It starts at 0 and the callback passes 1 or more, so 0
    // means that the effect never drew.
    double order = 0.0;
    std::int64_t times[3] = { 0, 0, 0 };
    IVxEffectContext* context = nullptr;
};

// Fills extra effect i's parameter 100 with i + 1.
struct CExtraFillingTransitionCallback : CRatioTransitionCallback {
    bool applyExtraEffectSettings(std::int32_t index, IVxEffectSettings* settings) override
    {
        // Index 0 gets 1 and index 1 gets 2, so the recorded value tells whose settings an effect
        // was given.
        settings->SetFloatParam(100, index + 1);
        return true;
    }
};

} // namespace

// The transition's extra effects draw over its mix one after the other, each with its own values,
// the transition's times and its own effect object; one that cannot draw leaves what it was given.
TEST_F(VideoGraphRenderTest, ATransitionsExtraEffectsDrawOverItsMixInOrder)
{
    // The three rows change the second effect alone. The first one draws in all of them, so there
    // is always something for the second to draw over or to leave as it is.
    struct SCase {
        const char* name;
        bool secondNeedsObject;
        bool objectGiven;
        // False: the second cannot draw.
        bool rendered;
    };
    const SCase cases[] = {
        { "two extra effects", false, false, true },
        { "an extra effect with its object", true, true, true },
        { "an extra effect without the object it needs", true, false, false },
    };
    SExtraSeen first;
    SExtraSeen second;
    const auto recordingDraw = [this](SExtraSeen* seen, const SourcePicture& paint) {
        return [this, seen, paint](IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output,
                   IVxEffectSettings* settings, IVxEffectContext* context) {
            seen->input = Pixels(inputs[0])[0];
            seen->order = settings->GetFloatParam(100);
            settings->GetTimes(&seen->times[0], &seen->times[1], &seen->times[2]);
            seen->context = context;
            Paint(output, paint);
        };
    };
    // Clear in the lower half, so the picture of the second effect cannot be confused with the
    // full green of the first.
    const SourcePicture greenTop = [](int, int y) { return y < 8 ? kSourceGreen : kSourceClear; };
    InstallStandIn(*effects, gpu.resourceManager(), "first extra", StandInShape(1, Declares({ 100 }, {})),
        recordingDraw(&first, SourceSolid(kSourceGreen)));
    InstallStandIn(*effects, gpu.resourceManager(), "second extra", StandInShape(1, Declares({ 100 }, {})),
        recordingDraw(&second, greenTop));
    const STestEffectShape objectShape = StandInShape(1, Declares({ 100 }, {}), VxVideoEffectUsesContext);
    InstallStandIn(
        *effects, gpu.resourceManager(), "second extra with object", objectShape, recordingDraw(&second, greenTop));
    STestEffectShape withContexts = objectShape;
    withContexts.hasContexts = true;
    // Used as a source of context objects and not installed in the cache. The effect that needs an
    // object does not make one in this test; it comes from the transition.
    const auto objectDescriptor = CTestEffectDescriptor::create("object", withContexts);
    const CVxComPtr<IVxVideoFrame> outgoing = GpuFrame(16, 16, SourceSolid(kSourceRed));
    const CVxComPtr<IVxVideoFrame> incoming = GpuFrame(16, 16, SourceSolid(kSourceBlue));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        first = {};
        second = {};
        // Declared before the timeline and the graph, which refer to it, so it is destroyed after
        // them at the end of the pass.
        CExtraFillingTransitionCallback callback;
        CVxComPtr<IVxEffectContext> object;
        if (c.objectGiven) {
            IVxEffectContext* made = nullptr;
            ASSERT_EQ(objectDescriptor->CreateEffectContext(false, &made), VxResultSuccess);
            object.reset(made);
            // One entry for each extra effect, in their order. The first has none, which is why
            // its recorded context must be null.
            callback.extraContexts = { nullptr, object };
        }
        const std::vector<CVxByteArray> extras
            = { "first extra", c.secondNeedsObject ? "second extra with object" : "second extra" };
        const auto timeline = FakeTimeline(&items, [&](CVxEngineTimelineBuilder& builder) {
            const std::uint32_t track = builder.addVideoTrack(&tracks[0]);
            builder.addImageClip(track, CVxString("a.png"), 0, 2 * kSecond, &clips[0]);
            builder.addImageClip(track, CVxString("b.png"), 2 * kSecond, 4 * kSecond, &clips[1]);
            builder.addVideoTransition(track, 0, kSecond, 3 * kSecond, "video fade", &callback, extras);
        });
        // Rendered at 2 s, the middle of the transition from 1 s to 3 s, so the mix is half and
        // half.
        const auto graph = GraphAt(timeline, 2 * kSecond);
        ASSERT_TRUE(graph);
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, outgoing.get() }, { 1, incoming.get() } });
        // The first draws over the transition's half-way mix, the second over the first.
        const SourcePixel mix = Mix(kSourceRed, kSourceBlue, 0.5);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(first.input[i], mix[i], 2) << i;
        EXPECT_EQ(first.order, 1.0);
        // The extra effects get the time of the frame followed by the start and the end of the
        // transition.
        EXPECT_EQ(first.times[0], 2 * kSecond);
        EXPECT_EQ(first.times[1], kSecond);
        EXPECT_EQ(first.times[2], 3 * kSecond);
        EXPECT_EQ(first.context, nullptr);
        ASSERT_TRUE(result);
        if (!c.rendered) {
            // The second effect was left out for want of its object. Its record is untouched, and
            // the output of the first is the final picture.
            EXPECT_EQ(second.order, 0.0);
            ExpectPicture(result.get(), SourceSolid(kSourceGreen));
            continue;
        }
        // The second effect draws over the output of the first, so its input is green and no
        // longer the mix of red and blue.
        EXPECT_EQ(second.input, kSourceGreen);
        EXPECT_EQ(second.order, 2.0);
        EXPECT_EQ(second.context, object.get());
        ExpectPicture(result.get(), greenTop);
    }
}

// A clip's own positioning effect places the frame in its window in place of the built-in
// placement; outside it, or when the model refuses its values, the frame goes on unplaced; one that
// cannot be made leaves the built-in placement.
TEST_F(VideoGraphRenderTest, AClipsOwnPositioningEffectPlacesItInItsWindow)
{
    // The filter graph is the same for all rows. What changes is whether the clip's own effect is
    // active, accepted and available, and the width of the result tells the outcomes apart: 16
    // means placed, 8 means passed through.
    struct SCase {
        const char* name;
        std::int64_t in;
        bool refusesSettings;
        const char* effect;
        // 1: placed by the effect, 0: the input passed through, -1: placed as without the effect.
        int outcome;
    };
    const SCase cases[] = {
        { "in its window", 0, false, "own placement", 1 },
        { "before its window", 2 * kSecond, false, "own placement", 0 },
        { "the model refuses its values", 0, true, "own placement", 0 },
        { "an effect that cannot be made", 0, false, "no such placement", -1 },
    };
    SSeenValues seen;
    std::int64_t times[3] = { 0, 0, 0 };
    IVxEffectContext* givenObject = nullptr;
    std::int32_t aspectRatio = -1;
    InstallStandIn(*effects, gpu.resourceManager(), "own placement", StandInShape(1, Declares({ 100 }, {})),
        [&](IVxVideoFrame* const* inputs, std::uint32_t, IVxVideoFrame* output, IVxEffectSettings* settings,
            IVxEffectContext* context) {
            seen.output = PositionOf(output);
            seen.floats[100] = settings->GetFloatParam(100);
            seen.presentInputs = { inputs[0] != nullptr };
            settings->GetTimes(&times[0], &times[1], &times[2]);
            aspectRatio = settings->GetAspectRatioKind();
            givenObject = context;
            Paint(output, SourceSolid(kSourceGreen));
        });
    // A separate record, because the raw filter also renders and would overwrite the values seen
    // by the placement.
    SSeenValues kept;
    Recorder("keep", &kept, {}, {}, StandInShape());
    STestEffectShape withContexts = StandInShape();
    withContexts.hasContexts = true;
    const auto objectDescriptor = CTestEffectDescriptor::create("object", withContexts);
    IVxEffectContext* made = nullptr;
    ASSERT_EQ(objectDescriptor->CreateEffectContext(false, &made), VxResultSuccess);
    // One context is shared by all rows. The row that draws must receive exactly this object.
    const CVxComPtr<IVxEffectContext> object(made);
    const CVxComPtr<IVxVideoFrame> tall = GpuFrame(8, 16, SourceSolid(kSourceRed));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        seen = {};
        givenObject = nullptr;
        // A raw filter puts a positioner after it.
        clips[0].videoFilters = { NamedItem(1, "keep") };
        clips[0].raw = { 1 };
        // Id 7 keeps the positioning filter apart from filter 1, as both get their values from the
        // same fill. The out point of -1 lets its window run to the end of the clip, which is the
        // 4 s expected below.
        clips[0].positioningFilter = NamedItem(7, c.effect, c.in, -1);
        clips[0].positioningFilter.refusesSettings = c.refusesSettings;
        clips[0].positioningFilter.context = object;
        clips[0].fill = [](std::int64_t id, IVxEffectSettings* settings) {
            if (id == 7)
                settings->SetFloatParam(100, 0.25);
        };
        const auto graph = GraphAt(Tracks(1), kSecond);
        ASSERT_TRUE(graph);
        ASSERT_EQ(DescribeGraph(*graph), "positioner(filter:keep(source#0))");
        const CVxComPtr<IVxVideoFrame> result = Render(*graph, { { 0, tall.get() } });
        ASSERT_TRUE(result);
        if (c.outcome < 0) {
            EXPECT_EQ(PositionOf(result.get()).width, 16u);
            // The index is row 8, column 8, in the middle of the 16 by 16 output, where the
            // built-in placement must show the clip. The missing entry for 100 proves that the own
            // effect did not run.
            EXPECT_EQ(Pixels(result.get())[16 * 8 + 8], kSourceRed);
            EXPECT_EQ(seen.floats.count(100), 0u);
            continue;
        }
        if (c.outcome == 0) {
            // Still 8 wide: the built-in placement must not step in for an effect that exists but
            // is out of its window or was refused its values.
            EXPECT_EQ(PositionOf(result.get()).width, 8u);
            ExpectPicture(result.get(), SourceSolid(kSourceRed));
            continue;
        }
        EXPECT_EQ(PositionOf(result.get()).width, 16u);
        ExpectPicture(result.get(), SourceSolid(kSourceGreen));
        // The value arrives unchanged, and the whole 16 by 16 output is the effect's own picture,
        // with no bars from a built-in placement.
        EXPECT_EQ(seen.floats[100], 0.25);
        EXPECT_EQ(times[0], kSecond);
        EXPECT_EQ(times[1], 0);
        EXPECT_EQ(times[2], 4 * kSecond);
        EXPECT_EQ(givenObject, object.get());
        EXPECT_EQ(aspectRatio, VxAspectRatioIndexOfTimeline(graph->Timeline()));
    }
}
