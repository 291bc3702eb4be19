#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>

class CVxIODevicePrivate;

// The SDK's abstract byte-stream device, the base of files, save files and memory buffers.
//
// The base keeps the open mode, the position and the last error text, and builds reading,
// peeking, line reading and writing, with their checks and warnings, on two primitives that every
// device implements:
//   readData(data, maxSize)  reads up to maxSize bytes (never more) where the storage stands;
//                            returns the count, 0 at the end, -1 on error.
//   writeData(data, size)    writes where the storage stands; returns the count written, or -1.
// The base calls them only with a size of at least 0 and only on an open device with the access
// they need. On a random-access device it first puts the storage in place: whenever the storage was
// left elsewhere than pos(), it calls seek(pos()). A device that overrides seek positions its
// storage and then calls CVxIODevice::seek, which takes the new position. A device with a size
// overrides size(); a sequential one overrides isSequential() and, to report what is waiting,
// bytesAvailable(). open and close may be overridden to open and close the storage, calling the
// base versions for the device's own state.
//
// Nothing is buffered: every read and write reaches readData or writeData at once. In Text mode a
// read drops every "\r" and a write stores every "\n" as "\r\n"; positions count the bytes of the
// storage either way. Misuse is logged as a warning and answered with false, -1 or an empty array;
// the base never stores an error text, subclasses do (setErrorString).
//
// A device is a plain object: it sends no signals, belongs to no thread and locks nothing, so one
// thread at a time uses it. Its private state (CVxIODevice_p.h) is made by the concrete class,
// whose own private class extends it, and is owned by the device from construction on.
class CVxIODevice {
public:
    enum OpenModeFlag : std::uint32_t {
        NotOpen = 0x00,
        ReadOnly = 0x01,
        WriteOnly = 0x02,
        ReadWrite = ReadOnly | WriteOnly,
        // The position starts at the end; files and buffers also add WriteOnly.
        Append = 0x04,
        // Files and buffers are emptied when opened; buffers also add WriteOnly.
        Truncate = 0x08,
        Text = 0x10,
    };
    // A set of OpenModeFlag bits. Higher bits are kept with the mode and mean nothing.
    using OpenMode = std::uint32_t;

    CVxIODevice(const CVxIODevice&) = delete;
    CVxIODevice& operator=(const CVxIODevice&) = delete;
    // Does not close the device: a subclass that must release its storage closes in its own
    // destructor.
    virtual ~CVxIODevice();

    virtual bool isSequential() const;
    // Takes the mode as given, starts at size() under Append and at 0 otherwise, and clears the
    // error text. The base never fails.
    virtual bool open(OpenMode mode);
    // Back to NotOpen at position 0; the error text stays.
    virtual void close();
    virtual std::int64_t pos() const;
    // The base: bytesAvailable() for a sequential device, 0 for any other.
    virtual std::int64_t size() const;
    // Refused on a sequential or closed device and below 0; any other position is taken, also
    // one past the end.
    virtual bool seek(std::int64_t pos);
    virtual bool atEnd() const;
    virtual bool reset();
    // The base: 0 for a sequential device, else size() - pos() and never below 0.
    virtual std::int64_t bytesAvailable() const;

    bool isOpen() const;
    bool isReadable() const;
    bool isWritable() const;
    OpenMode openMode() const;
    // "Unknown error" while no text is stored.
    CVxString errorString() const;

    // Bytes read into data: 0 at the end, -1 on error or misuse.
    std::int64_t read(char* data, std::int64_t maxSize);
    // Up to maxSize bytes, at most what a byte array holds; empty at the end or on error.
    CVxByteArray read(std::int64_t maxSize);
    // Everything from pos() to the end; empty when that is more than a byte array holds.
    CVxByteArray readAll();
    // As read, but the position stays; refused on a sequential device.
    std::int64_t peek(char* data, std::int64_t maxSize);
    CVxByteArray peek(std::int64_t maxSize);
    // One line, its "\n" included, of at most maxSize - 1 bytes, followed by a 0 byte in data; so
    // data has room for maxSize bytes and maxSize is at least 2. The count read without the 0 byte;
    // when nothing could be read, readLineData's answer (-1, or 0 on a sequential device at its end).
    std::int64_t readLine(char* data, std::int64_t maxSize);
    // One line, its "\n" included, of at most maxSize bytes; 0 means as long as a byte array holds.
    // Empty at the end or on error.
    CVxByteArray readLine(std::int64_t maxSize = 0);

    // Bytes of data consumed (in Text mode each "\n" counts once), or -1.
    std::int64_t write(const char* data, std::int64_t size);
    // A 0-terminated byte string; null writes nothing and gives 0.
    std::int64_t write(const char* text);
    bool putChar(char c);

protected:
    explicit CVxIODevice(std::unique_ptr<CVxIODevicePrivate> state);

    virtual std::int64_t readData(char* data, std::int64_t maxSize) = 0;
    // Reads one byte at a time up to and including a "\n", storing at most maxSize bytes. The count
    // stored; when nothing could be read, -1 (the last read's result on a sequential device). A
    // maxSize below 1 gives -1 (0 on a sequential device). An override may store one 0 byte after
    // the line, so data must have room for maxSize + 1 bytes.
    virtual std::int64_t readLineData(char* data, std::int64_t maxSize);
    virtual std::int64_t writeData(const char* data, std::int64_t size) = 0;

    void setErrorString(const CVxString& text);
    CVxIODevicePrivate* d_func() const { return d_ptr.get(); }

private:
    friend class CVxIODevicePrivate;

    std::unique_ptr<CVxIODevicePrivate> d_ptr;
};
