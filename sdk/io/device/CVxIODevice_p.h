#pragma once

#include "CVxIODevice.h"

#include <cstdint>

// The most bytes one CVxByteArray holds. Whole-device and sized reads never ask for more, and a
// buffer never grows past it.
constexpr std::int64_t kVxByteArrayMaxSize = 0x7FFFFFE6;

// The state behind every CVxIODevice. A concrete device makes it, or its own subclass of it, and
// hands it to the CVxIODevice constructor, which sets the back pointer and owns it from then on.
// Used by the device's thread only, like the device.
class CVxIODevicePrivate {
public:
    CVxIODevicePrivate() = default;
    CVxIODevicePrivate(const CVxIODevicePrivate&) = delete;
    CVxIODevicePrivate& operator=(const CVxIODevicePrivate&) = delete;
    virtual ~CVxIODevicePrivate();

    // Writes the byte through write; true when exactly one byte went out.
    virtual bool putChar(char c);
    // The device's peek, after its checks. The base reads and puts the position back; a device
    // that holds its bytes in memory may answer without reading.
    virtual CVxByteArray peek(std::int64_t maxSize);
    virtual std::int64_t peek(char* data, std::int64_t maxSize);

    // The read behind read, peek and readAll, with maxSize at least 0 and the device readable.
    // Text mode drops "\r" and reads on to fill the room it made. A peek leaves pos as it was but
    // devicePos where reading left it.
    std::int64_t read(char* data, std::int64_t maxSize, bool peeking);
    // The first read of read(data, 1): one readData call per byte while the storage is in place.
    // False when it read nothing; the general read then runs.
    bool readOneByte(char* data);
    // The write behind write, with size at least 0, the device writable and the storage in place.
    std::int64_t write(const char* data, std::int64_t size);

    // Works out isSequential() once per open.
    bool isSequential();
    bool storageInPlace() const { return pos == devicePos; }
    // On a random-access device, seeks the storage to pos unless it is there already.
    bool placeStorage();
    // How far the position can still move before it would pass the largest 64-bit position.
    std::int64_t roomAfterPos();
    // Moves pos and devicePos on by n bytes of storage; a sequential device has no position.
    void advance(std::int64_t n);

    // Give the device's warnings and answer whether it may go on.
    bool checkReadable() const;
    bool checkWritable() const;
    static bool checkSize(std::int64_t size);

    enum class Sequential { Unknown, Yes, No };

    CVxIODevice::OpenMode openMode = CVxIODevice::NotOpen;
    CVxString errorString;
    // The position that the device's user sees, and where readData or writeData last left the
    // storage.
    std::int64_t pos = 0;
    std::int64_t devicePos = 0;
    Sequential sequential = Sequential::Unknown;
    CVxIODevice* q = nullptr;

private:
    std::int64_t readChunk(char* chunk, std::int64_t maxSize, bool& storageAtEnd);
    std::int64_t writeText(const char* data, std::int64_t size);
    std::int64_t writeStorage(const char* data, std::int64_t size);
};
