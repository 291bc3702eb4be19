#pragma once

#include "CVxByteArray.h"

#include <cstdint>

class CVxIODevice;

// Reads the little-endian values of a shader collection payload from a device. A read past the end
// gives zero (or an empty array) and sets the status, and so does every read after it, so a
// truncated payload ends every remaining loop of its reader.
class CQelShaderStreamReader {
public:
    enum EStatus { Ok = 0, ReadPastEnd = 1 };

    explicit CQelShaderStreamReader(CVxIODevice* device);

    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    bool ReadFlag();
    // A 32-bit length, then that many bytes, read in chunks so that a wrong length never makes the
    // array grow by more than one chunk beyond the bytes present.
    CVxByteArray ReadBytes();
    // A 16-bit count; zero or less means no elements.
    int ReadCount() { return ReadInt16(); }

    EStatus Status() const { return m_status; }
    // Makes every further read give zero, for a caller that found the payload malformed.
    void StopReading() { m_status = ReadPastEnd; }

private:
    bool ReadExactly(char* data, std::int64_t size);

    CVxIODevice* m_device;
    EStatus m_status = Ok;
};
