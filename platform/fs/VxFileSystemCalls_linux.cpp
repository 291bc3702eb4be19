#include "VxFileSystemCalls.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

std::string VxPlatformCurrentDirectory()
{
    // Most folders fit the stack buffer; deeper ones retry with twice the room each time.
    char local[260];
    if (getcwd(local, sizeof local))
        return local;
    std::vector<char> heap(sizeof local);
    while (errno == ERANGE) {
        heap.resize(heap.size() * 2);
        if (getcwd(heap.data(), heap.size()))
            return heap.data();
    }
    return std::string();
}
