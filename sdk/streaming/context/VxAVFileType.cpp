/*
 * Classifies media files by path suffix alone, without opening them. A path is cut to the text
 * after its last dot, lower-cased and looked up in a hash table built on the first lookup. The GIF
 * switch is read while that table is built, so it has to be set before the first classification to
 * affect it.
 */
#include "VxAVFileType.h"

#include "SVxAVFileInfo.h"
#include "VxStringHash.h"

#include <atomic>
#include <unordered_map>

namespace {

const char* const kVideoSuffixes[]
    = { "mp4", "mov", "flv", "3gp", "avi", "wmv", "mpg", "m2v", "ogv", "webm", "rmvb", "rm" };
const char* const kAudioSuffixes[] = { "m4a", "mp3", "aac", "wav", "wma", "flac", "oga", "ogg" };
const char* const kImageSuffixes[]
    = { "ico", "jpg", "jpe", "jpeg", "png", "tif", "tiff", "tga", "bmp", "webp", "wbmp", "heif", "heic", "dng" };

// Relaxed order is enough, as the flag publishes no other data.
std::atomic<bool> g_gifAsVideo { false };

using SuffixTable = std::unordered_map<CVxString, int>;

template <std::size_t N> void addSuffixes(SuffixTable* table, const char* const (&suffixes)[N], int type)
{
    for (const char* suffix : suffixes)
        table->emplace(CVxString::fromUtf8(suffix), type);
}

// Built once, thread-safely, the first time any thread classifies a path.
const SuffixTable& suffixTable()
{
    static const SuffixTable table = [] {
        SuffixTable built;
        addSuffixes(&built, kVideoSuffixes, VxAVFileTypeAudioVideo);
        addSuffixes(&built, kAudioSuffixes, VxAVFileTypeAudio);
        addSuffixes(&built, kImageSuffixes, VxAVFileTypeImage);
        // The switch's value is frozen into the table here; later calls to VxSetGifAsVideo change
        // only what VxIsGifAsVideo returns.
        built.emplace(CVxString::fromUtf8("gif"), VxIsGifAsVideo() ? VxAVFileTypeAudioVideo : VxAVFileTypeImage);
        return built;
    }();
    return table;
}

CVxString suffixOf(const CVxString& path)
{
    // Directories are not split off: "a.b/clip" yields "b/clip", which matches no table entry.
    const int dot = path.lastIndexOf(CVxChar('.'));
    if (dot < 0)
        return CVxString();
    return path.mid(dot + 1);
}

} // namespace

int VxGetAVFileTypeFromSuffix(const CVxString& suffix)
{
    const SuffixTable& table = suffixTable();
    const auto found = table.find(suffix);
    // An unlisted suffix such as "mkv" counts as audio-video.
    return found == table.end() ? VxAVFileTypeAudioVideo : found->second;
}

int VxGetAVFileTypeFromPath(const CVxString& path)
{
    return VxGetAVFileTypeFromSuffix(suffixOf(path).toLower());
}

bool VxIsGifSuffix(const CVxString& path)
{
    return suffixOf(path) == CVxLatin1String("gif");
}

bool VxIsCafFile(const CVxString& path)
{
    return suffixOf(path).toLower() == CVxLatin1String("caf");
}

void VxSetGifAsVideo(bool on)
{
    g_gifAsVideo.store(on, std::memory_order_relaxed);
}

bool VxIsGifAsVideo()
{
    return g_gifAsVideo.load(std::memory_order_relaxed);
}
