#include "VxAVFileType.h"

#include "SVxAVFileInfo.h"

#include <cstring>

namespace {

const char* const kAudioSuffixes[] = { "m4a", "mp3", "aac", "wav", "wma", "flac", "oga", "ogg" };
const char* const kImageSuffixes[]
    = { "ico", "jpg", "jpe", "jpeg", "png", "tif", "tiff", "tga", "bmp", "webp", "wbmp", "heif", "heic", "dng", "gif" };

CVxString suffixOf(const CVxString& path)
{
    const int dot = path.lastIndexOf(CVxChar('.'));
    if (dot < 0)
        return CVxString();
    return path.mid(dot + 1);
}

bool isOneOf(const CVxByteArray& suffix, const char* const* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strcmp(suffix.constData(), names[i]) == 0)
            return true;
    }
    return false;
}

} // namespace

int VxGetAVFileTypeFromPath(const CVxString& path)
{
    const CVxByteArray suffix = suffixOf(path).toLower().toUtf8();
    if (isOneOf(suffix, kAudioSuffixes, std::size(kAudioSuffixes)))
        return VxAVFileTypeAudio;
    if (isOneOf(suffix, kImageSuffixes, std::size(kImageSuffixes)))
        return VxAVFileTypeImage;
    return VxAVFileTypeAudioVideo;
}

bool VxIsGifSuffix(const CVxString& path)
{
    return suffixOf(path) == CVxLatin1String("gif");
}
