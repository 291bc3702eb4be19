#pragma once

#include "CVxSettingsMap.h"
#include "IVxAVFileWriter.h"

// {557FD8EA-D52B-4FE6-B80E-FFC1F0C8A1D5}
inline constexpr IID IID_IVxAVFileWriterFactory
    = { 0x557FD8EA, 0xD52B, 0x4FE6, { 0xB8, 0x0E, 0xFF, 0xC1, 0xF0, 0xC8, 0xA1, 0xD5 } };

// What an asynchronous writer tells its caller: it is done with a frame or a buffer, or it failed.
// A buffer stands for as many audio credits as its "pipe-res-cnt" property says (none without it),
// and the writer calls onAudioSamplesReleased once for each. A synchronous writer never calls it.
class IVxAVFileWriterCallback {
public:
    virtual void onVideoFrameReleased() = 0;
    virtual void onAudioSamplesReleased() = 0;
    virtual void onWriterError(std::int32_t code, const CVxString& text) = 0;

protected:
    ~IVxAVFileWriterCallback() = default;
};

// Makes the writers of one kind. Writers made one after another on one thread may share it.
class IVxAVFileWriterFactory : public IUnknown {
public:
    // A writer for the path with a private copy of the settings; flags are EVxAVFileWriterFlag bits
    // among the caller's own. VxResultFailure, and a null out, when no container can be made.
    virtual VxResult CreateWriter(
        const CVxString& path, const CVxSettingsMap& settings, std::uint32_t flags, IVxAVFileWriter** out)
        = 0;
    // Not counted; the caller keeps it alive while its writers run.
    virtual void SetWriterCallback(IVxAVFileWriterCallback* callback) = 0;

protected:
    ~IVxAVFileWriterFactory() = default;
};
