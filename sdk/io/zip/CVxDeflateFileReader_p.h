#pragma once

#include "CVxString.h"

#include <zlib.h>

#include <cstdint>
#include <memory>

class CVxFile;

// Deflates a file into raw deflate data (no zlib or gzip header) as the caller asks for output,
// reading the source bufferSize bytes at a time and only once, and folding every byte it reads
// into a CRC-32 as it goes, so that a file of any size is compressed in constant memory. The file
// is opened by the reader and owned by it. One thread at a time; one reader per source.
class CVxDeflateFileReader {
public:
    CVxDeflateFileReader(const CVxString& sourcePath, int bufferSize);
    ~CVxDeflateFileReader();
    CVxDeflateFileReader(const CVxDeflateFileReader&) = delete;
    CVxDeflateFileReader& operator=(const CVxDeflateFileReader&) = delete;

    // Fills out with up to capacity compressed bytes (the rest of out is zeroed) and returns their
    // number; crc takes in every raw byte read meanwhile. A call may give 0 while the stream is
    // still taking input: callers go on until isFinished(). A source that stops yielding data
    // before its end, or a zlib error, ends the stream where it stands.
    std::int64_t read(char* out, const std::int64_t& capacity, std::uint32_t& crc);
    // The stream has ended, or could not start.
    bool isFinished() const;
    // The source could not be opened or read, or zlib failed: the stream does not hold the file.
    bool hasFailed() const { return m_failed; }
    // Raw bytes read from the source so far.
    std::int64_t bytesRead() const { return m_bytesRead; }

private:
    void refillInput(std::uint32_t& crc);

    z_stream m_stream {};
    std::unique_ptr<CVxFile> m_file;
    int m_bufferSize;
    std::unique_ptr<unsigned char[]> m_inputBuffer;
    bool m_streamStarted = false;
    bool m_sourceEnded = false;
    bool m_failed = false;
    std::int64_t m_bytesRead = 0;
    int m_state = Z_OK;
};
