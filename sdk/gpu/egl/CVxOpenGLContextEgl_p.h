#pragma once

#include "CVxPlatformOpenGLContext_p.h"

#include <EGL/egl.h>

#include <vector>

// The EGL form of the platform context: a context without a surface where the display allows it,
// else with a 1 by 1 pbuffer that nothing is drawn to (all rendering goes to framebuffer objects).
// It lives on the display of the context it shares with, or on the SDK's own display.
class CVxOpenGLContextEgl : public CVxPlatformOpenGLContext {
public:
    using CVxPlatformOpenGLContext::CVxPlatformOpenGLContext;
    ~CVxOpenGLContextEgl() override;

    // Makes the context with the owner's creation flags; invalid on failure, with nothing left
    // behind. The calling thread's current context is restored.
    void create(std::int32_t flags);
    // Wraps the calling thread's current context; invalid, with a warning, when there is none.
    void adoptCurrent();

    bool isOpenGLES() const override { return m_openGLES; }
    bool makeCurrent() override;
    void doneCurrent() override;
    bool isValid() const override { return m_context != EGL_NO_CONTEXT; }
    void* getProcAddress(const char* name) const override;
    SVxNativeOpenGLContext nativeHandle(std::int32_t* kind) const override;

    // The attribute list of one desktop attempt (the version as two digits, 46 for 4.6) or, for
    // OpenGL ES, of the one ES 2.0 attempt; each ends with EGL_NONE.
    static std::vector<EGLint> desktopAttributes(int version, std::int32_t flags);
    static std::vector<EGLint> openGLESAttributes();

private:
    bool chooseSurface(bool openGLES);
    EGLContext createContext(EGLContext share, std::int32_t flags);
    void readVersion();
    void destroy();

    EGLDisplay m_display = EGL_NO_DISPLAY;
    EGLContext m_context = EGL_NO_CONTEXT;
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLConfig m_config = nullptr;
    bool m_openGLES = false;
};
