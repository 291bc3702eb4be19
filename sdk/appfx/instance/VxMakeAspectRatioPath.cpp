#include "VxMakeAspectRatioPath.h"

#include "CVxMessageLogger.h"

CVxString makeAspectRatioPath(const CVxString& path, std::int32_t aspectRatioIndex)
{
    if (aspectRatioIndex == 0)
        return path;
    const int dot = path.lastIndexOf(CVxChar('.'));
    if (dot < 0) {
        CVxMessageLogger().error("Failed to find dot character!");
        return path;
    }
    static const char* const kSuffixes[] = { "", "1v1", "9v16", "4v3", "3v4", "18v9", "9v18" };
    const bool known = aspectRatioIndex > 0 && aspectRatioIndex <= 6;
    return path.left(dot) + CVxString(known ? kSuffixes[aspectRatioIndex] : "") + path.mid(dot);
}
