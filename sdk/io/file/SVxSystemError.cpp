#include "SVxSystemError.h"

#include "CVxMessageLogger.h"
#include "VxFileSystemCalls.h"

#include <cerrno>

namespace {

// The system's texts are in the locale's language and encoding.
CVxString systemText(int code)
{
    const std::string text = VxPlatformErrorText(code);
    return CVxString::fromLocal8Bit(text.data(), int(text.size()));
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
        return CVxString("No error");
    case CRuntimeScope:
        return errnoText(code);
    case WindowsScope:
        return windowsText(code);
    default:
        CVxMessageLogger().warning("invalid error scope");
        return CVxString("No error");
    }
}

CVxString SVxSystemError::errnoText(int code)
{
    if (code == -1)
        code = errno;
    if (code == 0)
        return CVxString();
    if (const char* fixed = fixedErrnoText(code))
        return CVxString(fixed);
    return systemText(code).trimmed();
}

CVxString SVxSystemError::windowsText(int code)
{
    if (code == -1)
        code = errno;
    if (VxPlatformKnowsError(code))
        return systemText(code);
    return CVxString("Unknown error 0x%1.").arg(code, 8, 16, CVxChar('0'));
}
