#include "CVxZipReader.h"

#include "CVxMessageLogger.h"
#include "CVxZipReader_p.h"
#include "VxZipDirectory_p.h"
#include "VxZipEntryPath_p.h"
#include "VxZipFileStatus_p.h"

namespace {

CVxZipReader::Status statusOfOpen(bool opened, CVxFileDevice::FileError error)
{
    if (opened && error == CVxFileDevice::NoError)
        return CVxZipReader::NoError;
    return VxZipFileStatus<CVxZipReader>(error, CVxFileDevice::ReadError, CVxZipReader::FileReadError);
}

// Unix mode bits to permission bits; the owner's bits stand for the process's own user as well.
std::uint32_t permissionsOfMode(std::uint32_t mode)
{
    return ((mode >> 6) & 7u) * 0x1100 | ((mode >> 3) & 7u) << 4 | (mode & 7u);
}

constexpr std::uint32_t kDosReadOnly = 0x01;
constexpr std::uint32_t kDosDirectory = 0x10;
constexpr std::uint32_t kDosVolumeOrDirectory = 0x90;

} // namespace

CVxZipReaderPrivate::CVxZipReaderPrivate(const CVxString& archivePath)
    : device(new CVxFile(archivePath))
{
}

void CVxZipReaderPrivate::ensureDirectory()
{
    if (!dirtyDirectory)
        return;
    if (!device->isOpen() && !device->open(CVxIODevice::ReadOnly)) {
        status = CVxZipReader::FileOpenError;
        return;
    }
    if (!device->isReadable()) {
        status = CVxZipReader::FileReadError;
        return;
    }
    dirtyDirectory = false;
    SVxZipDirectory directory = VxReadZipDirectory(*device);
    fileHeaders = std::move(directory.headers);
    switch (directory.state) {
    case SVxZipDirectory::Complete:
    case SVxZipDirectory::NotAnArchive:
        directoryWhole = true;
        return;
    case SVxZipDirectory::Damaged:
        status = CVxZipReader::FormatError;
        return;
    case SVxZipDirectory::NeedsZip64:
        status = CVxZipReader::UnsupportedFormatError;
        return;
    }
}

CVxZipReader::FileInfo CVxZipReaderPrivate::fileInfoOf(int index) const
{
    const SVxZipFileHeader& header = fileHeaders[std::size_t(index)];
    CVxZipReader::FileInfo info;
    const std::uint32_t attributes = header.h.externalAttributes;
    switch (header.h.host()) {
    case VxZip::HostUnix: {
        const std::uint32_t mode = attributes >> 16;
        const std::uint32_t type = mode & 0xF000;
        // Some writers give no type bits at all; then the name's trailing slash tells a folder.
        info.isDir = type == 0x4000 || (type == 0 && header.fileName.endsWith('/'));
        info.isSymLink = type == 0xA000;
        info.isFile = !info.isDir && !info.isSymLink;
        info.permissions = permissionsOfMode(mode);
        break;
    }
    case VxZip::HostFat:
    case VxZip::HostHpfs:
    case VxZip::HostNtfs:
    case VxZip::HostVfat:
        info.isDir = (attributes & kDosVolumeOrDirectory) == kDosDirectory;
        info.isFile = !info.isDir;
        info.permissions = 0x4444 | ((attributes & kDosReadOnly) ? 0 : 0x2222) | (info.isDir ? 0x1111 : 0);
        break;
    default:
        CVxMessageLogger().warning("Zip: Zip entry format at %d is not supported.", index);
        return info;
    }
    info.filePath = VxZipEntryPath(header.fileName);
    info.crc = header.h.crc32;
    info.size = header.h.uncompressedSize;
    return info;
}

CVxZipReader::CVxZipReader(const CVxString& archivePath, CVxIODevice::OpenMode mode)
    : d(new CVxZipReaderPrivate(archivePath))
{
    const bool opened = d->device->open(mode);
    d->status = statusOfOpen(opened, d->device->error());
}

CVxZipReader::~CVxZipReader()
{
    close();
}

bool CVxZipReader::isReadable() const
{
    return d->device->isReadable();
}

CVxZipReader::Status CVxZipReader::status() const
{
    return d->status;
}

std::vector<CVxZipReader::FileInfo> CVxZipReader::fileInfoList()
{
    d->ensureDirectory();
    std::vector<FileInfo> infos;
    infos.reserve(d->fileHeaders.size());
    for (std::size_t i = 0; i < d->fileHeaders.size(); ++i)
        infos.push_back(d->fileInfoOf(int(i)));
    return infos;
}

void CVxZipReader::close()
{
    d->device->close();
}
