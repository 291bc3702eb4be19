#pragma once

#include "CVxIODevice.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxZipReaderPrivate;

// Reads a zip archive from a file: lists its entries and extracts them into a folder. Stored and
// deflated entries only; no ZIP64, no encryption, one disk. The directory is read once, on the
// first call that needs it, and kept. Problems are logged as warnings through the SDK logger.
//
// Extraction treats the archive as outside input: before anything is written it refuses entries
// whose path would leave the destination and entries whose data cannot be read; while writing it
// checks each file's size and CRC-32, and a file that fails ends the extraction. The reader owns
// its file; a plain object for one thread at a time.
class CVxZipReader {
public:
    enum Status {
        NoError = 0,
        FileReadError = 1,
        FileOpenError = 2,
        FilePermissionsError = 3,
        FileError = 4,
        // The directory is cut short or has no end record, so entries are missing.
        FormatError = 5,
        // The archive needs ZIP64: more than 65535 entries, or a directory past 4 GiB.
        UnsupportedFormatError = 6,
    };

    struct FileInfo {
        CVxString filePath;
        // All clear for an entry made on a host whose attributes are not understood.
        bool isDir : 1;
        bool isFile : 1;
        bool isSymLink : 1;
        // CVxFileMetaData permission bits.
        std::uint32_t permissions = 0;
        std::uint32_t crc = 0;
        std::int64_t size = 0;

        FileInfo()
            : isDir(false)
            , isFile(false)
            , isSymLink(false)
        {
        }
    };

    // Opens the archive with mode (ReadOnly); a failure shows in status() and is tried again when
    // the directory is needed.
    CVxZipReader(const CVxString& archivePath, CVxIODevice::OpenMode mode = CVxIODevice::ReadOnly);
    ~CVxZipReader();
    CVxZipReader(const CVxZipReader&) = delete;
    CVxZipReader& operator=(const CVxZipReader&) = delete;

    bool isReadable() const;
    // How opening the archive or reading its directory failed, if it did.
    Status status() const;
    // One record per entry, in directory order. When the directory cannot be read whole, the
    // records read and status() telling why.
    std::vector<FileInfo> fileInfoList();
    // Makes every folder entry and writes every file entry below destinationDir, which must be an
    // absolute path, with the missing folders above each file. False when the directory cannot be
    // read whole, an entry is refused or fails, or a folder or file cannot be made; a failure takes
    // away every folder and file that this extraction made, while files that were there before
    // keep either their old content or the new one whole. Symbolic links and entries of unknown
    // hosts are skipped. A file that is no archive at all gives true and writes nothing.
    bool extractAll(const CVxString& destinationDir);
    void close();

private:
    std::unique_ptr<CVxZipReaderPrivate> d;
};
