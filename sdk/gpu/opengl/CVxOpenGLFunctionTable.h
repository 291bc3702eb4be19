#pragma once

#include "VxOpenGLDriverLock.h"
#include "VxOpenGLEntryPoints.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

class CVxOpenGLContext;

// One entry point of the table, called as the function itself. The call goes to the driver under
// the driver lock (CVxOpenGLDriverLock); a wait (`Waits`) holds none while it waits.
template <typename Pointer, bool Waits> class TVxOpenGLEntry;

template <typename R, typename... A, bool Waits> class TVxOpenGLEntry<R (*)(A...), Waits> {
public:
    using Pointer = R (*)(A...);

    TVxOpenGLEntry() = default;
    TVxOpenGLEntry& operator=(Pointer entry)
    {
        m_entry = entry;
        return *this;
    }

    explicit operator bool() const { return m_entry != nullptr; }

    R operator()(A... arguments) const
    {
        if constexpr (Waits) {
            return m_entry(arguments...);
        } else {
            const CVxOpenGLDriverLock lock;
            return m_entry(arguments...);
        }
    }

private:
    Pointer m_entry = nullptr;
};

// The entries that wait for a fence.
constexpr bool VxOpenGLEntryWaits(std::string_view name)
{
    return name == "glClientWaitSync";
}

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
