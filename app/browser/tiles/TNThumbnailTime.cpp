#include "TNThumbnailTime.h"

#include "CVxString.h"
#include "SVxAVFileInfo.h"
#include "VxGetAVFileInfo.h"

#include <algorithm>

namespace {

constexpr std::int64_t kLatestThumbnailTime = 3000000;

} // namespace

std::int64_t thumbnailTimeOfVideo(const QString& path)
{
    // Read without the streaming context's cache: a worker must not outlive the context it uses.
    SVxAVFileInfo info {};
    if (!VxGetAVFileInfo(CVxString::fromQString(path), &info, 0))
        return 0;
    return thumbnailTimeOfDuration(info.duration);
}

std::int64_t thumbnailTimeOfDuration(std::int64_t duration)
{
    if (duration > kLatestThumbnailTime)
        return kLatestThumbnailTime;
    return std::max<std::int64_t>(duration / 2, 0);
}
