#pragma once

#include "TVxOpenGLEntry.h"
#include "VxOpenGLEntryPoints.h"

#include <atomic>
#include <cstdint>
#include <functional>

class CVxOpenGLContext;

// Every OpenGL entry point the SDK calls, resolved once per share group on the context that is
// current when the group first asks for it (CVxOpenGLContextGroup::sharedFunctions), and the two
// capability words of that context.
//
// An entry is null when the driver does not export it. Under GLVND, eglGetProcAddress answers a
// stub for any name, so a non-null entry says nothing of the driver: callers decide on the
// version and the capability words, never on the pointer.
//
// Every entry takes the driver lock during its call, but for the waits (VxOpenGLEntryWaits).
//
// Threads: read-only after construction except the two words, which any thread of the group may
// compute on first use; all of them compute the same values.
class CVxOpenGLFunctionTable {
public:
    // Resolves every entry on the calling thread's current context, which is `context`.
    explicit CVxOpenGLFunctionTable(CVxOpenGLContext* context);

    CVxOpenGLFunctionTable(const CVxOpenGLFunctionTable&) = delete;
    CVxOpenGLFunctionTable& operator=(const CVxOpenGLFunctionTable&) = delete;

    // The context's entry point for the name, else the first of the suffixed names ("ARB", "OES",
    // "EXT", "ANGLE", "NV") that it knows; null when none.
    static void* resolveEntryPoint(CVxOpenGLContext* context, const char* name);
    // The same rule over any lookup.
    static void* resolveEntryPoint(const std::function<void*(const char*)>& lookup, const char* name);

#define VX_GL_DECLARE_ENTRY(type, name) TVxOpenGLEntry<type, VxOpenGLEntryWaits(#name)> name;
    VX_GL_CORE_ENTRIES(VX_GL_DECLARE_ENTRY)
    VX_GL_EXTRA_ENTRIES(VX_GL_DECLARE_ENTRY)
    VX_GL_EXTENSION_ENTRIES(VX_GL_DECLARE_ENTRY)
#undef VX_GL_DECLARE_ENTRY

    // -1 until computed (CVxOpenGLFunctions).
    std::atomic<std::int32_t> featureWord { -1 };
    std::atomic<std::int32_t> extensionWord { -1 };
};
