#pragma once

#include "VxOpenGLDriverLock.h"

#include <string_view>

// One OpenGL entry point, called as the function itself: the call goes to the driver under the
// driver lock (CVxOpenGLDriverLock); a wait (`Waits`) holds none while it waits. Every entry the
// SDK calls is one (the function table's, the optional ones of the capability probe).
template <typename Pointer, bool Waits = false> class TVxOpenGLEntry;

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
