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
    // Writes one located file entry to target and gives it permissions unless they are 0; false,
    // with nothing left at target, on failure.
    bool extractFile(const SVxZipFileHeader& header, const SVxZipEntryData& data, const CVxString& target,
        std::uint32_t permissions);

    std::unique_ptr<CVxFile> device;
    bool dirtyDirectory = true;
    std::vector<SVxZipFileHeader> fileHeaders;
    // Whether fileHeaders are every entry of the archive, or it is no archive at all.
    bool directoryWhole = false;
    CVxZipReader::Status status = CVxZipReader::NoError;

private:
    // Copies the entry's content from where the device stands, checking its size and CRC-32.
    bool copyContent(const SVxZipFileHeader& header, const SVxZipEntryData& data, CVxFile& file);
};
