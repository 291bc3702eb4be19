#include "CVxZipPathGuard_p.h"

#include "CVxStringList.h"
#include "VxFileSystemCalls.h"
#include "VxSystemPath_p.h"

namespace {

enum class EPathPart { Missing, Present, Unsafe };

// One look at the path itself, links not followed.
EPathPart partAt(const CVxString& path)
{
    bool isLink = false;
    const int failure
        = VxWithSystemPath(path, [&isLink](const char* bytes) { return VxPlatformLinkStatus(bytes, isLink); });
    if (failure == ENOENT || failure == ENOTDIR)
        return EPathPart::Missing;
    return failure || isLink ? EPathPart::Unsafe : EPathPart::Present;
}

} // namespace

CVxZipPathGuard::CVxZipPathGuard(const CVxString& destination)
    : m_destination(destination)
{
}

bool CVxZipPathGuard::staysInside(const CVxString& filePath, bool* existed)
{
    bool unused = false;
    bool& present = existed ? *existed : unused;
    present = false;
    if (filePath.contains(CVxChar(0)))
        return false;
    const CVxStringList segments = filePath.split(CVxChar('/'));
    for (const CVxString& segment : segments) {
        if (segment == CVxLatin1String(".."))
            return false;
    }
    CVxString prefix = m_destination;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        prefix += CVxChar('/');
        prefix += segments[i];
        const bool folder = i + 1 < segments.size();
        const auto known = folder ? m_folderMissing.find(prefix) : m_folderMissing.end();
        if (known != m_folderMissing.end()) {
            if (known->second)
                return true;
            continue;
        }
        const EPathPart part = partAt(prefix);
        if (part == EPathPart::Unsafe)
            return false;
        if (folder)
            m_folderMissing.emplace(prefix, part == EPathPart::Missing);
        // Nothing below a missing part exists before extraction starts, so nothing there is a link.
        if (part == EPathPart::Missing)
            return true;
    }
    present = true;
    return true;
}
