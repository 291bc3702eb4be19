#pragma once

#include "CVxAbstractFileEngine.h"
#include "CVxFileDevice.h"
#include "CVxIODevice_p.h"

#include <cstdint>
#include <memory>

// The state behind every CVxFileDevice. Used by the device's thread only, like the device.
class CVxFileDevicePrivate : public CVxIODevicePrivate {
public:
    ~CVxFileDevicePrivate() override;

    // The engine, made now when there is none. The base makes a generic engine without a name.
    virtual CVxAbstractFileEngine* engine();

    // Stores the code and the text, which errorString() then gives.
    void setError(CVxFileDevice::FileError code, const CVxString& text);
    // Takes the engine's code and text; the engines' UnspecifiedError becomes the operation's own
    // code.
    void setErrorFromEngine(CVxFileDevice::FileError operationError);
    void unsetError() { setError(CVxFileDevice::NoError, CVxString()); }

    // Flushes the engine when the last access was a write; false when that flush fails.
    bool flushPendingWrite();

    std::unique_ptr<CVxAbstractFileEngine> fileEngine;
    // The size that size() last fetched, for atEnd; 0 when the end may have moved.
    std::int64_t cachedSize = 0;
    CVxFileDevice::FileError error = CVxFileDevice::NoError;
    bool lastWasWrite = false;

    CVxFileDevice* fileDevice() const { return static_cast<CVxFileDevice*>(q); }
};
