#include "SVxSystemError.h"

#include "CVxMessageLogger.h"
#include "VxFileSystemCalls.h"
#include "VxTextCodec.h"

#include <cerrno>
#include <cstdio>

namespace {

CVxString textOf(const std::string& text)
{
    return VxUtf8ToString(text.data(), int(text.size()), nullptr);
}

// The texts that must not depend on the locale's language.
const char* fixedErrnoText(int code)
{
    switch (code) {
    case ENOENT:
        return "No such file or directory";
    case EACCES:
        return "Permission denied";
    case EMFILE:
        return "Too many open files";
    case ENOSPC:
        return "No space left on device";
    default:
        return nullptr;
    }
}

} // namespace

CVxString SVxSystemError::toString() const
{
    switch (scope) {
    case NoScope:
        return textOf("No error");
    case CRuntimeScope:
        return errnoText(code);
    case WindowsScope:
        return windowsText(code);
    default:
        CVxMessageLogger().warning("invalid error scope");
        return textOf("No error");
    }
}

CVxString SVxSystemError::errnoText(int code)
{
    if (code == -1)
        code = errno;
    if (code == 0)
        return CVxString();
    if (const char* fixed = fixedErrnoText(code))
        return textOf(fixed);
    return textOf(VxPlatformErrorText(code)).trimmed();
}

CVxString SVxSystemError::windowsText(int code)
{
    if (code == -1)
        code = errno;
    if (VxPlatformKnowsError(code))
        return textOf(VxPlatformErrorText(code));
    char unknown[32];
    const int length = std::snprintf(unknown, sizeof unknown, "Unknown error 0x%08x.", unsigned(code));
    return textOf(std::string(unknown, std::size_t(length)));
}
