#include "CVxOpenGLContext.h"
#include "CVxOpenGLContextEgl_p.h"
#include "VxEglDisplay_p.h"
#include "VxOpenGL.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CVxOpenGLContextEglTest, DesktopAttemptsNameTheirVersionAndFromThreeTwoTheProfile)
{
    using Attributes = std::vector<EGLint>;
    const EGLint major = EGL_CONTEXT_MAJOR_VERSION;
    const EGLint minor = EGL_CONTEXT_MINOR_VERSION;
    const EGLint flags = EGL_CONTEXT_FLAGS_KHR;
    const EGLint profile = EGL_CONTEXT_OPENGL_PROFILE_MASK;
    EXPECT_EQ(CVxOpenGLContextEgl::desktopAttributes(46, 0),
        (Attributes { major, 4, minor, 6, flags, 0, profile, 2, EGL_NONE }));
    EXPECT_EQ(CVxOpenGLContextEgl::desktopAttributes(32, VxOpenGLCoreProfile),
        (Attributes { major, 3, minor, 2, flags, 0, profile, 1, EGL_NONE }));
    EXPECT_EQ(CVxOpenGLContextEgl::desktopAttributes(31, VxOpenGLCoreProfile),
        (Attributes { major, 3, minor, 1, flags, 0, EGL_NONE }));
    EXPECT_EQ(CVxOpenGLContextEgl::desktopAttributes(21, 0), (Attributes { major, 2, minor, 1, flags, 0, EGL_NONE }));
    EXPECT_EQ(CVxOpenGLContextEgl::openGLESAttributes(), (Attributes { major, 2, minor, 0, flags, 0, EGL_NONE }));
}

TEST(CVxOpenGLContextEglTest, TheSdkDisplayIsMesasSurfacelessOne)
{
    const EGLDisplay display = VxEglDefaultDisplay();
    ASSERT_NE(display, EGL_NO_DISPLAY);
    EXPECT_EQ(display, VxEglDefaultDisplay());
    EXPECT_EQ(display, eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr));
    EXPECT_TRUE(VxEglHasExtension(display, "EGL_KHR_surfaceless_context"));
    EXPECT_FALSE(VxEglHasExtension(display, "EGL_KHR_surfaceless"));
    EXPECT_TRUE(VxEglHasExtension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"));
    EXPECT_TRUE(VxEglCanCreateVersionedContexts(display));
}

// Displays without EGL_KHR_surfaceless_context get a 1 by 1 pbuffer per context.
TEST(CVxOpenGLContextEglTest, WithoutSurfacelessContextsAContextHasAPbuffer)
{
    VxEglSetSurfacelessAllowed(false);
    for (const std::int32_t flags : { 0, int(VxOpenGLES2) }) {
        CVxOpenGLContext context(1);
        ASSERT_TRUE(context.create(false, flags));
        ASSERT_TRUE(context.makeCurrent());
        const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        ASSERT_NE(surface, EGL_NO_SURFACE);
        EXPECT_EQ(eglGetCurrentSurface(EGL_READ), surface);
        EGLint width = 0;
        EGLint height = 0;
        eglQuerySurface(eglGetCurrentDisplay(), surface, EGL_WIDTH, &width);
        eglQuerySurface(eglGetCurrentDisplay(), surface, EGL_HEIGHT, &height);
        EXPECT_EQ(width, 1);
        EXPECT_EQ(height, 1);
        // GL works on it as on any context.
        GLuint texture = 0;
        glGenTextures(1, &texture);
        EXPECT_NE(texture, 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        context.doneCurrent();
    }
    VxEglSetSurfacelessAllowed(true);
}
