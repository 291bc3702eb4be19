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
// checks each file's size and CRC-32 and removes a file that fails. The reader owns its file; a
// plain object for one thread at a time.
class CVxZipReader {
public:
    enum Status { NoError = 0, FileReadError = 1, FileOpenError = 2, FilePermissionsError = 3, FileError = 4 };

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
    Status status() const;
    // One record per entry, in directory order.
    std::vector<FileInfo> fileInfoList();
    // Makes every folder entry and writes every file entry below destinationDir, which must be an
    // absolute path. False when an entry is refused or fails, or a folder or file cannot be made;
    // what was extracted before a failure stays, the failing file does not. Symbolic links and
    // entries of unknown hosts are skipped. An archive without a readable directory gives true.
    bool extractAll(const CVxString& destinationDir);
    void close();

private:
    std::unique_ptr<CVxZipReaderPrivate> d;
};
