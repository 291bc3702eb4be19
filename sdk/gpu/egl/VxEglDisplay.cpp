/*
 * Opens the process's shared EGL display on demand and answers what a display supports. The
 * display is guarded by a mutex and stored only once initialised, while the surfaceless switch is
 * a separate atomic. The capability checks take any initialised display, including that of a
 * foreign share context.
 */
#include "VxEglDisplay_p.h"

#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxNeverDestroyed.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {

struct SProcessEglState {
    std::mutex mutex;
    EGLDisplay display = EGL_NO_DISPLAY;
};

// Never destroyed: threads may still make contexts current while the process exits.
SProcessEglState& processState()
{
    static CVxNeverDestroyed<SProcessEglState> state;
    return state.get();
}

// Relaxed order is enough because the flag guards no other data. A change affects only later
// queries.
std::atomic<bool> g_surfacelessAllowed { true };

EGLDisplay openDisplay()
{
    // EGL_NO_DISPLAY asks for the client's extensions, which can be read before any display
    // exists.
    if (VxEglHasExtension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY)
            CVxMessageLogger().error("eglGetPlatformDisplay() failed! error=0x%x", unsigned(eglGetError()));
        return display;
    }
    const EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display == EGL_NO_DISPLAY)
        CVxMessageLogger().error("eglGetDisplay() failed! error=0x%x", unsigned(eglGetError()));
    return display;
}

} // namespace

EGLDisplay VxEglDefaultDisplay()
{
    SProcessEglState& state = processState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.display != EGL_NO_DISPLAY)
        return state.display;
    const EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY)
        return EGL_NO_DISPLAY;
    // Runs with the mutex held, so threads that arrive together wait for one initialisation and
    // then get the stored display.
    if (!eglInitialize(display, nullptr, nullptr)) {
        CVxMessageLogger().error("eglInitialize() failed! error=0x%x", unsigned(eglGetError()));
        return EGL_NO_DISPLAY;
    }
    state.display = display;
    return display;
}

bool VxEglHasExtension(EGLDisplay display, const char* name)
{
    const char* all = eglQueryString(display, EGL_EXTENSIONS);
    if (!all) {
        // A client without client extensions answers EGL_BAD_DISPLAY; nothing is pending after it.
        eglGetError();
        return false;
    }
    // Whole names are compared, because a substring search for EGL_KHR_create_context would also
    // match EGL_KHR_create_context_no_error.
    for (const CVxByteArray& listed : CVxByteArray(all).split(' ')) {
        if (listed == name)
            return true;
    }
    return false;
}

bool VxEglCanCreateVersionedContexts(EGLDisplay display)
{
    const char* version = eglQueryString(display, EGL_VERSION);
    int major = 0;
    int minor = 0;
    // EGL 1.5 has versioned contexts in its core: 1.5 and 2.0 pass here, while 1.4 needs the
    // extension.
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 1 || minor >= 5))
        return true;
    return VxEglHasExtension(display, "EGL_KHR_create_context");
}

void VxEglSetSurfacelessAllowed(bool allowed)
{
    g_surfacelessAllowed.store(allowed, std::memory_order_relaxed);
}

bool VxEglCanGoSurfaceless(EGLDisplay display)
{
    return g_surfacelessAllowed.load(std::memory_order_relaxed)
        && VxEglHasExtension(display, "EGL_KHR_surfaceless_context");
}
