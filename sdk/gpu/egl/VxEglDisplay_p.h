#pragma once

#include <EGL/egl.h>
#include <EGL/eglext.h>

// The display of the contexts that share with no foreign context: Mesa's surfaceless platform
// where the EGL client offers it, else the default display. Initialised on first use under the
// process-wide mutex and kept for the process; a failure is logged and tried again by the next
// call, which then answers EGL_NO_DISPLAY.
EGLDisplay VxEglDefaultDisplay();

// The display (or, for EGL_NO_DISPLAY, the client) lists the extension.
bool VxEglHasExtension(EGLDisplay display, const char* name);

// Contexts on the display can be created with a version, profile and flags.
bool VxEglCanCreateVersionedContexts(EGLDisplay display);

// Contexts go without a surface when the display allows it. Tests forbid it to take the path of
// displays without EGL_KHR_surfaceless_context: a 1 by 1 pbuffer.
void VxEglSetSurfacelessAllowed(bool allowed);
bool VxEglCanGoSurfaceless(EGLDisplay display);
