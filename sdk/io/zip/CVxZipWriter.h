#pragma once

#include "CVxByteArray.h"
#include "CVxIODevice.h"
#include "CVxString.h"

#include <memory>

class CVxZipWriterPrivate;

// Builds a zip archive from single entries, from files streamed off disk and from folder trees.
// Every entry is deflated and carries a UTF-8 name and the Unix mode 0775; no times are recorded.
//
// The archive is saved atomically: close() writes the central directory and only then puts the
// file in place. An archive that lost an entry (a source that could not be read, a compression or
// write failure, a size beyond the format's 32-bit fields) is discarded at close, leaving no file
// and any older one untouched, and status() tells why. A writer is a plain object for one thread.
class CVxZipWriter {
public:
    enum Status { NoError = 0, FileWriteError = 1, FileOpenError = 2, FilePermissionsError = 3, FileError = 4 };
    enum EntryType { Directory = 0, File = 1, Symlink = 2 };

    // Opens the archive with mode (WriteOnly, usually with Truncate). A failed open shows in the
    // status, and the first entry tries again.
    CVxZipWriter(const CVxString& archivePath, CVxIODevice::OpenMode mode);
    // Closes the archive when the caller has not.
    ~CVxZipWriter();
    CVxZipWriter(const CVxZipWriter&) = delete;
    CVxZipWriter& operator=(const CVxZipWriter&) = delete;

    Status status() const;

    void addEntry(EntryType type, const CVxString& name, const CVxByteArray& contents);
    // Streams the content from sourcePath in 16 KiB pieces, computing the CRC on the way.
    void addFile(EntryType type, const CVxString& name, const CVxString& sourcePath);
    // Adds a folder entry for a non-empty archivePrefix, then the folders and files below dirPath
    // (hidden ones left out) under it, folders named with a trailing '/'. False when dirPath is not
    // a folder or an entry was lost.
    bool addDirectoryTree(const CVxString& dirPath, const CVxString& archivePrefix);
    // Writes the central directory and the end record and saves the archive, or discards it after a
    // failure. Later entries are refused.
    void close();

private:
    std::unique_ptr<CVxZipWriterPrivate> d;
};
