#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <cerrno>
#include <cstddef>

// Paths here are bytes, mostly but not always UTF-8. The platform layer's file name encoding turns
// them into strings and back without loss, so that every name a folder lists can be opened again.

// The bytes a system call takes for a path, ending at a zero byte. False, with bytes untouched,
// when the path holds a zero unit: the system would read it as the end of the path and so name
// another file.
bool VxSystemPathBytes(const CVxString& path, CVxByteArray& bytes);
// The string for a path or name that the system gave.
CVxString VxStringFromSystemPath(const char* bytes, std::size_t size);

// The bytes of VxSystemPathBytes for the length of one call. Paths are encoded on the stack unless
// they are long: most file operations are a system call or two, and a heap block per path would
// cost about as much again.
class CVxSystemPath {
public:
    explicit CVxSystemPath(const CVxString& path);
    CVxSystemPath(const CVxSystemPath&) = delete;
    CVxSystemPath& operator=(const CVxSystemPath&) = delete;

    // Null for a path that holds a zero unit.
    const char* bytes() const { return m_bytes; }

private:
    char m_local[1024];
    CVxByteArray m_heap;
    const char* m_bytes = nullptr;
};

// Runs call(bytes) with the system bytes of path, or gives EINVAL for a path the system cannot
// take. The call returns 0 or an errno value, as the calls of the platform layer do.
template <typename Call> int VxWithSystemPath(const CVxString& path, Call call)
{
    const CVxSystemPath bytes(path);
    if (!bytes.bytes())
        return EINVAL;
    return call(bytes.bytes());
}
