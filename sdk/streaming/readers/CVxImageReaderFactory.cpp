#include "CVxImageReaderFactory_p.h"

#include "CVxMessageLogger.h"

#include <set>

namespace {

const std::set<CVxString>& imageExtensions()
{
    static const std::set<CVxString> extensions = { "ico", "jpg", "jpe", "jpeg", "png", "tif", "tiff", "tga", "bmp",
        "gif", "webp", "wbmp", "heif", "heic", "dng" };
    return extensions;
}

bool hasDriveLetter(const CVxString& path)
{
    if (path.size() < 2 || path.at(1) != CVxChar(':'))
        return false;
    const char16_t letter = path.at(0).unicode();
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

// Files on this machine; web addresses and relative names carry no extension that can be trusted.
bool isLocalPath(const CVxString& path)
{
    return path.startsWith(CVxChar('/')) || hasDriveLetter(path) || path.startsWith(CVxLatin1String("file://"))
        || path.startsWith(CVxLatin1String(":/"));
}

bool hasImageExtension(const CVxString& path)
{
    const int dot = path.lastIndexOf(CVxChar('.'));
    return dot >= 0 && imageExtensions().count(path.mid(dot + 1).toLower()) > 0;
}

bool startsWith(const CVxByteArray& bytes, const char* prefix, int length)
{
    return bytes.size() >= length && std::equal(prefix, prefix + length, bytes.constData());
}

} // namespace

CVxImageReaderFactory::CVxImageReaderFactory(int maxImageSize)
    : m_maxImageSize(maxImageSize)
{
}

CVxImageReaderFactory::~CVxImageReaderFactory() = default;

std::unique_ptr<CVxImageReader> CVxImageReaderFactory::createCheckedImageReader(
    const CVxString& path, int flags, const CVxByteArray& imageBytes)
{
    std::unique_ptr<CVxImageReader> reader = createImageReader(path, flags, imageBytes);
    if (!reader || !reader->isValid())
        return reader;
    const bool accepted
        = (!isLocalPath(path) || hasImageExtension(path)) && !reader->isRejected(path) && reader->detectInfo(path) == 0;
    if (!accepted) {
        reader->invalidate();
        CVxMessageLogger().error() << path << " is not an image file!";
        return reader;
    }
    if (reader->formatKind() == VxImageFormatUnknown && !imageBytes.isEmpty())
        reader->setFormatKind(VxImageFormatKindOfBytes(imageBytes));
    return reader;
}

int VxImageFormatKindOfBytes(const CVxByteArray& bytes)
{
    if (startsWith(bytes, "\xFF\xD8\xFF", 3) && bytes.size() >= 4) {
        const unsigned char marker = static_cast<unsigned char>(bytes.at(3));
        const bool known = marker == 0xE0 || marker == 0xE1 || marker == 0xE2 || marker == 0xE3 || marker == 0xE8;
        return known ? VxImageFormatJpeg : VxImageFormatUnknown;
    }
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n", 8))
        return VxImageFormatPng;
    if (startsWith(bytes, "MM", 2) || startsWith(bytes, "II*", 3) || startsWith(bytes, "I I", 3))
        return VxImageFormatTiff;
    return VxImageFormatUnknown;
}
