/*
 * Builds diagnostic lines on the heap and sends them, like the one-shot formatted ones, through
 * VxcWriteLog to the platform's debug output. The caller's raw pointer owns a line from startLine
 * until VxcReleaseLogLine, so a line that is not released is neither written nor freed. The level
 * is stored and passed along, but does not affect the output.
 */
#include "VxcLog.h"

#include "VxDebugOutput.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string>

struct VxcLogLine {
    int level;
    std::string text;
};

namespace {

constexpr std::size_t kFormatBufferSize = 1024;

VxcLogLine** startLine(VxcLogLine** handle, int level)
{
    if (!handle)
        return handle;
    VxcReleaseLogLine(handle);
    *handle = std::make_unique<VxcLogLine>(VxcLogLine { level, {} }).release();
    return handle;
}

} // namespace

void VxcWriteLog(const char* text, int /*level*/)
{
    if (text)
        VxPlatformDebugOutput(text);
}

void VxcLogf(const char* format, ...)
{
    char text[kFormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Negative means a formatting error, so the buffer is not used; 1024 or more only means the
    // text was cut, and the cut text is still written.
    if (written < 0)
        return;
    VxcWriteLog(text, VxcLogLevelWarning);
}

VxcLogLine** VxcLogLineError(VxcLogLine** handle)
{
    return startLine(handle, VxcLogLevelError);
}

VxcLogLine** VxcLogLineWarning(VxcLogLine** handle)
{
    return startLine(handle, VxcLogLevelWarning);
}

VxcLogLine** VxcLogLineInfo(VxcLogLine** handle)
{
    return startLine(handle, VxcLogLevelInfo);
}

VxcLogLine** VxcLogLineAppend(VxcLogLine** handle, const char* text)
{
    if (handle && *handle && text)
        (*handle)->text += text;
    return handle;
}

VxcLogLine** VxcLogLineAppendInt(VxcLogLine** handle, std::int32_t value)
{
    if (handle && *handle)
        (*handle)->text += std::to_string(value);
    return handle;
}

void VxcReleaseLogLine(VxcLogLine** handle)
{
    if (!handle || !*handle)
        return;
    // Takes ownership back, so the line is freed on return, after its text has been written.
    const std::unique_ptr<VxcLogLine> line(*handle);
    *handle = nullptr;
    VxcWriteLog(line->text.c_str(), line->level);
}
