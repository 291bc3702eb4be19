#include "VxDebugOutput.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void VxPlatformDebugOutput(const char* text)
{
    char newline = '\n';
    iovec parts[2] = {{const_cast<char*>(text), std::strlen(text)}, {&newline, 1}};
    iovec* next = parts;
    int count = 2;
    while (count > 0) {
        const ssize_t written = writev(STDERR_FILENO, next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return;  // Nowhere left to report to.
        }
        std::size_t left = std::size_t(written);
        while (count > 0 && left >= next->iov_len) {
            left -= next->iov_len;
            ++next;
            --count;
        }
        if (count > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + left;
            next->iov_len -= left;
        }
    }
}
