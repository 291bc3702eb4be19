#include "VxFileCreationMask.h"

#include "VxFileSystemCalls.h"

#include <cstdio>

namespace {

// Setting the mask to read it would race with every thread that creates files meanwhile, so it is
// read from the process's status, which the kernel has reported since 4.7.
bool readStatusMask(unsigned& mask)
{
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (!status)
        return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
        found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    return found;
}

} // namespace

unsigned VxPlatformFileCreationMask()
{
    unsigned mask = 0;
    // Without the status file, the safe guess keeps group and others from writing.
    if (!readStatusMask(mask))
        mask = 022;
    return VxPlatformPermissionsOfMode(mask);
}
