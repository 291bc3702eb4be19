#pragma once

#include <cerrno>

// 0 for a system call that returned 0, else its errno value.
inline int VxCallResult(int callResult)
{
    return callResult == 0 ? 0 : errno;
}
