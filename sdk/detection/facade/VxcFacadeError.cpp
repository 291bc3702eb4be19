#include "VxcFacadeError_p.h"

#include "VxcLog.h"

void VxcLogFacadeError(const char* message)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), message);
    VxcReleaseLogLine(&line);
}
