#pragma once

#include "CVxMessageLogger.h"
#include "VxOpenGL.h"

// Errors are drained, never raised. Reads getError until it answers no error, handing each error
// to logOne; after the tenth it logs "Two many GL errors!" and stops, leaving the rest pending.
template <typename GetError, typename LogOne> void VxDrainGLErrors(GetError getError, LogOne logOne)
{
    constexpr int kMaxErrors = 10;
    for (int count = 0; count < kMaxErrors;) {
        const GLenum error = getError();
        if (error == GL_NO_ERROR)
            return;
        logOne(error);
        ++count;
    }
    CVxMessageLogger().error("Two many GL errors!");
}

// Drains the current context's errors through the system library's glGetError, naming the place
// in each record: any of the file name, function name (both may be null) and line (negative for
// none).
void VxFlushGLErrors(const char* fileName, const char* funcName, int lineNumber);
