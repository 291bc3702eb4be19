/*
 * Takes real EGL contexts through creation, sharing, adoption, thread changes and release, and
 * compares what the wrapper reports with what EGL and GL say. Two records of the current context
 * are in play, the wrapper's and EGL's own; several tests check both, and some switch EGL directly
 * to set them apart. Whether two contexts share objects is told by a texture name made in one and
 * looked up in the other. GL calls act on the current context, so the order of makeCurrent and
 * doneCurrent decides what each check means.
 */
#include "CVxOpenGLContext.h"
#include "CVxOpenGLContextGroup.h"
#include "CVxOpenGLFunctions.h"
#include "GpuThreads.h"
#include "LoggerTest.h"
#include "VxOpenGL.h"

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Passing 1 to the constructor turns on the thread check, so tests that use a context on another
// thread construct theirs with 0. The share context has to be set before create(), which reads it.
// A failed creation is recorded but the context is still returned.
std::unique_ptr<CVxOpenGLContext> createdContext(std::int32_t flags = 0, CVxOpenGLContext* share = nullptr)
{
    auto context = std::make_unique<CVxOpenGLContext>(1);
    context->setShareContext(share);
    EXPECT_TRUE(context->create(false, flags));
    return context;
}

// A texture name made in the current context, for telling whether another context shares it.
GLuint makeTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; glIsTexture answers false for it until it has been bound
    // once.
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

EGLContext eglContextOf(const CVxOpenGLContext& context)
{
    return context.nativeHandle().context;
}

} // namespace

class CVxOpenGLContextTest : public LoggerTest {
protected:
    // Runs even after an ASSERT has left a test halfway, so a context still current there does not
    // carry over into the next test.
    void TearDown() override
    {
        if (CVxOpenGLContext* current = CVxOpenGLContext::currentContext())
            current->doneCurrent();
        LoggerTest::TearDown();
    }
};

TEST_F(CVxOpenGLContextTest, TheThreeKindsOfContext)
{
    struct SCase {
        std::int32_t flags;
        bool es;
        bool core;
        const char* versionPrefix;
    };
    const SCase cases[] = {
        { 0, false, false, "4.5 (Compatibility Profile)" },
        { VxOpenGLCoreProfile, false, true, "4.5 (Core Profile)" },
        { VxOpenGLES2, true, false, "OpenGL ES 3.2" },
    };
    for (const SCase& c : cases) {
        const auto context = createdContext(c.flags);
        ASSERT_TRUE(context->makeCurrent());
        const std::string version(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the driver's own text may follow.
        EXPECT_EQ(version.rfind(c.versionPrefix, 0), 0u) << version;
        EXPECT_EQ(context->isOpenGLES(), c.es);
        EXPECT_EQ(context->isCoreProfile(), c.core);
        // Folds the version into one number: 4.5 gives 45 and ES 3.2 gives 32.
        EXPECT_EQ(context->majorVersion() * 10 + context->minorVersion(), c.es ? 32 : 45);
        std::int32_t kind = 0;
        EXPECT_NE(context->nativeHandle(&kind).context, nullptr);
        EXPECT_EQ(kind, VxNativeContextEGL);
        // Contexts go without a surface.
        EXPECT_EQ(eglGetCurrentSurface(EGL_DRAW), EGL_NO_SURFACE);
        context->doneCurrent();
    }
}

// Before create() every query still has an answer: version 2.0, desktop, no profile, no group and
// null handles. Callers need no check of their own to ask.
TEST_F(CVxOpenGLContextTest, AContextThatWasNotCreatedAnswersTheDefaults)
{
    CVxOpenGLContext context(1);
    EXPECT_FALSE(context.isValid());
    EXPECT_FALSE(context.makeCurrent());
    EXPECT_EQ(context.majorVersion(), 2);
    EXPECT_EQ(context.minorVersion(), 0);
    EXPECT_FALSE(context.isOpenGLES());
    EXPECT_FALSE(context.isCoreProfile());
    EXPECT_EQ(context.getProcAddress("glGetString"), nullptr);
    EXPECT_EQ(context.shareGroup(), nullptr);
    // Starts at a value that is not expected back, so the test sees that the kind is written even
    // when there is no handle.
    std::int32_t kind = -1;
    EXPECT_EQ(context.nativeHandle(&kind).context, nullptr);
    EXPECT_EQ(kind, VxNativeContextNone);
    EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
}

TEST_F(CVxOpenGLContextTest, CreatingKeepsTheCallersCurrentContext)
{
    const auto first = createdContext();
    ASSERT_TRUE(first->makeCurrent());
    // An ES context made while a desktop one is current: afterwards both the wrapper's record and
    // EGL must name the first again.
    const auto second = createdContext(VxOpenGLES2);
    EXPECT_EQ(CVxOpenGLContext::currentContext(), first.get());
    EXPECT_EQ(eglGetCurrentContext(), eglContextOf(*first));

    first->doneCurrent();
    // With nothing current before, nothing may be current after; the new context does not stay
    // current by itself.
    const auto third = createdContext();
    EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}

// Sharing shows in two ways: both contexts return the same group object, whose member count
// follows their lifetimes, and a texture made in one is known in the other.
TEST_F(CVxOpenGLContextTest, ContextsWithAShareContextJoinItsGroupAndSeeItsObjects)
{
    const auto first = createdContext();
    ASSERT_TRUE(first->makeCurrent());
    const GLuint texture = makeTexture();
    EXPECT_EQ(first->shareGroup()->memberCount(), 1);

    auto second = createdContext(0, first.get());
    EXPECT_EQ(second->shareGroup(), first->shareGroup());
    EXPECT_EQ(first->shareGroup()->memberCount(), 2);
    ASSERT_TRUE(second->makeCurrent());
    EXPECT_TRUE(glIsTexture(texture));
    EXPECT_EQ(CVxOpenGLContext::currentContextGroup(), first->shareGroup());

    // Made without a share context, it gets a group of its own. It has created no texture, so the
    // name means nothing in it.
    const auto apart = createdContext();
    EXPECT_NE(apart->shareGroup(), first->shareGroup());
    ASSERT_TRUE(apart->makeCurrent());
    EXPECT_FALSE(glIsTexture(texture));

    // Destroying a member takes it out of the group, which lives on with the first context.
    second.reset();
    EXPECT_EQ(first->shareGroup()->memberCount(), 1);
}

TEST_F(CVxOpenGLContextTest, ANativeShareContextServesOneCreate)
{
    // A context made outside the SDK, as Qt makes its global share context.
    const auto shareContext = createdContext();
    ASSERT_TRUE(shareContext->makeCurrent());
    const GLuint ownTexture = makeTexture();
    const SVxNativeOpenGLContext shareHandle = shareContext->nativeHandle();
    const EGLDisplay display = shareHandle.display;
    const EGLint attributes[] = { EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE };
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint configAttributes[] = { EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE };
    ASSERT_TRUE(eglChooseConfig(display, configAttributes, &config, 1, &count));
    // eglCreateContext makes a context of the API bound on this thread, so desktop GL has to be
    // bound first.
    eglBindAPI(EGL_OPENGL_API);
    const EGLContext foreign = eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
    ASSERT_NE(foreign, EGL_NO_CONTEXT);
    // Made current through EGL alone, so the texture calls below act on the foreign context
    // without the wrapper knowing.
    ASSERT_TRUE(eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, foreign));
    // Names count from 1 in each namespace: keep only a second one, which the other lacks.
    GLuint firstForeign = makeTexture();
    const GLuint foreignTexture = makeTexture();
    glDeleteTextures(1, &firstForeign);
    // Deleting frees the name but leaves the number in the variable. With names from 1, the share
    // context owns 1 and the foreign one keeps only 2, so each name identifies one namespace.
    ASSERT_EQ(ownTexture, firstForeign);
    shareContext->doneCurrent();

    CVxOpenGLContext context(1);
    // With both set, the native context wins for the objects of the next create().
    context.setShareContext(shareContext.get());
    context.setNativeShareContext({ display, foreign });
    ASSERT_TRUE(context.create(false, 0));
    ASSERT_TRUE(context.makeCurrent());
    EXPECT_TRUE(glIsTexture(foreignTexture));
    EXPECT_FALSE(glIsTexture(ownTexture));
    // The group still comes from the share context.
    EXPECT_EQ(context.shareGroup(), shareContext->shareGroup());

    // The next create falls back to the share context.
    ASSERT_TRUE(context.create(false, 0));
    ASSERT_TRUE(context.makeCurrent());
    EXPECT_TRUE(glIsTexture(ownTexture));
    EXPECT_FALSE(glIsTexture(foreignTexture));
    context.doneCurrent();
    // No wrapper owns the foreign context, so it is destroyed by hand, after the context is no
    // longer current.
    eglDestroyContext(display, foreign);
}

TEST_F(CVxOpenGLContextTest, MakeCurrentRefusesAnotherThreadUnderTheThreadCheck)
{
    const auto checked = createdContext();
    auto unchecked = std::make_unique<CVxOpenGLContext>(0);
    ASSERT_TRUE(unchecked->create(false, 0));
    // Both flags start opposite to the expected result, so a lambda that never ran would fail the
    // checks.
    bool checkedMadeCurrent = true;
    bool uncheckedMadeCurrent = false;
    std::string log;
    RunOnSdkThread([&] {
        log = debugOutputOf([&] { checkedMadeCurrent = checked->makeCurrent(); });
        EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
        uncheckedMadeCurrent = unchecked->makeCurrent();
        // EGL lets a context be current on one thread at a time, so it is let go on the thread
        // that took it.
        unchecked->doneCurrent();
    });
    EXPECT_FALSE(checkedMadeCurrent);
    EXPECT_EQ(log, "Cannot make CVxOpenGLContext current in a different thread\n");
    EXPECT_TRUE(uncheckedMadeCurrent);
}

TEST_F(CVxOpenGLContextTest, AThreadThatEndsReleasesItsCurrentContext)
{
    // Declared outside the lambda to outlive the thread it is created on. The check is off because
    // a second thread, the test's own, takes it later.
    std::unique_ptr<CVxOpenGLContext> context;
    RunOnSdkThread([&] {
        context = std::make_unique<CVxOpenGLContext>(0);
        ASSERT_TRUE(context->create(false, 0));
        ASSERT_TRUE(context->makeCurrent());
    });
    // EGL refuses a context that is still current on another thread.
    EXPECT_TRUE(context->makeCurrent());
    EXPECT_EQ(eglGetError(), EGL_SUCCESS);
}

// doneCurrent() is not tied to its object: called on a context that is not current, it still
// clears both the wrapper's record and EGL's.
TEST_F(CVxOpenGLContextTest, DoneCurrentClearsTheRecordOfAnyContext)
{
    const auto current = createdContext();
    const auto other = createdContext();
    ASSERT_TRUE(current->makeCurrent());
    other->doneCurrent();
    EXPECT_EQ(CVxOpenGLContext::currentContext(), nullptr);
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);

    // Making a context current again after someone else switched behind its back reaches EGL.
    ASSERT_TRUE(current->makeCurrent());
    // The wrapper's record still names `current` here, so a makeCurrent() that trusted the record
    // would return early and leave the other context in place.
    ASSERT_TRUE(eglMakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, eglContextOf(*other)));
    ASSERT_TRUE(current->makeCurrent());
    EXPECT_EQ(eglGetCurrentContext(), eglContextOf(*current));
}

TEST_F(CVxOpenGLContextTest, AnAdoptedContextWrapsTheCurrentOneWithoutOwningIt)
{
    const auto owner = createdContext(VxOpenGLES2);
    ASSERT_TRUE(owner->makeCurrent());
    auto adopted = std::make_unique<CVxOpenGLContext>(1);
    // Adopting takes whatever context EGL has current. The flags are 0, yet the result is ES 3.2,
    // as kind and version come from the context itself.
    ASSERT_TRUE(adopted->create(true, 0));
    EXPECT_EQ(eglContextOf(*adopted), eglContextOf(*owner));
    EXPECT_TRUE(adopted->isOpenGLES());
    EXPECT_EQ(adopted->majorVersion(), 3);
    EXPECT_EQ(adopted->minorVersion(), 2);
    EXPECT_TRUE(adopted->makeCurrent());

    // It succeeds only while the adopted context is current, and never switches.
    owner->doneCurrent();
    EXPECT_FALSE(adopted->makeCurrent());
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    ASSERT_TRUE(owner->makeCurrent());
    // Leaves EGL alone, unlike doneCurrent() on a context the wrapper created.
    adopted->doneCurrent();
    EXPECT_EQ(eglGetCurrentContext(), eglContextOf(*owner));

    // Dropping the adopter must not destroy the EGL context; the owner can still make it current.
    adopted.reset();
    owner->doneCurrent();
    EXPECT_TRUE(owner->makeCurrent());

    owner->doneCurrent();
    // With nothing to adopt, create() logs and fails, but the object has a share group all the
    // same.
    CVxOpenGLContext nothingCurrent(1);
    bool created = true;
    EXPECT_EQ(debugOutputOf([&] { created = nothingCurrent.create(true, 0); }), "Current EGL context is invalid!\n");
    EXPECT_FALSE(created);
    EXPECT_NE(nothingCurrent.shareGroup(), nullptr);
}

// The function table belongs to the share group, and functions() can resolve it only while its own
// context is current.
TEST_F(CVxOpenGLContextTest, FunctionsBelongToTheCurrentGroup)
{
    const auto current = createdContext();
    const auto elsewhere = createdContext();
    ASSERT_TRUE(current->makeCurrent());
    CVxOpenGLFunctions* own = current->functions();
    ASSERT_NE(own->table(), nullptr);
    EXPECT_EQ(own->table(), current->shareGroup()->sharedFunctions());
    EXPECT_TRUE(own->hasFeatureFlag(VxGLShaders));

    // The call still returns an object, but without a table. The mask -1 asks for every flag at
    // once, and even that answers false.
    CVxOpenGLFunctions* foreign = nullptr;
    EXPECT_EQ(debugOutputOf([&] { foreign = elsewhere->functions(); }),
        "CVxOpenGLFunctions created with non-current context\n");
    EXPECT_EQ(foreign->table(), nullptr);
    EXPECT_FALSE(foreign->hasExtensionFlag(-1));
    EXPECT_FALSE(foreign->hasFeatureFlag(-1));
}

TEST_F(CVxOpenGLContextTest, ExtensionsAreThoseOfTheContextsKind)
{
    for (const std::int32_t flags : { 0, int(VxOpenGLES2) }) {
        const auto context = createdContext(flags);
        ASSERT_TRUE(context->makeCurrent());
        EXPECT_TRUE(context->hasExtension("GL_KHR_debug"));
        // A name cut short must not match, as it would in a plain substring search of the
        // extension list; the same goes for the empty name.
        EXPECT_FALSE(context->hasExtension("GL_KHR_debu"));
        EXPECT_FALSE(context->hasExtension(""));
        // Expected on desktop only, so the list has to come from the context at hand and not from
        // the earlier round.
        EXPECT_EQ(context->hasExtension("GL_ARB_texture_rectangle"), flags == 0);
        context->doneCurrent();
    }
}
