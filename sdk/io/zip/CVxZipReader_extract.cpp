#include "CVxZipReader.h"

#include "CVxDir.h"
#include "CVxInflateDeviceReader_p.h"
#include "CVxMessageLogger.h"
#include "CVxSaveFile.h"
#include "CVxZipCreatedPaths_p.h"
#include "CVxZipEntryLocator_p.h"
#include "CVxZipPathGuard_p.h"
#include "CVxZipReader_p.h"
#include "VxFileCreationMask.h"

#include <zlib.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

namespace {

// Large enough that a big entry is inflated, checked and written in few calls.
constexpr int kChunkSize = 65536;
constexpr std::uint32_t kFolderPermissions = 0x7775;
constexpr std::uint32_t kNewFilePermissions = 0x6666;

// Permission bits less the process's file-creation mask; the owner's mask covers the bits of the
// process's own user too.
std::uint32_t maskedPermissions(std::uint32_t permissions, std::uint32_t creationMask)
{
    const std::uint32_t ownerMask = (creationMask >> 12) & 7u;
    return permissions & ~(creationMask | ownerMask << 8);
}

struct SPlannedFile {
    int index;
    SVxZipEntryData data;
    // Something was at the target before the extraction.
    bool existed;
    // The first entry for a target that did not exist, so that the file will be made new.
    bool fresh;
};

// Whether every file entry's header and data have bytes of their own, as in every sound archive:
// entries that overlap are how an archive inflates one small stream into many large outputs.
bool dataDoNotOverlap(std::vector<SPlannedFile> files, const std::vector<SVxZipFileHeader>& headers)
{
    std::sort(files.begin(), files.end(), [](const SPlannedFile& a, const SPlannedFile& b) {
        return a.data.localHeaderOffset < b.data.localHeaderOffset;
    });
    for (std::size_t i = 1; i < files.size(); ++i) {
        if (files[i].data.localHeaderOffset < files[i - 1].data.dataEnd()) {
            CVxMessageLogger().warning("Zip: The data of %s and %s overlap.",
                headers[std::size_t(files[i - 1].index)].fileName.constData(),
                headers[std::size_t(files[i].index)].fileName.constData());
            return false;
        }
    }
    return true;
}

CVxString targetOf(const CVxString& destinationDir, const CVxString& filePath)
{
    return destinationDir + CVxDir::separator() + filePath;
}

CVxString folderOf(const CVxString& destinationDir, const CVxString& filePath)
{
    const int slash = filePath.lastIndexOf(CVxChar('/'));
    return slash < 0 ? destinationDir : targetOf(destinationDir, filePath.left(slash));
}

// Logs why target cannot be written; false.
bool cannotWrite(const CVxString& target, const CVxFileDevice& file)
{
    CVxMessageLogger().warning() << "Zip: Cannot write " << target << ": " << file.errorString();
    return false;
}

bool openForWriting(CVxFileDevice& file, const CVxString& target)
{
    return file.open(CVxIODevice::WriteOnly) || cannotWrite(target, file);
}

} // namespace

bool CVxZipReaderPrivate::copyContent(const SVxZipFileHeader& header, const SVxZipEntryData& data, CVxFileDevice& file)
{
    const std::int64_t declared = data.uncompressedSize;
    // Room for the whole of a small entry lets it inflate in one call; the bytes need no zeroing.
    const int chunk = int(std::clamp<std::int64_t>(declared, 1, kChunkSize));
    const std::unique_ptr<char[]> buffer(new char[std::size_t(chunk)]);
    std::uint32_t crc = 0;
    std::int64_t written = 0;
    bool tooLong = false;
    bool writeFailed = false;
    // Each chunk is held against the declared size before it is written, so that no entry writes
    // more than it declares.
    auto put = [&](std::int64_t n) {
        tooLong = written + n > declared;
        if (tooLong)
            return false;
        crc = std::uint32_t(crc32(crc, reinterpret_cast<const Bytef*>(buffer.get()), uInt(n)));
        written += n;
        writeFailed = file.write(buffer.get(), n) != n;
        return !writeFailed;
    };
    bool streamEnded = true;
    if (data.compressedSize == 0) {
        // Nothing to read, which is right only for an empty entry.
    } else if (data.method == VxZip::Deflated) {
        const int inputChunk = int(std::min<std::uint32_t>(data.compressedSize, kChunkSize));
        CVxInflateDeviceReader reader(device.get(), inputChunk, data.compressedSize);
        for (;;) {
            const int n = reader.read(buffer.get(), chunk);
            if (n <= 0 || !put(n))
                break;
        }
        streamEnded = reader.isFinished();
    } else {
        std::int64_t left = std::min<std::int64_t>(declared, data.compressedSize);
        while (left > 0) {
            const std::int64_t n = device->read(buffer.get(), std::min<std::int64_t>(left, chunk));
            if (n <= 0 || !put(n))
                break;
            left -= n;
        }
    }
    if (writeFailed) {
        CVxMessageLogger().warning() << "Zip: Failed to write " << file.fileName() << ": " << file.errorString();
        return false;
    }
    if (tooLong) {
        VxZipReportEntryTooLong(header);
        return false;
    }
    if (!streamEnded) {
        CVxMessageLogger().warning("Zip: The data of %s are corrupt.", header.fileName.constData());
        return false;
    }
    return VxZipEntryContentMatches(header, crc, written);
}

bool CVxZipReaderPrivate::writeContent(const SVxZipFileHeader& header, const SVxZipEntryData& data, CVxFileDevice& file)
{
    return device->seek(data.dataOffset) && copyContent(header, data, file);
}

bool CVxZipReaderPrivate::writeNewFile(
    const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target)
{
    CVxFile file(target);
    if (!openForWriting(file, target))
        return false;
    if (!writeContent(header, data, file)) {
        file.remove();
        return false;
    }
    file.close();
    return true;
}

// A file that was there before is replaced in one step once its content is whole, so that a
// failing entry leaves it as it was.
bool CVxZipReaderPrivate::replaceFile(
    const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target)
{
    CVxSaveFile file(target);
    // A save file that is not committed takes its temporary file away.
    if (!openForWriting(file, target) || !writeContent(header, data, file))
        return false;
    return file.commit() || cannotWrite(target, file);
}

bool CVxZipReaderPrivate::extractFile(const SVxZipFileHeader& header, const SVxZipEntryData& data,
    const CVxString& target, bool replacing, std::uint32_t permissions)
{
    if (!(replacing ? replaceFile(header, data, target) : writeNewFile(header, data, target)))
        return false;
    if (permissions)
        CVxFile::setPermissions(target, int(permissions));
    return true;
}

namespace {

// Folders first, then files; everything made is noted in created.
bool writeEntries(CVxZipReaderPrivate& d, const CVxString& destinationDir,
    const std::vector<CVxZipReader::FileInfo>& infos, const std::vector<SPlannedFile>& files,
    CVxZipCreatedPaths& created)
{
    const std::uint32_t creationMask = VxPlatformFileCreationMask();
    for (const CVxZipReader::FileInfo& info : infos) {
        if (!info.isDir)
            continue;
        const CVxString target = targetOf(destinationDir, info.filePath);
        if (!created.makeFolder(target)
            || !CVxFile::setPermissions(target, int(maskedPermissions(kFolderPermissions, creationMask))))
            return false;
    }
    for (const CVxZipReader::FileInfo& info : infos) {
        if (info.isSymLink)
            CVxMessageLogger().warning("Zip: We don't support symbolic link right now!");
    }
    for (const SPlannedFile& planned : files) {
        const CVxZipReader::FileInfo& info = infos[std::size_t(planned.index)];
        // Archives made without folder entries name a file's folders only in its path.
        if (!created.makeFolder(folderOf(destinationDir, info.filePath)))
            return false;
        const CVxString target = targetOf(destinationDir, info.filePath);
        if (!planned.existed)
            created.addFile(target);
        const std::uint32_t permissions = maskedPermissions(info.permissions, creationMask);
        // A new file already has what stdio gives it, 0666 less the mask: most entries need no
        // further call.
        const bool kept = planned.fresh && permissions == maskedPermissions(kNewFilePermissions, creationMask);
        if (!d.extractFile(d.fileHeaders[std::size_t(planned.index)], planned.data, target, planned.existed,
                kept ? 0 : permissions))
            return false;
    }
    return true;
}

} // namespace

bool CVxZipReader::extractAll(const CVxString& destinationDir)
{
    const std::vector<FileInfo> infos = fileInfoList();
    if (!d->directoryWhole)
        return false;
    const std::vector<SVxZipFileHeader>& headers = d->fileHeaders;
    const CVxMessageLogger log;

    CVxZipPathGuard guard(destinationDir);
    std::unordered_set<CVxString> plannedPaths;
    CVxZipEntryLocator locator(*d->device);
    std::vector<SPlannedFile> files;
    for (std::size_t i = 0; i < infos.size(); ++i) {
        const FileInfo& info = infos[i];
        bool existed = false;
        if (!guard.staysInside(info.filePath, &existed)) {
            log.warning("Zip: Entry %s would leave the destination folder.", headers[i].fileName.constData());
            return false;
        }
        if (!info.isFile)
            continue;
        SPlannedFile planned { int(i), {}, existed, !existed && plannedPaths.insert(info.filePath).second };
        if (!locator.locate(headers[i], planned.data))
            return false;
        files.push_back(planned);
    }
    if (!dataDoNotOverlap(files, headers))
        return false;

    CVxZipCreatedPaths created;
    if (writeEntries(*d, destinationDir, infos, files, created))
        return true;
    created.removeAll();
    return false;
}
