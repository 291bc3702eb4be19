/*
 * Drives the built-in "plugin video fx" effect with instances of a test plug-in library and judges
 * it by the pixels drawn, the actions the plug-in logged and the debug text. The fixture makes the
 * host, effect, settings and context in that order; Attach then creates an instance and puts it
 * into the context, where Render and IsPassThrough find it. Mark and ActionsSince cut one test's
 * share out of a log that keeps growing. The context's Cleanup destroys the attached instance, so
 * it has to run while the host still exists.
 */
#include "CPluxHost.h"
#include "CTestTextureFrame.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxPluginVideoEffectContext.h"
#include "IVxVideoEffect.h"
#include "OglEffectTest.h"
#include "PluxTestHost.h"
#include "VxBuiltinEffects.h"
#include "VxQelTextureOrientation.h"
#include "VxReadTextureRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The sides differ, so a mix-up of width and height cannot give the expected picture.
constexpr int kWidth = 16;
constexpr int kHeight = 8;

// Answers "behaviour" with a fixed text and "Progress" with the instance's progress, as the user of
// a transition does.
class CProgressCallback : public CPluxVideoEffectInstanceCallback {
public:
    // The type behind outputs[0] depends on the name: a const char* for "behaviour", a double for
    // "Progress". For other names, and for "Progress" without an instance, the outputs stay
    // untouched and false is returned.
    bool GetParamValue(const char* name, double, void* const outputs[kMaxOutputs]) override
    {
        // The pointer handed out leads into the string's own buffer, so it holds only until
        // behaviour is assigned again.
        if (std::string(name) == "behaviour") {
            *static_cast<const char**>(outputs[0]) = behaviour.c_str();
            return true;
        }
        if (std::string(name) == "Progress" && instance) {
            *static_cast<double*>(outputs[0]) = instance->getProgress();
            return true;
        }
        return false;
    }

    // Read anew at each query, so a test can change how an existing instance behaves, as the
    // failing render below does.
    std::string behaviour;
    // Not owned. Attach sets it once the instance is made, and it must be pointed elsewhere or
    // left unused when that instance dies.
    CPluxVideoEffectInstance* instance = nullptr;
};

// The channel c of pixel (x, y), rows from the top, distinct for every pixel of a picture.
std::uint8_t testPictureByte(int seed, int x, int y, int c)
{
    // Seed 1 at x 2, y 3, channel 1 gives 53 + 26 + 87 + 71 = 237; at x 15, y 7, channel 2 the sum
    // 593 wraps to 81. Alpha is 255 throughout.
    return std::uint8_t(c == 3 ? 255 : (seed * 53 + x * 13 + y * 29 + c * 71) % 256);
}

class CVxPluginVideoEffectTest : public OglEffectTest {
protected:
    void SetUp() override
    {
        // The base goes first, because the effect and the textures need the manager and context it
        // provides.
        OglEffectTest::SetUp();
        m_host.reset(new CPluxHost);
        m_host->loadPlugins(pluxTestPaths({ PLUX_TEST_PLUGIN_OK }));
        IVxVideoEffect* effect = nullptr;
        // A failed ASSERT leaves only SetUp; the test body is skipped but TearDown still runs, so
        // it has to cope with members that are still null.
        ASSERT_EQ(CreateBuiltinVideoEffect("plugin video fx", manager.get(), 0, &effect), VxResultSuccess);
        m_effect.reset(effect);
        IVxEffectSettings* settings = nullptr;
        ASSERT_EQ(m_effect->CreateEffectSettings(&settings), VxResultSuccess);
        m_settings.reset(settings);
        // These times are what the plug-in later logs as 500 and 2000: (1500000 - 1000000) / 1000
        // for inTime and (3000000 - 1000000) / 1000 for duration.
        m_settings->SetTimes(1500000, 1000000, 3000000);
        IVxEffectContext* made = nullptr;
        ASSERT_EQ(m_effect->CreateEffectContext(false, &made), VxResultSuccess);
        m_context.reset(made);
    }
    void TearDown() override
    {
        // Cleanup sends the last actions to an attached instance, which takes a live host and a
        // loaded library. The context is null when SetUp stopped early.
        if (m_context)
            m_context->Cleanup(nullptr, nullptr, nullptr);
        m_context.reset();
        m_effect.reset();
        m_host.reset();
        OglEffectTest::TearDown();
    }

    // An instance of the plug-in, put into the effect's context.
    CVxRefPtr<CPluxVideoEffectInstance> Attach(const char* identifier, const char* behaviour = "")
    {
        // Set before the instance is made, since the plug-in may already ask for it while handling
        // CreateInstance.
        m_callback->behaviour = behaviour;
        CVxRefPtr<CPluxVideoEffectInstance> instance = m_host->createEffectInstance(
            m_host->findPlugin(CVxByteArray(identifier)), kPluxRenderContextOpenGL, m_callback.get());
        m_callback->instance = instance.get();
        CVxComPtr<IVxPluginVideoEffectContext> pluginContext;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; the null
        // check below takes over its part.
        EXPECT_EQ(m_context->QueryInterface(IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext)),
            VxResultSuccess);
        if (!pluginContext)
            return instance;
        // The new instance exists before the old one is destroyed. A mark taken after Attach
        // therefore leaves out both the creation and that destruction.
        Detach(pluginContext.get());
        pluginContext->SetEffectInstance(instance.get());
        // The caller gets a reference of its own, which lets a test look at the instance after the
        // context has let it go.
        return instance;
    }
    // The instance put in before goes as the context would let it go.
    void Detach(IVxPluginVideoEffectContext* pluginContext)
    {
        CPluxVideoEffectInstance* previous = nullptr;
        pluginContext->GetEffectInstance(&previous);
        if (previous) {
            // The host goes first, while the pointer is still good; release() may drop the last
            // reference, so previous is not touched after it.
            m_host->releaseEffectInstance(previous);
            previous->release();
        }
        // Done even when nothing was attached, so the context ends up empty in either case.
        pluginContext->SetEffectInstance(nullptr);
    }

    // A frame of the test picture of seed, its rows stored top-down (as uploaded) or bottom-up (as
    // drawn).
    CVxComPtr<IVxVideoFrame> PictureFrame(int seed, bool bottomUp)
    {
        std::vector<std::uint8_t> bytes;
        for (int row = 0; row < kHeight; ++row) {
            // With bottomUp, row 0 in memory holds picture row 7 and row 7 holds picture row 0.
            const int y = bottomUp ? kHeight - 1 - row : row;
            for (int x = 0; x < kWidth; ++x) {
                for (int c = 0; c < 4; ++c)
                    bytes.push_back(testPictureByte(seed, x, y, c));
            }
        }
        CVxRefPtr<CQelTexture> texture(
            context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        // The rows are packed without padding, 16 * 4 = 64 bytes each.
        EXPECT_TRUE(context->UploadTextureImage(texture.get(), bytes.data(), kWidth * 4, 0, 0, kWidth, kHeight, 0, 0));
        // The mark has to agree with the order the rows were stored in; then both variants show
        // the same picture, and the tests can expect the same pixels from them.
        VxSetQelTextureBottomUp(texture.get(), bottomUp);
        return CTestTextureFrame::create(texture.get(), kWidth, kHeight);
    }
    CVxComPtr<IVxVideoFrame> OutputFrame()
    {
        // Nothing is uploaded and no orientation is set here, so what a test reads back stems from
        // the render.
        CVxRefPtr<CQelTexture> texture(
            context->CreateTexture(QelFormatRGBA8, { kWidth, kHeight }, 1, QelTextureRenderTarget));
        return CTestTextureFrame::create(texture.get(), kWidth, kHeight);
    }
    VxResult Render(const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output)
    {
        // The order of inputs matters: a transition takes the outgoing picture first and the
        // incoming one second.
        return m_effect->Render(
            inputs.data(), std::uint32_t(inputs.size()), output, m_settings.get(), m_context.get(), 0);
    }
    std::vector<PluxTestActionRecord> ActionsSince(std::size_t mark) const
    {
        std::vector<PluxTestActionRecord> actions = pluxTestActions(PLUX_TEST_PLUGIN_OK);
        // The mark is capped at the log's length, so a mark of 5 on a log of 3 entries gives an
        // empty list instead of erasing past the end.
        actions.erase(actions.begin(), actions.begin() + std::ptrdiff_t(std::min(mark, actions.size())));
        return actions;
    }
    static std::vector<std::int32_t> Codes(const std::vector<PluxTestActionRecord>& actions)
    {
        std::vector<std::int32_t> codes;
        for (const PluxTestActionRecord& action : actions)
            codes.push_back(action.action);
        return codes;
    }
    // The log's present length, to be taken just before the actions a test wants to see.
    static std::size_t Mark() { return pluxTestActions(PLUX_TEST_PLUGIN_OK).size(); }

    CVxRefPtr<CPluxHost> m_host;
    // One callback serves every instance of a test, so a new behaviour reaches an earlier instance
    // too. It lives until the fixture goes, hence past the Cleanup in TearDown.
    CVxRefPtr<CProgressCallback> m_callback { new CProgressCallback };
    CVxComPtr<IVxVideoEffect> m_effect;
    CVxComPtr<IVxEffectSettings> m_settings;
    CVxComPtr<IVxEffectContext> m_context;
};

TEST_F(CVxPluginVideoEffectTest, AFilterDrawsTheInvertAndTheInstanceLivesFromInitToDestroy)
{
    // Taken before Attach, so that CreateInstance is part of the expected list.
    const std::size_t mark = Mark();
    CVxRefPtr<CPluxVideoEffectInstance> instance = Attach("com.test.filter");
    ASSERT_TRUE(instance);
    // Both renders use one instance, which is why the list below has two Render actions but a
    // single InitInstance.
    for (const bool bottomUp : { false, true }) {
        SCOPED_TRACE(bottomUp ? "input stored bottom-up" : "input stored top-down");
        const auto input = PictureFrame(1, bottomUp);
        const auto output = OutputFrame();
        ASSERT_EQ(Render({ input.get() }, output.get()), VxResultSuccess);
        const auto pixels = VxReadTextureRows(*context, output->GetTexture());
        // The plug-in wrote the rows as its input had them, and said so.
        EXPECT_EQ(QelTextureIsUpsideDown(output->GetTexture()), !bottomUp);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int c = 0; c < 4; ++c) {
                    // Colours are inverted and alpha is kept: an input of 237 must come out as 18.
                    const int expected = c == 3 ? 255 : 255 - testPictureByte(1, x, y, c);
                    // The pixels read back are fractions of 1, scaled here to bytes; one step of
                    // rounding is allowed. Misses are counted, so a bad picture gives one failure
                    // rather than up to 512.
                    wrong += std::abs(
                                 int(std::lround(pixels[std::size_t(y * kWidth + x)][std::size_t(c)] * 255)) - expected)
                        > 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The duration is set on the instance just for the call: the plug-in logged 2000, yet the
    // instance reads 0 again afterwards.
    EXPECT_EQ(instance->duration(), 0.0);
    m_context->Cleanup(nullptr, nullptr, nullptr);
    // The second Cleanup finds no instance left and must add nothing to the log.
    m_context->Cleanup(nullptr, nullptr, nullptr);

    const auto actions = ActionsSince(mark);
    EXPECT_EQ(Codes(actions),
        (std::vector<std::int32_t> { kPluxActionCreateInstance, kPluxActionInitInstance, kPluxActionRender,
            kPluxActionRender, kPluxActionCleanupInstance, kPluxActionDestroyInstance }));
    for (const PluxTestActionRecord& action : actions) {
        if (action.action == kPluxActionRender) {
            EXPECT_EQ(action.inTime, 500.0);
            EXPECT_EQ(action.duration, 2000.0);
        }
    }
    EXPECT_FALSE(instance->isInitialized());
    EXPECT_EQ(debugOutputOf([] {}), "");
}

TEST_F(CVxPluginVideoEffectTest, ATransitionMixesItsInputsByTheProgressTurnedTheWayItAsked)
{
    CVxRefPtr<CPluxVideoEffectInstance> instance = Attach("com.test.transition");
    ASSERT_TRUE(instance);
    // A quarter of the way, so the first input weighs 0.75 and the second 0.25; swapped inputs
    // would show.
    instance->setProgress(0.25);
    // The plug-in asks for bottom-up inputs: the top-down one reaches it as a turned copy.
    const auto from = PictureFrame(1, false);
    const auto to = PictureFrame(2, true);
    const auto output = OutputFrame();
    ASSERT_EQ(Render({ from.get(), to.get() }, output.get()), VxResultSuccess);
    EXPECT_FALSE(QelTextureIsUpsideDown(output->GetTexture()));
    // The turning was done on a copy, so the caller's own texture keeps its orientation.
    EXPECT_TRUE(QelTextureIsUpsideDown(from->GetTexture()));
    const auto pixels = VxReadTextureRows(*context, output->GetTexture());
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                // At x 0, y 0, channel 0 the inputs are 53 and 106, so 39.75 + 26.5 = 66.25 is
                // expected. That value is not rounded, hence the wider tolerance of 1.5.
                const double expected = 0.75 * testPictureByte(1, x, y, c) + 0.25 * testPictureByte(2, x, y, c);
                wrong += std::abs(pixels[std::size_t(y * kWidth + x)][std::size_t(c)] * 255 - expected) > 1.5;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(CVxPluginVideoEffectTest, PassThroughFollowsThePinThePluginNamesForItsKind)
{
    struct SCase {
        const char* identifier;
        const char* behaviour;
        bool passes;
        std::uint32_t index;
    };
    // A filter's input is "Source" at index 0; a transition has "SourceFrom" at 0 and "SourceTo"
    // at 1. A name that belongs to the other kind, or no name, means the effect must be rendered.
    const SCase cases[] = {
        { "com.test.filter", "pass:Source", true, 0 },
        { "com.test.filter", "pass:SourceTo", false, 0 },
        { "com.test.filter", "", false, 0 },
        { "com.test.transition", "pass:SourceFrom", true, 0 },
        { "com.test.transition", "pass:SourceTo", true, 1 },
        { "com.test.transition", "pass:Source", false, 0 },
    };
    const auto input = PictureFrame(1, false);
    IVxVideoFrame* inputs[] = { input.get(), input.get() };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.identifier) + " " + c.behaviour);
        CVxRefPtr<CPluxVideoEffectInstance> instance = Attach(c.identifier, c.behaviour);
        const std::size_t mark = Mark();
        // 7 is no valid index here, so it shows that index is left alone when the answer is no.
        std::uint32_t index = 7;
        EXPECT_EQ(m_effect->IsPassThrough(inputs, 2, m_settings.get(), m_context.get(), 0, &index), c.passes);
        EXPECT_EQ(index, c.passes ? c.index : 7u);
        const auto actions = ActionsSince(mark);
        // ASSERT, because the next lines read actions[0]. The one entry also shows that the
        // question does not initialize the instance.
        ASSERT_EQ(Codes(actions), std::vector<std::int32_t> { kPluxActionQueryPassThrough });
        EXPECT_EQ(actions[0].inTime, 500.0);
        EXPECT_EQ(actions[0].duration, 2000.0);
        EXPECT_EQ(instance->duration(), 0.0);
        EXPECT_FALSE(instance->isInitialized());
    }
}

TEST_F(CVxPluginVideoEffectTest, FailuresOfThePluginFailTheFrameAndSayWhy)
{
    const auto input = PictureFrame(1, false);
    const auto output = OutputFrame();
    {
        // The creation succeeds and the first Render fails, as InitInstance is put off until then.
        // No Render action may follow the failed initialization.
        CVxRefPtr<CPluxVideoEffectInstance> instance = Attach("com.test.filter", "initfail");
        const std::size_t mark = Mark();
        EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(Render({ input.get() }, output.get()), VxResultFailure); }),
            "Failed to issue InitInstance action to effect instance!\n");
        EXPECT_EQ(Codes(ActionsSince(mark)), std::vector<std::int32_t> { kPluxActionInitInstance });
    }
    {
        // Made as it should be, failing only its render.
        Attach("com.test.filter");
        // Changed only after Attach, because "fail" can also make the plug-in refuse
        // CreateInstance.
        m_callback->behaviour = "fail";
        EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(Render({ input.get() }, output.get()), VxResultFailure); }),
            "Failed to issue Render action!\n");
    }
    // Without an instance there is nothing to render.
    CVxComPtr<IVxPluginVideoEffectContext> pluginContext;
    ASSERT_EQ(m_context->QueryInterface(IID_IVxPluginVideoEffectContext, reinterpret_cast<void**>(&pluginContext)),
        VxResultSuccess);
    Detach(pluginContext.get());
    // A non-null junk value, compared but not dereferenced; it shows that the getter really writes
    // null when nothing is attached.
    CPluxVideoEffectInstance* held = reinterpret_cast<CPluxVideoEffectInstance*>(1);
    pluginContext->GetEffectInstance(&held);
    EXPECT_EQ(held, nullptr);
    // A null target has to be tolerated; the check is that the call returns.
    pluginContext->GetEffectInstance(nullptr);
    EXPECT_EQ(Render({ input.get() }, output.get()), VxResultFailure);
    EXPECT_EQ(m_context->QueryInterface(IID_IVxPluginVideoEffectContext, nullptr), VxResultNullPointer);
}

TEST_F(CVxPluginVideoEffectTest, ClosingANeverInitializedInstanceOnlyReleasesIt)
{
    CVxRefPtr<CPluxVideoEffectInstance> instance = Attach("com.test.filter");
    // Taken after Attach, so CreateInstance is not in the list.
    const std::size_t mark = Mark();
    m_context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    m_context->Cleanup(nullptr, nullptr, nullptr);
    // Cached resources are released even without initialization, but CleanupInstance is left out
    // because no InitInstance came before it.
    EXPECT_EQ(Codes(ActionsSince(mark)),
        (std::vector<std::int32_t> { kPluxActionReleaseCachedResources, kPluxActionDestroyInstance }));
}

} // namespace
