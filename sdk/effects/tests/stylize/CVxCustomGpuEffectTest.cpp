// "custom gpu" on llvmpipe with a renderer of the test's own: what the renderer is handed, its raw GL
// drawn into the output, the textures it borrows, and a user object set from another thread while
// frames render.
#include "CVxLightUnknown.h"
#include "CVxOglTexVideoFrameWrapper.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "GpuEffectTest.h"
#include "IVxCustomGpuVideoEffectCallback.h"
#include "IVxCustomGpuVideoEffectContext.h"
#include "IVxEffectContext.h"
#include "IVxEffectSettings.h"
#include "IVxVideoFrame.h"
#include "LoggerTest.h"
#include "SVxFrameGeometry.h"
#include "SVxImagePlanes.h"
#include "VxPixelFormat.h"
#include "VxQelTextureOrientation.h"
#include "VxRenderVideoEffect.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using CVxCustomGpuEffectTest = GpuEffectTest;

// A shade the renderer clears the output to.
class CShade : public CVxLightUnknown {
public:
    explicit CShade(float value)
        : value(value)
    {
    }
    // Const, so a render can read the shade while another thread changes which object is set: only
    // the pointer moves between threads, not the number.
    const float value;
};

// Clears the output to the user object's shade (mid-grey without one) with raw GL, and keeps what
// it was handed.
class CClearingRenderer : public CVxLightUnknown, public IVxCustomVideoEffectRenderer {
public:
    VX_DECLARE_IUNKNOWN

    VxResult Initialize() override
    {
        ++initialized;
        return VxResultSuccess;
    }
    // Runs inside the effect's render call. It notes the input texture names, clears the output's
    // texture through a framebuffer of its own, then gives the test's hook the callback. It
    // reports success whatever the hook does, so a test has to check inside the hook what matters
    // to it.
    VxResult Render(IVxVideoFrame* const* inputs, std::uint32_t count, IUnknown* userObject, IVxVideoFrame* output,
        IVxEffectSettings*, IVxCustomGpuVideoEffectCallback* callback) override
    {
        ++rendered;
        // Cleared first, so the list holds the names of the latest render alone, in input order.
        // Without this a second render of two inputs would leave four names and the comparison in
        // the test would fail.
        inputNames.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            inputNames.push_back(dynamic_cast<CVxOglTexVideoFrameWrapper*>(inputs[i])->GetGLTextureName());
        // A null user object stays null through both casts, and one of another class becomes null
        // in the dynamic_cast. Either way the clear falls back to 0.5. The static step presumes
        // that a user object derives from CVxLightUnknown, as CShade does.
        const auto* shade = dynamic_cast<CShade*>(static_cast<CVxLightUnknown*>(userObject));
        // The function table comes from the context current on the calling thread, so this works
        // only where the effect calls the renderer with its GL context current.
        CVxOpenGLFunctionTable* gl = CVxOpenGLContext::currentContext()->functions()->table();
        GLuint framebuffer = 0;
        gl->glGenFramebuffers(1, &framebuffer);
        gl->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // Attaching the output's own texture makes the clear below write straight into the frame,
        // with no copy afterwards.
        gl->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
            dynamic_cast<CVxOglTexVideoFrameWrapper*>(output)->GetGLTextureName(), 0);
        const float value = shade ? shade->value : 0.5f;
        gl->glClearColor(value, value, value, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        // Unbinds before deleting, so GL calls made after this one don't go on drawing into the
        // output's texture.
        gl->glBindFramebuffer(GL_FRAMEBUFFER, 0);
        gl->glDeleteFramebuffers(1, &framebuffer);
        // Empty unless a test sets it. It runs while the effect's render call is still on the
        // stack, which is when the callback is on loan.
        if (during)
            during(callback);
        return VxResultSuccess;
    }
    VxResult Notify() override { return VxResultSuccess; }
    VxResult ReleaseCaches() override
    {
        ++cachesReleased;
        return VxResultSuccess;
    }

    int initialized = 0;
    std::atomic<int> rendered { 0 };
    int cachesReleased = 0;
    std::vector<std::uint32_t> inputNames;
    std::function<void(IVxCustomGpuVideoEffectCallback*)> during;
};

// One effect with its settings and context. The last member is another interface of the same
// context, not a second object. Members are released in reverse order, so the effect goes last
// unless a test resets it earlier.
struct SCustomSetup {
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxComPtr<IVxCustomGpuVideoEffectContext> custom;
};

// Opaque and 4 x 3, the same size as the output frames the tests allocate, so images can be
// compared pixel by pixel.
SCpuImage Grey(float value)
{
    return SCpuImage(4, 3, { value, value, value, 1 });
}

} // namespace

class CVxCustomGpuEffectFixture : public CVxCustomGpuEffectTest {
protected:
    // Leaves the context without a renderer; each test installs its own through the custom
    // interface.
    SCustomSetup Make()
    {
        SCustomSetup setup;
        setup.effect = CreateEffect("custom gpu");
        setup.settings = CreateSettings(setup.effect.get());
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(setup.effect->CreateEffectContext(false, &made), VxResultSuccess);
        setup.context.reset(made);
        void* found = nullptr;
        // QueryInterface hands out a reference of its own, so this pointer is held and released
        // apart from the context's.
        EXPECT_EQ(made->QueryInterface(IID_IVxCustomGpuVideoEffectContext, &found), VxResultSuccess);
        setup.custom.reset(static_cast<IVxCustomGpuVideoEffectContext*>(found));
        return setup;
    }
    // Calls the effect directly with an output the caller allocated. RenderVideoEffect, used in
    // the first test, instead hands back the frame it chose, which may be the input itself.
    VxResult Render(const SCustomSetup& setup, const std::vector<IVxVideoFrame*>& inputs, IVxVideoFrame* output)
    {
        return setup.effect->Render(
            inputs.data(), std::uint32_t(inputs.size()), output, setup.settings.get(), setup.context.get(), 0);
    }
};

// Without a renderer nothing is drawn: a render into a frame fails, and the engine's dispatch hands
// the input on as it is, every frame, without a word.
TEST_F(CVxCustomGpuEffectFixture, WithoutARendererNothingIsDrawnAndTheInputGoesOn)
{
    const SCustomSetup setup = Make();
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Grey(0.2f));
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 4, 3, 0, 0 });
    EXPECT_EQ(Render(setup, { input.get() }, output.get()), VxResultFailure);
    // Starts as a dummy that is not null, so the check below proves that GetRenderer wrote null. A
    // pointer that began as null would pass even if the call did nothing. The dummy is never
    // dereferenced.
    IVxCustomVideoEffectRenderer* renderer = reinterpret_cast<IVxCustomVideoEffectRenderer*>(1);
    setup.custom->GetRenderer(&renderer);
    EXPECT_EQ(renderer, nullptr);

    IVxVideoFrame* inputs[] = { input.get() };
    const SVxDefaultGeometry fallback { 4, 3, { 1, 1 }, { 1, 1 } };
    const std::string log = LoggerTest::debugOutputOf([&] {
        for (int frame = 0; frame < 3; ++frame) {
            IVxVideoFrame* passed = nullptr;
            ASSERT_EQ(RenderVideoEffect(setup.effect.get(), inputs, 1, setup.settings.get(), setup.context.get(), 0,
                          &fallback, 0, &passed),
                VxResultSuccess);
            const CVxComPtr<IVxVideoFrame> passedFrame(passed);
            // Compares pointers, not pixels: the very same frame must come back, not a copy that
            // looks alike.
            EXPECT_EQ(passedFrame.get(), input.get());
        }
    });
    EXPECT_EQ(log.find("Failed to render effect!"), std::string::npos) << log;

    // With a renderer the effect draws again.
    const CVxComPtr<CClearingRenderer> drawing(new CClearingRenderer());
    setup.custom->SetRenderer(drawing.get());
    IVxVideoFrame* drawn = nullptr;
    ASSERT_EQ(RenderVideoEffect(
                  setup.effect.get(), inputs, 1, setup.settings.get(), setup.context.get(), 0, &fallback, 0, &drawn),
        VxResultSuccess);
    const CVxComPtr<IVxVideoFrame> drawnFrame(drawn);
    EXPECT_NE(drawnFrame.get(), input.get());
    EXPECT_EQ(drawing->rendered, 1);
}

TEST_F(CVxCustomGpuEffectFixture, TheRendererDrawsTheOutputWithItsOwnGlFromTheLentInputs)
{
    const SCustomSetup setup = Make();
    const CVxComPtr<CClearingRenderer> renderer(new CClearingRenderer());
    setup.custom->SetRenderer(renderer.get());
    // The renderer is set before this call, so that the context has one to initialize by the time
    // it runs.
    setup.effect->InitEffectContext(setup.context.get(), setup.settings.get(), nullptr, false);
    EXPECT_EQ(renderer->initialized, 1);

    const CVxComPtr<IVxVideoFrame> first = FrameOf(Grey(0.2f));
    // The drawn input's upload is freed at once, so the first output takes over its texture.
    const CVxComPtr<IVxVideoFrame> second = FrameOf(Grey(0.8f), ETestRows::Rendered);
    // All three outputs exist together, so they hold separate textures. The third render expects
    // the same 0.5 as the first, and only a fresh texture shows that it was really drawn.
    const CVxComPtr<IVxVideoFrame> outputs[]
        = { NewFrame(false, { 4, 3, 0, 0 }), NewFrame(false, { 4, 3, 0, 0 }), NewFrame(false, { 4, 3, 0, 0 }) };
    const CVxComPtr<CShade> shade(new CShade(0.25f));
    for (const bool withShade : { false, true }) {
        setup.custom->SetUserObject(withShade ? static_cast<IUnknown*>(shade.get()) : nullptr);
        const CVxComPtr<IVxVideoFrame>& output = outputs[withShade ? 1 : 0];
        ASSERT_EQ(Render(setup, { first.get(), second.get() }, output.get()), VxResultSuccess);
        // Equal GL names in the same order show that the renderer got the inputs' own textures,
        // not copies.
        EXPECT_EQ(renderer->inputNames,
            (std::vector<std::uint32_t> {
                QelTextureGLName(first->GetTexture()), QelTextureGLName(second->GetTexture()) }));
        // With eight bits a channel, 0.25 is 63.75 steps and 0.5 is 127.5, so storing them rounds
        // by up to half a step. The tolerance is one step.
        EXPECT_TRUE(ImagesNear(Read(output.get()), Grey(withShade ? 0.25f : 0.5f), 1.0f / 255));
    }
    // A reset drops the user object and keeps the renderer; dropping caches reaches the renderer.
    setup.context->Reset(nullptr, nullptr, nullptr);
    const CVxComPtr<IVxVideoFrame>& output = outputs[2];
    const int before = renderer->rendered;
    // The shade set last was 0.25, so reading 0.5 below shows that the reset dropped it, while the
    // higher count shows that the renderer stayed.
    ASSERT_EQ(Render(setup, { first.get() }, output.get()), VxResultSuccess);
    EXPECT_EQ(renderer->rendered, before + 1);
    EXPECT_TRUE(ImagesNear(Read(output.get()), Grey(0.5f), 1.0f / 255));
    setup.context->ReleaseCachedResources(nullptr, nullptr, nullptr);
    EXPECT_EQ(renderer->cachesReleased, 1);
}

TEST_F(CVxCustomGpuEffectFixture, BorrowedTexturesAreTrackedUntilReclaimed)
{
    // Not const, unlike in the other tests, because the effect is released by hand at the end.
    SCustomSetup setup = Make();
    const CVxComPtr<CClearingRenderer> renderer(new CClearingRenderer());
    setup.custom->SetRenderer(renderer.get());
    // A host RGBA frame whose rows are padded beyond width x 4 bytes.
    SVxFrameGeometry geometry;
    geometry.position = { 3, 2, 0, 0 };
    CVxComPtr<IVxVideoFrame> host;
    ASSERT_GE(VxAllocateFrame(hostAllocator.get(), VxPixelFormatRGBA, geometry, &host), 0);
    SVxImagePlanes planes;
    ASSERT_GE(host->GetHostPlanes(&planes), 0);
    for (int y = 0; y < 2; ++y) {
        // Twelve bytes are 3 pixels of 4 bytes. Rows are stepped by lineSize, which may be larger,
        // so any padding stays unwritten. Row 0 holds 0 to 11 and row 1 holds 40 to 51.
        for (int x = 0; x < 12; ++x)
            planes.data[0][y * planes.lineSize[0] + x] = std::uint8_t(40 * y + x);
    }
    std::uint32_t kept = 0;
    std::vector<std::string> logged;
    // Captures by reference, so the host frame and the kept name must outlive the render that
    // calls it.
    renderer->during = [&](IVxCustomGpuVideoEffectCallback* callback) {
        const std::uint32_t texture = callback->AllocateRgbaTexture(3, 2);
        EXPECT_NE(texture, 0u);
        EXPECT_TRUE(callback->UploadFrameToTexture(host.get(), texture));
        // Bad arguments are refused by return value: false for a null frame or texture 0, and name
        // 0 for a texture without width.
        EXPECT_FALSE(callback->UploadFrameToTexture(nullptr, texture));
        EXPECT_FALSE(callback->UploadFrameToTexture(host.get(), 0));
        EXPECT_EQ(callback->AllocateRgbaTexture(0, 2), 0u);
        callback->ReclaimTexture(texture);
        // Not ours any more, and never ours: logged, nothing deleted.
        callback->ReclaimTexture(texture);
        // Deliberately not reclaimed, so that one texture is still on loan when the effect is
        // released.
        kept = callback->AllocateRgbaTexture(2, 2);
    };
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Grey(0.2f));
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 4, 3, 0, 0 });
    // An ASSERT inside a lambda leaves only the lambda, so after a failed render the checks below
    // still run and print the log.
    const std::string log
        = debugOutputOf([&] { ASSERT_EQ(Render(setup, { input.get() }, output.get()), VxResultSuccess); });
    EXPECT_NE(log.find("which is not allocated by us!"), std::string::npos) << log;
    EXPECT_NE(kept, 0u);
    // The context is still held here, so the report has to come as the effect is let go.
    const std::string closing = debugOutputOf([&] { setup.effect.reset(); });
    EXPECT_NE(closing.find("Custom Effect: Found un-released textures!"), std::string::npos) << closing;
}

TEST_F(CVxCustomGpuEffectFixture, AUserObjectSetFromAnotherThreadDuringRendersIsSafe)
{
    const SCustomSetup setup = Make();
    const CVxComPtr<CClearingRenderer> renderer(new CClearingRenderer());
    setup.custom->SetRenderer(renderer.get());
    const CVxComPtr<CShade> dark(new CShade(0.25f));
    const CVxComPtr<CShade> light(new CShade(0.75f));
    std::atomic<bool> stop { false };
    std::thread engine([&] {
        // The choice repeats every six turns: light, dark, none, dark, light, none. Renders can
        // therefore meet a swap between two objects as well as a change to or from null.
        for (int i = 0; !stop; ++i)
            setup.custom->SetUserObject(
                i % 3 == 2 ? nullptr : static_cast<IUnknown*>(i % 2 ? dark.get() : light.get()));
    });
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { 4, 3, 0, 0 });
    const CVxComPtr<IVxVideoFrame> input = FrameOf(Grey(0.2f));
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_EQ(Render(setup, { input.get() }, output.get()), VxResultSuccess);
        // Which shade a frame shows depends on timing, so any of the three is accepted. The margin
        // of 0.01 is wider than one eight-bit step, about 0.004, and far narrower than the 0.25
        // between shades.
        const float shown = Read(output.get()).at(0, 0)[0];
        EXPECT_TRUE(
            std::fabs(shown - 0.25f) < 0.01f || std::fabs(shown - 0.75f) < 0.01f || std::fabs(shown - 0.5f) < 0.01f)
            << shown;
    }
    // Must come before the join, which would otherwise wait for ever on the loop. The thread uses
    // the setup and shades by reference, so it has to end before they go.
    stop = true;
    engine.join();
    EXPECT_EQ(renderer->rendered, 20);
}
