#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>

class CVxIODevice;

// Inflates raw deflate data (no zlib or gzip header) that it pulls from a device, at most
// bufferSize bytes at a time and never more than the input budget in all, so that an entry of any
// size passes in constant memory and no read strays past the entry's compressed bytes. The device
// is not owned and must stand on the first compressed byte. One thread at a time; one reader per
// stream.
class CVxInflateDeviceReader {
public:
    CVxInflateDeviceReader(CVxIODevice* device, int bufferSize, std::int64_t inputBudget);
    ~CVxInflateDeviceReader();
    CVxInflateDeviceReader(const CVxInflateDeviceReader&) = delete;
    CVxInflateDeviceReader& operator=(const CVxInflateDeviceReader&) = delete;

    // Fills out with up to len inflated bytes (the rest of out is zeroed) and returns their number.
    // 0 means the stream has ended, its input ran out before its end, or it is corrupt; after a zlib
    // error every call gives 0.
    int read(char* out, int len);
    // The stream has ended, or there is no device.
    bool isFinished() const;

private:
    void refillInput();

    z_stream m_stream {};
    CVxIODevice* m_device;
    int m_bufferSize;
    std::int64_t m_remaining;
    std::unique_ptr<unsigned char[]> m_inputBuffer;
    int m_state = Z_OK;
};
