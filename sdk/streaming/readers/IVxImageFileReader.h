#pragma once

#include "CVxString.h"
#include "IVxVideoFrame.h"
#include "VxUnknown.h"
#include "VxVideoSize.h"

// {6DB72ED7-6245-4E07-9BAD-C7ACE6F949BD}
inline constexpr IID IID_IVxImageFileReader
    = { 0x6DB72ED7, 0x6245, 0x4E07, { 0x9B, 0xAD, 0xC7, 0xAC, 0xE6, 0xF9, 0x49, 0xBD } };

// A reader of one still image file. Any thread may call it; reads are serialised inside.
class IVxImageFileReader : public IUnknown {
public:
    // The image as a host frame, shrunk just enough to cover the requested size (never enlarged; a
    // side of 0 or below reads the image at its own size). rotation, in quarter turns, is added to
    // the frame's display rotation. The frame's proxy scale tells its size against the image's.
    virtual VxResult readImage(const SVxVideoSize& requestedSize, int rotation, IVxVideoFrame** out) = 0;
    virtual VxResult getFilePath(CVxString* out) = 0;

protected:
    ~IVxImageFileReader() = default;
};
