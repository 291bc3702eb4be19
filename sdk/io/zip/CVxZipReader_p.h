#pragma once

#include "CVxFile.h"
#include "CVxZipEntryLocator_p.h"
#include "CVxZipReader.h"
#include "SVxZipFileHeader_p.h"

#include <memory>
#include <vector>

class CVxZipReaderPrivate {
public:
    explicit CVxZipReaderPrivate(const CVxString& archivePath);

    // Reads the directory on first need; opens the archive again when it is closed.
    void ensureDirectory();
    CVxZipReader::FileInfo fileInfoOf(int index) const;
    // Writes one located file entry to target and gives it permissions unless they are 0. A new
    // file is written in place; one that replaces a file that was there before goes through a
    // temporary file. False on failure, with target as it was before.
    bool extractFile(const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target,
        bool replacing, std::uint32_t permissions);

    std::unique_ptr<CVxFile> device;
    bool dirtyDirectory = true;
    std::vector<SVxZipFileHeader> fileHeaders;
    // Whether fileHeaders are every entry of the archive, or it is no archive at all.
    bool directoryWhole = false;
    CVxZipReader::Status status = CVxZipReader::NoError;

private:
    bool writeNewFile(const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target);
    bool replaceFile(const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target);
    // Copies the entry's content from its data, checking its size and CRC-32.
    bool writeContent(const SVxZipFileHeader& header, const SVxZipEntryData& data, CVxFileDevice& file);
    bool copyContent(const SVxZipFileHeader& header, const SVxZipEntryData& data, CVxFileDevice& file);
};
