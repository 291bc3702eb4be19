#pragma once

#include "CVxIODevice.h"

// A random-access device over a CVxByteArray in memory. Reads and writes share one position;
// writes overwrite from there and grow the array as needed, and a writable buffer that seeks past
// the end fills the gap with zero bytes. The array never grows past what a byte array holds.
//
// The buffer works on the caller's array when it is given one: it does not own that array, which
// must outlive the buffer and keeps what was written into it. Without one it uses an array of its
// own. Before writing, the buffer detaches the array from its copies, so copies held elsewhere,
// also by other threads, never change. The buffer itself is used by one thread at a time.
class CVxBuffer : public CVxIODevice {
public:
    // array may be null. The buffer starts closed.
    explicit CVxBuffer(CVxByteArray* array = nullptr);

    // Append and Truncate add WriteOnly; Truncate empties the array. Fails only without access.
    bool open(OpenMode mode) override;
    std::int64_t size() const override;
    bool seek(std::int64_t pos) override;

protected:
    std::int64_t readData(char* data, std::int64_t maxSize) override;
    std::int64_t writeData(const char* data, std::int64_t size) override;

private:
    CVxByteArray& array() const;
    bool fillGap(std::int64_t from, std::int64_t to);
};
