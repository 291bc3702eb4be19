/*
 * Checks how a CQelOglContext is created, owned and destroyed, and how it shares a GL context with
 * code outside it. Most tests work on the context provided by the OglContextTest fixture, while
 * those that create another one release or destroy the fixture's context first. Results are read
 * from three sides: GL and EGL queries for the real state, CGLCallLog for the calls sent, and
 * debugOutputOf for the messages printed. A context belongs to one thread, and the last test
 * covers destroying it on a different one.
 */
#include "CQelOglContext.h"
#include "CGLCallLog.h"
#include "CQelSyncObject.h"
#include "CVxOpenGLContext.h"
#include "CVxOpenGLFunctions.h"
#include "GpuThreads.h"
#include "OglContextTest.h"
#include "QelTextureFormat.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts matches that do not overlap, because each search resumes behind the previous match: "aa"
// is found twice in "aaaa". The line searched for must not be empty, or the position would never
// advance.
int countOf(const std::string& text, const std::string& line)
{
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

// A glGetError that answers GL_INVALID_ENUM while errors are pending.
int g_pendingErrors = 0;
// Stands in for the driver's glGetError, so it needs the same signature and calling convention as
// the table entry it replaces. Each call uses up one pending error until the counter reaches 0.
GLenum APIENTRY pendingError()
{
    return g_pendingErrors > 0 ? (--g_pendingErrors, GLenum(GL_INVALID_ENUM)) : GLenum(GL_NO_ERROR);
}

// Asks EGL for an attribute of the context, which fails once the context has been destroyed. The
// handle must be copied while the owning object is alive, as the tests do.
bool eglContextExists(const SVxNativeOpenGLContext& handle)
{
    EGLint value = 0;
    const bool exists = eglQueryContext(handle.display, handle.context, EGL_CONFIG_ID, &value);
    // Clears the error that a failed query leaves behind, so that it does not show up in a later
    // EGL check.
    eglGetError();
    return exists;
}

GLint integerOf(CVxOpenGLFunctionTable& gl, GLenum name)
{
    // Stays -1 if the query fails, which none of the expected values equals.
    GLint value = -1;
    gl.glGetIntegerv(name, &value);
    return value;
}

} // namespace

using CQelOglContextTest = OglContextTest;

// Creates a context from nothing but a device. It must make its own GL context, a desktop one
// without the core profile, and destroy it together with itself.
TEST_F(CQelOglContextTest, WithoutAGLContextInitMakesOwnsAndDeletesADesktopOne)
{
    context->DoneCurrent();
    // The fixture's context has to be gone, so that a context found current after Create can only
    // be the new one.
    context.reset();
    CQelContext::InitParams params;
    params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
    std::unique_ptr<CQelContext> made(CQelContext::Create(&params, 0));
    ASSERT_NE(made, nullptr);
    auto* ogl = static_cast<CQelOglContext*>(made.get());
    CVxOpenGLContext* glContext = ogl->GetGLContext();
    ASSERT_NE(glContext, nullptr);
    // Current at the GL level, not yet at the abstraction's.
    EXPECT_EQ(CVxOpenGLContext::currentContext(), glContext);
    EXPECT_EQ(CQelContext::GetCurrent(), nullptr);
    EXPECT_FALSE(glContext->isOpenGLES());
    EXPECT_FALSE(glContext->isCoreProfile());
    // The description is the vendor, one separating character and then the renderer. A vendor of 4
    // characters puts the renderer at index 5.
    EXPECT_EQ(made->GetDescription().indexOf(ogl->GetRenderer()), ogl->GetVendor().size() + 1);
    // These static queries are made while GetCurrent still returns null, so they must work without
    // a current CQelContext.
    EXPECT_EQ(CQelContext::GetGLRendererString(), ogl->GetRenderer());
    EXPECT_EQ(CQelContext::GetMaxTextureSize(), made->GetLimit(QelLimitMaxTextureSize));
    EXPECT_TRUE(CQelContext::IsComputeShaderSupported());

    // Copied now because the GL context is deleted together with its owner below.
    const SVxNativeOpenGLContext handle = glContext->nativeHandle();
    ASSERT_TRUE(made->MakeCurrent());
    // Released first, since EGL puts off destroying a context that is still current on a thread.
    made->DoneCurrent();
    made.reset();
    EXPECT_FALSE(eglContextExists(handle));
}

// Runs the same creation twice. Without borrowing, the new context takes ownership and destroys
// the GL context with itself; with borrowing, the caller keeps it.
TEST_F(CQelOglContextTest, AGivenGLContextIsTakenOverUnlessBorrowed)
{
    for (const bool borrow : { false, true }) {
        auto glContext = std::make_unique<CVxOpenGLContext>(1);
        ASSERT_TRUE(glContext->create(false, VxOpenGLES2));
        const SVxNativeOpenGLContext handle = glContext->nativeHandle();
        SQelOglContextInitParams params;
        params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
        // Ownership is given up only when the context is meant to take over. In the borrowing
        // round the unique_ptr keeps it and deletes it after the final check.
        params.glContext = borrow ? glContext.get() : glContext.release();
        params.borrow = borrow;
        std::unique_ptr<CQelContext> made(CQelContext::Create(&params, 0));
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->IsFeatureSupported(QelFeatureDesktopGL));
        // Create sets the pointer in the parameters to null once it has taken the GL context over,
        // and leaves a borrowed one in place.
        EXPECT_EQ(params.glContext, borrow ? glContext.get() : nullptr);
        made.reset();
        EXPECT_EQ(eglContextExists(handle), borrow);
    }
}

// Replaces glGetError with a counter to see how many errors a flush reads. It stops after ten, so
// a driver that keeps reporting errors cannot hang the creation.
TEST_F(CQelOglContextTest, InitDrainsTenErrorsAndSucceeds)
{
    context->DoneCurrent();
    context.reset();
    std::unique_ptr<CQelContext> made; // outlives the log, which puts the table back
    auto glContext = std::make_unique<CVxOpenGLContext>(1);
    ASSERT_TRUE(glContext->create(false, 0));
    // The function table is fetched from this context on the next line, with the context current.
    ASSERT_TRUE(glContext->makeCurrent());
    CGLCallLog log(*glContext->functions()->table());
    log.Replace<&CVxOpenGLFunctionTable::glGetError>(pendingError);
    // Twelve errors give ten logged lines, one closing message and two errors left unread.
    g_pendingErrors = 12;
    SQelOglContextInitParams params;
    params.device.reset(CQelDevice::Create(QelDeviceOpenGL));
    params.glContext = glContext.release();
    const std::string output = debugOutputOf([&] { made.reset(CQelContext::Create(&params, 0)); });
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(countOf(output, "Flushed GL error 0x500\n"), 10);
    EXPECT_EQ(countOf(output, "Two many GL errors!\n"), 1);
    EXPECT_EQ(g_pendingErrors, 2);

    // A quiet flush logs only the end of a long run.
    g_pendingErrors = 3;
    EXPECT_EQ(debugOutputOf([&] { static_cast<CQelOglContext*>(made.get())->FlushGLErrors(true); }), "");
    EXPECT_EQ(g_pendingErrors, 0);
    g_pendingErrors = 10;
    // Ten errors are exactly the limit, so the closing message appears although none is left
    // pending. The three errors above stay under it and are drained in silence.
    EXPECT_EQ(
        debugOutputOf([&] { static_cast<CQelOglContext*>(made.get())->FlushGLErrors(true); }), "Two many GL errors!\n");
    g_pendingErrors = 0;
}

// The context draws and reads through framebuffers of its own instead of framebuffer 0. Their
// binding is tracked, so repeated binds, unbinds and MakeCurrent calls send nothing.
TEST_F(CQelOglContextTest, TheContextFramebuffersAreBoundWhileCurrent)
{
    EXPECT_NE(context->GetFramebuffer(), 0u);
    EXPECT_NE(context->GetReadFramebuffer(), 0u);
    EXPECT_EQ(GLuint(integerOf(gl(), GL_DRAW_FRAMEBUFFER_BINDING)), context->GetFramebuffer());
    EXPECT_EQ(GLuint(integerOf(gl(), GL_READ_FRAMEBUFFER_BINDING)), context->GetReadFramebuffer());

    CGLCallLog log(gl());
    VX_WATCH_GL(log, glBindFramebuffer);
    context->UnbindContextFramebuffers();
    context->UnbindContextFramebuffers();
    // The target 0x8ca9 is the draw framebuffer and 0x8ca8 the read framebuffer. The second unbind
    // adds no calls.
    EXPECT_EQ(
        log.Take(), (std::vector<std::string> { "glBindFramebuffer(0x8ca9,0x0)", "glBindFramebuffer(0x8ca8,0x0)" }));
    EXPECT_EQ(integerOf(gl(), GL_DRAW_FRAMEBUFFER_BINDING), 0);
    context->BindContextFramebuffers();
    context->BindContextFramebuffers();
    EXPECT_EQ(log.Take().size(), 2u);

    // After done-current the binding is unknown, so making current binds again.
    context->DoneCurrent();
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_EQ(log.Take().size(), 2u);
    // The context is already current here and its bindings are known, so nothing is sent.
    ASSERT_TRUE(context->MakeCurrent());
    EXPECT_TRUE(log.Take().empty());
}

// Creates one context per combination of flags and compares what each one reports about itself.
TEST_F(CQelOglContextTest, EachKindOfContextHasItsFramebuffersAndVertexArray)
{
    struct SCase {
        std::int32_t flags;
        bool defaultVertexArray;
        bool desktop;
        bool compatibility;
    };
    // Only the core profile row expects a default vertex array, because there vertex array 0
    // cannot be used for drawing.
    const SCase cases[] = {
        { 0, false, true, true },
        { VxOpenGLCoreProfile, true, true, false },
        { VxOpenGLES2, false, false, true },
    };
    context->DoneCurrent();
    for (const SCase& c : cases) {
        const auto made = MakeOglContext(c.flags);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made->GetFramebuffer(), 0u);
        EXPECT_NE(made->GetReadFramebuffer(), 0u);
        EXPECT_EQ(made->GetDefaultVertexArray() != 0, c.defaultVertexArray);
        EXPECT_EQ(made->IsFeatureSupported(QelFeatureDesktopGL), c.desktop);
        EXPECT_EQ(made->IsFeatureSupported(17), c.compatibility);
        EXPECT_TRUE(made->IsFeatureSupported(QelFeatureComputeShaders));
        EXPECT_TRUE(made->IsTextureFormatSupported(QelFormatRGBA16F));
        EXPECT_GE(made->GetLimit(QelLimitMaxTextureSize), 8192);
        EXPECT_GE(made->GetUniformBufferOffsetAlignment(), 1);
        ASSERT_TRUE(made->MakeCurrent());
        // Released before it is destroyed at the end of the round and before the next context is
        // made.
        made->DoneCurrent();
    }
    ASSERT_TRUE(context->MakeCurrent());
}

// Creates two fences on the fixture's context and waits for the second from another thread, whose
// GL context belongs to the same share group. The object count must follow both creation and
// release.
TEST_F(CQelOglContextTest, AFenceSignalsAndIsWaitedOnFromAnotherThreadOfTheGroup)
{
    CVxRefPtr<CQelSyncObject> fence(context->CreateSyncObject());
    ASSERT_NE(fence.get(), nullptr);
    EXPECT_EQ(context->GetSyncObjectCount(), 1);
    // All earlier commands, the fence among them, are complete when this returns, so a wait with
    // timeout 0 must succeed at once.
    gl().glFinish();
    EXPECT_TRUE(fence->Wait(0));

    auto shared = std::make_unique<CVxOpenGLContext>(0);
    // Sync objects are visible only within a share group, so sharing has to be set up before
    // create.
    shared->setShareContext(context->GetGLContext());
    ASSERT_TRUE(shared->create(false, 0));
    CVxRefPtr<CQelSyncObject> later(context->CreateSyncObject());
    bool signalled = false;
    RunOnSdkThread([&] {
        // A failed ASSERT leaves only this lambda. The flag then stays false and the check after
        // the thread's work fails too.
        ASSERT_TRUE(shared->makeCurrent());
        signalled = later->Wait(-1);
        // Releases the reference while the sharing GL context is current on this thread. The count
        // drops from 2 to 1, the remaining one being the first fence.
        later.reset();
        // Leaves the context current on no thread, so that it can be destroyed on the test's own
        // thread.
        shared->doneCurrent();
    });
    EXPECT_TRUE(signalled);
    EXPECT_EQ(context->GetSyncObjectCount(), 1);
}

// Between BeginExternalGL and EndExternalGL other code may use GL directly. It is handed default
// state, and afterwards the context must distrust everything it tracked.
TEST_F(CQelOglContextTest, TheExternalBracketHandsOverDefaultsAndForgetsTheTrackedState)
{
    context->SetBlendEnabled(true);
    context->SetBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    ASSERT_TRUE(context->BeginExternalGL());
    EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerOf(gl(), GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integerOf(gl(), GL_BLEND_DST_RGB), GL_ZERO);

    // Foreign code changes state behind the cache and leaves an error.
    gl().glEnable(GL_BLEND);
    gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An invalid capability raises GL_INVALID_ENUM, which is 0x500. Ending the bracket flushes it,
    // so it is not blamed on a later call.
    gl().glEnable(0xFFFF);
    std::string output = debugOutputOf([&] { context->EndExternalGL(); });
    EXPECT_EQ(output, "Flushed GL error 0x500\n");
    EXPECT_EQ(GLuint(integerOf(gl(), GL_DRAW_FRAMEBUFFER_BINDING)), context->GetFramebuffer());

    CGLCallLog log(gl());
    VX_WATCH_GL(log, glDisable);
    context->SetBlendEnabled(false);
    // Blending was off when the bracket began and was switched on behind the tracking. Had the old
    // value been kept, this call would have been dropped and blending would have stayed on.
    EXPECT_EQ(log.Take(), std::vector<std::string> { "glDisable(0xbe2)" });
    EXPECT_FALSE(gl().glIsEnabled(GL_BLEND));
}

TEST_F(CQelOglContextTest, SmallQueriesOfTheContext)
{
    // The corners run top left, bottom left, top right, bottom right, in the order of a triangle
    // strip. An index past 3 gives corner 0 and does not wrap around: 7 yields (-1, 1), whereas 7
    // modulo 4 would select (1, -1).
    const std::pair<std::uint32_t, std::pair<float, float>> corners[] = { { 0, { -1, 1 } }, { 1, { -1, -1 } },
        { 2, { 1, 1 } }, { 3, { 1, -1 } }, { 4, { -1, 1 } }, { 7, { -1, 1 } } };
    for (const auto& [index, corner] : corners) {
        const float* xy = context->GetQuadCorner(index);
        EXPECT_EQ(xy[0], corner.first) << index;
        EXPECT_EQ(xy[1], corner.second) << index;
    }
    EXPECT_FALSE(context->HasDriverWorkaround(0));
    EXPECT_FALSE(context->HasDriverWorkaround(1));

    // Sample counts double up to the driver's maximum, 4 on llvmpipe.
    ASSERT_EQ(context->GetLimit(QelLimitMaxSamples), 4);
    for (const std::int32_t count : { 1, 2, 4 })
        EXPECT_EQ(context->ValidateSampleCount(count), count);
    // A count of 8 exceeds the maximum of 4, so the result falls back to 1 and a message is
    // printed.
    EXPECT_EQ(debugOutputOf([&] { EXPECT_EQ(context->ValidateSampleCount(8), 1); }),
        "Attempted to use unsupported sample count 8\n");
}

// The context keeps a set of resources with unfinished incoherent writes. Null is ignored, and
// adding a resource twice still takes just one removal.
TEST_F(CQelOglContextTest, IncoherentResourcesAreKeptUntilRemoved)
{
    int first = 0;
    int second = 0;
    // The addresses of two ints serve as resource pointers. This works only as long as the context
    // compares the pointers and never looks at what they point to.
    auto* a = reinterpret_cast<CQelResource*>(&first);
    auto* b = reinterpret_cast<CQelResource*>(&second);
    context->AddIncoherentResource(nullptr);
    EXPECT_FALSE(context->HasIncoherentResources());
    EXPECT_FALSE(context->IsIncoherentResource(nullptr));
    context->AddIncoherentResource(a);
    context->AddIncoherentResource(a);
    EXPECT_TRUE(context->IsIncoherentResource(a));
    EXPECT_FALSE(context->IsIncoherentResource(b));
    // Removing a resource that was never added must change nothing.
    context->RemoveIncoherentResource(b);
    context->RemoveIncoherentResource(a);
    EXPECT_FALSE(context->HasIncoherentResources());

    context->AddIncoherentResource(b);
    context->DoneCurrent();
    // One resource is left in the set on purpose, so that destroying the context has something to
    // report.
    EXPECT_EQ(debugOutputOf([&] { context.reset(); }), "Resurces with incoherent writes still exists!\n");
}

// Destroys the context on a thread that does not own it. The output is compared as a whole, so
// exactly the two wrong-thread messages may appear.
TEST_F(CQelOglContextTest, DestroyingOnAnotherThreadSkipsEveryGLStep)
{
    // Released on its own thread first, so that it is current nowhere when the other thread
    // destroys it.
    context->DoneCurrent();
    std::string output;
    RunOnSdkThread([&] { output = debugOutputOf([&] { context.reset(); }); });
    EXPECT_EQ(output,
        "You are accessing QELA context in a wrong thread!\nTry to destruct CQelOglContext in a wrong thread!\n");
}
