#include "VxLoadWebAVFileInfo.h"

#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "VxWebAVFileTags_p.h"

namespace {

// The line from position, without its "\n" and one trailing "\r"; position moves past it.
CVxByteArray nextLine(const CVxByteArray& text, int* position)
{
    const int end = text.indexOf('\n', *position);
    const int stop = end < 0 ? text.size() : end;
    int length = stop - *position;
    if (length > 0 && text.at(stop - 1) == '\r')
        --length;
    CVxByteArray line = text.mid(*position, length);
    *position = stop + 1;
    return line;
}

bool parse(const CVxByteArray& text, bool headerOnly, CVxWebAVFileInfo* info)
{
    int position = 0;
    if (text.isEmpty() || nextLine(text, &position) != "#EXTM3U")
        return false;
    CVxWebAVFileInfo::ParseContext context;
    context.info = info;
    while (position < text.size()) {
        const CVxByteArray line = nextLine(text, &position);
        if (line.isEmpty())
            continue;
        if (line.at(0) != '#') {
            if (!headerOnly)
                VxAddWebSegment(context, CVxString::fromUtf8(line.constData(), line.size()));
            continue;
        }
        const int colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const std::string tag(line.constData(), static_cast<std::size_t>(colon));
        if (headerOnly && tag == "#EXTINF")
            return true;
        if (const VxWebAVFileTagHandler handler = VxWebAVFileTagHandlerOf(tag))
            handler(context, line.mid(colon + 1));
    }
    return true;
}

void completeStreamCounts(CVxWebAVFileInfo* info)
{
    const bool hasAudio = info->sampleRate > 0 && info->channelCount > 0;
    const bool hasPicture = info->width > 0 && info->height > 0;
    const bool hasVideo = hasPicture && info->frameRate.num > 0 && info->frameRate.den > 0 && info->gopSize > 0;
    const bool video = info->mediaType == 0 && hasVideo;
    const bool image = info->mediaType == 2 && hasPicture;
    if ((video || image) && info->videoStreamCount < 1)
        info->videoStreamCount = 1;
    const bool audio = (info->mediaType == 0 || info->mediaType == 1) && hasAudio;
    if (audio && info->audioStreamCount < 1)
        info->audioStreamCount = 1;
}

bool isComplete(const CVxWebAVFileInfo& info)
{
    if (info.host.isEmpty() || info.assetUuid.isEmpty())
        return false;
    switch (info.mediaType) {
    case 0:
        return info.duration > 0 && (info.videoStreamCount > 0 || info.audioStreamCount > 0);
    case 1:
        return info.duration > 0 && info.audioStreamCount > 0;
    case 2:
        return info.videoStreamCount > 0;
    default:
        return false;
    }
}

bool isResourcePath(const CVxString& path)
{
    return path.startsWith(CVxLatin1String(":/")) || path.startsWith(CVxLatin1String("assets:/"))
        || path.startsWith(CVxLatin1String("content://"));
}

} // namespace

bool VxIsWebAVFilePath(const CVxString& path)
{
    return path.endsWith(CVxLatin1String(".m3u8"), Vx::IgnoreCase)
        || path.endsWith(CVxLatin1String(".m3u"), Vx::IgnoreCase);
}

std::unique_ptr<CVxWebAVFileInfo> VxReadWebAVFileInfo(const CVxByteArray& text, bool headerOnly, const CVxString& path)
{
    auto info = std::make_unique<CVxWebAVFileInfo>();
    if (!parse(text, headerOnly, info.get())) {
        CVxMessageLogger().warning() << "Invalid m3u8 file: " << path;
        return nullptr;
    }
    completeStreamCounts(info.get());
    if (!isComplete(*info)) {
        CVxMessageLogger().warning() << "Incomplete m3u8 header of file: " << path;
        return nullptr;
    }
    return info;
}

std::unique_ptr<CVxWebAVFileInfo> VxLoadWebAVFileInfo(const CVxString& path, bool headerOnly)
{
    CVxFile file(path);
    const bool opened = file.open(CVxIODevice::ReadOnly | CVxIODevice::Text);
    if (!opened && isResourcePath(path)) {
        CVxMessageLogger().warning() << "Failed to open web AV file: " << path;
        return nullptr;
    }
    // An unreadable local file reads as empty text, which the parser refuses.
    return VxReadWebAVFileInfo(opened ? file.readAll() : CVxByteArray(), headerOnly, path);
}
