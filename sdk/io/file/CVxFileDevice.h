#pragma once

#include "CVxIODevice.h"

#include <memory>

class CVxFileDevicePrivate;

// The base of the devices over files. It drives one file engine (CVxAbstractFileEngine.h), made when
// first needed, and keeps a file error code beside the device's error text. Its error codes are
// shared with the engines, which report them and which the device passes on.
//
// Nothing is buffered here: every read and write reaches the engine at once. After a write the next
// read, seek, size query, atEnd or resize flushes the engine first, so that it sees what was
// written. A file device is used by one thread at a time; two devices over one path are independent.
class CVxFileDevice : public CVxIODevice {
public:
    // The numbering has gaps: no operation reports 3, 6, 7 or 14.
    enum FileError {
        NoError = 0,
        ReadError = 1,
        WriteError = 2,
        ResourceError = 4, // out of descriptors or disk space
        OpenError = 5,
        UnspecifiedError = 8, // the engines' default; devices turn it into their operation's own code
        RemoveError = 9,
        RenameError = 10,
        PositionError = 11,
        ResizeError = 12,
        PermissionsError = 13,
    };

    // Closes the device, which flushes and closes the engine.
    ~CVxFileDevice() override;

    bool isSequential() const override;
    // Flushes, then closes the engine. The error afterwards tells whether both went well: a failed
    // flush keeps its error, a failed engine close leaves the engine's.
    void close() override;
    // Asks the engine every time; 0 when a pending flush fails.
    std::int64_t size() const override;
    bool seek(std::int64_t pos) override;
    bool atEnd() const override;

    // Empty for the base.
    virtual CVxString fileName() const;
    // Cuts or extends the file; an open device standing past the new end moves to it.
    virtual bool resize(std::int64_t size);
    // The permission bits of CVxAbstractFileEngine::FileFlag.
    virtual int permissions() const;
    virtual bool setPermissions(int permissions);

    FileError error() const;
    void unsetError();
    // The engine's flush; false with a warning when there is no engine. It does not check that the
    // device is open.
    bool flush();

protected:
    explicit CVxFileDevice(std::unique_ptr<CVxFileDevicePrivate> state);

    std::int64_t readData(char* data, std::int64_t maxSize) override;
    std::int64_t readLineData(char* data, std::int64_t maxSize) override;
    std::int64_t writeData(const char* data, std::int64_t size) override;

    CVxFileDevicePrivate* d_func() const;
};
