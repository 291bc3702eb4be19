#pragma once

#include "CVxFileDevice.h"
#include "CVxString.h"

class CVxAbstractFileEngine;

// The state every engine carries. A concrete engine derives its own state from this one.
class CVxAbstractFileEnginePrivate {
public:
    virtual ~CVxAbstractFileEnginePrivate() = default;

    void setError(CVxFileDevice::FileError kind, const CVxString& text)
    {
        error = kind;
        errorString = text;
    }

    CVxFileDevice::FileError error = CVxFileDevice::UnspecifiedError; // the kind of the last error
    CVxString errorString; // its text
    CVxAbstractFileEngine* q = nullptr; // the owning engine
};
