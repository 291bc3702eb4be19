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

// Runs call(bytes) with the system bytes of path, or gives EINVAL for a path the system cannot
// take. The call returns 0 or an errno value, as the calls of the platform layer do.
template <typename Call> int VxWithSystemPath(const CVxString& path, Call call)
{
    CVxByteArray bytes;
    if (!VxSystemPathBytes(path, bytes))
        return EINVAL;
    return call(bytes.constData());
}
