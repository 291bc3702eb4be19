#include "VxcEntryGuard_p.h"

#include "VxcLog.h"

void VxcLogEntryException(const char* entry, const char* what) noexcept
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineAppend(VxcLogLineAppend(VxcLogLineError(&line), entry), ": "), what);
    VxcReleaseLogLine(&line);
}
