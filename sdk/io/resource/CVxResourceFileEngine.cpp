#include "CVxResourceFileEngine.h"

#include "CVxAbstractFileEngine_p.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxResourceInfo.h"
#include "SVxSystemError.h"
#include "VxResourceFormat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

class CVxResourceFileEnginePrivate : public CVxAbstractFileEnginePrivate {
public:
    explicit CVxResourceFileEnginePrivate(const CVxString& fileName)
        : info(fileName)
    {
    }

    void inflateIfNeeded();
    // The bytes that reads see.
    const char* contents() { return info.isCompressed() ? uncompressed.constData() : storedBytes(); }
    const char* storedBytes() { return reinterpret_cast<const char*>(info.storedData()); }

    std::int64_t offset = 0; // the read position
    CVxResourceInfo info;
    CVxByteArray uncompressed; // a compressed file's contents, from its first need until close
};

namespace {

// Deflate cannot inflate one byte to more than this many.
constexpr std::uint64_t kMostInflation = 1032;

// VxUncompress believes the length stated in front of the stream, which a corrupted bundle may
// give as anything: a length beyond what deflate can reach from the stored bytes is refused before
// any room is made for it, and contents that the stream does not fill exactly are refused after.
CVxByteArray inflate(const unsigned char* stored, std::int64_t storedSize, const CVxString& name)
{
    if (storedSize < 4)
        return VxUncompress(stored, int(storedSize)); // which reports the damage itself
    const std::uint32_t stated = VxResourceFormat::read32(stored);
    if (storedSize <= INT_MAX && stated <= (std::uint64_t(storedSize) - 4) * kMostInflation) {
        CVxByteArray contents = VxUncompress(stored, int(storedSize));
        if (contents.isEmpty() || std::uint32_t(contents.size()) == stated)
            return contents;
    }
    CVxMessageLogger().warning(
        "CVxResourceFileEngine: Resource [%s] does not inflate to its stated size", name.toLatin1().constData());
    return CVxByteArray();
}

} // namespace

void CVxResourceFileEnginePrivate::inflateIfNeeded()
{
    if (!info.isCompressed() || !uncompressed.isEmpty() || info.storedSize() == 0)
        return;
    uncompressed = inflate(info.storedData(), info.storedSize(), info.fileName());
}

CVxResourceFileEngine::CVxResourceFileEngine(const CVxString& fileName)
    : CVxAbstractFileEngine(std::make_unique<CVxResourceFileEnginePrivate>(fileName))
{
}

CVxResourceFileEngine::~CVxResourceFileEngine() = default;

CVxResourceFileEnginePrivate& CVxResourceFileEngine::d() const
{
    return static_cast<CVxResourceFileEnginePrivate&>(privateState());
}

bool CVxResourceFileEngine::open(CVxIODevice::OpenMode mode)
{
    CVxResourceFileEnginePrivate& d = this->d();
    if (d.info.fileName().isEmpty()) {
        CVxMessageLogger().warning("CVxResourceFileEngine::open: Missing file name");
        return false;
    }
    if (mode & CVxIODevice::WriteOnly)
        return false;
    d.inflateIfNeeded();
    if (d.info.exists())
        return true;
    setError(error(), SVxSystemError::errnoText(ENOENT));
    return false;
}

bool CVxResourceFileEngine::close()
{
    d().offset = 0;
    d().uncompressed.clear();
    return true;
}

bool CVxResourceFileEngine::flush()
{
    return true;
}

std::int64_t CVxResourceFileEngine::size()
{
    CVxResourceFileEnginePrivate& d = this->d();
    if (!d.info.exists())
        return 0;
    if (!d.info.isCompressed())
        return d.info.storedSize();
    d.inflateIfNeeded();
    return d.uncompressed.size();
}

std::int64_t CVxResourceFileEngine::pos() const
{
    return d().offset;
}

bool CVxResourceFileEngine::seek(std::int64_t pos)
{
    if (!d().info.exists() || pos < 0 || pos > size())
        return false;
    d().offset = pos;
    return true;
}

bool CVxResourceFileEngine::caseSensitive() const
{
    return true;
}

CVxAbstractFileEngine::FileFlags CVxResourceFileEngine::fileFlags(FileFlags wanted) const
{
    CVxResourceInfo& info = d().info;
    if (!info.exists())
        return 0;
    FileFlags flags = 0;
    if (wanted & PermissionMask)
        flags |= OwnerRead | UserRead | GroupRead | OtherRead;
    if (wanted & TypeMask)
        flags |= info.isContainer() ? IsDirectory : IsFile;
    if (wanted & StateMask) {
        flags |= Exists;
        if (info.absoluteFilePath() == CVxLatin1String(":/"))
            flags |= IsRoot;
    }
    return flags;
}

CVxString CVxResourceFileEngine::fileName(NameKind kind) const
{
    CVxResourceInfo& info = d().info;
    switch (kind) {
    case BaseFileName: {
        const CVxString name = info.fileName();
        return name.mid(name.lastIndexOf(CVxChar('/')) + 1);
    }
    case FolderName:
    case AbsoluteFolderName: {
        const CVxString name = kind == FolderName ? info.fileName() : info.absoluteFilePath();
        const int slash = name.lastIndexOf(CVxChar('/'));
        if (slash < 0)
            return CVxString(CVxChar(':'));
        return slash <= 1 ? CVxString(CVxLatin1String(":/")) : name.left(slash);
    }
    default:
        return info.fileName();
    }
}

void CVxResourceFileEngine::setFileName(const CVxString& name)
{
    d().info.setFileName(name);
}

std::int64_t CVxResourceFileEngine::read(char* data, std::int64_t maxSize)
{
    CVxResourceFileEnginePrivate& d = this->d();
    const std::int64_t len = std::min(maxSize, size() - d.offset);
    if (len < 1)
        return 0;
    std::memcpy(data, d.contents() + d.offset, std::size_t(len));
    d.offset += len;
    return len;
}

bool CVxResourceFileEngine::extension(Extension kind, const ExtensionOption* option, ExtensionReturn* output)
{
    if (kind == UnmapExtension)
        return true;
    if (kind != MapExtension || !option || !output)
        return false;
    const auto& map = static_cast<const MapExtensionOption&>(*option);
    auto& mapped = static_cast<MapExtensionReturn&>(*output);
    CVxResourceInfo& info = d().info;
    if (map.offset < 0 || map.size <= 0 || !info.exists() || map.size > info.storedSize() - map.offset) {
        setError(CVxFileDevice::UnspecifiedError, CVxString());
        mapped.address = nullptr;
        return false;
    }
    // The interface hands out writable addresses; these bytes are the program's constant tables.
    mapped.address = const_cast<unsigned char*>(info.storedData()) + map.offset;
    return true;
}

bool CVxResourceFileEngine::supportsExtension(Extension kind) const
{
    return kind == MapExtension || kind == UnmapExtension;
}
