#pragma once

#include "CVxString.h"
#include "IVxImageFileReader.h"

// {B23E67DA-9E24-485E-9327-A3637A2C219C}
inline constexpr IID IID_IVxImageFileReaderFactory
    = { 0xB23E67DA, 0x9E24, 0x485E, { 0x93, 0x27, 0xA3, 0x63, 0x7A, 0x2C, 0x21, 0x9C } };

// Bits of the flags of createReader.
enum VxImageReaderFlag : unsigned {
    VxImageReaderNoFrameCache = 0x1, // each read decodes again instead of keeping the last frame
};

class IVxImageFileReaderFactory : public IUnknown {
public:
    // A reader for the path. A file that is not a readable image still gives a reader, whose reads
    // fail.
    virtual VxResult createReader(const CVxString& path, unsigned flags, IVxImageFileReader** out) = 0;

protected:
    ~IVxImageFileReaderFactory() = default;
};
