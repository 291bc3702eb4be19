#pragma once

#include "IVxAudioOutput.h"

// {18377F93-3E7C-4141-BCC7-B49CC38A3AB0}
inline constexpr IID IID_IVxAudioOutputFactory
    = { 0x18377F93, 0x3E7C, 0x4141, { 0xBC, 0xC7, 0xB4, 0x9C, 0xC3, 0x8A, 0x3A, 0xB0 } };

// Makes outputs on the default sound device. Any thread may use it.
class IVxAudioOutputFactory : public IUnknown {
public:
    // A new closed output for the format in *out, with one count for the caller.
    virtual VxResult CreateAudioOutput(const SVxAudioOutputFormat& format, IVxAudioOutput** out) = 0;

protected:
    ~IVxAudioOutputFactory() = default;
};

// Stores a new factory with one count for the caller in *out; a null out does nothing.
void VxCreateAudioOutputFactory(IVxAudioOutputFactory** out);
