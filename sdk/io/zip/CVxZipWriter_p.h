#pragma once

#include "CVxPatchableOutput_p.h"
#include "CVxSaveFile.h"
#include "CVxZipWriter.h"
#include "SVxZipFileHeader_p.h"

#include <memory>
#include <vector>

// The state of one archive being written. The save file exists from construction until close;
// output exists while the save file is open.
class CVxZipWriterPrivate {
public:
    // Files are read in pieces of this size.
    static constexpr int kFileChunk = 16384;

    CVxZipWriterPrivate(const CVxString& archivePath, CVxIODevice::OpenMode mode);

    // Whether an entry may be written now: the archive is not closed, has lost nothing, is open
    // (opened again when it was not) and has room for one more entry. member names the caller in
    // messages.
    bool beginEntry(const char* member);
    // A record with everything but the content's CRC and sizes, for an entry that starts at the
    // end of the output.
    SVxZipFileHeader newRecord(CVxZipWriter::EntryType type, const CVxString& name) const;
    // Appends the local header and the name of record.
    void appendLocalHeader(const SVxZipFileHeader& record);
    // Lists the entry whose data were appended, or loses the archive when a write failed.
    void finishEntry(const SVxZipFileHeader& record);
    // Marks the archive lost: close will discard it.
    void fail(CVxZipWriter::Status status);
    void failTooLarge();

    void writeDirectory();
    // Puts the archive in place, or removes it when it was lost.
    void finish();

    CVxString archivePath;
    std::unique_ptr<CVxSaveFile> file;
    std::unique_ptr<CVxPatchableOutput> output;
    std::vector<SVxZipFileHeader> records;
    // Room for what deflating one 16 KiB piece of a file can give.
    std::vector<char> deflateOutput = std::vector<char>(kFileChunk + kFileChunk / 4096 + kFileChunk / 16384 + 11);
    CVxZipWriter::Status status = CVxZipWriter::NoError;
    bool lost = false;
    bool closed = false;

private:
    void startOutput();
};
