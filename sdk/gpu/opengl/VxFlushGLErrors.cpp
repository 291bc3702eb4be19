#include "VxFlushGLErrors.h"

#include <string>

namespace {

std::string locationText(const char* fileName, const char* funcName, int lineNumber)
{
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (fileName)
        add(std::string("fileName=") + fileName);
    if (funcName)
        add(std::string("funcName=") + funcName);
    if (lineNumber >= 0)
        add("lineNum=" + std::to_string(lineNumber));
    return text;
}

} // namespace

void VxFlushGLErrors(const char* fileName, const char* funcName, int lineNumber)
{
    const std::string location = locationText(fileName, funcName, lineNumber);
    VxDrainGLErrors(glGetError, [&location](GLenum error) {
        if (location.empty())
            CVxMessageLogger().error("Flushed GL error 0x%x!", error);
        else
            CVxMessageLogger().error("Flushed GL error 0x%x! %s", error, location.c_str());
    });
}
