/*
 * Makes an EGL context of its own or adopts the thread's current one, and binds it on request.
 * Creation settles the display first, then the config and any pbuffer, then the context, which is
 * made current once so that its version can be read before the thread's former binding returns.
 * Contexts are created, bound and destroyed under the driver lock. An adopted context is only
 * observed: binding calls leave it alone and the destructor does not delete it.
 */
#include "CVxOpenGLContextEgl_p.h"

#include "CVxMessageLogger.h"
#include "VxEglDisplay_p.h"
#include "VxOpenGL.h"
#include "VxOpenGLDriverLock.h"
#include "VxOpenGLVersion.h"

#include <dlfcn.h>

namespace {

// Most capable first; the first that the driver makes wins.
constexpr int kDesktopVersions[] = { 46, 45, 44, 43, 42, 41, 40, 33, 32, 31, 30, 21, 20 };

// The calling thread's EGL binding, put back after a context was made so that a caller that had
// a context current keeps it.
struct SEglBinding {
    EGLenum api = eglQueryAPI();
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface draw = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface read = eglGetCurrentSurface(EGL_READ);
    EGLContext context = eglGetCurrentContext();

    void restore(EGLDisplay ours) const
    {
        // With EGL_NO_CONTEXT, eglMakeCurrent releases the context of the currently bound API, so
        // the former API is bound again only after this call.
        if (context == EGL_NO_CONTEXT)
            eglMakeCurrent(ours, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        else
            eglMakeCurrent(display, draw, read, context);
        eglBindAPI(api);
    }
};

// eglGetError reports on the latest EGL call of the thread, so this has to run before any clean-up
// that calls EGL again. The message needs one placeholder for an unsigned value.
void logEglError(const char* message)
{
    CVxMessageLogger().error(message, unsigned(eglGetError()));
}

} // namespace

CVxOpenGLContextEgl::~CVxOpenGLContextEgl()
{
    if (!isAdopted())
        destroy();
}

std::vector<EGLint> CVxOpenGLContextEgl::desktopAttributes(int version, std::int32_t flags)
{
    // The two digits are split by division: 46 becomes major 4 and minor 6.
    std::vector<EGLint> attributes { EGL_CONTEXT_MAJOR_VERSION, version / 10, EGL_CONTEXT_MINOR_VERSION, version % 10,
        EGL_CONTEXT_FLAGS_KHR, 0 };
    // Profiles exist from OpenGL 3.2 on, so a 3.1 or older request carries no profile mask, even
    // when the flags ask for core.
    if (version >= 32) {
        attributes.push_back(EGL_CONTEXT_OPENGL_PROFILE_MASK);
        attributes.push_back((flags & VxOpenGLCoreProfile) ? EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT
                                                           : EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT);
    }
    attributes.push_back(EGL_NONE);
    return attributes;
}

std::vector<EGLint> CVxOpenGLContextEgl::openGLESAttributes()
{
    return { EGL_CONTEXT_MAJOR_VERSION, 2, EGL_CONTEXT_MINOR_VERSION, 0, EGL_CONTEXT_FLAGS_KHR, 0, EGL_NONE };
}

void CVxOpenGLContextEgl::create(std::int32_t flags)
{
    const CVxOpenGLDriverLock lock;
    m_openGLES = (flags & VxOpenGLES2) != 0;
    EGLContext share = EGL_NO_CONTEXT;
    SVxNativeOpenGLContext shareHandle = owner()->takeNativeShareContext();
    // A native share handle goes before the owner's share context, which is asked only when the
    // first has no context.
    if (!shareHandle.context && owner()->shareContext())
        shareHandle = owner()->shareContext()->nativeHandle();
    if (shareHandle.context) {
        // EGL shares objects only between contexts of one display, so the share context decides
        // the display here.
        m_display = shareHandle.display;
        share = shareHandle.context;
    } else {
        m_display = VxEglDefaultDisplay();
    }
    if (m_display == EGL_NO_DISPLAY)
        return;
    if (!VxEglCanCreateVersionedContexts(m_display)) {
        CVxMessageLogger().error("EGL_KHR_create_context is not available!");
        return;
    }
    // Taken before eglBindAPI below, because EGL's queries for the current context and surfaces
    // answer for the bound API.
    const SEglBinding previous;
    if (!eglBindAPI(m_openGLES ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        logEglError("eglBindAPI() failed! error=0x%x");
        return;
    }
    // chooseSurface() has to succeed first: it fills m_config, which createContext() passes on.
    const EGLContext context = chooseSurface(m_openGLES) ? createContext(share, flags) : EGL_NO_CONTEXT;
    if (context == EGL_NO_CONTEXT) {
        destroy();
        // Nothing was made current up to here, so putting back the API is enough.
        eglBindAPI(previous.api);
        return;
    }
    if (!eglMakeCurrent(m_display, m_surface, m_surface, context)) {
        logEglError("eglMakeCurrent() failed! error=0x%x");
        // m_context is not set yet, so destroy() would release only the surface; the local context
        // has to go here.
        eglDestroyContext(m_display, context);
        destroy();
        eglBindAPI(previous.api);
        return;
    }
    m_context = context;
    // The GL queries need a current context, so they run before the former binding returns.
    readVersion();
    previous.restore(m_display);
}

bool CVxOpenGLContextEgl::chooseSurface(bool openGLES)
{
    const bool surfaceless = VxEglCanGoSurfaceless(m_display);
    // A surface type of 0 asks for no surface support at all. Leaving the attribute out would not
    // do the same, since EGL then demands window support by default.
    const EGLint attributes[] = { EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
        openGLES ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
        EGL_ALPHA_SIZE, 8, EGL_NONE };
    EGLint count = 0;
    // eglChooseConfig succeeds with a count of 0 when no config matches, so the count is tested as
    // well.
    if (!eglChooseConfig(m_display, attributes, &m_config, 1, &count) || count < 1) {
        logEglError("eglChooseConfig() found no config! error=0x%x");
        return false;
    }
    if (surfaceless)
        return true;
    const EGLint size[] = { EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE };
    m_surface = eglCreatePbufferSurface(m_display, m_config, size);
    if (m_surface != EGL_NO_SURFACE)
        return true;
    logEglError("eglCreatePbufferSurface() failed! error=0x%x");
    return false;
}

EGLContext CVxOpenGLContextEgl::createContext(EGLContext share, std::int32_t flags)
{
    if (m_openGLES) {
        // The temporary attribute vector lives until the end of the full expression, so its data
        // stays valid during the call.
        const EGLContext context = eglCreateContext(m_display, m_config, share, openGLESAttributes().data());
        if (context == EGL_NO_CONTEXT)
            logEglError("Create OpenGL ES context with eglCreateContext() failed! error=0x%x");
        return context;
    }
    // A refused version is an expected step and is not logged. On a driver that stops at 3.3, the
    // seven 4.x attempts fail and 33 wins. Only when the whole list fails is the last attempt's
    // error logged.
    for (const int version : kDesktopVersions) {
        const EGLContext context
            = eglCreateContext(m_display, m_config, share, desktopAttributes(version, flags).data());
        if (context != EGL_NO_CONTEXT)
            return context;
    }
    logEglError("eglCreateContext() failed! error=0x%x");
    return EGL_NO_CONTEXT;
}

void CVxOpenGLContextEgl::readVersion()
{
    VxOpenGLDriverLockNoteRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    // A missing or unparsable version string leaves the numbers as they were, 0.0 on a new object,
    // and the check below then ends without a profile query.
    if (text && parseOpenGLVersionString(CVxByteArray(text), major, minor)) {
        m_major = major;
        m_minor = minor;
    }
    m_coreProfile = false;
    // The profile mask can be queried from desktop OpenGL 3.2 on: 3.1 returns here, 3.2 goes on.
    // Older contexts would raise a GL error that a later glGetError picks up.
    if (m_openGLES || m_major < 3 || (m_major == 3 && m_minor < 2))
        return;
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    m_coreProfile = (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

void CVxOpenGLContextEgl::adoptCurrent()
{
    const CVxOpenGLDriverLock lock;
    const EGLContext current = eglGetCurrentContext();
    if (current == EGL_NO_CONTEXT) {
        CVxMessageLogger().warning("Current EGL context is invalid!");
        return;
    }
    m_display = eglGetCurrentDisplay();
    m_context = current;
    EGLint clientType = 0;
    // The context itself is asked for its API, as no creation flags are known for an adopted one.
    eglQueryContext(m_display, current, EGL_CONTEXT_CLIENT_TYPE, &clientType);
    m_openGLES = clientType == EGL_OPENGL_ES_API;
    readVersion();
}

bool CVxOpenGLContextEgl::makeCurrent()
{
    if (!isValid())
        return false;
    const EGLContext current = eglGetCurrentContext();
    // An adopted context is never switched to; the answer tells whether the caller already has it
    // current.
    if (isAdopted())
        return current == m_context;
    // Skips the driver lock and a needless rebind. Without a pbuffer, m_surface is EGL_NO_SURFACE,
    // which is also what a surfaceless binding reports.
    if (current == m_context && eglGetCurrentDisplay() == m_display && eglGetCurrentSurface(EGL_DRAW) == m_surface)
        return true;
    // The bound API is a setting of each thread, so a thread new to this context may still have
    // the other one bound.
    eglBindAPI(m_openGLES ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    // Binding another context flushes the one bound before.
    const CVxOpenGLDriverLock lock;
    if (eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        return true;
    logEglError("eglMakeCurrent() failed! error=0x%x");
    return false;
}

void CVxOpenGLContextEgl::doneCurrent()
{
    if (isAdopted())
        return;
    const CVxOpenGLDriverLock lock;
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

void* CVxOpenGLContextEgl::getProcAddress(const char* name) const
{
    // A non-null entry does not prove that the driver supports the function; callers have to check
    // the version or extension as well.
    if (void* entry = reinterpret_cast<void*>(eglGetProcAddress(name)))
        return entry;
    // Without EGL_KHR_get_all_proc_addresses, the core functions come from the GL library only.
    return dlsym(RTLD_DEFAULT, name);
}

SVxNativeOpenGLContext CVxOpenGLContextEgl::nativeHandle(std::int32_t* kind) const
{
    if (kind)
        *kind = m_context != EGL_NO_CONTEXT ? VxNativeContextEGL : VxNativeContextNone;
    return { m_display, m_context };
}

void CVxOpenGLContextEgl::destroy()
{
    const CVxOpenGLDriverLock lock;
    if (m_context != EGL_NO_CONTEXT)
        eglDestroyContext(m_display, m_context);
    if (m_surface != EGL_NO_SURFACE)
        eglDestroySurface(m_display, m_surface);
    // Cleared handles make isValid() false and a second call harmless, as after a failed create()
    // followed by the destructor.
    m_context = EGL_NO_CONTEXT;
    m_surface = EGL_NO_SURFACE;
}
